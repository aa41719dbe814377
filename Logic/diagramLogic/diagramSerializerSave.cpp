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
    : m_entityManager(entityManager), m_sScript("")
{
}

void CDiagramSerializerFixMissingValues::AddMissingValue(Velkor::Orm::StaticObjectType field, long id, XString value)
{
    const auto& fieldMap =
        m_entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CFieldMap>(field);
    const XString table = fieldMap.GetEntity().GetName();
    const XString column = fieldMap.GetName();
    const XString literal =
        value.IsNull() ? XString("NULL") : ConnectionOf(m_entityManager).GetConnectionAdapter().EncapsuleString(value);
    m_sScript += XString(String::CSmartStringFormat::FromFormat("UPDATE [%ts] SET [%ts] = %ts WHERE ID=%d;\n", table,
                                                                column, literal, id));
}

void CDiagramSerializerFixMissingValues::CommitAllFixes()
{
    if (m_sScript.IsNullOrEmpty())
        return;
    if (!ConnectionOf(m_entityManager).Exec(m_sScript.GetString(), nullptr))
        VK_THROW_EXCEPTION_MSG("Storing the missing diagram values failed");
    m_sScript = XString("");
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
