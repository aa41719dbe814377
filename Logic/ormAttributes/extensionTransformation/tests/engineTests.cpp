// The conversion engine: names, XPath texts, extension blocks, behaviours and both directions
// of every rule kind over a project document, parameters included.
#include "extensionTestSupport.h"

#include "testing/vkTestExceptions.h"

namespace
{
using VkTest::MessageOf;
using namespace ExtensionTest;
using Logic::ExtensionConversion::CBase;
using Logic::ExtensionConversion::CBehaviorRuleObjectListBase;

// The forms differ only in the first letter. Underscores vanish and the letter after each is
// raised, so max_length_x gives MaxLengthX and maxLengthX, while capitals already inside a name
// such as myExt survive.
TEST(ExtensionEngine, NamesTakeTheOrmAndTheExtensionForm)
{
    struct stCase
    {
        const char* name;
        const char* orm;
        const char* extension;
    } cases[] = {
        {"my_ext", "MyExt", "myExt"},
        {"myExt", "MyExt", "myExt"},
        {"My_ext", "MyExt", "myExt"},
        {"indexed_fields", "IndexedFields", "indexedFields"},
        {"max_length_x", "MaxLengthX", "maxLengthX"},
    };
    for (const stCase& c : cases)
    {
        // The input name is streamed into both checks because the loop would otherwise not show
        // which row failed.
        EXPECT_STREQ(CBase::GetCorrectOrmPropertyName(XString(c.name)).GetString(), c.orm) << c.name;
        EXPECT_STREQ(CBase::GetCorrectExtensionPropertyName(XString(c.name)).GetString(), c.extension) << c.name;
    }
}

// The ORM path finds an attribute by its name value, whereas the extension path uses the name as
// an element step. The optional arguments add a container step or a condition on the block.
TEST(ExtensionEngine, XpathTextsOfBothTypes)
{
    CExtensionOrmAttributeTransformation engine{XString("my_ext"), XString("")};
    EXPECT_STREQ(engine.GetExtensionXpath(CBase::OrmAttributes, XString(""), XString()).GetString(),
                 "orm-attributes/attribute[@name='MyExt']");
    EXPECT_STREQ(engine.GetExtensionXpath(CBase::Extension, XString(""), XString()).GetString(),
                 "maroka-extensions/myExt");
    // The container name becomes a step of its own between the block and the extension element and
    // is used as given, without the camel-case change.
    EXPECT_STREQ(engine.GetExtensionXpath(CBase::Extension, XString("non-orm-field"), XString()).GetString(),
                 "maroka-extensions/non-orm-field/myExt");
    EXPECT_STREQ(engine.GetExtensionXpath(CBase::Extension, XString(), XString("@type='owning'")).GetString(),
                 "maroka-extensions[@type='owning']/myExt");
    // The value 7 is cast in to reach the case of neither path type, which must give a null string
    // rather than a path or an exception.
    EXPECT_TRUE(engine.GetExtensionXpath(static_cast<CBase::TenmXpathType>(7), XString(), XString()).IsNull());

    // The engine above had an empty output name and fell back to my_ext. With one given,
    // outputName keeps the raw text and only the path shows the converted form, so other_name
    // becomes otherName.
    CExtensionOrmAttributeTransformation named{XString("my_ext"), XString("other_name")};
    EXPECT_STREQ(named.outputName.GetString(), "other_name");
    EXPECT_STREQ(named.GetExtensionXpath(CBase::Extension, XString(), XString()).GetString(),
                 "maroka-extensions/otherName");
    // An extension name from the data stays one literal.
    CExtensionOrmAttributeTransformation quoted{XString("it's"), XString()};
    // The name contains an apostrophe, so the literal must switch to double quotes; inside single
    // quotes it would end after "It".
    EXPECT_STREQ(quoted.GetExtensionXpath(CBase::OrmAttributes, XString(), XString()).GetString(),
                 "orm-attributes/attribute[@name=\"It's\"]");
}

// Blocks are looked up by uuid and type before a new one is made, which is what lets several rules
// write into the same block.
TEST(ExtensionEngine, ExtensionTagsAreFoundCreatedAndRemoved)
{
    CDocument document("<out/>");
    CExtensionOrmAttributeTransformation engine{XString("my_ext"), XString()};
    Velkor::XmlElement out = document.Root();
    Velkor::XmlElement first = engine.CreateExtensionTags(out, XString("u1"), XString(), XString());
    Velkor::XmlElement second = engine.CreateExtensionTags(out, XString("u1"), XString(), XString());
    // The nodes are compared, not the wrappers, to prove that the second call found the first
    // element and did not build an equal one.
    EXPECT_EQ(first->GetNode(), second->GetNode());
    // Three calls for u2 leave two blocks: the type is part of the lookup, so owning and inverse
    // stay apart, and the third call finds the owning block again.
    engine.CreateExtensionTags(out, XString("u2"), XString(), XString("owning"));
    engine.CreateExtensionTags(out, XString("u2"), XString(), XString("inverse"));
    engine.CreateExtensionTags(out, XString("u2"), XString(), XString("owning"));
    EXPECT_EQ(Compact(out), "<out><maroka-extensions ref-uuid=\"u1\"><myExt/></maroka-extensions>"
                            "<maroka-extensions ref-uuid=\"u2\" type=\"owning\"><myExt/></maroka-extensions>"
                            "<maroka-extensions ref-uuid=\"u2\" type=\"inverse\"><myExt/></maroka-extensions></out>");
    // A null uuid and an empty one are refused alike, since a block without ref-uuid could not be
    // matched to its object.
    EXPECT_EQ(MessageOf([&] { engine.CreateExtensionTags(out, XString(), XString(), XString()); }),
              "Missing merge uuid");
    EXPECT_EQ(MessageOf([&] { engine.CreateExtensionTags(out, XString(""), XString(), XString()); }),
              "Missing merge uuid");

    // An empty rule element under an otherwise empty extension element goes with it; the block stays.
    Velkor::XmlElement rule = first->AddElement("myRule");
    // The rule is the only child of myExt, so removing it empties myExt, which is removed too. The
    // climb ends at the block, which keeps its ref-uuid.
    engine.RemoveExtensionTags(rule);
    EXPECT_EQ(Compact(out->GetFirstChildElement()), "<maroka-extensions ref-uuid=\"u1\"/>");
    // A container gets a new element every time.
    CDocument containers("<out/>");
    // Both calls share the uuid and so the block, yet each adds its own non-orm-field, because one
    // entity can have several such fields.
    engine.CreateExtensionTags(containers.Root(), XString("u"), XString("non-orm-field"), XString());
    engine.CreateExtensionTags(containers.Root(), XString("u"), XString("non-orm-field"), XString());
    EXPECT_EQ(Compact(containers.Root()),
              "<out><maroka-extensions ref-uuid=\"u\"><non-orm-field><myExt/></non-orm-field>"
              "<non-orm-field><myExt/></non-orm-field></maroka-extensions></out>");
}
} // namespace
