#pragma once

// The XML form of file rules: one child element per rule, all data in attributes
// ("rule-mask-filename mask='*.php' type='include'", "rule-filesize size='100'
// compare='minimum' type='exclude'", ...).

#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <vector>

namespace Velkor
{

// Clears the rules, then adds the rule of every known child element of element, in
// document order, through the setters; other children are ignored. An invalid regular
// expression raises from its setter, and the rules added before it stay.
void DeserializeFileRules(IFileRuleSetter& rules, XmlElement element);

// File rules that remember what was set, so that they can be written back as XML.
class CFileRulesXml : public CFileRules
{
public:
    CFileRulesXml() = default;
    ~CFileRulesXml() override = default;

    void ClearRules() override;
    void SetFileNameRegExRule(XString expression, bool include) override;
    void SetFilePathRegExRule(XString expression, bool include) override;
    void SetFileNameMaskRule(XString mask, bool include) override;
    void SetFilePathMaskRule(XString mask, bool include) override;
    void SetRelativePathMaskRule(XString mask, bool include) override;
    void SetFileSizeRule(long limit, TenmFileSizeType type) override;

    // Adds one child element per rule, in order, to element (existing children stay).
    void Serialize(XmlElement element) const;
    void Deserialize(XmlElement element) { DeserializeFileRules(*this, element); }

private:
    struct stRuleRecord
    {
        const char* element;
        const char* textAttribute; // "regex" or "mask"; null for the size rule
        XString text;
        bool include;
        long limit;
        TenmFileSizeType type;
    };

    void Record(const char* element, const char* textAttribute, XString text, bool include);

    std::vector<stRuleRecord> m_records;
};

} // namespace Velkor
