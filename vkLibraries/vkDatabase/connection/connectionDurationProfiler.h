#pragma once

// A duration profiler of the "vkOrm" category that reports under the connection's code location.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include "vkCore/vkTime/timeMeasure/timeMeasure.h"

namespace Velkor
{
namespace Database
{
class CConnection::CConnectionDurationProfiler : public CDurationProfiler
{
public:
    explicit CConnectionDurationProfiler(const char* name);
    ~CConnectionDurationProfiler() override;
};
} // namespace Database
} // namespace Velkor
