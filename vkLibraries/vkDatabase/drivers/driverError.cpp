#include "vkLibraries/vkDatabase/drivers/driverError.h"

#include <cctype>
#include <string>

namespace Velkor
{
namespace Database
{
CException& AttachEngineReason(CException& exception, const char* text)
{
    std::string reason(text ? text : "");
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
        reason.pop_back();
    if (!reason.empty())
        exception.SetDynamicParam(XString("reason"), XString(reason.c_str()));
    return exception;
}
} // namespace Database
} // namespace Velkor
