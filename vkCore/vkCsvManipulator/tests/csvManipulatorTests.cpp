/*
 * Drives CCsvManipulator from text or a file to a datapack and back, and compares whole results
 * instead of single cells. Rows flattens a loaded document into a header row followed by data
 * rows, with a marker where a row has no value. One test uses Python's csv module as an
 * independent reader and writer, so a mistake shared by our parser and writer would still show.
 * That test needs Json to match Python's JSON output byte for byte.
 */
#include "vkCore/vkCsvManipulator/CsvManipulator.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/vkTestExceptions.h"
#include "testing/vkTestPython.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::MessageOf;
using VkTest::S;

typedef std::vector<std::vector<std::string>> TRows;

// The header and every row as the datapack holds them.
TRows Rows(CCsvManipulator& csv)
{
    // The first entry is the header and exists even without columns, so an empty document compares
    // equal to {{}} and not to {}.
    TRows rows(1);
    for (size_t c = 0; c < csv.GetColumnsCount(); ++c)
        rows[0].push_back(S(csv.GetHeaderItem(static_cast<long>(c))));
    for (size_t r = 0; r < csv.GetRowsCount(); ++r)
    {
        rows.emplace_back();
        for (size_t c = 0; c < csv.GetColumnsCount(); ++c)
        {
            const XString name = csv.GetHeaderItem(static_cast<long>(c));
            XDatapackRow row = csv.GetData()->GetRow(r);
            const XString value = row->HasValue(name) ? row->GetValue(name) : VkTest::Null();
            rows.back().push_back(value.IsNull() ? "<none>" : S(value));
        }
    }
    return rows;
}

TRows Loaded(const std::string& text, const char* separator = ",")
{
    CCsvManipulator csv(separator);
    EXPECT_TRUE(csv.LoadFromBuffer(VkTest::FromBytes(text), nullptr));
    return Rows(csv);
}

std::string Python(const std::string& script, const std::vector<std::string>& arguments)
{
    // EXPECT is used because gtest's ASSERT macros return without a value and so don't compile in
    // a function that returns a string. After a failed run the caller still gets whatever output
    // there was.
    const stSystemCommandResult run = VkTest::RunPython(script, arguments);
    EXPECT_TRUE(run.Succeeded()) << script;
    return S(run.output);
}

// Rows as Python's csv module reads a file, one JSON list.
std::string PythonRows(CFilePath file, const char* separator)
{
    // newline='' stops Python from translating line ends, so a "\r\n" inside a quoted cell arrives
    // unchanged. ensure_ascii=False prints UTF-8 text as it stands, which is how Json writes it.
    return Python(std::string("import csv,json,sys\nwith open(sys.argv[1], newline='') as f:\n"
                              " print(json.dumps(list(csv.reader(f, delimiter='") +
                      separator + "')), ensure_ascii=False))",
                  {S(file.GetAsString())});
}

// Follows the layout of Python's json.dumps plus the line feed that print adds: {{"a", "b"}, {"1",
// ""}} becomes [["a", "b"], ["1", ""]] and "\n". The same text is also fed to json.loads. Only
// quotes, backslashes, line feeds and carriage returns are escaped, so test rows with other
// control characters need an escape added here first.
std::string Json(const TRows& rows)
{
    std::string text = "[";
    for (size_t r = 0; r < rows.size(); ++r)
    {
        text += r ? ", [" : "[";
        for (size_t c = 0; c < rows[r].size(); ++c)
        {
            text += c ? ", \"" : "\"";
            for (char ch : rows[r][c])
            {
                if (ch == '"' || ch == '\\')
                    text += '\\';
                if (ch == '\n')
                    text += "\\n";
                else if (ch == '\r')
                    text += "\\r";
                else
                    text += ch;
            }
            text += '"';
        }
        text += ']';
    }
    return text + "]\n";
}
} // namespace

TEST(CsvManipulator, ReadsHeaderAndRows)
{
    struct stCase
    {
        const char* name;
        std::string text;
        TRows expected;
    };
    // A quote is special only where it opens a cell: x"y keeps its quote, while "z"w loses the
    // pair and becomes zw. A line break ends a row only outside quotes, and lines left empty after
    // trimming give no row.
    const stCase cases[] = {
        {"plain", "a,b\n1,2\n3,4\n", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"empty header item drops its cells", "a,,c\n1,2,3\n", {{"a", "c"}, {"1", "3"}}},
        {"quoted separator", "a,b\n\"x,y\",z\n", {{"a", "b"}, {"x,y", "z"}}},
        {"CR LF, blank lines, trimmed lines", "a,b\r\n  \r\n 1,2 \r\n\n\t\n", {{"a", "b"}, {"1", "2"}}},
        {"cells beyond the header", "a\n1,2,3\n", {{"a"}, {"1"}}},
        {"missing and empty cells", "a,b,c\n1,,3\n4\n", {{"a", "b", "c"}, {"1", "", "3"}, {"4", "<none>", "<none>"}}},
        {"quotes, separators and line breaks inside quotes",
         "a,b\n\"say \"\"hi\"\"\",\"two\nlines,\r\n\"\n",
         {{"a", "b"}, {"say \"hi\"", "two\nlines,\r\n"}}},
        {"a quote inside an unquoted cell", "a,b\nx\"y,\"z\"w\n", {{"a", "b"}, {"x\"y", "zw"}}},
        {"quoted header names", "\"a,1\",\"b\"\"\"\n1,2\n", {{"a,1", "b\""}, {"1", "2"}}},
        {"trailing separator", "a,b\n1,\n", {{"a", "b"}, {"1", ""}}},
        {"unterminated quote runs to the end", "a\n\"open,\nend", {{"a"}, {"open,\nend"}}},
        {"empty text", "", {{}}},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.expected, Loaded(c.text)) << c.name;

    // The separator is a whole text, not one character: "::" splits the line into 1 and 2;3.
    EXPECT_EQ(TRows({{"a", "b"}, {"1", "2;3"}}), Loaded("a::b\n1::\"2;3\"\n", "::"));

    CCsvManipulator csv(",");
    csv.LoadFromBuffer(XString("a,b\n1,2\n3,4\n"), "file:///tmp/x/../data.csv");
    // Row numbers start at the first data line, without the header, so row 1 is "3,4" and its
    // column b holds 4.
    EXPECT_EQ("4", S(csv.GetData(1, XString("b"))));
    EXPECT_EQ("4", S(csv.GetData(1, 1)));
    EXPECT_TRUE(csv.HasHeaderItem(XString("a")));
    EXPECT_FALSE(csv.HasHeaderItem(XString("z")));
    // Cells filled by loading count as modified, so code that walks modified cells or rows sees a
    // freshly loaded document.
    EXPECT_TRUE(csv.GetData()->GetRow(0)->IsModified(XString("a")));
    EXPECT_EQ("Unknown CSV column [z]", MessageOf([&] { csv.GetData(0, XString("z")); }));
    // Exactly the eight characters of the prefix go.
    EXPECT_EQ("tmp/x/../data.csv", S(csv.GetFileName(true)));
    EXPECT_EQ("file:///tmp/x/../data.csv", S(csv.GetFileName(false)));
}

TEST(CsvManipulator, WritesTextThatReadsBackToTheSameCells)
{
    // Written as they stand: a value that needs no quotes; quoted: separators, quotes,
    // line breaks, and blanks where a line is trimmed.
    const std::string text = "id,\"na,me\",note\n"
                             "1,plain,\"say \"\"hi\"\"\"\n"
                             "2,,\"line\nbreak\"\n"
                             "\" 3\",\"a,b\",\"tail \"\n"
                             "4,mid space ,\"x\"\"y\"\n";
    // The blanks differ by place: " 3" starts a line and "tail " ends one, so trimming would eat
    // them without quotes, while "mid space " lies between separators and is written bare.
    CCsvManipulator csv(",");
    ASSERT_TRUE(csv.LoadFromBuffer(VkTest::FromBytes(text), nullptr));
    // The text has six line feeds, but one ends the header and one lies inside quotes, which
    // leaves four rows.
    EXPECT_EQ(4u, csv.GetRowsCount());
    EXPECT_EQ("x\"y", S(csv.GetData(3, XString("note"))));
    EXPECT_EQ(text, S(csv.SaveToBuffer()));

    // One column with an empty value keeps its row.
    CCsvManipulator single(",");
    // The empty value has to be written as "" because a bare empty line would be skipped as blank
    // on reading and the row lost.
    single.LoadFromBuffer(XString("a\n\"\"\nx\n"), nullptr);
    EXPECT_EQ(2u, single.GetRowsCount());
    EXPECT_EQ("a\n\"\"\nx\n", S(single.SaveToBuffer()));

    // A row without a value for a column writes an empty cell; no columns give no text.
    XDatapack data = NewDatapack();
    data->DefineColumn(XString("a"), DatapackDataType::String, DatapackColumnType::Hidden);
    data->DefineColumn(XString("b"), DatapackDataType::String, DatapackColumnType::Hidden);
    data->DefineColumn(XString("c"), DatapackDataType::String, DatapackColumnType::Hidden);
    XDatapackRow row = data->AddRow();
    row->SetValueString(XString("a"), XString("1"));
    row->SetValueString(XString("c"), XString("3"));
    CCsvManipulator adopted(";");
    adopted.SetData(data);
    EXPECT_EQ("a;b;c\n1;;3\n", S(adopted.SaveToBuffer()));
    // Unlike loading, SetData may be called while a document exists; it takes the place of the
    // earlier one.
    adopted.SetData(NewDatapack());
    EXPECT_EQ("", S(adopted.SaveToBuffer()));
}

TEST(CsvManipulator, AgreesWithPythonCsvBothWays)
{
    CTemporaryDirectory folder("csv");
    // "Smith, John" needs quotes only with the comma and "semi;colon" only with the semicolon, so
    // each separator meets a cell that contains it and one that doesn't.
    const TRows rows = {{"id", "name", "comment"},
                        {"1", "Smith, John", "said \"no\""},
                        {"2", "", "multi\nline\r\ntext"},
                        {"3", "\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", "semi;colon"},
                        {"4", "x", ""}};
    for (const char* separator : {",", ";"})
    {
        // Python writes; we read and write the same bytes back.
        const CFilePath pythonFile(folder.GetFileName(), CFilePath(XString("python.csv")));
        // Python's csv writer ends lines with "\r\n" by default; lineterminator makes it "\n" like
        // SaveToBuffer, or the byte comparison below could not hold.
        Python(std::string("import csv,json,sys\nwith open(sys.argv[1], 'w', newline='') as f:\n"
                           " csv.writer(f, delimiter='") +
                   separator + "', lineterminator='\\n').writerows(json.loads(sys.argv[2]))",
               {S(pythonFile.GetAsString()), Json(rows)});
        const std::string written = S(CFileHelper::LoadStringFromFileA(pythonFile));
        // Stops here if Python wrote nothing, so the comparisons below never run on an empty file.
        ASSERT_FALSE(written.empty());
        CCsvManipulator csv(separator);
        ASSERT_TRUE(csv.LoadFromFile(pythonFile));
        EXPECT_EQ(rows, Rows(csv)) << separator;
        // The folder "sub" doesn't exist yet, so this also checks that SaveToFile creates it.
        const CFilePath ours(folder.GetFileName(), CFilePath(XString("sub/ours.csv")));
        ASSERT_TRUE(csv.SaveToFile(ours));
        EXPECT_EQ(written, S(CFileHelper::LoadStringFromFileA(ours))) << separator;

        // Python reads our file to the same rows.
        EXPECT_EQ(Json(rows), PythonRows(ours, separator)) << separator;
    }
}

TEST(CsvManipulator, LifecycleChecks)
{
    CCsvManipulator csv(",");
    EXPECT_FALSE(csv.IsDocumentCreated());
    EXPECT_EQ(0u, csv.GetRowsCount());
    // Only the method's name is looked for, so the rest of the message may change freely.
    EXPECT_NE(std::string::npos, MessageOf([&] { csv.SaveToBuffer(); }).find("SaveToBuffer"));
    EXPECT_NE(std::string::npos, MessageOf([&] { csv.SaveToFile(CFilePath()); }).find("SaveToFile"));
    csv.NewDocument();
    EXPECT_TRUE(csv.IsDocumentCreated());
    EXPECT_NE(std::string::npos, MessageOf([&] { csv.LoadFromBuffer(XString("a"), nullptr); }).find("LoadFromBuffer"));
    // A new document has no recorded path, so an empty argument leaves SaveToFile without a target
    // and it raises.
    EXPECT_NE(std::string::npos, MessageOf([&] { csv.SaveToFile(CFilePath()); }).find("SaveToFile"));
    csv.Close();
    EXPECT_FALSE(csv.IsDocumentCreated());
    // Close makes the manipulator loadable again, and empty text is a successful load without
    // columns or rows.
    EXPECT_TRUE(csv.LoadFromBuffer(XString(""), nullptr));
    EXPECT_EQ(0u, csv.GetColumnsCount());
    EXPECT_EQ(0u, csv.GetRowsCount());

    EXPECT_EQ("a b", S(CCsvManipulator::SuperTrim(XString(" \t\r\na b\n\r\t "))));
    EXPECT_EQ("x", S(CCsvManipulator::SuperTrim(XString("x"))));
    // A null text stays null, while a text of blanks only becomes empty.
    EXPECT_TRUE(CCsvManipulator::SuperTrim(VkTest::Null()).IsNull());
    EXPECT_EQ("", S(CCsvManipulator::SuperTrim(XString("  "))));
}
