#include "vkApplication/vkControllers/validatorResolverController.h"

#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkTranslation/translation.h"

#include <boost/current_function.hpp>

namespace Velkor
{
namespace Controllers
{

bool CValidatorResolverController::CreateDatapackFromValidationResult(XValidatorResult result, CDatapack& datapack)
{
    const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    datapack.GetOrCreateColumnDefinition(XString("type"));
    datapack.GetOrCreateColumnDefinition(XString("message"));
    for (const CValidatorResult::stValidationItem& item : result->GetValidationItems())
    {
        XString type;
        if (item.m_level == enmValidationError)
            type = CTranslations::Instance().Translate(location, "Error");
        else if (item.m_level == enmValidationWarning)
            type = CTranslations::Instance().Translate(location, "Warning");
        else
            continue;
        XDatapackRow row = datapack.AddRow();
        row->SetValueString(XString("type"), type);
        row->SetValueString(XString("message"), item.m_message);
    }
    return true;
}

bool CValidatorResolverController::ProceedValidatorResult(XValidatorResult result)
{
    if (result->GetValidationResult() == enmValidationOk)
        return true;
    CDatapack datapack;
    CreateDatapackFromValidationResult(result, datapack);
    CSimpleCommandContext context(datapack);
    const bool warningsOnly = result->GetValidationResult() == enmValidationWarning;
    context.SetValue(XString("btnOkCaption"), XString(warningsOnly ? "Ignore" : "Ok"));
    context.SetValue(XString("btnOkState"), XString(warningsOnly ? "enabled" : "disabled"));
    return false;
}

} // namespace Controllers
} // namespace Velkor
