// The MariaDB Connector/C functions the MySQL driver calls, each standing in for the library's
// own: the library is opened on the first call (vkCore/vkSystem/sharedLibrary), so the tool does
// not link it.

#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include <mysql.h>

// Gives the MySQL driver link-time definitions of the connector's functions under the same names,
// C linkage and calling convention, so its calls bind here unchanged. Every body obtains `real`
// from VK_CLIENT_FUNCTION and passes its arguments straight on, with no check or conversion of its
// own. Signatures must therefore keep matching mysql.h, and any ordering or lifetime rule of the
// library applies to the callers in mySqlDriver.cpp.
extern "C"
{

    MYSQL* STDCALL mysql_init(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_init);
        return real(mysql);
    }

    // `arg` is untyped and its meaning depends on `option`: the driver passes the address of an
    // unsigned int for the time-outs and a character string for the charset.
    int STDCALL mysql_options(MYSQL* mysql, enum mysql_option option, const void* arg)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_options);
        return real(mysql, option, arg);
    }

    MYSQL* STDCALL mysql_real_connect(MYSQL* mysql, const char* host, const char* user, const char* passwd,
                                      const char* db, unsigned int port, const char* unix_socket,
                                      unsigned long clientflag)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_real_connect);
        return real(mysql, host, user, passwd, db, port, unix_socket, clientflag);
    }

    void STDCALL mysql_close(MYSQL* sock)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_close);
        real(sock);
    }

    unsigned int STDCALL mysql_errno(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_errno);
        return real(mysql);
    }

    const char* STDCALL mysql_error(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_error);
        return real(mysql);
    }

    unsigned long STDCALL mysql_thread_id(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_thread_id);
        return real(mysql);
    }

    int STDCALL mysql_ping(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_ping);
        return real(mysql);
    }

    int STDCALL mysql_real_query(MYSQL* mysql, const char* q, unsigned long length)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_real_query);
        return real(mysql, q, length);
    }

    // `to` needs room for 2 * length + 1 bytes, since each byte may double and a closing zero is
    // written; BindValues sizes its buffer that way.
    unsigned long STDCALL mysql_real_escape_string(MYSQL* mysql, char* to, const char* from, unsigned long length)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_real_escape_string);
        return real(mysql, to, from, length);
    }

    my_bool STDCALL mysql_more_results(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_more_results);
        return real(mysql);
    }

    // Three-way answer: 0 when another result is ready, -1 when there is none, positive on an
    // error.
    int STDCALL mysql_next_result(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_next_result);
        return real(mysql);
    }

    my_ulonglong STDCALL mysql_insert_id(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_insert_id);
        return real(mysql);
    }

    // Rows are streamed rather than buffered, so they must be read or freed before the connection
    // takes another command. Null means either a statement without rows or an error; mysql_errno
    // tells which.
    MYSQL_RES* STDCALL mysql_use_result(MYSQL* mysql)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_use_result);
        return real(mysql);
    }

    unsigned int STDCALL mysql_num_fields(MYSQL_RES* res)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_num_fields);
        return real(res);
    }

    MYSQL_FIELD* STDCALL mysql_fetch_field_direct(MYSQL_RES* res, unsigned int fieldnr)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_fetch_field_direct);
        return real(res, fieldnr);
    }

    MYSQL_ROW STDCALL mysql_fetch_row(MYSQL_RES* result)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_fetch_row);
        return real(result);
    }

    // The array describes only the row fetched last, so it has to be read before the next
    // mysql_fetch_row.
    unsigned long* STDCALL mysql_fetch_lengths(MYSQL_RES* result)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_fetch_lengths);
        return real(result);
    }

    void STDCALL mysql_free_result(MYSQL_RES* result)
    {
        VK_CLIENT_FUNCTION(MariaDb, mysql_free_result);
        real(result);
    }

} // extern "C"
