#pragma once

// A script engine reserves a large block of address space for its compiled code when the
// process makes its first one, and ends the process when that reservation fails. NewScriptEngine
// makes an engine only where the reservation fits under the process's address-space limit
// (`ulimit -v`); where it does not, it raises an error that names the need.

#include <QScriptEngine>

#include <cstddef>
#include <memory>

namespace Velkor
{
namespace QtScript
{
// The address space the first engine of a process reserves, with room for its heap.
constexpr std::size_t kScriptEngineAddressSpace = (std::size_t(2048) + 64) * 1024 * 1024;

// Raises "The script engine needs ..." when the first engine would not fit under the limit;
// returns at once when there is no limit or an engine was made already.
void RequireScriptEngineRoom();

// A new engine, after RequireScriptEngineRoom.
std::unique_ptr<QScriptEngine> NewScriptEngine();
} // namespace QtScript
} // namespace Velkor
