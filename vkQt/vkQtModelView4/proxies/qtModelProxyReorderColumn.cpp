/*
 * Keeps two tables that translate column numbers between source and proxy, and uses them for
 * whatever carries a column: indexes, headers, sorting and the source's change signals. Rows are
 * never renumbered, and a proxy index carries the internal pointer of a source index, so the way
 * back to the source needs only the column translated. Both tables are filled and emptied
 * together, and whether they are empty decides between the base class's behaviour and the
 * reordered one. setSourceModel swaps part of the base class's signal handling for the slots at
 * the end, which translate parents and ranges before announcing a change.
 */
#include "vkQt/vkQtModelView4/proxies/qtModelProxyReorderColumn.h"

#include <vector>

namespace Velkor
{
namespace QtExt
{

namespace
{
// Marks a source column that is not shown, and the lack of a first visible column. Being the
// largest size_t, it cannot collide with a usable column number.
const size_t c_noColumn = static_cast<size_t>(-1);

// Narrows a table entry to the int Qt uses for columns. The marker becomes -1, a column no valid
// QModelIndex has.
int AsColumn(size_t column)
{
    return column == c_noColumn ? -1 : static_cast<int>(column);
}
} // namespace

class CQtModelProxyReorderColumnPrivate
{
public:
    explicit CQtModelProxyReorderColumnPrivate(CQtModelProxyReorderColumn* owner) : m_pOwner(owner) {}

    // Indexed by source column and as long as the highest added column plus one, with c_noColumn
    // in the gaps. After adding 4 and then 1 it holds {none, 1, none, none, 0}.
    std::vector<size_t> m_vecSourceToProxy;
    // Indexed by proxy column, in the order of adding: {4, 1} after adding 4 and then 1.
    std::vector<size_t> m_vecProxyToSource;
    CQtModelProxyReorderColumn* m_pOwner;
    // The source column added first since the last clear, equal to the first entry of
    // m_vecProxyToSource while that list is not empty.
    size_t m_nFirstVisibleColumn = c_noColumn;
};

CQtModelProxyReorderColumn::CQtModelProxyReorderColumn(QObject* parent)
    : QIdentityProxyModel(parent), d(new CQtModelProxyReorderColumnPrivate(this))
{
}

CQtModelProxyReorderColumn::~CQtModelProxyReorderColumn()
{
    delete d;
}

void CQtModelProxyReorderColumn::AddVisibleColumn(size_t sourceColumn, bool)
{
    // Slots between the old end and the new column get the marker, because the zero that resize
    // would otherwise put there means proxy column 0.
    if (sourceColumn >= d->m_vecSourceToProxy.size())
        d->m_vecSourceToProxy.resize(sourceColumn + 1, c_noColumn);
    // The size is read before the push_back, so it is the position the column is about to get. A
    // column added twice keeps both places in the proxy, but this table remembers the later one:
    // after adding 2, 5, 2, proxy columns 0 and 2 both lead to source column 2, which leads back
    // to proxy column 2.
    d->m_vecSourceToProxy[sourceColumn] = d->m_vecProxyToSource.size();
    d->m_vecProxyToSource.push_back(sourceColumn);
    if (d->m_nFirstVisibleColumn == c_noColumn)
        d->m_nFirstVisibleColumn = sourceColumn;
    RefreshProxy();
}

// The tables must be emptied together, since some methods test one and some the other to learn
// whether columns are reordered.
void CQtModelProxyReorderColumn::ClearVisibleColumns()
{
    d->m_vecSourceToProxy.clear();
    d->m_vecProxyToSource.clear();
    d->m_nFirstVisibleColumn = c_noColumn;
    RefreshProxy();
}

void CQtModelProxyReorderColumn::RefreshProxy()
{
    emit layoutChanged();
}

bool CQtModelProxyReorderColumn::IsReordered() const
{
    return !d->m_vecProxyToSource.empty();
}

// Two cases end in the marker: a source column past the end of the table and a gap inside it. With
// 4 and 1 added, source columns 7 and 0 both give it.
size_t CQtModelProxyReorderColumn::GetColumnSourceToProxyPosition(size_t sourceColumn) const
{
    if (d->m_vecSourceToProxy.empty())
        return sourceColumn;
    return sourceColumn < d->m_vecSourceToProxy.size() ? d->m_vecSourceToProxy[sourceColumn] : c_noColumn;
}

size_t CQtModelProxyReorderColumn::GetColumnProxyToSourcePosition(size_t proxyColumn) const
{
    if (d->m_vecProxyToSource.empty())
        return proxyColumn;
    return proxyColumn < d->m_vecProxyToSource.size() ? d->m_vecProxyToSource[proxyColumn] : c_noColumn;
}

// Without a list the argument comes back as it is, even when negative. With one, a negative column
// and a column past the end both give -1: for the list {4, 1}, 0 gives 4 and 2 gives -1.
int CQtModelProxyReorderColumn::mapColumnToSource(int proxyColumn) const
{
    if (d->m_vecProxyToSource.empty())
        return proxyColumn;
    if (proxyColumn < 0)
        return -1;
    return AsColumn(GetColumnProxyToSourcePosition(static_cast<size_t>(proxyColumn)));
}

int CQtModelProxyReorderColumn::mapColumnFromSource(int sourceColumn) const
{
    if (d->m_vecSourceToProxy.empty())
        return sourceColumn;
    if (sourceColumn < 0)
        return -1;
    return AsColumn(GetColumnSourceToProxyPosition(static_cast<size_t>(sourceColumn)));
}

// Moves to the first visible column within the same row and parent before translating, so the
// result does not depend on which cell was passed, even one in a hidden column. With the list {4,
// 1}, a cell in source column 0 is replaced by its sibling in column 4, which maps to proxy column
// 0. Without a list, source column 0 is used.
QModelIndex CQtModelProxyReorderColumn::mapFromSourceRowOnly(const QModelIndex& sourceIndex) const
{
    const int column = d->m_nFirstVisibleColumn == c_noColumn ? 0 : static_cast<int>(d->m_nFirstVisibleColumn);
    if (!sourceIndex.model())
        return QModelIndex();
    const QModelIndex cell =
        sourceIndex.column() == column ? sourceIndex : sourceIndex.sibling(sourceIndex.row(), column);
    return mapFromSource(cell);
}

// Column 0 is where Qt models by convention keep the children of a row, while proxy column 0 may
// show another source column: with the list {4, 1} the mapped parent lies in column 4 and is moved
// back to 0. An invalid result stands for the root as well as for a failed mapping, so callers
// must also test the proxy parent.
QModelIndex CQtModelProxyReorderColumn::SourceParent(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return QModelIndex();
    const QModelIndex source = mapToSource(parent);
    if (!source.isValid() || source.column() == 0)
        return source;
    return source.sibling(source.row(), 0);
}

// With a list set, mapFromSource would not do here: for the list {4, 0} it places source column 0
// at proxy column 1, while index() and rowCount() accept parents in proxy column 0 alone.
QModelIndex CQtModelProxyReorderColumn::ProxyParent(const QModelIndex& sourceParent) const
{
    if (!sourceParent.isValid())
        return QModelIndex();
    if (!IsReordered())
        return mapFromSource(sourceParent);
    return createIndex(sourceParent.row(), 0, sourceParent.internalPointer());
}

// Keeps the row, translates the column and asks the source for that cell, whose internal pointer
// goes into the proxy index. mapToSource later depends on that pointer. The source also does the
// range check of the row, since an invalid cell gives an invalid proxy index.
QModelIndex CQtModelProxyReorderColumn::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || !sourceModel())
        return QModelIndex();
    if (!IsReordered())
        return QIdentityProxyModel::index(row, column, parent);
    // Parents are rows: their children hang below proxy column 0, as parent() reports them.
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    const QModelIndex sourceParent = SourceParent(parent);
    // Without this test a parent that cannot be mapped would be taken for the root, and the root's
    // rows would appear as its children.
    if (parent.isValid() && !sourceParent.isValid())
        return QModelIndex();
    const int sourceColumn = mapColumnToSource(column);
    if (sourceColumn < 0)
        return QModelIndex();
    const QModelIndex source = sourceModel()->index(row, sourceColumn, sourceParent);
    return source.isValid() ? createIndex(row, column, source.internalPointer()) : QModelIndex();
}

// The source decides who the parent is. The result is in column 0 whichever proxy column the child
// is in, so the cells of a row agree on one parent that index() accepts.
QModelIndex CQtModelProxyReorderColumn::parent(const QModelIndex& child) const
{
    if (!child.isValid() || !sourceModel())
        return QModelIndex();
    if (!IsReordered())
        return QIdentityProxyModel::parent(child);
    const QModelIndex source = mapToSource(child);
    if (!source.isValid())
        return QModelIndex();
    const QModelIndex sourceParent = sourceModel()->parent(source);
    return sourceParent.isValid() ? createIndex(sourceParent.row(), 0, sourceParent.internalPointer()) : QModelIndex();
}

// Goes through parent() and index(), so that the source supplies the internal pointer of the new
// cell; the one in idx belongs to another column.
QModelIndex CQtModelProxyReorderColumn::sibling(int row, int column, const QModelIndex& idx) const
{
    if (!IsReordered())
        return QIdentityProxyModel::sibling(row, column, idx);
    if (column < 0 || static_cast<size_t>(column) >= d->m_vecProxyToSource.size())
        return QModelIndex();
    return index(row, column, idx.model() ? idx.model()->parent(idx) : QModelIndex());
}

// Follows the same rules as index(): only a parent in proxy column 0 has rows, and one that cannot
// be mapped has none rather than the root's.
int CQtModelProxyReorderColumn::rowCount(const QModelIndex& parent) const
{
    if (!sourceModel())
        return 0;
    if (!IsReordered())
        return QIdentityProxyModel::rowCount(parent);
    if (!parent.isValid())
        return sourceModel()->rowCount(QModelIndex());
    if (parent.column() != 0)
        return 0;
    const QModelIndex sourceParent = SourceParent(parent);
    return sourceParent.isValid() ? sourceModel()->rowCount(sourceParent) : 0;
}

// With a list set, the count is the same at each level of a tree and the source's own count is not
// consulted.
int CQtModelProxyReorderColumn::columnCount(const QModelIndex& parent) const
{
    if (!sourceModel())
        return 0;
    if (IsReordered())
        return static_cast<int>(d->m_vecProxyToSource.size());
    return QIdentityProxyModel::columnCount(parent);
}

// Derived from rowCount, so the two agree and a cell outside proxy column 0 reports no children.
bool CQtModelProxyReorderColumn::hasChildren(const QModelIndex& parent) const
{
    if (!sourceModel())
        return false;
    if (!IsReordered())
        return QIdentityProxyModel::hasChildren(parent);
    return rowCount(parent) > 0;
}

// Only horizontal sections are columns and need translating; vertical ones are rows. With the list
// {4, 1}, section 0 shows the header of source column 4.
QVariant CQtModelProxyReorderColumn::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical || !sourceModel())
        return QIdentityProxyModel::headerData(section, orientation, role);
    return sourceModel()->headerData(mapColumnToSource(section), Qt::Horizontal, role);
}

// The source does the sorting, under its own column number. Column -1, which Qt's sort proxy takes
// as a return to the source order, stops here even without a list.
void CQtModelProxyReorderColumn::sort(int column, Qt::SortOrder order)
{
    const int sourceColumn = mapColumnToSource(column);
    if (sourceColumn == -1 || !sourceModel())
        return;
    sourceModel()->sort(sourceColumn, order);
}

void CQtModelProxyReorderColumn::setSourceModel(QAbstractItemModel* source)
{
    // The base class knows nothing of these connections. If they stayed, the former source would
    // go on driving this proxy's slots, and setting the same source again would connect them
    // twice.
    if (QAbstractItemModel* old = sourceModel())
    {
        disconnect(old, &QAbstractItemModel::columnsAboutToBeInserted, this,
                   &CQtModelProxyReorderColumn::onColumnsAboutToBeInserted);
        disconnect(old, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                   &CQtModelProxyReorderColumn::onColumnsAboutToBeRemoved);
        disconnect(old, &QAbstractItemModel::dataChanged, this, &CQtModelProxyReorderColumn::onSourceDataChanged);
        disconnect(old, &QAbstractItemModel::headerDataChanged, this,
                   &CQtModelProxyReorderColumn::onSourceHeaderDataChanged);
        disconnect(old, &QAbstractItemModel::rowsAboutToBeInserted, this,
                   &CQtModelProxyReorderColumn::onSourceRowsAboutToBeInserted);
        disconnect(old, &QAbstractItemModel::rowsInserted, this, &CQtModelProxyReorderColumn::onSourceRowsInserted);
        disconnect(old, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                   &CQtModelProxyReorderColumn::onSourceRowsAboutToBeRemoved);
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, &CQtModelProxyReorderColumn::onSourceRowsRemoved);
        disconnect(old, &QAbstractItemModel::rowsAboutToBeMoved, this,
                   &CQtModelProxyReorderColumn::onSourceRowsAboutToBeMoved);
        disconnect(old, &QAbstractItemModel::rowsMoved, this, &CQtModelProxyReorderColumn::onSourceRowsMoved);
    }
    // Has to come before the disconnects below, as this call makes the base class's connections
    // that they take away.
    QIdentityProxyModel::setSourceModel(source);
    if (!source)
        return;
    // Column insertions and removals of the source reach no one through it: the visible columns
    // change only through AddVisibleColumn and ClearVisibleColumns.
    disconnect(source, &QAbstractItemModel::columnsAboutToBeInserted, nullptr, nullptr);
    // With a null receiver the disconnect covers whoever is connected at this moment, not this
    // proxy alone. Objects that connect later do get the signal.
    disconnect(source, &QAbstractItemModel::columnsAboutToBeRemoved, nullptr, nullptr);
    disconnect(source, &QAbstractItemModel::columnsInserted, nullptr, nullptr);
    disconnect(source, &QAbstractItemModel::columnsRemoved, nullptr, nullptr);
    // Cell, header and row changes are passed on by the slots below, which map a reordered row
    // to the whole proxy row and a parent to proxy column 0.
    disconnect(source, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this,
               SLOT(_q_sourceDataChanged(QModelIndex, QModelIndex, QVector<int>)));
    // The base class's slots are private, so they are named as strings instead of member pointers.
    // If they stayed connected they would run beside the slots of this class, and each row change
    // would be begun and ended twice.
    disconnect(source, SIGNAL(headerDataChanged(Qt::Orientation, int, int)), this,
               SLOT(_q_sourceHeaderDataChanged(Qt::Orientation, int, int)));
    disconnect(source, SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsAboutToBeInserted(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsInserted(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsInserted(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsAboutToBeRemoved(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsRemoved(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsAboutToBeMoved(QModelIndex, int, int, QModelIndex, int)), this,
               SLOT(_q_sourceRowsAboutToBeMoved(QModelIndex, int, int, QModelIndex, int)));
    disconnect(source, SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int)), this,
               SLOT(_q_sourceRowsMoved(QModelIndex, int, int, QModelIndex, int)));
    // Signals not listed here, such as modelReset, remain with the base class's connections.
    connect(source, &QAbstractItemModel::dataChanged, this, &CQtModelProxyReorderColumn::onSourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this,
            &CQtModelProxyReorderColumn::onSourceHeaderDataChanged);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &CQtModelProxyReorderColumn::onSourceRowsAboutToBeInserted);
    connect(source, &QAbstractItemModel::rowsInserted, this, &CQtModelProxyReorderColumn::onSourceRowsInserted);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CQtModelProxyReorderColumn::onSourceRowsAboutToBeRemoved);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &CQtModelProxyReorderColumn::onSourceRowsRemoved);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &CQtModelProxyReorderColumn::onSourceRowsAboutToBeMoved);
    connect(source, &QAbstractItemModel::rowsMoved, this, &CQtModelProxyReorderColumn::onSourceRowsMoved);
}

// The base class carries row, column and pointer over to the source as they are, so the index is
// rebuilt with the source column first. With the list {4, 1}, proxy cell (3, 0) becomes source
// cell (3, 4).
QModelIndex CQtModelProxyReorderColumn::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    const int sourceColumn = mapColumnToSource(proxyIndex.column());
    if (sourceColumn < 0)
        return QModelIndex();
    return QIdentityProxyModel::mapToSource(createIndex(proxyIndex.row(), sourceColumn, proxyIndex.internalPointer()));
}

QModelIndex CQtModelProxyReorderColumn::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    int column = sourceIndex.column();
    if (!d->m_vecSourceToProxy.empty())
    {
        const size_t proxy = GetColumnSourceToProxyPosition(static_cast<size_t>(column));
        // A hidden column still yields its row, at proxy column 0, where mapColumnFromSource gives
        // -1. The way back then ends in another column: with the list {4, 1}, source column 3
        // becomes proxy column 0, which maps to source column 4.
        column = proxy == c_noColumn ? 0 : static_cast<int>(proxy);
    }
    return createIndex(sourceIndex.row(), column, sourceIndex.internalPointer());
}

void CQtModelProxyReorderColumn::onColumnsAboutToBeInserted(const QModelIndex&, int, int) {}

void CQtModelProxyReorderColumn::onColumnsAboutToBeRemoved(const QModelIndex&, int, int) {}

void CQtModelProxyReorderColumn::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                     const QVector<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    if (!IsReordered())
    {
        emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
        return;
    }
    // Any order of the shown columns: the changed rows are given whole.
    const int last = static_cast<int>(d->m_vecProxyToSource.size()) - 1;
    // Translating the two corners could turn them round: with the list {4, 1}, a change of source
    // columns 1 to 4 would run from proxy column 1 to 0. A change in hidden columns alone is
    // announced as well.
    emit dataChanged(createIndex(topLeft.row(), 0, topLeft.internalPointer()),
                     createIndex(bottomRight.row(), last, bottomRight.internalPointer()), roles);
}

void CQtModelProxyReorderColumn::onSourceHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation == Qt::Vertical || !IsReordered())
    {
        emit headerDataChanged(orientation, first, last);
        return;
    }
    // One range from the lowest to the highest affected section is announced, including unaffected
    // ones between them. With the list {4, 1, 7, 2}, a change of source columns 1 to 2 gives
    // sections 1 to 3. If none of the changed columns is shown, nothing is emitted.
    int from = -1;
    int to = -1;
    for (size_t i = 0; i < d->m_vecProxyToSource.size(); ++i)
    {
        const int source = AsColumn(d->m_vecProxyToSource[i]);
        if (source < first || source > last)
            continue;
        if (from < 0)
            from = static_cast<int>(i);
        to = static_cast<int>(i);
    }
    if (from >= 0)
        emit headerDataChanged(orientation, from, to);
}

// The row slots follow the source's own pairs of signals, so views hear of a change before it
// happens and again after it. Row numbers are equal on both sides; only the parent is translated.
void CQtModelProxyReorderColumn::onSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    beginInsertRows(ProxyParent(parent), first, last);
}

// The arguments are not needed, because the model keeps the range given to beginInsertRows until
// this call.
void CQtModelProxyReorderColumn::onSourceRowsInserted(const QModelIndex&, int, int)
{
    endInsertRows();
}

void CQtModelProxyReorderColumn::onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    beginRemoveRows(ProxyParent(parent), first, last);
}

void CQtModelProxyReorderColumn::onSourceRowsRemoved(const QModelIndex&, int, int)
{
    endRemoveRows();
}

// The target row keeps its meaning: the block goes before that row, counted before the move, which
// is also what beginMoveRows expects.
void CQtModelProxyReorderColumn::onSourceRowsAboutToBeMoved(const QModelIndex& parent, int first, int last,
                                                            const QModelIndex& destination, int row)
{
    beginMoveRows(ProxyParent(parent), first, last, ProxyParent(destination), row);
}

void CQtModelProxyReorderColumn::onSourceRowsMoved(const QModelIndex&, int, int, const QModelIndex&, int)
{
    endMoveRows();
}

} // namespace QtExt
} // namespace Velkor
