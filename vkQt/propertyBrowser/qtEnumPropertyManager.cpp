/*
 * Holds the data of two property managers: one gives a property a plain display text, the other an
 * index into a list of names with optional icons. Each keeps a map keyed by property;
 * initializeProperty creates the entry and uninitializeProperty removes it. Setters ignore a
 * property without an entry, and getters answer with defaults for it. In the enum manager,
 * setValue guards the index against the current names and then signals the change.
 */
#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"

// QtGroupPropertyManager

class QtGroupPropertyManagerPrivate
{
public:
    explicit QtGroupPropertyManagerPrivate(QtGroupPropertyManager* q) : q_ptr(q) {}

    QtGroupPropertyManager* q_ptr;
    // One entry per initialized property; an empty text means that the property has no value to
    // show.
    QMap<const QtProperty*, QString> m_displayTexts;
};

QtGroupPropertyManager::QtGroupPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtGroupPropertyManagerPrivate(this))
{
}

QtGroupPropertyManager::~QtGroupPropertyManager()
{
    // Has to run here, while calls to uninitializeProperty still reach this class and d_ptr still
    // exists. In the base destructor the override would no longer be used.
    clear();
    delete d_ptr;
}

// Stores the text without emitting a signal, and does not create an entry for an unknown property.
void QtGroupPropertyManager::setDisplayText(QtProperty* property, const QString& val)
{
    auto it = d_ptr->m_displayTexts.find(property);
    if (it != d_ptr->m_displayTexts.end())
        it.value() = val;
}

// An unknown property and one with an empty text both give false.
bool QtGroupPropertyManager::hasValue(const QtProperty* property) const
{
    return !d_ptr->m_displayTexts.value(property).isEmpty();
}

QString QtGroupPropertyManager::displayText(const QtProperty* property) const
{
    return d_ptr->m_displayTexts.value(property);
}

void QtGroupPropertyManager::initializeProperty(QtProperty* property)
{
    // The empty entry is what allows setDisplayText to accept the property later.
    d_ptr->m_displayTexts[property] = QString();
}

void QtGroupPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_displayTexts.remove(property);
}

// QtEnumPropertyManager

class QtEnumPropertyManagerPrivate
{
public:
    struct Data
    {
        // Index into enumNames, or -1 for no selection. It is also the key into enumIcons.
        int val = -1;
        bool editable = false;
        bool nullable = false;
        QStringList enumNames;
        QMap<int, QIcon> enumIcons;
    };

    explicit QtEnumPropertyManagerPrivate(QtEnumPropertyManager* q) : q_ptr(q) {}

    QtEnumPropertyManager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
};

QtEnumPropertyManager::QtEnumPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtEnumPropertyManagerPrivate(this))
{
}

QtEnumPropertyManager::~QtEnumPropertyManager()
{
    // Comes before the delete because uninitializeProperty works on the map inside d_ptr.
    clear();
    delete d_ptr;
}

// Gives -1 for an unknown property, the same answer as for one with no selection, since the lookup
// falls back to a default Data.
int QtEnumPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).val;
}

QStringList QtEnumPropertyManager::enumNames(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).enumNames;
}

QMap<int, QIcon> QtEnumPropertyManager::enumIcons(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).enumIcons;
}

bool QtEnumPropertyManager::enumEditable(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).editable;
}

bool QtEnumPropertyManager::enumNullable(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).nullable;
}

// Appending leaves the existing indexes valid. It emits nothing and does not select the new name:
// after the first insertion the value is still -1.
void QtEnumPropertyManager::insertEnumValue(QtProperty* property, const QString& value)
{
    auto it = d_ptr->m_values.find(property);
    if (it != d_ptr->m_values.end())
        it.value().enumNames.append(value);
}

QString QtEnumPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const QtEnumPropertyManagerPrivate::Data& data = it.value();
    // The index can lie outside the list, either as -1 or because setEnumNames installed a shorter
    // one. With index 2 and a single name left, the text is empty.
    if (data.val >= 0 && data.val < data.enumNames.count())
        return data.enumNames.at(data.val);
    return QString();
}

QIcon QtEnumPropertyManager::valueIcon(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QIcon();
    // An index without an icon gives a null QIcon, so icons may be supplied for some names only.
    return it.value().enumIcons.value(it.value().val);
}

// Accepts an index that has a name. With three names, 0 to 2 pass while 3 and -1 are ignored. With
// no names, 0 is refused, and any negative number such as -5 is stored as -1.
void QtEnumPropertyManager::setValue(QtProperty* property, int val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    QtEnumPropertyManagerPrivate::Data& data = it.value();
    const int count = data.enumNames.count();
    if (val >= count)
        return;
    if (val < 0 && count > 0)
        return;
    if (val < 0)
        val = -1;
    // An unchanged value ends here without signals, which also stops a loop between an editor and
    // the manager.
    if (data.val == val)
        return;
    data.val = val;
    emit propertyChanged(property);
    emit valueChanged(property, data.val);
}

// Selects by exact, case-sensitive text and takes the first match, so "B" in A, B, B gives 1. Text
// that is not found becomes -1, which the other overload ignores while there are names.
void QtEnumPropertyManager::setValue(QtProperty* property, const QString& val)
{
    auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return;
    setValue(property, it.value().enumNames.indexOf(val));
}

void QtEnumPropertyManager::setEnumNames(QtProperty* property, const QStringList& names)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    if (it.value().enumNames == names)
        return;
    // Only the list is replaced; the stored index is kept. Listeners get the names first and the
    // general propertyChanged second.
    it.value().enumNames = names;
    emit enumNamesChanged(property, names);
    emit propertyChanged(property);
}

void QtEnumPropertyManager::setEnumIcons(QtProperty* property, const QMap<int, QIcon>& icons)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    // Not compared with the old map, as QIcon has no equality operator, so both signals are sent
    // on every call for a known property.
    it.value().enumIcons = icons;
    emit enumIconsChanged(property, icons);
    emit propertyChanged(property);
}

void QtEnumPropertyManager::setEnumEditable(QtProperty* property, bool val)
{
    auto it = d_ptr->m_values.find(property);
    // The search result is tested first, because the end iterator must not be read.
    if (it == d_ptr->m_values.end() || it.value().editable == val)
        return;
    it.value().editable = val;
    emit propertyChanged(property);
}

void QtEnumPropertyManager::setEnumNullable(QtProperty* property, bool val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().nullable == val)
        return;
    // Changes the flag alone, leaving index and names as they are, and reports it through
    // propertyChanged.
    it.value().nullable = val;
    emit propertyChanged(property);
}

void QtEnumPropertyManager::initializeProperty(QtProperty* property)
{
    // Assignment also resets an entry that already exists to no selection, no names and both flags
    // off.
    d_ptr->m_values[property] = QtEnumPropertyManagerPrivate::Data();
}

void QtEnumPropertyManager::uninitializeProperty(QtProperty* property)
{
    // From here on the setters ignore the property and the getters return defaults.
    d_ptr->m_values.remove(property);
}
