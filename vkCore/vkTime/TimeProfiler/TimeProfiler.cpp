#include "vkCore/vkTime/TimeProfiler/TimeProfiler.h"

#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkTime/time/timeHelper.h"

namespace Velkor
{
namespace
{
std::int64_t ProfilerTicks()
{
    return static_cast<std::int64_t>(CTimeHelper::GetTickCount64());
}
} // namespace

CTimeProfiler::CTimeProfiler() = default;

void CTimeProfiler::StartAction(const XString& name)
{
    static_cast<ITimeProfiler*>(this)->StartAction(name, name);
}

void CTimeProfiler::StartAction(const XString& group, const XString& name)
{
    stProfileItem& parent = m_openActions.empty() ? m_root : *m_openActions.front();
    parent.m_children.emplace_back();
    stProfileItem& item = parent.m_children.back();
    item.m_name = name;
    item.m_group = group;
    item.m_start = ProfilerTicks();
    m_openActions.push_front(&item);
}

void CTimeProfiler::EndAction()
{
    if (!VK_CHECK(!m_openActions.empty(), "EndAction"))
        return;
    stProfileItem& item = *m_openActions.front();
    item.m_end = ProfilerTicks();
    item.m_duration = item.m_end - item.m_start;
    m_openActions.pop_front();
}

void CTimeProfiler::Clear()
{
    m_openActions.clear();
    m_root = stProfileItem();
}

bool CTimeProfiler::IsFilled() const
{
    return !m_root.m_children.empty();
}

XString CTimeProfiler::GetResultAsJsonString() const
{
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    FillResultToJson(m_root, builder);
    return builder.AsString();
}

vkJson CTimeProfiler::GetResultAsJson() const
{
    const XString text = GetResultAsJsonString();
    return vkJson::parse(text.GetString(), text.GetString() + text.GetLength());
}

CTimeProfilerAutoBlock::CTimeProfilerAutoBlock(ITimeProfiler* profiler, const XString& name) : m_profiler(profiler)
{
    if (m_profiler)
        m_profiler->StartAction(name);
}

CTimeProfilerAutoBlock::CTimeProfilerAutoBlock(ITimeProfiler* profiler, const XString& group, const XString& name)
    : m_profiler(profiler)
{
    if (m_profiler)
        m_profiler->StartAction(group, name);
}

CTimeProfilerAutoBlock::CTimeProfilerAutoBlock(ITimeProfiler& profiler, const XString& name)
    : m_profiler(&profiler, KeepAliveDeallocator())
{
    m_profiler->StartAction(name);
}

CTimeProfilerAutoBlock::CTimeProfilerAutoBlock(ITimeProfiler& profiler, const XString& group, const XString& name)
    : m_profiler(&profiler, KeepAliveDeallocator())
{
    m_profiler->StartAction(group, name);
}

CTimeProfilerAutoBlock::CTimeProfilerAutoBlock(const boost::shared_ptr<ITimeProfiler>& profiler, const XString& name)
    : m_profiler(profiler)
{
    if (m_profiler)
        m_profiler->StartAction(name);
}

CTimeProfilerAutoBlock::CTimeProfilerAutoBlock(const boost::shared_ptr<ITimeProfiler>& profiler, const XString& group,
                                               const XString& name)
    : m_profiler(profiler)
{
    if (m_profiler)
        m_profiler->StartAction(group, name);
}

CTimeProfilerAutoBlock::~CTimeProfilerAutoBlock()
{
    // An action ended or cleared elsewhere fails EndAction's check: written, not raised here.
    VK_DESTRUCTOR_SCOPE();
    if (m_profiler)
        m_profiler->EndAction();
    m_profiler.reset();
}
} // namespace Velkor

void FillResultToJson(const Velkor::stProfileItem& item, Velkor::CJsonBuilder& builder)
{
    const bool ownObject = !item.m_name.IsEmpty(); // the null string is its text, not empty
    if (ownObject)
    {
        XString key = item.m_name;
        if (item.m_group != item.m_name)
            key = XString(XString::FromFormat("%ts::%ts", item.m_group, item.m_name));
        builder.beginObject(key);
        builder.attribute(XString("_durationMs"),
                          XString(XString::FromFormat("%.2f", static_cast<double>(item.m_duration) / 1000000.0)));
    }
    for (const Velkor::stProfileItem& child : item.m_children)
        FillResultToJson(child, builder);
    if (ownObject)
        builder.endObject();
}
