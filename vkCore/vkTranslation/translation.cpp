/*
 * Looks up user texts through a registered callback and fills marks such as {{Product}} with
 * registered words. A lookup by code location first cuts the class name out of the function
 * signature and uses it as the context. An empty answer falls back to the source text; other
 * answers pass through the dynamic words when that mode is on. Function, user data and words live
 * in one private structure per object, without any locking, so changes to them must not overlap
 * with lookups from other threads.
 */
#include "vkCore/vkTranslation/translation.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/qtText.h"

#include <map>

namespace Velkor
{
// The state behind m_pData, created in the constructor and deleted in the destructor of
// CTranslations.
struct stTranslationsImpl
{
    struct stDynamicWord
    {
        // The text used for marks now; m_defaultValue is what a reset returns to and is set to a
        // real value by registration alone.
        XString m_value;
        XString m_defaultValue;
    };
    CTranslations::TTranslationFunction m_function = nullptr;
    void* m_userData = nullptr;
    // Keys are names in lower case. Methods that add or look up a word lower the name first,
    // otherwise a mark would miss its word.
    std::map<XString, stDynamicWord> m_dynamicWords;
};

namespace
{
// Anything that is not a lower-case letter counts as not lower, digits included: "X1" is thus
// treated like an all-capital name, and "x1" leaves the value as it is.
bool IsLowerCase(QChar c)
{
    if (c.unicode() < 128)
        return c >= QLatin1Char('a') && c <= QLatin1Char('z');
    return c.category() == QChar::Letter_Lowercase;
}

// The value written in the case of the mark's name.
QString AdaptCase(const QString& value, const QString& name)
{
    // The name must not be empty, since its first and last characters are read; the caller skips
    // empty marks. These two characters alone decide: "Product" turns "tool" into "Tool",
    // "PRODUCT" into "TOOL", and other combinations keep the value.
    const bool firstLower = IsLowerCase(name.front());
    const bool lastLower = IsLowerCase(name.back());
    if (lastLower && !firstLower)
    {
        QString result = value;
        if (!result.isEmpty())
            result[0] = result[0].toUpper();
        return result;
    }
    if (!firstLower && !lastLower)
        return value.toUpper();
    return value;
}

} // namespace

CTranslations& CTranslations::Instance()
{
    // Created on the first call, so it can be used during the start of the program regardless of
    // the order of other statics.
    static CTranslations instance;
    return instance;
}

CTranslations::CTranslations() : m_dynamicWordsMode(enmDynamicWordsNone), m_pData(new stTranslationsImpl) {}

CTranslations::~CTranslations()
{
    delete m_pData;
}

void CTranslations::RegisterTranslationCallback(TTranslationFunction function, void* userData)
{
    // The user data is kept as a bare pointer and handed back on every lookup, so it must stay
    // valid until another registration replaces it.
    m_pData->m_function = function;
    m_pData->m_userData = userData;
}

XString CTranslations::Translate(const char* context, const char* text) const
{
    if (!m_pData->m_function)
        return XString(text);
    const QString result = m_pData->m_function(text, context, m_pData->m_userData).AsQString(true);
    // The source text is returned as it is, so marks in it are not filled even when dynamic words
    // are on.
    if (result.isEmpty())
        return XString(text);
    if (m_dynamicWordsMode == enmDynamicWordsTranslate)
        return String::FromQt(ProceedDynamicWordsInText(result));
    return String::FromQt(result);
}

QString CTranslations::TranslateQ(const char* context, const char* text) const
{
    // Follows the same steps as Translate with a QString result; a change to the rules belongs in
    // both.
    if (!m_pData->m_function)
        return QString::fromUtf8(text);
    const QString result = m_pData->m_function(text, context, m_pData->m_userData).AsQString(true);
    if (result.isEmpty())
        return QString::fromUtf8(text);
    if (m_dynamicWordsMode == enmDynamicWordsTranslate)
        return ProceedDynamicWordsInText(result);
    return result;
}

XString CTranslations::Translate(const stLocationInfo& location, const char* text) const
{
    // Without a callback the context would not be used, so the signature is not parsed at all.
    if (!m_pData->m_function)
        return XString(text);
    // The callback gets a pointer into this local string, valid only during the call.
    const XString context = GetClassWithNamespace(location.function);
    return Translate(context.GetString(), text);
}

QString CTranslations::TranslateQ(const stLocationInfo& location, const char* text) const
{
    if (!m_pData->m_function)
        return QString::fromUtf8(text);
    const XString context = GetClassWithNamespace(location.function);
    return TranslateQ(context.GetString(), text);
}

// For "std::map<int, int> Repo::CMap::Get()" the text is cut at the parenthesis, the name starts
// after the blank at depth 0, and the last "::" separates "Repo::CMap" from the method.
XString CTranslations::GetClassWithNamespace(const char* function)
{
    if (!function)
        return XString("");
    std::string signature(function);
    const size_t parenthesis = signature.find('(');
    if (parenthesis != std::string::npos)
        signature.erase(parenthesis);
    // The return type ends at the last blank outside template brackets.
    int depth = 0;
    // Stays 0 when there is no return type, as for a constructor, so the name is then the whole
    // remaining text.
    size_t nameStart = 0;
    for (size_t i = 0; i < signature.size(); ++i)
    {
        const char c = signature[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            nameStart = i + 1;
    }
    signature.erase(0, nameStart);
    const size_t scope = signature.rfind("::");
    if (scope == std::string::npos)
        return XString("");
    return XString(signature.c_str(), scope);
}

// In "Run {{Product}} now" the marks are found at 4 and 13, the name has 13 - 4 - 2 = 7
// characters, and the search goes on at 15. Inserted values are not searched again, so a value
// containing marks cannot cause endless replacement.
QString CTranslations::ProceedDynamicWordsInText(const QString& text) const
{
    static const QString openMark = QStringLiteral("{{");
    static const QString closeMark = QStringLiteral("}}");
    QString result;
    int position = 0;
    for (;;)
    {
        const int open = text.indexOf(openMark, position, Qt::CaseSensitive);
        if (open < 0)
        {
            result += text.mid(position);
            return result;
        }
        // The search starts at the opening mark, so closing marks before it remain ordinary text.
        const int close = text.indexOf(closeMark, open, Qt::CaseSensitive);
        if (close < 0)
            return QStringLiteral("##Invalid dynamic marks in text[") + text + QStringLiteral("]");
        result += text.mid(position, open - position);
        const QString name = text.mid(open + openMark.size(), close - open - openMark.size());
        if (!name.isEmpty())
        {
            QString value;
            auto found = m_pData->m_dynamicWords.find(String::FromQt(name.toLower()));
            // An empty value counts as unknown, which is the state of a word without a default
            // after a reset.
            if (found != m_pData->m_dynamicWords.end() && !found->second.m_value.IsEmpty())
                value = found->second.m_value.AsQString(true);
            else
                value = QStringLiteral("##Invalid mark [") + name + QStringLiteral("]");
            result += AdaptCase(value, name);
        }
        position = close + closeMark.size();
    }
}

void CTranslations::RegisterDynamicWord(XString name, XString value)
{
    name.MakeLower();
    auto& word = m_pData->m_dynamicWords[name];
    word.m_value = value;
    word.m_defaultValue = value;
}

void CTranslations::ChangeDynamicWordValue(XString name, XString value)
{
    name.MakeLower();
    // Inserts only if the name is new; an existing word keeps its default, so a later reset can
    // still restore it.
    auto inserted = m_pData->m_dynamicWords.emplace(name, stTranslationsImpl::stDynamicWord{XString(""), XString("")});
    inserted.first->second.m_value = value;
}

void CTranslations::ResetDynamicWordValue(XString name)
{
    name.MakeLower();
    // An unknown name gets an empty entry here, and its marks read as invalid just as they did
    // without one.
    auto inserted = m_pData->m_dynamicWords.emplace(name, stTranslationsImpl::stDynamicWord{XString(""), XString("")});
    inserted.first->second.m_value = inserted.first->second.m_defaultValue;
}

void CTranslations::ResetDynamicWordValues()
{
    for (auto& word : m_pData->m_dynamicWords)
        word.second.m_value = word.second.m_defaultValue;
}

void CTranslations::DebugCheckForDynamicWordsMarks(const QString& text, const QString& openMark,
                                                   const QString& closeMark) const
{
    if (m_pData->m_dynamicWords.empty())
        return;
    const QString lower = text.toLower();
    for (const auto& word : m_pData->m_dynamicWords)
    {
        const QString name = word.first.AsQString(true);
        // Keys are in lower case, so searching the lowered text finds the word in any spelling.
        const int found = lower.indexOf(name, 0, Qt::CaseSensitive);
        if (found < 0)
            continue;
        // The length test comes first because a word near the start has no room for a mark before
        // it. In "run product" the word is at 4 and the two characters before it are "n ", so the
        // warning is written.
        if (found >= openMark.size() && lower.mid(found - openMark.size(), openMark.size()) == openMark)
            continue;
        VK_TRACE(MessageCenter::g_channelMessage,
                 "#WARNING: Dynamic word without marks. Didn't you miss to add %s%s%s in text [%s]?\n",
                 String::FromQt(openMark), word.first, String::FromQt(closeMark), String::FromQt(lower));
    }
}
} // namespace Velkor
