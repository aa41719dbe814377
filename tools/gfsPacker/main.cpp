// gfsPacker: writes a packed file store from an XML build descriptor.
//
//   gfsPacker [--transform aes|none] [--key TEXT] [--iv TEXT] DESCRIPTOR OUTPUT
//
// The descriptor's root element may carry the attribute `root` (the store's
// root folder); every `file` element names one file. Relative paths are taken
// from the descriptor's folder. The AES key and initialisation vector default
// to the framework's placeholder settings values, so a store packed without
// them opens with an application whose settings hold none either.

#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: gfsPacker [--transform aes|none] [--key TEXT] [--iv TEXT] DESCRIPTOR OUTPUT\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    Velkor::InstallRaisingAssertHandler();

    std::string transform = "aes";
    std::string key = Velkor::CGfsEncoderDecoredCryptoppAES::s_defaultKey;
    std::string iv = Velkor::CGfsEncoderDecoredCryptoppAES::s_defaultIV;
    std::string descriptor, output;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if ((arg == "--transform" || arg == "--key" || arg == "--iv") && i + 1 < argc)
        {
            const std::string value = argv[++i];
            if (arg == "--transform")
                transform = value;
            else if (arg == "--key")
                key = value;
            else
                iv = value;
        }
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (descriptor.empty())
            descriptor = arg;
        else if (output.empty())
            output = arg;
        else
            return Usage();
    }
    if (descriptor.empty() || output.empty() || (transform != "aes" && transform != "none"))
        return Usage();

    try
    {
        Velkor::CGfsEncoderDecoderNone none;
        Velkor::CGfsEncoderDecoredCryptoppAES aes;
        if (transform == "aes")
        {
            aes.SetAesKey(XString(key.c_str()));
            aes.SetAesIV(XString(iv.c_str()));
        }
        const Velkor::IGfsEncoderDecoder& transformation =
            transform == "aes" ? static_cast<const Velkor::IGfsEncoderDecoder&>(aes) : none;

        Velkor::CGfsCreator creator(transformation);
        creator.LoadFilesFromXmlDescriptor(Velkor::CFilePath(descriptor.c_str()));
        creator.GenerateGfs(Velkor::CFilePath(output.c_str()));
        std::printf("Packed %zu files into %s\n", creator.GetFileList().size(), output.c_str());
    }
    catch (const Velkor::CException& e)
    {
        std::fprintf(stderr, "Error: %s\n", e.GetMessage().GetString());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }
    return 0;
}
