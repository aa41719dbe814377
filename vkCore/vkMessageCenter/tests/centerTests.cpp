/*
 * Checks the message center and its simple channels on local objects, without the global center.
 * The tests cover alias look-up, how pipes make a channel active and deliver, and who deletes
 * what. The rule they rest on is that a component registered by pointer belongs to the center,
 * while one registered by reference stays with the caller. CCountedOutput makes that visible by
 * counting its living objects in g_alive, which is back at zero after each test that uses it.
 */
#include "vkCore/vkMessageCenter/messageCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

using namespace Velkor::MessageCenter;

namespace
{
using VkTest::MessageOf;

using VkTest::S;

using VkTest::Null;

// Lets nothing through.
class CBlockAll : public IMessageFilter
{
public:
    bool TestMessage(const IMessage&, const IMessageChannel&) const override { return false; }
};

// Counts the filters and outputs alive.
int g_alive = 0;
class CCountedOutput : public CMessageOutputStringBuffer
{
public:
    // The count changes in this class alone, so g_alive tells whether the center has deleted an
    // output it was given by pointer.
    CCountedOutput() { ++g_alive; }
    ~CCountedOutput() override { --g_alive; }
};

} // namespace

TEST(MessageCenter, FilterAndOutputAliasesIgnoreCase)
{
    CMessageCenter center;
    center.RegisterFilter(new CMessageFilterDirect(), XString("direct"));
    auto* second = new CMessageFilterDirect();
    EXPECT_EQ("Filter with alias [Direct] already exists",
              MessageOf([&] { center.RegisterFilter(second, XString("Direct")); }));
    delete second; // a failed registration leaves the object with the caller

    CMessageFilterDirect anonymous1, anonymous2;
    // Two filters may both be registered under the null alias: it takes no part in the duplicate
    // test, and the look-up below cannot find them by it.
    EXPECT_EQ(&anonymous1, &center.RegisterFilter(anonymous1, Null()));
    center.RegisterFilter(anonymous2, Null());
    EXPECT_EQ("Unknown filter with alias [(NULL)]", MessageOf([&] { center.GetFilter(Null()); }));
    EXPECT_EQ("Unknown filter with alias [none]", MessageOf([&] { center.GetFilter(XString("none")); }));

    CMessageOutputStdConsole console(false);
    center.RegisterOutput(console, XString("stdConsole"));
    // The look-up ignores case, but the name keeps the spelling used at registration.
    EXPECT_EQ(&console, &center.GetOutput(XString("STDCONSOLE")));
    EXPECT_EQ("stdConsole", S(console.GetName()));
    EXPECT_TRUE(center.ExistsOutput(XString("stdconsole")));
    EXPECT_EQ("Unknown output with alias [x]", MessageOf([&] { center.GetOutput(XString("x")); }));

    CMessageOutputStdConsole other(false);
    EXPECT_EQ("Output with alias [StdConsole] already exists",
              MessageOf([&] { center.RegisterOutput(other, XString("StdConsole")); }));
    EXPECT_EQ("StdConsole", S(other.GetName())) << "the name is set before the test";
}

TEST(MessageCenter, UnknownChannelGivesAFreshUnregisteredChannel)
{
    CMessageCenter center;
    // Each request for an unknown alias makes another channel, so two callers asking for "nowhere"
    // do not share pipes.
    IMessageChannel& a = center.GetChannel(XString("nowhere"));
    IMessageChannel& b = center.GetChannel(XString("nowhere"));
    EXPECT_NE(&a, &b);
    EXPECT_EQ("nowhere", S(a.GetName()));
    EXPECT_FALSE(center.ExistsChannel(XString("nowhere")));
    EXPECT_EQ(&b, &center.GetChannel(Null())) << "the null alias finds the newest";
    CMessageString message(XString("t"), XString(""));
    // Both ways of sending accept an unknown alias without raising, and neither registers a
    // channel for it.
    center.SendMessage(XString("nowhere"), message);
    center.SendMessageIfChannelExists(XString("nowhere"), message);
    EXPECT_FALSE(center.ExistsChannel(XString("nowhere")));
}

TEST(MessageCenter, PipesDecideActivityAndDelivery)
{
    CMessageChannelSimple channel(XString("c"));
    CMessageOutputStringBuffer first, second;
    CBlockAll block;
    CMessageFilterDirect direct;
    CMessageString message(XString("m"), XString(""));
    EXPECT_FALSE(channel.m_active);

    // A pipe may be made from an output alone, without naming a filter. The first pipe turns
    // m_active on, and removing the last one turns it off.
    channel.CreatePipe(first);
    EXPECT_TRUE(channel.m_active);
    EXPECT_TRUE(channel.ExistsPipe(first));
    channel.DestroyPipe(first);
    EXPECT_FALSE(channel.m_active);
    channel.WriteMessage(message);
    EXPECT_EQ("", S(first.GetBuffer()));

    channel.CreatePipe(direct, first);
    channel.CreatePipe(direct, first);
    channel.WriteMessage(message);
    EXPECT_EQ("mm", S(first.GetBuffer())) << "an equal pipe twice writes twice";
    // One call removes both equal pipes, not just the one added last.
    channel.DestroyPipe(direct, first);
    EXPECT_FALSE(channel.ExistsPipe(first));
    EXPECT_FALSE(channel.m_active);

    // A filter decides for its own pipe alone: the blocked buffer stays at "mm" while the other
    // one receives "m".
    channel.CreatePipe(block, first);
    channel.CreatePipe(direct, second);
    channel.WriteMessage(message);
    EXPECT_EQ("mm", S(first.GetBuffer()));
    EXPECT_EQ("m", S(second.GetBuffer()));
    EXPECT_TRUE(channel.ExistsPipe(block));
    EXPECT_TRUE(channel.ExistsPipe(block, first));
    EXPECT_FALSE(channel.ExistsPipe(block, second));

    // Muting stops delivery but keeps the pipes, so the second buffer stays at "m".
    channel.m_muted = true;
    channel.WriteMessage(message);
    EXPECT_EQ("m", S(second.GetBuffer()));
    channel.m_muted = false;

    // Naming just the filter removes the pipe it is part of. The direct pipe to the second buffer
    // remains and keeps the channel active.
    channel.DestroyPipe(block);
    EXPECT_TRUE(channel.m_active);
    // The channel is declared before the buffers and filters and so is destroyed after them;
    // without pipes it no longer refers to any of them.
    channel.DestroyPipes();
    EXPECT_FALSE(channel.m_active);
}

TEST(MessageCenter, ReleaseOutputLeavesEveryRegisteredChannel)
{
    CMessageCenter center;
    CMessageChannelSimple a(XString("a")), b(XString("b"));
    center.RegisterChannel(a, XString("chan"));
    center.RegisterChannel(b, XString("CHAN")); // replaces the alias entry, a stays registered
    EXPECT_EQ(&b, &center.GetChannel(XString("chan")));

    CMessageOutputStringBuffer output;
    center.RegisterOutput(output, XString("buf"));
    a.CreatePipe(output);
    b.CreatePipe(output);
    // Channel "a" can no longer be reached by its alias, yet the release must detach it too. A
    // search through the aliases alone would miss it and leave a pipe to the released output.
    center.ReleaseOutput(output);
    EXPECT_FALSE(a.ExistsPipe(output));
    EXPECT_FALSE(b.ExistsPipe(output));
    EXPECT_FALSE(a.m_active);
    EXPECT_FALSE(center.ExistsOutput(XString("buf")));
    center.RegisterOutput(output, XString("buf")); // the object lives on and registers again
    EXPECT_TRUE(center.ExistsOutput(XString("buf")));

    auto* owned = new CCountedOutput();
    center.RegisterOutput(owned, XString("owned"));
    a.CreatePipe(*owned);
    EXPECT_EQ(1, g_alive);
    // From here on "owned" points to a deleted object, so the remaining checks look at the count
    // and the channel.
    center.ReleaseOutput(*owned);
    EXPECT_EQ(0, g_alive) << "an output registered by pointer is deleted on release";
    EXPECT_FALSE(a.m_active);
}

// A channel that outlives the center must not reach the outputs the center deleted.
TEST(MessageCenter, DestructionDetachesPipesBeforeDeletingComponents)
{
    // These three live outside the inner block, so they are still there when the center has been
    // destroyed.
    CMessageChannelSimple survivor(XString("survivor"));
    CMessageChannelSimple unregistered(XString("unregistered"));
    CMessageOutputStringBuffer kept;
    {
        CMessageCenter center;
        center.RegisterChannel(survivor, XString("survivor"));
        IMessageFilter& filter = center.RegisterFilter(new CMessageFilterDirect(), XString("f"));
        IMessageOutput& output = center.RegisterOutput(new CCountedOutput(), XString("o"));
        center.RegisterOutput(kept, XString("kept"));
        survivor.CreatePipe(filter, output);
        // The unregistered channel gets three pipes: one with an owned filter, one to an owned
        // output, and one to "kept" alone. Just the last has no part that the center deletes.
        unregistered.CreatePipe(filter, kept);
        unregistered.CreatePipe(output);
        unregistered.CreatePipe(kept);
        EXPECT_EQ(1, g_alive);
    }
    EXPECT_EQ(0, g_alive);
    // The survivor's one pipe was made of two owned components, so nothing is left to keep it
    // active.
    EXPECT_FALSE(survivor.m_active);
    CMessageString message(XString("late"), XString(""));
    survivor.WriteMessage(message); // reaches nothing
    // The channel the center never knew keeps only the pipe of components it did not own.
    EXPECT_TRUE(unregistered.m_active);
    unregistered.WriteMessage(message);
    // A single "late" also shows that the pipe through the deleted filter is gone; had it stayed
    // and delivered, the text would be "latelate".
    EXPECT_EQ("late", S(kept.GetBuffer()));
}
