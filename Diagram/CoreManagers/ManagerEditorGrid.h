#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/Object.h"
#include "Diagram/Core/ObjectInterfaces.h"

namespace Diagram
{
class CManagerEditor;
class CDiagram;

// The editor grid: an object of its own (not a child of the diagram) that draws itself after
// the diagram on screen and computes snap corrections.
class CManagerEditorGrid : public CObject, public IObjectDraw
{
public:
    // The grid is recorded after every object of the diagram, on a layer of its own.
    static constexpr int64_t GridDrawLevel = 1000000;

    CManagerEditorGrid();
    ~CManagerEditorGrid() override;

    double CalculateChangeX(double x)
    {
        m_lastChangeX = OnCalculateChangeX(x);
        return m_lastChangeX;
    }
    double CalculateChangeY(double y)
    {
        m_lastChangeY = OnCalculateChangeY(y);
        return m_lastChangeY;
    }
    double GetLastChangeX() const { return m_lastChangeX; }
    double GetLastChangeY() const { return m_lastChangeY; }
    CRectangle GetDiagramRectangle() const;

    CManagerEditor* GetGridEditor() const { return m_editor; }
    void SetGridEditor(CManagerEditor* editor) { m_editor = editor; }
    void SetGridDiagram(CDiagram* diagram) { m_diagram = diagram; }

    virtual double OnCalculateChangeX(double x) = 0;
    virtual double OnCalculateChangeY(double y) = 0;

protected:
    CManagerEditor* m_editor = nullptr;
    double m_lastChangeX = 0.0;
    double m_lastChangeY = 0.0;
};

// A regular grid of equal cells.
class CManagerEditorGridSimple : public CManagerEditorGrid
{
public:
    CManagerEditorGridSimple();
    ~CManagerEditorGridSimple() override;

    void SetGrid(CSize const& step);
    CSize const& GetGrid() const { return m_step; }
    void SetSnapDistance(CSize const& distance) { m_snapDistance.SetSize(distance.GetSizeX(), distance.GetSizeY()); }
    CSize const& GetSnapDistance() const { return m_snapDistance; }
    void SetSnapping(bool snapping) { m_snapping = snapping; }
    bool IsSnapping() const { return m_snapping; }
    void SetColor(CColor color) { m_color = color; }
    CColor GetColor() const { return m_color; }
    void SetVisible(bool visible) { SetDrawEnabled(visible); }

    double CalculateChange(double value, double step, double distance) const;
    double OnCalculateChangeX(double x) override;
    double OnCalculateChangeY(double y) override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

private:
    CSize m_step{50, 50};
    CSize m_snapDistance{5, 5};
    bool m_snapping = false;
    CColor m_color = 0x969696;
};
} // namespace Diagram
