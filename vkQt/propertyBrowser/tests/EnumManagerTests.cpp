/*
 * Checks the enum lists offered for locales and size policies, then the group and enum managers
 * that hold display texts and indexed values. The provider tests convert indexes to values and
 * back, since editors store just the index. The enum manager is driven by a table: each case runs
 * an action, after which its state, flattened by enumState, and its recorded signals are compared
 * with the expected ones. Further tests hand a manager a property owned by another of the same
 * type and expect no effect.
 */
#include "managerChecks.h"
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtMetaEnumProvider.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QMetaEnum>
#include <QPixmap>

#include <functional>

using PropertyBrowserTest::FilledIcon;
using PropertyBrowserTest::SignalTrace;

namespace
{
// Icons cannot be compared for equality, so a pixel near the middle of an 8 by 8 rendering stands
// for the whole single-coloured icon.
QRgb iconPixel(const QIcon& icon)
{
    return icon.pixmap(8, 8).toImage().pixel(4, 4);
}

TEST(MetaEnumProvider, LanguagesAreSortedAndRoundTrip)
{
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    ASSERT_NE(provider, nullptr);
    // Repeated calls return the same object, so indexes obtained in different places refer to the
    // same lists.
    EXPECT_EQ(provider, QtMetaEnumProvider::instance());
    const QStringList languages = provider->languageEnumNames();
    ASSERT_FALSE(languages.isEmpty());
    // Compares neighbours; equal names would pass here and are caught by the round trip below.
    for (int i = 1; i < languages.count(); ++i)
        EXPECT_LE(languages.at(i - 1), languages.at(i)) << i;

    for (int i = 0; i < languages.count(); ++i)
    {
        // The country pointer may be null when only the language is wanted. Country index 0 is
        // valid because no language has an empty list, as asserted below.
        QLocale::Language language = QLocale::C;
        provider->indexToLocale(i, 0, &language, nullptr);
        EXPECT_EQ(QLocale::languageToString(language), languages.at(i)) << i;
        const QStringList countries = provider->countryEnumNames(language);
        ASSERT_FALSE(countries.isEmpty()) << languages.at(i).toStdString();
        for (int c = 0; c < countries.count(); ++c)
        {
            // Seeded with values that a listed pair should not produce, so an output left
            // unwritten shows up in the comparisons.
            QLocale::Language backLanguage = QLocale::AnyLanguage;
            QLocale::Country country = QLocale::AnyCountry;
            provider->indexToLocale(i, c, &backLanguage, &country);
            EXPECT_EQ(QLocale::countryToString(country), countries.at(c));
            // Since -1 is the answer for "not found", -2 marks an output that was not written at
            // all.
            int languageIndex = -2;
            int countryIndex = -2;
            // Closes the circle for each pair: index i and c give a locale, and that locale must
            // give i and c again. A country listed twice for one language would fail here.
            provider->localeToIndex(backLanguage, country, &languageIndex, &countryIndex);
            EXPECT_EQ(languageIndex, i);
            EXPECT_EQ(countryIndex, c);
        }
    }
}

TEST(MetaEnumProvider, DefaultsAndTheSystemLanguage)
{
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    // Start values that differ from the expected defaults prove that both outputs are written for
    // a bad index.
    QLocale::Language language = QLocale::Greek;
    QLocale::Country country = QLocale::Greece;
    provider->indexToLocale(-1, 0, &language, &country);
    EXPECT_EQ(language, QLocale::C);
    EXPECT_EQ(country, QLocale::AnyCountry);
    // Carries no expectation of its own; it exercises the call with both outputs omitted.
    provider->indexToLocale(-1, 0, nullptr, nullptr);

    int languageIndex = -2;
    int countryIndex = -2;
    // The locale of the machine has to be in the lists, or a property holding it could not be
    // shown as a pair of indexes.
    provider->localeToIndex(QLocale::system().language(), QLocale::system().country(), &languageIndex, &countryIndex);
    EXPECT_GE(languageIndex, 0);
    EXPECT_GE(countryIndex, 0);

    // For a language without an entry both indexes are -1, although the country itself is a valid
    // one, because countries are looked up within their language.
    provider->localeToIndex(static_cast<QLocale::Language>(370), QLocale::Nigeria, &languageIndex, &countryIndex);
    EXPECT_EQ(languageIndex, -1);
    EXPECT_EQ(countryIndex, -1);
    EXPECT_TRUE(provider->countryEnumNames(static_cast<QLocale::Language>(370)).isEmpty());

    // A known language with a country not in its list, and an unknown country index.
    provider->localeToIndex(QLocale::German, QLocale::Japan, &languageIndex, &countryIndex);
    EXPECT_GE(languageIndex, 0);
    EXPECT_EQ(countryIndex, -1);
    // The two parts fall back separately: a bad country index yields AnyCountry while the language
    // found by its index is kept.
    provider->indexToLocale(languageIndex, 999, &language, &country);
    EXPECT_EQ(language, QLocale::German);
    EXPECT_EQ(country, QLocale::AnyCountry);
    provider->localeToIndex(QLocale::German, QLocale::Germany, nullptr, nullptr);
}

TEST(MetaEnumProvider, SizePolicies)
{
    const QtMetaEnumProvider* provider = QtMetaEnumProvider::instance();
    // Indexes follow the position of a key in Qt's own enum description, not the numeric policy
    // values, which have gaps.
    const QMetaEnum policies = QMetaEnum::fromType<QSizePolicy::Policy>();
    QStringList keys;
    for (int i = 0; i < policies.keyCount(); ++i)
        keys << QLatin1String(policies.key(i));
    EXPECT_EQ(provider->policyEnumNames(), keys);
    EXPECT_EQ(keys.first(), QStringLiteral("Fixed"));
    // Holds for each position only if the policies have distinct values, since the way back finds
    // the position by value.
    for (int i = 0; i < keys.count(); ++i)
        EXPECT_EQ(provider->sizePolicyToIndex(provider->indexToSizePolicy(i)), i);
    // No policy has the value 2, so there is no index for it. In the other direction, the index
    // one past the last key gives -1 cast to the policy type.
    EXPECT_EQ(provider->sizePolicyToIndex(static_cast<QSizePolicy::Policy>(2)), -1);
    EXPECT_EQ(static_cast<int>(provider->indexToSizePolicy(keys.count())), -1);
}

TEST(GroupManager, DisplayTextGivesAValue)
{
    // Makes two managers with one property each: "g" belongs to the first and "f" to the second.
    // The names bound below refer to members of the pair, which must outlive them.
    PropertyBrowserTest::ManagerPair<QtGroupPropertyManager> pair("g", "f");
    auto& [manager, other, group, foreign] = pair;
    SignalTrace log;
    log.onChanged(&manager).onChanged(&other);

    // A group has a value exactly while its display text is non-empty, so clearing the text takes
    // the value away again.
    EXPECT_FALSE(group->hasValue());
    EXPECT_EQ(group->displayText(), QString());
    manager.setDisplayText(group, "Caption");
    EXPECT_TRUE(group->hasValue());
    EXPECT_EQ(group->displayText(), QStringLiteral("Caption"));
    manager.setDisplayText(group, QString());
    EXPECT_FALSE(group->hasValue());

    // Goes through the manager that does not own "f", so the text must not arrive.
    manager.setDisplayText(foreign, "Other");
    EXPECT_FALSE(foreign->hasValue());
    EXPECT_EQ(foreign->displayText(), QString());
    EXPECT_EQ(group->valueText(), QString());
    // Covers the whole test: even the accepted display texts on "g" give no entry in the trace.
    EXPECT_TRUE(log.entries.isEmpty());
}

// Puts all readable state into one string, so a table row can state it in full and a mismatch
// shows everything at once. The flags print as 0 or 1. A new property gives "-1 [] text '' icons 0
// ed 0 null 0".
QString enumState(const QtEnumPropertyManager& m, QtProperty* p)
{
    return QStringLiteral("%1 [%2] text '%3' icons %4 ed %5 null %6")
        .arg(m.value(p))
        .arg(m.enumNames(p).join(','))
        .arg(p->valueText())
        .arg(m.enumIcons(p).count())
        .arg(m.enumEditable(p))
        .arg(m.enumNullable(p));
}

// The action receives the trace too, so a case can drop the entries of its preparation with take()
// and list just those of the step it is about.
TEST(EnumManager, SettersAndTheirSignals)
{
    using Act = std::function<void(QtEnumPropertyManager&, QtProperty*, SignalTrace&)>;
    const QStringList ab{"Alpha", "Beta"};
    struct Case
    {
        // Appears as the label of the case; state and emitted are the expectations after the
        // action has run.
        const char* what;
        Act act;
        QString state;
        QStringList emitted;
    };
    const QList<Case> cases = {
        {"defaults", [](QtEnumPropertyManager&, QtProperty*, SignalTrace&) {}, "-1 [] text '' icons 0 ed 0 null 0", {}},
        {"names",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) { m.setEnumNames(p, ab); },
         "-1 [Alpha,Beta] text '' icons 0 ed 0 null 0",
         {"p names Alpha|Beta", "p changed"}},
        {"indexes outside the names",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // Setting names leaves the value at -1. With two names, index 1 is accepted, while 2,
             // 5 and -1 are ignored without a signal, so the value stays 1.
             m.setEnumNames(p, ab);
             m.setValue(p, 1);
             m.setValue(p, 2);
             m.setValue(p, 5);
             m.setValue(p, -1);
         },
         "1 [Alpha,Beta] text 'Beta' icons 0 ed 0 null 0",
         {"p names Alpha|Beta", "p changed", "p changed", "p value 1"}},
        {"negative without names",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // Clearing the names keeps the value at 3. Without names a negative index is accepted
             // and stored as -1, whatever its size, so -7 is announced as "p value -1".
             m.setEnumNames(p, {"a", "b", "c", "d"});
             m.setValue(p, 3);
             m.setEnumNames(p, {});
             m.setValue(p, -7);
         },
         "-1 [] text '' icons 0 ed 0 null 0",
         {"p names a|b|c|d", "p changed", "p changed", "p value 3", "p names ", "p changed", "p changed",
          "p value -1"}},
        {"names cut below the value",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // The value 3 survives although two names are left. The text is then empty, and no
             // value signal is sent, as the index did not change.
             m.setEnumNames(p, {"a", "b", "c", "d"});
             m.setValue(p, 3);
             log.take();
             m.setEnumNames(p, ab);
         },
         "3 [Alpha,Beta] text '' icons 0 ed 0 null 0",
         {"p names Alpha|Beta", "p changed"}},
        {"equal names and equal icons",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // Equal names are recognised and stay silent. Icons are announced on each call, even
             // when the map just read is written back.
             m.setEnumNames(p, ab);
             log.take();
             m.setEnumNames(p, ab);
             m.setEnumIcons(p, {{0, FilledIcon(Qt::red, 8)}});
             m.setEnumIcons(p, m.enumIcons(p));
         },
         "-1 [Alpha,Beta] text '' icons 1 ed 0 null 0",
         {"p icons 1 icons", "p changed", "p icons 1 icons", "p changed"}},
        {"text in another case",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // This overload looks the text up among the names with regard to case; "beta" does
             // not match "Beta", so value and trace stay as they were.
             m.setEnumNames(p, ab);
             log.take();
             m.setValue(p, QStringLiteral("beta"));
         },
         "-1 [Alpha,Beta] text '' icons 0 ed 0 null 0",
         {}},
        {"inserted names",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // Inserting appends without a signal, so the trace holds value changes alone. "Gamma"
             // gets index 2. The second "Beta" goes to index 3, but a lookup by text finds the
             // first one, at index 1.
             m.setEnumNames(p, ab);
             log.take();
             m.insertEnumValue(p, "Gamma");
             m.setValue(p, QStringLiteral("Gamma"));
             m.insertEnumValue(p, "Beta");
             m.setValue(p, QStringLiteral("Beta"));
         },
         "1 [Alpha,Beta,Gamma,Beta] text 'Beta' icons 0 ed 0 null 0",
         {"p changed", "p value 2", "p changed", "p value 1"}},
        {"text without names",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) { m.setValue(p, QStringLiteral("x")); },
         "-1 [] text '' icons 0 ed 0 null 0",
         {}},
        {"flags twice",
         [&](QtEnumPropertyManager& m, QtProperty* p, SignalTrace& log) {
             // Each flag is announced on its first change and not when set again. There is no
             // signal of its own in the trace, just "p changed".
             m.setEnumEditable(p, true);
             m.setEnumEditable(p, true);
             m.setEnumNullable(p, true);
             m.setEnumNullable(p, true);
         },
         "-1 [] text '' icons 0 ed 1 null 1",
         {"p changed", "p changed"}},
    };
    PropertyBrowserTest::runTracedCases<QtEnumPropertyManager>(
        cases, "p",
        [](QtEnumPropertyManager& manager, SignalTrace& log) {
            // Adds the two signals particular to this manager. The "changed" and "value" entries
            // that the cases expect are not connected here, so they come from the shared runner.
            log.on(&manager, &QtEnumPropertyManager::enumNamesChanged, "names")
                .on(&manager, &QtEnumPropertyManager::enumIconsChanged, "icons");
        },
        enumState);
}

TEST(EnumManager, ValueIconAndForeignProperties)
{
    PropertyBrowserTest::ManagerPair<QtEnumPropertyManager> pair("p", "f");
    auto& [manager, other, property, foreign] = pair;
    manager.setEnumNames(property, {"a", "b", "c", "d", "e"});
    // Icons are keyed by value and need no matching name: the key -1 supplies the icon of a
    // property without a selection.
    manager.setEnumIcons(property, {{-1, FilledIcon(Qt::blue, 8)}, {4, FilledIcon(Qt::red, 8)}});
    EXPECT_EQ(iconPixel(property->valueIcon()), QColor(Qt::blue).rgb());
    // Cutting the names to two leaves the value at 4. Its text is gone, yet the red icon is still
    // found under key 4.
    manager.setValue(property, 4);
    manager.setEnumNames(property, {"a", "b"});
    EXPECT_EQ(property->valueText(), QString());
    EXPECT_EQ(iconPixel(property->valueIcon()), QColor(Qt::red).rgb());

    // Both managers are traced for changes, so a call that wrongly reached the owner of "f" would
    // be seen as well.
    SignalTrace log;
    log.onChanged(&manager).onChanged(&other).on(&manager, &QtEnumPropertyManager::valueChanged, "value");
    // A legitimate change through the owner gives "f" a name, so that index 0 and the text "x"
    // below would be valid choices there.
    other.setEnumNames(foreign, {"x"});
    log.take();
    // Runs each setter, and the insertion, with a property the manager does not own; all of them
    // must return without effect.
    manager.setValue(foreign, 0);
    manager.setValue(foreign, QStringLiteral("x"));
    manager.setEnumNames(foreign, {"y"});
    manager.setEnumIcons(foreign, {{0, FilledIcon(Qt::red, 8)}});
    manager.setEnumEditable(foreign, true);
    manager.setEnumNullable(foreign, true);
    manager.insertEnumValue(foreign, "z");
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_EQ(other.value(foreign), -1);
    EXPECT_EQ(other.enumNames(foreign), QStringList{"x"});
    // Getters for a property that is not theirs answer as for a new one: -1, empty lists and
    // cleared flags, even though its owner holds the name "x".
    EXPECT_EQ(manager.value(foreign), -1);
    EXPECT_TRUE(manager.enumNames(foreign).isEmpty());
    EXPECT_TRUE(manager.enumIcons(foreign).isEmpty());
    EXPECT_FALSE(manager.enumEditable(foreign));
    EXPECT_FALSE(manager.enumNullable(foreign));
    EXPECT_TRUE(other.enumIcons(foreign).isEmpty());
}
} // namespace
