#include "Logic/diagramLogic/diagramSerializerSave.h"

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

} // namespace Logic
