#include "vkCore/vkDataStructures/datapack/datapackHelperCheckedItems.h"

namespace Velkor
{
namespace
{
bool IsChecked(CDatapack& row, const XString& checkColumn)
{
    return row.GetValue(checkColumn).AsBool(false);
}

template <class TVisit>
void ForEachRow(CDatapack& datapack, TVisit visit)
{
    boost::shared_ptr<CDatapackRowIterator> rows = datapack.GetRowIterator(false);
    while (rows->HasNextRow())
        visit(*rows->GetNextRow());
}
} // namespace

std::setEx<XString> CDatapackHelperCheckedItems::GetSetOfValuesFromDatapack(CDatapack& datapack, XString column)
{
    std::setEx<XString> values;
    ForEachRow(datapack, [&](CDatapack& row) { values.insert(row.GetValue(column)); });
    return values;
}

bool CDatapackHelperCheckedItems::SetCheckedItemsFromSet(CDatapack& datapack, XString column,
                                                         const std::setEx<XString>& values)
{
    datapack.Clear(false);
    for (const XString& value : values)
        if (!value.IsNullOrEmpty())
            datapack.AddRow()->SetValueString(column, value);
    return true;
}

void CDatapackHelperCheckedItems::SetCheckedItemsFromDatapack(CDatapack& datapack, XString valueColumn,
                                                              XString checkColumn, CDatapack& chosen,
                                                              XString chosenColumn)
{
    const std::setEx<XString> chosenValues = GetSetOfValuesFromDatapack(chosen, chosenColumn);
    ForEachRow(datapack, [&](CDatapack& row) {
        const bool checked = chosenValues.count(row.GetValue(valueColumn)) != 0;
        row.SetValueString(checkColumn, XString(checked ? "true" : "false"));
    });
}

void CDatapackHelperCheckedItems::GetCheckedItemsToDatapack(CDatapack& datapack, XString valueColumn,
                                                            XString checkColumn, CDatapack& chosen,
                                                            XString chosenColumn)
{
    chosen.Clear(false);
    ForEachRow(datapack, [&](CDatapack& row) {
        if (IsChecked(row, checkColumn))
            chosen.AddRow()->SetValueString(chosenColumn, row.GetValue(valueColumn));
    });
}

std::setEx<XString> CDatapackHelperCheckedItems::GetCheckedItemsToSet(CDatapack& datapack, XString valueColumn,
                                                                      XString checkColumn)
{
    std::setEx<XString> values;
    ForEachRow(datapack, [&](CDatapack& row) {
        if (IsChecked(row, checkColumn))
            values.insert(row.GetValue(valueColumn));
    });
    return values;
}

std::setEx<XString> CDatapackHelperCheckedItems::GetCheckedItemsToSet(CDatapack& datapack, XString keyColumn,
                                                                      XString valueColumn, CDatapack& chosen,
                                                                      XString chosenColumn)
{
    const std::setEx<XString> keys = GetSetOfValuesFromDatapack(chosen, chosenColumn);
    std::setEx<XString> values;
    ForEachRow(datapack, [&](CDatapack& row) {
        if (keys.count(row.GetValue(keyColumn)) != 0)
            values.insert(row.GetValue(valueColumn));
    });
    return values;
}
} // namespace Velkor
