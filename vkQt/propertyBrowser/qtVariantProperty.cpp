/*
 * Gives properties of many types one interface based on QVariant. Behind a variant property stands
 * an internal property of a typed manager, which holds the real value: writes are converted and
 * passed down, and the typed manager's signals come back through slots that emit them again for
 * the variant property. Children of compound types are mirrored the same way. A process-wide map
 * leads from variant to internal property, and a map in each manager leads back. The editor
 * factory hands the internal property to a typed factory, so edits return by the same signals.
 */
#include "vkQt/propertyBrowser/qtVariantProperty.h"

#include "vkQt/propertyBrowser/qtComboEditorFactory.h"
#include "vkQt/propertyBrowser/qtCompoundPropertyManager.h"
#include "vkQt/propertyBrowser/qtDateTimePropertyManager.h"
#include "vkQt/propertyBrowser/qtEditorFactory.h"
#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtFlagPropertyManager.h"
#include "vkQt/propertyBrowser/qtFontPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"
#include "vkQt/propertyBrowser/qtTextEditorFactory.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <type_traits>
#include <utility>

namespace
{
using VariantToInternal = QMap<const QtProperty*, QtProperty*>;

// One map for the whole process: a variant property to its internal property.
VariantToInternal& variantToInternal()
{
    static QMutex lock;
    static std::unique_ptr<VariantToInternal> map;
    QMutexLocker locker(&lock);
    // The map is made by the first caller; later calls get the same object, so entries made by one
    // manager can be seen through another.
    if (!map)
        map.reset(new VariantToInternal());
    return *map;
}

// Callers pass these names as strings. The same constants key the attribute tables in the
// manager's constructor and are compared in attributeValue() and setAttribute(), so a new
// attribute needs an entry in the table and a branch in both methods. The comparison is case
// sensitive: "Minimum" is not "minimum".
const QString kConstraint = QStringLiteral("constraint");
const QString kSingleStep = QStringLiteral("singleStep");
const QString kDecimals = QStringLiteral("decimals");
const QString kEnumIcons = QStringLiteral("enumIcons");
const QString kEnumNames = QStringLiteral("enumNames");
const QString kEnumEditable = QStringLiteral("enumEditable");
const QString kEnumNullable = QStringLiteral("enumNullable");
const QString kFlagNames = QStringLiteral("flagNames");
const QString kMaximum = QStringLiteral("maximum");
const QString kMinimum = QStringLiteral("minimum");
const QString kRegExp = QStringLiteral("regExp");
const QString kEchoMode = QStringLiteral("echoMode");
const QString kReadOnly = QStringLiteral("readOnly");
const QString kTextVisible = QStringLiteral("textVisible");

template <class T>
T as(const QVariant& value)
{
    // A failed conversion gives a default-made T, not an error. Callers ask canConvert() first,
    // but that judges the types and not the content: for an int, the text "12" gives 12 and the
    // text "abc" gives 0.
    return qvariant_cast<T>(value);
}

// An empty tag that carries a list of types, so that visitTyped() can deduce the pack from an
// argument.
template <class... Managers>
struct ManagerList
{
};

// The typed managers that hold a value, in the order they are tried.
using ValueManagers =
    ManagerList<QtIntPropertyManager, QtDoublePropertyManager, QtBoolPropertyManager, QtStringPropertyManager,
                QtDatePropertyManager, QtTimePropertyManager, QtDateTimePropertyManager, QtKeySequencePropertyManager,
                QtCharPropertyManager, QtLocalePropertyManager, QtPointPropertyManager, QtPointFPropertyManager,
                QtSizePropertyManager, QtSizeFPropertyManager, QtRectPropertyManager, QtRectFPropertyManager,
                QtColorPropertyManager, QtEnumPropertyManager, QtSizePolicyPropertyManager, QtFontPropertyManager,
                QtCursorPropertyManager, QtFlagPropertyManager>;

// Calls the visitor with the manager cast to the first type of the list it is; nothing when it
// is none of them.
template <class... Managers, class Visitor>
void visitTyped(QtAbstractPropertyManager* manager, ManagerList<Managers...>, Visitor&& visit)
{
    (void)([&] {
        // The fold over || stops at the first lambda that returns true, so at most one visit takes
        // place. A null manager fails every cast and visits nothing. qobject_cast also accepts
        // subclasses, so a manager derived from another in the list would have to stand before its
        // base.
        if (auto* typed = qobject_cast<Managers*>(manager))
        {
            // The visitor is compiled once for each type in the list, so its body has to be valid
            // for all of them, here value() and setValue() with a property.
            visit(typed);
            return true;
        }
        return false;
    }() || ...);
}

// The value type of a typed manager.
template <class Manager>
using ValueOf = std::decay_t<decltype(std::declval<Manager&>().value(nullptr))>;

// The minimum or maximum of a manager with a range; invalid for any other attribute.
template <class Manager>
QVariant rangeAttribute(const Manager* m, const QtProperty* internal, const QString& attribute)
{
    // The typed result turns into a QVariant on return, so the caller gets an int, a double, a
    // QDate, a QSize or a QSizeF, depending on the manager.
    if (attribute == kMaximum)
        return m->maximum(internal);
    if (attribute == kMinimum)
        return m->minimum(internal);
    return QVariant();
}

// Converts to the manager's own value type before the call, for instance to QDate for a date
// manager. An attribute that is neither bound is ignored, which lets setAttribute() use this as
// its last branch.
template <class Manager>
void setRangeAttribute(Manager* m, QtProperty* internal, const QString& attribute, const QVariant& value)
{
    if (attribute == kMaximum)
        m->setMaximum(internal, as<ValueOf<Manager>>(value));
    else if (attribute == kMinimum)
        m->setMinimum(internal, as<ValueOf<Manager>>(value));
}
} // namespace

// Keeps the manager with its variant type, so that the property can forward calls without casting
// the abstract manager.
class QtVariantPropertyPrivate
{
public:
    explicit QtVariantPropertyPrivate(QtVariantPropertyManager* m) : manager(m) {}
    QtVariantPropertyManager* manager;
};

// Enters the property in no table. createProperty() does that, and without the entry in
// m_propertyTypes propertyType() gives 0 and value() gives an invalid variant.
QtVariantProperty::QtVariantProperty(QtVariantPropertyManager* manager)
    : QtProperty(manager), d_ptr(new QtVariantPropertyPrivate(manager))
{
}

QtVariantProperty::~QtVariantProperty()
{
    // Frees the private object only; the internal property is dealt with in the manager's
    // uninitializeProperty().
    delete d_ptr;
}

QVariant QtVariantProperty::value() const
{
    // The property keeps no copy of its value. Each read goes through the manager to the internal
    // property, so there is nothing here that could fall out of step.
    return d_ptr->manager->value(this);
}

QVariant QtVariantProperty::attributeValue(const QString& attribute) const
{
    return d_ptr->manager->attributeValue(this, attribute);
}

int QtVariantProperty::valueType() const
{
    return d_ptr->manager->valueType(this);
}

int QtVariantProperty::propertyType() const
{
    return d_ptr->manager->propertyType(this);
}

void QtVariantProperty::setValue(const QVariant& value)
{
    // Invalid values and values of a type that can't be converted are dropped by the manager
    // without a report; a caller who needs to know has to read the value back.
    d_ptr->manager->setValue(this, value);
}

void QtVariantProperty::setAttribute(const QString& attribute, const QVariant& value)
{
    // Has no effect for an attribute that the property's type doesn't list, such as "decimals" on
    // an int property.
    d_ptr->manager->setAttribute(this, attribute, value);
}

// The tables and flags that link one variant manager to its typed managers. The flags tell the
// virtual callbacks, which have no parameter for it, in which situation they are being called: a
// property of a known type is being added, a mirrored child is being added, or a mirrored child is
// being deleted.
class QtVariantPropertyManagerPrivate
{
public:
    explicit QtVariantPropertyManagerPrivate(QtVariantPropertyManager* q) : q_ptr(q) {}

    int internalPropertyToType(QtProperty* property) const;
    QtVariantProperty* createSubProperty(QtVariantProperty* parent, QtVariantProperty* after, QtProperty* internal);
    void removeSubProperty(QtVariantProperty* property);
    void valueChanged(QtProperty* internal, const QVariant& val);
    void attributeChanged(QtProperty* internal, const QString& attribute, const QVariant& val);
    void rangeChanged(QtProperty* internal, const QVariant& min, const QVariant& max);
    void slotPropertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void slotPropertyRemoved(QtProperty* property, QtProperty* parent);

    // Makes the typed manager for a property type and fills the tables keyed by that type. The two
    // types differ where the stored value is simpler than the property: an enumeration has its own
    // property type but the value type Int.
    template <class Manager>
    Manager* addTypeManager(int propertyType, int valueType, const QMap<QString, int>& attributes)
    {
        // The variant manager becomes the QObject parent. It thereby owns the typed manager, and
        // findChildren() in QtVariantEditorFactoryPrivate::bindManagers() can find it.
        auto* manager = new Manager(q_ptr);
        m_typeManagers[propertyType] = manager;
        // A type without attributes gets no entry, which attributeValue() takes as a reason to
        // answer with an invalid variant.
        if (!attributes.isEmpty())
            m_typeAttributes[propertyType] = attributes;
        // Set even for a type without a value, because isPropertyTypeSupported() asks whether this
        // key exists.
        m_valueTypes[propertyType] = valueType;
        return manager;
    }
    // Keeps the mirrored children in step when a compound manager adds or removes sub-properties
    // after the property was created. The children present at creation are picked up by
    // initializeProperty() instead.
    void connectCompound(QtAbstractPropertyManager* manager) const
    {
        QObject::connect(manager, SIGNAL(propertyInserted(QtProperty*, QtProperty*, QtProperty*)), q_ptr,
                         SLOT(slotPropertyInserted(QtProperty*, QtProperty*, QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyRemoved(QtProperty*, QtProperty*)), q_ptr,
                         SLOT(slotPropertyRemoved(QtProperty*, QtProperty*)));
    }
    // A compound manager's sub-managers report through the variant manager's slots: values, and
    // ranges or enumeration names where asked.
    void forwardInt(QtIntPropertyManager* sub, bool withRange) const
    {
        // The signal names the internal child. The slot finds its mirrored variant child in
        // m_internalToVariant, so the same slot serves top-level ints and the children of points,
        // sizes and others.
        QObject::connect(sub, SIGNAL(valueChanged(QtProperty*, int)), q_ptr, SLOT(slotValueChanged(QtProperty*, int)));
        if (withRange)
            QObject::connect(sub, SIGNAL(rangeChanged(QtProperty*, int, int)), q_ptr,
                             SLOT(slotRangeChanged(QtProperty*, int, int)));
    }
    void forwardDouble(QtDoublePropertyManager* sub, bool withRange) const
    {
        QObject::connect(sub, SIGNAL(valueChanged(QtProperty*, double)), q_ptr,
                         SLOT(slotValueChanged(QtProperty*, double)));
        if (withRange)
            QObject::connect(sub, SIGNAL(rangeChanged(QtProperty*, double, double)), q_ptr,
                             SLOT(slotRangeChanged(QtProperty*, double, double)));
    }
    void forwardEnum(QtEnumPropertyManager* sub, bool withNames) const
    {
        // The value of an enumeration is an int, so it shares the int slot. The listener sees the
        // difference in the property's type, not in the variant.
        QObject::connect(sub, SIGNAL(valueChanged(QtProperty*, int)), q_ptr, SLOT(slotValueChanged(QtProperty*, int)));
        if (withNames)
            QObject::connect(sub, SIGNAL(enumNamesChanged(QtProperty*, const QStringList&)), q_ptr,
                             SLOT(slotEnumNamesChanged(QtProperty*, const QStringList&)));
    }
    void forwardBool(QtBoolPropertyManager* sub) const
    {
        QObject::connect(sub, SIGNAL(valueChanged(QtProperty*, bool)), q_ptr,
                         SLOT(slotValueChanged(QtProperty*, bool)));
    }

    QtVariantPropertyManager* q_ptr;
    // True while addProperty() runs. createProperty() refuses to work without it, and
    // slotPropertyInserted() ignores signals during that time.
    bool m_creating = false;
    // True while createSubProperty() adds a child. It stops initializeProperty() from making a
    // second internal property, since the child's one already exists in the typed manager.
    bool m_creatingChild = false;
    // True while removeSubProperty() deletes a child. It stops uninitializeProperty() from
    // deleting the internal property, whose removal is what set off the call.
    bool m_deletingChild = false;
    // The type handed from addProperty() to createProperty() and initializeProperty(); 0 when no
    // creation is under way.
    int m_pendingType = 0;
    QMap<int, QtAbstractPropertyManager*> m_typeManagers;
    QMap<int, QMap<QString, int>> m_typeAttributes;
    // Holds this manager's own properties, mirrored children included, with their property types.
    // Being in this map is the test for ownership throughout the class.
    QMap<const QtProperty*, QPair<QtVariantProperty*, int>> m_propertyTypes;
    QMap<int, int> m_valueTypes;
    // The way back from an internal property to its variant property, used by the signal slots. An
    // internal property missing here has its signals dropped.
    QMap<const QtProperty*, QtVariantProperty*> m_internalToVariant;
};

// Names the variant type for an internal child by the class of its manager. These four classes are
// the ones whose children can be mirrored; 0 stands for the rest and makes createSubProperty()
// skip the child.
int QtVariantPropertyManagerPrivate::internalPropertyToType(QtProperty* property) const
{
    QtAbstractPropertyManager* manager = property->propertyManager();
    if (qobject_cast<QtIntPropertyManager*>(manager))
        return QVariant::Int;
    if (qobject_cast<QtEnumPropertyManager*>(manager))
        return QtVariantPropertyManager::enumTypeId();
    if (qobject_cast<QtBoolPropertyManager*>(manager))
        return QVariant::Bool;
    if (qobject_cast<QtDoublePropertyManager*>(manager))
        return QVariant::Double;
    return 0;
}

// Mirrors one internal child as a variant child below the given parent, behind the given sibling.
// Returns null when the child's type has no counterpart, and callers then carry on without it.
QtVariantProperty* QtVariantPropertyManagerPrivate::createSubProperty(QtVariantProperty* parent,
                                                                      QtVariantProperty* after, QtProperty* internal)
{
    const int type = internalPropertyToType(internal);
    if (!type)
        return nullptr;
    // The old state is kept and put back instead of clearing the flag, so a call made inside
    // another one doesn't end the outer one's state early.
    const bool wasCreatingChild = m_creatingChild;
    m_creatingChild = true;
    // Goes through the public path, which calls back into createProperty() and
    // initializeProperty(). With the flag set, the latter records a null internal property that is
    // replaced below.
    QtVariantProperty* child = q_ptr->addProperty(type, internal->propertyName());
    m_creatingChild = wasCreatingChild;
    if (!child)
        return nullptr;
    // The texts are copied once, at creation; no signal handled here carries later changes of them
    // over to the child.
    child->setPropertyName(internal->propertyName());
    child->setToolTip(internal->toolTip());
    child->setStatusTip(internal->statusTip());
    child->setWhatsThis(internal->whatsThis());
    parent->insertSubProperty(child, after);
    // Both directions have to be entered: this one lets signals from the typed manager reach the
    // child, the next lets value() and setValue() on the child reach the internal property.
    m_internalToVariant[internal] = child;
    variantToInternal()[child] = internal;
    return child;
}

// Deletes the variant child that mirrors an internal child, and leaves the internal one to the
// typed manager that is removing it.
void QtVariantPropertyManagerPrivate::removeSubProperty(QtVariantProperty* property)
{
    VariantToInternal& map = variantToInternal();
    // Has to be read before the delete, because uninitializeProperty() erases this entry and the
    // key for m_internalToVariant would be lost.
    QtProperty* internal = map.value(property);
    const bool wasDeletingChild = m_deletingChild;
    m_deletingChild = true;
    delete property;
    m_deletingChild = wasDeletingChild;
    // Removing a key that is already gone does nothing, so both maps end up without the child
    // whether or not uninitializeProperty() has cleared them.
    m_internalToVariant.remove(internal);
    map.remove(property);
}

void QtVariantPropertyManagerPrivate::slotPropertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after)
{
    // During creation initializeProperty() walks the finished list of children itself, so there is
    // nothing to mirror from the signal.
    if (m_creating)
        return;
    // The parent is unknown when the internal property isn't wrapped by a variant property; its
    // children are then of no interest.
    QtVariantProperty* varParent = m_internalToVariant.value(parent);
    if (!varParent)
        return;
    QtVariantProperty* varAfter = nullptr;
    if (after)
    {
        // A sibling that was not mirrored gives no position to insert behind, so the new child is
        // left out instead of being put in a wrong place. A null sibling is different: it is
        // passed on as null.
        varAfter = m_internalToVariant.value(after);
        if (!varAfter)
            return;
    }
    createSubProperty(varParent, varAfter, property);
}

void QtVariantPropertyManagerPrivate::slotPropertyRemoved(QtProperty* property, QtProperty*)
{
    // Children whose type had no counterpart are not in the map and need no removal.
    if (QtVariantProperty* varProperty = m_internalToVariant.value(property))
        removeSubProperty(varProperty);
}

// The meeting point of the value slots. It swaps the internal property for the variant one and
// drops the signal if there is none.
void QtVariantPropertyManagerPrivate::valueChanged(QtProperty* internal, const QVariant& val)
{
    QtVariantProperty* varProperty = m_internalToVariant.value(internal);
    if (!varProperty)
        return;
    // Two signals go out for one change: the first carries the new value, the second only says
    // that the property needs to be shown again.
    emit q_ptr->valueChanged(varProperty, val);
    emit q_ptr->propertyChanged(varProperty);
}

void QtVariantPropertyManagerPrivate::attributeChanged(QtProperty* internal, const QString& attribute,
                                                       const QVariant& val)
{
    if (QtVariantProperty* varProperty = m_internalToVariant.value(internal))
        emit q_ptr->attributeChanged(varProperty, attribute, val);
}

void QtVariantPropertyManagerPrivate::rangeChanged(QtProperty* internal, const QVariant& min, const QVariant& max)
{
    if (QtVariantProperty* varProperty = m_internalToVariant.value(internal))
    {
        // A range signal doesn't say which bound moved, so both are reported, minimum first.
        // Raising the maximum of a range from 0 to 10 up to 20 gives "minimum" 0 and then
        // "maximum" 20.
        emit q_ptr->attributeChanged(varProperty, kMinimum, min);
        emit q_ptr->attributeChanged(varProperty, kMaximum, max);
    }
}

int QtVariantPropertyManager::enumTypeId()
{
    // The static keeps the registration to one run. Qt hands out the number at run time, above its
    // built-in types, so it can't collide with QVariant::Int and the like; it also can't serve as
    // a case label and shouldn't be saved to a file.
    static const int id = qRegisterMetaType<QtEnumPropertyType>("QtEnumPropertyType");
    return id;
}

int QtVariantPropertyManager::flagTypeId()
{
    static const int id = qRegisterMetaType<QtFlagPropertyType>("QtFlagPropertyType");
    return id;
}

int QtVariantPropertyManager::groupTypeId()
{
    static const int id = qRegisterMetaType<QtGroupPropertyType>("QtGroupPropertyType");
    return id;
}

int QtVariantPropertyManager::iconMapTypeId()
{
    // The id under which a set of icons travels in a QVariant; it is the declared type of the
    // "enumIcons" attribute.
    static const int id = qRegisterMetaType<QtIconMap>("QtIconMap");
    return id;
}

QtProperty* QtVariantPropertyManager::internalProperty(const QtProperty* property)
{
    // Searches the map of the whole process, so it also answers for properties of other variant
    // managers. The result is null for a property that isn't in the map and for a child that
    // createSubProperty() hasn't linked yet.
    return variantToInternal().value(property);
}

// Sets up one typed manager for each property type. A block names the property type, the value
// type and the attributes with their types, and then connects the change signals to the overloaded
// slots. The connections are made by text, so a signature that doesn't match compiles and fails
// with a run-time warning only. A new value type also has to be added to ValueManagers, or value()
// and setValue() pass it over.
QtVariantPropertyManager::QtVariantPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtVariantPropertyManagerPrivate(this))
{
    QtVariantPropertyManagerPrivate* d = d_ptr;
    const int intType = QVariant::Int;
    const int doubleType = QVariant::Double;
    const int boolType = QVariant::Bool;

    auto* intManager = d->addTypeManager<QtIntPropertyManager>(
        QVariant::Int, QVariant::Int,
        {{kMinimum, intType}, {kMaximum, intType}, {kSingleStep, intType}, {kReadOnly, boolType}});
    connect(intManager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotValueChanged(QtProperty*, int)));
    connect(intManager, SIGNAL(rangeChanged(QtProperty*, int, int)), this,
            SLOT(slotRangeChanged(QtProperty*, int, int)));
    connect(intManager, SIGNAL(singleStepChanged(QtProperty*, int)), this,
            SLOT(slotSingleStepChanged(QtProperty*, int)));

    // The bounds and the step are doubles like the value, while "decimals" is a count and
    // therefore an int.
    auto* doubleManager = d->addTypeManager<QtDoublePropertyManager>(QVariant::Double, QVariant::Double,
                                                                     {{kMinimum, doubleType},
                                                                      {kMaximum, doubleType},
                                                                      {kSingleStep, doubleType},
                                                                      {kDecimals, intType},
                                                                      {kReadOnly, boolType}});
    connect(doubleManager, SIGNAL(valueChanged(QtProperty*, double)), this,
            SLOT(slotValueChanged(QtProperty*, double)));
    connect(doubleManager, SIGNAL(rangeChanged(QtProperty*, double, double)), this,
            SLOT(slotRangeChanged(QtProperty*, double, double)));
    connect(doubleManager, SIGNAL(singleStepChanged(QtProperty*, double)), this,
            SLOT(slotSingleStepChanged(QtProperty*, double)));
    connect(doubleManager, SIGNAL(decimalsChanged(QtProperty*, int)), this,
            SLOT(slotDecimalsChanged(QtProperty*, int)));

    auto* boolManager =
        d->addTypeManager<QtBoolPropertyManager>(QVariant::Bool, QVariant::Bool, {{kTextVisible, boolType}});
    connect(boolManager, SIGNAL(valueChanged(QtProperty*, bool)), this, SLOT(slotValueChanged(QtProperty*, bool)));
    connect(boolManager, SIGNAL(textVisibleChanged(QtProperty*, bool)), this,
            SLOT(slotTextVisibleChanged(QtProperty*, bool)));

    // The echo mode is declared as an int, since QVariant has no type of its own for the QLineEdit
    // enumeration; setAttribute() casts it back.
    auto* stringManager = d->addTypeManager<QtStringPropertyManager>(
        QVariant::String, QVariant::String,
        {{kRegExp, static_cast<int>(QVariant::RegExp)}, {kEchoMode, intType}, {kReadOnly, boolType}});
    connect(stringManager, SIGNAL(valueChanged(QtProperty*, const QString&)), this,
            SLOT(slotValueChanged(QtProperty*, const QString&)));
    connect(stringManager, SIGNAL(regExpChanged(QtProperty*, const QRegExp&)), this,
            SLOT(slotRegExpChanged(QtProperty*, const QRegExp&)));
    connect(stringManager, SIGNAL(echoModeChanged(QtProperty*, int)), this,
            SLOT(slotEchoModeChanged(QtProperty*, int)));
    connect(stringManager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this,
            SLOT(slotReadOnlyChanged(QtProperty*, bool)));

    const int dateType = QVariant::Date;
    auto* dateManager = d->addTypeManager<QtDatePropertyManager>(QVariant::Date, QVariant::Date,
                                                                 {{kMinimum, dateType}, {kMaximum, dateType}});
    connect(dateManager, SIGNAL(valueChanged(QtProperty*, const QDate&)), this,
            SLOT(slotValueChanged(QtProperty*, const QDate&)));
    connect(dateManager, SIGNAL(rangeChanged(QtProperty*, const QDate&, const QDate&)), this,
            SLOT(slotRangeChanged(QtProperty*, const QDate&, const QDate&)));

    // The empty table means that attributes() returns an empty list for this type and
    // setAttribute() has no effect.
    auto* timeManager = d->addTypeManager<QtTimePropertyManager>(QVariant::Time, QVariant::Time, {});
    connect(timeManager, SIGNAL(valueChanged(QtProperty*, const QTime&)), this,
            SLOT(slotValueChanged(QtProperty*, const QTime&)));

    auto* dateTimeManager = d->addTypeManager<QtDateTimePropertyManager>(QVariant::DateTime, QVariant::DateTime, {});
    connect(dateTimeManager, SIGNAL(valueChanged(QtProperty*, const QDateTime&)), this,
            SLOT(slotValueChanged(QtProperty*, const QDateTime&)));

    auto* keySequenceManager =
        d->addTypeManager<QtKeySequencePropertyManager>(QVariant::KeySequence, QVariant::KeySequence, {});
    connect(keySequenceManager, SIGNAL(valueChanged(QtProperty*, const QKeySequence&)), this,
            SLOT(slotValueChanged(QtProperty*, const QKeySequence&)));

    auto* charManager = d->addTypeManager<QtCharPropertyManager>(QVariant::Char, QVariant::Char, {});
    connect(charManager, SIGNAL(valueChanged(QtProperty*, const QChar&)), this,
            SLOT(slotValueChanged(QtProperty*, const QChar&)));

    // The first compound type: the locale is one property, and its enumeration children come from
    // a sub-manager with signals of its own. The connection above reports the locale as a whole,
    // forwardEnum() its children, and connectCompound() children that are added or removed.
    auto* localeManager = d->addTypeManager<QtLocalePropertyManager>(QVariant::Locale, QVariant::Locale, {});
    connect(localeManager, SIGNAL(valueChanged(QtProperty*, const QLocale&)), this,
            SLOT(slotValueChanged(QtProperty*, const QLocale&)));
    d->forwardEnum(localeManager->subEnumPropertyManager(), false);
    d->connectCompound(localeManager);

    auto* pointManager = d->addTypeManager<QtPointPropertyManager>(QVariant::Point, QVariant::Point, {});
    connect(pointManager, SIGNAL(valueChanged(QtProperty*, const QPoint&)), this,
            SLOT(slotValueChanged(QtProperty*, const QPoint&)));
    // Without this a change to one coordinate would be reported for the point but not for the
    // child row that shows the coordinate.
    d->forwardInt(pointManager->subIntPropertyManager(), false);
    d->connectCompound(pointManager);

    auto* pointFManager =
        d->addTypeManager<QtPointFPropertyManager>(QVariant::PointF, QVariant::PointF, {{kDecimals, intType}});
    connect(pointFManager, SIGNAL(valueChanged(QtProperty*, const QPointF&)), this,
            SLOT(slotValueChanged(QtProperty*, const QPointF&)));
    connect(pointFManager, SIGNAL(decimalsChanged(QtProperty*, int)), this,
            SLOT(slotDecimalsChanged(QtProperty*, int)));
    d->forwardDouble(pointFManager->subDoublePropertyManager(), false);
    d->connectCompound(pointFManager);

    const int sizeType = QVariant::Size;
    auto* sizeManager = d->addTypeManager<QtSizePropertyManager>(QVariant::Size, QVariant::Size,
                                                                 {{kMinimum, sizeType}, {kMaximum, sizeType}});
    connect(sizeManager, SIGNAL(valueChanged(QtProperty*, const QSize&)), this,
            SLOT(slotValueChanged(QtProperty*, const QSize&)));
    connect(sizeManager, SIGNAL(rangeChanged(QtProperty*, const QSize&, const QSize&)), this,
            SLOT(slotRangeChanged(QtProperty*, const QSize&, const QSize&)));
    // The size has bounds, so its int children have ranges that can move with them; those are
    // reported as well, unlike for the point.
    d->forwardInt(sizeManager->subIntPropertyManager(), true);
    d->connectCompound(sizeManager);

    const int sizeFType = QVariant::SizeF;
    auto* sizeFManager = d->addTypeManager<QtSizeFPropertyManager>(
        QVariant::SizeF, QVariant::SizeF, {{kMinimum, sizeFType}, {kMaximum, sizeFType}, {kDecimals, intType}});
    connect(sizeFManager, SIGNAL(valueChanged(QtProperty*, const QSizeF&)), this,
            SLOT(slotValueChanged(QtProperty*, const QSizeF&)));
    connect(sizeFManager, SIGNAL(rangeChanged(QtProperty*, const QSizeF&, const QSizeF&)), this,
            SLOT(slotRangeChanged(QtProperty*, const QSizeF&, const QSizeF&)));
    connect(sizeFManager, SIGNAL(decimalsChanged(QtProperty*, int)), this, SLOT(slotDecimalsChanged(QtProperty*, int)));
    d->forwardDouble(sizeFManager->subDoublePropertyManager(), true);
    d->connectCompound(sizeFManager);

    // The limit of a rectangle is itself a rectangle, so there is one "constraint" attribute in
    // place of a minimum and a maximum. The children still have int ranges, which are forwarded
    // below.
    auto* rectManager = d->addTypeManager<QtRectPropertyManager>(QVariant::Rect, QVariant::Rect,
                                                                 {{kConstraint, static_cast<int>(QVariant::Rect)}});
    connect(rectManager, SIGNAL(valueChanged(QtProperty*, const QRect&)), this,
            SLOT(slotValueChanged(QtProperty*, const QRect&)));
    connect(rectManager, SIGNAL(constraintChanged(QtProperty*, const QRect&)), this,
            SLOT(slotConstraintChanged(QtProperty*, const QRect&)));
    d->forwardInt(rectManager->subIntPropertyManager(), true);
    d->connectCompound(rectManager);

    auto* rectFManager = d->addTypeManager<QtRectFPropertyManager>(
        QVariant::RectF, QVariant::RectF, {{kConstraint, static_cast<int>(QVariant::RectF)}, {kDecimals, intType}});
    connect(rectFManager, SIGNAL(valueChanged(QtProperty*, const QRectF&)), this,
            SLOT(slotValueChanged(QtProperty*, const QRectF&)));
    connect(rectFManager, SIGNAL(constraintChanged(QtProperty*, const QRectF&)), this,
            SLOT(slotConstraintChanged(QtProperty*, const QRectF&)));
    connect(rectFManager, SIGNAL(decimalsChanged(QtProperty*, int)), this, SLOT(slotDecimalsChanged(QtProperty*, int)));
    d->forwardDouble(rectFManager->subDoublePropertyManager(), true);
    d->connectCompound(rectFManager);

    auto* colorManager = d->addTypeManager<QtColorPropertyManager>(QVariant::Color, QVariant::Color, {});
    connect(colorManager, SIGNAL(valueChanged(QtProperty*, const QColor&)), this,
            SLOT(slotValueChanged(QtProperty*, const QColor&)));
    d->forwardInt(colorManager->subIntPropertyManager(), false);
    d->connectCompound(colorManager);

    // Property type and value type part here: the type is the registered id, the value a plain
    // int. setValue() thus accepts what converts to int, and valueType() says Int for an
    // enumeration.
    auto* enumManager = d->addTypeManager<QtEnumPropertyManager>(enumTypeId(), QVariant::Int,
                                                                 {{kEnumNames, static_cast<int>(QVariant::StringList)},
                                                                  {kEnumIcons, iconMapTypeId()},
                                                                  {kEnumEditable, boolType},
                                                                  {kEnumNullable, boolType}});
    connect(enumManager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotValueChanged(QtProperty*, int)));
    connect(enumManager, SIGNAL(enumNamesChanged(QtProperty*, const QStringList&)), this,
            SLOT(slotEnumNamesChanged(QtProperty*, const QStringList&)));
    connect(enumManager, SIGNAL(enumIconsChanged(QtProperty*, const QMap<int, QIcon>&)), this,
            SLOT(slotEnumIconsChanged(QtProperty*, const QMap<int, QIcon>&)));

    auto* sizePolicyManager =
        d->addTypeManager<QtSizePolicyPropertyManager>(QVariant::SizePolicy, QVariant::SizePolicy, {});
    connect(sizePolicyManager, SIGNAL(valueChanged(QtProperty*, const QSizePolicy&)), this,
            SLOT(slotValueChanged(QtProperty*, const QSizePolicy&)));
    // The children are of two kinds, ints and enumerations, each with its own sub-manager, so both
    // have to be forwarded.
    d->forwardInt(sizePolicyManager->subIntPropertyManager(), true);
    d->forwardEnum(sizePolicyManager->subEnumPropertyManager(), true);
    d->connectCompound(sizePolicyManager);

    auto* fontManager = d->addTypeManager<QtFontPropertyManager>(QVariant::Font, QVariant::Font, {});
    connect(fontManager, SIGNAL(valueChanged(QtProperty*, const QFont&)), this,
            SLOT(slotValueChanged(QtProperty*, const QFont&)));
    // The font has children of three kinds. One that was left out here would still be mirrored,
    // but its changes would not be reported.
    d->forwardInt(fontManager->subIntPropertyManager(), true);
    d->forwardEnum(fontManager->subEnumPropertyManager(), true);
    d->forwardBool(fontManager->subBoolPropertyManager());
    d->connectCompound(fontManager);

    auto* cursorManager = d->addTypeManager<QtCursorPropertyManager>(QVariant::Cursor, QVariant::Cursor, {});
    connect(cursorManager, SIGNAL(valueChanged(QtProperty*, const QCursor&)), this,
            SLOT(slotValueChanged(QtProperty*, const QCursor&)));

    // The value is an int for the set of flags as a whole, and the children are bools from the
    // sub-manager. They are forwarded below like those of other compound types.
    auto* flagManager = d->addTypeManager<QtFlagPropertyManager>(
        flagTypeId(), QVariant::Int, {{kFlagNames, static_cast<int>(QVariant::StringList)}});
    connect(flagManager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotValueChanged(QtProperty*, int)));
    connect(flagManager, SIGNAL(flagNamesChanged(QtProperty*, const QStringList&)), this,
            SLOT(slotFlagNamesChanged(QtProperty*, const QStringList&)));
    d->forwardBool(flagManager->subBoolPropertyManager());
    d->connectCompound(flagManager);

    // A group has no value: the type is registered as Invalid, no signal is connected, and the
    // manager is missing from ValueManagers, so value() is invalid for it.
    d->addTypeManager<QtGroupPropertyManager>(groupTypeId(), QVariant::Invalid, {});
}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    // Has to run here, while the overrides of this class still apply and d_ptr still exists;
    // uninitializeProperty() reads the tables behind it.
    clear();
    delete d_ptr;
    d_ptr = nullptr;
}

QtVariantProperty* QtVariantPropertyManager::variantProperty(const QtProperty* property) const
{
    // A property of another manager isn't in the table and gives null, so the lookup also replaces
    // a cast.
    const auto it = d_ptr->m_propertyTypes.constFind(property);
    return it == d_ptr->m_propertyTypes.constEnd() ? nullptr : it.value().first;
}

bool QtVariantPropertyManager::isPropertyTypeSupported(int propertyType) const
{
    // Asks for the key and not for a value type other than 0, since the group type is supported
    // although its value type is QVariant::Invalid, which is 0.
    return d_ptr->m_valueTypes.contains(propertyType);
}

// Adds a property of the given type. The base class knows names only, so the type is left in the
// private object, where the callbacks createProperty() and initializeProperty() pick it up.
// Returns null for an unknown type.
QtVariantProperty* QtVariantPropertyManager::addProperty(int propertyType, const QString& name)
{
    if (!isPropertyTypeSupported(propertyType))
        return nullptr;
    // Creating a compound property calls this method again for each mirrored child. Putting the
    // old state back keeps the flag true for the outer call until that is done as well.
    const bool wasCreating = d_ptr->m_creating;
    d_ptr->m_creating = true;
    d_ptr->m_pendingType = propertyType;
    QtProperty* property = QtAbstractPropertyManager::addProperty(name);
    d_ptr->m_creating = wasCreating;
    // Reset to 0 and not to the former type: by the time a child is added, the outer call of
    // initializeProperty() has already read its type.
    d_ptr->m_pendingType = 0;
    return property ? variantProperty(property) : nullptr;
}

int QtVariantPropertyManager::propertyType(const QtProperty* property) const
{
    const auto it = d_ptr->m_propertyTypes.constFind(property);
    // 0 is the answer for a property that isn't this manager's; as no type is registered under 0,
    // the methods below use it as a test.
    return it == d_ptr->m_propertyTypes.constEnd() ? 0 : it.value().second;
}

int QtVariantPropertyManager::valueType(const QtProperty* property) const
{
    return valueType(propertyType(property));
}

int QtVariantPropertyManager::valueType(int propertyType) const
{
    // 0 stands both for an unknown type and for a group, so it can't be used to tell whether a
    // type is supported.
    return d_ptr->m_valueTypes.value(propertyType, 0);
}

QStringList QtVariantPropertyManager::attributes(int propertyType) const
{
    // The map's keys come in ascending order.
    return d_ptr->m_typeAttributes.value(propertyType).keys();
}

int QtVariantPropertyManager::attributeType(int propertyType, const QString& attribute) const
{
    // Both lookups fall back to an empty result, so an unknown type and an unknown attribute alike
    // give 0.
    return d_ptr->m_typeAttributes.value(propertyType).value(attribute, 0);
}

QVariant QtVariantPropertyManager::value(const QtProperty* property) const
{
    // The wrapping map is shared by every variant manager: answer for this one's own only.
    QtProperty* internal = propertyType(property) ? internalProperty(property) : nullptr;
    // Covers a property of another manager as well as a child that has no internal property yet.
    if (!internal)
        return QVariant();
    QVariant value;
    // The visitor runs at once, so capturing locals by reference is fine. If the manager isn't in
    // the list, as for a group, the variant stays invalid.
    visitTyped(internal->propertyManager(), ValueManagers(),
               [&](auto* m) { value = QVariant::fromValue(m->value(internal)); });
    return value;
}

// Reads an attribute from the typed manager. The type's table decides first whether the attribute
// exists at all; after that the class of the internal property's manager decides which getter to
// use.
QVariant QtVariantPropertyManager::attributeValue(const QtProperty* property, const QString& attribute) const
{
    const int type = propertyType(property);
    if (!type)
        return QVariant();
    const auto ait = d_ptr->m_typeAttributes.constFind(type);
    // This check lets the branches below assume that the attribute belongs to the type, so their
    // last answers serve as a fallback.
    if (ait == d_ptr->m_typeAttributes.constEnd() || !ait.value().contains(attribute))
        return QVariant();
    QtProperty* internal = internalProperty(property);
    if (!internal)
        return QVariant();
    QtAbstractPropertyManager* manager = internal->propertyManager();
    // The cast goes by the internal property's manager, which for a mirrored child is a
    // sub-manager. The width of a size is of type Int and its internal property sits in the size
    // manager's int sub-manager, so its own "minimum" is read here.
    if (auto* m = qobject_cast<QtIntPropertyManager*>(manager))
    {
        if (attribute == kSingleStep)
            return m->singleStep(internal);
        if (attribute == kReadOnly)
            return m->isReadOnly(internal);
        return rangeAttribute(m, internal, attribute);
    }
    if (auto* m = qobject_cast<QtDoublePropertyManager*>(manager))
    {
        if (attribute == kSingleStep)
            return m->singleStep(internal);
        if (attribute == kDecimals)
            return m->decimals(internal);
        if (attribute == kReadOnly)
            return m->isReadOnly(internal);
        return rangeAttribute(m, internal, attribute);
    }
    // The explicit QVariant gives both branches of the conditional the same type.
    if (auto* m = qobject_cast<QtBoolPropertyManager*>(manager))
        return attribute == kTextVisible ? QVariant(m->textVisible(internal)) : QVariant();
    if (auto* m = qobject_cast<QtStringPropertyManager*>(manager))
    {
        if (attribute == kRegExp)
            return m->regExp(internal);
        // The enumeration value becomes an int in the variant, in line with the type declared for
        // this attribute.
        if (attribute == kEchoMode)
            return m->echoMode(internal);
        if (attribute == kReadOnly)
            return m->isReadOnly(internal);
        return QVariant();
    }
    if (auto* m = qobject_cast<QtDatePropertyManager*>(manager))
        return rangeAttribute(m, internal, attribute);
    if (auto* m = qobject_cast<QtPointFPropertyManager*>(manager))
        return attribute == kDecimals ? QVariant(m->decimals(internal)) : QVariant();
    if (auto* m = qobject_cast<QtSizePropertyManager*>(manager))
        return rangeAttribute(m, internal, attribute);
    if (auto* m = qobject_cast<QtSizeFPropertyManager*>(manager))
        return attribute == kDecimals ? QVariant(m->decimals(internal)) : rangeAttribute(m, internal, attribute);
    if (auto* m = qobject_cast<QtRectPropertyManager*>(manager))
        return attribute == kConstraint ? QVariant(m->constraint(internal)) : QVariant();
    if (auto* m = qobject_cast<QtRectFPropertyManager*>(manager))
    {
        if (attribute == kConstraint)
            return m->constraint(internal);
        if (attribute == kDecimals)
            return m->decimals(internal);
        return QVariant();
    }
    if (auto* m = qobject_cast<QtEnumPropertyManager*>(manager))
    {
        if (attribute == kEnumNames)
            return m->enumNames(internal);
        if (attribute == kEnumEditable)
            return m->enumEditable(internal);
        if (attribute == kEnumNullable)
            return m->enumNullable(internal);
        // QVariant has no constructor for this map, so it is wrapped by fromValue() under the type
        // that iconMapTypeId() registers.
        if (attribute == kEnumIcons)
            return QVariant::fromValue<QtIconMap>(m->enumIcons(internal));
        return QVariant();
    }
    if (auto* m = qobject_cast<QtFlagPropertyManager*>(manager))
        return attribute == kFlagNames ? QVariant(m->flagNames(internal)) : QVariant();
    return QVariant();
}

// Converts the value to the typed manager's type and passes it on. It emits nothing itself: the
// typed manager's valueChanged signal comes back through slotValueChanged(), so listeners hear of
// the value as the typed manager took it.
void QtVariantPropertyManager::setValue(QtProperty* property, const QVariant& val)
{
    // An invalid variant is ignored and doesn't reset the property.
    if (!val.isValid())
        return;
    const int type = propertyType(property);
    const int target = valueType(type);
    // The same type passes without a conversion test. Otherwise the pair of types has to be
    // convertible: an enumeration with the target Int takes the text "2" as 2, while a QRect is
    // refused.
    if (val.userType() != target && !val.canConvert(target))
        return;
    QtProperty* internal = type ? internalProperty(property) : nullptr;
    if (!internal)
        return;
    visitTyped(internal->propertyManager(), ValueManagers(), [&](auto* m) {
        using Manager = std::remove_pointer_t<decltype(m)>;
        // The type comes from the return type of the manager's value(), so the setter gets the
        // same type that the getter returns, without a table of types to maintain.
        m->setValue(internal, as<ValueOf<Manager>>(val));
    });
}

void QtVariantPropertyManager::setAttribute(QtProperty* property, const QString& attribute, const QVariant& value)
{
    // Read only to find out whether the property has this attribute; the value isn't compared with
    // the new one. A null date still passes, because a QVariant that holds a null QDate is valid.
    const QVariant oldValue = attributeValue(property, attribute);
    if (!oldValue.isValid())
        return;
    if (!value.isValid())
        return;
    // The declared attribute type is the measure, not the property's value type: "decimals" of a
    // double property is checked against Int.
    const int target = attributeType(propertyType(property), attribute);
    if (value.userType() != target && !value.canConvert(target))
        return;
    QtProperty* internal = internalProperty(property);
    if (!internal)
        return;
    QtAbstractPropertyManager* manager = internal->propertyManager();
    // The branches match those in attributeValue(), and an attribute has to be present in both.
    // The order of the classes doesn't matter here as long as none of them derives from another.
    if (auto* m = qobject_cast<QtIntPropertyManager*>(manager))
    {
        if (attribute == kSingleStep)
            m->setSingleStep(internal, as<int>(value));
        else if (attribute == kReadOnly)
            m->setReadOnly(internal, as<bool>(value));
        else
            setRangeAttribute(m, internal, attribute, value);
    }
    else if (auto* m = qobject_cast<QtDoublePropertyManager*>(manager))
    {
        // The step is converted to double and the decimals to int, so a step given as the int 2
        // arrives as 2.0.
        if (attribute == kSingleStep)
            m->setSingleStep(internal, as<double>(value));
        else if (attribute == kDecimals)
            m->setDecimals(internal, as<int>(value));
        else if (attribute == kReadOnly)
            m->setReadOnly(internal, as<bool>(value));
        else
            setRangeAttribute(m, internal, attribute, value);
    }
    else if (auto* m = qobject_cast<QtBoolPropertyManager*>(manager))
    {
        if (attribute == kTextVisible)
            m->setTextVisible(internal, as<bool>(value));
    }
    else if (auto* m = qobject_cast<QtStringPropertyManager*>(manager))
    {
        // The echo mode arrives as an int and is cast back to the enumeration that the setter
        // expects.
        if (attribute == kRegExp)
            m->setRegExp(internal, as<QRegExp>(value));
        else if (attribute == kEchoMode)
            m->setEchoMode(internal, static_cast<QLineEdit::EchoMode>(as<int>(value)));
        else if (attribute == kReadOnly)
            m->setReadOnly(internal, as<bool>(value));
    }
    else if (auto* m = qobject_cast<QtDatePropertyManager*>(manager))
    {
        setRangeAttribute(m, internal, attribute, value);
    }
    else if (auto* m = qobject_cast<QtPointFPropertyManager*>(manager))
    {
        if (attribute == kDecimals)
            m->setDecimals(internal, as<int>(value));
    }
    else if (auto* m = qobject_cast<QtSizePropertyManager*>(manager))
    {
        setRangeAttribute(m, internal, attribute, value);
    }
    else if (auto* m = qobject_cast<QtSizeFPropertyManager*>(manager))
    {
        if (attribute == kDecimals)
            m->setDecimals(internal, as<int>(value));
        else
            setRangeAttribute(m, internal, attribute, value);
    }
    else if (auto* m = qobject_cast<QtRectPropertyManager*>(manager))
    {
        // The constraint has the same type as the value, QRect here and QRectF in the next branch,
        // so an int rectangle given to the latter is converted first.
        if (attribute == kConstraint)
            m->setConstraint(internal, as<QRect>(value));
    }
    else if (auto* m = qobject_cast<QtRectFPropertyManager*>(manager))
    {
        if (attribute == kConstraint)
            m->setConstraint(internal, as<QRectF>(value));
        else if (attribute == kDecimals)
            m->setDecimals(internal, as<int>(value));
    }
    else if (auto* m = qobject_cast<QtEnumPropertyManager*>(manager))
    {
        // The four attributes have three different types: a string list, two bools and the icon
        // map registered by iconMapTypeId().
        if (attribute == kEnumNames)
            m->setEnumNames(internal, as<QStringList>(value));
        else if (attribute == kEnumEditable)
            m->setEnumEditable(internal, as<bool>(value));
        else if (attribute == kEnumNullable)
            m->setEnumNullable(internal, as<bool>(value));
        else if (attribute == kEnumIcons)
            m->setEnumIcons(internal, as<QtIconMap>(value));
    }
    else if (auto* m = qobject_cast<QtFlagPropertyManager*>(manager))
    {
        if (attribute == kFlagNames)
            m->setFlagNames(internal, as<QStringList>(value));
    }
}

bool QtVariantPropertyManager::hasValue(const QtProperty* property) const
{
    // Groups are the one type without a value. The answer is also true for a property that this
    // manager doesn't know, since its type is 0.
    return propertyType(property) != groupTypeId();
}

QString QtVariantPropertyManager::valueText(const QtProperty* property) const
{
    QtProperty* internal = internalProperty(property);
    if (!internal)
        return QString();
    // A display text set on the internal property goes before the text made from its value; the
    // value text is used when the former is empty.
    const QString display = internal->displayText();
    return display.isEmpty() ? internal->valueText() : display;
}

QIcon QtVariantPropertyManager::valueIcon(const QtProperty* property) const
{
    QtProperty* internal = internalProperty(property);
    return internal ? internal->valueIcon() : QIcon();
}

// Gives a new variant property its internal counterpart and mirrors the children that the typed
// manager made along with it. It relies on createProperty() having entered the property and on
// m_pendingType still holding the type.
void QtVariantPropertyManager::initializeProperty(QtProperty* property)
{
    QtVariantProperty* varProperty = variantProperty(property);
    if (!varProperty)
        return;
    // Read before children are created below, because each nested addProperty() sets the pending
    // type back to 0.
    QtAbstractPropertyManager* manager = d_ptr->m_typeManagers.value(d_ptr->m_pendingType);
    if (!manager)
        return;
    QtProperty* internal = nullptr;
    if (!d_ptr->m_creatingChild)
    {
        // For a compound type this call also makes the internal children, which is why they can be
        // listed further down.
        internal = manager->addProperty();
        // Entered before the children are mirrored, so signals of the internal property find their
        // way from here on.
        d_ptr->m_internalToVariant[internal] = varProperty;
    }
    // For a mirrored child this stores null; createSubProperty() puts in the real internal
    // property once addProperty() has returned.
    variantToInternal()[varProperty] = internal;
    if (!internal)
        return;
    // Remembers the last child that was really mirrored, to keep the order. If the second of three
    // children has no counterpart, the third is inserted behind the first.
    QtVariantProperty* lastProperty = nullptr;
    const QList<QtProperty*> children = internal->subProperties();
    for (QtProperty* child : children)
    {
        if (QtVariantProperty* mirrored = d_ptr->createSubProperty(varProperty, lastProperty, child))
            lastProperty = mirrored;
    }
}

// Undoes initializeProperty() and createProperty(): takes the property out of the three tables and
// deletes the internal property that was made for it.
void QtVariantPropertyManager::uninitializeProperty(QtProperty* property)
{
    // A property that isn't this manager's own is left alone; the shared map may hold an entry for
    // it that belongs to another manager.
    const auto typeIt = d_ptr->m_propertyTypes.find(property);
    if (typeIt == d_ptr->m_propertyTypes.end())
        return;
    VariantToInternal& map = variantToInternal();
    const auto it = map.find(property);
    if (it != map.end())
    {
        QtProperty* internal = it.value();
        // Both entries are removed before the internal property is deleted, so signals raised by
        // the deletion no longer lead to the property that is going away.
        map.erase(it);
        if (internal)
        {
            d_ptr->m_internalToVariant.remove(internal);
            // A mirrored child doesn't own its internal property. When removeSubProperty() deletes
            // the child, the typed manager is already taking the internal one away, and deleting
            // it here would destroy it twice.
            if (!d_ptr->m_deletingChild)
                delete internal;
        }
    }
    // Comes last, since from here on propertyType() gives 0 and the property no longer counts as
    // this manager's own.
    d_ptr->m_propertyTypes.remove(property);
}

QtProperty* QtVariantPropertyManager::createProperty()
{
    // Refuses a plain addProperty(name) of the base class, which has no type to offer; a property
    // has to come through the overload that takes one.
    if (!d_ptr->m_creating)
        return nullptr;
    auto* property = new QtVariantProperty(this);
    // The entry has to exist before initializeProperty() runs, because that finds the variant
    // property by this table.
    d_ptr->m_propertyTypes.insert(property, qMakePair(property, d_ptr->m_pendingType));
    return property;
}

// The value slots differ in the parameter type alone: each wraps its value in a QVariant and
// leaves the lookup to valueChanged(). This one serves ints, enumerations and flags, as top-level
// properties and as children.
void QtVariantPropertyManager::slotValueChanged(QtProperty* property, int val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty* property, int min, int max)
{
    d_ptr->rangeChanged(property, QVariant(min), QVariant(max));
}

void QtVariantPropertyManager::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->attributeChanged(property, kSingleStep, QVariant(step));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, double val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty* property, double min, double max)
{
    // Takes the ranges of double properties and those of the children of QSizeF and QRectF
    // properties.
    d_ptr->rangeChanged(property, QVariant(min), QVariant(max));
}

void QtVariantPropertyManager::slotSingleStepChanged(QtProperty* property, double step)
{
    d_ptr->attributeChanged(property, kSingleStep, QVariant(step));
}

void QtVariantPropertyManager::slotDecimalsChanged(QtProperty* property, int prec)
{
    // Shared by the double, QPointF, QSizeF and QRectF managers; the internal property tells which
    // variant property is meant.
    d_ptr->attributeChanged(property, kDecimals, QVariant(prec));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, bool val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QString& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRegExpChanged(QtProperty* property, const QRegExp& regExp)
{
    d_ptr->attributeChanged(property, kRegExp, QVariant(regExp));
}

void QtVariantPropertyManager::slotEchoModeChanged(QtProperty* property, int mode)
{
    d_ptr->attributeChanged(property, kEchoMode, QVariant(mode));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QDate& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty* property, const QDate& min, const QDate& max)
{
    d_ptr->rangeChanged(property, QVariant(min), QVariant(max));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QTime& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QDateTime& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QKeySequence& val)
{
    // fromValue() wraps the key sequence under its own type, the same way value() does, so
    // listeners get the same kind of variant from both.
    d_ptr->valueChanged(property, QVariant::fromValue(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QChar& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QLocale& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QPoint& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QPointF& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QSize& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty* property, const QSize& min, const QSize& max)
{
    d_ptr->rangeChanged(property, QVariant(min), QVariant(max));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QSizeF& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty* property, const QSizeF& min, const QSizeF& max)
{
    d_ptr->rangeChanged(property, QVariant(min), QVariant(max));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QRect& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotConstraintChanged(QtProperty* property, const QRect& val)
{
    d_ptr->attributeChanged(property, kConstraint, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QRectF& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotConstraintChanged(QtProperty* property, const QRectF& val)
{
    d_ptr->attributeChanged(property, kConstraint, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QColor& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotEnumNamesChanged(QtProperty* property, const QStringList& names)
{
    // Reports names of enumeration properties and also of enumeration children where forwardEnum()
    // was called with names, as for fonts and size policies.
    d_ptr->attributeChanged(property, kEnumNames, QVariant(names));
}

void QtVariantPropertyManager::slotEnumIconsChanged(QtProperty* property, const QMap<int, QIcon>& icons)
{
    // Has to name QtIconMap, so that the variant carries the type declared for "enumIcons" and can
    // be handed back to setAttribute() without a conversion.
    d_ptr->attributeChanged(property, kEnumIcons, QVariant::fromValue<QtIconMap>(icons));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QSizePolicy& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QFont& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty* property, const QCursor& val)
{
    d_ptr->valueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotFlagNamesChanged(QtProperty* property, const QStringList& names)
{
    d_ptr->attributeChanged(property, kFlagNames, QVariant(names));
}

void QtVariantPropertyManager::slotReadOnlyChanged(QtProperty* property, bool readOnly)
{
    d_ptr->attributeChanged(property, kReadOnly, QVariant(readOnly));
}

void QtVariantPropertyManager::slotTextVisibleChanged(QtProperty* property, bool textVisible)
{
    d_ptr->attributeChanged(property, kTextVisible, QVariant(textVisible));
}

void QtVariantPropertyManager::slotPropertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after)
{
    // The connections need a slot on a QObject, which the private class is not, so this slot only
    // passes the call on.
    d_ptr->slotPropertyInserted(property, parent, after);
}

void QtVariantPropertyManager::slotPropertyRemoved(QtProperty* property, QtProperty* parent)
{
    d_ptr->slotPropertyRemoved(property, parent);
}

// The typed factories behind the variant editor factory. The named pointers are needed with their
// exact types to bind managers, while the table serves createEditor(), where the property type is
// known only at run time.
class QtVariantEditorFactoryPrivate
{
public:
    QtSpinBoxFactory* m_spinBoxFactory = nullptr;
    QtDoubleSpinBoxFactory* m_doubleSpinBoxFactory = nullptr;
    QtCheckBoxFactory* m_checkBoxFactory = nullptr;
    QtLineEditFactory* m_lineEditFactory = nullptr;
    QtDateEditFactory* m_dateEditFactory = nullptr;
    QtTimeEditFactory* m_timeEditFactory = nullptr;
    QtDateTimeEditFactory* m_dateTimeEditFactory = nullptr;
    QtKeySequenceEditorFactory* m_keySequenceEditorFactory = nullptr;
    QtCharEditorFactory* m_charEditorFactory = nullptr;
    QtEnumEditorFactory* m_enumEditorFactory = nullptr;
    QtCursorEditorFactory* m_cursorEditorFactory = nullptr;
    QtColorEditorFactory* m_colorEditorFactory = nullptr;
    QtFontEditorFactory* m_fontEditorFactory = nullptr;
    // Holds types that have an editor of their own. Points, sizes, rectangles, locales, size
    // policies, flags and groups are not in it; apart from the group they are edited through their
    // children.
    QMap<int, QtAbstractEditorFactoryBase*> m_typeToFactory;

    // Binds (or unbinds) every typed manager below the variant manager to its typed factories.
    void bindManagers(QtVariantPropertyManager* manager, bool bind) const;
    // A typed factory of the variant factory, the editor factory of the property type.
    template <class Factory>
    Factory* addFactory(QtVariantEditorFactory* owner, int propertyType)
    {
        // The variant factory is the QObject parent and deletes the typed factory, so the pointers
        // kept here don't own it.
        auto* factory = new Factory(owner);
        m_typeToFactory[propertyType] = factory;
        return factory;
    }
};

namespace
{
// Lets one walk over the managers serve for adding and for removing, so both cover the same pairs
// of factory and manager.
template <class Factory, class Manager>
void bindTo(Factory* factory, Manager* manager, bool bind)
{
    if (bind)
        factory->addPropertyManager(manager);
    else
        factory->removePropertyManager(manager);
}
} // namespace

void QtVariantEditorFactoryPrivate::bindManagers(QtVariantPropertyManager* manager, bool bind) const
{
    // findChildren() searches the whole tree below the variant manager, not just its direct
    // children.
    for (auto* m : manager->findChildren<QtIntPropertyManager*>())
        bindTo(m_spinBoxFactory, m, bind);
    for (auto* m : manager->findChildren<QtDoublePropertyManager*>())
        bindTo(m_doubleSpinBoxFactory, m, bind);
    for (auto* m : manager->findChildren<QtBoolPropertyManager*>())
        bindTo(m_checkBoxFactory, m, bind);
    for (auto* m : manager->findChildren<QtStringPropertyManager*>())
        bindTo(m_lineEditFactory, m, bind);
    for (auto* m : manager->findChildren<QtDatePropertyManager*>())
        bindTo(m_dateEditFactory, m, bind);
    for (auto* m : manager->findChildren<QtTimePropertyManager*>())
        bindTo(m_timeEditFactory, m, bind);
    for (auto* m : manager->findChildren<QtDateTimePropertyManager*>())
        bindTo(m_dateTimeEditFactory, m, bind);
    for (auto* m : manager->findChildren<QtKeySequencePropertyManager*>())
        bindTo(m_keySequenceEditorFactory, m, bind);
    for (auto* m : manager->findChildren<QtCharPropertyManager*>())
        bindTo(m_charEditorFactory, m, bind);
    // Only the children of a locale are bound, so the locale row itself has no editor. The same
    // holds for the other types below where nothing but a sub-manager is passed.
    for (auto* m : manager->findChildren<QtLocalePropertyManager*>())
        bindTo(m_enumEditorFactory, m->subEnumPropertyManager(), bind);
    for (auto* m : manager->findChildren<QtPointPropertyManager*>())
        bindTo(m_spinBoxFactory, m->subIntPropertyManager(), bind);
    for (auto* m : manager->findChildren<QtPointFPropertyManager*>())
        bindTo(m_doubleSpinBoxFactory, m->subDoublePropertyManager(), bind);
    for (auto* m : manager->findChildren<QtSizePropertyManager*>())
        bindTo(m_spinBoxFactory, m->subIntPropertyManager(), bind);
    for (auto* m : manager->findChildren<QtSizeFPropertyManager*>())
        bindTo(m_doubleSpinBoxFactory, m->subDoublePropertyManager(), bind);
    for (auto* m : manager->findChildren<QtRectPropertyManager*>())
        bindTo(m_spinBoxFactory, m->subIntPropertyManager(), bind);
    for (auto* m : manager->findChildren<QtRectFPropertyManager*>())
        bindTo(m_doubleSpinBoxFactory, m->subDoublePropertyManager(), bind);
    for (auto* m : manager->findChildren<QtColorPropertyManager*>())
    {
        // A color can be edited in two ways, by its own editor on its row and by spin boxes on its
        // children, so both managers are bound.
        bindTo(m_colorEditorFactory, m, bind);
        bindTo(m_spinBoxFactory, m->subIntPropertyManager(), bind);
    }
    for (auto* m : manager->findChildren<QtEnumPropertyManager*>())
        bindTo(m_enumEditorFactory, m, bind);
    for (auto* m : manager->findChildren<QtSizePolicyPropertyManager*>())
    {
        bindTo(m_spinBoxFactory, m->subIntPropertyManager(), bind);
        bindTo(m_enumEditorFactory, m->subEnumPropertyManager(), bind);
    }
    for (auto* m : manager->findChildren<QtFontPropertyManager*>())
    {
        // The font has an editor for the whole value and three kinds of children, each of which
        // needs the factory that matches its sub-manager.
        bindTo(m_fontEditorFactory, m, bind);
        bindTo(m_spinBoxFactory, m->subIntPropertyManager(), bind);
        bindTo(m_enumEditorFactory, m->subEnumPropertyManager(), bind);
        bindTo(m_checkBoxFactory, m->subBoolPropertyManager(), bind);
    }
    for (auto* m : manager->findChildren<QtCursorPropertyManager*>())
        bindTo(m_cursorEditorFactory, m, bind);
    // The flag children are bools and get check boxes, while the flag manager itself isn't bound
    // to a factory.
    for (auto* m : manager->findChildren<QtFlagPropertyManager*>())
        bindTo(m_checkBoxFactory, m->subBoolPropertyManager(), bind);
}

QtVariantEditorFactory::QtVariantEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtVariantPropertyManager>(parent), d_ptr(new QtVariantEditorFactoryPrivate())
{
    QtVariantEditorFactoryPrivate* d = d_ptr;
    // Each factory is kept twice, by type in the table and as a typed pointer. The pointers have
    // to be set before a manager is connected, since bindManagers() uses them without a test for
    // null.
    d->m_spinBoxFactory = d->addFactory<QtSpinBoxFactory>(this, QVariant::Int);
    d->m_doubleSpinBoxFactory = d->addFactory<QtDoubleSpinBoxFactory>(this, QVariant::Double);
    d->m_checkBoxFactory = d->addFactory<QtCheckBoxFactory>(this, QVariant::Bool);
    d->m_lineEditFactory = d->addFactory<QtLineEditFactory>(this, QVariant::String);
    d->m_dateEditFactory = d->addFactory<QtDateEditFactory>(this, QVariant::Date);
    d->m_timeEditFactory = d->addFactory<QtTimeEditFactory>(this, QVariant::Time);
    d->m_dateTimeEditFactory = d->addFactory<QtDateTimeEditFactory>(this, QVariant::DateTime);
    d->m_keySequenceEditorFactory = d->addFactory<QtKeySequenceEditorFactory>(this, QVariant::KeySequence);
    d->m_charEditorFactory = d->addFactory<QtCharEditorFactory>(this, QVariant::Char);
    d->m_cursorEditorFactory = d->addFactory<QtCursorEditorFactory>(this, QVariant::Cursor);
    d->m_colorEditorFactory = d->addFactory<QtColorEditorFactory>(this, QVariant::Color);
    d->m_fontEditorFactory = d->addFactory<QtFontEditorFactory>(this, QVariant::Font);
    // The key is the id registered at run time, the same one under which the variant manager files
    // its enumeration properties and their mirrored children.
    d->m_enumEditorFactory = d->addFactory<QtEnumEditorFactory>(this, QtVariantPropertyManager::enumTypeId());
}

QtVariantEditorFactory::~QtVariantEditorFactory()
{
    // Frees the tables only; the typed factories are QObject children and are deleted by the base
    // class afterwards.
    delete d_ptr;
    d_ptr = nullptr;
}

void QtVariantEditorFactory::connectPropertyManager(QtVariantPropertyManager* manager)
{
    // Binds the typed managers as well, because createEditor() hands on internal properties, and
    // those belong to the typed managers and not to the variant manager.
    d_ptr->bindManagers(manager, true);
}

void QtVariantEditorFactory::disconnectPropertyManager(QtVariantPropertyManager* manager)
{
    d_ptr->bindManagers(manager, false);
}

// Translates the request: the property type picks the typed factory, and the internal property
// takes the place of the variant one. Null means that there is no editor for this row.
QWidget* QtVariantEditorFactory::createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    // Gives 0 for a property that isn't the manager's own; no factory is filed under 0, so that
    // case ends in the null return below.
    const int type = manager->propertyType(property);
    QtAbstractEditorFactoryBase* factory = d_ptr->m_typeToFactory.value(type);
    if (!factory)
        return nullptr;
    // A missing internal property is never handed on.
    QtProperty* internal = QtVariantPropertyManager::internalProperty(property);
    if (!internal)
        return nullptr;
    // The editor works on the internal property. A spin box on the width of a size changes the int
    // in the sub-manager, whose valueChanged signal then reaches listeners as a change of the
    // mirrored variant child.
    return factory->createEditor(internal, parent);
}
