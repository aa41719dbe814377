// Single elements loaded under a given object by their tag, and the element templates of a
// project configuration: marks, defaults, names and the objects made from templates.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/elementTemplates/elementTemplates.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoaderTest;
using Velkor::Orm::XOrmObjectBase;
using XmlSerialization::CElementTemplates;
using XmlSerialization::CProjectLoader;

// Wraps a typed handle in the untyped one that the loader takes as a parent. Only the pointer is
// attached, so both handles refer to the same object.
template <class THandle>
XOrmObjectBase Base(THandle handle)
{
    XOrmObjectBase base;
    base.Attach(handle.GetPtr());
    return base;
}

// Each test gets its own store, project-mode loader and project. Elements go in through Insert,
// and results are read back with SQL, so what a test sees depends on what has been flushed by
// then.
class DispatchTest : public ::testing::Test
{
protected:
    explicit DispatchTest(const char* name = "dispatch")
        : s(name), loader(s.manager, Serialization::enmLoaderModeProject), project(s.NewProject())
    {
        // The project is written before a test starts, so what a test later finds unstored is what
        // the test itself left pending.
        s.manager.Flush();
    }
    // Parses one element and loads it under the parent. The document ends with the call, so only
    // the model object outlives it. Without flush the object stays pending in the manager, where
    // later insertions still find it but SQL does not.
    XOrmObjectBase Insert(const std::string& element, XOrmObjectBase parent, bool flush = false)
    {
        CDocument document(element);
        return loader.LoadObjectByType(document.Root(), parent, flush);
    }
    // "kind name: module/region" of every named object of the store, ordered.
    std::vector<std::string> Places()
    {
        // Insert does not flush by default, and the query below reads only stored rows.
        s.manager.Flush();
        // Module is an inner join, so an object without a module would be missing from the list,
        // while a missing region shows as '-'. For a region the part after the slash is its parent
        // region. Entity E in region R of module M reads "entity E: \M/R". The order is that of
        // the whole text, so the kinds come out alphabetically.
        return s.Rows("SELECT 'entity ' || e.localName || ': ' || m.name || '/' || coalesce(r.caption, '-') FROM "
                      "Entity e JOIN Module m ON e.module_id = m.id LEFT JOIN Region r ON e.region_id = r.id "
                      "UNION ALL SELECT 'collection ' || c.localName || ': ' || m.name || '/' || "
                      "coalesce(r.caption, '-') FROM Collection c JOIN Module m ON c.module_id = m.id LEFT JOIN "
                      "Region r ON c.region_id = r.id UNION ALL SELECT 'region ' || r.caption || ': ' || m.name || "
                      "'/' || coalesce(o.caption, '-') FROM Region r JOIN Module m ON r.module_id = m.id LEFT JOIN "
                      "Region o ON r.region_id = o.id UNION ALL SELECT 'comment ' || c.caption || ': ' || m.name || "
                      "'/' || coalesce(r.caption, '-') FROM Comment c JOIN Module m ON c.module_id = m.id LEFT JOIN "
                      "Region r ON c.region_id = r.id ORDER BY 1");
    }
    // The loader and the project are built from the store, so it has to be declared before them;
    // it is then also destroyed after them.
    CLoaderStore s;
    CProjectLoader loader;
    OrmModel::XProject project;
};

// The given parent need not be the direct owner. From an entity or an index the loader reaches the
// entity, module and region that the new object belongs to.
TEST_F(DispatchTest, EachTagLoadsUnderTheParentsItLooksUp)
{
    // Base is defined here so that the inheritance-child further down finds it in M and makes no
    // placeholder for it.
    XOrmObjectBase module = Insert("<module name='M'><entity name='Base'><field name='id' primary='true'/>"
                                   "</entity></module>",
                                   Base(project));
    XOrmObjectBase region = Insert("<region caption='R'/>", module);
    Insert("<region caption='Nested'/>", region);
    XOrmObjectBase entity = Insert("<entity name='E'><field name='id'/></entity>", region);
    Insert("<entity name='F'/>", module);
    Insert("<collection name='C'/>", region);
    Insert("<collection name='D'/>", module);
    // A comment has no place under an entity; it takes the entity's module and region, hence
    // "\M/R" in the expected list.
    Insert("<comment caption='note'/>", entity);
    XOrmObjectBase index = Insert("<index name='ix'><index-field name='id'/></index>", entity);
    // A field given an index as parent goes to the entity of that index, so E ends with both "id"
    // and "code". The index-field after it needs this field to refer to.
    Insert("<field name='code'/>", index);
    Insert("<index-field name='code'/>", index);
    Insert("<universal-object name='U'/>", index);
    Insert("<inheritance-child derived-from='Base'/>", entity);
    Insert("<association from='E' to='F'/>", entity);
    // No element defines EF. The relation makes it as its joining entity, in the relation's module
    // and without a region.
    XOrmObjectBase relation =
        Insert("<many-to-many mn-entity='EF'><many-to-many-entity name='E'/><many-to-many-entity name='F'/>"
               "</many-to-many>",
               module);
    // G is defined nowhere, so it becomes a placeholder in the module "tmp". Inserted by itself,
    // the side is added to the relation although E and F are there already, which gives the three
    // sides counted at the end.
    Insert("<many-to-many-entity name='G' owning-side='false'/>", relation);
    Insert("<embedded from='E' to='F'/>", index);
    EXPECT_EQ(Places(),
              (std::vector<std::string>{"collection C: \\M/R", "collection D: \\M/-", "comment note: \\M/R",
                                        "entity Base: \\M/-", "entity E: \\M/R", "entity EF: \\M/-", "entity F: \\M/-",
                                        "entity G: tmp/-", "region Nested: \\M/R", "region R: \\M/-"}));
    EXPECT_EQ(s.Rows("SELECT f.name FROM Field f JOIN Entity e ON f.entity_id = e.id WHERE e.localName = 'E' "
                     "ORDER BY 1"),
              (std::vector<std::string>{"code", "id"}));
    // One index-field came nested in the index element, the other was inserted under the index by
    // itself.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM IndexField"), std::vector<std::string>{"2"});
    EXPECT_EQ(s.Rows("SELECT m.name, coalesce(r.caption, '-') FROM UniversalObject u JOIN Module m ON u.module_id = "
                     "m.id LEFT JOIN Region r ON u.region_id = r.id"),
              std::vector<std::string>{"\\M|R"});
    EXPECT_EQ(s.Count("InheritanceChild") + s.Count("Association") + s.Count("Embedded"), 3);
    EXPECT_EQ(s.Count("ManyToManyAssociationEntity"), 3);
}

// Inserting an entity must also load the indexes and inheritances nested in it, whether it is the
// inserted element itself or lies inside an inserted region.
TEST_F(DispatchTest, AnEntityBringsItsIndexesAndInheritance)
{
    XOrmObjectBase module = Insert("<module name='M'><entity name='Base'/></module>", Base(project));
    Insert("<entity name='K'><field name='id'/><index name='kx'><index-field name='id'/></index>"
           "<inheritance-child derived-from='Base' discriminator-value='k'/></entity>",
           module);
    // The same for the entities of an inserted region.
    Insert("<region caption='R'><entity name='L'><field name='id'/><index name='lx'><index-field name='id'/>"
           "</index><inheritance-child derived-from='Base' discriminator-value='l'/></entity></region>",
           module);
    s.manager.Flush();
    // Index is an SQL keyword, so the table name has to be quoted.
    EXPECT_EQ(s.Rows("SELECT e.localName, i.name FROM \"Index\" i JOIN Entity e ON i.entity_id = e.id ORDER BY 1"),
              (std::vector<std::string>{"K|kx", "L|lx"}));
    // A child reaches its base through an InheritanceParent row. Base has no inheritance-parent
    // element, so these inner joins give rows only because loading the child made that row.
    EXPECT_EQ(s.Rows("SELECT c.discriminatorValue, e.localName, b.localName FROM InheritanceChild c JOIN Entity e ON "
                     "c.childEntity_id = e.id JOIN InheritanceParent p ON c.inheritanceParent_id = p.id JOIN Entity b "
                     "ON p.baseEntity_id = b.id ORDER BY 1"),
              (std::vector<std::string>{"k|K|Base", "l|L|Base"}));
}

TEST_F(DispatchTest, WrongTagsAndMissingParentsRaiseAndNothingIsFlushed)
{
    // The module is the parent in all the cases below. It holds no entity, index, collection or
    // relation to look up, so tags that need one of these fail on the missing parent.
    XOrmObjectBase module = Insert("<module name='M'/>", Base(project), true);
    struct Case
    {
        const char* element;
        const char* message;
    };
    // The first four tags are known but lack their parent. The others cannot be loaded by
    // themselves, even those that are valid inside a larger document. Tags are matched with regard
    // to letter case, so "Entity" is unknown.
    const std::vector<Case> cases = {
        {"<field name='f'/>", "Invalid CProjectLoader usage. objEntity isn't initialized."},
        {"<index-field name='f'/>", "Invalid CProjectLoader usage. objIndex isn't initialized."},
        {"<collection-entity name='f'/>", "Invalid CProjectLoader usage. objCollection isn't initialized."},
        {"<many-to-many-entity name='f'/>", "Invalid CProjectLoader usage. objManyToMany isn't initialized."},
        {"<external-module/>", "Unknown tag [external-module]"},
        {"<orm-attributes/>", "Unknown tag [orm-attributes]"},
        {"<visual-data/>", "Unknown tag [visual-data]"},
        {"<association-field/>", "Unknown tag [association-field]"},
        {"<many-to-many-field/>", "Unknown tag [many-to-many-field]"},
        {"<Entity name='E'/>", "Unknown tag [Entity]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Raised([&] { Insert(c.element, module, true); }), c.message) << c.element;
    EXPECT_EQ(Raised([&] { Insert("<region caption='R'/>", XOrmObjectBase(), true); }),
              "Invalid CProjectLoader usage. objModule isn't initialized.");

    // Without flush the store sees nothing; a failure after the entity was made flushes nothing.
    Insert("<entity name='Kept'/>", module, false);
    EXPECT_EQ(s.Count("Entity"), 0);
    // The nameless field raises after Broken has been made. The requested flush is not reached,
    // but Broken stays pending in the manager.
    EXPECT_NE(Raised([&] { Insert("<entity name='Broken'><field/></entity>", module, true); }), "");
    EXPECT_EQ(s.Count("Entity"), 0);
    Insert("<entity name='Flushed'/>", module, true);
    // A flush writes everything pending, not just the element inserted: Kept, Broken and Flushed
    // make three.
    EXPECT_EQ(s.Count("Entity"), 3);
}

TEST_F(DispatchTest, AnInsertionReadsOnlyTheElementsOwnVisualValues)
{
    CDocument document("<maroka><module name='M'><entity name='E' uuid='u-e' position-x='5'/></module>"
                       "<visual-data><entity uuid='u-e' position-x='99' position-y='7'/></visual-data></maroka>");
    XOrmObjectBase module = Insert("<module name='M'/>", Base(project));
    // The entity is passed straight from the larger document, so its visual-data entry is within
    // reach and would show if it were read: x would be 99 instead of 5, and y would be 7 instead
    // of null.
    loader.LoadObjectByType(document.First("//entity"), module, true);
    EXPECT_EQ(s.Rows("SELECT visPositionX, visPositionY IS NULL FROM Entity"), std::vector<std::string>{"5|1"});
}

// ---------------------------------------------------------------------------------------------
// Element templates

class TemplateTest : public DispatchTest
{
protected:
    // The base class is constructed first, so the store and the project exist when the templates
    // are built from them.
    TemplateTest() : DispatchTest("templates"), templates(s.manager, project->GetProjectCfg(false)) {}
    CElementTemplates templates;
};

TEST_F(TemplateTest, MarksAreReplacedByTheirConvertedValues)
{
    // Until a map of marks is set, text comes back with its braces untouched. Once one is set, a
    // mark it does not hold raises, as "{Other}" does below.
    EXPECT_EQ(S(templates.ReplaceMarksByParams("<e name='{Entity}'/>")), "<e name='{Entity}'/>");
    const CElementTemplates::TmapTemplateMarks marks = {
        {"Entity", "book_shelf"}, {"A", "x"}, {"B", "y"}, {"Quote", "x\" primary=\"true"}, {"Amp", "a&b<c>'d"}};
    templates.SetTemplateMarksMap(marks);
    struct Case
    {
        const char* text;
        const char* expected;
        const char* message;
    };
    // After "#" comes the conversion, and a final "s" asks for the plural: CFUs turns book_shelf
    // into BookShelves. The "s" is taken off before the type is checked, so "#s" fails with an
    // empty type, while a bare "#" converts nothing. The error position counts from zero: the
    // brace in "a{b" is at 1.
    const std::vector<Case> cases = {
        {"a{b", "", "Template integrity error, can't find end mark '}' from position: 1 in template [a{b]"},
        {"{Other}", "", "Unknown mark name [Other]"},
        {"{Entity#s}", "", "Unknown convert mark type []"},
        {"{Entity#XY}", "", "Unknown convert mark type [XY]"},
        {"{Entity#}", "book_shelf", ""},
        {"{A}{B}", "xy", ""},
        {"no marks", "no marks", ""},
        {"{Entity}", "book_shelf", ""},
        {"{Entity#CFU}", "BookShelf", ""},
        {"{Entity#CFL}", "bookShelf", ""},
        {"{Entity#CFUs}", "BookShelves", ""},
        {"{Entity#UL}", "book_shelf", ""},
        {"<f name=\"{Quote}\"/>", "<f name=\"x&quot; primary=&quot;true\"/>", ""},
        {"{Amp}", "a&amp;b&lt;c&gt;&apos;d", ""},
    };
    for (const Case& c : cases)
    {
        // Stays empty when the call raises, which is why the failing cases expect an empty text.
        std::string result;
        EXPECT_EQ(Raised([&] { result = S(templates.ReplaceMarksByParams(c.text)); }), c.message) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
    // An escaped value stays one attribute value of the template element.
    CDocument parsed(S(templates.ReplaceMarksByParams("<field name='{Quote}' type='{Amp}'/>")));
    // Parsing gives back the original value with its quotes, so the quote inside it did not end
    // the attribute and start a "primary" one.
    EXPECT_EQ(S(parsed.Root()->GetAttribute("name")), "x\" primary=\"true");
    EXPECT_EQ(S(parsed.Root()->GetAttribute("type")), "a&b<c>'d");
    EXPECT_FALSE(parsed.Root()->HasAttribute("primary"));
}

TEST_F(TemplateTest, TemplatesDefaultsAndNames)
{
    const CElementTemplates::TmapTemplateMarks marks = {{"A", "x"}};
    templates.SetTemplateMarksMap(marks);
    // For a missing template the default decides: an empty text is returned as it is, another text
    // has its marks replaced, and only a null one raises.
    EXPECT_EQ(S(templates.GetTemplateXml("none", "x", "y", "")), "");
    EXPECT_EQ(S(templates.GetTemplateXml("none", "x", "y", "<e n='{A}'/>")), "<e n='x'/>");
    EXPECT_EQ(Raised([&] { templates.GetTemplateXml("none", "x", "y", String::NullString()); }),
              "Unknown template type none/x/y");
    // This template is there but empty. Even with a null default it gives an empty text instead of
    // raising, yet HasTemplateXml counts it as absent.
    EXPECT_EQ(S(templates.GetTemplateXml("entity", "create", "empty", String::NullString())), "");
    EXPECT_FALSE(templates.HasTemplateXml("entity", "create", "empty"));
    EXPECT_FALSE(templates.HasTemplateXml("none", "x", "y"));
    EXPECT_TRUE(templates.HasTemplateXml("field", "create", "primary-field"));
    EXPECT_EQ(S(templates.GenerateObjectNameByTemplate("none", "x", "y")), "Unnamed");
    // The pair template holds two entities, and the name is taken from the first. Creating objects
    // from the same template returns the second.
    EXPECT_EQ(S(templates.GenerateObjectNameByTemplate("template", "create", "pair")), "First");
    EXPECT_EQ(S(templates.GetTemplateXmlValueBasedOnXPath("field", "create", "primary-field", "@type")), "integer");
    Velkor::XDatapack defined = templates.GetDefinedTemplates("entity", "create");
    ASSERT_TRUE(defined.get());
}

// The number passed to CreateObjectFromTemplate is a sum of flags: 17 is 16 + 1, 6 is 4 + 2, and
// 33 is 32 + 1.
TEST_F(TemplateTest, ObjectsAreMadeFromTemplatesByTheirFlags)
{
    XOrmObjectBase module = Insert("<module name='M'/>", Base(project), true);
    XOrmObjectBase entity = Insert("<entity name='E'/>", module, true);
    const CElementTemplates::TmapTemplateXmlAttributes none;
    // No template: a bare element with the name (1), nothing (2), or a failure.
    XOrmObjectBase field = templates.CreateObjectFromTemplate("field", "missing", "x", entity, "code", 17, none);
    ASSERT_FALSE(field.IsEmpty());
    EXPECT_EQ(S(dynamic_cast<OrmModel::CField*>(field.GetPtr())->GetName()), "code");
    EXPECT_TRUE(templates.CreateObjectFromTemplate("field", "missing", "x", entity, "code", 6, none).IsEmpty());
    // With neither 1 nor 2 set, a missing template is a failure, and the message gives its full
    // path.
    EXPECT_EQ(Raised([&] { templates.CreateObjectFromTemplate("field", "missing", "x", entity, "code", 0, none); }),
              "Missing template [field/missing/x]. Can't create required element");
    // Value 32 without a name: nothing.
    EXPECT_TRUE(templates.CreateObjectFromTemplate("entity", "missing", "x", module, "", 33, none).IsEmpty());
    // The primary-field template under a given name (16 replaces the template's own name).
    templates.CreateObjectFromTemplate("field", "create", "primary-field", entity, "id", 17, none);
    s.manager.Flush();
    // Exactly two rows also show that the empty and the failed calls above left no field behind.
    // The bare "code" has no type or size; "id" has those of the template, under the name given by
    // the caller.
    EXPECT_EQ(s.Rows("SELECT name, coalesce(type, '-'), primaryKey = 1, coalesce(size, '-') FROM Field ORDER BY name"),
              (std::vector<std::string>{"code|-|0|-", "id|integer|1|11"}));
    // A template root with two entities makes both and gives the second.
    XOrmObjectBase second = templates.CreateObjectFromTemplate("template", "create", "pair", module, "", 4, none);
    EXPECT_EQ(S(dynamic_cast<OrmModel::CEntity*>(second.GetPtr())->GetLocalName()), "Second");
    // Marks, attributes and mode 1 (8): a second entity of one name gets a numbered name.
    const CElementTemplates::TmapTemplateMarks marks = {{"Entity", "user"}};
    templates.SetTemplateMarksMap(marks);
    const CElementTemplates::TmapTemplateXmlAttributes attributes = {{"caption-x", "c"},
                                                                     {"skipped", String::NullString()}};
    // The same call twice: the first makes User, and the second finds that name taken and makes
    // User2. The number goes into the name only, so both descriptions come out alike from the
    // mark.
    templates.CreateObjectFromTemplate("entity", "create", "default", module, "", 4 | 8, attributes);
    templates.CreateObjectFromTemplate("entity", "create", "default", module, "", 4 | 8, attributes);
    // There is no Flush before this query, unlike the one for the fields, so the calls above have
    // already stored their entities. The pattern leaves out E, First and Second.
    EXPECT_EQ(s.Rows("SELECT localName, description FROM Entity WHERE localName LIKE 'User%' ORDER BY 1"),
              (std::vector<std::string>{"User|user of Users", "User2|user of Users"}));
}
} // namespace
