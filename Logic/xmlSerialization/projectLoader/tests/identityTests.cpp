// What every loaded object receives besides its own columns: its uuid, its ORM attributes
// (none without orm-attributes children), and the attribute types kept loaded for a load.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoaderTest;
using XmlSerialization::CProjectLoader;

// The statements on AttributeType that the store's connections sent since the last clear.
size_t AttributeTypeQueries(const OrmTest::CChannelCapture& trace)
{
    size_t count = 0;
    // Each text adds 0 or 1, however often it names the table. A SELECT on another table that
    // merely joins AttributeType counts too, while an INSERT does not.
    for (const std::string& text : trace.Texts("vkDatabase"))
        count += text.find(": SELECT") != std::string::npos && text.find("AttributeType") != std::string::npos;
    return count;
}

TEST(LoaderIdentity, AUuidIsTakenOnlyFromANonEmptyAttribute)
{
    CLoaderStore s("loaderIdentity");
    OrmModel::XEntity entity;
    entity->SetUuid("kept");
    struct Case
    {
        const char* element;
        const char* expected;
    };
    // The cases share one entity, so their order matters: the two that must leave the uuid alone
    // run while it is still "kept", and the one that overwrites it comes last. The third also
    // shows that the text is stored as it stands, with no check of its form.
    for (const Case& c : std::vector<Case>{{"<entity/>", "kept"},
                                           {"<entity uuid=''/>", "kept"},
                                           {"<entity uuid='not a uuid at all'/>", "not a uuid at all"}})
    {
        CDocument document(c.element);
        CProjectLoader::TryToLoadObjectUuid(document.Root(), entity.GetPtr());
        EXPECT_EQ(S(entity->GetUuid()), c.expected) << c.element;
    }
    // A null object and one without a uuid are left alone.
    CDocument document("<collection-entity uuid='u'/>");
    // Nothing is asserted for the null object; returning at all is the check.
    CProjectLoader::TryToLoadObjectUuid(document.Root(), nullptr);
    OrmModel::XCollectionEntity membership;
    CProjectLoader::TryToLoadObjectUuid(document.Root(), membership.GetPtr());
    EXPECT_FALSE(membership->GetDataHolder().GetPropertyList().ExistsHolder("uuid"));
}

// The first two calls pass objects that could not take attributes, yet raise nothing, because
// without an orm-attributes child the object is not examined. The third shows the limit: even an
// empty orm-attributes element makes the loader ask the object for its project, and null then
// raises.
TEST(LoaderIdentity, NoOrmAttributesChildTouchesNothing)
{
    CLoaderStore s("loaderAttributes");
    CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    CDocument document("<entity><field name='x'/></entity>");
    OrmModel::XCollectionEntity membership;
    EXPECT_EQ(Raised([&] { loader.TryToLoadOrmAttributes(document.Root(), nullptr); }), "");
    EXPECT_EQ(Raised([&] { loader.TryToLoadOrmAttributes(document.Root(), membership.GetPtr()); }), "");
    CDocument with("<entity><orm-attributes/></entity>");
    EXPECT_EQ(Raised([&] { loader.TryToLoadOrmAttributes(with.Root(), nullptr); }),
              "Missing interface IOwnerProject in passed object");
}

TEST(LoaderIdentity, AttributeTypesAreReadOnceAndKeptForTheLoad)
{
    CLoaderStore s("loaderAttributeTypes");
    // Shares the name ENTITY with a root type of s.cfg but belongs to the other configuration. If
    // the load did not filter by configuration, m_loadedObjects would hold one object more than
    // own.
    OrmModel::XAttributeType foreign;
    foreign->SetName("ENTITY");
    foreign->SetClass("struct");
    foreign->SetSection("root");
    foreign->SetOwnerProjectCfg(s.other);
    s.manager.Persist(foreign.GetPtr());
    // The count below reads the store by SQL, so the new type has to be written first.
    s.manager.Flush();
    s.manager.Clear();
    const size_t own =
        static_cast<size_t>(s.Count("AttributeType", "ownerProjectCfg_id = " + std::to_string(s.cfg->GetId())));
    // AddAttributeTypes makes 17 root types, a note under each, five more below ENTITY and one
    // below FIELD, 40 in all. More than 17 means that own includes child types, so the size check
    // below covers them as well as the roots.
    ASSERT_GT(own, 17u);

    // The shop carries ORM attributes on most of its objects.
    const std::string folder = s.CopyFixture("shop");
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(folder + "/shop.xml");
    OrmModel::XProject project;
    project->SetProjectCfg(s.cfg);
    CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    // Capturing starts after the preload, so only the loader's own statements are counted.
    OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelLog);
    loader.PreLoadOptimizations(project);
    EXPECT_EQ(AttributeTypeQueries(trace), 1u);
    EXPECT_EQ(loader.m_loadedObjects.size(), own);
    loader.PostLoadOptimizations(project);
    EXPECT_EQ(loader.m_loadedObjects.size(), 0u);

    // A whole load asks for them once more and holds none afterwards.
    trace.Clear();
    loader.LoadProject(*preloader, project, false);
    // One query for the whole load means that no object looks up its types separately. Without the
    // Clear above, the query of the direct PreLoadOptimizations call would make this 2.
    EXPECT_EQ(AttributeTypeQueries(trace), 1u);

    EXPECT_EQ(loader.m_loadedObjects.size(), 0u);
}

// Googletest builds a new fixture for each test, so each starts with its own store and can check
// whole tables without meeting rows of another test.
class OrmAttributeLoadTest : public ::testing::Test
{
protected:
    OrmAttributeLoadTest() : s("loaderOrmAttributes") {}
    // The values below the object's root attribute, "type=value" or "type[key]=value", sorted.
    std::vector<std::string> Tree(const std::string& table, const std::string& where)
    {
        // In the object's table attribute_id links to its root attribute; in Attribute it links to
        // the parent. The recursion starts at the root and collects all ids below it, and the
        // outer join lists only attributes whose parent was collected, which leaves the root out.
        // A null key makes the bracket part null and coalesce drops it: key "charset" with value
        // "utf8" gives "value[charset]=utf8", no key gives "value=postLoad". An object without a
        // root gives no rows, and a condition matching several objects lists all their trees
        // together.
        return s.Rows("WITH RECURSIVE tree(id) AS (SELECT attribute_id FROM " + table + " WHERE " + where +
                      " UNION ALL SELECT a.id FROM Attribute a JOIN tree ON a.attribute_id = tree.id) "
                      "SELECT t.name || coalesce('[' || a.key || ']', '') || '=' || coalesce(a.value, '') "
                      "FROM Attribute a JOIN tree ON a.attribute_id = tree.id "
                      "JOIN AttributeType t ON a.attributeType_id = t.id ORDER BY 1");
    }
    CLoaderStore s;
};

TEST_F(OrmAttributeLoadTest, EveryObjectsElementsMergeIntoOneTree)
{
    const std::string folder = s.CopyFixture("shop");
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(folder + "/shop.xml");
    const std::string document = folder + "/preloaded.xml";
    // Saved before the load, so that the xmllint count at the end sees the document as the
    // preloader left it.
    preloader->m_document.SaveToFile(Velkor::CFilePath(document.c_str()));
    CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);

    // Two orm-attributes children of Customer, compact list forms included, give one tree.
    EXPECT_EQ(Tree("Entity", "localName = 'Customer'"),
              (std::vector<std::string>{"lifecycle=", "options=", "table=customers", "value=postLoad",
                                        "value=prePersist", "value[charset]=utf8", "value[engine]=InnoDB"}));
    EXPECT_EQ(Tree("Field", "name = 'email'"), (std::vector<std::string>{"column=email_address"}));
    // The condition "1" matches every row, so a value on any other project, or below on any other
    // inheritance, would appear as an extra entry.
    EXPECT_EQ(Tree("Project", "1"), (std::vector<std::string>{"note=the shop"}));
    EXPECT_EQ(Tree("InheritanceParent", "1"), (std::vector<std::string>{"note=documents"}));
    // An empty orm-attributes element leaves no root attribute behind.
    EXPECT_EQ(s.Rows("SELECT attribute_id IS NULL FROM Entity WHERE localName = 'Order'"),
              std::vector<std::string>{"1"});
    // One root per element that holds attributes, each linked by its object.
    EXPECT_EQ(std::to_string(s.Count("Attribute", "attribute_id IS NULL")),
              XmlLint(document, "count(//*[orm-attributes/attribute])"));
}

TEST_F(OrmAttributeLoadTest, AnExistingTreeIsAppendedToAndAMissingRootTypeRaises)
{
    // NewProject makes a configuration of its own, with the same attribute types as s.cfg, and
    // only persists it; the Flush below writes it before the modules are loaded.
    OrmModel::XProject project = s.NewProject();
    CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    CDocument first("<module name='M'><entity name='E'><orm-attributes><attribute name='table' value='t'/>"
                    "</orm-attributes></entity></module>");
    CDocument second("<module name='M'><entity name='E'><orm-attributes><attribute name='note' value='n'/>"
                     "</orm-attributes><orm-attributes/></entity></module>");
    s.manager.Flush();
    loader.LoadModule(first.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    loader.LoadModule(second.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    s.manager.Flush();
    // The second document names the same module and entity. Its note joins the table value from
    // the first load, and the empty orm-attributes beside it removes nothing.
    EXPECT_EQ(Tree("Entity", "localName = 'E'"), (std::vector<std::string>{"note=n", "table=t"}));

    // The configuration defines no root type for universal objects: nothing is created for it.
    CDocument universal("<module name='M'><universal-object name='U'><orm-attributes>"
                        "<attribute name='note'/></orm-attributes></universal-object></module>");
    // The message is compared in full, so any rewording in the loader has to be repeated here.
    EXPECT_EQ(Raised([&] { loader.LoadModule(universal.Root(), project, CProjectLoader::enmLoadModulePhaseAll); }),
              "Missing root attribute type. Can't load attributes withou specified root attribute type");
    EXPECT_EQ(s.Count("AttributeType", "name = 'UNIVERSALOBJECT'"), 0);

    // A field pair takes no ORM attributes.
    OrmModel::XAssociationField pair;
    // With a project set, a missing owner project cannot be what raises, as it was for the null
    // object in NoOrmAttributesChildTouchesNothing.
    pair->SetOwnerProject(project);
    CDocument attributes("<association-field><orm-attributes><attribute name='note'/></orm-attributes>"
                         "</association-field>");
    const std::string message = Raised([&] { loader.TryToLoadOrmAttributes(attributes.Root(), pair.GetPtr()); });
    // Finding the text at position 0 checks the fixed start of the message only. What follows the
    // bracket describes the object, and of that just the class name is checked.
    EXPECT_EQ(message.find("Object doesn't support ORM Attributes. Trying to attach ORM Attribute to object ["), 0u)
        << message;
    EXPECT_NE(message.find("AssociationField"), std::string::npos) << message;
}
} // namespace
