#pragma once

// A table view that selects whole rows and shows one footer row below its cells with the
// summary texts of a summary-row proxy, each under the column it belongs to.

#include <QTableView>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxySummaryRow;
class CTableViewFooter;

class QTableViewWithFooter : public QTableView
{
    Q_OBJECT

public:
    explicit QTableViewWithFooter(QWidget* parent = nullptr);
    ~QTableViewWithFooter() override;

    // The footer shows, under each view column, the summary whose view column it is.
    void SetSummaryRow(const CQtModelProxySummaryRow* summary);
    QString GetFooterText(int viewColumn) const;
    // The footer row's area in the view's coordinates.
    QRect GetFooterRect() const;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateFooter();

    const CQtModelProxySummaryRow* m_pSummary = nullptr;
    CTableViewFooter* m_pFooter;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace QtExt
} // namespace Velkor
