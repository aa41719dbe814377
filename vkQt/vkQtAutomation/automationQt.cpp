/*
 * Lets code on a worker thread drive Qt objects that live on another thread. Searches, property
 * reads and waiting invocations are carried to the object's thread and block the caller, so that
 * thread must be processing events or the call does not return. Key presses take a longer path:
 * characters become Qt keys, modifiers become key events of their own, and the events go one by
 * one to the tester that owns the test case. Handles hold plain pointers and own nothing, so
 * keeping the target alive is up to the caller.
 */
#include "vkQt/vkQtAutomation/automationQt.h"

#include "vkQt/vkQtAutomation/uxTestCase.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <iterator>
#include <memory>
#include <utility>

namespace Velkor
{
namespace QtExt
{

namespace
{
// Runs the function on the object's thread: at once on that thread, else through a blocking
// invocation there, so that what it reads cannot change under it.
template <class TFunction>
void RunOnObjectThread(QObject* object, TFunction function)
{
    // A null object has no thread to go to, so the function runs here and must check for null
    // itself, as the lambdas in FindDescendant and GetText do.
    if (!object || object->thread() == QThread::currentThread())
    {
        function();
        return;
    }
    // Blocking also keeps the caller's locals alive, which the functions capture by reference to
    // hand back their results.
    QMetaObject::invokeMethod(object, std::move(function), Qt::BlockingQueuedConnection);
}

// Gives null both for a name that is not there yet and for a null parent, so WaitForChild treats
// the two alike and keeps polling.
QObject* FindDescendant(QObject* parent, const QString& name)
{
    QObject* found = nullptr;
    RunOnObjectThread(parent, [parent, &name, &found] {
        if (parent)
            found = parent->findChild<QObject*>(name, Qt::FindChildrenRecursively);
    });
    return found;
}

// A blocking call waits for the target's thread; made on that thread itself it would wait for
// itself forever, so there the call is direct, which has returned as well once it returns.
Qt::ConnectionType BlockingType(const QObject* target)
{
    return target->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
}

// Both forms dereference or rely on a live target, so callers test the pointer first. Without
// wait, Qt chooses: direct on the target's own thread, queued from any other, where the caller
// goes on before the method has run.
Qt::ConnectionType InvocationType(const QObject* target, bool wait)
{
    return wait ? BlockingType(target) : Qt::AutoConnection;
}

// Cumulative masks: each holds the modifiers already down at one stage of the press order.
const Qt::KeyboardModifiers c_shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers c_shiftControl = Qt::ShiftModifier | Qt::ControlModifier;
const Qt::KeyboardModifiers c_shiftControlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The modifier keys in the order they go down (and up in the reverse order), with the modifiers
// held before each goes down and while it is down.
struct stModifierKey
{
    // SendKeyEvent tests this flag against the requested modifiers to decide whether the row takes
    // part.
    Qt::KeyboardModifier modifier;
    Qt::Key key;
    Qt::KeyboardModifiers heldBefore;
    Qt::KeyboardModifiers heldWith;
};
// Row order is the press order, and the masks depend on it: a row moved elsewhere would report
// modifiers that are not yet down.
const stModifierKey c_modifierKeys[] = {
    {Qt::ShiftModifier, Qt::Key_Shift, Qt::NoModifier, c_shift},
    {Qt::ControlModifier, Qt::Key_Control, c_shift, c_shiftControl},
    {Qt::AltModifier, Qt::Key_Alt, c_shiftControl, c_shiftControlAlt},
    // The meta key goes up with every modifier the event holds.
    {Qt::MetaModifier, Qt::Key_Meta, c_shiftControlAlt, Qt::KeyboardModifiers(QFlag(~0))},
};
} // namespace

// Works on Latin-1 codes, which Qt's key values share for the printable ranges; letters have one
// key for both cases, so the case of the input is lost.
Qt::Key AsciiToKey(char character)
{
    // Where char is signed, a byte such as 0xE5 would be negative and match none of the cases or
    // ranges below.
    const unsigned char code = static_cast<unsigned char>(character);
    switch (code)
    {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0B: return Qt::Key_Backtab;
    case 0x0D: return Qt::Key_Return;
    case 0x13: return Qt::Key_Up;
    case 0x15: return Qt::Key_Down;
    case 0x1B: return Qt::Key_Escape;
    case 0xE5: return Qt::Key_Aring;
    case 0xE6: return Qt::Key_AE;
    case 0xF7: return Qt::Key_division;
    case 0xF8: return Qt::Key_Ooblique;
    case 0xFF: return Qt::Key_ydiaeresis;
    default: break;
    }
    // 0x61 to 0x7A is left out because the lower-case letters need shifting to their upper-case
    // key: 'c' is 0x63 and becomes 0x43, Key_C.
    if ((code >= 0x20 && code <= 0x60) || (code >= 0x7B && code <= 0x7E) || (code >= 0xA0 && code <= 0xDF))
        return static_cast<Qt::Key>(code);
    if (code >= 'a' && code <= 'z')
        return static_cast<Qt::Key>(code - 'a' + 'A');
    return static_cast<Qt::Key>(0);
}

// Not an exact inverse of AsciiToKey: 'A' comes back as 'a', and the up and down arrows, reached
// from 0x13 and 0x15, have no character.
char KeyToAscii(Qt::Key key)
{
    const int code = static_cast<int>(key);
    // The first range stops at 0x40, just before Key_A, so that letters reach the lower-case
    // conversion.
    if ((code >= 0x20 && code <= 0x40) || (code >= 0x5B && code <= 0x60) || (code >= 0x7B && code <= 0x7E))
        return static_cast<char>(code);
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return static_cast<char>(code - Qt::Key_A + 'a');
    switch (code)
    {
    // Key_Aring, Key_AE and Key_Ooblique lie within 0xA0 to 0xDF, so they must be handled before
    // that range is: Key_Aring is 0xC5 and gives 0xE5, where the range would give 0xC5.
    case Qt::Key_Aring: return static_cast<char>(0xE5);
    case Qt::Key_AE: return static_cast<char>(0xE6);
    case Qt::Key_Ooblique: return static_cast<char>(0xF8);
    case Qt::Key_division: return static_cast<char>(0xF7);
    case Qt::Key_ydiaeresis: return static_cast<char>(0xFF);
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backtab: return 11;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: break;
    }
    if (code >= 0xA0 && code <= 0xDF)
        return static_cast<char>(code);
    return 0;
}

// Each element starts its own clock, so a path of three names may take up to three time-outs. An
// empty path has no elements and gives the handle's own object.
CAutomationQtObject CAutomationQtObject::WaitForChild(XString path, size_t timeout) const
{
    CStringTokenizer elements(path.GetString(), "/", nullptr, true);
    QObject* current = m_object;
    for (unsigned long i = 0; i < elements.GetItemsCount(); ++i)
    {
        const XString element = elements.GetItem(i, "");
        const QString name = element.AsQString(true);
        const unsigned long long start = CTimeHelper::GetTickCount64();
        QObject* found = nullptr;
        // The search comes before the time check, so an object already present is found even with
        // a time-out of 0.
        while (!(found = FindDescendant(current, name)))
        {
            // The tick count is divided down from nanoseconds to whole milliseconds.
            const unsigned long long elapsed = (CTimeHelper::GetTickCount64() - start) / 1000000ULL;
            // The limit must be exceeded, not just reached: with a time-out of 0, a first miss
            // within the same millisecond still gets a second search after the sleep.
            if (elapsed > timeout)
                VK_THROW_EXCEPTION_MSG("Can't find child in path [%s] when searching for [%s]", path, element);
            CTimeHelper::Sleep(50);
        }
        current = found;
    }
    return CAutomationQtObject(current);
}

// Works by queueing a blocking call behind the events already posted. On the object's own thread
// the call runs at once and nothing queued is processed.
void CAutomationQtObject::WaitForEvents()
{
    QObject* object = m_object;
    if (!object)
        return;
    // The name is read and the notification sent on the object's thread.
    RunOnObjectThread(object, [object] {
        // Listeners of the signal are notified although the name is unchanged.
        QMetaObject::invokeMethod(object, "objectNameChanged", Qt::DirectConnection,
                                  Q_ARG(QString, object->objectName()));
    });
}

bool CAutomationQtObject::Trigger(bool wait)
{
    return m_object && QMetaObject::invokeMethod(m_object, "trigger", InvocationType(m_object, wait));
}

bool CAutomationQtObject::SetFocus(bool wait)
{
    return m_object && QMetaObject::invokeMethod(m_object, "setFocus", InvocationType(m_object, wait));
}

// In Qt's buttons clicked is a signal, so invoking it emits the signal to its listeners without
// going through a mouse press.
bool CAutomationQtObject::Clicked(bool wait)
{
    return m_object && QMetaObject::invokeMethod(m_object, "clicked", InvocationType(m_object, wait));
}

// The temporary text may be passed without waiting, since a queued invocation keeps its own copy
// of the arguments.
bool CAutomationQtObject::SetText(XString text, bool wait)
{
    return m_object && QMetaObject::invokeMethod(m_object, "setText", InvocationType(m_object, wait),
                                                 Q_ARG(QString, text.AsQString()));
}

bool CAutomationQtObject::SetCurrentIndex(int index, bool wait)
{
    return m_object &&
           QMetaObject::invokeMethod(m_object, "setCurrentIndex", InvocationType(m_object, wait), Q_ARG(int, index));
}

XString CAutomationQtObject::GetText()
{
    QObject* object = m_object;
    QString text;
    RunOnObjectThread(object, [object, &text] {
        if (object)
            text = object->property("text").toString();
    });
    return XString::FromQString(text);
}

void CAutomationQtObject::TakeScreenShot(CFilePath) {}

// Rewraps the found object with the test case, without which the result could not send keys.
CTesterAutomationQtObject CTesterAutomationQtObject::WaitForChild(XString path, size_t timeout) const
{
    return CTesterAutomationQtObject(CAutomationQtObject::WaitForChild(path, timeout).GetObject(), m_testCase);
}

void CTesterAutomationQtObject::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int delay)
{
    SendKeyEvent(Press, key, modifiers, delay);
}

void CTesterAutomationQtObject::PressKey(char character, Qt::KeyboardModifiers modifiers, int delay)
{
    SendKeyEvent(Press, AsciiToKey(character), modifiers, delay);
}

void CTesterAutomationQtObject::ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int delay)
{
    SendKeyEvent(Release, key, modifiers, delay);
}

void CTesterAutomationQtObject::ReleaseKey(char character, Qt::KeyboardModifiers modifiers, int delay)
{
    SendKeyEvent(Release, AsciiToKey(character), modifiers, delay);
}

void CTesterAutomationQtObject::ClickKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int delay)
{
    // A widget that its own press destroys gets no release.
    QPointer<QWidget> widget = qobject_cast<QWidget*>(m_object);
    const bool isWidget = !widget.isNull();
    SendKeyEvent(Press, key, modifiers, delay);
    if (isWidget && widget)
        SendKeyEvent(Release, key, modifiers, delay);
}

void CTesterAutomationQtObject::ClickKey(char character, Qt::KeyboardModifiers modifiers, int delay)
{
    ClickKey(AsciiToKey(character), modifiers, delay);
}

// Goes byte by byte, and each byte is a full click with its modifiers pressed and released again,
// so even without modifiers it takes at least 20 ms.
void CTesterAutomationQtObject::ClickKeys(const XString& text, Qt::KeyboardModifiers modifiers, int delay)
{
    const char* bytes = text.GetString();
    const size_t length = text.GetLength();
    for (size_t i = 0; i < length; ++i)
        ClickKey(bytes[i], modifiers, delay);
}

void CTesterAutomationQtObject::SendKeyEvent(KeyAction action, Qt::Key key, Qt::KeyboardModifiers modifiers, int delay)
{
    const char character = KeyToAscii(key);
    // A key without a character, such as an arrow, carries empty text. Shift does not alter the
    // text: Key_X with Shift still gives "x".
    const QString text = character ? QString(QChar::fromLatin1(character)) : QString();
    if (action == Press)
    {
        // Shift and Control with Key_X send Shift with no modifiers, Control with Shift, then
        // Key_X with both. Each event sleeps for itself, so this press takes at least 30 ms.
        for (const stModifierKey& held : c_modifierKeys)
            if (modifiers & held.modifier)
                SimulateEvent(true, held.key, modifiers & held.heldBefore, QString(), false, delay);
        SimulateEvent(true, key, modifiers, text, false, delay);
    }
    else if (action == Release)
    {
        // The key goes up first, while its modifiers still count as held.
        SimulateEvent(false, key, modifiers, text, false, delay);
        for (auto held = std::rbegin(c_modifierKeys); held != std::rend(c_modifierKeys); ++held)
            if (modifiers & held->modifier)
                SimulateEvent(false, held->key, modifiers & held->heldWith, QString(), false, delay);
    }
}

bool CTesterAutomationQtObject::SimulateEvent(bool press, int key, Qt::KeyboardModifiers modifiers, QString text,
                                              bool autoRepeat, int delay)
{
    // Compared as a signed number before the cast, so a negative delay becomes 10 rather than a
    // huge wait.
    CTimeHelper::Sleep(static_cast<unsigned long>(delay < 10 ? 10 : delay));
    // The cast gives null for a null object too, so an empty handle fails with the same message as
    // a non-widget.
    QWidget* widget = qobject_cast<QWidget*>(m_object);
    if (!widget)
        VK_THROW_EXCEPTION_MSG("Can't call PressKey on non-widget object");
    // Delivered synchronously by the tester, so the event is released here once it has been.
    std::unique_ptr<QKeyEvent> event(
        new QKeyEvent(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text, autoRepeat, 1));
    if (!m_testCase)
        VK_THROW_EXCEPTION_MSG("Integrity error, missing owner tester");
    CQtUxTester& tester = m_testCase->GetOwnerTester();
    // The invocation has to finish before this returns, as the event is destroyed on leaving; a
    // queued call would be left with a dangling pointer.
    return QMetaObject::invokeMethod(&tester, "SendEvent", BlockingType(&tester), Q_ARG(QWidget*, widget),
                                     Q_ARG(QEvent*, event.get()));
}

} // namespace QtExt
} // namespace Velkor
