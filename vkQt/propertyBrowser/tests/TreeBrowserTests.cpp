/*
 * Tests the tree property browser as a user meets it: the rows and texts of its tree widget, the
 * pixels it paints, and its answers to mouse and keys. A fixture joins a group manager, a string
 * manager with a line edit factory and the browser, and translates a property into its tree row,
 * model index or cell rectangle. Painting tests show the browser, grab the viewport into an image
 * and compare single pixels or count the ones that differ from the background. Editing tests
 * follow an editor from opening through commit or cancellation to its deferred deletion. The last
 * test does without the fixture, because it needs control over the order of destruction.
 */
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"
#include "vkQt/propertyBrowser/qtTextEditorFactory.h"
#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>

// Lets a QVariant carry the button pointer, which is how the signal spy stores its arguments. It
// has to stand at global scope, ahead of the first use of the type in a variant.
Q_DECLARE_METATYPE(QtPropertyButton*)

namespace
{
struct TreeFixture
{
    // Members are destroyed in reverse order, so the browser, declared last, goes while the
    // managers and the factory still exist.
    QtGroupPropertyManager groups;
    QtStringPropertyManager strings;
    QtLineEditFactory lineEdits;
    QtTreePropertyBrowser browser;

    TreeFixture()
    {
        // The group manager gets no factory, so group rows have no editor. The size is fixed
        // because the pixel and scroll tests need a known amount of room.
        browser.setFactoryForManager(&strings, &lineEdits);
        browser.resize(420, 320);
    }
    // The manager creates the property and keeps ownership. The caller still has to add it to the
    // browser or to a parent property.
    QtProperty* text(const QString& name, const QString& value)
    {
        QtProperty* p = strings.addProperty(name);
        strings.setValue(p, value);
        return p;
    }
    QTreeWidget* view() const { return browser.treeWidget(); }
    QWidget* viewport() const { return browser.treeWidget()->viewport(); }
    // The tree position of the property's first browser item.
    QList<int> pathOf(QtProperty* property) const
    {
        QList<int> path;
        const QList<QtBrowserItem*> items = browser.items(property);
        // Climbs from the item to the top level and puts each sibling position in front. The first
        // child of the second top-level item gives {1, 0}. A property that is not in the browser
        // gives an empty path.
        for (QtBrowserItem* i = items.isEmpty() ? nullptr : items.first(); i; i = i->parent())
        {
            const QList<QtBrowserItem*> siblings = i->parent() ? i->parent()->children() : browser.topLevelItems();
            path.prepend(siblings.indexOf(i));
        }
        return path;
    }
    QTreeWidgetItem* row(QtProperty* property) const
    {
        QList<int> path = pathOf(property);
        if (path.isEmpty())
            return nullptr;
        // Relies on tree rows having the same order as the browser items. For {1, 0} this takes
        // top-level row 1 and then its child 0.
        QTreeWidgetItem* row = view()->topLevelItem(path.takeFirst());
        for (int index : path)
            row = row->child(index);
        return row;
    }
    void show()
    {
        browser.show();
        // The wait matters because painting and layout need an exposed window. A timeout is
        // recorded as a failure but does not end the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }
    // Renders the viewport afresh, so pixel positions are viewport positions as long as the device
    // pixel ratio is 1.
    QImage shot() const { return viewport()->grab().toImage(); }
    QModelIndex index(QtProperty* property, int column) const
    {
        QModelIndex index;
        const QList<int> path = pathOf(property);
        // Child rows hang below column 0 of their parent, so the requested column is used for the
        // last step alone. Path {1, 0} with column 1 visits (1, 0) and then (0, 1) below it. An
        // empty path leaves the index invalid.
        for (int i = 0; i < path.size(); ++i)
            index = view()->model()->index(path[i], i + 1 == path.size() ? column : 0, index);
        return index;
    }
    QRect cell(QtProperty* property, int column) const { return view()->visualRect(index(property, column)); }
    QColor gridColor() const
    {
        QStyleOptionViewItem option;
        option.initFrom(view());
        // Fixes the colour group, so that the answer does not depend on whether the window happens
        // to be active.
        option.palette.setCurrentColorGroup(QPalette::Active);
        return QColor(static_cast<QRgb>(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &option)));
    }
    // Objects given to deleteLater() live on until this event is delivered. Sending just this
    // type, for all receivers, lets a test check the state before and after the deletion.
    static void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Pixels of a rectangle whose colour differs from the background colour by more than a little.
int inkPixels(const QImage& image, const QRect& rect, const QColor& background)
{
    int count = 0;
    // Both bounds are inclusive because QRect::right() and bottom() name the last pixel inside. An
    // empty rectangle gives 0. The rectangle must lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up: 20 + 20 + 20 makes 60 and is not
            // counted, 61 is. This leaves out faint smoothing at the edges of letters.
            if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                    qAbs(c.blue() - background.blue()) >
                60)
                ++count;
        }
    return count;
}

// Painted colours lose the palette's 16-bit precision: compared within one step per channel.
::testing::AssertionResult nearColour(const QColor& actual, const QColor& expected)
{
    // Judged per channel and not as a sum: being off by one in all three channels passes, being
    // off by two in a single one fails.
    if (qAbs(actual.red() - expected.red()) <= 1 && qAbs(actual.green() - expected.green()) <= 1 &&
        qAbs(actual.blue() - expected.blue()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

TEST(TreeBrowser, RowsFollowTheirPropertiesAndShowNameAndValue)
{
    TreeFixture f;
    QtProperty* group = f.groups.addProperty("group");
    QtProperty* a = f.text("a", "alpha");
    QtProperty* b = f.text("b", "beta");
    f.strings.setEchoMode(b, QLineEdit::Password);
    a->setToolTip("tip of a");
    group->addSubProperty(b);
    f.browser.addProperty(group);
    // A null "after" item means the first place, so "a" ends up above the group although it is
    // added later.
    f.browser.insertProperty(a, nullptr);

    ASSERT_EQ(f.view()->topLevelItemCount(), 2);
    QTreeWidgetItem* first = f.view()->topLevelItem(0);
    QTreeWidgetItem* groupRow = f.view()->topLevelItem(1);
    EXPECT_EQ(first->text(0), "a");
    EXPECT_EQ(first->text(1), "alpha");
    // The name column uses the name as its tip. The tool tip set on the property belongs to the
    // value column.
    EXPECT_EQ(first->toolTip(0), "a");
    EXPECT_EQ(first->toolTip(1), "tip of a");
    EXPECT_TRUE(first->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(first->isFirstColumnSpanned());

    EXPECT_EQ(groupRow->text(0), "group");
    EXPECT_TRUE(groupRow->isFirstColumnSpanned());
    EXPECT_TRUE(groupRow->isExpanded());
    ASSERT_EQ(groupRow->childCount(), 1);
    // The display text (masked) wins over the value text, and is the tool tip without one.
    QTreeWidgetItem* bRow = groupRow->child(0);
    EXPECT_NE(bRow->text(1), "beta");
    EXPECT_EQ(bRow->text(1), b->displayText());
    EXPECT_EQ(bRow->toolTip(1), b->displayText());

    // The group indicator icon: only with marking on and the root not decorated.
    EXPECT_TRUE(groupRow->icon(0).isNull());
    f.browser.setRootIsDecorated(false);
    f.browser.setPropertiesWithoutValueMarked(true);
    EXPECT_FALSE(groupRow->icon(0).isNull());
    // The row of "a" has a value, so marking must not give it an icon.
    EXPECT_TRUE(first->icon(0).isNull());
    f.browser.setRootIsDecorated(true);
    EXPECT_TRUE(groupRow->icon(0).isNull());

    // A value change reaches the row; a removed current row is cleared first.
    f.strings.setValue(a, "gamma");
    // Read through the old row pointer, which shows that the row was updated in place and not
    // replaced.
    EXPECT_EQ(first->text(1), "gamma");
    f.browser.setCurrentItem(f.browser.topLevelItem(a));
    EXPECT_EQ(f.view()->currentItem(), first);
    // Connected after the current item was chosen, so the one signal counted below comes from the
    // removal. The pointer to the removed row is not used again.
    QSignalSpy current(&f.browser, SIGNAL(currentItemChanged(QtBrowserItem*)));
    f.browser.removeProperty(a);
    EXPECT_EQ(f.view()->topLevelItemCount(), 1);
    EXPECT_EQ(f.browser.currentItem(), nullptr);
    EXPECT_EQ(current.count(), 1);

    f.browser.clear();
    EXPECT_EQ(f.view()->topLevelItemCount(), 0);
    EXPECT_TRUE(f.browser.topLevelItems().isEmpty());
}

TEST(TreeBrowser, SettingsAndBackgroundColours)
{
    TreeFixture f;
    QtProperty* group = f.groups.addProperty("group");
    QtProperty* child = f.text("child", "c");
    QtProperty* own = f.text("own", "o");
    QtProperty* loose = f.text("loose", "l");
    group->addSubProperty(child);
    group->addSubProperty(own);
    QtBrowserItem* groupItem = f.browser.addProperty(group);
    QtBrowserItem* childItem = groupItem->children().at(0);
    QtBrowserItem* ownItem = groupItem->children().at(1);

    const QColor yellow(230, 220, 90);
    const QColor blue(90, 120, 230);
    f.browser.setBackgroundColor(groupItem, yellow);
    f.browser.setBackgroundColor(ownItem, blue);
    // The plain getter reports an item's own colour, and the child has none. The calculated one
    // climbs to the nearest ancestor that has a colour, here the group.
    EXPECT_EQ(f.browser.backgroundColor(childItem), QColor());
    EXPECT_EQ(f.browser.calculatedBackgroundColor(childItem), yellow);
    EXPECT_EQ(f.browser.calculatedBackgroundColor(ownItem), blue);
    EXPECT_EQ(f.browser.calculatedBackgroundColor(nullptr), QColor());
    // Setting an invalid colour takes the item's own colour away, so it inherits the yellow of the
    // group again.
    f.browser.setBackgroundColor(ownItem, QColor());
    EXPECT_EQ(f.browser.calculatedBackgroundColor(ownItem), yellow);

    // An item whose row is gone takes no colour.
    QtBrowserItem* looseItem = f.browser.addProperty(loose);
    f.browser.removeProperty(loose);
    f.browser.setBackgroundColor(looseItem, blue);
    EXPECT_EQ(f.browser.calculatedBackgroundColor(nullptr), QColor());

    struct ModeCase
    {
        // Kept as an int so that the table can hold 7, which is none of the enumerators listed
        // beside it.
        int mode;
        QHeaderView::ResizeMode applied;
    };
    // The unknown mode 7 is applied to the header as Stretch, while resizeMode() still returns 7.
    // The real Stretch comes last because the property check after the loop expects it.
    const ModeCase modes[] = {{QtTreePropertyBrowser::Interactive, QHeaderView::Interactive},
                              {QtTreePropertyBrowser::Fixed, QHeaderView::Fixed},
                              {QtTreePropertyBrowser::ResizeToContents, QHeaderView::ResizeToContents},
                              {7, QHeaderView::Stretch},
                              {QtTreePropertyBrowser::Stretch, QHeaderView::Stretch}};
    for (const ModeCase& c : modes)
    {
        f.browser.setResizeMode(static_cast<QtTreePropertyBrowser::ResizeMode>(c.mode));
        EXPECT_EQ(static_cast<int>(f.browser.resizeMode()), c.mode);
        EXPECT_EQ(f.view()->header()->sectionResizeMode(0), c.applied) << c.mode;
    }
    EXPECT_EQ(f.browser.property("resizeMode").toInt(), QtTreePropertyBrowser::Stretch);

    f.browser.setHeaderVisible(false);
    EXPECT_FALSE(f.browser.isHeaderVisible());
    EXPECT_TRUE(f.view()->header()->isHidden());

    f.browser.setExpanded(groupItem, false);
    EXPECT_FALSE(f.browser.isExpanded(groupItem));
    f.browser.setItemVisible(childItem, false);
    EXPECT_FALSE(f.browser.isItemVisible(childItem));
    // A null item answers false to both questions.
    EXPECT_FALSE(f.browser.isExpanded(nullptr));
    EXPECT_FALSE(f.browser.isItemVisible(nullptr));
    f.browser.setExpanded(groupItem, true);

    // Scroll position: clamped to the scroll bar's range.
    for (int i = 0; i < 40; ++i)
        f.browser.addProperty(f.text(QStringLiteral("p%1").arg(i), "x"));
    f.show();
    // The scroll bar knows its range only once the tree has been laid out, hence the show()
    // before. More than 40 rows do not fit into a height of 320.
    const int maximum = f.view()->verticalScrollBar()->maximum();
    // Makes sure that 3 lies inside the range, so that the next check tests an ordinary position
    // and not the clamping.
    ASSERT_GT(maximum, 3);
    f.browser.setScrollPosition(3);
    EXPECT_EQ(f.browser.scrollPosition(), 3);
    f.browser.setScrollPosition(maximum + 100);
    EXPECT_EQ(f.browser.scrollPosition(), maximum);
}

TEST(TreeBrowser, MarkedGroupRowIsDarkWithIndicatorAndRowsHaveGridLines)
{
    TreeFixture f;
    QtProperty* group = f.groups.addProperty("g");
    QtProperty* value = f.text("v", "x");
    group->addSubProperty(value);
    f.browser.addProperty(group);
    f.browser.setRootIsDecorated(false);
    // Both settings are needed for the dark group row and its indicator: marking on, and the root
    // not decorated.
    f.browser.setPropertiesWithoutValueMarked(true);
    f.show();

    const QImage image = f.shot();
    const QColor dark = f.view()->palette().color(QPalette::Dark);
    const QColor grid = f.gridColor();
    const QRect groupRect = f.view()->visualItemRect(f.row(group));
    const QRect valueRect = f.view()->visualItemRect(f.row(value));
    // The width of the first column, so split - 1 is its last pixel and split the first of the
    // value column. With a width of 200 the border is at x = 199.
    const int split = f.view()->header()->sectionSize(0);
    const int y = groupRect.center().y();

    // Both columns dark, no vertical grid line at the column border of a group row.
    EXPECT_TRUE(nearColour(image.pixelColor(split - 20, y), dark));
    // The same x is probed in the value row further down and must show the grid colour there. The
    // two checks together prove that the vertical line is left out for group rows alone.
    EXPECT_TRUE(nearColour(image.pixelColor(split - 1, y), dark));
    EXPECT_TRUE(nearColour(image.pixelColor(split + 40, y), dark));
    EXPECT_TRUE(nearColour(image.pixelColor(groupRect.right() - 5, y), dark));
    // The branch indicator in the left 20 pixels.
    EXPECT_GT(inkPixels(image, QRect(0, groupRect.top() + 1, 20, groupRect.height() - 2), dark), 4);
    // Horizontal grid lines along each row's bottom; a vertical one between value-row cells.
    EXPECT_TRUE(nearColour(image.pixelColor(split + 40, groupRect.bottom()), grid));
    EXPECT_TRUE(nearColour(image.pixelColor(split + 40, valueRect.bottom()), grid));
    EXPECT_TRUE(nearColour(image.pixelColor(split - 1, valueRect.center().y()), grid));

    // The indicator toggles the group in the left 20 pixels only.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, QPoint(30, y));
    // The click at x = 30 lies on the row but right of the indicator, so the group stays open. The
    // next click, at x = 8, closes it.
    EXPECT_TRUE(f.row(group)->isExpanded());
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, QPoint(8, y));
    EXPECT_FALSE(f.row(group)->isExpanded());
}

TEST(TreeBrowser, BackgroundColourFillsDescendantsAlternateRowsLighter)
{
    TreeFixture f;
    QtProperty* group = f.groups.addProperty("g");
    QList<QtProperty*> children;
    for (int i = 0; i < 3; ++i)
    {
        children << f.text(QStringLiteral("c%1").arg(i), "x");
        group->addSubProperty(children.last());
    }
    QtBrowserItem* groupItem = f.browser.addProperty(group);
    const QColor colour(200, 230, 120);
    f.browser.setBackgroundColor(groupItem, colour);
    f.show();

    const QImage image = f.shot();
    // Eight pixels from the right edge, well clear of the one-letter value text, so the probe
    // reads the fill of the row and not ink.
    const int x = f.viewport()->width() - 8;
    // Visual rows 1 and 3 are the alternate ones.
    EXPECT_TRUE(nearColour(image.pixelColor(x, f.view()->visualItemRect(f.row(group)).center().y()), colour));
    for (int i = 0; i < 3; ++i)
    {
        // The group is visual row 0, so child i is visual row i + 1. Children 0 and 2 are rows 1
        // and 3 and get the lighter shade, child 1 is row 2 and keeps the plain colour.
        const QColor expected = i % 2 == 0 ? colour.lighter(112) : colour;
        const int y = f.view()->visualItemRect(f.row(children[i])).center().y();
        EXPECT_TRUE(nearColour(image.pixelColor(x, y), expected)) << i;
        // The branch area left of the cells: the view's own row fill.
        EXPECT_TRUE(nearColour(image.pixelColor(3, y), expected)) << i;
    }
}

TEST(TreeBrowser, ModifiedNameIsBoldAndTheEditedValueCellShowsNoText)
{
    TreeFixture f;
    QtProperty* plain = f.text("Name", "VALUE TEXT");
    // Same name and value as the plain property, so any difference in ink comes from the modified
    // flag.
    QtProperty* modified = f.text("Name", "VALUE TEXT");
    modified->setModified(true);
    f.browser.addProperty(plain);
    f.browser.addProperty(modified);
    f.browser.setAlternatingRowColors(false);
    f.show();

    // Ink against the cell's own background, read at its right end.
    auto ink = [&](const QImage& image, const QRect& rect) {
        // The background is sampled from the same image at the right end of the cell, which
        // therefore has to stay free of text. The names and values used here are short enough.
        return inkPixels(image, rect, image.pixelColor(rect.right(), rect.center().y()));
    };
    // Cutting 3 pixels on the right and 2 at the bottom keeps the grid lines out of the count.
    auto nameInk = [&](QtProperty* p, const QImage& image) { return ink(image, f.cell(p, 0).adjusted(0, 0, -3, -2)); };
    auto valueInk = [&](QtProperty* p, const QImage& image) { return ink(image, f.cell(p, 1).adjusted(2, 0, -3, -2)); };
    const QImage before = f.shot();
    // Bold strokes cover more pixels than regular ones. The value cells further down must match
    // exactly, since the flag affects the name alone.
    EXPECT_GT(nameInk(modified, before), nameInk(plain, before));
    EXPECT_GT(valueInk(plain, before), 20);
    EXPECT_EQ(valueInk(plain, before), valueInk(modified, before));

    f.browser.editItem(f.browser.topLevelItem(plain));
    ASSERT_TRUE(f.browser.isEditing());
    QLineEdit* editor = f.view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Only the delegate's painting is seen once the editor is out of the way.
    editor->hide();
    const QImage editing = f.shot();
    // The delegate leaves out the text of the cell being edited, so that it cannot show through
    // around the editor. The other row's value and the edited row's own name are still painted.
    EXPECT_EQ(valueInk(plain, editing), 0);
    EXPECT_GT(valueInk(modified, editing), 20);
    EXPECT_GT(nameInk(plain, editing), 20);
}

TEST(TreeBrowser, ButtonStripPressesReportTheButtonOrOpenTheEditor)
{
    TreeFixture f;
    QtProperty* p = f.text("p", "v");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    p->addButton(red, "Go", true, "go");
    f.browser.addProperty(p);
    f.show();
    // Painting is what measures the button label, so a grab has to come before textWidth is read
    // below.
    f.shot();

    // Measured once in the delegate's label font, the view's less one point.
    QtPropertyButton* button = p->buttons().first();
    QFont labelFont = f.view()->font();
    labelFont.setPointSizeF(labelFont.pointSizeF() - 1);
    EXPECT_EQ(button->textWidth, QFontMetrics(labelFont).horizontalAdvance("Go"));
    const int w = p->buttonsSize();
    // The 16-pixel icon, 13 pixels of spacing and the label. A label 20 pixels wide makes a strip
    // of 49.
    EXPECT_EQ(w, 16 + 13 + button->textWidth);

    const QRect valueCell = f.cell(p, 1);
    const int right = valueCell.right();
    const int y = valueCell.center().y();
    const QImage image = f.shot();
    // The strip starts at right - w + 1, the icon 3 pixels further, and 8 more reach its middle.
    // With right = 300 and w = 49 these are 252, 255 and 263.
    EXPECT_EQ(image.pixelColor(right - w + 1 + 3 + 8, y), QColor(Qt::red));

    // The spy below names its signal as a string, so the argument type is looked up by name at run
    // time and has to be registered before the spy is made.
    qRegisterMetaType<QtPropertyButton*>("QtPropertyButton*");
    QSignalSpy clicks(&f.strings, SIGNAL(propertyIconClicked(QtPropertyButton*)));
    // The worked case 260, 249 and 248 for a strip of 49 ending at 300, moved to this strip.
    QTest::mousePress(f.viewport(), Qt::LeftButton, {}, QPoint(right - w + 9, y));
    ASSERT_EQ(clicks.count(), 1);
    // Taking the entry out empties the spy, so the next two presses are counted from zero.
    EXPECT_EQ(clicks.takeFirst().at(0).value<QtPropertyButton*>(), button);
    EXPECT_FALSE(f.browser.isEditing());
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, QPoint(right - w + 9, y));

    // With the numbers above this is x = 249, just left of the strip. The press is swallowed: it
    // reports no button and opens no editor.
    QTest::mousePress(f.viewport(), Qt::LeftButton, {}, QPoint(right - w - 2, y));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(f.browser.isEditing());
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, QPoint(right - w - 2, y));

    // One pixel further left, x = 248, the ordinary value cell begins. The editor is open after
    // the press alone, without a release.
    QTest::mousePress(f.viewport(), Qt::LeftButton, {}, QPoint(right - w - 3, y));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(f.browser.isEditing());
    EXPECT_NE(f.view()->findChild<QLineEdit*>(), nullptr);
}

TEST(TreeBrowser, KeysAndDoubleClicks)
{
    TreeFixture f;
    QtProperty* group = f.groups.addProperty("g");
    QtProperty* p = f.text("p", "v");
    f.browser.addProperty(p);
    f.browser.addProperty(group);
    f.show();

    // Return on a group row goes to the tree view: no editor.
    f.view()->setCurrentItem(f.row(group), 0);
    QTest::keyClick(f.view(), Qt::Key_Return);
    EXPECT_FALSE(f.browser.isEditing());

    // The current cell is put in the name column on purpose. Return has to open the editor and
    // move the current index to column 1.
    f.view()->setCurrentItem(f.row(p), 0);
    QTest::keyClick(f.view(), Qt::Key_Return);
    EXPECT_TRUE(f.browser.isEditing());
    EXPECT_EQ(f.view()->currentIndex().column(), 1);
    EXPECT_EQ(f.browser.currentItem(), f.browser.topLevelItem(p));

    // Ending the editing: the current item is gone at once, the editing state with the editor.
    QSignalSpy current(&f.browser, SIGNAL(currentItemChanged(QtBrowserItem*)));
    f.browser.stopEditing();
    EXPECT_EQ(f.browser.currentItem(), nullptr);
    EXPECT_EQ(f.view()->currentItem(), nullptr);
    EXPECT_EQ(current.count(), 1);
    EXPECT_TRUE(f.browser.isEditing());
    TreeFixture::flushDeletions();
    EXPECT_FALSE(f.browser.isEditing());

    // The bool picks the view's own signal and not the inherited one that carries a model index.
    // It is true for the name column and false for the value column.
    QSignalSpy doubles(f.view(), SIGNAL(doubleClicked(bool)));
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.cell(p, 0).center());
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.cell(p, 1).center() + QPoint(20, 0));
    ASSERT_EQ(doubles.count(), 2);
    EXPECT_TRUE(doubles.at(0).at(0).toBool());
    EXPECT_FALSE(doubles.at(1).at(0).toBool());
}

TEST(TreeBrowser, TypingAndReturnCommitsOnce)
{
    TreeFixture f;
    QtProperty* p = f.text("p", "");
    f.browser.addProperty(p);
    f.show();
    // Counts commits and not value changes. Typing three letters and pressing Return has to give
    // one in total.
    QSignalSpy commits(&f.strings, SIGNAL(valueCommited(QtProperty*)));

    // A single click on the value cell is enough to open the editor.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(p, 1).center());
    QLineEdit* editor = f.view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    // The item delegate commits in a queued call, after the editor has seen the key.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.strings.value(p), "abc");
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(commits.at(0).at(0).value<QtProperty*>(), p);
    EXPECT_EQ(f.row(p)->text(1), "abc");
}

TEST(TreeBrowser, DisablingClosesTheEditorAndReenablingKeepsDisabledChildren)
{
    TreeFixture f;
    QtProperty* p = f.text("p", "v");
    QtProperty* off = f.text("off", "1");
    QtProperty* on = f.text("on", "2");
    p->addSubProperty(off);
    p->addSubProperty(on);
    // Disabled on its own account before the parent is touched. The sibling stays enabled, so the
    // two can be told apart when the parent is switched off and on again.
    off->setEnabled(false);
    f.browser.addProperty(p);
    f.show();
    EXPECT_FALSE(f.row(off)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(f.row(on)->flags() & Qt::ItemIsEnabled);

    f.browser.editItem(f.browser.topLevelItem(p));
    ASSERT_TRUE(f.browser.isEditing());
    // Turns null once the editor is deleted, which lets the test see the moment of deletion
    // without touching a dead widget.
    QPointer<QLineEdit> editor = f.view()->findChild<QLineEdit*>();
    ASSERT_FALSE(editor.isNull());

    p->setEnabled(false);
    EXPECT_FALSE(f.row(p)->flags() & Qt::ItemIsEnabled);
    // The child is disabled in the view through its parent, although nothing was set on the child
    // itself.
    EXPECT_FALSE(f.row(on)->flags() & Qt::ItemIsEnabled);
    // Deferred: the editor and the editing state last until the event loop deletes it.
    EXPECT_FALSE(editor.isNull());
    EXPECT_TRUE(f.browser.isEditing());
    TreeFixture::flushDeletions();
    EXPECT_TRUE(editor.isNull());
    EXPECT_FALSE(f.browser.isEditing());

    // A disabled row opens no editor.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(p, 1).center());
    EXPECT_FALSE(f.browser.isEditing());

    p->setEnabled(true);
    EXPECT_TRUE(f.row(p)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(f.row(on)->flags() & Qt::ItemIsEnabled);
    // Enabling the parent restores the children that were disabled through it, but not the one
    // that was disabled by itself.
    EXPECT_FALSE(f.row(off)->flags() & Qt::ItemIsEnabled);
}
} // namespace

namespace
{
TEST(TreeBrowser, GivenDelegateOutlivesTheBrowserAndRowsGoWithTheirManager)
{
    // Declared outside the inner scope, so the delegate outlives the browser that uses it.
    QtPropertyEditorDelegate delegate;
    QtLineEditFactory lineEdits;
    auto strings = std::make_unique<QtStringPropertyManager>();
    auto doomed = std::make_unique<QtStringPropertyManager>();
    {
        QtTreePropertyBrowser browser(nullptr, &delegate);
        EXPECT_EQ(browser.treeWidget()->itemDelegate(), &delegate);
        browser.setFactoryForManager(strings.get(), &lineEdits);
        QtProperty* kept = strings->addProperty("kept");
        QtProperty* child = strings->addProperty("child");
        kept->addSubProperty(child);
        browser.addProperty(kept);
        browser.addProperty(doomed->addProperty("doomed"));
        ASSERT_EQ(browser.treeWidget()->topLevelItemCount(), 2);

        // Indentation: ancestors, plus one level for a decorated root.
        const QModelIndex childIndex =
            browser.treeWidget()->model()->index(0, 1, browser.treeWidget()->model()->index(0, 0));
        browser.setIndentation(15);
        browser.setRootIsDecorated(true);
        // One ancestor and one level for the decorated root make 2 * 15 = 30. Without the root
        // decoration the ancestor alone remains, which gives 15.
        EXPECT_EQ(delegate.indentation(childIndex), 30);
        browser.setRootIsDecorated(false);
        EXPECT_EQ(delegate.indentation(childIndex), 15);

        // Destroying the manager destroys its property, and the matching row has to vanish while
        // the browser is still in use. The row of the other manager stays.
        doomed.reset();
        EXPECT_EQ(browser.treeWidget()->topLevelItemCount(), 1);
        EXPECT_TRUE(browser.topLevelItems().size() == 1);

        // Leaves an editor open on purpose, so that the browser is destroyed in the middle of
        // editing when the scope ends.
        browser.editItem(browser.topLevelItem(kept));
        ASSERT_TRUE(browser.isEditing());
    }
    // The editor went with the browser's view; the delegate holds no row and paints on its own.
    EXPECT_EQ(delegate.editedItem(), nullptr);
    // With no view to ask and an invalid index, the indentation is 0.
    EXPECT_EQ(delegate.indentation(QModelIndex()), 0);
    // The manager goes after the browser but before the factory, which is declared earlier and is
    // still alive here.
    strings.reset();
}
} // namespace
