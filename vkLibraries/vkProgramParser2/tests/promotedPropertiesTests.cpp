/*
 * Checks that constructor parameters PHP promotes to properties also appear in the syntax tree as
 * mapped class properties. A PHP source is parsed, the manipulator declares the promoted
 * properties, and the result is checked through the returned count and the tree after OptimizeAst;
 * the table-driven test also checks the saved text. A recursive walk flattens the tree into one
 * line of text per property, so expectations can be written as plain strings. Annotations are
 * compared by full name, which ties these tests to the namespace and import rules of the source.
 */
#include "testHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProgramParser2Tests;

namespace
{
// The properties of the tree as "class::$name [annotation full names]", in source order.
void Properties(CAstElement& element, const std::string& className, std::vector<std::string>& lines)
{
    // The name is handed down the recursion: a class element replaces it for everything below it,
    // and other elements pass on what they got. The walk starts with an empty name at the root.
    std::string name = className;
    if (element.GetElementType() == "class")
        name = S(element.GetName());
    // An empty class name means that no class encloses the element, so variables of top-level code
    // are left out.
    if (element.GetElementType() == "variable" && !className.empty())
    {
        // Each annotation name is followed by a blank, also the last one. One annotation therefore
        // ends in " ]", as in "Book::$title [Doctrine\ORM\Mapping\Column ]", and a property
        // without annotations ends in " []".
        std::string line = name + "::$" + S(element.GetName()) + " [";
        if (auto* annotable = dynamic_cast<CAstHierachyElement*>(&element))
            for (auto& child : annotable->GetElementsList())
                if (child->GetElementType() == "annotations")
                    for (auto& annotation : dynamic_cast<CAstHierachyElement&>(*child).GetElementsList())
                        if (annotation->GetElementType() == "annotation")
                            line += S(annotation->GetFullName()) + " ";
        lines.push_back(line + "]");
    }
    // Depth first and parent before children, which gives the source order. The children of a
    // variable are visited too; elements that are no hierarchy element end the recursion.
    if (auto* parent = dynamic_cast<CAstHierachyElement*>(&element))
        for (auto& child : parent->GetElementsList())
            Properties(*child, name, lines);
}

// One PHP source with what must come out of it.
struct stPromotionCase
{
    const char* what;
    std::string source;
    // The expected return value of DeclarePromotedProperties. Zero also demands that the saved
    // text equals the source exactly.
    int declared;
    // Lines that must be among those of Properties. Further lines in the tree do not fail the
    // case.
    std::vector<std::string> properties;
};
} // namespace

TEST(PromotedProperties, ParametersWithAttributesAreDeclaredWhereTheLinesStay)
{
    // The namespace and the import decide the full names expected below: ORM\Column becomes
    // Doctrine\ORM\Mapping\Column, while Groups, which is not imported, becomes App\Groups.
    const std::string head = "<?php\nnamespace App;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n";
    const std::vector<stPromotionCase> cases = {
        {"attributes on promoted parameters, a default with commas and a nested new, a plain parameter",
         head + "#[ORM\\Entity]\nclass Book\n{\n    #[ORM\\Id, ORM\\Column]\n    private int $id;\n\n"
                "    public function __construct(\n        #[ORM\\Column(length: 80)]\n        private readonly string "
                "$title,\n        #[ORM\\Column(type: 'json')] protected array $tags = [1, 2],\n        "
                "#[ORM\\ManyToOne(targetEntity: Shelf::class)]\n        public Shelf|null $shelf = new Shelf(),\n"
                "        int $plain = 0,\n        private string $unmapped = '',\n    ) {}\n}\n",
         3,
         {"Book::$title [Doctrine\\ORM\\Mapping\\Column ]", "Book::$tags [Doctrine\\ORM\\Mapping\\Column ]",
          "Book::$shelf [Doctrine\\ORM\\Mapping\\ManyToOne ]",
          "Book::$id [Doctrine\\ORM\\Mapping\\Id "
          "Doctrine\\ORM\\Mapping\\Column ]"}},
        {"two classes of one file; comments, a by-reference parameter and a string with a comma and a bracket",
         head + "class A { public function __construct(\n    // the key, ours\n    #[ORM\\Id] /* first */ public "
                "int &$id,\n    #[ORM\\Column(options: ['comment' => 'a, b) c'])] public string $c = ')',\n) {} }\n"
                "final class B extends A {\n    public function __construct(#[ORM\\Column] readonly int $n) {}\n}\n",
         3,
         {"A::$id [Doctrine\\ORM\\Mapping\\Id ]", "A::$c [Doctrine\\ORM\\Mapping\\Column ]",
          "B::$n [Doctrine\\ORM\\Mapping\\Column ]"}},
        {"a set visibility alone promotes a parameter, before or after the visibility",
         head + "class E {\n    public function __construct(\n        #[ORM\\Column] private(set) string $a,\n"
                "        #[ORM\\Column] public protected(set) int $b = 0,\n    ) {}\n}\n",
         2,
         {"E::$a [Doctrine\\ORM\\Mapping\\Column ]", "E::$b [Doctrine\\ORM\\Mapping\\Column ]"}},
        {"doc-block mappings on promoted parameters: a doc comment over lines, one on the line, the last of two, "
         "one before a default holding another",
         head + "class P {\n    public function __construct(\n        /**\n         * @ORM\\Column(type=\"string\", "
                "length=20)\n         */\n        private string $title,\n        /** @ORM\\Id "
                "@ORM\\Column(type=\"integer\") */ "
                "public int $id = 0,\n        /** the old one */ /** @ORM\\ManyToOne(targetEntity=\"Shelf\") */\n"
                "        protected ?Shelf $shelf = null,\n        /** @ORM\\Column(type=\"string\") */ private string "
                "$note = /** not its own */ 'x',\n    ) {}\n}\n",
         4,
         {"P::$title [Doctrine\\ORM\\Mapping\\Column ]",
          "P::$id [Doctrine\\ORM\\Mapping\\Id Doctrine\\ORM\\Mapping\\Column ]",
          "P::$shelf [Doctrine\\ORM\\Mapping\\ManyToOne ]", "P::$note [Doctrine\\ORM\\Mapping\\Column ]"}},
        {"a doc-block mapping between attribute groups of another library",
         head + "class G {\n    public function __construct(\n        #[Groups(['a'])] /** "
                "@ORM\\Column(type=\"string\") */ "
                "#[Groups(['b'])]\n        private string $g,\n    ) {}\n}\n",
         1,
         {"G::$g [Doctrine\\ORM\\Mapping\\Column App\\Groups App\\Groups ]"}},
        {"comments PHP does not give the property: a plain block comment, a doc comment after the variable or "
         "on a parameter not promoted",
         head + "class Q {\n    public function __construct(\n        /* @ORM\\Column */ private string $a,\n"
                "        private int $b = /** @ORM\\Column */ 0,\n        /** @ORM\\Column */ int $c = 0,\n"
                "        /**@ORM\\Column */ private int $d = 0,\n    ) {}\n}\n",
         0,
         {}},
        {"no promoted parameter with attributes: nothing changes",
         head +
             "class C {\n    public function __construct(#[\\SensitiveParameter] string $secret, private int $n) {}\n"
             "    public function other(#[ORM\\Column] private int $x) {}\n}\n",
         0,
         {}},
    };
    for (const auto& c : cases)
    {
        // A new manipulator for each case, so no tree or namespace is carried over from the case
        // before.
        ProgramParser2::CPhpFileManipulator manipulator;
        ASSERT_TRUE(manipulator.ParseSourceBuffer(XString(c.source.data(), c.source.size()))) << c.what;
        EXPECT_EQ(c.declared, manipulator.DeclarePromotedProperties()) << c.what;
        // Saved before OptimizeAst runs, so the text shows what the declaration alone did to the
        // source.
        const std::string text = S(manipulator.SaveSourceString());
        // The declarations must fit into existing lines: an added or lost line feed would shift
        // the line numbers of the code after it.
        EXPECT_EQ(std::count(c.source.begin(), c.source.end(), '\n'), std::count(text.begin(), text.end(), '\n'))
            << c.what << "\n"
            << text;
        if (c.declared == 0)
        {
            EXPECT_EQ(c.source, text) << c.what;
        }
        manipulator.OptimizeAst();
        std::vector<std::string> properties;
        Properties(manipulator.GetAbstractSyntaxTree()->GetRootHierarchyElement(), "", properties);
        // A case with an empty list checks nothing here and rests on the count and the unchanged
        // text.
        for (const auto& expected : c.properties)
            EXPECT_NE(properties.end(), std::find(properties.begin(), properties.end(), expected))
                << c.what << ": no " << expected << " in\n"
                << ::testing::PrintToString(properties);
        // The constructors keep their parameters, attributes included.
        for (const char* kept : {"#[ORM\\Column(length: 80)]\n        private readonly string $title,", "int &$id,"})
            if (c.source.find(kept) != std::string::npos)
            {
                // Each fragment is looked for only where the source has it: the first belongs to
                // Book, the second to class A. The first spans a line feed and the indent after
                // it, so the layout must survive as well.
                EXPECT_NE(std::string::npos, text.find(kept)) << c.what;
            }
    }
}

// Registered annotation defaults outlive the second parse: unqualified mapping names still resolve.
TEST(PromotedProperties, RegisteredAnnotationNamespacesStay)
{
    ProgramParser2::CPhpFileManipulator manipulator;
    // Registered before parsing. The source below has neither a namespace nor an import, so the
    // short name Column can get its full name only from this default.
    manipulator.GetNamespaceManager()->RegisterDefaultNamespaceForAnnotations(XString("Doctrine\\ORM\\Mapping"),
                                                                              XString("Column"), ",");
    const std::string source = "<?php\nclass D { public function __construct(#[Column] public int $n) {} }\n";
    ASSERT_TRUE(manipulator.ParseSourceBuffer(XString(source.data(), source.size())));
    ASSERT_EQ(1, manipulator.DeclarePromotedProperties());
    manipulator.OptimizeAst();
    std::vector<std::string> properties;
    Properties(manipulator.GetAbstractSyntaxTree()->GetRootHierarchyElement(), "", properties);
    // The whole list is compared here, so $n must be listed exactly once, although it is both a
    // constructor parameter and a declared property.
    EXPECT_EQ((std::vector<std::string>{"D::$n [Doctrine\\ORM\\Mapping\\Column ]"}), properties);
}
