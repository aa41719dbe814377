#pragma once

// Hands each insert, update and delete of a model object to the undo/redo log when recording
// is switched on for the object's project.

namespace Velkor
{
namespace Orm
{
class IOrmObject;
}
} // namespace Velkor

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
    // The model object this behaviour belongs to; raises unless an entity manager owns it.
    Velkor::Orm::IOrmObject& ManagedObject();
    void Notify(int action);
};
} // namespace Logic
