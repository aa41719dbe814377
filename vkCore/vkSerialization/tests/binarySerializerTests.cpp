#include <gtest/gtest.h>

#include "serializationTestRecord.h"

#include "vkCore/vkSerialization/serializationBinarySerializer.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"

#include <functional>
#include <string>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::Serialization;

namespace
{
using VkTest::S;

using VkTest::FromBytes;

using VkTest::MessageOf;
} // namespace

TEST(BinarySerializer, RecordWithEveryValueKindRoundTrips)
{
    ExpectRoundTripAndEmptyDocument<CBinaryStringSerializationSave, CBinaryStringSerializationLoad>();
}

TEST(BinarySerializer, ExactBytes)
{
    CBinaryStringSerializationSave writer;
    writer.DocumentBegin();
    writer.ContainerBegin();
    SerializeSave(writer, 1);
    SerializeSave(writer, XString("ab"));
    SerializeSave(writer, XString(""));
    SerializeSave(writer, CBool());
    writer.ContainerEnd();
    writer.DocumentEnd();
    const std::string expected = std::string("VKB01{") + std::string("\x01\x00\x00\x00", 4) +
                                 std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) + "ab" + std::string(8, '\0') +
                                 "\x02" + "}.";
    EXPECT_EQ(S(writer.GetResult()), expected);
}

TEST(BinarySerializer, ContainerHasNextItemLeavesTheEndMark)
{
    CBinaryStringSerializationLoad reader(XString("VKB01{}."));
    reader.DocumentBegin();
    reader.ContainerBegin();
    EXPECT_FALSE(reader.ContainerHasNextItem());
    reader.ContainerEnd();
    reader.DocumentEnd();
    EXPECT_FALSE(reader.HasMoreDataAvailable());
}

TEST(BinarySerializer, FramingErrors)
{
    ExpectFailedReads<CBinaryStringSerializationLoad>({
        {"VKB02.", "begin", "Invalid data header [VKB01] != [VKB02]"},
        {"VKB01", "begin end", "Invalid data. Not yet end of data"},
        {"VKB01}", "begin {", "Invalid data. This is not container begin"},
    });
}

TEST(BinarySerializer, ShortAndDamagedInputNeverReadsPastTheEnd)
{
    CBinaryStringSerializationSave writer;
    const std::string full = S(SaveRecord(writer, stTestRecord::MakeSample()));

    // Every cut of a valid stream fails with an exception, never reads beyond it.
    for (size_t length = 0; length < full.size(); ++length)
    {
        CBinaryStringSerializationLoad reader(FromBytes(full.substr(0, length)));
        EXPECT_THROW(LoadRecord(reader), CException) << length;
    }

    // A length far beyond the input yields the bytes that are there.
    const std::string huge = std::string("VKB01") + std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8) + "abc";
    CBinaryStringSerializationLoad reader(FromBytes(huge));
    reader.DocumentBegin();
    XString value;
    SerializeLoad(reader, value);
    EXPECT_EQ(S(value), "abc");
    EXPECT_FALSE(reader.HasMoreDataAvailable());
    int number = 0;
    EXPECT_EQ(MessageOf([&] { SerializeLoad(reader, number); }), "Invalid data. Unexpected end of data");
}

TEST(BinarySerializer, FileWriterAndReader)
{
    CTemporaryDirectory folder("vk-serial");
    const CFilePath path(folder.GetFileName(), CFilePath("data.bin"));
    const stTestRecord sample = stTestRecord::MakeSample();

    CBinaryStringSerializationSave stringWriter;
    const std::string expected = S(SaveRecord(stringWriter, sample));

    for (int round = 0; round < 2; ++round)
    {
        // Appending puts a second document after the first.
        CBinaryFileSerializationSave writer(path, round == 1);
        Velkor::Serialization::ISerializer handle(static_cast<ISerializerSave*>(&writer));
        stTestRecord copy = sample;
        writer.DocumentBegin();
        copy.Serialize(handle);
        writer.DocumentEnd();
        writer.Close();
    }
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(path)), expected + expected);

    CBinaryFileSerializationLoad reader(path);
    ExpectSameRecord(sample, LoadRecord(reader));
    EXPECT_TRUE(reader.HasMoreDataAvailable());
    ExpectSameRecord(sample, LoadRecord(reader));
    EXPECT_FALSE(reader.HasMoreDataAvailable());
    reader.Close();

    // Writing anew replaces the content.
    {
        CBinaryFileSerializationSave writer(path, false);
        writer.DocumentBegin();
        writer.DocumentEnd();
    }
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(path)), "VKB01.");

    // A damaged file with a huge length reads only what the file holds.
    const std::string huge = std::string("VKB01") + std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8) + "xy";
    ASSERT_TRUE(CFileHelper::SaveBufferToFile(path, huge.data(), huge.size()));
    CBinaryFileSerializationLoad damaged(path);
    damaged.DocumentBegin();
    XString value;
    SerializeLoad(damaged, value);
    EXPECT_EQ(S(value), "xy");
    EXPECT_THROW(damaged.DocumentEnd(), CException);
}

TEST(BinarySerializer, FileWriterFailures)
{
    CTemporaryDirectory folder("vk-serial");
    const CFilePath missing(folder.GetFileName(), CFilePath("no/such/data.bin"));
    EXPECT_EQ(MessageOf([&] { CBinaryFileSerializationSave writer(missing, false); }),
              "Can't open binary serializer for file [" + S(missing.GetAsString()) + "]");

    // A reader whose file did not open reads nothing.
    CBinaryFileSerializationLoad reader(missing);
    EXPECT_FALSE(reader.HasMoreDataAvailable());
    EXPECT_THROW(reader.DocumentBegin(), CException);
}
