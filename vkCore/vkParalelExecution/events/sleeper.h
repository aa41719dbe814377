#pragma once

namespace Velkor
{
namespace Synchronization
{

class CSleeper
{
public:
    // Sleeps at least ms milliseconds.
    static void SleepMiliseconds(unsigned long ms);
};

} // namespace Synchronization
} // namespace Velkor
