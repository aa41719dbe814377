#pragma once

// What the model classes' hooks ask of the undo/redo log, without its Qt side.

namespace Velkor
{
namespace Orm
{
class IOrmObject;
}
} // namespace Velkor

namespace Logic
{
// Whether recording is switched on for the project.
bool IsUndoRedoRecordingFor(long projectId);
// Whether the log is replaying one recorded change right now.
bool IsUndoRedoReplaying();
// The log's SaveObjectState (action 0 insert, 1 update, 2 delete).
void SaveUndoRedoObjectState(Velkor::Orm::IOrmObject* object, long projectId, int action);
} // namespace Logic
