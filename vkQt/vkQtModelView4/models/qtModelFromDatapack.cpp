/*
 * Shows a datapack as a Qt item model: a table with nested rows, a single record or nothing, by a
 * mode chosen from its contents. Columns follow model positions bound to names, and two maps
 * translate between model and datapack numbering, with -1 where there is no partner. Assigning a
 * datapack checks its mode, takes it over and rebuilds the maps within one reset. Indexes carry
 * the raw address of their row, so the rows must outlive them.
 */
#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"

namespace Velkor
{
namespace QtExt
{
namespace
{
// Turns the address stored in an index back into a row pointer. It takes no ownership, so the
// result is good only while the datapack still holds the row.
XDatapackRow WrapRow(void* pointer)
{
    return XDatapackRow(static_cast<CDatapack*>(pointer), KeepAliveDeallocator());
}

// The mode a datapack is shown in; raises for a datapack with both rows and values.
int32_t ChooseMode(const CDatapack& datapack)
{
    const bool rows = datapack.HasRows();
    const bool values = datapack.HasFilledColumns();
    if (rows && !values)
        return TableMode;
    // Columns without rows still count as a table, so the headers show although there is nothing
    // below them.
    if (!rows && !values && datapack.HasDefinedColumns())
        return TableMode;
    if (!rows && values)
        return RecordMode;
    if (!rows && !values)
        return EmptyMode;
    // Reached only when rows and values are both present, since the tests above cover the other
    // combinations.
    VK_THROW_EXCEPTION_MSG("Invalid datapack mode. Probably TreeMode (not implemented) or EmptyMode (notImplemented)");
}
} // namespace

CQtModelFromDatapack::CQtModelFromDatapack(QObject* parent) : QAbstractItemModel(parent), m_mode(0) {}

CQtModelFromDatapack::CQtModelFromDatapack(XDatapack datapack, QObject* parent) : CQtModelFromDatapack(parent)
{
    AssignDatapack(datapack, true);
    InitializeDatapackType();
}

CQtModelFromDatapack::CQtModelFromDatapack(CDatapack& datapack, QObject* parent)
    : CQtModelFromDatapack(XDatapack(&datapack, KeepAliveDeallocator()), parent)
{
}

CQtModelFromDatapack::~CQtModelFromDatapack() = default;

// Replaces the datapack within a model reset. With keep, names known so far hold their model
// columns; without it the numbering starts again from 0.
void CQtModelFromDatapack::AssignDatapack(XDatapack datapack, bool keep)
{
    beginResetModel();
    try
    {
        // Checked before anything changes, so a rejected datapack leaves the caller's
        // datapack and this model as they were.
        ChooseMode(datapack ? *datapack : *NewDatapack());
        // The order matters: the mode and the column maps are both read from m_datapack, which the
        // first call sets.
        InitializeDatapackByAssign(datapack, keep);
        InitializeDatapackType();
        InitializeDatapackColumnOrder(keep);
    }
    catch (...)
    {
        // Qt needs each beginResetModel closed, so the reset is ended before the exception goes
        // on.
        endResetModel();
        throw;
    }
    endResetModel();
}

void CQtModelFromDatapack::AssignDatapack(CDatapack& datapack, bool keep)
{
    AssignDatapack(XDatapack(&datapack, KeepAliveDeallocator()), keep);
}

// Creates an empty datapack on first use, so setup by column name works before any datapack is
// assigned. The const overload creates nothing and may return null.
XDatapack CQtModelFromDatapack::GetDatapack()
{
    if (!m_datapack)
    {
        m_datapack = NewDatapack();
        m_mode = TableMode;
    }
    return m_datapack;
}

XDatapack CQtModelFromDatapack::GetDatapack() const
{
    return m_datapack;
}

void CQtModelFromDatapack::InitializeDatapackByAssign(XDatapack datapack, bool keep)
{
    if (keep && m_datapack && datapack)
    {
        // Adds the columns of the old datapack that are missing to the new one, so the caller's
        // datapack may gain columns. Names it already has are just found again.
        for (size_t i = 0; i < m_datapack->GetColumnsCount(); ++i)
            datapack->GetOrCreateColumnDefinition(m_datapack->GetColumnDefinition(i).GetName());
    }
    m_datapack = datapack;
}

void CQtModelFromDatapack::InitializeDatapackType()
{
    // The non-const GetDatapack replaces a null datapack with an empty one, so there is an object
    // to inspect here.
    m_mode = ChooseMode(*GetDatapack());
}

// Rebuilds both maps from the names. With A at 0 and B at 1 kept and a datapack of C, A, B, C
// takes position 2; datapack to model becomes 2, 0, 1 and model to datapack 1, 2, 0.
void CQtModelFromDatapack::InitializeDatapackColumnOrder(bool keep)
{
    if (!keep)
    {
        m_columnPositions.clear();
        m_modelToDatapack.clear();
        m_datapackToModel.clear();
    }
    const size_t columns = m_datapack ? m_datapack->GetColumnsCount() : 0;
    m_datapackToModel.assign(columns, -1);
    for (size_t i = 0; i < columns; ++i)
    {
        const XString& name = m_datapack->GetColumnDefinition(i).GetName();
        auto found = m_columnPositions.find(name);
        // A new name takes the current count as its position, so positions run from 0 without gaps
        // and the size of the name map equals the number of model columns.
        if (found == m_columnPositions.end())
            found = m_columnPositions.emplace(name, m_columnPositions.size()).first;
        m_datapackToModel[i] = static_cast<int64_t>(found->second);
    }
    // Starts at -1 throughout, so a kept name that the datapack lacks still has its model column
    // but shows nothing.
    m_modelToDatapack.assign(m_columnPositions.size(), -1);
    for (size_t j = 0; j < columns; ++j)
        m_modelToDatapack[static_cast<size_t>(m_datapackToModel[j])] = static_cast<int64_t>(j);
}

// Adds one datapack column to the maps during a look-up. It sends no signals itself;
// GetOrCreateColumnPosition brackets the call with the insert notifications.
int CQtModelFromDatapack::MapNewDatapackColumn(int datapackColumn) const
{
    const XString& name = m_datapack->GetColumnDefinition(static_cast<size_t>(datapackColumn)).GetName();
    const size_t d = static_cast<size_t>(datapackColumn);
    size_t n = m_columnPositions.size();
    auto found = m_columnPositions.find(name);
    if (found != m_columnPositions.end())
    {
        // A kept name whose model column shows nothing takes the column back; any other known
        // name is a broken mapping.
        n = static_cast<size_t>(found->second);
        if (!VK_CHECK(n < m_modelToDatapack.size() && m_modelToDatapack[n] < 0, "datapackColumnToModelColumn"))
            return -1;
    }
    else
    {
        m_columnPositions.emplace(name, n);
    }
    // Slots skipped over are filled with -1. With three columns mapped, looking up datapack column
    // 4 first gives it model column 3 and leaves slot 3 at -1; a later look-up of datapack column
    // 3 then takes model column 4.
    if (m_datapackToModel.size() < d + 1)
        m_datapackToModel.resize(d + 1, -1);
    m_datapackToModel[d] = static_cast<int64_t>(n);
    if (m_modelToDatapack.size() < n + 1)
        m_modelToDatapack.resize(n + 1, -1);
    m_modelToDatapack[n] = datapackColumn;
    return static_cast<int>(n);
}

// Answers from the map where it can. Negative numbers and columns the datapack does not have give
// -1.
int CQtModelFromDatapack::datapackColumnToModelColumn(int datapackColumn) const
{
    if (datapackColumn < 0)
        return -1;
    const size_t d = static_cast<size_t>(datapackColumn);
    if (d < m_datapackToModel.size() && m_datapackToModel[d] >= 0)
        return static_cast<int>(m_datapackToModel[d]);
    if (!m_datapack || m_datapack->GetColumnsCount() <= d)
        return -1;
    // A column the datapack gained outside the model, past the mapped end or skipped over by
    // an earlier look-up: it takes the next model column now.
    return MapNewDatapackColumn(datapackColumn);
}

int CQtModelFromDatapack::modelColumnToDatapackColumn(int modelColumn) const
{
    // The stored value may itself be -1, for a kept name without a datapack column, so callers
    // have to expect that even for a valid model column.
    if (modelColumn >= 0 && static_cast<size_t>(modelColumn) < m_modelToDatapack.size())
        return static_cast<int>(m_modelToDatapack[static_cast<size_t>(modelColumn)]);
    // The check reports a datapack that has grown past the maps; a column beyond both just gives
    // -1.
    if (modelColumn >= 0 && m_datapack && m_datapack->GetColumnsCount() > static_cast<size_t>(modelColumn))
        VK_CHECK(false, "modelColumnToDatapackColumn");
    return -1;
}

void CQtModelFromDatapack::BeginInsertColumn(unsigned long first, unsigned long last)
{
    beginInsertColumns(GetParentIndexFromDatapackRow(m_datapack), static_cast<int>(first), static_cast<int>(last));
}

void CQtModelFromDatapack::EndInsertColumn()
{
    endInsertColumns();
}

int64_t CQtModelFromDatapack::GetOrCreateColumnPosition(XString name)
{
    XDatapack datapack = GetDatapack();
    // Both tests are needed: a column added directly to the datapack has no position yet, and a
    // known name may be absent from the datapack.
    if (datapack->ExistsColumn(name) && m_columnPositions.count(name))
        return datapackColumnToModelColumn(static_cast<int>(datapack->GetColumnDefinition(name).GetIndex()));
    // Qt wants the insert announced before the model changes, so the new position is predicted as
    // the end. With three columns it announces 3 to 3, the look-up returns 3 and the count becomes
    // 4, which the check below compares.
    const size_t n = m_modelToDatapack.size();
    BeginInsertColumn(n, n);
    const CDatapackColumnDefinition& definition = datapack->GetOrCreateColumnDefinition(name);
    const int64_t result = datapackColumnToModelColumn(static_cast<int>(definition.GetIndex()));
    endInsertColumns();
    VK_CHECK(columnCount() == result + 1, "GetOrCreateColumnPosition");
    return result;
}

void CQtModelFromDatapack::RefreshModel()
{
    // Read before the switch so that both ranges run to the last model column, including columns
    // that show nothing.
    const int lastColumn = columnCount() - 1;
    switch (m_mode)
    {
    case EmptyMode: return;
    case RecordMode: emit dataChanged(index(0, 0), index(0, lastColumn), QVector<int>()); return;
    case TableMode:
    {
        // A table without rows yields null rows here, which IndexOfRow turns into invalid indexes.
        const size_t rows = m_datapack->GetRowsCount();
        XDatapackRow first = rows ? m_datapack->GetRow(0) : XDatapackRow();
        XDatapackRow last = rows ? m_datapack->GetRow(rows - 1) : XDatapackRow();
        emit dataChanged(IndexOfRow(first, 0), IndexOfRow(last, lastColumn), QVector<int>());
        return;
    }
    default: VK_CHECK(false, "RefreshModel");
    }
}

// Starts a reset for changes made to the datapack from outside; EndUpdateModel must follow.
void CQtModelFromDatapack::BeginUpdateModel()
{
    beginResetModel();
}

void CQtModelFromDatapack::EndUpdateModel()
{
    endResetModel();
}

QModelIndex CQtModelFromDatapack::IndexOfRow(const XDatapackRow& row, int column) const
{
    if (!row)
        return QModelIndex();
    // The index stores the bare row address, which does not keep the row alive. The row number
    // comes from the datapack, so it fits rows of any depth.
    return createIndex(static_cast<int>(static_cast<uint32_t>(row->GetRowNumber())), column, row.get());
}

XDatapackRow CQtModelFromDatapack::GetDatapackRowByIndex(const QModelIndex& index) const
{
    // Tests the index by hand and then trusts its pointer, so it must be an index of this model;
    // indexes from a proxy have to be mapped down first.
    if (index.row() >= 0 && index.column() >= 0 && index.model())
        return WrapRow(index.internalPointer());
    if (!m_datapack)
        return XDatapackRow();
    switch (m_mode)
    {
    case EmptyMode:
    case RecordMode: return XDatapackRow();
    // In a table the invalid index stands for the datapack itself, whose rows are the top level.
    // In the other modes it has no row, and callers handle null by mode.
    case TableMode: return m_datapack;
    default: VK_THROW_EXCEPTION_MSG("Unknown mode");
    }
}

XDatapackRow CQtModelFromDatapack::GetDatapackRowByIndex(int row, const QModelIndex& parent) const
{
    if (m_mode == EmptyMode)
        return XDatapackRow();
    if (!parent.isValid())
    {
        switch (m_mode)
        {
        case TableMode: return m_datapack->GetRow(static_cast<size_t>(row));
        // A record is its own single row, so the row number is not looked at.
        case RecordMode: return m_datapack;
        default: VK_THROW_EXCEPTION_MSG("Unknown datapack mode");
        }
    }
    XDatapackRow parentRow = GetDatapackRowByIndex(parent);
    if (!parentRow)
        return m_datapack;
    return parentRow->GetRow(static_cast<size_t>(row));
}

QModelIndex CQtModelFromDatapack::GetIndexFromDatapackRow(XDatapackRow row, uint64_t datapackColumn) const
{
    return IndexOfRow(row, datapackColumnToModelColumn(static_cast<int>(datapackColumn)));
}

QModelIndex CQtModelFromDatapack::GetParentIndexFromDatapackRow(XDatapackRow row) const
{
    switch (m_mode)
    {
    case TableMode:
    {
        // The datapack and its direct rows have no visible parent; deeper rows give the index of
        // the row that holds them.
        if (!row || row.get() == m_datapack.get())
            return QModelIndex();
        XDatapack parent = row->GetParent();
        if (!parent || parent.get() == m_datapack.get())
            return QModelIndex();
        return IndexOfRow(parent, datapackColumnToModelColumn(0));
    }
    case RecordMode:
    {
        XDatapack parent = row ? row->GetParent() : XDatapack();
        if (!parent)
            return QModelIndex();
        return IndexOfRow(parent, datapackColumnToModelColumn(0));
    }
    case EmptyMode: return QModelIndex();
    default: VK_THROW_EXCEPTION_MSG("Unknown datapack mode");
    }
}

XDatapackColumn CQtModelFromDatapack::GetDatapackColumnByIndex(const QModelIndex& index) const
{
    // An invalid index has no row in the record and empty modes.
    XDatapackRow row = GetDatapackRowByIndex(index);
    if (!row)
        return XDatapackColumn();
    return row->GetColumn(static_cast<size_t>(modelColumnToDatapackColumn(index.column())));
}

int CQtModelFromDatapack::columnCount(const QModelIndex&) const
{
    return static_cast<int>(m_modelToDatapack.size());
}

int CQtModelFromDatapack::rowCount(const QModelIndex& parent) const
{
    // Children belong to column 0, so other cells of a row report none. This has to agree with
    // hasChildren and parent.
    if (parent.isValid() && parent.column() > 0)
        return 0;
    XDatapackRow row = GetDatapackRowByIndex(parent);
    // Covers nested rows and the top level of a table, where the invalid index resolves to the
    // datapack. A record reaches the switch below and counts as one row.
    if (row)
        return static_cast<int>(row->GetRowsCount());
    if (!m_datapack)
        return 0;
    switch (m_mode)
    {
    case EmptyMode: return 0;
    case TableMode: return static_cast<int>(m_datapack->GetRowsCount());
    case RecordMode: return 1;
    default: VK_THROW_EXCEPTION_MSG("Unknown datapack mode");
    }
}

QModelIndex CQtModelFromDatapack::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks row and column against rowCount and columnCount, so the row look-ups below
    // stay in range.
    if (!m_datapack || !hasIndex(row, column, parent))
        return QModelIndex();
    if (m_mode == EmptyMode)
        return QModelIndex();
    XDatapackRow parentRow = GetDatapackRowByIndex(parent);
    if (parentRow)
    {
        XDatapackRow child = parentRow->GetRow(static_cast<size_t>(row));
        return child ? createIndex(row, column, child.get()) : QModelIndex();
    }
    switch (m_mode)
    {
    // The record's index points at the datapack itself, so its values are read just like those of
    // a table row.
    case RecordMode: return createIndex(row, column, m_datapack.get());
    case TableMode: return createIndex(row, column, m_datapack->GetRow(static_cast<size_t>(row)).get());
    default: return QModelIndex();
    }
}

QModelIndex CQtModelFromDatapack::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    XDatapackRow row = WrapRow(index.internalPointer());
    XDatapack parent = row->GetParent();
    // A parent without a parent of its own is the datapack at the root, which has no index. For a
    // row two levels down the parent is a table row, and its index is returned.
    if (!parent || !parent->GetParent())
        return QModelIndex();
    // Children hang below column 0 only, so that every child names one parent.
    return IndexOfRow(parent, 0);
}

bool CQtModelFromDatapack::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return QAbstractItemModel::hasChildren(parent);
    if (parent.column() > 0)
        return false;
    // Asks whether there are rows instead of counting them.
    return GetDatapackRowByIndex(parent)->HasRows();
}

QVariant CQtModelFromDatapack::data(const QModelIndex& index, int role) const
{
    if (!m_datapack || !index.isValid())
        return QVariant();
    XDatapackRow row = GetDatapackRowByIndex(index);
    const int d = modelColumnToDatapackColumn(index.column());
    if (d >= static_cast<int>(row->GetColumnsCount()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const XString value = row->GetValue(static_cast<size_t>(d));
    // An empty cell returns a valid QVariant holding an empty string, unlike the invalid one used
    // above for roles without an answer.
    if (value.IsNullOrEmpty())
        return QString();
    return value.AsQString(true);
}

bool CQtModelFromDatapack::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_datapack || !index.isValid())
        return false;
    // Tested before the map is read below, since that access has no bounds check.
    if (static_cast<size_t>(index.column()) >= m_modelToDatapack.size())
    {
        if (m_datapack->GetColumnsCount() > static_cast<size_t>(index.column()))
            VK_CHECK(false, "setData");
        return false;
    }
    XDatapackRow row = GetDatapackRowByIndex(index);
    const int64_t d = m_modelToDatapack[static_cast<size_t>(index.column())];
    // A model column without a datapack column, or one this row does not reach, cannot be edited.
    if (d < 0 || static_cast<size_t>(d) >= row->GetColumnsCount())
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
    {
        XString text = XString::FromQString(value.toString());
        // Empty input is stored as the null string, so clearing a cell leaves no value instead of
        // an empty text; data shows both alike.
        if (text.IsEmpty())
            text = XString(XString::GetNullString());
        row->SetValueString(static_cast<size_t>(d), text);
        // The empty role list tells views that every role may have changed.
        emit dataChanged(index, index, QVector<int>());
    }
    return true;
}

QVariant CQtModelFromDatapack::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_datapack || section < 0)
        return QVariant();
    const int d = modelColumnToDatapackColumn(section);
    // A kept name whose column the datapack lacks gives no header text here.
    if (d < 0 || static_cast<size_t>(d) >= m_datapack->GetColumnsCount())
        return QVariant();
    return m_datapack->GetColumnDefinition(static_cast<size_t>(d)).GetName().AsQString(true);
}

} // namespace QtExt
} // namespace Velkor
