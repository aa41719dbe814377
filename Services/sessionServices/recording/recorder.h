#pragma once

// The recording variant of the session services, for the controllers' tests: every call is
// recorded and answers what the test set.

#include "Services/sessionServices/sessionServices.h"

#include <map>
#include <string>
#include <vector>

namespace Services
{
namespace Recording
{

struct stRecorder
{
    // "Operation" or "Operation(argument,...)" per call, in order.
    std::vector<std::string> calls;
    // Sessions answered by "LoadProject", "CreateProjectSessionWithoutProjectObject" and
    // "CreateProjectSessionWithDefaultProjectTemplate" (missing: a null session).
    std::map<std::string, Logic::XProjectSession> sessions;
    // Answers of "ImportProjectFromDatabase" and "GenerateAvailableImportersDatapack" (missing: true).
    std::map<std::string, bool> results;
    // A message raised by the named operation instead of answering.
    std::map<std::string, std::string> raises;
    // The "name" rows of the framework datapacks.
    std::vector<std::string> ormNames;
    std::vector<std::string> mvcNames;
    // What the last export was asked.
    Logic::XProjectSession exportedSession;
    Velkor::CFilePath exportedPath;
    stGenerateDiagramSettings exportedSettings;
    // The structure file given to the database import (it must be gone after the call).
    Velkor::CFilePath structureFile;
    // The folders "vantor-import-*" of the temporary folder at each session's creation, in
    // name order (a session's private project folder is among them while it is made).
    std::vector<std::string> importFolders;

    void Reset() { *this = stRecorder(); }
    bool Called(const std::string& prefix) const;
};

stRecorder& Recorder();

} // namespace Recording
} // namespace Services
