#pragma once

// The undo/redo log of model changes, kept per project in the store's tables UndoRedoAction
// and UndoRedoState. Recording runs only for projects switched on with TurnUndoRedoOnOff.

#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <QObject>

#include <map>

namespace Logic
{
class CUndoRedoLogic : public QObject
{
    Q_OBJECT

public:
    enum TenmActionType
    {
        enmActionInsert = 0,
        enmActionUpdate = 1,
        enmActionDelete = 2
    };

    // The process-wide log, made on first use (and made again when used after process exit
    // destroyed it).
    static CUndoRedoLogic& Instance();

    void TurnUndoRedoOnOff(long projectId, bool on);
    bool IsAllowedUndoRedoForProject(long projectId) const;
    bool IsAllowedUndoRedoForAnyProject() const { return !m_projects.empty(); }

    // True only while the log applies one recorded change.
    bool IsReplaying() const { return m_replaying; }
    void SetReplaying(bool replaying) { m_replaying = replaying; }

    // Records the object's state after the change (insert, update) and before it (update,
    // delete) as one UndoRedoAction row of the current store transaction.
    void SaveObjectState(Velkor::Orm::IOrmObject* object, long projectId, TenmActionType action);

    // Undo (isUndo) or redo of the next transaction of the project's log; false when there is
    // none. Raises for a project that is not switched on.
    bool DoUndoRedo(Velkor::Orm::IOrmEntityManager& entityManager, long projectId, bool isUndo);
    // Empties the project's log (the position row stays).
    void ResetUndoRedo(Velkor::Orm::IOrmEntityManager& entityManager, long projectId);
    // Tells the listeners whether an undo and a redo step are available.
    void UpdateUndoRedoState(Velkor::Orm::IOrmEntityManager& entityManager, long projectId);
    // The transaction that undo or redo would replay next, or 0x7FFFFFFE.
    long GetNextTransactionForProject(Velkor::Orm::IOrmEntityManager& entityManager, long projectId, bool isUndo);
    bool ProceedTransactionChanges(Velkor::Orm::IOrmEntityManager& entityManager, long projectId, long transactionId,
                                   bool isUndo);
    bool SaveTransactionCurrentState(Velkor::Orm::IOrmEntityManager& entityManager, long projectId, long transactionId,
                                     bool isUndo);
    void ProceedInsert(Velkor::Orm::IOrmEntityManager& entityManager, XString objectName, XString state);
    void ProceedUpdate(Velkor::Orm::IOrmEntityManager& entityManager, XString objectName, long objectId, XString state);
    void ProceedDelete(Velkor::Orm::IOrmEntityManager& entityManager, XString objectName, long objectId);

    static XString SaveObjectToVector(Velkor::Orm::IOrmObject* object, const Velkor::Orm::ModelMap::CEntityMap& map,
                                      bool current);
    static long SaveObjectPkToLong(Velkor::Orm::IOrmObject* object);
    // Fills the object from a state text of SaveObjectToVector.
    static bool LoadObjectFromVector(Velkor::Orm::IOrmObject* object, const Velkor::Orm::ModelMap::CEntityMap& map,
                                     XString state);

    ~CUndoRedoLogic() override;

signals:
    void onUndoRedoLogChanged(bool bEnableBack, bool bEnableForward);

private:
    CUndoRedoLogic();
    bool ResetTransactionChangesFromCurrentPoint(Velkor::Orm::IOrmObject* object, long projectId);

    std::map<long long, bool> m_projects;
    bool m_replaying;
};
} // namespace Logic
