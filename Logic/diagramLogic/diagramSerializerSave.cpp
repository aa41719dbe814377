#include "Logic/diagramLogic/diagramSerializerSave.h"

#include "Diagram/Core/Object.h"
#include "Logic/diagramLogic/diagramModelObjects.h"
#include "Logic/diagramLogic/diagramObjectTypeTranslator.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <algorithm>
#include <string>

namespace Logic
{

namespace
{
Velkor::Database::CConnection& ConnectionOf(Velkor::Orm::IOrmEntityManager& entityManager)
{
    Velkor::Database::CConnection* connection = entityManager.GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    return *connection;
}
} // namespace

CDiagramSerializerFixMissingValues::CDiagramSerializerFixMissingValues(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
}

const CDiagramSerializerFixMissingValues::stTarget&
CDiagramSerializerFixMissingValues::TargetOf(Velkor::Orm::StaticObjectType field)
{
    auto found = m_targets.find(field);
    if (found != m_targets.end())
        return found->second;
    const auto& fieldMap =
        m_entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CFieldMap>(field);
    stTarget target{fieldMap.GetEntity().GetName(), fieldMap.GetName()};
    return m_targets.emplace(field, std::move(target)).first->second;
}

void CDiagramSerializerFixMissingValues::AddMissingValue(Velkor::Orm::StaticObjectType field, long id, XString value)
{
    const stTarget& target = TargetOf(field);
    const XString literal =
        value.IsNull() ? XString("NULL") : ConnectionOf(m_entityManager).GetConnectionAdapter().EncapsuleString(value);
    auto group = m_groupOf.emplace(std::make_pair(&target, std::string(literal.GetString())), m_groups.size());
    if (group.second)
        m_groups.push_back(stGroup{&target, literal, {}});
    auto row = m_rowGroup.emplace(std::make_pair(&target, id), group.first->second);
    if (!row.second)
    {
        if (row.first->second == group.first->second)
            return;
        std::vector<long>& earlier = m_groups[row.first->second].ids;
        earlier.erase(std::find(earlier.begin(), earlier.end(), id));
        row.first->second = group.first->second;
    }
    m_groups[group.first->second].ids.push_back(id);
}

XString CDiagramSerializerFixMissingValues::GetPendingScript() const
{
    std::string script;
    for (const stGroup& group : m_groups)
        for (size_t from = 0; from < group.ids.size(); from += kIdsPerStatement)
        {
            const size_t to = std::min(group.ids.size(), from + kIdsPerStatement);
            script += "UPDATE [";
            script += group.target->table.GetString();
            script += "] SET [";
            script += group.target->column.GetString();
            script += "] = ";
            script += group.literal.GetString();
            if (to - from == 1)
                script += " WHERE ID=" + std::to_string(group.ids[from]);
            else
            {
                script += " WHERE ID IN (";
                for (size_t i = from; i < to; ++i)
                {
                    if (i != from)
                        script += ",";
                    script += std::to_string(group.ids[i]);
                }
                script += ")";
            }
            script += ";\n";
        }
    return XString(script.c_str());
}

void CDiagramSerializerFixMissingValues::CommitAllFixes()
{
    if (m_groups.empty())
        return;
    const XString script = GetPendingScript();
    if (!script.IsNullOrEmpty() && !ConnectionOf(m_entityManager).Exec(script.GetString(), nullptr))
        VK_THROW_EXCEPTION_MSG("Storing the missing diagram values failed");
    m_groups.clear();
    m_groupOf.clear();
    m_rowGroup.clear();
}

CDiagramSerializerSave::CDiagramSerializerSave(Velkor::Orm::IOrmEntityManager& entityManager)
    : CDiagramSerializerCore(entityManager)
{
}

void CDiagramSerializerSave::StoreRearrangedObjectInfo(Diagram::CObject* object)
{
    if (!object || object->GetUID() == -1)
        return;
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    Velkor::Orm::XOrmObjectBase modelObject =
        DiagramModelObjects::GetModelObjectByTypeAndUid(m_entityManager, type, static_cast<long>(object->GetUID()));
    GetSerializerForObject(type)->SaveDiagramObject(object, modelObject);
}

void CDiagramSerializerSave::StoreRearrangedObjectInfo(Diagram::CObject* object,
                                                       Velkor::Orm::XOrmObjectBase modelObject)
{
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    GetSerializerForObject(type)->SaveDiagramObject(object, modelObject);
}

void CDiagramSerializerSave::StoreObjectParentChange(Diagram::CObject* object)
{
    Diagram::CObject* parent = object ? object->GetParent() : nullptr;
    if (!VK_CHECK(parent != nullptr, "Logic::CDiagramSerializerSave::StoreObjectParentChange parent"))
        return;
    if (object->GetUID() == -1)
        return;
    const Velkor::Orm::StaticObjectType type =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(object->GetDiagramType()));
    const Velkor::Orm::StaticObjectType parentType =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(static_cast<int>(parent->GetDiagramType()));
    Velkor::Orm::XOrmObjectBase modelObject =
        DiagramModelObjects::GetModelObjectByTypeAndUid(m_entityManager, type, static_cast<long>(object->GetUID()));
    Velkor::Orm::XOrmObjectBase parentObject = DiagramModelObjects::GetModelObjectByTypeAndUid(
        m_entityManager, parentType, static_cast<long>(parent->GetUID()));
    GetSerializerForObject(type)->ChangeDiagramObjectParent(modelObject, parentObject, parentType);
}

} // namespace Logic
