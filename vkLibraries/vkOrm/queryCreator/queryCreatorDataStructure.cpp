/*
 * Describes the table of an entity as a CREATE TABLE or DROP TABLE command. A whole inheritance
 * hierarchy shares one table, so creation walks every entity of the hierarchy and collects
 * columns, relations and indexes from each, skipping names already taken. The primary key is added
 * last and comes from the base entity alone.
 */
#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataStructure.h"

#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkCore/vkDebug/assertHook.h"

#include <memory>
#include <set>

namespace Velkor
{
namespace Orm
{
namespace Vql
{
CreateTable* CVqlDataStructureCreator::CreateCreateTable(const ModelMap::CEntityMap& entity)
{
    if (entity.IsDerivedEntity())
        return nullptr;
    // Owned here until release, so an exception during the walk frees the half-built command.
    std::unique_ptr<CreateTable> command(new CreateTable);
    command->SetTableName(entity.GetName().GetString());

    // Names are used per kind: an index may share the name of a column or a relation, since
    // its SQL name ("IX_...") is its own. Within a kind, the first element of a name wins.
    std::set<XString> usedColumns, usedRelations, usedIndexes;
    // The order of the hierarchy decides which definition is kept. If the first entity has id and
    // name, and a derived one has id, name and size, the table gets id, name and size, with name
    // as the first entity defined it.
    for (const ModelMap::CEntityMap* part : entity.GetAllEntitiesInInheritanceHierarchy())
    {
        for (const ModelMap::CFieldMap* field : part->GetAllFields())
        {
            // A key field of a derived entity is skipped even when its name is new, because the
            // key columns are those of the base entity.
            if ((part->IsDerivedEntity() && field->IsPrimaryKey()) || usedColumns.count(field->GetName()))
                continue;
            ColumnDefinition& column = command->GetColumnListDefinition().AddNewColumn(
                field->GetName().GetString(), field->GetDataType().GetString(), field->GetSize(), field->IsAllowNull(),
                field->GetDefaultValue().GetString());
            // Touches the column only to turn case sensitivity off; otherwise the column keeps the
            // setting it was created with.
            if (!field->IsCaseSensitive())
                column.SetCaseSensitive(false);
            usedColumns.insert(field->GetName());
        }
        for (const ModelMap::CAssociationMap* association : part->GetOwnedAssociations())
        {
            if (usedRelations.count(association->GetName()))
                continue;
            RelationDefinition& relation = command->GetRelationDefinitionList().AddRelation(
                association->GetName().GetString(), association->GetInverseEntity().GetName(), nullptr, nullptr);
            if (association->IsDeferred())
                relation.SetDeferredType(true);
            // An empty rule is not passed on, here or for the delete rule below, so the relation
            // keeps the state AddRelation gave it.
            if (!association->GetOnUpdate().IsNullOrEmpty())
                relation.SetOnUpdate(association->GetOnUpdate());
            if (!association->GetOnDelete().IsNullOrEmpty())
                relation.SetOnDelete(association->GetOnDelete());
            // An association over two fields gives one relation with two column pairs, each an
            // owning column with its inverse column.
            for (const ModelMap::CAssociationFieldMap* field : association->GetAssociationFields())
                relation.AddRelatedColumn(field->GetOwningField().GetName().GetString(),
                                          field->GetInverseField().GetName().GetString());
            usedRelations.insert(association->GetName());
        }
        for (const auto& entry : part->GetIndexes())
        {
            const ModelMap::CIndexMap& index = *entry.second;
            if (usedIndexes.count(index.GetName()))
                continue;
            // The prefix uses the entity that declares the index, not the table: index ByName of
            // Student, stored in the table of Person, becomes IX_Student_ByName. The duplicate
            // check uses the bare name, so a ByName already taken from Person leaves Student's
            // out.
            const XString name = XString("IX_") + part->GetName() + "_" + index.GetName();
            IndexDefinition& definition =
                command->GetIndexDefinitionList().AddIndex(name.GetString(), index.IsUnique() ? enmUnique : enmIndex);
            for (const ModelMap::CFieldMap* field : index.GetFields())
                definition.AddIndexColumn(field->GetName().GetString());
            usedIndexes.insert(index.GetName());
        }
    }
    for (const ModelMap::CFieldMap* key : entity.GetPrimaryKeyFields())
    {
        command->GetPrimaryKeyDefinition().AddPrimaryKeyColumn(key->GetName().GetString());
        // The flag belongs to the key as a whole, so one auto-increment field is enough to set it.
        if (key->IsAutoIncrement())
            command->GetPrimaryKeyDefinition().SetAutoIncrement(true);
    }
    return command.release();
}

DropTable* CVqlDataStructureCreator::CreateDropTable(const ModelMap::CEntityMap& entity)
{
    std::unique_ptr<DropTable> command(new DropTable);
    command->SetTableName(entity.GetName().GetString());
    return command.release();
}

AlterTable* CVqlDataStructureCreator::CreateAlterTableAddField(const ModelMap::CFieldMap&)
{
    VK_CHECK(false, "CreateAlterTableAddField");
    return nullptr;
}
} // namespace Vql
} // namespace Orm
} // namespace Velkor
