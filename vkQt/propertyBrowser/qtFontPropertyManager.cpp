#include "vkQt/propertyBrowser/qtFontPropertyManager.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"
#include "vkQt/propertyBrowser/qtSubPropertyLinks.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QTimer>

namespace
{
enum FontKind
{
    FontFamily,
    FontPointSize,
    FontBold,
    FontItalic,
    FontUnderline,
    FontStrikeout,
    FontKerning
};

enum ColorKind
{
    ColorRed,
    ColorGreen,
    ColorBlue,
    ColorAlpha
};

// The families of every writing system, from the one font database of the process.
QStringList installedFontFamilies()
{
    static QFontDatabase fontDatabase;
    return fontDatabase.families(QFontDatabase::Any);
}

bool fontIsBold(const QFont& font)
{
    return font.weight() > 57;
}
} // namespace

// QtFontPropertyManager

class QtFontPropertyManagerPrivate
{
public:
    explicit QtFontPropertyManagerPrivate(QtFontPropertyManager* q) : q_ptr(q) {}

    void pushDown(QtProperty* property, const QFont& val)
    {
        const int familyIndex = qMax(0, m_familyNames.indexOf(val.family()));
        const bool wasSettingValue = m_settingValue;
        m_settingValue = true;
        m_enumPropertyManager->setValue(m_links.sub(FontFamily, property), familyIndex);
        m_intPropertyManager->setValue(m_links.sub(FontPointSize, property), val.pointSize());
        m_boolPropertyManager->setValue(m_links.sub(FontBold, property), fontIsBold(val));
        m_boolPropertyManager->setValue(m_links.sub(FontItalic, property), val.style() != QFont::StyleNormal);
        m_boolPropertyManager->setValue(m_links.sub(FontUnderline, property), val.underline());
        m_boolPropertyManager->setValue(m_links.sub(FontStrikeout, property), val.strikeOut());
        m_boolPropertyManager->setValue(m_links.sub(FontKerning, property), val.kerning());
        m_settingValue = wasSettingValue;
    }

    QtFontPropertyManager* q_ptr;
    QStringList m_familyNames;
    QMap<const QtProperty*, QFont> m_values;
    QtIntPropertyManager* m_intPropertyManager = nullptr;
    QtEnumPropertyManager* m_enumPropertyManager = nullptr;
    QtBoolPropertyManager* m_boolPropertyManager = nullptr;
    QtSubPropertyLinks m_links{7};
    bool m_settingValue = false;
    QTimer* m_fontDatabaseChangeTimer = nullptr;
};

QtFontPropertyManager::QtFontPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtFontPropertyManagerPrivate(this))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, SIGNAL(fontDatabaseChanged()), this, SLOT(slotFontDatabaseChanged()));
    d_ptr->m_intPropertyManager = new QtIntPropertyManager(this);
    connect(d_ptr->m_intPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotIntChanged(QtProperty*, int)));
    d_ptr->m_enumPropertyManager = new QtEnumPropertyManager(this);
    connect(d_ptr->m_enumPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotEnumChanged(QtProperty*, int)));
    d_ptr->m_boolPropertyManager = new QtBoolPropertyManager(this);
    connect(d_ptr->m_boolPropertyManager, SIGNAL(valueChanged(QtProperty*, bool)), this,
            SLOT(slotBoolChanged(QtProperty*, bool)));
    for (QtAbstractPropertyManager* sub : {static_cast<QtAbstractPropertyManager*>(d_ptr->m_intPropertyManager),
                                           static_cast<QtAbstractPropertyManager*>(d_ptr->m_enumPropertyManager),
                                           static_cast<QtAbstractPropertyManager*>(d_ptr->m_boolPropertyManager)})
        connect(sub, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtFontPropertyManager::~QtFontPropertyManager()
{
    clear();
    delete d_ptr;
}

QtIntPropertyManager* QtFontPropertyManager::subIntPropertyManager() const
{
    return d_ptr->m_intPropertyManager;
}

QtEnumPropertyManager* QtFontPropertyManager::subEnumPropertyManager() const
{
    return d_ptr->m_enumPropertyManager;
}

QtBoolPropertyManager* QtFontPropertyManager::subBoolPropertyManager() const
{
    return d_ptr->m_boolPropertyManager;
}

QFont QtFontPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QFont());
}

QString QtFontPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QString() : QtPropertyBrowserUtils::fontValueText(it.value());
}

QIcon QtFontPropertyManager::valueIcon(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QIcon() : QtPropertyBrowserUtils::fontValueIcon(it.value());
}

void QtFontPropertyManager::setValue(QtProperty* property, const QFont& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    if (it.value() == val && it.value().resolve() == val.resolve())
        return;
    it.value() = val;
    d_ptr->pushDown(property, val);
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtFontPropertyManager::slotIntChanged(QtProperty* property, int value)
{
    if (d_ptr->m_settingValue)
        return;
    QtProperty* prop = nullptr;
    if (d_ptr->m_links.kindOf(property, &prop) != FontPointSize)
        return;
    QFont f = d_ptr->m_values.value(prop);
    f.setPointSize(value);
    setValue(prop, f);
}

void QtFontPropertyManager::slotEnumChanged(QtProperty* property, int value)
{
    if (d_ptr->m_settingValue)
        return;
    QtProperty* prop = nullptr;
    if (d_ptr->m_links.kindOf(property, &prop) != FontFamily)
        return;
    if (value < 0 || value >= d_ptr->m_familyNames.count())
        return;
    QFont f = d_ptr->m_values.value(prop);
    f.setFamily(d_ptr->m_familyNames.at(value));
    setValue(prop, f);
}

void QtFontPropertyManager::slotBoolChanged(QtProperty* property, bool value)
{
    if (d_ptr->m_settingValue)
        return;
    QtProperty* prop = nullptr;
    const int kind = d_ptr->m_links.kindOf(property, &prop);
    if (kind < FontBold)
        return;
    QFont f = d_ptr->m_values.value(prop);
    switch (kind)
    {
    case FontBold: f.setWeight(value ? 75 : 50); break;
    case FontItalic: f.setItalic(value); break;
    case FontUnderline: f.setUnderline(value); break;
    case FontStrikeout: f.setStrikeOut(value); break;
    default: f.setKerning(value); break;
    }
    setValue(prop, f);
}

void QtFontPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtFontPropertyManager::slotFontDatabaseChanged()
{
    if (!d_ptr->m_fontDatabaseChangeTimer)
    {
        d_ptr->m_fontDatabaseChangeTimer = new QTimer(this);
        d_ptr->m_fontDatabaseChangeTimer->setInterval(0);
        d_ptr->m_fontDatabaseChangeTimer->setSingleShot(true);
        connect(d_ptr->m_fontDatabaseChangeTimer, SIGNAL(timeout()), this, SLOT(slotFontDatabaseDelayedChange()));
    }
    if (!d_ptr->m_fontDatabaseChangeTimer->isActive())
        d_ptr->m_fontDatabaseChangeTimer->start();
}

void QtFontPropertyManager::slotFontDatabaseDelayedChange()
{
    const QStringList oldFamilies = d_ptr->m_familyNames;
    d_ptr->m_familyNames = installedFontFamilies();
    QtEnumPropertyManager* enums = d_ptr->m_enumPropertyManager;
    for (const QtProperty* prop : d_ptr->m_values.keys())
    {
        QtProperty* familyProperty = d_ptr->m_links.sub(FontFamily, prop);
        if (!familyProperty)
            continue;
        const int oldIndex = enums->value(familyProperty);
        const int found = oldIndex >= 0 && oldIndex < oldFamilies.count()
                              ? d_ptr->m_familyNames.indexOf(oldFamilies.at(oldIndex))
                              : -1;
        const int newIndex = qMax(0, found);
        enums->setEnumNames(familyProperty, d_ptr->m_familyNames);
        enums->setValue(familyProperty, newIndex);
    }
}

void QtFontPropertyManager::initializeProperty(QtProperty* property)
{
    const QFont val;
    d_ptr->m_values[property] = val;

    QtEnumPropertyManager* enums = d_ptr->m_enumPropertyManager;
    QtProperty* familyProperty = QtSubPropertyLinks::create(enums, tr("Family"));
    if (d_ptr->m_familyNames.isEmpty())
        d_ptr->m_familyNames = installedFontFamilies();
    enums->setEnumNames(familyProperty, d_ptr->m_familyNames);
    enums->setValue(familyProperty, qMax(0, d_ptr->m_familyNames.indexOf(val.family())));
    d_ptr->m_links.link(FontFamily, property, familyProperty);

    QtIntPropertyManager* ints = d_ptr->m_intPropertyManager;
    QtProperty* pointSizeProperty = QtSubPropertyLinks::create(ints, tr("Point Size"));
    ints->setValue(pointSizeProperty, val.pointSize());
    ints->setMinimum(pointSizeProperty, 1);
    d_ptr->m_links.link(FontPointSize, property, pointSizeProperty);

    QtBoolPropertyManager* bools = d_ptr->m_boolPropertyManager;
    const struct
    {
        int kind;
        const char* name;
        bool value;
    } styles[] = {{FontBold, QT_TR_NOOP("Bold"), fontIsBold(val)},
                  {FontItalic, QT_TR_NOOP("Italic"), val.style() != QFont::StyleNormal},
                  {FontUnderline, QT_TR_NOOP("Underline"), val.underline()},
                  {FontStrikeout, QT_TR_NOOP("Strikeout"), val.strikeOut()},
                  {FontKerning, QT_TR_NOOP("Kerning"), val.kerning()}};
    for (const auto& style : styles)
    {
        QtProperty* styleProperty = QtSubPropertyLinks::create(bools, tr(style.name));
        bools->setValue(styleProperty, style.value);
        d_ptr->m_links.link(style.kind, property, styleProperty);
    }
}

void QtFontPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

// QtColorPropertyManager

class QtColorPropertyManagerPrivate
{
public:
    explicit QtColorPropertyManagerPrivate(QtColorPropertyManager* q) : q_ptr(q) {}

    QtColorPropertyManager* q_ptr;
    QMap<const QtProperty*, QColor> m_values;
    QtIntPropertyManager* m_intPropertyManager = nullptr;
    QtSubPropertyLinks m_links{4};
    // Set while setValue pushes the components down: their echoes must not rebuild the colour,
    // which would turn an invalid or non-RGB colour into another one.
    bool m_settingValue = false;
};

QtColorPropertyManager::QtColorPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtColorPropertyManagerPrivate(this))
{
    d_ptr->m_intPropertyManager = new QtIntPropertyManager(this);
    connect(d_ptr->m_intPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotIntChanged(QtProperty*, int)));
    connect(d_ptr->m_intPropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtColorPropertyManager::~QtColorPropertyManager()
{
    clear();
    delete d_ptr;
}

QtIntPropertyManager* QtColorPropertyManager::subIntPropertyManager() const
{
    return d_ptr->m_intPropertyManager;
}

QColor QtColorPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QColor());
}

QString QtColorPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QString() : QtPropertyBrowserUtils::colorValueText(it.value());
}

QIcon QtColorPropertyManager::valueIcon(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QIcon() : QtPropertyBrowserUtils::brushValueIcon(QBrush(it.value()));
}

void QtColorPropertyManager::setValue(QtProperty* property, const QColor& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value() == val)
        return;
    it.value() = val;
    const bool wasSettingValue = d_ptr->m_settingValue;
    d_ptr->m_settingValue = true;
    QtIntPropertyManager* ints = d_ptr->m_intPropertyManager;
    ints->setValue(d_ptr->m_links.sub(ColorRed, property), val.red());
    ints->setValue(d_ptr->m_links.sub(ColorGreen, property), val.green());
    ints->setValue(d_ptr->m_links.sub(ColorBlue, property), val.blue());
    ints->setValue(d_ptr->m_links.sub(ColorAlpha, property), val.alpha());
    d_ptr->m_settingValue = wasSettingValue;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtColorPropertyManager::slotIntChanged(QtProperty* property, int value)
{
    if (d_ptr->m_settingValue)
        return;
    QtProperty* prop = nullptr;
    const int kind = d_ptr->m_links.kindOf(property, &prop);
    if (kind < 0)
        return;
    QColor c = d_ptr->m_values.value(prop);
    switch (kind)
    {
    case ColorRed: c.setRed(value); break;
    case ColorGreen: c.setGreen(value); break;
    case ColorBlue: c.setBlue(value); break;
    default: c.setAlpha(value); break;
    }
    setValue(prop, c);
}

void QtColorPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtColorPropertyManager::initializeProperty(QtProperty* property)
{
    const QColor val;
    d_ptr->m_values[property] = val;
    QtIntPropertyManager* ints = d_ptr->m_intPropertyManager;
    const struct
    {
        int kind;
        const char* name;
        int value;
    } components[] = {{ColorRed, QT_TR_NOOP("Red"), val.red()},
                      {ColorGreen, QT_TR_NOOP("Green"), val.green()},
                      {ColorBlue, QT_TR_NOOP("Blue"), val.blue()},
                      {ColorAlpha, QT_TR_NOOP("Alpha"), val.alpha()}};
    for (const auto& component : components)
    {
        QtProperty* sub = QtSubPropertyLinks::create(ints, tr(component.name));
        ints->setValue(sub, component.value);
        ints->setRange(sub, 0, 0xff);
        d_ptr->m_links.link(component.kind, property, sub);
    }
}

void QtColorPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

// QtCursorPropertyManager

class QtCursorPropertyManagerPrivate
{
public:
    explicit QtCursorPropertyManagerPrivate(QtCursorPropertyManager* q) : q_ptr(q) {}

    QtCursorPropertyManager* q_ptr;
    QMap<const QtProperty*, QCursor> m_values;
};

QtCursorPropertyManager::QtCursorPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtCursorPropertyManagerPrivate(this))
{
}

QtCursorPropertyManager::~QtCursorPropertyManager()
{
    clear();
    delete d_ptr;
}

QCursor QtCursorPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property, QCursor());
}

QString QtCursorPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    QtCursorDatabase* database = QtCursorDatabase::managerInstance();
    if (it == d_ptr->m_values.constEnd() || !database)
        return QString();
    return database->cursorToShapeName(it.value());
}

QIcon QtCursorPropertyManager::valueIcon(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    QtCursorDatabase* database = QtCursorDatabase::managerInstance();
    if (it == d_ptr->m_values.constEnd() || !database)
        return QIcon();
    return database->cursorToShapeIcon(it.value());
}

void QtCursorPropertyManager::setValue(QtProperty* property, const QCursor& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    if (it.value().shape() == val.shape() && val.shape() != Qt::BitmapCursor)
        return;
    it.value() = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtCursorPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QCursor();
}

void QtCursorPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}
