#include "vkCore/vkDataStructures/datapack/datapackHelperConvertors.h"

#include "vkCore/vkExceptions/exception.h"

#include <vector>

namespace Velkor
{
bool CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(Containers::IColumnableContainer<XString>& columns,
                                                                 Containers::IRowableContainer<const char*>& rows,
                                                                 CDatapack& datapack, bool onlyKnownColumns,
                                                                 bool singleRowToRoot)
{
    std::vector<XString> positions;
    positions.reserve(columns.GetCount());
    for (size_t index = 0; index < columns.GetCount(); ++index)
    {
        const XString& name = columns.GetValue(index);
        if (datapack.ExistsColumn(name))
            positions.push_back(name);
        else if (onlyKnownColumns)
            positions.push_back(XString(XString::GetNullString()));
        else
        {
            datapack.DefineColumn(name, DatapackDataType::String, DatapackColumnType::Hidden);
            positions.push_back(name);
        }
    }

    const bool intoRoot = singleRowToRoot && rows.GetRowsCount() == 1;
    for (std::unique_ptr<Containers::IRowIterator<const char*>> row = rows.CreateRowIterator(); !row->IsEnd();
         row->Next())
    {
        XDatapackRow added;
        if (!intoRoot)
            added = datapack.AddRow();
        CDatapack& target = intoRoot ? datapack : *added;
        size_t position = 0;
        for (std::unique_ptr<Containers::IIterator<const char*>> cell = rows.CreateColumnIterator(*row); !cell->IsEnd();
             cell->Next(), ++position)
        {
            if (position >= positions.size())
                VK_THROW_EXCEPTION_MSG("Can't convert data to datapack, column index out of scope");
            const XString& name = positions[position];
            if (!name.IsNullOrEmpty())
                target.SetInitialValueString(name, XString(cell->GetCurrent()));
        }
    }
    return true;
}

XDatapack
CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(Containers::IColumnableContainer<XString>& columns,
                                                            Containers::IRowableContainer<const char*>& rows,
                                                            bool singleRowToRoot)
{
    XDatapack datapack = NewDatapack();
    ConvertVelkorContainerToDatapack(columns, rows, *datapack, false, singleRowToRoot);
    return datapack;
}
} // namespace Velkor
