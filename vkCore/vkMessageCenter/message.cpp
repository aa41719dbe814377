/*
 * Builds a structured text report from key/value pairs kept in named sections and from named
 * blocks of raw text. Added pairs go to the current section, which BeginSection and EndSection
 * move along a stack; the constructor opens the unnamed section, which also holds the header.
 * GetText refreshes that header, then prints the sections in the order they were first opened and
 * the raw blocks after them.
 */
#include "vkCore/vkMessageCenter/message.h"

#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Velkor
{
namespace MessageCenter
{

namespace
{

const char* const kTimeFormat = "%Y-%m-%d %H:%M:%S%F";

bool IsNullOrEmptyText(const XString& text)
{
    return text.IsNullOrEmpty();
}

} // namespace

CMessageLog::CMessageLog(XString actionName) : m_actionName(std::move(actionName)), m_currentSection("")
{
    m_startTick = static_cast<long long>(Velkor::CTimeHelper::GetTickCount64());
    m_createdAt = Velkor::CTime::GetNow();
    // The unnamed section is opened before any other, so it stands first in m_sectionOrder and the
    // header leads the report.
    BeginSection(XString(""));
}

double CMessageLog::GetDurationSeconds() const
{
    // The tick difference is counted in billionths of a second: 2,500,000,000 gives 2.5.
    return static_cast<double>(static_cast<long long>(Velkor::CTimeHelper::GetTickCount64()) - m_startTick) /
           1000000000.0;
}

CMessageLog& CMessageLog::BeginSection(XString name)
{
    // A name opened again keeps its pairs and its first place in the report. The stack grows in
    // both cases, so each BeginSection needs its own EndSection: after opening A, B and A, one
    // EndSection makes B current again.
    if (m_sections.find(name) == m_sections.end())
    {
        m_sectionOrder.push_back(name);
        m_sections[name];
    }
    m_currentSection = name;
    m_sectionStack.push_back(name);
    return *this;
}

CMessageLog& CMessageLog::EndSection()
{
    // Once the stack is empty, further calls change nothing and the unnamed section stays current.
    if (!m_sectionStack.empty())
        m_sectionStack.pop_back();
    m_currentSection = m_sectionStack.empty() ? XString("") : m_sectionStack.back();
    return *this;
}

CMessageLog& CMessageLog::AddKeyValue(const XString& key, const XString& value)
{
    // A key repeated within one section replaces the earlier value.
    m_sections[m_currentSection][key] = value;
    return *this;
}

// Reads the unnamed section, whichever section is current.
XString CMessageLog::GetKeyValue(const XString& key) const
{
    return GetKeyValue(XString(""), key);
}

XString CMessageLog::GetKeyValue(const XString& section, const XString& key) const
{
    auto s = m_sections.find(section);
    if (s == m_sections.end())
        return XString("");
    auto k = s->second.find(key);
    return k == s->second.end() ? XString("") : k->second;
}

CMessageLog& CMessageLog::AddRawData(const XString& name, const XString& text)
{
    // Replaces a block of the same name, where AppendRawData extends it.
    m_rawData[name] = text;
    return *this;
}

CMessageLog& CMessageLog::AppendRawData(const XString& name, const XString& text)
{
    auto it = m_rawData.find(name);
    if (it == m_rawData.end())
        it = m_rawData.emplace(name, XString("")).first;
    it->second += text;
    return *this;
}

XString CMessageLog::GetRawData(const XString& name) const
{
    auto it = m_rawData.find(name);
    return it == m_rawData.end() ? XString("") : it->second;
}

// Does not refresh the header: the unnamed section shows its times as the last WriteHeaderHelper
// left them.
XString CMessageLog::GetSectionAsString(const XString& section) const
{
    auto s = m_sections.find(section);
    if (s == m_sections.end() || s->second.empty())
        return String::NullString();
    Velkor::CJsonBuilder builder(Velkor::CJsonBuilder::enmElementObject);
    for (const auto& pair : s->second)
        builder.attribute(pair.first, pair.second);
    return builder.AsString();
}

void CMessageLog::WriteHeaderHelper()
{
    BeginSection(XString(""));
    if (!IsNullOrEmptyText(m_actionName))
        AddKeyValue(XString("Action name"), m_actionName);
    AddKeyValue(XString("Time start"), m_createdAt.ToString(kTimeFormat));
    AddKeyValue(XString("Time end"), Velkor::CTime::GetNow().ToString(kTimeFormat));
    AddKeyValueFmt(XString("Duration"), "%.4f sec", GetDurationSeconds());
}

XString CMessageLog::WriteSectionDataHelper(XString section) const
{
    auto s = m_sections.find(section);
    if (s == m_sections.end())
        return XString("");
    // The longest key sets the column width, so the colons line up. With "Action name" as the
    // longest (11), the format becomes "%-11s: %s\n" and "Duration" gets three blanks before its
    // colon. Pairs come in the map's key order, not in the order they were added.
    size_t width = 0;
    for (const auto& pair : s->second)
        width = std::max(width, std::strlen(pair.first.GetString()));
    const std::string format = "%-" + std::to_string(width) + "s: %s\n";
    XString result("");
    for (const auto& pair : s->second)
        result += XString(
            String::CSmartStringFormat::FromFormat(format.c_str(), pair.first.GetString(), pair.second.GetString()));
    return result;
}

XString CMessageLog::WriteRawDataHelper() const
{
    XString result("");
    for (const auto& block : m_rawData)
    {
        if (IsNullOrEmptyText(block.second))
            continue;
        result += XString("======== ");
        result += block.first;
        result += XString(" ========\n");
        result += block.second;
        result += XString("\n\n");
    }
    return result;
}

XString CMessageLog::GetText() const
{
    const_cast<CMessageLog*>(this)->WriteHeaderHelper();
    XString result("");
    for (const auto& name : m_sectionOrder)
    {
        // A section opened but never filled gives an empty text and is left out together with its
        // title.
        XString sectionText = WriteSectionDataHelper(name);
        if (IsNullOrEmptyText(sectionText))
            continue;
        if (!IsNullOrEmptyText(name))
        {
            result += XString("======== ");
            result += name;
            result += XString(" ========\n");
        }
        result += sectionText;
        result += XString("\n");
    }
    result += WriteRawDataHelper();
    return result;
}

XString CMessageLog::GetCategory() const
{
    return String::NullString();
}

} // namespace MessageCenter
} // namespace Velkor
