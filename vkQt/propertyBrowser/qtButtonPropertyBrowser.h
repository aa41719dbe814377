#pragma once

// A browser that shows its properties as grid rows, with a checkable button in place of the
// name of a property with shown sub-properties; the button expands and collapses a framed
// panel that holds their rows.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

class QtButtonPropertyBrowserPrivate;

class QtButtonPropertyBrowser : public QtLaidOutPropertyBrowser
{
    Q_OBJECT
public:
    explicit QtButtonPropertyBrowser(QWidget* parent = nullptr);
    ~QtButtonPropertyBrowser() override;

    void setExpanded(QtBrowserItem* item, bool expanded);
    bool isExpanded(QtBrowserItem* item) const;

signals:
    void collapsed(QtBrowserItem* item);
    void expanded(QtBrowserItem* item);

private:
    Q_PRIVATE_SLOT(d_ptr, void slotUpdate())
    Q_PRIVATE_SLOT(d_ptr, void slotEditorDestroyed())
    Q_PRIVATE_SLOT(d_ptr, void slotToggled(bool))

    friend class QtButtonPropertyBrowserPrivate;
    QtButtonPropertyBrowserPrivate* d_ptr;
};
