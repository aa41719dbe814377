#pragma once

// Compound managers of points, sizes and rectangles. Each value is edited through integer or
// double sub-properties held in a sub-manager of the compound manager; both sides follow each
// other. Value texts use fixed formats and locale-independent numbers.

#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QtPointPropertyManagerPrivate;

class QtPointPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtPointPropertyManager(QObject* parent = nullptr);
    ~QtPointPropertyManager() override;

    QtIntPropertyManager* subIntPropertyManager() const;

    QPoint value(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QPoint& val);

signals:
    void valueChanged(QtProperty* property, const QPoint& val);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotIntChanged(QtProperty* property, int value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtPointPropertyManagerPrivate;
    QtPointPropertyManagerPrivate* d_ptr;
};

class QtPointFPropertyManagerPrivate;

class QtPointFPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtPointFPropertyManager(QObject* parent = nullptr);
    ~QtPointFPropertyManager() override;

    QtDoublePropertyManager* subDoublePropertyManager() const;

    QPointF value(const QtProperty* property) const;
    int decimals(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QPointF& val);
    void setDecimals(QtProperty* property, int prec);

signals:
    void valueChanged(QtProperty* property, const QPointF& val);
    void decimalsChanged(QtProperty* property, int prec);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotDoubleChanged(QtProperty* property, double value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtPointFPropertyManagerPrivate;
    QtPointFPropertyManagerPrivate* d_ptr;
};

class QtSizePropertyManagerPrivate;

class QtSizePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtSizePropertyManager(QObject* parent = nullptr);
    ~QtSizePropertyManager() override;

    QtIntPropertyManager* subIntPropertyManager() const;

    QSize value(const QtProperty* property) const;
    QSize minimum(const QtProperty* property) const;
    QSize maximum(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QSize& val);
    void setMinimum(QtProperty* property, const QSize& minVal);
    void setMaximum(QtProperty* property, const QSize& maxVal);
    void setRange(QtProperty* property, const QSize& minVal, const QSize& maxVal);

signals:
    void valueChanged(QtProperty* property, const QSize& val);
    void rangeChanged(QtProperty* property, const QSize& minVal, const QSize& maxVal);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotIntChanged(QtProperty* property, int value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtSizePropertyManagerPrivate;
    QtSizePropertyManagerPrivate* d_ptr;
};

class QtSizeFPropertyManagerPrivate;

class QtSizeFPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtSizeFPropertyManager(QObject* parent = nullptr);
    ~QtSizeFPropertyManager() override;

    QtDoublePropertyManager* subDoublePropertyManager() const;

    QSizeF value(const QtProperty* property) const;
    QSizeF minimum(const QtProperty* property) const;
    QSizeF maximum(const QtProperty* property) const;
    int decimals(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QSizeF& val);
    void setMinimum(QtProperty* property, const QSizeF& minVal);
    void setMaximum(QtProperty* property, const QSizeF& maxVal);
    void setRange(QtProperty* property, const QSizeF& minVal, const QSizeF& maxVal);
    void setDecimals(QtProperty* property, int prec);

signals:
    void valueChanged(QtProperty* property, const QSizeF& val);
    void rangeChanged(QtProperty* property, const QSizeF& minVal, const QSizeF& maxVal);
    void decimalsChanged(QtProperty* property, int prec);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotDoubleChanged(QtProperty* property, double value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtSizeFPropertyManagerPrivate;
    QtSizeFPropertyManagerPrivate* d_ptr;
};

class QtRectPropertyManagerPrivate;

class QtRectPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtRectPropertyManager(QObject* parent = nullptr);
    ~QtRectPropertyManager() override;

    QtIntPropertyManager* subIntPropertyManager() const;

    QRect value(const QtProperty* property) const;
    QRect constraint(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QRect& val);
    void setConstraint(QtProperty* property, const QRect& constraint);

signals:
    void valueChanged(QtProperty* property, const QRect& val);
    void constraintChanged(QtProperty* property, const QRect& constraint);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotIntChanged(QtProperty* property, int value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtRectPropertyManagerPrivate;
    QtRectPropertyManagerPrivate* d_ptr;
};

class QtRectFPropertyManagerPrivate;

class QtRectFPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtRectFPropertyManager(QObject* parent = nullptr);
    ~QtRectFPropertyManager() override;

    QtDoublePropertyManager* subDoublePropertyManager() const;

    QRectF value(const QtProperty* property) const;
    QRectF constraint(const QtProperty* property) const;
    int decimals(const QtProperty* property) const;

public slots:
    void setValue(QtProperty* property, const QRectF& val);
    void setConstraint(QtProperty* property, const QRectF& constraint);
    void setDecimals(QtProperty* property, int prec);

signals:
    void valueChanged(QtProperty* property, const QRectF& val);
    void constraintChanged(QtProperty* property, const QRectF& constraint);
    void decimalsChanged(QtProperty* property, int prec);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private slots:
    void slotDoubleChanged(QtProperty* property, double value);
    void slotPropertyDestroyed(QtProperty* property);

private:
    friend class QtRectFPropertyManagerPrivate;
    QtRectFPropertyManagerPrivate* d_ptr;
};
