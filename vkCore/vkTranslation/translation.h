#pragma once

// The translation table: every translatable text is written in English at its call site and
// translated through the function the application registers (its Qt translation service);
// without one, or without a translation, the English text is used. Translated texts may
// refer to dynamic words with "{{name}}" marks.

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <QString>

namespace Velkor
{
struct stTranslationsImpl;

class CTranslations
{
public:
    // (source text, context, user data) -> the translation, or the empty text when there is none.
    typedef XString (*TTranslationFunction)(const char* text, const char* context, void* userData);

    enum TenmDynamicWordsMode
    {
        enmDynamicWordsNone = 0,         // marks are left as they are
        enmDynamicWordsQtTranslator = 1, // the Qt translator replaces them
        enmDynamicWordsTranslate = 2,    // Translate and TranslateQ replace them
    };

    static CTranslations& Instance();

    CTranslations();
    ~CTranslations();
    VK_NO_COPY(CTranslations);

    // Replaces an earlier registration; a null function switches translation off.
    void RegisterTranslationCallback(TTranslationFunction function, void* userData);

    XString Translate(const char* context, const char* text) const;
    QString TranslateQ(const char* context, const char* text) const;
    // The context is the qualified class of the location's function.
    XString Translate(const stLocationInfo& location, const char* text) const;
    QString TranslateQ(const stLocationInfo& location, const char* text) const;

    // Replaces every "{{name}}" mark by the word's current value, adapted to the case of the name.
    QString ProceedDynamicWordsInText(const QString& text) const;
    void RegisterDynamicWord(XString name, XString value);
    void ChangeDynamicWordValue(XString name, XString value);
    void ResetDynamicWordValue(XString name);
    void ResetDynamicWordValues();
    // Writes a warning to the "message" channel for each registered word found in the text
    // without the open mark before it.
    void DebugCheckForDynamicWordsMarks(const QString& text, const QString& openMark, const QString& closeMark) const;

    // The qualified class of a function signature: 'virtual XString A::B::F()' -> 'A::B'.
    static XString GetClassWithNamespace(const char* function);

    int m_dynamicWordsMode;

private:
    stTranslationsImpl* m_pData;
};
} // namespace Velkor
