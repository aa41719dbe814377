// The frame every project-model class shares: uids and uuids at construction, the hooks of an
// insert (dirty flag, the project's modified mark, namespaces), deletion records, undo/redo
// recording, the name check, and the factory and repository map with the concrete classes.
#include "EditorBase/OrmModel/CDeletedObjectRepository.h"
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorphRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/AssociationField.h"
#include "EditorOrm/OrmModel/projectModel/AssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/IndexField.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/ProjectModel.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "Logic/modelLogic/undoRedoLogic.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace ModelTest;

std::string S(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}

// A store with one project and one module, both written.
struct stFrameStore
{
    explicit stFrameStore(const char* name) : store(name), em(store)
    {
        OrmModel::XOrmFramework orm;
        orm->SetName("Doctrine2");
        OrmModel::XMvcFramework mvc;
        mvc->SetName("Symfony");
        OrmModel::XProjectCfg cfg;
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        for (Velkor::Orm::IOrmObject* object :
             std::vector<Velkor::Orm::IOrmObject*>{orm.GetPtr(), mvc.GetPtr(), cfg.GetPtr()})
            em.Persist(object);
        project->SetProjectCfg(cfg);
        project->SetName("P");
        project->SetFullFileName("/work/p/model.xml");
        em.Persist(project.GetPtr());
        module->SetLocalName("App");
        module->SetName("\\App");
        module->SetLocalNamespace("App");
        module->SetProject(project);
        em.Persist(module.GetPtr());
        try
        {
            em.Flush();
        }
        catch (const Velkor::CException& e)
        {
            ADD_FAILURE() << S(e.GetDiagnosticInformation());
            throw;
        }
    }
    std::vector<std::string> Rows(const std::string& sql) { return store.keeper.Rows(sql.c_str()); }
    std::string One(const std::string& sql) { return Rows(sql).at(0); }
    CModelStore store;
    CModelEntityManager em;
    OrmModel::XProject project;
    OrmModel::XModule module;
};

template <class T>
int UidOf()
{
    T object;
    return object.GetUid();
}

TEST(ModelFrame, UidsComeOneAfterAnotherAndTheCounterCanBeRaised)
{
    const int first = UidOf<OrmModel::CEntity>();
    EXPECT_EQ(UidOf<OrmModel::CField>(), first + 1);
    EXPECT_EQ(UidOf<OrmModel::CCollectionEntity>(), first + 2);
    EXPECT_EQ(UidOf<OrmModel::CProject>(), first + 3);

    long& counter = Logic::IUniqueProjectNumber::GetUniqueProjectCounter();
    const long kept = counter;
    struct Case
    {
        long counter, minimum, after;
    };
    for (const Case& c : {Case{3, 5, 6}, Case{6, 5, 6}, Case{6, 6, 7}, Case{10, 2, 10}})
    {
        counter = c.counter;
        Logic::IUniqueProjectNumber::CheckAndFixMinimumUniqueCounter(c.minimum);
        EXPECT_EQ(counter, c.after) << c.counter << " " << c.minimum;
    }
    counter = 3;
    Logic::IUniqueProjectNumber::CheckAndFixMinimumUniqueCounter(5);
    EXPECT_EQ(Logic::IUniqueProjectNumber::GenerateUniqueProjectNumber(), 6);
    EXPECT_EQ(Logic::IUniqueProjectNumber::GenerateUniqueProjectNumber(), 7);
    counter = kept + 100;
}

TEST(ModelFrame, UuidsAreVersionFourAndNeverSharedACollectionEntityHasNone)
{
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i)
    {
        std::unique_ptr<OrmModel::CField> field(new OrmModel::CField());
        const std::string uuid = S(field->GetUuid());
        ASSERT_EQ(uuid.size(), 36u) << uuid;
        EXPECT_EQ(S(field->GetUniversalUniqueIdentifier()), uuid);
        for (size_t at : {8u, 13u, 18u, 23u})
            EXPECT_EQ(uuid[at], '-') << uuid;
        EXPECT_EQ(uuid[14], '4') << uuid;
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
        EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 3000u);

    OrmModel::CCollectionEntity membership;
    EXPECT_NE(membership.GetUid(), 0x7FFFFFFE);
    EXPECT_TRUE(membership.GetUniversalUniqueIdentifier().IsNull());
    membership.SetUniversalUniqueIdentifier("ignored");
    EXPECT_TRUE(membership.GetUniversalUniqueIdentifier().IsNull());
    EXPECT_FALSE(membership.GetDataHolder().GetPropertyList().ExistsHolder("uuid"));
}

TEST(ModelFrame, ANewProjectIsCleanAndAFieldTakesTheNextSortOrder)
{
    OrmModel::CProject project;
    EXPECT_EQ(project.GetTmpDirtyFlag(), 0);
    EXPECT_EQ(project.GetTmpModifiedFlag(), 0);
    OrmModel::CField a;
    OrmModel::CField b;
    EXPECT_EQ(b.GetSortOrder(), a.GetSortOrder() + 1);

    struct Case
    {
        int counter, returned, stored;
    };
    for (const Case& c : {Case{0x7FFFFFFE, 1, 2}, Case{5, 5, 6}, Case{0, 0, 1}})
    {
        project.SetInnerEntityCounter(c.counter);
        EXPECT_EQ(project.GetAndIncreaseEntityOrder(), c.returned);
        EXPECT_EQ(project.GetInnerEntityCounter(), c.stored);
    }
    project.SetFullFileName("/work/p/model.xml");
    EXPECT_EQ(S(project.GetRootDirectory().GetAsString()), "/work/p");
}

TEST(ModelFrame, InsertingMarksDirtyMarksTheProjectOnceAndSetsTheNamespace)
{
    stFrameStore s("frameInsert");
    EXPECT_EQ(s.One("SELECT name || '|' || namespace FROM Module"), "\\App|\\App");
    EXPECT_EQ(s.project->GetTmpModifiedFlag(), 1);
    s.project->SetTmpModifiedFlag(0);

    OrmModel::XRegion region;
    region->SetCaption("R");
    region->SetLocalNamespace("Admin");
    region->SetModule(s.module);
    OrmModel::XEntity user;
    user->SetLocalName("User");
    user->SetName("User");
    user->SetModule(s.module);
    OrmModel::XEntity role;
    role->SetLocalName("Role");
    role->SetName("Role");
    role->SetModule(s.module);
    role->SetRegion(region);
    EXPECT_EQ(user->GetOwnerProject(false).GetPtr(), s.project.GetPtr());
    for (Velkor::Orm::IOrmObject* object :
         std::vector<Velkor::Orm::IOrmObject*>{region.GetPtr(), user.GetPtr(), role.GetPtr()})
        s.em.Persist(object);
    s.em.Flush();
    EXPECT_EQ(s.Rows("SELECT name, namespace, tmpDirtyFlag FROM Entity ORDER BY id"),
              (std::vector<std::string>{"\\App\\User|\\App|1", "\\App\\Admin\\Role|\\App\\Admin|1"}));
    EXPECT_EQ(s.One("SELECT namespace FROM Region"), "\\App\\Admin");
    EXPECT_EQ(s.project->GetTmpModifiedFlag(), 1);

    // The mark queues the project once: a marked project is not queued again.
    Velkor::Orm::IUnitOfWork& queue = s.em.GetUnitOfWork();
    EXPECT_TRUE(queue.IsEmpty());
    Logic::IModelObjectModificable::onOrmObjectModifiedStatic(s.project.GetPtr());
    EXPECT_TRUE(queue.IsEmpty());
    s.project->SetTmpModifiedFlag(0);
    Logic::IModelObjectModificable::onOrmObjectModifiedStatic(s.project.GetPtr());
    EXPECT_EQ(queue.GetSize(), 1u);
    EXPECT_EQ(s.project->GetTmpModifiedFlag(), 1);
    s.em.Flush();
    OrmModel::XField field;
    field->SetName("id");
    field->SetEntity(user);
    s.em.Persist(field.GetPtr());
    s.em.Flush();
    EXPECT_EQ(s.One("SELECT tmpDirtyFlag FROM Field"), "1");

    // A module's new local namespace reaches its entities and regions.
    s.module->SetLocalNamespace("Shop");
    s.em.Persist(s.module.GetPtr());
    s.em.Flush();
    EXPECT_EQ(s.Rows("SELECT name, namespace FROM Entity ORDER BY id"),
              (std::vector<std::string>{"\\Shop\\User|\\Shop", "\\Shop\\Admin\\Role|\\Shop\\Admin"}));
    EXPECT_EQ(s.One("SELECT namespace FROM Region"), "\\Shop\\Admin");
}

TEST(ModelFrame, LabelsParentsAndThePastedCopysReset)
{
    stFrameStore s("frameLabels");
    OrmModel::XRegion outer;
    outer->SetCaption("Outer");
    outer->SetModule(s.module);
    OrmModel::XRegion inner;
    inner->SetCaption("Inner");
    inner->SetModule(s.module);
    inner->SetOwnerRegion(outer);
    OrmModel::XEntity entity;
    entity->SetName("User");
    entity->SetVisPositionX(10);
    entity->SetVisPositionY(20);
    OrmModel::XIndex index;
    index->SetName("ix");
    index->SetEntity(entity);

    EXPECT_EQ(S(s.module->GetOrmObjectIdentification()), "{{Module}} '\\App'");
    EXPECT_EQ(S(inner->GetOrmObjectIdentification()), "Region 'Inner'");
    EXPECT_EQ(S(entity->GetOrmObjectIdentification()), "Entity 'User'");
    EXPECT_EQ(S(index->GetOrmObjectIdentification()), "Index");
    EXPECT_EQ(S(s.project->GetOrmObjectIdentification()), "Project 'P'");

    EXPECT_EQ(inner->GetModelDirectParent().GetPtr(), static_cast<Velkor::Orm::IOrmObject*>(outer.GetPtr()));
    EXPECT_EQ(outer->GetModelDirectParent().GetPtr(), static_cast<Velkor::Orm::IOrmObject*>(s.module.GetPtr()));
    EXPECT_TRUE(entity->GetModelDirectParent().IsEmpty());
    EXPECT_EQ(index->GetModelDirectParent().GetPtr(), static_cast<Velkor::Orm::IOrmObject*>(entity.GetPtr()));
    EXPECT_EQ(s.project->GetVirtualOwnerProject().GetPtr(), s.project.GetPtr());
    EXPECT_EQ(inner->GetModelObjectUid(), inner->GetUid());
    EXPECT_EQ(S(outer->GetParentNamespace()), "\\App");
    EXPECT_EQ(S(s.module->GetParentNamespace()), "\\");

    entity->onObjectDuplicated();
    EXPECT_EQ(entity->GetVisPositionX(), 0x7FFFFFFE);
    EXPECT_EQ(entity->GetVisPositionY(), 0x7FFFFFFE);
}

TEST(ModelFrame, ARemovedObjectLeavesOneRecordHandedOverOnce)
{
    stFrameStore s("frameDeleted");
    OrmModel::XEntity entity;
    entity->SetName("Gone");
    entity->SetLocalName("Gone");
    entity->SetModule(s.module);
    s.em.Persist(entity.GetPtr());
    s.em.Flush();
    const int uid = entity->GetUid();
    s.em.Remove(entity.GetPtr());
    s.em.Flush();
    EXPECT_EQ(s.Rows("SELECT objectUid FROM DeletedObject"), std::vector<std::string>{std::to_string(uid)});

    OrmModel::CDeletedObjectRepository& records =
        s.em.GetRepositoriesMap().GetRepository<OrmModel::CDeletedObjectRepository>();
    records.SetEntityManager(&s.em);
    std::list<long> uids{-1};
    EXPECT_TRUE(records.GetAndClearListOfDeletedObjectUids(uids, s.project->GetId()));
    EXPECT_EQ(uids, (std::list<long>{-1, uid}));
    EXPECT_TRUE(records.GetAndClearListOfDeletedObjectUids(uids, s.project->GetId()));
    EXPECT_EQ(uids.size(), 2u);
    EXPECT_EQ(s.One("SELECT count(*) FROM DeletedObject"), "0");
}

TEST(ModelFrame, UndoRecordingWritesInsideATransactionAndRefusesOutside)
{
    stFrameStore s("frameUndo");
    Logic::CUndoRedoLogic& log = Logic::CUndoRedoLogic::Instance();
    const long id = s.project->GetId();
    OrmModel::XEntity entity;
    auto insert = [&](const char* name) {
        entity.Detach();
        entity->SetName(name);
        entity->SetLocalName(name);
        entity->SetModule(s.module);
        s.em.Persist(entity.GetPtr());
        s.em.Flush();
    };
    // Recording off: nothing is written.
    insert("Off");
    EXPECT_EQ(s.One("SELECT count(*) FROM UndoRedoAction"), "0");

    log.TurnUndoRedoOnOff(id, true);
    {
        auto transaction = s.em.CreateTransaction();
        insert("Inside");
        transaction->CommitTransaction();
    }
    EXPECT_EQ(s.Rows("SELECT objectName, action, projectId FROM UndoRedoAction"),
              std::vector<std::string>{"Entity|insert|" + std::to_string(id)});
    // The record of a stored object made outside any store transaction is refused.
    std::string raised;
    try
    {
        entity->onInsert();
    }
    catch (const Velkor::CException& e)
    {
        raised = S(e.GetMessage());
    }
    log.TurnUndoRedoOnOff(id, false);
    EXPECT_EQ(raised, "Object save isn't proceed inside the transaction");
}

TEST(ModelFrame, AnUnassignedObjectsChangeRaisesWhetherOrNotRecording)
{
    stFrameStore s("frameUnassigned");
    Logic::CUndoRedoLogic& log = Logic::CUndoRedoLogic::Instance();
    OrmModel::XEntity loose;
    auto raised = [&] {
        try
        {
            loose->onUpdate();
        }
        catch (const Velkor::CException& e)
        {
            return S(e.GetMessage());
        }
        return std::string("nothing raised");
    };
    EXPECT_EQ(raised(), "Can't get entity manager from unassigned object");
    log.TurnUndoRedoOnOff(s.project->GetId(), true);
    EXPECT_EQ(raised(), "Can't get entity manager from unassigned object");
    log.TurnUndoRedoOnOff(s.project->GetId(), false);
}

TEST(ModelFrame, NamesCollideAcrossAsciiCaseOnly)
{
    stFrameStore s("frameNames");
    OrmModel::XModule umlaut;
    umlaut->SetName("Ä");
    umlaut->SetLocalName("Ä");
    umlaut->SetProject(s.project);
    s.em.Persist(umlaut.GetPtr());
    s.em.Flush();
    OrmModel::CModuleRepository& modules = s.em.GetRepositoriesMap().GetRepository<OrmModel::CModuleRepository>();
    modules.SetEntityManager(&s.em);
    const long kNull = 0x7FFFFFFE;
    const long project = s.project->GetId();
    struct Case
    {
        long parent, object;
        const char* name;
        bool free;
    };
    for (const Case& c :
         {Case{project, kNull, "\\APP", false}, Case{project, kNull, "\\app", false}, Case{project, kNull, "ä", true},
          Case{project, kNull, "Ä", false}, Case{project + 1, kNull, "\\App", true}, Case{kNull, kNull, "\\App", true},
          Case{kNull, s.module->GetId(), "\\APP", true}, Case{kNull, umlaut->GetId(), "\\app", false},
          Case{kNull, 999, "\\App", true}})
        EXPECT_EQ(modules.CheckNameUniqueness(c.parent, c.object, c.name), c.free)
            << c.parent << " " << c.object << " " << c.name;

    // The store's own rule, as sqlite3 states it.
    EXPECT_EQ(CommandOutput("sqlite3 :memory: \"SELECT 'Model'='MODEL' COLLATE NOCASE, 'Ä'='ä' COLLATE NOCASE;\""),
              "1|0\n");
}

template <class T>
void ExpectMade(const Velkor::Orm::IOrmObjectFactory& factory, const char* type, std::set<long>& uids)
{
    std::unique_ptr<Velkor::Orm::IOrmObject> object(factory.CreateOrmObject(type));
    T* typed = dynamic_cast<T*>(object.get());
    ASSERT_NE(typed, nullptr) << type;
    EXPECT_TRUE(uids.insert(typed->GetModelObjectUid()).second) << type;
    const bool hasUuid = object->GetDataHolder().GetPropertyList().ExistsHolder("uuid");
    EXPECT_EQ(hasUuid, !typed->GetUniversalUniqueIdentifier().IsNull()) << type;
}

TEST(ModelFrame, TheFactoryMakesTheConcreteClassesAndTheMapHoldsTheirRepositories)
{
    const Velkor::Orm::IOrmObjectFactory& factory = OrmModel::GetModelFactory();
    std::set<long> uids;
    using PM = OrmModel::ProjectModel;
#define VK_EXPECT_MADE(T) ExpectMade<OrmModel::C##T>(factory, PM::T::Get().GetStaticObjectType(), uids)
    VK_EXPECT_MADE(Project);
    VK_EXPECT_MADE(Module);
    VK_EXPECT_MADE(Entity);
    VK_EXPECT_MADE(Field);
    VK_EXPECT_MADE(Association);
    VK_EXPECT_MADE(AssociationCollection);
    VK_EXPECT_MADE(Embedded);
    VK_EXPECT_MADE(EmbeddedCollection);
    VK_EXPECT_MADE(AssociationField);
    VK_EXPECT_MADE(Index);
    VK_EXPECT_MADE(IndexField);
    VK_EXPECT_MADE(ManyToManyAssociation);
    VK_EXPECT_MADE(ManyToManyAssociationField);
    VK_EXPECT_MADE(InheritanceParent);
    VK_EXPECT_MADE(InheritanceChild);
    VK_EXPECT_MADE(ManyToManyAssociationEntity);
    VK_EXPECT_MADE(Region);
    VK_EXPECT_MADE(Comment);
    VK_EXPECT_MADE(UniversalObject);
    VK_EXPECT_MADE(Collection);
    VK_EXPECT_MADE(CollectionEntity);
    VK_EXPECT_MADE(AssociationPolymorph);
#undef VK_EXPECT_MADE
    EXPECT_EQ(uids.size(), 22u);

    const Velkor::Orm::IOrmObjectRepositoryMap& map = OrmModel::GetModelRepositories();
    Velkor::Orm::IOrmObjectRepository& fields = map.GetRepositoryInterface(PM::Field::Get().GetStaticObjectType());
    Velkor::Orm::IOrmObjectRepository& pairs =
        map.GetRepositoryInterface(PM::AssociationField::Get().GetStaticObjectType());
    EXPECT_NE(dynamic_cast<OrmModel::CFieldRepository*>(&fields), nullptr);
    EXPECT_NE(dynamic_cast<Logic::INotifyDeleteRepository*>(&fields), nullptr);
    EXPECT_EQ(dynamic_cast<Logic::INotifyDeleteRepository*>(&pairs), nullptr);
    EXPECT_TRUE((std::is_base_of<Logic::INotifyDeleteRepository, OrmModel::CFieldRepository>::value));
    EXPECT_NE(dynamic_cast<OrmModel::CAssociationFieldRepository*>(&pairs), nullptr);
    EXPECT_FALSE((std::is_base_of<Logic::INotifyDeleteRepository, OrmModel::CAssociationFieldRepository>::value));
    EXPECT_FALSE((std::is_base_of<Logic::INotifyDeleteRepository, OrmModel::CAssociationPolymorphRepository>::value));
}
} // namespace
