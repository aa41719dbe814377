#include "vkCore/vkString/SecureString/SecureString.h"

#include "randDraws.h"
#include "testHook.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using String::CSecureString;
using String::stCryptedData;
using VkTest::FromBytes;
using VkTest::S;

namespace
{
std::string DistinctBytes(size_t n)
{
    std::string text;
    for (size_t i = 0; i < n; ++i)
        text += static_cast<char>(i % 256);
    return text;
}

std::string Sorted(std::string bytes)
{
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}
} // namespace

TEST(SecureString, FillStoresShuffledBlocksThatDecodeBack)
{
    struct stCase
    {
        std::string text;
        size_t blockSize;
    };
    const stCase cases[] = {
        {"0123456789", 4},                     // blocks of 4, 4 and 2
        {std::string("a\0b\0\0c", 6), 2},      // NUL bytes keep their places and the length
        {"", 8},                               // empty
        {DistinctBytes(600), 256},             // the largest block: every index fits a byte
        {"x", 3},                              // shorter than one block
        {std::string(300, '\0') + "tail", 64}, // a text of NULs
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes, block " + std::to_string(c.blockSize));
        const CSecureString value(FromBytes(c.text), c.blockSize);
        ASSERT_EQ(c.text.size(), value.GetData().GetLength());
        ASSERT_EQ(c.text.size(), value.GetMaskedIndexes().GetLength());
        EXPECT_EQ(c.text, S(value.DecodeToString()));
        // Each block of the data holds the block's own bytes.
        for (size_t offset = 0; offset < c.text.size(); offset += c.blockSize)
            EXPECT_EQ(Sorted(c.text.substr(offset, c.blockSize)),
                      Sorted(S(value.GetData()).substr(offset, c.blockSize)));
    }
}

TEST(SecureString, StoredBytesAreNotTheTextAndDifferPerFill)
{
    // 64 distinct bytes in blocks of 16: the chance of an identity shuffle is 1 in (16!)^4.
    const std::string text = DistinctBytes(64);
    CSecureString first(FromBytes(text), 16);
    const CSecureString second(FromBytes(text), 16);
    EXPECT_NE(text, S(first.GetData()));
    EXPECT_NE(text, S(first.GetMaskedIndexes()));
    EXPECT_NE(S(first.GetData()), S(second.GetData()));
    EXPECT_EQ(text, S(second.DecodeToString()));
    // Filling again replaces the value.
    EXPECT_TRUE(first.FillSecureString(XString("other")));
    EXPECT_EQ("other", S(first.DecodeToString()));
}

TEST(SecureString, BlockSizeOneKeepsEveryByteInPlace)
{
    const CSecureString value(XString("secret"), 1);
    EXPECT_EQ("secret", S(value.GetData()));
    EXPECT_EQ("secret", S(value.GetMaskedIndexes())); // index 0 XOR the byte
}

TEST(SecureString, StoredPartsDecodeBlockByBlock)
{
    // "abcdef" in blocks of 3: block 0 shuffled by the indexes 2, 0, 1, block 1 in place.
    const std::string data = "bcadef";
    const unsigned char indexes[6] = {2, 0, 1, 0, 1, 2};
    std::string masked;
    for (size_t i = 0; i < 6; ++i)
        masked += static_cast<char>(indexes[i] ^ static_cast<unsigned char>(data[i]));
    const CSecureString value(data.data(), masked.data(), 6, 3);
    EXPECT_EQ("abcdef", S(value.DecodeToString()));

    stCryptedData pair;
    pair.m_data = FromBytes(data);
    pair.m_indexes = FromBytes(std::string("\x02\x00\x01\x00\x01\x02", 6));
    EXPECT_EQ("abc", S(value.DecodeDataBlock(pair, 0)));
    EXPECT_EQ("def", S(value.DecodeDataBlock(pair, 1)));
    EXPECT_EQ("", S(value.DecodeDataBlock(pair, 2)));

    // A damaged index (5 in a block of 3) gives a zero byte.
    std::string damaged = masked;
    damaged[4] = static_cast<char>(5 ^ static_cast<unsigned char>(data[4]));
    EXPECT_EQ(std::string("abcd\0f", 6), S(CSecureString(data.data(), damaged.data(), 6, 3).DecodeToString()));
}

TEST(SecureString, CodedBlockIsThePermutationItsIndexesName)
{
    const std::string block = DistinctBytes(40);
    const stCryptedData coded = CSecureString::CodeDataBlock(FromBytes(block));
    ASSERT_EQ(40u, coded.m_data.GetLength());
    ASSERT_EQ(40u, coded.m_indexes.GetLength());
    for (size_t j = 0; j < block.size(); ++j)
        EXPECT_EQ(block[j], coded.m_data.GetString()[static_cast<unsigned char>(coded.m_indexes.GetString()[j])]);
    EXPECT_EQ(Sorted(block), Sorted(S(coded.m_data)));
}

TEST(SecureString, XorOfUnequalLengthsFailsTheCheck)
{
    EXPECT_EQ(std::string("\x03\x00\x01", 3), S(CSecureString::CalculateXor(XString("abc"), XString("bbb"))));
    CRecordingHookScope hook;
    EXPECT_EQ("", S(CSecureString::CalculateXor(XString("abc"), XString("ab"))));
    EXPECT_EQ(std::vector<std::string>{"CalculateXor"}, CRecordingHookScope::Calls());
}

TEST(SecureString, BlockSizesOutsideOneTo256KeepTheValueEmpty)
{
    for (size_t blockSize : {size_t(0), size_t(257)})
    {
        SCOPED_TRACE(blockSize);
        CSecureString value(blockSize);
        EXPECT_FALSE(value.FillSecureString(XString("text")));
        EXPECT_EQ("", S(value.DecodeToString()));
        // Stored parts with such a block size decode to nothing (and do not loop).
        EXPECT_EQ("", S(CSecureString("abc", "abc", 3, blockSize).DecodeToString()));
    }
}

TEST(SecureString, PartsAreErasedWhenTheLastOwnerLetsGo)
{
    // Erasing a block draws one rand() value per unit of its capacity.
    CSecureString* value = new CSecureString(XString("secret"), 4);
    const int capacities = static_cast<int>(value->GetData().GetCapacity() + value->GetMaskedIndexes().GetCapacity());
    ASSERT_LT(capacities, 200);
    EXPECT_EQ(capacities, RandDrawsDuring([&] { delete value; }));

    // A copy shares both parts: destroying the original erases nothing.
    value = new CSecureString(XString("secret"), 4);
    CSecureString survivor(8);
    survivor = *value;
    EXPECT_EQ(0, RandDrawsDuring([&] { delete value; }));
    EXPECT_EQ("secret", S(survivor.DecodeToString()));
    // Assigning another value erases the parts that only the survivor held.
    const CSecureString other(XString("x"), 4);
    EXPECT_EQ(capacities, RandDrawsDuring([&] { survivor = other; }));
}
