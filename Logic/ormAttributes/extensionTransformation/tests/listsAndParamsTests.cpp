// List rules in their four storage kinds and the parameters' edge cases, both directions.
#include "extensionTestSupport.h"

#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestStrings.h"

namespace
{
using namespace ExtensionTest;
using Logic::ExtensionConversion::CBehaviorRuleObjectListBase;
typedef CBehaviorRuleObjectListBase L;

// Two fields only, so that the expected texts stay short.
const char* const s_book =
    "<maroka><entity name=\"Book\" uuid=\"e-book\">"
    "<field name=\"id\" uuid=\"f-id\"><maroka-extensions ref-uuid=\"f-id\"><myExt><indexedFields length=\"4\"/>"
    "</myExt></maroka-extensions></field>"
    "<field name=\"it's\" uuid=\"f-apos\"><maroka-extensions ref-uuid=\"f-apos\"><myExt><indexedFields length=\"6\"/>"
    "</myExt></maroka-extensions></field>"
    "<maroka-extensions ref-uuid=\"e-book\"><non-orm-field name=\"v\"><myExt><indexedFields/></myExt>"
    "</non-orm-field></maroka-extensions></entity>"
    "<entity name=\"Author\" uuid=\"e-author\"/>"
    "<association from=\"Book\" to=\"Author\" owner-alias=\"books\" inverse-alias=\"author\" uuid=\"a-1\">"
    "<maroka-extensions ref-uuid=\"a-1\" type=\"owning\"><myExt><indexedFields length=\"8\"/></myExt>"
    "</maroka-extensions></association></maroka>";

// Builds the setup for one field list rule. With empty names the list element becomes Fields and
// each item takes the rule name, IndexedFields; given "Idx" and "I", those are used instead.
TSetup FieldList(L::TenmParamsStorage storage, bool withParam, const char* elements = "", const char* element = "")
{
    // The parameters are captured by value because the lambda runs only after this function has
    // returned. The two name pointers are copied as pointers, so callers must pass text that lives
    // long enough, such as string literals.
    return [=](CExtensionOrmAttributeTransformation& e) {
        auto rule = e.AddBehavior(XString("index"), false, false)
                        ->AddRuleOf<CBehaviorRuleFieldList>(XString("indexed_fields"), storage, XString(elements),
                                                            XString(element));
        if (withParam)
            rule->AddParam(XString("length"), XString());
    };
}

// Each case goes from blocks to ORM attributes and back on one document. The storage kind decides
// where the length parameter goes: into the item, beside the list, or nowhere. The way back shows
// what survives, so lengths 4 and 6 return intact with auto storage and a parameter, while entity
// storage returns 4 for both fields.
TEST(ExtensionLists, StorageKindsInBothDirections)
{
    // Expected when each field gets its own length back.
    const char* blocks =
        "<out><maroka-extensions ref-uuid=\"f-id\"><myExt><indexedFields length=\"4\"/></myExt>"
        "</maroka-extensions><maroka-extensions ref-uuid=\"f-apos\"><myExt><indexedFields length=\"6\"/>"
        "</myExt></maroka-extensions></out>";
    // Expected when the objects are found again but no length comes with them, either because the
    // rule has no parameter or because its storage is none.
    const char* bare =
        "<out><maroka-extensions ref-uuid=\"f-id\"><myExt><indexedFields/></myExt></maroka-extensions>"
        "<maroka-extensions ref-uuid=\"f-apos\"><myExt><indexedFields/></myExt></maroka-extensions></out>";
    struct stCase
    {
        const char* title;
        TSetup setup;
        // The text in orm is what the first conversion must produce and, at the same time, the
        // input of the second, so a wrong first step usually fails both checks.
        const char* orm;
        const char* back;
    } cases[] = {
        {"auto without parameters: the name is the item", FieldList(L::StorageAuto, false),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"Fields\">"
         "<attribute name=\"IndexedFields\">id</attribute><attribute name=\"IndexedFields\">it's</attribute>"
         "</attribute></attribute></attribute></orm-attributes>",
         bare},
        {"auto with a parameter: a Name child", FieldList(L::StorageAuto, true),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"Fields\">"
         "<attribute name=\"IndexedFields\"><attribute name=\"Name\">id</attribute><attribute name=\"Length\">4"
         "</attribute></attribute><attribute name=\"IndexedFields\"><attribute name=\"Name\">it's</attribute>"
         "<attribute name=\"Length\">6</attribute></attribute></attribute></attribute></attribute></orm-attributes>",
         blocks},
        {"none: parameters neither written nor read", FieldList(L::StorageNone, true, "Idx", "I"),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"Idx\">"
         "<attribute name=\"I\">id</attribute><attribute name=\"I\">it's</attribute></attribute></attribute>"
         "</attribute></orm-attributes>",
         bare},
        // The parameters of every item write beside the list; back, each item reads the first.
        {"entity", FieldList(L::StorageEntity, true),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"Fields\">"
         "<attribute name=\"IndexedFields\">id</attribute><attribute name=\"IndexedFields\">it's</attribute>"
         "</attribute><attribute name=\"Length\">4</attribute><attribute name=\"Length\">6</attribute></attribute>"
         "</attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"f-id\"><myExt><indexedFields length=\"4\"/></myExt></maroka-extensions>"
         "<maroka-extensions ref-uuid=\"f-apos\"><myExt><indexedFields length=\"4\"/></myExt></maroka-extensions>"
         "</out>"},
        {"field: a Name child also without parameters", FieldList(L::StorageField, false),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"Fields\">"
         "<attribute name=\"IndexedFields\"><attribute name=\"Name\">id</attribute></attribute>"
         "<attribute name=\"IndexedFields\"><attribute name=\"Name\">it's</attribute></attribute></attribute>"
         "</attribute></attribute></orm-attributes>",
         bare},
        // Field, association and non-ORM field lists share one list element.
        {"three lists, one list element",
         [](CExtensionOrmAttributeTransformation& e) {
             // All three rules name the list element All and differ only in the item name. On the
             // way back F, A and N therefore decide whether an item is looked up as a field, an
             // association or a non-ORM field. The association item is written as author, its
             // inverse-alias, and leads back to the block of type owning.
             auto b = e.AddBehavior(XString("index"), false, false);
             b->AddRuleOf<CBehaviorRuleFieldList>(XString("indexed_fields"), L::StorageNone, XString("All"),
                                                  XString("F"));
             b->AddRuleOf<CBehaviorRuleAssociationList>(XString("indexed_fields"), L::StorageNone, XString("All"),
                                                        XString("A"));
             b->AddRuleOf<CBehaviorRuleNonOrmFieldList>(XString("indexed_fields"), L::StorageNone, XString("All"),
                                                        XString("N"));
         },
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"All\">"
         "<attribute name=\"F\">id</attribute><attribute name=\"F\">it's</attribute><attribute name=\"A\">author"
         "</attribute><attribute name=\"N\">v</attribute></attribute></attribute></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"f-id\"><myExt><indexedFields/></myExt></maroka-extensions>"
         "<maroka-extensions ref-uuid=\"f-apos\"><myExt><indexedFields/></myExt></maroka-extensions>"
         "<maroka-extensions ref-uuid=\"a-1\" type=\"owning\"><myExt><indexedFields/></myExt></maroka-extensions>"
         "<maroka-extensions ref-uuid=\"e-book\"><non-orm-field name=\"v\"><myExt><indexedFields/></myExt>"
         "</non-orm-field></maroka-extensions></out>"},
    };
    for (const stCase& c : cases)
    {
        // A new document per case is needed because ToOrm changes the entity and ToExtension
        // removes the blocks.
        CDocument document(s_book);
        EXPECT_EQ(document.ToOrm("Book", c.setup), c.orm) << c.title;
        // Depends on the call before it: the fixture text has no orm-attributes of its own, so
        // without ToOrm there would be nothing to convert back.
        EXPECT_EQ(document.ToExtension("Book", c.setup), c.back) << c.title;
    }
}

// An item that cannot be matched to an object is passed over without an error and does not stop
// the items after it.
TEST(ExtensionLists, ItemsWithoutObjectOrIdentificationAreSkipped)
{
    // Of the four items, "gone" names no field, the second has no name at all, and the third holds
    // quotes that must be compared as a plain name and not read as part of an XPath condition.
    // Only the last, id, matches a field and yields a block.
    CDocument document("<maroka><entity name=\"Book\" uuid=\"e-book\"><field name=\"id\" uuid=\"f-id\"/>"
                       "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Index\"><attribute name=\"Fields\">"
                       "<attribute name=\"IndexedFields\">gone</attribute><attribute name=\"IndexedFields\"/>"
                       "<attribute name=\"IndexedFields\">x' or '1'='1</attribute>"
                       "<attribute name=\"IndexedFields\">id</attribute></attribute></attribute></attribute>"
                       "</orm-attributes></entity></maroka>");
    EXPECT_EQ(document.ToExtension("Book", FieldList(L::StorageAuto, false)),
              "<out><maroka-extensions ref-uuid=\"f-id\"><myExt><indexedFields/></myExt></maroka-extensions></out>");
}

// One entity rule with the given parameter over the attributes of a "table" element.
std::string ParamToOrm(const char* table, const std::function<void(Logic::ExtensionConversion::CBehaviorRule&)>& add)
{
    // The table markup is put inside the entity's own block; ref-uuid equals the entity's uuid,
    // which ties the two together.
    CDocument document(
        std::string("<maroka><entity name=\"Book\" uuid=\"e\"><maroka-extensions ref-uuid=\"e\"><myExt>") + table +
        "</myExt></maroka-extensions></entity></maroka>");
    // The references captured here are good because ToOrm runs the setup before it returns.
    return document.ToOrm("Book", [&](CExtensionOrmAttributeTransformation& e) {
        // The behavior t appears in the output as the attribute T. The rule does not allow empty
        // results, so a table without the wanted parameter leaves no attribute behind.
        add(*e.AddBehavior(XString("t"), false, false)->AddRuleOf<CBehaviorRuleEntity>(XString("table"), false));
    });
}

// Counterpart of ParamToOrm: the given attributes are placed under MyExt and T, the converted
// names of the extension and the behavior, where the rule will look for them.
std::string ParamToExtension(const char* attributes,
                             const std::function<void(Logic::ExtensionConversion::CBehaviorRule&)>& add)
{
    CDocument document(std::string("<maroka><entity name=\"Book\" uuid=\"e\"><orm-attributes><attribute "
                                   "name=\"MyExt\"><attribute name=\"T\">") +
                       attributes + "</attribute></attribute></orm-attributes></entity></maroka>");
    return document.ToExtension("Book", [&](CExtensionOrmAttributeTransformation& e) {
        // Here the rule allows empty results, unlike in ParamToOrm, so a table element is written
        // even when no parameter is found and the cases can expect a bare table.
        add(*e.AddBehavior(XString("t"), false, false)->AddRuleOf<CBehaviorRuleEntity>(XString("table"), true));
    });
}

// The first table checks how values are found and written as ORM attributes, the second how they
// are turned back into an attribute or child elements of table.
TEST(ExtensionParams, StringAndListParameters)
{
    // The name maxLength belongs to the extension side and the alias length to the ORM side, so
    // the value appears there as Length.
    auto maxLength = [](Logic::ExtensionConversion::CBehaviorRule& r) {
        r.AddParam(XString("maxLength"), XString("length"));
    };
    // The list attribute is named after the parameter, Tags, and each entry after the item name,
    // Tag. The null alias leaves the parameter name in use on both sides.
    auto csv = [](Logic::ExtensionConversion::CBehaviorRule& r) {
        r.AddListParamCSV(XString("tags"), XString("tag"), XString());
    };
    // Same names as the csv variant, but each entry is a child element whose tag name is the
    // value.
    auto elements = [](Logic::ExtensionConversion::CBehaviorRule& r) {
        r.AddListParamElements(XString("tags"), XString("tag"), XString());
    };
    // Every row expects the same surroundings, so the rows spell out only the part that sits
    // inside the behavior attribute T.
    const std::string prefix = "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"T\">";
    const std::string suffix = "</attribute></attribute></orm-attributes>";
    struct stCase
    {
        const char* title;
        // The rows show that a parameter may be an attribute, a dashed attribute or a child
        // element, and that case does not matter for the child. A child that holds elements
        // instead of text still produces Length, but without a value. For csv, the blank in "a,
        // b,c" is dropped and three tags come out.
        const char* table;
        std::function<void(Logic::ExtensionConversion::CBehaviorRule&)> add;
        const char* orm;
    } cases[] = {
        {"attribute", "<table maxLength=\"3\"/>", maxLength, "<attribute name=\"Length\">3</attribute>"},
        {"dashed attribute", "<table max-length=\"3\"/>", maxLength, "<attribute name=\"Length\">3</attribute>"},
        {"child in another case", "<table><MAXLENGTH>3</MAXLENGTH></table>", maxLength,
         "<attribute name=\"Length\">3</attribute>"},
        {"child with children", "<table><maxLength><x/></maxLength></table>", maxLength,
         "<attribute name=\"Length\"/>"},
        {"markup in a value", "<table maxLength=\"a&lt;b\"/>", maxLength,
         "<attribute name=\"Length\">a&lt;b</attribute>"},
        {"csv", "<table tags=\"a, b,c\"/>", csv,
         "<attribute name=\"Tags\"><attribute name=\"Tag\">a</attribute><attribute name=\"Tag\">b</attribute>"
         "<attribute name=\"Tag\">c</attribute></attribute>"},
        {"element list", "<table><tags vk-type=\"value-list\"><a/><b/></tags></table>", elements,
         "<attribute name=\"Tags\"><attribute name=\"Tag\">a</attribute><attribute name=\"Tag\">b</attribute>"
         "</attribute>"},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(ParamToOrm(c.table, c.add), c.orm[0] ? prefix + c.orm + suffix : "<orm-attributes/>") << c.title;
    // The attribute other matches no parameter, so the rule has nothing to write and, with empty
    // results not allowed, only the bare orm-attributes element remains.
    EXPECT_EQ(ParamToOrm("<table other=\"1\"/>", maxLength), "<orm-attributes/>");

    struct stBack
    {
        const char* title;
        // Only the alias is looked up on the ORM side, so an attribute called MaxLength is not
        // found although it is the parameter's own name. An empty list differs by format: csv
        // writes no attribute, while elements still writes tags with its vk-type marker. Entries a
        // and b are joined as "a,b" with no blank.
        const char* attributes;
        std::function<void(Logic::ExtensionConversion::CBehaviorRule&)> add;
        const char* table;
    } backs[] = {
        {"alias read back", "<attribute name=\"Length\">3</attribute>", maxLength, "<table maxLength=\"3\"/>"},
        {"name is not the alias", "<attribute name=\"MaxLength\">3</attribute>", maxLength, "<table/>"},
        {"csv joined",
         "<attribute name=\"Tags\"><attribute name=\"Tag\">a</attribute><attribute name=\"Tag\">b"
         "</attribute></attribute>",
         csv, "<table tags=\"a,b\"/>"},
        {"empty csv", "<attribute name=\"Tags\"/>", csv, "<table/>"},
        {"elements",
         "<attribute name=\"Tags\"><attribute name=\"Tag\">a</attribute><attribute name=\"Tag\">b"
         "</attribute></attribute>",
         elements, "<table><tags vk-type=\"value-list\"><a/><b/></tags></table>"},
        {"empty elements", "<attribute name=\"Tags\"/>", elements, "<table><tags vk-type=\"value-list\"/></table>"},
    };
    // The expected block carries ref-uuid e, the entity's uuid in the text ParamToExtension
    // builds.
    for (const stBack& c : backs)
        EXPECT_EQ(ParamToExtension(c.attributes, c.add), std::string("<out><maroka-extensions ref-uuid=\"e\"><myExt>") +
                                                             c.table + "</myExt></maroka-extensions></out>")
            << c.title;
}

// In the elements format the value becomes a tag name, so a value that is no plain XML name has to
// be refused. A blank, a colon and an empty text are tried, each after a valid item.
TEST(ExtensionParams, ElementListItemsMustBeXmlNames)
{
    auto elements = [](Logic::ExtensionConversion::CBehaviorRule& r) {
        r.AddListParamElements(XString("tags"), XString("tag"), XString());
    };
    // The message quotes the offending item and the parameter, so the empty item shows as a pair
    // of empty brackets.
    const VkTest::stTextCase cases[] = {
        {"first name", "Invalid value-list item [first name] in parameter [tags]"},
        {"p:name", "Invalid value-list item [p:name] in parameter [tags]"},
        {"", "Invalid value-list item [] in parameter [tags]"},
    };
    for (const VkTest::stTextCase& c : cases)
    {
        // Stays empty if nothing is thrown, which then fails the comparison with the expected
        // message.
        std::string message;
        // The valid item comes first on purpose: if items were checked one at a time while
        // writing, a good element would already be in the output when the second one fails.
        std::string attributes = std::string("<attribute name=\"Tags\"><attribute name=\"Tag\">good</attribute>"
                                             "<attribute name=\"Tag\">") +
                                 c.given + "</attribute></attribute>";
        // The document is built here and not through ParamToExtension because it has to outlive
        // the exception for the output to be examined.
        CDocument document(std::string("<maroka><entity name=\"Book\" uuid=\"e\"><orm-attributes><attribute "
                                       "name=\"MyExt\"><attribute name=\"T\">") +
                           attributes + "</attribute></attribute></orm-attributes></entity></maroka>");
        try
        {
            // The return value is of no use, since the call is expected to throw before it
            // produces one.
            document.ToExtension("Book", [&](CExtensionOrmAttributeTransformation& e) {
                elements(
                    *e.AddBehavior(XString("t"), false, false)->AddRuleOf<CBehaviorRuleEntity>(XString("table"), true));
            });
        }
        catch (const Velkor::CException& e)
        {
            message = e.GetMessage().GetString();
        }
        // The table element in the output checked next is there because the block and the rule
        // element are created before the parameters are written; the missing tags element is what
        // proves that the list was refused as a whole.
        EXPECT_EQ(message, c.expected) << c.given;
        // Nothing of the parameter was written.
        EXPECT_EQ(Compact(document.Find("//out")),
                  "<out><maroka-extensions ref-uuid=\"e\"><myExt><table/></myExt></maroka-extensions></out>")
            << c.given;
    }
}
} // namespace
