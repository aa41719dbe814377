#pragma once

// The model classes' hooks (EditorBase/OrmModel/Behaviors/modelHooks.h) over the namespace rules
// and the undo/redo log.

namespace Logic
{
// Installs them, once for the process: the tool's start-up and the test start-up of every
// program whose model objects keep their namespaces or record undo steps call it.
void InstallModelHooks();
} // namespace Logic
