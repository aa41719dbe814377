#pragma once

// Value managers of dates (with a range), times, date-times, key sequences and characters,
// and the locale manager, whose value is edited through its "Language" and "Country"
// enumeration sub-properties.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QDate>
#include <QDateTime>
#include <QKeySequence>
#include <QLocale>
#include <QTime>

class QtEnumPropertyManager;

class QtDatePropertyManagerPrivate;

class QtDatePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtDatePropertyManager(QObject* parent = nullptr);
    ~QtDatePropertyManager() override;

    QDate value(const QtProperty* property) const;
    QDate minimum(const QtProperty* property) const;
    QDate maximum(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QDate& val);
    void setMinimum(QtProperty* property, const QDate& minVal);
    void setMaximum(QtProperty* property, const QDate& maxVal);
    void setRange(QtProperty* property, const QDate& minVal, const QDate& maxVal);

signals:
    void valueChanged(QtProperty* property, const QDate& val);
    void rangeChanged(QtProperty* property, const QDate& minVal, const QDate& maxVal);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtDatePropertyManagerPrivate* d_ptr;
};

class QtTimePropertyManagerPrivate;

class QtTimePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtTimePropertyManager(QObject* parent = nullptr);
    ~QtTimePropertyManager() override;

    QTime value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QTime& val);

signals:
    void valueChanged(QtProperty* property, const QTime& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtTimePropertyManagerPrivate* d_ptr;
};

class QtDateTimePropertyManagerPrivate;

class QtDateTimePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtDateTimePropertyManager(QObject* parent = nullptr);
    ~QtDateTimePropertyManager() override;

    QDateTime value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QDateTime& val);

signals:
    void valueChanged(QtProperty* property, const QDateTime& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtDateTimePropertyManagerPrivate* d_ptr;
};

class QtKeySequencePropertyManagerPrivate;

class QtKeySequencePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtKeySequencePropertyManager(QObject* parent = nullptr);
    ~QtKeySequencePropertyManager() override;

    QKeySequence value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QKeySequence& val);

signals:
    void valueChanged(QtProperty* property, const QKeySequence& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtKeySequencePropertyManagerPrivate* d_ptr;
};

class QtCharPropertyManagerPrivate;

class QtCharPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtCharPropertyManager(QObject* parent = nullptr);
    ~QtCharPropertyManager() override;

    QChar value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QChar& val);

signals:
    void valueChanged(QtProperty* property, const QChar& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtCharPropertyManagerPrivate* d_ptr;
};

class QtLocalePropertyManagerPrivate;

class QtLocalePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtLocalePropertyManager(QObject* parent = nullptr);
    ~QtLocalePropertyManager() override;

    QtEnumPropertyManager* subEnumPropertyManager() const;
    QLocale value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QLocale& val);

signals:
    void valueChanged(QtProperty* property, const QLocale& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotEnumChanged(QtProperty* property, int value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    QtLocalePropertyManagerPrivate* d_ptr;
};
