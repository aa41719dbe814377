/*
 * Forwards plain function calls to the one CUndoRedoLogic instance; the action number is cast as
 * it is, so it has to match the values of TenmActionType.
 */
#include "Logic/modelLogic/undoRedoRecording.h"

#include "Logic/modelLogic/undoRedoLogic.h"

namespace Logic
{
bool IsUndoRedoRecordingFor(long projectId)
{
    return CUndoRedoLogic::Instance().IsAllowedUndoRedoForProject(projectId);
}

bool IsUndoRedoReplaying()
{
    return CUndoRedoLogic::Instance().IsReplaying();
}

void SaveUndoRedoObjectState(Velkor::Orm::IOrmObject* object, long projectId, int action)
{
    CUndoRedoLogic::Instance().SaveObjectState(object, projectId, static_cast<CUndoRedoLogic::TenmActionType>(action));
}
} // namespace Logic
