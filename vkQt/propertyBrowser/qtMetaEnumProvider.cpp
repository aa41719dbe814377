/*
 * Builds the lists of size-policy names, languages and countries, and converts between a position
 * in them and Qt's value. The constructor fills everything, taking the policies from Qt's
 * meta-object data and the languages from QLocale; the const lookups then only read. The name
 * lists and the index maps count the same positions, so they have to be filled in step. A lookup
 * that fails gives a fallback value or -1.
 */
#include "vkQt/propertyBrowser/qtMetaEnumProvider.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QMetaProperty>
#include <QMultiMap>

namespace
{
// Languages are offered up to this code, whatever the last language of the Qt in use.
constexpr int kLastLanguageCode = 369;

QList<QLocale::Country> sortCountries(const QList<QLocale::Country>& countries)
{
    // The multimap does the sorting, since it iterates by key, and it keeps both entries should
    // two countries share a name.
    QMultiMap<QString, QLocale::Country> nameToCountry;
    for (QLocale::Country country : countries)
        nameToCountry.insert(QLocale::countryToString(country), country);
    return nameToCountry.values();
}

QtProcessSlot<QtMetaEnumProvider> g_provider;
} // namespace

QtMetaEnumProvider::QtMetaEnumProvider()
{
    const QMetaObject* meta = &QtMetaEnumWrapper::staticMetaObject;
    // propertyOffset() skips what is inherited from QObject, so this is the first property the
    // wrapper declares itself. Another property declared ahead of it would be read instead.
    const QMetaProperty policyProperty = meta->property(meta->propertyOffset());
    m_policyEnum = policyProperty.enumerator();
    for (int i = 0; i < m_policyEnum.keyCount(); ++i)
        m_policyEnumNames << QLatin1String(m_policyEnum.key(i));
    initLocale();
}

void QtMetaEnumProvider::initLocale()
{
    QMultiMap<QString, QLocale::Language> nameToLanguage;
    for (int code = QLocale::C; code <= kLastLanguageCode; ++code)
    {
        const auto language = static_cast<QLocale::Language>(code);
        const QLocale locale(language, QLocale::AnyCountry);
        // For a language it has no data for, QLocale falls back to another locale; the mismatch
        // drops such codes.
        if (locale.language() == language)
            nameToLanguage.insert(QLocale::languageToString(language), language);
    }
    const QLocale system = QLocale::system();
    // The user's own language is offered even if the loop above did not yield it.
    if (!nameToLanguage.contains(QLocale::languageToString(system.language())))
        nameToLanguage.insert(QLocale::languageToString(system.language()), system.language());

    for (auto it = nameToLanguage.constBegin(); it != nameToLanguage.constEnd(); ++it)
    {
        const QLocale::Language language = it.value();
        QList<QLocale::Country> countries = QLocale::countriesForLanguage(language);
        // A language without countries is skipped, except the system language, which gets the
        // system's country as its single entry.
        if (countries.isEmpty() && language == system.language())
            countries << system.country();
        if (countries.isEmpty() || m_languageToIndex.contains(language))
            continue;
        // Read before the name is appended, so it equals the position the name is about to take: 0
        // for the first language.
        const int languageIndex = m_languageEnumNames.count();
        m_indexToLanguage[languageIndex] = language;
        m_languageToIndex[language] = languageIndex;
        QStringList countryNames;
        int countryIndex = 0;
        for (QLocale::Country country : sortCountries(countries))
        {
            countryNames << QLocale::countryToString(country);
            m_indexToCountry[languageIndex][countryIndex] = country;
            m_countryToIndex[language][country] = countryIndex;
            ++countryIndex;
        }
        m_languageEnumNames << it.key();
        m_countryEnumNames[language] = countryNames;
    }
}

QSizePolicy::Policy QtMetaEnumProvider::indexToSizePolicy(int index) const
{
    return static_cast<QSizePolicy::Policy>(m_policyEnum.value(index));
}

int QtMetaEnumProvider::sizePolicyToIndex(QSizePolicy::Policy policy) const
{
    for (int i = 0; i < m_policyEnum.keyCount(); ++i)
    {
        if (indexToSizePolicy(i) == policy)
            return i;
    }
    return -1;
}

// An unknown language index gives C with AnyCountry; a known language with an unknown country
// index keeps the language and gives AnyCountry. Either output may be null.
void QtMetaEnumProvider::indexToLocale(int languageIndex, int countryIndex, QLocale::Language* language,
                                       QLocale::Country* country) const
{
    QLocale::Language l = QLocale::C;
    QLocale::Country c = QLocale::AnyCountry;
    const auto languageIt = m_indexToLanguage.constFind(languageIndex);
    if (languageIt != m_indexToLanguage.constEnd())
    {
        l = languageIt.value();
        const QMap<int, QLocale::Country> countries = m_indexToCountry.value(languageIndex);
        c = countries.value(countryIndex, QLocale::AnyCountry);
    }
    if (language)
        *language = l;
    if (country)
        *country = c;
}

// Both indexes are -1 if the language is not offered; only the country's is -1 if just the country
// is unknown to it.
void QtMetaEnumProvider::localeToIndex(QLocale::Language language, QLocale::Country country, int* languageIndex,
                                       int* countryIndex) const
{
    int l = -1;
    int c = -1;
    const auto languageIt = m_languageToIndex.constFind(language);
    if (languageIt != m_languageToIndex.constEnd())
    {
        l = languageIt.value();
        c = m_countryToIndex.value(language).value(country, -1);
    }
    if (languageIndex)
        *languageIndex = l;
    if (countryIndex)
        *countryIndex = c;
}

const QtMetaEnumProvider* QtMetaEnumProvider::instance()
{
    return g_provider.get();
}
