// The services whose subsystems are not in this build: construction succeeds; every other
// operation raises.
// The diagram generator is Services/ProjectSession's.

#include "Services/sessionServices/sessionServices.h"

#include "vkCore/vkExceptions/exception.h"

#define VK_NOT_AVAILABLE(name) VK_THROW_EXCEPTION_MSG("[%s] is not available in this build", name)

namespace Services
{
void CProjectSerializerService::SaveProjectToSpecificFile(Logic::XProjectSession, Velkor::CFilePath, bool, bool, bool,
                                                          bool)
{
    VK_NOT_AVAILABLE("Services::CProjectSerializerService::SaveProjectToSpecificFile");
}

} // namespace Services
