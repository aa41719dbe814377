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
int g_queries = -1;
int g_scripts = -1;

// The file the variable names, opened for appending; -1 when the variable is unset or empty.
int OpenRecordFile(const char* variable, int flags)
{
    const char* path = std::getenv(variable);
    if (!path || !*path)
        return -1;
    const int file = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (file < 0 && !(errno == EEXIST && (flags & O_EXCL)))
    {
        std::fprintf(stderr, "Error: can't open [%s] (%s) to record: %s\n", path, variable, std::strerror(errno));
        std::_Exit(1);
    }
    return file;
}

// One write of the whole record: appends from several processes do not interleave.
void WriteRecord(int file, const char* variable, const std::string& record)
{
    if (::write(file, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
    {
        std::fprintf(stderr, "Error: can't record in [%s] (%s): %s\n", std::getenv(variable), variable,
                     std::strerror(errno));
        std::_Exit(1);
    }
}

std::string Hexadecimal(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void RecordQuery(const char* key, const char* sql)
{
    WriteRecord(g_queries, "VANTOR_RECORD_QUERIES",
                std::to_string(std::strlen(key)) + " " + std::to_string(std::strlen(sql)) + "\n" + key + sql + "\n");
}

// Only the first run that loads the configurations writes the store.
void RecordStore(const std::string& image, std::uint64_t digest)
{
    if (digest == 0)
        return;
    const int file = OpenRecordFile("VANTOR_RECORD_STORE", O_EXCL);
    if (file < 0)
        return;
    WriteRecord(file, "VANTOR_RECORD_STORE", Hexadecimal(digest) + " " + std::to_string(image.size()) + "\n" + image);
    if (::close(file) != 0)
    {
        std::fprintf(stderr, "Error: can't record the store: %s\n", std::strerror(errno));
        std::_Exit(1);
    }
}

void RecordScript(std::uint64_t digest)
{
    WriteRecord(g_scripts, "VANTOR_RECORD_SCRIPTS", Hexadecimal(digest) + "\n");
}
} // namespace

namespace Vantor
{
void InstallStoreQueries()
{
    Configuration::SetConfiguredStoreRecorder(&RecordStore);
    g_scripts = OpenRecordFile("VANTOR_RECORD_SCRIPTS", O_APPEND);
    if (g_scripts >= 0)
        Services::CheckedScripts::SetRecorder(&RecordScript);
    g_queries = OpenRecordFile("VANTOR_RECORD_QUERIES", O_APPEND);
    if (g_queries >= 0)
        Configuration::SetStoreQueryRecorder(&RecordQuery);
}
} // namespace Vantor
