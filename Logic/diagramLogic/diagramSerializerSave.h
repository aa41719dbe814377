#pragma once

// Values computed during a load go back into the model store: the missing visual values are
// collected per column and value and run as one batch of update statements per commit.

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
