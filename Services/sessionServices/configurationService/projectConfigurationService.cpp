// The application configuration's start-up steps: the built-in frameworks, then every
// document the locator lists.

#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Services/sessionServices/sessionServices.h"

namespace Services
{
void CProjectConfigurationService::InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager)
{
    XmlSerialization::InitMarokaStaticConfigurations(entityManager);
}

void CProjectConfigurationService::LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                const XmlSerialization::IConfigurationLocator& locator)
{
    XmlSerialization::LoadMarokaCoreConfigurations(entityManager, locator);
}
} // namespace Services
