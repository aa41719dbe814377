/*
 * Exercises text conversion between UTF-8, UTF-16, UTF-32 and wchar_t at three levels: raw
 * buffers, string blocks handed over to an owner, and QString. Most buffer cases go through
 * Convert, which sizes the destination and turns the returned unit count into bytes, while Bytes
 * and Units translate between lists of units and byte strings. The expected bytes rely on a
 * little-endian machine and a four-byte wchar_t. Checks of unknown names expect the assert hook to
 * raise, except in the one test that swaps the global hook and puts it back. The last test ties
 * the levels together with random texts.
 */
#include "vkCore/vkString/Conversion/StringConversionBuffers.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkDebug/assertHook.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <QString>
#include <QVector>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using String::CStringConversionBuffers;
using String::CStringData;

namespace
{
// Owner for the wide blocks that ConvertStringToStringDataW returns, as CBlock is for the narrow
// ones.
typedef String::CStringHolder<String::string_trait<wchar_t>> TWide;

std::string Convert(const std::string& source, const char* from, const char* to)
{
    // The worst growth is one ASCII byte becoming a four-byte UTF-32 unit, hence the factor 4. The
    // extra 8 bytes keep the buffer non-empty for an empty source.
    std::vector<char> destination(source.size() * 4 + 8);
    size_t units = CStringConversionBuffers::ConvertBuffer(source.data(), source.size(), from, destination.data(),
                                                           destination.size(), to);
    // ConvertBuffer returns a count of target units, not bytes, so it is scaled by the unit size:
    // five UTF-16 units become a string of 10 bytes.
    return std::string(destination.data(), units * CStringConversionBuffers::ConvertStringCodePageToEnum(to));
}

// Lays the units out in the machine's own byte order, so on a little-endian machine 0xFEFF becomes
// the bytes FF FE.
template <typename T>
std::string Bytes(std::initializer_list<T> units)
{
    std::string result;
    for (T unit : units)
        result.append(reinterpret_cast<const char*>(&unit), sizeof(T));
    return result;
}

// The reverse of Bytes. The division rounds down, so trailing bytes that do not fill a whole unit
// are dropped.
template <typename T>
std::vector<T> Units(const std::string& bytes)
{
    std::vector<T> result(bytes.size() / sizeof(T));
    // Copying avoids reading the string's bytes through a T pointer, for which they may not be
    // aligned.
    std::memcpy(result.data(), bytes.data(), result.size() * sizeof(T));
    return result;
}

// Owns a block handed over by the conversions.
struct CBlock
{
    explicit CBlock(CStringData* data) : narrow(data) {}
    XString narrow;
};
} // namespace

TEST(EncodingConversions, CodePageNamesAndUnitSizes)
{
    struct
    {
        const char* name;
        // Bytes per code unit, not per character: UTF-8 counts as 1 although a character can take
        // four bytes.
        int size;
    } cases[] = {{"UTF-8", 1}, {"ASCII", 1}, {"ANSI", 1}, {"UTF-16", 2}, {"UTF-32", 4}, {"WCHAR_T", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(c.size, CStringConversionBuffers::ConvertStringCodePageToEnum(c.name)) << c.name;

    // Names are case-sensitive: an unknown name fails its check (the test hook raises).
    Velkor::ResetLastFailedCheck();
    EXPECT_THROW(CStringConversionBuffers::ConvertStringCodePageToEnum("utf-8"), Velkor::CException);
    // The record was reset before the failing call, so a name left by an earlier check cannot
    // satisfy this line.
    EXPECT_STREQ("ConvertStringCodePageToEnum", Velkor::GetLastFailedCheck().name);
    EXPECT_THROW(CStringConversionBuffers::ConvertStringCodePageToEnum(nullptr), Velkor::CException);
}

TEST(EncodingConversions, Utf8ToUtf16AndBackWithSurrogatePair)
{
    // a (1 byte), e-acute (2 bytes), euro sign (3 bytes), U+1F600 (4 bytes)
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::string utf16 = Convert(utf8, "UTF-8", "UTF-16");
    // U+1F600 lies above 0xFFFF and needs two units: 0x1F600 - 0x10000 = 0xF600, whose upper ten
    // bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ((std::vector<uint16_t>{0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00}), Units<uint16_t>(utf16));
    EXPECT_EQ(utf8, Convert(utf16, "UTF-16", "UTF-8"));

    const std::string utf32 = Convert(utf8, "UTF-8", "UTF-32");
    // One unit per code point here, so four units where UTF-16 needed five.
    EXPECT_EQ((std::vector<uint32_t>{0x61, 0xE9, 0x20AC, 0x1F600}), Units<uint32_t>(utf32));
    EXPECT_EQ(utf16, Convert(utf32, "UTF-32", "UTF-16"));
    // WCHAR_T output must equal the UTF-32 bytes exactly, because both use four-byte units holding
    // the code point itself.
    EXPECT_EQ(utf32, Convert(utf16, "UTF-16", "WCHAR_T"));
    EXPECT_EQ(utf8, Convert(utf32, "WCHAR_T", "UTF-8"));
}

TEST(EncodingConversions, ByteOrderMarks)
{
    // FF FE is skipped for UTF-16; FE alone is the first byte of a unit.
    EXPECT_EQ("A", Convert(Bytes<uint16_t>({0xFEFF, 0x41}), "UTF-16", "UTF-8"));
    // The explicit length 2 keeps the zero byte, which would otherwise end the literal. FE 00
    // reads as U+00FE, and that is C3 BE in UTF-8.
    EXPECT_EQ("\xC3\xBE", Convert(std::string("\xFE\x00", 2), "UTF-16", "UTF-8"));
    // The whole four-byte mark has to go. Skipping only FF FE would leave 00 00 41 00 as the next
    // unit, 0x410000, which is no code point.
    EXPECT_EQ("A", Convert(Bytes<uint32_t>({0xFEFF, 0x41}), "UTF-32", "UTF-8"));

    // A wide text whose first unit is U+FEFF loses it.
    const wchar_t text[] = {0xFEFF, L'x', L'y', 0};
    // The block functions take the target encoding first and the source second, the reverse of
    // ConvertBuffer and Convert.
    CBlock block(CStringConversionBuffers::ConvertStringToStringDataA(text, "UTF-8", "WCHAR_T"));
    EXPECT_STREQ("xy", block.narrow.GetString());

    const char bom[] = "\xFF\xFE";
    // The result is the size of the mark in bytes. Only FF FE counts here: the swapped order FE FF
    // and a null pointer both give 0.
    EXPECT_EQ(2u, CStringConversionBuffers::GetUnicodeSize(bom));
    EXPECT_EQ(0u, CStringConversionBuffers::GetUnicodeSize("\xFE\xFF"));
    EXPECT_EQ(0u, CStringConversionBuffers::GetUnicodeSize(nullptr));
}

TEST(EncodingConversions, EqualUnitSizesCopyUnchanged)
{
    // E9, 80 and FF do not form valid UTF-8, so getting them back unchanged shows that two
    // encodings with one-byte units are copied without validation.
    const std::string ansi = "caf\xE9 \x80\xFF";
    EXPECT_EQ(ansi, Convert(ansi, "ANSI", "UTF-8"));
    // An odd trailing byte of UTF-16 and a partial UTF-32 unit are ignored.
    EXPECT_EQ(Bytes<uint16_t>({0x41}), Convert(Bytes<uint16_t>({0x41}) + "x", "UTF-16", "UTF-16"));
    EXPECT_EQ("A", Convert(Bytes<uint32_t>({0x41}) + "xy", "UTF-32", "UTF-8"));
}

// The exception type depends on the kind of damage: a bad byte sequence, a sequence cut off by the
// end of the input, an unpaired surrogate, or a well-formed unit whose value is not a permitted
// code point.
TEST(EncodingConversions, InvalidInputRaisesUtfcppExceptions)
{
    // The literal is split because a hex escape takes in all hex digits that follow, so "\x80b"
    // would be read as one escape.
    EXPECT_THROW(Convert("a\x80"
                         "b",
                         "UTF-8", "UTF-16"),
                 utf8::invalid_utf8);
    EXPECT_THROW(Convert("\xC0\xAF", "UTF-8", "UTF-32"), utf8::invalid_utf8); // overlong
    // E2 announces three bytes but the text ends after two, which is reported as missing room and
    // not as invalid UTF-8.
    EXPECT_THROW(Convert("a\xE2\x82", "UTF-8", "UTF-16"), utf8::not_enough_room);
    // A high surrogate at the end of the text; the next two cases are a low surrogate with nothing
    // before it and a high surrogate followed by an ordinary character.
    EXPECT_THROW(Convert(Bytes<uint16_t>({0xD83D}), "UTF-16", "UTF-8"), utf8::invalid_utf16);
    EXPECT_THROW(Convert(Bytes<uint16_t>({0xDE00, 0x41}), "UTF-16", "UTF-32"), utf8::invalid_utf16);
    EXPECT_THROW(Convert(Bytes<uint16_t>({0xD83D, 0x41}), "UTF-16", "UTF-8"), utf8::invalid_utf16);
    EXPECT_THROW(Convert(Bytes<uint32_t>({0x110000}), "WCHAR_T", "UTF-8"), utf8::invalid_code_point);
    EXPECT_THROW(Convert(Bytes<uint32_t>({0xD800}), "UTF-32", "UTF-16"), utf8::invalid_code_point);
    EXPECT_THROW(Convert("\xED\xA0\x80", "UTF-8", "UTF-16"), utf8::invalid_code_point); // surrogate in UTF-8
}

TEST(EncodingConversions, NonCharactersFFFEAndFFFFAreRejectedEverywhere)
{
    // utfcpp itself lets these two pass.
    for (uint32_t cp : {0xFFFEu, 0xFFFFu})
    {
        std::string utf8;
        // The unchecked variant writes the bytes without testing the code point, so the rejection
        // expected below must come from the conversion.
        utf8::unchecked::append(cp, std::back_inserter(utf8));
        EXPECT_THROW(Convert(utf8, "UTF-8", "UTF-16"), utf8::invalid_code_point) << cp;
        EXPECT_THROW(Convert(utf8, "UTF-8", "WCHAR_T"), utf8::invalid_code_point) << cp;
        EXPECT_THROW(Convert(Bytes<uint16_t>({uint16_t(cp)}), "UTF-16", "UTF-8"), utf8::invalid_code_point) << cp;
        EXPECT_THROW(Convert(Bytes<uint16_t>({uint16_t(cp)}), "UTF-16", "UTF-32"), utf8::invalid_code_point) << cp;
        EXPECT_THROW(Convert(Bytes<uint32_t>({cp}), "WCHAR_T", "UTF-8"), utf8::invalid_code_point) << cp;
        EXPECT_THROW(Convert(Bytes<uint32_t>({cp}), "UTF-32", "UTF-16"), utf8::invalid_code_point) << cp;
    }
    // Their neighbours are ordinary characters.
    EXPECT_EQ("\xEF\xBF\xBD", Convert(Bytes<uint32_t>({0xFFFD}), "WCHAR_T", "UTF-8"));
    // 0x1FFFE ends in the same 16 bits as 0xFFFE but is accepted. 0x1FFFE - 0x10000 = 0xFFFE
    // splits into 0x3F and 0x3FE, giving D83F DFFE.
    EXPECT_EQ(Bytes<uint16_t>({0xD83F, 0xDFFE}), Convert(Bytes<uint32_t>({0x1FFFE}), "UTF-32", "UTF-16"));
}

TEST(EncodingConversions, NullSourceRaises)
{
    char destination[16];
    // A plain try block is used because the message is compared too, which EXPECT_THROW cannot do;
    // ADD_FAILURE covers the path where nothing is raised.
    try
    {
        CStringConversionBuffers::ConvertBuffer(nullptr, 3, "UTF-8", destination, sizeof(destination), "UTF-16");
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_STREQ("Cannot convert nullptr buffer", e.GetMessage().GetString());
    }
}

TEST(EncodingConversions, UnknownNamesWithReturningHookRaiseConversionFailures)
{
    TCustomAssertHandler saved = g_customAssertHandler;
    // This handler returns instead of raising, so a failed name check lets the conversion run on
    // to its own error, whose message is tested here.
    g_customAssertHandler = [](bool) {};
    char destination[16];
    // Two unknown names give "Unknown type". One known and one unknown name, including a known
    // name in the wrong case, give "Unknown string conversion".
    struct
    {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"latin1", "koi8", "Unknown type"},
                 {"UTF-8", "koi8", "Unknown string conversion"},
                 {"utf-16", "UTF-8", "Unknown string conversion"}};
    for (const auto& c : cases)
    {
        try
        {
            CStringConversionBuffers::ConvertBuffer("abc", 3, c.from, destination, sizeof(destination), c.to);
            ADD_FAILURE() << c.message;
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_STREQ(c.message, e.GetMessage().GetString());
        }
    }
    // The handler is global, and other tests count on a failed check raising.
    g_customAssertHandler = saved;
}

TEST(EncodingConversions, DestinationSizeIsRespected)
{
    char destination[8];
    // The filler shows whether the byte just past the offered seven was touched.
    std::memset(destination, '#', sizeof(destination));
    // Four UTF-16 units need 8 bytes; 7 are offered.
    EXPECT_THROW(CStringConversionBuffers::ConvertBuffer("abcd", 4, "UTF-8", destination, 7, "UTF-16"),
                 Velkor::CException);
    EXPECT_EQ('#', destination[7]);
    // Exactly eight bytes are enough, so no room for a terminator is demanded.
    EXPECT_EQ(4u, CStringConversionBuffers::ConvertBuffer("abcd", 4, "UTF-8", destination, 8, "UTF-16"));
}

TEST(EncodingConversions, BlocksOfConvertedText)
{
    {
        CBlock block(CStringConversionBuffers::ConvertStringToStringDataA(L"\u00e9t\u00e9", "UTF-8", "WCHAR_T"));
        EXPECT_STREQ("\xC3\xA9t\xC3\xA9", block.narrow.GetString());
        // Counts UTF-8 bytes, not characters: 2 + 1 + 2.
        EXPECT_EQ(5u, block.narrow.GetLength());
        EXPECT_EQ(8u * 4, block.narrow.GetCapacity());
    }
    {
        CBlock block(CStringConversionBuffers::ConvertStringToStringDataA("ab\0cd", 5));
        EXPECT_EQ(5u, block.narrow.GetLength());
        // Six bytes are compared so that the terminator after the five text bytes is checked as
        // well.
        EXPECT_EQ(0, std::memcmp("ab\0cd", block.narrow.GetString(), 6));
    }
    // The casts choose the overload, since a bare nullptr would fit both. A null source still
    // yields a block, whose stored length of 1 covers the terminator of the empty text.
    for (CStringData* data :
         {CStringConversionBuffers::ConvertStringToStringDataA((const wchar_t*)nullptr, "UTF-8", "WCHAR_T"),
          CStringConversionBuffers::ConvertStringToStringDataA((const char*)nullptr)})
    {
        EXPECT_EQ(1, data->m_length);
        EXPECT_EQ(1, data->m_capacity);
        CBlock block(data);
        EXPECT_STREQ("", block.narrow.GetString());
    }
    {
        TWide wide(CStringConversionBuffers::ConvertStringToStringDataW("a\xE2\x82\xAC", "WCHAR_T", "UTF-8"));
        EXPECT_EQ(std::wstring(L"a\u20ac"), wide.GetString());
        // Four UTF-8 bytes become two characters; the capacity checked next is larger than the
        // result needs.
        EXPECT_EQ(2u, wide.GetLength());
        EXPECT_EQ(5u, wide.GetCapacity());
    }
    {
        // The count limits the copy to the first two of three characters.
        TWide wide(CStringConversionBuffers::ConvertStringToStringDataW(L"xyz", 2));
        EXPECT_EQ(std::wstring(L"xy"), wide.GetString());
        TWide empty(CStringConversionBuffers::ConvertStringToStringDataW((const char*)nullptr, "WCHAR_T", "UTF-8"));
        EXPECT_EQ(0u, empty.GetLength());
    }
    // A failing conversion releases its block and raises.
    EXPECT_THROW(CStringConversionBuffers::ConvertStringToStringDataW("a\xFF", "WCHAR_T", "UTF-8"), utf8::invalid_utf8);
}

TEST(EncodingConversions, QtConversions)
{
    // A null pointer must give a null QString, which Qt distinguishes from an empty one.
    EXPECT_TRUE(String::CStringConversionQt::ConvertTcharToQString((const char*)nullptr).isNull());
    EXPECT_TRUE(String::CStringConversionQt::ConvertTcharToQString((const wchar_t*)nullptr).isNull());
    EXPECT_EQ(QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"),
              String::CStringConversionQt::ConvertTcharToQString("\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"),
              String::CStringConversionQt::ConvertTcharToQString(L"\u00e9\U0001F600"));

    CStringData* data = nullptr;
    // The block comes back through the second argument. The inner scope ends the first owner
    // before the same pointer variable is filled again.
    String::CStringConversionQt::ConvertQStringToStringDataA(QString(), data);
    {
        CBlock block(data);
        EXPECT_STREQ("", block.narrow.GetString());
    }
    String::CStringConversionQt::ConvertQStringToStringDataA(QString::fromUtf8("\xE2\x82\xAC"), data);
    CBlock block(data);
    EXPECT_STREQ("\xE2\x82\xAC", block.narrow.GetString());
    // Three bytes for the euro sign and one for the terminator.
    EXPECT_EQ(4u, block.narrow.GetCapacity());
}

// Random texts of valid code points survive every path: UTF-8, UTF-16, UTF-32, wchar_t, QString.
TEST(EncodingConversions, RandomTextsRoundTripThroughEveryEncoding)
{
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(20261216);
    // Weights the code point ranges: 0 to 3 pick ASCII, 4 and 5 stay below 0x800, 6 and 7 below
    // 0x10000, 8 and 9 cover the full range. A plain draw over the full range would hardly ever
    // give short sequences.
    std::uniform_int_distribution<int> plane(0, 9);
    for (int round = 0; round < 2000; ++round)
    {
        std::wstring wide;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i)
        {
            uint32_t cp;
            // Draws again for values that cannot survive: 0 would end the text passed as c_str(),
            // surrogates are not code points, and 0xFFFE and 0xFFFF are rejected by the
            // conversions.
            do
            {
                const int p = plane(random);
                cp = p < 4   ? random() % 0x80
                     : p < 6 ? random() % 0x800
                     : p < 8 ? random() % 0x10000
                             : random() % 0x110000;
            } while (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF);
            wide.push_back(wchar_t(cp));
        }

        XString utf8(XString::FromString(wide.c_str()));
        std::string expected;
        // The reference comes straight from utfcpp, independent of the string class under test.
        utf8::utf32to8(wide.begin(), wide.end(), std::back_inserter(expected));
        ASSERT_EQ(expected, std::string(utf8.GetString(), utf8.GetLength()));

        TWide back = utf8.AsStringW();
        ASSERT_EQ(wide, std::wstring(back.GetString(), back.GetLength()));

        const std::string utf16 = Convert(expected, "UTF-8", "UTF-16");
        ASSERT_EQ(expected, Convert(utf16, "UTF-16", "UTF-8"));
        ASSERT_EQ(Convert(expected, "UTF-8", "UTF-32"), Convert(utf16, "UTF-16", "UTF-32"));
        ASSERT_EQ(utf16, Convert(Convert(utf16, "UTF-16", "WCHAR_T"), "WCHAR_T", "UTF-16"));

        const QString qt = utf8.AsQString();
        // A QString holds UTF-16 and size() counts its units, so the byte length is twice that.
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(qt.utf16()), size_t(qt.size()) * 2), utf16);
        const QVector<uint> ucs4 = qt.toUcs4();
        // toUcs4 joins surrogate pairs, giving one value per wchar_t of the original text.
        ASSERT_EQ(std::vector<uint>(wide.begin(), wide.end()), std::vector<uint>(ucs4.begin(), ucs4.end()));
        ASSERT_EQ(utf8, XString(XString::FromQString(qt)));
        ASSERT_EQ(qt, String::CStringConversionQt::ConvertTcharToQString(wide.c_str()));
    }
}
