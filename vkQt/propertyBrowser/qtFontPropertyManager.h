/*
 * Declares three property managers of one shape: value() reads, setValue() writes, valueChanged()
 * reports, and the protected overrides give the base class the icon, the text and the per-property
 * set-up. The font and colour managers also hand out the managers of their sub-properties and take
 * changes by value type in private slots; the cursor manager has neither. Each keeps its data
 * behind d_ptr.
 */
#pragma once

// Fonts, edited through family, point-size and five style sub-properties and following the
// application's font database; colours, edited through their four components; and cursors,
// named and drawn from the cursor catalogue.

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QColor>
#include <QCursor>
#include <QFont>

class QtFontPropertyManagerPrivate;

class QtFontPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtFontPropertyManager(QObject* parent = nullptr);
    // Once this destructor has finished, virtual calls from the base destructor no longer reach
    // the overrides below. Properties that need uninitializeProperty() from this class have to be
    // deleted while it is still alive.
    ~QtFontPropertyManager() override;

    // A browser picks the editor factory by a property's own manager, so sub-properties get
    // editors only when these managers are bound to factories as well as the font manager itself.
    QtIntPropertyManager* subIntPropertyManager() const;
    QtEnumPropertyManager* subEnumPropertyManager() const;
    QtBoolPropertyManager* subBoolPropertyManager() const;

    QFont value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QFont& val);

signals:
    void valueChanged(QtProperty* property, const QFont& val);

protected:
    QIcon valueIcon(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
    // Runs from addProperty() once the property has its name and is registered. Its counterpart
    // runs from the property's destructor, after propertyDestroyed() was emitted.
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotIntChanged(QtProperty* property, int value);
    void slotEnumChanged(QtProperty* property, int value);
    void slotBoolChanged(QtProperty* property, bool value);
    void slotPropertyDestroyed(QtProperty* property);
    void slotFontDatabaseChanged();
    void slotFontDatabaseDelayedChange();

private:
    friend class QtFontPropertyManagerPrivate;
    QtFontPropertyManagerPrivate* d_ptr;
};

class QtColorPropertyManagerPrivate;

class QtColorPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtColorPropertyManager(QObject* parent = nullptr);
    ~QtColorPropertyManager() override;

    QtIntPropertyManager* subIntPropertyManager() const;

    QColor value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QColor& val);

signals:
    void valueChanged(QtProperty* property, const QColor& val);

protected:
    QIcon valueIcon(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotIntChanged(QtProperty* property, int value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtColorPropertyManagerPrivate;
    QtColorPropertyManagerPrivate* d_ptr;
};

class QtCursorPropertyManagerPrivate;

class QtCursorPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtCursorPropertyManager(QObject* parent = nullptr);
    ~QtCursorPropertyManager() override;

    QCursor value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QCursor& val);

signals:
    void valueChanged(QtProperty* property, const QCursor& val);

protected:
    QIcon valueIcon(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtCursorPropertyManagerPrivate* d_ptr;
};
