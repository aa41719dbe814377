#include "Controllers/Configurations/configurationsController.h"

#include "Services/sessionServices/sessionServiceCalls.h"
#include "vkCore/vkExceptions/exception.h"

namespace Services
{

CConfigurationsController::CConfigurationsController(Velkor::Orm::IOrmEntityManager& entityManager)
    : CVkOrmControllerBase(entityManager)
{
}

void CConfigurationsController::InitCoreCfgs()
{
    SessionServiceCalls().InitMarokaStaticConfigurations(GetEntityManager());
}

void CConfigurationsController::InitApplicationsCfgFromGfs(Velkor::CGfsLoader& loader)
{
    XmlSerialization::CGfsConfigurationLocator locator(loader);
    SessionServiceCalls().LoadMarokaCoreConfigurations(GetEntityManager(), locator);
}

void CConfigurationsController::InitApplicationsCfgFromHdd()
{
    XmlSerialization::CZurnConfigurationLocator locator;
    SessionServiceCalls().LoadMarokaCoreConfigurations(GetEntityManager(), locator);
}

CModelZurnCfgController::CModelZurnCfgController(Velkor::Orm::IOrmEntityManager& entityManager)
    : CVkOrmControllerBase(entityManager)
{
}

void CModelZurnCfgController::GenerateAvailableOrmDatapack(Velkor::CDatapack& datapack, TenmOrmMvcFilterType filter,
                                                           long id)
{
    SessionServiceCalls().GenerateAvailableOrmDatapack(GetEntityManager(), datapack, id, filter);
}

void CModelZurnCfgController::GenerateAvailableMvcDatapack(Velkor::CDatapack& datapack, TenmOrmMvcFilterType filter,
                                                           long id)
{
    SessionServiceCalls().GenerateAvailableMvcDatapack(GetEntityManager(), datapack, id, filter);
}

bool CModelZurnCfgController::GenerateAvailableImportersDatapack(Velkor::CDatapack& datapack)
{
    return SessionServiceCalls().GenerateAvailableImportersDatapack(GetEntityManager(), datapack);
}

Velkor::Services::XDataCommandResult CModelZurnCfgController::ProceedDynamicCommand(XString command,
                                                                                    Velkor::Services::ICommandContext&)
{
    VK_THROW_EXCEPTION_MSG("Unknown controller command [%ts]", command);
}

} // namespace Services
