#include "vkCore/vkApplication/IVelkorApplication.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

IVelkorApplication* IVelkorApplication::m_ptrApplication = nullptr;

IVelkorApplication& IVelkorApplication::Instance()
{
    if (!m_ptrApplication)
        VK_THROW_EXCEPTION_MSG("Can't access NULLPTR application");
    return *m_ptrApplication;
}

} // namespace Velkor
