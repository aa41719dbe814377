/*
 * Checks the exact text CJsonBuilder produces for empty roots, nested content, the null and
 * empty-string settings, and recovery after misuse. The tests write through the chained calls and
 * compare the result of AsString() as a whole string, so spacing, order and commas all count.
 * Errors are compared by their message through ErrorText().
 */
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include "testing/vkTestStrings.h"

using Velkor::CJsonBuilder;

namespace
{

using VkTest::S;

// f is a plain function pointer, so the lambdas passed in cannot capture and get the builder as
// their argument. The marker returned without an exception matches no expected message, so a
// missing throw fails the test.
std::string ErrorText(CJsonBuilder& builder, void (*f)(CJsonBuilder&))
{
    try
    {
        f(builder);
    }
    catch (const Velkor::CException& e)
    {
        return S(e.GetMessage());
    }
    return "<no exception>";
}

const XString kNoName("");

} // namespace

TEST(JsonBuilder, EmptyRoots)
{
    EXPECT_EQ("{}", S(CJsonBuilder(CJsonBuilder::enmElementObject).AsString()));
    EXPECT_EQ("[]", S(CJsonBuilder(CJsonBuilder::enmElementArray).AsString()));
    // With no root element the text is the bare value, without brackets.
    CJsonBuilder bare(CJsonBuilder::enmElementNone);
    bare.value(5);
    EXPECT_EQ("5", S(bare.AsString()));
}

TEST(JsonBuilder, NestedMembersAndValues)
{
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    // The values cover escapes, a negative number, one beyond 32 bits and one above the signed
    // 64-bit maximum.
    builder.attribute(XString("s"), XString("line\nand \"quote\" \\ \x01"))
        .attribute(XString("i"), -7)
        .attribute(XString("l"), 5000000000L)
        .attribute(XString("u"), 18000000000000000000ul)
        .attribute(XString("d"), 0.1)
        .attribute(XString("b"), false)
        .attribute(XString("c"), "text");
    // Inside an array the name is empty and just the value appears. A length of -1 takes the text
    // up to its terminating zero, giving "x".
    builder.beginArray(XString("a"))
        .attribute(kNoName, 5)
        .value("x", static_cast<unsigned long>(-1))
        .value()
        .value(true);
    builder.beginObject(kNoName).endObject();
    builder.endArray();
    builder.pureString(XString("p"), "[1,2]");
    builder.beginObject(XString("o")).attribute(XString("k"), XString("\xc3\xa9")).endObject();
    EXPECT_EQ("{\"s\":\"line\\nand \\\"quote\\\" \\\\ \\u0001\",\"i\":-7,\"l\":5000000000,"
              "\"u\":18000000000000000000,\"d\":0.1,\"b\":false,\"c\":\"text\","
              "\"a\":[5,\"x\",null,true,{}],\"p\":[1,2],\"o\":{\"k\":\"\xc3\xa9\"}}",
              S(builder.AsString()));
}

TEST(JsonBuilder, NullValuesAndEmptyStringsFollowTheirSettings)
{
    for (bool writeNulls : {true, false})
        for (bool writeEmpty : {true, false})
        {
            CJsonBuilder builder(CJsonBuilder::enmElementObject);
            builder.m_writeNulls = writeNulls;
            builder.m_writeEmptyStrings = writeEmpty;
            // The four numbers are expected as null, or left out when nulls are off. A string made
            // from a null pointer follows the null setting, and "" follows the other one.
            builder.attribute(XString("i"), 0x7FFFFFFE)
                .attribute(XString("l"), 0x7FFFFFFEL)
                .attribute(XString("u"), 0xFFFFFFFFFFFFFFFFul)
                .attribute(XString("d"), 1.7976931348623157e308)
                .attribute(XString("n"), XString(static_cast<const char*>(nullptr)))
                .attribute(XString("e"), XString(""))
                .attribute(XString("z"));
            std::string expected = "{";
            if (writeNulls)
                expected += "\"i\":null,\"l\":null,\"u\":null,\"d\":null,\"n\":null,";
            if (writeEmpty)
                expected += "\"e\":\"\",";
            if (writeNulls)
                expected += "\"z\":null,";
            // With both settings off nothing was added, so the last character is still "{" and the
            // result is "{}".
            if (expected.back() == ',')
                expected.pop_back();
            expected += "}";
            EXPECT_EQ(expected, S(builder.AsString())) << writeNulls << writeEmpty;
        }
}

TEST(JsonBuilder, UnbalancedAndUnknownElementsRaise)
{
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    // Ends the root, so the next AsString() finds nothing open.
    builder.AsString();
    EXPECT_EQ("Can't stop element without preivous start", ErrorText(builder, [](CJsonBuilder& b) { b.AsString(); }));
    EXPECT_EQ("Unknown element type",
              ErrorText(builder, [](CJsonBuilder& b) { b.beginElement(CJsonBuilder::enmElementValue, XString("x")); }));
    EXPECT_EQ("Unknown element type", ErrorText(builder, [](CJsonBuilder& b) {
                  // The enum has int as its fixed underlying type, so casting 7 is well defined
                  // and the constructor has to reject it.
                  CJsonBuilder other(static_cast<CJsonBuilder::TenmElementType>(7));
              }));
    // A new root makes the builder usable again after the errors, and the earlier "{}" must not
    // show in the text.
    builder.ChangeRoot(CJsonBuilder::enmElementArray);
    builder.value(1.5);
    EXPECT_EQ("[1.5]", S(builder.AsString()));
}
