#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceContainer.h"

#include "vkCore/vkDebug/assertHook.h"

namespace Velkor
{
namespace SmartObject3
{
void CBaseContainer::OnGarbageCollectorDetach(ISmartObject*)
{
    VK_CHECK(false, "CBaseContainer::OnGarbageCollectorDetach");
}
} // namespace SmartObject3
} // namespace Velkor
