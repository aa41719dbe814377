/*
 * Computes how far a coordinate must move to land on a grid line, and draws those lines over the
 * diagram's rectangle on screen. The base class remembers the last corrections and finds the
 * rectangle through the editor; the simple grid supplies the arithmetic and the drawing. Snapping
 * and visibility are separate switches, and both start off.
 */
#include "Diagram/CoreManagers/ManagerEditorGrid.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"

#include <algorithm>
#include <cmath>

namespace Diagram
{
CManagerEditorGrid::CManagerEditorGrid() : IObjectDraw(this)
{
    SetDrawLevel(GridDrawLevel);
    SetDrawEnabled(true);
}

CManagerEditorGrid::~CManagerEditorGrid()
{
    // Cleared before the base destructors run, so they find no diagram here.
    m_diagram = nullptr;
}

CRectangle CManagerEditorGrid::GetDiagramRectangle() const
{
    CDiagram* diagram = m_editor ? m_editor->GetDiagram() : nullptr;
    return diagram ? diagram->GetRectangle() : CRectangle::None;
}

CManagerEditorGridSimple::CManagerEditorGridSimple()
{
    // Overrides the base constructor, which has just enabled drawing; SetVisible turns it on.
    SetDrawEnabled(false);
}

CManagerEditorGridSimple::~CManagerEditorGridSimple() = default;

void CManagerEditorGridSimple::SetGrid(CSize const& step)
{
    // A step of at least 1 keeps the division in CalculateChange valid and the line loops in
    // OnDraw finite.
    m_step.SetSize(std::max(step.GetSizeX(), 1.0), std::max(step.GetSizeY(), 1.0));
}

double CManagerEditorGridSimple::CalculateChange(double value, double step, double distance) const
{
    if (!m_snapping || step == 0)
        return 0.0;
    // The remainder keeps the sign of value, since trunc rounds toward zero. With step 50 and
    // distance 5, 103 gives 3 and a change of -3, 148 gives 48 and a change of 2, and -48 gives a
    // change of -2. A value exactly 5 away from a line isn't moved.
    double const r = value - std::trunc(value / step) * step;
    if (std::fabs(r) < distance)
        return -r;
    if (std::fabs(r) > step - distance)
        return r > 0 ? step - r : -step - r;
    return 0.0;
}

double CManagerEditorGridSimple::OnCalculateChangeX(double x)
{
    return CalculateChange(x, m_step.GetSizeX(), m_snapDistance.GetSizeX());
}

double CManagerEditorGridSimple::OnCalculateChangeY(double y)
{
    return CalculateChange(y, m_step.GetSizeY(), m_snapDistance.GetSizeY());
}

CRectangle CManagerEditorGridSimple::OnDraw(CManagerDraw* renderer)
{
    CRectangle const rect = GetDiagramRectangle();
    if (renderer->GetDrawType() != DrawTypeScreen || rect == CRectangle::None)
        return rect;
    renderer->SetLineStyle(20, 0.0);
    renderer->SetColor(DrawColorLine, m_color);
    double const stepY = m_step.GetSizeY();
    double const stepX = m_step.GetSizeX();
    if (stepY != 0)
    {
        double y = stepY * std::trunc(rect.top / stepY);
        // No line is drawn on an edge lying at 0: with top 0 and step 50 the first one is at 50.
        // With top -120 the lines start at -100.
        if (y == 0 && rect.top == 0)
            y = stepY;
        for (; y < rect.bottom; y += stepY)
            renderer->DrawLine(CPosition(rect.left, y), CPosition(rect.right, y));
    }
    if (stepX != 0)
    {
        double x = stepX * std::trunc(rect.left / stepX);
        if (x == 0 && rect.left == 0)
            x = stepX;
        for (; x < rect.right; x += stepX)
            renderer->DrawLine(CPosition(x, rect.top), CPosition(x, rect.bottom));
    }
    renderer->SetLineStyle(2, 0.0);
    return rect;
}
} // namespace Diagram
