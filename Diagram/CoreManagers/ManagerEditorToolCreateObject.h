/*
 * Turns mouse input into new diagram objects, with one base per way of placing them: a click, a
 * dragged rectangle or a series of picked objects. The template at the end gathers picks on left
 * button releases, marks hovered and picked objects through IObjectHighlight, and calls
 * OnCreateObject once m_picked has reached m_requiredCount. A new relation is then added to the
 * diagram, initialised and offered to OnAfterCreateObject, whose answer keeps or removes it. Picks
 * and marks last from OnInit to OnDeInit.
 */
#pragma once

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/CoreManagers/ManagerEditorTool.h"

#include <cstdint>
#include <vector>

namespace Diagram
{
// Base of the temporary tools that create objects; OnAfterCreateObject keeps (true) or
// refuses (false) the new object.
class CManagerEditorToolCreateObject : public CManagerEditorTool
{
public:
    // The marks the pick tools put on candidate and picked boxes.
    class IObjectHighlight
    {
    public:
        explicit IObjectHighlight(CObject* object = nullptr) : m_object(object) {}
        virtual ~IObjectHighlight() {}

        void SetHoverHightlighted(bool highlighted);
        void SetSelectHightligted(bool highlighted);
        bool IsHoverHighlighted() const { return m_hoverHighlighted; }
        bool IsSelectHighlighted() const { return m_selectHighlighted; }
        void _InvokeDraw();

        CObject* m_object;
        // Hover and pick marks are separate flags, so a picked object can be hovered as well, and
        // leaving it need not drop its pick mark.
        bool m_hoverHighlighted = false;
        bool m_selectHighlighted = false;
    };

    CManagerEditorToolCreateObject();

    virtual bool OnAfterCreateObject(CObject* object) = 0;

protected:
    CPosition Snapped(CPosition const& position) const;
    unsigned int HitTestAll(CPosition const& position, CHitTestInfo& info) const;
    static bool OfferToHits(CObject* object, CHitTestInfo const& info);
    // The endings of a creation that got as far as an object: kept, or refused and deleted.
    unsigned int Created();
    unsigned int Refused(CObject* object);
};

// Creates an object at the clicked position.
class CManagerEditorToolCreateObjectPosition : public CManagerEditorToolCreateObject
{
public:
    unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position) override;
    virtual CObject* OnCreateObject() = 0;
};

// Creates an object from a dragged rectangle.
class CManagerEditorToolCreateObjectRectangle : public CManagerEditorToolCreateObject
{
public:
    unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position) override;
    virtual CObject* OnCreateObject() = 0;

protected:
    CPosition m_startPosition = CPosition::None;
};

// Creates a connecting object after the user has picked the required number of objects of T.
template <class T>
class CManagerEditorToolCreateObjectChildren : public CManagerEditorToolCreateObject
{
public:
    // Starts an activation with no picks. The hover pointer is just dropped, since taking marks
    // off objects is the work of OnDeInit.
    void OnInit(long parameter) override
    {
        m_picked.clear();
        m_hovered = nullptr;
        CManagerEditorToolCreateObject::OnInit(parameter);
    }
    // Takes the marks off before the pointers are forgotten; otherwise objects would stay marked
    // after the tool ends. The loop runs over a copy, so a change to m_picked during a highlight
    // call can't invalidate it.
    void OnDeInit() override
    {
        if (m_hovered)
            m_hovered->SetHoverHightlighted(false);
        std::vector<T*> const picked = m_picked;
        for (T* object : picked)
            if (auto* highlight = dynamic_cast<IObjectHighlight*>(object))
                highlight->SetSelectHightligted(false);
        m_hovered = nullptr;
        m_picked.clear();
        CManagerEditorToolCreateObject::OnDeInit();
    }
    unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position) override;

    // Mouse moves pass null here when nothing is hit, so an override has to cope with null too.
    virtual bool TestHitTest(T* object) { return object != nullptr; }
    virtual CObject* OnCreateObject(std::vector<T*>& picked) = 0;
    // The index is the number of picks made so far: 0 for the first object, 1 for the second.
    virtual bool OnValidateChild(T* object, long index) { return true; }
    // Progress is measured by the size of m_picked, so an override that doesn't add the object
    // leaves the count where it was.
    virtual void OnAddSelectedItem(T* object) { m_picked.push_back(object); }

    std::vector<T*> const& GetPicked() const { return m_picked; }

protected:
    // The first object of type T under the position, or null.
    T* Candidate(CPosition const& position)
    {
        CDiagram* diagram = GetDiagram();
        if (!diagram)
            return nullptr;
        CHitTestInfo info(CHitTestInfo::TestPoint, CRectangle(position));
        uint32_t const bits = IManagerEditorHitTest::HitTestHierarchy<T>(diagram, &info, false);
        // Only the front hit counts: if its owner isn't a T, the result is null even when a T
        // comes later in the list.
        if (!(bits & 0x01) || info.m_hits.empty())
            return nullptr;
        return dynamic_cast<T*>(info.m_hits.front()->GetOwner());
    }

    int64_t m_requiredCount = 2;
    std::vector<T*> m_picked;
    IObjectHighlight* m_hovered = nullptr;
};

template <class T>
unsigned int CManagerEditorToolCreateObjectChildren<T>::OnMouseOperation(TenmMouseOperation operation,
                                                                         CPosition const& position)
{
    if (operation == MouseMove)
    {
        if (!m_editor)
            return ToolResultFinished;
        T* candidate = Candidate(position);
        IObjectHighlight* next = nullptr;
        if (TestHitTest(candidate))
            next = dynamic_cast<IObjectHighlight*>(candidate);
        // Acts only when the hovered object changes, so moving about inside one object doesn't set
        // its mark again.
        if (next != m_hovered)
        {
            if (next)
                next->SetHoverHightlighted(true);
            if (m_hovered)
                m_hovered->SetHoverHightlighted(false);
            m_hovered = next;
        }
        return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);
    }
    if (operation != MouseLeftUp)
        return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);

    if (T* candidate = Candidate(position))
    {
        if (!TestHitTest(candidate))
            return ToolResultContinue;
        if (!OnValidateChild(candidate, static_cast<long>(m_picked.size())))
            return ToolResultContinue;
        OnAddSelectedItem(candidate);
        if (auto* highlight = dynamic_cast<IObjectHighlight*>(candidate))
            highlight->SetSelectHightligted(true);
    }
    // With two required, the first pick leaves size 1 and the event goes on to the base class; the
    // second makes it 2 and creation starts. A release over empty space adds no pick but is
    // checked here as well.
    if (static_cast<int64_t>(m_picked.size()) < m_requiredCount)
        return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);
    if (!m_editor)
        return ToolResultFinished;
    m_editor->NotifyToolArrowOperationBegin(CManagerEditorToolArrow::OperationCreate);
    m_editor->HackNotification(HackNotificationBefore);
    CObject* object = OnCreateObject(m_picked);
    if (!object)
    {
        return this->Created();
    }
    if (!dynamic_cast<CObjectRelation*>(object))
    {
        // Not a connection: nothing takes it, so it must not be left behind.
        if (!object->GetParent())
            object->Delete();
        return ToolResultFinished;
    }
    CDiagram* diagram = GetDiagram();
    // The object joins the diagram first, so Init and OnAfterCreateObject work on one that already
    // has its place.
    if (IObjectChildrenBase* children = diagram ? diagram->GetAs<IObjectChildrenBase>() : nullptr)
        children->AddChild(object);
    object->Init();
    if (OnAfterCreateObject(object))
    {
        return this->Created();
    }
    // The editor hears of the cancellation while the object still exists; deletion comes last.
    m_editor->HackNotification(HackNotificationCancelled);
    m_editor->NotifyToolArrowOperationStorno(CManagerEditorToolArrow::OperationCreate);
    object->Delete();
    return ToolResultFinished;
}
} // namespace Diagram
