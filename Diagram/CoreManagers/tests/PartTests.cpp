/*
 * Checks the selection, context menu and grid parts of the editor through what they report to
 * recording doubles. The selection tests use the shared fixture, while the menu tests have their
 * own, with an editor that writes menu entries down as text and answers with a preset id. Menu
 * items are added to the boxes before the diagram is initialised, then a selection is made and the
 * menu shown. The grid tests check the snapping arithmetic and count the lines drawn.
 */
#include "Fixture.h"

#include "Diagram/CoreManagers/ManagerEditorGrid.h"

#include <QString>

#include <list>
#include <string>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
using Selects = IManagerEditorSelection::Selects;

// A context-menu platform that records the entries it is given and answers a set id.
class MenuEditor : public RecordingEditor
{
public:
    // Entries are plain text: "-" for a separator, the id and caption for an item, "@" before a
    // callback name and ">" before a submenu caption.
    struct Menu
    {
        std::vector<std::string> entries;
    };
    void* OnContextMenuCreate() override
    {
        menus.emplace_back();
        return &menus.back();
    }
    bool OnContextMenuIsEmpty(void* handle) override { return !handle || static_cast<Menu*>(handle)->entries.empty(); }
    void OnContextMenuAppendSeparator(void* handle) override { static_cast<Menu*>(handle)->entries.push_back("-"); }
    void OnContextMenuAppendItem(void* handle, int64_t id, QString caption, int64_t tag, bool flag) override
    {
        static_cast<Menu*>(handle)->entries.push_back(std::to_string(id) + " " + caption.toStdString());
    }
    void OnContextMenuAppendItemCallback(void* handle, int64_t id, QString callback) override
    {
        static_cast<Menu*>(handle)->entries.push_back(std::to_string(id) + " @" + callback.toStdString());
    }
    void* OnContextMenuCreateSubMenu(void* handle, QString caption, int64_t tag) override
    {
        static_cast<Menu*>(handle)->entries.push_back(">" + caption.toStdString());
        menus.emplace_back();
        return &menus.back();
    }
    // Stands in for the user's choice: the returned id picks the entry, and 0 picks nothing.
    int64_t OnContextMenuShow(CPosition position, void* handle) override { return answer; }

    // The handles given out are addresses of these elements. A std::list keeps them valid while
    // further menus are added, which a vector would not.
    std::list<Menu> menus;
    int64_t answer = 0;
};

class Counter : public Function::CAbstract
{
public:
    // The log is held by reference, so it has to outlive the menu items that own the counters.
    Counter(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void operator()() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A per-object callback: runs once per object the item was merged from.
class PerObject : public WalkBase::CObjectFunctionBase
{
public:
    explicit PerObject(std::vector<CObject*>& log) : m_log(log) {}
    // Records which object the call is for, so a test can check both the number of calls and their
    // targets.
    void operator()() override { m_log.push_back(m_object); }

private:
    std::vector<CObject*>& m_log;
};
} // namespace

// ---- selection

TEST_F(EditorTest, TopLevelSelectionFollowsAncestors)
{
    Region* parent = AddBox<Region>(0, 0, 300, 300);
    CObjectRectangle* child = AddBox(parent, 10, 10, 50, 50);
    CObjectRectangle* other = AddBox(400, 0, 450, 50);
    Start();

    EXPECT_TRUE(editor.Selection_AddObject(parent));
    EXPECT_TRUE(editor.Selection_AddObject(child));
    // The full selection holds both, but the child is left out of the top level because its parent
    // is selected too.
    EXPECT_EQ(editor.GetSelection(), (Selects{parent, child}));
    EXPECT_EQ(editor.GetSelectionWithoutChildren(), (Selects{parent}));
    // With the parent gone the child has no selected ancestor and moves up to the top level.
    EXPECT_TRUE(editor.Selection_RemoveObject(parent));
    EXPECT_EQ(editor.GetSelectionWithoutChildren(), (Selects{child}));
    // Child first, then its parent: the child leaves the top level.
    EXPECT_TRUE(editor.Selection_AddObject(other));
    EXPECT_TRUE(editor.Selection_AddObject(parent));
    EXPECT_EQ(editor.GetSelectionWithoutChildren(), (Selects{parent, other}));
    EXPECT_TRUE(editor.Selection_IsMulti());
    EXPECT_TRUE(editor.Selection_IsObjectIn(child));
    EXPECT_TRUE(child->IsSelected());
}

TEST_F(EditorTest, SelectionChangesAreAnnounced)
{
    CObjectRectangle* a = AddBox(0, 0, 50, 50);
    CObjectRectangle* b = AddBox(100, 0, 150, 50);
    CObjectRectangle* quiet = AddBox(200, 0, 250, 50);
    quiet->SetNotifyEditor(false);
    Start();

    EXPECT_TRUE(editor.Selection_AddObject(a));
    EXPECT_FALSE(editor.Selection_AddObject(a));
    EXPECT_FALSE(editor.Selection_AddObject(nullptr));
    // One entry for three calls: adding a selected object again and adding null both return false
    // and announce nothing.
    EXPECT_EQ(editor.activeChanges, (std::vector<std::set<CObject*>>{{a}}));

    // Suspended: three additions and a removal are announced once, with the final set.
    editor.ClearRecords();
    editor.Selection_EnableNotify(false, true);
    editor.Selection_AddObject(b);
    editor.Selection_AddObject(quiet);
    editor.Selection_RemoveObject(a);
    // Suspensions are counted. After two calls with false, the first call with true still
    // announces nothing; the second brings the count back and sends the one announcement.
    editor.Selection_EnableNotify(false, true);
    editor.Selection_EnableNotify(true, true);
    EXPECT_TRUE(editor.activeChanges.empty());
    editor.Selection_EnableNotify(true, true);
    // The object without editor notifications stays selected but is not reported.
    EXPECT_EQ(editor.activeChanges, (std::vector<std::set<CObject*>>{{b}}));
    EXPECT_TRUE(quiet->IsSelected());

    editor.ClearRecords();
    EXPECT_TRUE(editor.Selection_Clear());
    // Clearing announces one empty set. Clearing an empty selection returns false and leaves the
    // number of announcements at 1.
    EXPECT_EQ(editor.activeChanges, (std::vector<std::set<CObject*>>{{}}));
    EXPECT_FALSE(editor.Selection_Clear());
    EXPECT_EQ(editor.activeChanges.size(), 1u);
    EXPECT_FALSE(editor.Selection_IsMulti());
    // A call with true that has no earlier call with false to match is an error and throws.
    EXPECT_ANY_THROW(editor.Selection_EnableNotify(true, true));
}

TEST_F(EditorTest, HoverChangesOnce)
{
    CObjectRectangle* box = AddBox(0, 0, 50, 50);
    // The hover part is a local that ends before TearDown deletes the box, so the test also takes
    // the hover away itself.
    IObjectHover hover(box);
    Start();
    EXPECT_TRUE(editor.Selection_HoverObject(&hover));
    EXPECT_FALSE(editor.Selection_HoverObject(&hover));
    EXPECT_TRUE(hover.IsHovered());
    EXPECT_TRUE(editor.Selection_HoverObject(nullptr));
    EXPECT_FALSE(hover.IsHovered());
    // Two records for three calls, since hovering the same object again changes nothing.
    EXPECT_EQ(editor.hoverChanges, (std::vector<CObject*>{box, nullptr}));
}

// ---- context menus

namespace
{
class MenuTest : public ::testing::Test
{
protected:
    void TearDown() override { diagram->Delete(); }
    MenuBox* AddMenuBox(double left)
    {
        auto* box = new MenuBox();
        box->SetRectangle(left, 0, left + 50, 50);
        diagram->AddChild(box);
        return box;
    }
    MenuEditor editor;
    CDiagram* diagram = new CDiagram();
};
} // namespace

// Checks the order of groups, the separators between them and the numbering of the entries.
TEST_F(MenuTest, GroupsAreLaidOutInOrderWithSeparators)
{
    MenuBox* box = AddMenuBox(0);
    long const single = CContextMenuItem::FlagSingle;
    box->AddContextMenuItem(1, single, nullptr, "Open", "", 1, 0, 0);
    box->AddContextMenuItem(1, single, nullptr, "Edit", "", 2, 0, 0);
    box->AddContextMenuItem(2, single, nullptr, "Delete", "", 3, 0, 0);
    box->AddContextMenuItem(7, single, nullptr, "Extra", "", 4, 0, 0);
    // The first callback name is the one used for a single selected object, so "copyName" is
    // expected below.
    box->AddContextMenuItemCallback(5, single, "copyName", "copyNames", 5, 0);
    diagram->SetSize(500, 500);
    diagram->Init(&editor);
    // Group 2 has the lower order, 10 against 20, and so comes before group 1.
    editor.AddContextMenuGroup(1, 20);
    editor.AddContextMenuGroup(2, 10);
    editor.AddContextMenuGroup(2, 0); // order 0 keeps a registered group's order
    std::list<int64_t> groups;
    editor.GetContextMenuGroups(groups);
    EXPECT_EQ(groups, (std::list<int64_t>{2, 1}));

    editor.Selection_AddObject(box);
    editor.answer = 0;
    // Showing a menu counts as handled even when the answer 0 chooses nothing.
    EXPECT_TRUE(editor.ShowContextMenuForSelection(CPosition(10, 10)));
    ASSERT_EQ(editor.menus.size(), 1u);
    // Group 2 gives Delete, group 1 gives Open and Edit, and the unregistered groups 5 and 7
    // follow by number. Ids are given out in display order: Open was added first but gets 2.
    EXPECT_EQ(editor.menus.front().entries,
              (std::vector<std::string>{"1 Delete", "-", "2 Open", "3 Edit", "-", "4 @copyName", "-", "5 Extra"}));
}

TEST_F(MenuTest, ChosenItemsRunAfterConfirmation)
{
    MenuBox* first = AddMenuBox(0);
    MenuBox* second = AddMenuBox(100);
    MenuBox* third = AddMenuBox(200);
    std::vector<std::string> log;
    std::vector<CObject*> perObject;
    long const both = CContextMenuItem::FlagSingle | CContextMenuItem::FlagSeveral;
    for (MenuBox* box : {first, second, third})
    {
        // Each box gets its own counters, all writing to one log, so a test can tell how often and
        // in what order they ran.
        box->AddContextMenuItem(1, both | CContextMenuItem::FlagConfirm, new Counter(log, "main"),
                                new Counter(log, "pre"), new Counter(log, "post"), "Remove", "Remove all", 1, 0, 0);
        box->AddContextMenuItem(1, both | CContextMenuItem::FlagModifies, new PerObject(perObject), "Touch", "", 2, 0,
                                0);
    }
    diagram->SetSize(500, 500);
    diagram->Init(&editor);
    editor.Selection_AddObject(first);

    // Single selection: plain caption; No declines.
    editor.answer = 1;
    // The answer 4 declines, so the question is recorded but none of the three counters runs.
    editor.messageAnswer = 4;
    EXPECT_TRUE(editor.ShowContextMenuForSelection(CPosition(0, 0)));
    ASSERT_EQ(editor.messages.size(), 1u);
    EXPECT_EQ(editor.messages[0].caption, QStringLiteral("Question"));
    EXPECT_EQ(editor.messages[0].text, QStringLiteral("Do you really want to proceed 'Remove'?"));
    EXPECT_EQ(editor.messages[0].flags, 33u);
    EXPECT_TRUE(log.empty());
    editor.messageAnswer = 3;
    EXPECT_TRUE(editor.ShowContextMenuForSelection(CPosition(0, 0)));
    // After the answer 3 the callbacks run in the order pre, main, post, although main is passed
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "main", "post"}));

    // Three selected: multi captions; a per-object callback runs once per object; 16 modifies.
    editor.Selection_AddObject(second);
    editor.Selection_AddObject(third);
    // Emptied so that front() below is the menu built for three objects and not an earlier one.
    editor.menus.clear();
    editor.answer = 2;
    // Still false although "Remove" has run, because that item lacks FlagModifies; choosing
    // "Touch", which has it, sets the mark.
    EXPECT_FALSE(diagram->m_modified);
    EXPECT_TRUE(editor.ShowContextMenuForSelection(CPosition(0, 0)));
    // The three boxes' equal items are merged into one entry each. "Remove" takes its caption for
    // several objects, while "Touch" has an empty one and keeps its single caption.
    EXPECT_EQ(editor.menus.front().entries, (std::vector<std::string>{"1 Remove all", "2 Touch"}));
    EXPECT_EQ(perObject.size(), 3u);
    // The comparison as sets leaves the calling order open; the size of 3 above rules out a
    // repeated call.
    EXPECT_EQ(std::set<CObject*>(perObject.begin(), perObject.end()), (std::set<CObject*>{first, second, third}));
    EXPECT_TRUE(diagram->m_modified);
    EXPECT_EQ(editor.modifiedChanges, (std::vector<bool>{true}));

    // Nothing chosen runs nothing; no selection shows nothing.
    log.clear();
    editor.answer = 0;
    EXPECT_TRUE(editor.ShowContextMenuForSelection(CPosition(0, 0)));
    EXPECT_TRUE(log.empty());
    editor.Selection_Clear();
    EXPECT_FALSE(editor.ShowContextMenuForSelection(CPosition(0, 0)));
}

TEST_F(MenuTest, OneObjectWithAMenuIsASingleSelection)
{
    MenuBox* box = AddMenuBox(0);
    auto* plain = new CObjectRectangle();
    plain->SetRectangle(100, 0, 150, 50);
    diagram->AddChild(plain);
    // The item is for single selections only, yet it must appear with two objects selected,
    // because just one of them has a menu.
    box->AddContextMenuItem(1, CContextMenuItem::FlagSingle, nullptr, "Open", "Open all", 1, 0, 0);
    diagram->SetSize(500, 500);
    diagram->Init(&editor);
    editor.Selection_AddObject(box);
    editor.Selection_AddObject(plain);
    CContextMenu menu;
    // The result is false although the menu has received an entry, so it can't be read as a sign
    // of an empty menu.
    EXPECT_FALSE(editor.BuildContextMenuForSelection(&menu));
    EXPECT_EQ(menu.m_children.size(), 1u);
    // Without the platform's hooks nothing is shown, and the call still counts as handled.
    RecordingEditor bare;
    CDiagram* other = new CDiagram();
    MenuBox* alone = new MenuBox();
    other->AddChild(alone);
    alone->AddContextMenuItem(1, CContextMenuItem::FlagSingle, nullptr, "Open", "", 1, 0, 0);
    other->Init(&bare);
    bare.Selection_AddObject(alone);
    EXPECT_TRUE(bare.ShowContextMenuForSelection(CPosition(0, 0)));
    // Deleted by hand before the local editor it is bound to goes out of scope.
    other->Delete();
}

// ---- grid

TEST(EditorGrid, SnapCorrections)
{
    CManagerEditorGridSimple grid;
    EXPECT_EQ(grid.CalculateChangeX(103), 0.0); // snapping off
    grid.SetSnapping(true);
    struct Case
    {
        double value, change;
    };
    // The corrections lead to multiples of 50 from less than 5 away: 103 goes back 3 to 100, 147
    // goes on 3 to 150 and -147 goes to -150. At a distance of exactly 5, as for 105 and 145, the
    // value stays, and so does 125 in the middle.
    for (Case const& c : {Case{103, -3}, Case{147, 3}, Case{125, 0}, Case{-103, 3}, Case{52, -2}, Case{0, 0},
                          Case{105, 0}, Case{145, 0}, Case{-147, -3}})
    {
        EXPECT_DOUBLE_EQ(grid.CalculateChangeX(c.value), c.change) << c.value;
        EXPECT_DOUBLE_EQ(grid.CalculateChangeY(c.value), c.change) << c.value;
    }
    grid.CalculateChangeX(103);
    grid.CalculateChangeY(147);
    // Each axis keeps the correction of its own latest call, so the two results don't overwrite
    // each other.
    EXPECT_EQ(grid.GetLastChangeX(), -3);
    EXPECT_EQ(grid.GetLastChangeY(), 3);
    grid.SetGrid(CSize(0, 30));
    // A spacing of 0 is raised to 1, while the valid 30 is kept.
    EXPECT_EQ(grid.GetGrid(), CSize(1, 30));
    // Spacing and distance are passed in here, so the result is -3 as before although the grid
    // itself is now 1 by 30.
    EXPECT_DOUBLE_EQ(grid.CalculateChange(103, 50, 5), -3);
}

TEST_F(EditorTest, GridDrawsOnlyOnScreen)
{
    Start(200, 120);
    CManagerEditorGridSimple grid;
    grid.SetVisible(true);
    editor.SetGrid(&grid);
    EXPECT_TRUE(grid.IsInitialized());
    // Attaching the grid to an initialised editor also gives it the diagram's size.
    EXPECT_EQ(grid.GetDiagramRectangle(), CRectangle(0, 0, 200, 120));
    struct Case
    {
        TenmDrawType type;
        size_t lines;
    };
    // A rectangle from (0, 0): no line on the top or left border; rows 50, 100 and columns 50, 100, 150.
    for (Case const& c : {Case{DrawTypeScreen, 5}, Case{DrawTypeImage, 0}, Case{DrawTypeOverview, 0}})
    {
        // A new renderer for each case keeps the line counts from adding up.
        RecordingRenderer renderer;
        renderer.SetupDraw(CRectangle::All, CPosition(0, 0), 1.0, c.type);
        diagram->Draw(&renderer);
        EXPECT_EQ(renderer.lines.size(), c.lines) << c.type;
        // Image and overview drawing give no lines, and front() on an empty list would be
        // undefined.
        if (c.lines)
        {
            EXPECT_EQ(renderer.lines.front().style, 20);
            EXPECT_EQ(renderer.lines.front().a, CPosition(0, 50));
            EXPECT_EQ(renderer.styles.back(), (std::pair<long, double>(2, 0.0)));
        }
    }
    // The grid is a local and the editor outlives it, so it is detached before the test ends.
    editor.SetGrid(nullptr);
    EXPECT_EQ(grid.GetGridEditor(), nullptr);
}
