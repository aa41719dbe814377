#include <gtest/gtest.h>

#include "serializationTestRecord.h"

#include "vkCore/vkSerialization/serializationPackedTextSerializer.h"
#include "vkCore/vkExceptions/exception.h"

#include <functional>
#include <string>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::Serialization;

namespace
{
using VkTest::S;

using VkTest::MessageOf;
} // namespace

TEST(PackedTextSerializer, RecordWithEveryValueKindRoundTrips)
{
    ExpectRoundTripAndEmptyDocument<CPackedTextSerializationSave, CPackedTextSerializationLoad>();
}

TEST(PackedTextSerializer, ExactText)
{
    CPackedTextSerializationSave writer;
    writer.DocumentBegin();
    writer.ContainerBegin();
    SerializeSave(writer, 5);
    SerializeSave(writer, XString("ab"));
    writer.ContainerEnd();
    SerializeSave(writer, CBool());
    SerializeSave(writer, true);
    SerializeSave(writer, -12LL);
    SerializeSave(writer, 2.5);
    writer.DocumentEnd();
    EXPECT_EQ(S(writer.GetResult()), "VKB01{D1|5D2|ab}D6|(NULL)D4|trueD3|-12D3|2.5.");
}

TEST(PackedTextSerializer, LenientValueTexts)
{
    // An empty value is a null CBool and the int 0; a length text is read as its leading digits.
    CPackedTextSerializationLoad reader(XString("VKB01D0|D0|D3x|abcD2|4z."));
    reader.DocumentBegin();
    CBool flag(true);
    SerializeLoad(reader, flag);
    EXPECT_TRUE(flag.IsNull());
    int number = 9;
    SerializeLoad(reader, number);
    EXPECT_EQ(number, 0);
    XString text;
    SerializeLoad(reader, text);
    EXPECT_EQ(S(text), "abc");
    SerializeLoad(reader, number);
    EXPECT_EQ(number, 4);
    reader.DocumentEnd();
}

TEST(PackedTextSerializer, ValuePastTheEndAndErrors)
{
    {
        CPackedTextSerializationLoad reader(XString("VKB01D99999999999999999999999|ab"));
        reader.DocumentBegin();
        XString text;
        SerializeLoad(reader, text);
        EXPECT_EQ(S(text), "ab");
        EXPECT_FALSE(reader.HasMoreDataAvailable());
        EXPECT_EQ(MessageOf([&] { SerializeLoad(reader, text); }), "Invalid serialize string. Can't find separator");
    }
    ExpectFailedReads<CPackedTextSerializationLoad>({
        {"VKB1.", "begin", "Invalid data header [VKB01] != [VKB1.]"},
        {"VKB01x2|ab", "begin text", "Invalid data. This is not data field"},
        {"VKB01|", "begin text", "Invalid data. This is not data field"},
        {"VKB01D2", "begin text", "Invalid serialize string. Can't find separator"},
        {"VKB01", "begin {", "Invalid data. This is not container begin"},
    });
}

TEST(PackedTextSerializer, EveryCutOfAValidStreamFailsCleanly)
{
    CPackedTextSerializationSave writer;
    const std::string full = S(SaveRecord(writer, stTestRecord::MakeSample()));
    for (size_t length = 0; length < full.size(); ++length)
    {
        CPackedTextSerializationLoad reader(XString(full.data(), length));
        EXPECT_THROW(LoadRecord(reader), CException) << length;
    }
}
