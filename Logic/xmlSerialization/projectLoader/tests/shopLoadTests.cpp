// The shop project opened end to end: preloaded from its files, loaded into a fresh store in
// project mode, and the store compared with what xmllint reads from the same document.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

namespace
{
using namespace LoaderTest;

// The values of an attribute in xmllint's output (` name="a" name="b"`), in document order.
std::vector<std::string> AttributesInOrder(const std::string& output)
{
    // The pattern takes whatever stands between `="` and the next quote, whatever the attribute is
    // called, so each caller has to select a single kind of attribute in its XPath. An empty value
    // is kept as an empty string, output without attributes gives an empty vector, and entities
    // such as `&amp;` stay undecoded.
    std::vector<std::string> values;
    const std::regex value("=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), value); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1]);
    return values;
}

// The same, sorted.
std::vector<std::string> AttributeValues(const std::string& output)
{
    std::vector<std::string> values = AttributesInOrder(output);
    // Duplicates survive the sort, so a comparison with a sorted list still notices a name that
    // occurs twice.
    std::sort(values.begin(), values.end());
    return values;
}

// Cuts a group_concat result at its commas, so the joined names must not contain one. An empty
// text gives no parts, and "a,,b" gives three with an empty one in the middle.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

// googletest builds a new fixture object for each test, so each test works on its own store and
// its own copy of the shop files. The constructor stops after the preload; the load is left to the
// test, which may first attach a progress log or choose not to flush.
class ShopLoadTest : public ::testing::Test
{
protected:
    ShopLoadTest() : s("shopLoad")
    {
        folder = s.CopyFixture("shop");
        preloader = s.Preload(folder + "/shop.xml");
    }
    // The loader lives only for this call, while the objects it makes belong to the store's
    // manager and can be queried afterwards. With flush false the rows stay unwritten until
    // someone calls Flush on the manager.
    OrmModel::XProject Load(bool flush = true)
    {
        XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
        return loader.LoadProject(*preloader, s.cfg, flush);
    }
    // The preloaded document as the loader left it.
    std::string SaveDocument()
    {
        // The document is written from memory and not copied from shop.xml, because loading
        // changes it: uids are added and a merged relation element is removed. Call this after
        // Load, or the counts taken from it describe the unloaded document.
        const std::string path = folder + "/preloaded.xml";
        preloader->m_document.SaveToFile(Velkor::CFilePath(path.c_str()));
        return path;
    }
    // The store is declared first so that it is destroyed last, after the preloader that was made
    // from it.
    CLoaderStore s;
    std::string folder;
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader;
};

TEST_F(ShopLoadTest, SendsItsProgressInOrder)
{
    // The log has to exist before Load, since it can only collect what is sent during its
    // lifetime. The preload already ran in the fixture's constructor and so lies outside the
    // expected list.
    CProgressLog progress;
    Load();
    // The per-entity messages are left out here so that the list shows the stages alone; one of
    // them is checked separately below.
    std::vector<std::string> texts;
    for (const std::string& text : progress.Texts(""))
        if (text.find("Loading entity") == std::string::npos)
            texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "operation: Loading project", "status: Loading all attribute types",
                         "status: Preloading all associations", "status: Preloading visual settings for all objects",
                         "status: Loading project [Shop]", "status: Loading {{module}} [Sales]",
                         "status: Loading {{module}} [Stock]", "status: Loading {{module}} [Catalog]",
                         "status: Postload associations processing", "status: Serializing all loaded objects"}));
    // Asking for one kind returns the bare texts, whereas the empty kind above returns them with a
    // prefix such as "status: ". That is why the entity message is compared here without the
    // prefix.
    const std::vector<std::string> status = progress.Texts("status");
    EXPECT_EQ(std::count(status.begin(), status.end(), "Loading entity [Customer]"), 1);
}

TEST_F(ShopLoadTest, TheStoreHoldsEveryElementOfTheDocument)
{
    OrmModel::XProject project = Load();
    const std::string document = SaveDocument();
    const std::string own = "ownerProject_id = " + std::to_string(project->GetId());
    // Placeholders for entities that are referred to but not defined in the document sit in the
    // module "tmp". They have no element to be counted against, so the queries exclude this module
    // by its id.
    const std::string tmp = "(SELECT id FROM Module WHERE name = 'tmp')";
    struct Case
    {
        const char* table;
        const char* expression;
        std::string where;
    };
    // The corrections are part of the XPath, so xmllint does the sum and both sides are compared
    // as text. The 14 extra fields are 1 for Document, 5 for Order, 3 for CustomerTag, 2 for
    // OrderProduct, 2 for ProductTag and the id of Warehouse. The condition "1" is true for every
    // row, so the Field count includes the placeholder's key. A new relation in the fixture that
    // creates fields changes both this number and the map below.
    const std::vector<Case> cases = {
        {"Module", "count(/maroka/module)", own + " AND name <> 'tmp'"},
        {"Region", "count(/maroka/module//region)", own},
        {"Entity", "count(/maroka/module//entity)", own + " AND module_id NOT IN " + tmp},
        // Loading adds fields: the discriminator "kind" of Document, "ghost" of an index field,
        // the key "id" of the placeholder Warehouse and the pairs of relations (see below).
        {"Field", "count(/maroka/module//entity/field) + 14", "1"},
        {"\"Index\"", "count(/maroka/module//index)", own},
        {"IndexField", "count(/maroka/module//index/index-field) - 1", "1"},
        {"Comment", "count(/maroka/module//comment)", own},
        {"UniversalObject", "count(/maroka/module//universal-object)", own},
        {"Collection", "count(/maroka/module//collection)", own},
        {"CollectionEntity", "count(/maroka/module//collection-entity) - 1", own},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::to_string(s.Count(c.table, c.where)), XmlLint(document, c.expression)) << c.table;
    // Apart: the one placeholder ("Refund") in "tmp", and the two fields that loading creates
    // (the discriminator "kind" of Document and the index field "ghost" of Order).
    EXPECT_EQ(s.Rows("SELECT e.name FROM Entity e JOIN Module m ON e.module_id = m.id WHERE m.name = 'tmp' ORDER BY "
                     "e.id"),
              (std::vector<std::string>{"Refund", "Warehouse", "Geo"}));

    // Keyed by local name, these are the fields that have no element in the document.
    // Order.customer_id is missing here although an association uses it, because the document
    // declares it itself; warehouse_id and product_id come from completing the associations. An
    // entity without an entry must have exactly its written fields.
    const std::map<std::string, std::vector<std::string>> created = {
        {"Document", {"kind"}},
        {"Order", {"ghost", "warehouse_id", "product_id", "item_id", "item_type"}},
        {"CustomerTag", {"customer_id", "tag_id", "tag_lang"}},
        {"OrderProduct", {"Order_id", "Product_id"}},
        {"ProductTag", {"Product_id", "Tag_lang"}}};
    // Rows come back as one string with columns joined by '|'. The local name finds the element,
    // while the full name, such as \Shop\Customer, finds the stored entity. Local names therefore
    // have to be unique in the fixture, or the XPath would mix the fields of two entities.
    for (const std::string& row : s.Rows("SELECT localName, name FROM Entity WHERE module_id NOT IN " + tmp))
    {
        const std::string local = row.substr(0, row.find('|'));
        const std::string name = row.substr(row.find('|') + 1);
        std::vector<std::string> expected =
            AttributeValues(XmlLint(document, "/maroka/module//entity[@name='" + local + "']/field/@name"));
        auto extra = created.find(local);
        if (extra != created.end())
            expected.insert(expected.end(), extra->second.begin(), extra->second.end());
        std::sort(expected.begin(), expected.end());
        // The inner query sorts the names before they are joined, to match the sorted expected
        // list. An entity without fields would give NULL instead of an empty list, so each entity
        // of the fixture outside "tmp" needs at least one field.
        const std::vector<std::string> stored =
            s.Rows("SELECT group_concat(n) FROM (SELECT f.name AS n FROM Field f JOIN Entity e ON f.entity_id = e.id "
                   "WHERE e.name = '" +
                   name + "' ORDER BY f.name)");
        EXPECT_EQ(Split(stored.at(0)), expected) << name;
    }
}

TEST_F(ShopLoadTest, EveryRegionAndEntityElementCarriesItsObjectsUid)
{
    Load();
    const std::string document = SaveDocument();
    // The union covers both element kinds in one count, so a single region or entity left without
    // a uid makes it nonzero.
    EXPECT_EQ(XmlLint(document, "count(/maroka/module//region[not(@uid)] | /maroka/module//entity[not(@uid)])"), "0");
    // Elements under visual-data can describe the same objects, but the uid belongs on the
    // defining element alone.
    EXPECT_EQ(XmlLint(document, "count(/maroka/visual-data//*[@uid])"), "0");
    for (const std::string& row : s.Rows("SELECT e.uid, e.localName FROM Entity e JOIN Module m ON e.module_id = m.id "
                                         "WHERE m.name <> 'tmp'"))
    {
        // The lookup goes from the stored uid back to the element. XPath string() gives an empty
        // text when nothing matches and the first match when several do, so both a missing uid and
        // one shared by differently named entities show up as a wrong name.
        const std::string uid = row.substr(0, row.find('|'));
        EXPECT_EQ(XmlLint(document, "string(/maroka/module//entity[@uid='" + uid + "']/@name)"),
                  row.substr(row.find('|') + 1));
    }
    for (const std::string& row : s.Rows("SELECT uid, caption FROM Region"))
    {
        const std::string uid = row.substr(0, row.find('|'));
        EXPECT_EQ(XmlLint(document, "string(/maroka/module//region[@uid='" + uid + "']/@caption)"),
                  row.substr(row.find('|') + 1));
    }
}

TEST_F(ShopLoadTest, WalkersHandOverTheElementsTheirSelectionsGiveInOrder)
{
    Load();
    const std::string document = SaveDocument();
    // Objects are created in walker order; each walker's selection, evaluated by xmllint with
    // every module element as its context, gives the same elements in the same order.
    std::vector<std::string> indexes, regions, inheritance, members;
    // XPath positions start at 1, hence the loop from 1 up to and including the count.
    const int modules = std::stoi(XmlLint(document, "count(/maroka/module)"));
    for (int m = 1; m <= modules; ++m)
    {
        const std::string module = "/maroka/module[" + std::to_string(m) + "]";
        for (const std::string& v : AttributesInOrder(XmlLint(document, module + "/descendant::index/@name")))
            indexes.push_back(v);
        for (const std::string& v : AttributesInOrder(XmlLint(document, module + "//region/@caption")))
            regions.push_back(v);
        // Stepping back with `/..` yields a node set, so an entity that has both a parent and a
        // child element is listed once. The names come in document order, which is why Order
        // precedes Document although it is the derived one.
        for (const std::string& v : AttributesInOrder(XmlLint(
                 document,
                 module +
                     "/.//entity/*[local-name()='inheritance-parent' or local-name()='inheritance-child']/../@name")))
            inheritance.push_back(v);
        // A name that directly repeats the previous one is dropped, because the repeated
        // collection-entity is stored once; this is the 1 subtracted from the CollectionEntity
        // count in the test above. The comparison runs across collection borders too, so a
        // collection in the fixture must not start with the member that ended the one before.
        for (const std::string& v :
             AttributesInOrder(XmlLint(document, module + "//collection/collection-entity/@name")))
            if (members.empty() || members.back() != v)
                members.push_back(v);
    }
    EXPECT_EQ(s.Rows("SELECT name FROM \"Index\" ORDER BY id"), indexes);
    EXPECT_EQ(s.Rows("SELECT caption FROM Region ORDER BY id"), regions);
    EXPECT_EQ(inheritance, (std::vector<std::string>{"Order", "Document"}));
    // The child half comes first in the union to give the derived entity before its base, the same
    // order as the document's elements.
    EXPECT_EQ(s.Rows("SELECT d.localName FROM InheritanceChild c JOIN Entity d ON c.childEntity_id = d.id UNION ALL "
                     "SELECT b.localName FROM InheritanceParent p JOIN Entity b ON p.baseEntity_id = b.id"),
              (std::vector<std::string>{"Order", "Document"}));
    EXPECT_EQ(s.Rows("SELECT e.localName FROM CollectionEntity ce JOIN Entity e ON ce.entity_id = e.id ORDER BY ce.id"),
              members);
}

TEST_F(ShopLoadTest, FlushIsTheCallersChoice)
{
    // Without a flush the tables are still empty, yet the returned project is already complete
    // enough to give its name and its configuration. The pointer comparison demands the very
    // configuration object that was passed in, not an equal copy.
    OrmModel::XProject project = Load(false);
    EXPECT_EQ(s.Count("Project"), 0);
    EXPECT_EQ(s.Count("Entity"), 0);
    EXPECT_EQ(S(project->GetName()), "Shop");
    EXPECT_EQ(project->GetProjectCfg(false).GetPtr(), s.cfg.GetPtr());
    s.manager.Flush();
    EXPECT_EQ(s.Count("Project"), 1);
    EXPECT_GT(s.Count("Entity"), 5);
}

TEST_F(ShopLoadTest, ModulesKeepTheirPathsFormatsAndChangeLog)
{
    Load();
    const std::vector<std::string> rows =
        s.Rows("SELECT m.name, m.localName, m.namespace, ifnull(m.relativeStoragePath, '-'), "
               "ifnull(m.relativeImportExportPath, '-'), ifnull(f.name, '-') FROM Module m LEFT JOIN "
               "ImportExportFormat f ON m.importExportFormat_id = f.id ORDER BY m.id");
    // Ordering by id shows that the modules are created in document order and that "tmp" gets its
    // id after them. A '-' stands for NULL, so a path that was never given differs from one stored
    // as an empty text.
    EXPECT_EQ(rows, (std::vector<std::string>{"\\Sales|Sales|\\Shop|-|export/sales|Directory",
                                              "\\Stock|Stock|\\|stock/stock.xml|.|-",
                                              "\\Catalog|Catalog|\\|modules/catalog.module.xml|catalog/catalog.json|"
                                              "Single file",
                                              "tmp|tmp|\\|-|-|-"}));
    // The C++ escape leaves one backslash in the SQL, and SQLite takes it literally, so the query
    // looks for \Sales.
    const std::string log = s.Rows("SELECT changelogs FROM Module WHERE name = '\\Sales'").at(0);
    CDocument changelog(log);
    ASSERT_TRUE(changelog.Root());
    EXPECT_EQ(S(changelog.Root()->GetName()), "migrations");
    EXPECT_EQ(S(changelog.First("/migrations/revision/element")->GetAttribute("name")), "Customer");
    // rfind with position 0 can match only at the very start, so this checks that the stored text
    // begins with an XML declaration and is a document of its own.
    EXPECT_EQ(log.rfind("<?xml", 0), 0u);
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Module WHERE changelogs IS NOT NULL").at(0), "1");
}

TEST_F(ShopLoadTest, ObjectsSitInTheirRegionsAndNamespaces)
{
    Load();
    // The self join gives the enclosing region. Namespaces accumulate on the way down: \Shop, then
    // \Shop\Back, then \Shop\Back\Archive, while localNamespace keeps just the last step.
    EXPECT_EQ(s.Rows("SELECT r.caption, ifnull(o.caption, '-'), r.namespace, ifnull(r.localNamespace, '-') FROM "
                     "Region r LEFT JOIN Region o ON r.region_id = o.id ORDER BY r.id"),
              (std::vector<std::string>{"Back office|-|\\Shop\\Back|Back",
                                        "Archive|Back office|\\Shop\\Back\\Archive|Archive"}));
    // SQLite sorts NULL first, so the placeholders, which have no load order, lead the list. The
    // others are numbered 1 to 12 across module borders without starting again.
    EXPECT_EQ(s.Rows("SELECT e.name, ifnull(r.caption, '-'), e.innerLoadOrder FROM Entity e LEFT JOIN Region r ON "
                     "e.region_id = r.id ORDER BY e.innerLoadOrder, e.id"),
              (std::vector<std::string>{"Refund|-|(NULL)", "Warehouse|-|(NULL)", "Geo|-|(NULL)", "\\Shop\\Customer|-|1",
                                        "\\Shop\\Order|-|2", "\\Shop\\Address|-|3", "\\Shop\\CustomerTag|-|4",
                                        "\\Shop\\OrderProduct|-|5", "\\Shop\\Back\\Invoice|Back office|6",
                                        "\\Shop\\Back\\Archive\\OldInvoice|Archive|7", "\\Item|-|8", "\\Document|-|9",
                                        "\\Tag|-|10", "\\ProductTag|-|11", "\\Product|-|12"}));
    // The description distinguishes an empty text, as in the first row, from NULL, as in the
    // second.
    EXPECT_EQ(s.Rows("SELECT c.caption, ifnull(r.caption, '-'), ifnull(c.description, '<null>') FROM Comment c LEFT "
                     "JOIN Region r ON c.region_id = r.id ORDER BY c.id"),
              (std::vector<std::string>{"Remember taxes|-|", "Inside the back office|Back office|<null>"}));
    EXPECT_EQ(s.Rows("SELECT u.name, u.localName, u.namespace, ifnull(r.caption, '-'), u.class, ifnull(u.type, "
                     "'<null>') FROM UniversalObject u LEFT JOIN Region r ON u.region_id = r.id ORDER BY u.id"),
              (std::vector<std::string>{
                  "\\Shop\\Mailer|Mailer|\\Shop|-|Service|mail",
                  "\\Shop\\Back\\Archive\\Archiver|Archiver|\\Shop\\Back\\Archive|Archive|Job|<null>"}));
    // The inner select folds a collection's members into one column. Refund appears as a member
    // although it is only a placeholder, and its missing discriminator value is shown as '-'.
    EXPECT_EQ(
        s.Rows("SELECT c.name, ifnull(r.caption, '-'), ifnull(c.discriminatorField, '-'), (SELECT "
               "group_concat(e.localName || '=' || ifnull(ce.discriminatorValue, '-')) FROM CollectionEntity ce "
               "JOIN Entity e ON ce.entity_id = e.id WHERE ce.collection_id = c.id) FROM Collection c LEFT JOIN Region "
               "r ON c.region_id = r.id ORDER BY "
               "c.id"),
        (std::vector<std::string>{"\\Shop\\Back\\Invoices|Back office|kind|Invoice=invoice,Refund=-",
                                  "\\Shop\\Orders|-|-|Order=order"}));
}

TEST_F(ShopLoadTest, FieldsIndexesAndInheritanceFollowTheirElements)
{
    Load();
    // An explicit 0 and an absent value have to stay apart: note has scale 0 while email has none.
    // A type the loader does not know by itself, such as my-own-type, is kept as written.
    EXPECT_EQ(s.Rows("SELECT f.name, ifnull(f.type, '-'), ifnull(f.size, '-'), ifnull(f.scale, '-'), "
                     "ifnull(f.required, '-'), ifnull(f.containerType, '-') FROM Field f JOIN Entity e ON "
                     "f.entity_id = e.id WHERE e.localName = 'Customer' ORDER BY f.id"),
              (std::vector<std::string>{"id|integer|-|-|1|-", "email|string|255|-|1|-", "balance|decimal|10|2|0|-",
                                        "note|text|-|0|0|-", "nickname|my-own-type|-|-|0|list", "vip|boolean|-|-|0|-",
                                        "phone|string|-|-|0|-"}));
    // The owner of each field is printed after '@' because it need not be the indexed entity.
    // created_idx on Order finds created in its base Document, whereas ghost exists in neither and
    // is created on Order itself.
    EXPECT_EQ(s.Rows("SELECT i.name, e.localName, (SELECT group_concat(f.name || '@' || fe.localName) FROM IndexField "
                     "x JOIN Field f ON x.field_id = f.id JOIN Entity fe ON f.entity_id = fe.id WHERE x.index_id = "
                     "i.id) FROM \"Index\" i JOIN Entity e ON i.entity_id = e.id ORDER BY i.id"),
              (std::vector<std::string>{"email_idx|Customer|email@Customer", "created_idx|Order|created@Document",
                                        "ghost_idx|Order|ghost@Order"}));
    // These are inner joins, so the row appears only if the parent, both entities, the
    // discriminator field and the type are all linked.
    EXPECT_EQ(s.Rows("SELECT b.localName, d.localName, p.discriminatorValueBase, f.name, t.name, c.discriminatorValue, "
                     "c.caption FROM InheritanceChild c JOIN InheritanceParent p ON c.inheritanceParent_id = p.id "
                     "JOIN Entity b ON p.baseEntity_id = b.id JOIN Entity d ON c.childEntity_id = d.id JOIN Field f "
                     "ON p.discriminatorField_id = f.id JOIN InheritanceType t ON p.inheritanceType_id = t.id"),
              std::vector<std::string>{"Document|Order|document|kind|JOINED|order|is a document"});
    EXPECT_EQ(s.Rows("SELECT name FROM InheritanceType WHERE projectCfg_id = " + std::to_string(s.cfg->GetId()) +
                     " ORDER BY name"),
              (std::vector<std::string>{"JOINED", "SINGLE_TABLE"}));
}

TEST_F(ShopLoadTest, VisualDataWinsOverInlineValuesAndFallsThroughWhenEmpty)
{
    Load();
    // Each value is replaced by '-' on its own, since an object can have a position without a
    // colour, as Order does.
    EXPECT_EQ(s.Rows("SELECT localName, ifnull(visPositionX, '-'), ifnull(visPositionY, '-'), ifnull(visBgColor, "
                     "'-') FROM Entity WHERE localName IN ('Customer', 'Order', 'Invoice') ORDER BY id"),
              (std::vector<std::string>{"Customer|100|2|#ffffff", "Order|7|8|-", "Invoice|-|-|-"}));
    EXPECT_EQ(s.Rows("SELECT name, ifnull(visPositionX, '-'), ifnull(visPositionY, '-'), ifnull(visBgColor, '-') "
                     "FROM Module ORDER BY id"),
              (std::vector<std::string>{"\\Sales|5|6|#eeeeee", "\\Stock|-|-|-", "\\Catalog|11|12|-", "tmp|-|-|-"}));
    EXPECT_EQ(s.Rows("SELECT visSizeX, visSizeY FROM Region WHERE caption = 'Back office'"),
              std::vector<std::string>{"300|200"});
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Entity WHERE visPositionX = 999"), std::vector<std::string>{"0"});
    EXPECT_EQ(s.Rows("SELECT uuid FROM Entity WHERE localName = 'Customer'"), std::vector<std::string>{"u-customer"});
}

TEST_F(ShopLoadTest, TheStoreHoldsEveryRelationOfTheDocument)
{
    Load();
    const std::string document = SaveDocument();
    struct Case
    {
        const char* table;
        const char* expression;
    };
    // The second element of the relation CustomerTag was merged into the first and removed.
    EXPECT_EQ(XmlLint(document, "count(//many-to-many[@mn-entity='CustomerTag'])"), "1");
    for (const Case& c :
         std::vector<Case>{{"Association", "count(/maroka/module//association)"},
                           {"AssociationField", "count(/maroka/module//association/association-field)"},
                           {"AssociationPolymorph", "count(/maroka/module//association/association-polymorph)"},
                           {"AssociationCollection", "count(/maroka/module//association-collection)"},
                           {"ManyToManyAssociation", "count(/maroka/module//many-to-many)"},
                           {"ManyToManyAssociationEntity", "count(/maroka/module//many-to-many/many-to-many-entity)"},
                           {"Embedded", "count(/maroka/module//embedded)"},
                           {"EmbeddedCollection", "count(/maroka/module//embedded-collection)"}})
        EXPECT_EQ(std::to_string(s.Count(c.table)), XmlLint(document, c.expression)) << c.table;

    // Field pairs as written, completed or computed after the load.
    EXPECT_EQ(s.Rows("SELECT fe.localName || '.' || f.name || '>' || te.localName || '.' || t.name FROM "
                     "AssociationField p JOIN Field f ON p.fromField_id = f.id JOIN Entity fe ON f.entity_id = fe.id "
                     "JOIN Field t ON p.toField_id = t.id JOIN Entity te ON t.entity_id = te.id ORDER BY p.id"),
              (std::vector<std::string>{"Order.customer_id>Customer.id", "Order.warehouse_id>Warehouse.id",
                                        "Order.product_id>Product.id"}));
    // A row reads join entity, destination and its key, the join entity's field, owning side,
    // alias. Tag has the two-part key id and lang, so each relation to it needs two pairs. Sorting
    // by the text makes the result independent of the order in which pairs are created.
    EXPECT_EQ(s.Rows("SELECT j.localName || ':' || d.localName || '.' || t.name || '<' || f.name || ':' || "
                     "s.isOwningSide || ':' || coalesce(s.alias, '-') FROM ManyToManyAssociationField p JOIN "
                     "ManyToManyAssociationEntity s ON p.manyToManyAssociationEntity_id = s.id JOIN "
                     "ManyToManyAssociation r ON s.manyToManyAssociation_id = r.id JOIN Entity j ON "
                     "r.manyToManyEntity_id = j.id JOIN Entity d ON s.destinationEntity_id = d.id JOIN Field f ON "
                     "p.fromField_id = f.id JOIN Field t ON p.toField_id = t.id ORDER BY 1"),
              (std::vector<std::string>{
                  "CustomerTag:Customer.id<customer_id:1:tags", "CustomerTag:Tag.id<tag_id:0:customers",
                  "CustomerTag:Tag.lang<tag_lang:0:customers", "OrderProduct:Order.id<Order_id:1:products",
                  "OrderProduct:Product.id<Product_id:0:-", "ProductTag:Product.id<Product_id:1:-",
                  "ProductTag:Tag.id<Tagid:0:-", "ProductTag:Tag.lang<Tag_lang:0:-"}));
    // Kinds, aliases and texts of the associations.
    EXPECT_EQ(s.Rows("SELECT f.localName || '>' || t.localName, coalesce(a.ownerAlias, '-'), coalesce(a.caption, "
                     "'-'), coalesce(a.manyOwners, '-'), coalesce(a.manyInverse, '-'), a.parentRequired FROM "
                     "Association a JOIN Entity f ON a.fromEntity_id = f.id JOIN Entity t ON a.toEntity_id = t.id "
                     "ORDER BY a.id"),
              (std::vector<std::string>{"Order>Customer|customer|-|1|0|1", "Invoice>Customer|payer|pays|-|-|0",
                                        "Invoice>Customer|contact|-|-|-|1", "Order>Warehouse|warehouse|-|1|0|0",
                                        "Order>Product|item|-|1|0|0"}));
    // Both the id field and the type field must exist for this row to appear; they are the item_id
    // and item_type that loading added to Order.
    EXPECT_EQ(s.Rows("SELECT p.morphName, p.morphIdentification, i.name, t.name, p.uuid FROM AssociationPolymorph p "
                     "JOIN Field i ON p.morphIdentificationField_id = i.id JOIN Field t ON p.morphTypeField_id = t.id"),
              std::vector<std::string>{"item|product|item_id|item_type|u-item-morph"});
    EXPECT_EQ(s.Rows("SELECT f.localName, c.localName, x.ownerAlias, x.manyInverse FROM AssociationCollection x JOIN "
                     "Entity f ON x.fromEntity_id = f.id JOIN Collection c ON x.toCollection_id = c.id"),
              std::vector<std::string>{"Customer|Orders|orderLists|1"});
    // The uuid comparison gives 1 or 0 but would give NULL for a missing uuid, so the 0 for Geo
    // also shows that an element without the expected uuid still has one.
    EXPECT_EQ(s.Rows("SELECT f.localName || '>' || t.localName, x.ownerAlias, x.many, x.uuid = 'u-customer-address' "
                     "FROM Embedded x JOIN Entity f ON x.fromEntity_id = f.id JOIN Entity t ON x.toEntity_id = t.id "
                     "ORDER BY x.id"),
              (std::vector<std::string>{"Customer>Address|address|1|1", "Customer>Geo|location|0|0"}));
    EXPECT_EQ(s.Rows("SELECT f.localName || '>' || c.localName, x.ownerAlias, x.description FROM EmbeddedCollection "
                     "x JOIN Entity f ON x.fromEntity_id = f.id JOIN Collection c ON x.toCollection_id = c.id"),
              std::vector<std::string>{"Order>Invoices|invoices|the invoices"});
    // The relation's and the merged element's ORM attributes reached the relation.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM ManyToManyAssociation r JOIN Attribute a ON a.attribute_id = "
                     "r.attribute_id JOIN Entity j ON r.manyToManyEntity_id = j.id WHERE j.localName = "
                     "'CustomerTag'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(s.Rows("SELECT description FROM ManyToManyAssociation WHERE description IS NOT NULL"),
              std::vector<std::string>{"Tags of customers"});
}
// A load that closes its document before the flush stores every row a load that keeps it stores: no
// object reads the document at the flush.
TEST_F(ShopLoadTest, ALoadThatClosesItsDocumentFirstStoresTheSameRows)
{
    Load();
    // The second store has its own name and its own copy of the files, so the two loads share
    // neither database nor document.
    CLoaderStore closing("shopLoadClosing");
    const std::string closingFolder = closing.CopyFixture("shop");
    std::unique_ptr<XmlSerialization::CProjectPreloader> closed = closing.Preload(closingFolder + "/shop.xml");
    XmlSerialization::CProjectLoader loader(closing.manager, Serialization::enmLoaderModeProject);
    // The flag is read during the load, so it has to be set before LoadProject.
    loader.m_closeDocumentBeforeFlush = true;
    loader.LoadProject(*closed, closing.cfg, true);
    EXPECT_FALSE(closed->m_document.IsDocumentCreated());
    EXPECT_TRUE(preloader->m_document.IsDocumentCreated()) << "a load keeps its document unless asked";
    const std::vector<std::string> tables = s.Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    // The loop below queries both stores by these names, so a difference in the schema ends the
    // test here.
    ASSERT_EQ(tables, closing.Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const std::string& table : tables)
    {
        // Every column but the process's numberings (uids, field orders), the uuids made for objects
        // without one and the project's file, in a folder of each store's own.
        std::string columns;
        for (const std::string& info : s.Rows("PRAGMA table_info(\"" + table + "\")"))
        {
            // A table_info row starts with the column's number and its name, so the name lies
            // between the first and the second '|'.
            const size_t from = info.find('|') + 1;
            const std::string name = info.substr(from, info.find('|', from) - from);
            if (name != "uid" && name != "uuid" && name != "sortOrder" && name != "fullFileName")
                columns += (columns.empty() ? "\"" : ", \"") + name + "\"";
        }
        // Ids are not among the skipped columns, so both loads must also create their objects in
        // the same order.
        const std::string all = "SELECT " + columns + " FROM \"" + table + "\" ORDER BY 1";
        EXPECT_EQ(s.Rows(all), closing.Rows(all)) << table;
    }
    EXPECT_EQ(s.Count("Field", "1"), closing.Count("Field", "1"));
    // Two empty stores would agree in everything above; this makes sure that something was stored.
    EXPECT_GT(closing.Count("Field", "1"), 20);
}
} // namespace
