#pragma once

// What the model classes' hooks ask of the model logic above them: the namespace rules and the
// undo/redo log. The model logic implements it and installs it at start-up
// (Logic::InstallModelHooks, Logic/modelLogic/modelLogicHooks.h); without hooks a namespace
// hook does nothing and nothing is recorded.

namespace Velkor
{
namespace Orm
{
class IOrmObject;
}
} // namespace Velkor

namespace OrmModel
{
class CModule;
class CRegion;
class CEntity;
class CCollection;
class CUniversalObject;

class IModelHooks
{
public:
    virtual ~IModelHooks() = default;
    // The namespace rules on insert (0), update (1) and a change of an enclosing namespace (2).
    virtual void OnModuleNamespace(CModule* module, int action) = 0;
    virtual void OnRegionNamespace(CRegion* region, int action) = 0;
    virtual void OnEntityNamespace(CEntity* entity, int action) = 0;
    virtual void OnCollectionNamespace(CCollection* collection, int action) = 0;
    virtual void OnUniversalObjectNamespace(CUniversalObject* object, int action) = 0;
    // Whether recording is switched on for the project; for any project.
    virtual bool IsUndoRedoRecordingFor(long projectId) = 0;
    virtual bool IsUndoRedoRecordingAny() = 0;
    // Whether the log is replaying one recorded change right now.
    virtual bool IsUndoRedoReplaying() = 0;
    // The log's SaveObjectState (action 0 insert, 1 update, 2 delete).
    virtual void SaveUndoRedoObjectState(Velkor::Orm::IOrmObject* object, long projectId, int action) = 0;
};

// Installs the hooks (the caller keeps them alive; null removes them).
void SetModelHooks(IModelHooks* hooks);
// The installed hooks, or null.
IModelHooks* GetModelHooks();
// Whether the undo/redo log is replaying a recorded change (false without hooks).
bool IsUndoRedoReplaying();
} // namespace OrmModel
