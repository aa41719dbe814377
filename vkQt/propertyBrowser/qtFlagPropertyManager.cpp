#include "vkQt/propertyBrowser/qtFlagPropertyManager.h"

#include "vkQt/propertyBrowser/qtMetaEnumProvider.h"
#include "vkQt/propertyBrowser/qtSubPropertyLinks.h"

namespace
{
// Flags from this position on have no bit in the signed 32-bit mask.
constexpr int kFirstFlagWithoutBit = 31;

bool flagBit(int mask, int position)
{
    return position < kFirstFlagWithoutBit && (mask >> position) & 1;
}

enum SizePolicyKind
{
    HorizontalPolicy,
    VerticalPolicy,
    HorizontalStretch,
    VerticalStretch
};
} // namespace

// QtFlagPropertyManager

class QtFlagPropertyManagerPrivate
{
public:
    struct Data
    {
        int val = -1;
        QStringList flagNames;
    };

    explicit QtFlagPropertyManagerPrivate(QtFlagPropertyManager* q) : q_ptr(q) {}

    void removeFlags(const QtProperty* property)
    {
        for (QtProperty* flag : m_propertyToFlags.value(property))
        {
            if (!flag)
                continue;
            m_flagToProperty.remove(flag);
            delete flag;
        }
        m_propertyToFlags[property].clear();
    }

    QtFlagPropertyManager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
    QtBoolPropertyManager* m_boolPropertyManager = nullptr;
    QMap<const QtProperty*, QList<QtProperty*>> m_propertyToFlags;
    QMap<const QtProperty*, QtProperty*> m_flagToProperty;
};

QtFlagPropertyManager::QtFlagPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtFlagPropertyManagerPrivate(this))
{
    d_ptr->m_boolPropertyManager = new QtBoolPropertyManager(this);
    connect(d_ptr->m_boolPropertyManager, SIGNAL(valueChanged(QtProperty*, bool)), this,
            SLOT(slotBoolChanged(QtProperty*, bool)));
    connect(d_ptr->m_boolPropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtFlagPropertyManager::~QtFlagPropertyManager()
{
    clear();
    delete d_ptr;
}

QtBoolPropertyManager* QtFlagPropertyManager::subBoolPropertyManager() const
{
    return d_ptr->m_boolPropertyManager;
}

int QtFlagPropertyManager::value(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? 0 : it.value().val;
}

QStringList QtFlagPropertyManager::flagNames(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).flagNames;
}

QString QtFlagPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    QString str;
    const QtFlagPropertyManagerPrivate::Data& data = it.value();
    for (int i = 0; i < data.flagNames.count(); ++i)
    {
        if (!flagBit(data.val, i))
            continue;
        if (!str.isEmpty())
            str += QLatin1Char('|');
        str += data.flagNames.at(i);
    }
    return str;
}

void QtFlagPropertyManager::setValue(QtProperty* property, int val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().val == val)
        return;
    // 2^n in 64 bits: no shift beyond the width of the mask.
    const int count = it.value().flagNames.count();
    const qint64 limit = count >= 62 ? Q_INT64_C(0x4000000000000000) : (Q_INT64_C(1) << count);
    if (val < 0 || static_cast<qint64>(val) >= limit)
        return;
    it.value().val = val;
    int i = 0;
    for (QtProperty* flag : d_ptr->m_propertyToFlags.value(property))
    {
        if (flag)
            d_ptr->m_boolPropertyManager->setValue(flag, flagBit(val, i));
        ++i;
    }
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtFlagPropertyManager::setFlagNames(QtProperty* property, const QStringList& names)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().flagNames == names)
        return;
    it.value().flagNames = names;
    it.value().val = 0;
    d_ptr->removeFlags(property);
    QList<QtProperty*> flags;
    for (const QString& name : names)
    {
        QtProperty* flag = QtSubPropertyLinks::create(d_ptr->m_boolPropertyManager, name);
        property->addSubProperty(flag);
        flags.append(flag);
        d_ptr->m_flagToProperty[flag] = property;
        d_ptr->m_propertyToFlags[property] = flags;
    }
    emit flagNamesChanged(property, names);
    emit propertyChanged(property);
    emit valueChanged(property, 0);
}

void QtFlagPropertyManager::slotBoolChanged(QtProperty* property, bool value)
{
    QtProperty* prop = d_ptr->m_flagToProperty.value(property, nullptr);
    if (!prop)
        return;
    const int position = d_ptr->m_propertyToFlags.value(prop).indexOf(property);
    if (position < 0)
        return;
    if (position >= kFirstFlagWithoutBit)
    {
        // No bit for this flag: checking it is refused.
        if (value)
            d_ptr->m_boolPropertyManager->setValue(property, false);
        return;
    }
    int v = d_ptr->m_values.value(prop).val;
    if (value)
        v |= (1 << position);
    else
        v &= ~(1 << position);
    setValue(prop, v);
}

void QtFlagPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    QtProperty* prop = d_ptr->m_flagToProperty.value(property, nullptr);
    if (!prop)
        return;
    QList<QtProperty*>& flags = d_ptr->m_propertyToFlags[prop];
    const int position = flags.indexOf(property);
    if (position >= 0)
        flags[position] = nullptr;
    d_ptr->m_flagToProperty.remove(property);
}

void QtFlagPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QtFlagPropertyManagerPrivate::Data();
    d_ptr->m_propertyToFlags[property] = QList<QtProperty*>();
}

void QtFlagPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->removeFlags(property);
    d_ptr->m_propertyToFlags.remove(property);
    d_ptr->m_values.remove(property);
}

// QtSizePolicyPropertyManager

class QtSizePolicyPropertyManagerPrivate
{
public:
    explicit QtSizePolicyPropertyManagerPrivate(QtSizePolicyPropertyManager* q) : q_ptr(q) {}

    QtSizePolicyPropertyManager* q_ptr;
    QMap<const QtProperty*, QSizePolicy> m_values;
    QtIntPropertyManager* m_intPropertyManager = nullptr;
    QtEnumPropertyManager* m_enumPropertyManager = nullptr;
    QtSubPropertyLinks m_links{4};
};

QtSizePolicyPropertyManager::QtSizePolicyPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtSizePolicyPropertyManagerPrivate(this))
{
    d_ptr->m_intPropertyManager = new QtIntPropertyManager(this);
    connect(d_ptr->m_intPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotIntChanged(QtProperty*, int)));
    d_ptr->m_enumPropertyManager = new QtEnumPropertyManager(this);
    connect(d_ptr->m_enumPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotEnumChanged(QtProperty*, int)));
    connect(d_ptr->m_intPropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
    connect(d_ptr->m_enumPropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizePolicyPropertyManager::~QtSizePolicyPropertyManager()
{
    clear();
    delete d_ptr;
}

QtIntPropertyManager* QtSizePolicyPropertyManager::subIntPropertyManager() const
{
    return d_ptr->m_intPropertyManager;
}

QtEnumPropertyManager* QtSizePolicyPropertyManager::subEnumPropertyManager() const
{
    return d_ptr->m_enumPropertyManager;
}

QSizePolicy QtSizePolicyPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QSizePolicy());
}

QString QtSizePolicyPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const QSizePolicy sp = it.value();
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    const QStringList names = provider->policyEnumNames();
    const auto policyName = [&](QSizePolicy::Policy policy) {
        const int index = provider->sizePolicyToIndex(policy);
        return index >= 0 && index < names.count() ? names.at(index) : tr("<Invalid>");
    };
    return QStringLiteral("[%1, %2, %3, %4]")
        .arg(policyName(sp.horizontalPolicy()), policyName(sp.verticalPolicy()))
        .arg(sp.horizontalStretch())
        .arg(sp.verticalStretch());
}

void QtSizePolicyPropertyManager::setValue(QtProperty* property, const QSizePolicy& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value() == val)
        return;
    it.value() = val;
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    d_ptr->m_enumPropertyManager->setValue(d_ptr->m_links.sub(HorizontalPolicy, property),
                                           provider->sizePolicyToIndex(val.horizontalPolicy()));
    d_ptr->m_enumPropertyManager->setValue(d_ptr->m_links.sub(VerticalPolicy, property),
                                           provider->sizePolicyToIndex(val.verticalPolicy()));
    d_ptr->m_intPropertyManager->setValue(d_ptr->m_links.sub(HorizontalStretch, property), val.horizontalStretch());
    d_ptr->m_intPropertyManager->setValue(d_ptr->m_links.sub(VerticalStretch, property), val.verticalStretch());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtSizePolicyPropertyManager::slotIntChanged(QtProperty* property, int value)
{
    QtProperty* prop = nullptr;
    const int kind = d_ptr->m_links.kindOf(property, &prop);
    if (kind != HorizontalStretch && kind != VerticalStretch)
        return;
    QSizePolicy sp = d_ptr->m_values[prop];
    if (kind == HorizontalStretch)
        sp.setHorizontalStretch(qBound(0, value, 255));
    else
        sp.setVerticalStretch(qBound(0, value, 255));
    setValue(prop, sp);
}

void QtSizePolicyPropertyManager::slotEnumChanged(QtProperty* property, int value)
{
    QtProperty* prop = nullptr;
    const int kind = d_ptr->m_links.kindOf(property, &prop);
    if (kind != HorizontalPolicy && kind != VerticalPolicy)
        return;
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    QSizePolicy sp = d_ptr->m_values[prop];
    if (kind == HorizontalPolicy)
        sp.setHorizontalPolicy(provider->indexToSizePolicy(value));
    else
        sp.setVerticalPolicy(provider->indexToSizePolicy(value));
    setValue(prop, sp);
}

void QtSizePolicyPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtSizePolicyPropertyManager::initializeProperty(QtProperty* property)
{
    const QSizePolicy val;
    d_ptr->m_values[property] = val;
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    QtEnumPropertyManager* enums = d_ptr->m_enumPropertyManager;
    QtIntPropertyManager* ints = d_ptr->m_intPropertyManager;

    QtProperty* horizontalPolicy = QtSubPropertyLinks::create(enums, tr("Horizontal Policy"));
    enums->setEnumNames(horizontalPolicy, provider->policyEnumNames());
    enums->setValue(horizontalPolicy, provider->sizePolicyToIndex(val.horizontalPolicy()));
    d_ptr->m_links.link(HorizontalPolicy, property, horizontalPolicy);

    QtProperty* verticalPolicy = QtSubPropertyLinks::create(enums, tr("Vertical Policy"));
    enums->setEnumNames(verticalPolicy, provider->policyEnumNames());
    enums->setValue(verticalPolicy, provider->sizePolicyToIndex(val.verticalPolicy()));
    d_ptr->m_links.link(VerticalPolicy, property, verticalPolicy);

    QtProperty* horizontalStretch = QtSubPropertyLinks::create(ints, tr("Horizontal Stretch"));
    ints->setValue(horizontalStretch, val.horizontalStretch());
    ints->setRange(horizontalStretch, 0, 0xff);
    d_ptr->m_links.link(HorizontalStretch, property, horizontalStretch);

    QtProperty* verticalStretch = QtSubPropertyLinks::create(ints, tr("Vertical Stretch"));
    ints->setValue(verticalStretch, val.verticalStretch());
    ints->setRange(verticalStretch, 0, 0xff);
    d_ptr->m_links.link(VerticalStretch, property, verticalStretch);
}

void QtSizePolicyPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}
