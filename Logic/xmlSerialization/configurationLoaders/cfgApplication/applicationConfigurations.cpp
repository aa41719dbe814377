#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/cfgApplication.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocator.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace XmlSerialization
{
void InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager)
{
    OrmModel::RepositoryList repositories(entityManager);
    OrmModel::XMvcFramework mvc = repositories.GetMvcFrameworkRepository().GetOrCreate(XString("Without MVC"));
    OrmModel::XOrmFramework orm = repositories.GetOrmFrameworkRepository().GetOrCreate(XString("Without ORM"));
    repositories.GetMvcWithOrmRepository().GetOrCreate(mvc, orm);
}

void LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager, const IConfigurationLocator& locator)
{
    TlistConfigurationFiles files;
    locator.SearchForConfigurationFiles(files);
    CApplicationCfgLoader loader(entityManager);
    for (const Velkor::XAbstractFile& file : files)
    {
        try
        {
            Velkor::CXmlManipulator document;
            if (!document.LoadFromFile(file, Velkor::CFilePath(XString(""))))
                VK_THROW_EXCEPTION_MSG("Configuration document [%ts] holds no XML", file->GetFileIdentificator());
            loader.LoadConfiguration(document);
        }
        catch (Velkor::CException& e)
        {
            e.SetExceptionOwner(XString("Can't load configuration xml file"));
            throw;
        }
    }
}
} // namespace XmlSerialization
