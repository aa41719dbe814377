#pragma once

// Properties of many value types behind one QVariant interface: the variant manager keeps one
// typed manager per property type and one internal property there per variant property, and
// the variant editor factory hands the internal properties to the typed editor factories.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QIcon>
#include <QMap>
#include <QMetaType>
#include <QVariant>

class QRegExp;
class QtVariantPropertyManager;
class QtVariantPropertyPrivate;
class QtVariantPropertyManagerPrivate;
class QtVariantEditorFactoryPrivate;

// Marker types of the three property types that are not Qt value types.
class QtEnumPropertyType
{
};
class QtFlagPropertyType
{
};
class QtGroupPropertyType
{
};

Q_DECLARE_METATYPE(QtEnumPropertyType)
Q_DECLARE_METATYPE(QtFlagPropertyType)
Q_DECLARE_METATYPE(QtGroupPropertyType)

using QtIconMap = QMap<int, QIcon>;

class QtVariantProperty : public QtProperty
{
public:
    ~QtVariantProperty() override;

    QVariant value() const;
    QVariant attributeValue(const QString& attribute) const;
    int valueType() const;
    int propertyType() const;

    void setValue(const QVariant& value);
    void setAttribute(const QString& attribute, const QVariant& value);

protected:
    explicit QtVariantProperty(QtVariantPropertyManager* manager);

private:
    friend class QtVariantPropertyManager;
    QtVariantPropertyPrivate* d_ptr;
};

class QtVariantPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject* parent = nullptr);
    ~QtVariantPropertyManager() override;

    virtual QtVariantProperty* addProperty(int propertyType, const QString& name = QString());

    int propertyType(const QtProperty* property) const;
    int valueType(const QtProperty* property) const;
    QtVariantProperty* variantProperty(const QtProperty* property) const;

    virtual bool isPropertyTypeSupported(int propertyType) const;
    virtual int valueType(int propertyType) const;
    virtual QStringList attributes(int propertyType) const;
    virtual int attributeType(int propertyType, const QString& attribute) const;

    virtual QVariant value(const QtProperty* property) const;
    virtual QVariant attributeValue(const QtProperty* property, const QString& attribute) const;

    static int enumTypeId();
    static int flagTypeId();
    static int groupTypeId();
    static int iconMapTypeId();

    // The internal property that a variant property stands for; null for any other property.
    static QtProperty* internalProperty(const QtProperty* property);

public slots:
    virtual void setValue(QtProperty* property, const QVariant& val);
    virtual void setAttribute(QtProperty* property, const QString& attribute, const QVariant& value);

signals:
    void valueChanged(QtProperty* property, const QVariant& val);
    void attributeChanged(QtProperty* property, const QString& attribute, const QVariant& val);

protected:
    bool hasValue(const QtProperty* property) const override;
    QString valueText(const QtProperty* property) const override;
    QIcon valueIcon(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;
    QtProperty* createProperty() override;

private slots:
    void slotValueChanged(QtProperty* property, int val);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotValueChanged(QtProperty* property, double val);
    void slotRangeChanged(QtProperty* property, double min, double max);
    void slotSingleStepChanged(QtProperty* property, double step);
    void slotDecimalsChanged(QtProperty* property, int prec);
    void slotValueChanged(QtProperty* property, bool val);
    void slotValueChanged(QtProperty* property, const QString& val);
    void slotRegExpChanged(QtProperty* property, const QRegExp& regExp);
    void slotEchoModeChanged(QtProperty* property, int mode);
    void slotValueChanged(QtProperty* property, const QDate& val);
    void slotRangeChanged(QtProperty* property, const QDate& min, const QDate& max);
    void slotValueChanged(QtProperty* property, const QTime& val);
    void slotValueChanged(QtProperty* property, const QDateTime& val);
    void slotValueChanged(QtProperty* property, const QKeySequence& val);
    void slotValueChanged(QtProperty* property, const QChar& val);
    void slotValueChanged(QtProperty* property, const QLocale& val);
    void slotValueChanged(QtProperty* property, const QPoint& val);
    void slotValueChanged(QtProperty* property, const QPointF& val);
    void slotValueChanged(QtProperty* property, const QSize& val);
    void slotRangeChanged(QtProperty* property, const QSize& min, const QSize& max);
    void slotValueChanged(QtProperty* property, const QSizeF& val);
    void slotRangeChanged(QtProperty* property, const QSizeF& min, const QSizeF& max);
    void slotValueChanged(QtProperty* property, const QRect& val);
    void slotConstraintChanged(QtProperty* property, const QRect& val);
    void slotValueChanged(QtProperty* property, const QRectF& val);
    void slotConstraintChanged(QtProperty* property, const QRectF& val);
    void slotValueChanged(QtProperty* property, const QColor& val);
    void slotEnumNamesChanged(QtProperty* property, const QStringList& names);
    void slotEnumIconsChanged(QtProperty* property, const QMap<int, QIcon>& icons);
    void slotValueChanged(QtProperty* property, const QSizePolicy& val);
    void slotValueChanged(QtProperty* property, const QFont& val);
    void slotValueChanged(QtProperty* property, const QCursor& val);
    void slotFlagNamesChanged(QtProperty* property, const QStringList& names);
    void slotReadOnlyChanged(QtProperty* property, bool readOnly);
    void slotTextVisibleChanged(QtProperty* property, bool textVisible);
    void slotPropertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void slotPropertyRemoved(QtProperty* property, QtProperty* parent);

private:
    friend class QtVariantPropertyManagerPrivate;
    QtVariantPropertyManagerPrivate* d_ptr;
};

class QtVariantEditorFactory : public QtAbstractEditorFactory<QtVariantPropertyManager>
{
    Q_OBJECT
public:
    explicit QtVariantEditorFactory(QObject* parent = nullptr);
    ~QtVariantEditorFactory() override;

    using QtAbstractEditorFactory<QtVariantPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtVariantPropertyManager* manager) override;
    QWidget* createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtVariantPropertyManager* manager) override;

private:
    friend class QtVariantEditorFactoryPrivate;
    QtVariantEditorFactoryPrivate* d_ptr;
};
