#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include "vkQt/propertyBrowser/qtTreePropertyBrowserPrivate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

void QtTreePropertyBrowserPrivate::init(QWidget* parent)
{
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    m_treeWidget = new QtPropertyEditorView(parent);
    m_treeWidget->setEditorPrivate(this);
    m_treeWidget->setIconSize(QSize(18, 18));
    layout->addWidget(m_treeWidget);
    parent->setFocusProxy(m_treeWidget);

    m_treeWidget->setColumnCount(2);
    m_treeWidget->setHeaderLabels(QStringList() << QCoreApplication::translate("QtTreePropertyBrowser", "Property")
                                                << QCoreApplication::translate("QtTreePropertyBrowser", "Value"));
    m_treeWidget->setAlternatingRowColors(true);
    m_treeWidget->setEditTriggers(QAbstractItemView::EditKeyPressed);
    if (!m_delegate)
        m_delegate = new QtPropertyEditorDelegate(parent);
    m_delegate->setEditorPrivate(this);
    m_treeWidget->setItemDelegate(m_delegate);
    m_treeWidget->header()->setSectionsMovable(false);
    m_treeWidget->header()->setSectionResizeMode(QHeaderView::Stretch);

    // The indicator drawn in column 0 of marked group rows while the root is not decorated.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QStyleOption branchOption;
    branchOption.rect = QRect(2, 2, 9, 9);
    branchOption.palette = parent->palette();
    branchOption.state = QStyle::State_Children;
    QPainter painter;
    painter.begin(&pixmap);
    parent->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branchOption, &painter, nullptr);
    painter.end();
    m_groupIndicatorIcon = QIcon(pixmap);
    m_groupIndicatorIcon.addPixmap(pixmap, QIcon::Selected, QIcon::Off);
    branchOption.state |= QStyle::State_Open;
    pixmap.fill(Qt::transparent);
    painter.begin(&pixmap);
    parent->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branchOption, &painter, nullptr);
    painter.end();
    m_groupIndicatorIcon.addPixmap(pixmap, QIcon::Normal, QIcon::On);
    m_groupIndicatorIcon.addPixmap(pixmap, QIcon::Selected, QIcon::On);

    QObject::connect(m_treeWidget, SIGNAL(collapsed(const QModelIndex&)), q_ptr,
                     SLOT(slotCollapsed(const QModelIndex&)));
    QObject::connect(m_treeWidget, SIGNAL(expanded(const QModelIndex&)), q_ptr, SLOT(slotExpanded(const QModelIndex&)));
    QObject::connect(m_treeWidget, SIGNAL(currentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)), q_ptr,
                     SLOT(slotCurrentTreeItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)));
}

QtBrowserItem* QtTreePropertyBrowserPrivate::currentItem() const
{
    if (QTreeWidgetItem* treeItem = m_treeWidget->currentItem())
        return m_treeToBrowser.value(treeItem);
    return nullptr;
}

void QtTreePropertyBrowserPrivate::setCurrentItem(QtBrowserItem* item, bool block)
{
    const bool blocked = block ? m_treeWidget->blockSignals(true) : false;
    m_treeWidget->setCurrentItem(item ? m_browserToTree.value(item) : nullptr);
    if (block)
        m_treeWidget->blockSignals(blocked);
}

QtProperty* QtTreePropertyBrowserPrivate::indexToProperty(const QModelIndex& index) const
{
    QtBrowserItem* browserItem = indexToBrowserItem(index);
    return browserItem ? browserItem->property() : nullptr;
}

QtBrowserItem* QtTreePropertyBrowserPrivate::indexToBrowserItem(const QModelIndex& index) const
{
    return m_treeToBrowser.value(indexToItem(index));
}

QTreeWidgetItem* QtTreePropertyBrowserPrivate::indexToItem(const QModelIndex& index) const
{
    return m_treeWidget->indexToItem(index);
}

bool QtTreePropertyBrowserPrivate::hasValue(QTreeWidgetItem* item) const
{
    QtBrowserItem* browserItem = m_treeToBrowser.value(item);
    return browserItem && browserItem->property()->hasValue();
}

QTreeWidgetItem* QtTreePropertyBrowserPrivate::editedItem() const
{
    return m_delegate->editedItem();
}

bool QtTreePropertyBrowserPrivate::lastColumn(int column) const
{
    return m_treeWidget->header()->visualIndex(column) == m_treeWidget->columnCount() - 1;
}

QWidget* QtTreePropertyBrowserPrivate::createEditor(QtProperty* property, QWidget* parent) const
{
    return q_ptr->createEditor(property, parent);
}

void QtTreePropertyBrowserPrivate::propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex)
{
    QTreeWidgetItem* afterItem = m_browserToTree.value(afterIndex);
    QTreeWidgetItem* parentItem = m_browserToTree.value(index->parent());

    QTreeWidgetItem* newItem =
        parentItem ? new QTreeWidgetItem(parentItem, afterItem) : new QTreeWidgetItem(m_treeWidget, afterItem);
    m_browserToTree[index] = newItem;
    m_treeToBrowser[newItem] = index;
    newItem->setFlags(newItem->flags() | Qt::ItemIsEditable);
    newItem->setExpanded(true);
    updateItem(newItem);
}

void QtTreePropertyBrowserPrivate::propertyRemoved(QtBrowserItem* index)
{
    QTreeWidgetItem* item = m_browserToTree.value(index);
    if (item && m_treeWidget->currentItem() == item)
        m_treeWidget->setCurrentItem(nullptr);
    delete item;
    m_browserToTree.remove(index);
    m_treeToBrowser.remove(item);
    m_backgroundColors.remove(index);
}

void QtTreePropertyBrowserPrivate::propertyChanged(QtBrowserItem* index)
{
    if (QTreeWidgetItem* item = m_browserToTree.value(index))
        updateItem(item);
}

void QtTreePropertyBrowserPrivate::updateItem(QTreeWidgetItem* item)
{
    QtBrowserItem* browserItem = m_treeToBrowser.value(item);
    if (!browserItem)
        return;
    QtProperty* property = browserItem->property();
    QIcon expandIcon;
    if (property->hasValue())
    {
        const QString toolTip = property->toolTip();
        item->setToolTip(1, toolTip.isEmpty() ? property->displayText() : toolTip);
        item->setIcon(1, property->valueIcon());
        const QString displayText = property->displayText();
        item->setText(1, displayText.isEmpty() ? property->valueText() : displayText);
    }
    else if (m_propertiesWithoutValueMarked && !m_treeWidget->rootIsDecorated())
    {
        expandIcon = m_groupIndicatorIcon;
    }
    item->setIcon(0, expandIcon);
    item->setFirstColumnSpanned(!property->hasValue());
    item->setToolTip(0, property->propertyName());
    item->setStatusTip(0, property->statusTip());
    item->setWhatsThis(0, property->whatsThis());
    item->setText(0, property->propertyName());

    const bool wasEnabled = item->flags() & Qt::ItemIsEnabled;
    if (property->isEnabled())
    {
        if (QTreeWidgetItem* parent = item->parent())
        {
            const bool parentEnabled = parent->flags() & Qt::ItemIsEnabled;
            if (parentEnabled != wasEnabled)
            {
                if (parentEnabled)
                    enableItem(item);
                else
                    disableItem(item);
            }
        }
        else if (!wasEnabled)
        {
            enableItem(item);
        }
    }
    else if (wasEnabled)
    {
        disableItem(item);
    }
    m_treeWidget->viewport()->update();
}

void QtTreePropertyBrowserPrivate::enableItem(QTreeWidgetItem* item) const
{
    item->setFlags(item->flags() | Qt::ItemIsEnabled);
    for (int i = 0; i < item->childCount(); ++i)
    {
        QTreeWidgetItem* child = item->child(i);
        QtBrowserItem* browserItem = m_treeToBrowser.value(child);
        if (browserItem && browserItem->property()->isEnabled())
            enableItem(child);
    }
}

void QtTreePropertyBrowserPrivate::disableItem(QTreeWidgetItem* item) const
{
    if (!(item->flags() & Qt::ItemIsEnabled))
        return;
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    if (QtBrowserItem* browserItem = m_treeToBrowser.value(item))
        m_delegate->closeEditor(browserItem->property());
    for (int i = 0; i < item->childCount(); ++i)
        disableItem(item->child(i));
}

void QtTreePropertyBrowserPrivate::editItem(QtBrowserItem* browserItem)
{
    if (QTreeWidgetItem* treeItem = m_browserToTree.value(browserItem))
    {
        m_treeWidget->setCurrentItem(treeItem, 1);
        m_treeWidget->editItem(treeItem, 1);
    }
}

void QtTreePropertyBrowserPrivate::clear()
{
    m_browserToTree.clear();
    m_treeToBrowser.clear();
    m_backgroundColors.clear();
}

QColor QtTreePropertyBrowserPrivate::calculatedBackgroundColor(QtBrowserItem* item) const
{
    for (QtBrowserItem* i = item; i; i = i->parent())
    {
        const auto it = m_backgroundColors.constFind(i);
        if (it != m_backgroundColors.constEnd())
            return it.value();
    }
    return QColor();
}

void QtTreePropertyBrowserPrivate::commitItem(const QModelIndex& index)
{
    if (QtBrowserItem* browserItem = indexToBrowserItem(index))
    {
        if (QtAbstractPropertyBrowser* browser = browserItem->browser())
            browser->commitItem(browserItem->property());
    }
}

bool QtTreePropertyBrowserPrivate::isEditing() const
{
    return m_delegate->editedItem() != nullptr;
}

void QtTreePropertyBrowserPrivate::stopEditing()
{
    QTreeWidgetItem* edited = editedItem();
    if (!edited)
        return;
    QtBrowserItem* browserItem = m_treeToBrowser.value(edited);
    if (browserItem && browserItem->browser())
        m_delegate->closeEditor(browserItem->property());
}

void QtTreePropertyBrowserPrivate::slotCollapsed(const QModelIndex& index)
{
    if (QtBrowserItem* browserItem = m_treeToBrowser.value(indexToItem(index)))
        emit q_ptr->collapsed(browserItem);
}

void QtTreePropertyBrowserPrivate::slotExpanded(const QModelIndex& index)
{
    if (QtBrowserItem* browserItem = m_treeToBrowser.value(indexToItem(index)))
        emit q_ptr->expanded(browserItem);
}

void QtTreePropertyBrowserPrivate::slotCurrentBrowserItemChanged(QtBrowserItem* item)
{
    if (!m_syncingCurrentItem && item != currentItem())
        setCurrentItem(item, true);
}

void QtTreePropertyBrowserPrivate::slotCurrentTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    QtBrowserItem* browserItem = current ? m_treeToBrowser.value(current) : nullptr;
    m_syncingCurrentItem = true;
    q_ptr->setCurrentItem(browserItem);
    m_syncingCurrentItem = false;
}

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent, QtPropertyEditorDelegate* delegate)
    : QtLaidOutPropertyBrowser(parent), d_ptr(new QtTreePropertyBrowserPrivate(this, delegate))
{
    d_ptr->init(this);
    m_layout = d_ptr;
    connect(this, SIGNAL(currentItemChanged(QtBrowserItem*)), this,
            SLOT(slotCurrentBrowserItemChanged(QtBrowserItem*)));
}

QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    // The view and the delegate (which may outlive the browser) hold the private part; neither
    // reaches it, nor the browser's slots, once it is gone.
    disconnect(d_ptr->m_treeWidget, nullptr, this, nullptr);
    d_ptr->m_treeWidget->setEditorPrivate(nullptr);
    d_ptr->m_delegate->setEditorPrivate(nullptr);
    delete d_ptr;
    d_ptr = nullptr;
}

QTreeWidget* QtTreePropertyBrowser::treeWidget() const
{
    return d_ptr->m_treeWidget;
}

int QtTreePropertyBrowser::indentation() const
{
    return d_ptr->m_treeWidget->indentation();
}

void QtTreePropertyBrowser::setIndentation(int i)
{
    d_ptr->m_treeWidget->setIndentation(i);
}

bool QtTreePropertyBrowser::rootIsDecorated() const
{
    return d_ptr->m_treeWidget->rootIsDecorated();
}

void QtTreePropertyBrowser::setRootIsDecorated(bool show)
{
    d_ptr->m_treeWidget->setRootIsDecorated(show);
    for (auto it = d_ptr->m_treeToBrowser.cbegin(); it != d_ptr->m_treeToBrowser.cend(); ++it)
    {
        if (!it.value()->property()->hasValue())
            d_ptr->updateItem(it.key());
    }
}

bool QtTreePropertyBrowser::alternatingRowColors() const
{
    return d_ptr->m_treeWidget->alternatingRowColors();
}

void QtTreePropertyBrowser::setAlternatingRowColors(bool enable)
{
    d_ptr->m_treeWidget->setAlternatingRowColors(enable);
}

bool QtTreePropertyBrowser::isHeaderVisible() const
{
    return d_ptr->m_headerVisible;
}

void QtTreePropertyBrowser::setHeaderVisible(bool visible)
{
    if (d_ptr->m_headerVisible == visible)
        return;
    d_ptr->m_headerVisible = visible;
    d_ptr->m_treeWidget->header()->setVisible(visible);
}

QtTreePropertyBrowser::ResizeMode QtTreePropertyBrowser::resizeMode() const
{
    return d_ptr->m_resizeMode;
}

void QtTreePropertyBrowser::setResizeMode(ResizeMode mode)
{
    if (d_ptr->m_resizeMode == mode)
        return;
    d_ptr->m_resizeMode = mode;
    QHeaderView::ResizeMode headerMode = QHeaderView::Stretch;
    switch (mode)
    {
    case Interactive: headerMode = QHeaderView::Interactive; break;
    case Fixed: headerMode = QHeaderView::Fixed; break;
    case ResizeToContents: headerMode = QHeaderView::ResizeToContents; break;
    case Stretch:
    default: headerMode = QHeaderView::Stretch; break;
    }
    d_ptr->m_treeWidget->header()->setSectionResizeMode(headerMode);
}

int QtTreePropertyBrowser::splitterPosition() const
{
    return d_ptr->m_treeWidget->header()->sectionSize(0);
}

void QtTreePropertyBrowser::setSplitterPosition(int position)
{
    d_ptr->m_treeWidget->header()->resizeSection(0, position);
}

int QtTreePropertyBrowser::scrollPosition() const
{
    return d_ptr->m_treeWidget->verticalScrollBar()->value();
}

void QtTreePropertyBrowser::setScrollPosition(int position)
{
    d_ptr->m_treeWidget->verticalScrollBar()->setValue(position);
}

void QtTreePropertyBrowser::setExpanded(QtBrowserItem* item, bool expanded)
{
    if (QTreeWidgetItem* treeItem = d_ptr->m_browserToTree.value(item))
        treeItem->setExpanded(expanded);
}

bool QtTreePropertyBrowser::isExpanded(QtBrowserItem* item) const
{
    QTreeWidgetItem* treeItem = d_ptr->m_browserToTree.value(item);
    return treeItem && treeItem->isExpanded();
}

bool QtTreePropertyBrowser::isItemVisible(QtBrowserItem* item) const
{
    QTreeWidgetItem* treeItem = d_ptr->m_browserToTree.value(item);
    return treeItem && !treeItem->isHidden();
}

void QtTreePropertyBrowser::setItemVisible(QtBrowserItem* item, bool visible)
{
    if (QTreeWidgetItem* treeItem = d_ptr->m_browserToTree.value(item))
        treeItem->setHidden(!visible);
}

void QtTreePropertyBrowser::setBackgroundColor(QtBrowserItem* item, const QColor& color)
{
    if (!d_ptr->m_browserToTree.contains(item))
        return;
    if (color.isValid())
        d_ptr->m_backgroundColors[item] = color;
    else
        d_ptr->m_backgroundColors.remove(item);
    d_ptr->m_treeWidget->viewport()->update();
}

QColor QtTreePropertyBrowser::backgroundColor(QtBrowserItem* item) const
{
    return d_ptr->m_backgroundColors.value(item);
}

QColor QtTreePropertyBrowser::calculatedBackgroundColor(QtBrowserItem* item) const
{
    return d_ptr->calculatedBackgroundColor(item);
}

void QtTreePropertyBrowser::setPropertiesWithoutValueMarked(bool mark)
{
    if (d_ptr->m_propertiesWithoutValueMarked == mark)
        return;
    d_ptr->m_propertiesWithoutValueMarked = mark;
    for (auto it = d_ptr->m_browserToTree.cbegin(); it != d_ptr->m_browserToTree.cend(); ++it)
    {
        if (!it.key()->property()->hasValue())
            d_ptr->updateItem(it.value());
    }
    d_ptr->m_treeWidget->viewport()->update();
}

bool QtTreePropertyBrowser::propertiesWithoutValueMarked() const
{
    return d_ptr->m_propertiesWithoutValueMarked;
}

void QtTreePropertyBrowser::editItem(QtBrowserItem* item)
{
    d_ptr->editItem(item);
}

bool QtTreePropertyBrowser::isEditing() const
{
    return d_ptr->isEditing();
}

void QtTreePropertyBrowser::stopEditing()
{
    d_ptr->stopEditing();
    setCurrentItem(nullptr);
}

void QtTreePropertyBrowser::clear()
{
    QtAbstractPropertyBrowser::clear();
    if (!d_ptr->m_browserToTree.isEmpty() || !d_ptr->m_treeToBrowser.isEmpty() || !d_ptr->m_backgroundColors.isEmpty())
        QtAbstractPropertyBrowser::clear();
}

#include "moc_qtTreePropertyBrowser.cpp"
