/*
 * Keeps Qt views and form widgets in step with a datapack provider's data and current row. Rows
 * pass from the datapack through the datapack model to the filter proxy, and the widget mapper
 * works on proxy indexes. A selection change arrives as a signal, becomes the provider's current
 * row and then moves the mapper. Loading data, or validating it with a refresh, runs between the
 * begin and end of a model reset, after which the mapper is placed again. The search helpers at
 * the top share one depth-first walk and a row reader chosen by the model's type.
 */
#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtModelView/qtConnectedWidgetMapperDelegate.h"

#include <QDataWidgetMapper>

#include <functional>

namespace Velkor
{
namespace QtExt
{
namespace
{
// Gives the row behind an index, which lets one search run over either kind of model; null means
// that the index has no row.
typedef std::function<CDatapack*(const QModelIndex&)> TRowOfIndex;

// Holds references only, so the strings it is built from must outlive the search that uses it.
struct stCondition
{
    const XString& column;
    const XString& value;
    const XString& column2;
    const XString& value2;

    bool Matches(CDatapack& row) const
    {
        if (row.GetValue(column) != value)
            return false;
        return column2.IsNullOrEmpty() || row.GetValue(column2) == value2;
    }
};

// The first index under parent whose row matches, in depth-first order: an index without a row
// is passed over, or ends the walk of its level when rowlessEndsLevel; a row is descended when
// descend says so.
template <class Descend>
QModelIndex FindMatch(const QAbstractItemModel& model, const TRowOfIndex& rowOf, const stCondition& condition,
                      const QModelIndex& parent, bool rowlessEndsLevel, Descend descend)
{
    // The count is read once, so the model must not gain or lose rows while the walk runs.
    const int rows = model.rowCount(parent);
    for (int r = 0; r < rows; ++r)
    {
        const QModelIndex index = model.index(r, 0, parent);
        CDatapack* row = rowOf(index);
        if (!row)
        {
            // The invalid result ends this level only: the call one level up takes it as no match
            // and goes on with its next row.
            if (rowlessEndsLevel)
                return QModelIndex();
            continue;
        }
        if (condition.Matches(*row))
            return index;
        if (descend(index, *row))
        {
            // A match below stops the whole walk. If row A has a matching child A1 and its sibling
            // B matches too, A1 is returned and B is never tested.
            const QModelIndex found = FindMatch(model, rowOf, condition, index, rowlessEndsLevel, descend);
            if (found.isValid())
                return found;
        }
    }
    return QModelIndex();
}

// The first index under parent whose row matches; rows without children are not descended.
QModelIndex FindIndex(const QAbstractItemModel& model, const TRowOfIndex& rowOf, const stCondition& condition,
                      const QModelIndex& parent)
{
    // Asks the datapack for child rows, not the model. If the proxy hides all of them, the nested
    // walk finds a row count of zero and returns at once.
    return FindMatch(model, rowOf, condition, parent, false,
                     [](const QModelIndex&, CDatapack& row) { return row.HasRows(); });
}

// The first matching row under parent; an index without a row ends the walk of its level.
CDatapack* FindRow(const QAbstractItemModel& model, const TRowOfIndex& rowOf, const stCondition& condition,
                   const QModelIndex& parent)
{
    const QModelIndex found =
        FindMatch(model, rowOf, condition, parent, true,
                  [&model](const QModelIndex& index, CDatapack&) { return model.rowCount(index) > 0; });
    return found.isValid() ? rowOf(found) : nullptr;
}

// How rows are read behind the indexes of a classic model or its proxy; raises for another
// model.
TRowOfIndex RowReader(const QAbstractItemModel* model)
{
    // The reader keeps a bare pointer to the model and must not be called after the model is gone.
    // A null model fails both casts and ends in the exception as well.
    if (const QDatapackModel* datapackModel = qobject_cast<const QDatapackModel*>(model))
        return [datapackModel](const QModelIndex& index) { return datapackModel->GetDatapackRowByIndex(index, false); };
    if (const QDatapackSortFilterProxyModel* proxy = qobject_cast<const QDatapackSortFilterProxyModel*>(model))
        return [proxy](const QModelIndex& index) { return proxy->GetDatapackRowByIndex(index, false); };
    VK_THROW_EXCEPTION_MSG("Unknow model type");
}

const XString& EmptyText()
{
    // Static because a condition stores a reference to it; a temporary would be gone before the
    // search reads it.
    static const XString empty;
    return empty;
}
} // namespace

// The provider base is constructed before the members, so GetDatapack() can already supply the
// datapack that the model is built on. On destruction the order is reversed and the model goes
// before the provider.
CDatapackProviderModel::CDatapackProviderModel(QObject*)
    : QObject(nullptr), CDatapackProvider(), m_datapackModel(*GetDatapack(), nullptr), m_filterProxy(nullptr),
      m_widgetMapper(nullptr)
{
    m_filterProxy.setSourceModel(&m_datapackModel);
    connect(&m_datapackModel, &QDatapackModel::onCurrentRowChanged, this, &CDatapackProviderModel::onCurrentRowChanged);
}

// The provider base and the model receive the same datapack, so a row found through the model can
// be set as the provider's current row.
CDatapackProviderModel::CDatapackProviderModel(CDatapack& datapack, QObject*)
    : QObject(nullptr), CDatapackProvider(&datapack, false), m_datapackModel(datapack, nullptr), m_filterProxy(nullptr),
      m_widgetMapper(nullptr)
{
    m_filterProxy.setSourceModel(&m_datapackModel);
    connect(&m_datapackModel, &QDatapackModel::onCurrentRowChanged, this, &CDatapackProviderModel::onCurrentRowChanged);
}

CDatapackProviderModel::~CDatapackProviderModel()
{
    // Deleted here because the mapper refers to the filter proxy. As a QObject child it would
    // otherwise be deleted by the base destructor, after the proxy member is already gone.
    delete m_widgetMapper;
    m_widgetMapper = nullptr;
}

QDataWidgetMapper* CDatapackProviderModel::GetWidgetMapper()
{
    if (!m_widgetMapper)
    {
        m_widgetMapper = new QDataWidgetMapper(this);
        m_widgetMapper->setModel(&m_filterProxy);
        m_widgetMapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
        // The mapper starts without a position, so it is placed on a current row that was chosen
        // before the mapper existed.
        MoveMapper();
    }
    return m_widgetMapper;
}

void CDatapackProviderModel::AddWidgetMapping(QWidget* widget, XString column, XString property)
{
    QDataWidgetMapper* mapper = GetWidgetMapper();
    AttachImprovedWidgetMapping(mapper);
    const int section = static_cast<int>(GetDatapack()->GetColumnVisualIndex(column));
    if (property.IsNullOrEmpty())
        mapper->addMapping(widget, section);
    else
        mapper->addMapping(widget, section, property.AsQString().toLatin1());
    // Loads the current row into the newly mapped widget. It refills every mapped widget, so edits
    // not yet submitted in the others are lost; add mappings before the user starts editing.
    mapper->revert();
}

void CDatapackProviderModel::AddConnectedWidgetMapping(QWidget* widget, XString column, XString rowColumn,
                                                       XString listColumn)
{
    const size_t section = GetDatapack()->GetColumnVisualIndex(column);
    // The connection is set up before the widget is mapped, because the mapping ends with a revert
    // that already fills the widget through the delegate.
    AttachImprovedWidgetMapping(GetWidgetMapper())->setupFromToConnection(section, rowColumn, listColumn);
    AddWidgetMapping(widget, column, XString(XString::GetNullString()));
}

void CDatapackProviderModel::CommitWidgetData()
{
    if (m_widgetMapper)
        m_widgetMapper->submit();
}

void CDatapackProviderModel::RetrieveData()
{
    // Views must drop their indexes before the rows are replaced, so the reset opens ahead of the
    // base call.
    m_datapackModel.beginResetModel();
    try
    {
        CDatapackProvider::RetrieveData();
    }
    catch (...)
    {
        // The reset is closed on failure too; otherwise the views would stay in the middle of a
        // reset while the exception travels on.
        m_datapackModel.endResetModel();
        throw;
    }
    m_datapackModel.endResetModel();
    // A reset invalidates the indexes that the mapper holds, so it has to be placed on the current
    // row again.
    MoveMapper();
}

Services::XDataCommandResult CDatapackProviderModel::CommitData()
{
    // Edits still pending in the widgets are written to the datapack first, so that the commit
    // includes them.
    if (m_widgetMapper)
        m_widgetMapper->submit();
    return CDatapackProvider::CommitData();
}

bool CDatapackProviderModel::ValidateData(bool refresh)
{
    // Validation has to see what the widgets show, so pending edits are submitted before either
    // branch.
    if (m_widgetMapper)
        m_widgetMapper->submit();
    // The parameter decides only whether the models are reset around the call; the base receives
    // true in both cases.
    if (!refresh)
        return CDatapackProvider::ValidateData(true);
    m_datapackModel.beginResetModel();
    bool result = false;
    try
    {
        result = CDatapackProvider::ValidateData(true);
    }
    catch (...)
    {
        m_datapackModel.endResetModel();
        throw;
    }
    m_datapackModel.endResetModel();
    MoveMapper();
    return result;
}

// Opens a reset for direct changes to the datapack. It must be paired with
// FinishDatapackModifications, also when the changes fail, because nothing here closes the reset
// by itself.
void CDatapackProviderModel::BeginDatapackModifications()
{
    m_datapackModel.beginResetModel();
}

void CDatapackProviderModel::FinishDatapackModifications()
{
    m_datapackModel.endResetModel();
    MoveMapper();
}

void CDatapackProviderModel::SetCurrentRow(CDatapack* row)
{
    // The base call comes first, because MoveMapper reads the current row back from the provider.
    CDatapackProvider::SetCurrentRow(row);
    MoveMapper();
}

void CDatapackProviderModel::SetCurrentRow(boost::shared_ptr<CDatapack> row)
{
    CDatapackProvider::SetCurrentRow(row);
    MoveMapper();
}

void CDatapackProviderModel::SetCurrentRow(unsigned long row)
{
    // Selects through the handle overload, which moves the mapper.
    CDatapackProvider::SetCurrentRow(static_cast<size_t>(row));
}

// The index belongs to the datapack model, not to the proxy, so it is resolved there. An invalid
// index gives a null row, which is passed on as the new current row.
void CDatapackProviderModel::onCurrentRowChanged(QModelIndex current, QModelIndex)
{
    SetCurrentRow(m_datapackModel.GetDatapackRowByIndex(current, false));
}

void CDatapackProviderModel::MoveMapper()
{
    if (!m_widgetMapper)
        return;
    // The mapper counts rows of the filter proxy: the current row goes there at its proxy
    // position, under its parent's proxy index. Without a current row, or with one that the
    // proxy hides, the mapper stays where it is.
    const QModelIndex index = HasCurrentRow() ? GetIndexFromDatapackRow(GetCurrentRow().get()) : QModelIndex();
    if (!index.isValid())
        return;
    // The root is set before the row, since setCurrentIndex looks its number up under the root.
    // For proxy row 2 below proxy row 5, the root becomes the index of row 5 and the current index
    // 2.
    if (m_widgetMapper->rootIndex() != index.parent())
        m_widgetMapper->setRootIndex(index.parent());
    m_widgetMapper->setCurrentIndex(index.row());
}

CDatapack* CDatapackProviderModel::GetDatapackRowByIndex(QModelIndex index, bool rootWhenInvalid) const
{
    return m_filterProxy.GetDatapackRowByIndex(index, rootWhenInvalid);
}

QModelIndex CDatapackProviderModel::GetIndexForRowColumnWithValue(const XString& column, const XString& value,
                                                                  const QModelIndex& parent) const
{
    return GetIndexForRowColumnWithValue(column, value, EmptyText(), EmptyText(), parent);
}

QModelIndex CDatapackProviderModel::GetIndexForRowColumnWithValue(const XString& column, const XString& value,
                                                                  const XString& column2, const XString& value2,
                                                                  const QModelIndex& parent) const
{
    const stCondition condition{column, value, column2, value2};
    return FindIndex(m_filterProxy, RowReader(&m_filterProxy), condition, parent);
}

CDatapack* CDatapackProviderModel::FindFilteredRowWithColumnValue(const XString& column, const XString& value,
                                                                  const QModelIndex& parent) const
{
    return FindFilteredRowWithColumnValue(column, value, EmptyText(), EmptyText(), parent);
}

CDatapack* CDatapackProviderModel::FindFilteredRowWithColumnValue(const XString& column, const XString& value,
                                                                  const XString& column2, const XString& value2,
                                                                  const QModelIndex& parent) const
{
    // The condition refers to the caller's strings and is used up before this call returns.
    const stCondition condition{column, value, column2, value2};
    return FindRow(m_filterProxy, RowReader(&m_filterProxy), condition, parent);
}

QModelIndex CDatapackProviderModel::GetIndexFromDatapackRow(CDatapack* row) const
{
    // A row without a parent is a root datapack, which has no index of its own.
    if (!row || !row->GetParent())
        return QModelIndex();
    // The datapack model's index of the row, built from its parent's, then the proxy's.
    std::function<QModelIndex(CDatapack*)> sourceIndex = [&](CDatapack* current) -> QModelIndex {
        CDatapack* parent = current->GetParent().get();
        QModelIndex parentIndex;
        // A parent that has no parent is the root, and its children sit under the invalid index.
        // For row 3 inside top-level row 1, the recursion first builds index 1 under the invalid
        // index and then index 3 under that.
        if (parent->GetParent())
        {
            parentIndex = sourceIndex(parent);
            if (!parentIndex.isValid())
                return QModelIndex();
        }
        const QModelIndex index =
            m_datapackModel.index(static_cast<int>(static_cast<uint32_t>(current->GetRowNumber())), 0, parentIndex);
        // The position alone proves nothing: a row of another datapack can have the same number.
        // Only an index that points back to this very row is accepted.
        return index.internalPointer() == current ? index : QModelIndex();
    };
    const QModelIndex source = sourceIndex(row);
    // The proxy maps a row that it filters out to the invalid index.
    return source.isValid() ? m_filterProxy.mapFromSource(source) : QModelIndex();
}

QModelIndex CDatapackProviderModel::GetIndexFromDatapackRow(XDatapackRow row) const
{
    return GetIndexFromDatapackRow(row.get());
}

CDatapack* CDatapackProviderModel::GetDatapackRowFromIndex(const QModelIndex& index)
{
    // An invalid index has no model, so it raises here too instead of giving null.
    const QDatapackSortFilterProxyModel* proxy = qobject_cast<const QDatapackSortFilterProxyModel*>(index.model());
    if (!proxy)
        VK_THROW_EXCEPTION_MSG("Unknow model type");
    return proxy->GetDatapackRowByIndex(index, false);
}

CDatapack* CDatapackProviderModel::FindFilteredRowWithColumnValueFromAbstractItemModel(const QAbstractItemModel* model,
                                                                                       const XString& column,
                                                                                       const XString& value)
{
    // Comes before the model is dereferenced, so a null or unsupported model raises first.
    const TRowOfIndex rowOf = RowReader(model);
    const stCondition condition{column, value, EmptyText(), EmptyText()};
    return FindRow(*model, rowOf, condition, QModelIndex());
}

QModelIndex CDatapackProviderModel::FindIndexWithColumnValueFromAbstractItemModel(const QAbstractItemModel* model,
                                                                                  const XString& column,
                                                                                  const XString& value)
{
    const TRowOfIndex rowOf = RowReader(model);
    const stCondition condition{column, value, EmptyText(), EmptyText()};
    return FindIndex(*model, rowOf, condition, QModelIndex());
}

CDatapack* CDatapackProviderModel::GetFilteredRowFromByRowNumberAbstractItemModel(const QAbstractItemModel* model,
                                                                                  int row)
{
    const TRowOfIndex rowOf = RowReader(model);
    // Addresses top-level rows only, in the order and numbering of the given model; for a proxy
    // that means after filtering and sorting.
    const QModelIndex index = model->index(row, 0);
    return index.isValid() ? rowOf(index) : nullptr;
}
} // namespace QtExt
} // namespace Velkor
