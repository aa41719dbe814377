// libFuzzer target: a store of any bytes is loaded with each transformation;
// loading must not crash or read outside the input, and every entry the loader
// accepts must lie inside it and decode within its bounds.

#include "vkLibraries/vkGfs/gfsFile.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Entries above this are not decoded (the loader still checks their bounds).
const size_t s_maxDecodedEntry = 1 << 20;

std::string g_storePath;

void DecodeEntries(Velkor::CGfsLoader& loader, const uint8_t* data, size_t size, bool throughFiles)
{
    const Velkor::IGfsEncoderDecoder& transformation = loader.GetTransformation();
    for (const Velkor::CFilePath& path : loader.GetFilteredListOfFiles(XString("*")))
    {
        size_t plain = 0, stored = 0, offset = 0;
        Velkor::CFilePath container;
        try
        {
            if (!loader.GetGfsFileInfo(path, plain, stored, offset, container))
                continue;
        }
        catch (const Velkor::CException&)
        {
            continue;
        }
        if (offset > size || stored > size - offset)
            std::abort(); // the loader accepted an entry outside the input
        if (plain > s_maxDecodedEntry)
            continue;
        std::vector<char> out(plain ? plain : 1);
        try
        {
            if (throughFiles)
            {
                Velkor::XAbstractFile file = Velkor::CGfsFile::CreateGfsFile(path, loader);
                if (file->IsOpen())
                    file->Read(out.data(), plain);
            }
            else
            {
                // Decoded straight from the input (heap memory, so every stray read is seen).
                Velkor::IGfsDecoderDescriptor* state = transformation.InitDecryptDataDescriptor(
                    reinterpret_cast<const char*>(data) + offset, stored, plain);
                try
                {
                    transformation.DecryptData(state, out.data(), plain);
                }
                catch (...)
                {
                    transformation.DeinitDecryptDataDescriptor(state);
                    throw;
                }
                transformation.DeinitDecryptDataDescriptor(state);
            }
        }
        catch (const Velkor::CException&)
        {
        }
    }
}

void LoadWith(const Velkor::IGfsEncoderDecoder& transformation, const uint8_t* data, size_t size)
{
    try
    {
        Velkor::CGfsLoader loader(transformation);
        if (loader.LoadFromGfsData(reinterpret_cast<const char*>(data), size))
            DecodeEntries(loader, data, size, false);
    }
    catch (const Velkor::CException&)
    {
    }

    // The same bytes as a store file, entries opened through CGfsFile.
    FILE* file = std::fopen(g_storePath.c_str(), "wb");
    if (!file)
        return;
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    try
    {
        Velkor::CGfsLoader loader(transformation);
        if (loader.LoadFromGfs(Velkor::CFilePath(g_storePath.c_str())))
            DecodeEntries(loader, data, size, true);
    }
    catch (const Velkor::CException&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A failed check raises instead of ending the run.
    Velkor::InstallRaisingAssertHandler();
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_storePath = std::string(folder) + "/gfsLoaderFuzzer-" + std::to_string(getpid()) + ".gfs";
    std::atexit([] { unlink(g_storePath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Velkor::CGfsEncoderDecoderNone none;
    static const Velkor::CGfsEncoderDecoderDoubler doubler;
    static const Velkor::CGfsEncoderDecoredCryptoppAES aes{XString(Velkor::CGfsEncoderDecoredCryptoppAES::s_defaultKey),
                                                           XString(Velkor::CGfsEncoderDecoredCryptoppAES::s_defaultIV)};
    LoadWith(none, data, size);
    LoadWith(doubler, data, size);
    LoadWith(aes, data, size);
    return 0;
}
