/*
 * Numbers key holders from one process-wide atomic counter, so keys made on different threads draw
 * different numbers, the first being 1.
 */
#include "vkLibraries/vkOrm/ormObject/object/primaryKeyHolder.h"

#include <atomic>

namespace Velkor
{
namespace Orm
{
namespace
{
std::atomic<long> s_uniqueInternalNumber(0);
}

CPrimaryKeyHolder::CPrimaryKeyHolder() : m_uniqueNumber(++s_uniqueInternalNumber) {}

long CPrimaryKeyHolder::GenerateUniqueInternalNumber()
{
    m_uniqueNumber = ++s_uniqueInternalNumber;
    return m_uniqueNumber;
}
} // namespace Orm
} // namespace Velkor
