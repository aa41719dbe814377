#pragma once

// The items and texts of the progress channel, recorded while the recorder lives.

#include "testing/vkTestChannelCapture.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include <string>
#include <vector>

namespace XmlSerializationTest
{
class CProgressRecorder : public VkTest::CChannelTexts
{
public:
    CProgressRecorder() : CChannelTexts(Velkor::MessageCenter::g_channelProgress) {}

    // The texts of the item, in order; with no item, every entry as "item: text".
    std::vector<std::string> Texts(const std::string& item) const
    {
        std::vector<std::string> texts;
        for (const auto& entry : Entries())
            if (item.empty() || entry.first == item)
                texts.push_back(item.empty() ? entry.first + ": " + entry.second : entry.second);
        return texts;
    }
};
} // namespace XmlSerializationTest
