/*
 * Splits points, sizes and rectangles, in integer and floating form, into numeric sub-properties
 * and keeps the whole and its parts in step. Records live in m_values, and m_links ties a property
 * to parts held by an inner int or double manager. A change of the whole goes through setValue,
 * which stores the record, writes the parts and then signals. A change of a part enters by a slot
 * that rebuilds the whole and calls the same setValue. Storing first ends that loop, because the
 * echo of a part finds an equal value.
 */
#include "vkQt/propertyBrowser/qtCompoundPropertyManager.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"
#include "vkQt/propertyBrowser/qtPropertyManagerPrivate.h"
#include "vkQt/propertyBrowser/qtSubPropertyLinks.h"

#include <cfloat>
#include <climits>
#include <type_traits>

namespace
{
// The values serve both as link kinds and as indices into the names arrays of the point managers,
// so they must start at 0, have no gaps and keep the order of those arrays.
enum PointKind
{
    PointX,
    PointY
};

// Kinds of the four rectangle parts, in the order of the names array in
// QtRectManagerCore::initialize. The size core borrows the first two as plain indices.
enum RectKind
{
    RectX,
    RectY,
    RectWidth,
    RectHeight
};

// Format 'f' never switches to an exponent and pads with zeros, so 1.5 with 2 decimals gives
// "1.50". QString::number ignores the user's locale, so the separator is a point.
QString fixedNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace

// QtPointPropertyManager

class QtPointPropertyManagerPrivate
{
public:
    explicit QtPointPropertyManagerPrivate(QtPointPropertyManager* q) : q_ptr(q) {}

    // Rebuilds the point from its stored value and the one coordinate that changed, then hands it
    // to the public setValue, so an edit of a part raises the same signals as an edit of the
    // whole.
    void slotIntChanged(QtProperty* property, int value)
    {
        QtProperty* point = nullptr;
        // A negative kind means the sub-property has no owner in the link table, as during
        // initializeProperty, where values are set before the link is made.
        const int kind = m_links.kindOf(property, &point);
        if (kind < 0)
            return;
        // Works on a copy. Changing the record in place would make setValue see an equal value and
        // return without signalling.
        QPoint p = m_values[point];
        if (kind == PointX)
            p.setX(value);
        else
            p.setY(value);
        q_ptr->setValue(point, p);
    }

    QtPointPropertyManager* q_ptr;
    QMap<const QtProperty*, QPoint> m_values;
    QtIntPropertyManager* m_intPropertyManager = nullptr;
    // One link slot for PointX and one for PointY.
    QtSubPropertyLinks m_links{2};
};

QtPointPropertyManager::QtPointPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtPointPropertyManagerPrivate(this))
{
    // The inner manager is a QObject child of this one, so it is freed by the QObject destructor
    // and needs no delete of its own.
    d_ptr->m_intPropertyManager = new QtIntPropertyManager(this);
    // String-based connections are matched at run time, so a changed slot signature still compiles
    // and shows up just as a warning and a dead connection.
    connect(d_ptr->m_intPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotIntChanged(QtProperty*, int)));
    connect(d_ptr->m_intPropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtPointPropertyManager::~QtPointPropertyManager()
{
    // clear() must run before d_ptr goes, since uninitializeProperty works through it, and must
    // run from this destructor, since a base class destructor no longer reaches the override.
    clear();
    delete d_ptr;
}

QtIntPropertyManager* QtPointPropertyManager::subIntPropertyManager() const
{
    return d_ptr->m_intPropertyManager;
}

QPoint QtPointPropertyManager::value(const QtProperty* property) const
{
    // An unknown property gives (0, 0), which cannot be told from a real point at the origin.
    return d_ptr->m_values.value(property, QPoint());
}

QString QtPointPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    // An empty text marks a property this manager does not hold.
    if (it == d_ptr->m_values.constEnd())
        return QString();
    return QStringLiteral("(%1, %2)").arg(QString::number(it.value().x()), QString::number(it.value().y()));
}

// Ignores unknown properties and unchanged values. Listeners get one pair of signals even when
// both coordinates move, because the echoes of the parts stop at the equality test.
void QtPointPropertyManager::setValue(QtProperty* property, const QPoint& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value() == val)
        return;
    // Must precede the writes to the parts. Going from (1, 2) to (5, 7), the echo of X = 5
    // rebuilds (5, 7) and stops; with the old record still in place it would rebuild (5, 2) and
    // signal a point nobody set.
    it.value() = val;
    d_ptr->m_intPropertyManager->setValue(d_ptr->m_links.sub(PointX, property), val.x());
    d_ptr->m_intPropertyManager->setValue(d_ptr->m_links.sub(PointY, property), val.y());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

// The private class is no QObject and cannot receive signals, so this slot passes the call on.
void QtPointPropertyManager::slotIntChanged(QtProperty* property, int value)
{
    d_ptr->slotIntChanged(property, value);
}

// The signal comes from the inner manager, so the property here is a coordinate and not a point.
// Its link is dropped so that the table does not keep a dead pointer.
void QtPointPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtPointPropertyManager::initializeProperty(QtProperty* property)
{
    // The record comes first, so that the property already has a value while its parts are being
    // built.
    d_ptr->m_values[property] = QPoint(0, 0);
    QtIntPropertyManager* sub = d_ptr->m_intPropertyManager;
    // QT_TR_NOOP marks the literals for translation without translating them; the lookup itself
    // happens in tr() below.
    const char* names[] = {QT_TR_NOOP("X"), QT_TR_NOOP("Y")};
    for (int kind : {PointX, PointY})
    {
        QtProperty* subProperty = QtSubPropertyLinks::create(sub, tr(names[kind]));
        sub->setValue(subProperty, 0);
        // Linked last, so that signals raised by setting the initial value find no owner and do
        // not reach setValue.
        d_ptr->m_links.link(kind, property, subProperty);
    }
}

void QtPointPropertyManager::uninitializeProperty(QtProperty* property)
{
    // Links go before the record. In the other order a late change of a part would still find its
    // point, and m_values[point] in slotIntChanged would insert a fresh default record for it.
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

// QtPointFPropertyManager

class QtPointFPropertyManagerPrivate
{
public:
    struct Data
    {
        QPointF val;
        // Kept in the record so that valueText and the two coordinates use the same precision.
        int decimals = 2;
    };

    explicit QtPointFPropertyManagerPrivate(QtPointFPropertyManager* q) : q_ptr(q) {}

    // Same path as the integer version: copy the stored point, replace one coordinate, leave the
    // comparison and signals to setValue.
    void slotDoubleChanged(QtProperty* property, double value)
    {
        QtProperty* point = nullptr;
        const int kind = m_links.kindOf(property, &point);
        if (kind < 0)
            return;
        QPointF p = m_values[point].val;
        if (kind == PointX)
            p.setX(value);
        else
            p.setY(value);
        q_ptr->setValue(point, p);
    }

    QtPointFPropertyManager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
    QtDoublePropertyManager* m_doublePropertyManager = nullptr;
    QtSubPropertyLinks m_links{2};
};

QtPointFPropertyManager::QtPointFPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtPointFPropertyManagerPrivate(this))
{
    d_ptr->m_doublePropertyManager = new QtDoublePropertyManager(this);
    connect(d_ptr->m_doublePropertyManager, SIGNAL(valueChanged(QtProperty*, double)), this,
            SLOT(slotDoubleChanged(QtProperty*, double)));
    connect(d_ptr->m_doublePropertyManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtPointFPropertyManager::~QtPointFPropertyManager()
{
    clear();
    delete d_ptr;
}

QtDoublePropertyManager* QtPointFPropertyManager::subDoublePropertyManager() const
{
    return d_ptr->m_doublePropertyManager;
}

QPointF QtPointFPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).val;
}

int QtPointFPropertyManager::decimals(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    // 0 stands for an unknown property, though it is also a possible precision.
    return it == d_ptr->m_values.constEnd() ? 0 : it.value().decimals;
}

QString QtPointFPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    // The precision affects the text alone here: with 2 decimals the point (1.5, 2) reads "(1.50,
    // 2.00)" and the stored value stays as it is.
    const int dec = it.value().decimals;
    return QStringLiteral("(%1, %2)").arg(fixedNumber(it.value().val.x(), dec), fixedNumber(it.value().val.y(), dec));
}

void QtPointFPropertyManager::setValue(QtProperty* property, const QPointF& val)
{
    auto it = d_ptr->m_values.find(property);
    // QPointF compares with a tolerance, so a difference at the level of rounding noise counts as
    // no change and is neither stored nor signalled.
    if (it == d_ptr->m_values.end() || it.value().val == val)
        return;
    it.value().val = val;
    d_ptr->m_doublePropertyManager->setValue(d_ptr->m_links.sub(PointX, property), val.x());
    d_ptr->m_doublePropertyManager->setValue(d_ptr->m_links.sub(PointY, property), val.y());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtPointFPropertyManager::setDecimals(QtProperty* property, int prec)
{
    // The shared helper works on the record and passes the bounded precision to the lambda, which
    // hands it to both coordinates so that they do not differ from the point's text.
    setRecordDecimals(this, d_ptr->m_values, property, prec, [&](int bounded) {
        for (int kind : {PointX, PointY})
            d_ptr->m_doublePropertyManager->setDecimals(d_ptr->m_links.sub(kind, property), bounded);
    });
}

void QtPointFPropertyManager::slotDoubleChanged(QtProperty* property, double value)
{
    d_ptr->slotDoubleChanged(property, value);
}

void QtPointFPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtPointFPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QtPointFPropertyManagerPrivate::Data();
    QtDoublePropertyManager* sub = d_ptr->m_doublePropertyManager;
    const char* names[] = {QT_TR_NOOP("X"), QT_TR_NOOP("Y")};
    for (int kind : {PointX, PointY})
    {
        QtProperty* subProperty = QtSubPropertyLinks::create(sub, tr(names[kind]));
        // Reads the record stored above, hence the order: without that record decimals() would
        // return 0 instead of the default 2.
        sub->setDecimals(subProperty, decimals(property));
        sub->setValue(subProperty, 0);
        d_ptr->m_links.link(kind, property, subProperty);
    }
}

void QtPointFPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

// The shared steps of the integer and floating size managers.
template <class Manager, class Size, class SubManager, class Scalar>
class QtSizeManagerCore
{
public:
    // The records of the sizes: each dimension keeps minimum <= value <= maximum on its own.
    struct Data
    {
        Size val;
        Size minVal;
        Size maxVal;
        int decimals = 2;

        Size minimumValue() const { return minVal; }
        Size maximumValue() const { return maxVal; }
        // The new minimum wins over both other fields. With a range of 0 to 10 and a value of 5, a
        // minimum of 20 gives maximum 20 and value 20. Width and height are treated separately, so
        // one may move while the other stays.
        void setMinimumValue(const Size& newMinVal)
        {
            minVal = newMinVal;
            if (maxVal.width() < minVal.width())
                maxVal.setWidth(minVal.width());
            if (maxVal.height() < minVal.height())
                maxVal.setHeight(minVal.height());
            if (val.width() < minVal.width())
                val.setWidth(minVal.width());
            if (val.height() < minVal.height())
                val.setHeight(minVal.height());
        }
        // Mirror of setMinimumValue: the new maximum wins. With a range of 5 to 10 and a value of
        // 8, a maximum of 3 pulls both the minimum and the value down to 3.
        void setMaximumValue(const Size& newMaxVal)
        {
            maxVal = newMaxVal;
            if (minVal.width() > maxVal.width())
                minVal.setWidth(maxVal.width());
            if (minVal.height() > maxVal.height())
                minVal.setHeight(maxVal.height());
            if (val.width() > maxVal.width())
                val.setWidth(maxVal.width());
            if (val.height() > maxVal.height())
                val.setHeight(maxVal.height());
        }
    };

    explicit QtSizeManagerCore(Manager* q) : q_ptr(q) {}

    void setSubValues(QtProperty* property, const Size& val)
    {
        // RectX and RectY are used just for their values 0 and 1, the kinds under which initialize
        // links width and height.
        m_subManager->setValue(m_links.sub(RectX, property), val.width());
        m_subManager->setValue(m_links.sub(RectY, property), val.height());
    }
    // Brings the parts in line with a record that has already been changed, so echoes raised on
    // the way rebuild the size from the new value.
    void setSubRanges(QtProperty* property, const Size& minVal, const Size& maxVal, const Size& val)
    {
        QtProperty* width = m_links.sub(RectX, property);
        QtProperty* height = m_links.sub(RectY, property);
        // The range goes before the value, because the new value may lie outside the part's old
        // range: 20 does not fit a width still limited to 0 to 10.
        m_subManager->setRange(width, minVal.width(), maxVal.width());
        m_subManager->setValue(width, val.width());
        m_subManager->setRange(height, minVal.height(), maxVal.height());
        m_subManager->setValue(height, val.height());
    }
    void slotSubChanged(QtProperty* property, Scalar value)
    {
        QtProperty* sizeProperty = nullptr;
        const int kind = m_links.kindOf(property, &sizeProperty);
        if (kind < 0)
            return;
        // Copied, so that setValue can still compare the new size with the stored one.
        Size s = m_values[sizeProperty].val;
        if (kind == 0)
            s.setWidth(value);
        else
            s.setHeight(value);
        q_ptr->setValue(sizeProperty, s);
    }
    void setValue(QtProperty* property, const Size& val)
    {
        auto it = m_values.find(property);
        if (it == m_values.end() || it.value().val == val)
            return;
        // The equality test is repeated after bounding, because a request beyond the limit may end
        // at the held value: with (10, 10) held as the maximum, (20, 20) is bounded to (10, 10)
        // and raises no signal. Listeners receive the bounded size and not the requested one.
        const Size bounded = qBound(it.value().minVal, val, it.value().maxVal);
        if (it.value().val == bounded)
            return;
        it.value().val = bounded;
        setSubValues(property, bounded);
        emit q_ptr->propertyChanged(property);
        emit q_ptr->valueChanged(property, bounded);
    }
    // Applies a bound change, then signals the range and, when it moved, the value.
    template <class Apply>
    void changeBounds(QtProperty* property, Apply apply)
    {
        // The iterator is used without a test against end(), so callers must have found the
        // property first, as setMinimum, setMaximum and setRange do.
        auto it = m_values.find(property);
        const Size oldVal = it.value().val;
        apply(it.value());
        // A copy, because the slots called from here on may change m_values, and a reference into
        // the map would not be reliable after that.
        const Data data = it.value();
        // Range listeners hear first, before the parts get their new limits; value signals close
        // the sequence, and only if the bounds moved the value.
        emit q_ptr->rangeChanged(property, data.minVal, data.maxVal);
        setSubRanges(property, data.minVal, data.maxVal, data.val);
        if (data.val != oldVal)
        {
            emit q_ptr->propertyChanged(property);
            emit q_ptr->valueChanged(property, data.val);
        }
    }
    void setMinimum(QtProperty* property, const Size& minVal)
    {
        auto it = m_values.find(property);
        if (it == m_values.end() || it.value().minVal == minVal)
            return;
        // The other bound may move as well, since setMinimumValue keeps the range in order, so
        // rangeChanged reports both.
        changeBounds(property, [&](Data& data) { data.setMinimumValue(minVal); });
    }
    void setMaximum(QtProperty* property, const Size& maxVal)
    {
        auto it = m_values.find(property);
        if (it == m_values.end() || it.value().maxVal == maxVal)
            return;
        changeBounds(property, [&](Data& data) { data.setMaximumValue(maxVal); });
    }
    void setRange(QtProperty* property, const Size& minVal, const Size& maxVal)
    {
        auto it = m_values.find(property);
        if (it == m_values.end())
            return;
        // Swapped bounds are sorted for width and height separately: minimum (10, 1) with maximum
        // (5, 8) becomes (5, 1) to (10, 8).
        const Size fromSize(qMin(minVal.width(), maxVal.width()), qMin(minVal.height(), maxVal.height()));
        const Size toSize(qMax(minVal.width(), maxVal.width()), qMax(minVal.height(), maxVal.height()));
        if (it.value().minVal == fromSize && it.value().maxVal == toSize)
            return;
        changeBounds(property, [&](Data& data) {
            // Minimum first, then maximum. Moving from 0..10 with value 5 to 20..30, the first
            // step gives 20..20 with value 20 and the second opens the top to 30, leaving the
            // value at 20. Since the bounds are sorted, the second step cannot disturb the
            // minimum.
            data.setMinimumValue(fromSize);
            data.setMaximumValue(toSize);
        });
    }
    void initialize(QtProperty* property, const Size& maxVal)
    {
        Data data;
        // Set explicitly, because a default-constructed QSize or QSizeF is the invalid size (-1,
        // -1) and would start below the minimum.
        data.val = Size(0, 0);
        data.minVal = Size(0, 0);
        data.maxVal = maxVal;
        m_values[property] = data;
        const char* names[] = {QT_TRANSLATE_NOOP("QtSizePropertyManager", "Width"),
                               QT_TRANSLATE_NOOP("QtSizePropertyManager", "Height")};
        for (int kind : {0, 1})
        {
            QtProperty* subProperty = QtSubPropertyLinks::create(m_subManager, Manager::tr(names[kind]));
            // Must be resolved at compile time: setDecimals is called just for the double manager,
            // and in a plain if the call would have to compile for the integer manager too.
            if constexpr (std::is_same<SubManager, QtDoublePropertyManager>::value)
                m_subManager->setDecimals(subProperty, data.decimals);
            m_subManager->setValue(subProperty, 0);
            // The parts get just their lower limit here. The maximum stays in the record and
            // reaches them with the first change of bounds, through setSubRanges.
            m_subManager->setMinimum(subProperty, 0);
            m_links.link(kind, property, subProperty);
        }
    }

    Manager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
    SubManager* m_subManager = nullptr;
    QtSubPropertyLinks m_links{2};
};

// QtSizePropertyManager

class QtSizePropertyManagerPrivate : public QtSizeManagerCore<QtSizePropertyManager, QSize, QtIntPropertyManager, int>
{
public:
    using QtSizeManagerCore::QtSizeManagerCore;
};

QtSizePropertyManager::QtSizePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtSizePropertyManagerPrivate(this))
{
    // Assigned after the core is constructed, and needed before a first property is added, because
    // initialize creates the parts through it.
    d_ptr->m_subManager = new QtIntPropertyManager(this);
    connect(d_ptr->m_subManager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotIntChanged(QtProperty*, int)));
    connect(d_ptr->m_subManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizePropertyManager::~QtSizePropertyManager()
{
    // Runs while d_ptr and this class's overrides still exist, as uninitializeProperty needs both.
    clear();
    delete d_ptr;
}

QtIntPropertyManager* QtSizePropertyManager::subIntPropertyManager() const
{
    return d_ptr->m_subManager;
}

QSize QtSizePropertyManager::value(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    // (-1, -1) is Qt's invalid size, so an unknown property differs from a new one, whose size is
    // (0, 0).
    return it == d_ptr->m_values.constEnd() ? QSize(-1, -1) : it.value().val;
}

QSize QtSizePropertyManager::minimum(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QSize(-1, -1) : it.value().minimumValue();
}

QSize QtSizePropertyManager::maximum(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QSize(-1, -1) : it.value().maximumValue();
}

QString QtSizePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const auto& data = it.value();
    return QStringLiteral("%1 x %2").arg(QString::number(data.val.width()), QString::number(data.val.height()));
}

// This class and the floating one hold no size logic of their own: the setters pass to the core,
// which calls back through q_ptr to emit their signals.
void QtSizePropertyManager::setValue(QtProperty* property, const QSize& val)
{
    d_ptr->setValue(property, val);
}

void QtSizePropertyManager::setMinimum(QtProperty* property, const QSize& minVal)
{
    d_ptr->setMinimum(property, minVal);
}

void QtSizePropertyManager::setMaximum(QtProperty* property, const QSize& maxVal)
{
    d_ptr->setMaximum(property, maxVal);
}

void QtSizePropertyManager::setRange(QtProperty* property, const QSize& minVal, const QSize& maxVal)
{
    d_ptr->setRange(property, minVal, maxVal);
}

void QtSizePropertyManager::slotIntChanged(QtProperty* property, int value)
{
    d_ptr->slotSubChanged(property, value);
}

// Called for a width or height of the inner manager, not for the size itself.
void QtSizePropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtSizePropertyManager::initializeProperty(QtProperty* property)
{
    // The limit lets a new size grow over the whole positive int range, while the core fixes the
    // minimum at (0, 0).
    d_ptr->initialize(property, QSize(INT_MAX, INT_MAX));
}

void QtSizePropertyManager::uninitializeProperty(QtProperty* property)
{
    // Links first, for slotSubChanged reads the record with m_values[...], which would recreate
    // one that had been removed too early.
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

// QtSizeFPropertyManager

class QtSizeFPropertyManagerPrivate
    : public QtSizeManagerCore<QtSizeFPropertyManager, QSizeF, QtDoublePropertyManager, double>
{
public:
    using QtSizeManagerCore::QtSizeManagerCore;
};

QtSizeFPropertyManager::QtSizeFPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtSizeFPropertyManagerPrivate(this))
{
    d_ptr->m_subManager = new QtDoublePropertyManager(this);
    // The slot differs in name and scalar type from the integer manager's, but both end in
    // slotSubChanged of the core.
    connect(d_ptr->m_subManager, SIGNAL(valueChanged(QtProperty*, double)), this,
            SLOT(slotDoubleChanged(QtProperty*, double)));
    connect(d_ptr->m_subManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizeFPropertyManager::~QtSizeFPropertyManager()
{
    clear();
    delete d_ptr;
}

QtDoublePropertyManager* QtSizeFPropertyManager::subDoublePropertyManager() const
{
    return d_ptr->m_subManager;
}

QSizeF QtSizeFPropertyManager::value(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QSizeF(-1.0, -1.0) : it.value().val;
}

QSizeF QtSizeFPropertyManager::minimum(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QSizeF(-1.0, -1.0) : it.value().minimumValue();
}

QSizeF QtSizeFPropertyManager::maximum(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? QSizeF(-1.0, -1.0) : it.value().maximumValue();
}

QString QtSizeFPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const auto& data = it.value();
    // Both numbers use the precision in the record: 3 by 4.5 with 2 decimals reads "3.00 x 4.50".
    return QStringLiteral("%1 x %2").arg(fixedNumber(data.val.width(), data.decimals),
                                         fixedNumber(data.val.height(), data.decimals));
}

void QtSizeFPropertyManager::setValue(QtProperty* property, const QSizeF& val)
{
    d_ptr->setValue(property, val);
}

void QtSizeFPropertyManager::setMinimum(QtProperty* property, const QSizeF& minVal)
{
    d_ptr->setMinimum(property, minVal);
}

void QtSizeFPropertyManager::setMaximum(QtProperty* property, const QSizeF& maxVal)
{
    d_ptr->setMaximum(property, maxVal);
}

void QtSizeFPropertyManager::setRange(QtProperty* property, const QSizeF& minVal, const QSizeF& maxVal)
{
    d_ptr->setRange(property, minVal, maxVal);
}

void QtSizeFPropertyManager::slotDoubleChanged(QtProperty* property, double value)
{
    d_ptr->slotSubChanged(property, value);
}

void QtSizeFPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtSizeFPropertyManager::initializeProperty(QtProperty* property)
{
    // The same upper limit as a 32-bit INT_MAX, which a double holds exactly.
    d_ptr->initialize(property, QSizeF(2147483647.0, 2147483647.0));
}

void QtSizeFPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

int QtSizeFPropertyManager::decimals(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? 0 : it.value().decimals;
}

void QtSizeFPropertyManager::setDecimals(QtProperty* property, int prec)
{
    // Changes the shown precision of the size and both parts together; kinds 0 and 1 are width and
    // height as linked in initialize.
    setRecordDecimals(this, d_ptr->m_values, property, prec, [&](int bounded) {
        for (int kind : {0, 1})
            d_ptr->m_subManager->setDecimals(d_ptr->m_links.sub(kind, property), bounded);
    });
}

// The shared steps of the integer and floating rectangle managers.
template <class Manager, class Rect, class SubManager, class Scalar>
class QtRectManagerCore
{
public:
    struct Data
    {
        Rect val;
        // A null rectangle, the default, means that there is no constraint. Null means that width
        // and height are both zero, so a zero-sized constraint at any position also sets no limit.
        Rect constraint;
        int decimals = 2;
    };

    explicit QtRectManagerCore(Manager* q) : q_ptr(q) {}

    static bool isFloating() { return std::is_same<Scalar, double>::value; }
    static Scalar bound(Scalar value)
    {
        // The floating bounds are rounded to single precision.
        return isFloating() ? static_cast<Scalar>(static_cast<float>(value)) : value;
    }
    static Scalar unlimited() { return isFloating() ? static_cast<Scalar>(FLT_MAX) : static_cast<Scalar>(INT_MAX); }
    // The floating lower limit is -FLT_MAX and not FLT_MIN, which is the smallest positive normal
    // number and would shut out zero and negative positions.
    static Scalar unlimitedBelow()
    {
        return isFloating() ? static_cast<Scalar>(-FLT_MAX) : static_cast<Scalar>(INT_MIN);
    }

    // Edges count as inside for both types. QRect takes an extra argument for that which QRectF
    // lacks, hence the choice at compile time. QRect and QRectF report a null rectangle as not
    // contained, so callers must cope with one in their fitting branch.
    static bool contains(const Rect& constraint, const Rect& r)
    {
        if constexpr (std::is_same<Rect, QRect>::value)
            return constraint.contains(r, false);
        else
            return constraint.contains(r);
    }

    void setSubValues(QtProperty* property, const Rect& val)
    {
        m_subManager->setValue(m_links.sub(RectX, property), val.x());
        m_subManager->setValue(m_links.sub(RectY, property), val.y());
        m_subManager->setValue(m_links.sub(RectWidth, property), val.width());
        m_subManager->setValue(m_links.sub(RectHeight, property), val.height());
    }

    // Translates the constraint into ranges for the four parts and then rewrites their values. The
    // record must already hold the new constraint and value, because echoes of these calls go
    // through slotSubChanged.
    void setSubConstraint(QtProperty* property, const Rect& constraint, const Rect& val)
    {
        const bool isNull = constraint.isNull();
        const Scalar left = isNull ? unlimitedBelow() : bound(constraint.left());
        // Uses left + width rather than right(), because QRect::right() is left + width - 1. For a
        // constraint at 0 with width 10, X may run from 0 to 10.
        const Scalar right = isNull ? unlimited() : bound(constraint.left() + constraint.width());
        const Scalar top = isNull ? unlimitedBelow() : bound(constraint.top());
        const Scalar bottom = isNull ? unlimited() : bound(constraint.top() + constraint.height());
        const Scalar width = isNull ? unlimited() : bound(constraint.width());
        const Scalar height = isNull ? unlimited() : bound(constraint.height());
        m_subManager->setRange(m_links.sub(RectX, property), left, right);
        m_subManager->setRange(m_links.sub(RectY, property), top, bottom);
        // Sizes are limited by the constraint's full extent, wherever the rectangle lies;
        // slotSubChanged slides it when a new size does not fit at its present place.
        m_subManager->setRange(m_links.sub(RectWidth, property), 0, width);
        m_subManager->setRange(m_links.sub(RectHeight, property), 0, height);
        // Values follow once the ranges are in place, since a new position may lie outside the old
        // range.
        setSubValues(property, val);
    }

    void slotSubChanged(QtProperty* property, Scalar value)
    {
        QtProperty* rectProperty = nullptr;
        const int kind = m_links.kindOf(property, &rectProperty);
        if (kind < 0)
            return;
        // A copy of the record: r is altered freely and c stays valid while setValue changes the
        // map.
        const Data data = m_values.value(rectProperty);
        Rect r = data.val;
        const Rect& c = data.constraint;
        switch (kind)
        {
        // A move keeps the size, and setValue then cuts what sticks out. In a constraint (0, 0,
        // 10, 10), giving X = 9 to an integer rectangle of width 5 leaves a width of 1, which is
        // written back to the width part.
        case RectX: r.moveLeft(value); break;
        case RectY: r.moveTop(value); break;
        case RectWidth:
            r.setWidth(value);
            // A rectangle grown past the constraint slides back instead of being cut. In (0, 0,
            // 10, 10), a rectangle at X = 6 given width 5 would end at 11 > 10, so it moves to X =
            // 5 and keeps its width; without this step setValue would cut the width to 4.
            if (!c.isNull() && c.left() + c.width() < r.left() + value)
                r.moveRight(c.right());
            break;
        default:
            r.setHeight(value);
            // The same slide for the height, against the bottom edge.
            if (!c.isNull() && c.top() + c.height() < r.top() + value)
                r.moveBottom(c.bottom());
            break;
        }
        q_ptr->setValue(rectProperty, r);
    }

    // Fits the rectangle by cutting, unlike setConstraint, which moves it. The stored rectangle
    // may therefore be smaller than the requested one, and the signals carry the stored one.
    void setValue(QtProperty* property, const Rect& val)
    {
        auto it = m_values.find(property);
        if (it == m_values.end())
            return;
        // Negative extents are turned round before fitting: the QRectF (10, 0, -4, 2) becomes (6,
        // 0, 4, 2).
        Rect newRect = val.normalized();
        const Rect& c = it.value().constraint;
        if (!c.isNull() && !contains(c, newRect))
        {
            using Point = decltype(newRect.topLeft());
            // The overlap of both rectangles, built from corners. For QRect in (0, 0, 10, 10), the
            // request (5, 5, 10, 10) has corners (5, 5) and (14, 14), is cut at 9 and becomes 5 x
            // 5. Zero width or height passes the test below, which also lets a null rectangle
            // through when its corner lies inside.
            const Rect cut(Point(qMax(c.left(), newRect.left()), qMax(c.top(), newRect.top())),
                           Point(qMin(c.right(), newRect.right()), qMin(c.bottom(), newRect.bottom())));
            // Wholly beside the constraint: refused.
            if (cut.width() < 0 || cut.height() < 0)
                return;
            newRect = cut;
        }
        if (it.value().val == newRect)
            return;
        // Stored before the four parts are written, so their echoes rebuild this same rectangle
        // and stop at the comparison above.
        it.value().val = newRect;
        setSubValues(property, newRect);
        emit q_ptr->propertyChanged(property);
        emit q_ptr->valueChanged(property, newRect);
    }

    // Keeps as much of the current rectangle as the new limits allow: it is shrunk only where it
    // is too large and otherwise moved. A null constraint leaves the value alone and opens the
    // ranges of the parts.
    void setConstraint(QtProperty* property, const Rect& constraint)
    {
        auto it = m_values.find(property);
        if (it == m_values.end())
            return;
        const Rect newConstraint = constraint.normalized();
        if (it.value().constraint == newConstraint)
            return;
        const Rect oldVal = it.value().val;
        Rect val = oldVal;
        if (!newConstraint.isNull() && !contains(newConstraint, val))
        {
            const Rect& c = newConstraint;
            // Shrinking comes before moving, so that once one edge is aligned the opposite one
            // fits too. In (0, 0, 10, 10), the integer rectangle (5, 5, 20, 3) first becomes (5,
            // 5, 10, 3) and then moves left to (0, 5, 10, 3).
            if (val.width() > c.width())
                val.setWidth(c.width());
            if (val.height() > c.height())
                val.setHeight(c.height());
            // An empty rectangle is moved too: a new property at (0, 0) under a constraint
            // starting at (5, 5) goes to (5, 5) with its size still zero.
            if (val.left() < c.left())
                val.moveLeft(c.left());
            else if (val.right() > c.right())
                val.moveRight(c.right());
            if (val.top() < c.top())
                val.moveTop(c.top());
            else if (val.bottom() > c.bottom())
                val.moveBottom(c.bottom());
        }
        // Constraint and value are stored together before anything is signalled, so that listeners
        // and echoes do not meet a value outside its constraint.
        it.value().constraint = newConstraint;
        it.value().val = val;
        emit q_ptr->constraintChanged(property, newConstraint);
        setSubConstraint(property, newConstraint, val);
        // Read again from the map, because echoes of the range changes may have passed through
        // setValue and stored another rectangle. Comparing with the value from before the call
        // also leaves out the signals if nothing moved in the end.
        const Rect current = m_values.value(property).val;
        if (current != oldVal)
        {
            emit q_ptr->propertyChanged(property);
            emit q_ptr->valueChanged(property, current);
        }
    }

    void initialize(QtProperty* property)
    {
        const Data data;
        m_values[property] = data;
        const char* names[] = {
            QT_TRANSLATE_NOOP("QtRectPropertyManager", "X"), QT_TRANSLATE_NOOP("QtRectPropertyManager", "Y"),
            QT_TRANSLATE_NOOP("QtRectPropertyManager", "Width"), QT_TRANSLATE_NOOP("QtRectPropertyManager", "Height")};
        for (int kind : {RectX, RectY, RectWidth, RectHeight})
        {
            QtProperty* subProperty = QtSubPropertyLinks::create(m_subManager, Manager::tr(names[kind]));
            if constexpr (std::is_same<SubManager, QtDoublePropertyManager>::value)
                m_subManager->setDecimals(subProperty, data.decimals);
            m_subManager->setValue(subProperty, 0);
            // Only the extents get a lower limit; positions may be negative until a constraint
            // narrows them.
            if (kind == RectWidth || kind == RectHeight)
                m_subManager->setMinimum(subProperty, 0);
            // Linking last keeps the setup calls above from being taken for user edits.
            m_links.link(kind, property, subProperty);
        }
    }

    Manager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
    SubManager* m_subManager = nullptr;
    // One link slot for each RectKind.
    QtSubPropertyLinks m_links{4};
};

// QtRectPropertyManager

class QtRectPropertyManagerPrivate : public QtRectManagerCore<QtRectPropertyManager, QRect, QtIntPropertyManager, int>
{
public:
    using QtRectManagerCore::QtRectManagerCore;
};

QtRectPropertyManager::QtRectPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtRectPropertyManagerPrivate(this))
{
    d_ptr->m_subManager = new QtIntPropertyManager(this);
    // This slot serves all four parts; which of them changed is worked out from the links and not
    // from the connection.
    connect(d_ptr->m_subManager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotIntChanged(QtProperty*, int)));
    connect(d_ptr->m_subManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtRectPropertyManager::~QtRectPropertyManager()
{
    clear();
    delete d_ptr;
}

QtIntPropertyManager* QtRectPropertyManager::subIntPropertyManager() const
{
    return d_ptr->m_subManager;
}

QRect QtRectPropertyManager::value(const QtProperty* property) const
{
    // An unknown property gives a null rectangle, the same as a new property that has not been
    // set.
    return d_ptr->m_values.value(property).val;
}

QRect QtRectPropertyManager::constraint(const QtProperty* property) const
{
    // A null result means unconstrained as well as unknown.
    return d_ptr->m_values.value(property).constraint;
}

QString QtRectPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const auto& data = it.value();
    // The text has the form "[(1, 2), 3 x 4]", position first and then width by height.
    return QStringLiteral("[(%1, %2), %3 x %4]")
        .arg(QString::number(data.val.x()), QString::number(data.val.y()), QString::number(data.val.width()),
             QString::number(data.val.height()));
}

void QtRectPropertyManager::setValue(QtProperty* property, const QRect& val)
{
    d_ptr->setValue(property, val);
}

void QtRectPropertyManager::setConstraint(QtProperty* property, const QRect& constraint)
{
    d_ptr->setConstraint(property, constraint);
}

void QtRectPropertyManager::slotIntChanged(QtProperty* property, int value)
{
    d_ptr->slotSubChanged(property, value);
}

// Receives the single part that was destroyed, and clears its link while the rectangle's record
// stays.
void QtRectPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtRectPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->initialize(property);
}

void QtRectPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

// QtRectFPropertyManager

class QtRectFPropertyManagerPrivate
    : public QtRectManagerCore<QtRectFPropertyManager, QRectF, QtDoublePropertyManager, double>
{
public:
    using QtRectManagerCore::QtRectManagerCore;
};

QtRectFPropertyManager::QtRectFPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtRectFPropertyManagerPrivate(this))
{
    // The double manager must match the SubManager argument of the private class, since the core
    // calls its setDecimals while adding a property.
    d_ptr->m_subManager = new QtDoublePropertyManager(this);
    connect(d_ptr->m_subManager, SIGNAL(valueChanged(QtProperty*, double)), this,
            SLOT(slotDoubleChanged(QtProperty*, double)));
    connect(d_ptr->m_subManager, SIGNAL(propertyDestroyed(QtProperty*)), this,
            SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtRectFPropertyManager::~QtRectFPropertyManager()
{
    // The properties go while d_ptr is still valid; the inner manager follows later as a QObject
    // child.
    clear();
    delete d_ptr;
}

QtDoublePropertyManager* QtRectFPropertyManager::subDoublePropertyManager() const
{
    return d_ptr->m_subManager;
}

QRectF QtRectFPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).val;
}

QRectF QtRectFPropertyManager::constraint(const QtProperty* property) const
{
    return d_ptr->m_values.value(property).constraint;
}

QString QtRectFPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    const auto& data = it.value();
    return QStringLiteral("[(%1, %2), %3 x %4]")
        .arg(fixedNumber(data.val.x(), data.decimals), fixedNumber(data.val.y(), data.decimals),
             fixedNumber(data.val.width(), data.decimals), fixedNumber(data.val.height(), data.decimals));
}

// Comparison in the core uses QRectF's tolerant ==, so changes at rounding level raise no signal.
void QtRectFPropertyManager::setValue(QtProperty* property, const QRectF& val)
{
    d_ptr->setValue(property, val);
}

void QtRectFPropertyManager::setConstraint(QtProperty* property, const QRectF& constraint)
{
    d_ptr->setConstraint(property, constraint);
}

void QtRectFPropertyManager::slotDoubleChanged(QtProperty* property, double value)
{
    d_ptr->slotSubChanged(property, value);
}

void QtRectFPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->m_links.unlinkDestroyed(property);
}

void QtRectFPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->initialize(property);
}

void QtRectFPropertyManager::uninitializeProperty(QtProperty* property)
{
    // Parts are unlinked before the record is removed, so that no part points at a rectangle
    // without data.
    d_ptr->m_links.removeAll(property);
    d_ptr->m_values.remove(property);
}

int QtRectFPropertyManager::decimals(const QtProperty* property) const
{
    const auto it = d_ptr->m_values.constFind(property);
    return it == d_ptr->m_values.constEnd() ? 0 : it.value().decimals;
}

void QtRectFPropertyManager::setDecimals(QtProperty* property, int prec)
{
    // The bounded precision goes to the position and the extents alike, matching valueText, which
    // formats the four numbers with one setting.
    setRecordDecimals(this, d_ptr->m_values, property, prec, [&](int bounded) {
        for (int kind : {RectX, RectY, RectWidth, RectHeight})
            d_ptr->m_subManager->setDecimals(d_ptr->m_links.sub(kind, property), bounded);
    });
}
