// Not a timed test: loads generated projects and prints the time and the process's peak
// memory. Run it on its own, one size a process for a clean peak:
//   VK_LOADER_BENCHMARK=300 projectLoader_tests --gtest_also_run_disabled_tests
//       --gtest_filter='*DISABLED_LoadsGeneratedProjects*'   (one command line)
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
using namespace LoaderTest;

// Modules of 50 entities with eight fields each, every entity and field with ORM attributes;
// every entity but the first of a module derives from the module's first one.
std::string GeneratedProject(int entities)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<maroka version=\"1.1.3.1584\" name=\"Bench\">\n";
    for (int e = 0; e < entities; ++e)
    {
        if (e % 50 == 0)
            out << (e ? "  </module>\n" : "") << "  <module name=\"M" << e / 50 << "\" namespace=\"\\App\\M" << e / 50
                << "\">\n";
        out << "    <entity name=\"E" << e << "\" uuid=\"u-" << e << "\" position-x=\"" << e << "\">\n"
            << "      <orm-attributes><attribute name=\"table\" value=\"t" << e << "\"/></orm-attributes>\n";
        for (int f = 0; f < 8; ++f)
            out << "      <field name=\"f" << f << "\" type=\"string\" size=\"255\" required=\"" << (f % 2)
                << "\"><orm-attributes><attribute name=\"column\" value=\"c" << f << "\"/></orm-attributes></field>\n";
        out << "      <index name=\"ix\"><index-field name=\"f0\"/></index>\n";
        if (e % 50)
            out << "      <inheritance-child derived-from=\"E" << e - e % 50 << "\"/>\n";
        out << "    </entity>\n";
    }
    out << "  </module>\n</maroka>\n";
    return out.str();
}

TEST(LoaderBenchmark, DISABLED_LoadsGeneratedProjects)
{
    const char* only = std::getenv("VK_LOADER_BENCHMARK");
    std::vector<int> sizes = {100, 300, 1000};
    if (only)
        sizes = {std::atoi(only)};
    for (int entities : sizes)
    {
        CLoaderStore s("loaderBenchmark");
        const std::string file = s.folder.path().toStdString() + "/bench.xml";
        std::ofstream(file) << GeneratedProject(entities);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(file);
        const auto preloaded = std::chrono::steady_clock::now();
        XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
        loader.LoadProject(*preloader, s.cfg, true);
        const auto loaded = std::chrono::steady_clock::now();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::cout << "entities " << entities << ": preload "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(preloaded - start).count() << " ms, load "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(loaded - preloaded).count() << " ms, peak "
                  << usage.ru_maxrss / 1024 << " MB" << std::endl;
        EXPECT_EQ(s.Count("Entity"), entities);
        EXPECT_EQ(s.Count("Field"), entities * 8);
        EXPECT_EQ(s.Count("Attribute"), entities * 9 * 2);
    }
}
} // namespace
