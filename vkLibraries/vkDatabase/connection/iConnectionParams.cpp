/*
 * Reads, checks and writes the "key=value;" connection strings of the three engines. SplitPairs
 * turns a text into pairs, and the lookup of one value, the key check and the closing check all
 * work on its result, so they agree on quoting and separators. Reading is lenient:
 * SetConnectionString raises nothing of its own for missing, unknown or malformed pairs. The
 * strict side is CheckConnectionString and RequireClosedLastPair, which raise with a message and
 * have to be called separately. Those messages avoid repeating text that may belong to an unquoted
 * password. Writing goes through Pair, which quotes a value where the splitter needs it.
 */
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/databaseNull.h"
#include "vkCore/vkMessageCenter/secretMask.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace Velkor
{
namespace Database
{
namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Text made of blanks only gives an empty string: the first loop runs to the end and the second
// then has nothing left to drop.
std::string Trimmed(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string Joined(std::initializer_list<const char*> keys)
{
    std::string text;
    for (const char* key : keys)
        text += (text.empty() ? "" : ", ") + std::string(key);
    return text;
}

// The example names no key: a "password=" in a line is masked on its way out.
const char kQuotingHint[] = " (a password or other value that holds \";\" or \"=\" is written in double quotes: "
                            "\"a;b=c\";, with \"\" for a quote inside)";

// One pair of a connection string: "key=value;", the value quoted ("...", '""' for '"') when it
// holds ";" or "=" or begins with '"'.
struct stPair
{
    std::string key;   // blanks around it dropped
    std::string value; // as the parser reads it
    bool hasEqual = false;
    bool closed = false;         // ended by ";"
    bool quoted = false;         // the value begins with '"'
    bool quoteClosed = false;    // ... and has its closing quote
    bool tailAfterQuote = false; // text other than blanks between the closing quote and ";"
};

// The pairs of the text in order; blank pairs (";;") are left out.
std::vector<stPair> SplitPairs(const std::string& source)
{
    std::vector<stPair> pairs;
    const char* text = source.c_str();
    const size_t length = source.size();
    size_t start = 0;
    while (start < length)
    {
        stPair pair;
        size_t at = start;
        // In "host=db;;port=1;" the scan stops at the "=" at 4 and the value ends at the ";" at 7.
        // The next pair starts at 8 and stops there at once, so it is blank and dropped; "port"
        // starts at 9.
        while (at < length && text[at] != ';' && text[at] != '=')
            ++at;
        size_t end = at;
        if (at < length && text[at] == '=')
        {
            pair.hasEqual = true;
            pair.key = Trimmed(source.substr(start, at - start));
            // The value is read by the message center's own reader, the one declared beside the
            // secret masking, so a ";" inside quotes does not end the pair.
            const MessageCenter::stConnectionValue value = MessageCenter::ReadConnectionValue(text, length, at + 1);
            end = value.end;
            pair.closed = value.closed;
            pair.quoted = value.quoted;
            pair.quoteClosed = value.quoteClosed;
            // A value such as "a" x; sets the flag because of the x, while blanks before the ";"
            // do not.
            for (size_t i = value.quoteEnd; pair.quoted && i < end; ++i)
                pair.tailAfterQuote = pair.tailAfterQuote || !IsBlank(text[i]);
            pair.value = MessageCenter::ConnectionValueText(text, at + 1, value);
        }
        else
        {
            // Without "=" the whole stretch up to ";" becomes the key, and hasEqual stays false so
            // that the checks can refuse it.
            pair.closed = at < length;
            pair.key = Trimmed(source.substr(start, at - start));
        }
        // A pair such as "=x;" has an empty key but is kept, so the key check can report it.
        const bool blank = !pair.hasEqual && pair.key.empty();
        if (!blank)
            pairs.push_back(pair);
        // Here end stands on the ";" that ended the pair or at the end of the text, so the next
        // pair begins just after it.
        start = end + 1;
    }
    return pairs;
}

bool IsPortNumber(const std::string& value)
{
    // Limiting the text to five digits keeps std::stol from overflowing, and the digit test rules
    // out signs, blanks and an empty value, on which it could throw or read only a part.
    if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // "00080" passes as 80, while "0" and "65536" are refused.
    const long port = std::stol(value);
    return port >= 1 && port <= 65535;
}

// A yes-or-no value as it is read: true, false, yes, no, 1 or 0 in any case, blanks around it
// passed, or none (false). Returns false for another ("maybe", "on"), read as false.
bool ReadBooleanWord(const std::string& value, bool& result)
{
    std::string word = Trimmed(value);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::set<std::string> yes = {"true", "yes", "1"};
    static const std::set<std::string> no = {"", "false", "no", "0"};
    result = yes.count(word) != 0;
    return result || no.count(word) != 0;
}

bool IsBooleanWord(const std::string& value)
{
    bool result = false;
    return ReadBooleanWord(value, result);
}

// A value that the splitter would read otherwise is written quoted.
std::string Quoted(const std::string& value)
{
    // A quote in the middle of a value needs no quoting by itself, since only a leading one marks
    // a quoted value.
    if (value.find_first_of(";=") == std::string::npos && (value.empty() || value[0] != '"'))
        return value;
    std::string quoted("\"");
    // Each inner quote is doubled so that the reader does not take it for the closing one: a;b"c
    // is written as "a;b""c".
    for (char c : value)
    {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

XString Pair(const char* key, const XString& value)
{
    // Null is handled apart because GetString() is read below to build a std::string, which needs
    // a real text.
    if (value.IsNull())
        return XString(String::CSmartStringFormat::FromFormat("%s=%ts;", key, value));
    const std::string text = Quoted(value.GetString());
    return XString(String::CSmartStringFormat::FromFormat("%s=%s;", key, text.c_str()));
}
XString Pair(const char* key, long value)
{
    return XString(String::CSmartStringFormat::FromFormat("%s=%d;", key, value));
}
} // namespace

// The text of type_info::name() depends on the compiler and may be a mangled name.
void IConnectionParams::RaiseBadCast(const std::type_info& objectType, const std::type_info& requestedType)
{
    VK_THROW_EXCEPTION_MSG(
        "Convert from IConnectionParams failed, can't reinterpret cast object of type [%s] to type [%s].",
        objectType.name(), requestedType.name());
}

// Returns the value of the first pair with this key; the comparison is exact, so "Host" does not
// match "host". Null stands for a missing key, a null text or a pair without its closing ";",
// while "host=;" is found and has an empty value.
XString IConnectionParams::GetConnectionStringValue(const XString& text, const char* key)
{
    if (text.IsNull())
        return XString::GetNullString();
    for (const stPair& pair : SplitPairs(text.GetString()))
    {
        if (!pair.hasEqual || pair.key != key)
            continue;
        // A last pair that lacks its ";" is treated as absent: "host=db" yields null, "host=db;"
        // yields "db".
        if (!pair.closed)
            return XString::GetNullString();
        return XString(pair.value.c_str(), pair.value.size());
    }
    return XString::GetNullString();
}

// Raises at the first pair that breaks a rule, then at the first required key without a value. A
// null text is checked as an empty one, so it passes when no key is required. Only the keys
// "port", "memory" and "password" get special treatment, whichever engine is named.
void IConnectionParams::CheckConnectionStringKeys(const XString& text, const char* engine,
                                                  std::initializer_list<const char*> keys,
                                                  std::initializer_list<const char*> required)
{
    std::set<std::string> seen;
    std::set<std::string> named; // keys with a value other than blanks
    size_t number = 0;
    // After an unquoted password, a pair may be the rest of a password that holds ";": its text
    // is never shown.
    bool afterPassword = false;
    for (const stPair& pair : SplitPairs(text.IsNull() ? "" : text.GetString()))
    {
        // Counts from 1 and skips blank pairs, which SplitPairs has already left out.
        ++number;
        const char* hint = afterPassword ? kQuotingHint : "";
        if (!pair.hasEqual)
            VK_THROW_EXCEPTION_MSG("Pair %d of the %s connection string has no \"=\"%s", number, engine, hint);
        const std::string& key = pair.key;
        if (std::find_if(keys.begin(), keys.end(), [&key](const char* k) { return key == k; }) == keys.end())
        {
            // With "password=a;b=c;" the second pair has the key "b", which may be a piece of the
            // password. The message therefore gives only the pair's number.
            if (afterPassword)
                VK_THROW_EXCEPTION_MSG("Pair %d of the %s connection string, after the password, has an unknown key; "
                                       "its keys are %s%s",
                                       number, engine, Joined(keys).c_str(), hint);
            VK_THROW_EXCEPTION_MSG("Unknown key [%s] in the %s connection string; its keys are %s", key.c_str(), engine,
                                   Joined(keys).c_str());
        }
        // Showing the key is possible even after a password, because it has just matched one of
        // the known keys.
        if (!seen.insert(key).second)
            VK_THROW_EXCEPTION_MSG("The key [%s] is given twice in the %s connection string%s", key.c_str(), engine,
                                   hint);
        if (pair.quoted && !pair.quoteClosed)
            VK_THROW_EXCEPTION_MSG("The value of `%s` in the %s connection string has no closing quote", key.c_str(),
                                   engine);
        if (pair.tailAfterQuote)
            VK_THROW_EXCEPTION_MSG("The value of `%s` in the %s connection string has text after its closing quote",
                                   key.c_str(), engine);
        // A port that is present must be valid, so "port=;" raises; a string without the key
        // passes.
        if (key == "port" && !IsPortNumber(pair.value))
        {
            if (afterPassword)
                VK_THROW_EXCEPTION_MSG("The port of the %s connection string is not a number from 1 to 65535%s", engine,
                                       hint);
            VK_THROW_EXCEPTION_MSG("The port [%s] of the %s connection string is not a number from 1 to 65535",
                                   pair.value.c_str(), engine);
        }
        if (key == "memory" && !IsBooleanWord(pair.value))
            VK_THROW_EXCEPTION_MSG("The value [%s] of `memory` in the %s connection string is not true or false "
                                   "(nor yes, no, 1 or 0)",
                                   pair.value.c_str(), engine);
        // Set after this pair's own checks, so it affects only the pairs that follow. A quoted
        // password leaves it unset, because its end is certain.
        if (key == "password" && !pair.quoted)
            afterPassword = true;
        // "catalog= ;" is seen but not named, so it fails the required check below.
        if (!Trimmed(pair.value).empty())
            named.insert(key);
    }
    // A required key given no value names nothing either: the server would read it as none.
    for (const char* key : required)
        if (!named.count(key))
            VK_THROW_EXCEPTION_MSG("The %s connection string names no `%s`", engine, key);
}

// Does the strict counterpart of the lookup, which silently yields null for an unclosed pair.
// Blanks after the last ";" form a blank pair and are left out, so "host=db; " passes, as do null
// and empty texts.
void IConnectionParams::RequireClosedLastPair(const XString& text)
{
    if (text.IsNull())
        return;
    const std::vector<stPair> pairs = SplitPairs(text.GetString());
    if (pairs.empty() || pairs.back().closed)
        return;
    // Only a key that stands before any unquoted password is named.
    bool afterPassword = false;
    // The last pair is left out of the scan: an unclosed "password=abc" may still be reported by
    // its key, since the key itself stands before the password.
    for (size_t i = 0; i + 1 < pairs.size(); ++i)
        afterPassword = afterPassword || (pairs[i].key == "password" && !pairs[i].quoted);
    const stPair& last = pairs.back();
    // A pair without "=" is excluded because its key then holds the whole text of the pair.
    if (!afterPassword && last.hasEqual && !(last.quoted && !last.quoteClosed))
        VK_THROW_EXCEPTION_MSG("The last pair [%s] of the connection string is not closed by \";\"", last.key.c_str());
    if (last.quoted && !last.quoteClosed)
        VK_THROW_EXCEPTION_MSG("The value of `%s` in the connection string has no closing quote", last.key.c_str());
    VK_THROW_EXCEPTION_MSG("The last pair of the connection string is not closed by \";\"%s",
                           afterPassword ? kQuotingHint : "");
}

// Takes an optional minus sign and the leading digits and ignores the rest: "33x6" gives 33, "-5"
// gives -5, and an empty text gives 0. Null gives NullInteger. The range from 1 to 65535 is not
// tested here but in CheckConnectionStringKeys.
long IConnectionParams::ReadPort(const XString& value)
{
    if (value.IsNull())
        return NullInteger;
    const char* p = value.GetString();
    bool negative = false;
    if (*p == '-')
    {
        negative = true;
        ++p;
    }
    long result = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        // Stops while result * 10 + 9 still fits: the limit is 922337203685477579, and the digits
        // after that point are ignored.
        if (result > (0x7FFFFFFFFFFFFFFFL - 9) / 10)
            break;
        result = result * 10 + (*p - '0');
    }
    return negative ? -result : result;
}

// MySQL

MySqlConnectionParams::MySqlConnectionParams() : port(3306) {}

// Takes the values as given, the port included; no check runs here.
MySqlConnectionParams::MySqlConnectionParams(const XString& hostText, const XString& catalogText,
                                             const XString& userText, const XString& passwordText, long portNumber,
                                             bool persistentFlag)
    : IConnectionParams(persistentFlag), host(hostText), port(portNumber), catalog(catalogText), user(userText),
      password(passwordText)
{
}

// The delegated constructor sets port 3306, but SetConnectionString then overwrites it, with
// NullInteger when the text names no port.
MySqlConnectionParams::MySqlConnectionParams(const XString& connectionString) : MySqlConnectionParams()
{
    SetConnectionString(connectionString);
}

// The persistent flag is not part of the text, so it does not survive writing the string and
// reading it back.
XString MySqlConnectionParams::GetConnectionString() const
{
    return Pair("host", host) + Pair("port", port) + Pair("catalog", catalog) + Pair("user", user) +
           Pair("password", password);
}

// Replaces all five fields: a key missing from the text clears its field instead of keeping the
// old value.
void MySqlConnectionParams::SetConnectionString(const XString& text)
{
    host = GetConnectionStringValue(text, "host");
    port = ReadPort(GetConnectionStringValue(text, "port"));
    catalog = GetConnectionStringValue(text, "catalog");
    user = GetConnectionStringValue(text, "user");
    password = GetConnectionStringValue(text, "password");
}

// Only the catalog is required; host, port, user and password may be missing.
void MySqlConnectionParams::CheckConnectionString(const XString& text)
{
    CheckConnectionStringKeys(text, "MySQL", {"host", "port", "catalog", "user", "password"}, {"catalog"});
}

// PostgreSQL

PostgresConnectionParams::PostgresConnectionParams() : port(5432), schema("public") {}

// The schema has no parameter and starts as "public"; another one has to be set afterwards or come
// from a connection string.
PostgresConnectionParams::PostgresConnectionParams(const XString& hostText, const XString& databaseText,
                                                   const XString& userText, const XString& passwordText,
                                                   long portNumber, bool persistentFlag)
    : IConnectionParams(persistentFlag), host(hostText), port(portNumber), database(databaseText), schema("public"),
      user(userText), password(passwordText)
{
}

PostgresConnectionParams::PostgresConnectionParams(const XString& connectionString) : PostgresConnectionParams()
{
    SetConnectionString(connectionString);
}

XString PostgresConnectionParams::GetConnectionString() const
{
    return Pair("host", host) + Pair("port", port) + Pair("database", database) + Pair("schema", schema) +
           Pair("user", user) + Pair("password", password);
}

// Here too an absent key clears its field: without "schema" in the text the field becomes null,
// and the "public" of the delegated constructor is lost.
void PostgresConnectionParams::SetConnectionString(const XString& text)
{
    host = GetConnectionStringValue(text, "host");
    port = ReadPort(GetConnectionStringValue(text, "port"));
    database = GetConnectionStringValue(text, "database");
    schema = GetConnectionStringValue(text, "schema");
    user = GetConnectionStringValue(text, "user");
    password = GetConnectionStringValue(text, "password");
}

void PostgresConnectionParams::CheckConnectionString(const XString& text)
{
    // Without a database libpq connects to one named after the login, which the user never gave.
    CheckConnectionStringKeys(text, "PostgreSQL", {"host", "port", "database", "schema", "user", "password"},
                              {"database"});
}

// SQLite

SqliteConnectionParams::SqliteConnectionParams() : memory(false) {}

SqliteConnectionParams::SqliteConnectionParams(const CFilePath& file, bool persistentFlag)
    : IConnectionParams(persistentFlag), filename(file), memory(false)
{
}

SqliteConnectionParams::SqliteConnectionParams(const XString& connectionString) : SqliteConnectionParams()
{
    SetConnectionString(connectionString);
}

// The flag is written as "true" or "false", both of which ReadBooleanWord accepts.
XString SqliteConnectionParams::GetConnectionString() const
{
    return Pair("filename", filename.GetAsString()) + Pair("memory", XString(memory ? "true" : "false"));
}

void SqliteConnectionParams::SetConnectionString(const XString& text)
{
    const XString file = GetConnectionStringValue(text, "filename");
    // The old path is cleared first, so a text without "filename" does not keep the previous file.
    filename = CFilePath();
    if (!file.IsNull())
        filename.SetFilePath(file, false);
    fileName = true;
    const XString value = GetConnectionStringValue(text, "memory");
    // Starts as false because a missing key skips the read; an unknown word such as "maybe" also
    // leaves it false, with the returned failure ignored.
    bool on = false;
    if (!value.IsNull())
        ReadBooleanWord(std::string(value.GetString(), value.GetLength()), on);
    memory = on;
}

// No key is required, so an empty string passes, but a "memory" value that is present must still
// be a yes-or-no word.
void SqliteConnectionParams::CheckConnectionString(const XString& text)
{
    CheckConnectionStringKeys(text, "SQLite", {"filename", "memory"}, {});
}
} // namespace Database
} // namespace Velkor
