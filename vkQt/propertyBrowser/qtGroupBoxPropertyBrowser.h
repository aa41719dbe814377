#pragma once

// A browser that shows its properties as a form: a grid row per item with the name and the
// editor (or the value text), and a group box for an item with shown sub-properties.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

class QtGroupBoxPropertyBrowserPrivate;

class QtGroupBoxPropertyBrowser : public QtLaidOutPropertyBrowser
{
    Q_OBJECT
public:
    explicit QtGroupBoxPropertyBrowser(QWidget* parent = nullptr);
    ~QtGroupBoxPropertyBrowser() override;

private:
    Q_PRIVATE_SLOT(d_ptr, void slotUpdate())
    Q_PRIVATE_SLOT(d_ptr, void slotEditorDestroyed())

    friend class QtGroupBoxPropertyBrowserPrivate;
    QtGroupBoxPropertyBrowserPrivate* d_ptr;
};
