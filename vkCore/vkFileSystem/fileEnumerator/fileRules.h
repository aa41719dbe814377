/*
 * Declares the rule set that decides whether a path is taken, and the wildcard matcher behind its
 * masks. Rules are added through the setters of IFileRuleSetter, which CFileRules implements by
 * storing one stFileRule for each call. EvaluateRule then runs their OnTest and boils the answers
 * down to one TenmVerdict.
 */
#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <list>

namespace Velkor
{

// '*' matches any run of bytes ("/" included), '?' one byte; other bytes match
// without regard to ASCII case.
bool WildcardMatch(const char* mask, const char* text);

class IFileRuleSetter
{
public:
    enum TenmFileSizeType : int
    {
        enmFileSizeMinimum = 1,
        enmFileSizeMaximum = 2,
        enmFileSizeExact = 3
    };

    virtual ~IFileRuleSetter() = default;
    virtual void ClearRules() = 0;
    virtual void SetFileNameRegExRule(XString expression, bool include) = 0;
    virtual void SetFilePathRegExRule(XString expression, bool include) = 0;
    virtual void SetFileNameMaskRule(XString mask, bool include) = 0;
    virtual void SetFilePathMaskRule(XString mask, bool include) = 0;
    virtual void SetRelativePathMaskRule(XString mask, bool include) = 0;
    virtual void SetFileSizeRule(long limit, TenmFileSizeType type) = 0;
};

// An ordered set of include and exclude rules with one verdict per path.
class CFileRules : public IFileRuleSetter
{
public:
    // enmVerdictNoRule means that no exclude rule matched and there is no include rule;
    // enmVerdictNotIncluded means that include rules exist but none matched.
    enum TenmVerdict
    {
        enmVerdictIncluded = 0,
        enmVerdictExcluded = 1,
        enmVerdictNoRule = 2,
        enmVerdictNotIncluded = 3
    };

    struct stFileRule
    {
        stFileRule(CFileRules* owner, bool include);
        virtual bool OnTest(CFilePath path) = 0;
        virtual int GetRuleKind();
        virtual ~stFileRule();
        // "element[text,include" as the rule description shows it.
        virtual XString GetInfo() const = 0;

        // The set that holds this rule, not owned by it; relative path rules read its
        // m_pathBaseDirectory.
        CFileRules* m_owner;
        bool m_include;
    };

    CFileRules();
    ~CFileRules() override;
    VK_NO_COPY(CFileRules);

    void ClearRules() override;
    void SetFileNameRegExRule(XString expression, bool include) override;
    void SetFilePathRegExRule(XString expression, bool include) override;
    void SetFileNameMaskRule(XString mask, bool include) override;
    void SetFilePathMaskRule(XString mask, bool include) override;
    void SetRelativePathMaskRule(XString mask, bool include) override;
    void SetFileSizeRule(long limit, TenmFileSizeType type) override;

    int EvaluateRule(CFilePath path);
    XString GetRulesInfo() const;
    size_t GetRulesCount() const;

    // The folder that relative path rules measure from. It is read at each test, so a change also
    // affects rules added earlier.
    CFilePath m_pathBaseDirectory;

private:
    std::list<stFileRule*> m_rules;
};

} // namespace Velkor
