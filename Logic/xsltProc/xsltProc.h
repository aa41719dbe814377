#pragma once

// The command-line XSLT mode: one stylesheet applied to one XML file, the result written to a
// third file; the exit code tells what failed.

namespace Velkor
{
class CCommandLineParser;
}

namespace Logic
{
class CXsltProc
{
public:
    // Writes the command line, then Proceed.
    static int ProceedWithGfs(Velkor::CCommandLineParser& parser);
    // 0 done, 1 input XML failed, 2 stylesheet failed, 3 transformation failed or not three values.
    static int Proceed(Velkor::CCommandLineParser& parser);
    static void ShowHelp();
};
} // namespace Logic
