/*
 * Turns three-state switches into pipes between the message center's channels and outputs, with
 * the debug-trace filter in between. Setting a channel or output switch runs
 * RefreshChannelsAndOutputs, which compares all switches with the existing pipes; setting a
 * condition goes straight to the filter. SaveSettings and LoadSettings carry the same state to and
 * from the "MessageCenter" group, and Refresh does one after the other. An unset switch means
 * "leave alone", which is not the same as off.
 */
#include "vkApplication/vkApp/applicationMessageCenterTrace.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageFilter.h"
#include "vkCore/vkString/qtText.h"

#include <QSettings>

namespace Velkor
{
using namespace MessageCenter;

namespace
{
CMessageFilterConditionalByMapValues& TraceFilter(CMessageCenterChannels& channels)
{
    CMessageFilterConditionalByMapValues* filter =
        dynamic_cast<CMessageFilterConditionalByMapValues*>(&channels.GetFilterDebugTrace());
    // The cast gives null for a filter of another type, so the check has to come before the
    // dereference.
    VK_CHECK(filter != nullptr, "DebugTraceFilterType");
    return *filter;
}

// Empty or missing: not set; otherwise the text's boolean reading.
CBool ToTriState(const QString& text)
{
    if (text.isEmpty())
        return CBool();
    return CBool(String::FromQt(text).AsBool(false));
}

QString BoolText(const CBool& value)
{
    if (value.IsNull())
        return QString("(NULL)");
    return QString(value.AsBool() ? "true" : "false");
}
} // namespace

CApplicationMessageCenterTrace::CApplicationMessageCenterTrace(CMessageCenterChannels& channels)
    : m_traceFilter(TraceFilter(channels)), m_refreshEnabled(true)
{
}

CBool& CApplicationMessageCenterTrace::Switch(std::map<XString, CBool>& switches, const XString& name)
{
    // A name not seen before gets an unset entry, so even the lookups in RefreshChannelsAndOutputs
    // add to the maps.
    return switches[name];
}

void CApplicationMessageCenterTrace::Refresh(boost::shared_ptr<QSettings> settings)
{
    // Saving first lets the switches in memory win over stored ones: an unset entry removes its
    // stored value, and only names not yet in the maps take theirs from the store.
    SaveSettings(settings);
    LoadSettings(settings);
}

void CApplicationMessageCenterTrace::EnableDisableMessageCenterChannel(XString name, CBool value)
{
    Switch(m_channels, name) = value;
    RefreshChannelsAndOutputs();
}

void CApplicationMessageCenterTrace::EnableDisableMessageCenterOutput(XString name, CBool value)
{
    Switch(m_outputs, name) = value;
    RefreshChannelsAndOutputs();
}

void CApplicationMessageCenterTrace::EnableDisableMessageCenterCondition(XString key, CBool value)
{
    m_traceFilter.ConfigureFilter(key, value);
}

void CApplicationMessageCenterTrace::RefreshChannelsAndOutputs()
{
    if (!m_refreshEnabled)
        return;
    CMessageCenter& center = *vkGlobalMessageCenter();
    for (IMessageChannel* channel : center.GetChannels())
    {
        const CBool channelSwitch = Switch(m_channels, channel->GetName());
        // An unset channel keeps whatever pipes it has, including those made by file logging.
        if (channelSwitch.IsNull())
            continue;
        if (!channelSwitch.AsBool())
        {
            // For a channel that is off, the pipes through the trace filter go and the output
            // switches are not consulted.
            channel->DestroyPipe(m_traceFilter);
            continue;
        }
        for (IMessageOutput* output : center.GetOutputs())
        {
            const CBool outputSwitch = Switch(m_outputs, output->GetName());
            if (outputSwitch.IsNull())
                continue;
            if (outputSwitch.AsBool())
            {
                // A pipe is made only where none leads to this output yet, so repeated refreshes
                // don't add a second one.
                if (!channel->ExistsPipe(*output))
                    channel->CreatePipe(m_traceFilter, *output);
            }
            else
            {
                channel->DestroyPipe(*output);
            }
        }
    }
}

void CApplicationMessageCenterTrace::ResetFilters()
{
    m_traceFilter.ClearFilters();
}

void CApplicationMessageCenterTrace::ResetChannels()
{
    // The entries stay, now unset, so the next SaveSettings removes their stored values. No pipe
    // is touched, here or in ResetOutputs.
    for (auto& entry : m_channels)
        entry.second = CBool();
}

void CApplicationMessageCenterTrace::ResetOutputs()
{
    for (auto& entry : m_outputs)
        entry.second = CBool();
}

void CApplicationMessageCenterTrace::SaveSettings(boost::shared_ptr<QSettings> settings)
{
    settings->beginGroup("MessageCenter");
    auto saveSwitches = [&](const char* group, const std::map<XString, CBool>& switches) {
        settings->beginGroup(group);
        for (const auto& entry : switches)
        {
            if (entry.second.IsNull())
                settings->remove(String::ToQt(entry.first));
            else
                settings->setValue(String::ToQt(entry.first), BoolText(entry.second));
        }
        settings->endGroup();
    };
    saveSwitches("Channels", m_channels);
    saveSwitches("Outputs", m_outputs);
    settings->beginGroup("Classes");
    // An empty key removes everything in the current group, so conditions cleared from the filter
    // don't come back with the next load.
    settings->remove(QString());
    // QSettings reads "/" as a group separator, and childKeys would then not list the key. A key
    // "a/b" is therefore stored as "a::b" and turned back by LoadSettings.
    for (const auto& entry : m_traceFilter.GetFilters())
        settings->setValue(String::ToQt(entry.first).replace("/", "::"), BoolText(entry.second));
    settings->endGroup();
    settings->endGroup();
}

void CApplicationMessageCenterTrace::LoadSettings(boost::shared_ptr<QSettings> settings)
{
    // Each setter below would otherwise go through all channels and outputs; with the flag off the
    // pipes are worked out once, at the end.
    m_refreshEnabled = false;
    CMessageCenter& center = *vkGlobalMessageCenter();
    settings->beginGroup("MessageCenter");
    settings->beginGroup("Channels");
    // A channel without a stored value becomes unset, whatever its switch was before; the same
    // holds for the outputs below.
    for (IMessageChannel* channel : center.GetChannels())
        EnableDisableMessageCenterChannel(
            channel->GetName(), ToTriState(settings->value(String::ToQt(channel->GetName()), QString()).toString()));
    settings->endGroup();
    settings->beginGroup("Outputs");
    for (IMessageOutput* output : center.GetOutputs())
        EnableDisableMessageCenterOutput(
            output->GetName(), ToTriState(settings->value(String::ToQt(output->GetName()), QString()).toString()));
    settings->endGroup();
    settings->beginGroup("Classes");
    // Only stored keys are configured here, so a condition that the store lacks keeps its place in
    // the filter.
    for (const QString& key : settings->childKeys())
    {
        const QString value = settings->value(key).toString();
        QString filterKey = key;
        filterKey.replace("::", "/");
        EnableDisableMessageCenterCondition(String::FromQt(filterKey), value == "(NULL)" ? CBool() : ToTriState(value));
    }
    settings->endGroup();
    settings->endGroup();
    m_refreshEnabled = true;
    // The flag has to be true again by now, or this call would return at once and the loaded
    // switches would have no effect.
    RefreshChannelsAndOutputs();
}

} // namespace Velkor
