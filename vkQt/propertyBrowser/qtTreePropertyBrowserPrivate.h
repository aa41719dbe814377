/*
 * Holds the state behind the tree browser and declares the operations that tie browser items to
 * rows of the tree widget. The layout callbacks for inserted, removed and changed items and the
 * slots for the view meet in two maps, which translate between a QtBrowserItem and its
 * QTreeWidgetItem in either direction.
 */
#pragma once

// The private part of the tree property browser, shared with its view and delegate.

#include "vkQt/propertyBrowser/qtPropertyEditorView.h"
#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include <QIcon>
#include <QMap>

class QtTreePropertyBrowserPrivate final : public QtBrowserItemLayout
{
public:
    // Stores the two pointers and nothing more; m_treeWidget is still null when it returns, so
    // work on the view has to wait until that is set.
    explicit QtTreePropertyBrowserPrivate(QtTreePropertyBrowser* q, QtPropertyEditorDelegate* delegate)
        : q_ptr(q), m_delegate(delegate)
    {
    }

    void init(QWidget* parent);

    QtBrowserItem* currentItem() const;
    void setCurrentItem(QtBrowserItem* item, bool block);

    void propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex) override;
    void propertyRemoved(QtBrowserItem* index) override;
    void propertyChanged(QtBrowserItem* index) override;
    void updateItem(QTreeWidgetItem* item);
    void enableItem(QTreeWidgetItem* item) const;
    void disableItem(QTreeWidgetItem* item) const;
    void editItem(QtBrowserItem* browserItem);
    void clear();

    QTreeWidgetItem* indexToItem(const QModelIndex& index) const;
    QtBrowserItem* indexToBrowserItem(const QModelIndex& index) const;
    QtProperty* indexToProperty(const QModelIndex& index) const;
    bool hasValue(QTreeWidgetItem* item) const;
    QTreeWidgetItem* editedItem() const;
    bool lastColumn(int column) const;
    QColor calculatedBackgroundColor(QtBrowserItem* item) const;
    void commitItem(const QModelIndex& index);
    bool isEditing() const;
    void stopEditing();
    // The editor that the factory bound to the property's manager makes.
    QWidget* createEditor(QtProperty* property, QWidget* parent) const;

    // The four slots are reached through Q_PRIVATE_SLOT in QtTreePropertyBrowser, so a name or
    // signature changed here has to be changed there too.
    void slotCollapsed(const QModelIndex& index);
    void slotExpanded(const QModelIndex& index);
    void slotCurrentBrowserItemChanged(QtBrowserItem* item);
    void slotCurrentTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    QtTreePropertyBrowser* q_ptr;
    // The two maps mirror each other, so a row has to enter and leave both together. They hold
    // plain pointers and delete neither side.
    QMap<QtBrowserItem*, QTreeWidgetItem*> m_browserToTree;
    QMap<QTreeWidgetItem*, QtBrowserItem*> m_treeToBrowser;
    QMap<QtBrowserItem*, QColor> m_backgroundColors;
    QtPropertyEditorView* m_treeWidget = nullptr;
    bool m_headerVisible = true;
    QtTreePropertyBrowser::ResizeMode m_resizeMode = QtTreePropertyBrowser::Stretch;
    QtPropertyEditorDelegate* m_delegate;
    bool m_propertiesWithoutValueMarked = false;
    bool m_syncingCurrentItem = false;
    QIcon m_groupIndicatorIcon;
};
