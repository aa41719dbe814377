/*
 * Draws a row of summary texts beneath the cells of a table view. The view reserves a strip under
 * its viewport through the bottom margin and places a child widget there, which asks the view for
 * each column's text whenever it paints. Nothing is cached in the footer, so changes to the model,
 * selection, column layout or horizontal scroll position only have to request a repaint through
 * UpdateFooter.
 */
#include "vkQt/vkQtModelView4/qtTableViewWithFooter.h"

#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>

namespace Velkor
{
namespace QtExt
{

// Takes its column positions from the view's horizontal header at paint time, so it needs no
// layout of its own. It is a child of the view, not of the viewport, and so lies outside the
// scrolled cells.
class CTableViewFooter : public QWidget
{
public:
    explicit CTableViewFooter(QTableViewWithFooter* view) : QWidget(view), m_pView(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().color(QPalette::WindowText));
        QHeaderView* header = m_pView->horizontalHeader();
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        // Sections can be moved by the user, so the walk goes by visual position and the text is
        // looked up by logical index.
        for (int visual = 0; visual < header->count(); ++visual)
        {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            // The viewport position already includes horizontal scrolling. The cell starts at 1 to
            // leave the separator line at the top free.
            const QRect cell(header->sectionViewportPosition(logical), 1, header->sectionSize(logical), height() - 1);
            if (cell.right() < 0 || cell.left() > width())
                continue;
            const QString text = m_pView->GetFooterText(logical);
            const QRect textRect = cell.adjusted(margin, 0, -margin, 0);
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        }
    }

private:
    QTableViewWithFooter* m_pView;
};

QTableViewWithFooter::QTableViewWithFooter(QWidget* parent) : QTableView(parent), m_pFooter(new CTableViewFooter(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &QTableViewWithFooter::UpdateFooter);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &QTableViewWithFooter::UpdateFooter);
}

QTableViewWithFooter::~QTableViewWithFooter() = default;

// The summary is not owned: it must stay alive for as long as it is set here. Null leaves the
// footer without texts.
void QTableViewWithFooter::SetSummaryRow(const CQtModelProxySummaryRow* summary)
{
    m_pSummary = summary;
    UpdateFooter();
}

QString QTableViewWithFooter::GetFooterText(int viewColumn) const
{
    if (!m_pSummary || viewColumn < 0)
        return QString();
    // The map is keyed by something other than the view column, so the entries are searched; the
    // first match wins, and a column without a summary gives an empty text.
    for (const auto& entry : m_pSummary->GetSummaryColumns())
    {
        if (entry.second->m_nViewColumn == static_cast<size_t>(viewColumn))
            return entry.second->m_sCurrentValue.AsQString(false);
    }
    return QString();
}

QRect QTableViewWithFooter::GetFooterRect() const
{
    return m_pFooter->geometry();
}

void QTableViewWithFooter::setModel(QAbstractItemModel* model)
{
    // Only the connections made here are undone, as the base class keeps its own to the model.
    // Without this, a former model would go on triggering repaints.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    QTableView::setModel(model);
    if (model)
    {
        m_connections.push_back(
            connect(model, &QAbstractItemModel::modelReset, this, &QTableViewWithFooter::UpdateFooter));
        m_connections.push_back(
            connect(model, &QAbstractItemModel::layoutChanged, this, &QTableViewWithFooter::UpdateFooter));
        m_connections.push_back(
            connect(model, &QAbstractItemModel::dataChanged, this, &QTableViewWithFooter::UpdateFooter));
        m_connections.push_back(
            connect(model, &QAbstractItemModel::rowsInserted, this, &QTableViewWithFooter::UpdateFooter));
        m_connections.push_back(
            connect(model, &QAbstractItemModel::rowsRemoved, this, &QTableViewWithFooter::UpdateFooter));
    }
    UpdateFooter();
}

// The base setModel also arrives here with a new selection model. The unique connection keeps a
// selection model that is set again from being connected twice.
void QTableViewWithFooter::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    if (selectionModel)
        connect(selectionModel, &QItemSelectionModel::selectionChanged, this, &QTableViewWithFooter::UpdateFooter,
                Qt::UniqueConnection);
}

void QTableViewWithFooter::updateGeometries()
{
    // The base lays out the headers first and may change the margins for them, so the bottom
    // margin is put back afterwards.
    QTableView::updateGeometries();
    const int height = verticalHeader()->defaultSectionSize();
    const QMargins margins = viewportMargins();
    // Changing the margins resizes the viewport, which leads back into this method; setting them
    // only when the height differs ends that recursion.
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    // Read after the margins are set, so that it is the reduced area. A viewport with top 24 and
    // height 100 has bottom 123, which puts the footer at 124.
    const QRect viewport = this->viewport()->geometry();
    m_pFooter->setGeometry(viewport.left(), viewport.bottom() + 1, viewport.width(), height);
    m_pFooter->show();
}

void QTableViewWithFooter::scrollContentsBy(int dx, int dy)
{
    // Vertical scrolling leaves the columns where they are, so only a horizontal move needs a
    // repaint.
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0)
        UpdateFooter();
}

void QTableViewWithFooter::UpdateFooter()
{
    // This schedules a paint instead of painting at once, so several signals in a row can end in a
    // single repaint.
    m_pFooter->update();
}

} // namespace QtExt
} // namespace Velkor
