#pragma once

// An identity proxy that keeps one summary per column (a count, a count of different texts or
// a sum) over the rows of its source, or over the selected rows of an attached table view when
// more than one whole row is selected.

#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRowColumn.h"

#include <boost/shared_ptr.hpp>

#include <QIdentityProxyModel>
#include <QItemSelection>

#include <map>

namespace Velkor
{
namespace QtExt
{

class QTableViewWithFooter;

class CQtModelProxySummaryRow : public QIdentityProxyModel
{
    Q_OBJECT

public:
    typedef std::map<size_t, boost::shared_ptr<CSummaryColumnBase>> TSummaryColumns;

    explicit CQtModelProxySummaryRow(QObject* parent = nullptr);
    ~CQtModelProxySummaryRow() override;

    void AddSummaryColumnPtr(boost::shared_ptr<CSummaryColumnBase> column);
    void RecalculateSummaryColumn(size_t targetColumn, const QList<QModelIndex>& rows);
    // The null text when no summary is held for the column.
    XString GetSummaryColumnValue(size_t targetColumn) const;
    const TSummaryColumns& GetSummaryColumns() const { return m_mapSummaryColumns; }
    void RecalculateAllColumns();
    void RecalculateAllColumnsFromSelection(const QList<QModelIndex>& rows);
    // The view must have its model set and select whole rows.
    void SetTableViewWithSummaryFooter(QTableViewWithFooter* view);
    // Full recalculations between the two run once, at the end.
    void BeginModelUpdates();
    void EndModelUpdates();
    void OnSummaryValueUpdated(size_t viewColumn, const XString& value);

    void setSourceModel(QAbstractItemModel* sourceModel) override;

public slots:
    void onModelReset();
    void onModelRowsRemoved(const QModelIndex& parent, int first, int last);
    void onModelRowsInserted(const QModelIndex& parent, int first, int last);
    void onSelectionModelModelChanged(QAbstractItemModel* model);
    void onSelectionModelSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    TSummaryColumns m_mapSummaryColumns;
    QTableViewWithFooter* m_pTableView = nullptr;
    bool m_bSelectionSummary = false;
    bool m_bUpdating = false;
    bool m_bRecalculatePending = false;
};

} // namespace QtExt
} // namespace Velkor
