#pragma once

// The application's compiled Qt translations (".qm"): found among the built-in resources and
// beside the executable, the active language chosen from the settings or the system locale,
// and serving as the back end of the translation table.

#include "vkCore/vkString/vkString.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTranslator>

namespace Velkor
{

class QTranslatorExt : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

class CVelkorApplicationQtTranslations
{
public:
    struct stTranslationInfo
    {
        QTranslatorExt* translator = nullptr;
        bool community = false;
    };
    struct stApplicationQtTranslationsImpl;

    CVelkorApplicationQtTranslations();
    ~CVelkorApplicationQtTranslations();
    CVelkorApplicationQtTranslations(const CVelkorApplicationQtTranslations&) = delete;
    CVelkorApplicationQtTranslations& operator=(const CVelkorApplicationQtTranslations&) = delete;

    void RegisterToGlobalTranslationManager();
    // Built-in files first, then those beside the executable (subfolders included).
    void ScanForTranslationFiles();
    void LoadTranslationFile(const QString& path, bool community, bool activate);
    void LoadTranslation(const QString& path, const QString& code, bool community, bool activate);
    void SetActiveTranslation(const QString& code, bool install);
    // The stored code, else (with the flag) the system locale's language, else the fallback, else "en".
    void SetActiveTranslationByGlobalSettings(const QString& fallback, bool systemLocale);
    bool HasTranslation(const QString& code) const;
    QString FindSuitableLanguage(QString name) const;

    static XString TranslateTextCallback(const char* text, const char* context, void* userData);
    XString TranslateText(const char* text, const char* context);

    QList<QPair<QString, QString>> GetAvailableLanguages() const;
    QString GetActiveLanguage() const;
    bool IsLanguageCommunityTranslation(const QString& code) const;
    XString TranslateTextInLanguage(const QString& code, const char* context, const char* text,
                                    const char* disambiguation) const;

private:
    stApplicationQtTranslationsImpl* m_pImpl;
};

} // namespace Velkor
