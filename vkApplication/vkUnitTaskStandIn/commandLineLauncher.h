#pragma once

// Runs, lists or selects unit tasks from the command line (this build has none).

namespace Velkor
{
class ICommandLineParser;

namespace UnitTask
{
class CCommandLineLauncher
{
public:
    // Prints "Task tree is empty" and answers 1.
    int ExecuteByCommandLine(ICommandLineParser& parser);
};
} // namespace UnitTask
} // namespace Velkor
