/*
 * Lets a cell be edited through a combo box filled from another provider's list.
 * SetupDataConnection fixes the column names first; then createEditor builds the box on the list's
 * model, setEditorData finds the entry whose key equals the row's, and setModelData copies the
 * chosen entry's key and display text into the row and emits onComboBoxChangeData. Row and chosen
 * entry are both reached from an index through GetDatapackRowFromIndex.
 */
#include "vkQt/vkQtModelView/qtDatapackComboDelegate.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"

#include <QComboBox>

namespace Velkor
{
namespace QtExt
{
CDatapackComboDelegate::CDatapackComboDelegate(CDatapackProviderModel& listProvider, QObject* parent)
    : QItemDelegate(parent), m_listProvider(&listProvider), m_listDisplayModelColumn(-1)
{
}

void CDatapackComboDelegate::SetupDataConnection(XString listDisplayColumn, XString rowDisplayColumn,
                                                 XString listKeyColumn, XString rowKeyColumn)
{
    m_listDisplayColumn = listDisplayColumn;
    m_rowDisplayColumn = rowDisplayColumn;
    m_listKeyColumn = listKeyColumn;
    m_rowKeyColumn = rowKeyColumn;
    // One missing key name replaces both, so that a key on one side is not compared with a display
    // text on the other.
    if (m_rowKeyColumn.IsNullOrEmpty() || m_listKeyColumn.IsNullOrEmpty())
    {
        m_rowKeyColumn = m_rowDisplayColumn;
        m_listKeyColumn = m_listDisplayColumn;
    }
    // The number is taken once, at setup; until then it is -1 and the combo box keeps its default
    // column.
    if (!m_listDisplayColumn.IsNullOrEmpty())
        m_listDisplayModelColumn =
            static_cast<int64_t>(m_listProvider->GetDatapack()->GetColumnStructure(m_listDisplayColumn).m_visualIndex);
}

QWidget* CDatapackComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    QComboBox* combo = new QComboBox(parent);
    // The editors share the list provider's model, so the positions that setEditorData looks up
    // there are those of the combo box.
    combo->setModel(&m_listProvider->GetModel());
    if (m_listDisplayModelColumn != -1)
        combo->setModelColumn(static_cast<int>(m_listDisplayModelColumn));
    return combo;
}

void CDatapackComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    CDatapack* row = CDatapackProviderModel::GetDatapackRowFromIndex(index);
    if (!VK_CHECK(row, "setEditorData"))
        return;
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // The entry's position among the entries the combo box shows (the list's filter proxy),
    // not its datapack row number.
    const QModelIndex entry =
        m_listProvider->GetIndexForRowColumnWithValue(m_listKeyColumn, row->GetValue(m_rowKeyColumn));
    if (entry.isValid())
        combo->setCurrentIndex(entry.row());
}

void CDatapackComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    CDatapack* row = CDatapackProviderModel::GetDatapackRowFromIndex(index);
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (!row || !combo)
    {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QModelIndex entryIndex = combo->model()->index(combo->currentIndex(), 0);
    if (!entryIndex.isValid())
        return; // no entry chosen: the row keeps its values
    CDatapack* entry = CDatapackProviderModel::GetDatapackRowFromIndex(entryIndex);
    if (!entry)
        return;
    // Both columns are written to the row directly. When the display texts serve as keys, both
    // lines store the same value in the same column.
    row->SetValue(m_rowKeyColumn, entry->GetValue(m_listKeyColumn));
    row->SetValue(m_rowDisplayColumn, entry->GetValue(m_listDisplayColumn));
    // The signal comes after both values are in place, so a receiver sees the finished row; the
    // cast is needed because this method is const.
    emit const_cast<CDatapackComboDelegate*>(this)->onComboBoxChangeData();
}

void CDatapackComboDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
} // namespace QtExt
} // namespace Velkor
