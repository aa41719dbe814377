#pragma once

// The files a run reads as its input (a project file, its module files, scanned sources, a
// database file): no file the run writes may be one of them.

#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace Velkor
{

class CRunInputs
{
public:
    // Records an existing file as an input of this run (a missing one is not recorded).
    static void Register(const CFilePath& path);
    // Whether the path, links followed, is a recorded input: the same file (device and inode,
    // so hard links count) or, for a path that does not exist, never.
    static bool IsInput(const CFilePath& path);
    // Raises "The output file [%ts] is an input of this run" when IsInput holds.
    static void RequireNotInput(const CFilePath& output);
    // Forgets every recorded input.
    static void Clear();

    CRunInputs() = delete;
};

} // namespace Velkor
