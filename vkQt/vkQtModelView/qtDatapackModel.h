#pragma once

// The classic item model over a datapack: the child rows of the root datapack as a tree,
// all columns or only the visible ones, with check states, icons, alignment, colours and
// fonts taken from named custom data items of each cell. It owns a selection model and
// passes its current-row changes on.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace Velkor
{
namespace QtExt
{
class QDatapackModelRowIterator;
class CDatapackProviderModel;

class QDatapackModel : public QAbstractItemModel
{
    Q_OBJECT
    friend class QDatapackModelRowIterator;
    // Resets the model around changes made to the datapack behind its back.
    friend class CDatapackProviderModel;

public:
    // Without a datapack: every operation that reads it raises.
    explicit QDatapackModel(QObject* parent = nullptr);
    // With owned true the model deletes the datapack with its last handle.
    QDatapackModel(CDatapack* datapack, bool owned, QObject* parent = nullptr);
    // The datapack is held without ownership: the caller keeps it alive.
    QDatapackModel(CDatapack& datapack, QObject* parent = nullptr);
    ~QDatapackModel() override;

    void InitSelectionSignals();
    QItemSelectionModel* GetSelectionModel() { return &m_selectionModel; }

    CDatapack& GetDatapack() const;
    // The row of a valid index; for an invalid one the root datapack when rootWhenInvalid
    // is true, else null.
    CDatapack* GetDatapackRowByIndex(const QModelIndex& index, bool rootWhenInvalid) const;
    // The child row number row of the parent's row; for an invalid parent of the model's own
    // datapack (not of the root).
    CDatapack* GetDatapackRowByIndex(int row, const QModelIndex& parent, bool flag) const;
    boost::shared_ptr<QDatapackModelRowIterator> getRowIterator(bool recursive);

    void setShowOnlyVisibleColumns(bool showOnlyVisible);
    long TranslateVisibleToAll(long column) const;
    long TranslateAllToVisible(long column) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void onCurrentRowChanged(QModelIndex, QModelIndex);

public slots:
    void viewCurrentRowChanged(QModelIndex, QModelIndex);

private:
    CDatapack& RootDatapack() const;
    // The datapack column a model column stands for, -1 for none.
    long DatapackColumn(int modelColumn) const;
    const CDatapackColumnStructureSettings& ColumnStructure(long datapackColumn) const;
    QModelIndex RowIndex(CDatapack* row, int column) const;

    XDatapack m_datapack;
    QItemSelectionModel m_selectionModel;
    bool m_showOnlyVisibleColumns;
};

// Walks the rows of a model's datapack (with recursive true also their child rows, each row
// before its children) and hands out each row with its model index. It must not outlive the
// model.
class QDatapackModelRowIterator
{
public:
    QDatapackModelRowIterator(QDatapackModel& model, bool recursive);

    bool HasNextRow();
    XDatapackRow GetNextRow();
    QModelIndex GetNextRowIndex();
    XDatapackRow GetCurrentIteratorRow() const { return m_currentRow; }
    // The invalid index while there is no current row.
    QModelIndex GetCurrentIteratorIndex() const;

private:
    QDatapackModel& m_model;
    boost::shared_ptr<CDatapackRowIterator> m_iterator;
    XDatapackRow m_currentRow;
    bool m_recursive;
};
} // namespace QtExt
} // namespace Velkor
