/*
 * Checks the attribute helpers of the project document format in both directions. The write cases
 * each run one helper on a fresh one-element document and compare the serialized text, so an
 * attribute left out shows as a bare element. The read cases parse one element and look at
 * attributes that are empty, absent or hold the null spelling. The last test ties the two version
 * constants of the format together.
 */
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include <gtest/gtest.h>

using namespace XmlSerializationTest;
namespace Doc = XmlSerialization::ProjectDocument;

namespace
{
// Returns the whole root as text, so a case notices an unexpected attribute as well as a missing
// one. A new document for each call keeps the cases apart.
std::string Written(const std::function<void(Velkor::CXmlElement&)>& write)
{
    Velkor::CXmlManipulator document;
    document.NewDocument("e", Velkor::XmlNamespace());
    Velkor::XmlElement root = document.GetRootElement();
    write(*root);
    return Str(document.GetRootElement()->SaveNodeToBuffer(true));
}
} // namespace

TEST(ProjectDocumentFormat, WritingLeavesNullValuesOut)
{
    using Velkor::CBool;
    // The helpers differ in what they drop: WriteText keeps an empty string but leaves out null
    // and the text (NULL), while WriteTextUnlessEmpty leaves out the empty string too.
    // WriteYesFlag writes nothing for false or null, whereas WriteTriState still writes false. For
    // integers, 0 is a real value and kNullInteger stands for null.
    const struct
    {
        std::function<void(Velkor::CXmlElement&)> write;
        const char* expected;
    } cases[] = {
        {[](Velkor::CXmlElement& e) { Doc::WriteText(e, "d", XString("x")); }, "<e d=\"x\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteText(e, "d", XString("")); }, "<e d=\"\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteText(e, "d", String::NullString()); }, "<e/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteText(e, "d", XString("(NULL)")); }, "<e/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteTextUnlessEmpty(e, "d", XString("")); }, "<e/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteTextUnlessEmpty(e, "d", XString("a/b")); }, "<e d=\"a/b\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteYesFlag(e, "required", CBool(true)); }, "<e required=\"true\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteYesFlag(e, "required", CBool(false)); }, "<e/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteYesFlag(e, "required", CBool::Null()); }, "<e/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteBoolean(e, "many", false); }, "<e many=\"false\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteTriState(e, "many-owner", CBool(false)); },
         "<e many-owner=\"false\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteTriState(e, "many-owner", CBool::Null()); }, "<e/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteInteger(e, "size", 0); }, "<e size=\"0\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteInteger(e, "size", -12); }, "<e size=\"-12\"/>"},
        {[](Velkor::CXmlElement& e) { Doc::WriteInteger(e, "size", Doc::kNullInteger); }, "<e/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Written(c.write));
}

TEST(ProjectDocumentFormat, ReadingTreatsAbsentAndNullTextAlike)
{
    Velkor::CXmlManipulator document;
    // Attribute a is present but empty and must stay empty text; n holds the null spelling and has
    // to read like an attribute that is not there.
    LoadText(document, "<e a=\"\" n=\"(NULL)\" t=\"true\" f=\"false\" s=\"42\"/>");
    Velkor::XmlElement root = document.GetRootElement();
    Velkor::CXmlElement& e = *root;
    EXPECT_EQ("", Str(Doc::ReadText(e, "a")));
    EXPECT_EQ("<null>", Str(Doc::ReadText(e, "n")));
    EXPECT_EQ("<null>", Str(Doc::ReadText(e, "missing")));
    EXPECT_TRUE(Doc::ReadTriState(e, "missing").IsNull());
    EXPECT_TRUE(Doc::ReadTriState(e, "n").IsNull());
    EXPECT_TRUE(Doc::ReadTriState(e, "t").AsSafeBool());
    // A stored false must not be mistaken for null, so f is checked for both.
    EXPECT_FALSE(Doc::ReadTriState(e, "f").IsNull());
    EXPECT_FALSE(Doc::ReadTriState(e, "f").AsSafeBool());
    EXPECT_TRUE(Doc::ReadYesFlag(e, "t"));
    EXPECT_FALSE(Doc::ReadYesFlag(e, "f"));
    // A yes flag has no null state, so absent reads as false; this matches WriteYesFlag, which
    // writes nothing for false.
    EXPECT_FALSE(Doc::ReadYesFlag(e, "missing"));
    EXPECT_EQ(42, Doc::ReadInteger(e, "s"));
    EXPECT_EQ(Doc::kNullInteger, Doc::ReadInteger(e, "missing"));
}

TEST(ProjectDocumentFormat, CurrentVersionIsTheFirstBuildWithoutSteps)
{
    Velkor::CXmlManipulator document;
    LoadText(document, std::string("<maroka version=\"") + Doc::kCurrentFormatVersion + "\"/>");
    // The build is the number after the last dot of the version, so a version ending in .34 needs
    // build 34. Changing one constant without the other fails here.
    EXPECT_EQ(Doc::kCurrentFormatBuild,
              XString(XString(Doc::kCurrentFormatVersion).SubstringAfterLast(".", true, false)).AsLong());
}
