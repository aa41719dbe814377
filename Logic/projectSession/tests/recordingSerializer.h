#pragma once

// The project serializer of the session tests: every call is recorded as
// "Operation(argument,...)" and raises the message the test set for its operation.

#include "Logic/projectSession/projectSerializer.h"
#include "vkCore/vkExceptions/exception.h"

#include <map>
#include <string>
#include <vector>

namespace SessionTest
{
struct stSerializerRecord
{
    std::vector<std::string> calls;
    // A message raised by the named operation instead of answering.
    std::map<std::string, std::string> raises;

    void Reset() { *this = stSerializerRecord(); }
};

inline stSerializerRecord& Recorder()
{
    static stSerializerRecord record;
    return record;
}

class CRecordingSerializer : public Logic::IProjectSerializer
{
public:
    void LoadProject(boost::shared_ptr<Logic::CProjectSession>, Velkor::CFilePath projectFile, bool updateFormat,
                     Velkor::CFilePath targetFileName) override
    {
        Record("LoadProject", Text(projectFile) + "," + Flag(updateFormat) + "," + Text(targetFileName));
    }
    void SaveProjectToSpecificFile(boost::shared_ptr<Logic::CProjectSession>, Velkor::CFilePath file,
                                   bool saveAbsoluteExportPaths, bool allModulesInProjectFile, bool saveVisualData,
                                   bool resetModifiedFlag) override
    {
        Record("SaveProjectToSpecificFile", Text(file) + "," + Flag(saveAbsoluteExportPaths) + "," +
                                                Flag(allModulesInProjectFile) + "," + Flag(saveVisualData) + "," +
                                                Flag(resetModifiedFlag));
    }

private:
    static std::string Text(const Velkor::CFilePath& path) { return path.GetAsString().GetString(); }
    static std::string Flag(bool flag) { return flag ? "true" : "false"; }
    static void Record(const std::string& name, const std::string& arguments)
    {
        Recorder().calls.push_back(name + "(" + arguments + ")");
        auto it = Recorder().raises.find(name);
        if (it != Recorder().raises.end())
            VK_THROW_EXCEPTION_MSG("%s", it->second.c_str());
    }
};
} // namespace SessionTest
