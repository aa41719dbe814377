#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageComponent.h"
#include "vkCore/vkMessageCenter/messageFilter.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>

#include <map>
#include <set>

#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include <vector>

namespace Velkor
{

namespace MessageCenter
{

// A named stream of messages with pipes (filter, output). The two flags are plain data so
// that a trace site can test them without a call.
class IMessageChannel : public IMessageComponentBase
{
public:
    explicit IMessageChannel(const XString& name) : IMessageComponentBase(name) {}

    virtual void WriteMessage(const IMessage& message) const = 0;
    virtual void CreatePipe(IMessageOutput& output) = 0;
    virtual void CreatePipe(IMessageFilter& filter, IMessageOutput& output) = 0;
    virtual void DestroyPipe(IMessageFilter& filter, IMessageOutput& output) = 0;
    virtual void DestroyPipe(IMessageFilter& filter) = 0;
    virtual void DestroyPipe(IMessageOutput& output) = 0;
    virtual void DestroyPipes() = 0;
    virtual bool ExistsPipe(IMessageFilter& filter, IMessageOutput& output) = 0;
    virtual bool ExistsPipe(IMessageFilter& filter) = 0;
    virtual bool ExistsPipe(IMessageOutput& output) = 0;

    bool m_active = false;
    bool m_muted = false;
};

class CMessageCenter;

class CMessageChannelSimple : public IMessageChannel
{
public:
    explicit CMessageChannelSimple(XString name);
    ~CMessageChannelSimple() override;

    void WriteMessage(const IMessage& message) const override;
    void CreatePipe(IMessageOutput& output) override;
    void CreatePipe(IMessageFilter& filter, IMessageOutput& output) override;
    void DestroyPipe(IMessageFilter& filter, IMessageOutput& output) override;
    void DestroyPipe(IMessageFilter& filter) override;
    void DestroyPipe(IMessageOutput& output) override;
    void DestroyPipes() override;
    bool ExistsPipe(IMessageFilter& filter, IMessageOutput& output) override;
    bool ExistsPipe(IMessageFilter& filter) override;
    bool ExistsPipe(IMessageOutput& output) override;

    // A null argument matches every pipe on its side.
    void DestroyPipeHelper(IMessageFilter* filter, IMessageOutput* output);
    bool ExistsPipeHelper(IMessageFilter* filter, IMessageOutput* output) const;

private:
    friend class CMessageCenter;
    // Removes every pipe whose filter or output is one of the given components.
    void DetachComponents(const std::set<const void*>& components);

    struct stPipe
    {
        IMessageFilter* filter;
        IMessageOutput* output;
    };
    std::vector<stPipe> m_pipes;
};

// The registry of channels, filters and outputs.
class CMessageCenter
{
public:
    CMessageCenter() = default;
    VK_NO_COPY(CMessageCenter);
    // Takes every pipe out of the registered channels before the components go, so that a
    // later write to a channel that outlives the center reaches nothing.
    ~CMessageCenter();

    IMessageFilter& RegisterFilter(IMessageFilter* filter, XString alias);
    IMessageFilter& RegisterFilter(IMessageFilter& filter, XString alias);
    IMessageFilter& GetFilter(XString alias);

    IMessageOutput& RegisterOutput(IMessageOutput* output, XString alias);
    IMessageOutput& RegisterOutput(IMessageOutput& output, XString alias);
    IMessageOutput& GetOutput(XString alias);
    bool ExistsOutput(XString alias);
    void ReleaseOutput(IMessageOutput& output);

    IMessageChannel& RegisterChannel(IMessageChannel* channel, XString alias);
    IMessageChannel& RegisterChannel(IMessageChannel& channel, XString alias);
    IMessageChannel& GetChannel(XString alias);
    bool ExistsChannel(XString alias);

    // The registered channels and outputs, in alias order.
    std::vector<IMessageChannel*> GetChannels() const;
    std::vector<IMessageOutput*> GetOutputs() const;
    void SendMessage(XString alias, IMessage& message);
    void SendMessageIfChannelExists(XString alias, IMessage& message);

private:
    IMessageFilter& AddFilter(const boost::shared_ptr<IMessageFilter>& filter, const XString& alias);
    IMessageOutput& AddOutput(const boost::shared_ptr<IMessageOutput>& output, const XString& alias);
    IMessageChannel& AddChannel(const boost::shared_ptr<IMessageChannel>& channel, const XString& alias);

    template <class T>
    using TOwnerSet = std::set<boost::shared_ptr<T>, boost::owner_less<boost::shared_ptr<T>>>;

    TOwnerSet<IMessageFilter> m_filters;
    TOwnerSet<IMessageOutput> m_outputs;
    TOwnerSet<IMessageChannel> m_channels;
    std::map<XString, IMessageFilter*, String::CLessNoCase> m_filterAliases;
    std::map<XString, IMessageOutput*, String::CLessNoCase> m_outputAliases;
    std::map<XString, IMessageChannel*, String::CLessNoCase> m_channelAliases;
};

} // namespace MessageCenter
} // namespace Velkor

// The one message center of the process.
Velkor::MessageCenter::CMessageCenter* vkGlobalMessageCenter();
