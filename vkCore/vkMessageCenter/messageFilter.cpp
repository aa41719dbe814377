/*
 * Answers, for one message and one channel, whether a pipe may deliver. The conditional filters
 * first turn the function signature in the message's code location into a key such as
 * "/trace/A/B", then look for a switch from that level up to its parents. One of them searches its
 * own table under a lock, the other hands the key to a settings look-up. The default look-up is a
 * process-wide atomic pointer read at test time, so it may be installed after the filters that use
 * it were built.
 */
#include "vkCore/vkMessageCenter/messageFilter.h"

#include "vkCore/vkMessageCenter/messageCenter.h"

#include <atomic>
#include <string>

namespace Velkor
{
namespace MessageCenter
{

namespace
{

// The text before the last "/", or the null string when there is none.
XString BeforeLastSlash(const XString& key)
{
    const std::string text(key.GetString());
    const size_t slash = text.rfind('/');
    // Ends the parent walk of the table filter: "/trace/A" gives "/trace", and "/trace" gives the
    // empty text, which stops the loop just as the null string does.
    if (slash == std::string::npos)
        return String::NullString();
    return XString(text.substr(0, slash).c_str());
}

// The qualified function name of a signature with "::" written as "/".
std::string NamePath(const std::string& function)
{
    std::string name;
    const size_t paren = function.find('(');
    if (paren != std::string::npos)
    {
        // "void A::B::f(int)" is cut to "void A::B::f"; the text after the last blank, "A::B::f",
        // then becomes "A/B/f".
        const std::string head = function.substr(0, paren);
        const size_t blank = head.rfind(' ');
        if (blank != std::string::npos)
            name = head.substr(blank + 1);
    }
    // A signature without a parenthesis is taken whole.
    if (name.empty())
        name = function;
    std::string path;
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            path += '/';
            ++i;
        }
        else
            path += name[i];
    }
    return path;
}

std::atomic<TDefaultSettingsLookupFn> g_defaultSettingsLookup{nullptr};

} // namespace

bool CMessageFilterDirect::TestMessage(const IMessage& message, const IMessageChannel& channel) const
{
    return true;
}

XString CMessageFilterConditional::GetConfigurationGroupForClass(const IMessage& message, XString prefix) const
{
    const IMessageCodeLocation* located = dynamic_cast<const IMessageCodeLocation*>(&message);
    if (!located)
        return String::NullString();

    std::string group;
    const char* function = located->GetCodeLocation().function;
    if (function)
    {
        const std::string path = NamePath(function);
        const char* nullText = "(NULL)";
        // With the path "A/B/f" the groups are "/" for the root, "/A" for the top scope, "/A/B"
        // for the class and "/A/B/f" for the function. A path without a slash has no scope, so the
        // two middle types both give "/(NULL)".
        switch (m_conditionType)
        {
        case enmConditionRoot: group = "/"; break;
        case enmConditionTopScope:
        {
            const size_t slash = path.find('/');
            group = "/" + (slash == std::string::npos ? std::string(nullText) : path.substr(0, slash));
            break;
        }
        case enmConditionClass:
        {
            const size_t slash = path.rfind('/');
            group = "/" + (slash == std::string::npos ? std::string(nullText) : path.substr(0, slash));
            break;
        }
        case enmConditionFunction: group = "/" + path; break;
        default: break;
        }
    }
    // The prefix stands in front even when the message has no function: the key is then "/trace"
    // alone. With neither prefix nor function the key is empty, and both conditional filters
    // refuse the message.
    if (!prefix.IsNullOrEmpty())
        return XString(("/" + std::string(prefix.GetString()) + group).c_str());
    return XString(group.c_str());
}

CMessageFilterConditionalByMapValues::CMessageFilterConditionalByMapValues(TenmConditionType type,
                                                                           const XString& prefix)
    : CMessageFilterConditional(type), m_prefix(prefix)
{
}

void CMessageFilterConditionalByMapValues::ConfigureFilter(XString key, Velkor::CBool value)
{
    Velkor::Synchronization::CMutexLockGuard guard(m_tableLock);
    // Replaces an earlier switch of the same key. A null value makes the level undecided again, so
    // its parents answer.
    m_table[key] = value;
}

void CMessageFilterConditionalByMapValues::ClearFilters()
{
    Velkor::Synchronization::CMutexLockGuard guard(m_tableLock);
    m_table.clear();
}

std::map<XString, Velkor::CBool> CMessageFilterConditionalByMapValues::GetFilters() const
{
    Velkor::Synchronization::CMutexLockGuard guard(m_tableLock);
    return m_table;
}

bool CMessageFilterConditionalByMapValues::TestMessage(const IMessage& message, const IMessageChannel& channel) const
{
    // Without a prefix of its own the filter uses the channel's name, so one filter can serve
    // several channels with separate switches.
    XString key = GetConfigurationGroupForClass(message, m_prefix.IsNullOrEmpty() ? channel.GetName() : m_prefix);
    Velkor::Synchronization::CMutexLockGuard guard(m_tableLock);
    while (!key.IsNullOrEmpty())
    {
        auto it = m_table.find(key);
        // A key asked for the first time is entered with a null switch, so GetFilters also lists
        // levels that messages have touched but nobody has configured. This is why a const test
        // changes the table and needs the lock for the whole walk.
        if (it == m_table.end())
            it = m_table.emplace(key, Velkor::CBool()).first;
        // With "/trace/A" true and "/trace/A/B" false, a message keyed "/trace/A/B" stops at the
        // first level and is refused.
        if (!it->second.IsNull())
            return it->second.AsSafeBool();
        key = BeforeLastSlash(key);
    }
    return false;
}

void SetDefaultSettingsLookup(TDefaultSettingsLookupFn provider)
{
    g_defaultSettingsLookup = provider;
}

CMessageFilterConditionalBySettings::CMessageFilterConditionalBySettings(TenmConditionType type, const XString& name)
    : CMessageFilterConditional(type), m_settingsName(name), m_settings(nullptr)
{
}

CMessageFilterConditionalBySettings::CMessageFilterConditionalBySettings(ISettingsLookup& settings,
                                                                         TenmConditionType type, const XString& name)
    : CMessageFilterConditional(type), m_settingsName(name), m_settings(&settings)
{
}

ISettingsLookup* CMessageFilterConditionalBySettings::GetSettings() const
{
    if (m_settings)
        return m_settings;
    // The pointer is read once, so the null test and the call see the same function even if
    // another thread installs a new one in between.
    TDefaultSettingsLookupFn provider = g_defaultSettingsLookup;
    return provider ? provider() : nullptr;
}

bool CMessageFilterConditionalBySettings::TestMessage(const IMessage& message, const IMessageChannel& channel) const
{
    const XString& name = m_settingsName.IsNullOrEmpty() ? channel.GetName() : m_settingsName;
    XString key = GetConfigurationGroupForClass(message, name);
    if (key.IsNullOrEmpty())
        return false;
    ISettingsLookup* settings = GetSettings();
    if (!settings || !settings->HasStorage())
        return false;
    // The name serves twice, as the first level of the key and as the name of the value. When no
    // level is set the null string comes back, and false is passed as its fallback.
    return settings->GetValueHierarchical(key, name, 1, String::NullString()).AsBool(false);
}

} // namespace MessageCenter
} // namespace Velkor
