// "MessageCenter" writes UTF-8 to the channels, naming the tool as the location.

#include "vkQt/vkQtScript/vkCoreBindings/tests/bindingsTestSupport.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BindingsTest;

namespace
{
// Opening the pipe in the constructor and destroying it in the destructor ties the capture to a
// scope. The channel is not owned and must outlive this object.
class CCapture : public Velkor::MessageCenter::IMessageOutput
{
public:
    explicit CCapture(Velkor::MessageCenter::IMessageChannel* channel) : IMessageOutput(true), m_channel(channel)
    {
        m_channel->CreatePipe(*this);
    }
    ~CCapture() override { m_channel->DestroyPipe(*this); }
    std::vector<std::string> texts;

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        // A null text is stored as an empty string, since building a std::string from a null
        // pointer is undefined.
        const XString text = message.GetText();
        texts.push_back(text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength()));
    }

private:
    Velkor::MessageCenter::IMessageChannel* m_channel;
};
} // namespace

TEST(ScriptMessageCenterTools, TraceAndMessageWriteUtf8Lines)
{
    stEngine script;
    {
        CCapture trace(Velkor::MessageCenter::g_channelTrace);
        CCapture message(Velkor::MessageCenter::g_channelMessage);
        const bool traceActive = Velkor::IsChannelActive(Velkor::MessageCenter::g_channelTrace);
        script.Run("MessageCenter.Trace('Entity Příliš'); MessageCenter.Message('Ελληνικά 日本');"
                   " MessageCenter.ProgressSetMessage('status', 'ok')");
        // The trace text is compared only if the trace channel reported itself active; the message
        // check below runs in either case.
        if (traceActive)
        {
            EXPECT_EQ(trace.texts, std::vector<std::string>{"Entity Příliš\n"});
        }
        // The whole vector is compared, so the progress call must add nothing to the message
        // channel. The script passes no line end, yet the captured text has one.
        EXPECT_EQ(message.texts, std::vector<std::string>{"Ελληνικά 日本\n"});
    }
}
