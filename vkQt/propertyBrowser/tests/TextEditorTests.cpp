/*
 * Checks the text, date, time, key sequence and character editors that the factories create,
 * mostly with the values held in a property manager. Several tests show one property in two
 * browsers, so an edit in one editor has to travel through the manager to its twin, while a change
 * made in the manager has to reach the editors without coming back as a second change. A signal
 * trace on the manager and spies on the editors count the notifications in both directions. The
 * character editor is also driven alone, by key presses, a competing window shortcut and its
 * context menu.
 */
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtGroupBoxPropertyBrowser.h"
#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"
#include "vkQt/propertyBrowser/qtTextEditorFactory.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

using PropertyBrowserTest::ContextMenuSeen;
using PropertyBrowserTest::openContextMenu;
using PropertyBrowserTest::SignalTrace;

namespace
{
// The search is recursive and also matches subclasses, so asking for QDateTimeEdit returns
// QTimeEdit widgets too. Callers take value(0), which gives a null pointer on an empty list, and
// then assert on it.
template <class Editor>
QList<Editor*> editorsIn(QWidget& browser)
{
    return browser.findChildren<Editor*>();
}

// A shown group-box browser with one property under one factory.
struct ShownBrowser
{
    // The browser holds plain pointers to objects of the test. Each test declares manager and
    // factory before this struct, so the browser is destroyed first.
    QtGroupBoxPropertyBrowser browser;
    template <class Manager, class Factory>
    ShownBrowser(Manager* manager, Factory* factory, QtProperty* property)
    {
        // The factory is assigned before the property is added, so that it is known when the
        // browser builds the row's editor.
        browser.setFactoryForManager(manager, factory);
        browser.addProperty(property);
        browser.show();
    }
};

TEST(LineEditFactory, ValidatorFiltersAndEveryKeyWritesBack)
{
    QtStringPropertyManager manager;
    QtProperty* property = manager.addProperty("s");
    manager.setRegExp(property, QRegExp("[0-9]*"));
    QtLineEditFactory factory;
    // Both browsers share one manager and one factory, which gives the same property two live
    // editors.
    ShownBrowser first(&manager, &factory, property);
    ShownBrowser second(&manager, &factory, property);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first.browser));
    QLineEdit* typed = editorsIn<QLineEdit>(first.browser).value(0);
    QLineEdit* other = editorsIn<QLineEdit>(second.browser).value(0);
    ASSERT_TRUE(typed && other);
    ASSERT_NE(typed->validator(), nullptr);
    SignalTrace log;
    log.on(&manager, &QtStringPropertyManager::valueChanged, "value");

    typed->setFocus();
    // The pattern admits digits alone, so the "a" is dropped by the validator. The two accepted
    // keys give two manager changes, "1" and then "12", rather than one at the end of editing.
    QTest::keyClicks(typed, "1a2");
    EXPECT_EQ(typed->text(), QStringLiteral("12"));
    EXPECT_EQ(other->text(), QStringLiteral("12"));
    EXPECT_EQ(log.take(), QStringList({"s value 1", "s value 12"}));
    // The typing editor was not set again from the manager: its undo history is intact.
    EXPECT_TRUE(typed->isUndoAvailable());

    // A QPointer turns null when its object is deleted. This tells a validator that was destroyed
    // from one that was merely detached from its line edit.
    QPointer<const QValidator> firstValidator = typed->validator();
    QPointer<const QValidator> secondValidator = other->validator();
    // An unclosed group is not a valid pattern. The editors are then expected to have no validator
    // at all, instead of one that rejects all input.
    manager.setRegExp(property, QRegExp("("));
    EXPECT_EQ(typed->validator(), nullptr);
    EXPECT_EQ(other->validator(), nullptr);
    EXPECT_TRUE(firstValidator.isNull());
    EXPECT_TRUE(secondValidator.isNull());
    // Without a validator the letter is accepted and appended to the existing "12".
    QTest::keyClicks(typed, "x");
    EXPECT_EQ(manager.value(property), QStringLiteral("12x"));

    manager.setRegExp(property, QRegExp("[a-z0-9]*"));
    ASSERT_NE(typed->validator(), nullptr);
    // Being a child of the line edit, the validator is deleted together with it at the latest.
    EXPECT_EQ(typed->validator()->parent(), typed);

    manager.setEchoMode(property, QLineEdit::Password);
    manager.setReadOnly(property, true);
    for (QLineEdit* editor : {typed, other})
    {
        EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(editor->isReadOnly());
    }
    // Drops the entry left by typing "x", so that the next check sees nothing but the change to
    // "77".
    log.take();
    // Read-only blocks the user's typing but not a text set by the program, so the manager can
    // still update both editors. A single entry shows that their updates caused no further change.
    manager.setValue(property, "77");
    EXPECT_EQ(typed->text(), QStringLiteral("77"));
    EXPECT_EQ(log.take(), QStringList({"s value 77"}));
}

TEST(LineEditFactory, EditorStartsFromTheManager)
{
    QtStringPropertyManager manager;
    QtProperty* property = manager.addProperty("s");
    manager.setValue(property, "abc");
    manager.setEchoMode(property, QLineEdit::NoEcho);
    manager.setReadOnly(property, true);
    // An unclosed character set is an invalid pattern as well. Here it is in place before the
    // editor exists, so this covers the initial set-up, where the test above covers a later
    // change.
    manager.setRegExp(property, QRegExp("["));
    QtLineEditFactory factory;
    ShownBrowser shown(&manager, &factory, property);
    QLineEdit* editor = editorsIn<QLineEdit>(shown.browser).value(0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));
    EXPECT_EQ(editor->echoMode(), QLineEdit::NoEcho);
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->validator(), nullptr);
}

TEST(DateEditFactory, PopupRangeAndClampedValueWithoutWriteBack)
{
    QtDatePropertyManager manager;
    QtProperty* property = manager.addProperty("d");
    manager.setRange(property, QDate(2020, 1, 1), QDate(2020, 12, 31));
    manager.setValue(property, QDate(2020, 6, 15));
    QtDateEditFactory factory;
    ShownBrowser first(&manager, &factory, property);
    ShownBrowser second(&manager, &factory, property);
    QDateEdit* editor = editorsIn<QDateEdit>(first.browser).value(0);
    QDateEdit* otherEditor = editorsIn<QDateEdit>(second.browser).value(0);
    ASSERT_TRUE(editor && otherEditor);
    // The range and value were set before the browser was built, so these checks cover what the
    // factory copies into a new editor.
    EXPECT_TRUE(editor->calendarPopup());
    EXPECT_EQ(editor->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(editor->maximumDate(), QDate(2020, 12, 31));
    EXPECT_EQ(editor->date(), QDate(2020, 6, 15));
    SignalTrace log;
    log.on(&manager, &QtDatePropertyManager::valueChanged, "value");
    QSignalSpy edits(editor, &QDateEdit::dateChanged);

    // The old value, 15 June, lies below the new minimum of 1 July, so the manager moves it to 1
    // July. Both editors must show the new range and the moved date.
    manager.setRange(property, QDate(2020, 7, 1), QDate(2020, 8, 1));
    for (QDateEdit* e : {editor, otherEditor})
    {
        EXPECT_EQ(e->minimumDate(), QDate(2020, 7, 1));
        EXPECT_EQ(e->date(), QDate(2020, 7, 1));
    }
    EXPECT_EQ(log.take(), QStringList({"d value 2020-07-01"}));
    // The editor's date did change, yet it emitted nothing. A dateChanged signal here would look
    // like a user edit and be sent back to the manager.
    EXPECT_EQ(edits.count(), 0);

    // Unlike the update above, a date set directly on the editor does emit dateChanged, so it
    // stands in for a user edit and runs the path from editor to manager to the second editor.
    editor->setDate(QDate(2020, 7, 20));
    EXPECT_EQ(manager.value(property), QDate(2020, 7, 20));
    EXPECT_EQ(otherEditor->date(), QDate(2020, 7, 20));
    EXPECT_EQ(log.take(), QStringList({"d value 2020-07-20"}));
}

TEST(PlainEditorFactories, ManagerValuesReachEveryEditorWithoutWriteBack)
{
    QtTimePropertyManager times;
    QtDateTimePropertyManager dateTimes;
    QtKeySequencePropertyManager keys;
    QtCharPropertyManager chars;
    QtProperty* time = times.addProperty("t");
    QtProperty* dateTime = dateTimes.addProperty("dt");
    QtProperty* key = keys.addProperty("k");
    QtProperty* character = chars.addProperty("c");
    times.setValue(time, QTime(1, 2, 3));
    dateTimes.setValue(dateTime, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    keys.setValue(key, QKeySequence("Ctrl+K"));
    chars.setValue(character, QChar('q'));

    QtTimeEditFactory timeFactory;
    QtDateTimeEditFactory dateTimeFactory;
    QtKeySequenceEditorFactory keyFactory;
    QtCharEditorFactory charFactory;
    QtGroupBoxPropertyBrowser browser;
    browser.setFactoryForManager(&times, &timeFactory);
    browser.setFactoryForManager(&dateTimes, &dateTimeFactory);
    browser.setFactoryForManager(&keys, &keyFactory);
    browser.setFactoryForManager(&chars, &charFactory);
    for (QtProperty* p : {time, dateTime, key, character})
        browser.addProperty(p);
    browser.show();
    // This browser is never shown: its editor exists and follows the manager even without a
    // visible window.
    QtGroupBoxPropertyBrowser secondTimes;
    secondTimes.setFactoryForManager(&times, &timeFactory);
    secondTimes.addProperty(time);

    // The order of the sum matters below: index 0 is the editor in the main browser, index 1 the
    // one in the second browser.
    const QList<QTimeEdit*> timeEditors = editorsIn<QTimeEdit>(browser) + editorsIn<QTimeEdit>(secondTimes);
    QList<QDateTimeEdit*> dateTimeEditors;
    // QTimeEdit derives from QDateTimeEdit, so the search finds the time editor as well. Skipping
    // it leaves the single real date-time editor that the count below expects.
    for (QDateTimeEdit* e : editorsIn<QDateTimeEdit>(browser))
    {
        if (!qobject_cast<QTimeEdit*>(e))
            dateTimeEditors << e;
    }
    QtKeySequenceEdit* keyEditor = editorsIn<QtKeySequenceEdit>(browser).value(0);
    QtCharEdit* charEditor = editorsIn<QtCharEdit>(browser).value(0);
    ASSERT_EQ(timeEditors.count(), 2);
    ASSERT_EQ(dateTimeEditors.count(), 1);
    ASSERT_TRUE(keyEditor && charEditor);
    EXPECT_EQ(timeEditors[0]->time(), QTime(1, 2, 3));
    EXPECT_EQ(dateTimeEditors[0]->dateTime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(keyEditor->keySequence(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(charEditor->value(), QChar('q'));

    SignalTrace log;
    // One trace listens to all four managers, so the expected list also fixes the order of the
    // changes, which is that of the four setValue calls below.
    log.onChanged(&times).onChanged(&dateTimes).onChanged(&keys).onChanged(&chars);
    QSignalSpy charEdits(charEditor, &QtCharEdit::valueChanged);
    QSignalSpy keyEdits(keyEditor, &QtKeySequenceEdit::keySequenceChanged);
    times.setValue(time, QTime(7, 8, 9));
    dateTimes.setValue(dateTime, QDateTime(QDate(2011, 12, 13), QTime(14, 15, 16)));
    keys.setValue(key, QKeySequence("Alt+X"));
    chars.setValue(character, QChar('z'));
    for (QTimeEdit* e : timeEditors)
        EXPECT_EQ(e->time(), QTime(7, 8, 9));
    EXPECT_EQ(dateTimeEditors[0]->dateTime(), QDateTime(QDate(2011, 12, 13), QTime(14, 15, 16)));
    EXPECT_EQ(keyEditor->keySequence(), QKeySequence("Alt+X"));
    EXPECT_EQ(charEditor->value(), QChar('z'));
    EXPECT_EQ(log.take(), QStringList({"t changed", "dt changed", "k changed", "c changed"}));
    // Neither count can be negative, so a sum of zero proves that both editors stayed silent.
    EXPECT_EQ(charEdits.count() + keyEdits.count(), 0);

    // Editor edits reach the manager and the other editors.
    timeEditors[0]->setTime(QTime(10, 0, 0));
    EXPECT_EQ(times.value(time), QTime(10, 0, 0));
    EXPECT_EQ(timeEditors[1]->time(), QTime(10, 0, 0));
    dateTimeEditors[0]->setDateTime(QDateTime(QDate(2012, 1, 1), QTime(0, 0, 1)));
    EXPECT_EQ(dateTimes.value(dateTime), QDateTime(QDate(2012, 1, 1), QTime(0, 0, 1)));
}

TEST(CharEdit, PrintableKeysSetTheValueOnce)
{
    QtCharEdit edit;
    edit.setValue(QChar('b'));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QLineEdit* line = edit.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isReadOnly());
    EXPECT_EQ(line->text(), QStringLiteral("b"));
    // The spy is created after the initial "b" was set, so it counts just what follows.
    QSignalSpy changed(&edit, &QtCharEdit::valueChanged);

    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(line->text(), QStringLiteral("a"));
    // Pressing the same key again leaves the value as it is, so the count stays at one for two
    // presses.
    QTest::keyClick(&edit, Qt::Key_A);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QChar>(), QChar('a'));

    // None of these keys stands for a printable character, even though some, such as Return and
    // Tab, have a control code. The value must stay "a", and Backspace does not clear it.
    QTest::keyClick(&edit, Qt::Key_Shift);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_F1);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.value(), QChar('a'));
    EXPECT_EQ(changed.count(), 1);

    edit.setValue(QChar('x'));
    // A null character shows as empty text. Neither of these two calls emits valueChanged, which
    // is kept for input by the user.
    edit.setValue(QChar());
    EXPECT_EQ(line->text(), QString());
    EXPECT_EQ(changed.count(), 1);
}

TEST(CharEdit, TakesAKeyThatIsAWindowShortcut)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QtCharEdit(&window);
    auto* control = new QPushButton("control", &window);
    layout->addWidget(edit);
    layout->addWidget(control);
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_A), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&fired]() { ++fired; });
    window.show();
    QApplication::setActiveWindow(&window);
    // A shortcut of this kind fires in the active window alone. Without the wait, zero activations
    // below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy changed(edit, &QtCharEdit::valueChanged);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(edit->value(), QChar('a'));
    EXPECT_EQ(changed.count(), 1);

    // The counter-check: with the focus on a button, which has no use for the letter, the same key
    // does trigger the shortcut. So it was the character editor that kept it from firing before.
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(fired, 1);
}

TEST(CharEdit, ContextMenuClearsTheCharacter)
{
    QtCharPropertyManager manager;
    QtProperty* property = manager.addProperty("c");
    QtCharEditorFactory factory;
    ShownBrowser shown(&manager, &factory, property);
    QtCharEdit* edit = editorsIn<QtCharEdit>(shown.browser).value(0);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.browser));

    const ContextMenuSeen empty = openContextMenu(*edit, true);
    // Guards the at(0) and at(1) look-ups below. The clear entry and its separator come first,
    // followed by at least one more entry.
    ASSERT_GE(empty.texts.count(), 3);
    EXPECT_EQ(empty.texts.at(0), QStringLiteral("Clear Char"));
    EXPECT_TRUE(empty.separators.at(1));
    EXPECT_FALSE(empty.clearEnabled);
    EXPECT_FALSE(empty.anyShortcut);

    // Set before the trace is connected, so that the log holds the clearing and nothing else.
    manager.setValue(property, QChar('x'));
    SignalTrace log;
    log.on(&manager, &QtCharPropertyManager::valueChanged, "value");
    const ContextMenuSeen full = openContextMenu(*edit, true);
    EXPECT_TRUE(full.clearEnabled);
    EXPECT_TRUE(edit->findChild<QLineEdit*>()->text().isEmpty());
    // The clearing has to arrive in the manager too, as one change to a null character, and not
    // just empty the line edit.
    EXPECT_TRUE(manager.value(property).isNull());
    EXPECT_EQ(log.take(), QStringList({"c value null"}));
}
} // namespace
