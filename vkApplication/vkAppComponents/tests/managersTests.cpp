/*
 * Checks the events, actions and theme managers and the receivers that events are delivered to.
 * Managers are built on a container and find each other through it. Logging receivers write label,
 * mask and event name into a vector they can share, so comparing that vector shows which records
 * ran and in what order. Errors are compared by their full message, which makes the wording part
 * of the tested behaviour.
 */
#include "vkApplication/vkAppComponents/actionsManager.h"
#include "vkApplication/vkAppComponents/eventsManager.h"
#include "vkApplication/vkAppComponents/themeManager.h"
#include "testing/vkTestExceptions.h"
#include "vkApplication/vkAppComponents/tests/kitTestSupport.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace AppComponents;
using KitTest::Text;
using Velkor::DI::CContainer;
using VkTest::MessageOf;

namespace
{
// A receiver whose records write their mask and the event name into a shared log.
class CLoggingReceiver : public IEventReceiver
{
public:
    // The log is held by reference and has to outlive the receiver. The label tells receivers
    // apart that write to the same log.
    explicit CLoggingReceiver(std::vector<std::string>& log, const char* label = "",
                              EnmEventMode mode = enmEventModeDeliver)
        : IEventReceiver(mode), m_log(log), m_label(label)
    {
    }
    void Listen(const char* mask)
    {
        // Label "1" and mask "*" give "1*", and an event "E" is then logged as "1*:E". The text is
        // captured by value, so the callback does not depend on the mask pointer.
        const std::string entry = m_label + mask;
        AddEventCallbackWithEvent(
            mask, [this, entry](XEvent event) { m_log.push_back(entry + ":" + Text(event->GetEventName())); });
    }

    std::vector<std::string>& m_log;
    std::string m_label;
};
} // namespace

TEST(ComponentManagerBase, ResolvesOnceThroughTheParentAndRaisesUntilRegistered)
{
    CContainer application(CContainer::ConfigurationImmediate);
    CContainer components(application, CContainer::ConfigurationImmediate);
    CEventsManager events(components);
    // Built but not stored yet; the last part of the test needs the theme manager to be missing at
    // first.
    CThemeManager theme(components);
    application.Store<IEventsManager>(events);

    // Registered only in the application container: found through the parent.
    CActionsManager user(components);
    EXPECT_EQ(&events, &user.GetEventsManager());

    // The first look-up is kept: a registration replaced afterwards is not seen, so the second
    // call made no look-up of its own.
    CEventsManager other(components);
    components.Store<IEventsManager>(other);
    EXPECT_EQ(&events, &user.GetEventsManager());
    // A new manager has nothing kept, so it looks up now and finds the registration in its own
    // container before the parent's.
    CActionsManager fresh(components);
    EXPECT_EQ(&other, &fresh.GetEventsManager());

    // Registered nowhere: raises on first use and resolves once it is there.
    EXPECT_EQ("Can't find object [" + std::string(typeid(IThemeManager).name()) + "] in DependencyInjection container",
              MessageOf([&] { user.GetThemeManager(); }));
    // The same user object is asked again, so the failed look-up must not have been kept as a
    // result.
    components.Store<IThemeManager>(theme);
    EXPECT_EQ(&theme, &user.GetThemeManager());
}

TEST(ActionsManager, RegistersUnderShortUuidsAndRunsByUuid)
{
    CContainer container(CContainer::ConfigurationImmediate);
    CActionsManager actions(container);
    int runs = 0;
    const boost::function<void()> callback = [&runs] { ++runs; };
    // One callback registered twice has to give two separate actions.
    const XUuid first = actions.RegisterAction(callback);
    const XUuid second = actions.RegisterAction(callback);
    // The short form is 32 lower-case hexadecimal digits without dashes.
    const std::regex shortForm("[0-9a-f]{32}");
    EXPECT_TRUE(std::regex_match(Text(first), shortForm)) << Text(first);
    EXPECT_TRUE(std::regex_match(Text(second), shortForm)) << Text(second);
    EXPECT_NE(Text(first), Text(second));
    EXPECT_EQ(Text(first), Text(actions.GetActionByUuid(first).m_uuid));
    actions.RunAction(first);
    actions.RunAction(second);
    EXPECT_EQ(2, runs);

    // Unknown, empty and null UUIDs.
    EXPECT_EQ("Invalid uuid 0123456789abcdef0123456789abcdef",
              MessageOf([&] { actions.RunAction("0123456789abcdef0123456789abcdef"); }));
    EXPECT_EQ("Invalid uuid ", MessageOf([&] { actions.GetActionByUuid(XString("")); }));
    // The null string shows up as "(NULL)", which keeps it distinguishable from the empty one
    // above.
    EXPECT_EQ("Invalid uuid (NULL)", MessageOf([&] { actions.GetActionByUuid(String::NullString()); }));

    // An empty callback is accepted, fails when run and stays registered.
    const XUuid empty = actions.RegisterAction(boost::function<void()>());
    EXPECT_THROW(actions.RunAction(empty), boost::bad_function_call);
    EXPECT_TRUE(actions.GetActionByUuid(empty).m_callback.empty());
    // Still bad_function_call and not "Invalid uuid", so the failed run did not remove the action.
    EXPECT_THROW(actions.RunAction(empty), boost::bad_function_call);
}

TEST(EventReceiver, MasksMatchByWildcardWithoutCase)
{
    struct stCase
    {
        const char* mask;
        const char* name;
        bool matches;
    };
    // "*" also matches no characters, so "view*" accepts "view" and "*" accepts an empty name. "?"
    // needs exactly one character, so "?ab" refuses "ab". The first row differs in case as well.
    const stCase cases[] = {
        {"view*", "ViewActivated", true},
        {"view*", "view", true},
        {"view*", "vie", false},
        {"?ab", "Xab", true},
        {"?ab", "ab", false},
        {"*", "", true},
    };
    for (const stCase& entry : cases)
    {
        // A fresh log and receiver for each row, so the log size is 1 for a match and 0 otherwise.
        std::vector<std::string> log;
        CLoggingReceiver receiver(log);
        receiver.Listen(entry.mask);
        receiver.NotifyEventToCallbacks(XEvent(new CEvent(entry.name)));
        EXPECT_EQ(entry.matches ? 1u : 0u, log.size()) << entry.mask << " / " << entry.name;
    }
}

TEST(EventReceiver, MatchingRecordsRunInOrderAndModesHoldOrDrop)
{
    std::vector<std::string> log;
    CLoggingReceiver receiver(log);
    receiver.Listen("A*");
    receiver.Listen("*");
    int plain = 0;
    receiver.AddEventCallback("B", [&plain] { ++plain; });
    // This mask matches none of the events sent below, so the empty callback is not called.
    receiver.AddEventCallback("nothing set", boost::function<void()>());
    receiver.NotifyEventToCallbacks(XEvent(new CEvent("A")));
    EXPECT_EQ((std::vector<std::string>{"A*:A", "*:A"}), log);

    // Hold: the first event of each name, replayed in arrival order when delivering again.
    log.clear();
    receiver.SetPauseEventsHandling(enmEventModeHold);
    // The second "A" is not held because one is waiting already, which leaves two events for three
    // notifications.
    for (const char* name : {"A", "B", "A"})
        receiver.NotifyEventToCallbacks(XEvent(new CEvent(name)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(2u, receiver.GetHeldEventsCount());
    // Dropping keeps what is held.
    receiver.SetPauseEventsHandling(enmEventModeDrop);
    receiver.NotifyEventToCallbacks(XEvent(new CEvent("C")));
    EXPECT_EQ(2u, receiver.GetHeldEventsCount());
    receiver.SetPauseEventsHandling(enmEventModeDeliver);
    // The held "A" matches two records and the held "B" matches "*" and the counting callback. "C"
    // is absent because it arrived while dropping.
    EXPECT_EQ((std::vector<std::string>{"A*:A", "*:A", "*:B"}), log);
    EXPECT_EQ(1, plain);
    EXPECT_EQ(0u, receiver.GetHeldEventsCount());

    // Drop from the start: nothing delivered, nothing held.
    std::vector<std::string> dropLog;
    CLoggingReceiver dropping(dropLog, "", enmEventModeDrop);
    dropping.Listen("*");
    dropping.NotifyEventToCallbacks(XEvent(new CEvent("A")));
    dropping.SetPauseEventsHandling(enmEventModeDeliver);
    EXPECT_TRUE(dropLog.empty());
}

TEST(EventReceiver, ReplayThatThrowsKeepsTheHeldEvents)
{
    std::vector<std::string> log;
    CLoggingReceiver receiver(log, "", enmEventModeHold);
    // Added before "*", so "B" fails before the second record could log it.
    receiver.AddEventCallback("B", [] { throw std::runtime_error("B fails"); });
    receiver.Listen("*");
    receiver.NotifyEventToCallbacks(XEvent(new CEvent("A")));
    receiver.NotifyEventToCallbacks(XEvent(new CEvent("B")));
    EXPECT_THROW(receiver.SetPauseEventsHandling(enmEventModeDeliver), std::runtime_error);
    EXPECT_EQ(enmEventModeDeliver, receiver.GetEventsHandlingMode());
    // Both events are still held, "A" included, although the log shows that it was delivered. The
    // mode has changed as well, so the exception undoes neither.
    EXPECT_EQ(2u, receiver.GetHeldEventsCount());
    EXPECT_EQ((std::vector<std::string>{"*:A"}), log);
}

namespace
{
// An immediate container's events manager, and a log its receivers write.
class EventsManager : public ::testing::Test
{
protected:
    // Declared before the events manager, which is built on it. Receivers local to a test are
    // destroyed before these members, so the log outlives them.
    CContainer container{CContainer::ConfigurationImmediate};
    CEventsManager events{container};
    std::vector<std::string> log;
};
} // namespace

TEST_F(EventsManager, BroadcastsToRegisteredReceiversInOrder)
{
    // With no receiver registered the call has to pass quietly.
    events.Notify("nobody");

    CLoggingReceiver first(log, "1");
    CLoggingReceiver second(log, "2");
    first.Listen("*");
    second.Listen("*");
    events.RegisterEventReceiver(first);
    events.RegisterEventReceiver(second);
    // A second registration is a second entry, so this receiver is called twice for each event.
    events.RegisterEventReceiver(first);
    EXPECT_EQ(3u, events.GetRegisteredEventsCount());
    events.Notify("E");
    EXPECT_EQ((std::vector<std::string>{"1*:E", "2*:E", "1*:E"}), log);

    // Registered twice, unregistered once: stays once; an unknown one is ignored.
    events.UnregisterEventReceiver(first);
    CLoggingReceiver stranger(log, "x");
    events.UnregisterEventReceiver(stranger);
    log.clear();
    events.Notify("F");
    EXPECT_EQ((std::vector<std::string>{"2*:F", "1*:F"}), log);
}

TEST_F(EventsManager, ThrowingCallbackStopsOnlyThatNotification)
{
    CLoggingReceiver thrower(log, "t");
    // Added before "*", so the exception also prevents this receiver's own log entry for "boom".
    thrower.AddEventCallback("boom", [] { VK_THROW_EXCEPTION_MSG("callback failed"); });
    thrower.Listen("*");
    CLoggingReceiver after(log, "a");
    after.Listen("*");
    events.RegisterEventReceiver(thrower);
    events.RegisterEventReceiver(after);
    // The exception reaches the code that called Notify, and the receiver registered after the
    // thrower is not called.
    EXPECT_EQ("callback failed", MessageOf([&] { events.Notify("boom"); }));
    EXPECT_TRUE(log.empty());
    events.Notify("next");
    EXPECT_EQ((std::vector<std::string>{"t*:next", "a*:next"}), log);
}

TEST_F(EventsManager, ChangesMadeByCallbacksDuringANotification)
{
    CLoggingReceiver first(log, "1");
    CLoggingReceiver second(log, "2");
    CLoggingReceiver late(log, "3");
    late.Listen("*");
    second.Listen("*");
    // The first receiver unregisters the second, registers a third and adds a record of its
    // own: none of that takes part in the running notification.
    first.AddEventCallback("go", [&] {
        events.UnregisterEventReceiver(second);
        events.RegisterEventReceiver(late);
        first.Listen("*");
    });
    events.RegisterEventReceiver(first);
    events.RegisterEventReceiver(second);
    events.Notify("go");
    EXPECT_TRUE(log.empty());
    events.Notify("again");
    // "go" does not match this event. The first receiver logs through the record it added, the
    // late one takes part now, and the second is gone.
    EXPECT_EQ((std::vector<std::string>{"1*:again", "3*:again"}), log);
}

TEST(ThemeManager, ClearCacheAnyNumberOfTimes)
{
    CContainer container(CContainer::ConfigurationImmediate);
    CThemeManager theme(container);
    // Nothing has been loaded, so clearing has to work on an empty cache and again right after a
    // clear.
    for (int i = 0; i < 3; ++i)
        theme.ClearCache();
    EXPECT_EQ(0u, theme.GetCachedFilesCount());
    // Ties the name to its index, so that a change in the order of the table is noticed.
    EXPECT_STREQ("TransparentWhite", g_themeResourceKinds[12]);
}
