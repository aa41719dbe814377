/*
 * Holds the filter tree and the sort settings, and answers the two questions QSortFilterProxyModel
 * asks: whether a source row is kept, and which of two rows comes first. Editing the tree through
 * GetFilters does not filter again by itself; RefreshProxy does that. The sort setup methods take
 * effect at once by sorting on proxy column 0, for which the comparison substitutes the configured
 * column.
 */
#include "vkQt/vkQtModelView4/proxies/qtModelProxySortFilter.h"

namespace Velkor
{
namespace QtExt
{

class CQtModelProxySortFilterPrivate
{
public:
    explicit CQtModelProxySortFilterPrivate(CQtModelProxySortFilter* owner) : m_pOwner(owner) {}

    stFilterGroup m_Filters{FilterOperatorAnd};
    size_t m_nSortOrderColumn = static_cast<size_t>(-1);
    bool m_bSortNumeric = false;
    bool m_bSortCaseSensitive = true;
    CQtModelProxySortFilter* m_pOwner;
    QMetaObject::Connection m_columnsInserted;
};

namespace
{
// The sibling lies in the same row under the same parent, so this works at each level of a tree.
XString CellText(const QModelIndex& index, int column)
{
    const QModelIndex cell = index.model() ? index.sibling(index.row(), column) : QModelIndex();
    return XString::FromQString(cell.data(Qt::DisplayRole).toString());
}
} // namespace

// The numeric flag is decided first, and caseSensitive is not read then. As numbers 9 comes before
// 10; as text "10" comes before "9". Equal numbers give false both ways round, as a strict order
// requires.
bool DatapackTextLess(const XString& left, const XString& right, bool numeric, bool caseSensitive)
{
    if (numeric)
        return static_cast<int64_t>(left.AsLong(false)) < static_cast<int64_t>(right.AsLong(false));
    const char* l = left.GetString();
    const char* r = right.GetString();
    if (caseSensitive)
    {
        // The same text block is not less than itself.
        return l != r && String::CompareSignedText(l, r) < 0;
    }
    return String::string_trait<char>::Compare(l, r, false) < 0;
}

CQtModelProxySortFilter::CQtModelProxySortFilter(QObject* parent)
    : QSortFilterProxyModel(parent), d(new CQtModelProxySortFilterPrivate(this))
{
}

CQtModelProxySortFilter::~CQtModelProxySortFilter()
{
    delete d;
}

void CQtModelProxySortFilter::setSourceModel(QAbstractItemModel* model)
{
    // Dropped first so that the former model can no longer trigger invalidate(). On the first call
    // the handle is empty and this does nothing.
    QObject::disconnect(d->m_columnsInserted);
    // The base class connects its own column handling here, ahead of the lambda below. Qt calls
    // slots in the order of connection, so the new column is already taken in when invalidate()
    // runs.
    QSortFilterProxyModel::setSourceModel(model);
    // The datapack model announces a new column under the root alone, though every row of a
    // tree gains it: once the root's columns are in place, the child rows' mappings are built
    // again.
    if (model)
        d->m_columnsInserted =
            connect(model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex& parent, int, int) {
                if (!parent.isValid())
                    invalidate();
            });
}

void CQtModelProxySortFilter::RefreshProxy()
{
    invalidateFilter();
}

stFilterGroup& CQtModelProxySortFilter::GetFilters()
{
    return d->m_Filters;
}

void CQtModelProxySortFilter::SetupSortOrderColumnManual(size_t column, bool numeric, bool caseSensitive)
{
    SetupSortOrderColumn(column, numeric, caseSensitive, false);
}

void CQtModelProxySortFilter::SetupSortOrderColumnAutomatic(size_t column, bool numeric, bool caseSensitive)
{
    SetupSortOrderColumn(column, numeric, caseSensitive, true);
}

// The explicit sort orders the rows once in either mode. With automatic false, later source
// changes leave that order alone until SortNow.
void CQtModelProxySortFilter::SetupSortOrderColumn(size_t column, bool numeric, bool caseSensitive, bool automatic)
{
    d->m_nSortOrderColumn = column;
    d->m_bSortNumeric = numeric;
    d->m_bSortCaseSensitive = caseSensitive;
    setDynamicSortFilter(automatic);
    sort(0, Qt::AscendingOrder);
}

// This does not restore the source's order: with no fixed column and sort(0), lessThan compares
// the texts of source column 0, without case.
void CQtModelProxySortFilter::ClearSortOrder()
{
    d->m_nSortOrderColumn = static_cast<size_t>(-1);
    d->m_bSortNumeric = false;
    d->m_bSortCaseSensitive = false;
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void CQtModelProxySortFilter::SortNow()
{
    sort(0, Qt::AscendingOrder);
}

bool CQtModelProxySortFilter::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (!d->m_Filters.HasAnyFilter() || !sourceModel())
        return true;
    return d->m_Filters.TestFilters(*sourceModel(), source_parent, static_cast<size_t>(source_row));
}

bool CQtModelProxySortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Both indexes belong to the source model, so the fixed column is a source column number too.
    const int column =
        d->m_nSortOrderColumn != static_cast<size_t>(-1) ? static_cast<int>(d->m_nSortOrderColumn) : left.column();
    return DatapackTextLess(CellText(left, column), CellText(right, column), d->m_bSortNumeric,
                            d->m_bSortCaseSensitive);
}

} // namespace QtExt
} // namespace Velkor
