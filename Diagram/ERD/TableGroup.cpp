/*
 * Keeps the rows of one group sorted and turns their measured heights into rectangles.
 * CalculateSize has to run before SetRectangle, which stacks the rows by the heights they stored
 * when measured. Adding, removing or re-filing a row sets m_changedSincePlaced, which makes the
 * box size itself again at its next update.
 */
#include "Diagram/ERD/TableGroup.h"

#include "Diagram/Core/ObjectCast.h"

#include <algorithm>

namespace Diagram
{
namespace ERD
{
CTableGroup::CTableGroup() : IObjectChildren<CTableChild>(this) {}

CTableGroup::~CTableGroup() = default;

void CTableGroup::SetRectangle(CRectangle rectangle, bool)
{
    m_rectangle = rectangle;
    m_changedSincePlaced = false;
    double h = 0;
    for (auto const& entry : m_setSorted)
    {
        CTableChild* row = entry.second;
        // Rows are inset by one unit at each side, which the 2.0 added in CalculateSize pays for.
        // In a group from 16 to 45, two rows 14 high span 16 to 30 and 30 to 44.
        double const top = rectangle.top + h;
        h += row->m_calculatedHeight;
        row->m_rectangle = CRectangle(rectangle.left + 1.0, top, rectangle.right - 1.0, rectangle.top + h);
    }
}

CSize CTableGroup::CalculateSize()
{
    m_size.SetSize(0, 0);
    m_sizedShown = m_shown;
    if (!m_shown)
        return m_size;
    double width = 0;
    double height = 0;
    for (CTableChild* row : GetChildren())
    {
        CSize const s = row->CalculateSize();
        height += s.height;
        if (s.width > width)
            width = s.width;
    }
    if (height > 0)
    {
        width += 2.0;
        height += 1.0;
    }
    m_size.SetSize(width, height);
    return m_size;
}

std::vector<CTableGroup::Entry>::iterator CTableGroup::FindFiled(CTableChild* row)
{
    if (row->m_filedOrder != CTableChild::kNotFiled)
    {
        // The search uses the order the row was filed under, not its present one: a row filed
        // under 3 whose m_sortOrder is now 7 still sits at 3.
        Entry const key{row->m_filedOrder, row};
        auto at = std::lower_bound(m_setSorted.begin(), m_setSorted.end(), key);
        if (at != m_setSorted.end() && *at == key)
            return at;
    }
    // Not under the order it keeps: filed by another group since, or never.
    return std::find_if(m_setSorted.begin(), m_setSorted.end(), [row](Entry const& e) { return e.second == row; });
}

void CTableGroup::UpdateChildSortOrder(CTableChild* row)
{
    auto found = FindFiled(row);
    if (found != m_setSorted.end())
        m_setSorted.erase(found);
    Entry const entry{row->m_sortOrder, row};
    m_setSorted.insert(std::upper_bound(m_setSorted.begin(), m_setSorted.end(), entry), entry);
    row->m_filedOrder = row->m_sortOrder;
    m_changedSincePlaced = true;
}

void CTableGroup::Draw(CManagerDraw* renderer)
{
    if (!m_shown)
        return;
    for (auto const& entry : m_setSorted)
        entry.second->Draw(renderer);
}

bool CTableGroup::OnAddChild(CObject* child)
{
    auto* row = ObjectCast<CTableChild>(child);
    if (!row)
        return false;
    // An order of -1 means none was given, so the row goes by the count: after two rows it gets 3.
    if (row->m_sortOrder == -1)
        row->SetSortOrder(static_cast<int64_t>(GetChildren().size()) + 1);
    if (!IObjectChildrenBase::OnAddChild(child))
        return false;
    UpdateChildSortOrder(row);
    return true;
}

bool CTableGroup::OnRemoveChild(CObject* child)
{
    auto* row = ObjectCast<CTableChild>(child);
    if (!row)
        return false;
    auto found = FindFiled(row);
    if (found != m_setSorted.end())
    {
        m_setSorted.erase(found);
        // Reset only when the entry was found here, so a row since filed by another group keeps
        // that group's order.
        row->m_filedOrder = CTableChild::kNotFiled;
    }
    m_changedSincePlaced = true;
    return IObjectChildrenBase::OnRemoveChild(child);
}
} // namespace ERD
} // namespace Diagram
