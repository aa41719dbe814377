#pragma once

// What the session's project object asks of the project serializer: the services
// (Services/ProjectSession) implement it and hand it to every session they make.

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Logic
{
class CProjectSession;

class IProjectSerializer
{
public:
    virtual ~IProjectSerializer() = default;
    // Loads the file into the session (format updates when updateFormat); a non-empty
    // targetFileName becomes the loaded project's file name.
    virtual void LoadProject(boost::shared_ptr<CProjectSession> session, Velkor::CFilePath projectFile,
                             bool updateFormat, Velkor::CFilePath targetFileName) = 0;
    // Writes the session's project to the file (and one file per module kept apart); the
    // modified flag is reset afterwards when asked.
    virtual void SaveProjectToSpecificFile(boost::shared_ptr<CProjectSession> session, Velkor::CFilePath file,
                                           bool saveAbsoluteExportPaths, bool allModulesInProjectFile,
                                           bool saveVisualData, bool resetModifiedFlag) = 0;
};
typedef std::shared_ptr<IProjectSerializer> XProjectSerializer;
} // namespace Logic
