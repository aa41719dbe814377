#pragma once

// The frame of the model classes placed in a module, and there in one of its regions or in none.

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
template <class TBase>
class CPlacedModelObject : public CAttributableModelObject<TBase>
{
public:
    // Gives the object the module's owner project, then sets the link.
    void SetModule(XModule module);
    // The region, else the module.
    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // The namespace this object's local namespace hangs under: the region's, else the module's.
    virtual XString GetParentNamespace();
    // A pasted copy is placed anew.
    void onObjectDuplicated() override;
};

// The frame of the placed classes with a namespace of their own (entities, collections,
// universal objects): their namespace rules run after the modified mark, through the model
// hook given.
template <class TBase, class TSelf, void (IModelHooks::*Hook)(TSelf*, int)>
class CNamespacedModelObject : public CPlacedModelObject<TBase>
{
protected:
    TenmNamespaceHookOrder GetNamespaceHookOrder() const override { return enmNamespaceHookAfterModifiedMark; }
    void ApplyNamespaceLogic(int action) override
    {
        if (IModelHooks* hooks = GetModelHooks())
            (hooks->*Hook)(static_cast<TSelf*>(this), action);
    }
};
} // namespace OrmModel
