#pragma once

// The sort-and-filter stage of the datapack model chain: rows pass the tree of column filters,
// and are ordered by the display texts of one column, as numbers, with case or without.

#include "vkQt/vkQtModelView4/proxies/columnFilters.h"

#include <QSortFilterProxyModel>

#include <cstddef>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxySortFilterPrivate;

// The order of two texts: as leading integers, byte by byte with case, or without case.
bool DatapackTextLess(const XString& left, const XString& right, bool numeric, bool caseSensitive);

class CQtModelProxySortFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CQtModelProxySortFilter(QObject* parent = nullptr);
    ~CQtModelProxySortFilter() override;

    void RefreshProxy();
    stFilterGroup& GetFilters();
    // A fixed sort column (-1: the column the view sorts by); manual keeps the order when the
    // source changes, automatic re-sorts.
    void SetupSortOrderColumnManual(size_t column, bool numeric, bool caseSensitive);
    void SetupSortOrderColumnAutomatic(size_t column, bool numeric, bool caseSensitive);
    void ClearSortOrder();
    void SortNow();

    void setSourceModel(QAbstractItemModel* sourceModel) override;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void SetupSortOrderColumn(size_t column, bool numeric, bool caseSensitive, bool automatic);

    CQtModelProxySortFilterPrivate* d;
};

} // namespace QtExt
} // namespace Velkor
