#include "vkCore/vkParalelExecution/events/sleeper.h"

#include <boost/thread/thread.hpp>

namespace Velkor
{
namespace Synchronization
{

void CSleeper::SleepMiliseconds(unsigned long ms)
{
    if (ms == 0)
        return;
    boost::this_thread::sleep_for(boost::chrono::milliseconds(ms));
}

} // namespace Synchronization
} // namespace Velkor
