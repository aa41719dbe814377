#pragma once

// Thin controllers in front of the configuration services.

#include "Services/ProjectSession/sessionServices.h"
#include "vkApplication/vkControllers/controllerBase.h"
#include "vkCore/vkControllersV1/dataCommands.h"

namespace Services
{

class CConfigurationsController : public Velkor::Controllers::CVkOrmControllerBase
{
public:
    explicit CConfigurationsController(Velkor::Orm::IOrmEntityManager& entityManager);

    // The static configurations "Without MVC" and "Without ORM".
    void InitCoreCfgs();
    // The ORM and MVC framework configurations of the application data file.
    void InitApplicationsCfgFromGfs(Velkor::CGfsLoader& loader);
    void InitApplicationsCfgFromHdd();
};

class CModelZurnCfgController : public Velkor::Controllers::CVkOrmControllerBase,
                                public Velkor::Services::IUniversalCommandHandler
{
public:
    explicit CModelZurnCfgController(Velkor::Orm::IOrmEntityManager& entityManager);

    void GenerateAvailableOrmDatapack(Velkor::CDatapack& datapack, TenmOrmMvcFilterType filter, long id);
    void GenerateAvailableMvcDatapack(Velkor::CDatapack& datapack, TenmOrmMvcFilterType filter, long id);
    bool GenerateAvailableImportersDatapack(Velkor::CDatapack& datapack);
    // Knows no command: raises "Unknown controller command [%ts]".
    Velkor::Services::XDataCommandResult ProceedDynamicCommand(XString command,
                                                               Velkor::Services::ICommandContext& context) override;
};

} // namespace Services
