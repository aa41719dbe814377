/*
 * Shows a whole diagram scaled down, with a frame for the part its editor displays.
 * updateDiagramCanvas fits the diagram into the widget and sets m_canvas and m_scale; the frame
 * and the thumbnail are both computed from these, so they come after it. Painting only shows the
 * stored pixmap and frame and never draws the diagram itself. The mouse goes the other way: a
 * pixel is divided by m_scale, the editor's viewport is moved there, and the frame is read back
 * from the editor.
 */
#include "Diagram/Extension/NavigationWidget.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Extension/ManagerDrawQt.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace Diagram
{
namespace Extension
{
namespace
{
// Pixels from a scaled diagram length, kept within a range so that the conversion is defined.
int Pixels(double value, int low, int high)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up at low;
    // converting it to int would be undefined.
    if (!(value >= low))
        return low;
    if (value > high)
        return high;
    return static_cast<int>(value);
}
} // namespace

NavigationWidget::NavigationWidget(QWidget* parent) : QWidget(parent)
{
    // Move events now arrive without a pressed button too, which is why mouseMoveEvent checks
    // m_dragging.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

NavigationWidget::~NavigationWidget()
{
    delete m_thumbnail;
}

QSize NavigationWidget::sizeHint() const
{
    return QSize(200, 150);
}

void NavigationWidget::setManagerEditor(CManagerEditor* editor)
{
    // Setting the same editor again refreshes nothing; after a change in its diagram call
    // updateDiagramCanvas or repaintDiagram.
    if (editor == m_editor)
        return;
    DiscardThumbnail();
    m_editor = editor;
    // Without this the end of the previous editor would clear the new one.
    disconnect(m_editorDestroyed);
    // The editor type need not be a QObject, so this is found out at run time; a null editor gives
    // null and no connection.
    if (QObject* object = dynamic_cast<QObject*>(editor))
        m_editorDestroyed = connect(object, &QObject::destroyed, this, [this] {
            // By the time destroyed is sent the editor's own part is already gone, so the pointer
            // is only dropped, not used.
            m_editor = nullptr;
            DiscardThumbnail();
            update();
        });
    updateDiagramCanvas();
}

bool NavigationWidget::DiagramSize(double& width, double& height) const
{
    CDiagram* diagram = m_editor ? m_editor->GetDiagram() : nullptr;
    CSizeQuarto const* size = diagram ? diagram->GetPtrRetrieveSize() : nullptr;
    if (!size)
        return false;
    width = size->GetWidth();
    height = size->GetHeight();
    // A diagram without area (one never laid out) counts as none.
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

void NavigationWidget::DiscardThumbnail()
{
    delete m_thumbnail;
    m_thumbnail = nullptr;
}

void NavigationWidget::updateDiagramCanvas()
{
    if (!m_editor)
    {
        update();
        return;
    }
    double w, h;
    if (!DiagramSize(w, h))
    {
        DiscardThumbnail();
        update();
        return;
    }
    // Stored before updateDiagramViewport is called below: that method compares against these
    // values and would otherwise call back here without end.
    m_diagramWidth = w;
    m_diagramHeight = h;
    int const X = width() - 1;
    int const Y = height() - 1;
    // The canvas leaves a margin of two pixels on each side. A widget 200 wide has X = 199 and aw
    // = 196, the columns 2 to 197.
    int const aw = X - 3;
    int const ah = Y - 3;
    if (aw <= 0 || ah <= 0)
    {
        // No room for a thumbnail.
        m_canvas = QRect();
        DiscardThumbnail();
        update();
        return;
    }
    double const ratio = w / h;
    if (ratio > static_cast<double>(aw) / ah)
    {
        // A wide diagram fills the width and is centred vertically. In a 200 by 150 widget, 1960
        // by 980 has ratio 2 against 196/146, so t = 98, o = 24 and the canvas covers rows 26 to
        // 124. The lower bound 1 keeps a very flat diagram visible.
        int const t = Pixels(std::ceil(aw / ratio), 1, ah);
        int const o = (ah - t) / 2;
        m_canvas = QRect(QPoint(2, o + 2), QPoint(X - 2, o + t + 2));
    }
    else
    {
        int const t = Pixels(std::ceil(ah * ratio), 1, aw);
        int const o = (aw - t) / 2;
        m_canvas = QRect(QPoint(o + 2, 2), QPoint(o + t + 2, Y - 2));
    }
    // One factor serves both directions, so the proportions stay; in the example above 196 / 1960
    // = 0.1.
    m_scale = m_canvas.width() / w;
    updateDiagramViewport();
    repaintDiagram();
}

void NavigationWidget::updateDiagramViewport()
{
    double w, h;
    if (!DiagramSize(w, h))
        return;
    // The diagram has grown or shrunk since the canvas was fitted, so scale and thumbnail are
    // stale too. updateDiagramCanvas calls back here once the new size is stored.
    if (w != m_diagramWidth || h != m_diagramHeight)
    {
        updateDiagramCanvas();
        return;
    }
    if (m_canvas.isEmpty())
        return;
    CRectangle r = m_editor->GetViewportRectangle();
    if (r == CRectangle::None || r == CRectangle::All)
    {
        // An editor without a window shows no part of the diagram.
        m_frame = QRect();
        update();
        return;
    }
    CSizeQuarto const* size = m_editor->GetDiagram()->GetPtrRetrieveSize();
    // Diagram coordinates can start left of or above zero; this makes the viewport relative to the
    // diagram's top left corner. moveWindowToPoint subtracts the same amounts.
    r.Move(size->GetSizeLeft(), size->GetSizeTop());
    // Far outside the canvas, yet small enough that the sums below can't overflow an int.
    int const limit = 4 * (m_canvas.width() + m_canvas.height());
    int const x = Pixels(std::ceil(r.left * m_scale), -limit, limit);
    int const y = Pixels(std::ceil(r.top * m_scale), -limit, limit);
    int const fw = Pixels(std::ceil(r.GetWidth() * m_scale), 0, m_canvas.width());
    int const fh = Pixels(std::ceil(r.GetHeight() * m_scale), 0, m_canvas.height());
    // At scale 0.1 with the canvas starting at column 2, a viewport at 300 that is 500 wide gives
    // x = 30 and fw = 50, so the frame runs from 32 to 82.
    int const left = std::max(m_canvas.left() + x, m_canvas.left());
    int const top = std::max(m_canvas.top() + y, m_canvas.top());
    int const right = std::min(left + fw, m_canvas.right());
    int const bottom = std::min(top + fh, m_canvas.bottom());
    m_frame = QRect(QPoint(left, top), QPoint(right, bottom));
    update();
}

void NavigationWidget::repaintDiagram()
{
    if (!m_editor)
        return;
    double w, h;
    if (!DiagramSize(w, h) || m_canvas.isEmpty())
    {
        DiscardThumbnail();
        update();
        return;
    }
    DiscardThumbnail();
    m_thumbnail = new QPixmap(m_canvas.size());
    // Whatever the diagram does not paint (its last column and row) shows white.
    m_thumbnail->fill(Qt::white);
    {
        // The block ends the painter before the pixmap is used elsewhere; the renderer, declared
        // later, goes first, while its painter still exists.
        QPainter painter(m_thumbnail);
        CManagerDrawQt renderer;
        CDiagram* diagram = m_editor->GetDiagram();
        renderer.SetManagerDiagram(diagram);
        renderer.SetupPainter(&painter);
        renderer.SetupDraw(CRectangle(0, 0, m_canvas.width(), m_canvas.height()), CPosition(0, 0), m_scale,
                           DrawTypeOverview);
        diagram->Draw(&renderer);
    }
    update();
}

void NavigationWidget::moveWindowToPoint(QPoint const& point)
{
    double w, h;
    if (!DiagramSize(w, h) || m_canvas.isEmpty() || !(m_scale > 0))
        return;
    // Centres the frame on the point, then limits the result to the canvas. With a frame 51 wide
    // and the canvas at 2, pixel 100 gives 100 - 25 - 2 = 73, which is 730 in the diagram at scale
    // 0.1.
    int const x = std::max(0, std::min(point.x() - m_frame.width() / 2 - m_canvas.left(), m_canvas.width()));
    int const y = std::max(0, std::min(point.y() - m_frame.height() / 2 - m_canvas.top(), m_canvas.height()));
    CSizeQuarto const* size = m_editor->GetDiagram()->GetPtrRetrieveSize();
    m_editor->MoveViewportToPosition(CPosition(x / m_scale - size->GetSizeLeft(), y / m_scale - size->GetSizeTop()));
    // Reads the position back, so the frame shows where the editor really went, even if it didn't
    // follow the request exactly.
    updateDiagramViewport();
}

void NavigationWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    moveWindowToPoint(event->localPos().toPoint());
}

void NavigationWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button leaves the drag going.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void NavigationWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        moveWindowToPoint(event->localPos().toPoint());
}

void NavigationWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_thumbnail)
    {
        painter.drawPixmap(m_canvas.topLeft(), *m_thumbnail);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(m_canvas);
        painter.setPen(QColor(0x31, 0x6A, 0xC5));
        painter.drawRect(m_frame);
        painter.setPen(QColor(0xC1, 0xD2, 0xED));
        // A lighter frame one pixel inside the first makes the border two pixels thick.
        painter.drawRect(m_frame.adjusted(1, 1, -1, -1));
        return;
    }
    QRect const outer(QPoint(5, 5), QPoint(width() - 6, height() - 6));
    painter.fillRect(outer, QColor(0, 0, 0));
    // Filling white one pixel inside the black rectangle leaves a thin black border.
    QRect const inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, QColor(255, 255, 255));
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, tr("No Model Loaded"));
}

void NavigationWidget::resizeEvent(QResizeEvent*)
{
    // The scale depends on the widget's size, so the thumbnail is drawn anew rather than
    // stretched.
    updateDiagramCanvas();
    updateDiagramViewport();
}
} // namespace Extension
} // namespace Diagram
