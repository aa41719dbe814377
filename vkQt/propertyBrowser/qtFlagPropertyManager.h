#pragma once

// Flag sets, edited through one boolean sub-property per flag name, and size policies, edited
// through two enumerated policy and two integer stretch sub-properties.

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QSizePolicy>

class QtFlagPropertyManagerPrivate;

class QtFlagPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtFlagPropertyManager(QObject* parent = nullptr);
    ~QtFlagPropertyManager() override;

    QtBoolPropertyManager* subBoolPropertyManager() const;

    int value(const QtProperty* property) const;
    QStringList flagNames(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, int val);
    void setFlagNames(QtProperty* property, const QStringList& names);

signals:
    void valueChanged(QtProperty* property, int val);
    void flagNamesChanged(QtProperty* property, const QStringList& names);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotBoolChanged(QtProperty* property, bool value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtFlagPropertyManagerPrivate;
    QtFlagPropertyManagerPrivate* d_ptr;
};

class QtSizePolicyPropertyManagerPrivate;

class QtSizePolicyPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtSizePolicyPropertyManager(QObject* parent = nullptr);
    ~QtSizePolicyPropertyManager() override;

    QtIntPropertyManager* subIntPropertyManager() const;
    QtEnumPropertyManager* subEnumPropertyManager() const;

    QSizePolicy value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QSizePolicy& val);

signals:
    void valueChanged(QtProperty* property, const QSizePolicy& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotIntChanged(QtProperty* property, int value);
    void slotEnumChanged(QtProperty* property, int value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtSizePolicyPropertyManagerPrivate;
    QtSizePolicyPropertyManagerPrivate* d_ptr;
};
