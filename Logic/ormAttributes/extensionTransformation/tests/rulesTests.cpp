// Every rule kind in both directions over the fixture project: each case gives the ORM
// attributes made from the extension blocks and the blocks made back from them.
#include "extensionTestSupport.h"

#include "vkCore/vkExceptions/exception.h"

namespace
{
using namespace ExtensionTest;
using Logic::ExtensionConversion::CBehaviorRuleObjectListBase;
typedef CBehaviorRuleObjectListBase L;

// One row is run in both directions with the same setup and format. The expected texts are compact
// XML and are compared character by character, so attribute order and escaping count.
struct stCase
{
    const char* title;
    const char* entity;
    // The format asked for; null asks for none, and then rules limited to a format run as well.
    const char* format;
    // Fills the engine with behaviours and rules, once for each direction, so it must give the
    // same rules every time.
    TSetup setup;
    const char* orm;
    // Expected from the ORM attributes that the first conversion made, so data lost there is
    // missing here as well.
    const char* back;
};

void RunCases(const std::vector<stCase>& cases)
{
    for (const stCase& c : cases)
    {
        // Every case gets its own document, since the conversion leaves ORM attributes in it that
        // the next case would read.
        CDocument document(CDocument::Fixture());
        // This direction must run first: ToExtension reads the attributes that ToOrm stored under
        // the entity. A mismatch doesn't stop the case, so one faulty forward result can make both
        // lines report.
        EXPECT_EQ(document.ToOrm(c.entity, c.setup, c.format), c.orm) << c.title;
        EXPECT_EQ(document.ToExtension(c.entity, c.setup, c.format), c.back) << c.title;
    }
}

// The ORM attributes of the extension under an entity "Book" of a small document, back to blocks.
std::string FromOrm(const std::string& attributes, const TSetup& setup)
{
    // The document has no extension blocks, so whatever comes back stems from the given
    // attributes. The association's owner alias is edited while its association field starts from
    // editor, which lets a case tell the two ways of finding an alias apart.
    CDocument document("<maroka><entity name=\"Book\" uuid=\"e-book\"><field name=\"id\" uuid=\"f-id\"/>"
                       "<field name=\"it's\" uuid=\"f-apos\"/><orm-attributes><attribute name=\"MyExt\">" +
                       attributes +
                       "</attribute></orm-attributes></entity>"
                       "<association from=\"Book\" to=\"Author\" owner-alias=\"edited\" inverse-alias=\"editorOf\" "
                       "uuid=\"a-editor\"><association-field from=\"editor\" to=\"id\"/></association></maroka>");
    return document.ToExtension("Book", setup);
}

// One behaviour, one entity rule and one parameter, with the flags that decide what is left when
// the parameter isn't found. With behaviorKeepsEmpty alone the empty Table attribute stays, and
// the way back gives a block with nothing in it. With ruleKeepsEmpty as well, that block holds
// myExt with an empty table element.
TSetup TableRule(bool multiple, bool behaviorKeepsEmpty, bool ruleKeepsEmpty, const char* param,
                 const char* format = nullptr)
{
    // The lambda outlives this call, so it captures by copy. For param and format only the
    // pointers are copied; the callers pass string literals, which live long enough.
    return [=](CExtensionOrmAttributeTransformation& e) {
        auto rule = e.AddBehavior(XString("table"), multiple, behaviorKeepsEmpty)
                        ->AddRuleOf<CBehaviorRuleEntity>(XString("table"), ruleKeepsEmpty);
        // Without a format the rule stays unlimited and runs whatever format is asked for.
        if (format)
            rule->format = XString(format);
        rule->AddParam(XString(param), XString());
    };
}

TEST(ExtensionRules, EntityRuleWithBehaviourFlagsAndFormats)
{
    // Shared by the two php cases that must convert. A rule limited to php runs when no format is
    // asked for and also when PHP is, as letter case makes no difference; when yaml is asked for,
    // it is passed over in both directions.
    const char* table = "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Table\">"
                        "<attribute name=\"Name\">books</attribute></attribute></attribute></orm-attributes>";
    const char* tableBack = "<out><maroka-extensions ref-uuid=\"e-book\"><myExt><table name=\"books\"/></myExt>"
                            "</maroka-extensions></out>";
    // The first case has one parameter of each kind. Its options x,y are split into two Option
    // attributes and joined again, and its indexes come back as child elements under the vk-type
    // mark for a value list.
    RunCases({
        {"entity with string and both list kinds", "Book", nullptr,
         [](CExtensionOrmAttributeTransformation& e) {
             auto r =
                 e.AddBehavior(XString("table"), false, false)->AddRuleOf<CBehaviorRuleEntity>(XString("table"), false);
             r->AddParam(XString("name"), XString());
             r->AddListParamCSV(XString("options"), XString("option"), XString());
             r->AddListParamElements(XString("indexes"), XString("index"), XString());
         },
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Table\"><attribute "
         "name=\"Name\">books</attribute>"
         "<attribute name=\"Options\"><attribute name=\"Option\">x</attribute><attribute name=\"Option\">y</attribute>"
         "</attribute><attribute name=\"Indexes\"><attribute name=\"Index\">first</attribute>"
         "<attribute name=\"Index\">second</attribute></attribute></attribute></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"e-book\"><myExt><table name=\"books\" options=\"x,y\">"
         "<indexes vk-type=\"value-list\"><first/><second/></indexes></table></myExt></maroka-extensions></out>"},
        {"php rule, no format asked", "Book", nullptr, TableRule(false, false, false, "name", "php"), table, tableBack},
        {"php rule, PHP asked", "Book", "PHP", TableRule(false, false, false, "name", "php"), table, tableBack},
        {"php rule, yaml asked", "Book", "yaml", TableRule(false, false, false, "name", "php"), "<orm-attributes/>",
         "<out/>"},
        // Nothing found: the behaviour and the extension attribute go, the rule element and the
        // extension element too, the block stays.
        {"nothing found", "Book", nullptr, TableRule(false, false, false, "missing"), "<orm-attributes/>", "<out/>"},
        {"behaviour keeps empty", "Book", nullptr, TableRule(false, true, false, "missing"),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Table\"/></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"e-book\"/></out>"},
        {"rule keeps empty", "Book", nullptr, TableRule(false, true, true, "missing"),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Table\"/></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"e-book\"><myExt><table/></myExt></maroka-extensions></out>"},
    });
}

TEST(ExtensionRules, FieldRuleWithOccurrencesAliasesAndLists)
{
    // Gives a setup for each value of the flag, so both cases differ in nothing but multiple
    // occurrences.
    auto columns = [](bool multiple) {
        // The flag is captured by value because the inner lambda is used after the outer one has
        // returned.
        return [multiple](CExtensionOrmAttributeTransformation& e) {
            auto r =
                e.AddBehavior(XString("columns"), multiple, false)->AddRuleOf<CBehaviorRuleField>(XString("column"));
            // The alias names the ORM side only: the value is stored as Length and comes back as
            // maxLength, whichever spelling it was read from.
            r->AddParam(XString("maxLength"), XString("length"));
            r->AddParam(XString("comment"), XString());
            r->AddListParamCSV(XString("tags"), XString("tag"), XString());
        };
    };
    // The blocks come in the order of the Columns attributes. A field gets just the parameters it
    // had: only the first has a comment, and only the last has tags.
    const char* back =
        "<out><maroka-extensions ref-uuid=\"f-book-id\"><myExt><column maxLength=\"11\" comment=\"a&lt;b\"/></myExt>"
        "</maroka-extensions><maroka-extensions ref-uuid=\"f-book-apos\"><myExt><column maxLength=\"5\"/></myExt>"
        "</maroka-extensions><maroka-extensions ref-uuid=\"f-book-quote\"><myExt><column maxLength=\"7\"/></myExt>"
        "</maroka-extensions><maroka-extensions ref-uuid=\"f-book-both\"><myExt><column maxLength=\"9\" "
        "tags=\"a,b,c\"/></myExt></maroka-extensions></out>";
    // In the shared case the single Columns attribute names id first, so one block comes back. It
    // takes the first Length, 11, and the only Tags list, a,b,c, although that list was read from
    // the fourth field.
    RunCases({
        // maxLength read as max-length, maxLength and a MaxLength child, stored as Length.
        {"one attribute per field", "Book", nullptr, columns(true),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Columns\"><attribute "
         "name=\"Column\">id</attribute>"
         "<attribute name=\"Length\">11</attribute><attribute name=\"Comment\">a&lt;b</attribute></attribute>"
         "<attribute name=\"Columns\"><attribute name=\"Column\">it's</attribute><attribute "
         "name=\"Length\">5</attribute>"
         "</attribute><attribute name=\"Columns\"><attribute name=\"Column\">say \"hi\"</attribute>"
         "<attribute name=\"Length\">7</attribute></attribute><attribute name=\"Columns\">"
         "<attribute name=\"Column\">it's \"both\"</attribute><attribute name=\"Length\">9</attribute>"
         "<attribute name=\"Tags\"><attribute name=\"Tag\">a</attribute><attribute name=\"Tag\">b</attribute>"
         "<attribute name=\"Tag\">c</attribute></attribute></attribute></attribute></orm-attributes>",
         back},
        // Without multiple occurrences all fields share one attribute; back, only the first
        // identification is read.
        {"one shared attribute", "Book", nullptr, columns(false),
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Columns\"><attribute "
         "name=\"Column\">id</attribute>"
         "<attribute name=\"Length\">11</attribute><attribute name=\"Comment\">a&lt;b</attribute>"
         "<attribute name=\"Column\">it's</attribute><attribute name=\"Length\">5</attribute>"
         "<attribute name=\"Column\">say \"hi\"</attribute><attribute name=\"Length\">7</attribute>"
         "<attribute name=\"Column\">it's \"both\"</attribute><attribute name=\"Length\">9</attribute>"
         "<attribute name=\"Tags\"><attribute name=\"Tag\">a</attribute><attribute name=\"Tag\">b</attribute>"
         "<attribute name=\"Tag\">c</attribute></attribute></attribute></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"f-book-id\"><myExt><column maxLength=\"11\" comment=\"a&lt;b\" "
         "tags=\"a,b,c\"/></myExt></maroka-extensions></out>"},
    });
}

TEST(ExtensionRules, AssociationAndNonOrmFieldRules)
{
    // The identification is the alias that the entity uses for the association, so its value
    // depends on the side from which the association is seen.
    auto relations = [](CExtensionOrmAttributeTransformation& e) {
        e.AddBehavior(XString("relations"), true, false)
            ->AddRuleOf<CBehaviorAssociationField>(XString("relation"))
            ->AddParam(XString("fetch"), XString());
    };
    // These fields have no uuid of their own in the result: their blocks sit in the entity's
    // block, inside a non-orm-field element that carries the name.
    auto extras = [](CExtensionOrmAttributeTransformation& e) {
        e.AddBehavior(XString("extras"), true, false)
            ->AddRuleOf<CBehaviorRuleNonOrmField>(XString("extra"))
            ->AddParam(XString("label"), XString());
    };
    // The first two cases read the same association, a-author. From Book it is the alias author
    // with type owning, from Author the alias books with type inverse, and the type in the block
    // keeps both sides apart on the way back.
    RunCases({
        {"owning side", "Book", nullptr, relations,
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Relations\"><attribute name=\"Relation\">author"
         "</attribute><attribute name=\"Fetch\">LAZY</attribute></attribute></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"a-author\" type=\"owning\"><myExt><relation fetch=\"LAZY\"/></myExt>"
         "</maroka-extensions></out>"},
        {"inverse side", "Author", nullptr, relations,
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Relations\"><attribute name=\"Relation\">books"
         "</attribute><attribute name=\"Fetch\">EAGER</attribute></attribute></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"a-author\" type=\"inverse\"><myExt><relation fetch=\"EAGER\"/></myExt>"
         "</maroka-extensions></out>"},
        // Entity and alias hold both quote characters; the block without type is not selected.
        {"quoted names", "O'Brien \"Q\"", nullptr, relations,
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Relations\"><attribute name=\"Relation\">it's "
         "\"fav\"</attribute><attribute name=\"Fetch\">LAZY</attribute></attribute></attribute></orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"a-fav\" type=\"owning\"><myExt><relation fetch=\"LAZY\"/></myExt>"
         "</maroka-extensions></out>"},
        {"non-ORM fields", "Book", nullptr, extras,
         "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Extras\"><attribute name=\"Extra\">virtual"
         "</attribute><attribute name=\"Label\">V</attribute></attribute><attribute name=\"Extras\">"
         "<attribute name=\"Extra\">it's</attribute><attribute name=\"Label\">A</attribute></attribute></attribute>"
         "</orm-attributes>",
         "<out><maroka-extensions ref-uuid=\"e-book\"><non-orm-field name=\"virtual\"><myExt><extra label=\"V\"/>"
         "</myExt></non-orm-field><non-orm-field name=\"it's\"><myExt><extra label=\"A\"/></myExt></non-orm-field>"
         "</maroka-extensions></out>"},
    });

    // A block without type is read with the owner alias, as an inverse one.
    CDocument document(CDocument::Fixture());
    // The rule is called directly here, because the normal path doesn't select a block without
    // type and so would never reach this branch.
    CExtensionOrmAttributeTransformation engine{XString("my_ext"), XString()};
    auto rule = engine.AddBehavior(XString("relations"), true, false)
                    ->AddRuleOf<CBehaviorAssociationField>(XString("relation"));
    Logic::ExtensionConversion::stConversionContext context;
    context.transformation = &engine;
    // Two blocks carry the uuid a-fav, so the predicate on the missing type is needed to get the
    // right one. The owning block gives the alias it's "fav" in the case above, this one gives
    // fans.
    context.currentElement = document.Find("//maroka-extensions[@ref-uuid='a-fav' and not(@type)]/myExt/relation");
    // A fresh element takes the output, so the comparison sees only what this one rule writes,
    // without the wrappers that the behaviour and the extension would add.
    context.outputElement = document.Root()->AddElement("probe");
    rule->ConvertFromExtensionToOrmAttributes(context);
    EXPECT_EQ(Compact(context.outputElement), "<probe><attribute name=\"Relation\">fans</attribute></probe>");
}

TEST(ExtensionRules, BackConversionFindsOrSkipsItsObjects)
{
    // The rule has no parameters, so an association that is found comes back as an empty relation
    // element, and the cases test only the search by alias.
    auto relation = [](CExtensionOrmAttributeTransformation& e) {
        e.AddBehavior(XString("relations"), true, false)->AddRuleOf<CBehaviorAssociationField>(XString("relation"));
    };
    auto column = [](CExtensionOrmAttributeTransformation& e) {
        // Both rules must be added to the same behaviour, as they read the same Columns attribute
        // and are expected to share one block.
        auto b = e.AddBehavior(XString("columns"), true, false);
        b->AddRuleOf<CBehaviorRuleField>(XString("column"))->AddParam(XString("length"), XString());
        // The name column_b is ColumnB in the ORM attributes and columnB in the block. Without
        // parameters it gives an empty element, beside the first rule's column with its length.
        b->AddRuleOf<CBehaviorRuleField>(XString("column_b"));
    };
    // These cases run from ORM attributes to blocks only. A name that matches no field or alias is
    // no error: nothing is attached, and the result is an empty out element.
    struct stBack
    {
        const char* title;
        TSetup setup;
        const char* attributes;
        const char* back;
    } cases[] = {
        {"alias found through an association field", relation,
         "<attribute name=\"Relations\"><attribute name=\"Relation\">editor</attribute></attribute>",
         "<out><maroka-extensions ref-uuid=\"a-editor\" type=\"owning\"><myExt><relation/></myExt>"
         "</maroka-extensions></out>"},
        {"unknown alias", relation,
         "<attribute name=\"Relations\"><attribute name=\"Relation\">nobody</attribute>"
         "</attribute>",
         "<out/>"},
        {"a field that is gone", column,
         "<attribute name=\"Columns\"><attribute name=\"Column\">gone</attribute></attribute>", "<out/>"},
        // Two rules of one behaviour meet in the field's block.
        {"two rules, one field", column,
         "<attribute name=\"Columns\"><attribute name=\"Column\">it's</attribute><attribute name=\"ColumnB\">it's"
         "</attribute><attribute name=\"Length\">3</attribute></attribute>",
         "<out><maroka-extensions ref-uuid=\"f-apos\"><myExt><column length=\"3\"/><columnB/></myExt>"
         "</maroka-extensions></out>"},
        // A crafted name is one literal: it names no field and attaches nothing.
        {"crafted field name", column,
         "<attribute name=\"Columns\"><attribute name=\"Column\">x' or '1'='1</attribute></attribute>", "<out/>"},
        {"crafted alias", relation,
         "<attribute name=\"Relations\"><attribute name=\"Relation\">x' or '1'='1</attribute></attribute>", "<out/>"},
    };
    for (const stBack& c : cases)
        EXPECT_EQ(FromOrm(c.attributes, c.setup), c.back) << c.title;

    // An entity rule outside an entity with a uuid has nowhere to go.
    CDocument orphan("<maroka><entity name=\"Book\"><orm-attributes><attribute name=\"MyExt\"><attribute "
                     "name=\"Table\"/></attribute></orm-attributes></entity></maroka>");
    // Starts empty, so the comparison below also fails when nothing is thrown.
    std::string message;
    try
    {
        // The block would refer to its entity by ref-uuid, and this entity has no uuid, so the
        // engine raises instead of making a block that points nowhere.
        orphan.ToExtension("Book", TableRule(false, false, false, "name"));
    }
    catch (const Velkor::CException& e)
    {
        message = e.GetMessage().GetString();
    }
    EXPECT_EQ(message, "Missing merge uuid");
}
} // namespace
