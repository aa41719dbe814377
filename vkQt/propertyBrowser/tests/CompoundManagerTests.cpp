/*
 * Checks the managers whose point, size and rectangle values are split into number sub-properties,
 * held by an inner integer or floating manager. A change may enter through the compound value or
 * through one sub-property, and both ends plus the signal trace must agree afterwards. Size and
 * rectangle rules run from tables: a case performs an action, then its printed state and emitted
 * signals are compared. In an action, log.take() drops the signals of the setup, so the expected
 * list starts after it; cases without it list the setup's signals too.
 */
#include "managerChecks.h"
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtCompoundPropertyManager.h"

#include <functional>

using PropertyBrowserTest::intSubs;
using PropertyBrowserTest::SignalTrace;
using PropertyBrowserTest::splitSubProperties;

namespace
{
// Prints the sub-properties in order as name=value [minimum..maximum] dec decimals. Bounds use 17
// significant digits, enough to tell two different doubles apart, so a bound rounded through float
// shows up in the text.
QString doubleSubs(QtDoublePropertyManager* m, QtProperty* p)
{
    QStringList parts;
    for (QtProperty* sub : p->subProperties())
        parts << QStringLiteral("%1=%2 [%3..%4] dec %5")
                     .arg(sub->propertyName())
                     .arg(m->value(sub))
                     .arg(m->minimum(sub), 0, 'g', 17)
                     .arg(m->maximum(sub), 0, 'g', 17)
                     .arg(m->decimals(sub));
    return parts.join(' ');
}

TEST(PointManagers, SubPropertiesFollowTheValueBothWays)
{
    QtPointPropertyManager points;
    QtProperty* point = points.addProperty("p");
    EXPECT_EQ(point->valueText(), QStringLiteral("(0, 0)"));
    // The default range is symmetric about zero, so its lower bound is one above the smallest int.
    // A rectangle whose constraint was set and then cleared prints the smallest int instead.
    EXPECT_EQ(intSubs(points.subIntPropertyManager(), point),
              QStringLiteral("X=0 [-2147483647..2147483647] Y=0 [-2147483647..2147483647]"));
    SignalTrace log;
    log.onChanged(&points).on(&points, &QtPointPropertyManager::valueChanged, "value");
    points.subIntPropertyManager()->setValue(point->subProperties().at(0), 7);
    EXPECT_EQ(points.value(point), QPoint(7, 0));
    EXPECT_EQ(log.take(), QStringList({"p changed", "p value (7, 0)"}));
    points.setValue(point, QPoint(3, -4));
    points.setValue(point, QPoint(3, -4));
    EXPECT_EQ(point->valueText(), QStringLiteral("(3, -4)"));
    EXPECT_EQ(intSubs(points.subIntPropertyManager(), point),
              QStringLiteral("X=3 [-2147483647..2147483647] Y=-4 [-2147483647..2147483647]"));
    EXPECT_EQ(log.take(), QStringList({"p changed", "p value (3, -4)"}));

    QtPointFPropertyManager pointFs;
    QtProperty* pointF = pointFs.addProperty("f");
    EXPECT_EQ(pointF->valueText(), QStringLiteral("(0.00, 0.00)"));
    log.onChanged(&pointFs)
        .on(&pointFs, &QtPointFPropertyManager::valueChanged, "value")
        .on(&pointFs, &QtPointFPropertyManager::decimalsChanged, "decimals");
    pointFs.setValue(pointF, QPointF(0.0, 1.0));
    log.take();
    // For a point, the step from 0 to 1e-13 counts as equal and is dropped. The same step on a
    // size is reported, see FloatingSizeDecimalsAndEquality.
    pointFs.setValue(pointF, QPointF(1e-13, 1.0));
    EXPECT_TRUE(log.take().isEmpty());
    pointFs.setValue(pointF, QPointF(1.5, 2));
    EXPECT_EQ(pointF->valueText(), QStringLiteral("(1.50, 2.00)"));
    log.take();
    // Decimals are held within 0 to 13: 20 becomes 13, the repeat changes nothing and -2 becomes
    // 0, which leaves two signals for three calls.
    pointFs.setDecimals(pointF, 20);
    EXPECT_EQ(pointFs.decimals(pointF), 13);
    pointFs.setDecimals(pointF, 20);
    pointFs.setDecimals(pointF, -2);
    EXPECT_EQ(pointFs.decimals(pointF), 0);
    EXPECT_EQ(log.take(), QStringList({"f decimals 13", "f decimals 0"}));
    for (QtProperty* sub : pointF->subProperties())
        EXPECT_EQ(pointFs.subDoublePropertyManager()->decimals(sub), 0);
    // The text follows the decimals: 1.5 printed with none reads 2.
    EXPECT_EQ(pointF->valueText(), QStringLiteral("(2, 2)"));
}

TEST(SizeManagers, RangesClampPerDimensionWithTheSignalsInOrder)
{
    using Act = std::function<void(QtSizePropertyManager&, QtProperty*, SignalTrace&)>;
    struct Case
    {
        const char* what;
        Act act;
        QString state;
        QStringList emitted;
    };
    const QString unlimited = QStringLiteral("[0..2147483647]");
    const QList<Case> cases = {
        {"defaults",
         [](QtSizePropertyManager&, QtProperty*, SignalTrace&) {},
         "0 x 0 in 0 x 0..2147483647 x 2147483647: Width=0 " + unlimited + " Height=0 " + unlimited,
         {}},
        {"value above the maximum",
         [](QtSizePropertyManager& m, QtProperty* p, SignalTrace& log) {
             // With this maximum, 100 x 100 is cut to 50 x 100, as only the width is too large.
             // The second value, 60 x 100, is cut to the same size and emits nothing.
             m.setMaximum(p, QSize(50, 200));
             log.take();
             m.setValue(p, QSize(100, 100));
             m.setValue(p, QSize(60, 100));
         },
         "50 x 100 in 0 x 0..50 x 200: Width=50 [0..50] Height=100 [0..200]",
         {"s changed", "s value 50 x 100"}},
        {"minimum raises the value",
         [](QtSizePropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setValue(p, QSize(10, 40));
             log.take();
             // The width 10 is below its new minimum and rises to 20, while the height 40 stays.
             // The range signal comes before the value signals.
             m.setMinimum(p, QSize(20, 30));
         },
         "20 x 40 in 20 x 30..2147483647 x 2147483647: Width=20 [20..2147483647] Height=40 [30..2147483647]",
         {"s range 20 x 30 2147483647 x 2147483647", "s changed", "s value 20 x 40"}},
        {"range ordered per dimension",
         [](QtSizePropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setValue(p, QSize(20, 20));
             log.take();
             // Each dimension is put in order by itself: widths 10 and 5 swap to 5..10, heights 1
             // and 8 stay. The value 20 x 20 drops to 10 x 8. The second call names the same range
             // the right way round, so it is silent.
             m.setRange(p, QSize(10, 1), QSize(5, 8));
             m.setRange(p, QSize(5, 1), QSize(10, 8));
         },
         "10 x 8 in 5 x 1..10 x 8: Width=10 [5..10] Height=8 [1..8]",
         {"s range 5 x 1 10 x 8", "s changed", "s value 10 x 8"}},
        {"maximum below the minimum",
         [](QtSizePropertyManager& m, QtProperty* p, SignalTrace&) {
             m.setMinimum(p, QSize(30, 30));
             // A maximum below the minimum pulls the minimum down with it: width 20 under 30 gives
             // 20..20, while height 40 leaves 30..40.
             m.setMaximum(p, QSize(20, 40));
         },
         "20 x 30 in 20 x 30..20 x 40: Width=20 [20..20] Height=30 [30..40]",
         {"s range 30 x 30 2147483647 x 2147483647", "s changed", "s value 30 x 30", "s range 20 x 30 20 x 40",
          "s changed", "s value 20 x 30"}},
        {"a sub-property edited",
         [](QtSizePropertyManager& m, QtProperty* p, SignalTrace&) {
             m.setMaximum(p, QSize(50, 50));
             // Height 70 is held to the maximum of 50, and the compound value and the sub-property
             // both end on the clamped number.
             m.subIntPropertyManager()->setValue(p->subProperties().at(1), 70);
         },
         "0 x 50 in 0 x 0..50 x 50: Width=0 [0..50] Height=50 [0..50]",
         {"s range 0 x 0 50 x 50", "s changed", "s value 0 x 50"}},
    };
    // The first lambda connects this manager's extra signal to the trace; the second prints value,
    // range and sub-properties in one line to compare with the expected state.
    PropertyBrowserTest::runTracedCases<QtSizePropertyManager>(
        cases, "s",
        [](QtSizePropertyManager& manager, SignalTrace& log) {
            log.on(&manager, &QtSizePropertyManager::rangeChanged, "range");
        },
        [](QtSizePropertyManager& manager, QtProperty* property) {
            return QStringLiteral("%1 in %2..%3: %4")
                .arg(property->valueText(), PropertyBrowserTest::argText(manager.minimum(property)),
                     PropertyBrowserTest::argText(manager.maximum(property)),
                     intSubs(manager.subIntPropertyManager(), property));
        });
}

TEST(SizeManagers, FloatingSizeDecimalsAndEquality)
{
    QtSizeFPropertyManager manager;
    QtProperty* property = manager.addProperty("f");
    EXPECT_EQ(property->valueText(), QStringLiteral("0.00 x 0.00"));
    EXPECT_EQ(manager.maximum(property), QSizeF(2147483647.0, 2147483647.0));
    EXPECT_EQ(doubleSubs(manager.subDoublePropertyManager(), property),
              QStringLiteral("Width=0 [0..2147483647] dec 2 Height=0 [0..2147483647] dec 2"));
    manager.setValue(property, QSizeF(0.0, 1.0));
    SignalTrace log;
    log.onChanged(&manager)
        .on(&manager, &QtSizeFPropertyManager::valueChanged, "value")
        .on(&manager, &QtSizeFPropertyManager::decimalsChanged, "decimals");
    manager.setValue(property, QSizeF(1e-13, 1.0));
    EXPECT_EQ(log.take(), QStringList({"f changed", "f value 1e-13 x 1"}));
    manager.setDecimals(property, 20);
    manager.setDecimals(property, -2);
    EXPECT_EQ(log.take(), QStringList({"f decimals 13", "f decimals 0"}));
    EXPECT_EQ(doubleSubs(manager.subDoublePropertyManager(), property).count("dec 0"), 2);
    // The widths arrive in reverse and are swapped to 1.5..2.5. The width, still 1e-13 from
    // before, rises to 1.5, and the height 1 already fits. rangeChanged is not connected here, so
    // the trace shows just the value change.
    manager.setRange(property, QSizeF(2.5, 1), QSizeF(1.5, 3));
    EXPECT_EQ(manager.value(property), QSizeF(1.5, 1.0));
    EXPECT_EQ(manager.minimum(property), QSizeF(1.5, 1.0));
    EXPECT_EQ(manager.maximum(property), QSizeF(2.5, 3.0));
    EXPECT_EQ(log.take(), QStringList({"f changed", "f value 1.5 x 1"}));

    QtSizeFPropertyManager other;
    QtProperty* foreign = other.addProperty("x");
    // A property of another manager is unknown here: setters leave it alone, and getters return
    // fixed answers, -1 x -1 for sizes and 0 for decimals. The traced manager emits nothing for
    // it.
    manager.setValue(foreign, QSizeF(5, 5));
    manager.setDecimals(foreign, 4);
    EXPECT_EQ(other.value(foreign), QSizeF(0, 0));
    EXPECT_EQ(manager.value(foreign), QSizeF(-1, -1));
    EXPECT_EQ(manager.minimum(foreign), QSizeF(-1, -1));
    EXPECT_EQ(manager.decimals(foreign), 0);
    QtSizePropertyManager sizes;
    EXPECT_EQ(sizes.value(foreign), QSize(-1, -1));
    EXPECT_EQ(sizes.maximum(foreign), QSize(-1, -1));
    EXPECT_EQ(log.entries, QStringList());
}

TEST(CompoundManagers, SubPropertiesGoWithTheirPropertyOrAlone)
{
    QtPointPropertyManager points;
    QtIntPropertyManager* subs = points.subIntPropertyManager();
    EXPECT_EQ(subs->parent(), &points);
    QtProperty* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(splitSubProperties(points, subs, second));
    points.setValue(second, QPoint(5, 6));
    EXPECT_EQ(points.value(second), QPoint(5, 6));
    // The first remaining sub-property is the one for y: it holds 6, and editing it to 9 leaves x
    // at 5.
    EXPECT_EQ(subs->value(second->subProperties().at(0)), 6);
    subs->setValue(second->subProperties().at(0), 9);
    EXPECT_EQ(points.value(second), QPoint(5, 9));

    QtRectFPropertyManager rects;
    QtProperty* rect = rects.addProperty("r");
    EXPECT_EQ(rects.subDoublePropertyManager()->properties().count(), 4);
    // Deletes the width sub-property. The rectangle must still take and return a width of 3
    // without it.
    delete rect->subProperties().at(2);
    rects.setValue(rect, QRectF(1, 2, 3, 4));
    EXPECT_EQ(rects.value(rect), QRectF(1, 2, 3, 4));
    // The three sub-properties still left go with the rectangle, which empties the inner manager.
    delete rect;
    EXPECT_TRUE(rects.subDoublePropertyManager()->properties().isEmpty());
}

// Prints value, constraint and sub-properties in one line. A null constraint reads (0, 0, 0 x 0)
// and means that no limit applies, not an empty area.
QString rectState(QtRectPropertyManager& m, QtProperty* p)
{
    return QStringLiteral("%1 in %2: %3")
        .arg(p->valueText(), PropertyBrowserTest::argText(m.constraint(p)), intSubs(m.subIntPropertyManager(), p));
}

TEST(RectManagers, ValuesAreFittedIntoTheConstraint)
{
    using Act = std::function<void(QtRectPropertyManager&, QtProperty*, SignalTrace&)>;
    struct Case
    {
        const char* what;
        Act act;
        QString state;
        QStringList emitted;
    };
    const QString unlimitedXY = QStringLiteral("[-2147483647..2147483647]");
    const QString square = QStringLiteral("(0, 0, 100 x 100)");
    const QList<Case> cases = {
        {"defaults",
         [](QtRectPropertyManager&, QtProperty*, SignalTrace&) {},
         "[(0, 0), 0 x 0] in (0, 0, 0 x 0): X=0 " + unlimitedXY + " Y=0 " + unlimitedXY +
             " Width=0 [0..2147483647] Height=0 [0..2147483647]",
         {}},
        {"value cut to the constraint",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setConstraint(p, QRect(0, 0, 100, 100));
             log.take();
             m.setValue(p, QRect(50, 50, 100, 100));
         },
         "[(50, 50), 50 x 50] in " + square + ": X=50 [0..100] Y=50 [0..100] Width=50 [0..100] Height=50 [0..100]",
         {"r changed", "r value (50, 50, 50 x 50)"}},
        {"value beside the constraint, and one touching its edge",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setConstraint(p, QRect(0, 0, 100, 100));
             log.take();
             // The first two rectangles lie wholly beyond the edge at 100 and are ignored. The
             // third starts on the edge, so it is accepted with width 0 and is the one change in
             // the trace.
             m.setValue(p, QRect(200, 200, 10, 10));
             m.setValue(p, QRect(101, 0, 10, 10));
             m.setValue(p, QRect(100, 0, 10, 10));
         },
         "[(100, 0), 0 x 10] in " + square + ": X=100 [0..100] Y=0 [0..100] Width=0 [0..100] Height=10 [0..100]",
         {"r changed", "r value (100, 0, 0 x 10)"}},
        {"constraint set over a value outside it",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setValue(p, QRect(150, 20, 30, 30));
             log.take();
             // The rectangle ends up moved, not cut: x becomes 100 - 30 = 70. Listeners see steps
             // on the way, among them a width of 0, before 30 x 30 is back, and the final value is
             // reported twice.
             m.setConstraint(p, QRect(0, 0, 100, 100));
         },
         "[(70, 20), 30 x 30] in " + square + ": X=70 [0..100] Y=20 [0..100] Width=30 [0..100] Height=30 [0..100]",
         {"r constraint (0, 0, 100 x 100)", "r changed", "r value (100, 20, 0 x 30)", "r changed",
          "r value (70, 20, 0 x 30)", "r changed", "r value (70, 20, 30 x 30)", "r changed",
          "r value (70, 20, 30 x 30)"}},
        {"value narrowed and moved into the constraint",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setValue(p, QRect(-10, 10, 80, 20));
             log.take();
             // Width 80 is cut to 50 and x goes from -10 to 0, both within one value signal; y and
             // height already fit.
             m.setConstraint(p, QRect(0, 0, 50, 50));
         },
         "[(0, 10), 50 x 20] in (0, 0, 50 x 50): X=0 [0..50] Y=10 [0..50] Width=50 [0..50] Height=20 [0..50]",
         {"r constraint (0, 0, 50 x 50)", "r changed", "r value (0, 10, 50 x 20)"}},
        {"width keeps the right edge on the constraint",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setConstraint(p, QRect(0, 0, 100, 100));
             m.setValue(p, QRect(70, 0, 30, 30));
             log.take();
             // Widening at x 70 would reach 130, so x moves back to 100 - 60 = 40 and the
             // requested width is kept.
             m.subIntPropertyManager()->setValue(p->subProperties().at(2), 60);
         },
         "[(40, 0), 60 x 30] in " + square + ": X=40 [0..100] Y=0 [0..100] Width=60 [0..100] Height=30 [0..100]",
         {"r changed", "r value (40, 0, 60 x 30)"}},
        {"null constraint again",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setConstraint(p, QRect(0, 0, 100, 100));
             m.setValue(p, QRect(10, 10, 20, 20));
             log.take();
             // The value is kept and only the limits go. X and Y now start at -2147483648, one
             // lower than in a new property.
             m.setConstraint(p, QRect());
         },
         "[(10, 10), 20 x 20] in (0, 0, 0 x 0): X=10 [-2147483648..2147483647] Y=10 [-2147483648..2147483647] "
         "Width=20 [0..2147483647] Height=20 [0..2147483647]",
         {"r constraint (0, 0, 0 x 0)"}},
        {"negative constraint normalised",
         [](QtRectPropertyManager& m, QtProperty* p, SignalTrace& log) {
             m.setConstraint(p, QRect(0, 0, 100, 100));
             log.take();
             // Both calls name the current square by swapped corners: 99 to 0 becomes 0 to 99,
             // which is 100 wide. The constraint does not change, so nothing is emitted.
             m.setConstraint(p, QRect(QPoint(99, 99), QPoint(0, 0)));
             m.setConstraint(p, QRect(QPoint(99, 0), QPoint(0, 99)));
         },
         "[(0, 0), 0 x 0] in " + square + ": X=0 [0..100] Y=0 [0..100] Width=0 [0..100] Height=0 [0..100]",
         {}},
    };
    PropertyBrowserTest::runTracedCases<QtRectPropertyManager>(
        cases, "r",
        [](QtRectPropertyManager& manager, SignalTrace& log) {
            log.on(&manager, &QtRectPropertyManager::constraintChanged, "constraint");
        },
        rectState);
}

TEST(RectManagers, FloatingRectangles)
{
    QtRectFPropertyManager manager;
    QtProperty* property = manager.addProperty("f");
    QtDoublePropertyManager* subs = manager.subDoublePropertyManager();
    EXPECT_EQ(property->valueText(), QStringLiteral("[(0.00, 0.00), 0.00 x 0.00]"));
    SignalTrace log;
    log.onChanged(&manager)
        .on(&manager, &QtRectFPropertyManager::valueChanged, "value")
        .on(&manager, &QtRectFPropertyManager::constraintChanged, "constraint")
        .on(&manager, &QtRectFPropertyManager::decimalsChanged, "decimals");

    manager.setConstraint(property, QRectF(0, 0, 100, 100));
    manager.setValue(property, QRectF(70, 0, 30, 30));
    manager.setValue(property, QRectF(50, 50, 100, 100));
    EXPECT_EQ(manager.value(property), QRectF(50, 50, 50, 50));
    manager.setValue(property, QRectF(70, 0, 30, 30));
    subs->setValue(property->subProperties().at(2), 60);
    EXPECT_EQ(manager.value(property), QRectF(40, 0, 60, 30));
    manager.setValue(property, QRectF(200, 0, 10, 10));
    EXPECT_EQ(manager.value(property), QRectF(40, 0, 60, 30));
    EXPECT_EQ(subs->maximum(property->subProperties().at(0)), 100.0);
    log.take();

    manager.setConstraint(property, QRectF(0.1, 0, 100, 100));
    // The sub-property's bound passes through float: its minimum is 0.1f widened to double, while
    // the constraint keeps the double 0.1, printed below as 0.10000000000000001. The value reaches
    // from 40 to 100 and still fits, so no value signal follows.
    EXPECT_EQ(subs->minimum(property->subProperties().at(0)), double(0.1f));
    manager.setConstraint(property, QRectF());
    EXPECT_EQ(log.take(),
              QStringList({"f constraint (0.10000000000000001, 0, 100 x 100)", "f constraint (0, 0, 0 x 0)"}));
    // Without a constraint the bounds are the largest float, not the largest double; the value
    // itself is untouched.
    EXPECT_EQ(doubleSubs(subs, property),
              QStringLiteral("X=40 [-3.4028234663852886e+38..3.4028234663852886e+38] dec 2 "
                             "Y=0 [-3.4028234663852886e+38..3.4028234663852886e+38] dec 2 "
                             "Width=60 [0..3.4028234663852886e+38] dec 2 Height=30 [0..3.4028234663852886e+38] dec 2"));
    manager.setDecimals(property, 15);
    manager.setDecimals(property, 13);
    EXPECT_EQ(log.take(), QStringList({"f decimals 13"}));
    EXPECT_EQ(doubleSubs(subs, property).count("dec 13"), 4);
    // Eighteen characters cover the two opening brackets, "40." and thirteen zeros, one for each
    // decimal.
    EXPECT_EQ(property->valueText().left(18), QStringLiteral("[(40.0000000000000"));
}
} // namespace
