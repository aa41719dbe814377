/*
 * Stacks five proxies on a datapack model and steers the chain by column name. Setters turn a name
 * into a base-model column through Position, which creates a missing column, and hand that number
 * to the proxy concerned. Indexes from views belong to the top proxy and are mapped down the chain
 * to reach a datapack row; found rows are mapped back up. Replacing or refiltering rows is
 * bracketed by begin and end calls on the summary proxy, which must stay paired.
 */
#include "vkQt/vkQtModelView4/datapackModel.h"

#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyCalculatedColumns.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyReorderColumn.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySortFilter.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRow.h"
#include "vkQt/vkQtModelView4/proxies/qtModelVisibleColumnsSettings.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"

#include <boost/make_shared.hpp>

namespace Velkor
{
namespace QtExt
{

// Owns the whole chain. Members are destroyed in reverse order of declaration, so a proxy goes
// before the model it reads from; keep base first and the proxies in chain order.
class CDatapackModelPrivate
{
public:
    CDatapackModelPrivate()
    {
        // Linked from the bottom up. The row lambda and the two mapping methods below spell out
        // the same order by hand, so a proxy added or moved here must be added or moved there too.
        calculated.setSourceModel(&base);
        sortFilter.setSourceModel(&calculated);
        summary.setSourceModel(&sortFilter);
        format.setSourceModel(&summary);
        reorder.setSourceModel(&format);
        top = &reorder;
        // The index handed in belongs to format, so the way down starts there and leaves out
        // reorder, which lies above it. The lambda captures this, so the object must keep its
        // address for as long as format may call it.
        format.m_fnGetDatapackRow = [this](const QModelIndex& index) {
            const QModelIndex source =
                calculated.mapToSource(sortFilter.mapToSource(summary.mapToSource(format.mapToSource(index))));
            return base.GetDatapackRowByIndex(source);
        };
    }

    // Takes an index of the top proxy. The innermost call runs first, so reorder is peeled off
    // before format, and the result is an index of base that its row and column look-ups can read.
    QModelIndex mapToSource(const QModelIndex& index) const
    {
        return calculated.mapToSource(
            sortFilter.mapToSource(summary.mapToSource(format.mapToSource(reorder.mapToSource(index)))));
    }

    // The reverse of mapToSource: takes an index of base and climbs proxy by proxy.
    QModelIndex mapFromSource(const QModelIndex& index, bool rowOnly) const
    {
        const QModelIndex formatIndex =
            format.mapFromSource(summary.mapFromSource(sortFilter.mapFromSource(calculated.mapFromSource(index))));
        // The row-only step serves GetIndexFromDatapackRow, which starts from datapack column 0;
        // that column need not be among the visible ones, while the row still has to be found.
        return rowOnly ? reorder.mapFromSourceRowOnly(formatIndex) : reorder.mapFromSource(formatIndex);
    }

    CQtModelFromDatapack base;
    CQtModelProxyCalculatedColumns calculated;
    CQtModelProxySortFilter sortFilter;
    CQtModelProxySummaryRow summary;
    CQtModelProxyExtendedFormat format;
    CQtModelProxyReorderColumn reorder;
    // Points at reorder, so it needs no deletion of its own. Row look-ups and GetModel go through
    // it, which leaves one place to change if another proxy becomes the top.
    QAbstractItemModel* top = nullptr;
    // Widths for a view's header; takes no part in the index mapping.
    CQtModelVisibleColumnsSettings visibleColumns;
};

CDatapackModel::CDatapackModel() : d(new CDatapackModelPrivate()) {}

CDatapackModel::CDatapackModel(XDatapack datapack) : d(new CDatapackModelPrivate())
{
    // Goes straight to base: nothing has been set on the proxies yet, and a virtual call from a
    // constructor would not reach a derived class anyway.
    d->base.AssignDatapack(datapack, true);
}

CDatapackModel::CDatapackModel(CDatapack& datapack) : d(new CDatapackModelPrivate())
{
    d->base.AssignDatapack(datapack, true);
}

CDatapackModel::~CDatapackModel()
{
    // Ends the base and the proxies together, so pointers from GetModel, references from
    // GetSummaryRow and column resolvers must not be used afterwards.
    delete d;
}

// Swaps the datapack under the proxies while the summary row is held in an update.
void CDatapackModel::AssignDatapack(XDatapack datapack)
{
    // Opened before base changes, so that the summary proxy does not follow the reset step by
    // step.
    d->summary.BeginModelUpdates();
    try
    {
        d->base.AssignDatapack(datapack, true);
    }
    catch (...)
    {
        // The update opened above has to be closed on this path too, or the summary row would stay
        // suspended after a rejected datapack.
        d->summary.EndModelUpdates();
        throw;
    }
    // Sorting and filtering are redone for the new rows before the summary update closes, so the
    // summaries are brought up to date from the final set of rows.
    d->sortFilter.RefreshProxy();
    d->summary.EndModelUpdates();
}

void CDatapackModel::AssignDatapack(CDatapack& datapack)
{
    // Wraps the reference without ownership and goes through the virtual overload, so a derived
    // class that overrides that one sees both kinds of call. The caller must keep the datapack
    // alive.
    AssignDatapack(XDatapack(&datapack, KeepAliveDeallocator()));
}

XDatapack CDatapackModel::GetDatapack() const
{
    // The cast picks the const overload, which returns a null pointer when no datapack is set; the
    // other overload would create an empty one as a side effect of asking.
    return static_cast<const CQtModelFromDatapack&>(d->base).GetDatapack();
}

QAbstractItemModel* CDatapackModel::GetModel()
{
    return d->top;
}

const QAbstractItemModel* CDatapackModel::GetModel() const
{
    return d->top;
}

CQtModelProxySummaryRow& CDatapackModel::GetSummaryRow()
{
    return d->summary;
}

CQtModelVisibleColumnsSettings& CDatapackModel::GetVisibleColumnsSettings()
{
    return d->visibleColumns;
}

// For changed values under unchanged columns: base sends dataChanged over its rows, and its column
// maps are not rebuilt. Use RefreshModelStructure when the columns have changed.
void CDatapackModel::RefreshModelData()
{
    d->sortFilter.RefreshProxy();
    d->base.RefreshModel();
}

void CDatapackModel::RefreshModelStructure()
{
    // Assigning the same datapack again rebuilds mode and column maps, while names already known
    // keep their model columns.
    AssignDatapack(GetDatapack());
}

// Opens a reset on base for changes made directly to the datapack. Each call needs a matching
// EndDataUpdate, or views stay in the reset.
void CDatapackModel::BeginDataUpdate()
{
    d->summary.BeginModelUpdates();
    d->base.BeginUpdateModel();
}

void CDatapackModel::EndDataUpdate()
{
    // Closed in the reverse order of BeginDataUpdate, so base has finished its reset when the
    // summary row resumes.
    d->base.EndUpdateModel();
    d->summary.EndModelUpdates();
}

// Suspends the summary row alone; unlike BeginDataUpdate it starts no reset on base. Pair it with
// NotifyProxiesEndUpdate.
void CDatapackModel::NotifyProxiesBeginUpdate()
{
    d->summary.BeginModelUpdates();
}

void CDatapackModel::NotifyProxiesEndUpdate()
{
    d->summary.EndModelUpdates();
}

XDatapackRow CDatapackModel::GetDatapackRowByIndex(const QModelIndex& index) const
{
    return d->base.GetDatapackRowByIndex(d->mapToSource(index));
}

XDatapackRow CDatapackModel::GetDatapackRowByIndex(int row) const
{
    return GetDatapackRowByIndex(row, QModelIndex());
}

XDatapackRow CDatapackModel::GetDatapackRowByIndex(int row, const QModelIndex& parent) const
{
    // Column 0 of the top model serves as the handle for the row; which column it shows does not
    // matter, since only the row is read from the index.
    return GetDatapackRowByIndex(d->top->index(row, 0, parent));
}

XDatapackColumn CDatapackModel::GetDatapackColumnByIndex(const QModelIndex& index) const
{
    return d->base.GetDatapackColumnByIndex(d->mapToSource(index));
}

// Bypasses the proxies and asks base directly. The result is -1 for a model column that no
// datapack column fills.
int CDatapackModel::GetDatapackColumnIndexByIndexColumn(int column) const
{
    return d->base.modelColumnToDatapackColumn(column);
}

QModelIndex CDatapackModel::GetIndexFromDatapackRow(XDatapackRow row) const
{
    return d->mapFromSource(d->base.GetIndexFromDatapackRow(row, 0), true);
}

// Searches the datapack itself, not the shown rows, and then maps the hit up. No datapack or no
// matching row gives an invalid index.
QModelIndex CDatapackModel::FindIndexHelper(XString column, XString value) const
{
    XDatapack datapack = GetDatapack();
    if (!VK_CHECK(datapack, "FindIndexHelper"))
        return QModelIndex();
    XDatapackRow row = datapack->FindRow(column, value, false);
    return row ? GetIndexFromDatapackRow(row) : QModelIndex();
}

// The single way from a name to a number in this class. An unknown name is not an error: it gets a
// new column in the datapack and the next model column, so a misspelt name adds an empty column.
int64_t CDatapackModel::Position(const XString& column)
{
    return d->base.GetOrCreateColumnPosition(column);
}

DynamicColumns::TColumnResolver CDatapackModel::GetColumnResolver()
{
    // Captures the private part instead of this. The function stays usable as long as the model
    // exists, and it creates missing columns just as Position does.
    CDatapackModelPrivate* p = d;
    return [p](XString name) { return static_cast<unsigned long>(p->base.GetOrCreateColumnPosition(name)); };
}

void CDatapackModel::AddVisibleColumn(XString column, int width)
{
    // The same position goes to both lists: reorder decides what is shown and visibleColumns how
    // wide it is. They must be filled and cleared together to stay in step.
    const size_t p = static_cast<size_t>(Position(column));
    d->reorder.AddVisibleColumn(p, false);
    d->visibleColumns.AddVisibleColumn(p, width);
}

void CDatapackModel::AddVisibleColumn(XString column, XString caption, int width)
{
    AddVisibleColumn(column, width);
    SetHeaderCaptionFixed(column, caption);
}

void CDatapackModel::ClearVisibleColumns()
{
    d->reorder.ClearVisibleColumns();
    d->visibleColumns.ClearVisibleColumns();
}

void CDatapackModel::SetupSortOrderColumnManual(XString column, bool numeric, bool caseSensitive)
{
    d->sortFilter.SetupSortOrderColumnManual(static_cast<size_t>(Position(column)), numeric, caseSensitive);
}

void CDatapackModel::SetupSortOrderColumnAutomatic(XString column, bool numeric, bool caseSensitive)
{
    d->sortFilter.SetupSortOrderColumnAutomatic(static_cast<size_t>(Position(column)), numeric, caseSensitive);
}

void CDatapackModel::SortNow()
{
    d->sortFilter.SortNow();
}

void CDatapackModel::ClearSortOrder()
{
    d->sortFilter.ClearSortOrder();
}

boost::shared_ptr<CDatapackModelProxyFilterGroup> CDatapackModel::GetFilters()
{
    // Each call makes a new handle over the same root group, so filters added through one handle
    // are seen through another. The handle resolves names through this model and should not
    // outlive it.
    return boost::make_shared<CDatapackModelProxyFilterGroup>(d->sortFilter.GetFilters(), GetColumnResolver());
}

void CDatapackModel::ApplyFilters()
{
    // Holds the summary row while rows come and go, as AssignDatapack does.
    d->summary.BeginModelUpdates();
    d->sortFilter.RefreshProxy();
    d->summary.EndModelUpdates();
}

void CDatapackModel::ClearAllSettings()
{
    d->format.ClearVisualSettings();
    d->reorder.ClearVisibleColumns();
    d->visibleColumns.ClearVisibleColumns();
    d->format.ClearVisualSettings();
    // The temporary handle empties the shared root group. Rows are not refiltered here; that waits
    // for ApplyFilters. Calculated and summary columns are left alone by this method.
    GetFilters()->Clear();
    d->sortFilter.ClearSortOrder();
}

void CDatapackModel::ClearVisualSettings()
{
    d->format.ClearVisualSettings();
}

void CDatapackModel::ClearColumnRolesFromDatapack()
{
    d->format.ClearVisualSettings();
}

void CDatapackModel::SetColumnRoleFixed(int role, XString column, QVariant value)
{
    d->format.SetColumnRoleFixed(static_cast<unsigned long>(Position(column)), role, value);
}

void CDatapackModel::SetColumnRoleFromModelColumn(int role, XString column, XString sourceColumn,
                                                  Consts::RoleFromDatapack conversion)
{
    // Resolved in two statements because either call may create a column, and the evaluation order
    // of function arguments is not fixed; this way a missing target comes before a missing source.
    const int64_t target = Position(column);
    const int64_t source = Position(sourceColumn);
    d->format.SetColumnRoleByModelColumn(static_cast<unsigned long>(target), role, static_cast<unsigned long>(source),
                                         conversion);
}

void CDatapackModel::SetColumnRoleFromDatapackColumn(int role, XString column, XString datapackColumn,
                                                     Consts::RoleFromDatapack conversion)
{
    // Unlike SetColumnRoleFromModelColumn, the source name is passed on as text and not resolved,
    // so it creates no model column.
    d->format.SetColumnRoleByDatapackValue(static_cast<unsigned long>(Position(column)), role, datapackColumn,
                                           conversion);
}

void CDatapackModel::SetColumnRoleFromDatapackCustomValue(int role, XString column, XString key,
                                                          Consts::RoleFromDatapack conversion)
{
    d->format.SetColumnRoleByDatapackCustomData(static_cast<unsigned long>(Position(column)), role, key, conversion);
}

void CDatapackModel::SetColumnRoleFromCallback(int role, XString column, TRoleCallback callback,
                                               Consts::RoleFromDatapack conversion)
{
    d->format.SetColumnRoleByCallback(static_cast<unsigned long>(Position(column)), role, callback, conversion);
}

void CDatapackModel::SetColumnFlagsFixed(XString column, QFlags<Qt::ItemFlag> flags)
{
    d->format.SetColumnFlagsFixed(static_cast<unsigned long>(Position(column)), flags);
}

void CDatapackModel::SetHeaderCaptionFixed(XString column, XString caption)
{
    d->format.SetHeaderCaptionFixed(static_cast<unsigned long>(Position(column)), caption.AsQString(true));
}

void CDatapackModel::SetHeaderTooltipFixed(XString column, XString tooltip)
{
    d->format.SetHeaderTooltipFixed(static_cast<unsigned long>(Position(column)), tooltip.AsQString(true));
}

void CDatapackModel::SetColumnAlignmentFixed(XString column, int alignment)
{
    // Without a vertical flag the text is centred vertically. Qt::AlignRight alone (2) becomes
    // AlignRight | AlignVCenter (130), while AlignRight | AlignTop is kept as given.
    if (!(alignment & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter)))
        alignment |= Qt::AlignVCenter;
    SetColumnRoleFixed(Qt::TextAlignmentRole, column, QVariant(alignment));
}

void CDatapackModel::SetColumnBackgroundColorFixed(XString column, QColor color)
{
    // An invalid colour, such as a default QColor, is skipped and leaves an earlier setting in
    // place. SetColumnColorsFixed relies on this to set just one of its two colours.
    if (color.isValid())
        SetColumnRoleFixed(Qt::BackgroundRole, column, QVariant::fromValue(color));
}

void CDatapackModel::SetColumnTextColorFixed(XString column, QColor color)
{
    if (color.isValid())
        SetColumnRoleFixed(Qt::ForegroundRole, column, QVariant::fromValue(color));
}

void CDatapackModel::SetColumnColorsFixed(XString column, QColor textColor, QColor backgroundColor)
{
    SetColumnBackgroundColorFixed(column, backgroundColor);
    SetColumnTextColorFixed(column, textColor);
}

void CDatapackModel::SetColumnBackgroundColorByValue(XString column, XString colorColumn)
{
    SetColumnRoleFromModelColumn(Qt::BackgroundRole, column, colorColumn, Consts::Color);
}

void CDatapackModel::SetColumnTextColorByValue(XString column, XString colorColumn)
{
    SetColumnRoleFromModelColumn(Qt::ForegroundRole, column, colorColumn, Consts::Color);
}

void CDatapackModel::SetColumnColorsByValue(XString column, XString textColorColumn, XString backgroundColorColumn)
{
    SetColumnBackgroundColorByValue(column, backgroundColorColumn);
    SetColumnTextColorByValue(column, textColorColumn);
}

void CDatapackModel::SetRowBackgroundColorByValue(XString colorColumn)
{
    XDatapack datapack = GetDatapack();
    if (!VK_CHECK(datapack, "SetRowBackgroundColorByValue"))
        return;
    // Counted once before the loop: resolving colorColumn may add it to the datapack, and a column
    // added that way gets no background of its own.
    const size_t columns = datapack->GetColumnsCount();
    for (size_t i = 0; i < columns; ++i)
        SetColumnBackgroundColorByValue(datapack->GetColumnDefinition(i).GetName(), colorColumn);
}

void CDatapackModel::SetColumnBackgroundColorByCustomData(XString column, XString key)
{
    SetColumnRoleFromDatapackCustomValue(Qt::BackgroundRole, column, key, Consts::Color);
}

void CDatapackModel::SetColumnTextColorByCustomData(XString column, XString key)
{
    SetColumnRoleFromDatapackCustomValue(Qt::ForegroundRole, column, key, Consts::Color);
}

void CDatapackModel::SetColumnIconFromColumn(XString column, XString iconColumn)
{
    SetColumnRoleFromModelColumn(Qt::DecorationRole, column, iconColumn, Consts::Pixmap);
}

void CDatapackModel::SetColumnIconFromCustomData(XString column, XString key)
{
    SetColumnRoleFromDatapackCustomValue(Qt::DecorationRole, column, key, Consts::Pixmap);
}

void CDatapackModel::SetColumnIconFromCallback(XString column, TRoleCallback callback)
{
    SetColumnRoleFromCallback(Qt::DecorationRole, column, callback, Consts::Pixmap);
}

// Resolves the names to positions and fills the summary in place; AddSummaryColumn passes it an
// object that is not registered yet.
void CDatapackModel::ConfigureSummaryColumn(const stColumnPack& columns, const stFormatPack& formats,
                                            CSummaryColumnBase& summary)
{
    const size_t target = static_cast<size_t>(Position(columns.sTargetColumn));
    const size_t data = static_cast<size_t>(Position(columns.sDataColumn));
    // The largest size_t stands for no unique-value column; Position is not called with an empty
    // name, as that would create a column for it.
    const size_t unique = columns.sUniqueValueColumn.IsNullOrEmpty()
                              ? static_cast<size_t>(-1)
                              : static_cast<size_t>(Position(columns.sUniqueValueColumn));
    // The target is stored twice: as a base position and as the position where the reorder proxy
    // shows it. The second is taken now, so set up the visible columns before adding summaries.
    const size_t shown = d->reorder.GetColumnSourceToProxyPosition(target);
    if (shown == static_cast<size_t>(-1))
        VK_THROW_EXCEPTION_MSG("Error, can't use column [%s] as summary column, becasuse it isn't visible",
                               columns.sTargetColumn.GetString());
    summary.SetTargetColumn(target);
    summary.SetDifferentDataColumn(data);
    summary.m_nViewColumn = shown;
    summary.m_nUniqueValueColumn = unique;
    summary.m_sFormatNone = formats.sFormatNone;
    summary.m_sFormatOne = formats.sFormatOne;
    summary.m_sFormatMany = formats.sFormatMany;
    summary.CheckFormats();
}

template <class TSummary>
TSummary& CDatapackModel::AddSummaryColumn(const stColumnPack& columns, const stFormatPack& formats)
{
    // Configured as a local first, so an exception leaves the summary row unchanged. The copy on
    // the heap is the one registered, and the returned reference points to it, so later changes by
    // the caller reach the registered summary.
    TSummary local(static_cast<size_t>(-1));
    ConfigureSummaryColumn(columns, formats, local);
    boost::shared_ptr<TSummary> held = boost::make_shared<TSummary>(local);
    d->summary.AddSummaryColumnPtr(held);
    return *held;
}

CSummaryColumnCount& CDatapackModel::AddSummaryColumnCount(const stColumnPack& columns, const stFormatPack& formats)
{
    return AddSummaryColumn<CSummaryColumnCount>(columns, formats);
}

CSummaryColumnSumDouble& CDatapackModel::AddSummaryColumnSum(const stColumnPack& columns, const stFormatPack& formats)
{
    return AddSummaryColumn<CSummaryColumnSumDouble>(columns, formats);
}

CSummaryColumnCountUnique& CDatapackModel::AddSummaryColumnCountUnique(const stColumnPack& columns,
                                                                       const stFormatPack& formats)
{
    return AddSummaryColumn<CSummaryColumnCountUnique>(columns, formats);
}

uint64_t CDatapackModel::AddCalculatedColumn(XString name,
                                             boost::shared_ptr<DynamicColumns::ICalculatedColumnBase> definition)
{
    // The name gets a real base column first, and the calculated proxy then supplies the values
    // for that position. Other setters can therefore use a calculated column by name like any
    // other.
    const int64_t p = Position(name);
    d->calculated.AddCalculatedColumn(static_cast<unsigned long>(p), name, definition);
    return static_cast<uint64_t>(p);
}

void CDatapackModel::AddCompareColumn(XString name, XString column, EnmOperator op, XString compareValue,
                                      XString trueText, XString falseText, EnmValueType valueType)
{
    // Picks the template overload, which puts a column resolver before these arguments. The public
    // comparison methods differ only in the operator they pass here.
    AddCalculatedColumn<DynamicColumns::CalculatedCompareValue>(name, column, op, compareValue, trueText, falseText,
                                                                valueType);
}

void CDatapackModel::AddCalculatedEqualColumn(XString name, XString column, XString compareValue, XString trueText,
                                              XString falseText, EnmValueType valueType)
{
    AddCompareColumn(name, column, Equal, compareValue, trueText, falseText, valueType);
}

void CDatapackModel::AddCalculatedNotEqualColumn(XString name, XString column, XString compareValue, XString trueText,
                                                 XString falseText, EnmValueType valueType)
{
    AddCompareColumn(name, column, NotEqual, compareValue, trueText, falseText, valueType);
}

void CDatapackModel::AddCalculatedLessColumn(XString name, XString column, XString compareValue, XString trueText,
                                             XString falseText, EnmValueType valueType)
{
    AddCompareColumn(name, column, Less, compareValue, trueText, falseText, valueType);
}

void CDatapackModel::AddCalculatedLessOrEqualColumn(XString name, XString column, XString compareValue,
                                                    XString trueText, XString falseText, EnmValueType valueType)
{
    AddCompareColumn(name, column, LessOrEqual, compareValue, trueText, falseText, valueType);
}

void CDatapackModel::AddCalculatedMoreColumn(XString name, XString column, XString compareValue, XString trueText,
                                             XString falseText, EnmValueType valueType)
{
    AddCompareColumn(name, column, More, compareValue, trueText, falseText, valueType);
}

void CDatapackModel::AddCalculatedMoreOrEqualColumn(XString name, XString column, XString compareValue,
                                                    XString trueText, XString falseText, EnmValueType valueType)
{
    AddCompareColumn(name, column, MoreOrEqual, compareValue, trueText, falseText, valueType);
}

} // namespace QtExt
} // namespace Velkor
