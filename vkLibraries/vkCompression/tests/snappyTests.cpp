/*
 * Checks that snappy compression, and the packed text serializer that stores its text through it,
 * give back what was put in, and that blocks which cannot be read end in a CException with one
 * fixed message. Inputs are built and compared as std::string and cross into XString through
 * FromBytes and back through S, so zero bytes take part in the comparisons.
 */
#include <gtest/gtest.h>

#include "vkLibraries/vkCompression/vkCompression.h"
#include "vkLibraries/vkCompression/packedTextCompressedSerializer.h"
#include "vkCore/vkExceptions/exception.h"

#include "vkCore/vkSerialization/tests/serializationTestRecord.h"

#include <random>
#include <string>
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::Serialization;

namespace
{
using VkTest::FromBytes;
using VkTest::S;

std::string RandomBytes(size_t count, unsigned seed)
{
    // mt19937 yields a sequence fixed by its seed, so a failing input can be rebuilt from count
    // and seed.
    std::mt19937 random(seed);
    std::string result(count, '\0');
    for (char& c : result)
        c = static_cast<char>(random() & 0xff);
    return result;
}

// Turns the outcome into text that a test can compare: a block that decompresses by mistake shows
// up as "no exception". Exceptions of other types pass through and fail the test.
std::string DecompressMessage(const std::string& data)
{
    try
    {
        CCompressionHelper::DecompressViaSnappy(FromBytes(data));
    }
    catch (const CException& e)
    {
        return S(e.GetMessage());
    }
    return "no exception";
}
} // namespace

TEST(Snappy, RoundTrip)
{
    // The length 6 keeps the zero bytes; without it the string would end after "a".
    const std::string inputs[] = {std::string(), std::string("a\0b\0\0c", 6), std::string(100000, 'x'),
                                  RandomBytes(5000, 1), "plain text plain text plain text"};
    for (const std::string& input : inputs)
    {
        const XString compressed = CCompressionHelper::CompressViaSnappy(FromBytes(input));
        EXPECT_EQ(S(CCompressionHelper::DecompressViaSnappy(compressed)), input) << input.size();
    }
    // A snappy copy covers at most 64 bytes and takes three here, so 100000 equal bytes need about
    // 4700.
    EXPECT_LT(CCompressionHelper::CompressViaSnappy(XString(std::string(100000, 'x').c_str())).GetLength(), 6000u);
}

TEST(Snappy, InvalidBlocksRaise)
{
    std::string damaged = S(CCompressionHelper::CompressViaSnappy(XString("hello hello hello hello world")));
    damaged = damaged.substr(0, damaged.size() - 3);
    const std::string cases[] = {
        std::string(),                                  // no length
        std::string("\xff\xff\xff\xff\xff\xff", 6),     // unreadable length
        std::string("\xff\xff\xff\xff\x0f", 5) + "abc", // announces 4 GiB, holds three bytes
        damaged,                                        // valid length, body cut short
        RandomBytes(64, 7),
    };
    for (const std::string& data : cases)
        EXPECT_EQ(DecompressMessage(data), "Invalid compression string");
}

TEST(PackedTextCompressed, RoundTripAndSameTextAsPlainWriter)
{
    const stTestRecord sample = stTestRecord::MakeSample();
    CPackedTextSerializationSave plain;
    const XString text = SaveRecord(plain, sample);
    CPackedTextCompressedSerializationSave compressedWriter;
    const XString compressed = SaveRecord(compressedWriter, sample);

    EXPECT_EQ(S(CCompressionHelper::DecompressViaSnappy(compressed)), S(text));

    CPackedTextCompressedSerializationLoad reader(compressed);
    ExpectSameRecord(sample, LoadRecord(reader));
    EXPECT_FALSE(reader.HasMoreDataAvailable());

    // The braces build a temporary, so the exception has to come from the constructor, before any
    // record is read.
    EXPECT_THROW(CPackedTextCompressedSerializationLoad{text}, CException);
}
