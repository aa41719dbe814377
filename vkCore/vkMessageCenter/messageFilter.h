#pragma once

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageComponent.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <map>

namespace Velkor
{
namespace MessageCenter
{

class IMessageChannel;

// Decides whether a message goes on to the output of a pipe.
class IMessageFilter : public IMessageComponentBase
{
public:
    virtual bool TestMessage(const IMessage& message, const IMessageChannel& channel) const = 0;
};

// Lets every message through.
class CMessageFilterDirect : public IMessageFilter
{
public:
    bool TestMessage(const IMessage& message, const IMessageChannel& channel) const override;
};

enum TenmConditionType : int
{
    enmConditionRoot = 0,
    enmConditionTopScope = 1,
    enmConditionClass = 2,
    enmConditionFunction = 3,
};

// A filter that answers by a configuration key derived from the message's code location.
class CMessageFilterConditional : public IMessageFilter
{
public:
    explicit CMessageFilterConditional(TenmConditionType type) : m_conditionType(type) {}

    // "/prefix" followed by the group of the message's function (see TenmConditionType);
    // the null string for a message without a code location.
    XString GetConfigurationGroupForClass(const IMessage& message, XString prefix) const;

    TenmConditionType GetConditionType() const { return m_conditionType; }

private:
    TenmConditionType m_conditionType;
};

// Answers by a table of keys filled at run time; the most specific configured level wins.
// The table is guarded by the filter's own lock, so messages may be tested on any thread.
class CMessageFilterConditionalByMapValues : public CMessageFilterConditional
{
public:
    CMessageFilterConditionalByMapValues(TenmConditionType type, const XString& prefix);

    void ConfigureFilter(XString key, Velkor::CBool value);
    void ClearFilters();
    // A copy of the keys with their switches, in key order.
    std::map<XString, Velkor::CBool> GetFilters() const;
    bool TestMessage(const IMessage& message, const IMessageChannel& channel) const override;

private:
    mutable std::map<XString, Velkor::CBool> m_table;
    XString m_prefix;
    mutable Velkor::Synchronization::CMutexLock m_tableLock;
};

// The settings look-up the settings filter answers by.
class ISettingsLookup
{
public:
    virtual ~ISettingsLookup() = default;
    virtual bool HasStorage() const = 0;
    // The value of "<level>/<name>" for the key and each of its parent levels, the deepest
    // level that is set winning (priority 1); the default when none is set.
    virtual XString GetValueHierarchical(const XString& key, const XString& name, int priority,
                                         const XString& defaultValue) = 0;
};

// The look-up that settings filters built without one use; the settings module installs it.
// Until then such filters answer false.
typedef ISettingsLookup* (*TDefaultSettingsLookupFn)();
void SetDefaultSettingsLookup(TDefaultSettingsLookupFn provider);

// Answers by a boolean setting found hierarchically for the message's key.
class CMessageFilterConditionalBySettings : public CMessageFilterConditional
{
public:
    CMessageFilterConditionalBySettings(TenmConditionType type, const XString& name);
    CMessageFilterConditionalBySettings(ISettingsLookup& settings, TenmConditionType type, const XString& name);

    bool TestMessage(const IMessage& message, const IMessageChannel& channel) const override;

private:
    ISettingsLookup* GetSettings() const;

    XString m_settingsName;
    ISettingsLookup* m_settings; // null: the installed default look-up
};

} // namespace MessageCenter
} // namespace Velkor
