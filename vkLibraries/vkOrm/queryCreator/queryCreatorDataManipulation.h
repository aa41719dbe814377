#pragma once

// INSERT, UPDATE, DELETE and multi-row DELETE commands of an entity, with variable marks in
// place of the values. The caller owns the returned command.

#include "vkLibraries/vkOrm/vql/vqlDataManipulation.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CEntityMap;
}
namespace Vql
{
class CVqlDataManipulationCreator
{
public:
    static InsertCommand* CreateInsertCommand(const ModelMap::CEntityMap& entity);
    static UpdateCommand* CreateUpdateCommand(const ModelMap::CEntityMap& entity);
    static DeleteCommand* CreateDeleteCommand(const ModelMap::CEntityMap& entity);
    // Deletes many rows by their keys; only for a key of exactly one column.
    static DeleteCommand* CreateMultiDeleteCommand(const ModelMap::CEntityMap& entity);
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
