/*
 * Keeps switches that can be on, off or unset and applies them to the message center: a channel
 * and an output that are both on are joined through the trace filter, and an unset switch leaves
 * the pipes as they are.
 */
#pragma once

// Debug-trace switches per channel, per output and per code-location key, kept in a QSettings
// store (group "MessageCenter").

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <map>

class QSettings;

namespace Velkor
{
class CMessageCenterChannels;
namespace MessageCenter
{
class CMessageFilterConditionalByMapValues;
}

class CApplicationMessageCenterTrace
{
public:
    explicit CApplicationMessageCenterTrace(CMessageCenterChannels& channels);

    void Refresh(boost::shared_ptr<QSettings> settings);
    void SaveSettings(boost::shared_ptr<QSettings> settings);
    void LoadSettings(boost::shared_ptr<QSettings> settings);

    void EnableDisableMessageCenterChannel(XString name, CBool value);
    void EnableDisableMessageCenterOutput(XString name, CBool value);
    void EnableDisableMessageCenterCondition(XString key, CBool value);
    void RefreshChannelsAndOutputs();
    void ResetFilters();
    void ResetChannels();
    void ResetOutputs();

    // An entry can be unset: names looked up during a refresh are listed too.
    const std::map<XString, CBool>& GetChannelSwitches() const { return m_channels; }
    const std::map<XString, CBool>& GetOutputSwitches() const { return m_outputs; }

private:
    CBool& Switch(std::map<XString, CBool>& switches, const XString& name);

    std::map<XString, CBool> m_channels;
    std::map<XString, CBool> m_outputs;
    // Held by reference, so the filter must outlive this object.
    MessageCenter::CMessageFilterConditionalByMapValues& m_traceFilter;
    // False while LoadSettings sets the switches one by one.
    bool m_refreshEnabled;
};

} // namespace Velkor
