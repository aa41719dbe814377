#pragma once

// A record holding every value kind the serializers know, with a nested record
// and a list, written through ISerializer as the remote-service records are.

#include "vkCore/vkSerialization/serializationInterfaces.h"
#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkTime/time/time.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

struct stInnerRecord
{
    XString m_name;
    int m_number = 0;

    void Serialize(Velkor::Serialization::ISerializer& serializer)
    {
        serializer.Field(m_name);
        serializer.Field(m_number);
    }
    bool operator==(const stInnerRecord& o) const { return m_name == o.m_name && m_number == o.m_number; }
};

struct stTestRecord
{
    bool m_flag = false;
    int m_int = 0;
    long m_long = 0;
    long long m_longLong = 0;
    unsigned int m_unsigned = 0;
    unsigned long m_unsignedLong = 0;
    unsigned long long m_unsignedLongLong = 0;
    double m_double = 0;
    XString m_text;
    XString m_binary;
    XString m_null;
    XString m_empty;
    Velkor::CTime m_time;
    Velkor::CFilePath m_path;
    Velkor::CBool m_boolTrue;
    Velkor::CBool m_boolFalse;
    Velkor::CBool m_boolNull;
    stInnerRecord m_inner;
    std::vector<stInnerRecord> m_items;

    static stTestRecord MakeSample()
    {
        stTestRecord r;
        r.m_flag = true;
        r.m_int = -123456;
        r.m_long = -9000000000L;
        r.m_longLong = std::numeric_limits<long long>::min() + 1;
        r.m_unsigned = 4000000000u;
        r.m_unsignedLong = 18000000000000000000ul;
        r.m_unsignedLongLong = std::numeric_limits<unsigned long long>::max() - 1;
        r.m_double = -1234.5625e-3;
        r.m_text = "h\xc3\xa9llo | {world} D3|.";
        r.m_binary = XString("a\0b\0\xff", 5);
        r.m_null.SetNull();
        r.m_empty = "";
        r.m_time = Velkor::CTime::FromMicrosecondsSinceEpoch(1700000000123456ull);
        r.m_path = Velkor::CFilePath("/tmp/some folder/file.txt");
        r.m_boolTrue = Velkor::CBool(true);
        r.m_boolFalse = Velkor::CBool(false);
        r.m_boolNull = Velkor::CBool();
        r.m_inner.m_name = "inner";
        r.m_inner.m_number = 7;
        r.m_items = {{XString("one"), 1}, {XString("two"), 2}, {XString("}"), 3}};
        return r;
    }

    void Serialize(Velkor::Serialization::ISerializer& serializer)
    {
        serializer.Field(m_flag);
        serializer.Field(m_int);
        serializer.Field(m_long);
        serializer.Field(m_longLong);
        serializer.Field(m_unsigned);
        serializer.Field(m_unsignedLong);
        serializer.Field(m_unsignedLongLong);
        serializer.Field(m_double);
        serializer.Field(m_text);
        serializer.Field(m_binary);
        serializer.Field(m_null);
        serializer.Field(m_empty);
        serializer.Field(m_time);
        serializer.Field(m_path);
        serializer.Field(m_boolTrue);
        serializer.Field(m_boolFalse);
        serializer.Field(m_boolNull);

        Velkor::Serialization::ISerializer nested = serializer;
        if (serializer.m_load)
            serializer.m_load->ContainerBegin();
        else
            serializer.m_save->ContainerBegin();
        m_inner.Serialize(nested);
        if (serializer.m_load)
            serializer.m_load->ContainerEnd();
        else
            serializer.m_save->ContainerEnd();

        // A list: a container of containers, read until its end mark.
        if (serializer.m_load)
        {
            m_items.clear();
            serializer.m_load->ContainerBegin();
            while (serializer.m_load->ContainerHasNextItem())
            {
                stInnerRecord item;
                serializer.m_load->ContainerBegin();
                item.Serialize(nested);
                serializer.m_load->ContainerEnd();
                m_items.push_back(item);
            }
            serializer.m_load->ContainerEnd();
        }
        else
        {
            serializer.m_save->ContainerBegin();
            for (stInnerRecord& item : m_items)
            {
                serializer.m_save->ContainerBegin();
                item.Serialize(nested);
                serializer.m_save->ContainerEnd();
            }
            serializer.m_save->ContainerEnd();
        }
    }

    static std::string Bytes(const XString& s) { return std::string(s.GetString(), s.GetLength()); }
};

// Field-by-field comparison for gtest (byte-exact for the texts).
inline void ExpectSameRecord(const stTestRecord& a, const stTestRecord& b)
{
    EXPECT_EQ(a.m_flag, b.m_flag);
    EXPECT_EQ(a.m_int, b.m_int);
    EXPECT_EQ(a.m_long, b.m_long);
    EXPECT_EQ(a.m_longLong, b.m_longLong);
    EXPECT_EQ(a.m_unsigned, b.m_unsigned);
    EXPECT_EQ(a.m_unsignedLong, b.m_unsignedLong);
    EXPECT_EQ(a.m_unsignedLongLong, b.m_unsignedLongLong);
    EXPECT_EQ(a.m_double, b.m_double);
    EXPECT_EQ(stTestRecord::Bytes(a.m_text), stTestRecord::Bytes(b.m_text));
    EXPECT_EQ(stTestRecord::Bytes(a.m_binary), stTestRecord::Bytes(b.m_binary));
    EXPECT_TRUE(b.m_null.IsNull());
    EXPECT_TRUE(b.m_empty.IsEmpty());
    EXPECT_FALSE(b.m_empty.IsNull());
    EXPECT_EQ(a.m_time.GetMicrosecodsSinceEpoch(), b.m_time.GetMicrosecodsSinceEpoch());
    EXPECT_EQ(stTestRecord::Bytes(a.m_path.GetAsString()), stTestRecord::Bytes(b.m_path.GetAsString()));
    EXPECT_EQ(a.m_boolTrue, b.m_boolTrue);
    EXPECT_EQ(a.m_boolFalse, b.m_boolFalse);
    EXPECT_TRUE(b.m_boolNull.IsNull());
    EXPECT_TRUE(a.m_inner == b.m_inner);
    EXPECT_TRUE(a.m_items == b.m_items);
}

template <class TSave>
XString SaveRecord(TSave& writer, stTestRecord record)
{
    Velkor::Serialization::ISerializer handle(static_cast<Velkor::Serialization::ISerializerSave*>(&writer));
    writer.DocumentBegin();
    record.Serialize(handle);
    writer.DocumentEnd();
    return writer.GetResult();
}

inline stTestRecord LoadRecord(const Velkor::Serialization::ISerializerLoad& reader)
{
    stTestRecord record;
    Velkor::Serialization::ISerializer handle(&reader);
    reader.DocumentBegin();
    record.Serialize(handle);
    reader.DocumentEnd();
    return record;
}

// A read that fails: the data, the steps read from it in order ("begin" and "end" of the
// document, "{" and "}" of a container, "text" for one text value) and the message raised.
struct stFailedRead
{
    const char* data;
    const char* steps;
    const char* message;
};

// The reads of the cases given, and those of the framing faults both forms report alike.
template <class TReader>
void ExpectFailedReads(std::initializer_list<stFailedRead> cases)
{
    std::vector<stFailedRead> all(cases);
    all.push_back({"VKB01}", "begin end", "Invalid data. Not yet end of data"});
    all.push_back({"VKB01{.", "begin { }", "Invalid data. This is not container end"});
    for (const stFailedRead& c : all)
    {
        const TReader reader{XString(c.data)};
        const auto read = [&] {
            std::istringstream steps(c.steps);
            XString text;
            for (std::string step; steps >> step;)
                if (step == "begin")
                    reader.DocumentBegin();
                else if (step == "end")
                    reader.DocumentEnd();
                else if (step == "{")
                    reader.ContainerBegin();
                else if (step == "}")
                    reader.ContainerEnd();
                else if (step == "text")
                    SerializeLoad(reader, text);
                else
                    FAIL() << "unknown step " << step;
        };
        EXPECT_EQ(VkTest::MessageOf(read), c.message) << c.data << " " << c.steps;
    }
}

// The sample record written by a TSave reads back the same through a TLoad, with nothing left
// over; an empty document is written as "VKB01.".
template <class TSave, class TLoad>
void ExpectRoundTripAndEmptyDocument()
{
    TSave writer;
    const stTestRecord sample = stTestRecord::MakeSample();
    TLoad reader(SaveRecord(writer, sample));
    ExpectSameRecord(sample, LoadRecord(reader));
    EXPECT_FALSE(reader.HasMoreDataAvailable());

    TSave empty;
    empty.DocumentBegin();
    empty.DocumentEnd();
    EXPECT_EQ(VkTest::S(empty.GetResult()), "VKB01.");
}
