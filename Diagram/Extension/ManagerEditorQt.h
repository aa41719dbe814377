/*
 * Declares the editor that joins the Qt-free diagram core to a widget, with the two interfaces it
 * uses toward the outside. Calls from the core arrive as overridden On... hooks, while the widget
 * calls in through Draw and the coordinate and key conversions. The editor owns its timer handlers
 * and its text cache; the widget and the action source are plain pointers that must be set to null
 * before their objects die.
 */
#pragma once

#include "Diagram/Core/ManagerEditor.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>
#include <memory>

class QAction;
class QKeyEvent;
class QPainter;
class QTimer;

namespace Diagram
{
namespace Extension
{
class DiagramWidget;
class CManagerEditorQt;
class CTextMeasureCache;

// Runs one editor timer on a QTimer.
class CManagerEditorQtTimerHandler : public QObject
{
    Q_OBJECT
public:
    CManagerEditorQtTimerHandler(int id, CManagerEditorQt* editor);
    ~CManagerEditorQtTimerHandler() override;

    // Owned by this handler.
    QTimer* m_timer;
    int m_id;
    // Not owned. The editor deletes its handlers in its own destructor, so the pointer holds for
    // the life of the handler.
    CManagerEditorQt* m_editor;

public slots:
    // Connected by name through SLOT, so a change of name or parameters still compiles but breaks
    // the connection at run time.
    void OnTimer();
};

// The editor bound to Qt: text measuring with Qt font metrics, key conversion, timers, message
// boxes, context menus and coordinate conversion; window effects go to its widget, if any.
class CManagerEditorQt : public QObject, public CManagerEditor
{
    Q_OBJECT
public:
    // The fixed underlying type lets a variable hold values without an enumerator, which
    // m_managerDrawType relies on at the start.
    enum TenmManagerDrawType : int32_t
    {
        ManagerDrawQtPaint = 0,
    };

    // The window interface the diagram widget implements.
    class IEditorWidget
    {
    public:
        virtual ~IEditorWidget() = default;
        virtual void OnMoveViewport(CPosition const& delta) = 0;
        // In widget pixels; the editor converts the result to diagram units.
        virtual QRect OnGetViewportRect() = 0;
        virtual void OnDiagramSizeChanged() = 0;
        virtual void OnZoomChanged() = 0;
    };

    // Looks up the action that carries out a context-menu callback.
    class IActionSource
    {
    public:
        virtual ~IActionSource() = default;
        // Null means that there is no such action: the menu then shows a placeholder, and
        // executing the item does nothing.
        virtual QAction* GetActionByCallbackName(QString const& name) = 0;
    };

    CManagerEditorQt(bool modelReadOnly, DiagramWidget* widget);
    ~CManagerEditorQt() override;

    // Only stores the pointer; neither the old widget nor the new one is told.
    void SetWidget(DiagramWidget* widget) { m_widget = widget; }
    DiagramWidget* GetWidget() const { return m_widget; }
    IEditorWidget* GetEditorWidget() const;
    void SetActionSource(IActionSource* source) { m_actionSource = source; }

    // True only when the type really changed.
    bool SetManagerDrawType(TenmManagerDrawType type);
    static QString GetManagerDrawTypeStringFromEnum(TenmManagerDrawType type);
    static TenmManagerDrawType GetManagerDrawTypeEnumFromString(char const* text);

    // Takes the painter for one pass; origin is passed to the renderer in pixels.
    bool Draw(QPainter* painter, QPoint origin);
    void Size() {}

    QRect ZoomRect(CRectangle const& r) const;
    CRectangle UnZoomRect(QRect const& q) const;
    QPoint ZoomPoint(CPosition const& p) const;
    CPosition UnZoomPoint(QPoint const& q) const;
    QSize ZoomSize(CSize const& s) const;
    CSize UnZoomSize(QSize const& q) const;

    static CKey ConvertKey(int qtKey);
    // Declaring this overload would hide the inherited one that takes a CKey, so that one is
    // overridden next to it.
    bool DoKeyOperation(TenmKeyOperation operation, QKeyEvent* event);
    bool DoKeyOperation(TenmKeyOperation operation, CKey key) override;
    bool IsKeyPressed(CKey const& key) override;

    void SetCustomCursor(int id, QString const& path);
    QAction* GetActionByCallbackName(QString const& name) const;
    void KillAllTimers();
    size_t GetTimerCount() const { return m_timerHandlers.size(); }

    // Drawing-part hooks.
    void OnInvokeDraw(unsigned int flags, CRectangle r) override;
    bool OnDrawFocusRectangle(CRectangle r) override;
    CSize OnGetTextSize(QString text, QString fontFamily, double size, unsigned int style) override;

    // Notifications.
    void OnNotifyObjectChangeSize(CObject* object) override;
    void OnNotifyZoomChanged(double zoom) override;

    // Context-menu hooks.
    void* OnContextMenuCreate() override;
    bool OnContextMenuIsEmpty(void* menu) override;
    void OnContextMenuAppendSeparator(void* menu) override;
    // tag and flag are not used by this implementation.
    void OnContextMenuAppendItem(void* menu, int64_t id, QString caption, int64_t tag, bool flag) override;
    void OnContextMenuAppendItemCallback(void* menu, int64_t id, QString name) override;
    void* OnContextMenuCreateSubMenu(void* menu, QString caption, int64_t tag) override;
    int64_t OnContextMenuShow(CPosition position, void* menu) override;
    void OnContextMenuDeleteSubMenu(void* menu) override;
    void OnContextMenuDestroy(void* menu) override;
    void OnContextMenuCallbackItemExecute(CContextMenuItem* item) override;

    unsigned int OnShowMessage(QString caption, QString text, unsigned int flags) override;

protected:
    void OnSetCursor(TenmCursor cursor, int id) override;
    void OnCopyTextToClipboard(QString text) override;
    // Left empty because Qt itself keeps sending mouse events to the widget where a button was
    // pressed until its release.
    void OnSetMouseCapture() override {}
    void OnReleaseMouseCapture() override {}
    void OnMoveViewport(CPosition const& delta) override;
    CRectangle OnGetViewportRectangle() override;
    void OnSetTimer(int id, int milliseconds) override;
    void OnKillTimer(int id) override;

private:
    double ZoomFactor() const;
    bool Margins(double& left, double& top) const;

    DiagramWidget* m_widget;
    // A start value that matches no enumerator, so the constructor's call with ManagerDrawQtPaint
    // (0) counts as a change and creates the renderer.
    TenmManagerDrawType m_managerDrawType = static_cast<TenmManagerDrawType>(4);
    // Owned; an entry leaves the map when its handler is deleted.
    std::map<int, CManagerEditorQtTimerHandler*> m_timerHandlers;
    // Filled by SetCustomCursor and read when the core asks for CursorCustom.
    std::map<int, QCursor> m_customCursors;
    IActionSource* m_actionSource = nullptr;
    // Font metrics built once per font and style, and the widths measured with them.
    std::unique_ptr<CTextMeasureCache> m_textSizes;
};
} // namespace Extension
} // namespace Diagram
