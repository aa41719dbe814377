// Joining, subtracting and recognising backslash-separated namespace texts.
#include "Logic/modelLogic/namespaceHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Logic::CNamespaceHelper;

// "(null)" for the null string, so that null and empty results are told apart.
std::string Shown(const XString& text)
{
    return text.IsNull() ? std::string("(null)") : std::string(text.GetString());
}

XString Text(const char* text)
{
    return text ? XString(text) : XString();
}

struct ConcatCase
{
    const char* first;
    const char* second;
    const char* expected;
};

TEST(NamespaceHelper, ConcatJoinsWithOneBackslashAndAbsoluteSecondPartReplacesFirst)
{
    const ConcatCase cases[] = {
        {"App", "Model", "App\\Model"},
        {"App\\", "Model", "App\\Model"},
        {"\\App", "Model", "\\App\\Model"},
        {"\\", "App", "\\App"},
        {"App", "\\Other", "\\Other"},
        {"\\App\\Model", "\\Other\\Deep", "\\Other\\Deep"},
        {"App", "", "App"},
        {"App", nullptr, "App"},
        {"", "Model", "Model"},
        {nullptr, "\\Model", "\\Model"},
        {"", "", "(null)"},
        {nullptr, nullptr, "(null)"},
    };
    for (const ConcatCase& c : cases)
        EXPECT_EQ(c.expected, Shown(CNamespaceHelper::ConcatNamespaces(Text(c.first), Text(c.second))))
            << Shown(Text(c.first)) << " + " << Shown(Text(c.second));
}

TEST(NamespaceHelper, ConcatOfThreeJoinsLeftToRight)
{
    EXPECT_EQ("\\App\\Model\\User",
              Shown(CNamespaceHelper::ConcatNamespaces(XString("\\"), XString("App\\Model"), XString("User"))));
    // An absolute middle part drops the first, an absolute last part drops both.
    EXPECT_EQ("\\Other\\User",
              Shown(CNamespaceHelper::ConcatNamespaces(XString("\\App"), XString("\\Other"), XString("User"))));
    EXPECT_EQ("\\User",
              Shown(CNamespaceHelper::ConcatNamespaces(XString("\\App"), XString("Model"), XString("\\User"))));
}

struct SubtractCase
{
    const char* ns;
    const char* part;
    bool fromStart;
    const char* expected;
};

TEST(NamespaceHelper, SubtractRemovesPrefixOrSuffixAndGivesNullWhenItDoesNotMatch)
{
    const SubtractCase cases[] = {
        {"\\App\\Model", "\\App", true, "Model"},
        {"\\App\\Model", "Model", false, "\\App\\"},
        {"\\App\\Model", "\\Other", true, "(null)"},
        {"\\App\\Model", "Other", false, "(null)"},
        // Compared case-sensitively.
        {"\\App\\Model", "\\app", true, "(null)"},
        {"\\App\\Model", "model", false, "(null)"},
        {"\\App\\Model", "\\App\\Model", true, ""},
    };
    for (const SubtractCase& c : cases)
        EXPECT_EQ(c.expected, Shown(CNamespaceHelper::SubtractNamespaces(XString(c.ns), XString(c.part), c.fromStart)))
            << c.ns << " - " << c.part << (c.fromStart ? " (start)" : " (end)");
}

TEST(NamespaceHelper, NamespaceStringIsOneWithABackslash)
{
    EXPECT_TRUE(CNamespaceHelper::IsNamespaceString(XString("App\\Person")));
    EXPECT_TRUE(CNamespaceHelper::IsNamespaceString(XString("\\")));
    EXPECT_FALSE(CNamespaceHelper::IsNamespaceString(XString("Person")));
    EXPECT_FALSE(CNamespaceHelper::IsNamespaceString(XString("App/Person")));
    EXPECT_FALSE(CNamespaceHelper::IsNamespaceString(XString()));
}
} // namespace
