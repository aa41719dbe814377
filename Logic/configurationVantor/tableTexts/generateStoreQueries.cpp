// generateStoreQueries: writes the C++ source of the query texts the tool's runs met at build
// time and of the configured store (Logic/configurationVantor/storeTableTexts.h), from the files
// the recording build wrote, and of the digests of the script texts its sessions checked. A record
// is "<key length> <text length>\n", the key, the text and "\n"; the store file is "<data file
// digest, hexadecimal> <size>\n" and the store's bytes; the scripts file a hexadecimal digest a line.
//
//   generateStoreQueries OUTPUT.cpp [--store STORE] [--scripts SCRIPTS] RECORDS...

#include "Logic/configurationVantor/tableTexts/generatedSource.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{
// Adds the file's records to the texts; false, with the error line written, on a record that is
// cut short or malformed, or a key met before with another text.
bool ReadRecords(const std::string& path, std::map<std::string, std::string>& texts)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "Error: can't read [%s]\n", path.c_str());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t position = 0;
    for (size_t record = 1; position < bytes.size(); ++record)
    {
        const size_t lineEnd = bytes.find('\n', position);
        size_t keyLength = 0;
        size_t textLength = 0;
        char rest = 0;
        const std::string header =
            bytes.substr(position, lineEnd == std::string::npos ? std::string::npos : lineEnd - position);
        if (lineEnd == std::string::npos ||
            std::sscanf(header.c_str(), "%zu %zu%c", &keyLength, &textLength, &rest) != 2 || keyLength == 0 ||
            bytes.size() - (lineEnd + 1) < keyLength + textLength + 1 ||
            bytes[lineEnd + 1 + keyLength + textLength] != '\n')
        {
            std::fprintf(stderr, "Error: [%s]: record %zu is cut short or malformed\n", path.c_str(), record);
            return false;
        }
        const std::string key = bytes.substr(lineEnd + 1, keyLength);
        const std::string text = bytes.substr(lineEnd + 1 + keyLength, textLength);
        if (key.find('\0') != std::string::npos || text.find('\0') != std::string::npos)
        {
            std::fprintf(stderr, "Error: [%s]: record %zu holds a NUL byte\n", path.c_str(), record);
            return false;
        }
        const auto inserted = texts.emplace(key, text);
        if (!inserted.second && inserted.first->second != text)
        {
            std::fprintf(stderr, "Error: [%s]: record %zu gives the key [%s] a second text\n", path.c_str(), record,
                         key.c_str());
            return false;
        }
        position = lineEnd + 1 + keyLength + textLength + 1;
    }
    return true;
}

// The store file's digest and bytes; false, with the error line written, when it can't be read or
// is malformed.
bool ReadStore(const std::string& path, std::string& digest, std::string& image)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "Error: can't read [%s]\n", path.c_str());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t lineEnd = bytes.find('\n');
    char hex[17] = {0};
    size_t size = 0;
    char rest = 0;
    if (lineEnd == std::string::npos || lineEnd > 40 ||
        std::sscanf(bytes.substr(0, lineEnd).c_str(), "%16[0-9a-f] %zu%c", hex, &size, &rest) != 2 ||
        std::string(hex).size() != 16 || std::string(hex) == "0000000000000000" || size == 0 ||
        bytes.size() - (lineEnd + 1) != size)
    {
        std::fprintf(stderr, "Error: [%s]: not a store of the recording build\n", path.c_str());
        return false;
    }
    digest = hex;
    image = bytes.substr(lineEnd + 1);
    return true;
}

// The scripts file's digests, each once; false, with the error line written, when it can't be read
// or a line is not a digest.
bool ReadScripts(const std::string& path, std::set<std::string>& digests)
{
    std::ifstream file(path);
    if (!file)
    {
        std::fprintf(stderr, "Error: can't read [%s]\n", path.c_str());
        return false;
    }
    std::string line;
    for (size_t number = 1; std::getline(file, line); ++number)
    {
        if (line.size() != 16 || line.find_first_not_of("0123456789abcdef") != std::string::npos)
        {
            std::fprintf(stderr, "Error: [%s]: line %zu is not a digest\n", path.c_str(), number);
            return false;
        }
        digests.insert(line);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int first = 2;
    std::string storePath;
    std::string scriptsPath;
    while (first + 1 < argc && (std::string(argv[first]) == "--store" || std::string(argv[first]) == "--scripts"))
    {
        (std::string(argv[first]) == "--store" ? storePath : scriptsPath) = argv[first + 1];
        first += 2;
    }
    if (argc <= first)
    {
        std::fprintf(stderr, "usage: generateStoreQueries OUTPUT.cpp [--store STORE] [--scripts SCRIPTS] RECORDS...\n");
        return 2;
    }
    std::map<std::string, std::string> texts;
    for (int i = first; i < argc; ++i)
        if (!ReadRecords(argv[i], texts))
            return 1;
    std::string digest;
    std::string image;
    if (!storePath.empty() && !ReadStore(storePath, digest, image))
        return 1;
    std::set<std::string> scripts;
    if (!scriptsPath.empty() && !ReadScripts(scriptsPath, scripts))
        return 1;
    if (texts.empty())
    {
        std::fprintf(stderr, "Error: no query was recorded\n");
        return 1;
    }
    using Configuration::Generated::Literal;
    // std::map orders its keys bytewise, as the lookup's strcmp does.
    std::string source = "// Generated by generateStoreQueries from the queries the tool's runs met at build time.\n\n"
                         "#include \"Logic/configurationVantor/storeTableTexts.h\"\n"
                         "#include \"Services/ProjectSession/checkedScripts.h\"\n"
                         "#include \"vantor/storeQueries.h\"\n\n"
                         "#include <cstdint>\n\n"
                         "namespace\n{\nconst Configuration::stStoreQueryText kTexts[] = {\n";
    for (const auto& text : texts)
        source += "    {" + Literal(text.first) + ",\n     " + Literal(text.second) + "},\n";
    source += "};\n";
    std::string install = "    Configuration::InstallStoreQueryTexts(kTexts, sizeof(kTexts) / sizeof(kTexts[0]));\n";
    if (!image.empty())
    {
        size_t segments = 0;
        source += "\nconst Configuration::stStoreImageSegment kConfiguredStore[] = {\n" +
                  Configuration::Generated::ImageSegments(image, segments) + "};\n";
        install += "    Configuration::stConfiguredStoreImage configured;\n"
                   "    configured.segments = kConfiguredStore;\n"
                   "    configured.count = sizeof(kConfiguredStore) / sizeof(kConfiguredStore[0]);\n"
                   "    configured.size = " +
                   std::to_string(image.size()) + ";\n    configured.dataFileDigest = 0x" + digest +
                   "ull;\n    Configuration::InstallConfiguredStoreImage(configured);\n";
    }
    if (!scripts.empty())
    {
        // Hexadecimal digests of one length sort as their numbers do.
        source += "\nconst std::uint64_t kCheckedScripts[] = {\n";
        for (const std::string& script : scripts)
            source += "    0x" + script + "ull,\n";
        source += "};\n";
        install += "    Services::CheckedScripts::Install(kCheckedScripts, sizeof(kCheckedScripts) / "
                   "sizeof(kCheckedScripts[0]));\n";
    }
    source += "} // namespace\n\nnamespace Vantor\n{\nvoid InstallStoreQueries()\n{\n" + install +
              "}\n} // namespace Vantor\n";
    return Configuration::Generated::WriteSource(argv[1], source) ? 0 : 1;
}
