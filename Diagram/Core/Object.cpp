/*
 * Runs the life of a diagram object: it registers capability interfaces, joins and leaves a tree,
 * keeps its identities findable in the diagram, and initializes, updates and deletes whole
 * subtrees. Init, Delete and Destroy are hierarchy walks that call one step per pass, so a step
 * can count on the earlier pass being done. Editor services are looked up through the diagram when
 * needed and checked for null. Deletion ends in delete this, so the object must not be touched
 * after Delete or Destroy.
 */
#include "Diagram/Core/Object.h"

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/Walk.h"

namespace Diagram
{
namespace
{
using Holder = WalkBase::CFunctionHolder;
using Info = WalkBase::stWalkThroughInfo;

// Calls `member` on the object and on everything below it that passes `test`.
void CallWhere(CObject* object, Holder& test, void (CObject::*member)())
{
    ObjectFunction::CMember<CObject> call(member);
    Holder action = MakeHolder(call);
    Info info;
    info.test = &test;
    info.action = &action;
    WalkBase::WalkThroughHierarchy(object, &info, WalkBase::FlagAll);
}

// Calls `member` on the object and on everything below it, children before their parents.
void CallChildrenFirst(CObject* object, void (CObject::*member)())
{
    ObjectFunction::CMember<CObject> call(member);
    Holder final = MakeHolder(call);
    Info info;
    // The final step with ModeBackward puts a parent's call after those of its children. Deletion
    // depends on this, since a child still reaches its parent to leave it.
    info.final = &final;
    info.mode = WalkBase::ModeBackward;
    WalkBase::WalkThroughHierarchy(object, &info, WalkBase::FlagAll);
}
} // namespace

CObject::CObject() : IObjectDiagram(nullptr)
{
    SetInterface(static_cast<IObjectDiagram*>(this));
}

CObject::~CObject()
{
    if (CDiagram* diagram = GetDiagram())
    {
        if (m_uid != -1)
            diagram->RemoveUIDObject(this);
        // A destroyed object must not stay findable by its custom id.
        if (!m_customId.isEmpty() && diagram->GetObjectByCustomId(m_customId) == this)
            diagram->RemoveCustomIdObject(this);
    }
    RemoveInterface_IObjectChildrenBase();
    RemoveInterface_IObjectContextMenu();
    RemoveInterface_IObjectDraw();
    RemoveInterface_IObjectHitTest();
    RemoveInterface_IObjectMove();
    RemoveInterface_IObjectSelect();
    RemoveInterface_IObjectSize();
    RemoveInterface_IObjectDiagram();
    RemoveInterface_IObjectHover();
}

// Replaces the interface in its slot: the old one drops this object first, then the new one lists
// it. Null only empties the slot, and registering the same pointer again does nothing.
template <class I>
void CObject::SetInterfaceImpl(I* p)
{
    auto& declaration = static_cast<Interface<CObject>::Declaration<I*, void, void>&>(*this);
    if (p == declaration.m_interface)
        return;
    if (I* old = declaration.m_interface)
        static_cast<InterfaceConcrete<I, CObject>*>(old)->EraseObject(this);
    declaration.m_interface = p;
    if (!p)
        return;
    auto* concrete = static_cast<InterfaceConcrete<I, CObject>*>(p);
    // An interface shared by several objects keeps the first as its owner; later ones are only
    // added to its objects.
    if (!concrete->GetOwner())
        concrete->SetOwner(this);
    concrete->InsertObject(this);
}

template <class I>
void CObject::RemoveInterfaceImpl()
{
    auto& declaration = static_cast<Interface<CObject>::Declaration<I*, void, void>&>(*this);
    if (I* p = declaration.m_interface)
        static_cast<InterfaceConcrete<I, CObject>*>(p)->EraseObject(this);
}

// One registering and one removing member per interface kind, in declaration order.
#define VK_OBJECT_INTERFACE_MEMBERS(I)                                                                                 \
    void CObject::SetInterface(I* p)                                                                                   \
    {                                                                                                                  \
        SetInterfaceImpl(p);                                                                                           \
    }                                                                                                                  \
    void CObject::RemoveInterface_##I()                                                                                \
    {                                                                                                                  \
        RemoveInterfaceImpl<I>();                                                                                      \
    }
// These lines instantiate the templates above. A further kind also needs its declaration base and
// both members in the class, and a removal call in the destructor.
VK_OBJECT_INTERFACE_MEMBERS(IObjectChildrenBase)
VK_OBJECT_INTERFACE_MEMBERS(IObjectContextMenu)
VK_OBJECT_INTERFACE_MEMBERS(IObjectDraw)
VK_OBJECT_INTERFACE_MEMBERS(IObjectHitTest)
VK_OBJECT_INTERFACE_MEMBERS(IObjectMove)
VK_OBJECT_INTERFACE_MEMBERS(IObjectSelect)
VK_OBJECT_INTERFACE_MEMBERS(IObjectSize)
VK_OBJECT_INTERFACE_MEMBERS(IObjectDiagram)
VK_OBJECT_INTERFACE_MEMBERS(IObjectHover)
#undef VK_OBJECT_INTERFACE_MEMBERS

CManagerEditor* CObject::GetManagerEditor() const
{
    CDiagram* diagram = GetDiagram();
    return diagram ? diagram->GetManagerEditor() : nullptr;
}

// Moves the object's registrations from the old diagram to that of the new parent. The order
// matters: identities are taken out while GetDiagram still gives the old diagram, and put in only
// after the walk has updated the subtree.
void CObject::SetParent(CObject* parent)
{
    CObject* const oldParent = m_parent;
    if (CDiagram* diagram = GetDiagram())
    {
        if (m_uid != -1)
            diagram->RemoveUIDObject(this);
        // The custom id follows the object as well, so that no registry keeps a departed object.
        if (!m_customId.isEmpty() && diagram->GetObjectByCustomId(m_customId) == this)
            diagram->RemoveCustomIdObject(this);
    }
    if (oldParent)
        ClearDiagram();
    m_parent = parent;
    if (parent)
    {
        ObjectFunction::CMember<IObjectDiagram> update(&IObjectDiagram::UpdateDiagram);
        Holder holder = MakeHolder(update);
        Info info;
        info.test = &holder;
        WalkBase::WalkThroughHierarchy(this, &info, WalkBase::FlagAll);
    }
    if (CDiagram* diagram = GetDiagram())
    {
        if (m_uid != -1)
            diagram->AddUIDObject(this);
        if (!m_customId.isEmpty())
            diagram->AddCustomIdObject(this);
    }
    OnChangeParent(oldParent, parent);
}

CObject* CObject::GetTopParent()
{
    CObject* object = this;
    while (object->m_parent)
        object = object->m_parent;
    return object;
}

// The registry calls get only the object, so the old entry is removed while m_uid still holds the
// old value. With -1, which stands for no UID, nothing is registered.
void CObject::SetUID(int64_t uid)
{
    CDiagram* diagram = GetDiagram();
    if (m_uid != -1 && diagram)
        diagram->RemoveUIDObject(this);
    m_uid = uid;
    if (m_uid != -1 && diagram)
        diagram->AddUIDObject(this);
}

// Keeps the same order as SetUID; an empty id is not registered.
void CObject::SetCustomId(QString const& id)
{
    CDiagram* diagram = GetDiagram();
    if (!m_customId.isEmpty() && diagram)
        diagram->RemoveCustomIdObject(this);
    m_customId = id;
    if (!m_customId.isEmpty() && diagram)
        diagram->AddCustomIdObject(this);
}

bool CObject::GetAndSetFirstReturnByFindOrCreate()
{
    if (!m_firstReturn)
        return false;
    m_firstReturn = false;
    return true;
}

bool CObject::MoveToParentCore(CObject* newParent)
{
    CObject* const oldParent = m_parent;
    if (newParent == oldParent)
        return false;
    // Moving under itself or a descendant would close a loop in the parent chain, which
    // GetTopParent and other climbs could not leave.
    for (CObject* ancestor = newParent; ancestor; ancestor = ancestor->m_parent)
        if (ancestor == this)
            return false;
    OnBeforeMoveToParent(oldParent, newParent);
    if (oldParent)
        if (auto* children = ObjectCast<IObjectChildrenBase>(oldParent))
            children->RemoveChild(this);
    if (!newParent)
        return false;
    auto* children = ObjectCast<IObjectChildrenBase>(newParent);
    if (!children)
        return false;
    children->AddChild(this);
    return true;
}

// Climbs from start and moves each object to the end of its parent's children, so a whole branch
// is raised. The climb stops at the first object without the raise flag or without a parent; a
// parent that does not raise its children is passed over and does not stop it.
void CObject::RunRaiseChain(CObject* start)
{
    CManagerEditor* editor = GetManagerEditor();
    for (CObject* c = start; c && c->m_raiseWithParent && c->m_parent;)
    {
        CObject* q = c->m_parent;
        IObjectChildrenBase* children = q->GetAs<IObjectChildrenBase>();
        if (children && children->GetRaiseChildren())
        {
            children->MoveChildToEnd(c);
            if (editor)
                if (auto* draw = editor->GetAs<IManagerEditorDraw>())
                    draw->InvalidateDrawRecorder();
        }
        c = q;
    }
}

bool CObject::MoveToParent(CObject* newParent)
{
    CObject* const oldParent = m_parent;
    if (newParent == oldParent)
        return true;
    if (!MoveToParentCore(newParent))
        return false;
    CManagerEditor* editor = GetManagerEditor();
    if (!editor)
        return false;
    if (auto* selection = editor->GetAs<IManagerEditorSelection>())
        selection->Selection_UpdateObject(this);
    RunRaiseChain(newParent);
    if (ShouldNotifyEditor())
        editor->NotifyObjectChangeParent(m_notifyObject);
    OnAfterMoveToParent(oldParent, newParent);
    // Asked again, because the hook above may have changed the flags.
    if (ShouldNotifyEditor())
    {
        IManagerEditorNotify* own = editor;
        own->OnNotifyToolArrowOperationBegin(CManagerEditorToolArrow::OperationMove);
        editor->NotifyObjectChangePosition(m_notifyObject);
        own->OnNotifyToolArrowOperationEnd(CManagerEditorToolArrow::OperationMove);
    }
    if (IObjectDiagram* diagramInterface = GetAs<IObjectDiagram>())
        diagramInterface->SetModified(true);
    return true;
}

void CObject::MoveToFrontToParent()
{
    RunRaiseChain(this);
}

bool CObject::Init_IsNotInited(CObject* object)
{
    return !object->m_initialized;
}

// Sets the flag before the hook, so that OnAfterInit can already call Update, which ignores
// objects not yet initialized.
void CObject::Init_AfterInit(CObject* object)
{
    object->m_initialized = true;
    object->OnAfterInit();
}

// Initializes the subtree in passes, each finished before the next begins. For a new parent P with
// a new child C, both get OnBeforeInit, then both get OnInit, then C and after it P get
// OnAfterInit; the last pass asks for updates.
void CObject::Init()
{
    CManagerEditor* editor = GetManagerEditor();
    IManagerEditorDraw* draw = editor ? editor->GetAs<IManagerEditorDraw>() : nullptr;
    IManagerEditorUpdate* update = editor ? editor->GetAs<IManagerEditorUpdate>() : nullptr;
    if (draw)
        draw->EnableInvokeDraw(false);
    if (update)
        update->EnableUpdate(false);

    // The flag is set only in the third pass, so the first two can test the same condition.
    // Objects initialized earlier are left out, which lets Init run again on a tree that has
    // grown.
    ObjectFunction::CStatic<CObject, bool> notInited(&CObject::Init_IsNotInited);
    Holder testHolder = MakeHolder(notInited);
    CallWhere(this, testHolder, &CObject::OnBeforeInit);
    CallWhere(this, testHolder, &CObject::OnInit);
    {
        ObjectFunction::CStatic<CObject, void> afterInit(&CObject::Init_AfterInit);
        Holder final = MakeHolder(afterInit);
        Info info;
        info.test = &testHolder;
        info.final = &final;
        info.mode = WalkBase::ModeBackward;
        WalkBase::WalkThroughHierarchy(this, &info, WalkBase::FlagAll);
    }
    {
        // There is no test for new objects here, so those initialized earlier are updated as well.
        // With the editor's update part present its count is above 0, and Update only queues them.
        ObjectFunction::CMember<CObject> updateStep(&CObject::Update);
        Holder test = MakeHolder(updateStep);
        Info info;
        info.test = &test;
        WalkBase::WalkThroughHierarchy(this, &info, WalkBase::FlagAll);
    }

    // Lifting the last level runs the queued updates while this call's hold on drawing is still in
    // place.
    if (update)
        update->EnableUpdate(true);
    if (draw)
        draw->EnableInvokeDraw(true);
}

// Runs OnUpdate now, or queues the object while the editor's updates are disabled. A call from
// within the object's own update is dropped, as is one before initialization.
void CObject::Update()
{
    if (m_updating || !m_initialized)
        return;
    CManagerEditor* editor = GetManagerEditor();
    if (editor)
        if (auto* update = editor->GetAs<IManagerEditorUpdate>())
            if (update->GetDisableCount() != 0)
            {
                update->AddObjectForUpdate(this);
                return;
            }
    m_updating = true;
    OnUpdate();
    // Covers both the present place and the one last drawn, as OnUpdate may have moved the object.
    if (IObjectDraw* draw = GetAs<IObjectDraw>())
        draw->InvokeDraw(IObjectDraw::InvokeCurrent | IObjectDraw::InvokeLastDrawn);
    else if (editor = GetManagerEditor(); editor)
        if (auto* editorDraw = editor->GetAs<IManagerEditorDraw>())
            editorDraw->InvokeDraw(0, CRectangle::All);
    m_updating = false;
}

// Marks first, then deletes: the first walk sets m_beingDeleted through the base hook, so
// ShouldNotifyEditor is already false across the subtree when the first object goes.
void CObject::Delete()
{
    {
        ObjectFunction::CMember<CObject> beforeDelete(&CObject::OnBeforeDelete);
        Holder test = MakeHolder(beforeDelete);
        Info info;
        info.test = &test;
        WalkBase::WalkThroughHierarchy(this, &info, WalkBase::FlagAll);
    }
    CallChildrenFirst(this, &CObject::OnDelete);
}

// Frees the subtree without OnBeforeDelete and OnDelete, so the editor cleanup done there is not
// run.
void CObject::Destroy()
{
    CallChildrenFirst(this, &CObject::OnDestroy);
}

// Takes the object out of the editor's selection, update queue and hover while it still exists.
// OnDestroy frees it and must stay the last call.
void CObject::OnDelete()
{
    if (CDiagram* diagram = GetDiagram())
        diagram->EraseDependentUIDs(m_uid);
    if (CManagerEditor* editor = GetManagerEditor())
    {
        auto* selection = editor->GetAs<IManagerEditorSelection>();
        IObjectSelect* select = GetAs<IObjectSelect>();
        if (selection && select && select->IsSelected())
            selection->Selection_RemoveObject(select);
        if (auto* update = editor->GetAs<IManagerEditorUpdate>())
            update->RemoveObjectForUdpate(this);
        IObjectHover* hover = GetAs<IObjectHover>();
        if (selection && hover && hover->IsHovered())
            selection->Selection_HoverObject(nullptr);
    }
    if (IObjectDraw* draw = GetAs<IObjectDraw>())
        draw->InvokeDraw(IObjectDraw::InvokeLastDrawn | IObjectDraw::InvokeOrderChanged);
    OnDestroy();
}

// Needs an object made with new. The parent drops the child first, or it would keep a pointer to a
// freed object; an override must not use members after calling this.
void CObject::OnDestroy()
{
    if (m_parent)
        if (IObjectChildrenBase* children = m_parent->GetAs<IObjectChildrenBase>())
            children->RemoveChild(this);
    delete this;
}
} // namespace Diagram
