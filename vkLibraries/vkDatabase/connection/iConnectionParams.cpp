#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/databaseNull.h"

#include <cstdlib>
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
} // namespace Database
} // namespace Velkor
