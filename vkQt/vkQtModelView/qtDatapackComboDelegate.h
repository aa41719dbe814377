#pragma once

// An item delegate that edits a row by choosing an entry of another provider model's datapack
// (a lookup list): the chosen entry's key and display text go into two columns of the row.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <QItemDelegate>

#include <cstdint>

namespace Velkor
{
namespace QtExt
{
class CDatapackProviderModel;

class CDatapackComboDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    CDatapackComboDelegate(CDatapackProviderModel& listProvider, QObject* parent = nullptr);

    // With an empty key column on either side the display texts serve as keys.
    void SetupDataConnection(XString listDisplayColumn, XString rowDisplayColumn, XString listKeyColumn,
                             XString rowKeyColumn);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void onComboBoxChangeData();

private:
    CDatapackProviderModel* m_listProvider;
    XString m_rowDisplayColumn;
    XString m_rowKeyColumn;
    XString m_listDisplayColumn;
    XString m_listKeyColumn;
    int64_t m_listDisplayModelColumn;
};
} // namespace QtExt
} // namespace Velkor
