/*
 * Checks how a written name becomes a full one and how a path text picks an element of the tree.
 * The namespace tests fill a manager with a current namespace, aliases and annotation defaults,
 * then ask for names, by hand first and then through the "use" statements of a parsed file. The
 * path test parses one small PHP text and looks up a table of paths in it, where a result is an
 * element, the root, nothing or an exception.
 */
#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astPathAcessor.h"

#include <gtest/gtest.h>

using namespace ProgramParser2Tests;

TEST(AstNamespaceManager, ResolvesNamesTable)
{
    CAstNamespaceManager manager;
    manager.SetCurrentNamespace("App\\Model");
    manager.RegisterMultipleAliases("Lib\\Mapping", "M", "", ",");
    // The default is given through the alias M, not the full path. Resolving "Column" as an
    // annotation therefore takes two steps: Column to M\Column, then M to Lib\Mapping.
    manager.RegisterDefaultNamespaceForAnnotations("M", "Column", ",");
    struct Case
    {
        const char* name;
        // Tells the manager to resolve the name as an annotation; aliases and defaults take part
        // in these cases just when it is true.
        bool annotation;
        const char* expected;
    };
    // The same name can end in two places: "Column" is Lib\Mapping\Column as an annotation and
    // App\Model\Column otherwise. With the flag off, a name that holds a backslash inside, like
    // M\Sub\Entity, stays as written, while "\Item" loses its leading backslash and gets the
    // current namespace. An empty name yields the namespace with its separator.
    const Case cases[] = {
        {"User", false, "App\\Model\\User"},      {"M\\Entity", true, "Lib\\Mapping\\Entity"},
        {"Column", true, "Lib\\Mapping\\Column"}, {"Column", false, "App\\Model\\Column"},
        {"Sub\\Item", false, "Sub\\Item"},        {"M\\Sub\\Entity", false, "M\\Sub\\Entity"},
        {"\\Item", false, "App\\Model\\Item"},    {"", false, "App\\Model\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, S(manager.ConvertToFullName(c.name, c.annotation))) << c.name;

    // Without a current namespace names come back as given, the leading backslash included.
    CAstNamespaceManager empty;
    EXPECT_EQ("Item", S(empty.ConvertToFullName("Item", true)));
    EXPECT_EQ("\\Item", S(empty.ConvertToFullName("\\Item", false)));
    empty.SetCurrentNamespace("App");
    EXPECT_EQ("App\\", S(empty.ConvertToFullName("", false)));
}

TEST(AstNamespaceManager, RegistersAliasesAndDefaults)
{
    CAstNamespaceManager manager;
    // With an empty alias the last part of the path serves as one, here "Entity".
    manager.RegisterMultipleAliases("Lib\\Mapping\\Entity", "", "", ",");
    EXPECT_EQ("Lib\\Mapping\\Entity", S(manager.TranslatePrefixToFullPath("Entity")));
    manager.RegisterMultipleAliases("Plain", NullText(), "", ",");
    // Still the single alias from the first call: a null alias asks for the last part too, but
    // "Plain" has no parts.
    EXPECT_EQ(1u, manager.GetAliasesCount()) << "a name without a backslash registers nothing";
    // One path under two aliases, split at the comma, with the blanks around each name dropped.
    manager.RegisterMultipleAliases("Lib\\X", " A , B ", "function", ",");
    EXPECT_EQ("Lib\\X", S(manager.TranslatePrefixToFullPath("A")));
    EXPECT_EQ("Lib\\X", S(manager.TranslatePrefixToFullPath("B")));
    // Registering A again replaces its path; the later call wins.
    manager.RegisterNewAlias("Lib\\Y", "A", "");
    EXPECT_EQ("Lib\\Y", S(manager.TranslatePrefixToFullPath("A")));

    // A default given as an alias follows an alias registered after it.
    manager.RegisterDefaultNamespaceForAnnotations("ORM", "Entity, Table", ",");
    manager.RegisterMultipleAliases("Doctrine\\ORM\\Mapping", "ORM", "", ",");
    // Table goes to ORM\Table by the default and from there to the path that ORM was given
    // afterwards, so the alias is looked up when a name is asked for and not when the default is
    // registered.
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\Table", S(manager.ConvertToFullName("Table", true)));
    EXPECT_EQ("Table", S(manager.ConvertToFullName("Table", false)));
    // A name without a default gives the null text, which differs from an empty one.
    EXPECT_TRUE(manager.TryToGetPrefixForAnnotationWithoutNamespace("Column").IsNull());
    // Drops the defaults along with the rest, so Table comes back bare.
    manager.Clear();
    EXPECT_EQ("Table", S(manager.ConvertToFullName("Table", true)));
    EXPECT_EQ(0u, manager.GetAnnotationDefaultsCount());
}

TEST(AstNamespaceManager, ImportsOfParsedFilesRegisterAliases)
{
    CAbstractSyntaxTree tree;
    // Covers a plain import, one renamed with "as", and a list in one statement, whose second item
    // has its own alias.
    ASSERT_TRUE(ParsePhp("<?php use Lib\\Mapping\\Entity; use Lib\\Other as O, Lib\\Third;", tree));
    auto& manager = tree.GetNamespaceManager();
    EXPECT_EQ("Lib\\Mapping\\Entity", S(manager.TranslatePrefixToFullPath("Entity")));
    EXPECT_EQ("Lib\\Other", S(manager.TranslatePrefixToFullPath("O")));
    EXPECT_EQ("Lib\\Third", S(manager.TranslatePrefixToFullPath("Third")));
}

TEST(AstPathAcessor, FindsElementsByPathTable)
{
    CAbstractSyntaxTree tree;
    ASSERT_TRUE(ParsePhp("<?php class User { function a() {} function b() {} } class Item {}", tree));
    // The searches return pointers into this tree, so the root can be compared by address.
    CAstElement* root = &tree.GetRootHierarchyElement();
    struct Case
    {
        const char* path;
        const char* expectedName; // null: the root; "-": nothing
    };
    // An index counts from 0 among the elements of the type, and "[#]" reads as 0. Attribute names
    // match in any case but values do not: @NAME='Item' finds the class, @name=item finds nothing.
    // A quote must be closed by the same quote. "/ast/" is the root, "/ast" without the last slash
    // finds nothing.
    const Case cases[] = {
        {"", nullptr},
        {"/", nullptr},
        {"ast/", nullptr},
        {"/ast/", nullptr},
        {"/ast", "-"},
        {"Class", "-"},
        {"class", "User"},
        {"class[#0]", "User"},
        {"class[#]", "User"},
        {"class[#1]", "Item"},
        {"class[#-1]", "-"},
        {"class[#2]", "-"},
        {"class[@name=Item]", "Item"},
        {"class[@NAME='Item']", "Item"},
        {"class[@name=item]", "-"},
        {"class[@name='Item\"]", "-"},
        {"class[@name]", "User"},
        {"/ast/class[@name=User]/function[#1]", "b"},
        {"class/function/x", "-"},
    };
    for (const auto& c : cases)
    {
        CAstElement* found = CAstPathAcessor::FindAstElementByPath(*root, c.path);
        // The null check has to come first, since building a std::string from a null pointer is
        // undefined.
        if (!c.expectedName)
            EXPECT_EQ(root, found) << c.path;
        else if (std::string(c.expectedName) == "-")
            EXPECT_EQ(nullptr, found) << c.path;
        else
        {
            // Stops before the next line would read the name through a null pointer.
            ASSERT_NE(nullptr, found) << c.path;
            EXPECT_EQ(c.expectedName, S(found->GetName())) << c.path;
        }
    }
    // An index that is neither "#" nor "@", and a bracket that is never closed. These raise, while
    // a well-formed path without a match gives null.
    for (const char* bad : {"class[x]", "class[#0"})
    {
        try
        {
            CAstPathAcessor::FindAstElementByPath(*root, bad);
            // Reached when no exception came, which a bare try block would let pass.
            ADD_FAILURE() << bad;
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ("Unknow AST path index [" + std::string(bad) + "]", S(e.GetMessage()));
        }
    }
    // GetElementByPath raises for a path that matches nothing, where FindAstElementByPath gives
    // null.
    EXPECT_THROW(tree.GetElementByPath("interface"), Velkor::CException);
}
