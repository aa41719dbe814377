#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <memory>

namespace Velkor
{

// Writes compact JSON text in one forward pass: open objects and arrays, write members and
// values, close what was opened, take the text with AsString().
class CJsonBuilder
{
public:
    enum TenmElementType : int
    {
        enmElementNone = 0,
        enmElementObject = 1,
        enmElementArray = 2,
        enmElementValue = 3,
    };

    explicit CJsonBuilder(TenmElementType root);
    ~CJsonBuilder();
    VK_NO_COPY(CJsonBuilder);

    CJsonBuilder& ChangeRoot(TenmElementType type);
    CJsonBuilder& beginElement(TenmElementType type, const XString& name);
    CJsonBuilder& endElement();
    CJsonBuilder& beginObject(const XString& name);
    CJsonBuilder& endObject();
    CJsonBuilder& beginArray(const XString& name);
    CJsonBuilder& endArray();

    CJsonBuilder& value();
    CJsonBuilder& value(const char* text, unsigned long length);
    CJsonBuilder& value(int number);
    CJsonBuilder& value(double number);
    CJsonBuilder& value(bool flag);

    CJsonBuilder& attribute(const XString& name);
    CJsonBuilder& attribute(const XString& name, const char* text, unsigned long length);
    CJsonBuilder& attribute(const XString& name, const XString& text);
    CJsonBuilder& attribute(const XString& name, const char* text)
    {
        return attribute(name, text, static_cast<unsigned long>(-1));
    }
    CJsonBuilder& attribute(const XString& name, int number);
    CJsonBuilder& attribute(const XString& name, long number);
    CJsonBuilder& attribute(const XString& name, unsigned long number);
    CJsonBuilder& attribute(const XString& name, double number);
    CJsonBuilder& attribute(const XString& name, bool flag);
    // The text is already JSON: copied as it stands, without quotes or escapes.
    CJsonBuilder& pureString(const XString& name, const char* text);

    CJsonBuilder& WriteNameHelper(const XString& name);

    // Ends the innermost open element and returns the whole text.
    XString AsString();

    // Null members and empty strings are written while these are set (both are after construction).
    bool m_writeNulls = true;
    bool m_writeEmptyStrings = true;

private:
    struct stImpl;
    std::unique_ptr<stImpl> m_impl;
};

} // namespace Velkor
