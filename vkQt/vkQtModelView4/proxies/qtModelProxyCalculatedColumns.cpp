#include "vkQt/vkQtModelView4/proxies/qtModelProxyCalculatedColumns.h"

#include <QItemSelection>

#include <map>
#include <tuple>
#include <vector>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxyCalculatedColumnsPrivate
{
public:
    struct stColumn
    {
        QString caption;
        boost::shared_ptr<DynamicColumns::ICalculatedColumnBase> definition;
    };
    // Row, column, role and the index's internal pointer (the row datapack of a tree's row),
    // so that rows of the same number under different parents keep their own values.
    typedef std::tuple<unsigned long, unsigned long, int, quintptr> TKey;

    explicit CQtModelProxyCalculatedColumnsPrivate(CQtModelProxyCalculatedColumns* owner) : q(owner) {}

    CQtModelProxyCalculatedColumns* q;
    std::vector<stColumn> columns;
    std::map<TKey, QVariant> cache;
    QVector<QPersistentModelIndex> layoutSourceIndexes;
    QVector<int> layoutColumns;
    QList<QModelIndex> layoutProxyIndexes;
};

CQtModelProxyCalculatedColumns::CQtModelProxyCalculatedColumns(QObject* parent)
    : QIdentityProxyModel(parent), d(new CQtModelProxyCalculatedColumnsPrivate(this))
{
}

CQtModelProxyCalculatedColumns::~CQtModelProxyCalculatedColumns()
{
    delete d;
}

void CQtModelProxyCalculatedColumns::AddCalculatedColumn(
    unsigned long position, String::CSmartString caption,
    boost::shared_ptr<DynamicColumns::ICalculatedColumnBase> definition)
{
    if (position >= d->columns.size())
        d->columns.resize(position + 1);
    d->columns[position].caption = caption.AsQString(true);
    d->columns[position].definition = definition;
}

void CQtModelProxyCalculatedColumns::RefreshProxy() {}

bool CQtModelProxyCalculatedColumns::IsCalculated(int column) const
{
    return column >= 0 && static_cast<size_t>(column) < d->columns.size() &&
           d->columns[static_cast<size_t>(column)].definition;
}

int CQtModelProxyCalculatedColumns::SourceColumnCount() const
{
    return sourceModel() ? sourceModel()->columnCount(QModelIndex()) : 0;
}

void CQtModelProxyCalculatedColumns::setSourceModel(QAbstractItemModel* source)
{
    if (QAbstractItemModel* old = sourceModel())
    {
        disconnect(old, &QAbstractItemModel::layoutAboutToBeChanged, this,
                   &CQtModelProxyCalculatedColumns::onSourceLayoutAboutToBeChanged);
        disconnect(old, &QAbstractItemModel::layoutChanged, this,
                   &CQtModelProxyCalculatedColumns::onSourceLayoutChanged);
        disconnect(old, &QAbstractItemModel::dataChanged, this, &CQtModelProxyCalculatedColumns::onSourceDataChanged);
        disconnect(old, &QAbstractItemModel::modelReset, this, &CQtModelProxyCalculatedColumns::onModelReset);
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, &CQtModelProxyCalculatedColumns::onModelRowsRemoved);
        disconnect(old, &QAbstractItemModel::rowsInserted, this, &CQtModelProxyCalculatedColumns::onModelRowsInserted);
    }
    QIdentityProxyModel::setSourceModel(source);
    if (!source)
        return;
    // The two layout slots below are the only handling of the source's layout changes: the
    // identity base's own handling would remap the persistent indexes before them.
    disconnect(
        source, SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)),
        this,
        SLOT(_q_sourceLayoutAboutToBeChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)));
    disconnect(source, SIGNAL(layoutChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)), this,
               SLOT(_q_sourceLayoutChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)));
    disconnect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
               &CQtModelProxyCalculatedColumns::onSourceLayoutAboutToBeChanged);
    disconnect(source, &QAbstractItemModel::layoutChanged, this,
               &CQtModelProxyCalculatedColumns::onSourceLayoutChanged);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &CQtModelProxyCalculatedColumns::onSourceLayoutAboutToBeChanged);
    connect(source, &QAbstractItemModel::layoutChanged, this, &CQtModelProxyCalculatedColumns::onSourceLayoutChanged);
    connect(source, &QAbstractItemModel::dataChanged, this, &CQtModelProxyCalculatedColumns::onSourceDataChanged);
    connect(source, &QAbstractItemModel::modelReset, this, &CQtModelProxyCalculatedColumns::onModelReset);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &CQtModelProxyCalculatedColumns::onModelRowsRemoved);
    connect(source, &QAbstractItemModel::rowsInserted, this, &CQtModelProxyCalculatedColumns::onModelRowsInserted);
}

QModelIndex CQtModelProxyCalculatedColumns::index(int row, int column, const QModelIndex& parent) const
{
    if (IsCalculated(column))
    {
        const QModelIndex first = QIdentityProxyModel::index(row, 0, parent);
        return createIndex(row, column, first.internalPointer());
    }
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex CQtModelProxyCalculatedColumns::parent(const QModelIndex& child) const
{
    if (IsCalculated(child.column()))
        return QIdentityProxyModel::parent(createIndex(child.row(), 0, child.internalPointer()));
    return QIdentityProxyModel::parent(child);
}

QModelIndex CQtModelProxyCalculatedColumns::sibling(int row, int column, const QModelIndex& idx) const
{
    if (row == idx.row() && column == idx.column())
        return idx;
    return index(row, column, parent(idx));
}

QModelIndex CQtModelProxyCalculatedColumns::mapToSource(const QModelIndex& proxyIndex) const
{
    if (proxyIndex.row() < 0 || proxyIndex.column() < 0 || !proxyIndex.model() ||
        proxyIndex.column() >= SourceColumnCount())
        return QModelIndex();
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QModelIndex CQtModelProxyCalculatedColumns::buddy(const QModelIndex& idx) const
{
    if (idx.column() < SourceColumnCount())
        return QIdentityProxyModel::buddy(idx);
    return idx;
}

QVariant CQtModelProxyCalculatedColumns::data(const QModelIndex& idx, int role) const
{
    if (!IsCalculated(idx.column()))
        return sourceModel() ? sourceModel()->data(mapToSource(idx), role) : QVariant();
    const QModelIndex parentIndex = idx.model() ? parent(idx) : QModelIndex();
    const CQtModelProxyCalculatedColumnsPrivate::TKey key(
        static_cast<unsigned long>(idx.row()), static_cast<unsigned long>(idx.column()), role, idx.internalId());
    auto found = d->cache.find(key);
    if (found != d->cache.end())
        return found->second;
    QVariant value;
    const auto& definition = d->columns[static_cast<size_t>(idx.column())].definition;
    if (definition->IsRoleSupported(role))
        value =
            definition->CalculateColumn(this, parentIndex, static_cast<unsigned long>(idx.row()), role).AsQString(true);
    d->cache[key] = value;
    return value;
}

bool CQtModelProxyCalculatedColumns::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    if (IsCalculated(idx.column()))
        return true;
    return sourceModel() && sourceModel()->setData(mapToSource(idx), value, role);
}

Qt::ItemFlags CQtModelProxyCalculatedColumns::flags(const QModelIndex& idx) const
{
    if (idx.column() >= 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return sourceModel() ? sourceModel()->flags(mapToSource(idx)) : Qt::NoItemFlags;
}

QVariant CQtModelProxyCalculatedColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && IsCalculated(section))
        return role == Qt::DisplayRole ? QVariant(d->columns[static_cast<size_t>(section)].caption) : QVariant();
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QItemSelection CQtModelProxyCalculatedColumns::mapSelectionToSource(const QItemSelection& selection) const
{
    QItemSelection result;
    if (!sourceModel())
        return result;
    const int sourceColumns = SourceColumnCount();
    for (const QItemSelectionRange& range : selection)
    {
        QModelIndex topLeft = range.topLeft();
        if (topLeft.model())
            topLeft = topLeft.sibling(topLeft.row(), 0);
        QModelIndex bottomRight = range.bottomRight();
        if (bottomRight.column() >= sourceColumns)
            bottomRight = bottomRight.sibling(bottomRight.row(), sourceColumns - 1);
        result.merge(QItemSelection(mapToSource(topLeft), mapToSource(bottomRight)), QItemSelectionModel::Select);
    }
    return result;
}

QList<QPersistentModelIndex>
CQtModelProxyCalculatedColumns::MapParents(const QList<QPersistentModelIndex>& parents) const
{
    QList<QPersistentModelIndex> mapped;
    for (const QPersistentModelIndex& parentIndex : parents)
        mapped << (parentIndex.isValid() ? QPersistentModelIndex(mapFromSource(parentIndex)) : QPersistentModelIndex());
    return mapped;
}

void CQtModelProxyCalculatedColumns::onSourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                                                    QAbstractItemModel::LayoutChangeHint hint)
{
    emit layoutAboutToBeChanged(MapParents(parents), hint);
    const int sourceColumns = SourceColumnCount();
    for (const QModelIndex& proxyIndex : persistentIndexList())
    {
        d->layoutProxyIndexes << proxyIndex;
        d->layoutColumns << proxyIndex.column();
        QModelIndex copy = proxyIndex;
        if (copy.column() >= sourceColumns)
            copy = copy.sibling(copy.row(), 0);
        d->layoutSourceIndexes << QPersistentModelIndex(mapToSource(copy));
    }
}

void CQtModelProxyCalculatedColumns::onSourceLayoutChanged(const QList<QPersistentModelIndex>& parents,
                                                           QAbstractItemModel::LayoutChangeHint hint)
{
    d->cache.clear();
    const int sourceColumns = SourceColumnCount();
    for (int i = 0; i < d->layoutProxyIndexes.size(); ++i)
    {
        QModelIndex moved = mapFromSource(d->layoutSourceIndexes[i]);
        if (d->layoutProxyIndexes[i].column() >= sourceColumns)
        {
            if (!moved.model())
                moved = QModelIndex();
            else if (moved.column() != d->layoutColumns[i])
                moved = moved.sibling(moved.row(), d->layoutColumns[i]);
        }
        changePersistentIndex(d->layoutProxyIndexes[i], moved);
    }
    d->layoutSourceIndexes.clear();
    d->layoutColumns.clear();
    d->layoutProxyIndexes.clear();
    emit layoutChanged(MapParents(parents), hint);
}

void CQtModelProxyCalculatedColumns::onSourceDataChanged(const QModelIndex&, const QModelIndex&, const QVector<int>&)
{
    d->cache.clear();
}

void CQtModelProxyCalculatedColumns::onModelReset()
{
    d->cache.clear();
}

void CQtModelProxyCalculatedColumns::onModelRowsInserted(const QModelIndex&, int, int)
{
    d->cache.clear();
}

void CQtModelProxyCalculatedColumns::onModelRowsRemoved(const QModelIndex&, int, int)
{
    d->cache.clear();
}

} // namespace QtExt
} // namespace Velkor
