#pragma once

// Forward declarations of the database classes that headers name only by reference or pointer.

namespace Velkor
{
namespace Database
{
class CConnection;
class IConnectionParams;
namespace Adapters
{
class IDatabaseAdapter;
}
} // namespace Database
} // namespace Velkor
