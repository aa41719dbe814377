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

    // One statement for the rows of a table that get the same values, the columns in the order
    // each row first got them, in the order of the rows first queued (at most kIdsPerStatement
    // rows a statement, in the order queued).
    XString GetPendingScript() const;

    static constexpr size_t kIdsPerStatement = 500;

private:
    // The column of a field key, read from the schema map once per key: its name, and the
    // numbers of its table and of the column among those seen.
    struct stTarget
    {
        XString name;
        int table;
        int column;
    };
    // One queued value of a row: its field, the number of its text, the row's value before it.
    struct stCell
    {
        const stTarget* target;
        int text;
        int previous;
    };
    // A queued row: its table's number, its id, its last value (-1: none).
    struct stRow
    {
        int table;
        long id;
        int last;
    };
    const stTarget& TargetOf(Velkor::Orm::StaticObjectType field);
    // The row's values in the order their columns were first queued.
    void CellsOf(const stRow& row, std::vector<const stCell*>& cells) const;

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    std::map<Velkor::Orm::StaticObjectType, stTarget> m_targets;
    std::vector<XString> m_tables;
    std::map<std::string, int> m_tableOf;
    std::map<std::pair<int, std::string>, int> m_columnOf;
    // The value texts, each once.
    std::vector<XString> m_literals;
    std::map<std::string, int> m_literalOf;
    // The rows in the order first queued, (table, row) to its place there, and their values.
    std::vector<stRow> m_rows;
    std::map<std::pair<int, long>, size_t> m_rowOf;
    std::vector<stCell> m_cells;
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
