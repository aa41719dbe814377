#pragma once

#include "Diagram/Extension/ManagerEditorQt.h"

#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class QGestureEvent;
class QPinchGesture;
class QMouseEvent;

namespace Diagram
{
class CDiagram;

namespace Extension
{
class CManagerDrawQt;
class DiagramWidget;
class NavigationWidget;

// The scroll area that shows a diagram widget; it owns the widget.
class ScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    ScrollArea(DiagramWidget* widget, QWidget* parent);
    ~ScrollArea() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The widget may be deleted alone, before its scroll area.
    QPointer<DiagramWidget> m_widget;
};

// The canvas of a Qt editor: as large as the zoomed diagram, scrolled by its scroll area; it
// paints the diagram through the editor and turns mouse, wheel, key and pinch input into editor
// operations. It does not own the editor; whichever of the two goes first detaches the other.
class DiagramWidget : public QWidget, public CManagerEditorQt::IEditorWidget
{
    Q_OBJECT
public:
    explicit DiagramWidget(CManagerEditorQt* editor, QWidget* parent = nullptr);
    ~DiagramWidget() override;

    CManagerEditorQt* GetEditor() const { return m_editor; }
    ScrollArea* GetScrollArea() const { return m_scrollArea; }
    NavigationWidget* GetNavigationWidget() const { return m_navigation; }
    QRect const& GetFocusRectangle() const { return m_focusRectangle; }

    void setDiagram(CDiagram* diagram);
    void updateScrollArea();
    void setNavigationWidget(NavigationWidget* navigation);
    void updateNavigator();

    virtual void setFocusRectangle(QRect const& rectangle);
    virtual void clearFocusRentangle();

    // Both write the editor's diagram to the file and answer whether it was written; the reason
    // of a failure is kept (GetSaveError). An ERD model's border flag becomes drawBorder.
    bool saveDiagramToPdf(QString const& path, bool drawBorder);
    bool saveDiagramToPng(QString const& path, bool drawBorder);
    QString const& GetSaveError() const { return m_saveError; }
    void printDiagram();

    void ScrollWithDiagram(int dx, int dy);
    void pinchTriggered(QPinchGesture* gesture);
    bool gestureEvent(QGestureEvent* event);

    // The editor is going away.
    virtual void ForgetEditor() { m_editor = nullptr; }

    void OnMoveViewport(CPosition const& delta) override;
    QRect OnGetViewportRect() override;
    void OnDiagramSizeChanged() override;
    void OnZoomChanged() override;

public slots:
    void scrollbarChanged();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CDiagram* Diagram() const;
    // Hands a press (action 0), release (1) or double click (2) of a mouse button to the editor.
    void forwardButton(QMouseEvent* event, int action);
    bool Save(CManagerDrawQt& renderer, bool drawBorder);

    ScrollArea* m_scrollArea;
    QPointer<NavigationWidget> m_navigation;
    CManagerEditorQt* m_editor;
    QRect m_focusRectangle;
    QRect m_focusRepaintArea;
    QString m_saveError;
};
} // namespace Extension
} // namespace Diagram
