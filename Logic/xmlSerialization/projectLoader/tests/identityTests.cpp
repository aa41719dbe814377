// What every loaded object receives besides its own columns: its uuid, its ORM attributes
// (none without orm-attributes children), and the attribute types kept loaded for a load.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoaderTest;
using XmlSerialization::CProjectLoader;

// The statements on AttributeType that the store's connections sent since the last clear.
size_t AttributeTypeQueries(const OrmTest::CChannelCapture& trace)
{
    size_t count = 0;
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
    CProjectLoader::TryToLoadObjectUuid(document.Root(), nullptr);
    OrmModel::XCollectionEntity membership;
    CProjectLoader::TryToLoadObjectUuid(document.Root(), membership.GetPtr());
    EXPECT_FALSE(membership->GetDataHolder().GetPropertyList().ExistsHolder("uuid"));
}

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
    for (const char* name : {"entity", "field", "module"})
    {
        OrmModel::XAttributeType type;
        type->SetName(name);
        type->SetClass("struct");
        type->SetSection("root");
        type->SetOwnerProjectCfg(s.cfg);
        s.manager.Persist(type.GetPtr());
    }
    OrmModel::XAttributeType foreign;
    foreign->SetName("entity");
    foreign->SetClass("struct");
    foreign->SetSection("root");
    foreign->SetOwnerProjectCfg(s.other);
    s.manager.Persist(foreign.GetPtr());
    s.manager.Flush();
    s.manager.Clear();

    const std::string folder = s.CopyFixture("shop");
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(folder + "/shop.xml");
    OrmModel::XProject project;
    project->SetProjectCfg(s.cfg);
    CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelLog);
    loader.PreLoadOptimizations(project);
    EXPECT_EQ(AttributeTypeQueries(trace), 1u);
    EXPECT_EQ(loader.m_loadedObjects.size(), 3u);
    loader.PostLoadOptimizations(project);
    EXPECT_EQ(loader.m_loadedObjects.size(), 0u);

    // A whole load asks for them once more and holds none afterwards.
    trace.Clear();
    loader.LoadProject(*preloader, project, false);
    EXPECT_EQ(AttributeTypeQueries(trace), 1u);
    EXPECT_EQ(loader.m_loadedObjects.size(), 0u);
}
} // namespace
