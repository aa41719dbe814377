#pragma once

namespace Velkor
{
    // Installs the assertion hook that turns a failed check into a raised
    // CException naming the check ("Check failed: <name> (<file>, line: <line>)").
    void InstallRaisingAssertHandler();
}
