/*
 * Moves values between a mapped datapack row and its editors, choosing by editor type: check box,
 * combo box with a model, or anything else, which goes to QItemDelegate. For a combo box the
 * mapped column's number leads to a pair of column names registered beforehand, and the row's
 * value under the first name is matched with the list's values under the second. Loading turns
 * that key into a list position, and storing turns the position back into a key.
 */
#include "vkQt/vkQtModelView/qtConnectedWidgetMapperDelegate.h"

#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QKeyEvent>

namespace Velkor
{
namespace QtExt
{
namespace
{
// The mapped row of a combo box with a model; null for other editors and for the invalid
// index that a mapper without a current row hands out.
CDatapack* ComboRow(QWidget* editor, const QModelIndex& index)
{
    const QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !combo->model() || !index.isValid())
        return nullptr;
    return CDatapackProviderModel::GetDatapackRowFromIndex(index);
}
} // namespace

ConnectedWidgetMapperDelegate::ConnectedWidgetMapperDelegate(QObject* parent) : QItemDelegate(parent) {}

void ConnectedWidgetMapperDelegate::setupFromToConnection(unsigned long column, XString rowColumn, XString listColumn)
{
    m_connections[column] = std::make_pair(rowColumn, listColumn);
}

bool ConnectedWidgetMapperDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Unhandled here, Escape reaches the editor; QItemDelegate would take it as a cancel and close
    // the editor.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return false;
    return QItemDelegate::eventFilter(object, event);
}

void ConnectedWidgetMapperDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    CDatapack* row = ComboRow(editor, index);
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (!row)
    {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    // A column without a registered pair leaves the combo box untouched, and in setModelData the
    // row.
    auto connection = m_connections.find(static_cast<unsigned long>(index.column()));
    if (connection == m_connections.end())
        return;
    // The position of the entry among the rows the combo box shows, which differs from its
    // datapack row number as soon as the combo box's model hides or orders rows.
    const QModelIndex entry = CDatapackProviderModel::FindIndexWithColumnValueFromAbstractItemModel(
        combo->model(), connection->second.second, row->GetValue(connection->second.first));
    if (entry.isValid())
        combo->setCurrentIndex(entry.row());
}

void ConnectedWidgetMapperDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                 const QModelIndex& index) const
{
    if (QCheckBox* check = qobject_cast<QCheckBox*>(editor))
    {
        // A cell that reads as false and an unchecked box count as equal, so the stored text stays
        // as it is instead of being rewritten in another form of false.
        const XString value = XString::FromQString(model->data(index, Qt::EditRole).toString());
        const bool current = value.AsBool(false);
        if (current != check->isChecked())
            QItemDelegate::setModelData(editor, model, index);
        return;
    }
    CDatapack* row = ComboRow(editor, index);
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (!row)
    {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    auto connection = m_connections.find(static_cast<unsigned long>(index.column()));
    if (connection == m_connections.end())
        return;
    CDatapack* entry =
        CDatapackProviderModel::GetFilteredRowFromByRowNumberAbstractItemModel(combo->model(), combo->currentIndex());
    // Without a chosen entry the row's key becomes the null string. The write goes to the row
    // directly, not through model->setData.
    const XString value = entry ? entry->GetValue(connection->second.second) : XString(XString::GetNullString());
    row->SetValueString(connection->second.first, value);
}

ConnectedWidgetMapperDelegate* AttachImprovedWidgetMapping(QDataWidgetMapper* mapper)
{
    // A second call must not replace the delegate, or the connections set up on it would be lost.
    if (ConnectedWidgetMapperDelegate* delegate = qobject_cast<ConnectedWidgetMapperDelegate*>(mapper->itemDelegate()))
        return delegate;
    // The mapper is the parent and so deletes the delegate, since setItemDelegate takes no
    // ownership.
    ConnectedWidgetMapperDelegate* delegate = new ConnectedWidgetMapperDelegate(mapper);
    mapper->setItemDelegate(delegate);
    return delegate;
}
} // namespace QtExt
} // namespace Velkor
