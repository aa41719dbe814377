#pragma once

// CREATE TABLE and DROP TABLE commands of an entity. The caller owns the returned command.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/vql/vqlTables.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
class CVqlDataStructureCreator
{
public:
    // Null for a derived entity: its columns live in its base entity's table.
    static CreateTable* CreateCreateTable(const ModelMap::CEntityMap& entity);
    static DropTable* CreateDropTable(const ModelMap::CEntityMap& entity);
    // Not available: reports a failed assertion and returns null.
    static AlterTable* CreateAlterTableAddField(const ModelMap::CFieldMap& field);
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
