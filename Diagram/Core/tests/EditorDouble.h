/*
 * Lets tests drive the real editor and drawing code without a window, then read back what that
 * code asked for. Overrides append their arguments to public vectors or raise a counter, and hooks
 * that owe an answer give a fixed one or one from a public field that the test sets beforehand. A
 * typical test sets the answers, performs an action, inspects the vectors and calls ClearRecords
 * before the next action. Objects and tools are recorded as plain pointers, so a record can be
 * compared but must not be followed once its object is gone.
 */
#pragma once

// A small editor and renderer that record what the diagram objects ask of them.

#include "Diagram/Core/Children.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Walk.h"

#include <algorithm>
#include <ostream>
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Diagram
{
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the printed type. In DiagramTest it would not be found, and a failed comparison would not show
// the four edges in this form.
inline void PrintTo(CRectangle const& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(CPosition const& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
} // namespace Diagram

namespace DiagramTest
{
using namespace Diagram;

// The real editor with its parts; notifications, redraw requests and window hooks are
// recorded, and the hooks that answer give set answers.
class RecordingEditor : public CManagerEditor
{
public:
    explicit RecordingEditor(bool modelReadOnly = false) : CManagerEditor(modelReadOnly) {}

    // Drawing part hooks.
    void OnInvokeDraw(unsigned int flags, CRectangle area) override { invokes.emplace_back(flags, area); }
    bool OnDrawFocusRectangle(CRectangle rectangle) override
    {
        focusRectangles.push_back(rectangle);
        return focusAnswer;
    }
    // Measures without a font, so layouts come out the same on every machine: each character is
    // half the size wide and the text is one size high. Four characters at size 10 give 20 by 10;
    // an empty text has width 0 but keeps its height. Family and style have no effect.
    CSize OnGetTextSize(QString text, QString family, double size, unsigned int style) override
    {
        return CSize(text.size() * size / 2, size);
    }

    // Notifications.
    void OnNotifyObjectChangeParent(CObject* object) override { parentChanges.push_back(object); }
    void OnNotifyObjectChangePosition(CObject* object) override { positionChanges.push_back(object); }
    void OnNotifyObjectChangeSize(CObject* object) override { sizeChanges.push_back(object); }
    void OnNotifyToolArrowOperationBegin(CManagerEditorToolArrow::TenmOperation op) override
    {
        operations.push_back(op);
    }
    void OnNotifyToolArrowOperationEnd(CManagerEditorToolArrow::TenmOperation op) override
    {
        // Begin and end share one list, the end with its sign turned, so a single comparison
        // checks both the pairing and the order. An operation of value 3 that begins and ends
        // reads 3, -3.
        operations.push_back(-op);
    }
    void OnNotifyToolArrowOperationStorno(CManagerEditorToolArrow::TenmOperation op) override { stornos.push_back(op); }
    void OnNotifyToolArrowOperationHack(CManagerEditorToolArrow::TenmOperation op) override { hacks.push_back(op); }
    void OnNotifyHoverObjectChanged(CObject* object) override { hoverChanges.push_back(object); }
    // The set is copied into the record, so later changes of the selection leave earlier entries
    // as they were.
    void OnNotifyActiveObjectChanged(std::set<CObject*> const& objects) override { activeChanges.push_back(objects); }
    void OnNotifyActiveToolChanged(CManagerEditorTool* tool) override { toolChanges.push_back(tool); }
    void OnNotifyDiagramModifiedChanged(bool modified) override { modifiedChanges.push_back(modified); }
    void OnNotifyZoomChanged(double zoom) override { zoomChanges.push_back(zoom); }
    void OnNotifyViewportMoved() override { ++viewportMovedNotes; }

    CDiagram* LinkedDiagram() const { return m_diagram; }

    // Empties the vectors only. Answers a test has set, such as viewport, messageAnswer and
    // focusAnswer, stay in force, and viewportMovedNotes counts on, so a test compares it with its
    // value before the action.
    void ClearRecords()
    {
        invokes.clear();
        parentChanges.clear();
        positionChanges.clear();
        sizeChanges.clear();
        operations.clear();
        stornos.clear();
        hacks.clear();
        hoverChanges.clear();
        activeChanges.clear();
        toolChanges.clear();
        modifiedChanges.clear();
        zoomChanges.clear();
        cursors.clear();
        captures.clear();
        messages.clear();
        viewportMoves.clear();
        timersSet.clear();
        timersKilled.clear();
        focusRectangles.clear();
    }

    std::vector<std::pair<unsigned int, CRectangle>> invokes;
    std::vector<CObject*> parentChanges;
    std::vector<CObject*> positionChanges;
    std::vector<CObject*> sizeChanges;
    std::vector<int> operations;
    std::vector<int> stornos;
    std::vector<int> hacks;
    std::vector<CObject*> hoverChanges;
    std::vector<std::set<CObject*>> activeChanges;
    std::vector<CManagerEditorTool*> toolChanges;
    std::vector<bool> modifiedChanges;
    std::vector<double> zoomChanges;
    int viewportMovedNotes = 0;

    // Window hooks.
    struct Message
    {
        QString caption;
        QString text;
        unsigned int flags;
    };
    std::vector<std::pair<int, int>> cursors;
    // Set is recorded as true and release as false, so one complete capture reads true, false.
    std::vector<bool> captures;
    std::vector<Message> messages;
    // Given back for every message until the test changes it; the message itself is recorded
    // first.
    unsigned int messageAnswer = 0;
    std::vector<CPosition> viewportMoves;
    // While this is None, OnMoveViewport records moves but has no rectangle to shift.
    CRectangle viewport = CRectangle::None;
    // Set to false to act as a window that is asked to scroll but stays where it is.
    bool viewportFollowsMoves = true;
    // Pairs of timer id and milliseconds. No real timer is started, so nothing fires unless the
    // test triggers it.
    std::vector<std::pair<int, int>> timersSet;
    std::vector<int> timersKilled;
    std::vector<CRectangle> focusRectangles;
    bool focusAnswer = true;

protected:
    void OnSetCursor(TenmCursor cursor, int id) override { cursors.emplace_back(cursor, id); }
    void OnSetMouseCapture() override { captures.push_back(true); }
    void OnReleaseMouseCapture() override { captures.push_back(false); }
    unsigned int OnShowMessage(QString caption, QString text, unsigned int flags) override
    {
        messages.push_back({caption, text, flags});
        return messageAnswer;
    }
    void OnMoveViewport(CPosition const& delta) override
    {
        // The request is recorded whether or not the rectangle follows, so viewportMoves shows
        // what was asked and viewport shows where the window ended up.
        viewportMoves.emplace_back(delta.x, delta.y);
        if (viewportFollowsMoves && viewport != CRectangle::None)
            viewport.Move(delta.x, delta.y);
    }
    CRectangle OnGetViewportRectangle() override { return viewport; }
    void OnSetTimer(int backEndId, int milliseconds) override { timersSet.emplace_back(backEndId, milliseconds); }
    void OnKillTimer(int backEndId) override { timersKilled.push_back(backEndId); }
};

// A renderer that records the lines, paths and rectangles it is given (origin included).
class RecordingRenderer : public CManagerDraw
{
public:
    struct Line
    {
        CPosition a;
        CPosition b;
        // The style in force at the moment of the call; a later style change does not touch lines
        // already recorded.
        long style;
    };

    std::vector<Line> lines;
    std::vector<std::vector<CPosition>> paths;
    // Runs parallel to paths: entry i is the style in force when path i was drawn. Both grow
    // together in OnDrawPath and must stay the same length.
    std::vector<long> pathStyles;
    std::vector<CRectangle> rectangles;
    std::vector<std::pair<long, double>> styles;
    int begins = 0;
    int finishes = 0;

    // Every object is visible unless a test sets a clip up.
    RecordingRenderer() { SetupDraw(CRectangle::All, CPosition(0, 0), 1.0, DrawTypeScreen); }

protected:
    bool OnBeginDraw() override
    {
        // The answer is a fixed true, so a test can count the starts but cannot make one fail.
        ++begins;
        return true;
    }
    bool OnFinishDraw() override
    {
        ++finishes;
        return true;
    }
    void OnSetLineStyle(long style, double width) override { styles.emplace_back(style, width); }
    CRectangle OnDrawRectangle(CRectangle const& r) override
    {
        rectangles.push_back(r);
        return r;
    }
    void OnDrawLine(CPosition const& a, CPosition const& b) override { lines.push_back({a, b, GetLineStyle()}); }
    void OnDrawPath(std::vector<CPosition> const& points) override
    {
        paths.emplace_back(points.begin(), points.end());
        pathStyles.push_back(GetLineStyle());
    }
};

// A box that can hold further areas, like the regions of a diagram.
class Region : public CObjectRectangle, public IObjectChildren<CObjectArea>
{
public:
    // Bases are built in the order they are listed, so the rectangle part is complete when its
    // address goes to the children part. Swapping the two bases would hand over an object not yet
    // built.
    Region() : IObjectChildren<CObjectArea>(this) {}
};
} // namespace DiagramTest
