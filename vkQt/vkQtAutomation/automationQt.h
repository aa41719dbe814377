#pragma once

// Handles on Qt objects for test cases that drive a user interface from a thread of their own:
// children found by a path of object names, methods invoked by name on the object's thread,
// texts read there, and simulated key presses delivered by the test case's tester.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <QObject>
#include <QString>

#include <cstddef>

namespace Velkor
{
namespace QtExt
{

class CQtUxTestCase;

// The key of a character ('a' gives Key_A), 0 for a byte without a key.
Qt::Key AsciiToKey(char character);
// The character of a key (Key_A gives 'a'), 0 for a key without one.
char KeyToAscii(Qt::Key key);

class CAutomationQtObject
{
public:
    explicit CAutomationQtObject(QObject* object = nullptr) : m_object(object) {}

    QObject* GetObject() const { return m_object; }

    // The object at the end of a "/"-separated path of object names, each searched among all
    // descendants of the previous one and waited for up to the time-out (milliseconds) each.
    CAutomationQtObject WaitForChild(XString path, size_t timeout) const;
    // Returns once the object's thread has processed the events queued before the call.
    void WaitForEvents();

    // Invoke the named method, with wait true on the object's thread and waiting until it has
    // returned (at once when called on that thread); the result is Qt's flag of the invocation
    // (false for a missing method).
    bool Trigger(bool wait);
    bool SetFocus(bool wait);
    bool Clicked(bool wait);
    bool SetText(XString text, bool wait);
    bool SetCurrentIndex(int index, bool wait);

    // The Qt property "text", read on the object's thread; empty without one.
    XString GetText();
    void TakeScreenShot(CFilePath path);

protected:
    QObject* m_object;
};

// A handle bound to the test case that uses it: key presses go through its tester.
class CTesterAutomationQtObject : public CAutomationQtObject
{
public:
    enum KeyAction
    {
        Press = 0,
        Release = 1,
    };

    CTesterAutomationQtObject(QObject* object, CQtUxTestCase* testCase)
        : CAutomationQtObject(object), m_testCase(testCase)
    {
    }

    CTesterAutomationQtObject WaitForChild(XString path, size_t timeout) const;

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    void PressKey(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    void ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    void ReleaseKey(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    void ClickKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    void ClickKey(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    void ClickKeys(const XString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delay = 0);
    // The modifier key events around the key's own event, in the order a keyboard gives them.
    void SendKeyEvent(KeyAction action, Qt::Key key, Qt::KeyboardModifiers modifiers, int delay);
    // Sleeps the delay (at least 10 ms), then has the tester deliver one key event and waits for
    // it; the event is released once delivered. The result is Qt's flag of the invocation.
    bool SimulateEvent(bool press, int key, Qt::KeyboardModifiers modifiers, QString text, bool autoRepeat, int delay);

protected:
    CQtUxTestCase* m_testCase;
};

} // namespace QtExt
} // namespace Velkor
