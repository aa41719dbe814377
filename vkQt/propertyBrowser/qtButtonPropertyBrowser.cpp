/*
 * Keeps a QGridLayout in step with a tree of properties, with names in column 0 and editors or
 * value texts in column 1. A first child turns its parent's label into a button with a framed
 * panel; when the last child leaves, the panel goes and slotUpdate() builds a label again from the
 * event loop. Rows are not stored: gridRow() counts them from the sibling lists, so lists and
 * layouts have to change together. Clicks reach setExpanded() through slotToggled(), and calls
 * from code pass through the same slot by way of the button's signal.
 */
#include "vkQt/propertyBrowser/qtButtonPropertyBrowser.h"

#include "vkQt/propertyBrowser/qtBrowserGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

class QtButtonPropertyBrowserPrivate final : public QtBrowserItemLayout
{
public:
    // The widgets of one browser item. button, container and layout are set together with the
    // first child and cleared together with the last, so a null container means that there is
    // nothing to expand. The label is null while the button shows the name. Deleting a record
    // frees no widget.
    struct WidgetItem
    {
        QWidget* editor = nullptr;
        QLabel* label = nullptr;
        QLabel* valueLabel = nullptr;
        QToolButton* button = nullptr;
        QWidget* container = nullptr;
        QGridLayout* layout = nullptr;
        WidgetItem* parent = nullptr;
        QList<WidgetItem*> children;
        bool expanded = false;
    };

    explicit QtButtonPropertyBrowserPrivate(QtButtonPropertyBrowser* q) : q_ptr(q) {}

    void init(QWidget* parent);
    void propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex) override;
    void propertyRemoved(QtBrowserItem* index) override;
    void propertyChanged(QtBrowserItem* index) override;
    void updateItem(WidgetItem* item);
    void setExpanded(WidgetItem* item, bool expanded);
    void slotEditorDestroyed();
    void slotUpdate();
    void slotToggled(bool checked);
    void updateLater();
    QToolButton* createButton(QWidget* parent) const;
    QList<WidgetItem*>& siblingsOf(WidgetItem* item) { return item->parent ? item->parent->children : m_children; }
    QGridLayout* gridOf(WidgetItem* item) const { return item->parent ? item->parent->layout : m_mainLayout; }
    int gridRow(WidgetItem* item);
    int gridSpan(WidgetItem* item) const { return item->container && item->expanded ? 2 : 1; }

    QtButtonPropertyBrowser* q_ptr;
    QMap<QtBrowserItem*, WidgetItem*> m_indexToItem;
    QMap<WidgetItem*, QtBrowserItem*> m_itemToIndex;
    QMap<QWidget*, WidgetItem*> m_widgetToItem;
    QMap<QObject*, WidgetItem*> m_buttonToItem;
    QGridLayout* m_mainLayout = nullptr;
    QList<WidgetItem*> m_children;
    // Items that lost their last child and wait for a name label. An item has to leave the queue
    // before it gets a button again or is deleted, or slotUpdate() would add a second name widget
    // or follow a dangling pointer.
    QList<WidgetItem*> m_recreateQueue;
};

void QtButtonPropertyBrowserPrivate::init(QWidget* parent)
{
    m_mainLayout = new QGridLayout();
    parent->setLayout(m_mainLayout);
    // The stretching spacer starts on row 0 and is pushed down as rows are inserted, so it stays
    // below the properties and holds them at the top.
    QLayoutItem* item = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_mainLayout->addItem(item, 0, 0);
}

QToolButton* QtButtonPropertyBrowserPrivate::createButton(QWidget* parent) const
{
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setArrowType(Qt::DownArrow);
    button->setIconSize(QSize(3, 16));
    return button;
}

// Adds up the rows taken by the siblings in front of the item. With A expanded and B collapsed
// before C, C is on row 2 + 1 = 3. An item outside its sibling list gives -1, so propertyRemoved()
// asks for the row before it takes the item out.
int QtButtonPropertyBrowserPrivate::gridRow(WidgetItem* item)
{
    const QList<WidgetItem*>& siblings = siblingsOf(item);
    int row = 0;
    for (WidgetItem* sibling : siblings)
    {
        if (sibling == item)
            return row;
        row += gridSpan(sibling);
    }
    return -1;
}

// Waits for the event loop, so that a child inserted in the meantime can take its parent back out
// of the queue. Of several pending calls, the later ones find the queue empty.
void QtButtonPropertyBrowserPrivate::updateLater()
{
    QTimer::singleShot(0, q_ptr, SLOT(slotUpdate()));
}

void QtButtonPropertyBrowserPrivate::slotEditorDestroyed()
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

void QtButtonPropertyBrowserPrivate::slotUpdate()
{
    for (WidgetItem* item : qAsConst(m_recreateQueue))
    {
        QWidget* w = item->parent ? item->parent->container : static_cast<QWidget*>(q_ptr);
        QGridLayout* l = gridOf(item);
        // An editor or value label keeps its place in column 1 while the name changes, so the name
        // may take both columns just when neither exists.
        const int span = !item->editor && !item->valueLabel ? 2 : 1;
        item->label = new QLabel(w);
        item->label->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        l->addWidget(item->label, gridRow(item), 0, 1, span);
        updateItem(item);
    }
    m_recreateQueue.clear();
}

// Opens or closes the grid row below the item for its panel. The test for an unchanged state also
// ends the recursion: setChecked() at the end can emit toggled(), and slotToggled() calls back
// here.
void QtButtonPropertyBrowserPrivate::setExpanded(WidgetItem* item, bool expanded)
{
    if (item->expanded == expanded || !item->container)
        return;
    item->expanded = expanded;
    const int row = gridRow(item);
    QGridLayout* l = gridOf(item);
    if (expanded)
    {
        // The row is opened before the panel is placed, or insertRow() would push the panel down
        // too. For an item on row 2, whatever was on row 3 moves to 4 and the panel takes 3.
        QtBrowserGrid::insertRow(l, row + 1);
        l->addWidget(item->container, row + 1, 0, 1, 2);
        item->container->show();
    }
    else
    {
        // The panel leaves the grid first: removeRow() moves what lies below the row, so a panel
        // still there would share its row with the next property.
        l->removeWidget(item->container);
        item->container->hide();
        QtBrowserGrid::removeRow(l, row + 1);
    }
    // After a call from code this emits toggled(), and slotToggled() sends expanded() or
    // collapsed(). After a click the button already has this state and stays silent.
    item->button->setChecked(expanded);
    item->button->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
}

void QtButtonPropertyBrowserPrivate::slotToggled(bool checked)
{
    WidgetItem* item = m_buttonToItem.value(q_ptr->sender());
    if (!item)
        return;
    setExpanded(item, checked);
    if (checked)
        emit q_ptr->expanded(m_itemToIndex.value(item));
    else
        emit q_ptr->collapsed(m_itemToIndex.value(item));
}

void QtButtonPropertyBrowserPrivate::propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex)
{
    WidgetItem* afterItem = m_indexToItem.value(afterIndex);
    WidgetItem* parentItem = m_indexToItem.value(index->parent());

    auto* newItem = new WidgetItem();
    newItem->parent = parentItem;

    QList<WidgetItem*>& siblings = siblingsOf(newItem);
    int row = 0;
    if (afterItem)
    {
        // Taken before the new item joins the list. After an expanded item on row 3, the new one
        // goes to 3 + 2 = 5.
        row = gridRow(afterItem) + gridSpan(afterItem);
        siblings.insert(siblings.indexOf(afterItem) + 1, newItem);
    }
    else
    {
        siblings.insert(0, newItem);
    }

    QGridLayout* layout = nullptr;
    QWidget* parentWidget = nullptr;
    if (!parentItem)
    {
        layout = m_mainLayout;
        parentWidget = q_ptr;
    }
    else
    {
        // The first child replaces the parent's name label with a button in the same cell. The
        // panel starts hidden and outside the grid until setExpanded() places it.
        if (!parentItem->container)
        {
            m_recreateQueue.removeAll(parentItem);
            QWidget* w = parentItem->parent ? parentItem->parent->container : static_cast<QWidget*>(q_ptr);
            QGridLayout* l = gridOf(parentItem);

            auto* container = new QFrame(w);
            container->setFrameShape(QFrame::Panel);
            container->setFrameShadow(QFrame::Raised);
            container->hide();
            parentItem->container = container;
            parentItem->button = createButton(w);
            m_buttonToItem[parentItem->button] = parentItem;
            QObject::connect(parentItem->button, SIGNAL(toggled(bool)), q_ptr, SLOT(slotToggled(bool)));
            parentItem->layout = new QGridLayout();
            container->setLayout(parentItem->layout);
            if (parentItem->label)
            {
                l->removeWidget(parentItem->label);
                delete parentItem->label;
                parentItem->label = nullptr;
            }
            const int span = !parentItem->editor && !parentItem->valueLabel ? 2 : 1;
            l->addWidget(parentItem->button, gridRow(parentItem), 0, 1, span);
            updateItem(parentItem);
        }
        layout = parentItem->layout;
        parentWidget = parentItem->container;
    }

    newItem->label = new QLabel(parentWidget);
    newItem->label->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    newItem->editor = q_ptr->createEditor(index->property(), parentWidget);
    if (newItem->editor)
    {
        QObject::connect(newItem->editor, SIGNAL(destroyed()), q_ptr, SLOT(slotEditorDestroyed()));
        m_widgetToItem[newItem->editor] = newItem;
    }
    else if (index->property()->hasValue())
    {
        newItem->valueLabel = new QLabel(parentWidget);
        newItem->valueLabel->setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed));
    }

    // Room is made before the widgets are added, otherwise they would be shifted along with the
    // old ones.
    QtBrowserGrid::insertRow(layout, row);
    int span = 1;
    if (newItem->editor)
        layout->addWidget(newItem->editor, row, 1);
    else if (newItem->valueLabel)
        layout->addWidget(newItem->valueLabel, row, 1);
    else
        span = 2;
    layout->addWidget(newItem->label, row, 0, 1, span);

    // updateItem() finds the property through m_itemToIndex, so the maps are filled before it is
    // called.
    m_itemToIndex[newItem] = index;
    m_indexToItem[index] = newItem;
    updateItem(newItem);
}

void QtButtonPropertyBrowserPrivate::propertyRemoved(QtBrowserItem* index)
{
    WidgetItem* item = m_indexToItem.value(index);
    if (!item)
        return;
    m_indexToItem.remove(index);
    m_itemToIndex.remove(item);

    WidgetItem* parentItem = item->parent;
    const int row = gridRow(item);
    const int span = gridSpan(item);
    siblingsOf(item).removeAll(item);
    m_buttonToItem.remove(item->button);

    delete item->editor; // clears item->editor through slotEditorDestroyed
    item->editor = nullptr;
    delete item->label;
    delete item->valueLabel;
    delete item->button;
    delete item->container;

    if (!parentItem || !parentItem->children.isEmpty())
    {
        QGridLayout* l = parentItem ? parentItem->layout : m_mainLayout;
        // With the item on row 2, its panel on 3 and the next item on 4, the first call moves that
        // item to 3 and the second to 2, so both use the same row number.
        QtBrowserGrid::removeRow(l, row);
        if (span > 1)
            QtBrowserGrid::removeRow(l, row);
    }
    else
    {
        // The panel takes its layout with it, so no row inside needs closing. The parent then
        // counts as collapsed, without a collapsed() signal, and keeps its own row for the label
        // to come.
        QGridLayout* l = gridOf(parentItem);
        const int parentRow = gridRow(parentItem);
        const int parentSpan = gridSpan(parentItem);
        l->removeWidget(parentItem->button);
        l->removeWidget(parentItem->container);
        m_buttonToItem.remove(parentItem->button);
        delete parentItem->button;
        delete parentItem->container;
        parentItem->button = nullptr;
        parentItem->container = nullptr;
        parentItem->layout = nullptr;
        parentItem->expanded = false;
        if (!m_recreateQueue.contains(parentItem))
            m_recreateQueue.append(parentItem);
        if (parentSpan > 1)
            QtBrowserGrid::removeRow(l, parentRow + 1);
        updateLater();
    }
    // An item can be queued and then removed itself before the timer fires, as when a branch is
    // taken out from the leaves up.
    m_recreateQueue.removeAll(item);
    delete item;
}

void QtButtonPropertyBrowserPrivate::propertyChanged(QtBrowserItem* index)
{
    if (WidgetItem* item = m_indexToItem.value(index))
        updateItem(item);
}

// Refreshes whichever widgets the item has at the moment. The item must already be in
// m_itemToIndex.
void QtButtonPropertyBrowserPrivate::updateItem(WidgetItem* item)
{
    QtProperty* property = m_itemToIndex.value(item)->property();
    for (QWidget* name : {static_cast<QWidget*>(item->button), static_cast<QWidget*>(item->label)})
    {
        if (!name)
            continue;
        QFont font = name->font();
        font.setUnderline(property->isModified());
        name->setFont(font);
        name->setToolTip(property->toolTip());
        name->setStatusTip(property->statusTip());
        name->setWhatsThis(property->whatsThis());
        name->setEnabled(property->isEnabled());
    }
    if (item->button)
        item->button->setText(property->propertyName());
    if (item->label)
        item->label->setText(property->propertyName());
    if (item->valueLabel)
    {
        QFont font = item->valueLabel->font();
        font.setUnderline(false);
        item->valueLabel->setFont(font);
        item->valueLabel->setText(property->valueText());
        // The Ignored width policy lets the column cut the label, so the tooltip carries the text
        // in full.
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

QtButtonPropertyBrowser::QtButtonPropertyBrowser(QWidget* parent)
    : QtLaidOutPropertyBrowser(parent), d_ptr(new QtButtonPropertyBrowserPrivate(this))
{
    d_ptr->init(this);
    m_layout = d_ptr;
}

QtButtonPropertyBrowser::~QtButtonPropertyBrowser()
{
    // Records do not delete their children, so they are freed one by one from this map, which
    // holds the live ones. The widgets are left to their Qt parents.
    const QList<QtButtonPropertyBrowserPrivate::WidgetItem*> items = d_ptr->m_itemToIndex.keys();
    qDeleteAll(items);
    delete d_ptr;
}

void QtButtonPropertyBrowser::setExpanded(QtBrowserItem* item, bool expanded)
{
    if (QtButtonPropertyBrowserPrivate::WidgetItem* widgetItem = d_ptr->m_indexToItem.value(item))
        d_ptr->setExpanded(widgetItem, expanded);
}

bool QtButtonPropertyBrowser::isExpanded(QtBrowserItem* item) const
{
    QtButtonPropertyBrowserPrivate::WidgetItem* widgetItem = d_ptr->m_indexToItem.value(item);
    return widgetItem && widgetItem->expanded;
}

#include "moc_qtButtonPropertyBrowser.cpp"
