#pragma once

// A browser that shows its properties as a form: a grid row per item with the name and the
// editor (or the value text), and a group box for an item with shown sub-properties.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

class QtGroupBoxPropertyBrowserPrivate;

class QtGroupBoxPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
public:
    explicit QtGroupBoxPropertyBrowser(QWidget* parent = nullptr);
    ~QtGroupBoxPropertyBrowser() override;

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private slots:
    void slotUpdate();
    void slotEditorDestroyed();

private:
    friend class QtGroupBoxPropertyBrowserPrivate;
    QtGroupBoxPropertyBrowserPrivate* d_ptr;
};
