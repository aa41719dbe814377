#pragma once

// Forward declarations of the ORM classes that headers name only by reference or pointer.

namespace Velkor
{
namespace Orm
{
class CQueryBuilder;
class IOrmEntityManager;
class IOrmObject;
class XArrayResult;
namespace ModelMap
{
class CEntityMap;
class CFieldMap;
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
