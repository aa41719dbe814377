/*
 * Parses and compares four-part version numbers, and turns doubles into short text with a metric
 * prefix and back. Both prefix formatters run through Scale, whose exponent selects the letter in
 * g_prefixes, while MeasuredUnitsStringToNumber reads the same letters with its own switch, so a
 * new prefix has to be added in both places. DBL_MAX stands for a null number: empty text is read
 * as it, and DoubleToSpecificDecimalDigits writes it as empty text.
 */
#include "vkCore/vkString/Helpers/StringNumberHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Utils/StringRegEx.h"

#include <cfloat>
#include <cmath>

namespace String
{
int stVersionCode::Compare(const stVersionCode& other) const
{
    const int64_t mine[] = {m_major, m_minor, m_release, m_build};
    const int64_t theirs[] = {other.m_major, other.m_minor, other.m_release, other.m_build};
    for (int i = 0; i < 4; ++i)
    {
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    }
    return 0;
}

stVersionCode CStringVersionHelper::ParseVersionString(const XString& text)
{
    // Every digit group and dot is optional and the tail takes any text, so too few or too many
    // parts still fit: '1.2.3.4.5' yields 1, 2, 3 and 4, and 'v1.2' yields four empty groups.
    CRegEx expression("([0-9]*)\\.?([0-9]*)\\.?([0-9]*)\\.?([0-9]*).*", CRegEx::enmMatchDefault, 0);
    expression.MatchAndStore(text.GetString());
    stVersionCode code;
    code.m_major = expression.GetResult(0, 0).AsLong(false);
    code.m_minor = expression.GetResult(1, 0).AsLong(false);
    code.m_release = expression.GetResult(2, 0).AsLong(false);
    code.m_build = expression.GetResult(3, 0).AsLong(false);
    return code;
}

int CStringVersionHelper::CompareVersions(const XString& a, const XString& b)
{
    return ParseVersionString(a).Compare(ParseVersionString(b));
}

XString CStringVersionHelper::GetVersionCodeWithoutBuildNumber(const XString& text)
{
    const stVersionCode code = ParseVersionString(text);
    XString result;
    result.Format("%d.%d.%d", code.m_major, code.m_minor, code.m_release);
    return result;
}
} // namespace String

namespace Velkor
{
namespace
{
// Indexed by exponent - g_lowestExponent: -3 is 'n', 0 is the empty prefix, 4 is 'T'. The table
// and both bounds must change together.
const char* const g_prefixes[] = {"n", "u", "m", "", "k", "M", "G", "T"};
const int g_lowestExponent = -3;
const int g_highestExponent = 4;

// Scales |value| into the range of one prefix; false when no prefix fits.
bool Scale(double value, double& scaled, int& exponent)
{
    scaled = std::fabs(value);
    exponent = 0;
    // Dividing infinity by 1000 leaves infinity, so the last loop would not end.
    if (std::isinf(scaled))
        return false;
    if (value != 0 && scaled < 1)
    {
        while (scaled > 0 && scaled < 1)
        {
            scaled *= 1000;
            --exponent;
        }
    }
    // Exactly 1000 is not scaled down, while 1600 becomes 1.6 with exponent 1, which '%.0f' rounds
    // to '2k'.
    while (scaled > 1000)
    {
        scaled /= 1000;
        ++exponent;
    }
    return exponent >= g_lowestExponent && exponent <= g_highestExponent;
}

// The value scaled to its prefix, written with format (sign, number, prefix).
XString FormatScaled(double value, const char* format)
{
    double scaled;
    int exponent;
    if (!Scale(value, scaled, exponent))
        VK_THROW_EXCEPTION_MSG("Unit too large or small, add new levels!");
    XString result;
    result.Format(format, value < 0 ? "-" : "", scaled, g_prefixes[exponent - g_lowestExponent]);
    return result;
}
} // namespace

XString CStringNumberHelper::NumberToMeasuredUnitsString(double value)
{
    return FormatScaled(value, "%s%.0f%s");
}

XString CStringNumberHelper::SecondsToMeasuredUnitsString(double seconds)
{
    return FormatScaled(seconds, "%s%.3f%ss");
}

double CStringNumberHelper::MeasuredUnitsStringToNumber(XString text)
{
    if (text.IsNullOrEmpty())
        return DBL_MAX;
    const char last = text.GetAt(text.GetLength() - 1);
    double factor = 1;
    bool suffix = false;
    if ((last >= '0' && last <= '9') || last == ' ')
        factor = 1;
    else
    {
        suffix = true;
        switch (last)
        {
        case 'n': factor = 1e-9; break;
        case 'u': factor = 1e-6; break;
        case 'm': factor = 0.001; break;
        case 'k': factor = 1e3; break;
        case 'M': factor = 1e6; break;
        case 'G': factor = 1e9; break;
        case 'T': factor = 1e12; break;
        default: VK_THROW_EXCEPTION_MSG("Invalid number postfix ['%c']", last);
        }
    }
    double sign = 1;
    // '-2.5M' is taken apart into factor 1e6, sign -1 and the text '2.5', giving -2500000.
    if (text.StartsWith('-'))
    {
        sign = -1;
        text.Delete(0, 1);
    }
    if (suffix && !text.IsEmpty())
        text.Delete(text.GetLength() - 1, 1);
    return factor * text.AsDouble(true) * sign;
}

XString CStringNumberHelper::DoubleToSpecificDecimalDigits(double value, size_t digits)
{
    if (value == DBL_MAX)
        return XString("");
    XString format;
    // The doubled percent sign survives this first step, so digits = 2 builds '%.2f', which then
    // formats the value.
    format.Format("%%.%df", digits == size_t(-1) ? 4 : static_cast<int>(digits));
    XString result;
    result.Format(format.GetString(), value);
    return result;
}
} // namespace Velkor
