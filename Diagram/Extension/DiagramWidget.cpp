/*
 * Shows a diagram on a canvas inside a scroll area and passes mouse, wheel, key and pinch input to
 * the editor. Input positions are turned from pixels into diagram units on the way in, and the
 * canvas is sized from the diagram's units and the zoom on the way out. The editor holds the
 * diagram, so without an editor or a diagram most actions do nothing. The navigation widget, if
 * one is set, is told when the visible part or the canvas changes. Saving draws the same diagram
 * through a PDF or image renderer instead of the screen.
 */
#include "Diagram/Extension/DiagramWidget.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerDrawQtPrinter.h"
#include "Diagram/Extension/NavigationWidget.h"

#include <QColor>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QPen>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Diagram
{
namespace Extension
{
namespace
{
// A canvas side in pixels: floor(units x factor + 0.5) + 1, kept to what a widget can be.
int CanvasSide(double units, double factor)
{
    // 800 units at a factor of 1.5 give 1201 pixels. An infinite or NaN side becomes 1, and the
    // upper limit is applied while the value is still a double, because converting one too large
    // for an int is undefined.
    double const side = std::floor(units * factor + 0.5) + 1;
    if (!std::isfinite(side) || side < 1)
        return 1;
    return static_cast<int>(std::min(side, static_cast<double>(QWIDGETSIZE_MAX)));
}

// The operation of a button: the left, right and middle buttons' operations start at 0, 3
// and 6; -1 for any other button.
int ButtonOperation(Qt::MouseButton button, int offset)
{
    // Adding the offset works only while the enumerators of each button follow one another in the
    // order press, release, double click.
    switch (button)
    {
    case Qt::LeftButton: return MouseLeftDown + offset;
    case Qt::RightButton: return MouseRightDown + offset;
    case Qt::MiddleButton: return MouseMiddleDown + offset;
    default: return -1;
    }
}
} // namespace

ScrollArea::ScrollArea(DiagramWidget* widget, QWidget* parent) : QScrollArea(parent), m_widget(widget) {}

ScrollArea::~ScrollArea() = default;

void ScrollArea::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the navigator reads the viewport's new size.
    QScrollArea::resizeEvent(event);
    if (m_widget)
        m_widget->updateNavigator();
}

DiagramWidget::DiagramWidget(CManagerEditorQt* editor, QWidget* parent)
    : QWidget(nullptr), m_scrollArea(nullptr), m_editor(editor)
{
    m_scrollArea = new ScrollArea(this, parent);
    // The scroll area takes ownership of this widget here, and itself belongs to the parent, so
    // deleting the parent removes both.
    m_scrollArea->setWidget(this);
    m_scrollArea->setFocusPolicy(Qt::StrongFocus);
    m_scrollArea->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    m_scrollArea->setBackgroundRole(QPalette::NoRole);
    QPalette palette = m_scrollArea->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::NoBrush));
    m_scrollArea->setPalette(palette);

    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the editor would miss
    // plain hovering.
    setMouseTracking(true);
    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DiagramWidget::scrollbarChanged);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &DiagramWidget::scrollbarChanged);
    grabGesture(Qt::PinchGesture);
    if (m_editor)
        m_editor->SetWidget(this);
}

DiagramWidget::~DiagramWidget()
{
    ungrabGesture(Qt::PinchGesture);
    // The editor may have been given another widget in the meantime; its link is cleared only if
    // it still points here.
    if (m_editor && m_editor->GetWidget() == this)
        m_editor->SetWidget(nullptr);
}

CDiagram* DiagramWidget::Diagram() const
{
    return m_editor ? m_editor->GetDiagram() : nullptr;
}

// Null is ignored, so this can't be used to remove a diagram. Init has to come first, because
// updateScrollArea asks the editor for the diagram.
void DiagramWidget::setDiagram(CDiagram* diagram)
{
    if (!diagram || !m_editor)
        return;
    diagram->Init(m_editor);
    updateScrollArea();
}

void DiagramWidget::updateScrollArea()
{
    CDiagram* diagram = Diagram();
    if (!diagram)
        return;
    IManagerEditorDraw const* draw = m_editor;
    double const factor = draw->GetZoom() * draw->GetBaseRatio();
    CSizeQuarto const* size = diagram->GetPtrRetrieveSize();
    // A diagram without a size counts as 0 by 0, which makes a canvas of 1 by 1 pixel.
    double const w = size ? size->GetWidth() : 0.0;
    double const h = size ? size->GetHeight() : 0.0;
    resize(CanvasSide(w, factor), CanvasSide(h, factor));
}

void DiagramWidget::setNavigationWidget(NavigationWidget* navigation)
{
    m_navigation = navigation;
}

void DiagramWidget::updateNavigator()
{
    if (m_navigation)
        m_navigation->updateDiagramViewport();
}

void DiagramWidget::scrollbarChanged()
{
    updateNavigator();
}

// Repaints the old and the new outline together, so that the old one is erased. The area keeps
// growing over several calls until paintEvent has drawn the newest rectangle: x from 10 to 29
// followed by 20 to 59 repaints 10 to 59.
void DiagramWidget::setFocusRectangle(QRect const& rectangle)
{
    QRect const& area = m_focusRepaintArea;
    m_focusRepaintArea =
        QRect(QPoint(std::min(area.left(), rectangle.left()), std::min(area.top(), rectangle.top())),
              QPoint(std::max(area.right(), rectangle.right()), std::max(area.bottom(), rectangle.bottom())));
    m_focusRectangle = rectangle;
    // The outline reaches a pixel beyond the rectangle's right and bottom, so the area is widened
    // by 2 all round.
    update(m_focusRepaintArea.adjusted(-2, -2, 2, 2));
}

void DiagramWidget::clearFocusRentangle()
{
    m_focusRectangle = QRect();
    update(m_focusRepaintArea.adjusted(-2, -2, 2, 2));
}

// Common end of the PDF and PNG exports. The border flag applies to ERD models only and stays set
// on the model afterwards. The error text is emptied on success, so it describes the latest call.
bool DiagramWidget::Save(CManagerDrawQt& renderer, bool drawBorder)
{
    CDiagram* diagram = Diagram();
    if (!diagram)
    {
        m_saveError = QStringLiteral("no diagram to save");
        return false;
    }
    if (auto* model = dynamic_cast<ERD::CModel*>(diagram))
        model->m_drawBorder = drawBorder;
    diagram->Draw(&renderer);
    m_saveError = renderer.IsSucceeded() ? QString() : renderer.GetErrorText();
    return renderer.IsSucceeded();
}

bool DiagramWidget::saveDiagramToPdf(QString const& path, bool drawBorder)
{
    CManagerDrawQtPdf renderer(path);
    return Save(renderer, drawBorder);
}

bool DiagramWidget::saveDiagramToPng(QString const& path, bool drawBorder)
{
    CManagerDrawImage renderer(path, 1.0, DrawTypeImage);
    return Save(renderer, drawBorder);
}

void DiagramWidget::printDiagram()
{
    auto* model = dynamic_cast<ERD::CModel*>(Diagram());
    if (!model)
        return;
    IManagerEditorDraw const* draw = m_editor;
    CManagerDrawQtPrinterHelper::ShowPrintPreviewDialog(model, this, draw->GetZoom());
}

// Takes pixels and moves the content: a positive dy lowers the scroll value, which shifts the
// diagram down. OnMoveViewport has the opposite sign and takes diagram units.
void DiagramWidget::ScrollWithDiagram(int dx, int dy)
{
    QScrollBar* horizontal = m_scrollArea->horizontalScrollBar();
    QScrollBar* vertical = m_scrollArea->verticalScrollBar();
    horizontal->setValue(horizontal->value() - dx);
    vertical->setValue(vertical->value() - dy);
    // The scroll bars signal only a changed value, so this call also covers a bar already at its
    // end.
    updateNavigator();
}

QRect DiagramWidget::OnGetViewportRect()
{
    QWidget const* viewport = m_scrollArea->viewport();
    return QRect(m_scrollArea->horizontalScrollBar()->value(), m_scrollArea->verticalScrollBar()->value(),
                 viewport->width(), viewport->height());
}

void DiagramWidget::OnMoveViewport(CPosition const& delta)
{
    if (!m_editor)
        return;
    QSize const pixels = m_editor->ZoomSize(CSize(delta.x, delta.y));
    QScrollBar* horizontal = m_scrollArea->horizontalScrollBar();
    QScrollBar* vertical = m_scrollArea->verticalScrollBar();
    horizontal->setValue(horizontal->value() + pixels.width());
    vertical->setValue(vertical->value() + pixels.height());
    updateNavigator();
}

void DiagramWidget::OnDiagramSizeChanged()
{
    // The canvas is resized before the navigator is told, so that it finds the new size.
    updateScrollArea();
    if (m_navigation)
        m_navigation->updateDiagramCanvas();
}

void DiagramWidget::OnZoomChanged()
{
    updateScrollArea();
}

bool DiagramWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture)
    {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (gestures->gesture(Qt::PinchGesture))
            return gestureEvent(gestures);
    }
    return QWidget::event(event);
}

bool DiagramWidget::gestureEvent(QGestureEvent* event)
{
    if (!event)
        return false;
    QGesture* pinch = event->gesture(Qt::PinchGesture);
    if (!pinch)
        return false;
    pinchTriggered(static_cast<QPinchGesture*>(pinch));
    return true;
}

void DiagramWidget::pinchTriggered(QPinchGesture* gesture)
{
    if (!gesture || !m_editor || !Diagram())
        return;
    if (!(gesture->changeFlags() & QPinchGesture::ScaleFactorChanged))
        return;
    qreal const last = gesture->lastScaleFactor();
    if (last == 0)
        return;
    // The editor expects the step since the last event, not the total: going from 1.25 to 1.5
    // passes on 1.2.
    double const factor = gesture->scaleFactor() / last;
    if (factor == 0 || !std::isfinite(factor))
        return;
    // The hot spot is in screen coordinates and needs two conversions, first to this widget's
    // pixels and then to diagram units.
    QPoint const point = mapFromGlobal(gesture->hotSpot().toPoint());
    m_editor->DoMouseOperation(MousePinchZoom, m_editor->UnZoomPoint(point), factor);
}

void DiagramWidget::forwardButton(QMouseEvent* event, int action)
{
    // The action is 0 for press, 1 for release and 2 for double click; a button without operations
    // gives -1 and is dropped.
    int const operation = ButtonOperation(event->button(), action);
    if (operation < 0 || !m_editor || !Diagram())
        return;
    m_editor->DoMouseOperation(static_cast<TenmMouseOperation>(operation),
                               m_editor->UnZoomPoint(event->localPos().toPoint()), 0);
}

void DiagramWidget::mousePressEvent(QMouseEvent* event)
{
    forwardButton(event, 0);
}

void DiagramWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardButton(event, 1);
}

void DiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardButton(event, 2);
}

void DiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_editor || !Diagram())
        return;
    m_editor->DoMouseOperation(MouseMove, m_editor->UnZoomPoint(event->localPos().toPoint()), 0);
}

void DiagramWidget::wheelEvent(QWheelEvent* event)
{
    // Accepted before anything else, so that the scroll area doesn't scroll a second time by
    // itself.
    event->accept();
    if (!m_editor || !Diagram())
        return;
    QPoint const angle = event->angleDelta();
    bool const horizontal = std::abs(angle.x()) > std::abs(angle.y());
    // The larger axis wins, and a tie counts as vertical. A usual wheel notch is 120, which makes
    // a step of 60 pixels. The canvas scrolls only if the editor's answer is true.
    int const step = (horizontal ? angle.x() : angle.y()) / 2;
    bool const scroll =
        m_editor->DoMouseOperation(MouseWheel, m_editor->UnZoomPoint(event->position().toPoint()), step);
    if (!scroll)
        return;
    if (horizontal)
        ScrollWithDiagram(step, 0);
    else
        ScrollWithDiagram(0, step);
}

void DiagramWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_editor)
        m_editor->DoKeyOperation(KeyPressed, event);
    // Accepted whatever the editor did with it; otherwise arrow keys would go on to the scroll
    // area and move the canvas.
    event->accept();
}

void DiagramWidget::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends repeated releases. They are skipped, so that the editor sees one release,
    // when the key really goes up.
    if (event->isAutoRepeat())
    {
        event->ignore();
        return;
    }
    if (m_editor)
        m_editor->DoKeyOperation(KeyReleased, CManagerEditorQt::ConvertKey(event->key()));
}

void DiagramWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    if (m_editor)
        m_editor->Draw(&painter, QPoint(0, 0));
    // Drawn after the diagram, so that the dashed outline lies on top of it.
    if (!m_focusRectangle.isNull())
    {
        painter.save();
        QPen pen(QColor(0x96, 0x96, 0x96));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_focusRectangle);
        painter.restore();
        // Only this outline is on screen now, so the next repaint area can start from it alone.
        m_focusRepaintArea = m_focusRectangle;
    }
}
} // namespace Extension
} // namespace Diagram
