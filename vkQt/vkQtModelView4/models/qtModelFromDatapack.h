#pragma once

// The base item model of the datapack model stack: one datapack shown as its rows (with their
// child rows nested below them), as a single record row, or as an empty model. Model columns
// are tied to column names, so settings made for a column survive a new datapack.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <map>
#include <vector>

namespace Velkor
{
namespace QtExt
{

enum EnmDatapackMode
{
    EmptyMode = 1,
    RecordMode = 2,
    TableMode = 3,
};

class CQtModelFromDatapack : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CQtModelFromDatapack(QObject* parent = nullptr);
    CQtModelFromDatapack(XDatapack datapack, QObject* parent = nullptr);
    // The datapack is held without ownership: the caller keeps it alive.
    CQtModelFromDatapack(CDatapack& datapack, QObject* parent = nullptr);
    ~CQtModelFromDatapack() override;

    // A rejected datapack leaves the held datapack, the mode and the column mapping as they
    // were and ends the reset before the exception leaves.
    void AssignDatapack(XDatapack datapack, bool keep);
    void AssignDatapack(CDatapack& datapack, bool keep);
    // Creates and holds an empty datapack (table mode) when none is held.
    XDatapack GetDatapack();
    XDatapack GetDatapack() const;

    int64_t GetOrCreateColumnPosition(XString name);
    int datapackColumnToModelColumn(int datapackColumn) const;
    int modelColumnToDatapackColumn(int modelColumn) const;
    void BeginInsertColumn(unsigned long first, unsigned long last);
    void EndInsertColumn();

    void RefreshModel();
    void BeginUpdateModel();
    void EndUpdateModel();

    XDatapackRow GetDatapackRowByIndex(const QModelIndex& index) const;
    XDatapackRow GetDatapackRowByIndex(int row, const QModelIndex& parent) const;
    QModelIndex GetIndexFromDatapackRow(XDatapackRow row, uint64_t datapackColumn) const;
    QModelIndex GetParentIndexFromDatapackRow(XDatapackRow row) const;
    XDatapackColumn GetDatapackColumnByIndex(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void InitializeDatapackByAssign(XDatapack datapack, bool keep);
    void InitializeDatapackType();
    void InitializeDatapackColumnOrder(bool keep);
    // Maps datapack column d to a new model column, or to the model column its name already
    // has when that one shows no datapack column; -1 when neither is possible.
    int MapNewDatapackColumn(int datapackColumn) const;
    QModelIndex IndexOfRow(const XDatapackRow& row, int column) const;

    XDatapack m_datapack;
    int32_t m_mode;
    mutable std::map<XString, uint64_t> m_columnPositions;
    mutable std::vector<int64_t> m_modelToDatapack;
    mutable std::vector<int64_t> m_datapackToModel;
};

} // namespace QtExt
} // namespace Velkor
