#pragma once

// The query texts of the model store that the build recorded from the tool's own runs
// (Logic/configurationVantor/storeTableTexts.h). The tool installs the generated texts; the
// recording build installs none and, with VANTOR_RECORD_QUERIES naming a file, appends every
// query the template converts to it.

namespace Vantor
{
void InstallStoreQueries();
} // namespace Vantor
