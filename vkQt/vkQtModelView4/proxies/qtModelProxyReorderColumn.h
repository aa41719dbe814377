#pragma once

// The last proxy of the datapack model stack: shows a chosen list of source columns, each once
// or more, in the order they were added, and passes the rows through unchanged. Without any
// visible column it behaves as an identity proxy.

#include <QIdentityProxyModel>

#include <cstddef>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxyReorderColumnPrivate;

class CQtModelProxyReorderColumn : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit CQtModelProxyReorderColumn(QObject* parent = nullptr);
    ~CQtModelProxyReorderColumn() override;

    // The flag is not used.
    void AddVisibleColumn(size_t sourceColumn, bool);
    void ClearVisibleColumns();
    // Emits layoutChanged() alone: persistent indexes are not remapped.
    void RefreshProxy();

    // -1 (all bits set) for a column outside a non-empty list.
    size_t GetColumnSourceToProxyPosition(size_t sourceColumn) const;
    size_t GetColumnProxyToSourcePosition(size_t proxyColumn) const;
    int mapColumnToSource(int proxyColumn) const;
    int mapColumnFromSource(int sourceColumn) const;
    // The proxy index of the source index's row in the first visible column.
    QModelIndex mapFromSourceRowOnly(const QModelIndex& sourceIndex) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

public slots:
    // Never connected: the source's column changes do not reach the views as column signals.
    void onColumnsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onColumnsAboutToBeRemoved(const QModelIndex& parent, int first, int last);

private slots:
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onSourceHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void onSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onSourceRowsInserted(const QModelIndex& parent, int first, int last);
    void onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onSourceRowsRemoved(const QModelIndex& parent, int first, int last);
    void onSourceRowsAboutToBeMoved(const QModelIndex& parent, int first, int last, const QModelIndex& destination,
                                    int row);
    void onSourceRowsMoved(const QModelIndex& parent, int first, int last, const QModelIndex& destination, int row);

private:
    bool IsReordered() const;
    // The source index of a proxy parent, moved to column 0.
    QModelIndex SourceParent(const QModelIndex& parent) const;
    // The proxy parent of a source parent: its row in proxy column 0 while the list is set.
    QModelIndex ProxyParent(const QModelIndex& sourceParent) const;

    CQtModelProxyReorderColumnPrivate* d;
};

} // namespace QtExt
} // namespace Velkor
