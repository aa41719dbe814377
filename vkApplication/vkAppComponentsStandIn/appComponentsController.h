#pragma once

// The controller of the interactive front end's components (none in this build).

#include "vkApplication/vkControllers/controllerBase.h"

namespace Velkor
{
namespace Controllers
{
class CAppComponentsController : public CVkControllerBase
{
public:
    explicit CAppComponentsController(DI::CContainer& container);
};
} // namespace Controllers
} // namespace Velkor
