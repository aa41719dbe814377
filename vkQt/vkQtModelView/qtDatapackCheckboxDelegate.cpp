/*
 * Turns key and mouse presses on a view cell into a flip of one boolean column in the datapack row
 * behind it. Both editorEvent methods first ask whether that column is read-only, then filter the
 * event, and then let CheckUncheck read the old value from the row and write its opposite through
 * the view's model. A true result tells the view that the event is used up, false leaves it to the
 * view. Painting stands apart from this: it takes the state from the index and centres the
 * indicator in the cell.
 */
#include "vkQt/vkQtModelView/qtDatapackCheckboxDelegate.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace Velkor
{
namespace QtExt
{
namespace
{
QSize IndicatorSize()
{
    QStyleOptionButton button;
    return QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button).size();
}

QStyle::State CheckStateFlag(Qt::CheckState state)
{
    switch (state)
    {
    case Qt::PartiallyChecked: return QStyle::State_NoChange;
    case Qt::Checked: return QStyle::State_On;
    default: return QStyle::State_Off;
    }
}

bool IsToggleKey(QEvent* event)
{
    // The type test must come first, because the cast to QKeyEvent is valid only for key events.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Select || key == Qt::Key_Space;
}
} // namespace

CDatapackCheckBoxDelegateBase::CDatapackCheckBoxDelegateBase(CDatapackProviderModel& provider, const XString& column,
                                                             QObject* parent)
    : QStyledItemDelegate(parent), m_column(column), m_provider(&provider)
{
}

void CDatapackCheckBoxDelegateBase::CheckUncheck(QAbstractItemModel* model, QModelIndex index, long column)
{
    CDatapack* row = m_provider->GetDatapackRowByIndex(index, false);
    if (!VK_CHECK(row, "CheckUncheck"))
        return;
    const bool current = row->GetValue(m_column).AsBool(false);
    // The value read is that of m_column, whatever column is written. From an index in column 2,
    // the argument -1 writes to column 2 and the argument 4 to column 4 of the same row.
    QModelIndex target;
    if (index.model())
        target = index.sibling(index.row(), column == -1 ? index.column() : static_cast<int>(column));
    model->setData(target, QVariant(!current), Qt::EditRole);
}

bool CDatapackCheckBoxDelegateBase::IsReadOnlyColumn() const
{
    return m_provider->GetDatapack()->GetColumnStructure(m_column).m_columnType == DatapackColumnType::ReadOnly;
}

CDatapackCheckBoxDelegate::CDatapackCheckBoxDelegate(CDatapackProviderModel& provider, const XString& column,
                                                     QObject* parent)
    : CDatapackCheckBoxDelegateBase(provider, column, parent), m_bLimitToCheckBox(false)
{
}

void CDatapackCheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    paint_v1(painter, option, index);
}

QSize CDatapackCheckBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(size.height() * 2);
    return size;
}

bool CDatapackCheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (IsReadOnlyColumn())
        return false;
    if (event->type() == QEvent::KeyPress)
    {
        // Other keys stay unused, so the view can still navigate and search with them.
        if (!IsToggleKey(event))
            return false;
    }
    else if (event->type() == QEvent::MouseButtonPress)
    {
        if (m_bLimitToCheckBox)
        {
            const QSize indicator = IndicatorSize();
            // Only the left edge moves; the right edge stays that of the cell. With a cell at 100
            // of width 60 and an indicator 14 wide, the edge is 100 + 30 - 7 = 123: a press at 120
            // is refused, one at 150 toggles.
            QRect hit = option.rect;
            hit.setLeft(option.rect.left() + option.rect.width() / 2 - indicator.width() / 2);
            if (!hit.contains(static_cast<QMouseEvent*>(event)->pos()))
                return false;
        }
    }
    else
        return false;
    CheckUncheck(model, index, -1);
    return true;
}

void CDatapackCheckBoxDelegate::paint_v1(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The item is drawn without text and without its own check box, which leaves such parts as
    // background and selection; the style would otherwise put the check box at the cell's side.
    item.text = QString();
    item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QStyleOptionViewItem check = item;
    const int width = checkBoxRect(option).width();
    // The rectangle has the indicator's width but the cell's full height. For a cell at 0 of width
    // 80 and an indicator 16 wide it starts at 40 - 8 = 32.
    check.rect =
        QRect(option.rect.left() + option.rect.width() / 2 - width / 2, option.rect.top(), width, option.rect.height());
    // An index without check state data keeps the option's default of unchecked and so shows an
    // empty box.
    check.state |= QStyle::State_Active | CheckStateFlag(item.checkState);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

void CDatapackCheckBoxDelegate::paint_v2(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const int value = index.data(Qt::DisplayRole).toInt();
    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | (value == 1 ? QStyle::State_On : QStyle::State_Off);
    button.rect = checkBoxRect(option);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter, nullptr);
}

void CDatapackCheckBoxDelegate::paint_v3(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyleOptionButton button;
    button.state = QStyle::State_Active | QStyle::State_Enabled | CheckStateFlag(item.checkState);
    const QSize indicator = IndicatorSize();
    const QRect& cell = option.rect;
    button.rect =
        QRect((cell.left() + cell.right()) / 2 - indicator.width() / 2,
              (cell.top() + cell.bottom()) / 2 - indicator.height() / 2, indicator.width(), indicator.height());
    // CE_CheckBox draws no item background, so the highlight of a selected cell is filled in here,
    // and before the box, which it would otherwise cover.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(cell, option.palette.brush(option.palette.currentColorGroup(), QPalette::Highlight));
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter, nullptr);
}

QRect CDatapackCheckBoxDelegate::checkBoxRect(const QStyleOptionViewItem& option)
{
    const QSize indicator = IndicatorSize();
    const QRect& cell = option.rect;
    // The halves are integers: an indicator 13 high in a cell 30 high starts 15 - 6 = 9 below the
    // top.
    return QRect(cell.left() + cell.width() / 2 - indicator.width() / 2,
                 cell.top() + cell.height() / 2 - indicator.height() / 2, indicator.width(), indicator.height());
}

CDatapackInvisibleCheckBoxDelegate::CDatapackInvisibleCheckBoxDelegate(CDatapackProviderModel& provider,
                                                                       const XString& column, int targetColumn,
                                                                       QObject* parent)
    : CDatapackCheckBoxDelegateBase(provider, column, parent), m_nTargetColumn(targetColumn)
{
}

bool CDatapackInvisibleCheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                     const QStyleOptionViewItem&, const QModelIndex& index)
{
    // The read-only test is for the delegate's own column, not for the target column. Mouse events
    // are left to the view.
    if (IsReadOnlyColumn() || !IsToggleKey(event))
        return false;
    CheckUncheck(model, index, m_nTargetColumn);
    return true;
}
} // namespace QtExt
} // namespace Velkor
