/*
 * Checks the managers for dates, times, date-times, key sequences, characters and locales through
 * their setters, getters and signals. Tests that follow signals connect a SignalTrace, act, and
 * compare the recorded strings in order; take() hands over the entries and empties the record, so
 * a comparison covers what happened since the previous take(). A locale property carries a
 * language and a country sub-property in a nested enum manager, and changes are driven from both
 * ends. Tests that compare exact locale-dependent texts set the default locale first.
 */
#include "managerChecks.h"
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtDateTimePropertyManager.h"
#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtMetaEnumProvider.h"

using PropertyBrowserTest::SignalTrace;

namespace
{
// Sets the default locale for one test and restores the previous one.
struct DefaultLocale
{
    // Initialised before the constructor body runs, so it holds the default that was in force
    // until setDefault replaces it.
    QLocale previous;
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Also runs when a failed ASSERT returns early from the test, so the changed default does not
    // leak into later tests.
    ~DefaultLocale() { QLocale::setDefault(previous); }
};

TEST(DateManager, DefaultsRangeAndClamping)
{
    // The text check further down formats with QLocale(), which is this locale and not the one of
    // the machine.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    QtDatePropertyManager manager;
    // A new property starts at the current date. Reading the clock on both sides lets the check
    // hold when midnight falls between the calls.
    const QDate before = QDate::currentDate();
    QtProperty* property = manager.addProperty("d");
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(manager.value(property) == before || manager.value(property) == after);
    EXPECT_EQ(manager.minimum(property), QDate(1752, 9, 14));
    EXPECT_EQ(manager.maximum(property), QDate(7999, 12, 31));

    // An entry is the property name, the label given here and the arguments, as in "d value
    // 2020-01-01"; onChanged adds the plain "d changed".
    SignalTrace log;
    log.onChanged(&manager)
        .on(&manager, &QtDatePropertyManager::valueChanged, "value")
        .on(&manager, &QtDatePropertyManager::rangeChanged, "range");
    // Places the value below the coming range so that setRange has to move it; the entries of this
    // step are dropped.
    manager.setValue(property, QDate(2019, 5, 5));
    log.take();
    // Bounds in the wrong order are swapped. The value 2019-05-05 lies below the new minimum and
    // becomes 2020-01-01, and the range is announced before the value.
    manager.setRange(property, QDate(2020, 12, 31), QDate(2020, 1, 1));
    EXPECT_EQ(log.take(), QStringList({"d range 2020-01-01 2020-12-31", "d changed", "d value 2020-01-01"}));
    // Nothing here changes state: the range and the value are already these, and 1999-01-01 clamps
    // to 2020-01-01, which is stored already. The comparison is made after clamping, so no signal
    // follows.
    manager.setRange(property, QDate(2020, 1, 1), QDate(2020, 12, 31));
    manager.setValue(property, QDate(2020, 1, 1));
    manager.setValue(property, QDate(1999, 1, 1));
    EXPECT_TRUE(log.take().isEmpty());

    manager.setValue(property, QDate(2020, 6, 1));
    // A null date counts as lower than the minimum, so the property gets 2020-01-01 and does not
    // become null.
    manager.setValue(property, QDate());
    EXPECT_EQ(manager.value(property), QDate(2020, 1, 1));
    manager.setValue(property, QDate(2030, 1, 1));
    EXPECT_EQ(manager.value(property), QDate(2020, 12, 31));
    // A minimum above the maximum drags the maximum up with it: 2020-12-31 gives way to
    // 2021-03-01, and the value follows into the one-day range.
    manager.setMinimum(property, QDate(2021, 3, 1));
    EXPECT_EQ(manager.maximum(property), QDate(2021, 3, 1));
    // The mirror case: a maximum below the minimum pulls the minimum down, leaving both bounds and
    // the value at 2021-02-01.
    manager.setMaximum(property, QDate(2021, 2, 1));
    // Covers all steps since 2020-06-01 was set. Whenever a bound moves the value too, the range
    // entry precedes the changed and value entries.
    EXPECT_EQ(log.take(),
              QStringList({"d changed", "d value 2020-06-01", "d changed", "d value 2020-01-01", "d changed",
                           "d value 2020-12-31", "d range 2021-03-01 2021-03-01", "d changed", "d value 2021-03-01",
                           "d range 2021-02-01 2021-02-01", "d changed", "d value 2021-02-01"}));
    EXPECT_EQ(property->valueText(), QDate(2021, 2, 1).toString(QLocale().dateFormat(QLocale::ShortFormat)));

    // A property belongs to the manager that created it. Setters of another manager ignore it, and
    // getters answer with null dates instead of the defaults of its owner.
    QtDatePropertyManager other;
    QtProperty* foreign = other.addProperty("f");
    manager.setValue(foreign, QDate(2000, 1, 1));
    manager.setRange(foreign, QDate(2000, 1, 1), QDate(2001, 1, 1));
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_EQ(other.minimum(foreign), QDate(1752, 9, 14));
    EXPECT_TRUE(manager.value(foreign).isNull());
    EXPECT_TRUE(manager.minimum(foreign).isNull());
    EXPECT_EQ(manager.maximum(foreign), QDate());
}

TEST(PlainValueManagers, StoreAsGivenAndTextInTheirFormat)
{
    // Must precede the QLocale below, which copies the default at construction and supplies the
    // formats for the expected texts.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QLocale locale;
    QtTimePropertyManager times;
    QtDateTimePropertyManager dateTimes;
    QtKeySequencePropertyManager keys;
    QtCharPropertyManager chars;
    SignalTrace log;

    // The initial value is taken from the clock inside addProperty, so it must lie between two
    // readings around that call.
    const QTime timeBefore = QTime::currentTime();
    QtProperty* time = times.addProperty("t");
    const QTime timeAfter = QTime::currentTime();
    EXPECT_GE(times.value(time), timeBefore);
    EXPECT_LE(times.value(time), timeAfter);
    const QDateTime dateTimeBefore = QDateTime::currentDateTime();
    QtProperty* dateTime = dateTimes.addProperty("dt");
    const QDateTime dateTimeAfter = QDateTime::currentDateTime();
    EXPECT_GE(dateTimes.value(dateTime), dateTimeBefore);
    EXPECT_LE(dateTimes.value(dateTime), dateTimeAfter);
    QtProperty* key = keys.addProperty("k");
    QtProperty* character = chars.addProperty("c");
    // Unlike the two clock-based managers, these start with nothing: an empty sequence and a null
    // character, both shown as empty text.
    EXPECT_TRUE(keys.value(key).isEmpty());
    EXPECT_TRUE(chars.value(character).isNull());
    EXPECT_EQ(key->valueText(), QString());
    EXPECT_EQ(character->valueText(), QString());

    // Connected after the properties exist, so creation leaves no entries. One trace serves four
    // managers, which makes their relative order checkable.
    log.onChanged(&times).onChanged(&dateTimes).onChanged(&keys).onChanged(&chars);
    log.on(&times, &QtTimePropertyManager::valueChanged, "value")
        .on(&dateTimes, &QtDateTimePropertyManager::valueChanged, "value")
        .on(&keys, &QtKeySequencePropertyManager::valueChanged, "value")
        .on(&chars, &QtCharPropertyManager::valueChanged, "value");

    // Setting an equal time again is silent. A null time is stored as given, without clamping, and
    // gives the entry "t value " with nothing after it; the next call is then a change again.
    times.setValue(time, QTime(13, 45, 10));
    times.setValue(time, QTime(13, 45, 10));
    times.setValue(time, QTime());
    EXPECT_TRUE(times.value(time).isNull());
    times.setValue(time, QTime(13, 45, 10));
    EXPECT_EQ(time->valueText(), QTime(13, 45, 10).toString(locale.timeFormat(QLocale::ShortFormat)));
    // The text joins the short date format and the short time format with one space, so the
    // seconds may be absent from it although they are stored.
    const QDateTime moment(QDate(2021, 4, 5), QTime(6, 7, 8));
    dateTimes.setValue(dateTime, moment);
    dateTimes.setValue(dateTime, moment);
    EXPECT_EQ(dateTime->valueText(),
              moment.toString(locale.dateFormat(QLocale::ShortFormat) + ' ' + locale.timeFormat(QLocale::ShortFormat)));
    // Both spellings build the same key sequence, so the second call is no change and the trace
    // holds one pair of entries for "k".
    keys.setValue(key, QKeySequence("Ctrl+S"));
    keys.setValue(key, QKeySequence(Qt::CTRL + Qt::Key_S));
    // Native text varies by platform, so the expectation is computed and not written out.
    EXPECT_EQ(key->valueText(), QKeySequence("Ctrl+S").toString(QKeySequence::NativeText));
    chars.setValue(character, QChar('A'));
    chars.setValue(character, QChar('A'));
    EXPECT_EQ(character->valueText(), QStringLiteral("A"));
    // Six entries for "t" stem from its three real changes out of four calls; the other properties
    // were set twice to equal values and give two entries each.
    EXPECT_EQ(log.take(), QStringList({"t changed", "t value 13:45:10.000", "t changed", "t value ", "t changed",
                                       "t value 13:45:10.000", "dt changed", "dt value 2021-04-05T06:07:08.000",
                                       "k changed", "k value Ctrl+S", "c changed", "c value A"}));

    // Properties of other managers of the same type.
    QtCharPropertyManager otherChars;
    // The type matches here, so what counts is ownership: the call through chars must reach
    // neither the property nor the trace, and lookups in the other managers give null or empty
    // values.
    QtProperty* foreign = otherChars.addProperty("f");
    chars.setValue(foreign, QChar('x'));
    EXPECT_TRUE(otherChars.value(foreign).isNull());
    EXPECT_TRUE(chars.value(foreign).isNull());
    EXPECT_TRUE(times.value(foreign).isNull());
    EXPECT_TRUE(dateTimes.value(foreign).isNull());
    EXPECT_TRUE(keys.value(foreign).isEmpty());
    EXPECT_TRUE(log.entries.isEmpty());
}

// Renders the sub-properties as one line, such as "Language=English Country=United States
// countries N", so that names, texts, order and list size are compared together. Any count other
// than two is reported as text, which keeps the indexing below within bounds.
QString localeParts(QtLocalePropertyManager& m, QtProperty* p)
{
    const QList<QtProperty*> subs = p->subProperties();
    if (subs.count() != 2)
        return QStringLiteral("%1 sub-properties").arg(subs.count());
    // Country names depend on the chosen language, so the size of the list in the second
    // sub-property shows whether it was refilled.
    QtEnumPropertyManager* e = m.subEnumPropertyManager();
    return QStringLiteral("%1=%2 %3=%4")
               .arg(subs[0]->propertyName(), subs[0]->valueText(), subs[1]->propertyName(), subs[1]->valueText()) +
           QStringLiteral(" countries %1").arg(e->enumNames(subs[1]).count());
}

TEST(LocaleManager, ValueAndSubPropertiesFollowEachOther)
{
    // A new locale property starts at the default locale, so the expected English and United
    // States below rest on this line.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QtLocalePropertyManager manager;
    QtEnumPropertyManager* enums = manager.subEnumPropertyManager();
    ASSERT_NE(enums, nullptr);
    EXPECT_EQ(enums->parent(), &manager);
    QtProperty* property = manager.addProperty("l");
    EXPECT_EQ(manager.value(property), QLocale());
    EXPECT_EQ(property->valueText(), QStringLiteral("English, United States"));
    // The number of countries for a language depends on the Qt in use, so it is asked from the
    // provider that fills the lists.
    const int englishCountries = QtMetaEnumProvider::instance()->countryEnumNames(QLocale::English).count();
    EXPECT_EQ(localeParts(manager, property),
              QStringLiteral("Language=English Country=United States countries %1").arg(englishCountries));
    // Language comes first and country second; the pointers stay usable through all value changes
    // below.
    QtProperty* language = property->subProperties().at(0);
    QtProperty* country = property->subProperties().at(1);

    // The enum manager is traced for values and names but not through onChanged, so sub-properties
    // add no "changed" entries.
    SignalTrace log;
    log.onChanged(&manager).on(&manager, &QtLocalePropertyManager::valueChanged, "value");
    log.on(enums, &QtEnumPropertyManager::valueChanged, "value")
        .on(enums, &QtEnumPropertyManager::enumNamesChanged, "names");

    // Only the country differs, so neither the language value nor the country names are announced.
    // The repeated call is silent.
    manager.setValue(property, QLocale(QLocale::English, QLocale::UnitedKingdom));
    manager.setValue(property, QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(log.take(),
              QStringList({"Country value " + QString::number(enums->value(country)), "l changed", "l value en-GB"}));
    EXPECT_EQ(property->valueText(), QStringLiteral("English, United Kingdom"));

    // A new language works downwards in a fixed order: language value, new country names, country
    // index within those names, and last the locale itself.
    const QStringList germanCountries = QtMetaEnumProvider::instance()->countryEnumNames(QLocale::German);
    manager.setValue(property, QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(log.take(),
              QStringList({"Language value " + QString::number(enums->value(language)),
                           "Country names " + germanCountries.join('|'),
                           "Country value " + QString::number(enums->value(country)), "l changed", "l value de-AT"}));
    EXPECT_EQ(country->valueText(), QStringLiteral("Austria"));

    // A new language chosen is built with the stored country; Qt has no French of Austria and
    // gives French of France, whose country the sub-property then shows.
    int frenchIndex = -1;
    // The country index is not needed, and localeToIndex accepts a null pointer for it.
    QtMetaEnumProvider::instance()->localeToIndex(QLocale::French, QLocale::France, &frenchIndex, nullptr);
    enums->setValue(language, frenchIndex);
    EXPECT_EQ(manager.value(property), QLocale(QLocale::French, QLocale::Austria));
    EXPECT_EQ(property->valueText(), QStringLiteral("French, France"));
    EXPECT_EQ(enums->enumNames(country), QtMetaEnumProvider::instance()->countryEnumNames(QLocale::French));
    EXPECT_EQ(country->valueText(), QStringLiteral("France"));
    log.take();
    // A choice made in the sub-property travels upwards, so the order is reversed: the locale
    // entries come before the country value. The index is looked up in the French list, which
    // replaced the German one.
    enums->setValue(country, enums->enumNames(country).indexOf("Belgium"));
    EXPECT_EQ(manager.value(property), QLocale(QLocale::French, QLocale::Belgium));
    const int belgium = enums->value(country);
    EXPECT_EQ(log.take(), QStringList({"l changed", "l value fr-BE", "Country value " + QString::number(belgium)}));
}

TEST(LocaleManager, SetValueStoresTheLocaleGiven)
{
    QtLocalePropertyManager manager;
    QtProperty* property = manager.addProperty("l");
    // The two Serbian locales share language and country and differ in script alone. A value
    // rebuilt from the two sub-properties would lose that difference.
    const QList<QLocale> locales = {QLocale("sr_Latn_RS"), QLocale("sr_Cyrl_RS"), QLocale("zh_Hant_TW"),
                                    QLocale(QLocale::German, QLocale::Switzerland), QLocale::c()};
    // The first callback adds a comparison of the script for each stored locale; the second turns
    // a locale into readable text.
    PropertyBrowserTest::expectStoredAndAnnouncedOnce<QtLocalePropertyManager, QLocale>(
        manager, property, locales,
        [](const QLocale& stored, const QLocale& given) { EXPECT_EQ(stored.script(), given.script()); },
        [](const QLocale& locale) { return locale.bcp47Name().toStdString(); });
    // The C locale has no country of its own in the lists: the text reads outside nothing.
    EXPECT_FALSE(property->valueText().isNull());
}

TEST(LocaleManager, SubPropertiesGoWithTheLocaleOrAlone)
{
    QtLocalePropertyManager manager;
    QtEnumPropertyManager* enums = manager.subEnumPropertyManager();
    // A sub-property deleted from outside only unlinks; the locale keeps working.
    QtProperty* second = nullptr;
    // A fatal failure inside a helper leaves just the helper. The macro ends the test as well,
    // before the still null pointer would be dereferenced below.
    ASSERT_NO_FATAL_FAILURE(PropertyBrowserTest::splitSubProperties(manager, enums, second));
    // With the language sub-property gone the list has shifted, so the country stands at index 0.
    QtProperty* country = second->subProperties().at(0);
    // Setting the whole locale still refills the country list for Dutch, which the lookup of
    // "Netherlands" below relies on.
    manager.setValue(second, QLocale(QLocale::Dutch, QLocale::Belgium));
    EXPECT_EQ(manager.value(second), QLocale(QLocale::Dutch, QLocale::Belgium));
    enums->setValue(country, enums->enumNames(country).indexOf("Netherlands"));
    // Without its language sub-property the country alone cannot name a language.
    EXPECT_EQ(manager.value(second).language(), QLocale::C);
    // The remaining sub-property goes with its locale property, which leaves the enum manager
    // without properties.
    delete second;
    EXPECT_TRUE(enums->properties().isEmpty());
}
} // namespace
