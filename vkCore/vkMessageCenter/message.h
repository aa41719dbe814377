#pragma once

#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/time.h"

#include <deque>
#include <list>
#include <map>
#include <utility>

namespace Velkor
{
namespace MessageCenter
{

// What travels through the message center to filters and outputs.
class IMessage : public Velkor::Containers::IConvertable
{
public:
    virtual XString GetCategory() const = 0;
    virtual XString GetText() const = 0;
};

// Optional: a message with a header and its creation time.
class IMessageHeader
{
public:
    virtual XString GetHeader() const = 0;
    virtual Velkor::CTime GetCreatedAt() const = 0;

protected:
    ~IMessageHeader() = default;
};

// Optional: a message that carries the code location of its site.
class IMessageCodeLocation
{
public:
    virtual const Velkor::stLocationInfo& GetCodeLocation() const = 0;

protected:
    ~IMessageCodeLocation() = default;
};

// A text with a category.
class CMessageString : public IMessage
{
public:
    CMessageString(XString text, XString category) : m_category(std::move(category)), m_text(std::move(text)) {}

    XString GetCategory() const override { return m_category; }
    XString GetText() const override { return m_text; }

    void SetCategory(const XString& category) { m_category = category; }
    void SetText(const XString& text) { m_text = text; }
    void AppendText(const XString& text) { m_text += text; }

    template <class... TArgs>
    void SetTextFmt(const char* format, TArgs&&... args)
    {
        m_text = XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...));
    }
    template <class... TArgs>
    void AppendTextFmt(const char* format, TArgs&&... args)
    {
        m_text += XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...));
    }

private:
    XString m_category;
    XString m_text;
};

// A text of the system's own that holds placeholders and no secret (such as the help's
// connection-string forms): outputs show it as it stands, without masking.
class CMessageStringPlain : public CMessageString
{
public:
    using CMessageString::CMessageString;
};

// A text with a category and the code location of its site. The location record is not
// copied: it must outlive the message.
class CMessageStringWithLocation : public CMessageString, public IMessageCodeLocation
{
public:
    explicit CMessageStringWithLocation(const Velkor::stLocationInfo& location)
        : CMessageString(XString(""), XString("")), m_location(location)
    {
    }
    CMessageStringWithLocation(const Velkor::stLocationInfo& location, XString text, XString category)
        : CMessageString(std::move(text), std::move(category)), m_location(location)
    {
    }

    const Velkor::stLocationInfo& GetCodeLocation() const override { return m_location; }

private:
    const Velkor::stLocationInfo& m_location;
};

// A structured report: a header, named sections of key/value pairs and named raw-data blocks.
class CMessageLog : public IMessage, public IMessageHeader
{
public:
    explicit CMessageLog(XString actionName);

    void SetActionName(XString actionName) { m_actionName = std::move(actionName); }
    XString GetHeader() const override { return m_actionName; }
    Velkor::CTime GetCreatedAt() const override { return m_createdAt; }
    double GetDurationSeconds() const;

    CMessageLog& BeginSection(XString name);
    CMessageLog& EndSection();
    CMessageLog& AddKeyValue(const XString& key, const XString& value);
    template <class... TArgs>
    CMessageLog& AddKeyValueFmt(const XString& key, const char* format, TArgs&&... args)
    {
        return AddKeyValue(key, XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)));
    }
    XString GetKeyValue(const XString& key) const;
    XString GetKeyValue(const XString& section, const XString& key) const;

    CMessageLog& AddRawData(const XString& name, const XString& text);
    CMessageLog& AppendRawData(const XString& name, const XString& text);
    template <class... TArgs>
    CMessageLog& AppendRawDataFmt(const XString& name, const char* format, TArgs&&... args)
    {
        return AppendRawData(name,
                             XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...)));
    }
    XString GetRawData(const XString& name) const;

    // The section's pairs as a JSON object; the null string for a missing or empty section.
    XString GetSectionAsString(const XString& section) const;

    // The text form; refreshes the header keys first.
    XString GetText() const override;
    XString GetCategory() const override;

    void WriteHeaderHelper();
    XString WriteSectionDataHelper(XString section) const;
    XString WriteRawDataHelper() const;

private:
    typedef std::map<XString, XString> TKeyValues;

    XString m_actionName;
    XString m_currentSection;
    Velkor::CTime m_createdAt;
    long long m_startTick;
    std::list<XString> m_sectionOrder;
    std::map<XString, TKeyValues> m_sections;
    std::map<XString, XString> m_rawData;
    std::deque<XString> m_sectionStack;
};

} // namespace MessageCenter
} // namespace Velkor
