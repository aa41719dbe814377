/*
 * Presents a tree of datapack rows to Qt views. Each valid index made here carries a raw pointer
 * to its row, and parent, rowCount, data and setData work from that pointer, while the top level
 * is the root reached by climbing from the held datapack. Column numbers of the view pass through
 * DatapackColumn, which allows for hidden columns, and ColumnStructure then supplies the type that
 * decides between text, check box and editing. Styling comes from the custom data of the cell. The
 * row iterator walks the held datapack and turns its current row into an index through RowIndex.
 */
#include "vkQt/vkQtModelView/qtDatapackModel.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPixmapCache>

namespace Velkor
{
namespace QtExt
{
namespace
{
const char* const kCheckableStatus = "CheckableStatus";

bool IsBoolean(const CDatapackColumnStructureSettings& structure)
{
    return structure.m_dataType == DatapackDataType::Boolean;
}

// Yields 2 or 0, Qt's values for checked and unchecked; partially checked does not occur.
int CheckState(const XString& text)
{
    return text.AsBool(false) ? Qt::Checked : Qt::Unchecked;
}

// The record of a column that the structure settings do not describe: an ordinary editable
// text column.
const CDatapackColumnStructureSettings& PlainColumnStructure()
{
    static const CDatapackColumnStructureSettings structure = [] {
        CDatapackColumnStructureSettings plain;
        plain.m_columnType = DatapackColumnType::Editable;
        return plain;
    }();
    return structure;
}

QVariant Pixmap(const XString& path)
{
    if (path.IsNullOrEmpty())
        return QVariant();
    // The path is the key in the application-wide cache, so painting a cell again needs no file
    // access while the entry is held.
    const QString key = path.AsQString();
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap))
    {
        pixmap.load(key);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// A column number below the datapack's count, through the translation; -1 for any other.
template <class Count, class Translate>
long TranslateColumn(const CDatapack& datapack, long column, Count count, Translate translate)
{
    if (column < 0 || static_cast<size_t>(column) >= (datapack.*count)())
        return -1;
    return static_cast<long>((datapack.*translate)(static_cast<size_t>(column)));
}
} // namespace

// The other constructors delegate to this one, so the selection signal is connected once for each
// model.
QDatapackModel::QDatapackModel(QObject* parent)
    : QAbstractItemModel(parent), m_selectionModel(this, this), m_showOnlyVisibleColumns(true)
{
    InitSelectionSignals();
}

QDatapackModel::QDatapackModel(CDatapack* datapack, bool owned, QObject* parent) : QDatapackModel(parent)
{
    // An owned datapack is deleted with the last handle; for a borrowed one KeepAliveDeallocator
    // is called in place of delete.
    if (owned)
        m_datapack.reset(datapack);
    else
        m_datapack.reset(datapack, KeepAliveDeallocator());
}

QDatapackModel::QDatapackModel(CDatapack& datapack, QObject* parent) : QDatapackModel(&datapack, false, parent) {}

// The members end in reverse order: the selection model before the datapack handle.
QDatapackModel::~QDatapackModel() = default;

void QDatapackModel::InitSelectionSignals()
{
    connect(&m_selectionModel, &QItemSelectionModel::currentRowChanged, this, &QDatapackModel::viewCurrentRowChanged);
}

CDatapack& QDatapackModel::GetDatapack() const
{
    // Without a datapack even columnCount and the top level's rowCount raise, rather than report
    // an empty model.
    if (!m_datapack)
        VK_THROW_EXCEPTION_MSG("Can't get reference to NULL datapack.");
    return *m_datapack;
}

CDatapack& QDatapackModel::RootDatapack() const
{
    // The held datapack may itself be a row inside a tree. If it is B in root > A > B, the climb
    // passes A and ends at the root, whose rows form the model's top level.
    CDatapack* root = &GetDatapack();
    while (root->GetParent())
        root = root->GetParent().get();
    return *root;
}

CDatapack* QDatapackModel::GetDatapackRowByIndex(const QModelIndex& index, bool rootWhenInvalid) const
{
    // The pointer is cast unchecked, so the index must be one of this model; a proxy's index has
    // to be mapped to its source first.
    if (index.isValid())
        return static_cast<CDatapack*>(index.internalPointer());
    return rootWhenInvalid ? &RootDatapack() : nullptr;
}

CDatapack* QDatapackModel::GetDatapackRowByIndex(int row, const QModelIndex& parent, bool) const
{
    CDatapack* parentRow = &GetDatapack();
    if (parent.isValid())
    {
        parentRow = static_cast<CDatapack*>(parent.internalPointer());
        if (!VK_CHECK(parentRow, "GetDatapackRowByIndex"))
            return nullptr;
    }
    return parentRow->GetRow(static_cast<size_t>(row)).get();
}

boost::shared_ptr<QDatapackModelRowIterator> QDatapackModel::getRowIterator(bool recursive)
{
    return boost::shared_ptr<QDatapackModelRowIterator>(new QDatapackModelRowIterator(*this, recursive));
}

void QDatapackModel::setShowOnlyVisibleColumns(bool showOnlyVisible)
{
    // The number of columns can change for every parent, so a full reset is used; views drop their
    // old indexes with it.
    beginResetModel();
    m_showOnlyVisibleColumns = showOnlyVisible;
    endResetModel();
}

long QDatapackModel::TranslateVisibleToAll(long column) const
{
    // With column 0 hidden and columns 1 and 2 visible, visible column 1 becomes 2, while 2 is
    // past the visible count and becomes -1.
    if (column == -1 || !m_showOnlyVisibleColumns)
        return column;
    return TranslateColumn(GetDatapack(), column, &CDatapack::GetVisibleColumnsCount,
                           &CDatapack::TranslateColumnNumberVisibleToAll);
}

long QDatapackModel::TranslateAllToVisible(long column) const
{
    if (column == -1 || !m_showOnlyVisibleColumns)
        return column;
    return TranslateColumn(GetDatapack(), column, &CDatapack::GetColumnsCount,
                           &CDatapack::TranslateColumnNumberAllToVisible);
}

long QDatapackModel::DatapackColumn(int modelColumn) const
{
    if (modelColumn < 0)
        return -1;
    const long column = TranslateVisibleToAll(modelColumn);
    // Needed when all columns are shown: TranslateVisibleToAll then returns its argument without a
    // range test.
    if (column < 0 || static_cast<size_t>(column) >= GetDatapack().GetColumnsCount())
        return -1;
    return column;
}

const CDatapackColumnStructureSettings& QDatapackModel::ColumnStructure(long datapackColumn) const
{
    // With records for columns 0 and 2, column 2 is found by the scan as record 1, and column 1,
    // which has none, gets the plain record.
    const CDatapack& datapack = GetDatapack();
    const size_t column = static_cast<size_t>(datapackColumn);
    const size_t count = datapack.GetColumnStructuresCount();
    // The records stand in the order their columns were defined, which is as a rule the
    // column order.
    if (column < count && datapack.GetColumnStructure(column).m_columnIndex == column)
        return datapack.GetColumnStructure(column);
    for (size_t i = 0; i < count; ++i)
        if (datapack.GetColumnStructure(i).m_columnIndex == column)
            return datapack.GetColumnStructure(i);
    return PlainColumnStructure();
}

QModelIndex QDatapackModel::RowIndex(CDatapack* row, int column) const
{
    if (!row)
        return QModelIndex();
    return createIndex(static_cast<int>(static_cast<uint32_t>(row->GetRowNumber())), column, row);
}

QModelIndex QDatapackModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex tests row and column against rowCount and columnCount, so GetRow gets a row number
    // in range. The index stores a raw pointer and is good only while that row lives.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    CDatapack* parentRow = parent.isValid() ? static_cast<CDatapack*>(parent.internalPointer()) : &RootDatapack();
    if (!parentRow)
        return QModelIndex();
    return createIndex(row, column, parentRow->GetRow(static_cast<size_t>(row)).get());
}

QModelIndex QDatapackModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    const CDatapack* row = static_cast<CDatapack*>(index.internalPointer());
    XDatapack parentRow = row ? row->GetParent() : XDatapack();
    // The root has no index of its own. In root > A > B the parent of B is A, but the parent of A
    // is the root, which has no parent, so the result is the invalid index.
    if (!parentRow || !parentRow->GetParent())
        return QModelIndex();
    return RowIndex(parentRow.get(), 0);
}

int QDatapackModel::rowCount(const QModelIndex& parent) const
{
    // Children hang on column 0 only, in line with parent, which returns column 0. The invalid
    // index has column -1 and passes.
    if (parent.column() >= 1)
        return 0;
    if (!parent.isValid())
        return static_cast<int>(RootDatapack().GetRowsCount());
    const CDatapack* row = static_cast<CDatapack*>(parent.internalPointer());
    return row ? static_cast<int>(row->GetRowsCount()) : 0;
}

int QDatapackModel::columnCount(const QModelIndex&) const
{
    const CDatapack& datapack = GetDatapack();
    return static_cast<int>(m_showOnlyVisibleColumns ? datapack.GetVisibleColumnsCount() : datapack.GetColumnsCount());
}

QVariant QDatapackModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const long column = DatapackColumn(index.column());
    CDatapack* row = static_cast<CDatapack*>(index.internalPointer());
    if (column < 0 || !row)
        return QVariant();
    const CDatapackColumnStructureSettings& structure = ColumnStructure(column);
    const XDatapackColumn cell = row->GetColumn(static_cast<size_t>(column));
    const CDatapackCustomData& custom = cell->GetCustomData();
    switch (role)
    {
    case Qt::DisplayRole:
        // A boolean has no text, so that a view shows just the check box and not the stored value
        // beside it.
        if (IsBoolean(structure))
            return QVariant();
        return cell->GetValue().AsQString();
    case Qt::EditRole:
        if (IsBoolean(structure))
            return CheckState(cell->GetValue());
        return cell->GetValue().AsQString();
    case Qt::CheckStateRole:
        if (IsBoolean(structure))
            return CheckState(cell->GetValue());
        // The check mark of such a column lives in the cell's custom data, apart from its text, so
        // the two change independently.
        if (structure.m_columnType == DatapackColumnType::Checkable)
            return CheckState(custom.GetCustomData(kCheckableStatus));
        return QVariant();
    case Qt::DecorationRole: return Pixmap(custom.GetCustomData("IconImage"));
    case Qt::FontRole:
    {
        const bool bold = custom.GetCustomData("FontBold").AsBool(false);
        const bool italic = custom.GetCustomData("FontItalic").AsBool(false);
        if (!bold && !italic)
            return QVariant();
        QFont font;
        if (bold)
            font.setWeight(QFont::Bold);
        if (italic)
            font.setStyle(QFont::StyleItalic);
        return font;
    }
    case Qt::TextAlignmentRole:
    {
        const XString align = custom.GetCustomData("Align");
        if (align == "center")
            return static_cast<int>(Qt::AlignHCenter);
        if (align == "right")
            return static_cast<int>(Qt::AlignRight);
        return QVariant();
    }
    case Qt::BackgroundRole:
    {
        const XString colour = custom.GetCustomData("BackgroundColor");
        if (colour.IsNullOrEmpty())
            return QVariant();
        return QColor(static_cast<QRgb>(colour.AsColorRef()));
    }
    default: return QVariant();
    }
}

bool QDatapackModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    QVariant stored = value;
    // Qt::Checked (2) is stored as 1, anything else as 0, including Qt::PartiallyChecked.
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    const long column = DatapackColumn(index.column());
    CDatapack* row = static_cast<CDatapack*>(index.internalPointer());
    if (column < 0 || !row)
        return false;
    XString text = XString::FromQString(stored.toString());
    XDatapackColumn cell = row->GetColumn(static_cast<size_t>(column));
    if (role == Qt::CheckStateRole && ColumnStructure(column).m_columnType == DatapackColumnType::Checkable)
        cell->GetCustomData().SetCustomData(kCheckableStatus, text);
    else
    {
        // Clearing an editor thus stores the null string, not an empty text.
        if (text.IsEmpty())
            text = XString(XString::GetNullString());
        cell->SetValue(text);
    }
    // The empty role list tells views that any role may have changed.
    emit dataChanged(index, index, QVector<int>());
    return true;
}

QVariant QDatapackModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    const long column = DatapackColumn(section);
    if (column < 0)
        return QString();
    const CDatapackColumnStructureSettings& structure = ColumnStructure(column);
    return (role == Qt::DisplayRole ? structure.m_caption : structure.m_description).AsQString();
}

Qt::ItemFlags QDatapackModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const long column = DatapackColumn(index.column());
    if (column < 0)
        return Qt::NoItemFlags;
    const CDatapackColumnStructureSettings& structure = ColumnStructure(column);
    const DatapackColumnType type = structure.m_columnType;
    if (IsBoolean(structure))
    {
        // Without ItemIsEnabled a read-only boolean appears greyed and the user cannot toggle it;
        // read-only text below stays enabled.
        if (type == DatapackColumnType::ReadOnly)
            return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (type == DatapackColumnType::Hidden)
            return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    }
    if (type == DatapackColumnType::ReadOnly)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (type == DatapackColumnType::Checkable)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // The remaining types get here, Hidden included, which matters when all columns are shown.
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void QDatapackModel::viewCurrentRowChanged(QModelIndex current, QModelIndex previous)
{
    emit onCurrentRowChanged(current, previous);
}

// The iterator keeps a reference to the model, which must outlive it. The walk covers the held
// datapack, not the root.
QDatapackModelRowIterator::QDatapackModelRowIterator(QDatapackModel& model, bool recursive)
    : m_model(model), m_iterator(model.GetDatapack().GetRowIterator(recursive)), m_recursive(recursive)
{
}

bool QDatapackModelRowIterator::HasNextRow()
{
    return m_iterator->HasNextRow();
}

XDatapackRow QDatapackModelRowIterator::GetNextRow()
{
    // The row is kept so that GetCurrentIteratorIndex can be asked for it afterwards.
    m_currentRow = m_iterator->GetNextRow();
    return m_currentRow;
}

QModelIndex QDatapackModelRowIterator::GetNextRowIndex()
{
    GetNextRow();
    return GetCurrentIteratorIndex();
}

QModelIndex QDatapackModelRowIterator::GetCurrentIteratorIndex() const
{
    // Before the first GetNextRow the kept row is null and RowIndex gives the invalid index.
    return m_model.RowIndex(m_currentRow.get(), 0);
}
} // namespace QtExt
} // namespace Velkor
