#include "vkCore/vkXmlManipulator/XsltStringRules.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <QString>

#include <cctype>
#include <cstring>
#include <map>
#include <string>

namespace Velkor
{
namespace XsltStringRules
{
namespace
{
const char PATH_SEPARATOR = '\\';

std::string Std(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

XString FromStd(const std::string& text)
{
    return XString(text.data(), text.size());
}

bool EndsWith(const std::string& text, const char* suffix)
{
    size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool IsVowel(char c)
{
    return std::strchr("aeiouAEIOU", c) != nullptr;
}

// Keeps the case of the word's first letter and of an all-capitals word.
std::string MatchCase(const std::string& word, const std::string& replacement)
{
    bool allUpper = !word.empty();
    for (char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)))
            allUpper = false;
    std::string result = replacement;
    if (allUpper && word.size() > 1)
        for (char& c : result)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    else if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0])) && !result.empty())
        result[0] = char(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::map<std::string, std::string>& Irregular()
{
    static const std::map<std::string, std::string> words = {
        {"person", "people"}, {"man", "men"},     {"woman", "women"}, {"child", "children"},
        {"tooth", "teeth"},   {"foot", "feet"},   {"mouse", "mice"},  {"goose", "geese"},
        {"ox", "oxen"},       {"leaf", "leaves"}, {"life", "lives"},  {"knife", "knives"},
        {"wife", "wives"},    {"half", "halves"}, {"status", "statuses"}, {"criterion", "criteria"},
        {"datum", "data"},    {"index", "indices"}, {"matrix", "matrices"}, {"vertex", "vertices"},
        {"axis", "axes"},     {"analysis", "analyses"}, {"crisis", "crises"}, {"thesis", "theses"}};
    return words;
}

bool IsUninflected(const std::string& lower)
{
    static const char* const words[] = {"sheep", "fish", "deer", "series", "species", "news", "information",
                                        "equipment", "money", "rice", "metadata", "media", "data"};
    for (const char* word : words)
        if (lower == word)
            return true;
    return false;
}

std::string Plural(const std::string& word)
{
    std::string lower = Lower(word);
    if (word.empty() || IsUninflected(lower))
        return word;
    auto it = Irregular().find(lower);
    if (it != Irregular().end())
        return MatchCase(word, it->second);
    for (const auto& entry : Irregular())
        if (lower == entry.second)
            return word;
    if (EndsWith(lower, "s") || EndsWith(lower, "x") || EndsWith(lower, "z") || EndsWith(lower, "ch") ||
        EndsWith(lower, "sh"))
        return word + (std::isupper(static_cast<unsigned char>(word.back())) ? "ES" : "es");
    if (lower.size() > 1 && lower.back() == 'y' && !IsVowel(lower[lower.size() - 2]))
        return word.substr(0, word.size() - 1) + (std::isupper(static_cast<unsigned char>(word.back())) ? "IES" : "ies");
    return word + (word.size() > 1 && std::isupper(static_cast<unsigned char>(word.back())) ? "S" : "s");
}

std::string Singular(const std::string& word)
{
    std::string lower = Lower(word);
    if (word.empty() || IsUninflected(lower))
        return word;
    for (const auto& entry : Irregular())
        if (lower == entry.second)
            return MatchCase(word, entry.first);
    if (Irregular().count(lower))
        return word;
    if (EndsWith(lower, "ies") && lower.size() > 3)
        return word.substr(0, word.size() - 3) + (std::isupper(static_cast<unsigned char>(word.back())) ? "Y" : "y");
    if (EndsWith(lower, "sses") || EndsWith(lower, "shes") || EndsWith(lower, "ches") || EndsWith(lower, "xes") ||
        EndsWith(lower, "zes"))
        return word.substr(0, word.size() - 2);
    if (EndsWith(lower, "ss") || EndsWith(lower, "us") || EndsWith(lower, "is"))
        return word;
    if (EndsWith(lower, "s") && lower.size() > 1)
        return word.substr(0, word.size() - 1);
    return word;
}

// The name split before its last word: at the last "_" (underline) or the last capital.
size_t LastWordStart(const std::string& name, bool underline)
{
    if (underline)
    {
        size_t position = name.rfind('_');
        return position == std::string::npos ? 0 : position + 1;
    }
    for (size_t i = name.size(); i-- > 1;)
        if (std::isupper(static_cast<unsigned char>(name[i])) && !std::isupper(static_cast<unsigned char>(name[i - 1])))
            return i;
    return 0;
}
} // namespace

XString ConvertCamelCaseToUnderline(const XString& text, char separator, bool runIsOneWord, bool upperCase)
{
    QString input = QString::fromUtf8(text.GetString(), int(text.GetLength()));
    QString output;
    const QChar separatorChar = QLatin1Char(separator);
    bool previousLetterUpper = false;
    for (int i = 0; i < input.size(); ++i)
    {
        QChar c = input.at(i);
        if (c == QLatin1Char(' '))
        {
            if (output.isEmpty() || output.at(output.size() - 1) != separatorChar)
                output += separatorChar;
            continue;
        }
        if (c.isUpper())
        {
            bool lastIsSeparator = !output.isEmpty() && output.at(output.size() - 1) == separatorChar;
            if (i > 0 && !(runIsOneWord && previousLetterUpper) && !lastIsSeparator)
                output += separatorChar;
            previousLetterUpper = true;
        }
        else if (c.isLetter())
            previousLetterUpper = false;
        if (c.isLetter())
            output += upperCase ? c.toUpper() : c.toLower();
        else
            output += c;
    }
    QByteArray bytes = output.toUtf8();
    return XString(bytes.constData(), size_t(bytes.size()));
}

XString ConvertUnderlineToCamelCase(const XString& text, char separator, bool firstLower)
{
    std::string input = Std(text);
    std::string output;
    bool upperNext = false;
    for (size_t i = 0; i < input.size(); ++i)
    {
        char c = input[i];
        if (i == 0)
        {
            output += c == separator ? c
                                     : char(firstLower ? std::tolower(static_cast<unsigned char>(c))
                                                       : std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        if (c == separator)
        {
            upperNext = true;
            continue;
        }
        output += upperNext ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upperNext = false;
    }
    return FromStd(output);
}

XString MergeTwoPaths(const XString& base, const XString& path, bool emptyForBothEmpty)
{
    bool baseEmpty = base.IsNull() || base.IsEmpty();
    bool pathEmpty = path.IsNull() || path.IsEmpty();
    if (baseEmpty && pathEmpty)
        return emptyForBothEmpty ? XString("") : XmlNullString();
    if (baseEmpty)
        return path;
    if (pathEmpty)
        return base;
    if (path.GetString()[0] == PATH_SEPARATOR)
        return path;
    return base + PATH_SEPARATOR + path;
}

XString SubtractTwoPaths(const XString& path, const XString& part, bool fromStart)
{
    std::string whole = Std(path), piece = Std(part);
    if (fromStart)
    {
        if (whole.compare(0, piece.size(), piece) != 0 || whole.size() < piece.size())
            return XmlNullString();
        std::string rest = whole.substr(piece.size());
        if (!rest.empty() && rest[0] == PATH_SEPARATOR)
            rest.erase(0, 1);
        return FromStd(rest);
    }
    if (!EndsWith(whole, piece.c_str()))
        return XmlNullString();
    return FromStd(whole.substr(0, whole.size() - piece.size()));
}

XString RemoveStartingSlash(const XString& path)
{
    if (path.GetLength() > 0 && path.GetString()[0] == PATH_SEPARATOR)
        return XString(path.GetString() + 1);
    return path;
}

XString GetRelativePath(const XString& base, const XString& path)
{
    std::string whole = Std(path), prefix = Std(base);
    if (whole.size() >= prefix.size() && whole.compare(0, prefix.size(), prefix) == 0)
    {
        std::string rest = whole.substr(prefix.size());
        if (!rest.empty() && rest[0] == PATH_SEPARATOR)
            rest.erase(0, 1);
        return FromStd(rest);
    }
    return path;
}

XString GetLocalName(const XString& path)
{
    std::string whole = Std(path);
    size_t position = whole.rfind(PATH_SEPARATOR);
    return position == std::string::npos ? FromStd(whole) : FromStd(whole.substr(position + 1));
}

XString GetPathWithoutLocalName(const XString& path)
{
    std::string whole = Std(path);
    size_t position = whole.rfind(PATH_SEPARATOR);
    return position == std::string::npos ? XString("") : FromStd(whole.substr(0, position));
}

XString MakeEnglishPlural(const XString& word)
{
    return FromStd(Plural(Std(word)));
}

XString MakeEnglishSingular(const XString& word)
{
    return FromStd(Singular(Std(word)));
}

XString MakeEnglishPluralMultiword(const XString& name, bool underline)
{
    std::string whole = Std(name);
    if (whole.empty())
        return name;
    size_t start = LastWordStart(whole, underline);
    return FromStd(whole.substr(0, start) + Plural(whole.substr(start)));
}

XString MakeEnglishSingularMultiword(const XString& name, bool underline)
{
    std::string whole = Std(name);
    if (whole.empty())
        return name;
    size_t start = LastWordStart(whole, underline);
    return FromStd(whole.substr(0, start) + Singular(whole.substr(start)));
}
} // namespace XsltStringRules
} // namespace Velkor
