/*
 * Exercises the property editor against datapacks built in memory and a real browser widget. One
 * fixture holds a datapack, a browser and an editor, and looks up properties, rows and items by
 * id; a second one adds a shown tree that is long enough to scroll. The tests cover the registry,
 * loading, enumeration items, action buttons, edits by mouse and keyboard, saving, tree state and
 * ownership. Expected lists are written out in full, so order and duplicates count too.
 */
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditor.h"
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditorHelper.h"
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditorTypes.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"
#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace Velkor::QtExt;
using Velkor::XDatapack;
using Velkor::XDatapackRow;

namespace
{
// Holds bare pointers, so the texts have to live until AddRow has copied them into cells.
typedef std::vector<std::pair<const char*, const char*>> TCells;

// A row under a datapack or row with the given cells; a cell left out reads as null.
XDatapackRow AddRow(const XDatapack& parent, const TCells& cells)
{
    XDatapackRow row = parent->AddRow();
    // Setting a cell also adds its column for the sibling rows, where it then exists without a
    // value.
    for (const auto& cell : cells)
        row->SetValue(cell.first, cell.second);
    return row;
}

std::string Text(const XString& text)
{
    // Plain std::string lets a failed comparison print both texts readably.
    return text.GetString();
}

std::string Text(const QString& text)
{
    return text.toStdString();
}

std::vector<std::string> Names(const QList<QtProperty*>& properties)
{
    // Keeps the order of the list, so the comparisons also check the order in the tree.
    std::vector<std::string> names;
    for (QtProperty* p : properties)
        names.push_back(p->propertyName().toStdString());
    return names;
}

// A 16-pixel icon file for the action buttons, written once.
QString IconPath()
{
    // Static, so the directory and its file last until the process ends and all datapacks can
    // share the path.
    static QTemporaryDir dir;
    const QString path = dir.filePath("go.png");
    if (!QFile::exists(path))
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(path);
    }
    return path;
}

// The description datapack with every type: a group with a string and two integers, a structure
// with an enumeration carrying actions 1 and 3, a row without type, a row without name.
XDatapack MakeDescription()
{
    XDatapack datapack = Velkor::NewDatapack();
    XDatapackRow group = AddRow(datapack, {{"id", "g"}, {"type", "group"}, {"name", "Group"}});
    AddRow(group, {{"id", "s"}, {"type", "string"}, {"name", "Text"}, {"value", "hello"}, {"regExp", "[a-z ]*"}});
    AddRow(group, {{"id", "i"}, {"type", "integer"}, {"name", "Count"}, {"value", "42"}});
    AddRow(group, {{"id", "n"}, {"type", "integer"}, {"name", "None"}});
    XDatapackRow structure = AddRow(datapack, {{"id", "st"}, {"type", "struct"}, {"name", "Struct"}});
    // The value "x" is missing from enumValues, and "action2" is left out on purpose, so both the
    // appended item and the gap in the actions are covered.
    XDatapackRow choice = AddRow(structure, {{"id", "e"},
                                             {"type", "enum"},
                                             {"name", "Choice"},
                                             {"value", "x"},
                                             {"enumValues", "b|a||c"},
                                             {"enumValuesSorted", "true"},
                                             {"allowNull", "1"},
                                             {"action1", "go"},
                                             {"action3", "skip"}});
    const XString image = XString::FromQString(IconPath());
    // The picture, text and draw flag belong to this row's "action1" cell, where the filler reads
    // them as custom data.
    choice->SetCustomData("action1", "actionImage", image);
    choice->SetCustomData("action1", "actionText", "Go");
    choice->SetCustomData("action1", "actionDrawButton", "1");
    // Without a type the row is handled like a struct, and its value becomes the display text.
    AddRow(datapack, {{"id", "b"}, {"name", "Blank"}, {"value", "shown"}});
    AddRow(datapack, {{"id", "u"}, {"type", "string"}});
    return datapack;
}

// Bundles what a test needs. Filler, Types and Helper dereference pointers that are null until
// Attach has run, and the id lookups depend on them too.
struct stEditor
{
    // Only stores the datapack. Loading waits for Attach, so a test can catch the exception that a
    // bad row raises there.
    explicit stEditor(XDatapack description = MakeDescription()) : datapack(description)
    {
        browser.resize(420, 400);
        editor.AttachDatapack(datapack, enmPropertyDatapackRows);
    }
    void Attach() { editor.AttachPropertyBrowser(&browser); }
    CDatapackModelPropertyEditorFiller& Filler() { return *editor.GetFiller(); }
    CDatapackModelPropertyEditorTypes& Types() { return *editor.GetTypes(); }
    CDatapackModelPropertyEditorHelper& Helper() { return *editor.GetHelper(); }
    QtProperty* ById(const char* id) { return Filler().GetPropertyByUniqueId(id); }
    XDatapackRow RowOf(const char* id) { return Filler().GetDatapackRowFromProperty(ById(id)); }
    QtBrowserItem* ItemOf(const char* id) { return Helper().GetBrowserItemFromProperty(ById(id)); }
    QTreeWidgetItem* TreeRow(const char* name)
    {
        // Searches the first column for the displayed caption, not for the id, and returns the
        // first match.
        const auto rows = browser.treeWidget()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    // The rectangle of a row's value cell in viewport coordinates.
    QRect ValueCell(const char* name)
    {
        QTreeWidget* tree = browser.treeWidget();
        // The row needs expanded ancestors, since an item hidden in a collapsed branch has no
        // rectangle.
        const QRect row = tree->visualItemRect(TreeRow(name));
        const int left = tree->header()->sectionViewportPosition(1);
        return QRect(left, row.top(), tree->header()->sectionSize(1), row.height());
    }
    void Show()
    {
        browser.show();
        // Mouse positions and painting depend on a window that is really exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }

    // Members are destroyed in reverse order, so the editor and its managers go while the browser
    // still exists. The datapack outlives both.
    XDatapack datapack;
    QtTreePropertyBrowser browser;
    CDatapackModelPropertyEditor editor;
};

// Counts the failed checks while it lives; the code goes on after each.
struct stCountedChecks
{
    // The previous handler is remembered and put back by the destructor, so the counting stays
    // within one scope.
    stCountedChecks() : m_previous(g_customAssertHandler)
    {
        s_failures = 0;
        // The lambda captures nothing, which is why the counter is static; the constructor resets
        // it for each use.
        g_customAssertHandler = [](bool passed) {
            if (!passed)
                ++s_failures;
        };
    }
    ~stCountedChecks() { g_customAssertHandler = m_previous; }
    static inline int s_failures = 0;
    TCustomAssertHandler m_previous;
};
} // namespace

// Both ways of looking up a manager must reach the same object, and each kind of failed lookup has
// its own message.
TEST(PropertyEditorTypes, LookUpsByTypeAndClass)
{
    QtTreePropertyBrowser browser;
    CDatapackModelPropertyEditorTypes types(browser);

    EXPECT_EQ(&types.GetPropertyManager<QtGroupPropertyManager>(), &types.GetPropertyManagerByPropertyType("group"));
    EXPECT_EQ(&types.GetPropertyManager<QtStringPropertyManager>(), &types.GetPropertyManagerByPropertyType("string"));
    EXPECT_EQ(&types.GetPropertyManager<QtIntPropertyManager>(), &types.GetPropertyManagerByPropertyType("integer"));
    EXPECT_EQ(&types.GetPropertyManager<QtEnumPropertyManager>(), &types.GetPropertyManagerByPropertyType("enum"));
    EXPECT_EQ(&types.GetPropertyManagerByStaticType(typeid(QtIntPropertyManager).name()),
              &types.GetPropertyManager<QtIntPropertyManager>());

    struct stCase
    {
        std::function<void()> call;
        std::string message;
    };
    // "struct" is valid in a row but unknown to the registry. The bare class name fails as well,
    // because the key is the text that typeid yields. The bool manager was never registered.
    const stCase failures[] = {
        {[&] { types.GetPropertyManagerByPropertyType("struct"); }, "Unknown property type [struct]"},
        {[&] { types.GetPropertyManagerByStaticType("QtIntPropertyManager"); },
         "Unknown static type [QtIntPropertyManager]"},
        {[&] { types.GetPropertyManager<QtBoolPropertyManager>(); },
         std::string("Unknown static type [") + typeid(QtBoolPropertyManager).name() + "]"},
    };
    for (const stCase& c : failures)
    {
        try
        {
            c.call();
            ADD_FAILURE() << "no exception: " << c.message;
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ(Text(e.GetMessage()), c.message);
        }
    }

    // A record whose static type names another class than its manager's.
    auto record = boost::make_shared<stPropertyEditorType>();
    EXPECT_TRUE(record->m_strPropertyType.IsNull());
    EXPECT_TRUE(record->m_strStaticType.IsNull());
    // The record is filed under the bool manager's name but holds an integer manager. The lookup
    // by static type therefore succeeds and the dynamic_cast in GetPropertyManager fails, which
    // leads to the second message.
    record->m_strStaticType = typeid(QtBoolPropertyManager).name();
    record->m_ptrPropertyManager.reset(new QtIntPropertyManager);
    // Registering from outside adds to the types made by the constructor; the name lookup finds
    // the new manager at once.
    types.onRegisterPropertyType("boolean", record);
    EXPECT_EQ(&types.GetPropertyManagerByPropertyType("boolean"), record->m_ptrPropertyManager.get());
    try
    {
        types.GetPropertyManager<QtBoolPropertyManager>();
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(Text(e.GetMessage()),
                  std::string("Invalid property manager type [") + typeid(QtBoolPropertyManager).name() + "]");
    }
}

// After clearing, the same managers must still open editors and pass on each commit and click
// exactly once.
TEST(PropertyEditorTypes, ClearedManagersStillServeEditorsAndForwardOnce)
{
    // Before the browser: the open editor commits once more when the browser goes.
    std::vector<QtProperty*> commits;
    std::vector<QtPropertyButton*> clicks;
    QtTreePropertyBrowser browser;
    browser.resize(300, 200);
    CDatapackModelPropertyEditorTypes types(browser);
    auto& strings = types.GetPropertyManager<QtStringPropertyManager>();
    auto& integers = types.GetPropertyManager<QtIntPropertyManager>();
    // These two exist only to be deleted: clearing the managers must remove them from the browser
    // as well.
    browser.addProperty(strings.addProperty("old"));
    browser.addProperty(integers.addProperty("old number"));
    types.ClearPropertyManagersContent();
    EXPECT_TRUE(strings.properties().isEmpty());
    EXPECT_TRUE(integers.properties().isEmpty());
    EXPECT_TRUE(browser.properties().isEmpty());

    QObject::connect(&types, &CDatapackModelPropertyEditorTypes::onPropertyValueCommited,
                     [&commits](QtProperty* p) { commits.push_back(p); });
    QObject::connect(&types, &CDatapackModelPropertyEditorTypes::onPropertyIconClicked,
                     [&clicks](QtPropertyButton* b) { clicks.push_back(b); });

    QtProperty* text = strings.addProperty("new");
    QtProperty* number = integers.addProperty("number");
    browser.addProperty(text);
    browser.addProperty(number);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    // A line edit appears only if the string manager is still bound to its factory in the browser.
    browser.editItem(browser.topLevelItem(text));
    EXPECT_NE(browser.treeWidget()->findChild<QLineEdit*>(), nullptr);

    browser.commitItem(text);
    browser.commitItem(number);
    // One entry for each commit; a second connection to a manager would show up here as a
    // duplicate.
    EXPECT_EQ(commits, (std::vector<QtProperty*>{text, number}));

    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    number->addButton(icon, QString(), false, "act");
    number->calculateButtonSizes();
    // Position 5 lies within the 16-pixel icon, the only button of this property.
    number->emitIconClickAsPosition(5);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], number->buttons().first());
}

// Checks the whole path from row to property: captions, nesting, managers, values, enumeration
// items, buttons and links.
TEST(PropertyEditor, DescriptionLoadsIntoTheBrowserAsItsRowsSay)
{
    stEditor f;
    f.Attach();
    QtTreePropertyBrowser& browser = f.browser;
    EXPECT_TRUE(browser.propertiesWithoutValueMarked());
    EXPECT_EQ(browser.resizeMode(), QtTreePropertyBrowser::Interactive);
    EXPECT_EQ(browser.indentation(), 10);

    // The last row has no name, so its caption is the null text.
    EXPECT_EQ(Names(browser.properties()), (std::vector<std::string>{"Group", "Struct", "Blank", "(NULL)"}));
    EXPECT_EQ(Names(f.ById("g")->subProperties()), (std::vector<std::string>{"Text", "Count", "None"}));
    EXPECT_EQ(Names(f.ById("st")->subProperties()), (std::vector<std::string>{"Choice"}));

    auto& groups = f.Types().GetPropertyManager<QtGroupPropertyManager>();
    auto& strings = f.Types().GetPropertyManager<QtStringPropertyManager>();
    auto& integers = f.Types().GetPropertyManager<QtIntPropertyManager>();
    auto& enums = f.Types().GetPropertyManager<QtEnumPropertyManager>();
    struct stCase
    {
        const char* id;
        QtAbstractPropertyManager* manager;
        bool hasValue;
        std::string shown;
    };
    // "g" has no value while "st" has a blank one, which separates a group from an empty struct.
    // "n" has no value in its row and loads as 2147483646.
    const stCase cases[] = {
        {"g", &groups, false, ""},      {"st", &groups, true, " "},   {"b", &groups, true, "shown"},
        {"s", &strings, true, "hello"}, {"i", &integers, true, "42"}, {"n", &integers, true, "2147483646"},
        {"e", &enums, true, "x"},       {"u", &strings, true, ""},
    };
    for (const stCase& c : cases)
    {
        QtProperty* p = f.ById(c.id);
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_EQ(p->propertyManager(), c.manager) << c.id;
        EXPECT_EQ(p->hasValue(), c.hasValue) << c.id;
        // The display text is compared if there is one, otherwise the value text; groups show the
        // former and edited types the latter.
        EXPECT_EQ(Text(p->displayText().isEmpty() ? p->valueText() : p->displayText()), c.shown) << c.id;
    }
    EXPECT_EQ(Text(strings.regExp(f.ById("s")).pattern()), "[a-z ]*");
    EXPECT_EQ(strings.regExp(f.ById("s")).caseSensitivity(), Qt::CaseSensitive);
    EXPECT_EQ(integers.value(f.ById("n")), 2147483646);

    QtProperty* choice = f.ById("e");
    // The first empty item comes from allowNull, the second from the empty part of "b|a||c" after
    // sorting. "x" is appended behind a, b and c and so gets index 5.
    EXPECT_EQ(enums.enumNames(choice), (QStringList{"", "", "a", "b", "c", "x"}));
    EXPECT_EQ(enums.value(choice), 5);
    EXPECT_TRUE(enums.enumNullable(choice));
    EXPECT_FALSE(enums.enumEditable(choice));
    // "action3" makes no button because "action2" is missing.
    ASSERT_EQ(choice->buttons().size(), 1);
    const QtPropertyButton* button = choice->buttons().first();
    EXPECT_EQ(Text(button->action), "go");
    EXPECT_EQ(Text(button->text), "Go");
    EXPECT_TRUE(button->drawButton);
    EXPECT_EQ(button->pixmap.size(), QSize(16, 16));
    // The colour of a pixel near the middle shows that the picture was really read from the file.
    EXPECT_EQ(button->pixmap.toImage().pixelColor(8, 8), QColor(Qt::red));

    // Links by any handle of a row; nothing for a row that was not loaded.
    XDatapackRow choiceRow = f.datapack->GetRow(1)->GetRow(0);
    EXPECT_EQ(f.Filler().GetPropertyFromDatapackRow(choiceRow), choice);
    EXPECT_EQ(f.Filler().GetDatapackRowFromProperty(choice), choiceRow);
    // A new datapack is passed as a row that the filler has never seen.
    EXPECT_EQ(f.Filler().GetPropertyFromDatapackRow(Velkor::NewDatapack()), nullptr);
    EXPECT_FALSE(f.Filler().GetDatapackRowFromProperty(nullptr));
}

// Each case builds a single enum row, compares items and current index, then saves to see which
// text returns to the row.
TEST(PropertyEditor, EnumerationItems)
{
    struct stCase
    {
        TCells cells;
        QStringList items;
        int current;
    };
    // An empty value picks the first empty item, as in case two with index 0, or gives -1 when
    // there is none, as in case three. Case four shows the case-sensitive order, "B" before "a",
    // and "yes" read as true. In "a|" the empty item comes second, so the index is 1. Without
    // enumValues the value itself is the only item.
    const stCase cases[] = {
        {{{"enumValues", "b|a||c"}, {"enumValuesSorted", "1"}, {"allowNull", "1"}, {"value", "x"}},
         {"", "", "a", "b", "c", "x"},
         5},
        {{{"enumValues", "b|a||c"}, {"enumValuesSorted", "1"}, {"allowNull", "1"}}, {"", "", "a", "b", "c"}, 0},
        {{{"enumValues", "a|b"}, {"value", ""}}, {"a", "b"}, -1},
        {{{"enumValues", "a|B"}, {"enumValuesSorted", "yes"}, {"value", "a"}}, {"B", "a"}, 1},
        {{{"enumValues", "a||b"}, {"value", "b"}}, {"a", "", "b"}, 2},
        // The empty value makes the first empty item current.
        {{{"enumValues", "a|"}}, {"a", ""}, 1},
        {{{"value", "q"}}, {"q"}, 0},
        {{{"enumValues", "a|b"}, {"allowNull", "false"}, {"value", "b"}, {"editable", "true"}}, {"a", "b"}, 1},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        XDatapack datapack = Velkor::NewDatapack();
        TCells cells = cases[i].cells;
        // The type and id are the same in all cases, so they are added to a copy of the cells
        // here.
        cells.push_back({"type", "enum"});
        cells.push_back({"id", "e"});
        AddRow(datapack, cells);
        stEditor f(datapack);
        f.Attach();
        auto& enums = f.Types().GetPropertyManager<QtEnumPropertyManager>();
        QtProperty* p = f.ById("e");
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(enums.enumNames(p), cases[i].items) << i;
        EXPECT_EQ(enums.value(p), cases[i].current) << i;
        // The case with index 7 is the only one that sets "editable"; inserting a case before it
        // means adjusting this number.
        EXPECT_EQ(enums.enumEditable(p), i == 7) << i;
        f.editor.SaveData();
        // Saving returns the name of the current item. With index -1 there is no item and the
        // saved text is empty.
        EXPECT_EQ(Text(datapack->GetRow(0)->GetValue("value")),
                  cases[i].current < 0 ? "" : cases[i].items[cases[i].current].toStdString())
            << i;
    }
}

// Covers both ends of the action search, a column that does not exist and a cell without a value,
// along with a picture that cannot be loaded.
TEST(PropertyEditor, ActionColumnsUpToTheFirstGap)
{
    XDatapack datapack = Velkor::NewDatapack();
    // Two actions in a row and no third: the search ends at the missing "action3" column.
    XDatapackRow two = AddRow(datapack, {{"id", "two"}, {"type", "string"}, {"action1", "a"}, {"action2", "b"}});
    two->SetCustomData("action1", "actionImage", "/nonexistent/icon.png");
    two->SetCustomData("action1", "actionText", "");
    // The header now has "action1" and "action2": this row's cells hold no value.
    AddRow(datapack, {{"id", "none"}, {"type", "string"}});
    stEditor f(datapack);
    f.Attach();

    const QList<QtPropertyButton*> buttons = f.ById("two")->buttons();
    ASSERT_EQ(buttons.size(), 2);
    // The failed picture costs the button only its pixmap; the button itself is still added.
    EXPECT_TRUE(buttons[0]->pixmap.isNull());
    // An empty text that was set stays empty, in contrast to the missing one of the second button.
    EXPECT_EQ(Text(buttons[0]->text), "");
    EXPECT_FALSE(buttons[0]->drawButton);
    // A missing text item reads as the null text, which is drawn.
    EXPECT_EQ(Text(buttons[1]->text), "(NULL)");
    EXPECT_EQ(Text(buttons[1]->action), "b");
    EXPECT_TRUE(f.ById("none")->buttons().isEmpty());
    // Probing for the next action must not create the column it asks about.
    EXPECT_FALSE(datapack->ExistsColumn("action3"));
}

// Follows an edit from the mouse click to the row: exactly one change is reported, and only the
// edited row is written.
TEST(PropertyEditor, TypedTextCommitsIntoItsRowOnce)
{
    stEditor f;
    f.Attach();
    std::vector<XDatapackRow> changed;
    QObject::connect(&f.editor, &CDatapackModelPropertyEditor::onPropertyValueChanged,
                     [&changed](XDatapackRow row) { changed.push_back(row); });
    // "Text" lies inside the group, so its cell has a place on screen only while the group is
    // expanded.
    f.browser.setExpanded(f.ItemOf("g"), true);
    f.Show();

    QWidget* viewport = f.browser.treeWidget()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.ValueCell("Text").center());
    QLineEdit* editor = f.browser.treeWidget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Moves the cursor to the end first, so the typed text follows "hello" instead of replacing a
    // selection. The added blank and letters fit the row's pattern "[a-z ]*".
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " there");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Pressing Return and closing the editor must not count as two commits.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], f.RowOf("s"));
    EXPECT_EQ(Text(f.RowOf("s")->GetValue("value")), "hello there");
    EXPECT_EQ(Text(f.RowOf("i")->GetValue("value")), "42");
    // A commit writes a single row, so the null values of the others stay null, whereas SaveData
    // writes a text into every linked row.
    EXPECT_TRUE(f.RowOf("n")->GetValue("value").IsNull());
    EXPECT_TRUE(f.RowOf("g")->GetValue("value").IsNull());
}

// A press on a button has to arrive with the action text from the cell and the row of the
// property.
TEST(PropertyEditor, ButtonPressReportsItsActionAndRow)
{
    stEditor f;
    f.Attach();
    std::vector<std::pair<std::string, XDatapackRow>> clicks;
    QObject::connect(&f.editor, &CDatapackModelPropertyEditor::onPropertyIconClicked,
                     [&clicks](XString action, XDatapackRow row) {
                         clicks.push_back({Text(action), row});
                     });
    f.browser.setExpanded(f.ItemOf("st"), true);
    f.Show();
    // Rendering the viewport makes the browser draw the row and its button before the button strip
    // is measured.
    f.browser.treeWidget()->viewport()->grab();

    QtProperty* choice = f.ById("e");
    const QRect cell = f.ValueCell("Choice");
    const int strip = choice->buttonsSize();
    // The strip holds the text "Go" beside the 16-pixel picture, so it must be wider than the
    // picture alone.
    ASSERT_GT(strip, 16);
    // The strip ends at the right edge of the value cell. Nine pixels from its left end lands on
    // the button.
    QTest::mousePress(f.browser.treeWidget()->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - strip + 9, cell.center().y()));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, "go");
    EXPECT_EQ(clicks[0].second, f.RowOf("e"));
    // Pressing the button leaves the value alone.
    EXPECT_EQ(Text(f.RowOf("e")->GetValue("value")), "x");
}

// Saves without any edit to see what each type writes back, then checks the rows reported for
// selection changes.
TEST(PropertyEditor, SaveWritesEveryLinkedRowAndSelectionNamesTheRow)
{
    stEditor f;
    f.Attach();
    f.editor.SaveData();
    struct stCase
    {
        const char* id;
        const char* value;
    };
    // The value text is saved: it is empty for the group manager, even for "b" with its display
    // text "shown". "n" started without a value and now holds the number it was loaded as. Naming
    // stCase in the first entry gives the list its element type.
    for (const stCase& c : {stCase{"g", ""},
                            {"st", ""},
                            {"b", ""},
                            {"s", "hello"},
                            {"i", "42"},
                            {"n", "2147483646"},
                            {"e", "x"},
                            {"u", ""}})
        EXPECT_EQ(Text(f.RowOf(c.id)->GetValue("value")), c.value) << c.id;

    std::vector<XDatapackRow> selected;
    QObject::connect(&f.editor, &CDatapackModelPropertyEditor::onPropertySelectedChanged,
                     [&selected](XDatapackRow row) { selected.push_back(row); });
    f.browser.setCurrentItem(f.ItemOf("b"));
    // Clearing the selection is reported too, with an empty row as the second entry.
    f.browser.setCurrentItem(nullptr);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], f.RowOf("b"));
    EXPECT_FALSE(selected[1]);
}

// Loading stops at the bad row: properties made before it stay usable, and the row after it is
// never reached.
TEST(PropertyEditor, UnknownTypeRaisesAndKeepsTheRowsBeforeIt)
{
    XDatapack datapack = Velkor::NewDatapack();
    XDatapackRow first = AddRow(datapack, {{"id", "1"}, {"type", "group"}, {"name", "first"}});
    AddRow(first, {{"id", "1.1"}, {"type", "string"}, {"name", "inner"}});
    AddRow(datapack, {{"id", "2"}, {"type", "integer"}, {"name", "second"}});
    XDatapackRow bad = AddRow(datapack, {{"id", "3"}, {"type", "list"}, {"name", "third"}});
    XDatapackRow after = AddRow(datapack, {{"id", "4"}, {"type", "string"}, {"name", "fourth"}});
    stEditor f(datapack);
    try
    {
        // The exception leaves Attach from its final loading step, when registry, filler and
        // helper are already in place, so the lookups below still work.
        f.Attach();
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(Text(e.GetMessage()), "Unknown property type [list]");
    }
    EXPECT_EQ(Names(f.browser.properties()), (std::vector<std::string>{"first", "second"}));
    // The children of the first row were filled before the second row began, so the nested
    // property is there as well.
    EXPECT_EQ(Names(f.ById("1")->subProperties()), (std::vector<std::string>{"inner"}));
    EXPECT_NE(f.ById("1.1"), nullptr);
    // The type is checked before any link is made, so neither the row nor its id is known.
    EXPECT_EQ(f.Filler().GetPropertyFromDatapackRow(bad), nullptr);
    EXPECT_EQ(f.Filler().GetPropertyFromDatapackRow(after), nullptr);
    EXPECT_EQ(f.ById("3"), nullptr);
}

// Gathers the edge cases of the links: repeated and missing ids, clearing, empty or absent
// datapacks, and an editor without a browser.
TEST(PropertyEditor, IdsLinksClearModelAndMissingBrowser)
{
    XDatapack datapack = Velkor::NewDatapack();
    XDatapackRow top = AddRow(datapack, {{"id", "same"}, {"type", "group"}, {"name", "top"}});
    AddRow(top, {{"id", "same"}, {"type", "string"}, {"name", "child"}});
    AddRow(datapack, {{"type", "string"}, {"name", "no id 1"}});
    AddRow(datapack, {{"type", "string"}, {"name", "no id 2"}});
    stEditor f(datapack);
    f.Attach();
    // The child is created after its parent and takes over the shared id.
    EXPECT_EQ(f.ById("same")->propertyName(), "child");
    // Both rows without an id are filed under the null key, so the later one is found.
    EXPECT_EQ(f.Filler().GetPropertyByUniqueId(XString(XString::GetNullString()))->propertyName(), "no id 2");

    // Cleared: the properties are gone and no link hands one out.
    QtProperty* child = f.ById("same");
    // The properties are deleted here. Below, the old pointer is used only as a search key and
    // never dereferenced.
    f.editor.ClearModel();
    EXPECT_TRUE(f.browser.properties().isEmpty());
    EXPECT_EQ(f.ById("same"), nullptr);
    EXPECT_EQ(f.Filler().GetPropertyFromDatapackRow(top), nullptr);
    EXPECT_FALSE(f.Filler().GetDatapackRowFromProperty(child));
    EXPECT_EQ(f.Helper().GetPropertyId(child).IsNull(), true);

    // A datapack without rows, or none: an empty browser and no links.
    f.editor.LoadData();
    // Clearing keeps the datapack attached, so a plain load brings back its three top-level rows.
    EXPECT_EQ(f.browser.properties().size(), 3);
    f.editor.AttachDatapack(Velkor::NewDatapack(), enmPropertyDatapackRecord);
    f.editor.LoadData();
    EXPECT_TRUE(f.browser.properties().isEmpty());
    // Loading an empty datapack must also drop the links of the previous one.
    EXPECT_EQ(f.Filler().GetPropertyFromDatapackRow(top), nullptr);
    // A null datapack is accepted: the filler stops at the null row after forgetting the links.
    f.editor.AttachDatapack(XDatapack(), enmPropertyDatapackRows);
    f.editor.LoadData();
    EXPECT_TRUE(f.browser.properties().isEmpty());

    stCountedChecks checks;
    CDatapackModelPropertyEditor lone;
    lone.AttachPropertyBrowser(nullptr);
    lone.LoadData();
    lone.SaveData();
    lone.ClearModel();
    // One failed check each for the null browser, the load and the save; ClearModel returns
    // without one.
    EXPECT_EQ(stCountedChecks::s_failures, 3);
    EXPECT_EQ(lone.GetTypes(), nullptr);
}

namespace
{
// Groups A (A1 with A1a, A2), B (B1) and C without children, then 30 strings to scroll by.
XDatapack MakeTree()
{
    // Ids equal names, and the tree has 38 items, 33 of them at the top level: A, B, C and the 30
    // strings. The counts in the tests below depend on this.
    XDatapack datapack = Velkor::NewDatapack();
    XDatapackRow a = AddRow(datapack, {{"id", "A"}, {"type", "group"}, {"name", "A"}});
    XDatapackRow a1 = AddRow(a, {{"id", "A1"}, {"type", "group"}, {"name", "A1"}});
    AddRow(a1, {{"id", "A1a"}, {"type", "string"}, {"name", "A1a"}});
    AddRow(a, {{"id", "A2"}, {"type", "string"}, {"name", "A2"}});
    XDatapackRow b = AddRow(datapack, {{"id", "B"}, {"type", "group"}, {"name", "B"}});
    XDatapackRow b1 = AddRow(b, {{"id", "B1"}, {"type", "group"}, {"name", "B1"}});
    AddRow(b1, {{"id", "B1a"}, {"type", "string"}, {"name", "B1a"}});
    AddRow(datapack, {{"id", "C"}, {"type", "group"}, {"name", "C"}});
    for (int i = 0; i < 30; ++i)
    {
        const std::string id = "D" + std::to_string(i);
        // The pointers from c_str() stay valid because the string lives until the end of the loop
        // body.
        AddRow(datapack, {{"id", id.c_str()}, {"type", "string"}, {"name", id.c_str()}});
    }
    return datapack;
}

// The editor over that tree, attached and shown in a browser of 300 x 200.
struct stShownTree : stEditor
{
    stShownTree() : stEditor(MakeTree())
    {
        // The window is much lower than 33 rows need, so there is something to scroll.
        browser.resize(300, 200);
        Attach();
        Show();
    }
};

// The expanded flags of every item, breadth first, with their ids.
std::vector<std::string> ExpandedIds(stEditor& f)
{
    std::vector<std::string> ids;
    const QList<QtBrowserItem*> top = f.browser.topLevelItems();
    // A traversal separate from the helper's own, so a mistake there cannot hide itself. It also
    // goes below collapsed items and includes items without children.
    std::vector<QtBrowserItem*> queue(top.begin(), top.end());
    // Uses an index because push_back may move the vector's storage, which would invalidate
    // iterators.
    for (size_t i = 0; i < queue.size(); ++i)
    {
        if (f.browser.isExpanded(queue[i]))
            ids.push_back(Text(f.Helper().GetPropertyId(queue[i])));
        for (QtBrowserItem* child : queue[i]->children())
            queue.push_back(child);
    }
    return ids;
}
} // namespace

// Saves the state, reloads so that all items are new, and restores it by id.
TEST(PropertyEditorTreeState, SaveReloadRestore)
{
    stShownTree f;
    CDatapackModelPropertyEditorHelper& helper = f.Helper();
    // New items come expanded: collapse all, then expand a few.
    helper.ExpandCollapseAll(false, false);
    f.browser.setExpanded(f.ItemOf("A"), true);
    f.browser.setExpanded(f.ItemOf("A1"), true);
    // Below a collapsed parent, and without children: neither is recorded.
    f.browser.setExpanded(f.ItemOf("B1"), true);
    f.browser.setExpanded(f.ItemOf("C"), true);
    // This also expands "A1a" itself; having no children, it is not recorded either.
    helper.SetVisibleAndCurrentItem(f.ById("A1a"));
    // Set after the current item, since showing that item may scroll the tree.
    f.browser.setScrollPosition(30);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.browser.scrollPosition(), 30);

    stDatapackPropertyEditorState state;
    helper.SavePropertyTreeState(state);
    // "B1" is expanded, but the walk stops at the collapsed "B"; "C" is left out for having no
    // children.
    EXPECT_EQ(state.m_setExpandedIds, (std::setEx<XString>{"A", "A1"}));
    EXPECT_EQ(Text(state.m_strCurrentId), "A1a");
    EXPECT_EQ(state.m_nScrollPosition, 30);

    f.editor.LoadData();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.browser.currentItem(), nullptr);
    // Right after the load the expansion differs from the saved one, so the match below is the
    // work of the restore.
    EXPECT_NE(ExpandedIds(f), (std::vector<std::string>{"A", "A1"}));
    helper.LoadPropertyTreeState(state);
    // Restoring collapses whatever was not saved, including "B1", "C" and "A1a", which were
    // expanded before the save.
    EXPECT_EQ(ExpandedIds(f), (std::vector<std::string>{"A", "A1"}));
    EXPECT_EQ(f.browser.currentItem(), f.ItemOf("A1a"));
    EXPECT_EQ(f.browser.scrollPosition(), 30);

    // No current item saves the null id, which matches no row here: the current item stays.
    f.browser.setCurrentItem(nullptr);
    helper.SavePropertyTreeState(state);
    EXPECT_TRUE(state.m_strCurrentId.IsNull());
    // Another item is made current first, to show that the restore leaves it in place.
    f.browser.setCurrentItem(f.ItemOf("D3"));
    helper.LoadPropertyTreeState(state);
    EXPECT_EQ(f.browser.currentItem(), f.ItemOf("D3"));

    // Ids that do not occur collapse everything.
    stDatapackPropertyEditorState other;
    other.m_setExpandedIds.insert("elsewhere");
    other.m_strCurrentId = "elsewhere";
    // Unknown ids raise no error: nothing matches, so every item is collapsed and the current one
    // is kept.
    helper.LoadPropertyTreeState(other);
    EXPECT_TRUE(ExpandedIds(f).empty());
    EXPECT_EQ(f.browser.currentItem(), f.ItemOf("D3"));
}

// Checks the combinations of the two expand flags, showing an item by property, and stopping an
// edit.
TEST(PropertyEditorTreeState, ExpandCollapseShowAndStopEditing)
{
    stShownTree f;
    CDatapackModelPropertyEditorHelper& helper = f.Helper();

    helper.ExpandCollapseAll(true, false);
    const std::vector<std::string> all = ExpandedIds(f);
    // All 38 items report as expanded, the ones without children included.
    EXPECT_EQ(all.size(), 38u);
    helper.ExpandCollapseAll(false, false);
    EXPECT_TRUE(ExpandedIds(f).empty());
    // When expanding, the second flag makes no difference.
    helper.ExpandCollapseAll(true, true);
    EXPECT_EQ(ExpandedIds(f), all);
    helper.ExpandCollapseAll(false, true);
    const std::vector<std::string> topLevel = ExpandedIds(f);
    // Collapsing with the top level kept leaves the 33 items without a parent.
    EXPECT_EQ(topLevel.size(), 33u);
    helper.ExpandCollapseAll(true, false);
    helper.ExpandToInitialState();
    // The initial state gives the same result as collapsing with the top level kept.
    EXPECT_EQ(ExpandedIds(f), topLevel);

    // Showing an item expands the way to it and the item itself.
    helper.SetVisibleAndCurrentItem(f.ById("B1a"));
    EXPECT_EQ(f.browser.currentItem(), f.ItemOf("B1a"));
    EXPECT_TRUE(f.browser.isExpanded(f.ItemOf("B1")));
    EXPECT_TRUE(f.browser.isExpanded(f.ItemOf("B1a")));
    auto& strings = f.Types().GetPropertyManager<QtStringPropertyManager>();
    // The property exists in its manager but was never placed in the browser, so it has no item
    // and the current item is cleared.
    helper.SetVisibleAndCurrentItem(strings.addProperty("not shown"));
    EXPECT_EQ(f.browser.currentItem(), nullptr);

    f.browser.setCurrentItem(f.ItemOf("D1"));
    helper.StopEditingIfInProgress();
    // No editor is open, so the call must leave the current item unchanged.
    EXPECT_EQ(f.browser.currentItem(), f.ItemOf("D1"));
    f.browser.editItem(f.ItemOf("D1"));
    ASSERT_TRUE(f.browser.isEditing());
    helper.StopEditingIfInProgress();
    EXPECT_EQ(f.browser.currentItem(), nullptr);
    // The editor widget is removed by deferred deletion, so that event is delivered by hand before
    // asking whether editing has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.browser.isEditing());
}

// Attaching a second browser replaces registry, filler and helper, and a datapack passed by
// reference remains the caller's.
TEST(PropertyEditor, ASecondBrowserGetsFreshManagersAndABorrowedDatapackStaysTheCallers)
{
    XDatapack owner = MakeDescription();
    // Both browsers are declared outside the inner block so that they outlive the editor.
    QtTreePropertyBrowser first;
    QtTreePropertyBrowser second;
    {
        CDatapackModelPropertyEditor editor;
        editor.AttachDatapack(*owner, enmPropertyDatapackRecord);
        // The editor's handle is not counted with the caller's, so the count stays at 1.
        EXPECT_EQ(owner.use_count(), 1);
        EXPECT_EQ(editor.GetDatapackMode(), enmPropertyDatapackRecord);
        editor.AttachPropertyBrowser(&first);
        ASSERT_EQ(first.properties().size(), 4);
        CDatapackModelPropertyEditorTypes* earlier = editor.GetTypes();

        // The earlier registry goes with every property its managers made.
        editor.AttachPropertyBrowser(&second);
        // The old pointer is only compared. The addresses must differ because the new registry is
        // built before the old one is deleted.
        EXPECT_NE(editor.GetTypes(), earlier);
        EXPECT_TRUE(first.properties().isEmpty());
        EXPECT_EQ(Names(second.properties()), (std::vector<std::string>{"Group", "Struct", "Blank", "(NULL)"}));
        // The new links have to lead to the new registry's managers, not to those of the first
        // browser.
        EXPECT_EQ(editor.GetFiller()->GetPropertyByUniqueId("e")->propertyManager(),
                  &editor.GetTypes()->GetPropertyManager<QtEnumPropertyManager>());
    }
    // The editor's end takes the managers and their properties with it, which empties the browser
    // that is still alive.
    EXPECT_TRUE(second.properties().isEmpty());
    EXPECT_EQ(owner.use_count(), 1);
    // The datapack has survived the editor with its four top-level rows.
    EXPECT_EQ(owner->GetRowsCount(), 4u);
}
