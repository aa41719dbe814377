/*
 * Implements the titled container box. The constructor fixes type, layer, size limits and default
 * size; afterwards the box takes children by the base rule, except for one barred nesting, and
 * clears its attached relation lines before it is deleted. Drawing paints the frame and, outside
 * the overview, a name tab, and it also sets the rectangle used for moving to match that tab, so
 * the move area follows the last detailed drawing.
 */
#include "Diagram/ERD/Region.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"

#include <algorithm>

namespace Diagram
{
namespace ERD
{
CRegion::CRegion(long uid)
    : IObjectChildren<CObjectArea>(this), IObjectMove(this), IObjectSize(this), IObjectHover(this),
      IObjectContextMenu(this)
{
    SetDiagramType(ObjectTypeRegion);
    SetUID(uid);
    SetDrawLevel(LayerRegion);
    SetMovableBetweenParents(true);
    SetSizeHub(1);
    m_notifyEditor = true;
    SetMinSize(g_sizeRegionMin);
    SetSize(g_sizeRegionDefault);
    m_boundMargin = 50.0;
    SetSizeStrength(5.0);
}

CRegion::~CRegion() = default;

bool CRegion::OnAcceptChild(CObject* child)
{
    // The constructor types the box as a region, so this bars a child only once the type has been
    // set to module. A region in a module, or a module in a region, goes on to the base rule.
    if (child && GetDiagramType() == ObjectTypeModule && child->GetDiagramType() == ObjectTypeModule)
        return false;
    return IObjectChildrenBase::OnAcceptChild(child);
}

void CRegion::OnDelete()
{
    // Relation lines hold plain pointers to the boxes at their ends, so they must go before the
    // box does.
    DeleteAttachedRelations(this);
    CObjectRectangle::OnDelete();
}

CRectangle CRegion::OnDraw(CManagerDraw* renderer)
{
    bool const selected = IObjectSelect::IsSelected();
    bool const hovered = IObjectHover::IsHovered();
    TenmDrawType const type = renderer->GetDrawType();
    renderer->SetFont(g_fontRegion, 9.0, FontStyleBold);
    CRectangle const box = GetRectangle();
    renderer->SetLineStyle(LineStyleSolid, selected && type == DrawTypeScreen ? 2.0 : 1.0);
    renderer->SetColor(DrawColorLine,
                       (selected || hovered) && type == DrawTypeScreen ? g_colorHighlightLine : g_colorLine);
    renderer->SetColor(DrawColorFill, m_color);
    renderer->DrawRectangle(box);
    renderer->SetLineStyle(LineStyleSolid, 1.0);
    if (type != DrawTypeOverview)
    {
        double const width = std::min(renderer->GetTextWidth(m_name) + 8.0, box.GetWidth());
        CRectangle const tab(box.left, box.top, box.left + width, box.top + 16.0);
        renderer->SetColor(DrawColorFill, g_colorHeader);
        renderer->DrawRectangle(tab);
        renderer->SetColor(DrawColorText, g_colorText);
        CRectangle text = tab;
        text.Deflate(4, 2, 4, 2);
        renderer->DrawTextX(m_name, text, TextAlignLeft | TextAlignVCenter);
        renderer->SetFontStyle(0);
        CSizeQuarto const* size = GetPtrRetrieveSize();
        // This rectangle is relative to the box's position point, hence the subtraction of its
        // left and top extents: with a left extent of 40 and a tab 60 wide it runs from -40 to 20.
        SetMoveRectangle(CRectangle(-size->GetSizeLeft(), -size->GetSizeTop(), tab.GetWidth() - size->GetSizeLeft(),
                                    tab.GetHeight() - size->GetSizeTop()));
    }
    return box;
}

QColor CRegion::GetQColor() const
{
    return ToQColor(m_color);
}
} // namespace ERD
} // namespace Diagram
