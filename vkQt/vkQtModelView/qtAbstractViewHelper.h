#pragma once

// Static helpers of views over the classic datapack model, directly or through its
// sort-and-filter proxy: the models behind a view, column widths from the datapack's width
// ratios, and a tree's expanded rows as a text of id values separated by ",".

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkString/vkString.h"

#include <QModelIndex>

class QAbstractItemView;
class QHeaderView;
class QTreeView;

namespace Velkor
{
namespace QtExt
{
class QDatapackModel;
class QDatapackSortFilterProxyModel;

class QAbstractViewHelper
{
public:
    // The view's model when it is a classic model, or the source of its classic proxy; null
    // otherwise.
    static QDatapackModel* GetDatapackModelFromViewAsPtr(QAbstractItemView* view);
    // The same; raises when there is none.
    static QDatapackModel& GetDatapackModelFromView(QAbstractItemView* view);
    // The view's model when it is a classic proxy; raises otherwise.
    static QDatapackSortFilterProxyModel& GetDatapackProxyModelFromView(QAbstractItemView* view);
};

class QTableViewHelper
{
public:
    // Shares the header's width less 36 pixels (20 more with reserveScrollBar) among the
    // editable and read-only columns by their positive ratios, after the fixed widths of the
    // negative ones. Nothing happens for a view without a classic model.
    static void SetProportionalColumnSizeFromModel(QAbstractItemView* view, QHeaderView* header, bool reserveScrollBar);
    // The sum of the positive ratios; the negative ones are added to fixed.
    static long GetDatapackTotalSizeRatio(CDatapack& datapack, int& fixed);
    static void SetHeaderSizeByDatapackRatio(CDatapack& datapack, QHeaderView* header, double factor);
};

class QTreeViewHelper
{
public:
    // For a view whose model is a classic model: the ids of the expanded rows, sorted and
    // unique; loading expands the rows the text names and collapses nothing.
    static XString SaveExpandStateToString(QTreeView* view, XString idColumn);
    static void LoadExpandStateToString(QTreeView* view, XString idColumn, XString state);
    // The same for a view whose model is a classic proxy; the saved ids follow the proxy's
    // persistent indexes.
    static XString SaveExpandStateToStringProxyModel(QTreeView* view, XString idColumn);
    static void LoadExpandStateToStringProxyModel(QTreeView* view, XString idColumn, XString state);
    static void LoadExpandStateHelper(QTreeView* view, QDatapackSortFilterProxyModel& proxy, QModelIndex& parent,
                                      XString idColumn, std::setEx<XString>& ids);
};
} // namespace QtExt
} // namespace Velkor
