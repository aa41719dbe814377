#pragma once

// Hands each insert, update and delete of a model object to the undo/redo log when recording
// is switched on for the object's project.

namespace Logic
{
class IUndoRedoAble
{
public:
    virtual ~IUndoRedoAble() {}

    void onInsert();
    void onUpdate();
    void onDelete();
    // The id of the project that owns the object (the project's own id for a project), read
    // without loading the project; 0x7FFFFFFE when the link is empty.
    long InternalGetOwnerProjectId();

private:
    void Notify(int action);
};
} // namespace Logic
