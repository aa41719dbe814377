/*
 * Exercises the JSON reader and builder from outside: lookup by index, name and path, parse
 * failures, document states, very deep nesting, a save and load through a file, and builder output
 * parsed by Python. Each test makes its own objects, so the tests share only a constant text and
 * the helpers. Failures are checked mostly by their exact message, which makes those wordings part
 * of what the tests hold fixed.
 */
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestPython.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::MessageOf;
using VkTest::S;

const char* kDocument = R"({"name":"Anna","n":1.5,"ok":true,"list":[1,"two",null],"obj":{"inner":{"deep":"x"}}})";
} // namespace

TEST(JsonManipulator, ValuesAndChildren)
{
    // Braces matter here: with round brackets this line would declare a function taking an XString
    // parameter called kDocument.
    CJsonManipulator json{XString(kDocument)};
    XJsonValue root = json.GetRootValue();
    EXPECT_EQ(root, json.GetRootValue());
    EXPECT_EQ(enmJsonObject, root->GetValueType());
    EXPECT_EQ(5u, root->GetChildsCount());
    EXPECT_EQ("Anna", S(json.GetStringValue("name")));
    EXPECT_EQ("1.5", S(json.GetStringValue("n")));
    EXPECT_EQ("true", S(json.GetStringValue("ok")));
    EXPECT_TRUE(json.GetStringValue("obj").IsNull());
    EXPECT_TRUE(json.GetStringValue("missing").IsNull());

    XJsonValue byIndex = root->GetChild(0ul, false);
    EXPECT_EQ("name", S(byIndex->GetName()));
    // The same child reports its name when it was reached by index, but an empty name when it was
    // reached by name.
    EXPECT_EQ("", S(root->GetChild("name", false)->GetName()));

    XJsonValue list = root->GetChild("list", true);
    EXPECT_EQ(enmJsonArray, list->GetValueType());
    EXPECT_EQ(enmJsonNumber, list->GetChild(0ul, true)->GetValueType());
    // A stored JSON null is an existing element, so even with true as the second argument the
    // lookup yields a value object, whose IsNull is true.
    EXPECT_TRUE(list->GetChild(2ul, true)->IsNull());
    // Past the end: missing, not a crash.
    EXPECT_FALSE(list->GetChild(3ul, true));
    // The second argument decides how a missing child looks: false gives a value object that is
    // null, true gives an empty pointer.
    EXPECT_TRUE(list->GetChild(99ul, false)->IsNull());
    EXPECT_FALSE(root->GetChild(77ul, true));

    // A string has no children, so index 0 behaves like an index past the end of an array.
    XJsonValue text = root->GetChild("name", true);
    EXPECT_TRUE(text->GetChild(0ul, false)->IsNull());
    EXPECT_FALSE(text->GetChild(0ul, true));

    // A leading slash is optional, and an empty path means the root itself.
    EXPECT_EQ("x", S(json.GetStringValuePath("/obj/inner/deep")));
    EXPECT_EQ("x", S(json.GetStringValuePath("obj/inner/deep")));
    EXPECT_EQ(root.get(), json.GetChildByPath("").get());
    // Path parts do not index arrays: "0" finds nothing inside the list, though GetChild reaches
    // that element by number.
    EXPECT_FALSE(json.GetChildByPath("list/0"));
    EXPECT_TRUE(json.GetStringValuePath("list/0").IsNull());

    // The end iterator sits at index 3, one past the last element. The null element still
    // dereferences to a non-empty pointer, so all three are counted.
    CJsonValueIterator it(list.get(), 0), end(list.get(), static_cast<int>(list->GetChildsCount()));
    int count = 0;
    for (; !it.equal(end); it.increment())
        if (it.dereference())
            ++count;
    EXPECT_EQ(3, count);
}

TEST(JsonManipulator, ParsingErrorsAndStates)
{
    // This check is stricter than loading: a leading blank, a trailing line feed or an array at
    // the root gives false, while an array root loads well in the deep nesting test.
    EXPECT_TRUE(CJsonManipulator::IsJsonBuffer("{\"a\":1}"));
    EXPECT_FALSE(CJsonManipulator::IsJsonBuffer(" {\"a\":1}"));
    EXPECT_FALSE(CJsonManipulator::IsJsonBuffer("{\"a\":1}\n"));
    EXPECT_FALSE(CJsonManipulator::IsJsonBuffer("[1]"));

    // A plain try block is used because both the message and the debug data of one exception are
    // compared.
    try
    {
        CJsonManipulator bad(XString("{\"a\":"));
        FAIL();
    }
    catch (const CException& e)
    {
        // The number in brackets is the offset of the error: the text has five characters, so the
        // missing value is noticed at offset 5.
        EXPECT_EQ("Can't load passed json: Invalid value. (5) ", S(e.GetMessage()));
        EXPECT_EQ("{\"a\":", S(e.GetDebugData()));
    }
    // With true as the third argument the same parse error is raised under a different wording.
    EXPECT_EQ("Json manipulator fatal error: Invalid value. (5)",
              MessageOf([] { CJsonManipulator bad(XString("{\"a\":"), CJsonManipulator::enmParserRapidJson, true); }));
    EXPECT_EQ("Unknown json parser",
              MessageOf([] { CJsonManipulator bad(static_cast<CJsonManipulator::TenmParserType>(3)); }));

    CJsonManipulator json;
    EXPECT_FALSE(json.IsDocumentCreated());
    // Offset 4 is the "x" after the finished root "[1]". The failed load returns false instead of
    // raising, and the same object can load again below.
    EXPECT_FALSE(json.LoadFromBuffer("[1] x", CFilePath()));
    EXPECT_EQ("The document root must not be followed by other values. (4)", S(json.GetErrorMessage()));
    EXPECT_TRUE(json.LoadFromBuffer("{\"a\": [1, 2]}", CFilePath("/tmp/a.json")));
    EXPECT_EQ("{\"a\":[1,2]}", S(json.SaveToBuffer(true)));
    EXPECT_EQ("{\n    \"a\": [\n        1,\n        2\n    ]\n}", S(json.SaveToBuffer(false)));
    // The test hook raises on the failed precondition; the first document stays.
    EXPECT_THROW(json.LoadFromBuffer("{}", CFilePath()), CException);
    EXPECT_EQ("{\"a\":[1,2]}", S(json.SaveToBuffer(true)));
    // Close drops the document, after which NewDocument starts from an empty object.
    json.Close();
    EXPECT_FALSE(json.IsDocumentCreated());
    json.NewDocument();
    EXPECT_EQ("{}", S(json.SaveToBuffer(true)));

    XJsonValue root = json.GetRootValue();
    // Nodes can be read but not added to; each inserting call raises the same message.
    EXPECT_EQ("RapidJson doesn't support inserting new nodes", MessageOf([&] { root->AddObject("x"); }));
    EXPECT_EQ("RapidJson doesn't support inserting new nodes", MessageOf([&] { root->AddNumber(1); }));
    EXPECT_EQ("RapidJson doesn't support inserting new nodes", MessageOf([&] { root->AddForeignChildObjects(root); }));
    EXPECT_NE(std::string::npos, MessageOf([&] { root->GetAs<CJsonManipulator>(); }).find("Can't cast object ["));
}

TEST(JsonManipulator, DeeplyNestedTextLoadsWithoutExhaustingTheStack)
{
    // Two million levels would need as many nested calls in a recursive parser. The text is
    // 4,000,001 characters long: the opening brackets, one digit and the closing brackets.
    const size_t depth = 2000000;
    std::string text(depth, '[');
    text += "7";
    text += std::string(depth, ']');
    CJsonManipulator json;
    ASSERT_TRUE(json.LoadFromBuffer(XString(text.c_str()), CFilePath()));
    XJsonValue value = json.GetRootValue();
    // Three steps down are enough to show that the nested values can be reached.
    for (int i = 0; i < 3; ++i)
        value = value->GetChild(0ul, false);
    ASSERT_TRUE(value);
    // Unbalanced deep input is an ordinary parse error.
    CJsonManipulator broken;
    EXPECT_FALSE(broken.LoadFromBuffer(XString(std::string(depth, '[').c_str()), CFilePath()));
    EXPECT_NE("", S(broken.GetErrorMessage()));
}

TEST(JsonManipulator, FilesRoundTrip)
{
    // mkdtemp writes the generated name over the six X characters, so this must be a writable
    // array and not a pointer to a literal.
    char folder[] = "/tmp/vkjsonXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    // The "sub" folder does not exist yet, so saving has to create it.
    const std::string path = std::string(folder) + "/sub/doc.json";
    {
        CJsonManipulator json{XString(kDocument)};
        EXPECT_TRUE(json.SaveToFile(CFilePath(path.c_str())));
    }
    CJsonManipulator back;
    EXPECT_TRUE(back.LoadFromFile(CFilePath(path.c_str())));
    EXPECT_EQ("x", S(back.GetStringValuePath("obj/inner/deep")));
    EXPECT_EQ(path, S(back.GetFileName(false).GetAsString()));
    // rmdir removes only empty folders, hence the order: file, inner folder, outer folder.
    std::remove(path.c_str());
    rmdir((std::string(folder) + "/sub").c_str());
    rmdir(folder);
}

TEST(JsonBuilderChecks, InconsistentWritesRaise)
{
    // A value in an object without a key, and a second root value, raise instead of ending
    // the process.
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    EXPECT_THROW(builder.value(5), CException);
    // Without an enclosing element the first value becomes the root, and the second has no place
    // to go.
    CJsonBuilder twice(CJsonBuilder::enmElementNone);
    twice.value(1);
    EXPECT_THROW(twice.value(2), CException);
}

TEST(JsonBuilderChecks, PythonReadsBuilderOutput)
{
    if (!VkTest::RunPython("import json", {}).Succeeded())
        GTEST_SKIP() << "python3 not available";
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    // The last two bytes, C5 BE, are the UTF-8 form of U+017E, which the script expects back as
    // one character.
    builder.attribute("text", "line\nwith \"quote\" and \\ and \x01 and \xc5\xbe");
    builder.attribute("big", 5000000000l);
    builder.attribute("neg", -3);
    builder.attribute("d", 0.1);
    // The script expects None for this number, so the builder must write null and not digits.
    builder.attribute("none", 0x7FFFFFFE);
    builder.attribute("flag", true);
    // A length of all one bits must still give just "a", and value() without an argument gives
    // null.
    builder.beginArray("list").value(1).value("a", static_cast<unsigned long>(-1)).value().endArray();
    // The text goes in unquoted, so Python sees a list of two numbers and not a string.
    builder.pureString("pure", "[1,2]");
    const std::string text = S(builder.AsString());

    const std::string path = VkTest::WriteTemporaryFile(text, "vkjsonpy");
    ASSERT_FALSE(path.empty());
    // A failed assert ends Python with a non-zero exit status and prints the parsed data.
    const std::string script =
        "import json,sys\n"
        "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
        "assert d=={'text':'line\\nwith \"quote\" and \\\\ and \\x01 and \\u017e','big':5000000000,'neg':-3,"
        "'d':0.1,'none':None,'flag':True,'list':[1,'a',None],'pure':[1,2]}, d\n";
    EXPECT_TRUE(VkTest::RunPython(script, {path}).Succeeded()) << text;
    std::remove(path.c_str());
}
