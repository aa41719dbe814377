#pragma once

// A model bound to an editor that measures text with fixed sizes: 5 units per character by
// 11, unless a test sets the width of a text.

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Style.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace Diagram
{
inline void PrintTo(CRectangle const& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(CPosition const& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(CSize const& s, std::ostream* os)
{
    *os << s.width << " x " << s.height;
}
} // namespace Diagram

namespace ErdTest
{
using namespace Diagram;
using namespace Diagram::ERD;

class FixedEditor : public CManagerEditor
{
public:
    CSize OnGetTextSize(QString text, QString family, double size, unsigned int style) override
    {
        ++measurements;
        auto it = widths.find(text);
        return CSize(it != widths.end() ? it->second : text.size() * 5.0, 11);
    }
    void OnNotifyToolArrowOperationHack(CManagerEditorToolArrow::TenmOperation op) override { hacks.push_back(op); }

    std::map<QString, double> widths;
    std::vector<int> hacks;
    int measurements = 0;
};

// Records what objects draw: each rectangle, line, path and ellipse with the line colour,
// line width and fill in force.
class StyleRecorder : public CManagerDraw
{
public:
    struct Shape
    {
        char kind; // 'r' rectangle, 'l' line, 'p' path, 'e' ellipse, 'g' polygon, 't' text
        CRectangle bounds;
        CColor line;
        CColor fill;
        double width;
        std::vector<CPosition> points;
        QString text;
    };

    explicit StyleRecorder(TenmDrawType type = DrawTypeScreen)
    {
        SetupDraw(CRectangle::All, CPosition(0, 0), 1.0, type);
    }

    std::vector<Shape> shapes;

protected:
    void OnSetColor(TenmDrawColor role, CColor color) override
    {
        if (role == DrawColorLine)
            m_line = color;
        else if (role == DrawColorFill)
            m_fill = color;
    }
    void Add(char kind, CRectangle const& r, std::vector<CPosition> points = {}, QString text = QString())
    {
        shapes.push_back({kind, r, m_line, m_fill, GetLineWidth(), std::move(points), std::move(text)});
    }
    CRectangle OnDrawRectangle(CRectangle const& r) override
    {
        Add('r', r);
        return r;
    }
    void OnDrawLine(CPosition const& a, CPosition const& b) override { Add('l', CRectangle(a, b, 0), {a, b}); }
    void OnDrawPath(std::vector<CPosition> const& points) override { Add('p', CRectangle::None, points); }
    void OnDrawPolygon(std::vector<CPosition> const& points) override { Add('g', CRectangle::None, points); }
    void OnDrawEllipse(CRectangle const& r) override { Add('e', r); }
    void OnDrawText(QString const& text, CRectangle const& r, unsigned int flags) override { Add('t', r, {}, text); }

private:
    CColor m_line = ColorNone;
    CColor m_fill = ColorNone;
};

// A bound, initialised model with one module box, as the exporter builds it.
class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = new CModel();
        model->SetSize(2000, 2000);
        model->Init(&editor);
        module = new CRegion(1);
        module->SetDiagramType(ObjectTypeModule);
        module->SetSize(1500, 1500);
        model->AddChild(module);
        module->Init();
    }
    void TearDown() override
    {
        if (model)
            model->Delete();
    }
    template <class T>
    T* Add(T* object, CObject* parent = nullptr)
    {
        (parent ? parent : module)->GetAs<IObjectChildrenBase>()->AddChild(object);
        object->Init();
        return object;
    }

    FixedEditor editor;
    CModel* model = nullptr;
    CRegion* module = nullptr;
};
} // namespace ErdTest
