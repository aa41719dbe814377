#include "Logic/modelLogic/modelLogicHooks.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "Logic/modelLogic/namespaceLogic.h"
#include "Logic/modelLogic/undoRedoLogic.h"

namespace Logic
{
namespace
{
class CModelLogicHooks : public OrmModel::IModelHooks
{
public:
    void OnModuleNamespace(OrmModel::CModule* module, int action) override
    {
        CNamespaceLogic::onModuleNamespace(module, static_cast<TenmNamespaceAction>(action));
    }
    void OnRegionNamespace(OrmModel::CRegion* region, int action) override
    {
        CNamespaceLogic::onRegionNamespace(region, static_cast<TenmNamespaceAction>(action));
    }
    void OnEntityNamespace(OrmModel::CEntity* entity, int action) override
    {
        CNamespaceLogic::onEntityNamespace(entity, static_cast<TenmNamespaceAction>(action));
    }
    void OnCollectionNamespace(OrmModel::CCollection* collection, int action) override
    {
        CNamespaceLogic::onCollectionNamespace(collection, static_cast<TenmNamespaceAction>(action));
    }
    void OnUniversalObjectNamespace(OrmModel::CUniversalObject* object, int action) override
    {
        CNamespaceLogic::onUniversalObjectNamespace(object, static_cast<TenmNamespaceAction>(action));
    }
    bool IsUndoRedoRecordingFor(long projectId) override
    {
        return CUndoRedoLogic::Instance().IsAllowedUndoRedoForProject(projectId);
    }
    bool IsUndoRedoRecordingAny() override { return CUndoRedoLogic::Instance().IsAllowedUndoRedoForAnyProject(); }
    bool IsUndoRedoReplaying() override { return CUndoRedoLogic::Instance().IsReplaying(); }
    void SaveUndoRedoObjectState(Velkor::Orm::IOrmObject* object, long projectId, int action) override
    {
        CUndoRedoLogic::Instance().SaveObjectState(object, projectId,
                                                   static_cast<CUndoRedoLogic::TenmActionType>(action));
    }
};
} // namespace

void InstallModelHooks()
{
    static CModelLogicHooks hooks;
    OrmModel::SetModelHooks(&hooks);
}
} // namespace Logic
