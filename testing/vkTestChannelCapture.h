#pragma once

// The texts of a message channel's messages, recorded while the capture lives. Needs the message
// center (vkMessageCenter) linked into the test program.

#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <mutex>
#include <string>
#include <vector>

namespace VkTest
{
class CChannelTexts : public Velkor::MessageCenter::IMessageOutput
{
public:
    explicit CChannelTexts(Velkor::MessageCenter::IMessageChannel* channel) : IMessageOutput(true), m_channel(channel)
    {
        m_channel->CreatePipe(*this);
    }
    ~CChannelTexts() override { m_channel->DestroyPipe(*this); }

    std::vector<std::string> Texts() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts;
    }

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const XString text = message.GetText();
        m_texts.emplace_back(text.GetString(), text.GetLength());
    }

private:
    Velkor::MessageCenter::IMessageChannel* m_channel;
    mutable std::mutex m_lock;
    std::vector<std::string> m_texts;
};
} // namespace VkTest
