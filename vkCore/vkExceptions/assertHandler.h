#pragma once

namespace Velkor
{
// Installs the assertion hook that turns a failed check into a raised
// CException naming the check ("Check failed: <name> (<file>, line: <line>)").
// A check failed inside a destructor (VK_CHECK_IN_DESTRUCTOR) or while an exception
// unwinds is written to the "error" channel instead, and the code goes on.
void InstallRaisingAssertHandler();
} // namespace Velkor
