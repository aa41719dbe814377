#pragma once

// The framework's value variant and its null tests.

#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/time.h"

#include <boost/variant.hpp>

#include <cstring>
#include <limits>

namespace Velkor
{

struct NullVariantValueType
{
    bool operator==(const NullVariantValueType&) const { return true; }
};

typedef boost::variant<NullVariantValueType, bool, int, long, double, XString, CTime> vkVariantValue;

namespace Utility
{
template <class T>
struct ValueNull;
template <>
struct ValueNull<bool>
{
    static bool Get() { return false; }
};
template <>
struct ValueNull<int>
{
    static int Get() { return Velkor::kNullInteger; }
};
template <>
struct ValueNull<long>
{
    static long Get() { return Velkor::kNullInteger; }
};
template <>
struct ValueNull<double>
{
    static double Get() { return std::numeric_limits<double>::max(); }
};

struct NullValueTester : public boost::static_visitor<bool>
{
    bool operator()(const NullVariantValueType&) const { return true; }
    bool operator()(bool value) const { return value == ValueNull<bool>::Get(); }
    bool operator()(int value) const { return value == ValueNull<int>::Get(); }
    bool operator()(long value) const { return value == ValueNull<long>::Get(); }
    bool operator()(double value) const
    {
        const double null = ValueNull<double>::Get();
        return std::memcmp(&value, &null, sizeof(double)) == 0;
    }
    bool operator()(const XString& value) const { return value.IsNull(); }
    bool operator()(const CTime& value) const { return value == CTime(); }

    template <class T>
    static bool IsNull(const T& value)
    {
        return NullValueTester()(value);
    }
};
} // namespace Utility

inline int GetVariantValueType(const vkVariantValue& value)
{
    return value.which();
}

inline bool IsVariantValueNull(const vkVariantValue& value)
{
    return value.which() == 0;
}

inline bool IsOrContainsVariantValueNull(const vkVariantValue& value)
{
    return boost::apply_visitor(Utility::NullValueTester(), value);
}

// ---- ORM additions: the variant's other name, and the shared null values of C texts,
// ---- XString and the variant.
typedef vkVariantValue VariantValue;

namespace Utility
{
template <>
struct ValueNull<const char*>
{
    static const char* Get() { return nullptr; }
    static const char* const& GetNull()
    {
        static const char* const null = nullptr;
        return null;
    }
};
template <>
struct ValueNull<XString>
{
    static XString Get() { return GetNull(); }
    static const XString& GetNull()
    {
        static const XString null(String::CStringBase::GetNullString());
        return null;
    }
    static XString& GetNonConstNull()
    {
        static XString null(String::CStringBase::GetNullString());
        null = String::CStringBase::GetNullString();
        return null;
    }
};
template <>
struct ValueNull<vkVariantValue>
{
    static vkVariantValue Get() { return GetNull(); }
    static const vkVariantValue& GetNull()
    {
        static const vkVariantValue null{NullVariantValueType()};
        return null;
    }
};
} // namespace Utility

} // namespace Velkor
