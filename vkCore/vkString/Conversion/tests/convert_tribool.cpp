#ifdef VK_HAVE_COMMON

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkString/vkString.h"

#include <gtest/gtest.h>

TEST(ConvertTribool, NullAndEmptyTexts)
{
    struct
    {
        const char* text;
        bool nullAsNull;
        int raw;
    } cases[] = {
        {"", true, Velkor::CBool::ValueNull},       {"", false, Velkor::CBool::ValueFalse},
        {"(NULL)", true, Velkor::CBool::ValueNull}, {"(NULL)", false, Velkor::CBool::ValueFalse},
        {"yes", true, Velkor::CBool::ValueTrue},    {"no", false, Velkor::CBool::ValueFalse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.raw, XString(c.text).AsTribool(c.nullAsNull).GetRawValue()) << c.text << c.nullAsNull;
}

TEST(ConvertTribool, FromBool)
{
    EXPECT_TRUE(XString(XString::FromBool(Velkor::CBool::Null())).IsNull());
    EXPECT_STREQ("true", XString(XString::FromBool(Velkor::CBool(true))).GetString());
    EXPECT_STREQ("false", XString(XString::FromBool(Velkor::CBool(false))).GetString());
    // Text and back keeps all three values.
    for (Velkor::CBool value : {Velkor::CBool::Null(), Velkor::CBool(true), Velkor::CBool(false)})
        EXPECT_EQ(value, XString(XString::FromBool(value)).AsTribool(true));
}

#endif
