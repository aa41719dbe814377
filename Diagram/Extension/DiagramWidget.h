#pragma once

#include "Diagram/Extension/ManagerEditorQt.h"

#include <QRect>
#include <QWidget>

namespace Diagram
{
namespace Extension
{
// The window of a Qt editor as the editor sees it. The scrolling widget itself is not part of
// the tool; this declares what the editor calls of it.
class DiagramWidget : public QWidget, public CManagerEditorQt::IEditorWidget
{
public:
    explicit DiagramWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    ~DiagramWidget() override = default;

    void OnMoveViewport(CPosition const& delta) override {}
    QRect OnGetViewportRect() override { return rect(); }
    void OnDiagramSizeChanged() override {}
    void OnZoomChanged() override {}

    virtual void setFocusRectangle(QRect const& rectangle) {}
    virtual void clearFocusRentangle() {}
    // The editor is going away.
    virtual void ForgetEditor() {}
};
} // namespace Extension
} // namespace Diagram
