// Root attributes and root types of model objects, and the undo/redo records of attribute rows.
#include "Logic/modelLogic/undoRedoLogic.h"
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "Logic/ormAttributes/tests/ormAttributeTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "vkLibraries/vkDatabase/connection/connectionTransaction.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using namespace OrmAttributeTest;
using Logic::COrmAttributeManipulator;
using OrmModel::XAttribute;
using OrmModel::XAttributeType;

// Gives the type name that the overloads taking a type and an id look objects up by. The expected
// error messages are built from the same string, so a renamed type does not break them.
const char* EntityType()
{
    return OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
}
} // namespace

// Follows one root attribute through its life: absent, made with its type, found again by each way
// of asking, and read back through a second entity manager.
TEST(AttributeManipulatorObjects, TheRootAttributeIsMadeOnceLinkedAndWritten)
{
    COwnedEntity s("attributeObjectRoot");
    // The plain getter never creates. It returns an empty handle, and the count below shows that
    // asking left no row behind.
    EXPECT_TRUE(COrmAttributeManipulator::GetObjectRootAttribute(s.em, s.entity.GetPtr()).IsEmpty());
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"0"});

    // No flush follows this call, yet the queries below already see the row, so creating a root
    // writes it at once.
    XAttribute root = COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, s.entity.GetPtr());
    ASSERT_FALSE(root.IsEmpty());
    const std::string id = std::to_string(root->GetId());
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"1"});
    // The link is kept on the object's side, in Entity.attribute_id. A root without it would be a
    // row that its entity cannot find.
    EXPECT_EQ(s.Rows("SELECT attribute_id FROM Entity"), std::vector<std::string>{id});
    // The first four columns expect 1, meaning true: a root has no parent, no root above it, no
    // key and no value. The last 1 says the same of its type, which has no parent type.
    EXPECT_EQ(s.Rows("SELECT a.attribute_id IS NULL, a.rootAttribute_id IS NULL, a.key IS NULL, a.value IS NULL, "
                     "a.ownerProject_id, t.name, t.section, t.class, t.parentAttributeType_id IS NULL "
                     "FROM Attribute a JOIN AttributeType t ON t.id = a.attributeType_id"),
              std::vector<std::string>{"1|1|1|1|" + std::to_string(s.c.project->GetId()) + "|ENTITY|root|struct|1"});

    // Asked again, by object or by type and id, the same root; nothing more is written.
    EXPECT_EQ(COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, s.entity.GetPtr()).GetPtr(),
              root.GetPtr());
    // Pointers are compared, not ids: the lookup by type and id has to reach the very instance
    // that the lookup by object returned.
    EXPECT_EQ(COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, EntityType(), s.entity->GetId()).GetPtr(),
              root.GetPtr());
    EXPECT_EQ(COrmAttributeManipulator::GetObjectRootAttribute(s.em, s.entity.GetPtr()).GetPtr(), root.GetPtr());
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"1"});
    // The root type is reused as well. A second type row here would mean that a repeated call had
    // made the type again before it found the attribute.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM AttributeType"), std::vector<std::string>{"1"});

    // A fresh entity manager reads the link from the store.
    CModelEntityManager fresh(s.store);
    // The entity is loaded by its type and id, because the instance in s.entity belongs to the
    // first entity manager.
    Velkor::Orm::XOrmObjectBase reloaded =
        OrmModel::RepositoryList(fresh).GetProjectRepository().GetModelObjectByTypeAndId(EntityType(),
                                                                                         s.entity->GetId());
    XAttribute found = COrmAttributeManipulator::GetObjectRootAttribute(fresh, reloaded.GetPtr());
    ASSERT_FALSE(found.IsEmpty());
    // Ids are compared here, since the two attributes were loaded through different entity
    // managers.
    EXPECT_EQ(found->GetId(), root->GetId());

    // The project carries a tree of its own, under the root type "PROJECT".
    XAttribute projectRoot = COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, s.c.project.GetPtr());
    EXPECT_NE(projectRoot.GetPtr(), root.GetPtr());
    EXPECT_EQ(Shown(projectRoot->GetAttributeType(false)->GetName()), "PROJECT");
    // The project's link is stored in its own table in the same way, through Project.attribute_id.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Project WHERE attribute_id = " + std::to_string(projectRoot->GetId())),
              std::vector<std::string>{"1"});
}

// A root type belongs to one configuration and one kind of object. Each overload must arrive at
// the same type for the same pair, and at another type as soon as either half changes.
TEST(AttributeManipulatorObjects, RootTypesComeFromTheObjectsConfigurationOrTheGivenOne)
{
    COwnedEntity s("attributeObjectRootType");
    // No configuration is passed, so it has to be found from the entity through its project. The
    // owner check below confirms that it is the one of s.c.
    XAttributeType byObject = COrmAttributeManipulator::GetRootAttributeType(s.em, s.entity.GetPtr());
    EXPECT_EQ(Shown(byObject->GetName()), "ENTITY");
    EXPECT_EQ(byObject->GetOwnerProjectCfg(false).GetPtr(), s.c.cfg.GetPtr());
    // Written at once, and found again rather than made twice.
    EXPECT_EQ(s.Rows("SELECT name, section, class FROM AttributeType"), std::vector<std::string>{"ENTITY|root|struct"});
    EXPECT_EQ(COrmAttributeManipulator::GetRootAttributeType(s.em, s.c.cfg, s.entity.GetPtr()).GetPtr(),
              byObject.GetPtr());
    EXPECT_EQ(s.c.Types().GetRootAttributeTypeForSpecifiedEntity(EntityType(), s.entity->GetId(), false).GetPtr(),
              byObject.GetPtr());
    // The type's name follows the kind of object: a module gets "MODULE" under the same
    // configuration that already holds "ENTITY".
    EXPECT_EQ(Shown(COrmAttributeManipulator::GetRootAttributeType(s.em, s.module.GetPtr())->GetName()), "MODULE");
    EXPECT_EQ(Shown(s.c.Types()
                        .GetRootAttributeTypeForSpecifiedEntity(
                            OrmModel::ProjectModel::Project::Get().GetStaticObjectType(), s.c.project->GetId(), true)
                        ->GetName()),
              "PROJECT");

    // Another configuration gets its own root type of the kind.
    CConfigured other(s.em, 2);
    // Root types are written as soon as they are made, so the second configuration gets its own
    // row before one is requested for it.
    s.em.Flush();
    // The configuration passed in wins over the one the entity belongs to: s.entity is part of
    // s.c, but the type ends up owned by other.cfg.
    XAttributeType inOther = COrmAttributeManipulator::GetRootAttributeType(s.em, other.cfg, s.entity.GetPtr());
    EXPECT_NE(inOther.GetPtr(), byObject.GetPtr());
    EXPECT_EQ(inOther->GetOwnerProjectCfg(false).GetPtr(), other.cfg.GetPtr());
}

TEST(AttributeManipulatorObjects, WrongObjectsAreRefusedWithTheirMessages)
{
    COwnedEntity s("attributeObjectErrors");
    // The two objects fail at successive steps of the way from object to configuration. The loose
    // module has no project, and the bare project is attributable but has no configuration.
    OrmModel::XModule loose(new OrmModel::CModule());
    loose->SetName("Loose");
    OrmModel::XProject bare(new OrmModel::CProject());
    bare->SetName("Bare");
    // The text of typeid().name() differs between compilers, so the expected message is put
    // together from it instead of being spelled out.
    const std::string notAttributable = std::string("Invalid object type [") + typeid(OrmModel::CProjectCfg).name() +
                                        "]. This type doesn't support IOrmAttributable.";
    // A bare nullptr would fit both the overload for a type name and the one for an object. The
    // typed null picks the type name.
    const char* none = nullptr;
    const struct
    {
        // The calls are stored, not made, while the table is built, so that each one throws inside
        // MessageOf in the loop below.
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, nullptr); },
         "Can't create root attribute for NULL object"},
        {[&] { COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, s.c.cfg.GetPtr()); }, notAttributable},
        {[&] { COrmAttributeManipulator::GetObjectRootAttribute(s.em, s.c.cfg.GetPtr()); }, notAttributable},
        {[&] { COrmAttributeManipulator::GetObjectRootAttribute(s.em, nullptr); },
         std::string("Invalid object type [") + typeid(Velkor::Orm::IOrmObject).name() +
             "]. This type doesn't support IOrmAttributable."},
        {[&] { COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, EntityType(), 4711); },
         "Invalid object [" + std::string(EntityType()) + "] with id [4711]"},
        {[&] { COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, loose.GetPtr()); }, "Invalid project"},
        {[&] { COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, bare.GetPtr()); }, "Invalid projectCfg"},
        {[&] { COrmAttributeManipulator::GetRootAttributeType(s.em, nullptr); },
         "Invalid ORM Object. Object can't be NULL"},
        {[&] {
             // The cast selects the object overload, for the same reason that none is a typed
             // pointer.
             COrmAttributeManipulator::GetRootAttributeType(s.em, s.c.cfg,
                                                            static_cast<Velkor::Orm::IOrmObject*>(nullptr));
         },
         "Invalid ORM Object. Object can't be NULL"},
        {[&] { COrmAttributeManipulator::GetRootAttributeType(s.em, s.c.cfg, none); },
         "Invalid object type. Object type can't be NULL"},
        {[&] { COrmAttributeManipulator::GetRootAttributeType(s.em, loose.GetPtr()); }, "Invalid project"},
        {[&] { s.c.Types().GetRootAttributeTypeForSpecifiedEntity(EntityType(), 4711, true); },
         "Invalid object [" + std::string(EntityType()) + "] with id [4711]"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(MessageOf(test.call), test.message);
    // Nothing was made on the way.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"0"});
    // Types are counted too, because a root type is written the moment it is made. A refusal must
    // therefore come before that step, even for a valid type name with an id that names no object.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM AttributeType"), std::vector<std::string>{"0"});
}

// Two transactions give two records, which are undone back to the state before the first and then
// redone. The checks read the tables by SQL, not the child handle, whose row is deleted on the
// way.
TEST(AttributeUndoRedo, AttributeRowsAreRecordedAndReplayed)
{
    COwnedEntity s("attributeUndoRedo");
    XAttribute root = COrmAttributeManipulator::GetOrCreateObjectRootAttribute(s.em, s.entity.GetPtr());
    XAttributeType table = s.c.Type(root->GetAttributeType(false), "table", "attribute", "string");
    // Everything prepared so far is flushed before recording is switched on, otherwise the query
    // on UndoRedoAction would find more than the two expected rows.
    s.em.Flush();
    Logic::CUndoRedoLogic& logic = Logic::CUndoRedoLogic::Instance();
    const long projectId = s.c.project->GetId();
    logic.TurnUndoRedoOnOff(projectId, true);
    // The logic is one shared instance, so recording left on would reach into later tests. The
    // destructor switches it off even when a failed ASSERT leaves the test early, and it runs
    // before s is destroyed.
    struct stOff
    {
        ~stOff() { Logic::CUndoRedoLogic::Instance().TurnUndoRedoOnOff(id, false); }
        long id;
    } off{projectId};

    // An insert, then an update of the new row, each in a transaction of its own.
    XAttribute child;
    {
        auto transaction = s.em.CreateTransaction();
        // The new row is only queued here and is written together with its value by the next call.
        // That is why the log holds one insert that already carries "orders", and not an insert
        // and an update.
        child = COrmAttributeManipulator::AddChildAttribute(s.em, root, table, false);
        COrmAttributeManipulator::SetAttributeValue(s.em, child, "orders", true);
        transaction->CommitTransaction();
    }
    {
        // The second change needs its own transaction, because one undo step takes back one
        // transaction.
        auto transaction = s.em.CreateTransaction();
        COrmAttributeManipulator::SetAttributeValue(s.em, child, "users", true);
        transaction->CommitTransaction();
    }
    EXPECT_EQ(s.Rows("SELECT action, objectName, objectId FROM UndoRedoAction ORDER BY id"),
              (std::vector<std::string>{"insert|Attribute|" + std::to_string(child->GetId()),
                                        "update|Attribute|" + std::to_string(child->GetId())}));

    // True undoes and false redoes. The value goes from "users" back to "orders", then the second
    // undo deletes the row and leaves only the root. Two redos insert the child again and bring
    // back "users".
    ASSERT_TRUE(logic.DoUndoRedo(s.em, projectId, true));
    // The root is the only row without a parent, so this condition leaves just the child.
    EXPECT_EQ(s.Rows("SELECT value FROM Attribute WHERE attribute_id IS NOT NULL"), std::vector<std::string>{"orders"});
    ASSERT_TRUE(logic.DoUndoRedo(s.em, projectId, true));
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"1"});
    ASSERT_TRUE(logic.DoUndoRedo(s.em, projectId, false));
    ASSERT_TRUE(logic.DoUndoRedo(s.em, projectId, false));
    EXPECT_EQ(s.Rows("SELECT value FROM Attribute WHERE attribute_id IS NOT NULL"), std::vector<std::string>{"users"});
}
