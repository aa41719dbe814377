/*
 * Checks the exact XML and JSON written for a datapack and what comes back when it is read. Fill
 * builds the shared sample with root values, a named row, numbered rows and a nested row, and Xml
 * and JsonText return the written text. The round trips read the output into a second datapack and
 * compare the texts of both, so anything lost on reading shows up as a difference. Other tests
 * feed in handwritten input for rules that the written forms don't reach.
 */
#include "vkCore/vkDataStructures/datapack/datapackSerialization.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <string>
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::S;

std::string Xml(CDatapack& datapack)
{
    CXmlManipulator document;
    CDatapackSerialization::DatapackToXml(datapack, document);
    return S(document.SaveToBufferA(true));
}

std::string JsonText(CDatapack& datapack)
{
    return S(CDatapackSerialization::DatapackToJsonString(datapack));
}

// A datapack with values, named rows, numbered rows and rows of rows.
void Fill(CDatapack& dp)
{
    dp.SetValueString("id", "7");
    dp.SetValueString("name", "Anna & <Bob> \"q\"");
    // An empty text is written in neither form, so the column is missing after a round trip.
    dp.SetValueString("empty", "");
    // The named row is independent: it keeps its own header, while the numbered rows below share
    // the parent's.
    XDatapackRow address = dp.AddRowHelper("address", CDatapack::enmIndependentRow);
    address->SetValueString("city", "Brno");
    XDatapackRow first = dp.AddRow();
    first->SetValueString("id", "8");
    first->AddRow()->SetValueString("id", "9");
    dp.AddRow()->SetValueString("name", "Cyril");
}

} // namespace

TEST(DatapackXml, WrittenForm)
{
    CDatapack empty;
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<datapack/>\n", Xml(empty));
    // A root named "datapack" gives the same text as one without a name, since that is the default
    // element name.
    CDatapack named(XDatapackHeader(), XDatapack(), 0, "datapack");
    EXPECT_EQ(Xml(empty), Xml(named));

    // Values become attributes and child rows become elements. A named row uses its name as the
    // element name, and a numbered one is called "row".
    CDatapack dp;
    Fill(dp);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n"
              "<datapack id=\"7\" name=\"Anna &amp; &lt;Bob&gt; &quot;q&quot;\"><address city=\"Brno\"/>"
              "<row id=\"8\"><row id=\"9\"/></row><row name=\"Cyril\"/></datapack>\n",
              Xml(dp));
}

TEST(DatapackXml, RoundTripAndRowKinds)
{
    CDatapack source;
    Fill(source);
    // The document is passed on in memory without being saved and parsed, so this part tests the
    // conversion alone.
    CXmlManipulator document;
    CDatapackSerialization::DatapackToXml(source, document);

    // A target that already has a row name keeps it. One without a name takes the root element's,
    // as "person" shows further down.
    CDatapack target(XDatapackHeader(), XDatapack(), 0, "keep");
    CDatapackSerialization::XmlToDatapack(document, target);
    EXPECT_EQ("keep", S(target.GetRowName()));
    EXPECT_EQ("7", S(target.GetValue("id")));
    // Values read from XML are set as current text, not as initial text, so they count as
    // modified.
    EXPECT_TRUE(target.IsModified("id"));
    EXPECT_FALSE(target.ExistsColumn("empty"));
    EXPECT_EQ("Brno", S(target.GetRow("address", true)->GetValue("city")));
    EXPECT_FALSE(target.GetRow("address", true)->IsSharedHeader());
    EXPECT_TRUE(target.GetRow(0)->IsSharedHeader());
    EXPECT_EQ("9", S(target.GetRow(0)->GetRow(0)->GetValue("id")));
    CDatapack fresh;
    CDatapackSerialization::XmlToDatapack(document, fresh);
    EXPECT_EQ(Xml(source), Xml(fresh));

    // Reading again doubles the rows.
    CDatapackSerialization::XmlToDatapack(document, target);
    // Reading appends and doesn't merge: two numbered rows become four, and a second "address" row
    // joins the first.
    EXPECT_EQ(4u, target.GetRowsCount());
    EXPECT_EQ(2u, target.GetNamedRows().size());

    CXmlManipulator other;
    other.LoadFromBuffer(XString("<person age=\"3\"><row/></person>"), CFilePath());
    CDatapack fromOther;
    CDatapackSerialization::XmlToDatapack(other, fromOther);
    EXPECT_EQ("person", S(fromOther.GetRowName()));
    EXPECT_EQ("3", S(fromOther.GetValue("age")));
    EXPECT_EQ(1u, fromOther.GetRowsCount());
}

// Each case puts one bad name in a child row, so the check has to go down the tree and not stop at
// the root.
TEST(DatapackXml, NamesThatAreNotXmlNamesRaise)
{
    struct
    {
        const char* column;
        const char* row;
    } cases[] = {{"a b", nullptr},
                 {"1st", nullptr},
                 {nullptr, "my row"},
                 {nullptr, "<x>"},
                 // A prefixed name would be written and then refused on loading.
                 {"a:b", nullptr},
                 {nullptr, "a:b"},
                 {":x", nullptr},
                 {nullptr, "x:"}};
    for (const auto& c : cases)
    {
        CDatapack dp;
        dp.SetValueString("ok", "1");
        if (c.column)
            dp.AddRow()->SetValueString(c.column, "v");
        if (c.row)
            dp.AddRow(c.row)->SetValueString("ok", "1");
        CXmlManipulator document;
        // The document starts with content of its own. Finding "kept" afterwards proves that the
        // names are checked before the old root is replaced, so a refused write costs the caller
        // nothing.
        document.LoadFromBuffer(XString("<kept/>"), CFilePath());
        EXPECT_THROW(CDatapackSerialization::DatapackToXml(dp, document), CException) << (c.column ? c.column : c.row);
        EXPECT_EQ("kept", S(document.GetRootElement()->GetName()));
    }
    // A column without a value writes nothing, so its name is not checked.
    CDatapack unused;
    unused.GetValue("a b");
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<datapack/>\n", Xml(unused));
}

// The shape depends on the content: an object when there are values or named rows, a bare array
// when there are only numbered rows, and a plain string for a row whose one column is "value".
TEST(DatapackJson, Shapes)
{
    CDatapack empty;
    EXPECT_EQ("{}", JsonText(empty));

    CDatapack dp;
    Fill(dp);
    EXPECT_EQ("{\"id\":\"7\",\"name\":\"Anna & <Bob> \\\"q\\\"\",\"address\":{\"city\":\"Brno\"},"
              "\"rows\":[{\"id\":\"8\",\"rows\":[{\"id\":\"9\"}]},{\"name\":\"Cyril\"}]}",
              JsonText(dp));

    CDatapack onlyRows;
    onlyRows.AddRow()->SetValueString("a", "1");
    EXPECT_EQ("[{\"a\":\"1\"}]", JsonText(onlyRows));

    CDatapack strings;
    strings.AddRow()->SetValueString("value", "x");
    strings.AddRow()->SetValueString("value", "y");
    EXPECT_EQ("[\"x\",\"y\"]", JsonText(strings));
    CDatapack back;
    CDatapackSerialization::JsonStringToDatapack(XString("[\"x\",\"y\"]"), back);
    EXPECT_EQ(2u, back.GetRowsCount());
    EXPECT_EQ("y", S(back.GetRow(1)->GetValue("value")));

    CDatapack bare;
    // The root follows the "value" rule too, but only when writing: a lone string read back at the
    // top level creates no column and no row.
    bare.SetValueString("value", "v");
    EXPECT_EQ("\"v\"", JsonText(bare));
    CDatapack fromBare;
    CDatapackSerialization::JsonStringToDatapack(XString("\"v\""), fromBare);
    EXPECT_EQ(0u, fromBare.GetColumnsCount());
    EXPECT_FALSE(fromBare.HasRows());

    // A named row of the value shape, and a named array "rows", are written as objects so
    // that they read back as the same named rows.
    CDatapack named;
    named.AddRow("note")->SetValueString("value", "n");
    named.AddRow("rows")->AddRow()->SetValueString("a", "1");
    EXPECT_EQ("{\"note\":{\"value\":\"n\"},\"rows\":{\"rows\":[{\"a\":\"1\"}]}}", JsonText(named));
    CDatapack namedBack;
    CDatapackSerialization::JsonStringToDatapack(CDatapackSerialization::DatapackToJsonString(named), namedBack);
    EXPECT_EQ(JsonText(named), JsonText(namedBack));
    EXPECT_EQ("n", S(namedBack.GetRow("note", true)->GetValue("value")));
    EXPECT_EQ("1", S(namedBack.GetRow("rows", true)->GetRow(0)->GetValue("a")));
}

// Numbers and booleans are stored as their text, and null creates no column. An array called
// "rows" gives numbered rows, and an inner array adds no level, so its object becomes row 1. An
// array under another name, such as "tags", becomes a named row with its items as numbered rows,
// and a "rows" that holds an object is an ordinary named row.
TEST(DatapackJson, ReadingRules)
{
    CDatapack dp;
    CDatapackSerialization::JsonStringToDatapack(
        XString("{\"n\":1.5,\"b\":true,\"z\":null,\"rows\":[{\"id\":\"1\"},[{\"id\":\"2\"}],\"s\"],"
                "\"tags\":[\"a\"],\"obj\":{\"rows\":{\"k\":\"v\"}}}"),
        dp);
    EXPECT_EQ("1.5", S(dp.GetValue("n")));
    EXPECT_EQ("true", S(dp.GetValue("b")));
    EXPECT_FALSE(dp.ExistsColumn("z"));
    ASSERT_EQ(3u, dp.GetRowsCount());
    EXPECT_EQ("1", S(dp.GetRow(0)->GetValue("id")));
    EXPECT_EQ("2", S(dp.GetRow(1)->GetValue("id")));
    EXPECT_EQ("s", S(dp.GetRow(2)->GetValue("value")));
    EXPECT_EQ("a", S(dp.GetRow("tags", true)->GetRow(0)->GetValue("value")));
    EXPECT_EQ("v", S(dp.GetRow("obj", true)->GetRow("rows", true)->GetValue("k")));
    EXPECT_FALSE(dp.GetRow("obj", true)->IsSharedHeader());

    // Broken text must raise before the datapack is changed, so "kept" is still its single column.
    CDatapack untouched;
    untouched.SetValueString("kept", "1");
    try
    {
        CDatapackSerialization::JsonStringToDatapack(XString("{\"a\":"), untouched);
        FAIL();
    }
    catch (const CException& e)
    {
        EXPECT_EQ("Json manipulator fatal error: Invalid value. (5)", S(e.GetMessage()));
    }
    EXPECT_EQ(1u, untouched.GetColumnsCount());
}

TEST(DatapackJson, RoundTrip)
{
    CDatapack source;
    Fill(source);
    CDatapack target;
    CDatapackSerialization::JsonStringToDatapack(CDatapackSerialization::DatapackToJsonString(source), target);
    // The texts are compared instead of the datapacks, because the empty column exists in the
    // source but not in the target.
    EXPECT_EQ(JsonText(source), JsonText(target));
    EXPECT_EQ("9", S(target.GetRow(0)->GetRow(0)->GetValue("id")));
    EXPECT_EQ("Brno", S(target.GetRow("address", true)->GetValue("city")));

    CDatapack blank;
    // A value under an empty column name can't be written as JSON and raises.
    blank.AddRow()->SetValueString("", "x");
    EXPECT_THROW(JsonText(blank), CException);
}
