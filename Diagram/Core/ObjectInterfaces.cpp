/*
 * Supplies the default behaviour behind an object's capabilities: drawing, hit testing, hover,
 * selection, moving and resizing. Each capability registers itself with its owner on construction,
 * and its public calls check state before they reach an overridable hook. Redraw and selection
 * requests travel from the owner to its editor, then to an editor interface fetched with GetAs; if
 * a link in that chain is null, the request is dropped. Selection links are recorded at both ends,
 * which lets either object be destroyed first.
 */
#include "Diagram/Core/ObjectInterfaces.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/Object.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectArea.h"
#include "Diagram/Core/ObjectPosition.h"
#include "Diagram/Core/ObjectRectangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Diagram
{
// ---- IObjectDraw

IObjectDraw::IObjectDraw(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

// m_drawRectangle serves twice: first as the area tested for visibility, then as the area really
// drawn, which InvokeDraw later repaints under InvokeLastDrawn. A culled object keeps the tested
// area.
void IObjectDraw::Draw(CManagerDraw* renderer)
{
    if (!m_owner || !m_owner->IsInitialized() || !m_drawEnabled)
        return;
    m_drawRectangle = OnGetDrawRectangle();
    // A rectangle of None means the extent is unknown, so the object is drawn without a visibility
    // test. The default OnGetDrawRectangle takes this way.
    if (!(m_drawRectangle == CRectangle::None || m_drawRectangle.IsInterSecting(renderer->GetVisibleRectangle())))
        return;
    m_drawRectangle = OnDraw(renderer);
    // OnDraw reports its area in the frame being drawn; adding the origin makes it absolute. An
    // area from 5 to 15 drawn at origin 100 is kept as 105 to 115.
    m_drawRectangle.Move(renderer->GetOrigin());
}

bool IObjectDraw::OnDrawToRecorder(CManagerDrawRecorder* recorder)
{
    recorder->AddObject(m_owner ? m_owner->GetDrawLevel() : 0, this);
    return true;
}

void IObjectDraw::InvokeDraw(unsigned int flags)
{
    if (!m_owner || !m_owner->IsInitialized())
        return;
    CManagerEditor* editor = m_owner->GetManagerEditor();
    IManagerEditorDraw* draw = editor ? editor->GetAs<IManagerEditorDraw>() : nullptr;
    if (!draw)
        return;
    // Both area flags together cover the new and the old place of a moved object. With
    // InvokeOrderChanged alone the area stays None and only the flags carry the request.
    CRectangle area = CRectangle::None;
    if (flags & InvokeCurrent)
        area.BoundRectangle(OnGetDrawRectangle());
    if (flags & InvokeLastDrawn)
        area.BoundRectangle(m_drawRectangle);
    draw->InvokeDraw(flags, area);
}

// ---- IObjectHitTest, CHitTestInfo, CHitTestHelper

IObjectHitTest::IObjectHitTest(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

// A point test without CollectAll keeps a single hit, the one with the highest draw level; other
// requests append each hit. With level 3 held, another 3 is refused and a 5 replaces it, so the
// earlier hit wins a tie.
bool CHitTestInfo::AddObject(IObjectHitTest* hit)
{
    if ((m_flags & TestPoint) && !(m_flags & CollectAll) && !m_hits.empty())
    {
        CObject* owner = hit ? hit->GetOwner() : nullptr;
        if (!owner)
            return false;
        CObject* first = m_hits.front() ? m_hits.front()->GetOwner() : nullptr;
        if (first && first->GetDrawLevel() >= owner->GetDrawLevel())
            return false;
        m_hits.clear();
        // The marked hit was in the list just emptied, so it must go too; it is set again below
        // only while m_mark is on.
        m_marked = nullptr;
    }
    m_hits.push_back(hit);
    if (m_mark)
        m_marked = hit;
    return true;
}

bool CHitTestHelper::HitTestLine(CPosition const& a, CPosition const& b, CPosition const& p, double width)
{
    // Half the width lies on each side of the line, but at least 1: width 6 gives 3, width 0.5
    // gives 1.
    double const margin = std::max(1.0, width * 0.5);
    return CRectangle(a, b, margin).IsPositionIn(p);
}

double CHitTestHelper::_DotProduct(tagVECTOR2D* a, tagVECTOR2D* b)
{
    if (!a || !b)
        return 0;
    return a->x * b->x + a->y * b->y;
}

// Returns null and leaves out untouched if an argument is null. Each component is read before it
// is written, so out may be a or b.
CHitTestHelper::tagVECTOR2D* CHitTestHelper::_SubtractVectors(tagVECTOR2D* a, tagVECTOR2D* b, tagVECTOR2D* out)
{
    if (!a || !b || !out)
        return nullptr;
    out->x = a->x - b->x;
    out->y = a->y - b->y;
    return out;
}

double CHitTestHelper::_VectorMagnitude(tagVECTOR2D* v)
{
    if (!v)
        return 0;
    return std::sqrt(v->x * v->x + v->y * v->y);
}

// Measures the part of v perpendicular to d by taking away its projection on d. For v (3, 4) and d
// (2, 0), f is 6 / 4 = 1.5, the projection is (3, 0) and the result is 4.
double CHitTestHelper::_GetLengthOfNormal(tagVECTOR2D* v, tagVECTOR2D* d)
{
    if (!v || !d)
        return 0;
    double const dd = _DotProduct(d, d);
    // A zero d has no direction and would divide by zero; the whole length of v is returned
    // instead.
    if (dd == 0)
        return _VectorMagnitude(v);
    double const f = _DotProduct(v, d) / dd;
    tagVECTOR2D projected{d->x * f, d->y * f};
    tagVECTOR2D normal{0, 0};
    _SubtractVectors(v, &projected, &normal);
    return _VectorMagnitude(&normal);
}

// ---- IObjectHover

IObjectHover::IObjectHover(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

void IObjectHover::SetHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    // The flag changes before the hook runs, so the redraw sees the new state.
    m_hovered = hovered;
    OnChangeHovered();
}

void IObjectHover::OnChangeHovered()
{
    for (CObject* object : m_objects.List())
    {
        if (object->IsBeingDeleted())
            continue;
        if (IObjectDraw* draw = object->GetAs<IObjectDraw>())
            draw->InvokeDraw(IObjectDraw::InvokeCurrent);
    }
}

// ---- IObjectSelect

IObjectSelect::IObjectSelect(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

// Removes this object from the sets of those that refer to it, then from the referrers of those it
// refers to. The other side's m_links is used unchecked because both Add methods create it at both
// ends.
IObjectSelect::~IObjectSelect()
{
    if (!m_links)
        return;
    // Taken out, not copied: a referrer that is this object itself then erases from an empty set.
    Links const referrers = std::move(m_links->referrers);
    // A moved-from set is valid but its content is unspecified, so it is emptied explicitly.
    m_links->referrers.clear();
    for (IObjectSelect* referrer : referrers)
    {
        referrer->m_links->additionalParents.erase(this);
        referrer->m_links->linked.erase(this);
        referrer->m_links->referrers.erase(this);
    }
    for (IObjectSelect* parent : m_links->additionalParents)
        parent->m_links->referrers.erase(this);
    for (IObjectSelect* linked : m_links->linked)
        linked->m_links->referrers.erase(this);
}

IObjectSelect::Links const& IObjectSelect::NoLinks()
{
    static const Links none;
    return none;
}

IObjectSelect::stLinks& IObjectSelect::MadeLinks()
{
    if (!m_links)
        m_links.reset(new stLinks());
    return *m_links;
}

void IObjectSelect::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    OnChangeSelected();
}

// The parent notes this object as a referrer, which the destructor relies on. Adding the same
// parent again changes nothing.
void IObjectSelect::AddAdditionalParent(IObjectSelect* parent)
{
    if (!parent)
        return;
    MadeLinks().additionalParents.insert(parent);
    parent->MadeLinks().referrers.insert(this);
}

void IObjectSelect::AddLinkedObjectSelect(IObjectSelect* linked)
{
    if (!linked)
        return;
    MadeLinks().linked.insert(linked);
    linked->MadeLinks().referrers.insert(this);
}

void IObjectSelect::OnChangeSelected()
{
    CManagerEditor* editor = m_owner ? m_owner->GetManagerEditor() : nullptr;
    IManagerEditorSelection* selection = editor ? editor->GetAs<IManagerEditorSelection>() : nullptr;
    if (!selection)
        return;
    // A copy, so that links changed during the editor calls do not disturb the iteration.
    Links const linked = GetLinkedSelects();
    for (IObjectSelect* other : linked)
    {
        if (m_selected)
            selection->Selection_AddObject(other);
        else
            selection->Selection_RemoveObject(other);
    }
}

// ---- IObjectMove

IObjectMove::IObjectMove(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

unsigned int IObjectMove::OnHitTestMove(CPosition const& p)
{
    // With no grip set, the object can be taken at any point.
    if (m_moveRectangle == CRectangle::None)
        return 0x02;
    if (!m_owner)
        return 0;
    CRectangle grip = m_moveRectangle;
    // The grip is stored relative to the object's position, so p must be in the parent's frame.
    if (auto* positioned = ObjectCast<CObjectPosition>(m_owner))
        grip.Move(positioned->GetPositionRelative());
    return grip.IsPositionIn(p) ? 0x02 : 0;
}

void IObjectMove::OnMove(double dx, double dy)
{
    if (auto* area = ObjectCast<CObjectArea>(m_owner))
        area->ChangePosition(dx, dy);
}

// ---- IObjectSize

IObjectSize::IObjectSize(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

void IObjectSize::Size(double& dx, double& dy, unsigned int sides)
{
    if (m_owner)
        OnSize(dx, dy, sides);
}

unsigned int IObjectSize::OnHitTestSize(CPosition const& p)
{
    auto* rectangle = ObjectCast<CObjectRectangle>(m_owner);
    CManagerEditor* editor = rectangle ? rectangle->GetManagerEditor() : nullptr;
    IManagerEditorDraw* draw = editor ? editor->GetAs<IManagerEditorDraw>() : nullptr;
    if (!draw)
        return 0;
    // The border gets thinner in diagram units as the zoom rises: strength 3 at zoom 2 and base
    // ratio 1 gives 1.5.
    double const border = m_sizeStrength / (draw->GetZoom() * draw->GetBaseRatio());
    CRectangle const outer = rectangle->GetRectangle();
    CRectangle const inner(outer, border, border);
    if (inner.IsPositionIn(p))
        return 0;
    // The axes are tested separately, so a corner yields two sides: top left gives 0x04 + 0x08 +
    // 0x10 = 0x1C. Left and top win where opposite strips meet.
    unsigned int flags = SizeBorder;
    if (outer.left <= p.x && p.x <= inner.left)
        flags |= SideLeft;
    else if (inner.right <= p.x && p.x <= outer.right)
        flags |= SideRight;
    if (outer.top <= p.y && p.y <= inner.top)
        flags |= SideTop;
    else if (inner.bottom <= p.y && p.y <= outer.bottom)
        flags |= SideBottom;
    return flags;
}

void IObjectSize::OnSize(double& dx, double& dy, unsigned int sides)
{
    if (auto* area = ObjectCast<CObjectArea>(m_owner))
        area->ChangeSize(dx, dy, sides);
}
} // namespace Diagram
