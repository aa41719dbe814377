/*
 * Collects findings, tracks the worst level among them, and turns them into a summary text or a
 * thrown result.
 */
#include "vkCore/vkControllers/command/validatorResult.h"

namespace Velkor
{
namespace Controllers
{

void CValidatorResult::AddValidationItem(TenmValidationResult level, const XString& field, const XString& message)
{
    stValidationItem item;
    item.m_fieldName = field;
    item.m_message = message;
    item.m_level = level;
    m_items.push_back(item);
    // Only ever raises the level, so an error followed by a warning still reads as an error.
    if (level > m_result)
        m_result = level;
}

XString CValidatorResult::GetValidationSummary(bool withFieldNames, bool withHeader) const
{
    XString text("");
    if (withHeader)
    {
        // Counts all findings, not just those of the worst level: one error and one warning give
        // "Validation errors:".
        const XString plural(m_items.size() > 1 ? "s" : "");
        if (m_result == enmValidationError)
            text.AppendFormat("Validation error%ts:\n", plural);
        else if (m_result == enmValidationWarning)
            text.AppendFormat("Validation with warning%ts:\n", plural);
        else
            text = "Validation OK";
    }
    for (const stValidationItem& item : m_items)
    {
        // Added as plain text, so a percent sign in a message is not read as a format.
        text += item.m_message;
        if (withFieldNames && !item.m_fieldName.IsNullOrEmpty())
            text.AppendFormat(" (field: %ts)", item.m_fieldName);
        text += "\n";
    }
    return text;
}

void ThrowValidatorError(const XString& field, const XString& message)
{
    XValidatorResult result;
    result->AddValidationItem(enmValidationError, field, message);
    throw XValidatorResult(result);
}

} // namespace Controllers
} // namespace Velkor
