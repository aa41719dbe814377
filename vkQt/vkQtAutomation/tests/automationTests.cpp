/*
 * Tests the handles against real widgets on the Qt application's thread. Most bodies run as test
 * cases on a tester's pool thread and call back into the widgets, while the test's own thread
 * stays in RunToCompletion processing the events those calls need. Bodies write their results to
 * locals of the test, which are checked after completion. The helper classes record what arrives
 * and on which thread, and the last test also makes calls directly on the widgets' thread, where
 * they run at once.
 */
#include "vkQt/vkQtAutomation/automationQt.h"
#include "vkQt/vkQtAutomation/uxTestCase.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include "testing/vkQtTestApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Velkor::QtExt;

namespace
{
::testing::Environment* const g_qtEnvironment = VkTest::AddQtApplication<QApplication>("vkQtAutomation_tests", true);

// A test case whose body is a function of the test, run on the tester's pool thread; what the
// body throws is kept for the test to read.
class CFunctionTestCase : public CQtUxTestCase
{
public:
    explicit CFunctionTestCase(std::function<void(CFunctionTestCase&)> body) : m_body(std::move(body)) {}
    // The exception is rethrown after its message is noted, so the tester still sees the case
    // fail. Exceptions of other types pass through and leave m_failure empty.
    void RunTest() override
    {
        m_bodyThread = QThread::currentThread();
        try
        {
            m_body(*this);
        }
        catch (const Velkor::CException& e)
        {
            m_failure = e.GetMessage().GetString();
            throw;
        }
    }

    // Usually captures locals of the test by reference, so those must outlive the run.
    std::function<void(CFunctionTestCase&)> m_body;
    std::string m_failure;
    // Stays null until the body has started.
    QThread* m_bodyThread = nullptr;
};

// Runs the test cases on a tester of this thread and processes events until all have completed.
void RunToCompletion(CQtUxTester& tester, const std::vector<boost::shared_ptr<CFunctionTestCase>>& testCases)
{
    // All cases are started before any is waited for.
    for (const auto& testCase : testCases)
        tester.Run(testCase);
    // The wait must process events rather than merely sleep: the bodies block on this thread for
    // each search, invocation and key, and neither side would get on otherwise.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tester.GetCompleted().size() == testCases.size(); }, 10000));
    EXPECT_TRUE(tester.GetRunning().empty());
}

// A "text" property that notes the thread it is read on.
class CTextSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    // Being const, as a property getter usually is, it can note the thread only in a mutable
    // member.
    QString text() const
    {
        m_readThread = QThread::currentThread();
        return "from source";
    }
    mutable QThread* m_readThread = nullptr;
};

// A small dialog: a line edit "name" and a combo box "choice" inside a widget "form", a button
// "ok", an action and a text source.
struct stDialog
{
    // Every object hangs below the dialog, which deletes them all. The line edit and combo box sit
    // one level deeper, so both a path through "form" and a search straight from the dialog can
    // reach them.
    stDialog()
    {
        dialog.setObjectName("dialog");
        form = new QWidget(&dialog);
        form->setObjectName("form");
        name = new QLineEdit(form);
        name->setObjectName("name");
        ok = new QPushButton("OK", &dialog);
        ok->setObjectName("ok");
        choice = new QComboBox(form);
        choice->setObjectName("choice");
        choice->addItems({"zero", "one", "two"});
        action = new QAction(&dialog);
        action->setObjectName("action");
        QObject::connect(action, &QAction::triggered, [this] { ++triggers; });
        source = new CTextSource;
        source->setObjectName("source");
        source->setParent(&dialog);
        // Connected without a context object, the lambda runs on whichever thread emits the
        // signal, so clickThread shows where the invocation really took place.
        QObject::connect(ok, &QPushButton::clicked, [this] {
            ++clicks;
            clickThread = QThread::currentThread();
        });
    }

    QDialog dialog;
    // Plain pointers for the tests' use; the dialog's object tree owns what they point to.
    QWidget* form;
    QLineEdit* name;
    QPushButton* ok;
    QComboBox* choice;
    QAction* action;
    CTextSource* source;
    int clicks = 0;
    int triggers = 0;
    QThread* clickThread = nullptr;
};

// Records the key events it receives.
class CKeyRecorder : public QWidget
{
public:
    struct stKey
    {
        bool press;
        int key;
        int modifiers;
        std::string text;
        bool operator==(const stKey& o) const
        {
            return press == o.press && key == o.key && modifiers == o.modifiers && text == o.text;
        }
    };

    // Lost with the recorder, so a test whose widget deletes itself must look at m_destroyed
    // instead.
    std::vector<stKey> m_keys;
    bool m_deleteOnPress = false;
    // Points to a flag outside the recorder that can still be read after the destructor has set
    // it.
    bool* m_destroyed = nullptr;

    ~CKeyRecorder() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

protected:
    // Recording comes first because the members are gone after the delete, which is the last thing
    // done here.
    void keyPressEvent(QKeyEvent* event) override
    {
        Record(true, event);
        if (m_deleteOnPress)
            delete this;
    }
    void keyReleaseEvent(QKeyEvent* event) override { Record(false, event); }

private:
    void Record(bool press, QKeyEvent* event)
    {
        // QKeyEvent's own modifiers() adjusts the value for modifier keys: a Shift press sent with
        // no modifiers would read as Shift. The base class version gives what was actually sent.
        m_keys.push_back(
            {press, event->key(), static_cast<int>(event->QInputEvent::modifiers()), event->text().toStdString()});
    }
};

// Lets a failed comparison print the key readably: a Shift press shows as "down 1000020 mods 0
// []". The stream is put back to decimal for what follows.
std::ostream& operator<<(std::ostream& out, const CKeyRecorder::stKey& k)
{
    return out << (k.press ? "down " : "up ") << std::hex << k.key << " mods " << k.modifiers << std::dec << " ["
               << k.text << "]";
}
} // namespace

// Checks both conversions at the ends of their ranges and just outside them.
TEST(UiAutomation, CharactersAndKeys)
{
    struct stCase
    {
        int character;
        int key;
    };
    // 0x7F, 0x9F and 0xE0 lie directly beside accepted ranges, and 0xFE lies between two single
    // cases, so a range widened by one would show up here.
    const stCase toKey[] = {
        {' ', Qt::Key_Space},
        {'0', Qt::Key_0},
        {'A', Qt::Key_A},
        {'a', Qt::Key_A},
        {'z', Qt::Key_Z},
        {'`', Qt::Key_QuoteLeft},
        {'{', Qt::Key_BraceLeft},
        {'~', Qt::Key_AsciiTilde},
        {0x08, Qt::Key_Backspace},
        {0x09, Qt::Key_Tab},
        {0x0B, Qt::Key_Backtab},
        {0x0D, Qt::Key_Return},
        {0x13, Qt::Key_Up},
        {0x15, Qt::Key_Down},
        {0x1B, Qt::Key_Escape},
        {0xA0, 0xA0},
        {0xDF, 0xDF},
        {0xE5, Qt::Key_Aring},
        {0xE6, Qt::Key_AE},
        {0xF7, Qt::Key_division},
        {0xF8, Qt::Key_Ooblique},
        {0xFF, Qt::Key_ydiaeresis},
        {0x0A, 0},
        {0x00, 0},
        {0x7F, 0},
        {0x9F, 0},
        {0xE0, 0},
        {0xFE, 0},
    };
    // Characters are kept as int in the table so that the codes above 0x7F stay positive; the cast
    // makes the byte that is passed.
    for (const stCase& c : toKey)
        EXPECT_EQ(AsciiToKey(static_cast<char>(c.character)), c.key) << std::hex << c.character;

    struct stKeyCase
    {
        int key;
        int character;
    };
    // '@' and '[' enclose the upper-case letters and must come back unchanged, while the letters
    // come back in lower case. Enter and Return share 13, and the arrows have no character.
    const stKeyCase toCharacter[] = {
        {Qt::Key_Space, ' '},
        {Qt::Key_At, '@'},
        {Qt::Key_A, 'a'},
        {Qt::Key_Z, 'z'},
        {Qt::Key_BracketLeft, '['},
        {Qt::Key_QuoteLeft, '`'},
        {Qt::Key_AsciiTilde, '~'},
        {0xA0, 0xA0},
        {Qt::Key_Aring, 0xE5},
        {Qt::Key_AE, 0xE6},
        {Qt::Key_Ooblique, 0xF8},
        {Qt::Key_division, 0xF7},
        {Qt::Key_ydiaeresis, 0xFF},
        {Qt::Key_Escape, 27},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 11},
        {Qt::Key_Backspace, 8},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Up, 0},
        {Qt::Key_Down, 0},
        {Qt::Key_F1, 0},
        {0x7F, 0},
        {0xE0, 0},
    };
    // Converted through unsigned char because 0xE5 in a signed char would compare as -27 instead
    // of 229.
    for (const stKeyCase& c : toCharacter)
        EXPECT_EQ(static_cast<unsigned char>(KeyToAscii(static_cast<Qt::Key>(c.key))), c.character)
            << std::hex << c.key;
}

// Goes through each kind of access from a pool thread: search, named invocation, typing and
// property read.
TEST(UiAutomation, TestCaseOnAPoolThreadDrivesADialog)
{
    stDialog ui;
    std::string typed;
    // The starting values here are the opposite of what is expected, so a body that never got to a
    // step cannot pass its check.
    std::string formText = "unset";
    bool focusInvoked = false;
    bool missingMethod = true;
    bool clicked = false;
    bool indexSet = false;
    bool triggered = false;
    std::string sourceText;
    QObject* emptyPath = nullptr;
    auto testCase = boost::make_shared<CFunctionTestCase>([&](CFunctionTestCase& self) {
        CTesterAutomationQtObject root(&ui.dialog, &self);
        // An empty path gives back the root itself, with no search and no wait.
        emptyPath = root.WaitForChild("", 0).GetObject();
        CTesterAutomationQtObject name = root.WaitForChild("form/name", 1000);
        name.SetText("name ", true);
        // setText leaves the cursor at the end, so the typed keys append. 'A' maps to Key_A, whose
        // text is "a", giving "name ab1".
        name.ClickKeys("Ab1");
        typed = name.GetText().GetString();
        // A plain QWidget has no text property, so this reads as an empty string.
        formText = root.WaitForChild("form", 0).GetText().GetString();
        focusInvoked = name.SetFocus(true);
        // A line edit has no trigger method, so Qt reports the invocation as failed; nothing is
        // thrown.
        missingMethod = name.Trigger(true);
        clicked = root.WaitForChild("ok", 1000).Clicked(true);
        indexSet = root.WaitForChild("choice", 0).SetCurrentIndex(2, true);
        triggered = root.WaitForChild("action", 0).Trigger(true);
        sourceText = root.WaitForChild("source", 0).GetText().GetString();
    });
    CQtUxTester tester;
    RunToCompletion(tester, {testCase});

    EXPECT_TRUE(testCase->m_succeeded) << testCase->m_failure;
    EXPECT_NE(testCase->m_bodyThread, QThread::currentThread());
    EXPECT_EQ(emptyPath, &ui.dialog);
    EXPECT_EQ(typed, "name ab1");
    EXPECT_EQ(ui.name->text().toStdString(), "name ab1");
    EXPECT_EQ(formText, "");
    EXPECT_TRUE(focusInvoked);
    EXPECT_FALSE(missingMethod);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(ui.clicks, 1);
    // The click came from the pool thread, yet its handler ran here, on the dialog's thread.
    EXPECT_EQ(ui.clickThread, QThread::currentThread());
    EXPECT_TRUE(indexSet);
    EXPECT_EQ(ui.choice->currentIndex(), 2);
    EXPECT_TRUE(triggered);
    EXPECT_EQ(ui.triggers, 1);
    // The property is read on the object's thread, not on the body's.
    EXPECT_EQ(sourceText, "from source");
    EXPECT_EQ(ui.source->m_readThread, QThread::currentThread());
    ASSERT_EQ(tester.GetCompleted().size(), 1u);
    EXPECT_EQ(tester.GetCompleted().front(), testCase);
}

// One case finds an object that appears during the wait, the other runs into its time-out.
TEST(UiAutomation, WaitingForChildrenThatAppearLateOrNever)
{
    stDialog ui;
    // The late child is created on this thread while the body polls for it, below a box of the
    // form rather than directly below the form.
    QTimer::singleShot(150, &ui.dialog, [&ui] {
        // Box, line edit and name are set up in one callback on the thread that also runs the
        // searches, so no search can meet the line edit before it has its name.
        auto* box = new QWidget(ui.form);
        auto* late = new QLineEdit(box);
        late->setObjectName("late");
    });
    std::string lateText = "unset";
    bool queued = false;
    long long waitedMs = 0;
    auto found = boost::make_shared<CFunctionTestCase>([&](CFunctionTestCase& self) {
        CTesterAutomationQtObject root(&ui.dialog, &self);
        // "form" is there from the start, so the waiting happens on "late", which is found as a
        // grandchild of the form.
        CTesterAutomationQtObject late = root.WaitForChild("form/late", 5000);
        // From the pool thread this only queues the call, so true means it was accepted, not that
        // the text is set.
        queued = late.SetText("queued", false);
        // Its blocking call lines up behind the queued setText, so the text is in place when it
        // returns.
        late.WaitForEvents();
        lateText = late.GetText().GetString();
    });
    auto missing = boost::make_shared<CFunctionTestCase>([&](CFunctionTestCase& self) {
        const unsigned long long start = Velkor::CTimeHelper::GetTickCount64();
        try
        {
            // "form" is found at once; the 100 ms are spent on "none", polled about every 50 ms.
            CTesterAutomationQtObject(&ui.dialog, &self).WaitForChild("form/none", 100);
        }
        catch (...)
        {
            waitedMs = static_cast<long long>((Velkor::CTimeHelper::GetTickCount64() - start) / 1000000ULL);
            // Passed on so that RunTest can note the message and the case ends as failed.
            throw;
        }
    });
    CQtUxTester tester;
    RunToCompletion(tester, {found, missing});

    EXPECT_TRUE(found->m_succeeded) << found->m_failure;
    EXPECT_TRUE(queued);
    EXPECT_EQ(lateText, "queued");
    EXPECT_FALSE(missing->m_succeeded);
    // The message gives the whole path as well as the element at which the search stopped.
    EXPECT_EQ(missing->m_failure, "Can't find child in path [form/none] when searching for [none]");
    // The search gives up once more than 100 ms have passed; the upper limit leaves room for the
    // last sleep and a busy machine.
    EXPECT_GE(waitedMs, 100);
    EXPECT_LT(waitedMs, 2000);
}

// Compares the complete sequence of events, so a missing, extra or misplaced modifier fails it.
TEST(UiAutomation, ModifiersAroundAKeyInTheirOrder)
{
    using K = CKeyRecorder::stKey;
    const int shift = Qt::ShiftModifier;
    const int control = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int meta = Qt::MetaModifier;
    // Has no modifier key of its own in the sender's table, so it brings no extra events and shows
    // up just in the modifiers of others.
    const int keypad = Qt::KeypadModifier;
    CKeyRecorder recorder;
    long long pressMs = 0;
    auto testCase = boost::make_shared<CFunctionTestCase>([&](CFunctionTestCase& self) {
        CTesterAutomationQtObject keys(&recorder, &self);
        // Press and release are sent separately here, and their six events must mirror each other.
        keys.PressKey(Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier);
        keys.ReleaseKey(Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier);
        keys.ClickKey(Qt::Key_5, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                                     Qt::KeypadModifier);
        // 0x0A has no key, and the click is still delivered, as a press and a release with key 0
        // and empty text.
        keys.ClickKey('\n');
        const unsigned long long start = Velkor::CTimeHelper::GetTickCount64();
        keys.PressKey(Qt::Key_Up, Qt::NoModifier, 0);
        pressMs = static_cast<long long>((Velkor::CTimeHelper::GetTickCount64() - start) / 1000000ULL);
    });
    CQtUxTester tester;
    RunToCompletion(tester, {testCase});
    ASSERT_TRUE(testCase->m_succeeded) << testCase->m_failure;

    const int all = shift | control | alt | meta | keypad;
    // Going down, each modifier reports those before it; going up, it still includes itself. The
    // keypad flag appears on Key_5 and on the release of Meta, whose mask lets every modifier
    // through, but not on Shift, Control or Alt.
    const std::vector<K> expected = {
        {true, Qt::Key_Shift, 0, ""},
        {true, Qt::Key_Control, shift, ""},
        {true, Qt::Key_X, shift | control, "x"},
        {false, Qt::Key_X, shift | control, "x"},
        {false, Qt::Key_Control, shift | control, ""},
        {false, Qt::Key_Shift, shift, ""},
        {true, Qt::Key_Shift, 0, ""},
        {true, Qt::Key_Control, shift, ""},
        {true, Qt::Key_Alt, shift | control, ""},
        {true, Qt::Key_Meta, shift | control | alt, ""},
        {true, Qt::Key_5, all, "5"},
        {false, Qt::Key_5, all, "5"},
        {false, Qt::Key_Meta, all, ""},
        {false, Qt::Key_Alt, shift | control | alt, ""},
        {false, Qt::Key_Control, shift | control, ""},
        {false, Qt::Key_Shift, shift, ""},
        {true, 0, 0, ""},
        {false, 0, 0, ""},
        {true, Qt::Key_Up, 0, ""},
    };
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(recorder.m_keys.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(recorder.m_keys[i], expected[i]) << i;
    // Even without a delay each event waits 10 ms first.
    EXPECT_GE(pressMs, 10);
}

// Covers handles that cannot send keys, a widget that disappears between press and release, and
// calls made on the widgets' own thread.
TEST(UiAutomation, KeyFailuresAndAWidgetDestroyedByItsPress)
{
    // Both failures are raised before anything is delivered, so they are met on this thread.
    QObject plain;
    CKeyRecorder orphanTarget;
    struct stCase
    {
        CTesterAutomationQtObject handle;
        const char* message;
    };
    // Never given to a tester, so it has no owner and asking for one raises the error expected
    // below.
    CFunctionTestCase neverRun([](CFunctionTestCase&) {});
    // The widget check comes before the one for the tester, so the first two fail on their object
    // although their test case has no tester either.
    const stCase cases[] = {
        {CTesterAutomationQtObject(&plain, &neverRun), "Can't call PressKey on non-widget object"},
        {CTesterAutomationQtObject(nullptr, &neverRun), "Can't call PressKey on non-widget object"},
        {CTesterAutomationQtObject(&orphanTarget, &neverRun), "Integrity error, missing owner tester"},
        {CTesterAutomationQtObject(&orphanTarget, nullptr), "Integrity error, missing owner tester"},
    };
    for (const stCase& c : cases)
    {
        // The table is const and sending a key is not, so the call is made on a copy of the
        // handle.
        CTesterAutomationQtObject handle = c.handle;
        try
        {
            // A release without modifiers leads to a single event, so the exception comes from
            // that one.
            handle.ReleaseKey('a');
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ(std::string(e.GetMessage().GetString()), c.message);
        }
    }
    EXPECT_TRUE(orphanTarget.m_keys.empty());

    bool destroyed = false;
    // Allocated on the heap because the widget deletes itself on the press.
    auto* doomed = new CKeyRecorder;
    doomed->m_deleteOnPress = true;
    doomed->m_destroyed = &destroyed;
    auto testCase = boost::make_shared<CFunctionTestCase>(
        [doomed](CFunctionTestCase& self) { CTesterAutomationQtObject(doomed, &self).ClickKey('q'); });
    CQtUxTester tester;
    RunToCompletion(tester, {testCase});
    EXPECT_TRUE(testCase->m_succeeded) << testCase->m_failure;
    // Together with the case's success, this shows that the click ended after the press without
    // sending a release to the deleted widget.
    EXPECT_TRUE(destroyed);

    // On the tester's own thread a blocking call would wait for itself: keys and invocations made
    // there run at once.
    CKeyRecorder sameThread;
    // The test case has already run, so it has an owner, and that tester lives on this thread.
    CTesterAutomationQtObject handle(&sameThread, testCase.get());
    handle.ClickKey('a');
    // The press and the release have both arrived without any events being processed in between.
    ASSERT_EQ(sameThread.m_keys.size(), 2u);
    EXPECT_EQ(sameThread.m_keys[0].text, "a");
    QLineEdit line;
    CAutomationQtObject lineHandle(&line);
    EXPECT_TRUE(lineHandle.SetText("direct", true));
    EXPECT_EQ(line.text().toStdString(), "direct");
    lineHandle.WaitForEvents();
    // A line edit has no clicked method, so the direct call also reports false.
    EXPECT_FALSE(lineHandle.Clicked(true));

    // A posted event belongs to the queue, which delivers and releases it.
    CKeyRecorder target;
    // The queue takes the event over, so it is made with new and not deleted here, unlike the
    // simulated keys, whose sender keeps ownership.
    tester.PostEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p"));
    // Posting does not deliver by itself; the recorder gets the key when events are processed
    // below.
    EXPECT_TRUE(target.m_keys.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(target.m_keys.size(), 1u);
    EXPECT_EQ(target.m_keys[0].text, "p");
}

#include "automationTests.moc"
