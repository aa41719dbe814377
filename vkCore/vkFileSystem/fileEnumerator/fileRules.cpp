/*
 * Turns masks, regular expressions and size limits into rule objects and weighs a path against
 * them to reach one verdict. A setter allocates a rule that points back to its CFileRules and puts
 * it in m_rules, which owns it until ClearRules. EvaluateRule asks the rules in turn and stops at
 * a matching exclude rule. Path rules first cut the path down to the part they look at.
 */
#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"
#include "vkCore/vkFileSystem/filePath/pathText.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include "vkCore/vkExceptions/exception.h"

#include <boost/regex.hpp>

#include <cctype>

namespace Velkor
{

using FsText::Str;

// Backs up only to the latest star, so no recursion is needed. With "a*c" and "abcc" the star
// first covers "b"; the last "c" is then left over, the star takes "bc" instead, and the text
// matches. A null mask or text matches nothing.
bool WildcardMatch(const char* mask, const char* text)
{
    if (!mask || !text)
        return false;
    // std::tolower needs a value in the unsigned char range, and a plain char above 0x7F may be
    // negative.
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    const char* starMask = nullptr;
    const char* starText = nullptr;
    // Up to the first star the bytes pair off one to one. A mask that ends early fails here, since
    // its zero byte equals no text byte.
    while (*text && *mask != '*')
    {
        if (*mask != '?' && !same(*mask, *text))
            return false;
        ++mask;
        ++text;
    }
    while (*text)
    {
        if (*mask == '*')
        {
            if (!*++mask)
                return true;
            starMask = mask;
            starText = text + 1;
        }
        else if (*mask == '?' || (*mask && same(*mask, *text)))
        {
            ++mask;
            ++text;
        }
        else
        {
            // starMask is set by now, because the loop above leaves text over only when the mask
            // stands at a star. Each miss lets that star take one more byte.
            mask = starMask;
            text = starText++;
        }
    }
    while (*mask == '*')
        ++mask;
    return !*mask;
}

namespace
{

enum TenmFilePart
{
    enmPartFullPath = 0,
    enmPartRelativePath = 1,
    enmPartFileName = 2
};

struct stFilePathRule : CFileRules::stFileRule
{
    stFilePathRule(CFileRules* owner, bool include, int part) : stFileRule(owner, include), m_part(part) {}

    // With the base "/data" the relative form of "/data/sub/a.txt" is "sub/a.txt", so the owner's
    // base has to be set before EvaluateRule runs. With an empty base the whole path is tested.
    virtual CFilePath GetCorrectFilePart(CFilePath path)
    {
        switch (m_part)
        {
        case enmPartFileName: return path.GetFilename();
        case enmPartRelativePath:
            return m_owner->m_pathBaseDirectory.GetRelativePath(path, CFilePath::enmDirectoryToFile);
        case enmPartFullPath: return path;
        }
        VK_THROW_EXCEPTION_MSG("Unknown file part settings");
    }

    const char* PartName() const
    {
        return m_part == enmPartFileName ? "filename" : (m_part == enmPartFullPath ? "filepath" : "relativepath");
    }

    int m_part;
};

struct stFileRuleRegEx : stFilePathRule
{
    stFileRuleRegEx(CFileRules* owner, bool include, int part, const XString& expression)
        : stFilePathRule(owner, include, part), m_text(expression), m_expression(Str(expression), boost::regex::perl)
    {
    }

    bool OnTest(CFilePath path) override
    {
        const std::string text = Str(GetCorrectFilePart(path).GetPathInUniversalFormat());
        // The whole text has to fit, so "a" does not match "ab". Letter case counts unless the
        // expression says otherwise, unlike in the masks.
        return boost::regex_match(text, m_expression);
    }

    XString GetInfo() const override
    {
        XString info;
        info.Format("rule-regex-%s[%ts,%s", PartName(), m_text, m_include ? "include" : "exclude");
        return info;
    }

    XString m_text;
    boost::regex m_expression;
};

struct stFileRuleMask : stFilePathRule
{
    stFileRuleMask(CFileRules* owner, bool include, int part, const XString& mask)
        : stFilePathRule(owner, include, part), m_mask(CFilePath(mask).GetPathInUniversalFormat())
    {
    }

    bool OnTest(CFilePath path) override
    {
        const std::string text = Str(GetCorrectFilePart(path).GetPathInUniversalFormat());
        return WildcardMatch(m_mask.GetString(), text.c_str());
    }

    XString GetInfo() const override
    {
        XString info;
        info.Format("rule-mask-%s[%ts,%s", PartName(), m_mask, m_include ? "include" : "exclude");
        return info;
    }

    XString m_mask;
};

// Built as an exclude rule, so OnTest answers true for a size that breaks the limit. A minimum of
// 100 throws out a file of 99 bytes and leaves one of 100 to the other rules.
struct stFileSizeRule : CFileRules::stFileRule
{
    stFileSizeRule(CFileRules* owner, long long limit, IFileRuleSetter::TenmFileSizeType type)
        : stFileRule(owner, false), m_limit(limit), m_type(type)
    {
    }

    bool OnTest(CFilePath path) override
    {
        const unsigned long long size = CFileHelper::GetFileSize(path);
        const unsigned long long limit = static_cast<unsigned long long>(m_limit);
        switch (m_type)
        {
        case IFileRuleSetter::enmFileSizeMinimum: return size < limit;
        case IFileRuleSetter::enmFileSizeMaximum: return size > limit;
        case IFileRuleSetter::enmFileSizeExact: return size != limit;
        }
        VK_THROW_EXCEPTION_MSG("Unknown file size rule type");
    }

    XString GetInfo() const override
    {
        XString info;
        info.Format("rule-filesize[%d,%d,%s", (long long)m_limit, int(m_type), m_include ? "include" : "exclude");
        return info;
    }

    long long m_limit;
    IFileRuleSetter::TenmFileSizeType m_type;
};

} // namespace

CFileRules::stFileRule::stFileRule(CFileRules* owner, bool include) : m_owner(owner), m_include(include) {}

int CFileRules::stFileRule::GetRuleKind()
{
    return m_include ? 0 : 1;
}

CFileRules::stFileRule::~stFileRule() = default;

CFileRules::CFileRules() = default;

CFileRules::~CFileRules()
{
    ClearRules();
}

void CFileRules::ClearRules()
{
    for (stFileRule* rule : m_rules)
        delete rule;
    m_rules.clear();
}

void CFileRules::SetFileNameRegExRule(XString expression, bool include)
{
    m_rules.push_back(new stFileRuleRegEx(this, include, enmPartFileName, expression));
}

void CFileRules::SetFilePathRegExRule(XString expression, bool include)
{
    m_rules.push_back(new stFileRuleRegEx(this, include, enmPartFullPath, expression));
}

void CFileRules::SetFileNameMaskRule(XString mask, bool include)
{
    m_rules.push_back(new stFileRuleMask(this, include, enmPartFileName, mask));
}

void CFileRules::SetFilePathMaskRule(XString mask, bool include)
{
    m_rules.push_back(new stFileRuleMask(this, include, enmPartFullPath, mask));
}

void CFileRules::SetRelativePathMaskRule(XString mask, bool include)
{
    m_rules.push_back(new stFileRuleMask(this, include, enmPartRelativePath, mask));
}

void CFileRules::SetFileSizeRule(long limit, TenmFileSizeType type)
{
    m_rules.push_back(new stFileSizeRule(this, limit, type));
}

// A matching exclude rule wins wherever it stands in the list. With the name masks include "*.txt"
// and exclude "a*", "a.txt" is excluded, "b.txt" is included and "b.log" is not included. With the
// exclude rule alone, "b.log" gets enmVerdictNoRule.
int CFileRules::EvaluateRule(CFilePath path)
{
    if (m_rules.empty())
        return enmVerdictNoRule;
    bool included = false;
    bool hasInclude = false;
    for (stFileRule* rule : m_rules)
    {
        const int kind = rule->GetRuleKind();
        const bool matched = rule->OnTest(path);
        if (kind == 0)
            hasInclude = true;
        if (!matched)
            continue;
        if (kind == 1)
            return enmVerdictExcluded;
        included = true;
    }
    if (included)
        return enmVerdictIncluded;
    return hasInclude ? enmVerdictNotIncluded : enmVerdictNoRule;
}

XString CFileRules::GetRulesInfo() const
{
    XString info("");
    for (const stFileRule* rule : m_rules)
    {
        if (!info.IsNullOrEmpty())
            info += XString("; ");
        info += rule->GetInfo();
    }
    return info;
}

size_t CFileRules::GetRulesCount() const
{
    return m_rules.size();
}

} // namespace Velkor
