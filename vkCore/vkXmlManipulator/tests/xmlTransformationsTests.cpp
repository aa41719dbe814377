/*
 * Runs the merge and removal utilities on small in-memory documents and compares the whole
 * serialised result, so that a wrong position, a lost node or a left-over element shows up as a
 * plain string difference. Load parses a literal and Compact turns the changed document back into
 * one line of text.
 */
#include "vkCore/vkXmlManipulator/XmlTransformations.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velkor;

namespace
{
std::string Compact(CXmlManipulator& document)
{
    std::string text = document.SaveToBufferA(true).GetString();
    // Cuts the first line, the XML declaration. Without a newline, find gives npos, npos + 1 wraps
    // to 0 and nothing is erased.
    text.erase(0, text.find('\n') + 1);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void Load(CXmlManipulator& document, const char* text)
{
    ASSERT_TRUE(document.LoadFromBuffer(XString(text), CFilePath()));
}

// Two elements carry uuid 1, one before and one after the reference; the expected results put the
// merged content into the first alone.
const char* kSingle = "<m><t uuid=\"1\"><a/></t><r ref-uuid=\"1\">text<b/><c/></r><t uuid=\"1\"/></m>";
} // namespace

TEST(XmlTransformations, MergeInOneDocument)
{
    struct
    {
        // False moves the child elements and drops the referring element with its text; true moves
        // the element itself, text included, without its ref-uuid.
        bool keep;
        const char* expected;
    } cases[] = {
        {false, "<m><t uuid=\"1\"><a/><b/><c/></t><t uuid=\"1\"/></m>"},
        {true, "<m><t uuid=\"1\"><a/><r>text<b/><c/></r></t><t uuid=\"1\"/></m>"},
    };
    for (const auto& c : cases)
    {
        CXmlManipulator document;
        Load(document, kSingle);
        CXmlTransformations::MergeElementsInSingleXml(document, "//r", "uuid", c.keep);
        EXPECT_EQ(c.expected, Compact(document));
    }
}

TEST(XmlTransformations, MergeFromSecondDocument)
{
    struct
    {
        bool keep;
        const char* expected;
    } cases[] = {
        {false, "<m><t uuid=\"1\"><a/><b/></t></m>"},
        {true, "<m><t uuid=\"1\"><a/><r><b/></r></t></m>"},
    };
    for (const auto& c : cases)
    {
        CXmlManipulator target, source;
        Load(target, "<m><t uuid=\"1\"><a/></t></m>");
        Load(source, "<s><r ref-uuid=\"1\"><b/></r></s>");
        CXmlTransformations::MergeElementsFromTwoXml(target, source, "//r", "uuid", c.keep);
        EXPECT_EQ(c.expected, Compact(target));
        // The source must come out unchanged: merging across documents copies nodes instead of
        // moving them.
        EXPECT_EQ("<s><r ref-uuid=\"1\"><b/></r></s>", Compact(source));
    }
}

TEST(XmlTransformations, UnmatchedReferencesRaiseAfterMerging)
{
    CXmlManipulator document;
    Load(document, "<m><t uuid=\"1\"/><r ref-uuid=\"1\"><a/></r><r ref-uuid=\"9\"><b/></r><r><c/></r></m>");
    try
    {
        CXmlTransformations::MergeElementsInSingleXml(document, "//r", "uuid", false);
        FAIL();
    }
    catch (const CException& e)
    {
        EXPECT_EQ("Not all elements to merge were merged. Uuid integrity error",
                  std::string(e.GetMessage().GetString()));
    }
    // The exception comes after the work: reference 1 is merged, while the unknown reference 9 and
    // the element without a reference stay where they were.
    EXPECT_EQ("<m><t uuid=\"1\"><a/></t><r ref-uuid=\"9\"><b/></r><r><c/></r></m>", Compact(document));
}

TEST(XmlTransformations, RemovingElements)
{
    CXmlManipulator document;
    // The query selects both the outer x and the one nested in it, so the removal has to cope with
    // a node whose ancestor is selected too.
    Load(document, "<m><x><x/><k/></x><y/></m>");
    CXmlTransformations::RemoveSpecificElement(document, "//x");
    EXPECT_EQ("<m><y/></m>", Compact(document));

    Load(document, "<m><e>lost<a/><b/></e><f/></m>");
    CXmlTransformations::RemoveSpecificElementAndKeepChildren(document, "//e");
    // The kept children go to the end of the parent, after f, and not to the place of e; the text
    // of e is dropped.
    EXPECT_EQ("<m><f/><a/><b/></m>", Compact(document));
}
