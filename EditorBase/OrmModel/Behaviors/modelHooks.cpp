#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

#include <atomic>

namespace OrmModel
{
namespace
{
std::atomic<IModelHooks*> g_hooks{nullptr};
} // namespace

void SetModelHooks(IModelHooks* hooks)
{
    g_hooks.store(hooks);
}

IModelHooks* GetModelHooks()
{
    return g_hooks.load();
}

bool IsUndoRedoReplaying()
{
    IModelHooks* hooks = g_hooks.load();
    return hooks && hooks->IsUndoRedoReplaying();
}
} // namespace OrmModel
