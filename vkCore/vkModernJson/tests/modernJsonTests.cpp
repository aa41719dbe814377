/*
 * Checks the merge, the conversions of framework types, and the helper's removal, one-line,
 * lookup, parse error and depth limit behaviour. Many checks compare compact text: J parses a
 * literal, the tested code changes the value, and OneLine writes it out again. Such expectations
 * rest on GetAsOneLine and on the key order of the object map, so a change to either shows up in
 * many tests. The file test works in a temporary folder of its own.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkModernJson/modernJson.h"
#include "vkCore/vkModernJson/modernJsonHelper.h"
#include "vkCore/vkTime/time/time.h"
#include "testing/vkTestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using Velkor::CModernJsonHelper;

namespace
{
vkJson J(const char* text)
{
    return vkJson::parse(text);
}

std::string S(const XString& text)
{
    // Copies by length, so a zero byte inside the text would survive into the comparison.
    return std::string(text.GetString(), text.GetLength());
}

std::string OneLine(const vkJson& value)
{
    return S(CModernJsonHelper::GetAsOneLine(value));
}

using VkTest::ReadFile;
} // namespace

TEST(ModernJson, MergeNeverDeletes)
{
    struct stCase
    {
        const char* target;
        const char* patch;
        const char* expected;
    };
    // In the third row a string gives way to an object: "b" is null and is not added, while "c" is
    // created and stays empty because its one member is null. Other rows cover appending,
    // replacement by a scalar, a null patch and a nested merge.
    const stCase cases[] = {
        {"{\"a\":1}", "{\"a\":null}", "{\"a\":1}"},
        {"[1]", "[2,null]", "[1,2]"},
        {"\"text\"", "{\"a\":1,\"b\":null,\"c\":{\"d\":null}}", "{\"a\":1,\"c\":{}}"},
        {"{\"x\":[1]}", "5", "5"},
        {"[1]", "\"s\"", "\"s\""},
        {"{\"a\":1}", "null", "{\"a\":1}"},
        {"{\"a\":{\"b\":1,\"c\":2}}", "{\"a\":{\"c\":3,\"d\":[4]},\"e\":true}",
         "{\"a\":{\"b\":1,\"c\":3,\"d\":[4]},\"e\":true}"},
        {"{\"a\":[1]}", "{\"a\":[1]}", "{\"a\":[1,1]}"},
        {"{\"a\":1}", "[1]", "[1]"},
    };
    for (const stCase& c : cases)
    {
        // Names the row in the failure output, since the rows share one expectation.
        SCOPED_TRACE(std::string(c.target) + " <- " + c.patch);
        // Parsed anew for each row, because the merge edits its target in place.
        vkJson target = J(c.target);
        nlohmann::merge_patch_without_deletion(target, J(c.patch));
        EXPECT_EQ(c.expected, OneLine(target));
    }
}

TEST(ModernJson, ConversionsOfFrameworkTypes)
{
    XString text;
    String::from_json(J("\"abc\""), text);
    EXPECT_EQ("abc", S(text));
    // Takes the way through the library's get instead of a direct call of from_json.
    EXPECT_EQ("xyz", S(J("\"xyz\"").get<XString>()));
    EXPECT_THROW(J("5").get<XString>(), vkJson::type_error);

    Velkor::CFilePath path;
    // Four backslashes in the source are two in the JSON text and one in the value, so the
    // conversion receives C:\dir\file.txt.
    Velkor::from_json(J("\"C:\\\\dir\\\\file.txt\""), path);
    EXPECT_EQ("C:/dir/file.txt", S(path.GetAsString()));

    // No field is zero, so the round trip below notices when one of them is lost.
    const Velkor::CTime time(2024, 3, 9, 14, 5, 7, 250);
    vkJson value;
    Velkor::to_json(value, time);
    ASSERT_TRUE(value.is_string());
    EXPECT_EQ(S(time.ToString("%Y-%m-%d %H:%M:%S%F")), S(value.get<XString>()));
    Velkor::CTime back;
    Velkor::from_json(value, back);
    EXPECT_TRUE(back == time);
    EXPECT_THROW(Velkor::from_json(J("1"), back), vkJson::type_error);

    EXPECT_NO_THROW(Velkor::jsonAssert(true));
    try
    {
        Velkor::jsonAssert(false);
        // Reached only if jsonAssert returned normally. The try block is used instead of
        // EXPECT_THROW because the message is examined as well.
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_NE(std::string::npos, S(e.GetDiagnosticInformation()).find("ASSERT in JSON"));
    }
}

TEST(ModernJson, KeysOrderBySignedBytesAndTextStaysUtf8)
{
    vkJson value = J("{\"b\":1,\"\xC3\xA9\":2,\"a\":3}");
    // The first byte of the accented key, 0xC3, is -61 as a signed byte and sorts before 'a',
    // which is 97. An order by unsigned bytes would put that key last.
    EXPECT_EQ("{\"\xC3\xA9\":2,\"a\":3,\"b\":1}", OneLine(value));

    // Invalid UTF-8 is refused when written.
    vkJson bad = vkJson::string_t("\xFF");
    // The byte 0xFF cannot occur in UTF-8. The value was built directly because the parser would
    // already have refused it.
    EXPECT_THROW(CModernJsonHelper::GetAsOneLine(bad), vkJson::type_error);
}

TEST(ModernJsonHelper, RemovesNamedMembersAtEveryDepth)
{
    // The name occurs at the root, in an object inside an array, in a nested array, and as a
    // member that contains another "uuid". "uuids" checks that names are compared whole.
    vkJson value = J("{\"uuid\":1,\"name\":\"n\",\"items\":[{\"uuid\":2,\"x\":1},[{\"uuid\":3}]],"
                     "\"child\":{\"uuid\":{\"uuid\":4,\"keep\":1},\"deep\":{\"uuid\":5,\"y\":2}},\"uuids\":7}");
    EXPECT_TRUE(CModernJsonHelper::RemoveItemsByName(value, XString("uuid")));
    // "keep" is gone because it lay inside a removed "uuid" member. The keys come out sorted, not
    // in the order of the input.
    EXPECT_EQ("{\"child\":{\"deep\":{\"y\":2}},\"items\":[{\"x\":1},[{}]],\"name\":\"n\",\"uuids\":7}", OneLine(value));

    // An object emptied by the removal stays in its array as {}.
    EXPECT_EQ("{\n  \"a\": [\n    {}\n  ]\n}",
              S(CModernJsonHelper::RemoveItemsByName(XString("{\"a\":[{\"uuid\":1}],\"uuid\":2}"), XString("uuid"))));
    EXPECT_EQ("{}", S(CModernJsonHelper::RemoveUuidFromAllElements(XString(""), XString("uuid"))));
    EXPECT_EQ("{}", S(CModernJsonHelper::RemoveUuidFromAllElements(XString::GetNullString(), XString("uuid"))));
    // The text form has no wrapper around the parser, so the library's own exception type arrives
    // here.
    EXPECT_THROW(CModernJsonHelper::RemoveItemsByName(XString("{"), XString("uuid")), vkJson::parse_error);
}

TEST(ModernJsonHelper, RemovesNamedMembersInAFile)
{
    // Deletes the folder with its contents when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.path().toStdString() + "/data.json";
    {
        // The inner block closes the stream, so the content is on disk before the helper reads the
        // file.
        std::ofstream out(file, std::ios::binary);
        // The two bytes C5 A1 form one UTF-8 character, which has to come back unescaped after the
        // load and save.
        out << "{\"uuid\":\"x\",\"list\":[{\"uuid\":1,\"v\":\"\xC5\xA1\"}]}";
    }
    Velkor::CFilePath path(file.c_str());
    EXPECT_TRUE(CModernJsonHelper::RemoveUuidFromAllElements(path, XString("uuid")));
    EXPECT_EQ("{\n  \"list\": [\n    {\n      \"v\": \"\xC5\xA1\"\n    }\n  ]\n}", ReadFile(file));
    // Works on the file as the previous call left it, so the order of the two calls matters.
    EXPECT_TRUE(CModernJsonHelper::RemoveItemsByName(path, XString("v")));
    EXPECT_EQ("{\n  \"list\": [\n    {}\n  ]\n}", ReadFile(file));
}

TEST(ModernJsonHelper, OneLineForms)
{
    // The input has "b" before "a" and white space between tokens; the output is sorted and
    // compact.
    EXPECT_EQ("{\"a\":[1,2.5,null,true],\"b\":{}}",
              S(CModernJsonHelper::GetAsOneLine(XString(" { \"b\" : { } ,\n \"a\" : [ 1 , 2.5, null, true ] } "))));
    EXPECT_EQ("{'a':'b'}", S(CModernJsonHelper::GetAsOneLineForCppTest(XString("{\"a\": \"b\"}"))));
    // Quotes inside strings are written escaped, then replaced as well.
    EXPECT_EQ("{'q':'say \\'hi\\''}", S(CModernJsonHelper::GetAsOneLineForCppTest(J("{\"q\":\"say \\\"hi\\\"\"}"))));
    EXPECT_THROW(CModernJsonHelper::GetAsOneLine(XString("[1,")), vkJson::parse_error);
}

TEST(ModernJsonHelper, PathsAndPointers)
{
    struct stPointer
    {
        const char* path;
        const char* pointer;
    };
    for (const stPointer& c :
         {stPointer{"a.b", "/a/b"}, stPointer{"", "/"}, stPointer{"a", "/a"}, stPointer{"a.b.c", "/a/b/c"}})
        EXPECT_EQ(c.pointer, S(CModernJsonHelper::ConvertPathToJsonPointer(XString(c.path)))) << c.path;

    vkJson value = J("{\"a\":{\"b\":{\"c\":1}},\"list\":[{\"x\":1}],\"n\":2}");
    const vkJson& constant = value;
    // Comparing addresses shows that the lookup returns the member inside the document and not a
    // copy.
    EXPECT_EQ(&value["a"]["b"], CModernJsonHelper::FindJsonPath(value, XString("a/b")));
    // The leading, doubled and trailing slashes produce empty parts, which must not count as
    // steps.
    EXPECT_EQ(&value["a"]["b"]["c"], CModernJsonHelper::FindJsonPath(constant, XString("/a//b/c/")));
    EXPECT_EQ(&value, CModernJsonHelper::FindJsonPath(value, XString("")));
    // The first two would need array indexing, "a/x" names an absent member, and the last two try
    // to step into a number.
    const char* const missing[] = {"list/0", "list/0/x", "a/x", "n/b", "a/b/c/d"};
    for (const char* path : missing)
        EXPECT_EQ(nullptr, CModernJsonHelper::FindJsonPath(constant, XString(path))) << path;

    vkJson* found = CModernJsonHelper::FindJsonPath(value, XString("a/b/c"));
    // Has to stop the test on null, since the next statement writes through the pointer.
    ASSERT_NE(nullptr, found);
    *found = 5;
    EXPECT_EQ(5, value["a"]["b"]["c"].get<int>());
}

TEST(ModernJsonHelper, ParseFailureNamesResourceErrorAndKind)
{
    // Holds a recognisable content, so the check after the failure can tell that the target was
    // not changed.
    vkJson value = J("{\"kept\":1}");
    try
    {
        // The closing brace is missing, so the parser fails at the end of the input.
        CModernJsonHelper::ParseAndHandleExceptions(value, XString("{\"a\":1"), Velkor::CFilePath("/data/conf.json"));
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        const std::string text = S(e.GetDiagnosticInformation());
        // The description begins after the bracketed kind, which is expected on a line of its own
        // at the end.
        EXPECT_NE(std::string::npos, text.find("Error parsing json resource [/data/conf.json].\nError: parse error"))
            << text;
        EXPECT_NE(std::string::npos, text.find("\nError type: json.exception.parse_error.101")) << text;
    }
    EXPECT_EQ("{\"kept\":1}", OneLine(value));

    CModernJsonHelper::ParseAndHandleExceptions(value, XString("[true]"), Velkor::CFilePath("x.json"));
    EXPECT_EQ("[true]", OneLine(value));
}

// Text from files reaches recursive walks and writers: nesting past the limit is refused with a
// message, and nesting within it still reads and writes.
TEST(ModernJsonHelper, DeepNestingIsRefusedNotCrashed)
{
    // A hundred times the limit of 10000.
    const size_t deep = 1000000;
    const XString tooDeep((std::string(deep, '[') + std::string(deep, ']')).c_str());
    // Forms 0 and 1 are refused inside Parse. Form 2 is refused by the check in
    // ParseAndHandleExceptions, whose message must also name the resource.
    for (int form = 0; form < 3; ++form)
    {
        try
        {
            if (form == 0)
                CModernJsonHelper::GetAsOneLine(tooDeep);
            else if (form == 1)
                CModernJsonHelper::RemoveItemsByName(tooDeep, XString("uuid"));
            else
            {
                vkJson value;
                CModernJsonHelper::ParseAndHandleExceptions(value, tooDeep, Velkor::CFilePath("/data/deep.json"));
            }
            // FAIL leaves the whole test, so the remaining forms are not tried after an accepted
            // one.
            FAIL() << "form " << form << " accepted " << deep << " levels";
        }
        catch (const Velkor::CException& e)
        {
            const std::string text = S(e.GetDiagnosticInformation());
            EXPECT_NE(std::string::npos, text.find("nests deeper than")) << text;
            if (form == 2)
            {
                EXPECT_NE(std::string::npos, text.find("/data/deep.json")) << text;
            }
        }
    }
    // Brackets inside strings do not count.
    const std::string quoted = "[\"" + std::string(20000, '[') + "\\\"" + std::string(20000, '{') + "\"]";
    // Each run of 20000 brackets is beyond the limit if counted. The escaped quote between them
    // checks that the scan stays inside the string; otherwise the braces after it would be
    // counted.
    EXPECT_EQ(quoted, S(CModernJsonHelper::GetAsOneLine(XString(quoted.c_str()))));
    // Half the limit, so both the parser and the writer have to handle it.
    const size_t fine = 5000;
    const std::string nested = std::string(fine, '[') + std::string(fine, ']');
    EXPECT_EQ(nested, S(CModernJsonHelper::GetAsOneLine(XString(nested.c_str()))));
}
