#pragma once

// The simple value managers: integers, doubles, strings and booleans. Every setter ignores
// properties of other managers and unchanged values, clamps into the range, and announces a
// change with propertyChanged before the manager's own signal.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QLineEdit>
#include <QRegExp>

class QtIntPropertyManagerPrivate;

class QtIntPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtIntPropertyManager(QObject* parent = nullptr);
    ~QtIntPropertyManager() override;

    int value(const QtProperty* property) const;
    int minimum(const QtProperty* property) const;
    int maximum(const QtProperty* property) const;
    int singleStep(const QtProperty* property) const;
    bool isReadOnly(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, int val);
    void setMinimum(QtProperty* property, int minVal);
    void setMaximum(QtProperty* property, int maxVal);
    void setRange(QtProperty* property, int minVal, int maxVal);
    void setSingleStep(QtProperty* property, int step);
    void setReadOnly(QtProperty* property, bool readOnly);

signals:
    void valueChanged(QtProperty* property, int val);
    void rangeChanged(QtProperty* property, int minVal, int maxVal);
    void singleStepChanged(QtProperty* property, int step);
    void readOnlyChanged(QtProperty* property, bool readOnly);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    friend class QtIntPropertyManagerPrivate;
    QtIntPropertyManagerPrivate* d_ptr;
};

class QtDoublePropertyManagerPrivate;

class QtDoublePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtDoublePropertyManager(QObject* parent = nullptr);
    ~QtDoublePropertyManager() override;

    double value(const QtProperty* property) const;
    double minimum(const QtProperty* property) const;
    double maximum(const QtProperty* property) const;
    double singleStep(const QtProperty* property) const;
    int decimals(const QtProperty* property) const;
    bool isReadOnly(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, double val);
    void setMinimum(QtProperty* property, double minVal);
    void setMaximum(QtProperty* property, double maxVal);
    void setRange(QtProperty* property, double minVal, double maxVal);
    void setSingleStep(QtProperty* property, double step);
    void setDecimals(QtProperty* property, int prec);
    void setReadOnly(QtProperty* property, bool readOnly);

signals:
    void valueChanged(QtProperty* property, double val);
    void rangeChanged(QtProperty* property, double minVal, double maxVal);
    void singleStepChanged(QtProperty* property, double step);
    void decimalsChanged(QtProperty* property, int prec);
    void readOnlyChanged(QtProperty* property, bool readOnly);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    friend class QtDoublePropertyManagerPrivate;
    QtDoublePropertyManagerPrivate* d_ptr;
};

class QtStringPropertyManagerPrivate;

class QtStringPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    using EchoMode = QLineEdit::EchoMode;

    explicit QtStringPropertyManager(QObject* parent = nullptr);
    ~QtStringPropertyManager() override;

    QString value(const QtProperty* property) const;
    QRegExp regExp(const QtProperty* property) const;
    // The property's QLineEdit::EchoMode.
    int echoMode(const QtProperty* property) const override;
    bool isReadOnly(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QString& val);
    void setRegExp(QtProperty* property, const QRegExp& regExp);
    void setEchoMode(QtProperty* property, EchoMode echoMode);
    void setReadOnly(QtProperty* property, bool readOnly);

signals:
    void valueChanged(QtProperty* property, const QString& val);
    void regExpChanged(QtProperty* property, const QRegExp& regExp);
    void echoModeChanged(QtProperty* property, int);
    void readOnlyChanged(QtProperty* property, bool);

protected:
    QString valueText(const QtProperty* property) const override;
    QString displayText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    friend class QtStringPropertyManagerPrivate;
    QtStringPropertyManagerPrivate* d_ptr;
};

class QtBoolPropertyManagerPrivate;

class QtBoolPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtBoolPropertyManager(QObject* parent = nullptr);
    ~QtBoolPropertyManager() override;

    bool value(const QtProperty* property) const;
    bool textVisible(const QtProperty* property) const;

    // A check-box image of the application style, checked or not.
    static QIcon drawCheckBox(bool value);

public slots:
    void setValue(QtProperty* property, bool val);
    void setTextVisible(QtProperty* property, bool textVisible);

signals:
    void valueChanged(QtProperty* property, bool val);
    void textVisibleChanged(QtProperty* property, bool);

protected:
    QIcon valueIcon(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    friend class QtBoolPropertyManagerPrivate;
    QtBoolPropertyManagerPrivate* d_ptr;
};
