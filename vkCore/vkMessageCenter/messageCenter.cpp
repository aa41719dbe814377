/*
 * Routes messages from named channels to outputs and keeps the registry of channels, filters and
 * outputs. A channel holds pipes, each a pair of plain pointers, and passes a message to the
 * output of every pipe whose filter accepts it. The center stores components in shared pointers,
 * and a special deleter marks those registered by reference, which it does not own. As pipes do
 * not keep their components alive, the center's destructor first takes them out of the channels,
 * which it finds through a process-wide list of live channels.
 */
#include "vkCore/vkMessageCenter/messageCenter.h"

#include "vkCore/vkExceptions/exception.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Velkor
{
namespace MessageCenter
{

namespace
{

// The direct filter of CreatePipe(output), shared by the whole process.
IMessageFilter& SharedDirectFilter()
{
    // Every pipe made without a filter holds the address of this one object. It is in no center's
    // registry, so no alias leads to it.
    static CMessageFilterDirect filter;
    return filter;
}

// Every live simple channel, so that a center that goes away can take its components out of
// channels it never registered. Never destroyed: channels may outlive every other static.
struct stLiveChannels
{
    std::mutex mutex;
    std::set<CMessageChannelSimple*> channels;
};

stLiveChannels& LiveChannels()
{
    static stLiveChannels* live = new stLiveChannels();
    return *live;
}

// Tells the two ways of registering apart. A component registered by reference carries a
// KeepAliveDeallocator, so get_deleter finds one; a component registered by pointer has the
// default deleter, and the null result means that the center deletes it.
template <class T>
bool IsOwned(const boost::shared_ptr<T>& component)
{
    return boost::get_deleter<KeepAliveDeallocator>(component) == nullptr;
}

} // namespace

// ---- CMessageChannelSimple ----------------------------------------------------------------

CMessageChannelSimple::CMessageChannelSimple(XString name) : IMessageChannel(name)
{
    stLiveChannels& live = LiveChannels();
    std::lock_guard<std::mutex> guard(live.mutex);
    live.channels.insert(this);
}

// Leaves the live list before the pipes are cleared. A center's destructor holds the same mutex
// while it walks the list, so it either finishes with this channel first or no longer finds it.
CMessageChannelSimple::~CMessageChannelSimple()
{
    {
        stLiveChannels& live = LiveChannels();
        std::lock_guard<std::mutex> guard(live.mutex);
        live.channels.erase(this);
    }
    m_active = false;
    m_pipes.clear();
}

void CMessageChannelSimple::DetachComponents(const std::set<const void*>& components)
{
    m_pipes.erase(std::remove_if(m_pipes.begin(), m_pipes.end(),
                                 [&](const stPipe& pipe) {
                                     return components.count(pipe.filter) || components.count(pipe.output);
                                 }),
                  m_pipes.end());
    // m_active mirrors whether there are pipes, as trace sites read the flag directly; whatever
    // changes m_pipes must set it again.
    m_active = !m_pipes.empty();
}

void CMessageChannelSimple::WriteMessage(const IMessage& message) const
{
    if (!m_active || m_muted)
        return;
    // Each pipe is judged on its own, so an output that stands in two accepting pipes gets the
    // message twice.
    for (const stPipe& pipe : m_pipes)
    {
        if (pipe.filter->TestMessage(message, *this))
            pipe.output->WriteMessage(message, *this);
    }
}

void CMessageChannelSimple::CreatePipe(IMessageOutput& output)
{
    CreatePipe(SharedDirectFilter(), output);
}

// Stores addresses only: the filter and the output must live until the pipe is destroyed. The same
// pair may be added twice and then makes two pipes, which one DestroyPipe call removes together.
void CMessageChannelSimple::CreatePipe(IMessageFilter& filter, IMessageOutput& output)
{
    m_pipes.push_back(stPipe{&filter, &output});
    m_active = true;
}

void CMessageChannelSimple::DestroyPipe(IMessageFilter& filter, IMessageOutput& output)
{
    DestroyPipeHelper(&filter, &output);
}

void CMessageChannelSimple::DestroyPipe(IMessageFilter& filter)
{
    DestroyPipeHelper(&filter, nullptr);
}

void CMessageChannelSimple::DestroyPipe(IMessageOutput& output)
{
    DestroyPipeHelper(nullptr, &output);
}

void CMessageChannelSimple::DestroyPipes()
{
    DestroyPipeHelper(nullptr, nullptr);
}

bool CMessageChannelSimple::ExistsPipe(IMessageFilter& filter, IMessageOutput& output)
{
    return ExistsPipeHelper(&filter, &output);
}

bool CMessageChannelSimple::ExistsPipe(IMessageFilter& filter)
{
    return ExistsPipeHelper(&filter, nullptr);
}

bool CMessageChannelSimple::ExistsPipe(IMessageOutput& output)
{
    return ExistsPipeHelper(nullptr, &output);
}

// With the pipes (f1, o1), (f1, o2) and (f2, o1), passing f1 and null leaves (f2, o1), while
// passing null and o1 leaves (f1, o2). Two nulls match everything, which is how DestroyPipes
// empties the channel.
void CMessageChannelSimple::DestroyPipeHelper(IMessageFilter* filter, IMessageOutput* output)
{
    m_pipes.erase(std::remove_if(m_pipes.begin(), m_pipes.end(),
                                 [&](const stPipe& pipe) {
                                     return (!filter || pipe.filter == filter) && (!output || pipe.output == output);
                                 }),
                  m_pipes.end());
    m_active = !m_pipes.empty();
}

// Uses the same matching as DestroyPipeHelper, so two nulls ask whether there is a pipe at all.
bool CMessageChannelSimple::ExistsPipeHelper(IMessageFilter* filter, IMessageOutput* output) const
{
    return std::any_of(m_pipes.begin(), m_pipes.end(), [&](const stPipe& pipe) {
        return (!filter || pipe.filter == filter) && (!output || pipe.output == output);
    });
}

// ---- CMessageCenter -------------------------------------------------------------------------

CMessageCenter::~CMessageCenter()
{
    // Registered channels lose all their pipes; any other channel loses the pipes that refer
    // to components this center owns and is about to delete. Channels are reached through the
    // live-channel list, so a channel registered by reference that is already gone is skipped.
    std::set<const void*> owned;
    // The addresses are taken from IMessageFilter and IMessageOutput pointers, the types a pipe
    // stores. An object with several base classes can have a different address for each, and
    // DetachComponents compares bare addresses.
    for (const auto& filter : m_filters)
        if (IsOwned(filter))
            owned.insert(static_cast<const IMessageFilter*>(filter.get()));
    for (const auto& output : m_outputs)
        if (IsOwned(output))
            owned.insert(static_cast<const IMessageOutput*>(output.get()));
    std::set<const IMessageChannel*> registered;
    for (const auto& channel : m_channels)
    {
        // Only the address is noted here, which needs no living object. The cast below reads the
        // object itself, so IsOwned must be tested first: an owned channel surely still exists.
        // Channels of other classes are not in the live list and lose their pipes here.
        registered.insert(channel.get());
        if (IsOwned(channel) && !dynamic_cast<CMessageChannelSimple*>(channel.get()))
            channel->DestroyPipes();
    }
    {
        // This lock must be released before m_channels is cleared. Deleting an owned simple
        // channel runs its destructor, which takes the same mutex, and a std::mutex must not be
        // locked twice by one thread.
        stLiveChannels& live = LiveChannels();
        std::lock_guard<std::mutex> guard(live.mutex);
        for (CMessageChannelSimple* channel : live.channels)
        {
            if (registered.count(static_cast<const IMessageChannel*>(channel)))
                channel->DestroyPipes();
            else
                channel->DetachComponents(owned);
        }
    }
    // The alias maps hold plain pointers into the sets below, so they go first.
    m_channelAliases.clear();
    m_outputAliases.clear();
    m_filterAliases.clear();
    m_channels.clear();
    m_outputs.clear();
    m_filters.clear();
}

IMessageFilter& CMessageCenter::AddFilter(const boost::shared_ptr<IMessageFilter>& filter, const XString& alias)
{
    // The set orders shared pointers by owner, not by address. A null alias gets no map entry, and
    // the component is then reached only through the returned reference.
    m_filters.insert(filter);
    if (!alias.IsNull())
        m_filterAliases[alias] = filter.get();
    return *filter;
}

// A taken alias throws before the shared pointer is made, so in that case the caller still owns
// the filter. Otherwise the center deletes it.
IMessageFilter& CMessageCenter::RegisterFilter(IMessageFilter* filter, XString alias)
{
    if (!alias.IsNull() && m_filterAliases.count(alias))
        VK_THROW_EXCEPTION_MSG("Filter with alias [%s] already exists", alias);
    return AddFilter(boost::shared_ptr<IMessageFilter>(filter), alias);
}

IMessageFilter& CMessageCenter::RegisterFilter(IMessageFilter& filter, XString alias)
{
    if (!alias.IsNull() && m_filterAliases.count(alias))
        VK_THROW_EXCEPTION_MSG("Filter with alias [%s] already exists", alias);
    return AddFilter(boost::shared_ptr<IMessageFilter>(&filter, KeepAliveDeallocator()), alias);
}

IMessageFilter& CMessageCenter::GetFilter(XString alias)
{
    auto it = m_filterAliases.find(alias);
    if (it == m_filterAliases.end())
        VK_THROW_EXCEPTION_MSG("Unknown filter with alias [%s]", alias);
    return *it->second;
}

IMessageOutput& CMessageCenter::AddOutput(const boost::shared_ptr<IMessageOutput>& output, const XString& alias)
{
    m_outputs.insert(output);
    if (!alias.IsNull())
        m_outputAliases[alias] = output.get();
    return *output;
}

IMessageOutput& CMessageCenter::RegisterOutput(IMessageOutput* output, XString alias)
{
    // The alias also becomes the output's name, by which ReleaseOutput later finds the map entry.
    output->SetName(alias);
    if (!alias.IsNull() && m_outputAliases.count(alias))
        VK_THROW_EXCEPTION_MSG("Output with alias [%s] already exists", alias);
    return AddOutput(boost::shared_ptr<IMessageOutput>(output), alias);
}

IMessageOutput& CMessageCenter::RegisterOutput(IMessageOutput& output, XString alias)
{
    output.SetName(alias);
    if (!alias.IsNull() && m_outputAliases.count(alias))
        VK_THROW_EXCEPTION_MSG("Output with alias [%s] already exists", alias);
    return AddOutput(boost::shared_ptr<IMessageOutput>(&output, KeepAliveDeallocator()), alias);
}

IMessageOutput& CMessageCenter::GetOutput(XString alias)
{
    auto it = m_outputAliases.find(alias);
    if (it == m_outputAliases.end())
        VK_THROW_EXCEPTION_MSG("Unknown output with alias [%s]", alias);
    return *it->second;
}

// Walks the alias map, so a channel registered under two aliases is listed twice. The pointers
// stay the center's or the registering code's to delete.
std::vector<IMessageChannel*> CMessageCenter::GetChannels() const
{
    std::vector<IMessageChannel*> channels;
    for (const auto& entry : m_channelAliases)
        channels.push_back(entry.second);
    return channels;
}

std::vector<IMessageOutput*> CMessageCenter::GetOutputs() const
{
    std::vector<IMessageOutput*> outputs;
    for (const auto& entry : m_outputAliases)
        outputs.push_back(entry.second);
    return outputs;
}

bool CMessageCenter::ExistsOutput(XString alias)
{
    return m_outputAliases.count(alias) != 0;
}

// Takes the output out of the registered channels, the aliases and the set, in that order, so that
// no pipe of theirs refers to it once it may be deleted. Channels registered by reference must
// still be alive, as each is called. An output the center owns can be gone on return, and the
// caller's reference with it.
void CMessageCenter::ReleaseOutput(IMessageOutput& output)
{
    // Copied now, because erasing the set entry can delete the output.
    const XString name = output.GetName();
    for (const auto& channel : m_channels)
        channel->DestroyPipe(output);
    auto alias = m_outputAliases.find(name);
    // The entry is erased only if it leads to this very output; another output may hold the alias
    // of that name.
    if (alias != m_outputAliases.end() && alias->second == &output)
        m_outputAliases.erase(alias);
    for (auto it = m_outputs.begin(); it != m_outputs.end(); ++it)
    {
        if (it->get() == &output)
        {
            m_outputs.erase(it);
            break;
        }
    }
}

IMessageChannel& CMessageCenter::AddChannel(const boost::shared_ptr<IMessageChannel>& channel, const XString& alias)
{
    // Unlike filters and outputs, a channel may take over an alias in use: the alias then leads to
    // the new channel, while the earlier one stays in m_channels.
    m_channelAliases[alias] = channel.get();
    m_channels.insert(channel);
    return *channel;
}

IMessageChannel& CMessageCenter::RegisterChannel(IMessageChannel* channel, XString alias)
{
    return AddChannel(boost::shared_ptr<IMessageChannel>(channel), alias);
}

IMessageChannel& CMessageCenter::RegisterChannel(IMessageChannel& channel, XString alias)
{
    return AddChannel(boost::shared_ptr<IMessageChannel>(&channel, KeepAliveDeallocator()), alias);
}

IMessageChannel& CMessageCenter::GetChannel(XString alias)
{
    auto it = m_channelAliases.find(alias);
    if (it != m_channelAliases.end())
        return *it->second;
    return RegisterChannel(new CMessageChannelSimple(alias), XString(static_cast<const char*>(nullptr)));
}

bool CMessageCenter::ExistsChannel(XString alias)
{
    return m_channelAliases.count(alias) != 0;
}

void CMessageCenter::SendMessage(XString alias, IMessage& message)
{
    GetChannel(alias).WriteMessage(message);
}

// An unknown alias drops the message without creating a channel.
void CMessageCenter::SendMessageIfChannelExists(XString alias, IMessage& message)
{
    auto it = m_channelAliases.find(alias);
    if (it != m_channelAliases.end())
        it->second->WriteMessage(message);
}

} // namespace MessageCenter
} // namespace Velkor

Velkor::MessageCenter::CMessageCenter* vkGlobalMessageCenter()
{
    // Built by the first call and destroyed at process exit, when its destructor empties the pipes
    // of the channels registered with it.
    static Velkor::MessageCenter::CMessageCenter center;
    return &center;
}
