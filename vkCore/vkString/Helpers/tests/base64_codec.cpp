#include "vkCore/vkString/Helpers/Base64.h"
#include "vkCore/vkString/Helpers/StringHelper.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
std::string Encode(const std::string& bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
} // namespace

TEST(Base64, EncodesAndDecodesTheStandardAlphabet)
{
    struct
    {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcdef", "YWJjZGVm"},
        {std::string("\0\xFF\xFE", 3), "AP/+"},
        {"\xFB\xEF\xBE", "++++"},
        {"\xFF\xFF\xFF", "////"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.text, Encode(c.bytes));
        EXPECT_EQ(c.bytes, base64_decode(c.text)) << c.text;
    }
}

TEST(Base64, RandomBytesRoundTrip)
{
    std::mt19937 random(64);
    for (size_t length = 0; length < 300; ++length)
    {
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
            bytes += char(random() & 0xFF);
        const std::string text = Encode(bytes);
        ASSERT_EQ((length + 2) / 3 * 4, text.size());
        ASSERT_EQ(bytes, base64_decode(text));
    }
}

TEST(Base64, WhiteSpaceIsSkipped)
{
    EXPECT_EQ("abcdef", base64_decode("YWJj\nZGVm"));
    EXPECT_EQ("abcdef", base64_decode("YWJj\r\nZGVm\r\n"));
    EXPECT_EQ("abcdef", base64_decode(" Y W J j\tZ G V m "));
    EXPECT_EQ("ab", base64_decode("YWI=\n"));
    EXPECT_EQ("a", base64_decode("YQ= =\n"));
    // Unpadded endings; a single left-over character gives no byte.
    EXPECT_EQ("ab", base64_decode("YWI"));
    EXPECT_EQ("a", base64_decode("YQ"));
    EXPECT_EQ("", base64_decode("Y"));
}

TEST(Base64, InvalidCharactersRaise)
{
    for (const char* text : {"YW*J", "YWJj!", "YW-_", "YW=Jj", "YWI=x", "YW\xC3\xA9"})
        EXPECT_THROW(base64_decode(text), Velkor::CException) << text;
    EXPECT_THROW(base64_decode(std::string("YW\0Jj", 5)), Velkor::CException);
    try
    {
        base64_decode("YWJj#");
        ADD_FAILURE();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_STREQ("Invalid character [0x23] at position 4 of Base64 text", e.GetMessage().GetString());
    }
}

TEST(Base64, StringEntryPoints)
{
    const XString bytes("a\0b", 3);
    const XString text = String::CStringHelper::EncodeStringToBase64(bytes);
    EXPECT_STREQ("YQBi", text.GetString());
    EXPECT_STREQ("YWJj", String::CStringHelper::EncodeStringToBase64("abc", 3).GetString());
    EXPECT_STREQ("", String::CStringHelper::EncodeStringToBase64(nullptr, 3).GetString());

    const XString decoded = String::CStringHelper::DecodeStringFromBase64(text);
    EXPECT_EQ(3u, decoded.GetLength());
    EXPECT_EQ(0, std::memcmp("a\0b", decoded.GetString(), 3));
    EXPECT_TRUE(String::CStringHelper::DecodeStringFromBase64(XString((const char*)nullptr)).IsNull());
    EXPECT_STREQ("", String::CStringHelper::DecodeStringFromBase64(XString("")).GetString());
    EXPECT_THROW(String::CStringHelper::DecodeStringFromBase64(XString("YW J!")), Velkor::CException);
}
