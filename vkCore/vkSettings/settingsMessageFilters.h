#pragma once

namespace Velkor
{
// Lets the message center's settings filters answer by the program-wide settings object.
// Called once from start-up, after the settings storages are attached.
void RegisterSettingsForMessageFilters();
} // namespace Velkor
