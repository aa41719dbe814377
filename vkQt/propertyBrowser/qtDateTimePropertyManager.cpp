#include "vkQt/propertyBrowser/qtDateTimePropertyManager.h"

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtMetaEnumProvider.h"
#include "vkQt/propertyBrowser/qtPropertyManagerPrivate.h"

namespace
{
// The setter of the managers whose value is stored as given.
template <class Manager, class Map, class Value>
void setPlainValue(Manager* q, Map& values, QtProperty* property, const Value& val)
{
    auto it = values.find(property);
    if (it == values.end() || it.value() == val)
        return;
    it.value() = val;
    emit q->propertyChanged(property);
    emit q->valueChanged(property, val);
}
} // namespace

// QtDatePropertyManager

class QtDatePropertyManagerPrivate
{
public:
    struct Data : QtRangeRecord<QDate, Data>
    {
        QDate val;
        QDate minVal = QDate(1752, 9, 14);
        QDate maxVal = QDate(7999, 12, 31);
    };

    explicit QtDatePropertyManagerPrivate(QtDatePropertyManager* q) : q_ptr(q) {}

    QtDatePropertyManager* q_ptr;
    QString m_format = QLocale().dateFormat(QLocale::ShortFormat);
    QMap<const QtProperty*, Data> m_values;

    void applyBounds(QtProperty* property, Data& data, const QDate& oldVal)
    {
        emit q_ptr->rangeChanged(property, data.minVal, data.maxVal);
        if (data.val != oldVal)
        {
            emit q_ptr->propertyChanged(property);
            emit q_ptr->valueChanged(property, data.val);
        }
    }
};

QtDatePropertyManager::QtDatePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtDatePropertyManagerPrivate(this))
{
}

QtDatePropertyManager::~QtDatePropertyManager()
{
    clear();
    delete d_ptr;
}

QDate QtDatePropertyManager::value(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QDate() : it.value().val;
}

QDate QtDatePropertyManager::minimum(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QDate() : it.value().minimumValue();
}

QDate QtDatePropertyManager::maximum(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QDate() : it.value().maximumValue();
}

QString QtDatePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QString() : it.value().val.toString(d_ptr->m_format);
}

void QtDatePropertyManager::setValue(QtProperty* property, const QDate& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    QtDatePropertyManagerPrivate::Data& data = it.value();
    if (data.val == val)
        return;
    QDate bounded = val;
    if (data.maxVal < bounded)
        bounded = data.maxVal;
    if (bounded < data.minVal)
        bounded = data.minVal;
    if (data.val == bounded)
        return;
    data.val = bounded;
    emit propertyChanged(property);
    emit valueChanged(property, data.val);
}

void QtDatePropertyManager::setMinimum(QtProperty* property, const QDate& minVal)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().minVal == minVal)
        return;
    const QDate oldVal = it.value().val;
    it.value().setMinimumValue(minVal);
    d_ptr->applyBounds(property, it.value(), oldVal);
}

void QtDatePropertyManager::setMaximum(QtProperty* property, const QDate& maxVal)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().maxVal == maxVal)
        return;
    const QDate oldVal = it.value().val;
    it.value().setMaximumValue(maxVal);
    d_ptr->applyBounds(property, it.value(), oldVal);
}

void QtDatePropertyManager::setRange(QtProperty* property, const QDate& minVal, const QDate& maxVal)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    const QDate fromVal = maxVal < minVal ? maxVal : minVal;
    const QDate toVal = maxVal < minVal ? minVal : maxVal;
    QtDatePropertyManagerPrivate::Data& data = it.value();
    if (data.minVal == fromVal && data.maxVal == toVal)
        return;
    const QDate oldVal = data.val;
    data.setMinimumValue(fromVal);
    data.setMaximumValue(toVal);
    d_ptr->applyBounds(property, data, oldVal);
}

void QtDatePropertyManager::initializeProperty(QtProperty* property)
{
    QtDatePropertyManagerPrivate::Data data;
    data.val = QDate::currentDate();
    d_ptr->m_values[property] = data;
}

void QtDatePropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtTimePropertyManager

class QtTimePropertyManagerPrivate
{
public:
    explicit QtTimePropertyManagerPrivate(QtTimePropertyManager* q) : q_ptr(q) {}

    QtTimePropertyManager* q_ptr;
    QString m_format = QLocale().timeFormat(QLocale::ShortFormat);
    QMap<const QtProperty*, QTime> m_values;
};

QtTimePropertyManager::QtTimePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtTimePropertyManagerPrivate(this))
{
}

QtTimePropertyManager::~QtTimePropertyManager()
{
    clear();
    delete d_ptr;
}

QTime QtTimePropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QTime());
}

QString QtTimePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QString() : it.value().toString(d_ptr->m_format);
}

void QtTimePropertyManager::setValue(QtProperty* property, const QTime& val)
{
    setPlainValue(this, d_ptr->m_values, property, val);
}

void QtTimePropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QTime::currentTime();
}

void QtTimePropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtDateTimePropertyManager

class QtDateTimePropertyManagerPrivate
{
public:
    explicit QtDateTimePropertyManagerPrivate(QtDateTimePropertyManager* q) : q_ptr(q) {}

    QtDateTimePropertyManager* q_ptr;
    QString m_format =
        QLocale().dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + QLocale().timeFormat(QLocale::ShortFormat);
    QMap<const QtProperty*, QDateTime> m_values;
};

QtDateTimePropertyManager::QtDateTimePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtDateTimePropertyManagerPrivate(this))
{
}

QtDateTimePropertyManager::~QtDateTimePropertyManager()
{
    clear();
    delete d_ptr;
}

QDateTime QtDateTimePropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QDateTime());
}

QString QtDateTimePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QString() : it.value().toString(d_ptr->m_format);
}

void QtDateTimePropertyManager::setValue(QtProperty* property, const QDateTime& val)
{
    setPlainValue(this, d_ptr->m_values, property, val);
}

void QtDateTimePropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QDateTime::currentDateTime();
}

void QtDateTimePropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtKeySequencePropertyManager

class QtKeySequencePropertyManagerPrivate
{
public:
    explicit QtKeySequencePropertyManagerPrivate(QtKeySequencePropertyManager* q) : q_ptr(q) {}

    QtKeySequencePropertyManager* q_ptr;
    QMap<const QtProperty*, QKeySequence> m_values;
};

QtKeySequencePropertyManager::QtKeySequencePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtKeySequencePropertyManagerPrivate(this))
{
}

QtKeySequencePropertyManager::~QtKeySequencePropertyManager()
{
    clear();
    delete d_ptr;
}

QKeySequence QtKeySequencePropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QKeySequence());
}

QString QtKeySequencePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QString() : it.value().toString(QKeySequence::NativeText);
}

void QtKeySequencePropertyManager::setValue(QtProperty* property, const QKeySequence& val)
{
    setPlainValue(this, d_ptr->m_values, property, val);
}

void QtKeySequencePropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QKeySequence();
}

void QtKeySequencePropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtCharPropertyManager

class QtCharPropertyManagerPrivate
{
public:
    explicit QtCharPropertyManagerPrivate(QtCharPropertyManager* q) : q_ptr(q) {}

    QtCharPropertyManager* q_ptr;
    QMap<const QtProperty*, QChar> m_values;
};

QtCharPropertyManager::QtCharPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtCharPropertyManagerPrivate(this))
{
}

QtCharPropertyManager::~QtCharPropertyManager()
{
    clear();
    delete d_ptr;
}

QChar QtCharPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QChar());
}

QString QtCharPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd() || it.value().isNull())
        return QString();
    return QString(it.value());
}

void QtCharPropertyManager::setValue(QtProperty* property, const QChar& val)
{
    setPlainValue(this, d_ptr->m_values, property, val);
}

void QtCharPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QChar();
}

void QtCharPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtLocalePropertyManager

class QtLocalePropertyManagerPrivate
{
public:
    explicit QtLocalePropertyManagerPrivate(QtLocalePropertyManager* q) : q_ptr(q) {}

    QtLocalePropertyManager* q_ptr;
    QMap<const QtProperty*, QLocale> m_values;
    QtEnumPropertyManager* m_enumPropertyManager = nullptr;
    QMap<const QtProperty*, QtProperty*> m_propertyToLanguage;
    QMap<const QtProperty*, QtProperty*> m_propertyToCountry;
    QMap<const QtProperty*, QtProperty*> m_languageToProperty;
    QMap<const QtProperty*, QtProperty*> m_countryToProperty;
    // Set while setValue pushes the parts down: their echoes must not rebuild the locale,
    // which would lose its script.
    bool m_settingValue = false;
};

QtLocalePropertyManager::QtLocalePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtLocalePropertyManagerPrivate(this))
{
    d_ptr->m_enumPropertyManager = new QtEnumPropertyManager(this);
    connect(d_ptr->m_enumPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotEnumChanged(QtProperty*, int)));
    connect(d_ptr->m_enumPropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtLocalePropertyManager::~QtLocalePropertyManager()
{
    clear();
    delete d_ptr;
}

QtEnumPropertyManager* QtLocalePropertyManager::subEnumPropertyManager() const
{
    return d_ptr->m_enumPropertyManager;
}

QLocale QtLocalePropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QLocale());
}

QString QtLocalePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const QLocale& loc = it.value();
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    int languageIndex = -1;
    int countryIndex = -1;
    provider->localeToIndex(loc.language(), loc.country(), &languageIndex, &countryIndex);
    // A language or country without an index gets an empty half.
    const QString language = provider->languageEnumNames().value(languageIndex);
    const QString country = provider->countryEnumNames(loc.language()).value(countryIndex);
    return QStringLiteral("%1, %2").arg(language, country);
}

void QtLocalePropertyManager::setValue(QtProperty* property, const QLocale& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value() == val)
        return;
    const QLocale oldLocale = it.value();
    it.value() = val;

    int languageIndex = -1;
    int countryIndex = -1;
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    provider->localeToIndex(val.language(), val.country(), &languageIndex, &countryIndex);
    const bool wasSetting = d_ptr->m_settingValue;
    d_ptr->m_settingValue = true;
    if (oldLocale.language() != val.language())
    {
        d_ptr->m_enumPropertyManager->setValue(d_ptr->m_propertyToLanguage.value(property), languageIndex);
        d_ptr->m_enumPropertyManager->setEnumNames(d_ptr->m_propertyToCountry.value(property),
                                                   provider->countryEnumNames(val.language()));
    }
    d_ptr->m_enumPropertyManager->setValue(d_ptr->m_propertyToCountry.value(property), countryIndex);
    d_ptr->m_settingValue = wasSetting;

    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtLocalePropertyManager::slotEnumChanged(QtProperty* property, int value)
{
    if (d_ptr->m_settingValue)
        return;
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    if (QtProperty* prop = d_ptr->m_languageToProperty.value(property, nullptr))
    {
        const QLocale loc = d_ptr->m_values.value(prop);
        QLocale::Language newLanguage = loc.language();
        provider->indexToLocale(value, 0, &newLanguage, nullptr);
        setValue(prop, QLocale(newLanguage, loc.country()));
    }
    else if (QtProperty* prop = d_ptr->m_countryToProperty.value(property, nullptr))
    {
        QtProperty* languageProperty = d_ptr->m_propertyToLanguage.value(prop, nullptr);
        const int languageIndex = languageProperty ? d_ptr->m_enumPropertyManager->value(languageProperty) : -1;
        QLocale::Language newLanguage = QLocale::C;
        QLocale::Country newCountry = QLocale::AnyCountry;
        provider->indexToLocale(languageIndex, value, &newLanguage, &newCountry);
        setValue(prop, QLocale(newLanguage, newCountry));
    }
}

void QtLocalePropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    if (QtProperty* prop = d_ptr->m_languageToProperty.value(property, nullptr))
    {
        d_ptr->m_propertyToLanguage[prop] = nullptr;
        d_ptr->m_languageToProperty.remove(property);
    }
    else if (QtProperty* prop = d_ptr->m_countryToProperty.value(property, nullptr))
    {
        d_ptr->m_propertyToCountry[prop] = nullptr;
        d_ptr->m_countryToProperty.remove(property);
    }
}

void QtLocalePropertyManager::initializeProperty(QtProperty* property)
{
    const QLocale val;
    d_ptr->m_values[property] = val;

    int languageIndex = -1;
    int countryIndex = -1;
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    provider->localeToIndex(val.language(), val.country(), &languageIndex, &countryIndex);

    QtEnumPropertyManager* enumManager = d_ptr->m_enumPropertyManager;
    QtProperty* languageProperty = enumManager->addProperty();
    languageProperty->setPropertyName(tr("Language"));
    enumManager->setEnumNames(languageProperty, provider->languageEnumNames());
    enumManager->setValue(languageProperty, languageIndex);
    d_ptr->m_propertyToLanguage[property] = languageProperty;
    d_ptr->m_languageToProperty[languageProperty] = property;
    property->addSubProperty(languageProperty);

    QtProperty* countryProperty = enumManager->addProperty();
    countryProperty->setPropertyName(tr("Country"));
    enumManager->setEnumNames(countryProperty, provider->countryEnumNames(val.language()));
    enumManager->setValue(countryProperty, countryIndex);
    d_ptr->m_propertyToCountry[property] = countryProperty;
    d_ptr->m_countryToProperty[countryProperty] = property;
    property->addSubProperty(countryProperty);
}

void QtLocalePropertyManager::uninitializeProperty(QtProperty* property)
{
    if (QtProperty* languageProperty = d_ptr->m_propertyToLanguage.value(property, nullptr))
    {
        d_ptr->m_languageToProperty.remove(languageProperty);
        delete languageProperty;
    }
    d_ptr->m_propertyToLanguage.remove(property);
    if (QtProperty* countryProperty = d_ptr->m_propertyToCountry.value(property, nullptr))
    {
        d_ptr->m_countryToProperty.remove(countryProperty);
        delete countryProperty;
    }
    d_ptr->m_propertyToCountry.remove(property);
    d_ptr->m_values.remove(property);
}
