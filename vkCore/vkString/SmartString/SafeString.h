#pragma once

// An XString whose destructor overwrites the block when it is the block's last owner.

#include "vkCore/vkString/SmartString/SmartString.h"
#include "vkCore/vkString/UniversalCore/StringBuffer.h"

namespace String
{
class CSafeString : public CSmartString
{
public:
    using CSmartString::CSmartString;
    CSafeString() = default;
    CSafeString(const CSafeString& other) : CSmartString(other) {}
    CSafeString(const CSmartString& other) : CSmartString(other) {}
    CSafeString& operator=(const CSafeString& other)
    {
        CSmartString::operator=(other);
        return *this;
    }
    CSafeString& operator=(const CSmartString& other)
    {
        CSmartString::operator=(other);
        return *this;
    }
    CSafeString& operator=(const char* text)
    {
        CSmartString::operator=(text);
        return *this;
    }

    ~CSafeString() override
    {
        if (m_pData)
            SafeEraseLogic::Erase(m_pData, 1);
    }
};
} // namespace String
