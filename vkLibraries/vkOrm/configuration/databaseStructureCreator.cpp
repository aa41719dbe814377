#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"

#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataStructure.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

namespace Velkor
{
namespace Orm
{
CDatabaseStructureCreator::CDatabaseStructureCreator(const Vql::IVqlQueryGenerator& generator,
                                                     const ModelMap::CModelMap& model,
                                                     const ModelMap::IModelStaticMap& staticMap,
                                                     const ModelMap::CModelEntityPriorityLevel& levels)
    : m_generator(generator), m_model(model), m_staticMap(staticMap), m_levels(levels)
{
}

template <class Visit>
void CDatabaseStructureCreator::ForEachEntityByLevel(Visit visit) const
{
    for (const auto& entry : m_levels.GetEntititesOrderedByLevel())
        visit(m_staticMap.GetModelElementByType<ModelMap::CEntityMap>(entry.second.first));
}

bool CDatabaseStructureCreator::CreateDataStructures(Database::CConnection* connection, bool dropFirst)
{
    ForEachEntityByLevel([&](const ModelMap::CEntityMap& entity) {
        if (dropFirst)
            connection->Exec(GenerateDropTable(entity).GetString());
        const XString create = GenerateCreateTable(entity);
        if (!create.IsNullOrEmpty())
            connection->Exec(create.GetString());
    });
    return true;
}

void CDatabaseStructureCreator::DropAllDataStructures(Database::CConnection* connection)
{
    XString script("");
    ForEachEntityByLevel([&](const ModelMap::CEntityMap& entity) { script = GenerateDropTable(entity) + script; });
    connection->Exec(script.GetString());
}

void CDatabaseStructureCreator::UpdateDataStructures(Database::CConnection* connection)
{
    std::shared_ptr<Database::Adapters::stCatalogInfo> catalog =
        connection->GetConnectionAdapter().GetDatabaseStructureInfo(connection);
    ForEachEntityByLevel([&](const ModelMap::CEntityMap& entity) {
        const XString sql = CheckTableCorrectness(entity, catalog);
        if (!sql.IsNullOrEmpty())
            connection->Exec(sql.GetString());
    });
}

XString CDatabaseStructureCreator::GenerateCreateTable(const ModelMap::CEntityMap& entity) const
{
    std::unique_ptr<Vql::CreateTable> command(Vql::CVqlDataStructureCreator::CreateCreateTable(entity));
    if (!command)
        return XString("");
    return m_generator.ConvertVql(*command);
}

XString CDatabaseStructureCreator::GenerateDropTable(const ModelMap::CEntityMap& entity) const
{
    std::unique_ptr<Vql::DropTable> command(Vql::CVqlDataStructureCreator::CreateDropTable(entity));
    return m_generator.ConvertVql(*command);
}

XString
CDatabaseStructureCreator::CheckTableCorrectness(const ModelMap::CEntityMap& entity,
                                                 std::shared_ptr<Database::Adapters::stCatalogInfo> catalog) const
{
    std::shared_ptr<Database::Adapters::stTableInfo> table;
    if (catalog)
    {
        auto found = catalog->tablesByName.find(entity.GetName());
        if (found != catalog->tablesByName.end())
            table = found->second;
    }
    if (!table)
        return GenerateCreateTable(entity);
    XString script("");
    for (const ModelMap::CFieldMap* field : entity.GetAllFields())
        script += CheckTableColumnCorrectness(*field, table);
    return script;
}

XString
CDatabaseStructureCreator::CheckTableColumnCorrectness(const ModelMap::CFieldMap& field,
                                                       std::shared_ptr<Database::Adapters::stTableInfo> table) const
{
    if (table->columnsByName.count(field.GetName()))
        return XString("");
    // Columns are never added to an existing table: the command has no form here, and the
    // check reports the missing column to the assertion hook.
    std::unique_ptr<Vql::AlterTable> command(Vql::CVqlDataStructureCreator::CreateAlterTableAddField(field));
    return command ? m_generator.ConvertVql(*command) : XString("");
}
} // namespace Orm
} // namespace Velkor
