#pragma once

// Versions 'a.b.c.d' and numbers with metric prefixes ('1k', '2.5M').

#include "vkCore/vkString/vkString.h"

#include <cstdint>

namespace String
{
// major, minor, release, build; all zeros by default.
struct stVersionCode
{
    int64_t m_major = 0;
    int64_t m_minor = 0;
    int64_t m_release = 0;
    int64_t m_build = 0;

    // 1 when this is greater, 0 when equal, -1 when less (major, minor, release, build).
    int Compare(const stVersionCode& other) const;
    bool operator==(const stVersionCode& other) const { return Compare(other) == 0; }
    bool operator!=(const stVersionCode& other) const { return Compare(other) != 0; }
    bool operator<(const stVersionCode& other) const { return Compare(other) < 0; }
    bool operator>(const stVersionCode& other) const { return Compare(other) > 0; }
};

class CStringVersionHelper
{
public:
    // The first four dotted numbers; missing or malformed parts read as 0.
    static stVersionCode ParseVersionString(const XString& text);
    // 1 when a is the newer, 0 when equal, -1 when b is the newer.
    static int CompareVersions(const XString& a, const XString& b);
    // 'major.minor.release'.
    static XString GetVersionCodeWithoutBuildNumber(const XString& text);
};
} // namespace String

namespace Velkor
{
class CStringNumberHelper
{
public:
    // Whole units with a prefix n, u, m, k, M, G, T ('1600' -> '2k'); raises beyond them.
    static XString NumberToMeasuredUnitsString(double value);
    // '%.3f' with a prefix and "s" ('0.0015' -> '1.500ms'); raises beyond the prefixes.
    static XString SecondsToMeasuredUnitsString(double seconds);
    // '1.5k' -> 1500; the null double for a null or empty text; raises for an unknown suffix.
    static double MeasuredUnitsStringToNumber(XString text);
    // The number with that many decimals (4 for -1); the empty text for the null double.
    static XString DoubleToSpecificDecimalDigits(double value, size_t digits);
};
} // namespace Velkor
