#pragma once

// Values computed during a load go back into the model store: the missing visual values are
// collected per column and value and run as one batch of update statements per commit, and the
// arranged boxes' geometry goes into their rows or through their model objects.

#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerCore.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Diagram
{
class CObject;
}
namespace Velkor
{
namespace Database
{
class CSqliteConnection;
}
} // namespace Velkor

namespace Logic
{

class CDiagramSerializerFixMissingValues
{
public:
    explicit CDiagramSerializerFixMissingValues(Velkor::Orm::IOrmEntityManager& entityManager);
    // Drops what was not committed.
    ~CDiagramSerializerFixMissingValues() = default;

    // Queues the value of the field (a schema field key) for the row; the value is quoted by the
    // store's engine. A later value for the same row and field replaces the earlier one.
    void AddMissingValue(Velkor::Orm::StaticObjectType field, long id, XString value);
    // Runs the queued statements in one call and empties the queue; nothing to run, no call.
    void CommitAllFixes();

    // One statement per column and value, in the order they were first queued, the rows in the
    // order queued (at most kIdsPerStatement rows a statement).
    XString GetPendingScript() const;

    static constexpr size_t kIdsPerStatement = 500;

private:
    // Table and column of a field key, read from the schema map once per key.
    struct stTarget
    {
        XString table;
        XString column;
    };
    // The rows of one column that get one value.
    struct stGroup
    {
        const stTarget* target;
        XString literal;
        std::vector<long> ids;
    };
    const stTarget& TargetOf(Velkor::Orm::StaticObjectType field);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    std::map<Velkor::Orm::StaticObjectType, stTarget> m_targets;
    std::vector<stGroup> m_groups;
    // (target, literal) and (target, row) to their group.
    std::map<std::pair<const stTarget*, std::string>, size_t> m_groupOf;
    std::map<std::pair<const stTarget*, long>, size_t> m_rowGroup;
};

// The arranged place and size of boxes whose model objects are not in memory, written straight
// into their rows: the six geometry columns and the dirty mark that an update through the model
// object writes, one prepared statement per table, and the owner project marked modified once as
// that update marks it. Only on a SQLite store while no project records undo steps; elsewhere
// (and for a box of the project's own kind or one whose model object is held) nothing is queued.
class CDiagramSerializerRowGeometry
{
public:
    explicit CDiagramSerializerRowGeometry(Velkor::Orm::IOrmEntityManager& entityManager);

    // Queues the row of the object (of the project) when it can be written straight.
    bool Queue(Diagram::CObject* object, long projectId);
    bool IsEmpty() const { return m_order.empty(); }
    // Writes the queued rows and empties the queue; returns the objects whose rows the store
    // lacks (nothing is written for them), table by table in the order queued.
    std::vector<Diagram::CObject*> Write();

private:
    struct stTable
    {
        XString sql;
        Velkor::Orm::IOrmObjectRepository* repository = nullptr;
        Velkor::Orm::StaticObjectType uidIndex = nullptr;
        struct stRow
        {
            Diagram::CObject* object;
            long projectId;
            stBoxGeometry geometry;
        };
        std::vector<stRow> rows;
    };
    stTable* TableOf(Velkor::Orm::StaticObjectType type);
    void MarkProjectModified(long projectId);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    Velkor::Database::CSqliteConnection* m_connection = nullptr;
    std::map<Velkor::Orm::StaticObjectType, stTable, std::less<const void*>> m_tables;
    // The tables in the order of their first row.
    std::vector<stTable*> m_order;
};

// Writes a diagram object's geometry or new parent into its model object through the
// serializer of its kind; the caller flushes.
class CDiagramSerializerSave : public CDiagramSerializerCore
{
public:
    explicit CDiagramSerializerSave(Velkor::Orm::IOrmEntityManager& entityManager);

    void StoreRearrangedObjectInfo(Diagram::CObject* object);
    // The same with the object's model object at hand (not empty).
    void StoreRearrangedObjectInfo(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase modelObject);
    void StoreObjectParentChange(Diagram::CObject* object);
};

} // namespace Logic
