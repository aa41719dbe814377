// The application configuration's start-up steps (the built-in frameworks, then every document
// the locator lists), and the project configuration of a session: one new configuration row of an
// ORM and an MVC framework, filled from every document the session's locator lists, in list order.

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/cfgProject.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <boost/current_function.hpp>

namespace Services
{
namespace
{
// Null and the empty string both give the fallback. A name made only of blanks is kept and looked
// up as it stands.
XString NameOrDefault(const char* name, const char* fallback)
{
    return XString((name && *name) ? name : fallback);
}

} // namespace

void CProjectConfigurationService::InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager)
{
    // The namespace qualifier is needed: inside this method the bare name would find the method
    // itself, not the free function that does the work.
    XmlSerialization::InitMarokaStaticConfigurations(entityManager);
}

void CProjectConfigurationService::LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                const XmlSerialization::IConfigurationLocator& locator)
{
    // The locator comes from the caller here, while a project configuration takes its own from the
    // session environment.
    XmlSerialization::LoadMarokaCoreConfigurations(entityManager, locator);
}

// Resolves both names to framework rows and hands them to the overload that takes rows. With a
// null ormName and mvcName "X", the lookups are for "Without ORM" and "X". Both run before either
// result is tested, and the ORM is tested first, so two unknown names are reported as an unknown
// ORM only. The environment must not be null.
OrmModel::XProjectCfg
CProjectConfigurationService::LoadAndCreateProjectConfiguration(Logic::XProjectSessionEnvironment environment,
                                                                const char* ormName, const char* mvcName)
{
    const XString orm = NameOrDefault(ormName, "Without ORM");
    const XString mvc = NameOrDefault(mvcName, "Without MVC");
    OrmModel::RepositoryList repositories(environment->GetEntityManager());
    OrmModel::XOrmFramework ormRow = repositories.GetOrmFrameworkRepository().GetByName(orm);
    OrmModel::XMvcFramework mvcRow = repositories.GetMvcFrameworkRepository().GetByName(mvc);
    if (ormRow.IsEmpty())
    {
        // The names a user may give instead.
        XString known;
        // The separator is written only once the list holds something, so names A and B give "A,
        // B" with no comma at either end.
        for (const XString& name : repositories.GetOrmFrameworkRepository().GetOrmFrameworkNames())
            known += (known.IsEmpty() ? XString("") : XString(", ")) + name;
        // The choice of none is a name too (quoted: it holds a space).
        if (!repositories.GetOrmFrameworkRepository().GetByName("Without ORM").IsEmpty())
            known += (known.IsEmpty() ? XString("") : XString(", ")) + XString("\"Without ORM\"");
        VK_THROW_EXCEPTION_MSG("Unknown ORM type.Orm type [%ts] doesn't exists; the known ORM types: %ts", orm, known);
    }
    if (mvcRow.IsEmpty())
    {
        XString known;
        for (const XString& name : repositories.GetMvcFrameworkRepository().GetMvcFrameworkNames())
            known += (known.IsEmpty() ? XString("") : XString(", ")) + name;
        // This row is looked up apart from the name list and offered only if it is stored, so the
        // message does not suggest a choice that would fail in turn.
        if (!repositories.GetMvcFrameworkRepository().GetByName("Without MVC").IsEmpty())
            known += (known.IsEmpty() ? XString("") : XString(", ")) + XString("\"Without MVC\"");
        VK_THROW_EXCEPTION_MSG("Unknown MVC type. Mvc type [%ts] doesn't exists; the known MVC types: %ts", mvc, known);
    }
    return LoadAndCreateProjectConfiguration(environment, ormRow, mvcRow);
}

// Ids have no fallback: zero is looked up like any other value. Both are narrowed to int for the
// lookup and again for the message, so they must fit an int.
OrmModel::XProjectCfg
CProjectConfigurationService::LoadAndCreateProjectConfiguration(Logic::XProjectSessionEnvironment environment,
                                                                long ormId, long mvcId)
{
    OrmModel::RepositoryList repositories(environment->GetEntityManager());
    OrmModel::XOrmFramework ormRow = repositories.GetOrmFrameworkRepository().GetById(static_cast<int>(ormId));
    OrmModel::XMvcFramework mvcRow = repositories.GetMvcFrameworkRepository().GetById(static_cast<int>(mvcId));
    if (ormRow.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown ORM type. Orm id [%d] doesn't exists", static_cast<int>(ormId));
    if (mvcRow.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown MVC type. Mvc id [%d] doesn't exists", static_cast<int>(mvcId));
    return LoadAndCreateProjectConfiguration(environment, ormRow, mvcRow);
}

// The overloads by name and by id both end here. The rows are tested again because a caller may
// also pass them directly, and this happens before any progress is shown or any file is searched
// for.
OrmModel::XProjectCfg CProjectConfigurationService::LoadAndCreateProjectConfiguration(
    Logic::XProjectSessionEnvironment environment, OrmModel::XOrmFramework orm, OrmModel::XMvcFramework mvc)
{
    if (orm.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't use NULL ORM framework");
    if (mvc.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't use NULL MVC framework");
    const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    ProgressTranslated("operation", location, "Loading ORM and MVC configurations");
    ProgressTranslated("status", location, "Searching for configuration files");

    Velkor::Orm::IOrmEntityManager& entityManager = environment->GetEntityManager();
    XmlSerialization::TlistConfigurationFiles files;
    environment->GetConfigurationLocator().SearchForConfigurationFiles(files);
    // One loader serves the whole loop, so every document goes into the configuration returned at
    // the end. With an empty file list the loop is skipped, and the flush and the return still
    // run.
    XmlSerialization::CProjectCfgLoader loader(orm, mvc, entityManager, false);
    for (const Velkor::XAbstractFile& file : files)
    {
        // Read before the try block so that the handler can still name the file.
        const XString identificator = file->GetFileIdentificator();
        try
        {
            const stLocationInfo fileLocation(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
            // The translated text is itself the format string, so a translation has to keep the
            // one %ts that takes the identificator.
            Velkor::Debug::vkProgressAccessor().SetProgressMessage(
                "status", XString(XString::FromFormat(Translated(fileLocation, "Loading config file %ts.").GetString(),
                                                      identificator)));
            // A fresh document for each file keeps the content of one from reaching the next.
            Velkor::CXmlManipulator document;
            // A false result is raised inside the try block, so it gets the same owner and file
            // name as an exception from the loader.
            if (!document.LoadFromFile(file, Velkor::CFilePath(XString(""))))
                VK_THROW_EXCEPTION_MSG("Configuration document [%ts] holds no XML", identificator);
            loader.LoadConfiguration(document);
        }
        catch (Velkor::CException& e)
        {
            // The exception is completed in place and rethrown with its own type. The first file
            // that fails ends the load: later files are not read and the flush below is not
            // reached.
            e.SetExceptionOwner(XString("Can't load configuration xml file"));
            e.SetLocationFile(identificator);
            throw;
        }
    }
    // Pending changes are stored once the last file has loaded, before the caller receives the
    // configuration.
    entityManager.Flush();
    return loader.GetProjectCfg();
}
} // namespace Services
