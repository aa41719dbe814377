#pragma once

// The item delegate of a datapack provider's widget mapper: a check box is written only when
// its state differs from the model's, a combo box picks its entry from its own model by a key
// column, and the Escape key passes to the editor.

#include "vkCore/vkString/vkString.h"

#include <QItemDelegate>

#include <map>
#include <utility>

class QDataWidgetMapper;

namespace Velkor
{
namespace QtExt
{
class ConnectedWidgetMapperDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ConnectedWidgetMapperDelegate(QObject* parent = nullptr);

    // For a combo box mapped to the model column: the row column of the mapped row and the
    // list column of the combo box's model that holds the same key.
    void setupFromToConnection(unsigned long column, XString rowColumn, XString listColumn);

    bool eventFilter(QObject* object, QEvent* event) override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::map<unsigned long, std::pair<XString, XString>> m_connections;
};

// The mapper's delegate when it is one already, else a new one installed on the mapper.
ConnectedWidgetMapperDelegate* AttachImprovedWidgetMapping(QDataWidgetMapper* mapper);
} // namespace QtExt
} // namespace Velkor
