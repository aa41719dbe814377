#include "Diagram/Core/Children.h"

#include "Diagram/Core/ManagerEditor.h"

#include <algorithm>

namespace Diagram
{
IObjectChildrenBase::~IObjectChildrenBase()
{
    m_lists.clear();
}

bool IObjectChildrenBase::DeleteChild(CObject* object)
{
    if (!OnRemoveChild(object))
        return false;
    object->Destroy();
    return true;
}

bool IObjectChildrenBase::MoveChildToBegin(CObject* object)
{
    for (IObjectChildrenConcrete* list : m_lists)
        if (list->MoveObject(0, object))
            return true;
    return false;
}

bool IObjectChildrenBase::MoveChildToEnd(CObject* object)
{
    for (IObjectChildrenConcrete* list : m_lists)
        if (list->MoveObject(list->GetObjectCount() - 1, object))
            return true;
    return false;
}

int64_t IObjectChildrenBase::GetTotalChildrenCount() const
{
    int64_t total = 0;
    for (IObjectChildrenConcrete* list : m_lists)
        total += list->GetObjectCount();
    return total;
}

void IObjectChildrenBase::RemoveConcreteChildren(IObjectChildrenConcrete* list)
{
    auto found = std::find(m_lists.begin(), m_lists.end(), list);
    if (found != m_lists.end())
        m_lists.erase(found);
}

void IObjectChildrenBase::InvalidateDrawRecorder()
{
    CManagerEditor* editor = m_owner ? m_owner->GetManagerEditor() : nullptr;
    if (IManagerEditorDraw* draw = editor ? editor->GetAs<IManagerEditorDraw>() : nullptr)
        draw->InvalidateDrawRecorder();
}

bool IObjectChildrenBase::OnAcceptChild(CObject* object)
{
    if (!m_acceptChildren || !object || !object->IsMovableBetweenParents())
        return false;
    for (IObjectChildrenConcrete* list : m_lists)
        if (list->AcceptObject(object))
            return true;
    return false;
}

bool IObjectChildrenBase::OnAddChild(CObject* object)
{
    for (IObjectChildrenConcrete* list : m_lists)
        if (list->AppendObject(object))
            return true;
    return false;
}

bool IObjectChildrenBase::OnRemoveChild(CObject* object)
{
    for (IObjectChildrenConcrete* list : m_lists)
        if (list->RemoveObject(object))
            return true;
    return false;
}

void IObjectChildrenBase::OnWalkThroughChildrenHierarchy(WalkBase::stWalkThroughInfo* info)
{
    if (info->mode == WalkBase::ModeForward)
    {
        for (auto it = m_lists.begin(); it != m_lists.end();)
        {
            auto next = std::next(it);
            (*it)->WalkThroughObjects(info);
            it = next;
        }
    }
    else
    {
        for (auto it = m_lists.rbegin(); it != m_lists.rend(); ++it)
            (*it)->WalkThroughObjects(info);
    }
}
} // namespace Diagram
