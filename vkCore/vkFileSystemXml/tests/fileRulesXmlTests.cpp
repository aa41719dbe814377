#include "vkCore/vkFileSystemXml/fileRulesXml.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <string>
#include "testing/vkTestStrings.h"

using Velkor::CFilePath;
using Velkor::CFileRules;
using Velkor::CFileRulesXml;
using Velkor::CXmlManipulator;
using Velkor::IFileRuleSetter;

namespace
{
using VkTest::Shown;

// The rules' children of <rules> as compact text, without the declaration.
std::string Written(const CFileRulesXml& rules)
{
    CXmlManipulator document;
    document.NewDocument("rules", Velkor::XmlNamespace());
    rules.Serialize(document.GetRootElement());
    std::string text = Shown(document.GetRootElement()->SaveNodeToBuffer(true));
    return text;
}

void Read(IFileRuleSetter& rules, const std::string& xml)
{
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), CFilePath()));
    Velkor::DeserializeFileRules(rules, document.GetRootElement());
}
} // namespace

TEST(FileRulesXml, WritesOneElementPerRuleInOrder)
{
    CFileRulesXml rules;
    rules.SetFileNameMaskRule(XString("*.php"), true);
    rules.SetFileSizeRule(1048576, IFileRuleSetter::enmFileSizeMaximum);
    EXPECT_EQ("<rules><rule-mask-filename mask=\"*.php\" type=\"include\"/>"
              "<rule-filesize size=\"1048576\" compare=\"maximum\" type=\"exclude\"/></rules>",
              Written(rules));

    // Existing children stay; a mask with backslashes is written in the path's "/" form.
    CFileRulesXml more;
    more.SetFilePathRegExRule(XString("^/a/.*$"), false);
    more.SetRelativePathMaskRule(XString("src\\*.php"), true);
    more.SetFileSizeRule(-1, IFileRuleSetter::TenmFileSizeType(7));
    CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString("<rules><keep/></rules>"), CFilePath()));
    more.Serialize(document.GetRootElement());
    EXPECT_EQ("<rules><keep/><rule-regex-filepath regex=\"^/a/.*$\" type=\"exclude\"/>"
              "<rule-mask-relativepath mask=\"src/*.php\" type=\"include\"/>"
              "<rule-filesize size=\"18446744073709551615\" type=\"exclude\"/></rules>",
              Shown(document.GetRootElement()->SaveNodeToBuffer(true)));
}

TEST(FileRulesXml, RoundTripRebuildsTheSameRulesInTheSameOrder)
{
    CFileRulesXml rules;
    rules.SetFileNameRegExRule(XString("[a-z]+\\.php"), true);
    rules.SetFilePathRegExRule(XString(".*/vendor/.*"), false);
    rules.SetFileNameMaskRule(XString("*.txt"), true);
    rules.SetFilePathMaskRule(XString("*/src/*.php"), false);
    rules.SetRelativePathMaskRule(XString("a\\b\\*"), true);
    rules.SetFileSizeRule(100, IFileRuleSetter::enmFileSizeMinimum);
    rules.SetFileSizeRule(7, IFileRuleSetter::enmFileSizeExact);
    rules.SetFileSizeRule(-5, IFileRuleSetter::enmFileSizeMaximum); // compared as unsigned
    const std::string xml = Written(rules);

    CFileRulesXml back;
    back.SetFileNameMaskRule(XString("old"), true); // replaced, not kept
    Read(back, xml);
    EXPECT_EQ(rules.GetRulesCount(), back.GetRulesCount());
    EXPECT_EQ(Shown(rules.GetRulesInfo()), Shown(back.GetRulesInfo()));
    EXPECT_EQ(xml, Written(back));

    // A plain rule set (such as an enumerator's) reads the same form.
    CFileRules plain;
    Read(plain, xml);
    EXPECT_EQ(Shown(rules.GetRulesInfo()), Shown(plain.GetRulesInfo()));
}

TEST(FileRulesXml, ReadingDefaultsAndUnknownChildren)
{
    const VkTest::stTextCase cases[] = {
        {"<r><rule-mask-filename mask='*.php'/></r>", "rule-mask-filename[*.php,include"},
        {"<r><other mask='x'/><rule-mask-filename mask='a' type='Include'/>text</r>", "rule-mask-filename[a,exclude"},
        {"<r><rule-regex-filename regex='x+' type='exclude'/></r>", "rule-regex-filename[x+,exclude"},
        {"<r><rule-filesize size='100' compare='EXACT' type='include'/></r>", "rule-filesize[100,1,exclude"},
        {"<r><rule-filesize size='12kB' compare='exact'/></r>", "rule-filesize[12,3,exclude"},
        {"<r><rule-filesize/></r>", "rule-filesize[2147483646,1,exclude"},
        {"<r/>", ""},
    };
    for (const VkTest::stTextCase& c : cases)
    {
        SCOPED_TRACE(c.given);
        CFileRules rules;
        Read(rules, c.given);
        EXPECT_EQ(c.expected, Shown(rules.GetRulesInfo()));
    }
}

TEST(FileRulesXml, InvalidExpressionRaisesAndKeepsTheRulesBeforeIt)
{
    CFileRulesXml rules;
    const char* xml = "<r><rule-mask-filename mask='*.a'/><rule-regex-filename regex='([a'/>"
                      "<rule-mask-filename mask='*.b'/></r>";
    EXPECT_ANY_THROW(Read(rules, xml));
    EXPECT_EQ("rule-mask-filename[*.a,include", Shown(rules.GetRulesInfo()));
    EXPECT_EQ("<rules><rule-mask-filename mask=\"*.a\" type=\"include\"/></rules>", Written(rules));
}

TEST(FileRulesXml, ReadRulesJudgeRealFilesAsTheOriginals)
{
    Velkor::CTemporaryDirectory folder(XString("filerulesxml"));
    const std::string base = Shown(folder.GetFileName().GetAsString());
    const CFilePath small((base + "/small.txt").c_str()), large((base + "/large.txt").c_str()),
        other((base + "/large.bin").c_str());
    ASSERT_TRUE(Velkor::CFileHelper::SaveStringToFileA(small, XString('x', 99)));
    ASSERT_TRUE(Velkor::CFileHelper::SaveStringToFileA(large, XString('x', 100)));
    ASSERT_TRUE(Velkor::CFileHelper::SaveStringToFileA(other, XString('x', 100)));

    CFileRulesXml rules;
    rules.SetFileNameMaskRule(XString("*.txt"), true);
    rules.SetFileSizeRule(100, IFileRuleSetter::enmFileSizeMinimum);
    CFileRules back;
    Read(back, Written(rules));
    for (const CFilePath& path : {small, large, other})
    {
        SCOPED_TRACE(Shown(path.GetAsString()));
        EXPECT_EQ(rules.EvaluateRule(path), back.EvaluateRule(path));
    }
    EXPECT_EQ(CFileRules::enmVerdictExcluded, back.EvaluateRule(small));
    EXPECT_EQ(CFileRules::enmVerdictIncluded, back.EvaluateRule(large));
    EXPECT_EQ(CFileRules::enmVerdictNotIncluded, back.EvaluateRule(other));
}
