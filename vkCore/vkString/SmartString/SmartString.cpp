#include "vkCore/vkString/SmartString/SmartString.h"

namespace String
{
namespace
{
CSmartString Concatenate(const char* a, size_t la, const char* b, size_t lb)
{
    CSmartString result;
    if (la + lb == 0)
        return result;
    char* buffer = result.GetBuffer(la + lb);
    if (la)
        std::memcpy(buffer, a, la);
    if (lb)
        std::memcpy(buffer + la, b, lb);
    result.SetLength(la + lb);
    return result;
}
} // namespace

CSmartString operator+(const CSmartString& a, const char* b)
{
    return Concatenate(a.GetString(), a.GetLength(), b, b ? std::strlen(b) : 0);
}

CSmartString operator+(const CSmartString& a, const CSmartString& b)
{
    return Concatenate(a.GetString(), a.GetLength(), b.GetString(), b.GetLength());
}

CSmartString operator+(const char* a, const CSmartString& b)
{
    return Concatenate(a, a ? std::strlen(a) : 0, b.GetString(), b.GetLength());
}

CSmartString operator+(const CSmartString& a, char b)
{
    return Concatenate(a.GetString(), a.GetLength(), &b, 1);
}
} // namespace String
