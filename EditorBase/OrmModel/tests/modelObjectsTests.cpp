// The generated model objects without a store: new objects, data holders, handles, the
// object factory and the repository map.
#include "EditorBase/OrmModel/CDeletedObject.h"
#include "EditorBase/OrmModel/CUndoRedoAction.h"
#include "EditorBase/OrmModel/CUndoRedoState.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorBase/OrmModel/ormModelHolders.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorphRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcWithOrm.h"
#include "EditorOrm/OrmModel/projectConfiguration/DataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/Template.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"
#include "vkLibraries/vkOrm/utility/ormObjectFactory.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace
{
namespace Orm = Velkor::Orm;
using OrmTest::ThrownMessage;

std::string Text(const XString& text)
{
    return text.GetString() ? text.GetString() : "";
}

// The type keys of a holder list, as the run-time type names they point to.
template <class TList>
std::vector<std::string> Keys(const TList& list)
{
    std::vector<std::string> keys;
    for (auto* entry : list)
        keys.push_back(entry->GetStaticObjectType());
    return keys;
}

std::vector<std::string> IndexEntries(const Orm::CIndexHolder& index)
{
    struct Name : boost::static_visitor<std::string>
    {
        std::string operator()(Orm::IOrmObjectProperty* p) const { return p->GetStaticObjectType(); }
        std::string operator()(Orm::IOrmObjectAssociation* a) const { return a->GetStaticObjectType(); }
    };
    std::vector<std::string> names;
    for (const auto& entry : index)
        names.push_back(boost::apply_visitor(Name(), entry));
    return names;
}

template <class T>
std::string Key()
{
    return typeid(T).name();
}
} // namespace

TEST(ModelObjects, NewObjectsReadTheNullValuesAndAreNotModified)
{
    OrmModel::XUndoRedoAction action;
    EXPECT_EQ(action->GetId(), 0x7FFFFFFE);
    EXPECT_EQ(action->GetProjectId(), 0x7FFFFFFE);
    EXPECT_EQ(action->GetTransactionId(), 0x7FFFFFFE);
    EXPECT_EQ(action->GetObjectId(), 0x7FFFFFFE);
    EXPECT_TRUE(action->GetObjectName().IsNull());
    EXPECT_TRUE(action->GetOriginalState().IsNull());
    EXPECT_FALSE(action->IsObjectNameModified() || action->IsProjectIdModified() || action->IsActionModified() ||
                 action->IsUpdatedStateModified());
    action->SetObjectName("Entity");
    EXPECT_TRUE(action->IsObjectNameModified());
    action->SetObjectName(String::CStringBase::GetNullString());
    EXPECT_FALSE(action->IsObjectNameModified());

    OrmModel::XUndoRedoState state;
    EXPECT_EQ(state->GetTransactionId(), DBL_MAX);
    EXPECT_EQ(state->GetProjectId(), 0x7FFFFFFE);
    EXPECT_EQ(Text(state->GetDataHolder().GetPropertyList().GetHolder(0).GetValueAsString(Orm::SerializationCurrent)),
              "(NULL)");
    state->SetTransactionId(2.5);
    EXPECT_TRUE(state->IsTransactionIdModified());
    EXPECT_EQ(Text(state->GetDataHolder().GetPropertyList().GetHolder(0).GetValueAsString(Orm::SerializationCurrent)),
              "2.5");

    // A new int holder reads the null value even where the column's SQL default is "0".
    OrmModel::XProject project;
    EXPECT_EQ(project->GetInnerEntityCounter(), 0x7FFFFFFE);
    EXPECT_EQ(project->GetIsClosed(), 0x7FFFFFFE);
    OrmModel::XOrmFramework orm;
    EXPECT_EQ(orm->GetImportSupport(), 0x7FFFFFFE);
    // A copy takes nothing over.
    orm->SetName("Doctrine2");
    OrmModel::COrmFramework copy(*orm);
    EXPECT_TRUE(copy.GetName().IsNull());
}

TEST(ModelObjects, AnEmptyHandleDereferencesToANewObject)
{
    OrmModel::XEntity entity;
    EXPECT_TRUE(entity.IsEmpty());
    OrmModel::CEntity* made = entity.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(entity.GetPtr(), made);
    EXPECT_EQ(Key<OrmModel::CEntity>(), typeid(*made).name());
    EXPECT_TRUE(made->GetPrimaryKeyInterface()->IsNull());
}

TEST(ModelObjects, HandlesNameTheClassesInTheirMessages)
{
    OrmModel::XField field;
    field.Get();
    OrmModel::XAssociationPolymorph polymorph;
    EXPECT_EQ(ThrownMessage([&] { polymorph.Attach(field.GetPtr()); }),
              "Can't convert ISmartObject to object of type [N8OrmModel6CFieldE] to type "
              "[N8OrmModel21CAssociationPolymorphE]");
    EXPECT_TRUE(polymorph.IsEmpty());
    OrmModel::XEntityArray list;
    EXPECT_EQ(ThrownMessage([&] { list->Add(field.GetPtr()); }),
              "Convert from TBaseObject failed, can't convert object of type [N8OrmModel6CFieldE] to type "
              "[N8OrmModel7CEntityE]");
    EXPECT_EQ(list->GetCount(), 0u);
}

TEST(ModelObjects, DataHoldersRegisterKeyPropertiesLinksAndIndexesInTheirOrder)
{
    // The key column lives in the key holder; foreign-key columns are in no property list.
    OrmModel::XDataType type;
    const Orm::CObjectHolder& holder = type->GetDataHolder();
    EXPECT_EQ(Keys(holder.GetPrimaryKey().GetPropertyList()),
              std::vector<std::string>{Key<OrmModel::ProjectConfiguration::DataType::Id>()});
    EXPECT_EQ(Keys(holder.GetPropertyList()),
              std::vector<std::string>{Key<OrmModel::ProjectConfiguration::DataType::Name>()});
    EXPECT_EQ(Keys(holder.GetAssociationList()),
              std::vector<std::string>{Key<OrmModel::ProjectConfiguration::DataType::Associations::ProjectCfg>()});

    // ProjectCfg: the two links, the nine lists, then the back link.
    OrmModel::XProjectCfg cfg;
    using PC = OrmModel::ProjectConfiguration;
    EXPECT_EQ(
        Keys(cfg->GetDataHolder().GetAssociationList()),
        (std::vector<std::string>{
            Key<PC::ProjectCfg::Associations::Mvc>(), Key<PC::ProjectCfg::Associations::Orm>(),
            Key<PC::ProjectCfg::Associations::ContainerTypes>(), Key<PC::ProjectCfg::Associations::DataTypes>(),
            Key<PC::ProjectCfg::Associations::ScriptFiles>(), Key<PC::ProjectCfg::Associations::ImportExportFormats>(),
            Key<PC::ProjectCfg::Associations::InheritanceTypes>(),
            Key<PC::ProjectCfg::Associations::ExternalImporters>(), Key<PC::ProjectCfg::Associations::Templates>(),
            Key<PC::ProjectCfg::Associations::ApplicationSettings>(), Key<PC::ProjectCfg::Associations::ScriptHook>(),
            Key<PC::ProjectCfg::Associations::OwnerProject>()}));
    EXPECT_EQ(cfg->GetDataHolder().GetIndexList().GetSize(), 0u);

    // Entity: its two back links between the eleventh and the twelfth list; four indexes.
    OrmModel::XEntity entity;
    using PM = OrmModel::ProjectModel;
    const std::vector<std::string> links = Keys(entity->GetDataHolder().GetAssociationList());
    ASSERT_EQ(links.size(), 19u);
    EXPECT_EQ(links[0], Key<PM::Entity::Associations::Module>());
    EXPECT_EQ(links[3], Key<PM::Entity::Associations::Region>());
    EXPECT_EQ(links[4], Key<PM::Entity::Associations::Fields>());
    EXPECT_EQ(links[14], Key<PM::Entity::Associations::ManyToManyAssociationsInverse>());
    EXPECT_EQ(links[15], Key<PM::Entity::Associations::InheritanceParent>());
    EXPECT_EQ(links[16], Key<PM::Entity::Associations::InheritanceChild>());
    EXPECT_EQ(links[18], Key<PM::Entity::Associations::CollectionEntities>());
    const Orm::CIndexListHolder& indexes = entity->GetDataHolder().GetIndexList();
    ASSERT_EQ(indexes.GetSize(), 4u);
    EXPECT_EQ(indexes.GetIndex(size_t(0)).GetIndexTypeName(),
              PM::Entity::Indexes::LocalNameAndProject::Get().GetStaticObjectType());
    EXPECT_FALSE(indexes.GetIndex(size_t(0)).IsUnique());
    EXPECT_TRUE(indexes.GetIndex(size_t(3)).IsUnique());
    EXPECT_EQ(IndexEntries(indexes.GetIndex(size_t(1))),
              (std::vector<std::string>{Key<PM::Entity::Name>(), Key<PM::Entity::Associations::Module>()}));

    // The template's index: the link first, then element, use case and selector.
    OrmModel::XTemplate templ;
    EXPECT_EQ(IndexEntries(templ->GetDataHolder().GetIndexList().GetIndex(size_t(0))),
              (std::vector<std::string>{Key<PC::Template::Associations::ProjectCfg>(), Key<PC::Template::Element>(),
                                        Key<PC::Template::UseCase>(), Key<PC::Template::Selector>()}));
    // MvcWithOrm's index holds its two links.
    OrmModel::XMvcWithOrm pair;
    EXPECT_EQ(IndexEntries(pair->GetDataHolder().GetIndexList().GetIndex(size_t(0))),
              (std::vector<std::string>{Key<OrmModel::ApplicationConfiguration::MvcWithOrm::Associations::Mvc>(),
                                        Key<OrmModel::ApplicationConfiguration::MvcWithOrm::Associations::Orm>()}));
}

// Entity in full: its seventeen columns, nineteen links (the two back links between the
// eleventh and the twelfth list) and four indexes with their holders, each in its order.
TEST(ModelObjects, EntityRegistersEveryHolderInItsOrder)
{
    using E = OrmModel::ProjectModel::Entity;
    using A = E::Associations;
    OrmModel::XEntity entity;
    const Orm::CObjectHolder& holder = entity->GetDataHolder();
    EXPECT_EQ(Keys(holder.GetPropertyList()),
              (std::vector<std::string>{
                  Key<E::LocalName>(), Key<E::Name>(), Key<E::LocalNamespace>(), Key<E::Namespace>(),
                  Key<E::Description>(), Key<E::InnerLoadOrder>(), Key<E::VisSizeX>(), Key<E::VisSizeY>(),
                  Key<E::VisSizeX2>(), Key<E::VisSizeY2>(), Key<E::VisPositionX>(), Key<E::VisPositionY>(),
                  Key<E::VisHdrColor>(), Key<E::VisBgColor>(), Key<E::Uid>(), Key<E::Uuid>(), Key<E::TmpDirtyFlag>()}));
    EXPECT_EQ(Keys(holder.GetAssociationList()),
              (std::vector<std::string>{
                  Key<A::Module>(), Key<A::OwnerProject>(), Key<A::OrmAttribute>(), Key<A::Region>(), Key<A::Fields>(),
                  Key<A::FromAssociations>(), Key<A::ToAssociations>(), Key<A::FromAssociationCollections>(),
                  Key<A::FromEmbeddeds>(), Key<A::ToEmbeddeds>(), Key<A::FromEmbeddedCollections>(), Key<A::Indexes>(),
                  Key<A::ManyToManyAssociations>(), Key<A::ManyToManyAssociationsOwner>(),
                  Key<A::ManyToManyAssociationsInverse>(), Key<A::InheritanceParent>(), Key<A::InheritanceChild>(),
                  Key<A::ManyToManyAssociationEntities>(), Key<A::CollectionEntities>()}));
    std::vector<std::string> kinds;
    for (Orm::IOrmObjectAssociation* link : holder.GetAssociationList())
        kinds.push_back(link->IsOwningSide() ? "one" : link->IsToMany() ? "list" : "back");
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"one", "one", "one", "one", "list", "list", "list", "list", "list", "list",
                                        "list", "list", "list", "list", "list", "back", "back", "list", "list"}));
    struct Index
    {
        std::string name;
        bool unique;
        std::vector<std::string> entries;
    };
    const std::vector<Index> expected = {
        {Key<E::Indexes::LocalNameAndProject>(), false, {Key<E::LocalName>(), Key<A::OwnerProject>()}},
        {Key<E::Indexes::NameAndModule>(), true, {Key<E::Name>(), Key<A::Module>()}},
        {Key<E::Indexes::NameAndProject>(), true, {Key<E::Name>(), Key<A::OwnerProject>()}},
        {Key<E::Indexes::Uid>(), true, {Key<E::Uid>()}},
    };
    const Orm::CIndexListHolder& indexes = holder.GetIndexList();
    ASSERT_EQ(indexes.GetSize(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Orm::CIndexHolder& index = indexes.GetIndex(i);
        EXPECT_EQ(std::string(index.GetIndexTypeName()), expected[i].name) << i;
        EXPECT_EQ(index.IsUnique(), expected[i].unique) << expected[i].name;
        EXPECT_EQ(IndexEntries(index), expected[i].entries) << expected[i].name;
    }
}

TEST(ModelObjects, OnlyTheTemporaryColumnsAreExcludedFromSnapshots)
{
    OrmModel::XProject project;
    OrmModel::XField field;
    OrmModel::XOrmFramework orm;
    OrmModel::XTemplate templ;
    std::vector<std::string> excluded;
    for (Orm::IOrmObject* object : std::vector<Orm::IOrmObject*>{project.Get(), field.Get(), orm.Get(), templ.Get()})
        for (Orm::IOrmObjectProperty* p : object->GetDataHolder().GetPropertyList())
            if (p->IsExcluded())
                excluded.push_back(p->GetStaticObjectType());
    EXPECT_EQ(excluded, (std::vector<std::string>{Key<OrmModel::ProjectModel::Project::TmpDirtyFlag>(),
                                                  Key<OrmModel::ProjectModel::Project::TmpModifiedFlag>(),
                                                  Key<OrmModel::ProjectModel::Field::TmpDirtyFlag>()}));

    // A snapshot with option 1 writes the null text for them and skips them on load.
    field->SetTmpDirtyFlag(1);
    field->SetName("title");
    Orm::CPropertyListHolder& properties = field->GetDataHolder().GetPropertyList();
    Velkor::Containers::ListHolderEx<XString, Velkor::Containers::StaticAllocator> saved;
    properties.SavePropertiesToVector(saved, Orm::SerializationCurrent, Orm::c_optionHonourExclusion);
    std::vector<std::string> texts;
    for (size_t i = 0; i < properties.GetSize(); ++i)
        if (properties.GetHolder(i).IsExcluded())
            texts.push_back(Text(saved.GetByPosition(i)));
    EXPECT_EQ(texts, std::vector<std::string>{"(NULL)"});
    OrmModel::XField restored;
    restored->SetTmpDirtyFlag(5);
    restored->GetDataHolder().GetPropertyList().LoadPropertiesFromVector(
        static_cast<const Orm::string_iterable_type&>(saved), Orm::c_optionHonourExclusion);
    EXPECT_EQ(restored->GetTmpDirtyFlag(), 5);
    EXPECT_EQ(Text(restored->GetName()), "title");
}

// An entity, its field, a self-association and its field pair hold each other in a cycle: the
// whole graph goes with the last outside handle.
TEST(ModelObjects, ACyclicModelGraphIsFreedWithItsLastHandle)
{
    Velkor::SmartObject3::CMemoryManagerGraphImpl& graph = Velkor::SmartObject3::CMemoryManagerGraphImpl::Instance();
    const size_t before = graph.TotalObjectsCount();
    {
        OrmModel::XEntity entity(new OrmModel::CEntity());
        OrmModel::XField field(new OrmModel::CField());
        OrmModel::XAssociation association(new OrmModel::CAssociation());
        OrmModel::XAssociationField pair(new OrmModel::CAssociationField());
        entity->AddFields(field);
        association->SetFromEntity(entity);
        association->SetToEntity(entity);
        pair->SetAssociation(association);
        pair->SetFromField(field);
        pair->SetToField(field);
        EXPECT_GT(graph.TotalObjectsCount(), before + 4);
        // Released in an order that leaves the rest reachable only through the cycle.
        field = OrmModel::XField();
        association = OrmModel::XAssociation();
        pair = OrmModel::XAssociationField();
        OrmModel::CField* held = entity->GetFields(false)->GetAt(0);
        EXPECT_EQ(held->GetAssociationFromField(false)->GetCount(), 1u);
        EXPECT_EQ(entity->GetToAssociations(false)->GetCount(), 1u);
    }
    EXPECT_EQ(graph.TotalObjectsCount(), before);
}

TEST(ModelObjects, TheFactoryCreatesEveryModelClassByItsEntityKey)
{
    const Orm::IOrmObjectFactory& factory = OrmModel::GetModelFactory();
    EXPECT_EQ(&factory, &OrmModel::GetModelFactory());
    EXPECT_EQ(
        static_cast<const Orm::COrmObjectFactory<Velkor::SmartObject3::CMemoryManagerGraphImpl>&>(factory).GetSize(),
        43u);

    OrmModel::XEntity entity(factory.CreateOrmObject(OrmModel::ProjectModel::Entity::Get().GetStaticObjectType()));
    EXPECT_EQ(Key<OrmModel::CEntity>(), typeid(*entity.GetPtr()).name());

    Orm::XOrmObjectBaseArray list;
    list.Attach(factory.CreateOrmObjectArray(OrmModel::ProjectConfiguration::DataType::Get().GetStaticObjectType()));
    ASSERT_FALSE(list.IsEmpty());
    EXPECT_EQ(list->GetCount(), 0u);
    OrmModel::XDataType type;
    list->Add(type.Get());
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(OrmModel::Detail::ToTypedArray<OrmModel::XDataTypeArray>(list)->GetAt(0), type.GetPtr());

    const std::string key = OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
    const std::string copy(key);
    EXPECT_EQ(ThrownMessage([&] { delete factory.CreateOrmObject(copy.c_str()); }),
              "CreateOrmObject failed. Unknown class name [" + key + "]");
    EXPECT_EQ(ThrownMessage([&] { delete factory.CreateOrmObjectArray(copy.c_str()); }),
              "CreateOrmObject failed. Unknown class name [" + key + "]");
    EXPECT_EQ(
        ThrownMessage([&] { delete factory.CreateOrmObject(OrmModel::CompleteModel::Get().GetStaticObjectType()); }),
        "CreateOrmObject failed. Unknown class name [N8OrmModel13CompleteModelE]");
}

TEST(ModelObjects, TheRepositoryMapHoldsOneRepositoryPerType)
{
    const Orm::IOrmObjectRepositoryMap& map = OrmModel::GetModelRepositories();
    EXPECT_EQ(&map, &OrmModel::GetModelRepositories());
    size_t found = 0;
    for (const auto& m : OrmModel::RegisterCompleteModel().GetModules())
        for (const auto& named : m.second->GetEntities())
        {
            const Orm::ModelMap::CEntityMap* entity = named.second;
            Orm::IOrmObjectRepository& repository = map.GetRepositoryInterface(entity->GetStaticObjectType());
            EXPECT_EQ(repository.GetStaticObjectType(), entity->GetStaticObjectType());
            EXPECT_EQ(&repository, &map.GetRepositoryInterface(entity->GetStaticObjectType()));
            ++found;
        }
    EXPECT_EQ(found, 43u);

    OrmModel::CEntityRepository& entities = map.GetRepository<OrmModel::CEntityRepository>();
    EXPECT_EQ(&entities, &map.GetRepository<OrmModel::CEntityRepository>());
    EXPECT_EQ(ThrownMessage([&] { map.GetRepositoryInterface(OrmModel::CompleteModel::Get().GetStaticObjectType()); }),
              "Missing repository for object [N8OrmModel13CompleteModelE] ");
    // A repository of another class registered under the key asked for.
    Orm::CRepositoryMap other;
    other.RegisterRepository(OrmModel::ProjectModel::Entity::Get().GetStaticObjectType(),
                             new OrmModel::CAssociationPolymorphRepository());
    const std::string message = ThrownMessage([&] { other.GetRepository<OrmModel::CEntityRepository>(); });
    EXPECT_NE(message.find("N8OrmModel17CEntityRepositoryE"), std::string::npos) << message;
    EXPECT_NE(message.find("N8OrmModel12ProjectModel6EntityE"), std::string::npos) << message;
}

namespace
{
template <class T, class = void>
struct HasGetByUid : std::false_type
{
};
template <class T>
struct HasGetByUid<T, std::void_t<decltype(std::declval<const T&>().GetByUid(0))>> : std::true_type
{
};
} // namespace

TEST(ModelObjects, RepositoriesHaveTheLookUpsOfTheirIndexes)
{
    static_assert(HasGetByUid<OrmModel::CEntityRepository>::value, "Entity has its uid look-up");
    static_assert(!HasGetByUid<OrmModel::CAssociationPolymorphRepository>::value,
                  "AssociationPolymorph has GetById only");
    // Both forms of a foreign-key index, and the existence test by handles.
    OrmModel::CEntityRepository entities;
    using Handles = OrmModel::XEntity (OrmModel::CEntityRepository::*)(XString, OrmModel::XModule) const;
    using Ids = OrmModel::XEntity (OrmModel::CEntityRepository::*)(XString, int) const;
    using NonUnique = OrmModel::XEntityArray (OrmModel::CEntityRepository::*)(XString, OrmModel::XProject) const;
    Handles byHandles = &OrmModel::CEntityRepository::GetByNameAndModule;
    Ids byIds = &OrmModel::CEntityRepository::GetByNameAndModule;
    NonUnique list = &OrmModel::CEntityRepository::GetByLocalNameAndProject;
    EXPECT_TRUE(byHandles && byIds && list);
    EXPECT_FALSE(entities.HasEntityManager());
    EXPECT_EQ(entities.GetStaticObjectType(), OrmModel::ProjectModel::Entity::Get().GetStaticObjectType());
}
