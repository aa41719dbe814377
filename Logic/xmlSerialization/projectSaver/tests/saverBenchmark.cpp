// Not a timed test: saves generated projects with module files to a temporary folder and prints
// the time and the peak memory. Run it on its own, one size a process (N: 100, 300, 1000;
// without VK_SAVER_BENCHMARK all three), with the options --gtest_also_run_disabled_tests and
//   --gtest_filter='*DISABLED_SavesExportBenchmarkProjects*'
// for example: VK_SAVER_BENCHMARK=300 projectSaver_tests --gtest_also_run_disabled_tests ...
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"
#include "testing/vkProcessMemory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace
{
using namespace SaverTest;

std::vector<int> Sizes()
{
    const char* only = std::getenv("VK_SAVER_BENCHMARK");
    if (only)
        return {std::atoi(only)};
    return {100, 300, 1000};
}

using VkTest::MemoryKb;
using VkTest::ResetPeakMemory;

// The size of the folder's files, their number, and the entity elements they hold (xmllint).
long long FolderBytes(const QString& folder, int& files, long& entities)
{
    long long bytes = 0;
    files = 0;
    entities = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString file = it.next();
        bytes += QFileInfo(file).size();
        ++files;
        entities += std::atol(RunProgram("xmllint", {"--xpath", "count(//entity)", file}).c_str());
    }
    return bytes;
}

long Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

// The export benchmark's generated project (a root file holding one module and three module
// files), loaded from its files and saved into another folder as the session's serializer saves.
TEST(SaverBenchmark, DISABLED_SavesExportBenchmarkProjects)
{
    for (int entities : Sizes())
    {
        CLoaderStore s("saverExportBenchmark");
        const QString generated = s.folder.path() + "/generated";
        int status = -1;
        const std::string printed = RunProgram("python3",
                                               {QString(VK_SOURCE_DIR) + "/tools/exportBenchmark/generateProject.py",
                                                generated, "--entities", QString::number(entities)},
                                               &status);
        ASSERT_EQ(status, 0) << printed;
        const auto start = std::chrono::steady_clock::now();
        OrmModel::XProject project = LoadFile(s, (generated + "/gen.maroka").toStdString());
        const auto loaded = std::chrono::steady_clock::now();
        const long afterLoadKb = MemoryKb("VmHWM");
        const long beforeSaveKb = MemoryKb("VmRSS");
        ResetPeakMemory();
        const QString saved = s.folder.path() + "/saved";
        XmlSerialization::CProjectSaver(s.manager, 0)
            .SaveToFolder(project, Velkor::CFilePath((saved + "/gen.maroka").toStdString().c_str()));
        const auto end = std::chrono::steady_clock::now();
        const long saveKb = MemoryKb("VmHWM");
        int files = 0;
        long savedEntities = 0;
        const long long bytes = FolderBytes(saved, files, savedEntities);
        EXPECT_EQ(files, 4);
        EXPECT_EQ(savedEntities, entities);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::cout << printed << entities << " entities: loaded in " << Milliseconds(start, loaded) << " ms (peak "
                  << afterLoadKb / 1024 << " MB), saved in " << Milliseconds(loaded, end) << " ms (resident "
                  << beforeSaveKb / 1024 << " MB before, peak " << saveKb / 1024 << " MB during the save), " << files
                  << " files of " << bytes << " bytes; process peak " << usage.ru_maxrss / 1024 << " MB" << std::endl;
    }
}
} // namespace
