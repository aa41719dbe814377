#pragma once

// A browser that shows its properties as grid rows, with a checkable button in place of the
// name of a property with shown sub-properties; the button expands and collapses a framed
// panel that holds their rows.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

class QtButtonPropertyBrowserPrivate;

class QtButtonPropertyBrowser : public QtAbstractPropertyBrowser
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

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private slots:
    void slotUpdate();
    void slotEditorDestroyed();
    void slotToggled(bool checked);

private:
    friend class QtButtonPropertyBrowserPrivate;
    QtButtonPropertyBrowserPrivate* d_ptr;
};
