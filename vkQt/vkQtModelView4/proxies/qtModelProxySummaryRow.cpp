/*
 * Passes its source through unchanged and keeps column summaries beside it, recalculated when the
 * source is replaced or reset, when rows come or go, and when the selection in the footer's view
 * changes. A summary gets the selected rows while several are selected, and an empty list
 * otherwise. BeginModelUpdates and EndModelUpdates enclose bulk changes, so that the
 * recalculations these ask for shrink to one at the end.
 */
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRow.h"

#include "vkQt/vkQtModelView4/qtTableViewWithFooter.h"

#include "vkCore/vkDebug/assertHook.h"

#include <QItemSelectionModel>

namespace Velkor
{
namespace QtExt
{

CQtModelProxySummaryRow::CQtModelProxySummaryRow(QObject* parent) : QIdentityProxyModel(parent) {}

CQtModelProxySummaryRow::~CQtModelProxySummaryRow() = default;

void CQtModelProxySummaryRow::AddSummaryColumnPtr(boost::shared_ptr<CSummaryColumnBase> column)
{
    // There is one summary for each target column, so adding another for the same column replaces
    // the first. The pointer must not be null, as it is read at once.
    const size_t target = column->m_nTargetColumn;
    m_mapSummaryColumns[target] = column;
    column->m_pOwner = this;
    RecalculateSummaryColumn(target, QList<QModelIndex>());
}

void CQtModelProxySummaryRow::RecalculateSummaryColumn(size_t targetColumn, const QList<QModelIndex>& rows)
{
    auto found = m_mapSummaryColumns.find(targetColumn);
    if (!sourceModel() || found == m_mapSummaryColumns.end())
        return;
    // The info holds the address of the caller's list, often a temporary, so it is good only for
    // the length of this call.
    found->second->Recalculate(stRecalculateInfo{sourceModel(), &rows});
}

XString CQtModelProxySummaryRow::GetSummaryColumnValue(size_t targetColumn) const
{
    auto found = m_mapSummaryColumns.find(targetColumn);
    return found == m_mapSummaryColumns.end() ? XString(XString::GetNullString()) : found->second->m_sCurrentValue;
}

void CQtModelProxySummaryRow::RecalculateAllColumns()
{
    // Between BeginModelUpdates and EndModelUpdates a request is only noted: a hundred row signals
    // lead to one recalculation.
    if (m_bUpdating)
    {
        m_bRecalculatePending = true;
        return;
    }
    for (const auto& entry : m_mapSummaryColumns)
        RecalculateSummaryColumn(entry.first, QList<QModelIndex>());
}

// Not held back by m_bUpdating, so a selection change is summed up at once even during bulk
// updates.
void CQtModelProxySummaryRow::RecalculateAllColumnsFromSelection(const QList<QModelIndex>& rows)
{
    for (const auto& entry : m_mapSummaryColumns)
        RecalculateSummaryColumn(entry.first, rows);
}

void CQtModelProxySummaryRow::SetTableViewWithSummaryFooter(QTableViewWithFooter* view)
{
    m_pTableView = view;
    QItemSelectionModel* selection = view->selectionModel();
    // selectedRows, used for the selection summary, reports only rows selected in full, hence the
    // demand for row selection. The view should already have its model, because setting one gives
    // it a new selection model that is not connected here.
    VK_CHECK(view->selectionBehavior() == QAbstractItemView::SelectRows, "SetTableViewWithSummaryFooter");
    if (selection)
    {
        connect(selection, &QItemSelectionModel::modelChanged, this,
                &CQtModelProxySummaryRow::onSelectionModelModelChanged);
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &CQtModelProxySummaryRow::onSelectionModelSelectionChanged);
    }
    RecalculateAllColumns();
}

void CQtModelProxySummaryRow::BeginModelUpdates()
{
    m_bUpdating = true;
    m_bRecalculatePending = false;
}

void CQtModelProxySummaryRow::EndModelUpdates()
{
    // Cleared before the recalculation, which would otherwise only note itself as pending again.
    m_bUpdating = false;
    if (m_bRecalculatePending)
        RecalculateAllColumns();
}

void CQtModelProxySummaryRow::OnSummaryValueUpdated(size_t, const XString&) {}

void CQtModelProxySummaryRow::setSourceModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* previous = sourceModel())
    {
        disconnect(previous, &QAbstractItemModel::modelReset, this, &CQtModelProxySummaryRow::onModelReset);
        disconnect(previous, &QAbstractItemModel::rowsRemoved, this, &CQtModelProxySummaryRow::onModelRowsRemoved);
        disconnect(previous, &QAbstractItemModel::rowsInserted, this, &CQtModelProxySummaryRow::onModelRowsInserted);
    }
    QIdentityProxyModel::setSourceModel(model);
    // Runs after the switch because the summaries read sourceModel(). With a null source nothing
    // is recalculated and the former values stay.
    RecalculateAllColumns();
    if (model)
    {
        connect(model, &QAbstractItemModel::modelReset, this, &CQtModelProxySummaryRow::onModelReset);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &CQtModelProxySummaryRow::onModelRowsRemoved);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CQtModelProxySummaryRow::onModelRowsInserted);
    }
}

void CQtModelProxySummaryRow::onModelReset()
{
    RecalculateAllColumns();
}

void CQtModelProxySummaryRow::onModelRowsRemoved(const QModelIndex&, int, int)
{
    RecalculateAllColumns();
}

void CQtModelProxySummaryRow::onModelRowsInserted(const QModelIndex&, int, int)
{
    RecalculateAllColumns();
}

void CQtModelProxySummaryRow::onSelectionModelModelChanged(QAbstractItemModel*)
{
    RecalculateAllColumns();
}

void CQtModelProxySummaryRow::onSelectionModelSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (!m_pTableView || !m_pTableView->selectionModel())
        return;
    const QList<QModelIndex> rows = m_pTableView->selectionModel()->selectedRows(0);
    // A single selected row does not count as a selection to sum up. The flag remembers that the
    // values come from a selection: going from three rows to one recalculates without it, and
    // moving on to another single row costs nothing.
    if (rows.size() > 1)
    {
        m_bSelectionSummary = true;
        RecalculateAllColumnsFromSelection(rows);
    }
    else if (m_bSelectionSummary)
    {
        RecalculateAllColumns();
        m_bSelectionSummary = false;
    }
}

} // namespace QtExt
} // namespace Velkor
