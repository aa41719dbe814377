#pragma once

// The engine adapter by engine name.

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
// "sqlite", "mysql" or "postgres", compared exactly; any other name throws, "sqlserver" as an
// engine this build does not support.
const IDatabaseAdapter& GetAdapter(const XString& engine);
} // namespace Adapters
} // namespace Database
} // namespace Velkor
