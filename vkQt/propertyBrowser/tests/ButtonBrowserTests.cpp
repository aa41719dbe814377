/*
 * Drives a button-style property browser through its public calls and through mouse clicks, then
 * reads back what it built: grid cells, labels, arrows, frames and signals. The shared fixture
 * shows two top-level text properties and keeps a third aside, so a test decides when the first
 * row gains a child and turns from a label into a button. Expanding puts a framed panel into the
 * grid row below the button and pushes later rows down; collapsing takes it out again. The label
 * that replaces a removed button appears only once events are processed, so tests call
 * processEvents before looking for it.
 */
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtButtonPropertyBrowser.h"
#include "vkQt/propertyBrowser/qtEditorFactory.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace
{
using PropertyBrowserTest::GridCell;
using PropertyBrowserTest::gridCellOf;
using PropertyBrowserTest::labelWithText;

// Caption-only properties: no value and no editor.
class CCaptionManager : public PropertyBrowserTest::CNameManager
{
public:
    using CNameManager::CNameManager;

protected:
    // With no value there is nothing for the second column, so the caption can fill both;
    // CaptionsSpanBothColumns rests on this answer.
    bool hasValue(const QtProperty*) const override { return false; }
};

// Returns the row of the spacer item and sets *spacerLast when no item reaches below it. The two
// results belong together: the row is the grid's last one only while the flag is true. An empty
// layout gives -1 with the flag set.
int lastRow(QGridLayout* layout, bool* spacerLast)
{
    int last = -1;
    int spacer = -1;
    for (int i = 0; i < layout->count(); ++i)
    {
        GridCell c;
        layout->getItemPosition(i, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
        // A span counts to its lower end: an item at row 1 with a span of 1 ends at 1 + 1 - 1 = 1,
        // with a span of 2 at row 2.
        last = qMax(last, c.row + c.rowSpan - 1);
        if (layout->itemAt(i)->spacerItem())
            spacer = c.row;
    }
    *spacerLast = spacer == last;
    return spacer;
}

// Members are built in this order and destroyed in reverse, so texts exists before the properties
// it creates, and the managers and the factory outlive the browser that uses them.
struct ButtonFixture
{
    QtStringPropertyManager texts;
    QtIntPropertyManager ints;
    QtSpinBoxFactory spins;
    QtButtonPropertyBrowser browser;
    QtProperty* top = texts.addProperty("top");
    QtProperty* sub = texts.addProperty("sub");
    QtProperty* after = texts.addProperty("after");
    ButtonFixture()
    {
        browser.setFactoryForManager(&ints, &spins);
        texts.setValue(top, "top value");
        texts.setValue(sub, "sub value");
        browser.addProperty(top);
        browser.addProperty(after);
        browser.resize(300, 300);
        browser.show();
    }
    QGridLayout* mainLayout() { return qobject_cast<QGridLayout*>(browser.layout()); }
    QToolButton* button() { return browser.findChild<QToolButton*>(); }
    // A QLabel is a QFrame as well, so the search by type also returns the row labels. The Panel
    // shape picks the container out; null means that no child frame has that shape.
    QFrame* container()
    {
        for (QFrame* frame : browser.findChildren<QFrame*>())
        {
            if (frame->frameShape() == QFrame::Panel)
                return frame;
        }
        return nullptr;
    }
};

TEST(ButtonBrowser, AFirstSubPropertyMakesAButton)
{
    ButtonFixture f;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.browser));
    f.top->addSubProperty(f.sub);
    QCoreApplication::processEvents();
    QToolButton* button = f.button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("top"));
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->arrowType(), Qt::DownArrow);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(button->iconSize(), QSize(3, 16));
    EXPECT_EQ(labelWithText(f.browser, "top"), nullptr);
    EXPECT_EQ(gridCellOf(f.mainLayout(), button), (GridCell{0, 0, 1, 1}));
    ASSERT_NE(f.container(), nullptr);
    EXPECT_EQ(f.container()->frameShadow(), QFrame::Raised);
    // The child's labels must already exist, since they are used here without a null check, but
    // they stay hidden until the item is expanded.
    EXPECT_FALSE(labelWithText(f.browser, "sub")->isVisible());
    EXPECT_FALSE(labelWithText(f.browser, "sub value")->isVisible());
    EXPECT_FALSE(f.browser.isExpanded(f.browser.topLevelItem(f.top)));
}

TEST(ButtonBrowser, TheButtonExpandsAndCollapses)
{
    ButtonFixture f;
    f.top->addSubProperty(f.sub);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.browser));
    QtBrowserItem* item = f.browser.topLevelItem(f.top);
    QSignalSpy expanded(&f.browser, &QtButtonPropertyBrowser::expanded);
    QSignalSpy collapsed(&f.browser, &QtButtonPropertyBrowser::collapsed);
    bool spacerLast = false;
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "after")).row, 1);

    QTest::mouseClick(f.button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.at(0).at(0).value<QtBrowserItem*>(), item);
    EXPECT_EQ(collapsed.count(), 0);
    EXPECT_TRUE(f.browser.isExpanded(item));
    EXPECT_EQ(f.button()->arrowType(), Qt::UpArrow);
    // The panel takes row 1 over both columns, which moves "after" from row 1 to 2 and the spacer
    // from 2 to 3.
    EXPECT_EQ(gridCellOf(f.mainLayout(), f.container()), (GridCell{1, 0, 1, 2}));
    EXPECT_TRUE(f.container()->isVisible());
    EXPECT_TRUE(labelWithText(f.browser, "sub")->isVisible());
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "after")).row, 2);
    EXPECT_EQ(lastRow(f.mainLayout(), &spacerLast), 3);
    EXPECT_TRUE(spacerLast);

    // A row added after the expanded one goes below its panel.
    QtProperty* last = f.texts.addProperty("last");
    // The second argument is the property to insert behind, so the order becomes button 0, panel
    // 1, "last" 2, "after" 3.
    f.browser.insertProperty(last, f.top);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "last")).row, 2);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "after")).row, 3);
    f.browser.removeProperty(last);

    QTest::mouseClick(f.button(), Qt::LeftButton);
    ASSERT_EQ(collapsed.count(), 1);
    EXPECT_EQ(collapsed.at(0).at(0).value<QtBrowserItem*>(), item);
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_FALSE(f.container()->isVisible());
    // The collapsed panel still exists as a child of the browser but has left the layout: indexOf
    // returns -1 for a widget it does not hold.
    EXPECT_EQ(f.mainLayout()->indexOf(f.container()), -1);
    EXPECT_EQ(f.button()->arrowType(), Qt::DownArrow);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "after")).row, 1);
    EXPECT_EQ(lastRow(f.mainLayout(), &spacerLast), 2);
    EXPECT_TRUE(spacerLast);

    // The public setter goes the same way and signals too; a second call changes nothing.
    f.browser.setExpanded(item, true);
    f.browser.setExpanded(item, true);
    EXPECT_EQ(expanded.count(), 2);
    EXPECT_TRUE(f.button()->isChecked());
}

// Samples the pixels of the grabbed window to show that the frame is drawn: ring pixels must
// differ from the window colour and inner pixels must equal it. The child has to paint nothing,
// because visible text inside the panel would count as differing pixels.
TEST(ButtonBrowser, TheExpandedPanelIsFramed)
{
    QtStringPropertyManager texts;
    QtButtonPropertyBrowser browser;
    QtProperty* top = texts.addProperty("top");
    // A sub-property that paints nothing: empty name, empty value.
    top->addSubProperty(texts.addProperty(QString()));
    browser.addProperty(top);
    browser.resize(240, 200);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    browser.setExpanded(browser.topLevelItem(top), true);
    QCoreApplication::processEvents();

    QFrame* container = nullptr;
    for (QFrame* frame : browser.findChildren<QFrame*>())
    {
        if (frame->frameShape() == QFrame::Panel)
            container = frame;
    }
    ASSERT_NE(container, nullptr);
    const QImage image = browser.grab().toImage();
    const QColor window = browser.palette().color(QPalette::Window);
    const QRect frame(container->mapTo(&browser, QPoint(0, 0)), container->size());
    ASSERT_GT(frame.width(), 4);
    ASSERT_GT(frame.height(), 4);
    const int width = container->frameWidth();
    int ring = 0, ringMatching = 0, inside = 0, insideDiffering = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
    {
        for (int x = frame.left(); x <= frame.right(); ++x)
        {
            // QRect::right() is left + width - 1, so the two sides need different comparisons.
            // With left 0, right 9 and a frame width of 1, x < 1 matches column 0 and x > 8
            // matches column 9.
            const bool onFrame = x < frame.left() + width || x > frame.right() - width || y < frame.top() + width ||
                                 y > frame.bottom() - width;
            const bool same = QColor(image.pixel(x, y)) == window;
            if (onFrame)
            {
                ++ring;
                ringMatching += same ? 1 : 0;
            }
            else
            {
                ++inside;
                insideDiffering += same ? 0 : 1;
            }
        }
    }
    // The totals back up the zero checks, which would also hold if no pixel had been counted.
    EXPECT_GT(ring, 0);
    EXPECT_EQ(ringMatching, 0);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(insideDiffering, 0);

    browser.setExpanded(browser.topLevelItem(top), false);
    EXPECT_TRUE(container->isHidden());
}

TEST(ButtonBrowser, CaptionsSpanBothColumns)
{
    CCaptionManager captions;
    QtIntPropertyManager ints;
    QtSpinBoxFactory spins;
    QtButtonPropertyBrowser browser;
    browser.setFactoryForManager(&ints, &spins);
    QtProperty* caption = captions.addProperty("caption");
    QtProperty* number = ints.addProperty("number");
    browser.addProperty(caption);
    browser.addProperty(number);
    auto* layout = qobject_cast<QGridLayout*>(browser.layout());
    EXPECT_EQ(gridCellOf(layout, labelWithText(browser, "caption")), (GridCell{0, 0, 1, 2}));
    EXPECT_EQ(gridCellOf(layout, labelWithText(browser, "number")), (GridCell{1, 0, 1, 1}));
    EXPECT_EQ(gridCellOf(layout, browser.findChild<QSpinBox*>()), (GridCell{1, 1, 1, 1}));

    // The caption's button spans both columns too, and so does its label after the rebuild.
    QtProperty* child = ints.addProperty("child");
    caption->addSubProperty(child);
    // Checked without processing events, as the button replaces the label during addSubProperty;
    // the way back to a label needs the event loop.
    EXPECT_EQ(gridCellOf(layout, browser.findChild<QToolButton*>()), (GridCell{0, 0, 1, 2}));
    caption->removeSubProperty(child);
    QCoreApplication::processEvents();
    EXPECT_EQ(gridCellOf(layout, labelWithText(browser, "caption")), (GridCell{0, 0, 1, 2}));
}

TEST(ButtonBrowser, RemovingTheLastChildOfAnExpandedItem)
{
    ButtonFixture f;
    f.top->addSubProperty(f.sub);
    QtBrowserItem* item = f.browser.topLevelItem(f.top);
    f.browser.setExpanded(item, true);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "after")).row, 2);

    f.top->removeSubProperty(f.sub);
    // Button and panel go at once inside removeSubProperty and "after" moves up to row 1, while
    // row 0 has no name label yet.
    EXPECT_EQ(f.button(), nullptr);
    EXPECT_EQ(f.container(), nullptr);
    EXPECT_FALSE(f.browser.isExpanded(item));
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "after")).row, 1);
    EXPECT_EQ(labelWithText(f.browser, "top"), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "top")), (GridCell{0, 0, 1, 1}));
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "top value")), (GridCell{0, 1, 1, 1}));
    bool spacerLast = false;
    EXPECT_EQ(lastRow(f.mainLayout(), &spacerLast), 2);
    EXPECT_TRUE(spacerLast);
}

TEST(ButtonBrowser, ExpansionRequestsAndUnderlines)
{
    ButtonFixture f;
    QtBrowserItem* plain = f.browser.topLevelItem(f.after);
    QSignalSpy expanded(&f.browser, &QtButtonPropertyBrowser::expanded);
    // An item without children has nothing to open, so the request is dropped with no signal. A
    // null item is treated the same way below.
    f.browser.setExpanded(plain, true);
    EXPECT_FALSE(f.browser.isExpanded(plain));
    f.browser.setExpanded(nullptr, true);
    EXPECT_FALSE(f.browser.isExpanded(nullptr));
    EXPECT_EQ(expanded.count(), 0);

    // An item of another browser is not shown here.
    QtButtonPropertyBrowser other;
    // One property can be in two browsers, each with its own item. Expanding the item of one must
    // not read as expanded in the other, though both show the same property and child.
    other.addProperty(f.top);
    f.top->addSubProperty(f.sub);
    QtBrowserItem* foreign = other.topLevelItem(f.top);
    other.setExpanded(foreign, true);
    EXPECT_TRUE(other.isExpanded(foreign));
    EXPECT_FALSE(f.browser.isExpanded(foreign));

    f.texts.setValue(f.after, "after value");
    f.after->setModified(true);
    f.top->setModified(true);
    EXPECT_TRUE(labelWithText(f.browser, "after")->font().underline());
    EXPECT_FALSE(labelWithText(f.browser, "after value")->font().underline());
    // "top" has a child by now, so its name is on the button and the underline has to appear
    // there.
    EXPECT_TRUE(f.button()->font().underline());
    f.after->setModified(false);
    EXPECT_FALSE(labelWithText(f.browser, "after")->font().underline());
}

// Editors of a button browser: a destroyed one leaves its row, the rest follow the manager.
TEST(ButtonBrowser, EditorsInRowsAndPanels)
{
    QtIntPropertyManager ints;
    auto* spins = new QtSpinBoxFactory;
    QtButtonPropertyBrowser browser;
    browser.setFactoryForManager(&ints, spins);
    QtProperty* top = ints.addProperty("top");
    QtProperty* child = ints.addProperty("child");
    top->addSubProperty(child);
    browser.addProperty(top);
    // One editor is in the row and one in the panel, which has its editor even while collapsed.
    ASSERT_EQ(browser.findChildren<QSpinBox*>().count(), 2);
    ints.setValue(child, 7);
    QSpinBox* childEditor = browser.findChildren<QSpinBox*>().at(1);
    EXPECT_EQ(childEditor->value(), 7);
    auto* layout = qobject_cast<QGridLayout*>(browser.layout());
    EXPECT_EQ(gridCellOf(layout, browser.findChild<QToolButton*>()), (GridCell{0, 0, 1, 1}));

    // Deletes the row's editor from outside the browser. The value and tooltip set next must cope
    // with a row whose editor is gone.
    delete browser.findChildren<QSpinBox*>().at(0);
    ints.setValue(top, 3);
    top->setToolTip("tip");
    // The factory takes the editor it still has with it, here the child's, although that widget
    // sits inside the panel.
    delete spins;
    EXPECT_TRUE(browser.findChildren<QSpinBox*>().isEmpty());
    top->removeSubProperty(child);
    QCoreApplication::processEvents();
    EXPECT_EQ(gridCellOf(layout, labelWithText(browser, "top")).row, 0);
}
} // namespace
