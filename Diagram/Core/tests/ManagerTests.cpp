/*
 * Checks the managers around a diagram: the renderer that replays a recorded picture, the editor's
 * zoom, redraw, update and hit-test parts, and its services such as timers, cursor and viewport.
 * Tests on the fixture share one editor and one diagram: they add boxes, call Init, mostly clear
 * what Init recorded, act, and read the records. Two kinds of holding back appear and end
 * differently: held redraws are released by a single switch-on, held updates only after as many
 * switch-ons as there were switch-offs.
 */
#include "EditorDouble.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
// A renderer that logs its hooks as text.
class LoggingRenderer : public CManagerDraw
{
public:
    // Everything is visible by default, so nothing is culled unless a test sets up a smaller area.
    LoggingRenderer() { SetupDraw(CRectangle::All, CPosition(0, 0), 1.0, DrawTypeScreen); }
    std::vector<std::string> log;

protected:
    // Coordinates are cut to whole numbers, so the log can only tell apart positions that differ
    // in their whole part.
    static std::string P(CPosition const& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    bool OnBeginDraw() override
    {
        log.push_back("begin");
        return begins;
    }
    bool OnFinishDraw() override
    {
        log.push_back("finish");
        return true;
    }
    void OnMoveOrigin(double dx, double dy) override { log.push_back("origin " + P(CPosition(dx, dy))); }
    CRectangle OnDrawRectangle(CRectangle const& r) override
    {
        log.push_back("rect " + P(CPosition(r.left, r.top)));
        return r;
    }
    void OnDrawLine(CPosition const& a, CPosition const& b) override { log.push_back("line " + P(a) + " " + P(b)); }
    void OnDrawImage(QImage& image, CRectangle const& r) override { log.push_back("image"); }

public:
    bool begins = true;
};

// Counts deletions as well as calls, which shows when the editor, as the owner, lets go of a
// callback. The counters are references and must outlive that moment.
class Counted : public Function::CAbstract
{
public:
    Counted(int& calls, int& deleted) : m_calls(calls), m_deleted(deleted) {}
    ~Counted() override { ++m_deleted; }
    void operator()() override { ++m_calls; }

private:
    int& m_calls;
    int& m_deleted;
};

// A box that logs its updates; it may delete another object from its update.
class LoggedBox : public CObjectRectangle
{
public:
    // The box keeps a reference to the test's own vector. That vector is gone by the time TearDown
    // deletes the diagram, so a box must not log while it is being deleted.
    LoggedBox(std::vector<LoggedBox*>& log) : m_log(log) {}
    void OnUpdate() override
    {
        m_log.push_back(this);
        if (victim)
        {
            // victim is cleared before the deletion, so a further update of this box cannot delete
            // the same object twice.
            CObject* doomed = victim;
            victim = nullptr;
            doomed->Delete();
        }
    }
    CObject* victim = nullptr;

private:
    std::vector<LoggedBox*>& m_log;
};

class EditorFixture : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the editor is still alive while the
    // diagram goes. A test that deletes the diagram itself has to set the pointer to null.
    void TearDown() override
    {
        if (diagram)
            diagram->Delete();
    }
    // The diagram takes the box over and the test keeps a plain pointer. The box is not
    // initialised here: that happens with the diagram's Init, or takes a call of its own if the
    // box is added later.
    template <class T = CObjectRectangle, class... A>
    T* AddBox(double left, double top, double right, double bottom, A&&... args)
    {
        auto* box = new T(std::forward<A>(args)...);
        box->SetRectangle(left, top, right, bottom);
        diagram->AddChild(box);
        return box;
    }
    // Three logged boxes in a row, the diagram initialised and the initialisation's log cleared.
    std::array<LoggedBox*, 3> ThreeLoggedBoxes(std::vector<LoggedBox*>& log)
    {
        std::array<LoggedBox*, 3> boxes{};
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i] = AddBox<LoggedBox>(20.0 * i, 0, 20.0 * i + 10, 10, log);
        diagram->Init(&editor);
        log.clear();
        return boxes;
    }

    RecordingEditor editor;
    CDiagram* diagram = new CDiagram();
};
} // namespace

// ---- pass and replay

TEST(ManagerDraw, EmptyRecorderOnlyBeginsAndFinishes)
{
    CManagerDrawRecorder recorder;
    LoggingRenderer renderer;
    renderer.Draw(&recorder);
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"begin", "finish"}));
    // A refused begin ends the pass at once.
    renderer.log.clear();
    renderer.begins = false;
    // The finish hook is left out as well, so a renderer cannot rely on it to tidy up after a
    // refused begin.
    renderer.Draw(&recorder);
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"begin"}));
}

TEST_F(EditorFixture, ReplayByLayerSkipsDisabledLayers)
{
    // The levels below are 4, 1, 3, 4 in the order of adding, so neither that order nor the
    // position gives the drawing order by itself.
    CObjectRectangle* top1 = AddBox(0, 0, 10, 10);
    CObjectRectangle* low = AddBox(20, 0, 30, 10);
    CObjectRectangle* middle = AddBox(40, 0, 50, 10);
    CObjectRectangle* top2 = AddBox(60, 0, 70, 10);
    top1->SetDrawLevel(4);
    top2->SetDrawLevel(4);
    low->SetDrawLevel(1);
    middle->SetDrawLevel(3);
    diagram->SetSize(100, 100);
    diagram->Init(&editor);

    auto drawn = [this] {
        LoggingRenderer renderer;
        diagram->Draw(&renderer);
        std::vector<std::string> rects;
        for (std::string const& entry : renderer.log)
            if (entry.rfind("rect", 0) == 0)
                rects.push_back(entry);
        return rects;
    };
    // The first "rect 0,0" is the diagram and the second is top1, painted after levels 1 and 3
    // because it is on level 4.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"rect 0,0", "rect 20,0", "rect 40,0", "rect 0,0", "rect 60,0"}));
    editor.EnableDrawRecorderLevel(3, false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"rect 0,0", "rect 20,0", "rect 0,0", "rect 60,0"}));
    // A rebuild keeps the disabled layer; enabling it again needs no rebuild.
    editor.InvalidateDrawRecorder();
    EXPECT_EQ(drawn().size(), 4u);
    EXPECT_TRUE(editor.IsDrawRecorderValid());
    editor.EnableDrawRecorderLevel(3, true);
    EXPECT_EQ(drawn().size(), 5u);
    EXPECT_TRUE(editor.IsDrawRecorderValid());
}

TEST_F(EditorFixture, SetupDrawTurnsTheViewportIntoTheClip)
{
    diagram->SetSize(10, 20, 100, 100);
    LoggingRenderer renderer;
    renderer.SetManagerDiagram(diagram);
    // Left: (0 + 50) / 2 = 25, minus the diagram's left 10 is 15, minus a margin of 2 is 13. Top:
    // 25 - 20 - 2 = 3. Right: (100 + 50) / 2 - 10 + 2 = 67. Bottom: 75 - 20 + 2 = 57. The margin
    // is applied after the division, so it does not shrink with the zoom.
    renderer.SetupDraw(CRectangle(0, 0, 100, 100), CPosition(50, 50), 2.0, DrawTypeImage);
    EXPECT_EQ(renderer.GetVisibleRectangle(), CRectangle(13, 3, 67, 57));
    EXPECT_EQ(renderer.GetZoom(), 2.0);
    EXPECT_EQ(renderer.GetDrawType(), DrawTypeImage);
    renderer.SetupDraw(CRectangle::All, CPosition(50, 50), 2.0, DrawTypeImage);
    EXPECT_EQ(renderer.GetVisibleRectangle(), CRectangle::All);
    // All and None bypass this calculation, so even a zoom of 0 still gives None.
    renderer.SetupDraw(CRectangle::None, CPosition::None, 0.0, DrawTypeScreen);
    EXPECT_EQ(renderer.GetVisibleRectangle(), CRectangle::None);
}

TEST(ManagerDraw, OriginAndShapes)
{
    LoggingRenderer renderer;
    // The first two moves are relative and reach the hook; MoveOriginTo sets the origin outright
    // and leaves no log entry. The origin runs 5,5, then 3,4, then 100,200. Lines are logged with
    // it added, so (10, 0) becomes 110,200.
    renderer.MoveOrigin(5, 5);
    renderer.MoveOriginBack(CPosition(2, 1));
    renderer.MoveOriginTo(CPosition(100, 200));
    renderer.DrawLine(CPosition(0, 0), CPosition(10, 0));
    renderer.DrawPath({CPosition(1, 1)});
    renderer.DrawPath({CPosition(0, 0), CPosition(1, 0), CPosition(1, 1)});
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"origin 5,5", "origin -2,-1", "line 100,200 110,200",
                                                      "line 100,200 101,200", "line 101,200 101,201"}));
    EXPECT_EQ(renderer.GetOrigin(), CPosition(100, 200));
    // An image the diagram does not know draws nothing; the abstract polygon is a failed check.
    renderer.log.clear();
    CDiagram* diagram = new CDiagram();
    renderer.SetManagerDiagram(diagram);
    renderer.DrawImage(QStringLiteral("unknown"), CRectangle(0, 0, 1, 1));
    EXPECT_TRUE(renderer.log.empty());
    EXPECT_ANY_THROW(renderer.DrawPolygon({CPosition(0, 0), CPosition(1, 0), CPosition(1, 1)}));
    diagram->Delete();
}

// A solid path of several pieces drawn for a part of the picture keeps the run from its first to
// its last piece near that part (moved by the origin); a dashed one, one of two points or a pass
// over everything draws whole, one far from the part draws nothing.
TEST(ManagerDraw, APathNearTheVisiblePartIsCutToThePiecesNearIt)
{
    // A staircase of four pieces, each 100 long, alternately horizontal and vertical, so a small
    // rectangle can be near chosen pieces only.
    std::vector<CPosition> const path{CPosition(0, 0), CPosition(100, 0), CPosition(100, 100), CPosition(200, 100),
                                      CPosition(200, 200)};
    std::vector<std::string> const whole{"line 0,0 100,0", "line 100,0 100,100", "line 100,100 200,100",
                                         "line 200,100 200,200"};
    struct stCase
    {
        char const* what;
        CRectangle visible;
        bool solid;
        std::vector<CPosition> points;
        CPosition origin;
        std::vector<std::string> drawn;
    };
    // In the case near the first and third pieces, the rectangle reaches both ends of the second,
    // (100, 0) and (100, 100), while the fourth at x = 200 is too far and is cut off. In the moved
    // case the origin shifts the second piece to x = 105, still between 90 and 110.
    stCase const cases[] = {
        {"everything visible", CRectangle::All, true, path, CPosition(0, 0), whole},
        {"near the second piece", CRectangle(90, 40, 110, 60), true, path, CPosition(0, 0), {"line 100,0 100,100"}},
        {"moved by the origin", CRectangle(90, 40, 110, 60), true, path, CPosition(5, 5), {"line 105,5 105,105"}},
        {"near the first and third",
         CRectangle(95, -3, 105, 103),
         true,
         path,
         CPosition(0, 0),
         {"line 0,0 100,0", "line 100,0 100,100", "line 100,100 200,100"}},
        {"far from every piece", CRectangle(500, 500, 510, 510), true, path, CPosition(0, 0), {}},
        {"dashed", CRectangle(500, 500, 510, 510), false, path, CPosition(0, 0), whole},
        {"one piece",
         CRectangle(500, 500, 510, 510),
         true,
         {CPosition(0, 0), CPosition(1, 0)},
         CPosition(0, 0),
         {"line 0,0 1,0"}},
    };
    for (stCase const& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoggingRenderer renderer;
        renderer.SetupDraw(c.visible, CPosition(0, 0), 1.0, DrawTypeImage);
        renderer.MoveOriginTo(c.origin);
        renderer.DrawPathNearVisible(c.points, c.solid);
        EXPECT_EQ(renderer.log, c.drawn);
    }
}

// ---- drawing part

TEST_F(EditorFixture, ZoomIsClampedAndAnnouncedOnChange)
{
    diagram->Init(&editor);
    editor.ClearRecords();
    struct Case
    {
        double asked, zoom;
        size_t invokes;
    };
    // The zoom is held between 0.1 and 2: asking for 5 gives 2, asking for 2 again changes nothing
    // and announces nothing, and 0 is raised to 0.1.
    for (Case const& c : {Case{5.0, 2.0, 1}, Case{2.0, 2.0, 0}, Case{0.0, 0.1, 1}, Case{0.5, 0.5, 1}})
    {
        editor.ClearRecords();
        editor.IManagerEditorDraw::SetZoom(c.asked);
        EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), c.zoom) << c.asked;
        EXPECT_EQ(editor.invokes.size(), c.invokes) << c.asked;
        EXPECT_EQ(editor.zoomChanges.size(), c.invokes) << c.asked;
        if (c.invokes)
        {
            EXPECT_EQ(editor.invokes[0], std::make_pair(4u, CRectangle::All));
        }
    }
    editor.SetZoom(1.95);
    // Each call returns the new zoom divided by the old one. 1.95 + 0.1 is cut to 2, so the first
    // factor is 2 / 1.95; at the limit it is 1. One step out goes to 1.9, and halving that gives
    // 0.95, still within the limits.
    EXPECT_NEAR(editor.ZoomIn(), 2.0 / 1.95, 1e-12);
    EXPECT_NEAR(editor.ZoomIn(), 1.0, 1e-12);
    EXPECT_NEAR(editor.ZoomOut(), 1.9 / 2.0, 1e-12);
    EXPECT_NEAR(editor.ZoomChange(0.5), 0.5, 1e-12);
    // New limits do not clamp the current zoom until it changes.
    editor.SetZoom(0.2);
    editor.SetZoomMinMax(0.5, 4.0);
    EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), 0.2);
    editor.SetZoom(0.3);
    EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), 0.5);
}

TEST_F(EditorFixture, HeldRedrawsMergeIntoOneRequest)
{
    diagram->Init(&editor);
    editor.GetDrawRecorder();
    editor.ClearRecords();
    editor.EnableInvokeDraw(false);
    editor.EnableInvokeDraw(false);
    editor.InvokeDraw(1, CRectangle(0, 0, 10, 10));
    editor.InvokeDraw(2, CRectangle(20, 20, 30, 30));
    // The held flags combine to 1 | 2 | 4 = 7 and the rectangles join to (0, 0, 30, 30); None adds
    // nothing to them. The recorder becomes invalid at the release, not when flag 4 comes in.
    editor.InvokeDraw(4, CRectangle::None);
    EXPECT_TRUE(editor.invokes.empty());
    EXPECT_TRUE(editor.IsDrawRecorderValid());
    editor.EnableInvokeDraw(true); // not counted: one release
    EXPECT_EQ(editor.invokes, (std::vector<std::pair<unsigned int, CRectangle>>{{7u, CRectangle(0, 0, 30, 30)}}));
    EXPECT_FALSE(editor.IsDrawRecorderValid());

    // Pending flags without a rectangle are dropped.
    editor.ClearRecords();
    editor.EnableInvokeDraw(false);
    editor.InvokeDraw(1, CRectangle::None);
    editor.EnableInvokeDraw(true);
    EXPECT_TRUE(editor.invokes.empty());
}

TEST_F(EditorFixture, RecorderIsRebuiltOnlyAfterStructuralChanges)
{
    diagram->Init(&editor);
    editor.GetDrawRecorder();
    ASSERT_TRUE(editor.IsDrawRecorderValid());
    editor.InvokeDraw(1 | 2, CRectangle(0, 0, 5, 5));
    EXPECT_TRUE(editor.IsDrawRecorderValid());
    editor.InvokeDraw(4, CRectangle::All);
    EXPECT_FALSE(editor.IsDrawRecorderValid());
    // Each step starts from a recorder built anew; otherwise an earlier invalidation would hide
    // whether the next call causes one.
    editor.GetDrawRecorder();
    editor.SetBaseRatio(1.0); // always a full redraw with rebuild
    EXPECT_FALSE(editor.IsDrawRecorderValid());
    editor.GetDrawRecorder();
    editor.SetZoom(1.5);
    EXPECT_FALSE(editor.IsDrawRecorderValid());
    editor.GetDrawRecorder();
    AddBox(0, 0, 10, 10)->Init();
    EXPECT_FALSE(editor.IsDrawRecorderValid());
}

TEST(ManagerEditorDraw, WithoutDiagramRequestsAreDropped)
{
    RecordingEditor editor;
    editor.InvokeDraw(1, CRectangle(0, 0, 1, 1));
    // The zoom itself needs no diagram: it is changed and announced, and just the redraw request
    // is dropped.
    editor.SetZoom(1.5);
    EXPECT_TRUE(editor.invokes.empty());
    EXPECT_EQ(editor.zoomChanges, (std::vector<double>{1.5}));
    EXPECT_TRUE(editor.GetDrawRecorder()->GetLevels().empty());
    EXPECT_FALSE(editor.IsDrawRecorderValid());
    EXPECT_EQ(editor.GetTextSize(QStringLiteral("abcd"), QStringLiteral("Arial"), 10, 0), CSize(20, 10));
    editor.DrawFocusRectangle(CRectangle(1, 2, 3, 4));
    EXPECT_EQ(editor.GetOldFocusRectangle(), CRectangle(1, 2, 3, 4));
    // The remembered rectangle moves on only if the drawing was accepted; after a refusal it is
    // still the old one.
    editor.focusAnswer = false;
    editor.DrawFocusRectangle(CRectangle(5, 6, 7, 8));
    EXPECT_EQ(editor.GetOldFocusRectangle(), CRectangle(1, 2, 3, 4));
}

// ---- editor hub

TEST(ManagerEditor, PartsAreRegisteredWithTheEditor)
{
    RecordingEditor editor;
    EXPECT_EQ(editor.GetAs<IManagerEditorDraw>(), static_cast<IManagerEditorDraw*>(&editor));
    EXPECT_EQ(editor.GetAs<IManagerEditorUpdate>(), static_cast<IManagerEditorUpdate*>(&editor));
    EXPECT_EQ(editor.GetAs<IManagerEditorSelection>(), static_cast<IManagerEditorSelection*>(&editor));
    EXPECT_EQ(editor.GetAs<IManagerEditorHitTest>(), static_cast<IManagerEditorHitTest*>(&editor));
    EXPECT_EQ(editor.GetAs<IManagerEditorContextMenu>(), static_cast<IManagerEditorContextMenu*>(&editor));
    EXPECT_EQ(editor.GetAs<IManagerEditorTools>(), static_cast<IManagerEditorTools*>(&editor));
    EXPECT_EQ(editor.IManagerEditorDraw::GetOwner(), &editor);
    {
        // A part registered later replaces the own one and leaves the editor when destroyed.
        IManagerEditorUpdate other(&editor);
        EXPECT_EQ(editor.GetAs<IManagerEditorUpdate>(), &other);
        EXPECT_EQ(other.GetOwner(), &editor);
        EXPECT_TRUE(editor.IManagerEditorUpdate::GetObjects().empty());
    }
    // The editor's own part was let go when it was replaced and does not come back, so the lookup
    // now gives null.
    EXPECT_EQ(editor.GetAs<IManagerEditorUpdate>(), nullptr);
}

TEST(ManagerEditor, WindowServicesSkipRepeats)
{
    RecordingEditor editor;
    editor.SetCursor(CursorArrow, 0);
    editor.SetCursor(CursorArrow, 0);
    editor.SetCursor(CursorArrow, 3);
    editor.SetCursor(CursorHand, 3);
    EXPECT_EQ(editor.cursors, (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {8, 3}}));
    editor.ReleaseMouseCapture();
    editor.SetMouseCapture();
    editor.SetMouseCapture();
    editor.ReleaseMouseCapture();
    EXPECT_EQ(editor.captures, (std::vector<bool>{true, false}));
    editor.messageAnswer = 3;
    EXPECT_EQ(editor.ShowMessage(QStringLiteral("Question"), QStringLiteral("Sure?"), 0x21), 3u);
}

TEST(ManagerEditor, TimersMapIdsAndSwapCallbacks)
{
    // These stand outside the block because the editor's destructor still deletes a callback and
    // counts it.
    int calls = 0, deleted = 0;
    {
        RecordingEditor editor;
        // The editor owns each callback from here on. It numbers window timers one higher than its
        // own: 0 becomes 1 and 112 becomes 113.
        editor.SetTimer(0, 100, new Counted(calls, deleted));
        editor.SetTimer(0, 100, new Counted(calls, deleted)); // same interval: callback swapped only
        EXPECT_EQ(editor.timersSet, (std::vector<std::pair<int, int>>{{1, 100}}));
        EXPECT_EQ(deleted, 1);
        editor.SetTimer(0, 50, new Counted(calls, deleted)); // restarted
        EXPECT_EQ(editor.timersKilled, (std::vector<int>{1}));
        EXPECT_EQ(editor.timersSet.back(), std::make_pair(1, 50));
        EXPECT_EQ(deleted, 2);
        // InvokeTimer takes the window's number, so 1 reaches timer 0. Number 113 has no timer yet
        // and is ignored, which is why calls stays at 1.
        editor.InvokeTimer(1);
        editor.InvokeTimer(113);
        EXPECT_EQ(calls, 1);
        editor.KillTimer(112);
        EXPECT_EQ(editor.timersKilled.size(), 1u);
        editor.SetTimer(112, 100, new Counted(calls, deleted));
        EXPECT_EQ(editor.timersSet.back(), std::make_pair(113, 100));
        editor.KillTimer(112);
        EXPECT_EQ(editor.timersKilled.back(), 113);
        EXPECT_EQ(deleted, 3);
    }
    EXPECT_EQ(deleted, 4); // the editor deletes the callbacks it still holds
}

TEST_F(EditorFixture, LocateAddsToTheSelectionAndAnnouncesOnce)
{
    CObjectRectangle* a = AddBox(0, 0, 10, 10);
    CObjectRectangle* b = AddBox(100, 100, 130, 120);
    a->SetNotifyEditor(true);
    b->SetNotifyEditor(true);
    b->SetUID(7);
    diagram->SetSize(1000, 1000);
    diagram->Init(&editor);
    editor.viewport = CRectangle(0, 0, 50, 50);
    editor.Selection_AddObject(a);
    editor.ClearRecords();

    EXPECT_TRUE(editor.Locate(int64_t(7)));
    EXPECT_EQ(editor.GetSelection().size(), 2u);
    EXPECT_EQ(editor.activeChanges, (std::vector<std::set<CObject*>>{{a, b}}));
    // b fits the viewport: its centre (115, 110) becomes the viewport's centre (25, 25).
    EXPECT_EQ(editor.viewportMoves, (std::vector<CPosition>{CPosition(90, 85)}));
    EXPECT_EQ(editor.invokes.back(), std::make_pair(0u, CRectangle::All));

    EXPECT_FALSE(editor.Locate(int64_t(8)));
    EXPECT_TRUE(editor.Locate(std::set<int64_t>{8, 9}));

    // SetSelection replaces the selection; without notify it is not announced.
    editor.ClearRecords();
    editor.SetSelection(a, false);
    EXPECT_EQ(editor.GetSelection(), (IManagerEditorSelection::Selects{a}));
    EXPECT_TRUE(editor.activeChanges.empty());
    EXPECT_EQ(editor.invokes.back(), std::make_pair(0u, CRectangle::All));
    editor.SetSelection(std::set<CObject*>{a, b}, true);
    EXPECT_EQ(editor.activeChanges, (std::vector<std::set<CObject*>>{{a, b}}));
}

TEST(ManagerEditor, LocateWithoutDiagramFails)
{
    RecordingEditor editor;
    EXPECT_FALSE(editor.Locate(int64_t(1)));
    EXPECT_FALSE(editor.Locate(std::set<int64_t>{1}));
}

TEST(ManagerEditor, ViewportGeometry)
{
    struct FitCase
    {
        CRectangle view, target;
        double factor;
    };
    // The factor is the smaller of the width and height ratios: 100/50 and 50/50 give 1, 100/400
    // and 50/50 give 0.25. A target of height 0 sets no limit by height, so the width decides:
    // 100/200 = 0.5.
    for (FitCase const& c : {FitCase{CRectangle(0, 0, 100, 50), CRectangle(0, 0, 50, 50), 1.0},
                             FitCase{CRectangle(0, 0, 100, 50), CRectangle(0, 0, 400, 50), 0.25},
                             FitCase{CRectangle(0, 0, 100, 50), CRectangle(0, 0, 200, 0), 0.5}})
        EXPECT_DOUBLE_EQ(CManagerEditor::GetZoomChangeForFitRectangle(c.view, c.target), c.factor);

    RecordingEditor editor;
    editor.viewport = CRectangle(0, 0, 100, 100);
    // The rectangle is 200 wide and the viewport 100, so it does not fit. Its corner (200, 200)
    // goes to the centre, which is 50 in from each edge, and that puts the viewport at (150, 150).
    editor.MoveViewportForRectangle(CRectangle(200, 200, 400, 250)); // wider: left-top to the centre
    EXPECT_EQ(editor.viewportMoves.back(), CPosition(150, 150));
    editor.MoveViewportToPosition(CPosition(10, 20));
    EXPECT_EQ(editor.viewport, CRectangle(10, 20, 110, 120));
    EXPECT_EQ(editor.GetViewportPosition(), CPosition(10, 20));
}

// ---- update part

TEST_F(EditorFixture, UpdatesAreDeferredOncePerObjectInFirstRequestOrder)
{
    std::vector<LoggedBox*> log;
    const auto [a, b, c] = ThreeLoggedBoxes(log);

    // Switch-offs are counted, so two of them need two switch-ons; the first leaves the count at 1
    // and nothing runs.
    editor.EnableUpdate(false);
    editor.EnableUpdate(false);
    // b is asked for three times, yet it keeps its first place and runs once.
    b->Update();
    a->Update();
    b->Update();
    c->Update();
    b->Update();
    editor.EnableUpdate(true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(editor.GetDisableCount(), 1);
    editor.EnableUpdate(true);
    EXPECT_EQ(log, (std::vector<LoggedBox*>{b, a, c}));
    EXPECT_EQ(editor.GetDisableCount(), 0);

    // Deleted objects and objects not initialised are not updated.
    log.clear();
    LoggedBox* fresh = AddBox<LoggedBox>(60, 0, 70, 10, log);
    editor.EnableUpdate(false);
    a->Update();
    c->Update();
    editor.AddObjectForUpdate(fresh);
    // a is queued and then deleted; the queue must forget it, or the run would call a dead object.
    a->Delete();
    editor.EnableUpdate(true);
    EXPECT_EQ(log, (std::vector<LoggedBox*>{c}));
    fresh->Delete();

    // An object taken out of the queue and asked again is updated once, at its new place.
    log.clear();
    editor.EnableUpdate(false);
    b->Update();
    c->Update();
    // The queue goes from b, c to c, then to c, b; the second request for c finds it queued and
    // leaves it in place.
    editor.RemoveObjectForUdpate(b);
    b->Update();
    c->Update();
    editor.EnableUpdate(true);
    EXPECT_EQ(log, (std::vector<LoggedBox*>{c, b}));

    // An unbalanced switch-on is a failed check.
    EXPECT_ANY_THROW(editor.EnableUpdate(true));
}

TEST_F(EditorFixture, ObjectDeletedDuringTheRunIsSkipped)
{
    std::vector<LoggedBox*> log;
    const auto [killer, victim, last] = ThreeLoggedBoxes(log);
    // killer runs first and deletes victim while victim is still waiting in the same run, so the
    // run must cope with entries that vanish ahead of it.
    killer->victim = victim;
    editor.EnableUpdate(false);
    killer->Update();
    victim->Update();
    last->Update();
    editor.EnableUpdate(true);
    EXPECT_EQ(log, (std::vector<LoggedBox*>{killer, last}));
    // Calls made during the run neither count nor run anything.
    EXPECT_EQ(editor.GetDisableCount(), 0);
}

// ---- hit testing

TEST_F(EditorFixture, PointHitsKeepTheDeepestTopmostObjectOfTheHighestLayer)
{
    diagram->SetSize(1000, 1000);
    Region* a = AddBox<Region>(0, 0, 100, 100);
    CObjectRectangle* b = AddBox(50, 50, 150, 150); // later sibling: drawn on top
    auto* row = new CObjectRectangle();
    row->SetRectangle(10, 10, 40, 30); // relative to a
    row->SetDrawLevel(5);
    a->IObjectChildren<CObjectArea>::AddChild(row);
    diagram->Init(&editor);

    struct Case
    {
        CPosition point;
        CObject* held;
    };
    // At (75, 75) a and b overlap and the later sibling wins; (60, 40) lies outside b, which
    // starts at 50, so a is held; at (25, 15) the child beats its parent; where no box lies, the
    // diagram itself is held.
    for (Case const& c : {Case{CPosition(120, 120), b}, Case{CPosition(75, 75), b}, Case{CPosition(60, 40), a},
                          Case{CPosition(25, 15), row}, Case{CPosition(500, 500), diagram}})
    {
        CRectangle const start(c.point);
        CHitTestInfo info(CHitTestInfo::TestPoint, start);
        uint32_t const bits = IManagerEditorHitTest::HitTestHierarchy<IObjectHitTest>(diagram, &info, false);
        ASSERT_EQ(info.m_hits.size(), 1u) << c.point.x << "," << c.point.y;
        EXPECT_EQ(info.m_hits.front()->GetOwner(), c.held) << c.point.x << "," << c.point.y;
        // The held object's bits: a later miss does not overwrite them.
        EXPECT_TRUE(bits & 0x01) << c.point.x << "," << c.point.y;
        // The walk goes into children placed relative to their parent, and the query rectangle
        // must afterwards be what it was at the start.
        EXPECT_EQ(info.m_rectangle, start);
    }

    // Areas only, direct children of the root: the row is not entered, the root not visited.
    CHitTestInfo info(CHitTestInfo::TestPoint, CRectangle(CPosition(25, 15))); // on the row inside a
    EXPECT_TRUE(IManagerEditorHitTest::HitTestAreas(diagram, &info, true) & 0x01);
    ASSERT_EQ(info.m_hits.size(), 1u);
    EXPECT_EQ(info.m_hits.front()->GetOwner(), a);
    CHitTestInfo outside(CHitTestInfo::TestPoint, CRectangle(CPosition(500, 500)));
    EXPECT_EQ(IManagerEditorHitTest::HitTestAreas(diagram, &outside, true), 0u);
    EXPECT_TRUE(outside.m_hits.empty());

    // A containment test collects every box inside the rectangle, also below a partly covered one.
    CHitTestInfo contain(CHitTestInfo::TestContain, CRectangle(0, 0, 60, 60));
    IManagerEditorHitTest::HitTestHierarchy<IObjectHitTest>(diagram, &contain, false);
    // a ends at 100, b at 150 and the diagram at 1000, so none of them fits into 60 by 60; row, at
    // 10 to 40 by 10 to 30, does.
    ASSERT_EQ(contain.m_hits.size(), 1u);
    EXPECT_EQ(contain.m_hits.front()->GetOwner(), row);
}
