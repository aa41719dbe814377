#include "vkCore/vkString/xmlText.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlText, FirstPlaceXmlCannotHold)
{
    const struct
    {
        std::string text;
        bool utf8;
        bool found;
        bool control;
        unsigned char byte;
        size_t offset;
        size_t line;
        unsigned long noncharacter = 0; // U+FFFE or U+FFFF: valid UTF-8 XML can't hold
    } cases[] = {
        {"plain\ttext\r\nand more\n", true, false, false, 0, 0, 0},
        {"\xc5\xbelu\xc5\xa5 \xe2\x82\xac \xf0\x9f\x98\x80 \xef\xbf\xbd", true, false, false, 0, 0, 0},
        {std::string("nul \0 passes", 12), true, false, false, 0, 0, 0},
        {"a\nb\nc\x01", true, true, true, 0x01, 5, 3},
        {"a\r\nb\rc\nd\x1f", true, true, true, 0x1f, 8, 4},
        {"\x7f is allowed, \x0b is not", true, true, true, 0x0b, 14, 1},
        {"caf\xe9\n", true, true, false, 0xe9, 3, 1},
        {"caf\xe9\n", false, false, false, 0, 0, 0},
        {"caf\xe9\x01", false, true, true, 0x01, 4, 1},
        {"x\n\xc3", true, true, false, 0xc3, 2, 2},          // cut short
        {"\xc0\xaf", true, true, false, 0xc0, 0, 1},         // overlong
        {"\xe0\x80\xaf", true, true, false, 0xe0, 0, 1},     // overlong
        {"\xed\xa0\x80", true, true, false, 0xed, 0, 1},     // surrogate
        {"\xf4\x90\x80\x80", true, true, false, 0xf4, 0, 1}, // above U+10FFFF
        {"\xf5\x80\x80\x80", true, true, false, 0xf5, 0, 1},
        {"ok \xe2\x82", true, true, false, 0xe2, 3, 1},
        {"\x80", true, true, false, 0x80, 0, 1},
        {"a\xef\xbf\xbe", true, true, false, 0xef, 1, 1, 0xFFFE},
        {"x\ny\xef\xbf\xbf!", true, true, false, 0xef, 3, 2, 0xFFFF},
        {"\xef\xbf\xbe", false, false, false, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const String::stXmlTextFault fault = String::FindTextXmlCannotHold(c.text.data(), c.text.size(), c.utf8);
        EXPECT_EQ(c.found, fault.found) << c.text;
        if (!c.found)
            continue;
        EXPECT_EQ(c.control, fault.control) << c.text;
        EXPECT_EQ(c.byte, fault.byte) << c.text;
        EXPECT_EQ(c.offset, fault.offset) << c.text;
        EXPECT_EQ(c.line, fault.line) << c.text;
        EXPECT_EQ(c.noncharacter != 0, fault.noncharacter) << c.text;
        if (c.noncharacter)
        {
            EXPECT_EQ(c.noncharacter, fault.code) << c.text;
        }
    }
}
