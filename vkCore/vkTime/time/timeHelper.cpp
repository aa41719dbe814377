#include "vkCore/vkTime/time/timeHelper.h"

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

namespace Velkor
{
unsigned long long CTimeHelper::GetTickCount64()
{
    const auto sinceStart = boost::chrono::steady_clock::now().time_since_epoch();
    return static_cast<unsigned long long>(
        boost::chrono::duration_cast<boost::chrono::nanoseconds>(sinceStart).count());
}

unsigned long long CTimeHelper::GetTickCountMs64()
{
    return static_cast<unsigned long long>(static_cast<double>(GetTickCount64()) / 1000000.0);
}

XString CTimeHelper::GetTickCount64AsString()
{
    return XString(String::CSmartStringFormat::FromFormat("%lld", static_cast<long long>(GetTickCount64())));
}

void CTimeHelper::Sleep(unsigned long miliseconds)
{
    if (miliseconds)
        boost::this_thread::sleep_for(boost::chrono::milliseconds(miliseconds));
}

void CTimeHelper::SleepMicro(unsigned long microseconds)
{
    if (microseconds)
        boost::this_thread::sleep_for(boost::chrono::microseconds(microseconds));
}

void CTimeHelper::SleepNano(unsigned long nanoseconds)
{
    if (nanoseconds)
        boost::this_thread::sleep_for(boost::chrono::nanoseconds(nanoseconds));
}
} // namespace Velkor
