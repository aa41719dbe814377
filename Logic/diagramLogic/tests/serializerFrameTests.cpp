/*
 * Tests the group initter, the type translator and the serializer base class without running a
 * load. The initter tests hang boxes and rows in a model by hand, pass them to CheckOrAddObjtoInit
 * and then let InitAllRequired walk them. Their lifecycle steps land in g_steps, one log shared by
 * all logged objects, so it is cleared before each measured phase. The serializer tests use a
 * subclass with empty overrides, so what they observe is the work of the base: context menu, table
 * and column names, and the reset of dirty flags on a SQLite store.
 */
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramObjectTypeTranslator.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "testing/vkTestExceptions.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "storeEntityManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using Velkor::Orm::StaticObjectType;

// A serializer whose own operations are not this test's business: it only names its kind.
class CKindSerializer : public Logic::CDiagramSerializerObjectBase
{
public:
    // The key is held as a pointer and its text is not copied, so the string behind it must
    // outlive the serializer. A typeid name lasts for the whole program; a std::string buffer has
    // to be kept alive by the test.
    explicit CKindSerializer(StaticObjectType type) : m_type(type) {}
    void ConstructQuery(Velkor::Orm::CQueryBuilder&, long, bool) override {}
    void FillDiagram(Diagram::ERD::CModel&, Velkor::Orm::XArrayResult&, Logic::stLoaderSettings&,
                     Logic::stDiagramLoaderGroupInitter&, bool&) override
    {
    }
    void FillAutoArranger(Diagram::ERD::CModel&, Velkor::Orm::XArrayResult&, Area::CAreaManager&) override {}
    void FillListOfChildSerializers(std::list<const char*>&) override {}
    void SaveDiagramObject(Diagram::CObject*, Velkor::Orm::XOrmObjectBase&) override {}
    // Two serializers of this class differ in nothing but this key, so any difference in the
    // base's answers, such as the owner column, comes from it.
    StaticObjectType GetEntityType() override { return m_type; }

private:
    StaticObjectType m_type;
};

// A menu entry flattened to plain values, so that entries can be compared by content instead of by
// pointer.
struct stMenuItem
{
    long group;
    long flags;
    std::string callback;
    std::string callbackSeveral;
    // Needed both by EXPECT_EQ on whole vectors and by std::find; all four values take part, so an
    // entry with the right callback in the wrong group does not match.
    bool operator==(const stMenuItem& other) const
    {
        return group == other.group && flags == other.flags && callback == other.callback &&
               callbackSeveral == other.callbackSeveral;
    }
};

// GoogleTest finds this by argument-dependent lookup, which is why it sits in the namespace of the
// struct; without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& os, const stMenuItem& item)
{
    return os << "{" << item.group << ", " << item.flags << ", " << item.callback << ", " << item.callbackSeveral
              << "}";
}

// Reads the entries from the keys of m_children, so their order is that of the container. The
// object must offer IObjectContextMenu and have a menu, as both results are used unchecked.
std::vector<stMenuItem> MenuOf(Diagram::CObject* object)
{
    std::vector<stMenuItem> items;
    for (const auto& child : object->GetAs<Diagram::IObjectContextMenu>()->GetContextMenu()->m_children)
        items.push_back({child.first->m_group, child.first->m_flags, child.first->m_callback.toStdString(),
                         child.first->m_callbackSeveral.toStdString()});
    return items;
}
// Boxes and rows that write their lifecycle steps to one log, as "uid:step".
std::vector<std::string> g_steps;

// Wraps a diagram class and logs each step on entry, before the base runs. Steps that a base call
// sets off in child objects therefore come after the parent's own line. As "after" is logged on
// entry too, a child's "after" ahead of its parent's shows the order of the walk itself.
template <class Base>
class CLogged : public Base
{
public:
    explicit CLogged(long uid) : Base(uid) {}
    void OnBeforeInit() override
    {
        Log("before");
        Base::OnBeforeInit();
    }
    void OnInit() override
    {
        Log("init");
        Base::OnInit();
    }
    void OnAfterInit() override
    {
        Log("after");
        Base::OnAfterInit();
    }
    void OnUpdate() override
    {
        Log("update");
        Base::OnUpdate();
    }

private:
    // GetUID needs the "this->", because Base depends on the template parameter and a bare name
    // would not be looked up in it. Row 12 entering OnInit adds "12:init".
    void Log(const char* step) { g_steps.push_back(std::to_string(this->GetUID()) + ":" + step); }
};
using CLoggedTable = CLogged<Diagram::ERD::CTable>;
using CLoggedRow = CLogged<Diagram::ERD::CTableChildColumn>;

// Drops the order and keeps how often each step was logged; a step seen for the first time starts
// from zero. A log with "11:update" twice gives 2 for that key, which would reveal a repeated
// update.
std::map<std::string, int> CountSteps()
{
    std::map<std::string, int> counts;
    for (const std::string& step : g_steps)
        ++counts[step];
    return counts;
}
} // namespace

// Covers three cases in one load: a new box with two new rows, a box already initialised, and a
// new row inside that initialised box.
TEST(DiagramGroupInitter, InitialisesEachListedObjectOnceWhileUpdatesAreHeld)
{
    Diagram::Extension::CManagerEditorZurn editor(true);
    auto* model = new Diagram::ERD::CModel();
    editor.SetNewDiagram(model, false);
    auto* module = new Diagram::ERD::CRegion(10);
    model->AddChild(module);
    // A box drawn by an earlier load: its walk is cut there, so its new row needs its own Init.
    auto* drawn = new CLoggedTable(21);
    module->GetAs<Diagram::IObjectChildrenBase>()->AddChild(drawn);
    drawn->Init();
    auto* table = new CLoggedTable(11);
    module->GetAs<Diagram::IObjectChildrenBase>()->AddChild(table);
    auto* rowA = new CLoggedRow(12);
    auto* rowB = new CLoggedRow(13);
    auto* newRow = new CLoggedRow(22);
    table->GetAs<Diagram::IObjectChildrenBase>()->AddChild(rowA);
    table->GetAs<Diagram::IObjectChildrenBase>()->AddChild(rowB);
    drawn->GetAs<Diagram::IObjectChildrenBase>()->AddChild(newRow);

    auto* update = editor.GetAs<Diagram::IManagerEditorUpdate>();
    ASSERT_NE(nullptr, update);
    // Updates are held before anything is initialised, so the log compared after InitAllRequired
    // holds no "update" step; they arrive when updates are enabled again.
    update->EnableUpdate(false);
    Logic::stDiagramLoaderGroupInitter initter;
    // The order of this list matters. The module goes first, so its box 11 finds its owner
    // registered and is not listed. Box 21 is already initialised and is passed over, which leaves
    // its new row 22 to be listed by itself.
    for (Diagram::CObject* object : std::vector<Diagram::CObject*>{module, table, rowA, rowB, drawn, newRow})
        initter.CheckOrAddObjtoInit(object);
    // The rows hang in their boxes' groups, which are not registered: each row is listed.
    EXPECT_EQ((std::list<Diagram::CObject*>{module, rowA, rowB, newRow}), initter.m_lstObjectsToInit);
    // Discards what drawn logged during its own Init above, which would otherwise stand in front
    // of the expected steps.
    g_steps.clear();
    initter.InitAllRequired();
    // Walking the module reaches box 11 and then rows 12 and 13: "before" and "init" run from
    // parent to child, "after" runs back from 13 to 11. The two rows are listed as well, yet show
    // up once, so their own turn repeats nothing. Row 22 follows in a separate round. The module
    // is no logged class and leaves no line.
    EXPECT_EQ((std::vector<std::string>{"11:before", "12:before", "13:before", "11:init", "12:init", "13:init",
                                        "13:after", "12:after", "11:after", "22:before", "22:init", "22:after"}),
              g_steps);
    // Cleared again so that only the updates released by the next call are counted.
    g_steps.clear();
    update->EnableUpdate(true);
    // Every object is updated once, in the order the walks asked for it.
    const std::map<std::string, int> counts = CountSteps();
    // Box 21 belongs here although it was not initialised again: a new row was initialised inside
    // it.
    for (const char* step : {"11:update", "12:update", "13:update", "21:update", "22:update"})
    {
        // The map is const, so a missing step is tested with count first; at would throw and
        // operator[] would not compile.
        EXPECT_EQ(1, counts.count(step) ? counts.at(step) : 0) << step;
    }
    // With each of the five labels found once, a total of five rules out any other line, such as a
    // late "init".
    EXPECT_EQ(5u, g_steps.size());
}

// Looks at the two collections of the initter directly: the list of objects to start a walk from
// and the set of UIDs met in this load.
TEST(DiagramGroupInitter, ListsOnlyTheTopMostNewObjectsOfEachGroup)
{
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();
    auto* module = new Diagram::ERD::CRegion(10);
    model->AddChild(module);
    auto* entity = new Diagram::ERD::CTable(11);
    module->GetAs<Diagram::IObjectChildrenBase>()->AddChild(entity);
    auto* otherModule = new Diagram::ERD::CRegion(20);
    model->AddChild(otherModule);
    auto* orphanEntity = new Diagram::ERD::CTable(21);
    otherModule->GetAs<Diagram::IObjectChildrenBase>()->AddChild(orphanEntity);

    Logic::stDiagramLoaderGroupInitter initter;
    initter.CheckOrAddObjtoInit(module);
    // Passed twice to show that a duplicate changes neither the list nor the set.
    initter.CheckOrAddObjtoInit(entity);
    initter.CheckOrAddObjtoInit(entity);
    // The other module's row was clean: its box is not registered in this load.
    initter.CheckOrAddObjtoInit(orphanEntity);
    // Entity 11 is missing here because its module 10 is listed and the walk from there reaches
    // it. Entity 21 has to start its own walk, since module 20 was not passed in.
    EXPECT_EQ((std::list<Diagram::CObject*>{module, orphanEntity}), initter.m_lstObjectsToInit);
    // The set is wider than the list: it also holds 11, which is covered by its module. It does
    // not hold 20, so looking at an object's owner does not register the owner.
    EXPECT_EQ((std::unordered_set<long>{10, 11, 21}), initter.m_setRegisteredUIDs);

    initter.InitAllRequired();
    EXPECT_TRUE(module->IsInitialized());
    EXPECT_TRUE(entity->IsInitialized());
    EXPECT_TRUE(orphanEntity->IsInitialized());
    // The walk goes down from a listed object and does not climb, so the owner of entity 21 stays
    // uninitialised.
    EXPECT_FALSE(otherModule->IsInitialized());
    // Running the walks leaves the list filled; emptying it is the separate job of Clear.
    EXPECT_EQ(2u, initter.m_lstObjectsToInit.size());

    // An initialised object is neither listed nor entered.
    Logic::stDiagramLoaderGroupInitter second;
    second.CheckOrAddObjtoInit(entity);
    EXPECT_TRUE(second.m_lstObjectsToInit.empty());
    EXPECT_TRUE(second.m_setRegisteredUIDs.empty());

    // Null is refused with an exception instead of being skipped.
    EXPECT_EQ("Missing Object pointer!", VkTest::MessageOf([&] { second.CheckOrAddObjtoInit(nullptr); }));
    initter.Clear();
    EXPECT_TRUE(initter.m_lstObjectsToInit.empty());
    EXPECT_TRUE(initter.m_setRegisteredUIDs.empty());
    model->Delete();
}

// Number n must give the key at index n - 1, for instance 4 gives keys[3], the key of Entity.
// Reordering the array breaks the pairing.
TEST(DiagramObjectTypeTranslator, DiagramTypeNumbersGiveTheirTablesKeys)
{
    // The keys of the generated maps.
    const StaticObjectType keys[] = {OrmModel::ProjectModel::Project::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Module::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Region::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Entity::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Field::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Index::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Association::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::AssociationCollection::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Embedded::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::EmbeddedCollection::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::InheritanceChild::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Comment::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::ManyToManyAssociation::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::ManyToManyAssociationEntity::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::UniversalObject::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::Collection::Get().GetStaticObjectType(),
                                     OrmModel::ProjectModel::CollectionEntity::Get().GetStaticObjectType()};
    // The casts make both the comparison and a failure's output work on addresses, because equal
    // text at another address would be a different key.
    for (int type = 1; type <= 17; ++type)
        EXPECT_EQ(static_cast<const void*>(keys[type - 1]),
                  static_cast<const void*>(Logic::CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(type)))
            << type;
    // The values just below and just above the valid range 1 to 17, and a negative one; the
    // message must carry the rejected number.
    for (int type : {0, 18, -1})
        EXPECT_EQ("Unknown diagram object type [" + std::to_string(type) + "]",
                  VkTest::MessageOf([&] { Logic::CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(type); }));
}

// Two boxes are used so that each menu is filled from empty and the entries of one mode cannot mix
// with those of the other.
TEST(DiagramSerializerBase, BaseMenuDependsOnReadOnly)
{
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();
    auto* readOnlyBox = new Diagram::ERD::CTable(1);
    auto* editableBox = new Diagram::ERD::CTable(2);
    model->AddChild(readOnlyBox);
    model->AddChild(editableBox);

    CKindSerializer serializer(typeid(OrmModel::ProjectModel::Entity).name());
    Logic::stLoaderSettings settings;
    settings.m_bReadOnly = true;
    serializer.FillDiagramContextMenu(readOnlyBox, settings);
    // In read-only mode the locate entry stands alone; the entries that cut, paste, duplicate or
    // remove must not appear.
    EXPECT_EQ((std::vector<stMenuItem>{{1, 0x21, "LocateObject", ""}}), MenuOf(readOnlyBox));

    settings.m_bReadOnly = false;
    serializer.FillDiagramContextMenu(editableBox, settings);
    const std::vector<stMenuItem> expected = {{1, 0x21, "LocateObject", ""},       {5, 0x23, "Cut", "Cut"},
                                              {5, 0x23, "Copy", "Copy"},           {5, 0x23, "Paste", "Paste"},
                                              {5, 0x23, "Duplicate", "Duplicate"}, {2, 0x22, "", "MultipleRemove"}};
    const std::vector<stMenuItem> items = MenuOf(editableBox);
    // The lookup below only proves that the expected entries are present. Equal sizes, with six
    // different expected entries, rule out extra ones, and ASSERT stops here if they differ.
    ASSERT_EQ(expected.size(), items.size());
    // Each entry is searched for, not compared by position, so the order inside the menu stays
    // open.
    for (const stMenuItem& item : expected)
        EXPECT_NE(items.end(), std::find(items.begin(), items.end(), item)) << item;
    // 0x21, 0x22 and 0x23 all contain the bit 0x20, so an entry added without it fails here by
    // name.
    for (const stMenuItem& item : items)
        EXPECT_TRUE(item.flags & 0x20) << item;

    // No object, no menu: the check fails and nothing is added.
    EXPECT_THROW(serializer.FillDiagramContextMenu(nullptr, settings), Velkor::CException);
    model->Delete();
}

// Both tables hold rows of projects 1 and 2, mostly dirty, so a reset that ignored the project or
// hit the wrong table would show in the rows read back.
TEST(DiagramSerializerBase, ResetDirtyFlagClearsTheKindsRowsOfTheProject)
{
    DiagramLogicTest::CStoreEntityManager store;
    const char* rows[] = {
        "INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)",
        "INSERT INTO Project (id, uid, uuid, projectCfg_id, tmpDirtyFlag) VALUES (1, 101, 'a', 1, 1)",
        "INSERT INTO Project (id, uid, uuid, projectCfg_id, tmpDirtyFlag) VALUES (2, 102, 'b', 1, 1)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) "
        "VALUES (1, 'A', 'A', 201, 'e1', 1, 2, 1)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) "
        "VALUES (2, 'B', 'B', 202, 'e2', 1, 1, 1)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) "
        "VALUES (3, 'C', 'C', 203, 'e3', 1, 2, 1)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) "
        "VALUES (4, 'D', 'D', 204, 'e4', 1, 1, 0)",
    };
    // Stops at the first statement that raises, because the expected flags below rely on all rows
    // being there.
    for (const char* sql : rows)
        ASSERT_EQ("<no exception>", VkTest::MessageOf([&] { store.Db().Exec(sql); })) << sql;

    CKindSerializer project(typeid(OrmModel::ProjectModel::Project).name());
    CKindSerializer entity(typeid(OrmModel::ProjectModel::Entity).name());
    // A Project row is the project itself, so it is selected by its own id, whereas an Entity row
    // is selected through its reference to the project.
    EXPECT_EQ("id", std::string(project.GetOwnerProjectFieldName().GetString()));
    EXPECT_EQ("ownerProject_id", std::string(entity.GetOwnerProjectFieldName().GetString()));
    EXPECT_EQ("Project", std::string(project.GetDatabaseEntityName(store).GetString()));
    EXPECT_EQ("Entity", std::string(entity.GetDatabaseEntityName(store).GetString()));

    // Only the row with id 2 is cleared; project 1 keeps its flag.
    project.ResetDirtyFlag(store, 2);
    EXPECT_EQ((std::vector<std::string>{"1|1", "2|0"}),
              store.Db().Rows("SELECT id, tmpDirtyFlag FROM Project ORDER BY id"));
    // A flag already clear stays clear, and a second reset changes nothing.
    entity.ResetDirtyFlag(store, 1);
    // Entities 2 and 4 belong to project 1: the first goes from 1 to 0 and the second was 0
    // already. Entities 1 and 3 belong to project 2 and stay dirty.
    EXPECT_EQ((std::vector<std::string>{"1|1", "2|0", "3|1", "4|0"}),
              store.Db().Rows("SELECT id, tmpDirtyFlag FROM Entity ORDER BY id"));
    entity.ResetDirtyFlag(store, 1);
    EXPECT_EQ((std::vector<std::string>{"1|1", "2|0", "3|1", "4|0"}),
              store.Db().Rows("SELECT id, tmpDirtyFlag FROM Entity ORDER BY id"));
    // Project 1 is still dirty after its entities were reset, so a reset does not spread from one
    // kind to another.
    EXPECT_EQ((std::vector<std::string>{"1|1", "2|0"}),
              store.Db().Rows("SELECT id, tmpDirtyFlag FROM Project ORDER BY id"));

    // A key that is another string with the same text is no key of the store's map.
    const std::string copy = typeid(OrmModel::ProjectModel::Entity).name();
    // The string is declared before the serializer and so outlives it, which the stored pointer
    // requires.
    CKindSerializer lookalike(copy.c_str());
    EXPECT_THROW(lookalike.GetDatabaseEntityName(store), Velkor::CException);
}
