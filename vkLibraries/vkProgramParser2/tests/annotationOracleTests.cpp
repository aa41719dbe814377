/*
 * Checks the parser's reading of PHP annotations against a second reader, a PHP script run as a
 * child process. Both sides are brought into the same form, a list of "owner|class" lines in
 * source order and a map of values by dotted key, and then compared. On our side the tree is
 * walked once, gathering annotations until the class or property they belong to turns up. The test
 * needs a php command with Doctrine; without it the oracle's list is empty and the test fails.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace ProgramParser2Tests;

namespace
{
struct stAnnotationLines
{
    std::vector<std::string> names;                                   // "owner|class" in order
    std::map<std::string, std::map<std::string, std::string>> values; // per name line (first one)
};

// Flattens an annotation's named parameters: options={a=1} is stored under "options.a", because an
// array is entered with its key and a dot as the new prefix. Children that are not key-value
// pairs, such as positional values, are passed over.
void AddValues(CAstHierachyElement& parent, const std::string& prefix, CAstNamespaceManager& namespaces,
               std::map<std::string, std::string>& values)
{
    for (auto& child : parent.GetElementsList())
    {
        auto* pair = dynamic_cast<CAstAnnotationKeyValue*>(child.get());
        if (!pair)
            continue;
        const std::string key = prefix + S(pair->GetName());
        for (auto& valueElement : pair->GetElementsList())
        {
            if (auto* value = dynamic_cast<CAstAnnotationValue*>(valueElement.get()))
            {
                std::string text = S(value->GetValue());
                const std::string suffix = "::class";
                if (text.size() > suffix.size() &&
                    text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
                {
                    // A class name resolves like PHP: an imported alias, else the current namespace.
                    const XString name(text.substr(0, text.size() - suffix.size()).c_str());
                    // Getting the name back unchanged means that no alias applies, and only then
                    // is the current namespace used. Foo::class loses its seven-character ending
                    // first, so Foo is what gets resolved.
                    const XString alias = namespaces.TranslatePrefixToFullPath(name);
                    text = S(alias != name ? alias : namespaces.ConvertToFullName(name, false));
                }
                values[key] = text;
            }
            else if (auto* array = dynamic_cast<CAstAnnotationArray*>(valueElement.get()))
                AddValues(*array, key + ".", namespaces, values);
        }
    }
}

// Our tree's mapping annotations per owner: a group belongs to the class or property after it.
stAnnotationLines OurAnnotations(const char* path, bool defaultNamespace)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const XString source(text.data(), text.size());
    CAbstractSyntaxTree tree;
    // Must come before the parse, so that bare names such as @Entity can be resolved to their full
    // ones.
    if (defaultNamespace)
        tree.GetNamespaceManager().RegisterDefaultNamespaceForAnnotations("Doctrine\\ORM\\Mapping",
                                                                          "Entity,Table,Id,Column,GeneratedValue", ",");
    stAnnotationLines lines;
    if (!ParsePhp(source, tree))
        return lines;
    // Plain pointers into the tree, which lives until this function returns.
    std::vector<CAstAnnotation*> pending;
    // Gives the gathered annotations to one owner and empties the list even when the mapping
    // filter drops them, so none carries over to the next owner.
    auto emit = [&](const std::string& owner) {
        for (auto* annotation : pending)
        {
            const std::string name = S(annotation->GetFullName());
            if (name.rfind("Doctrine\\ORM\\Mapping\\", 0) != 0)
                continue;
            const std::string line = owner + "|" + name;
            lines.names.push_back(line);
            // A repeated line enters names again but keeps the values of its first occurrence. An
            // annotation without parameters still gets an empty entry.
            if (!lines.values.count(line))
                AddValues(*annotation, "", tree.GetNamespaceManager(), lines.values[line]);
        }
        pending.clear();
    };
    // A std::function, since the walk calls itself for a class body. A method clears what is
    // pending, or its annotations would land on the next property. Elements of other kinds are not
    // entered and leave the pending list as it is.
    std::function<void(CAstHierachyElement&, const std::string&)> walk = [&](CAstHierachyElement& parent,
                                                                             const std::string& className) {
        for (auto& child : parent.GetElementsList())
        {
            const std::string kind = S(child->GetElementType());
            if (kind.rfind("annotations", 0) == 0)
            {
                for (auto& item : dynamic_cast<CAstHierachyElement&>(*child).GetElementsList())
                    if (auto* annotation = dynamic_cast<CAstAnnotation*>(item.get()))
                        pending.push_back(annotation);
            }
            else if (kind == "class")
            {
                emit(S(child->GetName()));
                walk(dynamic_cast<CAstHierachyElement&>(*child), S(child->GetName()));
            }
            else if (kind == "variable")
                emit(className + "::$" + S(child->GetName()));
            else if (kind == "function")
                pending.clear();
        }
    };
    walk(tree.GetRootHierarchyElement(), "");
    return lines;
}

// Reads the script's output line by line: an unindented line starts a new "owner|class" entry, and
// lines indented by two spaces are its key=value pairs.
stAnnotationLines OracleAnnotations(const char* mode, const char* path)
{
    stAnnotationLines lines;
    const std::string command =
        std::string("php " VK_SOURCE_DIR "/vkLibraries/vkProgramParser2/tests/oracle/phpAnnotations.php ") + mode +
        " " + path;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char buffer[4096];
    std::string current;
    while (std::fgets(buffer, sizeof buffer, pipe))
    {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.rfind("  ", 0) == 0)
        {
            // Split at the first equals sign, so the value may hold more of them: "  name=a=b"
            // gives the key name and the value a=b.
            const size_t equals = line.find('=');
            lines.values[current][line.substr(2, equals - 2)] = line.substr(equals + 1);
        }
        else if (!line.empty())
        {
            current = line;
            lines.names.push_back(line);
        }
    }
    ::pclose(pipe);
    return lines;
}
} // namespace

TEST(AnnotationOracle, DoctrineAndPhpReadTheSameAnnotations)
{
    struct Case
    {
        const char* file;
        const char* mode;
        bool defaultNamespace;
    };
    const Case cases[] = {
        {"ProductOrm.php", "--reader", false},
        {"CategoryDefault.php", "--default-namespace", true},
        {"OrderAttributes.php", "--attributes", false},
    };
    for (const auto& c : cases)
    {
        const std::string path = std::string(VK_TEST_DATA_DIR "/annotations/") + c.file;
        const auto ours = OurAnnotations(path.c_str(), c.defaultNamespace);
        const auto theirs = OracleAnnotations(c.mode, path.c_str());
        // Stops here on an empty oracle, since two empty lists would otherwise count as agreement.
        ASSERT_FALSE(theirs.names.empty()) << c.file << ": php-cli with php-doctrine-orm reads nothing";
        EXPECT_EQ(theirs.names, ours.names) << c.file;
        size_t compared = 0;
        // The comparison runs from our values to the oracle's: each of ours must be known there
        // with the same text, while extra oracle values go unreported. The counter makes sure that
        // at least five were really compared.
        for (const auto& annotation : ours.values)
        {
            const auto found = theirs.values.find(annotation.first);
            for (const auto& pair : annotation.second)
            {
                ++compared;
                ASSERT_TRUE(found != theirs.values.end()) << annotation.first;
                const auto value = found->second.find(pair.first);
                if (value == found->second.end())
                    ADD_FAILURE() << c.file << " " << annotation.first << ": " << pair.first
                                  << " unknown to the oracle";
                else
                    EXPECT_EQ(value->second, pair.second) << c.file << " " << annotation.first << " " << pair.first;
            }
        }
        EXPECT_GE(compared, 5u) << c.file;
    }
}
