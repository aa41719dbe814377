#pragma once

// Item delegates that toggle a boolean column of the datapack row behind a view row of a
// datapack provider model's filter proxy: one paints a centred check box and toggles by mouse
// or keyboard, the other paints as usual and toggles by keyboard only.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <QStyledItemDelegate>

namespace Velkor
{
namespace QtExt
{
class CDatapackProviderModel;

class CDatapackCheckBoxDelegateBase : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CDatapackCheckBoxDelegateBase(CDatapackProviderModel& provider, const XString& column, QObject* parent = nullptr);

    // Writes the opposite of the row's value in the delegate's column through the view's
    // model, at the index's sibling in the given column (-1: the index's own column).
    void CheckUncheck(QAbstractItemModel* model, QModelIndex index, long column);

protected:
    // Whether the delegate's column is read-only in the provider's datapack.
    bool IsReadOnlyColumn() const;

    XString m_column;
    CDatapackProviderModel* m_provider;
};

class CDatapackCheckBoxDelegate : public CDatapackCheckBoxDelegateBase
{
    Q_OBJECT

public:
    CDatapackCheckBoxDelegate(CDatapackProviderModel& provider, const XString& column, QObject* parent = nullptr);

    // With true a mouse press toggles only from the check box's left edge rightwards.
    void SetToggleOnlyNearCheckBox(bool limit) { m_bLimitToCheckBox = limit; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    void paint_v1(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paint_v2(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paint_v3(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // A check box of the style's indicator size centred in the option's rectangle.
    static QRect checkBoxRect(const QStyleOptionViewItem& option);

private:
    bool m_bLimitToCheckBox;
};

class CDatapackInvisibleCheckBoxDelegate : public CDatapackCheckBoxDelegateBase
{
    Q_OBJECT

public:
    // targetColumn -1: the column of the event's index.
    CDatapackInvisibleCheckBoxDelegate(CDatapackProviderModel& provider, const XString& column, int targetColumn,
                                       QObject* parent = nullptr);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    int m_nTargetColumn;
};
} // namespace QtExt
} // namespace Velkor
