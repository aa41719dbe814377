#pragma once

// Prepares a validation result for presentation: a datapack of its entries and the button
// settings of the dialog that would show them.

#include "vkApplication/vkControllers/controllerBase.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"

namespace Velkor
{
namespace Controllers
{

class CValidatorResolverController : public CVkControllerBase, public IValidatorResolver
{
public:
    CValidatorResolverController() = default;

    // True for a valid result; otherwise prepares the presentation and answers false.
    bool ProceedValidatorResult(XValidatorResult result) override;
    // Columns "type" and "message", one row per error or warning.
    bool CreateDatapackFromValidationResult(XValidatorResult result, CDatapack& datapack);
};

} // namespace Controllers
} // namespace Velkor
