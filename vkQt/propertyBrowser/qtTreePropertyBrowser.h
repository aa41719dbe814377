#pragma once

// The property browser that shows its properties as a two-column tree (name and value), with
// editors opened in the value column, icon buttons on property rows, marked group rows and
// background colours per item.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"
#include "vkQt/propertyBrowser/qtPropertyEditorView.h"

#include <QColor>

class QtTreePropertyBrowserPrivate;

class QtTreePropertyBrowser : public QtLaidOutPropertyBrowser
{
    Q_OBJECT
    Q_PROPERTY(int indentation READ indentation WRITE setIndentation)
    Q_PROPERTY(bool rootIsDecorated READ rootIsDecorated WRITE setRootIsDecorated)
    Q_PROPERTY(bool alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(bool headerVisible READ isHeaderVisible WRITE setHeaderVisible)
    Q_PROPERTY(ResizeMode resizeMode READ resizeMode WRITE setResizeMode)
    Q_PROPERTY(int splitterPosition READ splitterPosition WRITE setSplitterPosition)
    Q_PROPERTY(
        bool propertiesWithoutValueMarked READ propertiesWithoutValueMarked WRITE setPropertiesWithoutValueMarked)
public:
    // Any int is a mode (a fixed underlying type); one without a name resizes as Stretch.
    enum ResizeMode : int
    {
        Interactive,
        Stretch,
        Fixed,
        ResizeToContents
    };
    Q_ENUM(ResizeMode)

    explicit QtTreePropertyBrowser(QWidget* parent = nullptr, QtPropertyEditorDelegate* delegate = nullptr);
    ~QtTreePropertyBrowser() override;

    QTreeWidget* treeWidget() const;

    int indentation() const;
    void setIndentation(int i);

    bool rootIsDecorated() const;
    void setRootIsDecorated(bool show);

    bool alternatingRowColors() const;
    void setAlternatingRowColors(bool enable);

    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);

    ResizeMode resizeMode() const;
    void setResizeMode(ResizeMode mode);

    int splitterPosition() const;
    void setSplitterPosition(int position);

    int scrollPosition() const;
    void setScrollPosition(int position);

    void setExpanded(QtBrowserItem* item, bool expanded);
    bool isExpanded(QtBrowserItem* item) const;

    bool isItemVisible(QtBrowserItem* item) const;
    void setItemVisible(QtBrowserItem* item, bool visible);

    void setBackgroundColor(QtBrowserItem* item, const QColor& color);
    QColor backgroundColor(QtBrowserItem* item) const;
    QColor calculatedBackgroundColor(QtBrowserItem* item) const;

    void setPropertiesWithoutValueMarked(bool mark);
    bool propertiesWithoutValueMarked() const;

    void editItem(QtBrowserItem* item);
    bool isEditing() const;
    // Closes the open editor (deferred) and clears the current item.
    void stopEditing();

    void clear() override;

signals:
    void collapsed(QtBrowserItem* item);
    void expanded(QtBrowserItem* item);

private:
    Q_PRIVATE_SLOT(d_ptr, void slotCollapsed(const QModelIndex&))
    Q_PRIVATE_SLOT(d_ptr, void slotExpanded(const QModelIndex&))
    Q_PRIVATE_SLOT(d_ptr, void slotCurrentBrowserItemChanged(QtBrowserItem*))
    Q_PRIVATE_SLOT(d_ptr, void slotCurrentTreeItemChanged(QTreeWidgetItem*, QTreeWidgetItem*))

    friend class QtTreePropertyBrowserPrivate;
    QtTreePropertyBrowserPrivate* d_ptr;
};
