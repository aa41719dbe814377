/*
 * Checks two managers whose properties are split into sub-properties: an integer of bit flags
 * shown as booleans, and a size policy shown as two enums and two integers. The tests change
 * either the parent or a sub-property, the latter through its sub-manager, and then read the other
 * side. A trace records the signals in order, and taking its entries empties it, so each
 * comparison covers what happened since the last take.
 */
#include "managerChecks.h"
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtFlagPropertyManager.h"

using PropertyBrowserTest::SignalTrace;

namespace
{
// Reads the booleans in sub-property order, which gives for example "A=1 B=0 C=1" for the value 5.
QString flagSubs(QtFlagPropertyManager& m, QtProperty* p)
{
    QStringList parts;
    for (QtProperty* sub : p->subProperties())
        parts << QStringLiteral("%1=%2").arg(sub->propertyName()).arg(m.subBoolPropertyManager()->value(sub));
    return parts.join(' ');
}

// The property is added before the constructor connects the trace, so adding it leaves no entry.
// The manager has to be declared before the property, whose initializer calls it.
struct FlagFixture
{
    QtFlagPropertyManager manager;
    QtProperty* property = manager.addProperty("f");
    SignalTrace log;
    FlagFixture()
    {
        log.onChanged(&manager)
            .on(&manager, &QtFlagPropertyManager::valueChanged, "value")
            .on(&manager, &QtFlagPropertyManager::flagNamesChanged, "names");
    }
};

TEST(FlagManager, NamesValuesAndSubPropertiesFollowEachOther)
{
    FlagFixture f;
    // Without flag names the value is -1 and the text is null. Giving an empty list to a property
    // that has no names is no change and emits nothing.
    EXPECT_EQ(f.manager.value(f.property), -1);
    EXPECT_TRUE(f.property->valueText().isNull());
    f.manager.setFlagNames(f.property, {});
    EXPECT_TRUE(f.log.take().isEmpty());

    f.manager.setFlagNames(f.property, {"A", "B", "C"});
    EXPECT_EQ(flagSubs(f.manager, f.property), QStringLiteral("A=0 B=0 C=0"));
    // The names are announced before the value moves from -1 to 0, so a listener knows the new
    // flags when the value arrives.
    EXPECT_EQ(f.log.take(), QStringList({"f names A|B|C", "f changed", "f value 0"}));

    // Three flags allow the values 0 to 7. Both 8 and -1 fall outside and are refused whole, not
    // masked down, so nothing is emitted.
    f.manager.setValue(f.property, 8);
    f.manager.setValue(f.property, -1);
    EXPECT_TRUE(f.log.take().isEmpty());
    f.manager.setValue(f.property, 7);
    EXPECT_EQ(f.property->valueText(), QStringLiteral("A|B|C"));
    EXPECT_EQ(flagSubs(f.manager, f.property), QStringLiteral("A=1 B=1 C=1"));
    // 5 is 1 + 4, the bits of A and C.
    f.manager.setValue(f.property, 5);
    EXPECT_EQ(f.property->valueText(), QStringLiteral("A|C"));

    f.manager.setValue(f.property, 1);
    f.log.take();
    // Checking B adds its bit: 1 + 2 = 3. The edit is announced once, with no echo from the parent
    // updating its sub-properties.
    f.manager.subBoolPropertyManager()->setValue(f.property->subProperties().at(1), true);
    EXPECT_EQ(f.manager.value(f.property), 3);
    EXPECT_EQ(f.log.take(), QStringList({"f changed", "f value 3"}));

    // New names reset to 0, also from 0.
    f.manager.setValue(f.property, 0);
    f.log.take();
    f.manager.setFlagNames(f.property, {"X", "Y"});
    EXPECT_EQ(f.log.take(), QStringList({"f names X|Y", "f changed", "f value 0"}));
    // The sub-manager holds X and Y alone, so the booleans for A, B and C were deleted and not
    // merely detached. Sorting makes the check independent of the order in which properties()
    // lists them.
    QStringList subNames;
    for (QtProperty* sub : f.manager.subBoolPropertyManager()->properties())
        subNames << sub->propertyName();
    subNames.sort();
    EXPECT_EQ(subNames, QStringList({"X", "Y"}));
    EXPECT_EQ(f.manager.subBoolPropertyManager()->properties().count(), 2);
    EXPECT_EQ(flagSubs(f.manager, f.property), QStringLiteral("X=0 Y=0"));
}

// Each boolean is tied to the bit it was created for, not to its current position in the list.
TEST(FlagManager, DeletedSubPropertyKeepsTheOtherBits)
{
    FlagFixture f;
    f.manager.setFlagNames(f.property, {"A", "B", "C"});
    delete f.property->subProperties().at(0);
    // 6 is 2 + 4. With A gone, B still stands for 2 and C for 4. C is now at index 1, and clearing
    // it leaves 2.
    f.manager.setValue(f.property, 6);
    EXPECT_EQ(flagSubs(f.manager, f.property), QStringLiteral("B=1 C=1"));
    f.manager.subBoolPropertyManager()->setValue(f.property->subProperties().at(1), false);
    EXPECT_EQ(f.manager.value(f.property), 2);
    delete f.property;
    EXPECT_TRUE(f.manager.subBoolPropertyManager()->properties().isEmpty());
}

// An int has 31 bits below its sign bit, so flags 0 to 30 can be stored, while 31 and 32 get a
// sub-property but no bit.
TEST(FlagManager, FlagsBeyondTheMaskCannotBeChecked)
{
    FlagFixture f;
    QStringList names;
    for (int i = 0; i < 33; ++i)
        names << QStringLiteral("F%1").arg(i);
    f.manager.setFlagNames(f.property, names);
    QtBoolPropertyManager* bools = f.manager.subBoolPropertyManager();
    const QList<QtProperty*> subs = f.property->subProperties();
    ASSERT_EQ(subs.count(), 33);
    bools->setValue(subs.at(30), true);
    EXPECT_EQ(f.manager.value(f.property), 1 << 30);
    f.log.take();
    for (int i : {31, 32})
    {
        // The boolean is put back to false at once, and the parent neither changes nor emits.
        bools->setValue(subs.at(i), true);
        EXPECT_FALSE(bools->value(subs.at(i))) << i;
    }
    EXPECT_EQ(f.manager.value(f.property), 1 << 30);
    EXPECT_TRUE(f.log.take().isEmpty());
    f.manager.setValue(f.property, 0x7fffffff);
    EXPECT_TRUE(bools->value(subs.at(0)));
    EXPECT_FALSE(bools->value(subs.at(31)));
    // The value sets all 31 usable bits, so 31 names are joined by 30 bars.
    EXPECT_EQ(f.property->valueText().count('|'), 30);
}

TEST(FlagManager, ForeignPropertiesChangeNothing)
{
    FlagFixture f;
    QtFlagPropertyManager other;
    QtProperty* foreign = other.addProperty("g");
    f.manager.setFlagNames(foreign, {"A"});
    f.manager.setValue(foreign, 1);
    // For a property of another manager the answer is 0 and an empty list of names, while its own
    // manager still reports -1.
    EXPECT_EQ(f.manager.value(foreign), 0);
    EXPECT_TRUE(f.manager.flagNames(foreign).isEmpty());
    EXPECT_EQ(other.value(foreign), -1);
    EXPECT_TRUE(f.log.entries.isEmpty());
}

// Uses the value text, which enum and integer sub-properties both offer, so one loop covers all
// four parts.
QString policySubs(QtSizePolicyPropertyManager& m, QtProperty* p)
{
    QStringList parts;
    for (QtProperty* sub : p->subProperties())
        parts << sub->propertyName() + '=' + sub->valueText();
    return parts.join(", ");
}

TEST(SizePolicyManager, PartsFollowTheValueBothWays)
{
    QtSizePolicyPropertyManager manager;
    QtProperty* property = manager.addProperty("s");
    EXPECT_EQ(property->valueText(), QStringLiteral("[Fixed, Fixed, 0, 0]"));
    EXPECT_EQ(
        policySubs(manager, property),
        QStringLiteral("Horizontal Policy=Fixed, Vertical Policy=Fixed, Horizontal Stretch=0, Vertical Stretch=0"));
    EXPECT_EQ(manager.value(property), QSizePolicy());
    SignalTrace log;
    log.onChanged(&manager).on(&manager, &QtSizePolicyPropertyManager::valueChanged, "value");

    // Index 3 is the vertical stretch. A stretch ends at 255, so 300 arrives as 255.
    manager.subIntPropertyManager()->setValue(property->subProperties().at(3), 300);
    EXPECT_EQ(manager.value(property).verticalStretch(), 255);
    EXPECT_EQ(property->valueText(), QStringLiteral("[Fixed, Fixed, 0, 255]"));
    EXPECT_EQ(log.take(), QStringList({"s changed", "s value [0, 0, 0, 255]"}));

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHorizontalStretch(1);
    manager.setValue(property, policy);
    // Setting the same policy again emits nothing. The three calls up to the next take therefore
    // leave two pairs of entries, for stretch 1 and stretch 2.
    manager.setValue(property, policy);
    EXPECT_EQ(property->valueText(), QStringLiteral("[Preferred, Fixed, 1, 0]"));
    EXPECT_EQ(policySubs(manager, property), QStringLiteral("Horizontal Policy=Preferred, Vertical Policy=Fixed, "
                                                            "Horizontal Stretch=1, Vertical Stretch=0"));
    policy.setHorizontalStretch(2);
    manager.setValue(property, policy);
    // The trace prints policies as enum numbers, where the value text prints names: Preferred is
    // 5, Fixed is 0.
    EXPECT_EQ(log.take(), QStringList({"s changed", "s value [5, 0, 1, 0]", "s changed", "s value [5, 0, 2, 0]"}));

    QtEnumPropertyManager* enums = manager.subEnumPropertyManager();
    QtProperty* vertical = property->subProperties().at(1);
    // The enum sub-property holds an index into its list of names, not the QSizePolicy number, so
    // the index is looked up by name.
    enums->setValue(vertical, enums->enumNames(vertical).indexOf("Expanding"));
    EXPECT_EQ(manager.value(property).verticalPolicy(), QSizePolicy::Expanding);

    // A policy without a key: shown as invalid, the sub-property keeps its index.
    policy.setVerticalPolicy(static_cast<QSizePolicy::Policy>(2));
    manager.setValue(property, policy);
    EXPECT_EQ(property->valueText(), QStringLiteral("[Preferred, <Invalid>, 2, 0]"));
    EXPECT_EQ(vertical->valueText(), QStringLiteral("Expanding"));

    log.take();
    PropertyBrowserTest::expectForeignValueIgnored(manager, log, policy, QSizePolicy());

    // With the horizontal policy deleted, setting a value must skip the gap and still update the
    // remaining parts. The pointer fetched earlier stays usable although the list indexes have
    // shifted.
    delete property->subProperties().at(0);
    manager.setValue(property, QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum));
    EXPECT_EQ(vertical->valueText(), QStringLiteral("Minimum"));
    // Deleting the parent also removes its remaining parts from both sub-managers.
    delete property;
    EXPECT_TRUE(enums->properties().isEmpty());
    EXPECT_TRUE(manager.subIntPropertyManager()->properties().isEmpty());
}
} // namespace
