/*
 * Turns English words, or the last word of a compound name, into their plural or singular form.
 * The tables are compiled once into the shared stSingularPluralSettings object. For either
 * direction Inflect then tries the irregular words, the words that keep their form and the ordered
 * rules, and the first answer wins. The multiword methods split a name, inflect its last word
 * through the single-word methods and put the name together again with JoinStrings.
 * MakeEnglishPluralOld stands apart from all this and looks only at the last letters.
 */
#include "vkCore/vkString/Helpers/StringSingularPluralHelper.h"

#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Utils/StringRegEx.h"

#include <list>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// One inflection rule. The position in its table matters, because the first pattern found in the
// word is used: 'shoes' must meet '(shoe|slave)s$' before '(o)es$', which would leave 'sho', and
// 'cactus' must meet its own 'us' rule before the general 'us$', which would give 'cactuses'. A
// new special case therefore goes above the general rule it overrides.
struct stRuleText
{
    const char* pattern;
    // Takes the place of the matched part; \1 and \2 put captured text back. As rules ignore case,
    // a captured first letter keeps the word's own capital: '(c)hild$' turns 'Child' into
    // 'Children'.
    const char* replacement;
};

// A whole word and its other form. The direction depends on the table: singular to plural in
// g_pluralIrregular, plural to singular in g_singularIrregular. An entry is needed where the rules
// would go astray: '(m)an$' would make 'humen' of 'human', and '(x|ch|ss|sh)es$' would cut
// 'caches' to 'cach'.
struct stWordPair
{
    const char* from;
    const char* to;
};

// Plural rules, tried in this order.
const stRuleText g_pluralRules[] = {
    {"(s)tatus$", "\\1\\2tatuses"},
    {"(quiz)$", "\\1zes"},
    {"^(ox)$", "\\1\\2en"},
    {"([m|l])ouse$", "\\1ice"},
    {"(matr|vert|ind)(ix|ex)$", "\\1ices"},
    {"(x|ch|ss|sh)$", "\\1es"},
    {"([^aeiouy]|qu)y$", "\\1ies"},
    {"(hive|gulf)$", "\\1s"},
    {"(?:([^f])fe|([lr])f)$", "\\1\\2ves"},
    {"sis$", "ses"},
    {"([ti])um$", "\\1a"},
    {"(p)erson$", "\\1eople"},
    {"(m)an$", "\\1en"},
    {"(c)hild$", "\\1hildren"},
    {"(f)oot$", "\\1eet"},
    {"(buffal|her|potat|tomat|volcan)o$", "\\1\\2oes"},
    {"(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|vir)us$", "\\1i"},
    {"us$", "uses"},
    {"(alias)$", "\\1es"},
    {"(analys|ax|cris|test|thes)is$", "\\1es"},
    {"s$", "s"},
    {"^$", ""},
    {"$", "s"},
};

// Singular rules, tried in this order.
const stRuleText g_singularRules[] = {
    {"(s)tatuses$", "\\1\\2tatus"},
    {"^(.*)(menu)s$", "\\1\\2"},
    {"(quiz)zes$", "\\1"},
    {"(matr)ices$", "\\1ix"},
    {"(vert|ind)ices$", "\\1ex"},
    {"^(ox)en", "\\1"},
    {"(alias)(es)*$", "\\1"},
    {"(buffal|her|potat|tomat|volcan)oes$", "\\1o"},
    {"(alumn|bacill|cact|foc|fung|nucle|radi|stimul|syllab|termin|viri?)i$", "\\1us"},
    {"([ftw]ax)es", "\\1"},
    {"(analys|ax|cris|test|thes)es$", "\\1is"},
    {"(shoe|slave)s$", "\\1"},
    {"(o)es$", "\\1"},
    {"ouses$", "ouse"},
    {"([^a])uses$", "\\1us"},
    {"([m|l])ice$", "\\1ouse"},
    {"(x|ch|ss|sh)es$", "\\1"},
    {"(m)ovies$", "\\1\\2ovie"},
    {"(s)eries$", "\\1\\2eries"},
    {"([^aeiouy]|qu)ies$", "\\1y"},
    {"([lr])ves$", "\\1f"},
    {"(tive)s$", "\\1"},
    {"(hive)s$", "\\1"},
    {"(drive)s$", "\\1"},
    {"(dive)s$", "\\1"},
    {"([^fo])ves$", "\\1fe"},
    {"(^analy)ses$", "\\1sis"},
    {"(analy|diagno|^ba|(p)arenthe|(p)rogno|(s)ynop|(t)he)ses$", "\\1\\2sis"},
    {"([ti])a$", "\\1um"},
    {"(p)eople$", "\\1\\2erson"},
    {"(m)en$", "\\1an"},
    {"(c)hildren$", "\\1\\2hild"},
    {"(f)eet$", "\\1oot"},
    {"(n)ews$", "\\1\\2ews"},
    {"eaus$", "eau"},
    {"^(.*us)$", "\\1"},
    {"^$", ""},
    {"s$", ""},
};

// Irregular plurals (singular, plural).
const stWordPair g_pluralIrregular[] = {
    {"atlas", "atlases"},
    {"axe", "axes"},
    {"beef", "beefs"},
    {"brother", "brothers"},
    {"cafe", "cafes"},
    {"chateau", "chateaux"},
    {"niveau", "niveaux"},
    {"child", "children"},
    {"cookie", "cookies"},
    {"corpus", "corpuses"},
    {"cow", "cows"},
    {"criterion", "criteria"},
    {"curriculum", "curricula"},
    {"demo", "demos"},
    {"domino", "dominoes"},
    {"echo", "echoes"},
    {"foot", "feet"},
    {"fungus", "fungi"},
    {"ganglion", "ganglions"},
    {"genie", "genies"},
    {"genus", "genera"},
    {"graffito", "graffiti"},
    {"hippopotamus", "hippopotami"},
    {"hoof", "hoofs"},
    {"human", "humans"},
    {"iris", "irises"},
    {"larva", "larvae"},
    {"leaf", "leaves"},
    {"loaf", "loaves"},
    {"man", "men"},
    {"medium", "media"},
    {"memorandum", "memoranda"},
    {"money", "monies"},
    {"mongoose", "mongooses"},
    {"motto", "mottoes"},
    {"move", "moves"},
    {"mythos", "mythoi"},
    {"niche", "niches"},
    {"nucleus", "nuclei"},
    {"numen", "numina"},
    {"occiput", "occiputs"},
    {"octopus", "octopuses"},
    {"opus", "opuses"},
    {"ox", "oxen"},
    {"passerby", "passersby"},
    {"penis", "penises"},
    {"person", "people"},
    {"plateau", "plateaux"},
    {"runner-up", "runners-up"},
    {"sex", "sexes"},
    {"soliloquy", "soliloquies"},
    {"son-in-law", "sons-in-law"},
    {"syllabus", "syllabi"},
    {"testis", "testes"},
    {"thief", "thieves"},
    {"tooth", "teeth"},
    {"tornado", "tornadoes"},
    {"trilby", "trilbys"},
    {"turf", "turfs"},
    {"volcano", "volcanoes"},
};

// Irregular singulars (plural, singular); the inverse of every irregular plural is added.
const stWordPair g_singularIrregular[] = {
    {"caches", "cache"}, {"criteria", "criterion"}, {"curves", "curve"}, {"emphases", "emphasis"},
    {"foes", "foe"},     {"hoaxes", "hoax"},        {"media", "medium"}, {"neuroses", "neurosis"},
    {"waves", "wave"},   {"oases", "oasis"},
};

// Words that keep their form in the plural (patterns).
const char* const g_pluralUninflected[] = {
    ".*[nrlm]ese", ".*deer", ".*fish", ".*measles", ".*ois", ".*pox", ".*sheep", "people", "cookie", "police", "data",
};

// Words that keep their form in the singular (patterns).
const char* const g_singularUninflected[] = {
    ".*[nrlm]ese", ".*deer", ".*fish", ".*measles", ".*ois",   ".*pox",
    ".*sheep",     ".*ss",   "police", "pants",     "clothes", "data",
};

// Words that keep their form in both directions (patterns).
const char* const g_uninflected[] = {
    "Amoyese",     "bison",      "Borghese",    "bream",        "breeches",    "britches",   "buffalo",
    "cantus",      "carp",       "chassis",     "clippers",     "cod",         "coitus",     "Congoese",
    "contretemps", "corps",      "debris",      "diabetes",     "djinn",       "eland",      "elk",
    "equipment",   "Faroese",    "flounder",    "Foochowese",   "Furniture",   "gallows",    "Genevese",
    "Genoese",     "Gilbertese", "graffiti",    "headquarters", "herpes",      "hijinks",    "Hottentotese",
    "information", "innings",    "jackanapes",  "Kiplingese",   "Kongoese",    "Lucchese",   "Luggage",
    "mackerel",    "Maltese",    ".*?media",    "mews",         "moose",       "mumps",      "Nankingese",
    "news",        "nexus",      "Niasese",     "Pekingese",    "Piedmontese", "pincers",    "Pistoiese",
    "pliers",      "Portuguese", "proceedings", "rabies",       "rice",        "rhinoceros", "salmon",
    "Sarawakese",  "scissors",   "sea[- ]bass", "series",       "Shavese",     "shears",     "siemens",
    "species",     "staff",      "swine",       "testes",       "trousers",    "trout",      "tuna",
    "Vermontese",  "Wenchowese", "whiting",     "wildebeest",   "Yengeese",
};

} // namespace

// The rule set of both directions, built once on first use.
struct stSingularPluralSettings
{
    typedef std::vector<std::pair<XString, XString>> TRuleTexts;
    // A vector rather than a map, since the rules have to be tried in table order.
    typedef std::vector<std::pair<String::CRegEx, XString>> TRules;

    TRuleTexts m_pluralRuleTexts;
    vkListString m_pluralUninflected;
    // Singular to plural; also the source of the inverse entries in m_singularIrregular.
    std::map<XString, XString> m_pluralIrregular;
    TRuleTexts m_singularRuleTexts;
    vkListString m_singularUninflected;
    std::map<XString, XString> m_singularIrregular;
    vkListString m_uninflected;
    String::CRegEx m_singularUninflectedExpression;
    String::CRegEx m_pluralUninflectedExpression;
    TRules m_singularRules;
    TRules m_pluralRules;

    // The function-local static is initialised once even when several threads arrive together. The
    // first call pays for compiling all expressions.
    static stSingularPluralSettings& Instance()
    {
        static stSingularPluralSettings inst;
        return inst;
    }

private:
    stSingularPluralSettings()
        : m_singularUninflectedExpression(String::CRegEx::enmMatchDefault, 0),
          m_pluralUninflectedExpression(String::CRegEx::enmMatchDefault, 0)
    {
        // The table texts are loaded first, because everything compiled further down is built from
        // these members and not from the tables.
        for (const stRuleText& rule : g_pluralRules)
            m_pluralRuleTexts.emplace_back(XString(rule.pattern), XString(rule.replacement));
        for (const char* word : g_pluralUninflected)
            m_pluralUninflected.push_back(XString(word));
        for (const stWordPair& pair : g_pluralIrregular)
            m_pluralIrregular.emplace(XString(pair.from), XString(pair.to));
        for (const stRuleText& rule : g_singularRules)
            m_singularRuleTexts.emplace_back(XString(rule.pattern), XString(rule.replacement));
        for (const char* word : g_singularUninflected)
            m_singularUninflected.push_back(XString(word));
        for (const stWordPair& pair : g_singularIrregular)
            m_singularIrregular.emplace(XString(pair.from), XString(pair.to));
        for (const char* word : g_uninflected)
            m_uninflected.push_back(XString(word));

        // Ignoring case lets the tables mix 'Furniture' with 'bison' and still fit words from
        // either kind of name, such as 'furniture' or 'Bison'.
        m_singularUninflectedExpression.SetCaseInsensitive(true);
        m_pluralUninflectedExpression.SetCaseInsensitive(true);
        // MakeAlternation also reads m_uninflected, so that list has to be complete by now.
        m_singularUninflectedExpression.SetRegex(MakeAlternation(m_singularUninflected));
        m_pluralUninflectedExpression.SetRegex(MakeAlternation(m_pluralUninflected));

        // With the full size reserved, adding a rule does not relocate the expressions compiled
        // before it.
        m_singularRules.reserve(m_singularRuleTexts.size());
        m_pluralRules.reserve(m_pluralRuleTexts.size());
        // The piecewise form builds each pair in place: the expression takes three constructor
        // arguments and the replacement one, which the plain pair constructor could not tell
        // apart.
        for (const auto& rule : m_singularRuleTexts)
            m_singularRules.emplace_back(std::piecewise_construct,
                                         std::forward_as_tuple(rule.first, String::CRegEx::enmMatchDefault,
                                                               String::CRegEx::enmFlagCaseInsensitive),
                                         std::forward_as_tuple(rule.second));
        for (const auto& rule : m_pluralRuleTexts)
            m_pluralRules.emplace_back(std::piecewise_construct,
                                       std::forward_as_tuple(rule.first, String::CRegEx::enmMatchDefault,
                                                             String::CRegEx::enmFlagCaseInsensitive),
                                       std::forward_as_tuple(rule.second));

        // Each irregular plural also works backwards, so an entry in g_pluralIrregular serves both
        // directions. 'axes' thus becomes 'axe', where the rules would give 'axis'. Assignment
        // replaces an entry already loaded under the same plural, as happens for 'criteria' and
        // 'media'.
        for (const auto& pair : m_pluralIrregular)
            m_singularIrregular[pair.second] = pair.first;
    }

    // Builds '^(?:Amoyese|bison|...)' from the shared words followed by those of one direction.
    // The group makes '^' apply to every alternative and not just to the first. Words go in
    // unescaped, which is what lets '.*fish' and 'sea[- ]bass' act as patterns; a plain word with
    // special characters would need escaping in its table.
    XString MakeAlternation(const vkListString& own) const
    {
        XString pattern("^(?:");
        bool first = true;
        for (const vkListString* list : {&m_uninflected, &own})
            for (const XString& word : *list)
            {
                // A bar before the first word would add an empty alternative to the pattern.
                if (!first)
                    pattern += "|";
                pattern += word;
                first = false;
            }
        pattern += ")";
        return pattern;
    }
};

namespace String
{
namespace
{
// Shared by both directions, which differ only in the three tables passed in. 'category' is
// neither irregular nor uninflected, so the rules decide: '([^aeiouy]|qu)y$' matches 'ry' and the
// result is 'categories'.
XString Inflect(const XString& word, const std::map<XString, XString>& irregular, const CRegEx& uninflected,
                const stSingularPluralSettings::TRules& rules)
{
    // The irregular words come before the uninflected ones because some stand in both: 'graffiti'
    // is listed as uninflected, yet its singular is 'graffito'. The lookup takes the whole word
    // only; 'grandchild' is not found here and gets its plural from '(c)hild$'.
    auto found = irregular.find(word);
    if (found != irregular.end())
        return found->second;
    // Has to precede the rules, whose last plural entry adds an 's' to whatever reaches it and
    // would make 'sheeps' of 'sheep'.
    if (uninflected.Match(word))
        return word;
    for (const auto& rule : rules)
    {
        // A search and not a whole-word match, since most patterns describe just the ending.
        // Position size_t(-1) means not found.
        if (rule.first.Find(word).first != size_t(-1))
            return rule.first.Replace(word, rule.second);
    }
    // Reached in the singular direction, for example by 'tree', which no rule fits. The plural
    // rules end with '$', which fits any word.
    return word;
}

// Only the last word changes: 'UserCategory' becomes 'UserCategories' and 'user_category' becomes
// 'user_categories'. A null or empty name comes back as it is.
XString InflectLastWord(const XString& name, CStringSingularPluralHelper::EnmWordForm form, bool plural)
{
    if (name.IsNullOrEmpty())
        return name;
    const bool camelCase = form == CStringSingularPluralHelper::WordFormCamelCase;
    // Every form other than WordFormCamelCase is split at '_'. That split drops empty words, so
    // the rejoined name loses leading and doubled separators: '_user__group' becomes
    // 'user_groups'.
    vkListString words = camelCase ? CStringNameHelper::SplitWordCamelCase(name, true)
                                   : CStringNameHelper::SplitWordUnderline(name, '_');
    // A name of separators alone, such as '__', yields no words, and back() on an empty list is
    // undefined.
    if (words.empty())
        return name;
    // A reference into the list, so that the assignment changes the word that is joined
    // afterwards.
    XString& last = words.back();
    last = plural ? CStringSingularPluralHelper::MakeEnglishPlural(last)
                  : CStringSingularPluralHelper::MakeEnglishSingular(last);
    return JoinStrings(words.begin(), words.end(), XString(camelCase ? "" : "_"), XString(""));
}
} // namespace

XString JoinStrings(vkListString::const_iterator first, vkListString::const_iterator end, const XString& separator,
                    const XString& defaultText)
{
    // The default stands in for an empty range only; a range holding one empty string gives empty
    // text.
    if (first == end)
        return defaultText;
    XString result("");
    for (auto it = first; it != end; ++it)
    {
        // Written before each word but the first, so no separator trails at the end.
        if (it != first)
            result += separator;
        result += *it;
    }
    return result;
}

XString CStringSingularPluralHelper::MakeEnglishPlural(XString word)
{
    // Null turns into empty text here, whereas the multiword methods and MakeEnglishPluralOld hand
    // a null word back unchanged.
    if (word.IsNullOrEmpty())
        return XString("");
    const stSingularPluralSettings& settings = stSingularPluralSettings::Instance();
    return Inflect(word, settings.m_pluralIrregular, settings.m_pluralUninflectedExpression, settings.m_pluralRules);
}

XString CStringSingularPluralHelper::MakeEnglishSingular(XString word)
{
    if (word.IsNullOrEmpty())
        return XString("");
    const stSingularPluralSettings& settings = stSingularPluralSettings::Instance();
    return Inflect(word, settings.m_singularIrregular, settings.m_singularUninflectedExpression,
                   settings.m_singularRules);
}

XString CStringSingularPluralHelper::MakeEnglishPluralMultiword(XString name, EnmWordForm form)
{
    return InflectLastWord(name, form, true);
}

XString CStringSingularPluralHelper::MakeEnglishSingluarMultiword(XString name, EnmWordForm form)
{
    return InflectLastWord(name, form, false);
}

// Decides by the final letter alone, without the tables: 'box' gives 'boxes', 'leaf' gives
// 'leaves'. The comparison is case-sensitive, so 'BOX' takes the default branch and gets a small
// 's'.
XString CStringSingularPluralHelper::MakeEnglishPluralOld(XString word)
{
    if (word.IsNullOrEmpty())
        return word;
    const size_t length = word.GetLength();
    const char last = word.GetAt(length - 1);
    switch (last)
    {
    case 'f': return XString(word.Left(length - 1)) + "ves";
    case 'h':
    case 's':
    case 'x': return word + "es";
    case 'y':
    {
        // A lone 'y' has no letter before it, and length - 2 would wrap round; the zero character
        // sends it to the 'ies' branch. Otherwise a vowel decides: 'day' gives 'days', 'city'
        // gives 'cities'.
        const char before = length > 1 ? word.GetAt(length - 2) : '\0';
        if (before == 'a' || before == 'e' || before == 'i' || before == 'o' || before == 'u')
            return word + "s";
        return XString(word.Left(length - 1)) + "ies";
    }
    default: return word + "s";
    }
}
} // namespace String
