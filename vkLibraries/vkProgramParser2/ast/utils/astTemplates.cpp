/*
 * Looks up named template texts and joins the contents of an element's template uses of one type.
 * The list conversion filters by type and hands each match to the conversion of a single use,
 * which passes its content on to the text conversion. A null text stands for "nothing there"
 * throughout, and the list conversion leaves it out of the result.
 */
#include "vkLibraries/vkProgramParser2/ast/utils/astTemplates.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{

XString CAstTemplatesSimpleStorage::GetTemplateByName(const XString& name) const
{
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? NullText() : found->second;
}

XString CAstConvertTemplateToString::Convert(TAstTemplatesList& templates, XString type,
                                             const TmapParameters& parameters)
{
    XString result("");
    for (auto& use : templates)
    {
        const XString useType = use->m_type.Get();
        const bool typed = !IsNullBlock(useType) && !useType.IsEmpty();
        // A null type matches no use, so the result is then empty, but the check for missing types
        // below still runs over the whole list.
        if (typed && !IsNullBlock(type) && useType == type)
        {
            const XString text = Convert(*use, parameters);
            if (!IsNullBlock(text) && !text.IsEmpty())
                result += text;
        }
        // The check covers uses that were not asked for too: one untyped use fails the conversion,
        // even after matching texts have been gathered.
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Error, template [%ts] without type", use->GetDebugRepresentation(false));
    }
    return result;
}

XString CAstConvertTemplateToString::Convert(CAstTemplateUse& use, const TmapParameters& parameters)
{
    // The use's own parameters win over the given ones; the table is gathered but the content
    // is handed on as it is stored.
    TmapParameters table(parameters);
    for (auto& param : use.m_params)
        if (!param->m_name.Get().IsNullOrEmpty())
            table[param->m_name.Get()] = param->m_value.Get();
    const XString content = use.m_content.Get();
    if (IsNullBlock(content) || content.IsEmpty())
        return NullText();
    return Convert(content, table);
}

XString CAstConvertTemplateToString::Convert(XString text, const TmapParameters&)
{
    return text;
}

} // namespace ProgramParser2
