#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

class QPixmap;

namespace Diagram
{
class CManagerEditor;

namespace Extension
{
// The overview of an editor's diagram: the whole diagram as a thumbnail, with a frame around
// the part the editor's window shows; dragging the frame moves that window.
class NavigationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationWidget(QWidget* parent = nullptr);
    ~NavigationWidget() override;

    QSize sizeHint() const override;

    // A Qt editor destroyed while set is forgotten as if null had been set; any other editor
    // must outlive the widget or be replaced first.
    void setManagerEditor(CManagerEditor* editor);
    CManagerEditor* GetManagerEditor() const { return m_editor; }
    QRect const& GetCanvasRectangle() const { return m_canvas; }
    QRect const& GetViewportFrame() const { return m_frame; }
    double GetScale() const { return m_scale; }
    bool HasThumbnail() const { return m_thumbnail != nullptr; }

    void updateDiagramCanvas();
    void updateDiagramViewport();
    void repaintDiagram();
    void moveWindowToPoint(QPoint const& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The diagram's width and height; false when there is no diagram or it has no area.
    bool DiagramSize(double& width, double& height) const;
    void DiscardThumbnail();

    CManagerEditor* m_editor = nullptr;
    QMetaObject::Connection m_editorDestroyed;
    QRect m_canvas;
    QRect m_frame;
    double m_scale = 0.0;
    bool m_dragging = false;
    double m_diagramWidth = 0.0;
    double m_diagramHeight = 0.0;
    QPixmap* m_thumbnail = nullptr;
};
} // namespace Extension
} // namespace Diagram
