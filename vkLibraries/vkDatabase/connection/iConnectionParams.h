#pragma once

// The parameters of one engine connection and the engine records derived from them, with
// their connection-string form: pairs "key=value;".

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <initializer_list>
#include <typeinfo>

namespace Velkor
{
namespace Database
{
class IConnectionParams
{
public:
    IConnectionParams() : persistent(true) {}
    explicit IConnectionParams(bool persistentFlag) : persistent(persistentFlag) {}
    virtual ~IConnectionParams() {}

    virtual XString GetConnectionString() const = 0;
    virtual void SetConnectionString(const XString& text) = 0;

    template <class T>
    const T& GetAs() const
    {
        if (const T* result = dynamic_cast<const T*>(this))
            return *result;
        RaiseBadCast(typeid(*this), typeid(T));
    }
    template <class T>
    T& GetAs()
    {
        return const_cast<T&>(static_cast<const IConnectionParams*>(this)->GetAs<T>());
    }
    // The checked cast of a record that may be missing.
    template <class T>
    static const T& GetAs(const IConnectionParams* params)
    {
        if (!params)
            RaiseBadCast(typeid(IConnectionParams), typeid(T));
        return params->GetAs<T>();
    }

    // Whether Connect opens the engine connection at once and keeps it open.
    bool persistent;

    // The value of a key of a connection string: the text after the first "=" of the first
    // pair whose key (blanks around it ignored) is the key, up to its closing ";". A value that
    // begins with '"' is quoted and may hold ";" and "=": it runs to its closing quote ('""'
    // stands for '"'), and its quotes are not part of it. The null string when no such pair
    // exists or the pair is not closed.
    static XString GetConnectionStringValue(const XString& text, const char* key);
    // A port value: an optional '-' and the leading digits (none gives 0); the null
    // string gives the null integer 0x7FFFFFFE.
    static long ReadPort(const XString& value);

    // Refuses a connection string that a record would read otherwise than it is written: a pair
    // without "=", a key the record does not know (letter case counts), a key given twice, a
    // port that is not a number from 1 to 65535, or a missing required key. Each message names
    // the key and the engine ("MySQL", ...), never a value but a port's; a quoted value without
    // its closing quote or with text after it is refused too. Nothing that follows an unquoted
    // password is shown (it may be the rest of a password that holds ";"): such a message names
    // the pair by its number and tells the quoting form.
    static void CheckConnectionStringKeys(const XString& text, const char* engine,
                                          std::initializer_list<const char*> keys,
                                          std::initializer_list<const char*> required);
    // Refuses a connection string whose last pair is not closed by ";" (it would be dropped
    // without a word), naming its key unless an unquoted password stands before it.
    static void RequireClosedLastPair(const XString& text);

private:
    [[noreturn]] static void RaiseBadCast(const std::type_info& objectType, const std::type_info& requestedType);
};

class MySqlConnectionParams : public IConnectionParams
{
public:
    MySqlConnectionParams();
    MySqlConnectionParams(const XString& host, const XString& catalog, const XString& user, const XString& password,
                          long port, bool persistentFlag);
    explicit MySqlConnectionParams(const XString& connectionString);
    // The checks of CheckConnectionStringKeys for host, port, catalog, user and password;
    // catalog is required.
    static void CheckConnectionString(const XString& text);

    XString GetConnectionString() const override;
    void SetConnectionString(const XString& text) override;

    XString host;
    long port;
    XString catalog;
    XString user;
    XString password;
};

class PostgresConnectionParams : public IConnectionParams
{
public:
    PostgresConnectionParams();
    PostgresConnectionParams(const XString& host, const XString& database, const XString& user, const XString& password,
                             long port, bool persistentFlag);
    explicit PostgresConnectionParams(const XString& connectionString);
    // The checks of CheckConnectionStringKeys for host, port, database, schema, user and
    // password; database is required.
    static void CheckConnectionString(const XString& text);

    XString GetConnectionString() const override;
    void SetConnectionString(const XString& text) override;

    XString host;
    long port;
    XString database;
    XString schema;
    XString user;
    XString password;
};

class SqliteConnectionParams : public IConnectionParams
{
public:
    SqliteConnectionParams();
    SqliteConnectionParams(const CFilePath& file, bool persistentFlag);
    explicit SqliteConnectionParams(const XString& connectionString);
    // The checks of CheckConnectionStringKeys for filename and memory.
    static void CheckConnectionString(const XString& text);

    XString GetConnectionString() const override;
    void SetConnectionString(const XString& text) override;

    CFilePath filename;
    bool memory;
    // The filename names a file as it stands, never a URI (so a name given in a connection string).
    bool fileName = false;
    // The database is only read (see the driver's record).
    bool readOnly = false;
};
} // namespace Database
} // namespace Velkor
