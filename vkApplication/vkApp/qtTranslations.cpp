/*
 * Keeps one translator per language code and makes one of them active, both for Qt's own lookups
 * and for the callback registered with CTranslations. Scanning fills the map without activating
 * anything; until a language is activated, TranslateText returns texts unchanged. Activation
 * installs the translator in the application and writes its code to the settings, where a later
 * start finds it. The map owns the translators, so the active one is taken out of Qt before it is
 * deleted.
 */
#include "vkApplication/vkApp/qtTranslations.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkString/qtText.h"
#include "vkCore/vkTranslation/translation.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLocale>

#include <map>

namespace Velkor
{

namespace
{
const char kLanguageKey[] = "cfg/gui/languageCode";

CSettingsProviderCommon& SettingsProvider()
{
    return *CSettingsSingleton::Instance().GetProvider<CSettingsProviderCommon>();
}
} // namespace

// Qt's lookups and TranslateText both end here. A null result makes Qt ask the next installed
// translator and finally use the source text. In the dynamic-words mode the source text is filled
// in at once, so that its dynamic words are replaced too.
QString QTranslatorExt::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    QString result = QTranslator::translate(context, sourceText, disambiguation, n);
    if (CTranslations::Instance().m_dynamicWordsMode == CTranslations::enmDynamicWordsQtTranslator)
    {
        if (result.isEmpty())
            result = QString::fromUtf8(sourceText);
        result = CTranslations::Instance().ProceedDynamicWordsInText(result);
    }
    return result;
}

struct CVelkorApplicationQtTranslations::stApplicationQtTranslationsImpl
{
    ~stApplicationQtTranslationsImpl()
    {
        for (auto& entry : languages)
            delete entry.second.translator;
    }

    // Uses find, since operator[] would add an entry without a translator, which HasTranslation
    // would then report as loaded.
    const stTranslationInfo& GetTranslationByCode(const QString& code) const
    {
        auto it = languages.find(code);
        if (it == languages.end())
            VK_THROW_EXCEPTION_MSG("Unknown language");
        return it->second;
    }

    std::map<QString, stTranslationInfo> languages;
    QTranslatorExt* activeTranslator = nullptr;
    QString activeLanguage;
    bool registered = true;
};

CVelkorApplicationQtTranslations::CVelkorApplicationQtTranslations() : m_pImpl(new stApplicationQtTranslationsImpl())
{
    CTranslations::Instance().RegisterTranslationCallback(&TranslateTextCallback, this);
}

// The callback is cleared first, so that no lookup reaches an object being destroyed. The
// application object may already be gone, hence the test of instance().
CVelkorApplicationQtTranslations::~CVelkorApplicationQtTranslations()
{
    if (m_pImpl->registered)
        CTranslations::Instance().RegisterTranslationCallback(nullptr, nullptr);
    if (m_pImpl->activeTranslator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_pImpl->activeTranslator);
    delete m_pImpl;
}

void CVelkorApplicationQtTranslations::RegisterToGlobalTranslationManager()
{
    m_pImpl->registered = true;
    CTranslations::Instance().RegisterTranslationCallback(&TranslateTextCallback, this);
}

void CVelkorApplicationQtTranslations::ScanForTranslationFiles()
{
    auto scan = [this](const QString& folder, bool community) {
        QDirIterator it(folder, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString path = it.next();
            if (it.fileInfo().isFile())
                LoadTranslationFile(path, community, false);
        }
    };
    // A later file replaces an earlier one of the same code: a "de" file beside the executable
    // takes the place of the built-in one and is marked as community.
    scan(":/Translations", false);
    scan(IVelkorApplication::Instance().GetApplicationExecutablePath(false).GetAsQString(), true);
}

void CVelkorApplicationQtTranslations::LoadTranslationFile(const QString& path, bool community, bool activate)
{
    if (!path.endsWith(".qm", Qt::CaseSensitive) || path.length() < 5)
        return;
    // The two characters before the extension: "app_de.qm" has 9 characters, so mid(4, 2) gives
    // "de". The length test above keeps the start from going negative.
    const QString code = path.mid(path.length() - 5, 2);
    LoadTranslation(path, code, community, activate);
}

void CVelkorApplicationQtTranslations::LoadTranslation(const QString& path, const QString& code, bool community,
                                                       bool activate)
{
    // Loaded before the map is touched, so a file that fails to load leaves an existing translator
    // of that code in place.
    QTranslatorExt* translator = new QTranslatorExt();
    if (!translator->load(path))
    {
        delete translator;
        VK_THROW_EXCEPTION_MSG("Can't load language file [%s]", path.toUtf8().constData());
    }
    stTranslationInfo& info = m_pImpl->languages[code];
    if (info.translator)
    {
        // Reloading the active language leaves none active unless the caller also asks for
        // activation.
        if (m_pImpl->activeTranslator == info.translator)
        {
            QCoreApplication::removeTranslator(info.translator);
            m_pImpl->activeTranslator = nullptr;
            m_pImpl->activeLanguage = QString();
        }
        delete info.translator;
    }
    info.translator = translator;
    info.community = community;
    if (activate)
        SetActiveTranslation(code, true);
}

void CVelkorApplicationQtTranslations::SetActiveTranslation(const QString& code, bool install)
{
    auto it = m_pImpl->languages.find(code);
    if (it == m_pImpl->languages.end() || !it->second.translator)
        VK_THROW_EXCEPTION_MSG("Language file for [%s] isn't loaded", code.toUtf8().constData());
    if (it->second.translator == m_pImpl->activeTranslator)
        return;
    if (install)
    {
        // Qt searches all installed translators, so an old one left in would supply its language
        // for texts the new one lacks.
        if (m_pImpl->activeTranslator)
            QCoreApplication::removeTranslator(m_pImpl->activeTranslator);
        // Set before the install, because installTranslator sends a LanguageChange event at once
        // and a handler may call TranslateText.
        m_pImpl->activeTranslator = it->second.translator;
        QCoreApplication::installTranslator(m_pImpl->activeTranslator);
    }
    m_pImpl->activeLanguage = code;
    SettingsProvider().SetString(XString(kLanguageKey), String::FromQt(code));
}

// A stored code without a loaded translation counts as no choice. With "xx" stored and the system
// locale "de_AT", the result is "de" if that is loaded. SetActiveTranslation then stores the
// result, so it replaces "xx".
void CVelkorApplicationQtTranslations::SetActiveTranslationByGlobalSettings(const QString& fallback, bool systemLocale)
{
    const XString stored = SettingsProvider().GetString(XString(kLanguageKey), XString(XString::GetNullString()));
    QString candidate = stored.IsNullOrEmpty() ? QString() : stored.AsQString(true);
    if (candidate.isEmpty() || !HasTranslation(candidate))
    {
        if (systemLocale)
            candidate = FindSuitableLanguage(QLocale::system().name());
        if (candidate.isEmpty() || !HasTranslation(candidate))
            candidate = fallback;
        if (!HasTranslation(candidate))
            candidate = "en";
    }
    // Even "en" may not be loaded; then nothing is activated and nothing is thrown.
    if (HasTranslation(candidate))
        SetActiveTranslation(candidate, true);
}

bool CVelkorApplicationQtTranslations::HasTranslation(const QString& code) const
{
    return m_pImpl->languages.count(code) != 0;
}

// Cuts at the first underscore, so "zh_Hant_TW" is tried whole and then as "zh". The result is
// empty when neither is loaded.
QString CVelkorApplicationQtTranslations::FindSuitableLanguage(QString name) const
{
    while (!name.isEmpty())
    {
        if (HasTranslation(name))
            return name;
        const int divider = name.indexOf('_');
        if (divider < 0)
            return QString("");
        name = name.left(divider);
    }
    return name;
}

XString CVelkorApplicationQtTranslations::TranslateTextCallback(const char* text, const char* context, void* userData)
{
    return static_cast<CVelkorApplicationQtTranslations*>(userData)->TranslateText(text, context);
}

XString CVelkorApplicationQtTranslations::TranslateText(const char* text, const char* context)
{
    if (!m_pImpl->activeTranslator)
        return XString(text);
    return String::FromQt(m_pImpl->activeTranslator->translate(context, text, nullptr, -1));
}

QList<QPair<QString, QString>> CVelkorApplicationQtTranslations::GetAvailableLanguages() const
{
    QList<QPair<QString, QString>> result;
    for (const auto& entry : m_pImpl->languages)
    {
        const QLocale locale(entry.first);
        QString name = locale.nativeLanguageName();
        // A native name "U.S. English" thus ends up as "English (English)".
        name.remove("U.S. ", Qt::CaseSensitive);
        name += " (" + QLocale::languageToString(locale.language()) + ")";
        result.append(qMakePair(entry.first, name));
    }
    return result;
}

QString CVelkorApplicationQtTranslations::GetActiveLanguage() const
{
    return m_pImpl->activeLanguage;
}

bool CVelkorApplicationQtTranslations::IsLanguageCommunityTranslation(const QString& code) const
{
    return m_pImpl->GetTranslationByCode(code).community;
}

XString CVelkorApplicationQtTranslations::TranslateTextInLanguage(const QString& code, const char* context,
                                                                  const char* text, const char* disambiguation) const
{
    // Asks the translator directly, so the language need not be the active one; an unknown code
    // throws.
    return String::FromQt(m_pImpl->GetTranslationByCode(code).translator->translate(context, text, disambiguation, -1));
}

} // namespace Velkor
