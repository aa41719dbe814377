/*
 * Turns a failed rapidjson check into an exception that carries the condition's text and its
 * source position.
 */
#include "vkCore/vkJsonManipulator/rapidJsonConfig.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Json
{
void RaiseRapidJsonCheck(const char* condition, const char* file, int line)
{
    VK_THROW_EXCEPTION_MSG("JSON consistency check failed [%s] at %s:%d", condition, file, line);
}
} // namespace Json
} // namespace Velkor
