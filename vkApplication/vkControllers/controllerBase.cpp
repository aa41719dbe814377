#include "vkApplication/vkControllers/controllerBase.h"

namespace Velkor
{
namespace Controllers
{

CVkControllerBase::CVkControllerBase() : m_container(DI::CContainer::ConfigurationImmediate) {}

CVkControllerBase::CVkControllerBase(DI::CContainer& parent)
    : m_container(parent, DI::CContainer::ConfigurationImmediate)
{
}

CVkControllerBase::~CVkControllerBase() = default;

} // namespace Controllers
} // namespace Velkor
