#pragma once

// Query results (column names and rows of text cells, as the database layer hands them out)
// turned into datapack rows.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"

namespace Velkor
{
class CDatapackHelperConvertors
{
public:
    // Every row becomes a numbered row of the datapack, or the datapack itself when
    // singleRowToRoot is set and there is exactly one row. Cells are set as initial values, so
    // nothing converted counts as modified. A result column the datapack lacks is dropped with
    // onlyKnownColumns, else defined as a hidden text column. A row with more cells than the
    // result has columns raises; the rows before it stay converted.
    static bool ConvertVelkorContainerToDatapack(Containers::IColumnableContainer<XString>& columns,
                                                 Containers::IRowableContainer<const char*>& rows, CDatapack& datapack,
                                                 bool onlyKnownColumns, bool singleRowToRoot);
    // The same into a new datapack, every result column kept.
    static XDatapack ConvertVelkorContainerToDatapack(Containers::IColumnableContainer<XString>& columns,
                                                      Containers::IRowableContainer<const char*>& rows,
                                                      bool singleRowToRoot);
};
} // namespace Velkor
