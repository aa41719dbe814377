#pragma once

// Snappy compression of strings, and extraction and creation of zip archives.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"
#include "vkCore/vkString/SmartString/SmartString.h"

namespace Velkor
{

class CCompressionHelper
{
public:
    // Raw snappy blocks (no framing); the block starts with the uncompressed length.
    static XString CompressViaSnappy(const XString& data);
    // Raises "Invalid compression string" for anything that is not a valid block.
    static XString DecompressViaSnappy(const XString& data);

    // Extracts every entry below folder, creating the folders each needs.
    // Entries that cannot be written are listed in failed (when given) and
    // make the result false; the other entries are still extracted.
    static bool ExtractZipArchive(vkPath archive, vkPath folder, TlistPaths* extracted, TlistPaths* failed = nullptr);
    // Extracts folders, files and symbolic links below folder. A symbolic link
    // whose target lies outside folder is refused with an exception.
    static bool ExtractZipArchiveEx(vkPath archive, vkPath folder, TlistPaths* extracted);

    // Writes a new archive (through a temporary file renamed over the old one)
    // holding files, named relative to baseFolder; false when it cannot be written.
    static bool CompressFilesToZipArchive(vkPath archive, TlistPaths& files, vkPath baseFolder);
    static bool CompressDirectoryToZipArchive(vkPath archive, vkPath folder);

    CCompressionHelper() = delete;
};

} // namespace Velkor
