/*
 * Turns the mapping of an entity into INSERT, UPDATE and DELETE commands that carry variable marks
 * where values will go. The table name and the key come from the base entity, while the columns
 * come from the entity itself. Each command stays in a unique_ptr until it is complete, so an
 * exception on the way frees it, and release then passes it to the caller.
 */
#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataManipulation.h"

#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkCore/vkExceptions/exception.h"

#include <memory>

namespace Velkor
{
namespace Orm
{
namespace Vql
{
namespace
{
// The mark carries no value, only a null string and the field's text flag.
Variable Mark(const ModelMap::CFieldMap& field)
{
    return Variable(String::CStringBase::GetNullString(), field.IsTextValue());
}

// One pair per field, key fields included; the list exists only once it has a pair.
template <class Command>
void AddAllFields(const ModelMap::CEntityMap& entity, Command& command)
{
    for (const ModelMap::CFieldMap* field : entity.GetAllFields())
        command.GetColumnValuePairList().Add(field->GetName().GetString(), Mark(*field));
}

// The key condition: an AND group of "column = mark" per key field of the base entity.
void SetKeyCondition(const ModelMap::CEntityMap& table, WhereConditions& where)
{
    Group group(enmGroupOperatorAnd);
    // A key of two columns gives two equalities, and both must hold.
    for (const ModelMap::CFieldMap* key : table.GetPrimaryKeyFields())
        group.Add(Equal(ObjectName(key->GetName(), XString("")), Mark(*key)));
    where.SetCondition(group);
}
} // namespace

InsertCommand* CVqlDataManipulationCreator::CreateInsertCommand(const ModelMap::CEntityMap& entity)
{
    std::unique_ptr<InsertCommand> command(new InsertCommand(entity.GetBaseEntity().GetName().GetString()));
    AddAllFields(entity, *command);
    return command.release();
}

UpdateCommand* CVqlDataManipulationCreator::CreateUpdateCommand(const ModelMap::CEntityMap& entity)
{
    const ModelMap::CEntityMap& table = entity.GetBaseEntity();
    std::unique_ptr<UpdateCommand> command(new UpdateCommand(table.GetName().GetString()));
    // The pairs are added before the key condition, and key fields get a mark in both. With the
    // fields id and name and the key id, the command has three marks: two in the SET pairs and one
    // in the condition.
    AddAllFields(entity, *command);
    SetKeyCondition(table, command->GetWhereConditions());
    return command.release();
}

DeleteCommand* CVqlDataManipulationCreator::CreateDeleteCommand(const ModelMap::CEntityMap& entity)
{
    const ModelMap::CEntityMap& table = entity.GetBaseEntity();
    std::unique_ptr<DeleteCommand> command(new DeleteCommand(table.GetName().GetString()));
    SetKeyCondition(table, command->GetWhereConditions());
    return command.release();
}

DeleteCommand* CVqlDataManipulationCreator::CreateMultiDeleteCommand(const ModelMap::CEntityMap& entity)
{
    const ModelMap::CEntityMap& table = entity.GetBaseEntity();
    // The set condition compares a single column, so a composite key is refused before a command
    // is built.
    if (table.GetPrimaryKeySize() != 1)
        VK_THROW_EXCEPTION_MSG("Can't use Multi delete command on Entities with more than one PK!");
    std::unique_ptr<DeleteCommand> command(new DeleteCommand(table.GetName().GetString()));
    const ModelMap::CFieldMap& key = table.GetPrimaryKey(0);
    // One mark stands for the whole set of keys.
    command->GetWhereConditions().SetCondition(InSet(ObjectName(key.GetName(), XString("")), Mark(key)));
    return command.release();
}
} // namespace Vql
} // namespace Orm
} // namespace Velkor
