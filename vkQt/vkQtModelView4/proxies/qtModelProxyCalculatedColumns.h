#pragma once

// An identity proxy that computes the cells of registered columns with calculated column
// definitions and caches them until the source reports a change.

#include "vkQt/vkQtModelView4/proxies/calculatedColumns.h"

#include <QIdentityProxyModel>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxyCalculatedColumnsPrivate;

class CQtModelProxyCalculatedColumns : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit CQtModelProxyCalculatedColumns(QObject* parent = nullptr);
    ~CQtModelProxyCalculatedColumns() override;

    void AddCalculatedColumn(unsigned long position, String::CSmartString caption,
                             boost::shared_ptr<DynamicColumns::ICalculatedColumnBase> definition);
    void RefreshProxy();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex buddy(const QModelIndex& index) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QItemSelection mapSelectionToSource(const QItemSelection& selection) const override;

public slots:
    void onSourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                        QAbstractItemModel::LayoutChangeHint hint);
    void onSourceLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onModelReset();
    void onModelRowsInserted(const QModelIndex& parent, int first, int last);
    void onModelRowsRemoved(const QModelIndex& parent, int first, int last);

private:
    bool IsCalculated(int column) const;
    int SourceColumnCount() const;
    QList<QPersistentModelIndex> MapParents(const QList<QPersistentModelIndex>& parents) const;

    CQtModelProxyCalculatedColumnsPrivate* d;
};

} // namespace QtExt
} // namespace Velkor
