#include "vkCore/vkString/Helpers/StringHelper.h"

#include "vkCore/vkString/tests/testHook.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "testing/vkTestStrings.h"

using String::CStringHelper;
using Velkor::CStringAccentsHelper;

namespace
{
using VkTest::S;

using VkTest::Null;
} // namespace

TEST(StringHelper, ConvertsBetweenTextsBuffersAndQString)
{
    EXPECT_EQ("abc", S(CStringHelper::ConvertToXString("abc", size_t(-1), "UTF-8")));
    EXPECT_EQ("ab", S(CStringHelper::ConvertToXString("abc", 2, "ASCII")));
    // Bytes pass unchanged, without validation.
    EXPECT_EQ("a\xff", S(CStringHelper::ConvertToXString("a\xff", size_t(-1), "ASCII")));

    EXPECT_EQ("\xc3\xa9t\xc3\xa9", S(CStringHelper::ConvertToXString(L"\u00e9t\u00e9")));
    CStringHelper::TBufferW wide = CStringHelper::ConvertToXBufferW(XString("\xc3\xa9t\xc3\xa9"));
    ASSERT_EQ(3u, wide.GetLength());
    EXPECT_EQ(0xE9, wide.GetString()[0]);
    EXPECT_EQ("\xc3\xa9t\xc3\xa9", S(CStringHelper::ConvertToXString(wide)));
    EXPECT_EQ("\xc3\xa9t\xc3\xa9", S(CStringHelper::ConvertToXString(CStringHelper::ConvertToXBufferA(wide))));

    // Buffers and strings share their block.
    XString text("shared");
    CStringHelper::TBufferA narrow = CStringHelper::ConvertToXBufferA(text);
    EXPECT_EQ(text.GetStringData(), narrow.GetStringData());
    EXPECT_EQ(text.GetStringData(), CStringHelper::ConvertToXString(narrow).GetStringData());

    const QString q = CStringHelper::ConvertToQString(XString("\xc3\xa9t\xc3\xa9"), "UTF-8");
    EXPECT_EQ(QString::fromUtf8("\xc3\xa9t\xc3\xa9"), q);
    EXPECT_EQ("\xc3\xa9t\xc3\xa9", S(CStringHelper::ConvertToXString(q)));
    EXPECT_EQ(QString("wide"), CStringHelper::ConvertToQString(L"wide", "UTF-8"));
}

TEST(StringHelper, UnsupportedCodePageFailsItsCheck)
{
    CRecordingHookScope hook;
    EXPECT_EQ("", S(CStringHelper::ConvertToXString("abc", size_t(-1), "UTF-16")));
    EXPECT_TRUE(CStringHelper::ConvertToQString(XString("abc"), "ASCII").isEmpty());
    EXPECT_TRUE(CStringHelper::ConvertToQString("abc", "UTF-16").isEmpty());
    EXPECT_TRUE(CStringHelper::ConvertToQString(L"abc", "ASCII").isEmpty());
    EXPECT_EQ(
        (std::vector<std::string>{"ConvertToXString", "ConvertToQString", "ConvertToQString", "ConvertToQString"}),
        CRecordingHookScope::Calls());
}

TEST(StringHelper, SearchReplaceChooseAndJoin)
{
    EXPECT_TRUE(CStringHelper::FindAllCharsInString(nullptr, "a").empty());
    const char* text = "abab";
    EXPECT_EQ((std::vector<const char*>{text, text + 2}), CStringHelper::FindAllCharsInString(text, "ab"));
    const char* overlapping = "aaa";
    EXPECT_EQ(2u, CStringHelper::FindAllCharsInString(overlapping, "aa").size());

    EXPECT_EQ("a  b  c", S(CStringHelper::ReplaceMulptipleCharsInString(XString("a-b_c"), "-_", "  ")));
    EXPECT_EQ("a-b_c", S(CStringHelper::ReplaceMulptipleCharsInString(XString("a-b_c"), nullptr, "  ")));
    EXPECT_EQ("a(NULL)b", S(CStringHelper::ReplaceMulptipleCharsInString(XString("a-b"), "-", nullptr)));
    EXPECT_EQ("", S(CStringHelper::ReplaceMulptipleCharsInString(XString(""), "-", "x")));

    EXPECT_FALSE(CStringHelper::FirstNotNull(Null(), XString("")).IsNull());
    EXPECT_EQ("", S(CStringHelper::FirstNotNull(Null(), XString(""))));
    EXPECT_TRUE(CStringHelper::FirstNotNull(Null(), Null()).IsNull());
    EXPECT_EQ("a", S(CStringHelper::FirstNotNull(XString("a"), XString("b"))));

    const XString slash("/");
    struct
    {
        XString first, second;
        const char* expected; // null: the null string
    } cases[] = {
        {XString("a"), XString("b"), "a/b"},  {XString("a/"), XString("/b"), "a/b"},
        {XString("a/"), XString("b"), "a/b"}, {XString("a"), XString("/b"), "a/b"},
        {XString(""), XString("/b"), "/b"},   {XString(""), XString("b"), "b"},
        {Null(), XString("b"), "b"},          {XString("a"), Null(), "a"},
        {XString(""), XString(""), nullptr},
    };
    for (const auto& c : cases)
    {
        XString joined = CStringHelper::ConcatWithSeparator(slash, c.first, c.second);
        if (c.expected)
            EXPECT_EQ(c.expected, S(joined)) << S(c.first) << " + " << S(c.second);
        else
            EXPECT_TRUE(joined.IsNull());
    }
}

TEST(StringHelper, ByteOrderMark)
{
    EXPECT_EQ(2u, CStringHelper::GetUnicodeSize(XString("\xff\xfe\x41", 4)));
    EXPECT_TRUE(CStringHelper::IsStringUnicode("\xff\xfe\x41", 4));
    EXPECT_EQ(0u, CStringHelper::GetUnicodeSize(XString("\xfe\xff")));
    EXPECT_EQ(0u, CStringHelper::GetUnicodeSize(XString("A")));
    EXPECT_EQ(0u, CStringHelper::GetUnicodeSize(nullptr, 0));
    EXPECT_FALSE(CStringHelper::IsStringUnicode(XString("A")));
}

TEST(StringAccentsHelper, RemovesDiacritics)
{
    EXPECT_EQ("AEroskobing Strase", S(CStringAccentsHelper::RemoveDiacritics(XString("\xc3\x86r\xc3\xb8sk\xc3\xb8"
                                                                                     "bing Stra\xc3\x9f"
                                                                                     "e"))));
    EXPECT_EQ("i", S(CStringAccentsHelper::RemoveDiacritics(XString("\xc4\xb3")))); // U+0133
    EXPECT_EQ("ab", S(CStringAccentsHelper::RemoveDiacritics(XString("a\xca\xa8"
                                                                     "b")))); // U+02A8 dropped
    EXPECT_EQ("ffi", S(CStringAccentsHelper::RemoveDiacritics(XString("\xef\xac\x83"
                                                                      "i"))));          // U+FB03
    EXPECT_EQ("A", S(CStringAccentsHelper::RemoveDiacritics(XString("\xef\xbc\xa1")))); // U+FF21
    // Rows that differ from a plain compatibility decomposition.
    const std::pair<wchar_t, const char*> special[] = {
        {0x00DF, "s"},  {0x0132, "I"},  {0x0133, "i"},  {0x01C6, "d"},  {0x01B1, "u"}, {0x01B9, "Z"},
        {0x1D6B, "ue"}, {0x0149, "'n"}, {0x00DE, "Th"}, {0x1D06, "TH"}, {0x01C0, "!"}, {0x2134, "0"},
    };
    for (const auto& c : special)
    {
        const wchar_t text[] = {c.first, 0};
        EXPECT_EQ(c.second, S(CStringAccentsHelper::RemoveDiacritics(CStringHelper::ConvertToXString(text))))
            << std::hex << static_cast<unsigned int>(c.first);
    }
    // Combining marks and characters outside the table pass unchanged.
    EXPECT_EQ("e\xcc\x81 \xe2\x82\xac", S(CStringAccentsHelper::RemoveDiacritics(XString("e\xcc\x81 \xe2\x82\xac"))));
    EXPECT_EQ("", S(CStringAccentsHelper::RemoveDiacritics(XString(""))));
}

TEST(StringAccentsHelper, TableHoldsExactlyTheKeyRanges)
{
    const unsigned int ranges[][2] = {
        {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x0236}, {0x0250, 0x02B8},
        {0x02E1, 0x02E4}, {0x1D00, 0x1D25}, {0x1D2C, 0x1D44}, {0x1D46, 0x1D5B}, {0x1D62, 0x1D65}, {0x1D6B, 0x1D6B},
        {0x1E00, 0x1E9B}, {0x1EA0, 0x1EF9}, {0x2071, 0x2071}, {0x207F, 0x207F}, {0x212A, 0x212D}, {0x212F, 0x2134},
        {0x213A, 0x213A}, {0x2141, 0x2149}, {0xFB00, 0xFB06}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
    };
    size_t keys = 0;
    for (unsigned int c = 0; c < 0x10000; ++c)
    {
        bool inside = false;
        for (const auto& range : ranges)
            inside = inside || (c >= range[0] && c <= range[1]);
        if (inside != CStringAccentsHelper::IsDiacriticCharacter(static_cast<wchar_t>(c)))
            ADD_FAILURE() << "U+" << std::hex << c;
        keys += inside;
    }
    EXPECT_EQ(901u, keys);
    EXPECT_EQ(901u, GetConvertChars().size());
    EXPECT_FALSE(CStringAccentsHelper::IsDiacriticCharacter(0x00D7));
    EXPECT_TRUE(CStringAccentsHelper::IsDiacriticCharacter(0x00D8));
    // Every replacement is ASCII of at most three characters.
    for (const auto& entry : GetConvertChars())
    {
        const std::wstring replacement(entry.second);
        EXPECT_LE(replacement.size(), 3u);
        for (wchar_t c : replacement)
            EXPECT_LT(static_cast<unsigned int>(c), 0x80u);
    }
}

TEST(StringAccentsHelper, CommittedTableMatchesItsGenerator)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not available";
    // Run directly (no shell), so the source path is never read as shell text.
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(python,
                    {QString::fromUtf8(VK_SOURCE_DIR "/tools/textTables/genDiacritics.py"), QStringLiteral("--check")});
    ASSERT_TRUE(generator.waitForFinished(120000)) << generator.errorString().toStdString();
    EXPECT_EQ(QProcess::NormalExit, generator.exitStatus());
    EXPECT_EQ(0, generator.exitCode());
}
