#include "vkCore/vkString/vkString.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkDebug/assertHook.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QString>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace
{
XString S(const char* text)
{
    return XString(text);
}
} // namespace

TEST(ConvertValues, NullValuesBecomeTheNullStringAndBack)
{
    EXPECT_TRUE(XString(XString::FromInt(0x7FFFFFFE)).IsNull());
    EXPECT_TRUE(XString(XString::FromInt32(0x7FFFFFFE)).IsNull());
    EXPECT_TRUE(XString(XString::FromLong(0x7FFFFFFE)).IsNull());
    EXPECT_TRUE(XString(XString::FromUnsignedInt32(0x7FFFFFFE)).IsNull());
    EXPECT_TRUE(XString(XString::FromUnsignedLong(0x7FFFFFFE)).IsNull());
    EXPECT_TRUE(XString(XString::FromInt64(0x7FFFFFFFFFFFFFFELL)).IsNull());
    EXPECT_TRUE(XString(XString::FromUnsignedInt64(0x7FFFFFFFFFFFFFFEULL)).IsNull());
    EXPECT_TRUE(XString(XString::FromTimestamp(0x7FFFFFFFFFFFFFFELL)).IsNull());
    EXPECT_TRUE(XString(XString::FromSizeT(size_t(-1))).IsNull());
    EXPECT_TRUE(XString(XString::FromDouble(DBL_MAX)).IsNull());
    EXPECT_TRUE(XString(XString::FromDouble(std::nan(""))).IsNull());
    EXPECT_TRUE(XString(XString::FromDouble(HUGE_VAL)).IsNull());
    EXPECT_TRUE(XString(XString::FromDouble(-HUGE_VAL)).IsNull());
    EXPECT_TRUE(XString(XString::FromString((const char*)nullptr)).IsNull());
    EXPECT_TRUE(XString(XString::FromString((const wchar_t*)nullptr)).IsNull());
    EXPECT_TRUE(XString(XString::FromPointer(nullptr, "int")).IsNull());
    EXPECT_TRUE(XString(XString::FromQColor(QColor())).IsNull());

    const XString null = XString(XString::FromInt(0x7FFFFFFE));
    EXPECT_EQ(0x7FFFFFFE, null.AsInt32(true));
    EXPECT_EQ(0, null.AsInt32(false));
    EXPECT_EQ(0x7FFFFFFE, null.AsInt(true));
    EXPECT_EQ(0x7FFFFFFEL, null.AsLong(true));
    EXPECT_EQ(0x7FFFFFFEu, null.AsUnsignedInt32(true));
    EXPECT_EQ(0x7FFFFFFEul, null.AsUnsignedLong(true));
    EXPECT_EQ(0x7FFFFFFFFFFFFFFELL, null.AsInt64(true));
    EXPECT_EQ(0x7FFFFFFFFFFFFFFELL, null.AsTimestamp(true));
    EXPECT_EQ(0x7FFFFFFFFFFFFFFEULL, null.AsUnsignedInt64(true));
    EXPECT_EQ(size_t(-1), null.AsSizeT(true));
    EXPECT_EQ(DBL_MAX, null.AsDouble(true));
    EXPECT_EQ(0u, null.AsSizeT(false));
    EXPECT_EQ(0.0, null.AsDouble(false));
}

TEST(ConvertValues, IntegerTexts)
{
    EXPECT_STREQ("-2147483646", XString(XString::FromInt(-2147483646)).GetString());
    EXPECT_STREQ("-2147483648", XString(XString::FromInt32(INT_MIN)).GetString());
    EXPECT_STREQ("2147483647", XString(XString::FromInt32(INT_MAX)).GetString());
    EXPECT_STREQ("4294967295", XString(XString::FromUnsignedInt32(UINT_MAX)).GetString());
    EXPECT_STREQ("-9223372036854775808", XString(XString::FromInt64(LLONG_MIN)).GetString());
    EXPECT_STREQ("18446744073709551615", XString(XString::FromUnsignedInt64(ULLONG_MAX)).GetString());
    EXPECT_STREQ("18446744073709551614", XString(XString::FromSizeT(size_t(-2))).GetString());
    EXPECT_STREQ("0", XString(XString::FromLong(0)).GetString());
    EXPECT_STREQ("2147483646", XString(XString::FromInt64(0x7FFFFFFE)).GetString());
    EXPECT_STREQ("42", XString(42).GetString());
}

TEST(ConvertValues, IntegerRule)
{
    struct
    {
        const char* text;
        long long asInt64;
        int asInt32;
        unsigned int asUnsigned32;
    } cases[] = {
        {"12", 12, 12, 12},
        {"12abc", 12, 12, 12},
        {" 12", 0, 0, 0},
        {"+12", 0, 0, 0},
        {"-", 0, 0, 0},
        {"-5", -5, -5, 0},
        {"0x1F", 0, 0, 0},
        {"", 0, 0, 0},
        {"4294967296", 4294967296LL, 0, 0}, // wraps in 32 bits
        {"2147483648", 2147483648LL, INT_MIN, 2147483648u},
        {"-9223372036854775808", LLONG_MIN, 0, 0},
    };
    for (const auto& c : cases)
    {
        const XString text(c.text);
        EXPECT_EQ(c.asInt64, text.AsInt64()) << c.text;
        EXPECT_EQ(c.asInt32, text.AsInt32()) << c.text;
        EXPECT_EQ(c.asUnsigned32, text.AsUnsignedInt32()) << c.text;
    }
    EXPECT_EQ(0u, S("-5").AsSizeT());
    EXPECT_EQ(0ull, S("-5").AsUnsignedInt64());
    EXPECT_EQ(18446744073709551615ull, S("18446744073709551615").AsUnsignedInt64());
}

TEST(ConvertValues, DoubleTexts)
{
    struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {100.0, "100"},
        {1e21, "1e21"},
        {1e20, "100000000000000000000"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e-6, "0.000001"},
        {0.001234, "0.001234"},
        {12.34, "12.34"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {-DBL_MAX, "-1.7976931348623157e308"},
        {5e-324, "5e-324"},
        {123456789012345680000.0, "123456789012345680000"},
        {1.2345678901234568e21, "1.2345678901234568e21"},
        {0.1 + 0.2, "0.30000000000000004"},
        {9007199254740993.0, "9007199254740992"},
    };
    for (const auto& c : cases)
    {
        const XString text(XString::FromDouble(c.value));
        EXPECT_STREQ(c.text, text.GetString()) << c.value;
        EXPECT_GE(text.GetCapacity(), 31u);
    }
}

TEST(ConvertValues, DecimalRuleReadsTheFullNumberSyntax)
{
    struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"-0.5", -0.5},
        {"3", 3.0},
        {"1.5e3", 1500.0},
        {"1.5E3", 1500.0},
        {"2.5e+2", 250.0},
        {"25e-1", 2.5},
        {"1e21", 1e21},
        {"1.5e-7", 1.5e-7},
        {"-1.7976931348623157e308", -DBL_MAX},
        {"5e-324", 5e-324},
        {"0.30000000000000004", 0.30000000000000004},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2.5x", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"abc", 0.0},
        {"-", 0.0},
        {" 1", 0.0},
        {"+1", 0.0},
        {"", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"1e-400", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, S(c.text).AsDouble()) << c.text;
    EXPECT_EQ(HUGE_VAL, S("1e400").AsDouble());
    EXPECT_EQ(-HUGE_VAL, S("-1.5e999999999999").AsDouble());
    EXPECT_EQ(HUGE_VAL, S("0.0001e400").AsDouble());
    EXPECT_EQ(0.0, S("10000e-400").AsDouble());
    EXPECT_TRUE(std::signbit(S("-0").AsDouble()));
}

TEST(ConvertValues, TruthRule)
{
    for (const char* text : {"", "0", "no", "No", "False", "failed", "FAILED", "-3", "word", "(NULL)", "nope", "fine"})
        EXPECT_FALSE(S(text).AsBool()) << text;
    for (const char* text : {"1", "yes", "True", "OK", "ok", "5", "y", "T", "Ok"})
        EXPECT_TRUE(S(text).AsBool()) << text;
    EXPECT_FALSE(XString(XString::FromInt(0x7FFFFFFE)).AsBool());

    Velkor::ResetLastFailedCheck();
    EXPECT_THROW(S("1").AsBool(true), Velkor::CException);
    EXPECT_STREQ("AsBool", Velkor::GetLastFailedCheck().name);

    EXPECT_STREQ("true", XString(XString::FromBool(true)).GetString());
    EXPECT_STREQ("false", XString(XString::FromBool(false)).GetString());
}

TEST(ConvertValues, Colours)
{
    EXPECT_STREQ("#1A2B3C", XString(XString::FromColor(26, 43, 60, 255)).GetString());
    EXPECT_STREQ("#1A2B3C80", XString(XString::FromColor(26, 43, 60, 128)).GetString());
    EXPECT_STREQ("#1A2B3C", XString(XString::FromColorRef(0x801A2B3C, false)).GetString());
    EXPECT_STREQ("#1A2B3C80", XString(XString::FromColorRef(0x801A2B3C, true)).GetString());
    EXPECT_STREQ("#1A2B3C80", XString(XString::FromQColor(QColor(26, 43, 60, 128))).GetString());

    struct
    {
        const char* text;
        unsigned int reference;
    } cases[] = {
        {"#1A2B3C80", 0x801A2B3Cu},
        {"#1A2B3C", 0x1A2B3Cu},
        {"#ABC", 0xABCu},
        {"123", 123u},
        {"#", 0u},
        {"#XYZ", 0u},
        {"", 0u},
        {"abc", 0u},
        {"#1A2B3C8", 0x1A2B3Cu},
        {"#12G4", 0x12u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reference, S(c.text).AsColorRef()) << c.text;
    EXPECT_EQ(0u, XString(XString::FromInt(0x7FFFFFFE)).AsColorRef());

    const QColor translucent = S("#1A2B3C80").AsQColor();
    EXPECT_EQ(QColor(26, 43, 60, 128), translucent);
    const QColor opaque = S("#1A2B3C00").AsQColor();
    EXPECT_EQ(255, opaque.alpha());
    EXPECT_EQ(QColor(26, 43, 60), opaque);
    EXPECT_FALSE(S("").AsQColor().isValid());
    EXPECT_FALSE(XString(XString::FromInt(0x7FFFFFFE)).AsQColor().isValid());
}

TEST(ConvertValues, Pointers)
{
    int value = 0;
    const XString text(XString::FromPointer(&value, "int"));
    char expected[64];
    std::snprintf(expected, sizeof(expected), "int [0x%llx][%llu]", (unsigned long long)(uintptr_t)&value,
                  (unsigned long long)(uintptr_t)&value);
    EXPECT_STREQ(expected, text.GetString());
    EXPECT_EQ(&value, text.AsPointer("int"));
    EXPECT_EQ(nullptr, S("").AsPointer("int"));

    // Malformed texts and another type name fail the check "AsPointer".
    for (const char* bad : {"int 0x10 16", "int [0x10]16]", "int [0x10][16"})
    {
        Velkor::ResetLastFailedCheck();
        EXPECT_THROW(S(bad).AsPointer("int"), Velkor::CException) << bad;
        EXPECT_STREQ("AsPointer", Velkor::GetLastFailedCheck().name);
    }
    EXPECT_THROW(text.AsPointer("double"), Velkor::CException);

    TCustomAssertHandler saved = g_customAssertHandler;
    g_customAssertHandler = [](bool) {};
    EXPECT_EQ(nullptr, text.AsPointer("double"));
    g_customAssertHandler = saved;
}

TEST(ConvertValues, TextForms)
{
    const XString null(XString::FromString((const char*)nullptr));
    EXPECT_EQ(std::string(), null.AsStdString(false));
    EXPECT_EQ(std::string("(NULL)"), null.AsStdString(true));
    EXPECT_TRUE(null.AsQString(false).isEmpty());
    EXPECT_FALSE(null.AsQString(false).isNull());
    EXPECT_EQ(QString("(NULL)"), null.AsQString(true));
    EXPECT_EQ(nullptr, null.AsPCXSTR());
    EXPECT_STREQ("x", S("x").AsPCXSTR());

    const XString embedded("ab\0cd", 5);
    EXPECT_EQ(std::string("ab\0cd", 5), embedded.AsStdString());
    EXPECT_EQ(QString("ab"), embedded.AsQString());
    EXPECT_STREQ("ab", XString(embedded.AsStringA()).GetString());
    EXPECT_EQ(2u, XString(embedded.AsStringA()).GetLength());

    const XString fromNullQt(XString::FromQString(QString()));
    EXPECT_FALSE(fromNullQt.IsNull());
    EXPECT_TRUE(fromNullQt.IsEmpty());
    EXPECT_STREQ("\xC3\xA9", XString(XString::FromQString(QString(QChar(0xE9)))).GetString());
    EXPECT_STREQ("\xC3\xA9", XString(XString::FromString(L"\u00e9")).GetString());

    const XString c(XString::FromChar('z'));
    EXPECT_STREQ("z", c.GetString());
    EXPECT_EQ(64u, c.GetCapacity());

    EXPECT_STREQ("dflt", XString(null.AsStringNN("dflt")).GetString());
    EXPECT_STREQ("", XString(null.AsStringNN(nullptr)).GetString());
    EXPECT_STREQ("7", XString(S("7").AsStringNN("dflt")).GetString());

    const VkTest::stTextCase niz[] = {{"7", "7"},          {"0", "d"},   {"abc", "d"},
                                      {"2147483646", "d"}, {"-1", "-1"}, {"(NULL)", "d"}};
    for (const auto& n : niz)
        EXPECT_STREQ(n.expected, XString(S(n.given).AsStringNIZ("d")).GetString()) << n.given;

    EXPECT_NO_THROW(S("x").TestAndThrowNull());
    EXPECT_THROW(S("").TestAndThrowNull(), std::runtime_error);
    try
    {
        null.TestAndThrowNull();
        ADD_FAILURE();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Can't convert NULL pointer to reference", e.what());
    }
}
