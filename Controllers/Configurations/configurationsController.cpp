/*
 * Passes configuration requests on to service objects that are created for one call each, handing
 * them the entity manager from the controller base. The application configurations are read by one
 * and the same service call whichever way they are requested; the two entry points differ in the
 * locator they build, one over the caller's loader and one without arguments. The model controller
 * works the same way for its datapacks and refuses dynamic commands.
 */
#include "Controllers/Configurations/configurationsController.h"

#include "vkCore/vkExceptions/exception.h"

namespace Services
{

CConfigurationsController::CConfigurationsController(Velkor::Orm::IOrmEntityManager& entityManager)
    : CVkOrmControllerBase(entityManager)
{
}

void CConfigurationsController::InitCoreCfgs()
{
    CProjectConfigurationService().InitMarokaStaticConfigurations(GetEntityManager());
}

void CConfigurationsController::InitApplicationsCfgFromGfs(Velkor::CGfsLoader& loader)
{
    XmlSerialization::CGfsConfigurationLocator locator(loader);
    CProjectConfigurationService().LoadMarokaCoreConfigurations(GetEntityManager(), locator);
}

void CConfigurationsController::InitApplicationsCfgFromHdd()
{
    XmlSerialization::CZurnConfigurationLocator locator;
    CProjectConfigurationService().LoadMarokaCoreConfigurations(GetEntityManager(), locator);
}

CModelZurnCfgController::CModelZurnCfgController(Velkor::Orm::IOrmEntityManager& entityManager)
    : CVkOrmControllerBase(entityManager)
{
}

void CModelZurnCfgController::GenerateAvailableOrmDatapack(Velkor::CDatapack& datapack, TenmOrmMvcFilterType filter,
                                                           long id)
{
    // The service takes the id before the filter, the reverse of this method's own parameters.
    CZurnCfgModelService().GenerateAvailableOrmDatapack(GetEntityManager(), datapack, id, filter);
}

void CModelZurnCfgController::GenerateAvailableMvcDatapack(Velkor::CDatapack& datapack, TenmOrmMvcFilterType filter,
                                                           long id)
{
    CZurnCfgModelService().GenerateAvailableMvcDatapack(GetEntityManager(), datapack, id, filter);
}

bool CModelZurnCfgController::GenerateAvailableImportersDatapack(Velkor::CDatapack& datapack)
{
    return CProjectExternalImportersService().GenerateAvailableImportersDatapack(GetEntityManager(), datapack);
}

// The context has no name because nothing reads it: whatever the command, the call ends in the
// exception.
Velkor::Services::XDataCommandResult CModelZurnCfgController::ProceedDynamicCommand(XString command,
                                                                                    Velkor::Services::ICommandContext&)
{
    VK_THROW_EXCEPTION_MSG("Unknown controller command [%ts]", command);
}

} // namespace Services
