#include "vkLibraries/vkDatabase/drivers/driverError.h"

namespace Velkor
{
namespace Database
{
CException& AttachEngineReason(CException& exception, const char* text)
{
    XString reason(text ? text : "");
    reason.TrimRight();
    if (!reason.IsEmpty())
        exception.SetDynamicParam(XString("reason"), reason);
    return exception;
}
} // namespace Database
} // namespace Velkor
