#pragma once

// The categories and texts of a message channel's messages, recorded while the capture lives. Needs the message
// center (vkMessageCenter) linked into the test program.

#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <mutex>
#include <string>
#include <utility>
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
        std::vector<std::string> texts;
        for (const auto& entry : m_entries)
            texts.push_back(entry.second);
        return texts;
    }
    // The category and the text of every message, in order.
    std::vector<std::pair<std::string, std::string>> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_entries;
    }

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const XString category = message.GetCategory();
        const XString text = message.GetText();
        m_entries.emplace_back(category.IsNull() ? std::string()
                                                 : std::string(category.GetString(), category.GetLength()),
                               std::string(text.GetString(), text.GetLength()));
    }

private:
    Velkor::MessageCenter::IMessageChannel* m_channel;
    mutable std::mutex m_lock;
    std::vector<std::pair<std::string, std::string>> m_entries;
};
} // namespace VkTest
