#include "vkCore/vkString/Helpers/StringNumberHelper.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include "testing/vkTestStrings.h"

using String::CStringVersionHelper;
using String::stVersionCode;
using Velkor::CStringNumberHelper;

namespace
{
using VkTest::S;

stVersionCode V(int64_t major, int64_t minor, int64_t release, int64_t build)
{
    stVersionCode code;
    code.m_major = major;
    code.m_minor = minor;
    code.m_release = release;
    code.m_build = build;
    return code;
}
} // namespace

TEST(StringVersionHelper, ParsesFourNumbers)
{
    struct
    {
        const char* text;
        stVersionCode expected;
    } cases[] = {
        {"1.2.3.4", V(1, 2, 3, 4)},   {"1.2", V(1, 2, 0, 0)},
        {"1.2.3.4.5", V(1, 2, 3, 4)}, {"10.0.1-beta", V(10, 0, 1, 0)},
        {"1..2", V(1, 0, 2, 0)},      {"x1.2", V(0, 0, 0, 0)},
        {"", V(0, 0, 0, 0)},          {"2", V(2, 0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        const stVersionCode parsed = CStringVersionHelper::ParseVersionString(XString(c.text));
        EXPECT_EQ(c.expected.m_major, parsed.m_major) << c.text;
        EXPECT_EQ(c.expected.m_minor, parsed.m_minor) << c.text;
        EXPECT_EQ(c.expected.m_release, parsed.m_release) << c.text;
        EXPECT_EQ(c.expected.m_build, parsed.m_build) << c.text;
        EXPECT_TRUE(parsed == c.expected) << c.text;
    }
}

TEST(StringVersionHelper, ComparesNumbersNotTexts)
{
    EXPECT_EQ(1, CStringVersionHelper::CompareVersions(XString("1.2.10"), XString("1.2.9")));
    EXPECT_EQ(0, CStringVersionHelper::CompareVersions(XString("1.2"), XString("1.2.0.0")));
    EXPECT_EQ(-1, CStringVersionHelper::CompareVersions(XString("1.2.3.4"), XString("1.2.3.5")));
    EXPECT_EQ(-1, CStringVersionHelper::CompareVersions(XString("1.9.9.9"), XString("2")));
    EXPECT_TRUE(CStringVersionHelper::ParseVersionString(XString("1.2.3.4")) ==
                CStringVersionHelper::ParseVersionString(XString("1.2.3.4.9")));
    EXPECT_TRUE(V(1, 2, 0, 0) < V(1, 10, 0, 0));
    EXPECT_TRUE(V(1, 2, 0, 1) > V(1, 2, 0, 0));
    EXPECT_TRUE(V(1, 2, 0, 1) != V(1, 2, 0, 0));
    EXPECT_EQ("1.2.3", S(CStringVersionHelper::GetVersionCodeWithoutBuildNumber(XString("1.2.3.4"))));
    EXPECT_EQ("2.0.0", S(CStringVersionHelper::GetVersionCodeWithoutBuildNumber(XString("2"))));
}

TEST(StringNumberHelper, NumbersWithPrefixes)
{
    struct
    {
        double value;
        const char* expected;
    } cases[] = {
        {1600, "2k"},      {999, "999"}, {1000, "1000"},  {1001, "1k"}, {0.25, "250m"},
        {-3200000, "-3M"}, {0, "0"},     {1e15, "1000T"}, {1e-9, "1n"}, {2.5e9, "2G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, S(CStringNumberHelper::NumberToMeasuredUnitsString(c.value))) << c.value;
    EXPECT_THROW(CStringNumberHelper::NumberToMeasuredUnitsString(1.1e15), Velkor::CException);
    EXPECT_THROW(CStringNumberHelper::NumberToMeasuredUnitsString(1e-10), Velkor::CException);
    EXPECT_THROW(CStringNumberHelper::NumberToMeasuredUnitsString(INFINITY), Velkor::CException);
    try
    {
        CStringNumberHelper::NumberToMeasuredUnitsString(1e20);
        FAIL();
    }
    catch (const Velkor::CException& error)
    {
        EXPECT_NE(std::string::npos,
                  std::string(error.GetMessage().GetString()).find("Unit too large or small, add new levels!"));
    }

    EXPECT_EQ("1.500ms", S(CStringNumberHelper::SecondsToMeasuredUnitsString(0.0015)));
    EXPECT_EQ("90.000s", S(CStringNumberHelper::SecondsToMeasuredUnitsString(90)));
    EXPECT_EQ("1.500ks", S(CStringNumberHelper::SecondsToMeasuredUnitsString(1500)));
    EXPECT_EQ("2.000ns", S(CStringNumberHelper::SecondsToMeasuredUnitsString(0.000000002)));
    EXPECT_EQ("-2.000us", S(CStringNumberHelper::SecondsToMeasuredUnitsString(-0.000002)));
    EXPECT_THROW(CStringNumberHelper::SecondsToMeasuredUnitsString(1e20), Velkor::CException);
}

TEST(StringNumberHelper, TextsToNumbers)
{
    EXPECT_DOUBLE_EQ(1500, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("1.5k")));
    EXPECT_DOUBLE_EQ(-0.002, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("-2m")));
    EXPECT_DOUBLE_EQ(250, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("250")));
    EXPECT_DOUBLE_EQ(3e9, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("3G")));
    EXPECT_DOUBLE_EQ(2e12, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("2T")));
    EXPECT_DOUBLE_EQ(5e-9, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("5n")));
    EXPECT_DOUBLE_EQ(0, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("k")));
    EXPECT_EQ(DBL_MAX, CStringNumberHelper::MeasuredUnitsStringToNumber(XString("")));
    EXPECT_EQ(DBL_MAX, CStringNumberHelper::MeasuredUnitsStringToNumber(XString(String::CStringBase::GetNullString())));
    EXPECT_THROW(CStringNumberHelper::MeasuredUnitsStringToNumber(XString("5x")), Velkor::CException);
    EXPECT_THROW(CStringNumberHelper::MeasuredUnitsStringToNumber(XString("5K")), Velkor::CException);

    EXPECT_EQ("3.14", S(CStringNumberHelper::DoubleToSpecificDecimalDigits(3.14159, 2)));
    EXPECT_EQ("2.5000", S(CStringNumberHelper::DoubleToSpecificDecimalDigits(2.5, size_t(-1))));
    EXPECT_EQ("3", S(CStringNumberHelper::DoubleToSpecificDecimalDigits(3.14159, 0)));
    EXPECT_EQ("", S(CStringNumberHelper::DoubleToSpecificDecimalDigits(DBL_MAX, 2)));
    EXPECT_EQ("nan", S(CStringNumberHelper::DoubleToSpecificDecimalDigits(NAN, 2)));
}
