#pragma once

// What a run sets right at its start, before the framework reads its arguments and environment:
// the passwords of its command line hidden from other users, and a temporary folder it can use.

#include <string>

namespace Vantor
{
namespace RunEnvironment
{
// Overwrites with 'x', in the arguments themselves, the value of every "password" key of a
// connection string (as the messages mask it, quoted values too), so that /proc/PID/cmdline and
// `ps` no longer show it to other users. The caller keeps a copy of the arguments for the run.
// Returns how many values it overwrote.
int HidePasswords(int argc, char** argv);

// Reads TMPDIR: an empty one is removed (the system's default folder is used), a relative one
// that names a folder is made absolute. Returns the text of the error line when TMPDIR names no
// folder the run can write in, else an empty text.
std::string PrepareTemporaryFolder();

// The runtime folder Qt takes for the value of XDG_RUNTIME_DIR (null: unset): an absolute path of a
// folder that this user owns with mode 0700, given as it is, or the folder a link of that path leads
// to (Qt refuses the link itself); empty for any other value, for which Qt makes a folder that
// outlives the run (the missing folder itself, or one of its own in TMPDIR).
std::string UsableRuntimeFolder(const char* path);

// The text of the error line when the current folder can't be read (it was removed), else an
// empty text: relative paths would name nothing.
std::string CheckCurrentFolder();
} // namespace RunEnvironment
} // namespace Vantor
