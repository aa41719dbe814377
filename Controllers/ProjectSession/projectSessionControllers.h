#pragma once

// The controllers through which the command line obtains a project session.

#include "Services/ProjectSession/sessionServices.h"
#include "vkApplication/vkControllers/controllerBase.h"

namespace Services
{

// Sessions over the given store, files and application data file.
class CNewProjectSessionController : public Velkor::Controllers::CVkOrmControllerBase
{
public:
    CNewProjectSessionController(Velkor::Orm::IOrmEntityManager& entityManager,
                                 const Velkor::IFileAccessManager& fileAccessManager, Velkor::CGfsLoader& gfsLoader);

    Logic::XProjectSession InitializeEmptyProject(const char* orm, const char* mvc, Velkor::CFilePath folder,
                                                  XString name, bool withDefaultProject);
    Logic::XProjectSession InitializeEmptyProject(XmlSerialization::IConfigurationLocator& locator, const char* orm,
                                                  const char* mvc, Velkor::CFilePath folder, XString name,
                                                  bool withDefaultProject);
    Logic::XProjectSession ImportProjectFromDirectory(const char* orm, const char* mvc, Velkor::CFilePath folder);
    // The importer's result; the temporary structure file is gone afterwards, also on failure.
    bool ImportExternalDatabaseToProject(Logic::XProjectSession session, XString type, XString connectionString);
    // "Can't find project [%ts]" for a file that does not exist.
    Logic::XProjectSession LoadProject(XString file);
    // The same for a path as it stands (a command line's: its backslashes are characters).
    Logic::XProjectSession LoadProject(const Velkor::CFilePath& file);
    void SaveProject(Logic::XProjectSession session, Velkor::CFilePath file);

private:
    const Velkor::IFileAccessManager& m_fileAccessManager;
    Velkor::CGfsLoader& m_gfsLoader;
};

class CProjectSessionController : public Velkor::Controllers::CVkOrmControllerBase
{
public:
    explicit CProjectSessionController(Velkor::Orm::IOrmEntityManager& entityManager);
};

} // namespace Services
