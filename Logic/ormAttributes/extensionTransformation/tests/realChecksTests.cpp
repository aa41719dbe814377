// The engine against the real tools: xmllint selects what the rules' XPath texts select, a
// round trip gives blocks equal to the fixture's under canonical XML, and the library's output
// of the conversion stylesheet is the one the command line must give.
#include "extensionTestSupport.h"

#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformationXsltExtension.h"
#include "testing/vkTestCommand.h"
#include "testing/vkTestXslt.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <map>
#include <utility>
#include <vector>

namespace
{
using namespace ExtensionTest;
using Logic::ExtensionConversion::CBehaviorRuleObjectListBase;

// The tool's output; the test fails when the tool does not exit with 0.
std::string RunTool(const std::string& command)
{
    // EXPECT is used because ASSERT can't return from a function with a result. A failing tool is
    // reported with its command line, and the caller still gets whatever was printed.
    const std::pair<std::string, int> result = VkTest::CommandResult(command);
    EXPECT_EQ(result.second, 0) << command;
    return result.first;
}

// The text in single quotes for the shell.
std::string Shell(const std::string& text)
{
    // Between single quotes the shell takes every character as it is, except the single quote.
    // Each one therefore closes the text, adds an escaped quote and opens the text again, so it's
    // becomes 'it'\''s'. The XPath texts need this, as they hold quotes, brackets and dollar-like
    // characters in one argument.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Canonical form sorts attributes and writes empty elements as a start and an end tag, so two
// blocks that differ only in such spelling compare equal. Whitespace inside the elements is kept,
// which is why the callers pass compact text.
std::string Canonical(const std::string& xml)
{
    // Each call overwrites this one file, so the result must be taken before the next call, and
    // two calls must not run at the same time.
    const std::string path = std::string(VK_BINARY_DIR) + "/ext52-c14n.xml";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // xmllint opens the file.
    std::ofstream(path) << xml;
    return RunTool("xmllint --c14n " + Shell(path));
}

// Every rule kind, all converting into one extension.
void AllRules(CExtensionOrmAttributeTransformation& e)
{
    // The two flags of AddBehavior are multiple occurrences and keeping an empty behaviour. The
    // flag of the entity rule keeps an empty rule element.
    auto table = e.AddBehavior(XString("table"), true, false)->AddRuleOf<CBehaviorRuleEntity>(XString("table"), false);
    // An empty alias leaves the ORM attribute named after the parameter, so name is stored as
    // Name.
    table->AddParam(XString("name"), XString());
    // A CSV list is one XML attribute: options="x,y" becomes an Options attribute with two Option
    // children, and is joined with commas on the way back.
    table->AddListParamCSV(XString("options"), XString("option"), XString());
    // An element list keeps its values as the names of child elements, so an indexes element
    // holding first and second gives two Index values.
    table->AddListParamElements(XString("indexes"), XString("index"), XString());
    // Multiple occurrences matter here: with one shared Columns attribute only the first field
    // could be read back, and the round trip would lose the others.
    auto columns = e.AddBehavior(XString("columns"), true, false)->AddRuleOf<CBehaviorRuleField>(XString("column"));
    columns->AddParam(XString("maxLength"), XString());
    columns->AddParam(XString("comment"), XString());
    columns->AddListParamCSV(XString("tags"), XString("tag"), XString());
    e.AddBehavior(XString("relations"), true, false)
        ->AddRuleOf<CBehaviorAssociationField>(XString("relation"))
        ->AddParam(XString("fetch"), XString());
    e.AddBehavior(XString("extras"), true, false)
        ->AddRuleOf<CBehaviorRuleNonOrmField>(XString("extra"))
        ->AddParam(XString("label"), XString());
}

// The same with a list rule, whose XPath text the field rule shares.
void AllRulesAndAList(CExtensionOrmAttributeTransformation& e)
{
    AllRules(e);
    // The list rule is added only for the XPath comparison. The round trip uses AllRules alone.
    e.AddBehavior(XString("lists"), false, false)
        ->AddRuleOf<CBehaviorRuleFieldList>(XString("column"), CBehaviorRuleObjectListBase::StorageField, XString(),
                                            XString());
}

TEST(ExtensionRealChecks, XmllintSelectsWhatTheRulesSelect)
{
    // xmllint reads this file while the engine queries the fixture document, so the counts agree
    // only as long as both hold the same project.
    const std::string path = DataPath("project.xml");
    CDocument document(CDocument::Fixture());
    CExtensionOrmAttributeTransformation engine{XString("my_ext"), XString()};
    AllRulesAndAList(engine);
    // Counts the single elements compared. Without it the test would also pass if every rule
    // selected nothing, since 0 equals 0.
    size_t checked = 0;
    // Entities are addressed by uuid because these values hold no quotes and fit into a plain
    // XPath literal, which an entity name with both quote characters does not.
    for (const char* uuid : {"e-book", "e-author", "e-obrien"})
    {
        Velkor::XmlElement entity = document.Find(std::string("//entity[@uuid='") + uuid + "']");
        // The rules build their XPath text from this context, so it is filled for each entity
        // before GetRuleXpath is called. Source and current element are both the entity, the node
        // from which the texts are evaluated below.
        Logic::ExtensionConversion::stConversionContext context;
        context.transformation = &engine;
        context.sourceElement = entity;
        context.currentElement = entity;
        for (const auto& behavior : engine.behaviors)
            for (const auto& rule : behavior->rules)
                for (const XString& xpath : rule->GetRuleXpath(context))
                {
                    std::string text = xpath.GetString();
                    // xmllint evaluates from the document and not from the entity, so a relative
                    // text gets the entity's path in front. A text that starts with // already
                    // begins at the root and would no longer be valid XPath behind that prefix.
                    if (text.compare(0, 2, "//") != 0)
                        text = std::string("//entity[@uuid='") + uuid + "']/" + text;
                    Velkor::XmlElementList found =
                        entity->GetXPathAsElements(xpath.GetString(), Velkor::XmlNamespaceList2());
                    // count() gives a number for an empty selection too, where printing the node
                    // set itself would make xmllint exit with an error. xmllint ends its output
                    // with a line break, hence the added one.
                    EXPECT_EQ(RunTool("xmllint --xpath " + Shell("count(" + text + ")") + " " + Shell(path)),
                              std::to_string(found->size()) + "\n")
                        << text;
                    // XPath positions start at 1.
                    size_t i = 1;
                    for (const Velkor::XmlElement& element : *found)
                    {
                        // Each one by the uuid of its block, in order.
                        const std::string expected = element
                                                         ->GetXPathOneAsString("ancestor::maroka-extensions/@ref-uuid",
                                                                               Velkor::XmlNamespaceList2())
                                                         .GetString();
                        // The brackets around the text make the index count over the whole
                        // selection. Without them [2] would apply to the last step only and pick
                        // the second match under each parent.
                        const std::string query =
                            "string((" + text + ")[" + std::to_string(i++) + "]/ancestor::maroka-extensions/@ref-uuid)";
                        EXPECT_EQ(RunTool("xmllint --xpath " + Shell(query) + " " + Shell(path)), expected + "\n")
                            << query;
                        ++checked;
                    }
                }
    }
    // The lower bound fails the test if the rules stop finding the fixture's blocks, even when
    // both sides agree on nothing.
    EXPECT_GE(checked, 8u);
}

TEST(ExtensionRealChecks, RoundTripKeepsTheBlocksUnderCanonicalXml)
{
    CDocument original(ReadFile(DataPath("roundtrip.xml")));
    // The key is uuid and type, as an association's uuid can stand on an owning and an inverse
    // block: a-author/owning and a-author/inverse stay apart. A block without type gets a key that
    // ends in the slash.
    std::map<std::string, std::string> expected;
    Velkor::XmlElementList blocks =
        original.Root()->GetXPathAsElements("//maroka-extensions", Velkor::XmlNamespaceList2());
    for (const Velkor::XmlElement& block : *blocks)
        expected[std::string(block->GetAttribute("ref-uuid").GetString()) + "/" +
                 block->GetAttribute("type").AsStringNN("").GetString()] = Canonical(Compact(block));

    // A second parse of the same text takes the conversions, so the blocks in expected come from
    // an untouched document.
    CDocument document(ReadFile(DataPath("roundtrip.xml")));
    const std::vector<std::string> entities = {"Book", "Author", "O'Brien \"Q\""};
    // All entities are converted first, and their ORM attributes stay in the document, from which
    // the way back reads them.
    for (const std::string& entity : entities)
        document.ToOrm(entity, AllRules);
    std::map<std::string, std::string> back;
    for (const std::string& entity : entities)
    {
        // Each entity starts from a new parse of the converted text. The out element then holds
        // the blocks of this entity alone, and the ORM attributes also pass through serialisation.
        CDocument converted(Compact(document.Root()));
        converted.ToExtension(entity, AllRules);
        // Only blocks under out are taken. A plain //maroka-extensions could also find source
        // blocks, which would then be compared with themselves.
        Velkor::XmlElementList made =
            converted.Root()->GetXPathAsElements("//out/maroka-extensions", Velkor::XmlNamespaceList2());
        for (const Velkor::XmlElement& block : *made)
            back[std::string(block->GetAttribute("ref-uuid").GetString()) + "/" +
                 block->GetAttribute("type").AsStringNN("").GetString()] = Canonical(Compact(block));
    }
    // The sizes must be compared before the loop, because back[...] inserts an empty text for a
    // missing key. The size shows surplus blocks, the loop shows missing or changed ones.
    EXPECT_EQ(back.size(), expected.size());
    for (const auto& block : expected)
        EXPECT_EQ(back[block.first], block.second) << block.first;
}

TEST(ExtensionRealChecks, LibraryOutputOfTheConversionStylesheet)
{
    // The extension elements must be registered before the transformation, or the XSLT library
    // would not find a handler for them.
    VkTest::RegisterXsltNamespace<Logic::CExtensionOrmAttributeTransformationXslt>();
    Velkor::CXmlManipulator input;
    ASSERT_TRUE(input.LoadFromFile(Velkor::CFilePath(XString(DataPath("project.xml").c_str()))));
    Velkor::CXsltManipulator stylesheet;
    ASSERT_TRUE(stylesheet.LoadFromFile(Velkor::CFilePath(XString(DataPath("convert.xslt").c_str()))));
    Velkor::XmlManipulator result = stylesheet.TransformXml(input, String::mapString());
    ASSERT_TRUE(result);
    // The expected file starts with the XML declaration, which the compact root element lacks, so
    // its 22 characters with the line break are cut off. The file also ends with a line break,
    // which is added on the left side. substr throws if the file is shorter than the declaration.
    EXPECT_EQ(Compact(result->GetRootElement()) + "\n",
              ReadFile(DataPath("convert.expected.xml")).substr(std::string("<?xml version=\"1.0\"?>\n").size()));
}
} // namespace
