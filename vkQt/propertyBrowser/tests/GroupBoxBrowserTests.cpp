/*
 * Tests how a group box property browser places its widgets in a QGridLayout: name label in column
 * 0, value label or editor in column 1, a group across both, and a spacer in the row below the
 * last one. The tests change properties through their managers and then read cells, parents and
 * texts back from the browser. A row that gains a sub-property turns into a QGroupBox at once,
 * while a row that loses its last one stays empty until events are processed. Two tests delete the
 * browser inside that gap, so the order of removal, deletion and event processing matters there.
 */
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtEditorFactory.h"
#include "vkQt/propertyBrowser/qtGroupBoxPropertyBrowser.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

namespace
{
using PropertyBrowserTest::GridCell;
using PropertyBrowserTest::gridCellOf;
using PropertyBrowserTest::labelWithText;

// Returns the row of the first spacer item, or -1 without one. As the spacer sits below the last
// property, the result also equals the number of rows in use: two properties give 2.
int spacerRow(QGridLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i)
    {
        if (layout->itemAt(i)->spacerItem())
        {
            GridCell p;
            layout->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
            return p.row;
        }
    }
    return -1;
}

// Null means an empty cell or one whose item is no widget, such as the spacer, since
// itemAtPosition() finds those items too.
QWidget* widgetAt(QGridLayout* layout, int row, int column)
{
    QLayoutItem* item = layout->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

struct GroupBoxFixture
{
    // Members are destroyed in reverse order, so the browser goes before the factory and the
    // managers it works with. Moving it up would leave it alive after them.
    QtIntPropertyManager ints;
    QtStringPropertyManager texts;
    QtSpinBoxFactory spins;
    QtGroupBoxPropertyBrowser browser;
    // Only the int manager gets a factory: ints show a spin box, texts fall back to a label.
    GroupBoxFixture() { browser.setFactoryForManager(&ints, &spins); }
    QGridLayout* mainLayout() { return qobject_cast<QGridLayout*>(browser.layout()); }
    void showAndSettle()
    {
        browser.resize(300, 400);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
        QCoreApplication::processEvents();
    }
};

TEST(GroupBoxBrowser, AValueLabelWithoutAFactory)
{
    GroupBoxFixture f;
    QtProperty* text = f.texts.addProperty("name");
    f.texts.setValue(text, "value text");
    f.browser.addProperty(text);
    QLabel* value = labelWithText(f.browser, "value text");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->toolTip(), QStringLiteral("value text"));
    EXPECT_EQ(value->textFormat(), Qt::PlainText);
    EXPECT_EQ(gridCellOf(f.mainLayout(), value), (GridCell{0, 1, 1, 1}));
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "name")), (GridCell{0, 0, 1, 1}));
    EXPECT_EQ(spacerRow(f.mainLayout()), 1);

    f.texts.setValue(text, "new text");
    EXPECT_EQ(value->text(), QStringLiteral("new text"));
    EXPECT_EQ(value->toolTip(), QStringLiteral("new text"));
}

TEST(GroupBoxBrowser, ASubPropertyUnderAnEditorMakesAGroupWithAHeader)
{
    GroupBoxFixture f;
    QtProperty* top = f.ints.addProperty("top");
    f.browser.addProperty(top);
    // Kept from before the sub-property is added, so the parent check below proves that this very
    // spin box moved into the group.
    QSpinBox* editor = f.browser.findChild<QSpinBox*>();
    ASSERT_NE(editor, nullptr);
    QtProperty* sub = f.texts.addProperty("sub");
    f.texts.setValue(sub, "sub value");
    top->addSubProperty(sub);

    QGroupBox* group = f.browser.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("top"));
    EXPECT_EQ(labelWithText(f.browser, "top"), nullptr);
    EXPECT_EQ(gridCellOf(f.mainLayout(), group), (GridCell{0, 0, 1, 2}));
    auto* layout = qobject_cast<QGridLayout*>(group->layout());
    EXPECT_EQ(editor->parentWidget(), group);
    EXPECT_EQ(gridCellOf(layout, editor), (GridCell{0, 0, 1, 2}));
    QFrame* line = nullptr;
    // QLabel derives from QFrame, so the labels turn up here as well and the shape has to pick out
    // the line.
    for (QFrame* frame : group->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (frame->frameShape() == QFrame::HLine)
            line = frame;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(gridCellOf(layout, line), (GridCell{1, 0, 1, 2}));
    EXPECT_EQ(gridCellOf(layout, labelWithText(*group, "sub")), (GridCell{2, 0, 1, 1}));
    EXPECT_EQ(gridCellOf(layout, labelWithText(*group, "sub value")), (GridCell{2, 1, 1, 1}));

    f.showAndSettle();
    // The layout alone doesn't show that the line is painted, so its pixels are compared with the
    // window colour.
    const QImage image = f.browser.grab().toImage();
    const QColor window = f.browser.palette().color(QPalette::Window);
    const QRect lineRect(line->mapTo(&f.browser, QPoint(0, 0)), line->size());
    ASSERT_FALSE(lineRect.isEmpty());
    int differing = 0;
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x)
            differing += QColor(image.pixel(x, y)) != window ? 1 : 0;
    EXPECT_GT(differing, lineRect.width() / 2);
}

// Takes a row from group to plain row and back, first with a label as its value and then with an
// editor.
TEST(GroupBoxBrowser, GroupsComeAndGo)
{
    for (bool withEditor : {false, true})
    {
        GroupBoxFixture f;
        QtProperty* before = f.texts.addProperty("before");
        QtProperty* top = withEditor ? f.ints.addProperty("top") : f.texts.addProperty("top");
        if (!withEditor)
            f.texts.setValue(top, "top value");
        f.browser.addProperty(before);
        f.browser.addProperty(top);
        QtProperty* sub = f.texts.addProperty("sub");
        top->addSubProperty(sub);
        QGroupBox* group = f.browser.findChild<QGroupBox*>();
        ASSERT_NE(group, nullptr);
        auto* layout = qobject_cast<QGridLayout*>(group->layout());
        // With an editor, rows 0 and 1 hold the header and its line; without one the sub-property
        // starts at 0.
        EXPECT_EQ(gridCellOf(layout, labelWithText(*group, "sub")).row, withEditor ? 2 : 0);
        if (!withEditor)
        {
            // Without an editor the group doesn't show the value, so its text disappears until the
            // row is plain again.
            EXPECT_EQ(labelWithText(f.browser, "top value"), nullptr);
            for (QFrame* frame : group->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
                EXPECT_NE(frame->frameShape(), QFrame::HLine) << "a line without a header";
        }
        EXPECT_EQ(gridCellOf(f.mainLayout(), group), (GridCell{1, 0, 1, 2}));
        f.showAndSettle();

        top->removeSubProperty(sub);
        // The group goes right away, but the plain row returns only when events are processed, so
        // the cell is empty in between.
        EXPECT_EQ(f.browser.findChild<QGroupBox*>(), nullptr);
        EXPECT_EQ(widgetAt(f.mainLayout(), 1, 0), nullptr);
        QCoreApplication::processEvents();
        QLabel* name = qobject_cast<QLabel*>(widgetAt(f.mainLayout(), 1, 0));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("top"));
        QWidget* value = widgetAt(f.mainLayout(), 1, 1);
        ASSERT_NE(value, nullptr);
        if (withEditor)
        {
            EXPECT_EQ(value, f.browser.findChild<QSpinBox*>());
        }
        else
        {
            ASSERT_NE(qobject_cast<QLabel*>(value), nullptr);
            EXPECT_EQ(qobject_cast<QLabel*>(value)->text(), QStringLiteral("top value"));
        }
        // isVisible() also depends on the ancestors, so this check needs the earlier
        // showAndSettle().
        EXPECT_TRUE(value->isVisible());
        EXPECT_EQ(value->parentWidget(), &f.browser);
        EXPECT_EQ(spacerRow(f.mainLayout()), 2);

        // A new child before the rebuild makes the item a group again at once.
        top->addSubProperty(sub);
        // Removes and restores the child with no event processing in between, so a rebuild is
        // still pending when the child returns. Processing it afterwards must leave the group in
        // place.
        top->removeSubProperty(sub);
        top->addSubProperty(sub);
        QCoreApplication::processEvents();
        ASSERT_NE(f.browser.findChild<QGroupBox*>(), nullptr);
        EXPECT_EQ(gridCellOf(f.mainLayout(), f.browser.findChild<QGroupBox*>()), (GridCell{1, 0, 1, 2}));
        EXPECT_EQ(labelWithText(f.browser, "top"), nullptr);
    }
}

TEST(GroupBoxBrowser, ModifiedNamesAreUnderlined)
{
    GroupBoxFixture f;
    QtProperty* top = f.ints.addProperty("top");
    QtProperty* plain = f.texts.addProperty("plain");
    f.texts.setValue(plain, "plain value");
    QtProperty* sub = f.texts.addProperty("sub");
    top->addSubProperty(sub);
    f.browser.addProperty(top);
    f.browser.addProperty(plain);
    top->setModified(true);
    plain->setModified(true);
    QGroupBox* group = f.browser.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    // Widget fonts propagate to children, so an underlined group could pass its underline on to
    // the editor and the sub-property's label; the checks below rule that out.
    EXPECT_TRUE(group->font().underline());
    EXPECT_TRUE(labelWithText(f.browser, "plain")->font().underline());
    EXPECT_FALSE(labelWithText(f.browser, "plain value")->font().underline());
    EXPECT_FALSE(f.browser.findChild<QSpinBox*>()->font().underline());
    EXPECT_FALSE(labelWithText(*group, "sub")->font().underline());

    plain->setModified(false);
    EXPECT_FALSE(labelWithText(f.browser, "plain")->font().underline());
    plain->setToolTip("tip");
    plain->setEnabled(false);
    EXPECT_EQ(labelWithText(f.browser, "plain")->toolTip(), QStringLiteral("tip"));
    EXPECT_FALSE(labelWithText(f.browser, "plain")->isEnabled());
    EXPECT_FALSE(labelWithText(f.browser, "plain value")->isEnabled());
    plain->setPropertyName("renamed");
    EXPECT_NE(labelWithText(f.browser, "renamed"), nullptr);
}

TEST(GroupBoxBrowser, RowsMoveForARowAbove)
{
    GroupBoxFixture f;
    QtProperty* first = f.texts.addProperty("first");
    QtProperty* second = f.texts.addProperty("second");
    f.browser.addProperty(first);
    f.browser.addProperty(second);
    EXPECT_EQ(spacerRow(f.mainLayout()), 2);
    QtProperty* inserted = f.ints.addProperty("inserted");
    f.browser.insertProperty(inserted, nullptr);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "inserted")).row, 0);
    EXPECT_EQ(gridCellOf(f.mainLayout(), f.browser.findChild<QSpinBox*>()), (GridCell{0, 1, 1, 1}));
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "first")).row, 1);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "second")).row, 2);
    EXPECT_EQ(spacerRow(f.mainLayout()), 3);

    f.browser.removeProperty(inserted);
    // No events are processed here: removing a whole row takes effect at once, unlike the rebuild
    // of a group into a plain row.
    EXPECT_EQ(f.browser.findChild<QSpinBox*>(), nullptr);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "first")).row, 0);
    EXPECT_EQ(gridCellOf(f.mainLayout(), labelWithText(f.browser, "second")).row, 1);
    EXPECT_EQ(spacerRow(f.mainLayout()), 2);
}

TEST(GroupBoxBrowser, AnEditorDestroyedFromOutside)
{
    GroupBoxFixture f;
    QtProperty* top = f.ints.addProperty("top");
    f.browser.addProperty(top);
    // The browser has to notice the loss by itself: the cell empties while the name label stays.
    delete f.browser.findChild<QSpinBox*>();
    EXPECT_EQ(widgetAt(f.mainLayout(), 0, 1), nullptr);
    EXPECT_NE(qobject_cast<QLabel*>(widgetAt(f.mainLayout(), 0, 0)), nullptr);
    // Changes the value while no editor exists; the 4 comes back as the label text at the end of
    // the test.
    f.ints.setValue(top, 4);

    // Its group has no header: the first sub-property takes row 0.
    QtProperty* sub = f.texts.addProperty("sub");
    top->addSubProperty(sub);
    QGroupBox* group = f.browser.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(gridCellOf(qobject_cast<QGridLayout*>(group->layout()), labelWithText(*group, "sub")).row, 0);
    top->removeSubProperty(sub);
    QCoreApplication::processEvents();
    QLabel* value = qobject_cast<QLabel*>(widgetAt(f.mainLayout(), 0, 1));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("4"));
}

// The browser goes while a row waits for its rebuild; its detached widgets go with it.
TEST(GroupBoxBrowser, DeletedWithAPendingRebuild)
{
    QtStringPropertyManager texts;
    QtIntPropertyManager ints;
    QtSpinBoxFactory spins;
    auto* browser = new QtGroupBoxPropertyBrowser;
    browser->setFactoryForManager(&ints, &spins);
    QtProperty* plain = texts.addProperty("plain");
    QtProperty* edited = ints.addProperty("edited");
    QtProperty* sub = texts.addProperty("sub");
    plain->addSubProperty(sub);
    // Both parents share one sub-property, which gives two groups, one without and one with an
    // editor.
    edited->addSubProperty(sub);
    browser->addProperty(plain);
    browser->addProperty(edited);
    plain->removeSubProperty(sub);
    edited->removeSubProperty(sub);
    delete browser;
    // Gives a rebuild that is still queued the chance to run after the browser is gone; it must
    // not touch it.
    QCoreApplication::processEvents();
    // The manager and the factory are still alive here, so a value change must not reach the
    // deleted editor.
    ints.setValue(edited, 2);
}

// An editor detached for a pending rebuild goes with the browser, not with its factory later.
TEST(GroupBoxBrowser, DeletedWithAPendingRebuildDeletesTheDetachedEditor)
{
    QtStringPropertyManager texts;
    QtIntPropertyManager ints;
    QtSpinBoxFactory spins; // outlives the browser
    auto* browser = new QtGroupBoxPropertyBrowser;
    browser->setFactoryForManager(&ints, &spins);
    QtProperty* edited = ints.addProperty("edited");
    QtProperty* sub = texts.addProperty("sub");
    edited->addSubProperty(sub);
    browser->addProperty(edited);
    const QList<QAbstractSpinBox*> editors = browser->findChildren<QAbstractSpinBox*>();
    ASSERT_EQ(editors.size(), 1);
    QPointer<QAbstractSpinBox> editor(editors.front());
    edited->removeSubProperty(sub);
    ASSERT_FALSE(editor.isNull());
    // Without a parent it isn't freed with the browser's child widgets, so the browser has to
    // delete it explicitly.
    EXPECT_EQ(editor->parent(), nullptr) << "detached until the rebuild";
    delete browser;
    // Checked while the factory still exists, so the factory's destruction can't be what deleted
    // the editor.
    EXPECT_TRUE(editor.isNull());
    QCoreApplication::processEvents();
    ints.setValue(edited, 3);
}
} // namespace
