/*
 * Checks how a class text and a type text become a class code, a type code and a set of
 * predicates, and which pairs are refused. One table holds accepted pairs with all their expected
 * results, and a second holds refused pairs with the exact exception text. The last test takes the
 * pair from XML elements instead of texts and then parses new texts into an object already in use.
 * The texts go through small helpers that can pass null and turn an exception into a string.
 */
#include "Logic/ormAttributes/ormAttributeDataType.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <string>

using Logic::COrmAttributeDataType;

namespace
{
const char* const N = nullptr; // a null text

// Keeps null apart from empty, which the parser treats differently: a null class is accepted with
// "string", but an empty class is unknown.
XString Text(const char* text)
{
    return text ? XString(text) : String::NullString();
}

// Builds a temporary only to see whether the constructor throws. An accepted pair gives "", which
// equals no message in the refused table, so it fails there.
std::string MessageOf(const char* classText, const char* typeText)
{
    try
    {
        COrmAttributeDataType(Text(classText), Text(typeText));
    }
    catch (const Velkor::CException& e)
    {
        return e.GetMessage().GetString();
    }
    return "";
}

// The predicates as letters: S scalar class, G group, T struct, C container, O ordered,
// U unordered, I indexed, K ordered by key, V scalar type, R reference.
std::string Predicates(const COrmAttributeDataType& type)
{
    std::string result;
    // The order of this list fixes the order of the letters, so the expected strings must follow
    // it: ordered/integer reads "COKV", not "OCKV".
    const std::pair<bool, char> flags[] = {
        {type.IsScalarClass(), 'S'},
        {type.IsGroupClass(), 'G'},
        {type.IsStructClass(), 'T'},
        {type.IsContainerClass(), 'C'},
        {type.IsContainerClassOrdered(), 'O'},
        {type.IsContainerClassUnordered(), 'U'},
        {type.IsContainerClassIndexed(), 'I'},
        {type.IsAttributOrderedUsingKey(), 'K'},
        {type.IsScalarType(), 'V'},
        {type.IsReferenceToAnotherElement(), 'R'},
    };
    for (const auto& flag : flags)
        if (flag.first)
            result += flag.second;
    return result;
}
} // namespace

TEST(OrmAttributeDataType, ValidPairs)
{
    // The type code depends on more than the type text. A struct with a null or empty type gets
    // 17, a type with a leading slash gets 18 under any class that accepts it, and null with null
    // gets 19. Class and type names match without regard to case.
    struct Case
    {
        const char* classText;
        const char* typeText;
        int classCode;
        int typeCode;
        const char* predicates;
        const char* classKind;
        const char* typeKind;
    } cases[] = {
        {"Struct", N, 3, 17, "T", "struct", "container"},
        {"struct", "/ENTITY/x", 3, 18, "TR", "struct", "(NULL)"},
        {"struct", "", 3, 17, "T", "struct", "container"},
        {"group", "string", 2, 0, "GV", "group", "scalar"},
        {"ordered", "integer", 4, 1, "COKV", "container", "scalar"},
        {"ORDERED", "Integer", 4, 1, "COKV", "container", "scalar"},
        {"indexed", N, 6, 17, "CIK", "container", "container"},
        {"unordered", "/a", 5, 18, "CUR", "container", "(NULL)"},
        {N, "string", 0, 0, "V", "(NULL)", "scalar"},
        {N, N, 0, 19, "", "(NULL)", "(NULL)"},
        {N, "/x", 0, 18, "R", "(NULL)", "(NULL)"},
        {"attribute", "fieldOrAlias", 1, 16, "SV", "scalar", "scalar"},
        {"Attribute", "BOOL-NN", 1, 4, "SV", "scalar", "scalar"},
        {"attribute", "read-only-string", 1, 6, "SV", "scalar", "scalar"},
        {"attribute", "enumeditable", 1, 8, "SV", "scalar", "scalar"},
    };
    for (const Case& c : cases)
    {
        // Names the failing row. Null texts are replaced first, because a std::string can't be
        // built from a null pointer.
        SCOPED_TRACE(std::string(c.classText ? c.classText : "(null)") + " / " + (c.typeText ? c.typeText : "(null)"));
        COrmAttributeDataType type(Text(c.classText), Text(c.typeText));
        EXPECT_EQ(type.GetClassCode(), c.classCode);
        EXPECT_EQ(type.GetTypeCode(), c.typeCode);
        // Class and type predicates are independent: group/string gives "GV", a scalar type
        // without a scalar class. The key letter K goes with ordered and indexed containers but
        // not with unordered ones.
        EXPECT_EQ(Predicates(type), c.predicates);
        EXPECT_STREQ(type.GetClassKindAsString().GetString(), c.classKind);
        EXPECT_STREQ(type.GetTypeKindAsString().GetString(), c.typeKind);
    }
    // The texts are kept as given: "Struct" stays capitalised here, while the class kind of the
    // same text reads "struct".
    EXPECT_STREQ(COrmAttributeDataType(XString("Struct"), String::NullString()).GetTypeAsString().GetString(),
                 "class: [Struct], type: [(NULL)]");
}

TEST(OrmAttributeDataType, RefusedPairs)
{
    // Two kinds of refusal. A known class with an unsuitable type is an invalid combination:
    // "attribute" needs a scalar type, so null, empty and slash types fail, and "struct" takes no
    // scalar. An unknown word is reported by itself, and a name must match as a whole, as
    // "structs" and "integers" show.
    struct Case
    {
        const char* classText;
        const char* typeText;
        const char* message;
    } cases[] = {
        {"attribute", N, "Invalid class and type combination [attribute] and [(NULL)]"},
        {"attribute", "", "Invalid class and type combination [attribute] and []"},
        {"attribute", "/x", "Invalid class and type combination [attribute] and [/x]"},
        {"attribute", "/", "Invalid class and type combination [attribute] and [/]"},
        {"struct", "string", "Invalid class and type combination [struct] and [string]"},
        {"", "string", "Unknown attribute class []"},
        {"structs", N, "Unknown attribute class [structs]"},
        {"attribute", "integers", "Unknown attribute type [integers] in class [attribute]"},
        {N, "text", "Unknown attribute type [text] in class [(NULL)]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.classText, c.typeText), c.message);
}

TEST(OrmAttributeDataType, FromElementsAndReparse)
{
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString("<r><a class='ordered' type='float'/><b/></r>"),
                                        Velkor::CFilePath(XString(""))));
    Velkor::XmlElement first = document.GetRootElement()->GetFirstChildElement();
    COrmAttributeDataType ordered(first);
    EXPECT_EQ(ordered.GetTypeCode(), COrmAttributeDataType::enmTypeFloat);
    EXPECT_TRUE(ordered.IsContainerClassOrdered());

    // The second element has neither attribute, which gives the same codes as two null texts.
    COrmAttributeDataType none(first->GetNextElement());
    EXPECT_EQ(none.GetClassCode(), 0);
    EXPECT_EQ(none.GetTypeCode(), 19);
    // The braces matter: with parentheses this line would declare a function. An empty element
    // handle is accepted and reads like an element without attributes.
    COrmAttributeDataType empty{Velkor::XmlElement()};
    EXPECT_EQ(empty.GetTypeCode(), 19);
    COrmAttributeDataType byReference(*first);
    EXPECT_EQ(byReference.GetClassCode(), COrmAttributeDataType::enmClassOrdered);

    // Parsing again must replace both halves: ordered/float becomes a struct of type container,
    // with nothing left of the float.
    ordered.InitFromStringType(XString("struct"), String::NullString());
    EXPECT_TRUE(ordered.IsStructClass());
    EXPECT_EQ(ordered.GetTypeCode(), COrmAttributeDataType::enmTypeContainer);
    EXPECT_STREQ(ordered.GetTypeText().GetString(), "(NULL)");
}
