// Entry point of the vantor command-line tool.

#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Services/ProjectSession/sessionServices.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "Logic/configurationVantor/applicationVantor.h"
#include "Logic/modelLogic/modelLogicHooks.h"
#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"
#include "vkApplication/vkApp/application.h"
#include "vkCore/vkExceptions/assertHandler.h"
#include "vantor/processEnd.h"
#include "vantor/runEnvironment.h"
#include "vantor/startupRestart.h"
#include "vantor/storeQueries.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"

#include <boost/filesystem/operations.hpp>

#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A build with a sanitizer frees everything at the end, for its leak check.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VK_SANITIZER_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) ||          \
    __has_feature(leak_sanitizer)
#define VK_SANITIZER_BUILD 1
#endif
#endif

namespace
{
const char kTunables[] = "GLIBC_TUNABLES";
// The caller's GLIBC_TUNABLES across the restart: "-" when it had none, else "+" and its value.
const char kSavedTunables[] = "VK_SAVED_GLIBC_TUNABLES";

// A large model fills hundreds of megabytes of fresh heap, and on a system that gives huge pages
// only on request every 4 KiB page of it costs a fault. glibc reads its malloc tunables only at
// start-up, so a run that builds a model starts itself again once with the heap on huge pages, as
// early as it can (before its own static objects are built), and then gives its own children the
// environment it was started with (vantor/startupRestart.h says when the restart is skipped).
#ifdef __GLIBC__
__attribute__((constructor(101))) void RestartWithHugePageHeap(int argc, char** argv, char**)
{
    if (const char* saved = std::getenv(kSavedTunables))
    {
        if (saved[0] == '+')
            ::setenv(kTunables, saved + 1, 1);
        else
            ::unsetenv(kTunables);
        ::unsetenv(kSavedTunables);
        return;
    }
    if (!argv)
        return;
    const Vantor::Startup::stRestartFacts facts =
        Vantor::Startup::ReadRestartFacts(argc, argv, reinterpret_cast<const void*>(&RestartWithHugePageHeap));
    if (!Vantor::Startup::ShouldRestartWithHugePages(facts))
        return;
    const std::string executable = Vantor::Startup::OwnExecutablePath();
    if (executable.empty())
        return;
    ::setenv(kSavedTunables, (facts.hasTunables ? "+" + facts.tunables : std::string("-")).c_str(), 1);
    ::setenv(kTunables, Vantor::Startup::RestartTunables(facts).c_str(), 1);
    ::execv(executable.c_str(), argv);
    // Not restarted: go on as started.
    if (facts.hasTunables)
        ::setenv(kTunables, facts.tunables.c_str(), 1);
    else
        ::unsetenv(kTunables);
    ::unsetenv(kSavedTunables);
}
#endif
void RemoveStalePdfWorkFolders()
{
    boost::system::error_code error;
    const boost::filesystem::path folder = boost::filesystem::temp_directory_path(error);
    if (!error)
        Velkor::TemporaryCleanup::RemoveStaleHeldFolders(folder, "vantor-pdf");
}
} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // A model's hundreds of thousands of small blocks are freed together when it is let go (and many
    // while it is built): held in glibc's fast bins, they are coalesced later in sweeps that read
    // them all again from memory; without fast bins each is coalesced as it is freed, while in the
    // cache (the thread caches still take the blocks freed and taken again at once). A caller's own
    // GLIBC_TUNABLES setting of the fast bins is kept.
    if (!Vantor::Startup::NamesTunable(std::getenv(kTunables), "glibc.malloc.mxfast"))
        ::mallopt(M_MXFAST, 0);
#endif
    // Qt's hash tables iterate in one order in every run: the PDF writer emits its fonts in that
    // order, so the same diagram gives the same bytes.
    qSetGlobalQHashSeed(0);
    // The run reads its own copy of the arguments; the passwords in the process's argument memory,
    // which every local user can read, are overwritten at once.
    std::vector<std::string> kept(argv, argv + argc);
    std::vector<char*> arguments;
    for (std::string& argument : kept)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    Vantor::RunEnvironment::HidePasswords(argc, argv);
    argv = arguments.data();
    // The options without the program, as the start's own readers take them.
    const std::vector<std::string> options(argv + 1, argv + argc);

    // No run opens a window: the Qt application object draws without a display, whatever
    // platform the environment names.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const std::string& error :
         {Vantor::RunEnvironment::CheckCurrentFolder(), Vantor::RunEnvironment::PrepareTemporaryFolder()})
        if (!error.empty())
        {
            std::fflush(stdout);
            std::fprintf(stderr, "Error: %s\n", error.c_str());
            return 1;
        }
    // Without a usable XDG_RUNTIME_DIR Qt warns and makes a folder that stays after the run: the run
    // gives it a private one (mode 0700) that goes with the run. A link is given as the folder it
    // leads to.
    std::unique_ptr<Velkor::TemporaryCleanup::CHeldTemporaryFolder> runtimeFolder;
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string usableRuntime = Vantor::RunEnvironment::UsableRuntimeFolder(runtime);
    if (!usableRuntime.empty() && usableRuntime != runtime)
        ::setenv("XDG_RUNTIME_DIR", usableRuntime.c_str(), 1);
    if (usableRuntime.empty())
    {
        runtimeFolder.reset(new Velkor::TemporaryCleanup::CHeldTemporaryFolder("vantor-runtime"));
        if (runtimeFolder->IsValid())
            ::setenv("XDG_RUNTIME_DIR", runtimeFolder->GetPath().c_str(), 1);
    }
    Velkor::InstallRaisingAssertHandler();
#ifndef VK_SANITIZER_BUILD
    {
        // An export run ends once its file is written: the diagram's boxes, the loaded project and
        // whatever else the object graph holds go with the process.
        const char* preload = std::getenv("LD_PRELOAD");
        const bool underValgrind = preload && std::strstr(preload, "vgpreload") != nullptr;
        const bool leave = Vantor::ProcessEnd::LeavesModelToProcessEnd(options, underValgrind);
        Diagram::Extension::CManagerEditorZurn::SetLeaveModelsToProcessEnd(leave);
        Services::CProjectSerializerService::SetKeepLoadedProjectsToProcessEnd(leave);
        Velkor::SmartObject3::CMemoryManagerGraphImpl::SetLeaveObjectsToProcessEnd(leave);
        // No run shows a window: the Qt application's own shut-down has nothing to give back.
        Velkor::CApplication::SetLeaveQtApplicationToProcessEnd(
            Vantor::ProcessEnd::LeavesQtApplicationToProcessEnd(options, underValgrind));
    }
#endif
    // A run stopped by SIGTERM or SIGINT removes its temporary files and folders first; the PDF
    // work folders (Diagram/Extension/ManagerDrawQtPdf.cpp) that killed runs left are removed at
    // the start of the next.
    Velkor::TemporaryCleanup::InstallSignalCleanup();
    RemoveStalePdfWorkFolders();
    try
    {
        // Every schema map exists before anything uses the model; a run that only prints its
        // version or help has the maps made when its store is (applicationContext.cpp).
        if (!Vantor::Startup::OnlyPrintsFacts(options))
            OrmModel::RegisterCompleteModel();
        // The model classes' hooks reach the namespace rules and the undo/redo log.
        Logic::InstallModelHooks();
        // Every session engine receives the parser's script classes.
        ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes);
        // The store's cache answers the queries the build recorded from the tool's runs.
        Vantor::InstallStoreQueries();
        return static_cast<int>(Logic::CApplicationVantor::ExecuteApplication(argc, argv));
    }
    catch (...)
    {
        // The application object could not be built: nothing ran, report it as the chain does.
        Velkor::CApplication::ReportCurrentException(nullptr);
        return 999;
    }
}
