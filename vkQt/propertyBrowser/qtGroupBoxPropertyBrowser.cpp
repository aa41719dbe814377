/*
 * Lays browser items out in nested grids: names in column 0, editors or value labels in column 1,
 * and a group box across both for an item with children. Rows are not stored but worked out from
 * an item's position among its siblings, so the sibling lists and the grids must change in step.
 * The first child turns a plain row into a group box. Removing the last child drops the box and
 * queues the item, and slotUpdate() later rebuilds the plain row from the event loop.
 */
#include "vkQt/propertyBrowser/qtGroupBoxPropertyBrowser.h"

#include "vkQt/propertyBrowser/qtBrowserGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

class QtGroupBoxPropertyBrowserPrivate final : public QtBrowserItemLayout
{
public:
    // The widgets of one item. A plain row has label plus editor or valueLabel; an item with
    // children has groupBox and layout, and line too if it has an editor. An item waiting in
    // m_recreateQueue has neither label nor groupBox. parent is null at the top level.
    struct WidgetItem
    {
        QWidget* editor = nullptr;
        QLabel* label = nullptr;
        QLabel* valueLabel = nullptr;
        QGroupBox* groupBox = nullptr;
        QGridLayout* layout = nullptr;
        QFrame* line = nullptr;
        WidgetItem* parent = nullptr;
        QList<WidgetItem*> children;
    };

    explicit QtGroupBoxPropertyBrowserPrivate(QtGroupBoxPropertyBrowser* q) : q_ptr(q) {}

    void init(QWidget* parent);
    void propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex) override;
    void propertyRemoved(QtBrowserItem* index) override;
    void propertyChanged(QtBrowserItem* index) override;
    void slotEditorDestroyed();
    void slotUpdate();
    void updateLater();
    void updateItem(WidgetItem* item);
    // An editor takes row 0 of its item's group box and the line row 1, which is why children then
    // start at row 2.
    bool hasHeader(WidgetItem* item) const { return item->editor != nullptr; }
    // The container of an item's row: its parent's group box and layout, or the browser's.
    void containerOf(WidgetItem* item, QWidget** widget, QGridLayout** layout, int* row) const;
    QLabel* createValueLabel(QWidget* parent) const;

    QtGroupBoxPropertyBrowser* q_ptr;
    QMap<QtBrowserItem*, WidgetItem*> m_indexToItem;
    QMap<WidgetItem*, QtBrowserItem*> m_itemToIndex;
    QMap<QWidget*, WidgetItem*> m_widgetToItem;
    QGridLayout* m_mainLayout = nullptr;
    QList<WidgetItem*> m_children;
    // Items that lost their group box and wait for slotUpdate(). An item leaves the queue early
    // when it gets a child again or is removed itself, so the queue holds no deleted item.
    QList<WidgetItem*> m_recreateQueue;
};

void QtGroupBoxPropertyBrowserPrivate::init(QWidget* parent)
{
    m_mainLayout = new QGridLayout();
    parent->setLayout(m_mainLayout);
    // The expanding spacer takes up the spare height, which keeps the rows together instead of
    // spread over the browser.
    QLayoutItem* item = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_mainLayout->addItem(item, 0, 0);
}

// The item must still be in its sibling list, or indexOf() yields -1. Example: the third child has
// index 2, so its row is 4 under a parent with an editor and 2 under one without.
void QtGroupBoxPropertyBrowserPrivate::containerOf(WidgetItem* item, QWidget** widget, QGridLayout** layout,
                                                   int* row) const
{
    WidgetItem* parent = item->parent;
    if (!parent)
    {
        *widget = q_ptr;
        *layout = m_mainLayout;
        *row = m_children.indexOf(item);
        return;
    }
    *widget = parent->groupBox;
    *layout = parent->layout;
    *row = parent->children.indexOf(item);
    if (hasHeader(parent))
        *row += 2;
}

QLabel* QtGroupBoxPropertyBrowserPrivate::createValueLabel(QWidget* parent) const
{
    auto* label = new QLabel(parent);
    // Ignoring the width hint keeps a long value from widening the whole form.
    label->setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed));
    // Without this, QLabel would guess the format and could render a value that looks like markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Keeps item->editor from dangling whoever deletes the editor. It relies on sender(), so it works
// only as a slot and not as a direct call.
void QtGroupBoxPropertyBrowserPrivate::slotEditorDestroyed()
{
    QObject* sender = q_ptr->sender();
    // The sender is no longer a widget here: it is matched by its address.
    for (auto it = m_widgetToItem.begin(); it != m_widgetToItem.end(); ++it)
    {
        if (static_cast<QObject*>(it.key()) == sender)
        {
            it.value()->editor = nullptr;
            m_widgetToItem.erase(it);
            return;
        }
    }
}

void QtGroupBoxPropertyBrowserPrivate::slotUpdate()
{
    for (WidgetItem* item : qAsConst(m_recreateQueue))
    {
        QWidget* w = nullptr;
        QGridLayout* l = nullptr;
        int oldRow = -1;
        containerOf(item, &w, &l, &oldRow);

        QWidget* valueWidget = nullptr;
        // An editor or value label that propertyRemoved() detached is used again. An item whose
        // value label was deleted on becoming a group box gets a new one.
        if (item->editor)
        {
            item->editor->setParent(w);
            valueWidget = item->editor;
        }
        else if (item->valueLabel)
        {
            item->valueLabel->setParent(w);
            valueWidget = item->valueLabel;
        }
        else
        {
            item->valueLabel = createValueLabel(w);
            valueWidget = item->valueLabel;
        }
        l->addWidget(valueWidget, oldRow, 1, 1, 1);
        // It was hidden when its group box went.
        valueWidget->show();

        item->label = new QLabel(w);
        item->label->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        l->addWidget(item->label, oldRow, 0, 1, 1);

        updateItem(item);
    }
    m_recreateQueue.clear();
}

void QtGroupBoxPropertyBrowserPrivate::updateLater()
{
    // Waiting for the event loop lets a removal and a following insertion under the same parent
    // cancel out: propertyInserted() takes the parent off the queue and no plain row is built.
    // Several timers may be pending; the first run empties the queue and the others find nothing
    // to do.
    QTimer::singleShot(0, q_ptr, SLOT(slotUpdate()));
}

void QtGroupBoxPropertyBrowserPrivate::propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex)
{
    // A null or unknown key gives null here: without a predecessor the item goes first, without a
    // parent it goes into the browser's own grid.
    WidgetItem* afterItem = m_indexToItem.value(afterIndex);
    WidgetItem* parentItem = m_indexToItem.value(index->parent());

    auto* newItem = new WidgetItem();
    newItem->parent = parentItem;

    QList<WidgetItem*>& siblings = parentItem ? parentItem->children : m_children;
    int row = 0;
    if (afterItem)
        row = siblings.indexOf(afterItem) + 1;
    siblings.insert(row, newItem);
    // The list index and the grid row part here: inserted after the sibling at index 1, the item
    // gets index 2 but row 4 if the parent has an editor.
    if (parentItem && hasHeader(parentItem))
        row += 2;

    QGridLayout* layout = nullptr;
    QWidget* parentWidget = nullptr;
    if (!parentItem)
    {
        layout = m_mainLayout;
        parentWidget = q_ptr;
    }
    else
    {
        // The first child: the parent's plain row is replaced by a group box in the same grid row.
        if (!parentItem->groupBox)
        {
            // The parent may still be queued from losing its last child. Left there, slotUpdate()
            // would build a plain row on top of the new group box.
            m_recreateQueue.removeAll(parentItem);
            QWidget* w = nullptr;
            QGridLayout* l = nullptr;
            int oldRow = -1;
            containerOf(parentItem, &w, &l, &oldRow);

            parentItem->groupBox = new QGroupBox(w);
            parentItem->layout = new QGridLayout();
            parentItem->groupBox->setLayout(parentItem->layout);
            if (parentItem->label)
            {
                l->removeWidget(parentItem->label);
                delete parentItem->label;
                parentItem->label = nullptr;
            }
            // An editor is moved into the box, not created anew. A value label is deleted, to be
            // made again by slotUpdate() if the box goes.
            if (parentItem->editor)
            {
                l->removeWidget(parentItem->editor);
                parentItem->editor->setParent(parentItem->groupBox);
                parentItem->layout->addWidget(parentItem->editor, 0, 0, 1, 2);
                parentItem->line = new QFrame(parentItem->groupBox);
            }
            else if (parentItem->valueLabel)
            {
                l->removeWidget(parentItem->valueLabel);
                delete parentItem->valueLabel;
                parentItem->valueLabel = nullptr;
            }
            if (parentItem->line)
            {
                parentItem->line->setFrameShape(QFrame::HLine);
                parentItem->line->setFrameShadow(QFrame::Sunken);
                parentItem->layout->addWidget(parentItem->line, 1, 0, 1, 2);
            }
            l->addWidget(parentItem->groupBox, oldRow, 0, 1, 2);
            updateItem(parentItem);
        }
        layout = parentItem->layout;
        parentWidget = parentItem->groupBox;
    }

    newItem->label = new QLabel(parentWidget);
    newItem->label->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    // Null when no factory is bound to the property's manager; the value is then shown as text.
    newItem->editor = q_ptr->createEditor(index->property(), parentWidget);
    if (newItem->editor)
    {
        QObject::connect(newItem->editor, SIGNAL(destroyed()), q_ptr, SLOT(slotEditorDestroyed()));
        m_widgetToItem[newItem->editor] = newItem;
    }
    else
    {
        newItem->valueLabel = createValueLabel(parentWidget);
    }

    QtBrowserGrid::insertRow(layout, row);
    layout->addWidget(newItem->editor ? newItem->editor : newItem->valueLabel, row, 1);
    layout->addWidget(newItem->label, row, 0, 1, 1);

    // Must come before updateItem(), which finds the property through m_itemToIndex.
    m_itemToIndex[newItem] = index;
    m_indexToItem[index] = newItem;
    updateItem(newItem);
}

// The base class removes children before their parent, so the item has no children left by now.
void QtGroupBoxPropertyBrowserPrivate::propertyRemoved(QtBrowserItem* index)
{
    WidgetItem* item = m_indexToItem.value(index);
    if (!item)
        return;
    m_indexToItem.remove(index);
    m_itemToIndex.remove(item);

    WidgetItem* parentItem = item->parent;
    QList<WidgetItem*>& siblings = parentItem ? parentItem->children : m_children;
    int row = siblings.indexOf(item);
    siblings.removeAt(row);
    if (parentItem && hasHeader(parentItem))
        row += 2;

    delete item->editor; // clears item->editor through slotEditorDestroyed
    item->editor = nullptr;
    delete item->label;
    delete item->valueLabel;
    delete item->groupBox;

    if (!parentItem)
    {
        QtBrowserGrid::removeRow(m_mainLayout, row);
    }
    else if (!parentItem->children.isEmpty())
    {
        QtBrowserGrid::removeRow(parentItem->layout, row);
    }
    else
    {
        QWidget* w = nullptr;
        QGridLayout* l = nullptr;
        int oldRow = -1;
        containerOf(parentItem, &w, &l, &oldRow);
        Q_UNUSED(w);
        Q_UNUSED(oldRow);

        // Deleting the group box deletes its child widgets, so what is to be used again is
        // detached first. Until slotUpdate() gives it a parent, it belongs to no widget and the
        // browser's destructor has to look after it.
        if (parentItem->editor)
        {
            parentItem->editor->hide();
            parentItem->editor->setParent(nullptr);
        }
        else if (parentItem->valueLabel)
        {
            parentItem->valueLabel->hide();
            parentItem->valueLabel->setParent(nullptr);
        }
        l->removeWidget(parentItem->groupBox);
        delete parentItem->groupBox;
        parentItem->groupBox = nullptr;
        // The line and the layout belonged to the group box and went with it.
        parentItem->line = nullptr;
        parentItem->layout = nullptr;
        if (!m_recreateQueue.contains(parentItem))
            m_recreateQueue.append(parentItem);
        updateLater();
    }
    // The item may have been queued a moment ago, when its own last child was removed;
    // slotUpdate() must not meet it once it is deleted.
    m_recreateQueue.removeAll(item);
    delete item;
}

void QtGroupBoxPropertyBrowserPrivate::propertyChanged(QtBrowserItem* index)
{
    if (WidgetItem* item = m_indexToItem.value(index))
        updateItem(item);
}

// Copies the property's state into whichever widgets the item has now. The item must be in
// m_itemToIndex.
void QtGroupBoxPropertyBrowserPrivate::updateItem(WidgetItem* item)
{
    QtProperty* property = m_itemToIndex.value(item)->property();
    if (item->groupBox)
    {
        QFont font = item->groupBox->font();
        font.setUnderline(property->isModified());
        item->groupBox->setFont(font);
        item->groupBox->setTitle(property->propertyName());
        item->groupBox->setToolTip(property->toolTip());
        item->groupBox->setStatusTip(property->statusTip());
        item->groupBox->setWhatsThis(property->whatsThis());
        item->groupBox->setEnabled(property->isEnabled());
    }
    if (item->label)
    {
        QFont font = item->label->font();
        font.setUnderline(property->isModified());
        item->label->setFont(font);
        item->label->setText(property->propertyName());
        item->label->setToolTip(property->toolTip());
        item->label->setStatusTip(property->statusTip());
        item->label->setWhatsThis(property->whatsThis());
        item->label->setEnabled(property->isEnabled());
    }
    if (item->valueLabel)
    {
        QFont font = item->valueLabel->font();
        // Child widgets inherit the font of their group box, so the underline that marks a
        // modified name is switched off explicitly for the value.
        font.setUnderline(false);
        item->valueLabel->setFont(font);
        item->valueLabel->setText(property->valueText());
        // The label can be narrower than its text, so the tool tip carries the full value.
        item->valueLabel->setToolTip(property->valueText());
        item->valueLabel->setEnabled(property->isEnabled());
    }
    if (item->editor)
    {
        QFont font = item->editor->font();
        font.setUnderline(false);
        item->editor->setFont(font);
        item->editor->setEnabled(property->isEnabled());
        item->editor->setToolTip(property->valueText());
    }
}

QtGroupBoxPropertyBrowser::QtGroupBoxPropertyBrowser(QWidget* parent)
    : QtLaidOutPropertyBrowser(parent), d_ptr(new QtGroupBoxPropertyBrowserPrivate(this))
{
    d_ptr->init(this);
    // Set after init(), because the callbacks reached through it place their rows in m_mainLayout.
    m_layout = d_ptr;
}

QtGroupBoxPropertyBrowser::~QtGroupBoxPropertyBrowser()
{
    // Value widgets and editors waiting for their row again have no parent widget: they go here
    // (an editor's factory may outlive the browser). Deleting an editor clears item->editor.
    const QList<QtGroupBoxPropertyBrowserPrivate::WidgetItem*> waiting = d_ptr->m_recreateQueue;
    for (QtGroupBoxPropertyBrowserPrivate::WidgetItem* item : waiting)
    {
        if (item->editor && !item->editor->parent())
            delete item->editor;
        if (item->valueLabel && !item->valueLabel->parent())
            delete item->valueLabel;
    }
    const QList<QtGroupBoxPropertyBrowserPrivate::WidgetItem*> items = d_ptr->m_itemToIndex.keys();
    // Deletes just the records; labels, group boxes and editors that have a parent go with the
    // browser's child widgets.
    qDeleteAll(items);
    delete d_ptr;
}

#include "moc_qtGroupBoxPropertyBrowser.cpp"
