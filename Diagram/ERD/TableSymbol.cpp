/*
 * Draws two kinds of header symbol as unfilled shapes, inset by 4 units and measured from the
 * symbol's own corner, to which the box moves the origin.
 */
#include "Diagram/ERD/TableSymbol.h"

#include "Diagram/Core/ManagerDraw.h"

namespace Diagram
{
namespace ERD
{
void CTableSymbolKernel::OnDraw(CManagerDraw* renderer)
{
    renderer->SetColor(DrawColorFill, ColorNone);
    renderer->DrawRectangle(CRectangle(4, 4, m_size.width - 4, m_size.height - 4));
}

void CTableSymbolAssociative::OnDraw(CManagerDraw* renderer)
{
    renderer->SetColor(DrawColorFill, ColorNone);
    // A 16 by 16 symbol gives dx and dy of 4 and the corners (8, 4), (12, 8), (8, 12) and (4, 8).
    double const dx = (m_size.width - 8) * 0.5;
    double const dy = (m_size.height - 8) * 0.5;
    renderer->DrawPolygon(
        {CPosition(dx + 4, 4), CPosition(2 * dx + 4, dy + 4), CPosition(dx + 4, 2 * dy + 4), CPosition(4, dy + 4)});
}
} // namespace ERD
} // namespace Diagram
