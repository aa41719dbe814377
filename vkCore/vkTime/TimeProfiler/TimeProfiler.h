#pragma once

// A tree of named, timed actions: an action started while another is open becomes its child.
// The result is read as the tree or as JSON, one object per action keyed by its name, with
// its duration in milliseconds ("_durationMs") and its sub-actions as members.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkModernJson/modernJson.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>

namespace Velkor
{
class CJsonBuilder;

class ITimeProfiler
{
public:
    virtual void StartAction(const XString& name) = 0;
    virtual void StartAction(const XString& group, const XString& name) = 0;
    virtual void EndAction() = 0;
    virtual void Clear() = 0;
    virtual bool IsFilled() const = 0;
    // A block that owns a profiler destroys it through the interface.
    virtual ~ITimeProfiler() = default;
};

// One action; ticks in nanoseconds of the steady clock.
struct stProfileItem
{
    XString m_name = XString("");
    XString m_group = XString("");
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;      // 0 until the action ends
    std::int64_t m_duration = 0; // end - start, 0 until the action ends
    std::list<stProfileItem> m_children;
};

class CTimeProfiler : public ITimeProfiler
{
public:
    CTimeProfiler();

    // The group is the name itself.
    void StartAction(const XString& name) override;
    void StartAction(const XString& group, const XString& name) override;
    // Ends the innermost open action; without one, a failed check that changes nothing.
    void EndAction() override;
    void Clear() override;
    // An action was started since the last Clear (ended or not).
    bool IsFilled() const override;

    // The root: never timed, its children are the top-level actions.
    stProfileItem& GetResult() { return m_root; }
    const stProfileItem& GetResult() const { return m_root; }
    XString GetResultAsJsonString() const;
    vkJson GetResultAsJson() const;

private:
    stProfileItem m_root;
    std::list<stProfileItem*> m_openActions; // the innermost first
};

// Opens an action for the lifetime of a scope; a null profiler makes it do nothing.
class CTimeProfilerAutoBlock
{
public:
    // Takes the profiler over.
    CTimeProfilerAutoBlock(ITimeProfiler* profiler, const XString& name);
    CTimeProfilerAutoBlock(ITimeProfiler* profiler, const XString& group, const XString& name);
    // The caller keeps the profiler.
    CTimeProfilerAutoBlock(ITimeProfiler& profiler, const XString& name);
    CTimeProfilerAutoBlock(ITimeProfiler& profiler, const XString& group, const XString& name);
    // Shares the profiler.
    CTimeProfilerAutoBlock(const boost::shared_ptr<ITimeProfiler>& profiler, const XString& name);
    CTimeProfilerAutoBlock(const boost::shared_ptr<ITimeProfiler>& profiler, const XString& group, const XString& name);
    VK_NO_COPY(CTimeProfilerAutoBlock);
    // Ends the action; a check that fails there is written to the "error" channel, not raised
    // (any other exception raised there ends the process).
    ~CTimeProfilerAutoBlock();

private:
    boost::shared_ptr<ITimeProfiler> m_profiler;
};
} // namespace Velkor

// Writes the item and its descendants into the builder; an item with an empty name writes no
// object of its own, so its children become members of the enclosing object.
void FillResultToJson(const Velkor::stProfileItem& item, Velkor::CJsonBuilder& builder);
