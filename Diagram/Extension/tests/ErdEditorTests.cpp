// The entity-relationship editor: model ownership, operation bookkeeping, zoom, grid and tools.

#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/CreationTools.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerEditorZurn.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Diagram;
using namespace Diagram::Extension;
using Op = CManagerEditorToolArrow;

namespace
{
// Each test gets a fresh editor bound to a 1000 by 1000 model whose one child is an 800 by 800
// module. Tests drive the editor either through its notification methods or with the mouse events
// sent by Click and Drag, then read back signals, children or the operation stack.
class ZurnEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = new ERD::CModel();
        model->SetSize(1000, 1000);
        // The model is initialised here while it is still empty, so objects added later need their
        // own Init call after AddChild, as the module below and Box do.
        editor.SetNewDiagram(model, true);
        module = new ERD::CRegion(1);
        module->SetDiagramType(ERD::ObjectTypeModule);
        module->SetSize(800, 800);
        model->AddChild(module);
        module->Init();
    }
    // The module owns the table, so a test must not delete it. AddChild comes before Init, so the
    // table is already in the tree when it is initialised.
    ERD::CTable* Box(long uid, double x, double y)
    {
        auto* table = new ERD::CTable(uid);
        table->m_name = "Box";
        table->SetPosition(x, y);
        module->AddChild(table);
        table->Init();
        return table;
    }
    // Press and release use the same point, so nothing is dragged. A click at (110, 105) lands in
    // a box placed at (100, 100).
    void Click(double x, double y)
    {
        editor.DoMouseOperation(MouseMove, CPosition(x, y), 0);
        editor.DoMouseOperation(MouseLeftDown, CPosition(x, y), 0);
        editor.DoMouseOperation(MouseLeftUp, CPosition(x, y), 0);
    }
    // There is one move between press and release, straight to the end point, so a tool gets no
    // intermediate positions.
    void Drag(double x1, double y1, double x2, double y2)
    {
        editor.DoMouseOperation(MouseLeftDown, CPosition(x1, y1), 0);
        editor.DoMouseOperation(MouseMove, CPosition(x2, y2), 0);
        editor.DoMouseOperation(MouseLeftUp, CPosition(x2, y2), 0);
    }

    // The editor deletes its model when the fixture goes, and the module goes with the model. Both
    // pointers below are borrowed.
    CManagerEditorZurn editor{false};
    ERD::CModel* model = nullptr;
    ERD::CRegion* module = nullptr;
};
} // namespace

TEST_F(ZurnEditor, OperationBookkeepingSignalsOncePerOperation)
{
    ERD::CTable* a = Box(10, 100, 100);
    ERD::CTable* b = Box(11, 300, 100);
    // The receivers get a reference to the editor's set, so each one stores a copy that later
    // operations cannot change.
    std::vector<TsetDiagramObjects> positions;
    std::vector<TsetDiagramObjects> sizes;
    QObject::connect(&editor, &CManagerEditorZurn::signalObjectPositionChanged,
                     [&](TsetDiagramObjects& s) { positions.push_back(s); });
    QObject::connect(&editor, &CManagerEditorZurn::signalObjectSizeChanged,
                     [&](TsetDiagramObjects& s) { sizes.push_back(s); });

    // Changes are collected from Begin to End and signalled at the end. Reporting the same table
    // twice still gives one signal, with the table in the set once.
    editor.OnNotifyToolArrowOperationBegin(Op::OperationMove);
    editor.OnNotifyObjectChangePosition(a);
    editor.OnNotifyObjectChangePosition(a);
    editor.OnNotifyToolArrowOperationEnd(Op::OperationMove);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], TsetDiagramObjects{a});
    // The 0 at the bottom of the stack stands for no running operation and is there before the
    // first Begin and after the last End.
    EXPECT_EQ(editor.GetOperationStack(), std::deque<long>{0});

    // Changes outside any operation are forgotten; a one-step notification signals 1, 2 and 5.
    positions.clear();
    // This change of b comes before Begin, so the set signalled below must hold a alone.
    editor.OnNotifyObjectChangeSize(b);
    editor.OnNotifyToolArrowOperationBegin(Op::OperationSize);
    editor.OnNotifyObjectChangeSize(a);
    // The notification names OperationMove but hands over the size change collected so far.
    // Nothing has moved, so no position signal follows, and OperationSize stays on the stack
    // because it has not ended.
    editor.OnNotifyToolArrowOperationHack(Op::OperationMove);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], TsetDiagramObjects{a});
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(editor.GetOperationStack(), (std::deque<long>{0, Op::OperationSize}));
    // The first call takes OperationSize off the stack. The second finds nothing left to cancel
    // and must not remove the 0.
    editor.OnNotifyToolArrowOperationStorno(Op::OperationSize);
    editor.OnNotifyToolArrowOperationStorno(Op::OperationSize);
    EXPECT_EQ(editor.GetOperationStack(), std::deque<long>{0});
}

TEST_F(ZurnEditor, ZoomLevelsAndGridSettings)
{
    std::vector<double> zooms;
    QObject::connect(&editor, &CManagerEditorZurn::signalDiagramZoomChange, [&](double z) { zooms.push_back(z); });
    IManagerEditorDraw* draw = &editor;
    // Levels are percentages. 100 is the zoom the editor starts with, so no signal is sent.
    editor.ChangeZoomLevel(100);
    EXPECT_TRUE(zooms.empty());
    // 250 percent would be 2.5, but the zoom is held at 2.0. With the change to 50 that makes two
    // signals.
    editor.ChangeZoomLevel(250);
    EXPECT_EQ(draw->GetZoom(), 2.0);
    editor.ChangeZoomLevel(50);
    EXPECT_EQ(draw->GetZoom(), 0.5);
    EXPECT_EQ(zooms.size(), 2u);

    for (long mode : {0L, 1L, 2L})
    {
        stDiagramGridSettings in;
        // In mode 1 a grid width of 0.5 comes back as 1 while the height of 30 is kept. Modes 0
        // and 2 use a width of 25, which is returned unchanged.
        in.m_gridSize = CSize(mode == 1 ? 0.5 : 25, 30);
        in.m_snapDistance = CSize(4, 6);
        in.m_color = 0x123456;
        in.m_mode = mode;
        editor.ChangeGridSettings(in);
        // A new object for each mode keeps values read in the previous round from satisfying the
        // checks.
        stDiagramGridSettings out;
        editor.GetGridSettings(out);
        EXPECT_EQ(out.m_mode, mode);
        EXPECT_EQ(out.m_gridSize, CSize(mode == 1 ? 1 : 25, 30));
        EXPECT_EQ(out.m_snapDistance, CSize(4, 6));
        EXPECT_EQ(out.m_color, 0x123456u);
    }
}

TEST_F(ZurnEditor, ToolIdsFollowTheTable)
{
    // A class derived from a known tool must not be taken for its base: its id is -1, while a null
    // tool gives 0.
    class OwnTableTool : public ERD::CToolCreateTable
    {
    public:
        using CToolCreateTable::CToolCreateTable;
    };
    EXPECT_EQ(CManagerEditorZurn::GetDiagramToolId(nullptr), 0);
    OwnTableTool own(editor);
    EXPECT_EQ(CManagerEditorZurn::GetDiagramToolId(&own), -1);
    std::vector<long> ids;
    for (CManagerEditorTool* tool : static_cast<IManagerEditorTools&>(editor).GetTools())
        ids.push_back(CManagerEditorZurn::GetDiagramToolId(tool));
    // The ids come in the order of the editor's tool list, which is not numeric: 7 and 8 stand
    // before 5 and 6, and 11 is last. Moving a tool in that list changes this expectation.
    EXPECT_EQ(ids, (std::vector<long>{0, 1, 2, 3, 4, 7, 8, 5, 6, 9, 10, 12, 13, 11}));
    editor.SetDiagramTool(4);
    ASSERT_FALSE(static_cast<IManagerEditorTools&>(editor).GetActiveTools().empty());
    EXPECT_EQ(CManagerEditorZurn::GetDiagramToolId(static_cast<IManagerEditorTools&>(editor).GetActiveTools().back()),
              4);
    // No tool in the list above has the id 99, yet GetDiagramTool returns the number that was set,
    // so its result does not prove that such a tool is active.
    editor.SetDiagramTool(99);
    EXPECT_EQ(editor.GetDiagramTool(), 99);
}

TEST_F(ZurnEditor, LineToolsTakeTablesAndOneCollection)
{
    // The association and embedded tools join a table to a table or to a collection, never two
    // collections.
    ERD::CTable* table = Box(10, 100, 100);
    auto* collection = new ERD::CCollection(20);
    auto* other = new ERD::CCollection(21);
    auto* region = new ERD::CRegion(22);
    // The vector names the common base type because the three pointers have different types, from
    // which a plain braced list could not deduce one.
    for (auto* box : std::vector<CObjectRectangle*>{collection, other, region})
    {
        module->AddChild(box);
        box->Init();
    }
    ERD::CToolCreateForeignKey foreignKey(editor);
    ERD::CToolCreateEmbedded embedded(editor);
    std::vector<CManagerEditorToolCreateObjectChildren<CObjectRectangle>*> const tools{&foreignKey, &embedded};
    // The picked object is the one already selected, or null before the first pick. The candidate
    // is the one under test as the next pick.
    struct Case
    {
        CObjectRectangle* picked;
        CObjectRectangle* candidate;
        bool accepted;
    };
    // A table may be picked twice, which allows a relation to itself, but a collection may not. A
    // region is refused as first and as second pick, and so is a null candidate.
    Case const cases[] = {
        {nullptr, nullptr, false}, {nullptr, table, true},     {nullptr, collection, true},
        {nullptr, region, false},  {table, table, true},       {table, collection, true},
        {collection, table, true}, {collection, other, false}, {collection, collection, false},
        {table, region, false},
    };
    for (auto* tool : tools)
        for (Case const& c : cases)
        {
            // Starts the case without the pick of the previous one, since the same two tool
            // objects serve the whole list.
            tool->OnInit(0);
            if (c.picked)
                tool->OnAddSelectedItem(c.picked);
            EXPECT_EQ(tool->TestHitTest(c.candidate), c.accepted)
                << (tool == &foreignKey ? "foreign key " : "embedded ") << (c.picked ? c.picked->GetUID() : 0) << " + "
                << (c.candidate ? c.candidate->GetUID() : 0);
        }
}

TEST_F(ZurnEditor, AssociationToolMakesTheLineFromTheSecondPick)
{
    ERD::CTable* a = Box(10, 100, 100);
    ERD::CTable* b = Box(11, 300, 100);
    std::vector<ERD::CTable*> asked;
    std::pair<CObjectRectangle*, CObjectRectangle*> ends{nullptr, nullptr};
    // The signal's return value is the answer to a question, so the receiver has to return true
    // for the pick to be taken.
    QObject::connect(&editor, &CManagerEditorZurn::signalValidateForeginKeyFirstTable, [&](ERD::CTable* t) {
        asked.push_back(t);
        return true;
    });
    QObject::connect(&editor, &CManagerEditorZurn::signalCreateNewEmptyForeginKey, [&](ERD::CForeignKeyRelation* r) {
        ends = {r->m_firstObject, r->m_secondObject};
        return true;
    });
    editor.SetDiagramTool(5);
    Click(110, 105);
    Click(310, 105);
    // Only the first pick goes through this signal, so b is not in the list.
    EXPECT_EQ(asked, std::vector<ERD::CTable*>{a});
    // The line runs from the second pick to the first: after clicking a and then b, m_firstObject
    // is b and m_secondObject is a.
    EXPECT_EQ(ends.first, b);
    EXPECT_EQ(ends.second, a);
    EXPECT_EQ(a->GetConnections().size(), 1u);
}

TEST_F(ZurnEditor, UnansweredQuestionsRemoveTheNewObject)
{
    size_t const before = module->GetChildren().size();
    // Nothing is connected yet. A Qt signal returning bool gives false when it has no receiver, so
    // silence counts as a refusal.
    editor.SetDiagramTool(4);
    Click(500, 500);
    EXPECT_EQ(module->GetChildren().size(), before);
    // A receiver that says no: asked once, the box is gone again.
    int asked = 0;
    QObject::connect(&editor, &CManagerEditorZurn::signalCreateNewEmptyTable, [&](ERD::CTable* t) {
        ++asked;
        // The table is already a child of the module when the question is asked, so a refusal has
        // to take it out again.
        EXPECT_EQ(t->GetParent(), module);
        return false;
    });
    editor.SetDiagramTool(4);
    Click(500, 500);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(module->GetChildren().size(), before);
    // A refused creation must not leave its operation on the stack.
    EXPECT_EQ(editor.GetOperationStack(), std::deque<long>{0});

    // The picks of an association need a yes: nothing is picked, nothing made.
    ERD::CTable* a = Box(10, 100, 100);
    Box(11, 300, 100);
    // The question about the first table has no receiver in this test, so the first click already
    // fails.
    editor.SetDiagramTool(5);
    Click(110, 105);
    Click(310, 105);
    EXPECT_TRUE(a->GetConnections().empty());
}

TEST_F(ZurnEditor, ModuleAndRegionToolsSetTheirTypeCodes)
{
    std::vector<int64_t> codes;
    QObject::connect(&editor, &CManagerEditorZurn::signalCreateNewEmptyModule, [&](ERD::CRegion* r) {
        codes.push_back(r->GetDiagramType());
        return true;
    });
    QObject::connect(&editor, &CManagerEditorZurn::signalCreateNewEmptyRegion, [&](ERD::CRegion* r) {
        codes.push_back(r->GetDiagramType());
        return true;
    });
    editor.SetDiagramTool(11);
    // This drag lies beyond the 800 by 800 module but inside the model. The second one, from 400
    // to 500, lies within the module.
    Drag(850, 850, 950, 950);
    editor.SetDiagramTool(3);
    Drag(400, 400, 500, 500);
    // Both receivers write to one list, so it also shows the order: tool 11 gives a module with
    // code 2, then tool 3 a region with code 3.
    EXPECT_EQ(codes, (std::vector<int64_t>{2, 3}));
}

TEST(ZurnEditorModel, NewDiagramReplacesAndDeletesTheHeldModel)
{
    CManagerEditorZurn editor(true);
    auto* model = new ERD::CModel();
    // With false the model is bound but not initialised.
    editor.SetNewDiagram(model, false);
    EXPECT_EQ(editor.GetDiagram(), model);
    EXPECT_FALSE(model->IsInitialized());
    // The held model is deleted here, so the local pointer must not be used after this call.
    editor.SetNewDiagram(nullptr, true);
    EXPECT_EQ(editor.GetDiagram(), nullptr);
    EXPECT_EQ(editor.GetModel(), nullptr);
    editor.CreateNewDiagram(true);
    ASSERT_NE(editor.GetModel(), nullptr);
    EXPECT_TRUE(editor.GetModel()->IsInitialized());
}

TEST(QtEditorWithoutWidget, HooksDoNothingAndConversionsFollowZoomAndMargins)
{
    CManagerEditorZurn editor(true);
    // Without a diagram the conversions have no zoom or margins to work with and return neutral
    // values.
    EXPECT_EQ(editor.ZoomRect(CRectangle(0, 0, 10, 10)), QRect());
    EXPECT_EQ(editor.UnZoomPoint(QPoint(3, 4)), CPosition::Zero);
    EXPECT_EQ(editor.GetViewportRectangle(), CRectangle::None);
    EXPECT_TRUE(editor.OnDrawFocusRectangle(CRectangle(0, 0, 5, 5)));
    // These three calls have no result to check. The test passes if they return without a widget
    // to act on.
    editor.OnInvokeDraw(0, CRectangle::All);
    editor.SetCursor(CursorHand, 0);
    editor.MoveViewport(CPosition(5, 5));

    auto* model = new ERD::CModel();
    model->SetSize(10, 20, 990, 980);
    editor.SetNewDiagram(model, true);
    static_cast<IManagerEditorDraw&>(editor).SetZoom(2.0);
    // The margins are added before zooming: (5 + 10) * 2 = 30 and (5 + 20) * 2 = 50.
    EXPECT_EQ(editor.ZoomPoint(CPosition(5, 5)), QPoint(30, 50));
    EXPECT_EQ(editor.UnZoomPoint(QPoint(30, 50)), CPosition(5, 5));
    // The corners of a QRect are inclusive, so the zoomed edges 40 and 60 become 39 and 59.
    // UnZoomRect uses the corner as given, which is why its input below ends at (40, 60).
    EXPECT_EQ(editor.ZoomRect(CRectangle(0, 0, 10, 10)), QRect(QPoint(20, 40), QPoint(39, 59)));
    EXPECT_EQ(editor.UnZoomRect(QRect(QPoint(20, 40), QPoint(40, 60))), CRectangle(0, 0, 10, 10));
    // Sizes ignore the margins and lose their fraction: 3.7 * 2 = 7.4 becomes 7, and back again 7
    // / 2 = 3.5.
    EXPECT_EQ(editor.ZoomSize(CSize(3.7, 4)), QSize(7, 8));
    EXPECT_EQ(editor.UnZoomSize(QSize(7, 8)), CSize(3.5, 4));

    struct Case
    {
        int qt;
        CKey::TenmKind kind;
        CKey::TenmSpecialKey special;
        char const* character;
    };
    // For a character key the text is the decimal key code: Qt::Key_A has the value 65, so "65" is
    // expected and not "A".
    for (Case const& c : {Case{Qt::Key_Escape, CKey::KindSpecial, CKey::KeyEscape, nullptr},
                          Case{Qt::Key_Control, CKey::KindSpecial, CKey::KeyControl, nullptr},
                          Case{Qt::Key_Down, CKey::KindSpecial, CKey::KeyDown, nullptr},
                          Case{Qt::Key_A, CKey::KindCharacter, CKey::KeyNone, "65"}})
    {
        CKey const key = CManagerEditorQt::ConvertKey(c.qt);
        EXPECT_EQ(key.GetKind(), c.kind);
        EXPECT_EQ(key.GetSpecialKey(), c.special);
        if (c.character)
        {
            EXPECT_STREQ(key.GetCharacter(), c.character);
        }
    }
    EXPECT_EQ(CManagerEditorQt::ConvertKey(Qt::Key_A), CManagerEditorQt::ConvertKey(Qt::Key_A));
    EXPECT_EQ(CManagerEditorQt::GetManagerDrawTypeEnumFromString(""), 1);
    EXPECT_EQ(CManagerEditorQt::GetManagerDrawTypeStringFromEnum(CManagerEditorQt::ManagerDrawQtPaint).toStdString(),
              "QtPaint");
}

TEST_F(ZurnEditor, DraggingARegionDefersUpdatesAndHidesLines)
{
    CManagerEditorToolArrow* arrow = nullptr;
    // The loop stops at the first arrow tool. If there is none, the last cast leaves the pointer
    // null and the assertion below catches it.
    for (CManagerEditorTool* tool : static_cast<IManagerEditorTools&>(editor).GetTools())
        if ((arrow = dynamic_cast<CManagerEditorToolArrow*>(tool)))
            break;
    ASSERT_NE(arrow, nullptr);
    auto* optimisation = dynamic_cast<CRegionMoveOptimalization*>(arrow->GetMoveOptimalization());
    ASSERT_NE(optimisation, nullptr);
    IManagerEditorUpdate* updates = &editor;
    CManagerDrawRecorder* recorder = static_cast<IManagerEditorDraw&>(editor).GetDrawRecorder();

    ERD::CTable* table = Box(10, 100, 100);
    // The table comes first as the counter-example: moving it must switch nothing off, while
    // moving the module must.
    for (CObject* selected : std::initializer_list<CObject*>{table, module})
    {
        editor.SetSelection(selected, false);
        // OnBeforeMove receives only the editor and judges by its selection, so the selection has
        // to be set first.
        optimisation->OnBeforeMove(&editor);
        bool const region = selected == module;
        EXPECT_EQ(optimisation->m_active, region);
        EXPECT_EQ(updates->GetDisableCount(), region ? 1 : 0);
        EXPECT_EQ(recorder->IsLevelEnabled(ERD::LayerRelation), !region);
        EXPECT_EQ(recorder->IsLevelEnabled(ERD::LayerCaption), !region);
        EXPECT_TRUE(recorder->IsLevelEnabled(ERD::LayerBox));
        // Undoes exactly what OnBeforeMove did. After the table, for which nothing was disabled,
        // the count must stay at 0 and not drop below it.
        optimisation->OnAfterMove(&editor);
        EXPECT_FALSE(optimisation->m_active);
        EXPECT_EQ(updates->GetDisableCount(), 0);
        EXPECT_TRUE(recorder->IsLevelEnabled(ERD::LayerRelation));
    }
}

namespace
{
class Tick : public Function::CAbstract
{
public:
    // The counter is held by reference and has to exist whenever the timer fires.
    explicit Tick(int& calls) : m_calls(calls) {}
    void operator()() override { ++m_calls; }

private:
    int& m_calls;
};

// Qt timers fire only while events are processed, so a plain sleep would deliver no ticks.
// processEvents may return early when nothing is pending, hence the loop on the clock.
void RunEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
} // namespace

TEST(QtEditorTimers, EditorTimersTickThroughQtTimers)
{
    CManagerEditorZurn editor(true);
    int calls = 0;
    editor.SetTimer(3, 5, new Tick(calls));
    EXPECT_EQ(editor.GetTimerCount(), 1u);
    RunEventsFor(200);
    // 200 ms at an interval of 5 ms could give about 40 ticks. Asking for two keeps the test
    // steady on a busy machine.
    EXPECT_GE(calls, 2);
    editor.KillTimer(3);
    EXPECT_EQ(editor.GetTimerCount(), 0u);
    int const stopped = calls;
    // Ten intervals pass without a tick, which shows that KillTimer stopped the timer and did not
    // merely lower the count.
    RunEventsFor(50);
    EXPECT_EQ(calls, stopped);
    // Timers still running when the editor goes are stopped with it.
    editor.SetTimer(4, 5, new Tick(calls));
    editor.SetTimer(5, 5, new Tick(calls));
    EXPECT_EQ(editor.GetTimerCount(), 2u);
}
