#include "EditorBase/OrmModel/Behaviors/iUniqueProjectNumber.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

namespace Logic
{
long& IUniqueProjectNumber::GetUniqueProjectCounter()
{
    static long counter = 1;
    return counter;
}

long IUniqueProjectNumber::GenerateUniqueProjectNumber()
{
    return GetUniqueProjectCounter()++;
}

XString IUniqueProjectNumber::GenerateUniversalyUniqueIdentifier()
{
    return Velkor::CUuidHelper::GenerateUuid();
}

void IUniqueProjectNumber::CheckAndFixMinimumUniqueCounter(long value)
{
    long& counter = GetUniqueProjectCounter();
    if (counter <= value)
        counter = value + 1;
}
} // namespace Logic
