/*
 * Writes changes of model objects into the project's log and hands out the process-wide instance
 * that does so. SaveObjectState is the way in: it filters out changes that are not to be logged,
 * turns the object's loaded and current field values into two state texts, drops the redo steps
 * beyond the current position and inserts one row. The project has to be switched on first and a
 * store transaction has to be open, because the transaction's id groups the rows that are later
 * replayed together.
 */
#include "Logic/modelLogic/undoRedoLogic.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/utility/ormObjectSerializer.h"

#include <memory>
#include <vector>

namespace Logic
{
namespace
{
const long NullInteger = Velkor::kNullInteger;

// These words are stored in the action column and ProceedTransactionChanges compares them
// literally, so changing one would break the replay of rows already logged.
const char* ActionWord(CUndoRedoLogic::TenmActionType action)
{
    switch (action)
    {
    case CUndoRedoLogic::enmActionInsert: return "insert";
    case CUndoRedoLogic::enmActionUpdate: return "update";
    default: return "delete";
    }
}

// The log's holder: destroyed at process exit, made again when asked for after that.
struct CUndoRedoLogicHolder
{
    std::unique_ptr<CUndoRedoLogic> logic;
    // Static, so it can still be read once the holder itself is gone.
    static bool destroyed;
    ~CUndoRedoLogicHolder() { destroyed = true; }
};
bool CUndoRedoLogicHolder::destroyed = false;
} // namespace

CUndoRedoLogic::CUndoRedoLogic() : m_replaying(false) {}

CUndoRedoLogic::~CUndoRedoLogic() = default;

CUndoRedoLogic& CUndoRedoLogic::Instance()
{
    static CUndoRedoLogicHolder holder;
    // Tested before the holder is touched, because its pointer must not be used after its
    // destructor has run.
    if (CUndoRedoLogicHolder::destroyed)
    {
        // After process exit destroyed the log: a new one, never destroyed again.
        static CUndoRedoLogic* phoenix = new CUndoRedoLogic();
        return *phoenix;
    }
    if (!holder.logic)
        holder.logic.reset(new CUndoRedoLogic());
    return *holder.logic;
}

void CUndoRedoLogic::TurnUndoRedoOnOff(long projectId, bool on)
{
    // The presence of the key is the switch, not the stored bool, so switching off has to erase
    // the entry.
    if (on)
        m_projects[projectId] = true;
    else
        m_projects.erase(projectId);
}

bool CUndoRedoLogic::IsAllowedUndoRedoForProject(long projectId) const
{
    return m_projects.find(projectId) != m_projects.end();
}

// Joins the field values with commas in the serializer's order, without field names, so
// LoadObjectFromVector can match them by position only. The values "a,b", null and "c" become
// "a&separator;b,,c": the null keeps its place as empty text.
XString CUndoRedoLogic::SaveObjectToVector(Velkor::Orm::IOrmObject* object,
                                           const Velkor::Orm::ModelMap::CEntityMap& map, bool current)
{
    Velkor::Orm::Utility::TlistObjectFieldValues values;
    Velkor::Orm::Utility::COrmObjectSerializer::SerializeObjectFieldValuesToList(
        map, object, values, current ? Velkor::Orm::SerializationCurrent : Velkor::Orm::SerializationLoaded, 0);
    XString result("");
    for (const XString& value : values)
    {
        XString item(value.IsNull() ? XString("") : value);
        item.Replace(",", "&separator;");
        result += item;
        result += ",";
    }
    // The loop puts a comma after each value; leaving the last one would make the reader see one
    // extra empty value.
    if (!result.IsEmpty())
        result.Delete(result.GetLength() - 1, 1);
    return result;
}

long CUndoRedoLogic::SaveObjectPkToLong(Velkor::Orm::IOrmObject* object)
{
    return Velkor::Orm::Utility::COrmObjectSerializer::SerializeObjectPkToHash(object,
                                                                               Velkor::Orm::SerializationCurrent)
        .AsLong(true);
}

// With the position at 6.5, transactions 7 and above are deleted and 6 stays. Without a position
// row the subquery gives NULL, the comparison matches nothing and no action is lost. The position
// goes second because the first statement still reads it.
bool CUndoRedoLogic::ResetTransactionChangesFromCurrentPoint(Velkor::Orm::IOrmObject* object, long projectId)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace,
             "CUndoRedoLogic::ResetTransactionChangesFromCurrentPoint(project:%d)\n", projectId);
    Velkor::Database::CConnection* connection = object->GetOwnerEntityManager()->GetDatabaseConnection();
    return connection->ExecFmt("DELETE FROM UndoRedoAction WHERE projectId=%d and transactionId > (SELECT "
                               "transactionId FROM UndoRedoState where projectId = %d);\nDELETE FROM UndoRedoState "
                               "WHERE projectId=%d",
                               projectId, projectId, projectId);
}

void CUndoRedoLogic::SaveObjectState(Velkor::Orm::IOrmObject* object, long projectId, TenmActionType action)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't save state of NULL object");
    // Replay persists objects too; logging those changes would turn an undo into a new step and
    // wipe the redo steps.
    if (m_replaying)
        return;
    Velkor::Orm::IOrmEntityManager* manager = object->GetOwnerEntityManager();
    if (!manager)
        VK_THROW_EXCEPTION_MSG("Can't save state of object without attached Entity manager");
    if (manager->GetObjectState(object) == Velkor::Orm::ObjectStateNew)
        return;
    if (!IsAllowedUndoRedoForProject(projectId))
        VK_THROW_EXCEPTION_MSG("Project [%d] doesn't have undo/redo turned on", projectId);

    const Velkor::Orm::ModelMap::CEntityMap& map =
        manager->GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(object->GetStaticObjectType());
    const long objectId = SaveObjectPkToLong(object);
    XString updated("");
    XString original("");
    // An insert has no earlier state and a delete no later one; that side stays empty text.
    if (action != enmActionDelete)
        updated = SaveObjectToVector(object, map, true);
    if (action != enmActionInsert)
        original = SaveObjectToVector(object, map, false);
    // An update that changes no field value would otherwise cost the user the redo steps for an
    // undo step without effect.
    if (action == enmActionUpdate && original == updated)
        return;

    Velkor::Database::CConnection* connection = manager->GetDatabaseConnection();
    const long transactionId = connection->GetMainTransactionId();
    if (transactionId == NullInteger)
        VK_THROW_EXCEPTION_MSG("Object save isn't proceed inside the transaction");
    VK_TRACE(Velkor::MessageCenter::g_channelTrace,
             "CUndoRedoLogic::SaveObjectState(trans:%d,object:%ts,id:%d,action:%ts, state:%ts/%ts\n", transactionId,
             map.GetName(), objectId, ActionWord(action), original, updated);

    // Has to run before the insert: with the position at 6.5, a new row of transaction 9 would be
    // deleted as well.
    ResetTransactionChangesFromCurrentPoint(object, projectId);
    const std::vector<XString> values = {
        XString(objectId), map.GetName(), XString(transactionId), XString(projectId), XString(ActionWord(action)),
        original,          updated};
    connection->ExecBound("INSERT INTO UndoRedoAction "
                          "(objectId,objectName,transactionId,projectId,action,originalState,updatedState) "
                          "VALUES (?,?,?,?,?,?,?)",
                          values);
    emit onUndoRedoLogChanged(true, false);
}
} // namespace Logic
