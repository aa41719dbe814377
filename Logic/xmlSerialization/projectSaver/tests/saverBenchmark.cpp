// Not a timed test: saves generated projects with module files to a temporary folder and prints
// the time and the process's peak memory. Run it on its own, one size a process:
//   VK_SAVER_BENCHMARK=300 projectSaver_tests --gtest_also_run_disabled_tests \
//       --gtest_filter='*DISABLED_SavesGeneratedProjects*'
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace
{
using namespace SaverTest;

// Modules of 25 entities, each module kept in a file of its own; every entity has six fields
// with ORM attributes, visual data and an association to the module's first entity.
std::string ProjectOfModuleFiles(int entities)
{
    std::ostringstream out;
    out << "<maroka version=\"1.1.3.1584\" name=\"Bench\">";
    for (int e = 0; e < entities; ++e)
    {
        const int module = e / 25;
        if (e % 25 == 0)
            out << (e ? "</module>" : "") << "<module name=\"M" << module << "\" storage-path=\"modules/m" << module
                << ".xml\" position-x=\"" << module << "\">";
        out << "<entity name=\"E" << e << "\" position-x=\"" << e << "\" position-y=\"" << 2 * e
            << "\"><orm-attributes><attribute name=\"table\" value=\"t" << e << "\"/></orm-attributes>";
        for (int f = 0; f < 6; ++f)
            out << "<field name=\"f" << f << "\" type=\"integer\" primary=\"" << (f == 0)
                << "\"><orm-attributes><attribute name=\"column\" value=\"c" << f << "\"/></orm-attributes></field>";
        out << "</entity>";
        if (e % 25)
            out << "<association from=\"E" << e << "\" to=\"E" << e - e % 25 << "\" owner-alias=\"first\">"
                << "<association-field from=\"f1\" to=\"f0\"/></association>";
    }
    out << "</module></maroka>";
    return out.str();
}

TEST(SaverBenchmark, DISABLED_SavesGeneratedProjects)
{
    const char* only = std::getenv("VK_SAVER_BENCHMARK");
    std::vector<int> sizes = {100, 300, 1000};
    if (only)
        sizes = {std::atoi(only)};
    for (int entities : sizes)
    {
        CLoaderStore s("saverBenchmark");
        OrmModel::XProject project = LoadText(s, ProjectOfModuleFiles(entities));
        const auto start = std::chrono::steady_clock::now();
        XmlSerialization::CProjectSaver(s.manager, 0)
            .SaveToFolder(project, Velkor::CFilePath((s.folder.path().toStdString() + "/p/bench.xml").c_str()));
        const auto saved = std::chrono::steady_clock::now();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::cout << entities << " entities: saved in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(saved - start).count() << " ms, peak memory "
                  << usage.ru_maxrss / 1024 << " MB" << std::endl;
    }
}
} // namespace
