#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include "vkQt/propertyBrowser/qtPropertyManagerPrivate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
// The shared steps of the range managers' setters, over their private parts.
template <class Private, class Value>
void setRangeValue(Private* d, QtProperty* property, Value val)
{
    auto it = d->m_values.find(property);
    if (it == d->m_values.end())
        return;
    auto& data = it.value();
    if (data.val == val)
        return;
    // Lowered to the maximum first, raised to the minimum second: a NaN ends as the minimum.
    const Value bounded = qMax(data.minVal, qMin(data.maxVal, val));
    if (data.val == bounded)
        return;
    data.val = bounded;
    emit d->q_ptr->propertyChanged(property);
    emit d->q_ptr->valueChanged(property, data.val);
}

template <class Private, class Value, class Setter>
void setBound(Private* d, QtProperty* property, Value bound, Value current, Setter apply)
{
    auto it = d->m_values.find(property);
    if (it == d->m_values.end())
        return;
    auto& data = it.value();
    if (current == bound)
        return;
    const Value oldVal = data.val;
    apply(data);
    emit d->q_ptr->rangeChanged(property, data.minVal, data.maxVal);
    if (data.val != oldVal)
    {
        emit d->q_ptr->propertyChanged(property);
        emit d->q_ptr->valueChanged(property, data.val);
    }
}

template <class Private, class Value>
void setRangeBounds(Private* d, QtProperty* property, Value minVal, Value maxVal)
{
    auto it = d->m_values.find(property);
    if (it == d->m_values.end())
        return;
    const Value fromVal = qMin(minVal, maxVal);
    const Value toVal = qMax(minVal, maxVal);
    auto& data = it.value();
    if (data.minVal == fromVal && data.maxVal == toVal)
        return;
    const Value oldVal = data.val;
    data.setMinimumValue(fromVal);
    data.setMaximumValue(toVal);
    emit d->q_ptr->rangeChanged(property, data.minVal, data.maxVal);
    if (data.val != oldVal)
    {
        emit d->q_ptr->propertyChanged(property);
        emit d->q_ptr->valueChanged(property, data.val);
    }
}

template <class Map, class Getter>
auto readField(const Map& values, const QtProperty* property, Getter get) -> decltype(get(values.first()))
{
    auto it = values.constFind(property);
    if (it == values.constEnd())
        return decltype(get(values.first()))();
    return get(it.value());
}

QIcon drawCheckBoxIcon(bool value, QWidget* widget)
{
    QStyleOptionButton opt;
    opt.state |= QStyle::State_Enabled;
    opt.state |= value ? QStyle::State_On : QStyle::State_Off;
    const QStyle* style = QApplication::style();
    const int indicatorWidth = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt);
    const int indicatorHeight = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt);
    const int pixmapWidth = indicatorWidth;
    const int pixmapHeight = qMax(indicatorWidth, indicatorHeight);

    opt.rect = QRect(0, 0, indicatorWidth, indicatorHeight);
    QPixmap pixmap = QPixmap(pixmapWidth, pixmapHeight);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        if (indicatorHeight < indicatorWidth)
            painter.translate(0, (indicatorWidth - indicatorHeight) / 2);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &painter, widget);
    }
    return QIcon(pixmap);
}
} // namespace

// QtIntPropertyManager

QtIntPropertyManager::QtIntPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtIntPropertyManagerPrivate(this))
{
}

QtIntPropertyManager::~QtIntPropertyManager()
{
    clear();
    delete d_ptr;
}

int QtIntPropertyManager::value(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.val; });
}

int QtIntPropertyManager::minimum(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.minimumValue(); });
}

int QtIntPropertyManager::maximum(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.maximumValue(); });
}

int QtIntPropertyManager::singleStep(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.singleStep; });
}

bool QtIntPropertyManager::isReadOnly(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.readOnly; });
}

QString QtIntPropertyManager::valueText(const QtProperty* property) const
{
    auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    return QString::number(it.value().val);
}

void QtIntPropertyManager::setValue(QtProperty* property, int val)
{
    setRangeValue(d_ptr, property, val);
}

void QtIntPropertyManager::setMinimum(QtProperty* property, int minVal)
{
    setBound(d_ptr, property, minVal, minimum(property),
             [minVal](QtIntPropertyManagerPrivate::Data& data) { data.setMinimumValue(minVal); });
}

void QtIntPropertyManager::setMaximum(QtProperty* property, int maxVal)
{
    setBound(d_ptr, property, maxVal, maximum(property),
             [maxVal](QtIntPropertyManagerPrivate::Data& data) { data.setMaximumValue(maxVal); });
}

void QtIntPropertyManager::setRange(QtProperty* property, int minVal, int maxVal)
{
    setRangeBounds(d_ptr, property, minVal, maxVal);
}

void QtIntPropertyManager::setSingleStep(QtProperty* property, int step)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    if (step < 0)
        step = 0;
    if (it.value().singleStep == step)
        return;
    it.value().singleStep = step;
    emit singleStepChanged(property, step);
}

void QtIntPropertyManager::setReadOnly(QtProperty* property, bool readOnly)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().readOnly == readOnly)
        return;
    it.value().readOnly = readOnly;
    emit propertyChanged(property);
    emit readOnlyChanged(property, readOnly);
}

void QtIntPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QtIntPropertyManagerPrivate::Data();
}

void QtIntPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtDoublePropertyManager

QtDoublePropertyManager::QtDoublePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtDoublePropertyManagerPrivate(this))
{
}

QtDoublePropertyManager::~QtDoublePropertyManager()
{
    clear();
    delete d_ptr;
}

double QtDoublePropertyManager::value(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.val; });
}

double QtDoublePropertyManager::minimum(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.minimumValue(); });
}

double QtDoublePropertyManager::maximum(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.maximumValue(); });
}

double QtDoublePropertyManager::singleStep(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.singleStep; });
}

int QtDoublePropertyManager::decimals(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.decimals; });
}

bool QtDoublePropertyManager::isReadOnly(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.readOnly; });
}

QString QtDoublePropertyManager::valueText(const QtProperty* property) const
{
    auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    return QLocale::system().toString(it.value().val, 'f', it.value().decimals);
}

void QtDoublePropertyManager::setValue(QtProperty* property, double val)
{
    setRangeValue(d_ptr, property, val);
}

void QtDoublePropertyManager::setMinimum(QtProperty* property, double minVal)
{
    setBound(d_ptr, property, minVal, minimum(property),
             [minVal](QtDoublePropertyManagerPrivate::Data& data) { data.setMinimumValue(minVal); });
}

void QtDoublePropertyManager::setMaximum(QtProperty* property, double maxVal)
{
    setBound(d_ptr, property, maxVal, maximum(property),
             [maxVal](QtDoublePropertyManagerPrivate::Data& data) { data.setMaximumValue(maxVal); });
}

void QtDoublePropertyManager::setRange(QtProperty* property, double minVal, double maxVal)
{
    setRangeBounds(d_ptr, property, minVal, maxVal);
}

void QtDoublePropertyManager::setSingleStep(QtProperty* property, double step)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    if (step < 0)
        step = 0;
    if (it.value().singleStep == step)
        return;
    it.value().singleStep = step;
    emit singleStepChanged(property, step);
}

void QtDoublePropertyManager::setDecimals(QtProperty* property, int prec)
{
    setRecordDecimals(this, d_ptr->m_values, property, prec, [](int) {});
}

void QtDoublePropertyManager::setReadOnly(QtProperty* property, bool readOnly)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().readOnly == readOnly)
        return;
    it.value().readOnly = readOnly;
    emit propertyChanged(property);
    emit readOnlyChanged(property, readOnly);
}

void QtDoublePropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QtDoublePropertyManagerPrivate::Data();
}

void QtDoublePropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtStringPropertyManager

class QtStringPropertyManagerPrivate
{
public:
    struct Data
    {
        QString val;
        QRegExp regExp = QRegExp(QStringLiteral("*"), Qt::CaseSensitive, QRegExp::Wildcard);
        int echoMode = QLineEdit::Normal;
        bool readOnly = false;
    };

    explicit QtStringPropertyManagerPrivate(QtStringPropertyManager* q) : q_ptr(q) {}

    QtStringPropertyManager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
};

QtStringPropertyManager::QtStringPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtStringPropertyManagerPrivate(this))
{
}

QtStringPropertyManager::~QtStringPropertyManager()
{
    clear();
    delete d_ptr;
}

QString QtStringPropertyManager::value(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.val; });
}

QRegExp QtStringPropertyManager::regExp(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.regExp; });
}

int QtStringPropertyManager::echoMode(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.echoMode; });
}

bool QtStringPropertyManager::isReadOnly(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.readOnly; });
}

QString QtStringPropertyManager::valueText(const QtProperty* property) const
{
    return value(property);
}

QString QtStringPropertyManager::displayText(const QtProperty* property) const
{
    auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QString();
    QLineEdit edit;
    edit.setEchoMode(static_cast<QLineEdit::EchoMode>(it.value().echoMode));
    edit.setText(it.value().val);
    return edit.displayText();
}

void QtStringPropertyManager::setValue(QtProperty* property, const QString& val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end())
        return;
    QtStringPropertyManagerPrivate::Data& data = it.value();
    if (data.val == val)
        return;
    if (data.regExp.isValid() && !data.regExp.exactMatch(val))
        return;
    data.val = val;
    emit propertyChanged(property);
    emit valueChanged(property, data.val);
}

void QtStringPropertyManager::setRegExp(QtProperty* property, const QRegExp& regExp)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().regExp == regExp)
        return;
    it.value().regExp = regExp;
    emit regExpChanged(property, regExp);
}

void QtStringPropertyManager::setEchoMode(QtProperty* property, EchoMode echoMode)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().echoMode == echoMode)
        return;
    it.value().echoMode = echoMode;
    emit propertyChanged(property);
    emit echoModeChanged(property, echoMode);
}

void QtStringPropertyManager::setReadOnly(QtProperty* property, bool readOnly)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().readOnly == readOnly)
        return;
    it.value().readOnly = readOnly;
    emit propertyChanged(property);
    emit readOnlyChanged(property, readOnly);
}

void QtStringPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QtStringPropertyManagerPrivate::Data();
}

void QtStringPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}

// QtBoolPropertyManager

class QtBoolPropertyManagerPrivate
{
public:
    struct Data
    {
        bool val = false;
        bool textVisible = true;
    };

    explicit QtBoolPropertyManagerPrivate(QtBoolPropertyManager* q)
        : q_ptr(q), m_checkedIcon(drawCheckBoxIcon(true, nullptr)), m_uncheckedIcon(drawCheckBoxIcon(false, nullptr))
    {
    }

    QtBoolPropertyManager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
    const QIcon m_checkedIcon;
    const QIcon m_uncheckedIcon;
};

QtBoolPropertyManager::QtBoolPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtBoolPropertyManagerPrivate(this))
{
}

QtBoolPropertyManager::~QtBoolPropertyManager()
{
    clear();
    delete d_ptr;
}

bool QtBoolPropertyManager::value(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.val; });
}

bool QtBoolPropertyManager::textVisible(const QtProperty* property) const
{
    return readField(d_ptr->m_values, property, [](const auto& data) { return data.textVisible; });
}

QIcon QtBoolPropertyManager::drawCheckBox(bool value)
{
    QCheckBox box;
    return drawCheckBoxIcon(value, &box);
}

QString QtBoolPropertyManager::valueText(const QtProperty* property) const
{
    auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd() || !it.value().textVisible)
        return QString();
    return it.value().val ? tr("True") : tr("False");
}

QIcon QtBoolPropertyManager::valueIcon(const QtProperty* property) const
{
    auto it = d_ptr->m_values.constFind(property);
    if (it == d_ptr->m_values.constEnd())
        return QIcon();
    return it.value().val ? d_ptr->m_checkedIcon : d_ptr->m_uncheckedIcon;
}

void QtBoolPropertyManager::setValue(QtProperty* property, bool val)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().val == val)
        return;
    it.value().val = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtBoolPropertyManager::setTextVisible(QtProperty* property, bool textVisible)
{
    auto it = d_ptr->m_values.find(property);
    if (it == d_ptr->m_values.end() || it.value().textVisible == textVisible)
        return;
    it.value().textVisible = textVisible;
    emit propertyChanged(property);
    emit textVisibleChanged(property, textVisible);
}

void QtBoolPropertyManager::initializeProperty(QtProperty* property)
{
    d_ptr->m_values[property] = QtBoolPropertyManagerPrivate::Data();
}

void QtBoolPropertyManager::uninitializeProperty(QtProperty* property)
{
    d_ptr->m_values.remove(property);
}
