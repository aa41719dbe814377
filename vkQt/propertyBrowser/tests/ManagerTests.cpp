/*
 * Tests the int, double, string and bool property managers through their setters, their getters
 * and the signals they send. ManagerLog turns signals into texts in emission order, and intState()
 * and doubleState() put a property's settings into one string, so a test compares whole strings
 * and lists. The int and double tests run tables of cases, each on a manager of its own, and check
 * state and signals after the calls. Where a value changes, propertyChanged comes before
 * valueChanged, and a range change is announced before the value it forces. The last test hands
 * the managers a property they don't own.
 */
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>

#include <cmath>
#include <limits>

namespace
{
// Every signal of a value manager as one text, in emission order.
struct ManagerLog
{
    // Receiver of the connections. They end when it is destroyed, so the lambdas, which capture
    // this, can't run on a dead log.
    QObject context;
    QStringList entries;

    void add(const QString& entry) { entries << entry; }
    void watchBase(QtAbstractPropertyManager* m)
    {
        // propertyChanged carries no value, so it is logged as a bare word whose place among the
        // other entries shows when it was sent.
        QObject::connect(m, &QtAbstractPropertyManager::propertyChanged, &context,
                         [this](QtProperty*) { add("changed"); });
    }
    explicit ManagerLog(QtIntPropertyManager* m)
    {
        watchBase(m);
        QObject::connect(m, &QtIntPropertyManager::valueChanged, &context,
                         [this](QtProperty*, int v) { add(QStringLiteral("value %1").arg(v)); });
        QObject::connect(m, &QtIntPropertyManager::rangeChanged, &context,
                         [this](QtProperty*, int a, int b) { add(QStringLiteral("range %1 %2").arg(a).arg(b)); });
        QObject::connect(m, &QtIntPropertyManager::singleStepChanged, &context,
                         [this](QtProperty*, int s) { add(QStringLiteral("step %1").arg(s)); });
        // A bool is converted to a number by arg(), so true reads as "readOnly 1".
        QObject::connect(m, &QtIntPropertyManager::readOnlyChanged, &context,
                         [this](QtProperty*, bool r) { add(QStringLiteral("readOnly %1").arg(r)); });
    }
    explicit ManagerLog(QtDoublePropertyManager* m)
    {
        watchBase(m);
        QObject::connect(m, &QtDoublePropertyManager::valueChanged, &context,
                         [this](QtProperty*, double v) { add(QStringLiteral("value %1").arg(v)); });
        // Numbers use arg()'s default format with six significant digits: the default minimum
        // appears as -2.14748e+09 in a range entry.
        QObject::connect(m, &QtDoublePropertyManager::rangeChanged, &context,
                         [this](QtProperty*, double a, double b) { add(QStringLiteral("range %1 %2").arg(a).arg(b)); });
        QObject::connect(m, &QtDoublePropertyManager::singleStepChanged, &context,
                         [this](QtProperty*, double s) { add(QStringLiteral("step %1").arg(s)); });
        QObject::connect(m, &QtDoublePropertyManager::decimalsChanged, &context,
                         [this](QtProperty*, int d) { add(QStringLiteral("decimals %1").arg(d)); });
        QObject::connect(m, &QtDoublePropertyManager::readOnlyChanged, &context,
                         [this](QtProperty*, bool r) { add(QStringLiteral("readOnly %1").arg(r)); });
    }
    explicit ManagerLog(QtStringPropertyManager* m)
    {
        watchBase(m);
        QObject::connect(m, &QtStringPropertyManager::valueChanged, &context,
                         [this](QtProperty*, const QString& v) { add(QStringLiteral("value ") + v); });
        QObject::connect(m, &QtStringPropertyManager::regExpChanged, &context,
                         [this](QtProperty*, const QRegExp& r) { add(QStringLiteral("regExp ") + r.pattern()); });
        // The mode is an int here, so QLineEdit::Password is logged as "echo 2".
        QObject::connect(m, &QtStringPropertyManager::echoModeChanged, &context,
                         [this](QtProperty*, int e) { add(QStringLiteral("echo %1").arg(e)); });
        QObject::connect(m, &QtStringPropertyManager::readOnlyChanged, &context,
                         [this](QtProperty*, bool r) { add(QStringLiteral("readOnly %1").arg(r)); });
    }
    explicit ManagerLog(QtBoolPropertyManager* m)
    {
        watchBase(m);
        QObject::connect(m, &QtBoolPropertyManager::valueChanged, &context,
                         [this](QtProperty*, bool v) { add(QStringLiteral("value %1").arg(v)); });
        QObject::connect(m, &QtBoolPropertyManager::textVisibleChanged, &context,
                         [this](QtProperty*, bool t) { add(QStringLiteral("textVisible %1").arg(t)); });
    }
};

// Gives value, minimum..maximum, step and read-only flag. After setRange(p, 10, 5) on a new
// property the result is "5 5..10 step 1 ro 0".
QString intState(const QtIntPropertyManager& m, QtProperty* p)
{
    return QStringLiteral("%1 %2..%3 step %4 ro %5")
        .arg(m.value(p))
        .arg(m.minimum(p))
        .arg(m.maximum(p))
        .arg(m.singleStep(p))
        .arg(m.isReadOnly(p));
}

// The limits use fixed notation with one decimal, so that a default limit reads -2147483647.0 and
// not in exponent form; value and step keep the short default format, so 3.0 reads "3".
QString doubleState(const QtDoublePropertyManager& m, QtProperty* p)
{
    return QStringLiteral("%1 %2..%3 step %4 dec %5 ro %6")
        .arg(m.value(p))
        .arg(m.minimum(p), 0, 'f', 1)
        .arg(m.maximum(p), 0, 'f', 1)
        .arg(m.singleStep(p))
        .arg(m.decimals(p))
        .arg(m.isReadOnly(p));
}

TEST(IntManager, SettersClampAndSignalInOrder)
{
    // One row of the table: the calls to make, the state they must leave and the signals they must
    // send, in order. The name is printed when a check fails.
    struct Case
    {
        const char* what;
        std::function<void(QtIntPropertyManager&, QtProperty*)> act;
        QString state;
        QStringList emitted;
    };
    // Rules behind the expected lists: a reversed range is swapped, a limit beyond the other drags
    // it along, a value outside the range moves to the nearest limit, and a negative step becomes
    // 0. Range and step changes send their own signal; propertyChanged joins in when the value
    // moves.
    const QList<Case> cases = {
        {"defaults", [](QtIntPropertyManager&, QtProperty*) {}, "0 -2147483647..2147483647 step 1 ro 0", {}},
        {"reversed range",
         [](QtIntPropertyManager& m, QtProperty* p) { m.setRange(p, 10, 5); },
         "5 5..10 step 1 ro 0",
         {"range 5 10", "changed", "value 5"}},
        {"same range",
         [](QtIntPropertyManager& m, QtProperty* p) {
             m.setRange(p, 5, 10);
             // Once swapped, 10 and 5 give the range already set, so this call adds no entry.
             m.setRange(p, 10, 5);
         },
         "5 5..10 step 1 ro 0",
         {"range 5 10", "changed", "value 5"}},
        {"range around the value",
         [](QtIntPropertyManager& m, QtProperty* p) { m.setRange(p, -5, 5); },
         "0 -5..5 step 1 ro 0",
         {"range -5 5"}},
        {"minimum above the maximum",
         [](QtIntPropertyManager& m, QtProperty* p) {
             m.setMaximum(p, 20);
             // 30 lies above the maximum of 20 and raises it to 30 as well; the value 0 then has
             // to follow to 30.
             m.setMinimum(p, 30);
         },
         "30 30..30 step 1 ro 0",
         {"range -2147483647 20", "range 30 30", "changed", "value 30"}},
        {"maximum below the minimum",
         [](QtIntPropertyManager& m, QtProperty* p) {
             m.setMinimum(p, -20);
             m.setMaximum(p, -30);
         },
         "-30 -30..-30 step 1 ro 0",
         {"range -20 2147483647", "range -30 -30", "changed", "value -30"}},
        {"same minimum",
         [](QtIntPropertyManager& m, QtProperty* p) { m.setMinimum(p, -2147483647); },
         "0 -2147483647..2147483647 step 1 ro 0",
         {}},
        {"value above the maximum",
         [](QtIntPropertyManager& m, QtProperty* p) {
             m.setMaximum(p, 50);
             m.setValue(p, 100);
             // 100 is clamped to 50 again, which equals the current value, so no further signal is
             // sent.
             m.setValue(p, 100);
         },
         "50 -2147483647..50 step 1 ro 0",
         {"range -2147483647 50", "changed", "value 50"}},
        {"same value",
         [](QtIntPropertyManager& m, QtProperty* p) { m.setValue(p, 0); },
         "0 -2147483647..2147483647 step 1 ro 0",
         {}},
        {"negative step",
         [](QtIntPropertyManager& m, QtProperty* p) { m.setSingleStep(p, -3); },
         "0 -2147483647..2147483647 step 0 ro 0",
         {"step 0"}},
        {"read-only",
         [](QtIntPropertyManager& m, QtProperty* p) {
             m.setReadOnly(p, true);
             m.setReadOnly(p, true);
         },
         "0 -2147483647..2147483647 step 1 ro 1",
         {"changed", "readOnly 1"}},
        {"initialized again",
         [](QtIntPropertyManager& m, QtProperty* p) {
             // Range, value and step are moved off their defaults first. The state then shows that
             // initializeProperty() restores them, and it does so without a signal, as no entry
             // follows "step 2".
             m.setRange(p, 1, 3);
             m.setSingleStep(p, 2);
             // The using-declaration gives initializeProperty() public access in Access. The
             // pointer taken through it still belongs to the base class, so it can be called on m,
             // which is no Access object.
             struct Access : QtIntPropertyManager
             {
                 using QtIntPropertyManager::initializeProperty;
             };
             (m.*(&Access::initializeProperty))(p);
         },
         "0 -2147483647..2147483647 step 1 ro 0",
         {"range 1 3", "changed", "value 1", "step 2"}},
    };
    for (const Case& c : cases)
    {
        QtIntPropertyManager manager;
        QtProperty* property = manager.addProperty("i");
        // Connected after addProperty(), so signals from creating the property don't get into the
        // list.
        ManagerLog log(&manager);
        c.act(manager, property);
        EXPECT_EQ(intState(manager, property), c.state) << c.what;
        EXPECT_EQ(log.entries, c.emitted) << c.what;
    }
    QtIntPropertyManager manager;
    QtProperty* property = manager.addProperty("i");
    manager.setValue(property, -42);
    EXPECT_EQ(property->valueText(), QStringLiteral("-42"));
}

TEST(DoubleManager, SettersClampRoundAndSignal)
{
    struct Case
    {
        const char* what;
        std::function<void(QtDoublePropertyManager&, QtProperty*)> act;
        QString state;
        QStringList emitted;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Decimals are held to 0..13, so 20 becomes 13 and -1 becomes 0. Both cases expect
    // decimalsChanged alone, without propertyChanged.
    const QList<Case> cases = {
        {"defaults",
         [](QtDoublePropertyManager&, QtProperty*) {},
         "0 -2147483647.0..2147483647.0 step 1 dec 2 ro 0",
         {}},
        {"reversed range",
         [](QtDoublePropertyManager& m, QtProperty* p) { m.setRange(p, 10.5, 5.5); },
         "5.5 5.5..10.5 step 1 dec 2 ro 0",
         {"range 5.5 10.5", "changed", "value 5.5"}},
        {"minimum above the maximum",
         [](QtDoublePropertyManager& m, QtProperty* p) {
             m.setMaximum(p, 2.0);
             // Raises the maximum from 2 to 3, and the value follows. The first range entry shows
             // the default minimum in exponent form, while the state string uses fixed notation.
             m.setMinimum(p, 3.0);
         },
         "3 3.0..3.0 step 1 dec 2 ro 0",
         {"range -2.14748e+09 2", "range 3 3", "changed", "value 3"}},
        {"value above the maximum",
         [](QtDoublePropertyManager& m, QtProperty* p) {
             m.setRange(p, -1, 50);
             m.setValue(p, 100);
             m.setValue(p, 100);
         },
         "50 -1.0..50.0 step 1 dec 2 ro 0",
         {"range -1 50", "changed", "value 50"}},
        {"not a number",
         [nan](QtDoublePropertyManager& m, QtProperty* p) {
             m.setRange(p, -1, 50);
             // NaN compares false with both limits, so plain tests for below and above don't catch
             // it. The expected result is the minimum: the value goes from 0 to -1, with the usual
             // signals.
             m.setValue(p, nan);
         },
         "-1 -1.0..50.0 step 1 dec 2 ro 0",
         {"range -1 50", "changed", "value -1"}},
        {"negative step",
         [](QtDoublePropertyManager& m, QtProperty* p) { m.setSingleStep(p, -0.5); },
         "0 -2147483647.0..2147483647.0 step 0 dec 2 ro 0",
         {"step 0"}},
        {"too many decimals",
         [](QtDoublePropertyManager& m, QtProperty* p) { m.setDecimals(p, 20); },
         "0 -2147483647.0..2147483647.0 step 1 dec 13 ro 0",
         {"decimals 13"}},
        {"negative decimals",
         [](QtDoublePropertyManager& m, QtProperty* p) { m.setDecimals(p, -1); },
         "0 -2147483647.0..2147483647.0 step 1 dec 0 ro 0",
         {"decimals 0"}},
        {"read-only",
         [](QtDoublePropertyManager& m, QtProperty* p) { m.setReadOnly(p, true); },
         "0 -2147483647.0..2147483647.0 step 1 dec 2 ro 1",
         {"changed", "readOnly 1"}},
    };
    for (const Case& c : cases)
    {
        QtDoublePropertyManager manager;
        QtProperty* property = manager.addProperty("d");
        ManagerLog log(&manager);
        c.act(manager, property);
        EXPECT_EQ(doubleState(manager, property), c.state) << c.what;
        EXPECT_EQ(log.entries, c.emitted) << c.what;
    }

    // The text follows the decimals; the value is not rounded.
    QtDoublePropertyManager manager;
    QtProperty* property = manager.addProperty("d");
    manager.setValue(property, 1.5);
    manager.setDecimals(property, 3);
    // Both sides go through the system locale, whose decimal separator may be a comma, so no fixed
    // text is expected.
    EXPECT_EQ(property->valueText(), QLocale::system().toString(1.5, 'f', 3));
    manager.setDecimals(property, 0);
    EXPECT_EQ(manager.value(property), 1.5);
    EXPECT_EQ(property->valueText(), QLocale::system().toString(1.5, 'f', 0));
}

TEST(StringManager, ExpressionsEchoModesAndTexts)
{
    QtStringPropertyManager manager;
    QtProperty* property = manager.addProperty("s");
    EXPECT_TRUE(manager.value(property).isNull());
    // As a wildcard, "*" matches every text, so a new property accepts whatever is set.
    EXPECT_EQ(manager.regExp(property).pattern(), QStringLiteral("*"));
    EXPECT_EQ(manager.regExp(property).patternSyntax(), QRegExp::Wildcard);
    EXPECT_EQ(manager.echoMode(property), 0);
    EXPECT_FALSE(manager.isReadOnly(property));

    ManagerLog log(&manager);
    manager.setValue(property, "abc");
    // A new expression isn't applied to the stored text: "abc" stays although it has no digits.
    manager.setRegExp(property, QRegExp("[0-9]*", Qt::CaseSensitive, QRegExp::RegExp));
    manager.setRegExp(property, QRegExp("[0-9]*", Qt::CaseSensitive, QRegExp::RegExp));
    EXPECT_EQ(manager.value(property), QStringLiteral("abc"));
    // The whole text has to match. "12a" has a letter after the digits, so the old value stays and
    // nothing is logged.
    manager.setValue(property, "12a");
    EXPECT_EQ(manager.value(property), QStringLiteral("abc"));
    manager.setValue(property, "123");
    EXPECT_EQ(property->valueText(), QStringLiteral("123"));
    EXPECT_EQ(log.entries, (QStringList{"changed", "value abc", "regExp [0-9]*", "changed", "value 123"}));

    // An invalid expression accepts every text.
    manager.setRegExp(property, QRegExp("(", Qt::CaseSensitive, QRegExp::RegExp));
    manager.setValue(property, "free text");
    EXPECT_EQ(manager.value(property), QStringLiteral("free text"));

    log.entries.clear();
    manager.setEchoMode(property, QLineEdit::Password);
    manager.setReadOnly(property, true);
    EXPECT_EQ(log.entries, (QStringList{"changed", "echo 2", "changed", "readOnly 1"}));
    // valueText() keeps the plain text, while displayText() hides it behind one repeated character
    // per letter, nine for "free text".
    EXPECT_EQ(property->valueText(), QStringLiteral("free text"));
    const QString masked = property->displayText();
    EXPECT_EQ(masked.length(), QStringLiteral("free text").length());
    EXPECT_NE(masked, QStringLiteral("free text"));
    EXPECT_EQ(masked, QString(masked.length(), masked.at(0)));
}

TEST(BoolManager, TextsIconsAndSignals)
{
    QtBoolPropertyManager manager;
    QtProperty* property = manager.addProperty("b");
    EXPECT_FALSE(manager.value(property));
    EXPECT_TRUE(manager.textVisible(property));
    EXPECT_EQ(property->valueText(), QStringLiteral("False"));
    // Rendered to an image because icons can't be compared directly, while QImage compares pixels.
    const QImage unchecked = property->valueIcon().pixmap(64, 64).toImage();

    ManagerLog log(&manager);
    manager.setValue(property, true);
    manager.setValue(property, true);
    EXPECT_EQ(property->valueText(), QStringLiteral("True"));
    const QImage checked = property->valueIcon().pixmap(64, 64).toImage();
    EXPECT_FALSE(checked.isNull());
    EXPECT_NE(checked, unchecked);

    manager.setTextVisible(property, false);
    EXPECT_TRUE(property->valueText().isEmpty());
    // Hiding the text leaves the box: the icon must still be the checked one.
    EXPECT_EQ(property->valueIcon().pixmap(64, 64).toImage(), checked);
    EXPECT_EQ(log.entries, (QStringList{"changed", "value 1", "changed", "textVisible 0"}));
}

TEST(BoolManager, CheckBoxIconsHaveTheIndicatorSize)
{
    const QStyle* style = QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight);
    const QIcon on = QtBoolPropertyManager::drawCheckBox(true);
    const QIcon off = QtBoolPropertyManager::drawCheckBox(false);
    ASSERT_EQ(on.availableSizes().count(), 1);
    // The height is the larger of the two metrics: an indicator 16 wide and 13 high gives 16 by
    // 16, one 13 wide and 16 high gives 13 by 16.
    EXPECT_EQ(on.availableSizes().first(), QSize(w, qMax(w, h)));
    EXPECT_EQ(off.availableSizes().first(), QSize(w, qMax(w, h)));
    EXPECT_NE(on.pixmap(on.availableSizes().first()).toImage(), off.pixmap(off.availableSizes().first()).toImage());
}

// A property of another manager, or none, changes nothing and reads the type's default.
TEST(ValueManagers, ForeignPropertiesAreIgnored)
{
    PropertyBrowserTest::CNameManager other;
    QtProperty* foreign = other.addProperty("f");
    QtIntPropertyManager ints;
    QtDoublePropertyManager doubles;
    QtStringPropertyManager strings;
    QtBoolPropertyManager bools;
    ManagerLog intLog(&ints);
    ManagerLog doubleLog(&doubles);
    ManagerLog stringLog(&strings);
    ManagerLog boolLog(&bools);
    // The cast gives both list entries one type, which the range-based loop needs to deduce the
    // list.
    for (QtProperty* property : {foreign, static_cast<QtProperty*>(nullptr)})
    {
        ints.setValue(property, 3);
        ints.setRange(property, 1, 2);
        ints.setMinimum(property, 1);
        ints.setMaximum(property, 1);
        ints.setSingleStep(property, 4);
        ints.setReadOnly(property, true);
        doubles.setValue(property, 3);
        doubles.setRange(property, 1, 2);
        doubles.setMinimum(property, 1);
        doubles.setMaximum(property, 1);
        doubles.setSingleStep(property, 4);
        doubles.setDecimals(property, 4);
        doubles.setReadOnly(property, true);
        strings.setValue(property, "x");
        strings.setRegExp(property, QRegExp("x"));
        strings.setEchoMode(property, QLineEdit::Password);
        strings.setReadOnly(property, true);
        bools.setValue(property, true);
        bools.setTextVisible(property, false);

        // These are the zeros of the bare types, not the defaults of a new property, which has the
        // full range, a step of 1 and, for doubles, two decimals.
        EXPECT_EQ(intState(ints, property), QStringLiteral("0 0..0 step 0 ro 0"));
        EXPECT_EQ(doubleState(doubles, property), QStringLiteral("0 0.0..0.0 step 0 dec 0 ro 0"));
        EXPECT_TRUE(strings.value(property).isEmpty());
        EXPECT_TRUE(strings.regExp(property).pattern().isEmpty());
        EXPECT_EQ(strings.echoMode(property), 0);
        EXPECT_FALSE(bools.value(property));
        // False here, while a property of this manager starts with its text visible.
        EXPECT_FALSE(bools.textVisible(property));
    }
    EXPECT_EQ(foreign->valueText(), QStringLiteral("f"));
    // The logs have been collecting over both passes, so one check at the end covers the foreign
    // property and the null pointer.
    EXPECT_TRUE(intLog.entries.isEmpty());
    EXPECT_TRUE(doubleLog.entries.isEmpty());
    EXPECT_TRUE(stringLog.entries.isEmpty());
    EXPECT_TRUE(boolLog.entries.isEmpty());
}
} // namespace
