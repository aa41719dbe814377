#pragma once

namespace Velkor
{
// The code location of a site that writes a message or raises a failure. Does not own its
// texts: they are literals of the program or outlive every user of the record.
struct stLocationInfo
{
    const char* file;     // source path relative to the source tree, or null
    const char* function; // the compiler's full function signature, or null
    int line;             // 0 when unknown

    constexpr stLocationInfo(const char* fileName, int lineNumber, const char* functionName)
        : file(fileName), function(functionName), line(lineNumber)
    {
    }

    // A process-wide record with no file, no function and line 0.
    static const stLocationInfo& GetNullLocation();
};
} // namespace Velkor
