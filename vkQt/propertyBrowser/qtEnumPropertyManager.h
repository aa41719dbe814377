#pragma once

// Group properties, which carry only a caption and an optional display text, and enumeration
// properties: an index into a list of names, with an icon per index.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QIcon>
#include <QMap>
#include <QStringList>

class QtGroupPropertyManagerPrivate;

class QtGroupPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtGroupPropertyManager(QObject* parent = nullptr);
    ~QtGroupPropertyManager() override;

public slots:
    // Emits nothing: a browser shows the text when it next builds or refreshes the row.
    void setDisplayText(QtProperty* property, const QString& val);

protected:
    bool hasValue(const QtProperty* property) const override;
    QString displayText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtGroupPropertyManagerPrivate* d_ptr;
};

class QtEnumPropertyManagerPrivate;

class QtEnumPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtEnumPropertyManager(QObject* parent = nullptr);
    ~QtEnumPropertyManager() override;

    int value(const QtProperty* property) const;
    QStringList enumNames(const QtProperty* property) const;
    QMap<int, QIcon> enumIcons(const QtProperty* property) const;
    bool enumEditable(const QtProperty* property) const;
    bool enumNullable(const QtProperty* property) const;

    // Appends a name without any notification; the value stays.
    void insertEnumValue(QtProperty* property, const QString& value);

public slots:
    void setValue(QtProperty* property, int val);
    void setValue(QtProperty* property, const QString& val);
    void setEnumNames(QtProperty* property, const QStringList& names);
    void setEnumIcons(QtProperty* property, const QMap<int, QIcon>& icons);
    void setEnumEditable(QtProperty* property, bool val);
    void setEnumNullable(QtProperty* property, bool val);

signals:
    void valueChanged(QtProperty* property, int val);
    void enumNamesChanged(QtProperty* property, const QStringList& names);
    void enumIconsChanged(QtProperty* property, const QMap<int, QIcon>& icons);

protected:
    QIcon valueIcon(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtEnumPropertyManagerPrivate* d_ptr;
};
