#pragma once

// What every project-model class adds over its generated base: a uid and a uuid at
// construction, the dirty and modified marks and the undo/redo records of its hooks, its owner
// project, its uid and uuid through the behaviour interfaces. A class adds its parent setter,
// its direct parent (VK_MODEL_PARENT_LINK writes both for a single link), its label and, where
// it has one, its namespace hook.

#include "EditorBase/OrmModel/Behaviors/iModelDiagramObject.h"
#include "EditorBase/OrmModel/Behaviors/iModelObjectCopyPasteable.h"
#include "EditorBase/OrmModel/Behaviors/iModificable.h"
#include "EditorBase/OrmModel/Behaviors/iOrmAttributable.h"
#include "EditorBase/OrmModel/Behaviors/iOwnerProject.h"
#include "EditorBase/OrmModel/Behaviors/iUndoRedoAble.h"
#include "EditorBase/OrmModel/Behaviors/iUniqueProjectNumber.h"
#include "EditorBase/OrmModel/ormModelHandles.h"

namespace OrmModel
{
// Where a class's namespace hook runs in its insert hook, against the modified mark.
enum TenmNamespaceHookOrder
{
    enmNamespaceHookNone = 0,
    enmNamespaceHookBeforeModifiedMark = 1,
    enmNamespaceHookAfterModifiedMark = 2
};

template <class TBase>
class CModelObjectFrame : public TBase,
                          public Logic::IUniqueProjectNumber,
                          public Logic::IModelDiagramObject,
                          public Logic::IModelObjectModificable,
                          public Logic::IOwnerProject,
                          public Logic::IUndoRedoAble,
                          public Logic::IModelObjectCopyPasteable
{
public:
    CModelObjectFrame();
    // A copy is a new object: it takes a uid and uuid of its own.
    CModelObjectFrame(const CModelObjectFrame& other);
    CModelObjectFrame& operator=(const CModelObjectFrame&) = delete;
    ~CModelObjectFrame() override {}

    void onPreInsert() override;
    void onPostInsert() override;
    void onPreUpdate() override;
    void onPreRemove() override;

    long GetModelObjectUid() override;
    XProject GetVirtualOwnerProject() override;
    XString GetUniversalUniqueIdentifier() override;
    void SetUniversalUniqueIdentifier(XString uuid) override;
    void SetTmpDirtyFlag(int value) override;
    void onObjectDuplicated() override {}

protected:
    // The namespace hook of the class (action 0 insert, 1 update) and its place.
    virtual TenmNamespaceHookOrder GetNamespaceHookOrder() const { return enmNamespaceHookNone; }
    virtual void ApplyNamespaceLogic(int) {}
    // The owner project's modified mark.
    void MarkOwnerProjectModified();
    // The visual position marked unset (the reset of a pasted copy).
    void ResetVisualPosition();
    // Gives the object the parent's owner project; an empty parent leaves it.
    template <class THandle>
    void TakeOwnerProjectOf(THandle& parent)
    {
        if (!parent.IsEmpty())
            TBase::SetOwnerProject(parent->GetOwnerProject(false));
    }

private:
    void GiveIdentity();
    // The flag set and marked for writing whatever the copy held.
    void MarkRowDirty();
};

// The frame of the classes that carry a tree of ORM attributes.
template <class TBase>
class CAttributableModelObject : public CModelObjectFrame<TBase>, public Logic::IOrmAttributable
{
public:
    void AttachOrmAttribute(XAttribute attribute) override;
    XAttribute GetRootOrmAttribute() override;
};

namespace Detail
{
// A handle of the linked object as a handle of any mapped object (empty for an empty link).
template <class THandle>
Velkor::Orm::XOrmObjectBase AsObjectHandle(const THandle& handle)
{
    Velkor::Orm::XOrmObjectBase result;
    if (!handle.IsEmpty())
        result.Attach(static_cast<Velkor::Orm::IOrmObject*>(handle.GetPtr()));
    return result;
}

// The translated label, followed by " '", the name and "'" when a name is given.
XString Identification(const char* function, const char* label);
XString Identification(const char* function, const char* label, const XString& name);
} // namespace Detail
} // namespace OrmModel

// Each class's own translation context: the class of the function that asks.
#define VK_MODEL_IDENTIFICATION(...) ::OrmModel::Detail::Identification(BOOST_CURRENT_FUNCTION, __VA_ARGS__)

// The two members of a model class whose direct parent is the object of one link: the link's
// setter, which first gives the object the parent's owner project, and that parent as the direct
// parent. Name is the class's name without its C; its generated base is BaseObjects::CBaseName.
#define VK_MODEL_PARENT_LINK(Name, Setter, Getter, Handle)                                                             \
    void C##Name::Setter(Handle parent)                                                                                \
    {                                                                                                                  \
        TakeOwnerProjectOf(parent);                                                                                    \
        BaseObjects::CBase##Name::Setter(parent);                                                                      \
    }                                                                                                                  \
                                                                                                                       \
    Velkor::Orm::XOrmObjectBase C##Name::GetModelDirectParent()                                                        \
    {                                                                                                                  \
        return Detail::AsObjectHandle(Getter(false));                                                                  \
    }
