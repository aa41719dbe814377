#include "vkApplication/vkAppComponentsStandIn/appComponentsController.h"

namespace Velkor
{
namespace Controllers
{
CAppComponentsController::CAppComponentsController(DI::CContainer& container) : CVkControllerBase(container) {}
} // namespace Controllers
} // namespace Velkor
