#pragma once

// The session's project serializer: the project object's loads and saves go to the project
// serializer service; the services hand one to every session they make.

#include "Logic/projectSession/projectSerializer.h"

namespace Services
{
class CSessionProjectSerializer : public Logic::IProjectSerializer
{
public:
    void LoadProject(boost::shared_ptr<Logic::CProjectSession> session, Velkor::CFilePath projectFile,
                     bool updateFormat, Velkor::CFilePath targetFileName) override;
    void SaveProjectToSpecificFile(boost::shared_ptr<Logic::CProjectSession> session, Velkor::CFilePath file,
                                   bool saveAbsoluteExportPaths, bool allModulesInProjectFile, bool saveVisualData,
                                   bool resetModifiedFlag) override;
};
} // namespace Services
