#include "vkCore/vkFileSystemXml/fileRulesXml.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <cstring>

namespace Velkor
{
namespace
{
const char* const ELEMENT_REGEX_FILENAME = "rule-regex-filename";
const char* const ELEMENT_REGEX_FILEPATH = "rule-regex-filepath";
const char* const ELEMENT_MASK_FILENAME = "rule-mask-filename";
const char* const ELEMENT_MASK_FILEPATH = "rule-mask-filepath";
const char* const ELEMENT_MASK_RELATIVEPATH = "rule-mask-relativepath";
const char* const ELEMENT_FILESIZE = "rule-filesize";

const char* CompareWord(IFileRuleSetter::TenmFileSizeType type)
{
    switch (type)
    {
    case IFileRuleSetter::enmFileSizeMinimum: return "minimum";
    case IFileRuleSetter::enmFileSizeMaximum: return "maximum";
    case IFileRuleSetter::enmFileSizeExact: return "exact";
    }
    return nullptr;
}

IFileRuleSetter::TenmFileSizeType CompareType(const XString& word)
{
    if (word == "maximum")
        return IFileRuleSetter::enmFileSizeMaximum;
    if (word == "exact")
        return IFileRuleSetter::enmFileSizeExact;
    return IFileRuleSetter::enmFileSizeMinimum;
}

bool IsInclude(const XString& type)
{
    return type == "include";
}
} // namespace

void DeserializeFileRules(IFileRuleSetter& rules, XmlElement element)
{
    rules.ClearRules();
    XmlElementList children = element->GetChildElements();
    for (const XmlElement& child : *children)
    {
        const XString name = child->GetName();
        const bool include = IsInclude(child->GetAttribute("type", "include"));
        if (name == ELEMENT_REGEX_FILENAME)
            rules.SetFileNameRegExRule(child->GetAttribute("regex"), include);
        else if (name == ELEMENT_REGEX_FILEPATH)
            rules.SetFilePathRegExRule(child->GetAttribute("regex"), include);
        else if (name == ELEMENT_MASK_FILENAME)
            rules.SetFileNameMaskRule(child->GetAttribute("mask"), include);
        else if (name == ELEMENT_MASK_FILEPATH)
            rules.SetFilePathMaskRule(child->GetAttribute("mask"), include);
        else if (name == ELEMENT_MASK_RELATIVEPATH)
            rules.SetRelativePathMaskRule(child->GetAttribute("mask"), include);
        else if (name == ELEMENT_FILESIZE)
            rules.SetFileSizeRule(child->GetAttribute("size").AsLong(true),
                                  CompareType(child->GetAttribute("compare")));
    }
}

void CFileRulesXml::ClearRules()
{
    CFileRules::ClearRules();
    m_records.clear();
}

void CFileRulesXml::Record(const char* element, const char* textAttribute, XString text, bool include)
{
    m_records.push_back(stRuleRecord{element, textAttribute, text, include, 0, enmFileSizeMinimum});
}

void CFileRulesXml::SetFileNameRegExRule(XString expression, bool include)
{
    CFileRules::SetFileNameRegExRule(expression, include);
    Record(ELEMENT_REGEX_FILENAME, "regex", expression, include);
}

void CFileRulesXml::SetFilePathRegExRule(XString expression, bool include)
{
    CFileRules::SetFilePathRegExRule(expression, include);
    Record(ELEMENT_REGEX_FILEPATH, "regex", expression, include);
}

// Masks are kept in the written form of a path, as the rule itself keeps them.
void CFileRulesXml::SetFileNameMaskRule(XString mask, bool include)
{
    CFileRules::SetFileNameMaskRule(mask, include);
    Record(ELEMENT_MASK_FILENAME, "mask", CFilePath(mask).GetPathInUniversalFormat(), include);
}

void CFileRulesXml::SetFilePathMaskRule(XString mask, bool include)
{
    CFileRules::SetFilePathMaskRule(mask, include);
    Record(ELEMENT_MASK_FILEPATH, "mask", CFilePath(mask).GetPathInUniversalFormat(), include);
}

void CFileRulesXml::SetRelativePathMaskRule(XString mask, bool include)
{
    CFileRules::SetRelativePathMaskRule(mask, include);
    Record(ELEMENT_MASK_RELATIVEPATH, "mask", CFilePath(mask).GetPathInUniversalFormat(), include);
}

void CFileRulesXml::SetFileSizeRule(long limit, TenmFileSizeType type)
{
    CFileRules::SetFileSizeRule(limit, type);
    m_records.push_back(stRuleRecord{ELEMENT_FILESIZE, nullptr, XString(), false, limit, type});
}

void CFileRulesXml::Serialize(XmlElement element) const
{
    for (const stRuleRecord& record : m_records)
    {
        XmlElement child = element->AddElement(record.element);
        if (record.textAttribute)
            child->SetAttribute(record.textAttribute, record.text.GetString());
        else
        {
            XString size;
            size.Format("%llu", static_cast<unsigned long long>(record.limit));
            child->SetAttribute("size", size.GetString());
            if (const char* compare = CompareWord(record.type))
                child->SetAttribute("compare", compare);
        }
        child->SetAttribute("type", record.include ? "include" : "exclude");
    }
}

} // namespace Velkor
