/*
 * Checks the static registry that CDiagramSerializerCore keeps: which keys it knows, which child
 * kinds each serializer names and in what order, and which rows a serializer's query selects. Each
 * test first constructs a core on a store and then uses the static lookup. Keys are type name
 * pointers matched by address, while the expected child lists are written as text, so the helpers
 * here translate between the two.
 */
#include "Logic/diagramLogic/diagramObjectTypeTranslator.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerCore.h"

#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "storeEntityManager.h"
#include "testing/vkTestExceptions.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using Logic::CDiagramSerializerCore;
using Logic::CDiagramSerializerObjectBase;

namespace
{
// Returns the child keys as text in the order the serializer lists them. The lookup must use the
// original pointer, because a copy in a std::string has another address and would not be found;
// for an unregistered key the lookup itself raises.
std::vector<std::string> Children(CDiagramSerializerObjectBase* serializer)
{
    std::list<const char*> keys;
    serializer->FillListOfChildSerializers(keys);
    std::vector<std::string> names;
    for (const char* key : keys)
    {
        // Every child key is a registered key, found by its address.
        EXPECT_NE(nullptr, CDiagramSerializerCore::GetSerializerForObject(key)) << key;
        names.push_back(key);
    }
    return names;
}

// Builds the type name as the Itanium C++ ABI used by GCC and Clang mangles it, each part preceded
// by its length: Key("Entity") gives "N8OrmModel12ProjectModel6EntityE". Compilers with another
// naming scheme would not match.
std::string Key(const char* name)
{
    return std::string("N8OrmModel12ProjectModel") + std::to_string(std::string(name).size()) + name + "E";
}
} // namespace

// Seventeen comes from the 17 diagram types less the index, which makes 16, plus the key for
// inherited fields.
TEST(DiagramSerializerRegistry, CoresShareOneRegistryOfSeventeenKeys)
{
    DiagramLogicTest::CStoreEntityManager store;
    CDiagramSerializerCore first(store);
    const char* entityKey = typeid(OrmModel::ProjectModel::Entity).name();
    CDiagramSerializerObjectBase* entity = CDiagramSerializerCore::GetSerializerForObject(entityKey);
    // Neither a second core nor another explicit init may replace the serializers: a pointer taken
    // earlier has to stay the registered one.
    CDiagramSerializerCore second(store);
    CDiagramSerializerCore::InitObjectSerializers();
    EXPECT_EQ(entity, CDiagramSerializerCore::GetSerializerForObject(entityKey));

    // The diagram types' keys, the index's aside, and the inherited fields' key.
    for (int type = 1; type <= 17; ++type)
    {
        const char* key = Logic::CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(type);
        // Type 6 is the index. The translator knows its key but no serializer is registered for
        // it, so the lookup must raise and name that key.
        if (type == 6)
        {
            EXPECT_EQ("ORM object type [" + Key("Index") + "] isn't registered in map of serialization objects",
                      VkTest::MessageOf([&] { CDiagramSerializerCore::GetSerializerForObject(key); }));
            continue;
        }
        // The serializer found must report the very pointer it was looked up with, not merely
        // equal text.
        EXPECT_EQ(static_cast<const void*>(key),
                  static_cast<const void*>(CDiagramSerializerCore::GetSerializerForObject(key)->GetEntityType()))
            << type;
    }
    // Here the registry key and the entity type differ: the serializer is found under
    // VirtualDerivedField but reports Field as its type. Code that goes back from GetEntityType to
    // the registry would thus reach the serializer of plain fields.
    CDiagramSerializerObjectBase* inherited =
        CDiagramSerializerCore::GetSerializerForObject(typeid(Logic::CustomSerializers::VirtualDerivedField).name());
    EXPECT_EQ(static_cast<const void*>(typeid(OrmModel::ProjectModel::Field).name()),
              static_cast<const void*>(inherited->GetEntityType()));
    EXPECT_NE(inherited, CDiagramSerializerCore::GetSerializerForObject(typeid(OrmModel::ProjectModel::Field).name()));

    // Another string with the same text is another key.
    const std::string copy = entityKey;
    EXPECT_EQ("ORM object type [" + Key("Entity") + "] isn't registered in map of serialization objects",
              VkTest::MessageOf([&] { CDiagramSerializerCore::GetSerializerForObject(copy.c_str()); }));
}

// The lists are compared as ordered vectors, so moving a child kind to another place fails just as
// leaving it out does.
TEST(DiagramSerializerRegistry, TheSerializerTreeInLoadOrder)
{
    DiagramLogicTest::CStoreEntityManager store;
    CDiagramSerializerCore core(store);
    auto serializerOf = [](const char* key) { return CDiagramSerializerCore::GetSerializerForObject(key); };
    EXPECT_EQ((std::vector<std::string>{Key("Module")}),
              Children(serializerOf(typeid(OrmModel::ProjectModel::Project).name())));
    EXPECT_EQ((std::vector<std::string>{Key("Region"), Key("Comment"), Key("UniversalObject"), Key("Entity"),
                                        Key("Collection"), Key("Association"), Key("AssociationCollection"),
                                        Key("ManyToManyAssociation"), Key("InheritanceChild"), Key("Embedded"),
                                        Key("EmbeddedCollection")}),
              Children(serializerOf(typeid(OrmModel::ProjectModel::Module).name())));
    // Inherited fields come ahead of the entity's own fields, each with a serializer of its own.
    EXPECT_EQ((std::vector<std::string>{typeid(Logic::CustomSerializers::VirtualDerivedField).name(), Key("Field")}),
              Children(serializerOf(typeid(OrmModel::ProjectModel::Entity).name())));
    // Fields name no children, so a descent through the tree ends here.
    EXPECT_TRUE(Children(serializerOf(typeid(OrmModel::ProjectModel::Field).name())).empty());
}

TEST(DiagramSerializerRegistry, StandInQueriesReadTheKindsRowsOfTheProject)
{
    DiagramLogicTest::CStoreEntityManager store;
    // Entity 201 is clean and 202 dirty, both in project 1; 203 is dirty but belongs to project 2.
    store.Exec({
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) VALUES (1, "
        "'A', 'A', 201, 'e1', 1, 1, 0)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) VALUES (2, "
        "'B', 'B', 202, 'e2', 1, 1, 1)",
        "INSERT INTO Entity (id, localName, name, uid, uuid, module_id, ownerProject_id, tmpDirtyFlag) VALUES (3, "
        "'C', 'C', 203, 'e3', 1, 2, 1)",
    });
    CDiagramSerializerCore core(store);
    CDiagramSerializerObjectBase* entity =
        CDiagramSerializerCore::GetSerializerForObject(typeid(OrmModel::ProjectModel::Entity).name());
    // Each call takes a new builder, so the conditions of the first query cannot carry over into
    // the second.
    auto uids = [&](bool onlyDirty) {
        Velkor::Orm::CQueryBuilder builder = store.GetQueryBuilder();
        entity->ConstructQuery(builder, 1, onlyDirty);
        Velkor::Orm::XArrayResult result = Velkor::Orm::CQuery(builder).GetArrayResult(0x7FFFFFFE);
        std::vector<std::string> found;
        for (size_t r = 0; r < result->GetRowsCount(); ++r)
            found.push_back(result->GetRowData(r, "uid").GetString());
        return found;
    };
    // Without the dirty filter both entities of project 1 are read; 203 stays out because of its
    // project.
    EXPECT_EQ((std::vector<std::string>{"201", "202"}), uids(false));
    // The dirty filter is added to the project filter and does not replace it: 201 drops out as
    // clean, and 203 is still excluded.
    EXPECT_EQ((std::vector<std::string>{"202"}), uids(true));
}
