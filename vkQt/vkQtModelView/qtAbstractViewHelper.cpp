/*
 * Finds the datapack model behind a Qt view, sizes header columns from the datapack's column
 * records, and saves and restores which tree rows are expanded. Column sizing works in two passes
 * over the same records: the first sums the ratios and takes fixed widths off the free space, the
 * second applies the resulting factor. Expand states are comma-separated lists of row ids. They
 * come in two pairs of methods, one for a view directly on the datapack model and one for a view
 * on the sort and filter proxy.
 */
#include "vkQt/vkQtModelView/qtAbstractViewHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkQt/vkQtModelView/qtDatapackModel.h"
#include "vkQt/vkQtModelView/qtDatapackSortFilterProxyModel.h"
#include "vkQt/vkQtModelView/textHelpers.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTreeView>

#include <typeinfo>

namespace Velkor
{
namespace QtExt
{
namespace
{
// The structure record of a datapack column, null for a column without one.
const CDatapackColumnStructureSettings* ColumnStructure(const CDatapack& datapack, size_t column)
{
    const size_t count = datapack.GetColumnStructuresCount();
    // Tries the record at the column's own position first and searches the rest if that one
    // belongs to another column. With records for columns 0 and 2, column 2 is found by the search
    // and column 1 gives null. The pointer refers into the datapack, so it must not outlive the
    // record.
    if (column < count && datapack.GetColumnStructure(column).m_columnIndex == column)
        return &datapack.GetColumnStructure(column);
    for (size_t i = 0; i < count; ++i)
        if (datapack.GetColumnStructure(i).m_columnIndex == column)
            return &datapack.GetColumnStructure(i);
    return nullptr;
}

// The records of the editable and read-only columns, in column order.
std::vector<const CDatapackColumnStructureSettings*> SizedColumns(const CDatapack& datapack)
{
    std::vector<const CDatapackColumnStructureSettings*> columns;
    for (size_t c = 0; c < datapack.GetColumnsCount(); ++c)
    {
        const CDatapackColumnStructureSettings* structure = ColumnStructure(datapack, c);
        if (structure && (structure->m_columnType == DatapackColumnType::Editable ||
                          structure->m_columnType == DatapackColumnType::ReadOnly))
            columns.push_back(structure);
    }
    return columns;
}

// Splits at each comma with no escaping, so an id that contains a comma does not survive saving
// and loading. Repeated ids collapse into one.
std::setEx<XString> SplitIds(const XString& state)
{
    const CStringTokenizer tokenizer(state.GetString(), ",", nullptr, true);
    std::setEx<XString> ids;
    for (size_t i = 0; i < tokenizer.GetItemsCount(); ++i)
        ids.insert(tokenizer.GetItem(i));
    return ids;
}
} // namespace

// Looks through one proxy layer at most: a proxy on top of another proxy gives null, as does a
// view without a model.
QDatapackModel* QAbstractViewHelper::GetDatapackModelFromViewAsPtr(QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    if (QDatapackModel* datapackModel = dynamic_cast<QDatapackModel*>(model))
        return datapackModel;
    if (QDatapackSortFilterProxyModel* proxy = dynamic_cast<QDatapackSortFilterProxyModel*>(model))
        return dynamic_cast<QDatapackModel*>(proxy->sourceModel());
    return nullptr;
}

QDatapackModel& QAbstractViewHelper::GetDatapackModelFromView(QAbstractItemView* view)
{
    QDatapackModel* model = GetDatapackModelFromViewAsPtr(view);
    if (!model)
        VK_THROW_EXCEPTION_MSG("Can't get DatapackModel from view [%s]", typeid(*view).name());
    return *model;
}

// Needs the proxy to be the view's own model; a view directly on the datapack model raises here.
QDatapackSortFilterProxyModel& QAbstractViewHelper::GetDatapackProxyModelFromView(QAbstractItemView* view)
{
    QDatapackSortFilterProxyModel* proxy = dynamic_cast<QDatapackSortFilterProxyModel*>(view->model());
    if (!proxy)
        VK_THROW_EXCEPTION_MSG("Can't get QDatapackSortFilterProxyModel from view [%s]", typeid(*view).name());
    return *proxy;
}

void QTableViewHelper::SetProportionalColumnSizeFromModel(QAbstractItemView* view, QHeaderView* header,
                                                          bool reserveScrollBar)
{
    QDatapackModel* model = QAbstractViewHelper::GetDatapackModelFromViewAsPtr(view);
    if (!model)
        return;
    CDatapack& datapack = model->GetDatapack();
    // Starts as the header width less the reserves; the next call lowers it further by the fixed
    // widths, so the division must come after it. For free = 600 and widths 1, 3 and -100 the
    // ratios sum to 4, free drops to 500 and the factor is 125, which gives sections of 125, 375
    // and 100 pixels.
    int free = header->width() - 36 - (reserveScrollBar ? 20 : 0);
    const long ratios = GetDatapackTotalSizeRatio(datapack, free);
    // Without any positive width the ratio sum is 0. The division is done in double and does not
    // trap, and the factor goes unused, as it applies to positive widths alone.
    SetHeaderSizeByDatapackRatio(datapack, header, static_cast<double>(free) / static_cast<double>(ratios));
}

// Positive widths are shares and are summed; negative ones are pixel counts, and adding them to
// fixed reduces the caller's free space. A width of 0 counts for neither.
long QTableViewHelper::GetDatapackTotalSizeRatio(CDatapack& datapack, int& fixed)
{
    long ratios = 0;
    for (const CDatapackColumnStructureSettings* structure : SizedColumns(datapack))
    {
        if (structure->m_width > 0)
            ratios += structure->m_width;
        else if (structure->m_width < 0)
            fixed += structure->m_width;
    }
    return ratios;
}

void QTableViewHelper::SetHeaderSizeByDatapackRatio(CDatapack& datapack, QHeaderView* header, double factor)
{
    for (const CDatapackColumnStructureSettings* structure : SizedColumns(datapack))
    {
        const int section = static_cast<int>(structure->m_visualIndex);
        const int ratio = structure->m_width;
        if (ratio == 0)
        {
            header->setSectionResizeMode(section, QHeaderView::Stretch);
            continue;
        }
        // Rounds down, so the sections together can fall short of the free space by a few pixels.
        // A negative width is used as plain pixels.
        header->resizeSection(section, ratio > 0 ? static_cast<int>(ratio * factor) : -ratio);
        // In Stretch mode the header sets the size itself; the width from above holds for
        // Interactive sections, which the user can still drag.
        header->setSectionResizeMode(section, structure->m_stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
}

// The indexes come from the datapack model itself, so the view has to show that model directly; a
// view on the proxy needs the ProxyModel variant.
XString QTreeViewHelper::SaveExpandStateToString(QTreeView* view, XString idColumn)
{
    QDatapackModel& model = QAbstractViewHelper::GetDatapackModelFromView(view);
    std::setEx<XString> ids;
    auto iterator = model.getRowIterator(true);
    while (iterator->HasNextRow())
    {
        // Moves the iterator on, so it must come before GetCurrentIteratorRow, which then gives
        // the row of this index.
        const QModelIndex index = iterator->GetNextRowIndex();
        if (view->isExpanded(index))
            ids.insert(iterator->GetCurrentIteratorRow()->GetValue(idColumn));
    }
    return String::JoinRange(ids.begin(), ids.end(), ",", "");
}

void QTreeViewHelper::LoadExpandStateToString(QTreeView* view, XString idColumn, XString state)
{
    const std::setEx<XString> ids = SplitIds(state);
    QDatapackModel& model = QAbstractViewHelper::GetDatapackModelFromView(view);
    auto iterator = model.getRowIterator(true);
    while (iterator->HasNextRow())
    {
        const QModelIndex index = iterator->GetNextRowIndex();
        // Rows are expanded but not collapsed: those missing from the state stay as they are, and
        // ids without a row are ignored.
        if (ids.count(iterator->GetCurrentIteratorRow()->GetValue(idColumn)))
            view->expand(index);
    }
}

XString QTreeViewHelper::SaveExpandStateToStringProxyModel(QTreeView* view, XString idColumn)
{
    QDatapackSortFilterProxyModel& proxy = QAbstractViewHelper::GetDatapackProxyModelFromView(view);
    XString state;
    // The tree view keeps its expanded rows as persistent indexes, so this list covers them
    // without a walk through the whole tree. It can hold other indexes too, such as selected ones,
    // hence the check below.
    for (const QModelIndex& index : proxy.persistentIndexList())
    {
        if (!view->isExpanded(index))
            continue;
        CDatapack* row = proxy.GetDatapackRowByIndex(index, false);
        if (!row)
            continue;
        if (!state.IsEmpty())
            state += XString(",");
        state += row->GetValue(idColumn);
    }
    return state;
}

void QTreeViewHelper::LoadExpandStateToStringProxyModel(QTreeView* view, XString idColumn, XString state)
{
    std::setEx<XString> ids = SplitIds(state);
    QDatapackSortFilterProxyModel& proxy = QAbstractViewHelper::GetDatapackProxyModelFromView(view);
    // An invalid index stands for the top level. It is a named variable because the helper takes
    // its parent by non-const reference.
    QModelIndex root;
    LoadExpandStateHelper(view, proxy, root, idColumn, ids);
}

// Walks the proxy's rows depth first, so rows that the filter hides are not reached and their ids
// have no effect.
void QTreeViewHelper::LoadExpandStateHelper(QTreeView* view, QDatapackSortFilterProxyModel& proxy, QModelIndex& parent,
                                            XString idColumn, std::setEx<XString>& ids)
{
    const int rows = proxy.rowCount(parent);
    for (int r = 0; r < rows; ++r)
    {
        QModelIndex index = proxy.index(r, 0, parent);
        CDatapack* row = proxy.GetDatapackRowByIndex(index, false);
        if (row && ids.count(row->GetValue(idColumn)))
            view->expand(index);
        // Goes down whether or not the row itself was expanded, so an expanded row below a
        // collapsed parent is restored as well.
        if (proxy.hasChildren(index))
            LoadExpandStateHelper(view, proxy, index, idColumn, ids);
    }
}
} // namespace QtExt
} // namespace Velkor
