#include "vkCore/vkString/qtText.h"
#include "vkCore/vkString/xmlText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
std::string Hex(const std::string& bytes)
{
    return String::ShownName(bytes.data(), bytes.size());
}
} // namespace

// A file name on Linux is bytes: every byte string goes to a QString and comes back the same,
// while UTF-8 text reads as Qt reads it.
TEST(QtText, BytesGoToQtAndBackWhole)
{
    const std::string cases[] = {
        "",
        "plain/name.php",
        "Entit\xc3\xa9s/caf\xc3\xa9.yml", // UTF-8
        "\xf0\x9f\x90\x98 four bytes",    // a character beyond U+FFFF: a surrogate pair
        "Us\xe9rsTable.php",              // Latin-1
        "\xe9",                           // alone
        "\xff\xfe\x80\xbf",               // never UTF-8, continuation bytes alone
        "\xc0\x80 overlong NUL, \xe0\x80\xaf overlong slash",
        "\xed\xa0\x80\xed\xb2\x80 surrogates written in UTF-8",
        "\xf4\x90\x80\x80 beyond U+10FFFF",
        "\xf0\x9f\x90 cut short, \xe2\x82",
        "\xf0\x9f\x90\x98\xe9 a pair then a byte",
        std::string("with\0NUL", 8),
    };
    for (const std::string& bytes : cases)
    {
        const QString text = String::BytesToQt(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, String::QtToBytes(text)) << Hex(bytes);
        const QString qt = QString::fromUtf8(bytes.data(), int(bytes.size()));
        if (!qt.contains(QChar::ReplacementCharacter))
            EXPECT_EQ(qt, text) << Hex(bytes);
        else
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << Hex(bytes);
    }
    // Each of the 256 bytes alone and random byte strings.
    for (int byte = 0; byte < 256; ++byte)
    {
        const std::string one(1, char(byte));
        EXPECT_EQ(one, String::QtToBytes(String::BytesToQt(one.data(), 1))) << byte;
    }
    std::mt19937 random(43);
    for (int i = 0; i < 2000; ++i)
    {
        std::string bytes(size_t(random() % 12), '\0');
        for (char& c : bytes)
            c = char(random() % 2 ? 0x80 + random() % 0x80 : random() % 0x100);
        EXPECT_EQ(bytes, String::QtToBytes(String::BytesToQt(bytes.data(), bytes.size()))) << Hex(bytes);
    }
}

// The framework's own conversions are that one: an XString that is not UTF-8 keeps its bytes.
TEST(QtText, TextConversionsKeepEveryByte)
{
    const XString name("lx/l\xe9.pdf");
    EXPECT_EQ(std::string("lx/l\xe9.pdf"), std::string(String::FromQt(String::ToQt(name)).GetString()));
    EXPECT_EQ(std::string("lx/l\xe9.pdf"), std::string(String::FromQt(String::ToQtKeepNull(name)).GetString()));
    EXPECT_EQ(QString::fromUtf8("caf\xc3\xa9"), String::ToQt(XString("caf\xc3\xa9")));
    EXPECT_TRUE(String::ToQtKeepNull(XString(static_cast<const char*>(nullptr))).isNull());
    // A QString that holds U+DC80..U+DCFF as the low half of a pair is text, not a byte.
    const QString pair = QString::fromUtf8("\xf0\x90\x80\x80");
    EXPECT_EQ(std::string("\xf0\x90\x80\x80"), String::QtToBytes(pair));
}

TEST(QtText, ShownNameWritesBytesThatAreNoTextAsHex)
{
    const struct
    {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain.pdf", "plain.pdf"},
        {"caf\xc3\xa9.pdf", "caf\xc3\xa9.pdf"},
        {"l\xe9.pdf", "l\\xE9.pdf"},
        {"a\nb\x7f\xff", "a\\x0Ab\\x7F\\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, String::ShownName(c.name.data(), c.name.size())) << c.name;
}
