#pragma once

// The project object of a new session: a new project row linked to the session's project
// configuration, named, optionally given a file name of its own, persisted and optionally
// filled from the configuration's template for new projects.

#include "Services/ProjectSession/sessionServices.h"

namespace Services
{
class CProjectCreatorService
{
public:
    virtual ~CProjectCreatorService() {}

    // Raises "Object doesn't have EntityManager" when no entity manager owns the configuration.
    // Persists the project; the caller flushes.
    OrmModel::XProject CreateNewProject(OrmModel::XProjectCfg projectCfg, bool useDefaultTemplate,
                                        stProjectCreatorParams* params);
    // The first of name.maroka, name-2.maroka, ... in the folder at which no regular file
    // exists, the name made from the project name; "unnamed" without one, the user's documents
    // folder without a folder. Creates nothing.
    Velkor::CFilePath GenerateUniqueProjectFilename(stProjectCreatorParams* params);
};
} // namespace Services
