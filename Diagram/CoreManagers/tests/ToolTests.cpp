/*
 * Drives the editor's tool stack with simulated mouse, key and timer input and compares what the
 * recording editor noted with exact expected values. A test typically adds its boxes, calls
 * StartTools to get an active arrow tool and empty records, then sends input through Mouse, Key,
 * Drag or Tap. Records pile up during a test, so ClearRecords is called where only the next steps
 * should count. In the operation lists a positive number is a begun operation and its negative the
 * matching end; stornos lists cancelled operations and hacks those closed by Hack.
 */
#include "Fixture.h"

#include "Diagram/CoreManagers/ManagerEditorGrid.h"
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/CoreManagers/ManagerEditorToolCreateObject.h"
#include "Diagram/CoreManagers/ManagerEditorToolViewport.h"

#include <cmath>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
// A box that can be grabbed for moving anywhere and resized at its border.
class MovableBox : public CObjectRectangle
{
public:
    IObjectMove move{this};
    IObjectSize size{this};
};

// A temporary tool that counts the key operations it sees.
class TemporaryTool : public CManagerEditorTool
{
public:
    TemporaryTool()
    {
        // A finishable tool sits above the arrow tool on the stack and gives way to it on a right
        // button release or on Escape.
        m_finishable = true;
        m_cursorKind = CursorHand;
    }
    unsigned int OnKeyOperation(TenmKeyOperation operation, CKey const& key) override
    {
        // Counts first and then passes the key on to the base class, so counting does not change
        // how the key is handled.
        ++keys;
        return CManagerEditorTool::OnKeyOperation(operation, key);
    }
    int keys = 0;
};

// A creating tool that makes a movable Created and records it; accept answers the after-create check.
template <class Tool, class Created>
class TCreatingTool : public Tool
{
public:
    // Returns a raw new object to the creating tool and keeps only an observing pointer. After a
    // refusal the tool deletes the object, so created must not be followed then.
    CObject* OnCreateObject() override
    {
        auto* object = new Created();
        object->SetMovableBetweenParents(true);
        created = object;
        return object;
    }
    // False makes the tool delete the new object and cancel the operation instead of ending it.
    bool OnAfterCreateObject(CObject* object) override { return accept; }
    bool accept = true;
    Created* created = nullptr;
};

using PositionTool = TCreatingTool<CManagerEditorToolCreateObjectPosition, CObjectRectangle>;

// Mouse and Key return the editor's own answer. In these tests false goes with input the editor
// used itself, such as Space or a wheel turn with Control.
class ToolTest : public EditorTest
{
protected:
    // The viewport covers a quarter of the 1000 x 1000 diagram, so the edge distances in the
    // scrolling test count from 500. Clearing comes last, because start-up and the tool change
    // would otherwise show up in the exact comparisons.
    void StartTools()
    {
        Start(1000, 1000);
        editor.viewport = CRectangle(0, 0, 500, 500);
        editor.SetActiveTool(Arrow(), 0);
        editor.ClearRecords();
    }
    CManagerEditorToolArrow* Arrow() { return editor.GetToolArrow(); }
    // Finds the first registered tool that is a T or derives from it, and gives nullptr when there
    // is none.
    template <class T>
    T* Tool()
    {
        for (CManagerEditorTool* tool : editor.GetTools())
            if (auto* found = dynamic_cast<T*>(tool))
                return found;
        return nullptr;
    }
    bool Mouse(TenmMouseOperation operation, double x, double y, double value = 0)
    {
        return editor.DoMouseOperation(operation, CPosition(x, y), value);
    }
    // Needs at least one step: the button is released at steps.back(), which is undefined for an
    // empty vector.
    void Drag(double x0, double y0, std::vector<CPosition> const& steps)
    {
        Mouse(MouseLeftDown, x0, y0);
        for (CPosition const& p : steps)
            Mouse(MouseMove, p.x, p.y);
        Mouse(MouseLeftUp, steps.back().x, steps.back().y);
    }
    bool Key(TenmKeyOperation operation, CKey::TenmSpecialKey key)
    {
        return editor.DoKeyOperation(operation, CKey(key));
    }
    // The release matters as much as the press: a key that is still held counts as repeated, and
    // its next press would not reach the tool.
    void Tap(CKey::TenmSpecialKey key)
    {
        Key(KeyPressed, key);
        Key(KeyReleased, key);
    }
};
} // namespace

TEST_F(ToolTest, StandardToolsAndStack)
{
    // Checked before StartTools, so the standard tools do not depend on an active tool or a
    // started diagram.
    ASSERT_EQ(editor.GetTools().size(), 3u);
    EXPECT_NE(Tool<CManagerEditorToolMoveViewport>(), nullptr);
    EXPECT_NE(Tool<CManagerEditorToolZoomViewport>(), nullptr);
    for (CManagerEditorTool* tool : editor.GetTools())
        EXPECT_EQ(tool->GetEditor(), &editor);
    EXPECT_TRUE(Mouse(MouseMove, 1, 1)); // nothing active: dropped
    StartTools();
    EXPECT_EQ(editor.GetActiveTool(), Arrow());

    // A normal tool replaces the whole stack, the upper tool deinitialised first.
    auto* temporary = new TemporaryTool();
    editor.AddTool(temporary);
    editor.SetActiveTool(temporary, 0);
    // The stack is listed from bottom to top: the last entry is the active tool.
    EXPECT_EQ(editor.GetActiveTools(), (IManagerEditorTools::Tools{Arrow(), temporary}));
    editor.SetActiveTool(Tool<CManagerEditorToolZoomViewport>(), 0);
    EXPECT_EQ(editor.GetActiveTools(), (IManagerEditorTools::Tools{Tool<CManagerEditorToolZoomViewport>()}));
    editor.FinishTool(nullptr); // not finishable: stays
    EXPECT_EQ(editor.GetActiveTools().size(), 1u);

    // The read-only flag reaches the arrow tool.
    RecordingEditor readOnly(true);
    // Covers both ways to set the flag: the constructor argument here and the later setter below.
    EXPECT_TRUE(readOnly.GetToolArrow()->IsModelReadOnly());
    readOnly.SetModelReadOnly(false);
    EXPECT_FALSE(readOnly.GetToolArrow()->IsModelReadOnly());
}

// Where the moving tool lands depends on whether a drag is running: below the arrow tool during
// one, so that the arrow stays active and keeps its drag, and on top when idle.
TEST_F(ToolTest, SpaceDuringADragInsertsTheMovingToolBelow)
{
    MovableBox* box = AddBox<MovableBox>(100, 100, 200, 200);
    StartTools();
    auto* moving = Tool<CManagerEditorToolMoveViewport>();

    Mouse(MouseLeftDown, 150, 150);
    EXPECT_EQ(Arrow()->GetOperation(), CManagerEditorToolArrow::OperationMove);
    EXPECT_FALSE(Key(KeyPressed, CKey::KeySpace));
    EXPECT_EQ(editor.GetActiveTools(), (IManagerEditorTools::Tools{moving, Arrow()}));
    Mouse(MouseMove, 160, 150);
    // The mouse went from 150 to 160, so the left edge goes from 100 to 110.
    EXPECT_EQ(box->GetRectangle().left, 110); // the drag goes on
    Key(KeyReleased, CKey::KeySpace);
    EXPECT_EQ(editor.GetActiveTools(), (IManagerEditorTools::Tools{Arrow()}));
    Mouse(MouseLeftUp, 160, 150);
    // One drag begins operation 1 once and closes it with Hack, not with an End, so no -1 appears.
    EXPECT_EQ(editor.operations, (std::vector<int>{1}));
    EXPECT_EQ(editor.hacks, (std::vector<int>{1}));

    // Space while idle: the moving tool is active and pans until Space is released.
    editor.viewportMoves.clear();
    Key(KeyPressed, CKey::KeySpace);
    EXPECT_EQ(editor.GetActiveTool(), moving);
    EXPECT_EQ(editor.cursors.back(), std::make_pair(int(CursorCustom), 1411));
    Mouse(MouseLeftDown, 300, 300);
    Mouse(MouseMove, 290, 280);
    // The viewport moves against the mouse: from (300, 300) to (290, 280) gives (10, 20), which
    // keeps the grabbed point under the cursor.
    EXPECT_EQ(editor.viewportMoves, (std::vector<CPosition>{CPosition(10, 20)}));
    Key(KeyReleased, CKey::KeySpace); // a button is still held: ends at its release
    EXPECT_EQ(editor.GetActiveTool(), moving);
    Mouse(MouseLeftUp, 290, 280);
    EXPECT_EQ(editor.GetActiveTool(), Arrow());
}

// Control turns the wheel into a zoom that the tool does not see, while a pinch needs no key.
TEST_F(ToolTest, ControlWheelZoomsAroundTheMouse)
{
    StartTools();
    Key(KeyPressed, CKey::KeyControl);
    EXPECT_TRUE(editor.IsKeyPressed(CKey(CKey::KeyControl)));
    EXPECT_FALSE(Mouse(MouseWheel, 100, 200, 120));
    EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), 1.1);
    // The diagram point under the mouse keeps its screen position.
    CPosition const view = editor.GetViewportPosition();
    // At zoom 1.1 the view starts at 100 - 100 / 1.1, about 9.09, so that (100 - 9.09) * 1.1 is
    // 100 again.
    EXPECT_NEAR((100 - view.x) * 1.1, 100, 1e-9);
    EXPECT_NEAR((200 - view.y) * 1.1, 200, 1e-9);
    // Only the sign of the turn counts: -5 undoes the whole step made by 120, since 1.1 / 1.1 = 1.
    // The tolerance allows for rounding.
    EXPECT_FALSE(Mouse(MouseWheel, 100, 200, -5));
    EXPECT_NEAR(editor.IManagerEditorDraw::GetZoom(), 1.0, 1e-12);
    EXPECT_TRUE(Mouse(MouseWheel, 100, 200, 0)); // no turn: the tool gets it
    Key(KeyReleased, CKey::KeyControl);
    // With Control released the same turn goes to the tool and leaves the zoom at 1.
    EXPECT_TRUE(Mouse(MouseWheel, 100, 200, 120));
    EXPECT_NEAR(editor.IManagerEditorDraw::GetZoom(), 1.0, 1e-12);
    // A pinch zooms by its ratio and goes on to the tool.
    EXPECT_TRUE(Mouse(MousePinchZoom, 100, 200, 1.5));
    EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), 1.5);
}

TEST_F(ToolTest, RepeatedKeyPressesReachTheToolOnce)
{
    StartTools();
    auto* temporary = new TemporaryTool();
    editor.AddTool(temporary);
    editor.SetActiveTool(temporary, 0);
    CKey const x("x");
    editor.DoKeyOperation(KeyPressed, x);
    // The repeated press still returns true although the tool does not see it, so the counter
    // below has to prove the filtering.
    EXPECT_TRUE(editor.DoKeyOperation(KeyPressed, x));
    EXPECT_EQ(temporary->keys, 1);
    EXPECT_TRUE(editor.IsKeyPressed(CKey("x")));
    editor.DoKeyOperation(KeyReleased, x);
    // The release does get through, which makes one press and one release.
    EXPECT_EQ(temporary->keys, 2);
    EXPECT_FALSE(editor.IsKeyPressed(x));
}

TEST_F(ToolTest, FinishableToolsEndOnRightReleaseOrEscape)
{
    StartTools();
    auto* temporary = new TemporaryTool();
    editor.AddTool(temporary);
    // Runs the same tool object twice, first ended by the right button and then by Escape, which
    // also shows that a finished tool can be activated again.
    for (int viaEscape = 0; viaEscape < 2; ++viaEscape)
    {
        editor.SetActiveTool(temporary, 0);
        EXPECT_EQ(editor.cursors.back(), std::make_pair(int(CursorHand), 0));
        // Drops the records of the activation, so that toolChanges below holds just the return to
        // the arrow tool.
        editor.ClearRecords();
        if (viaEscape)
        {
            Key(KeyPressed, CKey::KeyEscape);
            // The press alone must not end the tool; the key's release does.
            EXPECT_EQ(editor.GetActiveTool(), temporary);
            Key(KeyReleased, CKey::KeyEscape);
        }
        else
        {
            Mouse(MouseRightDown, 10, 10);
            // The press captures the mouse, and the capture has to be gone once the tool has
            // ended.
            EXPECT_EQ(editor.captures, (std::vector<bool>{true}));
            Mouse(MouseRightUp, 10, 10);
        }
        EXPECT_EQ(editor.GetActiveTool(), Arrow()) << viaEscape;
        EXPECT_EQ(editor.toolChanges, (std::vector<CManagerEditorTool*>{Arrow()}));
        EXPECT_EQ(editor.cursors.back(), std::make_pair(int(CursorArrow), 0));
        EXPECT_FALSE(editor.IsMouseCaptured());
    }
}

// Scrolling needs both a drag and a mouse position near the viewport's edge; a timer then repeats
// the scroll until either condition ends.
TEST_F(ToolTest, AutoScrollRunsOnlyWhileADragNearsTheEdge)
{
    AddBox<MovableBox>(100, 100, 200, 200);
    StartTools();
    Mouse(MouseMove, 150, 495); // hovering at the edge: no scrolling
    EXPECT_TRUE(editor.timersSet.empty());
    Mouse(MouseLeftDown, 150, 150);
    Mouse(MouseMove, 150, 300);
    EXPECT_TRUE(editor.timersSet.empty());
    Mouse(MouseMove, 150, 490); // within 20 of the bottom edge
    EXPECT_EQ(editor.timersSet, (std::vector<std::pair<int, int>>{{113, 100}}));
    Mouse(MouseMove, 10, 492); // same period: only the direction changes
    EXPECT_EQ(editor.timersSet.size(), 1u);
    // At (10, 492) the mouse is 10 from the left edge and 8 from the bottom, so a single tick
    // scrolls both ways: -20 in x and 20 in y.
    editor.InvokeTimer(113);
    EXPECT_EQ(editor.viewportMoves.back(), CPosition(-20, 20));
    // Back in the middle the timer is killed although the button is still down.
    Mouse(MouseMove, 150, 300);
    EXPECT_EQ(editor.timersKilled, (std::vector<int>{113}));
    Mouse(MouseLeftUp, 150, 300);
    // After the release the edge has no effect again, so the count of timers set stays at one.
    Mouse(MouseMove, 150, 495);
    EXPECT_EQ(editor.timersSet.size(), 1u);
}

TEST_F(ToolTest, ArrowKeysMoveTheSelection)
{
    MovableBox* box = AddBox<MovableBox>(100, 100, 200, 200);
    StartTools();
    // The click selects the box, which the arrow keys need.
    Mouse(MouseLeftDown, 150, 150);
    Mouse(MouseLeftUp, 150, 150); // a click: Begin(1) and Hack(1), nothing moved
    EXPECT_EQ(editor.operations, (std::vector<int>{1}));
    EXPECT_EQ(editor.hacks, (std::vector<int>{1}));
    EXPECT_EQ(box->GetRectangle().left, 100);
    struct Case
    {
        CKey::TenmSpecialKey key;
        bool control;
        double dx, dy;
    };
    // An arrow key moves the selection by 1, or by 10 while Control is held. Moves add up from
    // case to case, so each one is measured from the position just before it.
    for (Case const& c :
         {Case{CKey::KeyRight, false, 1, 0}, Case{CKey::KeyLeft, false, -1, 0}, Case{CKey::KeyDown, false, 0, 1},
          Case{CKey::KeyUp, false, 0, -1}, Case{CKey::KeyRight, true, 10, 0}, Case{CKey::KeyDown, true, 0, 10}})
    {
        if (c.control)
            Key(KeyPressed, CKey::KeyControl);
        CPosition const before = box->GetRectangle().GetLeftTop();
        editor.ClearRecords();
        Tap(c.key);
        CPosition const after = box->GetRectangle().GetLeftTop();
        EXPECT_EQ(after.x - before.x, c.dx) << c.key << c.control;
        EXPECT_EQ(after.y - before.y, c.dy) << c.key << c.control;
        // Press and release together give one Begin/End pair, so one tap is one operation.
        EXPECT_EQ(editor.operations, (std::vector<int>{1, -1})) << c.key;
        if (c.control)
            Key(KeyReleased, CKey::KeyControl);
    }
}

// The press at (50, 50) hits no box and so starts a rubber band instead of a move.
TEST_F(ToolTest, RubberBandSelectsByContainment)
{
    CObjectRectangle* inside = AddBox(100, 100, 150, 150);
    CObjectRectangle* across = AddBox(180, 180, 300, 300);
    StartTools();
    editor.Selection_AddObject(across);
    Drag(50, 50, {CPosition(120, 120), CPosition(200, 200)});
    // The band reaches 200: the first box ends at 150 and is selected, the second runs on to 300
    // and is not. Without Control the earlier selection is dropped.
    EXPECT_EQ(editor.GetSelection(), (IManagerEditorSelection::Selects{inside}));
    ASSERT_GE(editor.focusRectangles.size(), 3u);
    // Index 1 is the band after the second move; the closing None takes it off the screen.
    EXPECT_EQ(editor.focusRectangles[1], CRectangle(50, 50, 200, 200));
    EXPECT_EQ(editor.focusRectangles.back(), CRectangle::None);
    // With Control the objects inside are toggled.
    Key(KeyPressed, CKey::KeyControl);
    Drag(50, 50, {CPosition(400, 400)});
    // The band up to 400 now contains both boxes: the selected one is switched off and the other
    // on.
    EXPECT_EQ(editor.GetSelection(), (IManagerEditorSelection::Selects{across}));
}

TEST_F(ToolTest, DragsSnapToTheGridAndResizesKeepTheRefusedRest)
{
    MovableBox* box = AddBox<MovableBox>(97, 100, 147, 150);
    MovableBox* small = AddBox<MovableBox>(300, 100, 320, 150);
    StartTools();
    CManagerEditorGridSimple grid;
    grid.SetSnapping(true);
    editor.SetGrid(&grid);

    Mouse(MouseLeftDown, 120, 120);
    Mouse(MouseMove, 121, 120); // left edge 98 snaps on to 100
    // The mouse moved by 1, but the edge moved by 3, from 97 to 100.
    EXPECT_EQ(box->GetRectangle().left, 100);
    Mouse(MouseMove, 122, 120); // the mouse keeps its offset but for the latest correction
    // Two units of mouse travel would put the edge at 97 + 2 = 99, which still snaps to 100.
    EXPECT_EQ(box->GetRectangle().left, 100);
    Mouse(MouseLeftUp, 122, 120);
    // Takes the grid off so that the resize below follows the mouse exactly. The grid is also a
    // local object that ends with this test body, before the fixture's editor does.
    editor.SetGrid(nullptr);

    // The small box is at its minimum width: shrinking is refused and used up before it grows.
    Mouse(MouseMove, 319, 125);
    EXPECT_EQ(editor.cursors.back(), std::make_pair(int(CursorSizeHorizontal), 0));
    Mouse(MouseLeftDown, 319, 125);
    EXPECT_EQ(Arrow()->GetOperation(), CManagerEditorToolArrow::OperationSize);
    Mouse(MouseMove, 309, 125);
    EXPECT_EQ(small->GetRectangle().GetWidth(), 20);
    Mouse(MouseMove, 324, 125);
    // Going from 309 to 324 adds 15, but 10 of that makes up for the refused shrinking, so the
    // width grows by 5 from 20 to 25.
    EXPECT_EQ(small->GetRectangle().GetWidth(), 25);
    Mouse(MouseLeftUp, 324, 125);
    // The two drags close with different numbers: 1 for the move and 2 for the resize.
    EXPECT_EQ(editor.hacks, (std::vector<int>{1, 2}));
}

TEST_F(ToolTest, DropOntoARegionReparents)
{
    Region* region = AddBox<Region>(400, 400, 700, 700);
    MovableBox* box = AddBox<MovableBox>(100, 100, 150, 150);
    box->SetMovableBetweenParents(true);
    StartTools();
    Drag(120, 120, {CPosition(300, 300), CPosition(520, 520)});
    EXPECT_EQ(box->GetParent(), region);
    // The box was grabbed 20 from its left and top, so a drop at 520 puts its corner at 500. The
    // absolute position holds although the parent has changed.
    EXPECT_EQ(box->GetRectangleAbsolute().GetLeftTop(), CPosition(500, 500));
    EXPECT_TRUE(diagram->m_modified);
}

TEST_F(ToolTest, ZoomToolClicksAndRectangles)
{
    StartTools();
    editor.SetActiveTool(Tool<CManagerEditorToolZoomViewport>(), 0);
    EXPECT_EQ(editor.cursors.back(), std::make_pair(int(CursorCustom), 1450));
    Drag(100, 100, {CPosition(115, 300)}); // 15 x 200: a click
    // A width of 15 is enough to make this a click, however tall the rectangle is. It zooms in by
    // one step around the release point.
    EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), 1.1);
    CPosition const view = editor.GetViewportPosition();
    EXPECT_NEAR((115 - view.x) * 1.1, 115, 1e-9);
    Mouse(MouseRightDown, 200, 200);
    Mouse(MouseRightUp, 200, 200);
    // A right click takes the same step back.
    EXPECT_NEAR(editor.IManagerEditorDraw::GetZoom(), 1.0, 1e-12);
    Drag(200, 200, {CPosition(230, 230)}); // 30 x 30: zoom to it
    // Filling the 500-wide viewport with 30 units would take a factor above 16, but the zoom stops
    // at 2. The rectangle's left top corner becomes the viewport position.
    EXPECT_DOUBLE_EQ(editor.IManagerEditorDraw::GetZoom(), 2.0);
    EXPECT_EQ(editor.GetViewportPosition(), CPosition(200, 200));
}

// A click creates only where a parent accepts the object; otherwise no operation begins and the
// tool stays active for another try.
TEST_F(ToolTest, PositionToolCreatesWhereSomethingAccepts)
{
    Region* region = AddBox<Region>(200, 200, 400, 400);
    StartTools();
    size_t const children = diagram->GetAreas().GetChildren().size();
    auto* tool = new PositionTool();
    editor.AddTool(tool);
    editor.SetActiveTool(tool, 0);

    Mouse(MouseLeftUp, 1500, 1500); // outside the diagram: nothing accepts
    EXPECT_EQ(editor.GetActiveTool(), tool);
    EXPECT_EQ(diagram->GetAreas().GetChildren().size(), children);
    EXPECT_TRUE(editor.operations.empty());

    Mouse(MouseLeftUp, 250, 260);
    ASSERT_NE(tool->created, nullptr);
    EXPECT_EQ(tool->created->GetParent(), region);
    // Positions are relative to the parent at (200, 200), so a click at (250, 260) gives (50, 60).
    EXPECT_EQ(tool->created->GetPositionRelative(), CPosition(50, 60));
    EXPECT_TRUE(tool->created->IsInitialized());
    EXPECT_EQ(editor.operations, (std::vector<int>{5, -5}));
    EXPECT_EQ(editor.GetActiveTool(), Arrow());

    // A refused object is deleted and the operation cancelled.
    editor.ClearRecords();
    tool->accept = false;
    editor.SetActiveTool(tool, 0);
    Mouse(MouseLeftUp, 300, 300);
    EXPECT_EQ(editor.stornos, (std::vector<int>{5}));
    // Only the object from the first click is left. The check goes through the region's children
    // because tool->created now points to a deleted object.
    EXPECT_EQ(region->IObjectChildren<CObjectArea>::GetChildren().size(), 1u);
    EXPECT_EQ(editor.GetActiveTool(), Arrow());
}

namespace
{
using RectangleTool = TCreatingTool<CManagerEditorToolCreateObjectRectangle, Region>;

// Carries the hover and selection marks that the picking tool sets on its candidates.
class HighlightBox : public CObjectRectangle, public CManagerEditorToolCreateObject::IObjectHighlight
{
public:
    HighlightBox() : IObjectHighlight(this) {}
};

class PickTool : public CManagerEditorToolCreateObjectChildren<CObjectRectangle>
{
public:
    // The diagram itself can be hit as a rectangle too, so it is refused here, along with null.
    bool TestHitTest(CObjectRectangle* object) override { return object && object != GetDiagram(); }
    CObject* OnCreateObject(std::vector<CObjectRectangle*>& picked) override
    {
        // Reads two entries without checking the size, so this must run only once two objects have
        // been picked. The order of the clicks decides the order of the ends.
        created = new CObjectRelationSingle(picked[0], picked[1]);
        return created;
    }
    bool OnAfterCreateObject(CObject* object) override { return true; }
    CObjectRelationSingle* created = nullptr;
};
} // namespace

TEST_F(ToolTest, RectangleToolPlacesAndAdopts)
{
    Region* region = AddBox<Region>(200, 200, 400, 400);
    CObjectRectangle* loose = AddBox(700, 700, 750, 750);
    loose->SetMovableBetweenParents(true);
    StartTools();
    auto* tool = new RectangleTool();
    editor.AddTool(tool);

    // From inside the region to outside: the start position is tried first.
    editor.SetActiveTool(tool, 0);
    Drag(250, 250, {CPosition(450, 450), CPosition(600, 600)});
    ASSERT_NE(tool->created, nullptr);
    EXPECT_EQ(tool->created->GetParent(), region);
    // The rectangle from 250 to 600 is stored relative to the region at 200, giving 50 to 400. It
    // may reach past the region, which ends at 400.
    EXPECT_EQ(tool->created->GetRectangle(), CRectangle(50, 50, 400, 400));
    EXPECT_EQ(editor.focusRectangles.back(), CRectangle::None);
    EXPECT_EQ(editor.GetActiveTool(), Arrow());

    // Drawn around a box on the root: the box becomes the new region's child.
    editor.SetActiveTool(tool, 0);
    Drag(650, 650, {CPosition(800, 800)});
    EXPECT_EQ(tool->created->GetParent(), diagram);
    EXPECT_EQ(loose->GetParent(), tool->created);
    // Only the parent changes: the adopted box keeps its absolute place.
    EXPECT_EQ(loose->GetRectangleAbsolute(), CRectangle(700, 700, 750, 750));
    // The adopted box reports its move inside the creation.
    EXPECT_EQ(editor.operations, (std::vector<int>{5, -5, 5, 1, -1, -5}));
}

TEST_F(ToolTest, PickToolMarksCandidatesAndConnects)
{
    HighlightBox* a = AddBox<HighlightBox>(100, 100, 200, 200);
    HighlightBox* b = AddBox<HighlightBox>(400, 100, 500, 200);
    StartTools();
    auto* tool = new PickTool();
    editor.AddTool(tool);
    editor.SetActiveTool(tool, 0);

    Mouse(MouseMove, 150, 150);
    EXPECT_TRUE(a->IsHoverHighlighted());
    Mouse(MouseMove, 300, 150); // the root is refused: no mark
    EXPECT_FALSE(a->IsHoverHighlighted());
    Mouse(MouseLeftDown, 150, 150);
    Mouse(MouseLeftUp, 150, 150);
    EXPECT_TRUE(a->IsSelectHighlighted());
    EXPECT_EQ(tool->GetPicked(), (std::vector<CObjectRectangle*>{a}));
    // Escape ends the tool and clears the marks.
    Tap(CKey::KeyEscape);
    EXPECT_EQ(editor.GetActiveTool(), Arrow());
    EXPECT_FALSE(a->IsSelectHighlighted());
    EXPECT_TRUE(tool->GetPicked().empty());

    editor.SetActiveTool(tool, 0);
    editor.ClearRecords();
    // Clicks inside the first box and then inside the second; the second click completes the pair
    // and creates the relation.
    for (double x : {150.0, 450.0})
    {
        Mouse(MouseLeftDown, x, 150);
        Mouse(MouseLeftUp, x, 150);
    }
    ASSERT_NE(tool->created, nullptr);
    EXPECT_EQ(tool->created->GetParent(), diagram);
    EXPECT_TRUE(tool->created->IsInitialized());
    // Both clicks together make a single operation, because picking alone begins none.
    EXPECT_EQ(editor.operations, (std::vector<int>{5, -5}));
    EXPECT_EQ(editor.GetActiveTool(), Arrow());
    EXPECT_FALSE(b->IsSelectHighlighted());
}

TEST_F(ToolTest, MiddleButtonPansUnderAnyToolAndEscapeKeepsADrag)
{
    MovableBox* box = AddBox<MovableBox>(100, 100, 200, 200);
    StartTools();
    Mouse(MouseMiddleDown, 300, 300);
    EXPECT_EQ(editor.GetActiveTool(), Tool<CManagerEditorToolMoveViewport>());
    Mouse(MouseMove, 310, 300);
    EXPECT_EQ(editor.viewportMoves, (std::vector<CPosition>{CPosition(-10, 0)}));
    Mouse(MouseMiddleUp, 310, 300);
    EXPECT_EQ(editor.GetActiveTool(), Arrow());

    // Escape during a drag: a Begin/End pair with nothing moved, and the drag goes on.
    Mouse(MouseLeftDown, 150, 150);
    // Drops the Begin of the drag itself, so the pair below comes from Escape alone.
    editor.ClearRecords();
    Tap(CKey::KeyEscape);
    EXPECT_EQ(editor.operations, (std::vector<int>{1, -1}));
    Mouse(MouseMove, 155, 150);
    Mouse(MouseLeftUp, 155, 150);
    // The drag still counts from its press at 150, so 155 moves the left edge from 100 to 105.
    EXPECT_EQ(box->GetRectangle().left, 105);
    EXPECT_EQ(editor.hacks, (std::vector<int>{1}));
}
