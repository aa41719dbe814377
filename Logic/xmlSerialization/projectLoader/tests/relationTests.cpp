// The relation elements on single documents: associations and association collections, the
// completion of missing field names, embedded relations, the many-to-many pass before loading
// and many-to-many loading, in both loader modes.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociationHelper.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderManyToMany.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoaderTest;
using XmlSerialization::CProjectLoader;
using XmlSerialization::CProjectLoaderManyToMany;

// Loads small XML fragments through the project loader and checks the outcome by SQL on the
// resulting rows, by the marks left in a document, or by the text of a raised error. The fixture
// holds one store, a loader in project mode and the project that modules are loaded into; its
// helpers load a module, find or make entities and fields, and flush before querying. Some tests
// add a second loader in insert mode on the same manager, so both loaders work on the same rows.
// The many-to-many tests run the pass over the document before they load it, and one also needs
// the processing that follows the load.
class RelationTest : public ::testing::Test
{
protected:
    // The name labels the store, so a derived fixture can pass one of its own. The loader is built
    // on the manager of the store and the project comes from that store, so both depend on `s`
    // being complete first.
    explicit RelationTest(const char* name = "relations")
        : s(name), loader(s.manager, Serialization::enmLoaderModeProject), project(s.NewProject())
    {
        s.manager.Flush();
    }
    // The module element loaded in one pass by the loader.
    OrmModel::XModule Load(CProjectLoader& with, const std::string& module)
    {
        // All phases run in this one call, but neither PreLoadProcessing nor PostLoadProcessing is
        // called here. A test that depends on merged many-to-many elements or on pairs computed
        // after the load has to call those itself. Nothing is flushed either; Rows does that.
        CDocument document(module);
        return with.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    }
    // The name is looked up before anything is made, so a test can also use this to get hold of an
    // entity that an earlier load created, as is done with Tag further down. The module handed
    // over is an empty one.
    OrmModel::XEntity Entity(const char* name)
    {
        return s.Repository<OrmModel::CEntityRepository>().GetOrCreate(
            project, OrmModel::XModule(), name, OrmModel::SearchLocalNameInParentNamespaces, false);
    }
    // The key flag is only ever set here. Calling it with `primary` left false for a field that
    // already is a key does not clear the flag.
    OrmModel::XField Field(OrmModel::XEntity entity, const char* name, bool primary = false)
    {
        OrmModel::XField field = s.Repository<OrmModel::CFieldRepository>().GetOrCreate(entity, name);
        if (primary)
            field->SetPrimaryKey(true);
        return field;
    }
    // The flush comes first because the SQL reads the tables, not the objects still pending in the
    // manager. Each row comes back as one string with its columns joined by `|`; an empty text
    // leaves nothing between two bars, which is why nullable columns are queried through coalesce
    // or IS NULL.
    std::vector<std::string> Rows(const std::string& sql)
    {
        s.manager.Flush();
        return s.Rows(sql);
    }
    // Must stay the first member: members are built in declaration order and destroyed in reverse,
    // and both the loader and the project below are made from it.
    CLoaderStore s;
    CProjectLoader loader;
    OrmModel::XProject project;
};

// ---------------------------------------------------------------------------------------------
// Associations and association collections

TEST_F(RelationTest, AssociationsAreFoundOrCreatedByTheirEndsAndFieldPairs)
{
    // Shares the manager with the fixture's loader, so the two differ in mode only. The case
    // labels call the project mode 0 and the insert mode 1.
    CProjectLoader insert(s.manager, Serialization::enmLoaderModeInsert);
    struct Case
    {
        const char* what;
        CProjectLoader* with;
        const char* elements;
        // Expected number of associations that start at the case's own from entity, not the total
        // in the store.
        long associations;
    };
    // Every case has entity names of its own, because the rows of earlier cases stay in the store.
    // Equal field pairs outweigh aliases: A1 gives one association although the second element has
    // another owner alias. Without pairs the aliases decide: `x` and `y` on A4 give two, while
    // A6's second element, having none, takes the first. Insert mode looks for no match, so A2 and
    // A7 give two each. The eight pairs of names are also the 16 placeholders counted at the end.
    const std::vector<Case> cases = {
        {"same from names, mode 0", &loader,
         "<association from='A1' to='B1'><association-field from='b_id' to='id'/></association>"
         "<association from='A1' to='B1' owner-alias='other'><association-field from='b_id' to='id'/></association>",
         1},
        {"same from names, mode 1", &insert,
         "<association from='A2' to='B2'><association-field from='b_id' to='id'/></association>"
         "<association from='A2' to='B2'><association-field from='b_id' to='id'/></association>",
         2},
        {"other from names", &loader,
         "<association from='A3' to='B3'><association-field from='b_id' to='id'/></association>"
         "<association from='A3' to='B3'><association-field from='c_id' to='id'/></association>",
         2},
        {"different owner aliases", &loader,
         "<association from='A4' to='B4' owner-alias='x'/><association from='A4' to='B4' owner-alias='y'/>", 2},
        {"same owner alias, no inverse alias", &loader,
         "<association from='A5' to='B5' owner-alias='x' inverse-alias='i'/>"
         "<association from='A5' to='B5' owner-alias='x'/>",
         1},
        {"no aliases reuse the first", &loader,
         "<association from='A6' to='B6' owner-alias='x'/><association from='A6' to='B6'/>", 1},
        {"no aliases, mode 1", &insert, "<association from='A7' to='B7'/><association from='A7' to='B7'/>", 2},
        {"a uid that names nothing", &loader,
         "<association from='A8' to='B8' uid='987654'/><association from='A8' to='B8' uid='x'/>", 1},
    };
    for (const Case& c : cases)
    {
        Load(*c.with, std::string("<module name='M'>") + c.elements + "</module>");
        // Cuts the from name out of the case's first element: in `<association from='A1'` the
        // search stops at index 13, and 6 further on the two characters `A1` begin. Names must
        // therefore be exactly two characters long; `A10` would be read as `A1`.
        const std::string from = std::string(c.elements).substr(std::string(c.elements).find("from='") + 6, 2);
        EXPECT_EQ(std::stol(Rows("SELECT count(*) FROM Association a JOIN Entity e ON a.fromEntity_id = e.id "
                                 "WHERE e.localName = '" +
                                 from + "'")
                                .at(0)),
                  c.associations)
            << c.what;
    }
    // The association made for an unknown uid has a uid of its own.
    EXPECT_EQ(s.Count("Association", "uid = 987654"), 0);
    // Entities that no module defines are placeholders in "tmp".
    EXPECT_EQ(Rows("SELECT count(*) FROM Entity e JOIN Module m ON e.module_id = m.id WHERE m.name = 'tmp'"),
              std::vector<std::string>{"16"});
}

// Covers the three ways to an association in turn: made from its element, found again by uid, and
// its collection counterpart. The uid is read from the object returned by the first load, since
// the element did not carry one.
TEST_F(RelationTest, AnAssociationReadsItsAttributesAndRecalculatesItsKind)
{
    // The entities come first because the association takes its kind from the from field. The
    // element says nothing about it; q_id being unique gives manyOwners 0, and being required
    // gives parentRequired 1.
    OrmModel::XModule module = Load(loader, "<module name='M'><entity name='Q'><field name='id' primary='true'/>"
                                            "</entity><entity name='P'><field name='q_id' unique='true' "
                                            "required='true'/></entity></module>");
    // An empty attribute and a missing one are stored differently: caption='' becomes an empty
    // text, so the expected row starts with a bar, while the absent inverse-alias stays null.
    CDocument document("<association from='P' to='Q' caption='' description='d' owner-alias='q' uuid='u-pq'>"
                       "<association-field from='q_id' to='id' uuid='u-pair'/>"
                       "<orm-attributes><attribute name='note' value='n'/></orm-attributes></association>");
    OrmModel::XAssociation association = loader.LoadAssociation(document.Root(), module);
    EXPECT_EQ(Rows("SELECT caption, description, ownerAlias, inverseAlias IS NULL, uuid, manyOwners, manyInverse, "
                   "parentRequired, attribute_id IS NOT NULL FROM Association"),
              std::vector<std::string>{"|d|q|1|u-pq|0|0|1|1"});
    EXPECT_EQ(Rows("SELECT f.name, t.name, p.uuid FROM AssociationField p JOIN Field f ON p.fromField_id = f.id "
                   "JOIN Field t ON p.toField_id = t.id"),
              std::vector<std::string>{"q_id|id|u-pair"});
    // Found again by uid: the pairs stay, the attributes follow the element.
    CDocument again("<association uid='" + std::to_string(association->GetUid()) +
                    "' from='X' to='Y' caption='c'><association-field from='other' to='id'/></association>");
    // The uid decides alone here. X, Y and the pair other>id in the element are not used, so one
    // association with one pair remains. The caption becomes `c`, and the description, which the
    // element does not mention, stays `d`.
    loader.LoadAssociation(again.Root(), module);
    EXPECT_EQ(Rows("SELECT caption, description, count(*) FROM Association"), std::vector<std::string>{"c|d|1"});
    EXPECT_EQ(s.Count("AssociationField"), 1);
    // A collection without many-owner keeps null; parent-required defaults to false.
    Load(loader, "<module name='M'><collection name='C'/>"
                 "<association-collection from='P' to='C'/><association-collection from='P' to='C'/></module>");
    EXPECT_EQ(Rows("SELECT count(*), manyOwners IS NULL, parentRequired FROM AssociationCollection"),
              std::vector<std::string>{"1|1|0"});
    // In project mode the two equal collection elements gave one row. The same element loaded once
    // more in insert mode adds a row instead of finding that one, which makes two.
    CProjectLoader insert(s.manager, Serialization::enmLoaderModeInsert);
    Load(insert, "<module name='M'><association-collection from='P' to='C'/></module>");
    s.manager.Flush();
    EXPECT_EQ(s.Count("AssociationCollection"), 2);
}

// Neither target entity has a field when its association is loaded, so whatever Y and Z hold
// afterwards was made on the way. One association names its to field and the other leaves it out.
TEST_F(RelationTest, ToFieldsMadeByTheRepositoryComeFromThePrimaryFieldTemplate)
{
    Load(loader, "<module name='M'><entity name='Y'/><entity name='Z'/>"
                 "<association from='X' to='Y'><association-field from='x_ref' to='code'/></association>"
                 "<association from='X' to='Z'><association-field from='z_id'/></association></module>");
    // "code" was made by the pair and then filled from the template; Z had no key and got "id".
    EXPECT_EQ(Rows("SELECT e.localName, f.name, f.type, f.primaryKey, f.[autoIncrement] FROM Field f JOIN Entity e ON "
                   "f.entity_id = e.id WHERE e.localName IN ('Y', 'Z') ORDER BY 1, 2"),
              (std::vector<std::string>{"Y|code|integer|1|1", "Z|id|integer|1|1"}));
    EXPECT_EQ(Rows("SELECT f.name || '>' || t.name FROM AssociationField p JOIN Field f ON p.fromField_id = f.id "
                   "JOIN Field t ON p.toField_id = t.id ORDER BY 1"),
              (std::vector<std::string>{"x_ref>code", "z_id>id"}));
}

TEST_F(RelationTest, AssociationElementsThatCantLoadSayWhy)
{
    // Two primary fields make it impossible to choose a to field for an element that names none.
    // With a single key the loader would take that one, and with no key it would make one.
    OrmModel::XModule module = Load(loader, "<module name='M'><entity name='K'><field name='a' primary='true'/>"
                                            "<field name='b' primary='true'/></entity></module>");
    struct Case
    {
        const char* element;
        const char* message;
    };
    // An empty `from` is reported exactly like a missing one. In the message about the key, K
    // appears as `\K` because it was loaded in a module, while J, which no module defines, appears
    // under its bare name.
    const std::vector<Case> cases = {
        {"<association to='K'/>", "Missing `from` attribute for `association`."},
        {"<association from='' to='K'/>", "Missing `from` attribute for `association`."},
        {"<association from='J'/>", "Missing `to` attribute for `association`."},
        {"<association from='J' to='K'><association-field from='k'/></association>",
         "Association from [J] to [\\K] doesn't have filled `to` field but destination entity has more than one PK"},
        {"<association from='J' to='K'><association-polymorph name='n'/></association>",
         "Integrity error, association-polymorph object not found"},
        {"<association-collection from='J' to='C'><association-polymorph name='n'/></association-collection>",
         "Integrity error, association-polymorph object not found"},
    };
    for (const Case& c : cases)
    {
        CDocument document(c.element);
        // Position 1 is directly behind the opening bracket, so this tests the tag name itself and
        // not a mention of it further inside the element. For a plain association the search finds
        // nothing and the result is false.
        const bool collection = std::string(c.element).find("association-collection") == 1;
        EXPECT_EQ(Raised([&] {
                      if (collection)
                          loader.LoadAssociationCollection(document.Root(), module);
                      else
                          loader.LoadAssociation(document.Root(), module);
                  }),
                  c.message)
            << c.element;
    }
    // The find-or-create methods are called directly, with a tag that belongs to neither kind of
    // element. Both ends are given, so the tag is what gets reported.
    CDocument wrong("<assoc from='a' to='b'/>");
    EXPECT_EQ(Raised([&] { loader.m_association.FindOrCreateAssociation(wrong.Root(), module); }),
              "Invalid association element `assoc`");
    EXPECT_EQ(Raised([&] { loader.m_association.FindOrCreateAssociationCollection(wrong.Root(), module); }),
              "Invalid association-collection element `assoc`");
    // This element has the same wrong tag but also lacks `from`, and it is the missing end that
    // gets reported. The ends are thus examined before the tag, and the message shows the tag as
    // it is written.
    CDocument nameless("<assoc to='b'/>");
    EXPECT_EQ(Raised([&] { loader.m_association.FindOrCreateAssociation(nameless.Root(), module); }),
              "Missing `from` attribute for `assoc`.");
}

// Works on the helper directly, with entities made by hand. A missing to name is settled first,
// from the single key of the target, because the candidates for the from name are built from it.
// The candidates are then looked up among the fields of the from entity.
TEST_F(RelationTest, MissingFieldNamesAreCompletedFromTheModel)
{
    OrmModel::XEntity customer = Entity("\\App\\Model\\Customer");
    Field(customer, "id", true);
    OrmModel::XEntity client = Entity("Client");
    Field(client, "uid", true);
    OrmModel::XEntity orderItem = Entity("OrderItem");
    Field(orderItem, "ID", true);
    OrmModel::XEntity keyless = Entity("Keyless");
    OrmModel::XEntity composite = Entity("Composite");
    Field(composite, "a", true);
    Field(composite, "b", true);
    // Upper has fields that match the first candidate, the name as written, and Lower has one that
    // matches only the lower-case second. None has no fields, so every candidate fails and the
    // error lists them. Two fields of Upper start with Customer, so the to name has to decide
    // between them.
    OrmModel::XEntity upper = Entity("Upper");
    Field(upper, "Customer_code");
    Field(upper, "Customer_id");
    Field(upper, "Client_id");
    OrmModel::XEntity lower = Entity("Lower");
    Field(lower, "customer_code");
    OrmModel::XEntity none = Entity("None");
    struct Case
    {
        OrmModel::XEntity from;
        OrmModel::XEntity to;
        const char* fromName;
        const char* toName;
        // When false, a name that can't be completed is left empty and nothing is raised. The same
        // ends are tried both ways below to show the difference.
        bool raise;
        const char* expectedFrom;
        const char* expectedTo;
        const char* message;
    };
    const char* missing = "Missing or unknown from field. In association from [None] to [%s] is missing `from` "
                          "field. Following automatic fields not found [%s]";
    // Builds the expected error for the cases that start at the entity None, whose name is fixed
    // in the format. Only the target and the candidate list vary.
    auto Missing = [&](const char* to, const char* list) {
        XString text;
        text.Format(missing, to, list);
        return S(text);
    };
    // These texts are named variables because the cases keep only pointers into them, so they must
    // live as long as the list does. The three candidates are the local name and key as written,
    // then the snake form with the key in lower case, then with the key split at its capitals as
    // well: OrderItem and ID give OrderItem_ID, order_item_id and order_item_i_d. For Customer and
    // code the last two are equal, and both are listed.
    const std::string customerMissing = Missing("\\App\\Model\\Customer", "Customer_code,customer_code,customer_code");
    const std::string itemMissing = Missing("OrderItem", "OrderItem_ID,order_item_id,order_item_i_d");
    // With both names empty, Customer first gets its key `id` as the to name and then Customer_id
    // as the from name; with `code` given, the same entities lead to Customer_code. Names that are
    // already filled are returned untouched, even when no such field exists, as `given` shows.
    const std::vector<Case> cases = {
        {upper, customer, "given", "given", true, "given", "given", ""},
        {upper, customer, "", "code", true, "Customer_code", "code", ""},
        {lower, customer, "", "code", true, "customer_code", "code", ""},
        {none, customer, "", "code", true, "", "code", customerMissing.c_str()},
        {none, customer, "", "code", false, "", "code", ""},
        {upper, client, "", "", true, "Client_id", "uid", ""},
        {upper, customer, "", "", true, "Customer_id", "id", ""},
        {none, orderItem, "", "ID", true, "", "ID", itemMissing.c_str()},
        {upper, composite, "x", "", false, "x", "", ""},
        {upper, composite, "x", "", true, "x", "",
         "Association from [Upper] to [Composite] doesn't have filled `to` field but destination entity has more "
         "than one PK"},
        {upper, keyless, "x", "", true, "x", "id", ""},
    };
    for (Case c : cases)
    {
        // The helper reads and writes these two in place, so each case gets fresh copies of its
        // starting names.
        XString from = c.fromName;
        XString to = c.toName;
        EXPECT_EQ(Raised([&] {
                      XmlSerialization::CProjectLoaderAssociationHelper::ProcessMissingAssociationField(
                          s.manager, c.from, c.to, from, to, c.raise);
                  }),
                  c.message)
            << S(c.from->GetName()) << " " << c.fromName << "/" << c.toName;
        // Checked after a raise as well: in the cases that fail, both names are still what they
        // were before the call.
        EXPECT_EQ(S(from), c.expectedFrom) << S(c.to->GetName());
        EXPECT_EQ(S(to), c.expectedTo) << S(c.to->GetName());
    }
    // The key of Keyless came from the primary-field template under the name "id".
    EXPECT_EQ(Rows("SELECT f.name, f.type, f.primaryKey FROM Field f JOIN Entity e ON f.entity_id = e.id WHERE "
                   "e.localName = 'Keyless'"),
              std::vector<std::string>{"id|integer|1"});
}

// ---------------------------------------------------------------------------------------------
// Embedded relations

TEST_F(RelationTest, EmbeddedRelationsFollowTheirUidsEndsAndAliases)
{
    // The elements build on each other. The second, with alias `a` and no `many`, finds the first
    // and resets its flag to 0, but leaves the caption. The fourth has only the inverse alias `i`
    // and so finds the relation with alias `b`. Five elements thus leave three rows. Of the
    // collection elements, the one without an alias takes the existing relation to Bag, which
    // leaves two.
    OrmModel::XModule module =
        Load(loader, "<module name='M'><entity name='From'/><entity name='To'/><collection name='Bag'/>"
                     "<embedded from='From' to='To' owner-alias='a' many='yes' caption='c' uuid='u-e'/>"
                     "<embedded from='From' to='To' owner-alias='a'/>"
                     "<embedded from='From' to='To' owner-alias='b' inverse-alias='i' many='1'/>"
                     "<embedded from='From' to='To' inverse-alias='i' many='true'/>"
                     "<embedded from='From' to='Elsewhere'/>"
                     "<embedded-collection from='From' to='Bag' owner-alias='bag' many='no'/>"
                     "<embedded-collection from='From' to='Bag'/>"
                     "<embedded-collection from='From' to='Sack'/></module>");
    EXPECT_EQ(Rows("SELECT t.localName, coalesce(x.ownerAlias, '-'), coalesce(x.inverseAlias, '-'), x.many, "
                   "coalesce(x.caption, '-') FROM Embedded x JOIN Entity t ON x.toEntity_id = t.id ORDER BY x.id"),
              (std::vector<std::string>{"To|a|-|0|c", "To|b|i|1|-", "Elsewhere|-|-|0|-"}));
    EXPECT_EQ(Rows("SELECT t.localName, coalesce(x.ownerAlias, '-'), x.many FROM EmbeddedCollection x JOIN "
                   "Collection t ON x.toCollection_id = t.id ORDER BY x.id"),
              (std::vector<std::string>{"Bag|bag|0", "Sack|-|0"}));
    EXPECT_EQ(Rows("SELECT e.localName FROM Entity e JOIN Module m ON e.module_id = m.id WHERE m.name = 'tmp' "
                   "UNION ALL SELECT c.localName FROM Collection c JOIN Module m ON c.module_id = m.id WHERE m.name "
                   "= 'tmp'"),
              (std::vector<std::string>{"Elsewhere", "Sack"}));

    // By uid: the ends stay, the rest follows the element, a missing "many" is false.
    const std::string uid = Rows("SELECT uid FROM Embedded WHERE uuid = 'u-e'").at(0);
    // The ends are swapped on purpose: the stored row still runs from From to To. The empty
    // caption does replace the stored `c`, unlike a missing one, which would have left it.
    CDocument byUid("<embedded uid='" + uid + "' from='To' to='From' caption='' owner-alias='z'/>");
    loader.LoadEmbedded(byUid.Root(), module);
    EXPECT_EQ(Rows("SELECT f.localName, t.localName, x.ownerAlias, x.caption, x.many FROM Embedded x JOIN Entity f "
                   "ON x.fromEntity_id = f.id JOIN Entity t ON x.toEntity_id = t.id WHERE x.uuid = 'u-e'"),
              std::vector<std::string>{"From|To|z||0"});
    // In mode 1 every element makes a relation.
    CProjectLoader insert(s.manager, Serialization::enmLoaderModeInsert);
    Load(insert, "<module name='M'><embedded from='From' to='To' owner-alias='b' inverse-alias='i'/>"
                 "<embedded-collection from='From' to='Bag' owner-alias='bag'/></module>");
    s.manager.Flush();
    // Three relations stood here before, and the insert loader added one although its aliases
    // equal those of a stored row. For the collections it is two and one.
    EXPECT_EQ(s.Count("Embedded"), 4);
    EXPECT_EQ(s.Count("EmbeddedCollection"), 3);

    struct Case
    {
        const char* element;
        const char* message;
    };
    // The list is a temporary, but a range-based for keeps it alive until the loop ends. An empty
    // `to` counts as missing, as with associations.
    for (const Case& c : std::vector<Case>{
             {"<embedded to='To'/>", "Missing `from` attribute for `embedded`."},
             {"<embedded from='From'/>", "Missing `to` attribute for `embedded`."},
             {"<embedded-collection from='From' to=''/>", "Missing `to` attribute for `embedded-collection`."}})
    {
        CDocument document(c.element);
        EXPECT_EQ(Raised([&] {
                      // Here the word may stand anywhere in the element. That is enough because
                      // none of the plain embedded elements contains it.
                      if (std::string(c.element).find("collection") != std::string::npos)
                          loader.LoadEmbeddedCollection(document.Root(), module);
                      else
                          loader.LoadEmbedded(document.Root(), module);
                  }),
                  c.message);
    }
    CDocument wrong("<other from='a' to='b'/>");
    EXPECT_EQ(Raised([&] { loader.m_embedded.FindOrCreateEmbedded(wrong.Root(), module); }),
              "Invalid embedded element `other`");
    EXPECT_EQ(Raised([&] { loader.m_embedded.FindOrCreateEmbeddedCollection(wrong.Root(), module); }),
              "Invalid embedded-collection element `other`");
}

// ---------------------------------------------------------------------------------------------
// Many-to-many: the pass before loading

class ManyToManyPassTest : public RelationTest
{
protected:
    ManyToManyPassTest() : RelationTest("manyToManyPass") {}
    // The owning-side texts of the sides of each many-to-many element after the pass.
    std::vector<std::string> Marks(CDocument& document)
    {
        // One text for each relation in the document, with the sides in the order they are
        // written, such as `A=true,B=false`. A side without the attribute shows `-`, which keeps a
        // missing mark apart from a written `false`.
        std::vector<std::string> marks;
        Velkor::XmlElementList relations = document.m_document.GetXPathAsElements("//many-to-many", {});
        for (const Velkor::XmlElement& relation : *relations)
        {
            std::string text;
            Velkor::XmlElementList sides = relation->GetChildElementsByTagName("many-to-many-entity");
            for (const Velkor::XmlElement& side : *sides)
                text += (text.empty() ? "" : ",") + S(side->GetAttribute("name")) + "=" +
                        S(side->GetAttribute("owning-side", "-"));
            marks.push_back(text);
        }
        return marks;
    }
};

TEST_F(ManyToManyPassTest, SidesAreMarkedAndOneRelationsElementsMerged)
{
    struct Case
    {
        const char* what;
        const char* relations;
        std::vector<std::string> marks;
    };
    // Without a clear mark the first side becomes the owning one, and `Y` or `1` are rewritten as
    // `true`. If both sides claim it, the texts stay exactly as written, here `1` and `yes`, so
    // loading can still refuse them. Elements with the same two sides merge when both have the
    // same mn-entity or both have none, and the marks of the first one stand: in the case of
    // opposite order, B's own claim in the second element is dropped.
    const std::vector<Case> cases = {
        {"no marks",
         "<many-to-many><many-to-many-entity name='A'/><many-to-many-entity name='B'/></many-to-many>",
         {"A=true,B=false"}},
        {"false and false",
         "<many-to-many><many-to-many-entity name='A' owning-side='false'/>"
         "<many-to-many-entity name='B' owning-side='false'/></many-to-many>",
         {"A=true,B=false"}},
        {"1 and 0",
         "<many-to-many><many-to-many-entity name='A' owning-side='1'/>"
         "<many-to-many-entity name='B' owning-side='0'/></many-to-many>",
         {"A=true,B=false"}},
        {"second owning",
         "<many-to-many><many-to-many-entity name='A'/><many-to-many-entity name='B' owning-side='Y'/></many-to-many>",
         {"A=false,B=true"}},
        {"every side owning: unchanged",
         "<many-to-many><many-to-many-entity name='A' owning-side='1'/>"
         "<many-to-many-entity name='B' owning-side='yes'/></many-to-many>",
         {"A=1,B=yes"}},
        {"one side: unchanged, never merged",
         "<many-to-many mn-entity='AB'><many-to-many-entity name='A'/></many-to-many>"
         "<many-to-many mn-entity='AB'><many-to-many-entity name='A'/></many-to-many>",
         {"A=-", "A=-"}},
        {"opposite side order merges into the first",
         "<many-to-many mn-entity='AB'><many-to-many-entity name='A'/><many-to-many-entity name='B'/></many-to-many>"
         "<many-to-many mn-entity='AB'><many-to-many-entity name='B' owning-side='true'/>"
         "<many-to-many-entity name='A'/></many-to-many>",
         {"A=true,B=false"}},
        {"both without mn-entity merge",
         "<many-to-many><many-to-many-entity name='A'/><many-to-many-entity name='B'/></many-to-many>"
         "<many-to-many><many-to-many-entity name='A'/><many-to-many-entity name='B'/></many-to-many>",
         {"A=true,B=false"}},
        {"mn-entity on one only: two relations",
         "<many-to-many mn-entity='AB'><many-to-many-entity name='A'/><many-to-many-entity name='B'/></many-to-many>"
         "<many-to-many><many-to-many-entity name='A'/><many-to-many-entity name='B'/></many-to-many>",
         {"A=true,B=false", "A=true,B=false"}},
    };
    for (const Case& c : cases)
    {
        CDocument document(std::string("<maroka><module name='M'>") + c.relations + "</module></maroka>");
        // The pass changes the document in place and these cases look at nothing else, so one
        // loader can serve them all without the cases influencing each other.
        loader.PreLoadProcessing(document.m_document);
        EXPECT_EQ(Marks(document), c.marks) << c.what;
    }

    // Merging moves pairs into a side without any, with the alias and the ORM attributes, and the
    // relation's ORM attributes after the kept element's own.
    CDocument merged("<maroka><module name='M'><many-to-many mn-entity='AB'>"
                     "<orm-attributes><attribute name='note' value='first'/></orm-attributes>"
                     "<many-to-many-entity name='A' alias='x'/><many-to-many-entity name='B'>"
                     "<many-to-many-field from='b2' to='id'/><many-to-many-field from='b1' to='id'/>"
                     "</many-to-many-entity></many-to-many>"
                     "<many-to-many mn-entity='AB'><many-to-many-entity name='A' alias='y'>"
                     "<many-to-many-field from='a_id' to='id'/>"
                     "<orm-attributes><attribute name='note' value='side'/></orm-attributes></many-to-many-entity>"
                     "<many-to-many-entity name='B' alias=''><many-to-many-field from='b1' to='id'/>"
                     "<many-to-many-field from='b2' to='id'/><many-to-many-field from='b1' to='id'/>"
                     "</many-to-many-entity>"
                     "<orm-attributes><attribute name='note' value='second'/></orm-attributes></many-to-many>"
                     "</module></maroka>");
    loader.PreLoadProcessing(merged.m_document);
    EXPECT_EQ(merged.m_document.GetXPathAsElements("//many-to-many", {})->size(), 1u);
    Velkor::XmlElement a = merged.First("//many-to-many-entity[@name='A']");
    Velkor::XmlElement b = merged.First("//many-to-many-entity[@name='B']");
    EXPECT_EQ(S(a->GetAttribute("alias")), "y");
    EXPECT_EQ(a->GetChildElementsByTagName("many-to-many-field")->size(), 1u);
    EXPECT_EQ(S(b->GetAttribute("alias")), "");
    EXPECT_EQ(b->GetChildElementsByTagName("many-to-many-field")->size(), 2u);
    std::vector<std::string> notes;
    Velkor::XmlElementList attributes = merged.m_document.GetXPathAsElements("//orm-attributes/attribute", {});
    for (const Velkor::XmlElement& attribute : *attributes)
        notes.push_back(S(attribute->GetAttribute("value")));
    // The values come in document order, which shows where each block went: the kept element's own
    // block first, then the one moved into side A, and last the block of the dropped relation, at
    // the end of the kept one.
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "side", "second"}));
    EXPECT_EQ(S(a->GetFirstChildElemenByTagName("orm-attributes")->GetFirstChildElement()->GetAttribute("value")),
              "side");
}

// The two elements name the same join entity and sides, but A has the pair a_id in one and a_ref
// in the other. The pass can't unite these, so it warns and keeps both elements, and loading has
// to bring them together in one relation.
TEST_F(ManyToManyPassTest, SidesThatCantMergeStayAndLoadOntoTheSameRelation)
{
    // Has to exist before the pass runs, since the warning looked for below is sent during it.
    OrmTest::CChannelCapture messages(Velkor::MessageCenter::g_channelError);
    CDocument document("<maroka><module name='M'><entity name='A'><field name='id' primary='true'/></entity>"
                       "<entity name='B'><field name='id' primary='true'/></entity><entity name='AB'/>"
                       "<many-to-many mn-entity='AB'><many-to-many-entity name='A'>"
                       "<many-to-many-field from='a_id' to='id'/></many-to-many-entity>"
                       "<many-to-many-entity name='B'/></many-to-many>"
                       "<many-to-many mn-entity='AB'><many-to-many-entity name='B' owning-side='true' alias='bs'>"
                       "<orm-attributes><attribute name='note' value='kept'/></orm-attributes>"
                       "</many-to-many-entity><many-to-many-entity name='A' alias='as'>"
                       "<many-to-many-field from='a_ref' to='id'/></many-to-many-entity>"
                       "<many-to-many-polymorph name='p' id-field='pid' type-field='ptype'/></many-to-many>"
                       "</module></maroka>");
    loader.PreLoadProcessing(document.m_document);
    // The second element claimed B as its owning side. The pass turned its marks round to agree
    // with the first element; otherwise the two would disagree about the owner of one relation.
    EXPECT_EQ(Marks(document), (std::vector<std::string>{"A=true,B=false", "B=false,A=true"}));
    bool warned = false;
    // The text must begin with the marker, not merely contain it, and must name the join entity
    // and both sides.
    for (const std::string& text : messages.Texts())
        warned = warned || (text.find("#WARNING:") == 0 && text.find("[AB]") != std::string::npos &&
                            text.find("[A]") != std::string::npos && text.find("[B]") != std::string::npos);
    EXPECT_TRUE(warned);

    loader.LoadModules(document.Root(), project);
    s.manager.Flush();
    EXPECT_EQ(s.Count("ManyToManyAssociation"), 1);
    // The left joins keep sides that have no pairs, and the grouping gives one row for each side.
    // B of the second element was found again and received the alias `bs` and the attributes. A
    // was not, because its pair differs, so a third side with a_ref stands beside the one with
    // a_id.
    EXPECT_EQ(Rows("SELECT d.localName, s.isOwningSide, coalesce(s.alias, '-'), s.attribute_id IS NOT NULL, "
                   "coalesce(group_concat(f.name), '-') FROM ManyToManyAssociationEntity s JOIN Entity d ON "
                   "s.destinationEntity_id = d.id LEFT JOIN ManyToManyAssociationField p ON "
                   "p.manyToManyAssociationEntity_id = s.id LEFT JOIN Field f ON p.fromField_id = f.id GROUP BY "
                   "s.id ORDER BY s.id"),
              (std::vector<std::string>{"A|1|-|0|a_id", "B|0|bs|1|-", "A|1|as|0|a_ref"}));
    EXPECT_EQ(s.Count("AssociationPolymorph"), 1);
}

// ---------------------------------------------------------------------------------------------
// Many-to-many loading

TEST_F(RelationTest, ManyToManyRelationsLoadOnceWithTheirSidesAndComputedPairs)
{
    const char* relation = "<many-to-many description='d'>"
                           "<many-to-many-entity name='\\App\\Model\\User' owning-side='true' alias='groups'/>"
                           "<many-to-many-entity name='\\App\\Model\\Group' owning-side='false'/></many-to-many>";
    const std::string module = std::string("<module name='M' namespace='\\App'>") + relation + relation +
                               "<entity name='Tag'><field name='id' type='integer' primary='true' size='11'/>"
                               "<field name='lang' type='string' primary='true' size='2'/>"
                               "<field name='rank' type='decimal' primary='true' size='6' scale='2'/></entity>"
                               "<entity name='PostTag'><field name='Tagid'/></entity>"
                               "<many-to-many mn-entity='PostTag'><many-to-many-entity name='Post' owning-side='1'/>"
                               "<many-to-many-entity name='Tag' owning-side='0'/></many-to-many>"
                               "<many-to-many mn-entity='TagLink'><many-to-many-entity name='Post' owning-side='1'/>"
                               "<many-to-many-entity name='Tag' owning-side='0'/>"
                               "<many-to-many-polymorph name='p' id='post' id-field='pid' type-field='ptype' "
                               "uuid='u-p'/></many-to-many></module>";
    CDocument document("<maroka>" + module + "</maroka>");
    // The order of these steps matters: the pass marks and merges the elements, the load makes
    // relations, sides and fields from them, and the last step computes missing pairs, for which
    // the key fields of the target entities must already be there.
    loader.PreLoadProcessing(document.m_document);
    loader.LoadModules(document.Root(), project);
    loader.PostLoadProcessing(project);
    // The same element twice: one relation, its sides found again; the missing join entity is
    // UserGroup, made in the relation's module; the sides' entities are placeholders in "tmp".
    EXPECT_EQ(Rows("SELECT j.localName, jm.name, o.name, om.name, i.name, r.description FROM ManyToManyAssociation r "
                   "JOIN Entity j ON r.manyToManyEntity_id = j.id JOIN Module jm ON j.module_id = jm.id JOIN Entity o "
                   "ON r.ownerEntity_id = o.id JOIN Module om ON o.module_id = om.id JOIN Entity i ON "
                   "r.inverseEntity_id = i.id WHERE j.localName = 'UserGroup'"),
              std::vector<std::string>{"UserGroup|\\M|\\App\\Model\\User|tmp|\\App\\Model\\Group|d"});
    // UserGroup, PostTag and TagLink, one relation for each join entity.
    EXPECT_EQ(s.Count("ManyToManyAssociation"), 3);
    // Pairs computed after the load: the key of Tag (id, lang, rank) joins Tagid where it exists,
    // and Tag_lang and Tag_rank made like lang and rank, scale included; a relation with a polymorph
    // part gets none.
    EXPECT_EQ(Rows("SELECT j.localName, d.localName, f.name || '>' || t.name, coalesce(f.type, '-'), "
                   "coalesce(f.size, '-'), coalesce(f.scale, '-') FROM "
                   "ManyToManyAssociationField p JOIN ManyToManyAssociationEntity s ON "
                   "p.manyToManyAssociationEntity_id = s.id JOIN ManyToManyAssociation r ON "
                   "s.manyToManyAssociation_id = r.id JOIN Entity j ON r.manyToManyEntity_id = j.id JOIN Entity d ON "
                   "s.destinationEntity_id = d.id JOIN Field f ON p.fromField_id = f.id JOIN Field t ON p.toField_id "
                   "= t.id ORDER BY 1, 2, 3"),
              (std::vector<std::string>{"PostTag|Tag|Tag_lang>lang|string|2|-", "PostTag|Tag|Tag_rank>rank|decimal|6|2",
                                        "PostTag|Tag|Tagid>id|-|-|-"}));
    // The inner joins prove that the fields pid and ptype exist as fields, though the module
    // declares neither: without them the row would be missing from the result.
    EXPECT_EQ(Rows("SELECT p.morphName, p.morphIdentification, p.uuid, i.name, t.name FROM AssociationPolymorph p "
                   "JOIN Field i ON p.morphIdentificationField_id = i.id JOIN Field t ON p.morphTypeField_id = t.id"),
              std::vector<std::string>{"p|post|u-p|pid|ptype"});

    // Found by uid with sides that carry no marks: no side is loaded.
    const std::string uid = Rows("SELECT r.uid FROM ManyToManyAssociation r JOIN Entity j ON "
                                 "r.manyToManyEntity_id = j.id WHERE j.localName = 'PostTag'")
                                .at(0);
    const long sides = s.Count("ManyToManyAssociationEntity");
    CDocument byUid("<many-to-many uid='" + uid +
                    "'><many-to-many-entity name='X'/><many-to-many-entity name='Y'/>"
                    "</many-to-many>");
    // The lookup finds the Tag loaded above, so this is the module M of the document and not a new
    // one.
    OrmModel::XModule m = Entity("Tag")->GetModule(false);
    loader.m_manyToMany.LoadManyToManyAssociation(byUid.Root(), m);
    EXPECT_EQ(s.Count("ManyToManyAssociationEntity"), sides);
    // Every side owning: the pass leaves it, and loading refuses it.
    CDocument allOwning("<many-to-many mn-entity='Q'><many-to-many-entity name='X' owning-side='1'/>"
                        "<many-to-many-entity name='Y' owning-side='1'/></many-to-many>");
    EXPECT_EQ(Raised([&] { loader.LoadManyToMany(allOwning.Root(), m); }),
              "Can't load ManyToMany without defined owner/inverse side entity");
    // The name comes from the element alone: the local name of the owning side followed by that of
    // the other, so `\App\Model\User` and `\App\Model\Group` give UserGroup without their
    // namespaces. The temporary document lives until the whole expression is done, which covers
    // the call.
    EXPECT_EQ(S(CProjectLoaderManyToMany::CalculateMissingManyToManyEntityName(CDocument(relation).Root())),
              "UserGroup");
}

// Three loads act on one relation: a module, then the relation's element alone, then one side's
// element alone. The last has no owning-side attribute, and that must not be read as false.
TEST_F(RelationTest, AMissingOwningSideKeepsAStoredFlag)
{
    OrmModel::XModule module = Load(loader, "<module name='M'><entity name='J'/>"
                                            "<many-to-many mn-entity='J'><many-to-many-entity name='A'/>"
                                            "<many-to-many-entity name='B'/></many-to-many></module>");
    // The loader marked A owning and B inverse in its own pass over the element.
    EXPECT_EQ(Rows("SELECT d.localName, s.isOwningSide FROM ManyToManyAssociationEntity s JOIN Entity d ON "
                   "s.destinationEntity_id = d.id ORDER BY 1"),
              (std::vector<std::string>{"A|1", "B|0"}));
    // Finds the relation that the module load made, which the count at the end confirms, and
    // returns it so that a single side can be loaded into it below.
    OrmModel::XManyToManyAssociation relation =
        loader.LoadManyToMany(CDocument("<many-to-many mn-entity='J'><many-to-many-entity name='A' owning-side='true'/>"
                                        "<many-to-many-entity name='B' owning-side='false'/></many-to-many>")
                                  .Root(),
                              module);
    const std::string uid = Rows("SELECT s.uid FROM ManyToManyAssociationEntity s JOIN Entity d ON "
                                 "s.destinationEntity_id = d.id WHERE d.localName = 'A'")
                                .at(0);
    // The side is identified by its uid only, without a name. The empty alias is written while the
    // flag stays, so the row reads `1|`.
    loader.LoadManyToManyEntity(CDocument("<many-to-many-entity uid='" + uid + "' alias='' />").Root(), relation);
    EXPECT_EQ(Rows("SELECT s.isOwningSide, s.alias FROM ManyToManyAssociationEntity s WHERE s.uid = " + uid),
              std::vector<std::string>{"1|"});
    EXPECT_EQ(s.Count("ManyToManyAssociation"), 1);
}
// Candidate B of a missing from name, as the error names it, against Doctrine's own inflector
// (php-doctrine-inflector): tableize(local name) . "_id".
TEST_F(RelationTest, TheSecondFromCandidateIsDoctrinesTableizedName)
{
    // The first argument is dropped because PHP puts an entry for the script itself there. One
    // line is printed for each name, in the order given, so the lines can later be matched by
    // index.
    const char* script = "require_once '/usr/share/php/Doctrine/Inflector/autoload.php';"
                         "$i = \\Doctrine\\Inflector\\InflectorFactory::create()->build();"
                         "foreach (array_slice($argv, 1) as $n) echo $i->tableize($n), \"_id\\n\";";
    const QStringList names = {"Customer", "OrderItem", "UserGroup", "Invoice"};
    QProcess php;
    php.start("php", QStringList{"-r", script} + names);
    // PHP that can't be started, takes longer than 30 seconds or ends with an error, as it does
    // when the required file is absent, skips the test and doesn't fail it.
    if (!php.waitForFinished(30000) || php.exitCode() != 0)
        GTEST_SKIP() << "php with php-doctrine-inflector is not available";
    // The output ends with a line break, so a plain split would give one empty piece too many and
    // the sizes compared next would differ.
    const QStringList expected = QString::fromUtf8(php.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Stops the test here on a mismatch, because the loop uses the index of a name to read the
    // expected line.
    ASSERT_EQ(expected.size(), names.size());
    // Has no fields, so no candidate can match and every call ends in the error that lists them.
    OrmModel::XEntity from = Entity("Holder");
    for (int i = 0; i < names.size(); ++i)
    {
        // Made without a key, so the empty to name is completed to `id` from the primary-field
        // template. That is why the candidates end in `_id`.
        OrmModel::XEntity to = Entity(names[i].toUtf8().constData());
        XString fromName;
        XString toName;
        const std::string message = Raised([&] {
            XmlSerialization::CProjectLoaderAssociationHelper::ProcessMissingAssociationField(s.manager, from, to,
                                                                                              fromName, toName, true);
        });
        // The last opening bracket starts the candidate list; the earlier ones enclose the names
        // of the two entities.
        const size_t open = message.rfind('[');
        ASSERT_NE(open, std::string::npos) << message;
        // The length leaves out both brackets, the closing one being the last character of the
        // message. What stands between the first and the last comma is then the middle of three:
        // `OrderItem_id,order_item_id,order_item_id` gives `order_item_id`.
        const std::string candidates = message.substr(open + 1, message.size() - open - 2);
        const std::string b =
            candidates.substr(candidates.find(',') + 1, candidates.rfind(',') - candidates.find(',') - 1);
        EXPECT_EQ(b, expected[i].toStdString()) << names[i].toStdString();
    }
}

// The morph name is required in the store: a part without "name" gets the empty one, and a later
// element without it keeps what is stored.
TEST_F(RelationTest, APolymorphPartWithoutNameStillSaves)
{
    OrmModel::XModule module = Load(loader, "<module name='M'><entity name='Q'><field name='id' primary='true'/>"
                                            "</entity><entity name='P'/></module>");
    // Used twice: first to make the polymorph part, and later, after an element with a name, to
    // show what a missing attribute does to stored values.
    CDocument nameless(
        "<association from='P' to='Q'><association-polymorph id-field='i' type-field='t'/></association>");
    EXPECT_EQ(Raised([&] { loader.LoadAssociation(nameless.Root(), module); }), "");
    EXPECT_EQ(Rows("SELECT morphName, morphIdentification IS NULL FROM AssociationPolymorph"),
              std::vector<std::string>{"|1"});
    CDocument named("<association from='P' to='Q'><association-polymorph id-field='i' type-field='t' name='item' "
                    "id='product'/></association>");
    loader.LoadAssociation(named.Root(), module);
    // The two attributes behave differently when absent: the name stays `item`, but the
    // identification `product` is set back to null. The count shows that all three loads worked on
    // one and the same part.
    loader.LoadAssociation(nameless.Root(), module);
    EXPECT_EQ(Rows("SELECT count(*), morphName, morphIdentification IS NULL FROM AssociationPolymorph"),
              std::vector<std::string>{"1|item|1"});
}
} // namespace
