/*
 * Tests a diagram of boxes, rows and relations against a recording editor and renderer. Each test
 * builds its tree in the fixture's diagram, usually calls Init with the editor, clears the records
 * and then checks both the geometry and what the editor was told. Rectangles are given relative to
 * the parent, with y growing downwards, so many expected numbers are sums of a parent's and a
 * child's position. The last test builds diagrams of its own and compares the time their deletion
 * takes at two sizes.
 */
#include "EditorDouble.h"
#include "ThreadTime.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/ObjectSimple.h"
#include "Diagram/Core/Relation.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
// Counts its OnUpdate calls, so that a test can tell one joined update from several.
class CountingBox : public CObjectRectangle
{
public:
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

// Gives each test a new diagram and an editor that outlives it, since TearDown runs before the
// fixture's members are destroyed. A test that deletes the diagram itself must set the pointer to
// null, or TearDown would delete it a second time.
class DiagramFixture : public ::testing::Test
{
protected:
    void SetUp() override { diagram = new CDiagram(); }
    void TearDown() override
    {
        if (diagram)
            diagram->Delete();
    }

    // The rectangle is set before the box joins its parent and is relative to that parent. The
    // parent must offer IObjectChildrenBase, as the result of GetAs is used unchecked.
    template <class T = CObjectRectangle>
    T* AddBox(CObject* parent, double left, double top, double right, double bottom)
    {
        T* box = new T();
        box->SetRectangle(left, top, right, bottom);
        parent->GetAs<IObjectChildrenBase>()->AddChild(box);
        return box;
    }

    CObjectRelationSingle* AddRelation(CObjectArea* a, CObjectArea* b)
    {
        auto* relation = new CObjectRelationSingle(a, b);
        diagram->AddChild(relation);
        return relation;
    }

    RecordingEditor editor;
    CDiagram* diagram = nullptr;
};

} // namespace

// ---- positioned objects

TEST_F(DiagramFixture, AbsolutePositionsFollowTheirParents)
{
    Region* region = AddBox<Region>(diagram, 100, 50, 300, 250);
    CObjectRectangle* child = AddBox(region, 10, 10, 30, 30);
    region->SetNotifyEditor(true);
    child->SetNotifyEditor(true);
    diagram->Init(&editor);
    // The region's 100, 50 plus the child's 10, 10 gives 110, 60; the child's size of 20 by 20
    // puts the far corner at 130, 80.
    EXPECT_EQ(child->_GetPositionAbsolute(), CPosition(110, 60));
    EXPECT_EQ(child->GetRectangleAbsolute(), CRectangle(110, 60, 130, 80));

    editor.ClearRecords();
    region->ChangePosition(5, 0);
    EXPECT_EQ(child->_GetPositionAbsolute(), CPosition(115, 60));
    EXPECT_EQ(child->GetPositionRelative(), CPosition(10, 10));
    // The region is reported once; its child follows silently.
    EXPECT_EQ(editor.positionChanges, (std::vector<CObject*>{region}));
    // The region already stands at 105, 50 after the change by 5, so this call reports nothing and
    // the count stays at 1.
    region->SetPosition(105, 50);
    EXPECT_EQ(editor.positionChanges.size(), 1u);
    size_t const invokes = editor.invokes.size();
    // Of these two equal calls only the first moves the region: one more position change and one
    // more invoke.
    region->SetPosition(106, 50);
    region->SetPosition(106, 50);
    EXPECT_EQ(editor.positionChanges.size(), 2u);
    EXPECT_EQ(editor.invokes.size(), invokes + 1);
}

TEST_F(DiagramFixture, ReparentingKeepsTheCanvasPosition)
{
    Region* from = AddBox<Region>(diagram, 100, 100, 200, 200);
    Region* to = AddBox<Region>(diagram, 300, 0, 400, 100);
    CObjectRectangle* box = AddBox(from, 10, 10, 30, 30);
    box->SetMovableBetweenParents(true);
    box->SetNotifyEditor(true);
    diagram->Init(&editor);
    // Both are selected while the box still belongs to the other region, so that the move itself
    // has to change which of them covers the other.
    editor.Selection_AddObject(to);
    editor.Selection_AddObject(box);
    editor.ClearRecords();

    EXPECT_TRUE(box->MoveToParent(to));
    EXPECT_EQ(box->GetParent(), to);
    // The box stood at 100 + 10 = 110 on both axes. Below a parent at 300, 0 the same place is 110
    // - 300 = -190 and 110 - 0 = 110.
    EXPECT_EQ(box->GetPositionRelative(), CPosition(-190, 110));
    EXPECT_EQ(box->_GetPositionAbsolute(), CPosition(110, 110));
    EXPECT_EQ(editor.parentChanges, (std::vector<CObject*>{box}));
    // The whole move is recorded as one operation, opened with 1 and closed with -1.
    EXPECT_EQ(editor.operations, (std::vector<int>{1, -1}));
    EXPECT_EQ(editor.modifiedChanges, (std::vector<bool>{true}));
    // The selection learnt of the move: the box is now covered by its selected new parent.
    EXPECT_EQ(editor.GetSelectionWithoutChildren(), (IManagerEditorSelection::Selects{to}));
    // The raise chain puts the receiving region on top of its siblings.
    EXPECT_EQ(diagram->GetAreas().GetChildren().back(), to);

    // Moving the new parent now moves the box.
    to->ChangePosition(0, 10);
    EXPECT_EQ(box->_GetPositionAbsolute(), CPosition(110, 120));
}

TEST_F(DiagramFixture, PositionBeforeInitAndRedirectedSources)
{
    Region* region = AddBox<Region>(diagram, 100, 50, 200, 150);
    CObjectRectangle* box = AddBox(region, 10, 10, 30, 30);
    // The absolute position has to be right before Init as well, with no editor attached.
    EXPECT_EQ(box->_GetPositionAbsolute(), CPosition(110, 60));

    CObjectRectangle* follower = AddBox(diagram, 0, 0, 20, 20);
    follower->SetNotifyEditor(true);
    diagram->Init(&editor);
    CPosition leader(5, 5);
    // From here the follower reads its position from leader, and a change of leader is reported as
    // a move of the follower.
    follower->SetPtrRetrievePosition(&leader);
    editor.ClearRecords();
    leader.SetPosition(40, 40);
    EXPECT_EQ(follower->_GetPositionAbsolute(), CPosition(40, 40));
    EXPECT_EQ(editor.positionChanges, (std::vector<CObject*>{follower}));
    follower->SetPosition(1, 1); // still writes its own position
    EXPECT_EQ(follower->GetOwnPosition(), CPosition(1, 1));
    EXPECT_EQ(leader, CPosition(40, 40));
    // The leader is a local variable that goes before TearDown deletes the diagram, so the
    // follower has to let go of it here.
    follower->SetPtrRetrievePosition(nullptr);
}

// ---- rectangle objects

TEST_F(DiagramFixture, RectangleGeometry)
{
    CObjectRectangle plain;
    EXPECT_EQ(plain.GetRectangle(), CRectangle(0, 0, 20, 20));
    EXPECT_EQ(plain.OnGetPositionCenter(), CPosition(10, 10));

    plain.SetRectangle(10, 20, 110, 70);
    EXPECT_EQ(plain.GetPositionRelative(), CPosition(10, 20));
    EXPECT_EQ(plain.GetRectangle(), CRectangle(10, 20, 110, 70));
    // Side 270 is the bottom. Half way along a width of 100 is x = 50, and y is the height, 50;
    // the result is an offset from the box's position, so 10, 20 is not in it.
    EXPECT_EQ(plain.OnGetConnectionPositionOffset(270, 0.5), CPosition(50, 50));
    // The position moves to 0, 0 while the size stays 100 by 50; the given width of 50 is not
    // taken either.
    plain.SetRectangle(0, 0, 50, 0); // zero height: only moves
    EXPECT_EQ(plain.GetRectangle(), CRectangle(0, 0, 100, 50));

    CObjectRectangle centred;
    // 0x24 is HubCenterX | HubCenterY, so the position is the middle of the box: 10 + 100 / 2 = 60
    // and 20 + 50 / 2 = 45, with extents of 50 and 25 to each side.
    centred.SetSizeHub(0x24);
    centred.SetRectangle(10, 20, 110, 70);
    EXPECT_EQ(centred.GetPositionRelative(), CPosition(60, 45));
    EXPECT_EQ(centred.GetOwnSize().GetSizeLeft(), 50);
    EXPECT_EQ(centred.GetOwnSize().GetSizeTop(), 25);

    CObjectRectangle dragged;
    dragged.SetRectangle(0, 0, 100, 50);
    // Moving the left side by 90 would leave a width of 10, below the minimum of 20. Only 80 is
    // applied, and the remaining 10 comes back in dx.
    double dx = 90, dy = 0;
    dragged.ChangeSize(dx, dy, IObjectSize::SideLeft);
    EXPECT_EQ(dragged.GetOwnSize().GetWidth(), 20);
    EXPECT_EQ(dx, 10);
}

TEST_F(DiagramFixture, SidesForDirections)
{
    CObjectRectangle box; // 100 by 50, position at its left-top corner
    box.SetRectangle(0, 0, 100, 50);
    CObjectRectangle square; // all extents 10
    square.SetSizeHub(0x24);
    square.SetRectangle(-10, -10, 10, 10);
    struct Case
    {
        CObjectRectangle* box;
        CPosition v;
        uint32_t side;
    };
    // Points straight out from a side give that side, and a point inside gives none. For the
    // square, 20, -20 and -20, -20 lie on the diagonals, where the right and left sides win over
    // the top; 10, -10 is the corner itself and still counts as inside.
    Case const cases[] = {
        {&box, CPosition(200, 25), 0},        {&box, CPosition(50, -100), 90},
        {&box, CPosition(50, 25), kSideNone}, {&box, CPosition(-50, 25), 180},
        {&box, CPosition(50, 200), 270},      {&square, CPosition(20, -20), 0},
        {&square, CPosition(-20, -20), 180},  {&square, CPosition(10, -10), kSideNone},
        {&square, CPosition(0, -30), 90},     {&square, CPosition(0, 30), 270},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.box->GetConnectionPositionType(c.v), c.side) << c.v.x << "," << c.v.y;
}

TEST_F(DiagramFixture, ChildAreasGrowTheirParent)
{
    Region* parent = AddBox<Region>(diagram, 0, 0, 100, 100);
    CObjectRectangle* child = AddBox(parent, 90, 10, 130, 30);
    child->SetBoundingMargin(5);
    CObjectRectangle* inside = AddBox(parent, 10, 10, 20, 20);
    diagram->Init(&editor);
    editor.ClearRecords();
    // The child's right edge at 130 plus its margin of 5 asks for 135, so the parent grows from
    // 100 to 135. Below, 30 + 5 = 35 already fits, and the height stays.
    child->ParentBoundThisArea();
    EXPECT_EQ(parent->GetRectangle(), CRectangle(0, 0, 135, 100));
    EXPECT_FALSE(editor.invokes.empty());
    editor.ClearRecords();
    // A child that fits already changes nothing, and the editor must not be invoked for it.
    inside->ParentBoundThisArea();
    EXPECT_EQ(parent->GetRectangle(), CRectangle(0, 0, 135, 100));
    EXPECT_TRUE(editor.invokes.empty());
}

TEST_F(DiagramFixture, AreaTakesTheSiblingsItCovers)
{
    Region* region = AddBox<Region>(diagram, 0, 0, 200, 200);
    CObjectRectangle* inside = AddBox(diagram, 20, 20, 60, 60);
    CObjectRectangle* partly = AddBox(diagram, 180, 20, 260, 60);
    CObjectRectangle* fixed = AddBox(diagram, 100, 100, 120, 120);
    inside->SetMovableBetweenParents(true);
    partly->SetMovableBetweenParents(true);
    diagram->Init(&editor);
    // Only a sibling that lies wholly inside and may change parents is taken. One box reaches x =
    // 260, beyond the region's 200; another is covered but was never made movable.
    region->MoveHereBoundedParentChildren();
    EXPECT_EQ(inside->GetParent(), region);
    EXPECT_EQ(inside->_GetPositionAbsolute(), CPosition(20, 20));
    EXPECT_EQ(partly->GetParent(), diagram);
    EXPECT_EQ(fixed->GetParent(), diagram); // not movable between parents
    EXPECT_EQ(region->GetParent(), diagram);
}

TEST_F(DiagramFixture, SizeBorderAndGrip)
{
    CObjectRectangle* box = AddBox(diagram, 0, 0, 100, 50);
    IObjectSize size(box);
    IObjectMove move(box);
    diagram->Init(&editor);
    struct Case
    {
        CPosition p;
        unsigned int flags;
    };
    // Each hit carries 0x04 together with the sides met: 0x08 left, 0x10 top, 0x20 right, 0x40
    // bottom. A corner gives two sides and the middle gives 0.
    for (Case const& c : {Case{CPosition(1, 1), 0x04 | 0x08 | 0x10}, Case{CPosition(99, 25), 0x04 | 0x20},
                          Case{CPosition(50, 49), 0x04 | 0x40}, Case{CPosition(50, 25), 0}})
        EXPECT_EQ(size.HitTestSize(c.p), c.flags) << c.p.x << "," << c.p.y;
    EXPECT_EQ(size.HitTestSize(CPosition(2, 25)), 0x04u | 0x08u);
    // The border's reach in diagram units shrinks as the zoom grows: the point 2 units in from the
    // left edge is a hit at first and a miss at zoom 2.
    editor.SetZoom(2.0);
    EXPECT_EQ(size.HitTestSize(CPosition(2, 25)), 0u);

    EXPECT_EQ(move.HitTestMove(CPosition(-500, -500)), 0x02u); // no grip area: everywhere
    box->SetPosition(50, 50);
    // The grip is relative to the box, which now stands at 50, 50, so it covers y from 50 to 70:
    // 55 hits and 75 misses.
    move.SetMoveRectangle(CRectangle(0, 0, 100, 20));
    EXPECT_EQ(move.HitTestMove(CPosition(60, 55)), 0x02u);
    EXPECT_EQ(move.HitTestMove(CPosition(60, 75)), 0u);
    move.Move(5, 5);
    EXPECT_EQ(box->GetPositionRelative(), CPosition(55, 55));

    // With no object to size, the whole change has to come back as not applied.
    IObjectSize loose(nullptr);
    double dx = 3, dy = 4;
    loose.Size(dx, dy, 0x08);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
}

TEST_F(DiagramFixture, SizeChangesAreReportedUnlessDeleting)
{
    CObjectRectangle* box = AddBox(diagram, 0, 0, 100, 50);
    box->SetNotifyEditor(true);
    diagram->Init(&editor);
    editor.ClearRecords();
    double dx = 10, dy = 10;
    box->ChangeSize(dx, dy, IObjectSize::SideRight | IObjectSize::SideBottom);
    EXPECT_EQ(editor.sizeChanges, (std::vector<CObject*>{box}));
    EXPECT_EQ(box->GetRectangle(), CRectangle(0, 0, 110, 60));
    // From this call on, a new size no longer counts as a size change for the editor, although the
    // editor is still invoked.
    box->OnBeforeDelete();
    editor.ClearRecords();
    box->SetSize(50, 50);
    EXPECT_TRUE(editor.sizeChanges.empty());
    EXPECT_FALSE(editor.invokes.empty());
}

// ---- the root

TEST_F(DiagramFixture, RegistriesAndModifiedFlag)
{
    CObjectRectangle* a = AddBox(diagram, 0, 0, 10, 10);
    CObjectRectangle* b = AddBox(diagram, 0, 0, 10, 10);
    a->SetUID(7);
    EXPECT_EQ(diagram->GetObjectByUID(7), a);
    // A uid that is already in use passes to the object that took it last.
    b->SetUID(7);
    EXPECT_EQ(diagram->GetObjectByUID(7), b);
    a->SetUID(-1);
    EXPECT_EQ(diagram->GetObjectByUID(7), nullptr);
    EXPECT_EQ(diagram->GetObjectByUID(99), nullptr);
    a->SetCustomId("alpha");
    EXPECT_EQ(diagram->GetObjectByCustomId("alpha"), a);
    // The look-up by custom id tells upper from lower case.
    EXPECT_EQ(diagram->GetObjectByCustomId("Alpha"), nullptr);

    diagram->Init(&editor);
    a->SetModified(true);
    // Setting the flag again is no change, so the editor hears of it once.
    a->SetModified(true);
    EXPECT_EQ(editor.modifiedChanges, (std::vector<bool>{true}));
    // A box outside any diagram can be marked modified too; the editor's count stays at 1.
    CObjectRectangle loose;
    loose.UpdateDiagram();
    EXPECT_EQ(loose.GetDiagram(), nullptr);
    loose.SetModified(true);
    EXPECT_EQ(editor.modifiedChanges.size(), 1u);

    a->Delete();
    EXPECT_EQ(diagram->GetObjectByCustomId("alpha"), nullptr);
    // Init with a null editor keeps the one that is set already.
    diagram->Init(nullptr);
    EXPECT_EQ(diagram->GetManagerEditor(), &editor);
}

TEST_F(DiagramFixture, ImagesAreHeldByValue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const first = dir.filePath("first.png");
    QString const second = dir.filePath("second.png");
    // The two images differ in size and colour, so a stale one would show. PNG is lossless, which
    // lets the pixel be compared exactly.
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(first));
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(second));

    EXPECT_EQ(diagram->GetImage("banner"), nullptr);
    EXPECT_FALSE(diagram->HasImage("banner"));
    diagram->SetImage("banner", first);
    ASSERT_NE(diagram->GetImage("banner"), nullptr);
    EXPECT_EQ(diagram->GetImage("banner")->size(), QSize(4, 3));
    // A second image under the same name replaces both the path and the picture.
    diagram->SetImage("banner", second);
    EXPECT_EQ(diagram->m_imagePaths["banner"], second);
    EXPECT_EQ(diagram->GetImage("banner")->pixelColor(0, 0), QColor(0, 0, 255));
    // A file that cannot be loaded still leaves an entry, holding a null image; a name that was
    // never set gives a null pointer instead.
    diagram->SetImage("missing", dir.filePath("none.png"));
    EXPECT_TRUE(diagram->HasImage("missing"));
    EXPECT_TRUE(diagram->GetImage("missing")->isNull());

    CObjectRectangle* box = AddBox(diagram, 0, 0, 10, 10);
    // The box answers with the very image the diagram holds, not a copy.
    EXPECT_EQ(box->GetImage("banner"), diagram->GetImage("banner"));
    // A global value set through a box is found on the diagram, while a local one stays with the
    // box: key 4 is empty on the diagram.
    box->SetValueGlobal(3, CValue::FromText("shared"));
    EXPECT_EQ(diagram->GetValueGlobal(3).GetText(), "shared");
    box->SetValueLocal(4, CValue::FromLong(42));
    EXPECT_EQ(box->GetValueLocal(4).GetLong(), 42);
    EXPECT_TRUE(box->GetValueLocal(5).IsEmpty());
    EXPECT_TRUE(diagram->GetValueLocal(4).IsEmpty());
}

TEST_F(DiagramFixture, DrawNeedsInitAndEditor)
{
    AddBox(diagram, 0, 0, 10, 10);
    RecordingRenderer renderer;
    // Drawing needs both an editor and Init. The first call has neither and the second only the
    // editor, so the renderer is not begun until the third.
    diagram->Draw(&renderer);
    EXPECT_EQ(renderer.begins, 0);
    diagram->SetManagerEditor(&editor);
    EXPECT_EQ(editor.LinkedDiagram(), diagram);
    diagram->SetManagerEditor(&editor);
    diagram->Draw(&renderer);
    EXPECT_EQ(renderer.begins, 0);
    diagram->Init();
    diagram->Draw(&renderer);
    EXPECT_EQ(renderer.begins, 1);
    EXPECT_EQ(renderer.finishes, 1);
    EXPECT_EQ(renderer.rectangles.size(), 2u);
    EXPECT_EQ(renderer.GetDiagram(), diagram);

    // Deleting the diagram must also end the editor's link to it. The pointer is then cleared for
    // TearDown.
    diagram->Delete();
    diagram = nullptr;
    EXPECT_EQ(editor.LinkedDiagram(), nullptr);
}

TEST_F(DiagramFixture, UpdatesWaitWhileTheEditorSuspendsThem)
{
    CountingBox* box = AddBox<CountingBox>(diagram, 0, 0, 10, 10);
    diagram->Init(&editor);
    // Init brings the first update. The three requests made while updates are suspended are joined
    // into one when they resume, so the count goes from 1 to 2 and not to 4.
    EXPECT_EQ(box->updates, 1);
    editor.EnableUpdate(false);
    box->Update();
    box->Update();
    box->Update();
    EXPECT_EQ(box->updates, 1);
    editor.EnableUpdate(true);
    EXPECT_EQ(box->updates, 2);
}

TEST_F(DiagramFixture, DeletedObjectsLeaveTheEditor)
{
    CObjectRectangle* box = AddBox(diagram, 0, 0, 10, 10);
    // The hover object is a local that lives to the end of the test, past the box it was made for.
    IObjectHover hover(box);
    diagram->Init(&editor);
    editor.Selection_AddObject(box);
    editor.Selection_HoverObject(&hover);
    ASSERT_TRUE(hover.IsHovered());
    box->SetUID(5);
    // Dependents are kept under the uid of the object they depend on, so this entry has to go when
    // the box with uid 5 does.
    diagram->GetDependentUIDs()[5] = {6, 7};
    box->Delete();
    EXPECT_TRUE(editor.GetSelection().empty());
    EXPECT_EQ(editor.GetHoveredObject(), nullptr);
    EXPECT_EQ(diagram->GetDependentUIDs().count(5), 0u);
    EXPECT_EQ(diagram->GetObjectByUID(5), nullptr);
    EXPECT_EQ(diagram->GetAreas().GetObjectCount(), 0);
}

// A box that, while it is deleted, looks its partner up by uid and by custom id.
class LookingBox : public CObjectRectangle
{
public:
    void OnDelete() override
    {
        // The look-ups come before the base class's OnDelete, and a box without a diagram finds
        // nothing.
        CDiagram* registry = GetDiagram();
        foundByUID = registry ? registry->GetObjectByUID(partnerUID) : nullptr;
        foundById = registry ? registry->GetObjectByCustomId(partnerId) : nullptr;
        looked = true;
        CObjectRectangle::OnDelete();
    }
    int64_t partnerUID = -1;
    QString partnerId;
    // The test cannot read the members of a deleted box, so the destructor copies the results to
    // variables that outlive it.
    bool* lookedOut = nullptr;
    CObject** foundOut = nullptr;
    bool looked = false;
    CObject* foundByUID = nullptr;
    CObject* foundById = nullptr;
    ~LookingBox() override
    {
        if (lookedOut)
            *lookedOut = looked;
        // A find by either key is passed on, so null here means that both look-ups found nothing.
        if (foundOut)
            *foundOut = foundByUID ? foundByUID : foundById;
    }
};

// Deleting one box takes it alone out of the registries; a diagram deleted whole answers no
// look-up with one of its going objects, not even one the walk has not reached yet.
TEST_F(DiagramFixture, TheRegistriesKeepNoGoingObject)
{
    auto* first = AddBox<LookingBox>(diagram, 0, 0, 10, 10);
    auto* second = AddBox<LookingBox>(diagram, 20, 0, 30, 10);
    auto* third = AddBox(diagram, 40, 0, 50, 10);
    first->SetUID(1);
    first->SetCustomId("first");
    second->SetUID(2);
    second->SetCustomId("second");
    third->SetUID(3);
    third->SetCustomId("third");
    diagram->Init(&editor);

    // With the diagram still alive, only the deleted box leaves the registries; the other two are
    // still found by both keys.
    third->Delete();
    EXPECT_EQ(diagram->GetObjectByUID(3), nullptr);
    EXPECT_EQ(diagram->GetObjectByCustomId("third"), nullptr);
    EXPECT_EQ(diagram->GetObjectByUID(1), first);
    EXPECT_EQ(diagram->GetObjectByCustomId("second"), second);

    // The last child goes first: the second box looks for the first, which is still there.
    bool looked = false;
    // Starts as an address that is not null and is never followed, so the final check for null
    // proves that the destructor wrote to it.
    CObject* found = reinterpret_cast<CObject*>(1);
    second->partnerUID = 1;
    second->partnerId = "first";
    second->lookedOut = &looked;
    second->foundOut = &found;
    diagram->Delete();
    diagram = nullptr;
    // Without this check the test could pass with no look-up made at all.
    EXPECT_TRUE(looked);
    EXPECT_EQ(found, nullptr);
}

TEST_F(DiagramFixture, SimpleObjectRectangles)
{
    CObjectRectangle* box = AddBox<Region>(diagram, 300, 200, 400, 300);
    auto* row = new CObjectSimple();
    // Rows hang below boxes through their own lists; a plain parent link is enough here.
    row->SetParent(box);
    // Relative to the box at 300, 200, so the row covers 300, 220 to 400, 240 on the canvas.
    row->m_rectangle = CRectangle(0, 20, 100, 40);
    EXPECT_EQ(row->GetRectangleAbsolute(), CRectangle(300, 220, 400, 240));
    // Hit tests take the row's own coordinates: 50, 30 lies within 0 to 100 and 20 to 40.
    CHitTestInfo point(CHitTestInfo::TestPoint, CRectangle(CPosition(50, 30)));
    EXPECT_TRUE(row->HitTest(&point));
    // This rectangle shares x from 0 to 10 with the row, but a partial overlap is no hit.
    CHitTestInfo overlap(CHitTestInfo::TestIntersect, CRectangle(-10, 25, 10, 30));
    EXPECT_FALSE(row->HitTest(&overlap));
    // A row whose rectangle was never set is not hit, not even at 0, 0.
    CObjectSimple unset;
    CHitTestInfo anywhere(CHitTestInfo::TestPoint, CRectangle(CPosition(0, 0)));
    EXPECT_FALSE(unset.HitTest(&anywhere));
    // The row was never added to a child list, so the test unlinks and deletes it itself.
    row->SetParent(nullptr);
    delete row;
}

// A diagram deleted whole takes time in proportion to its objects: each of its boxes and relations
// (whose ends and centres follow the diagram's place) leaves it without a search of the diagram's
// other child lists and without moving the rest of a long list of observers.
TEST_F(DiagramFixture, ADiagramDeletedWholeTakesTimeInProportionToItsObjects)
{
    // One deletion of a diagram of that many boxes, in milliseconds of this thread's processor time.
    const auto deletion = [this](int boxes) {
        // Builds a row of boxes 20 apart with a relation between each two neighbours: 1,000 boxes
        // give 999 relations.
        auto* whole = new CDiagram();
        std::vector<CObjectRectangle*> placed;
        for (int i = 0; i < boxes; ++i)
            placed.push_back(AddBox(whole, i * 20.0, 0, i * 20.0 + 10, 10));
        std::vector<CObjectRelation*> relations;
        for (int i = 0; i + 1 < boxes; ++i)
            relations.push_back(new CObjectRelationSingle(placed[i], placed[i + 1]));
        // Listed from the highest address down: the deletion, from the end of the list, meets
        // the ends and centres (made with their relation) in the order the diagram's observers
        // are kept, so that each one would move all the others.
        std::sort(relations.begin(), relations.end(), std::less<CObjectRelation*>());
        // Inserting each one at index 0 turns the ascending order round. The cast picks the list
        // of relations among the diagram's child lists.
        for (CObjectRelation* relation : relations)
            static_cast<IObjectChildren<CObjectRelation>*>(whole)->InsertObject(0, relation);
        whole->Init(&editor);
        // The clock starts after building and Init, so only the deletion is measured.
        const double start = ThreadMilliseconds();
        whole->Delete();
        return ThreadMilliseconds() - start;
    };
    // The best of five of each size, taken in turn, so that other work on the machine weighs on both alike.
    double small = 1e12, large = 1e12;
    // Taking the least of the runs drops those that something else slowed down.
    for (int run = 0; run < 5; ++run)
    {
        small = std::min(small, deletion(1000));
        large = std::min(large, deletion(16000));
    }
    // Sixteen times the objects: about sixteen times the time (the quadratic teardown took some ninety).
    EXPECT_LT(large, 40 * small) << small << " ms for 1,000 boxes, " << large << " ms for 16,000";
}
