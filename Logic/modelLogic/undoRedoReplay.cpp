// Undo and redo: the project's log replayed one store transaction at a time, and the position.

#include "Logic/modelLogic/undoRedoLogic.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMap.h"
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/utility/ormObjectSerializer.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <string>

namespace Logic
{
namespace
{
// Stands for "no transaction" and also serves as the position of a project without a position row,
// so real transaction ids have to stay below it.
const long s_nullTransaction = Velkor::kNullInteger;

using Velkor::Orm::IOrmEntityManager;
using Velkor::Orm::IOrmObject;
using Velkor::Orm::ModelMap::CEntityMap;

// Takes the name that SaveObjectState stored from the map's own GetName; logged rows can be
// replayed only while the model still knows the entity by that name.
const CEntityMap& EntityMapOf(IOrmEntityManager& entityManager, const XString& name)
{
    return entityManager.GetStaticMap().GetModelMap().GetFromGlobalMap<CEntityMap>(name);
}

// The row of that entity with that key, or an empty handle; the handle keeps the object alive.
Velkor::Orm::XOrmObjectBase LoadById(IOrmEntityManager& entityManager, const CEntityMap& map, long id)
{
    Velkor::Orm::IOrmObjectRepository& repository =
        entityManager.GetRepositoriesMap().GetRepositoryInterface(map.GetStaticObjectType());
    repository.SetEntityManager(&entityManager);
    Velkor::Orm::CRepositoryParamList params;
    params.AddParam(Velkor::VariantValue(static_cast<int>(id)));
    return repository.GetByIdParams(params, false);
}

// Sets the replaying flag for one change: the model's hooks neither record nor remove
// dependent objects meanwhile.
class CReplayingScope
{
public:
    // The destructor sets the flag to false instead of restoring an earlier value, so scopes must
    // not be nested: the inner one would end the outer one's protection.
    explicit CReplayingScope(CUndoRedoLogic& logic) : m_logic(logic) { m_logic.SetReplaying(true); }
    ~CReplayingScope() { m_logic.SetReplaying(false); }

private:
    CUndoRedoLogic& m_logic;
};

// Switches the connection's foreign-key checks back on however the replay ends.
class CForeignKeysOff
{
public:
    explicit CForeignKeysOff(Velkor::Database::CConnection& connection) : m_connection(connection)
    {
        m_connection.Exec("PRAGMA foreign_keys = OFF;");
    }
    ~CForeignKeysOff()
    {
        // A destructor that lets an exception out ends the program, so a failure here is
        // swallowed; an exception already on its way from the replay still reaches the caller.
        try
        {
            m_connection.Exec("PRAGMA foreign_keys = ON;");
        }
        catch (...)
        {
        }
    }

private:
    Velkor::Database::CConnection& m_connection;
};
} // namespace

// Reverses SaveObjectToVector: "a&separator;b,,c" gives the three values "a,b", empty and "c".
// Values are assigned by position, so the field order has to be the same as when the text was
// written. An empty text gives one empty value, not none.
bool CUndoRedoLogic::LoadObjectFromVector(IOrmObject* object, const CEntityMap&, XString state)
{
    Velkor::Orm::Utility::TlistObjectFieldValues values;
    const std::string text = state.GetString();
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        XString item(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start).c_str());
        // Restored only after the split; done earlier, a comma inside a value would be taken for a
        // separator.
        item.Replace("&separator;", ",");
        values.push_back(item);
        if (comma == std::string::npos)
            break;
        // After a trailing comma this equals the text's length, where substr still returns an
        // empty string, so the last empty value is kept.
        start = comma + 1;
    }
    return Velkor::Orm::Utility::COrmObjectSerializer::FillObjectFromOrderedList(object, values, 0);
}

// Looks for the nearest logged transaction on one side of the position. With transactions 5, 7 and
// 9 and the position at 7.5, undo finds 7 and redo finds 9. Without a position row the fallback
// lies above the ids, so undo finds 9 and redo finds nothing.
long CUndoRedoLogic::GetNextTransactionForProject(IOrmEntityManager& entityManager, long projectId, bool isUndo)
{
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    connection->QueryFmt("SELECT %ts as TID FROM UndoRedoAction WHERE projectId=%d and transactionId %ts "
                         "IFNULL((SELECT transactionId FROM UndoRedoState WHERE projectId=%d),%d)",
                         XString(isUndo ? "max(transactionId)" : "min(transactionId)"), projectId,
                         XString(isUndo ? "<" : ">"), projectId, s_nullTransaction);
    long transaction = s_nullTransaction;
    if (connection->GetRowsCount() > 0)
    {
        // max and min over no rows still return one row, holding NULL, so the row count alone does
        // not show that nothing was found.
        const XString value = connection->GetRowData(0, "TID");
        if (!value.IsNull())
            transaction = value.AsLong(true);
    }
    VK_TRACE(Velkor::MessageCenter::g_channelTrace,
             "CUndoRedoLogic::GetNextTransactionForProject(project:%d,isUndo:%d) = %d\n", projectId,
             static_cast<int>(isUndo), transaction);
    return transaction;
}

// Runs one step: find the transaction, replay its rows, move the position past it, then tell the
// listeners. A missing step is a normal result and returns false without a signal.
bool CUndoRedoLogic::DoUndoRedo(IOrmEntityManager& entityManager, long projectId, bool isUndo)
{
    if (!IsAllowedUndoRedoForProject(projectId))
        VK_THROW_EXCEPTION_MSG("Project [%d] doesn't have undo/redo turned on", projectId);
    const long transaction = GetNextTransactionForProject(entityManager, projectId, isUndo);
    if (transaction == s_nullTransaction)
        return false;
    ProceedTransactionChanges(entityManager, projectId, transaction, isUndo);
    // Stored only after the replay, so an exception from a change leaves the position where it
    // was. The search below needs the new position, or it would find the same transaction again.
    SaveTransactionCurrentState(entityManager, projectId, transaction, isUndo);
    const bool more = GetNextTransactionForProject(entityManager, projectId, isUndo) != s_nullTransaction;
    // The opposite direction is available without a query, because the transaction just replayed
    // now lies on that side of the position.
    if (isUndo)
        emit onUndoRedoLogChanged(more, true);
    else
        emit onUndoRedoLogChanged(true, more);
    return true;
}

bool CUndoRedoLogic::ProceedTransactionChanges(IOrmEntityManager& entityManager, long projectId, long transactionId,
                                               bool isUndo)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace,
             "CUndoRedoLogic::ProceedTransactionChanges(project:%d,tran:%d,isUndo:%d)\n", projectId, transactionId,
             static_cast<int>(isUndo));
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    // The rows are read on a second connection while the changes run on the main one.
    std::shared_ptr<Velkor::Database::CConnection> reader = connection->DuplicateConnection(false);
    // Undo takes the rows backwards. If a transaction logged a parent first and its child second,
    // undo removes the child before the parent, and redo creates the parent before the child. The
    // state column follows the direction too: the state before the change for undo, the one after
    // it for redo.
    reader->QueryFmt("SELECT objectName,objectId,action,%ts as state \t\t\t\t\t\t\t\t\t\t\tFROM UndoRedoAction WHERE "
                     "projectId=%d and transactionId=%d \t\t\t\t\t\t\t\t\t\t\tORDER BY id %ts",
                     XString(isUndo ? "originalState" : "updatedState"), projectId, transactionId,
                     XString(isUndo ? "DESC" : "ASC"));
    {
        // Each row is flushed on its own, so between two rows a child may briefly refer to a
        // parent that is not there. The inner block ends the guard as soon as the last row is
        // done.
        CForeignKeysOff foreignKeysOff(*connection);
        for (size_t row = 0; row < reader->GetRowsCount(); ++row)
        {
            const XString name = reader->GetRowData(row, "objectName");
            const long id = reader->GetRowData(row, "objectId").AsLong(true);
            const XString action = reader->GetRowData(row, "action");
            const XString state = reader->GetRowData(row, "state");
            VK_TRACE(Velkor::MessageCenter::g_channelTrace,
                     "- CUndoRedoLogic::Change(object:%ts,id:%d,action:%ts-%ts, state:%ts)\n", name, id,
                     XString(isUndo ? "undo" : "redo"), action, state);
            // Undoing an insert is a delete and undoing a delete is an insert; an update stays an
            // update and differs only in the state it gets. Deletes need just the key, so the
            // empty state text on that side of the log does no harm.
            if (action == "insert")
            {
                if (isUndo)
                    ProceedDelete(entityManager, name, id);
                else
                    ProceedInsert(entityManager, name, state);
            }
            else if (action == "update")
                ProceedUpdate(entityManager, name, id, state);
            else if (action == "delete")
            {
                if (isUndo)
                    ProceedInsert(entityManager, name, state);
                else
                    ProceedDelete(entityManager, name, id);
            }
            else
                VK_THROW_EXCEPTION_MSG("Unknown operation [%ts]", action);
        }
    }
    VK_TRACE(Velkor::MessageCenter::g_channelTrace, "CUndoRedoLogic::ProceedTransactionChanges::Done\n");
    return true;
}

// Creates a fresh object of the logged entity, fills it from the state text and persists it; the
// handle holds the object until the method ends.
void CUndoRedoLogic::ProceedInsert(IOrmEntityManager& entityManager, XString objectName, XString state)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace, "-  CUndoRedoLogic::ProceedInsert(obj:%ts,state:%ts)\n", objectName,
             state);
    const CEntityMap& map = EntityMapOf(entityManager, objectName);
    IOrmObject* object = entityManager.GetObjectFactory().CreateOrmObject(map.GetStaticObjectType());
    Velkor::Orm::XOrmObjectBase handle;
    handle.Attach(object);
    LoadObjectFromVector(object, map, state);
    // Opened before Persist and closed after Flush, so that hooks running at either point see the
    // flag.
    CReplayingScope replaying(*this);
    entityManager.Persist(object);
    entityManager.Flush();
}

// Loads the stored object by key and overwrites its fields with the whole logged state, not just
// the fields that changed.
void CUndoRedoLogic::ProceedUpdate(IOrmEntityManager& entityManager, XString objectName, long objectId, XString state)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace, "-  CUndoRedoLogic::ProceedUpdate(obj:%ts, id:%d, state:%ts)\n",
             objectName, objectId, state);
    const CEntityMap& map = EntityMapOf(entityManager, objectName);
    Velkor::Orm::XOrmObjectBase handle = LoadById(entityManager, map, objectId);
    IOrmObject* object = handle.GetPtr();
    // A row that no longer exists is skipped, and the rest of the transaction is still replayed.
    if (!object)
        return;
    LoadObjectFromVector(object, map, state);
    CReplayingScope replaying(*this);
    entityManager.Persist(object);
    entityManager.Flush();
}

// Loads the object first because the entity manager removes objects, not keys; if the row is
// already gone there is nothing to do.
void CUndoRedoLogic::ProceedDelete(IOrmEntityManager& entityManager, XString objectName, long objectId)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace, "-  CUndoRedoLogic::ProceedDelete(obj:%ts, id:%d)\n", objectName,
             objectId);
    const CEntityMap& map = EntityMapOf(entityManager, objectName);
    Velkor::Orm::XOrmObjectBase handle = LoadById(entityManager, map, objectId);
    IOrmObject* object = handle.GetPtr();
    if (!object)
        return;
    CReplayingScope replaying(*this);
    entityManager.Remove(object);
    entityManager.Flush();
}

bool CUndoRedoLogic::SaveTransactionCurrentState(IOrmEntityManager& entityManager, long projectId, long transactionId,
                                                 bool isUndo)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace,
             "CUndoRedoLogic::SaveTransactionCurrentState(project:%d,transaction:%d,isUndo:%d)\n", projectId,
             transactionId, static_cast<int>(isUndo));
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    // Without a position row the project stands at the end of its log: everything can be undone
    // and nothing redone.
    if (transactionId == s_nullTransaction)
    {
        connection->ExecFmt("DELETE FROM UndoRedoState WHERE projectId=%d", projectId);
        return true;
    }
    // The half step puts the position between ids: undoing 7 stores 6.5, so 7 is the next redo,
    // and redoing it stores 7.5, so 7 is the next undo. The strict comparisons in
    // GetNextTransactionForProject then never meet an equal id.
    const double position = static_cast<double>(transactionId) + (isUndo ? -0.5 : 0.5);
    // The shortest exact form keeps the half. The default six digits would turn 1234567.5 into
    // 1.23457e+06 and move the position. The number needs a dot, since SQL would read a comma as
    // the start of another value.
    const XString text(
        QString::number(position, 'g', QLocale::FloatingPointShortest).replace(',', '.').toUtf8().constData());
    // REPLACE overwrites the old position only if projectId is a unique key of the table;
    // otherwise rows would pile up.
    connection->ExecFmt("REPLACE INTO UndoRedoState(projectId,transactionId) VALUES (%d,%ts)", projectId, text);
    return true;
}

void CUndoRedoLogic::ResetUndoRedo(IOrmEntityManager& entityManager, long projectId)
{
    entityManager.GetDatabaseConnection()->ExecFmt("DELETE FROM UndoRedoAction where projectId=%d", projectId);
    emit onUndoRedoLogChanged(false, false);
}

void CUndoRedoLogic::UpdateUndoRedoState(IOrmEntityManager& entityManager, long projectId)
{
    // A project that is switched off is reported as having no steps, where DoUndoRedo would raise
    // an exception.
    if (!IsAllowedUndoRedoForProject(projectId))
    {
        emit onUndoRedoLogChanged(false, false);
        return;
    }
    const bool back = GetNextTransactionForProject(entityManager, projectId, true) != s_nullTransaction;
    const bool forward = GetNextTransactionForProject(entityManager, projectId, false) != s_nullTransaction;
    emit onUndoRedoLogChanged(back, forward);
}
} // namespace Logic
