#pragma once

// Creates, drops and completes the tables of a model in write-priority order.

#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"
#include "vkCore/vkString/vkString.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CConnection;
}
namespace Orm
{
namespace Vql
{
class IVqlQueryGenerator;
}
namespace ModelMap
{
class CModelMap;
class CEntityMap;
class CFieldMap;
class IModelStaticMap;
class CModelEntityPriorityLevel;
} // namespace ModelMap

class CDatabaseStructureCreator
{
public:
    CDatabaseStructureCreator(const Vql::IVqlQueryGenerator& generator, const ModelMap::CModelMap& model,
                              const ModelMap::IModelStaticMap& staticMap,
                              const ModelMap::CModelEntityPriorityLevel& levels);

    // Creates the table of every entity, parents first; with dropFirst each table is dropped
    // right before it is created.
    bool CreateDataStructures(Database::CConnection* connection, bool dropFirst);
    // Drops every table in one statement text, children first.
    void DropAllDataStructures(Database::CConnection* connection);
    // Creates the tables the database lacks.
    void UpdateDataStructures(Database::CConnection* connection);

    XString GenerateCreateTable(const ModelMap::CEntityMap& entity) const;
    XString GenerateDropTable(const ModelMap::CEntityMap& entity) const;
    XString CheckTableCorrectness(const ModelMap::CEntityMap& entity,
                                  std::shared_ptr<Database::Adapters::stCatalogInfo> catalog) const;
    XString CheckTableColumnCorrectness(const ModelMap::CFieldMap& field,
                                        std::shared_ptr<Database::Adapters::stTableInfo> table) const;

private:
    template <class Visit>
    void ForEachEntityByLevel(Visit visit) const;

    const Vql::IVqlQueryGenerator& m_generator;
    const ModelMap::CModelMap& m_model;
    const ModelMap::IModelStaticMap& m_staticMap;
    const ModelMap::CModelEntityPriorityLevel& m_levels;
};
} // namespace Orm
} // namespace Velkor
