#pragma once

// Values computed during a load go back into the model store: the missing visual values are
// collected as update statements and run in one batch per commit.

#include "Logic/diagramLogic/diagramSerializerCore.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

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
    // store's engine.
    void AddMissingValue(Velkor::Orm::StaticObjectType field, long id, XString value);
    // Runs the queued statements in one call and empties the queue; nothing to run, no call.
    void CommitAllFixes();

    const XString& GetPendingScript() const { return m_sScript; }

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    XString m_sScript;
};

// Writes a diagram object's geometry or new parent into its model object through the
// serializer of its kind; the caller flushes.
class CDiagramSerializerSave : public CDiagramSerializerCore
{
public:
    explicit CDiagramSerializerSave(Velkor::Orm::IOrmEntityManager& entityManager);

    void StoreRearrangedObjectInfo(Diagram::CObject* object);
    void StoreObjectParentChange(Diagram::CObject* object);
};

} // namespace Logic
