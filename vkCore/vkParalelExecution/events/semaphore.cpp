#include "vkCore/vkParalelExecution/events/semaphore.h"

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/sync/interprocess_semaphore.hpp>

namespace Velkor
{
namespace Synchronization
{

struct CSemaphore::stData
{
    explicit stData(unsigned long count)
        : m_permits(static_cast<unsigned int>(count)), m_count(count), m_available(static_cast<std::int64_t>(count))
    {
    }
    boost::interprocess::interprocess_semaphore m_permits;
    unsigned long m_count;
    std::atomic<std::int64_t> m_available;
};

CSemaphore::CSemaphore(unsigned long count) : m_data(new stData(count)) {}

CSemaphore::~CSemaphore()
{
    delete m_data;
}

void CSemaphore::Acquire()
{
    m_data->m_permits.wait();
    --m_data->m_available;
}

bool CSemaphore::AcquireTimeout(unsigned long ms)
{
    using namespace boost::posix_time;
    if (m_data->m_permits.try_wait())
    {
        --m_data->m_available;
        return true;
    }
    // A deadline that does not fit the clock lies in the past: the one try above was all.
    if (ms > static_cast<unsigned long>(24L * 3600 * 1000 * 365 * 100))
        return false;
    const ptime deadline = microsec_clock::universal_time() + milliseconds(static_cast<long>(ms));
    if (!m_data->m_permits.timed_wait(deadline))
        return false;
    --m_data->m_available;
    return true;
}

void CSemaphore::Release()
{
    ++m_data->m_available;
    m_data->m_permits.post();
}

std::int64_t CSemaphore::GetAvailable()
{
    return m_data->m_available.load();
}

void CSemaphore::ChangeCount(unsigned long count)
{
    const std::int32_t delta = static_cast<std::int32_t>(count - m_data->m_count);
    for (std::int32_t i = 0; i < delta; ++i)
        Release();
    for (std::int32_t i = 0; i > delta; --i)
        Acquire();
    m_data->m_count = count;
}

} // namespace Synchronization
} // namespace Velkor
