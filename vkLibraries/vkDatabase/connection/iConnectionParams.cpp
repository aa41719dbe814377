#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/databaseNull.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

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

bool IsPortNumber(const std::string& value)
{
    if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long port = std::stol(value);
    return port >= 1 && port <= 65535;
}

XString Pair(const char* key, const XString& value)
{
    return XString(String::CSmartStringFormat::FromFormat("%s=%ts;", key, value));
}
XString Pair(const char* key, long value)
{
    return XString(String::CSmartStringFormat::FromFormat("%s=%d;", key, value));
}
} // namespace

void IConnectionParams::RaiseBadCast(const std::type_info& objectType, const std::type_info& requestedType)
{
    VK_THROW_EXCEPTION_MSG(
        "Convert from IConnectionParams failed, can't reinterpret cast object of type [%s] to type [%s].",
        objectType.name(), requestedType.name());
}

XString IConnectionParams::GetConnectionStringValue(const XString& text, const char* key)
{
    if (text.IsNull())
        return XString::GetNullString();
    const std::string source(text.GetString());
    const std::string wanted(key);
    size_t start = 0;
    while (start < source.size())
    {
        const size_t end = source.find(';', start);
        const bool closed = end != std::string::npos;
        const std::string pair = source.substr(start, closed ? end - start : std::string::npos);
        const size_t equal = pair.find('=');
        if (equal != std::string::npos)
        {
            size_t first = 0, last = equal;
            while (first < last && IsBlank(pair[first]))
                ++first;
            while (last > first && IsBlank(pair[last - 1]))
                --last;
            if (pair.compare(first, last - first, wanted) == 0)
            {
                if (!closed)
                    return XString::GetNullString();
                const std::string value = pair.substr(equal + 1);
                return XString(value.c_str(), value.size());
            }
        }
        if (!closed)
            break;
        start = end + 1;
    }
    return XString::GetNullString();
}

void IConnectionParams::CheckConnectionStringKeys(const XString& text, const char* engine,
                                                  std::initializer_list<const char*> keys,
                                                  std::initializer_list<const char*> required)
{
    const std::string source(text.IsNull() ? "" : text.GetString());
    std::set<std::string> seen;
    size_t start = 0, number = 0;
    while (start < source.size())
    {
        const size_t end = std::min(source.find(';', start), source.size());
        const std::string pair = source.substr(start, end - start);
        start = end + 1;
        if (pair.find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        ++number;
        const size_t equal = pair.find('=');
        // The pair's text is not shown: it may be part of a password holding ";".
        if (equal == std::string::npos)
            VK_THROW_EXCEPTION_MSG("Pair %d of the %s connection string has no \"=\"", number, engine);
        const std::string key = Trimmed(pair.substr(0, equal));
        if (std::find_if(keys.begin(), keys.end(), [&key](const char* k) { return key == k; }) == keys.end())
            VK_THROW_EXCEPTION_MSG("Unknown key [%s] in the %s connection string; its keys are %s", key.c_str(), engine,
                                   Joined(keys).c_str());
        if (!seen.insert(key).second)
            VK_THROW_EXCEPTION_MSG("The key [%s] is given twice in the %s connection string", key.c_str(), engine);
        const std::string value = pair.substr(equal + 1);
        if (key == "port" && !IsPortNumber(value))
            VK_THROW_EXCEPTION_MSG("The port [%s] of the %s connection string is not a number from 1 to 65535",
                                   value.c_str(), engine);
    }
    for (const char* key : required)
        if (!seen.count(key))
            VK_THROW_EXCEPTION_MSG("The %s connection string names no `%s`", engine, key);
}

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
        if (result > (0x7FFFFFFFFFFFFFFFL - 9) / 10)
            break;
        result = result * 10 + (*p - '0');
    }
    return negative ? -result : result;
}

// MySQL

MySqlConnectionParams::MySqlConnectionParams() : port(3306) {}

MySqlConnectionParams::MySqlConnectionParams(const XString& hostText, const XString& catalogText,
                                             const XString& userText, const XString& passwordText, long portNumber,
                                             bool persistentFlag)
    : IConnectionParams(persistentFlag), host(hostText), port(portNumber), catalog(catalogText), user(userText),
      password(passwordText)
{
}

MySqlConnectionParams::MySqlConnectionParams(const XString& connectionString) : MySqlConnectionParams()
{
    SetConnectionString(connectionString);
}

XString MySqlConnectionParams::GetConnectionString() const
{
    return Pair("host", host) + Pair("port", port) + Pair("catalog", catalog) + Pair("user", user) +
           Pair("password", password);
}

void MySqlConnectionParams::SetConnectionString(const XString& text)
{
    host = GetConnectionStringValue(text, "host");
    port = ReadPort(GetConnectionStringValue(text, "port"));
    catalog = GetConnectionStringValue(text, "catalog");
    user = GetConnectionStringValue(text, "user");
    password = GetConnectionStringValue(text, "password");
}

void MySqlConnectionParams::CheckConnectionString(const XString& text)
{
    CheckConnectionStringKeys(text, "MySQL", {"host", "port", "catalog", "user", "password"}, {"catalog"});
}

// PostgreSQL

PostgresConnectionParams::PostgresConnectionParams() : port(5432), schema("public") {}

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
    CheckConnectionStringKeys(text, "PostgreSQL", {"host", "port", "database", "schema", "user", "password"}, {});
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

XString SqliteConnectionParams::GetConnectionString() const
{
    return Pair("filename", filename.GetAsString()) + Pair("memory", XString(memory ? "true" : "false"));
}

void SqliteConnectionParams::SetConnectionString(const XString& text)
{
    const XString file = GetConnectionStringValue(text, "filename");
    filename = CFilePath();
    if (!file.IsNull())
        filename.SetFilePath(file, false);
    memory = GetConnectionStringValue(text, "memory").AsBool(false);
}

void SqliteConnectionParams::CheckConnectionString(const XString& text)
{
    CheckConnectionStringKeys(text, "SQLite", {"filename", "memory"}, {});
}
} // namespace Database
} // namespace Velkor
