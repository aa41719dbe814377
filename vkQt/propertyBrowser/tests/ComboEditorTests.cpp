/*
 * Opens editors for enum, cursor, colour and font properties and checks both directions: a
 * manager's value must show in the editor, and a choice in the editor must reach the manager with
 * a known signal trace. SignalTrace records signals as text, and take() hands them over and
 * empties the list, so a take() between steps separates one step's signals from the next. A modal
 * dialog blocks the click that opens it, so its handling is queued through onNextDialog before the
 * click.
 */
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtComboEditorFactory.h"
#include "vkQt/propertyBrowser/qtGroupBoxPropertyBrowser.h"
#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using PropertyBrowserTest::FilledIcon;
using PropertyBrowserTest::SignalTrace;

namespace
{
// Converts to one fixed format, so that pixel values and whole images compare by colour and not by
// how the icon stores them.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

template <class Editor>
QList<Editor*> editorsOf(QWidget& browser)
{
    return browser.findChildren<Editor*>();
}

// Puts a star behind a text whose item has an icon, so one list checks both: "Green*" has an icon
// and "Red" has none.
QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i) + (combo->itemIcon(i).isNull() ? QString() : QStringLiteral("*"));
    return items;
}

// The trace is connected after names, icons and value are set, so it starts empty and records just
// what a test does. Icon 5 has no matching name, and the combo box must not gain an item for it.
struct EnumFixture
{
    QtEnumPropertyManager manager;
    QtProperty* property = manager.addProperty("e");
    QtEnumEditorFactory factory;
    SignalTrace log;
    EnumFixture()
    {
        manager.setEnumNames(property, {"Red", "Green"});
        manager.setEnumIcons(property, {{1, FilledIcon(Qt::green, 16)}, {5, FilledIcon(Qt::blue, 16)}});
        manager.setValue(property, 1);
        log.onChanged(&manager)
            .on(&manager, &QtEnumPropertyManager::valueChanged, "value")
            .on(&manager, &QtEnumPropertyManager::enumNamesChanged, "names");
    }
    // Sets the factory before adding the property, because the new row asks for its editor as it
    // is made. Returns null if there is no combo box, since QList::value(0) gives a default value
    // on an empty list. It can be called for several browsers on the one property.
    QComboBox* open(QtGroupBoxPropertyBrowser& browser)
    {
        browser.setFactoryForManager(&manager, &factory);
        browser.addProperty(property);
        browser.show();
        return editorsOf<QComboBox>(browser).value(0);
    }
};

TEST(EnumEditorFactory, ComboBoxIsBuiltFromTheManagerWithoutWriting)
{
    EnumFixture f;
    QtGroupBoxPropertyBrowser browser;
    QComboBox* combo = f.open(browser);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(comboItems(combo), QStringList({"Red", "Green*"}));
    EXPECT_EQ(iconImage(combo->itemIcon(1)).pixel(8, 8), QColor(Qt::green).rgb());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Green"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EXPECT_EQ(combo->minimumContentsLength(), 1);
    EXPECT_TRUE(f.log.entries.isEmpty());

    // Acts like a choice by the user: the index change writes 0 to the manager, which emits the
    // general change before the value.
    combo->setCurrentIndex(0);
    EXPECT_EQ(f.manager.value(f.property), 0);
    EXPECT_EQ(f.log.take(), QStringList({"e changed", "e value 0"}));

    // New names refill the combo box with the manager's value and write nothing back.
    f.manager.setEnumNames(f.property, {"Cyan", "Magenta", "Yellow"});
    f.log.take();
    // Magenta has the star because the icon map still holds index 1; new names leave the icons in
    // place.
    EXPECT_EQ(comboItems(combo), QStringList({"Cyan", "Magenta*", "Yellow"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(f.manager.enumNames(f.property), QStringList({"Cyan", "Magenta", "Yellow"}));
    f.manager.setValue(f.property, 2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(f.log.take(), QStringList({"e changed", "e value 2"}));

    // Icons set later reach the open combo box.
    f.manager.setEnumIcons(f.property, {{0, FilledIcon(Qt::red, 16)}});
    // The new map replaces the old one whole: index 0 gains an icon and index 1 loses its own. The
    // current index 2 must survive this, with no value signal.
    EXPECT_EQ(comboItems(combo), QStringList({"Cyan*", "Magenta", "Yellow"}));
    EXPECT_EQ(iconImage(combo->itemIcon(0)).pixel(8, 8), QColor(Qt::red).rgb());
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(f.log.take(), QStringList({"e changed"}));
}

TEST(EnumEditorFactory, EditableComboBoxAddsTypedNames)
{
    EnumFixture f;
    f.manager.setEnumEditable(f.property, true);
    f.log.take();
    QtGroupBoxPropertyBrowser browser;
    QComboBox* combo = f.open(browser);
    ASSERT_TRUE(combo && combo->isEditable());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));

    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "Blue");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.manager.enumNames(f.property), QStringList({"Red", "Green", "Blue"}));
    EXPECT_EQ(f.manager.value(f.property), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(combo->count(), 3);
    // The typed name became index 2 and was selected. The trace has no "names" entry although the
    // list has grown, so a listener hears of it through the general change.
    EXPECT_EQ(f.log.take(), QStringList({"e changed", "e value 2"}));
}

TEST(EnumEditorFactory, EditableFlagIsReadWhenTheEditorIsMade)
{
    EnumFixture f;
    QtGroupBoxPropertyBrowser first;
    QComboBox* fixed = f.open(first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    fixed->setFocus();
    QTest::keyClicks(fixed, "Blue");
    QTest::keyClick(fixed, Qt::Key_Return);
    EXPECT_EQ(f.manager.enumNames(f.property), QStringList({"Red", "Green"}));

    f.manager.setEnumEditable(f.property, true);
    // Turning the flag on does not reach the open editor; the second browser gets an editable one
    // because its editor is made afterwards.
    EXPECT_FALSE(fixed->isEditable());
    QtGroupBoxPropertyBrowser second;
    QComboBox* editable = f.open(second);
    ASSERT_NE(editable, nullptr);
    EXPECT_TRUE(editable->isEditable());
}

TEST(CursorEditorFactory, EditorsShareOneHiddenEnumProperty)
{
    QtCursorPropertyManager manager;
    QtProperty* property = manager.addProperty("cursor");
    QtCursorEditorFactory factory;
    // The factory works through an enum manager of its own, found here as its child object. Its
    // property count shows how many hidden properties the editors use.
    auto* hidden = factory.findChild<QtEnumPropertyManager*>();
    ASSERT_NE(hidden, nullptr);
    QtCursorDatabase* database = QtCursorDatabase::editorFactoryInstance();
    SignalTrace log;
    log.on(&manager, &QtCursorPropertyManager::valueChanged, "value");

    auto first = std::make_unique<QtGroupBoxPropertyBrowser>();
    auto second = std::make_unique<QtGroupBoxPropertyBrowser>();
    for (QtGroupBoxPropertyBrowser* browser : {first.get(), second.get()})
    {
        browser->setFactoryForManager(&manager, &factory);
        browser->addProperty(property);
    }
    EXPECT_EQ(hidden->properties().count(), 1);
    QComboBox* one = editorsOf<QComboBox>(*first).value(0);
    QComboBox* two = editorsOf<QComboBox>(*second).value(0);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(comboItems(one).count(), database->cursorShapeNames().count());
    EXPECT_EQ(one->itemText(0), database->cursorShapeNames().at(0));
    for (int i = 0; i < one->count(); ++i)
        EXPECT_EQ(iconImage(one->itemIcon(i)), iconImage(database->cursorShapeIcons().value(i))) << i;

    manager.setValue(property, QCursor(Qt::WaitCursor));
    EXPECT_EQ(one->currentText(), QStringLiteral("Wait"));
    EXPECT_EQ(two->currentText(), QStringLiteral("Wait"));
    EXPECT_EQ(log.take(), QStringList({"cursor value " + QString::number(Qt::WaitCursor)}));

    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    one->setFocus();
    QTest::keyClicks(one, "Cross");
    EXPECT_EQ(manager.value(property).shape(), Qt::CrossCursor);
    EXPECT_EQ(two->currentText(), QStringLiteral("Cross"));

    // Two editors share the hidden property, so it stays until the last of them is destroyed: the
    // count is 1 after the first browser goes and 0 after the second.
    first.reset();
    EXPECT_EQ(hidden->properties().count(), 1);
    second.reset();
    EXPECT_TRUE(hidden->properties().isEmpty());

    // No editor exists while this value is set, so the next hidden property must be filled from
    // the manager when the third browser asks for an editor.
    manager.setValue(property, QCursor(Qt::IBeamCursor));
    QtGroupBoxPropertyBrowser third;
    third.setFactoryForManager(&manager, &factory);
    third.addProperty(property);
    ASSERT_EQ(hidden->properties().count(), 1);
    EXPECT_EQ(editorsOf<QComboBox>(third).value(0)->currentText(),
              database->cursorToShapeName(QCursor(Qt::IBeamCursor)));
}

// Runs the next modal dialog from a zero-delay timer: the action decides and closes it.
void onNextDialog(std::function<void(QDialog*)> action)
{
    // Queue this before the click: the modal dialog runs its own event loop inside the click, and
    // the timer fires there. The action is captured by copy because this function has returned by
    // then. If no modal dialog is open, the action is skipped.
    QTimer::singleShot(0, [action]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog)
            action(dialog);
    });
}

TEST(ColorEditorFactory, ShowsTheColourAndWritesDialogChoices)
{
    QtColorPropertyManager manager;
    QtProperty* property = manager.addProperty("c");
    const QColor colour(20, 120, 220, 255);
    manager.setValue(property, colour);
    QtColorEditorFactory factory;
    QtGroupBoxPropertyBrowser browser;
    browser.setFactoryForManager(&manager, &factory);
    browser.addProperty(property);
    browser.resize(300, 100);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    QtColorEditWidget* editor = editorsOf<QtColorEditWidget>(browser).value(0);
    ASSERT_NE(editor, nullptr);
    QCoreApplication::processEvents();

    const QImage shot = editor->grab().toImage();
    const QList<QLabel*> labels = editor->findChildren<QLabel*>();
    ASSERT_EQ(labels.count(), 2);
    // Child order is not relied on: the label with a pixmap is the swatch and the other one the
    // text.
    QLabel* swatch = labels.at(0)->pixmap(Qt::ReturnByValue).isNull() ? labels.at(1) : labels.at(0);
    QLabel* text = swatch == labels.at(0) ? labels.at(1) : labels.at(0);
    const QPoint centre = swatch->geometry().center();
    // The grab is in device pixels, so the widget point is scaled by the ratio: at a ratio of 2,
    // point (8, 10) is read at (16, 20).
    EXPECT_EQ(QColor(shot.pixel(centre * shot.devicePixelRatio())), colour);
    EXPECT_EQ(text->text(), QStringLiteral("[20, 120, 220] (255)"));
    auto* button = editor->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    EXPECT_EQ(button->width(), 20);
    EXPECT_EQ(button->geometry().right(), editor->width() - 1);

    SignalTrace log;
    log.on(&manager, &QtColorPropertyManager::valueChanged, "value");
    const auto choose = [](const QColor& c) {
        onNextDialog([c](QDialog* dialog) {
            if (auto* colours = qobject_cast<QColorDialog*>(dialog))
                colours->setCurrentColor(c);
            dialog->accept();
        });
    };
    // Accepting the colour already set counts as no change and emits nothing.
    choose(colour);
    button->click();
    EXPECT_TRUE(log.take().isEmpty());
    choose(QColor(1, 2, 3, 40));
    button->click();
    // Alpha comes first in this name: 40 is hex 28, followed by 01, 02 and 03.
    EXPECT_EQ(log.take(), QStringList({"c value #28010203"}));
    EXPECT_EQ(text->text(), QStringLiteral("[1, 2, 3] (40)"));
    onNextDialog([](QDialog* dialog) {
        if (auto* colours = qobject_cast<QColorDialog*>(dialog))
            colours->setCurrentColor(Qt::yellow);
        dialog->reject();
    });
    button->click();
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(manager.value(property), QColor(1, 2, 3, 40));

    manager.setValue(property, Qt::red);
    EXPECT_EQ(text->text(), QStringLiteral("[255, 0, 0] (255)"));
    EXPECT_EQ(editor->value(), QColor(Qt::red));
}

TEST(FontEditorFactory, DialogChoicesTakeOverDifferingAttributes)
{
    const int semiBoldId =
        QFontDatabase::addApplicationFont(QStringLiteral(VK_TEST_FONT_DIR) + QStringLiteral("/VkTestSemiBold.ttf"));
    ASSERT_GE(semiBoldId, 0);
    QCoreApplication::processEvents();
    QtFontPropertyManager manager;
    QtProperty* property = manager.addProperty("f");
    QFont current("Vk Test SemiBold", 12);
    current.setWeight(50);
    manager.setValue(property, current);
    QtFontEditorFactory factory;
    QtGroupBoxPropertyBrowser browser;
    ASSERT_NO_FATAL_FAILURE(PropertyBrowserTest::showWithFactory(browser, manager, factory, property));
    QtFontEditWidget* editor = editorsOf<QtFontEditWidget>(browser).value(0);
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(editor->value(), current);

    const auto choose = [](const QFont& font) {
        onNextDialog([font](QDialog* dialog) {
            if (auto* fonts = qobject_cast<QFontDialog*>(dialog))
                fonts->setCurrentFont(font);
            dialog->accept();
        });
    };
    QFont semiBold = current;
    semiBold.setWeight(63);
    choose(semiBold);
    button->click();
    QFont expected = current;
    // The dialog is given weight 63 but the value gets 75, which is QFont::Bold on this scale: the
    // heavier choice arrives as plain bold. In the same way, oblique arrives as italic below.
    expected.setWeight(75);
    EXPECT_EQ(manager.value(property), expected);
    EXPECT_EQ(editor->value(), expected);

    QFont oblique("DejaVu Sans", 12);
    oblique.setStyle(QFont::StyleOblique);
    choose(oblique);
    button->click();
    EXPECT_EQ(manager.value(property).style(), QFont::StyleItalic);
    EXPECT_EQ(manager.value(property).family(), QStringLiteral("DejaVu Sans"));

    SignalTrace log;
    log.on(&manager, &QtFontPropertyManager::valueChanged, "value");
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    button->click();
    EXPECT_TRUE(log.entries.isEmpty());

    // Clears the rows before the font is unregistered, so no editor is left showing it.
    browser.clear();
    QFontDatabase::removeApplicationFont(semiBoldId);
    QCoreApplication::processEvents();
}

// Sees the keys that reach the parent of an edit widget.
class KeyWatcher : public QObject
{
public:
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(e)->key();
        return false;
    }
};

TEST(ColorAndFontEditWidgets, DialogKeysGoToTheParent)
{
    QWidget parent;
    auto* colourEdit = new QtColorEditWidget(&parent);
    auto* fontEdit = new QtFontEditWidget(&parent);
    colourEdit->move(0, 0);
    fontEdit->move(0, 40);
    parent.resize(200, 80);
    KeyWatcher watcher;
    parent.installEventFilter(&watcher);
    parent.show();
    // Keyboard focus needs an active window, so the setFocus calls below depend on this and on the
    // wait that follows.
    QApplication::setActiveWindow(&parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    int dialogs = 0;
    for (QWidget* edit : {static_cast<QWidget*>(colourEdit), static_cast<QWidget*>(fontEdit)})
    {
        auto* button = edit->findChild<QToolButton*>();
        ASSERT_NE(button, nullptr);
        button->setFocus();
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Return})
        {
            // Prepared in case a key does open a dialog: it would be counted and closed instead of
            // blocking the test.
            onNextDialog([&dialogs](QDialog* dialog) {
                ++dialogs;
                dialog->reject();
            });
            QTest::keyClick(button, key);
            // Also lets the queued timer run out. With no dialog open it does nothing, and it
            // cannot carry over to the next key.
            QCoreApplication::processEvents();
        }
    }
    EXPECT_EQ(dialogs, 0);
    // Three keys for each of two widgets make six entries, so a key arrives once; releases are not
    // recorded.
    EXPECT_EQ(watcher.keys, QList<int>({Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter,
                                        Qt::Key_Return}));
    QSignalSpy colourChanges(colourEdit, &QtColorEditWidget::valueChanged);
    // A value set from code is shown but not announced, so valueChanged stays with choices made in
    // the widget.
    colourEdit->setValue(Qt::blue);
    EXPECT_EQ(colourChanges.count(), 0);
}
} // namespace
