#pragma once

#include "vkLibraries/vkOrm/vql/vqlSelect.h"
#include "vkLibraries/vkOrm/vql/vqlTables.h"

#include <string>

namespace VqlTest
{
    // The compact XML form without the variables' values.
    inline std::string Xml(const Velkor::Metadata::BaseObject& tree, bool showValues = false)
    {
        return tree.ShowAsString(Velkor::Metadata::ShowAsXml, true, showValues).GetString();
    }

    inline std::string Prefix(const Velkor::Metadata::BaseObject& tree, bool showValues = false)
    {
        return tree.ShowAsString(Velkor::Metadata::ShowAsStringPrefix, false, showValues).GetString();
    }
}
