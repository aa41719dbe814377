// The recording build's store queries: none, and each conversion appended to the file that
// VANTOR_RECORD_QUERIES names, as "<key length> <text length>\n<key><text>\n" in one write; the
// first run that loads the configurations writes the store to the file VANTOR_RECORD_STORE names,
// as "<data file digest, hexadecimal> <size>\n" and the store's bytes; the digest of every script
// text the syntax check passes is appended to the file VANTOR_RECORD_SCRIPTS names, a line each.

#include "vantor/storeQueries.h"
#include "Logic/configurationVantor/storeTableTexts.h"
#include "Services/ProjectSession/checkedScripts.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
int g_records = -1;

void Record(const char* key, const char* sql)
{
    const std::string record =
        std::to_string(std::strlen(key)) + " " + std::to_string(std::strlen(sql)) + "\n" + key + sql + "\n";
    if (::write(g_records, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
    {
        std::fprintf(stderr, "Error: can't record a query in [%s]: %s\n", std::getenv("VANTOR_RECORD_QUERIES"),
                     std::strerror(errno));
        std::_Exit(1);
    }
}

void RecordStore(const std::string& image, std::uint64_t digest)
{
    const char* path = std::getenv("VANTOR_RECORD_STORE");
    if (!path || !*path || digest == 0)
        return;
    const int file = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
    {
        if (errno == EEXIST)
            return;
        std::fprintf(stderr, "Error: can't open [%s] to record the store: %s\n", path, std::strerror(errno));
        std::_Exit(1);
    }
    char header[64];
    std::snprintf(header, sizeof(header), "%016llx %zu\n", static_cast<unsigned long long>(digest), image.size());
    const std::string record = header + image;
    const bool written = ::write(file, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    if (::close(file) != 0 || !written)
    {
        std::fprintf(stderr, "Error: can't record the store in [%s]: %s\n", path, std::strerror(errno));
        std::_Exit(1);
    }
}

int g_scripts = -1;

void RecordScript(std::uint64_t digest)
{
    char line[32];
    const int length = std::snprintf(line, sizeof(line), "%016llx\n", static_cast<unsigned long long>(digest));
    if (::write(g_scripts, line, static_cast<size_t>(length)) != length)
    {
        std::fprintf(stderr, "Error: can't record a script in [%s]: %s\n", std::getenv("VANTOR_RECORD_SCRIPTS"),
                     std::strerror(errno));
        std::_Exit(1);
    }
}
} // namespace

namespace Vantor
{
void InstallStoreQueries()
{
    Configuration::SetConfiguredStoreRecorder(&RecordStore);
    if (const char* scripts = std::getenv("VANTOR_RECORD_SCRIPTS"))
    {
        if (*scripts)
        {
            g_scripts = ::open(scripts, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (g_scripts < 0)
            {
                std::fprintf(stderr, "Error: can't open [%s] to record scripts: %s\n", scripts, std::strerror(errno));
                std::exit(1);
            }
            Services::CheckedScripts::SetRecorder(&RecordScript);
        }
    }
    const char* path = std::getenv("VANTOR_RECORD_QUERIES");
    if (!path || !*path)
        return;
    g_records = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_records < 0)
    {
        std::fprintf(stderr, "Error: can't open [%s] to record queries: %s\n", path, std::strerror(errno));
        std::exit(1);
    }
    Configuration::SetStoreQueryRecorder(&Record);
}
} // namespace Vantor
