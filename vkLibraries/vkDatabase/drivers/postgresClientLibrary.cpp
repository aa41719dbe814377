// The libpq functions the PostgreSQL driver calls, each standing in for the library's own: the
// library is opened on the first call (vkCore/vkSystem/sharedLibrary), so the tool does not link it.

#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include <libpq-fe.h>

// Defines the libpq functions the PostgreSQL driver uses under their own names and C linkage, so
// the driver's calls resolve here at link time. Every body gets `real` from VK_CLIENT_FUNCTION and
// hands over its arguments and return value untouched. No state is kept here, so the order of
// calls and the release of results and connections remain the driver's task.
extern "C"
{

    // Only starts connecting; the driver finishes the job by polling. Both arrays end with a null
    // entry, and the driver passes 0 for expand_dbname so that a database name is never parsed as
    // a connection string.
    PGconn* PQconnectStartParams(const char* const* keywords, const char* const* values, int expand_dbname)
    {
        VK_CLIENT_FUNCTION(Postgres, PQconnectStartParams);
        return real(keywords, values, expand_dbname);
    }

    // The answer says whether to wait for reading or writing before the next call; ConnectWithin
    // polls the socket accordingly.
    PostgresPollingStatusType PQconnectPoll(PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQconnectPoll);
        return real(conn);
    }

    ConnStatusType PQstatus(const PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQstatus);
        return real(conn);
    }

    // The text belongs to the connection, so it must be copied before PQfinish, as Connect does.
    char* PQerrorMessage(const PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQerrorMessage);
        return real(conn);
    }

    char* PQhost(const PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQhost);
        return real(conn);
    }

    char* PQport(const PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQport);
        return real(conn);
    }

    PQnoticeProcessor PQsetNoticeProcessor(PGconn* conn, PQnoticeProcessor proc, void* arg)
    {
        VK_CLIENT_FUNCTION(Postgres, PQsetNoticeProcessor);
        return real(conn, proc, arg);
    }

    // Also needed after a failed connect, since a non-null handle still holds memory.
    void PQfinish(PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQfinish);
        real(conn);
    }

    int PQsocket(const PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQsocket);
        return real(conn);
    }

    // Turns 0 only after PQconsumeInput has read enough, which is why WaitForAnswer alternates the
    // two around its poll.
    int PQisBusy(PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQisBusy);
        return real(conn);
    }

    int PQconsumeInput(PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQconsumeInput);
        return real(conn);
    }

    int PQsendQuery(PGconn* conn, const char* query)
    {
        VK_CLIENT_FUNCTION(Postgres, PQsendQuery);
        return real(conn, query);
    }

    int PQsendPrepare(PGconn* conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes)
    {
        VK_CLIENT_FUNCTION(Postgres, PQsendPrepare);
        return real(conn, stmtName, query, nParams, paramTypes);
    }

    // A null entry in paramValues means SQL NULL. The driver passes null lengths and formats,
    // which makes every parameter zero-terminated text.
    int PQsendQueryPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues,
                            const int* paramLengths, const int* paramFormats, int resultFormat)
    {
        VK_CLIENT_FUNCTION(Postgres, PQsendQueryPrepared);
        return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
    }

    // Works only right after a send and before its first PQgetResult, and has to be asked for
    // again with each query.
    int PQsetSingleRowMode(PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQsetSingleRowMode);
        return real(conn);
    }

    // Must be called until it returns null before another query is sent; each result before that
    // has to go to PQclear.
    PGresult* PQgetResult(PGconn* conn)
    {
        VK_CLIENT_FUNCTION(Postgres, PQgetResult);
        return real(conn);
    }

    void PQclear(PGresult* res)
    {
        VK_CLIENT_FUNCTION(Postgres, PQclear);
        real(res);
    }

    ExecStatusType PQresultStatus(const PGresult* res)
    {
        VK_CLIENT_FUNCTION(Postgres, PQresultStatus);
        return real(res);
    }

    char* PQresultErrorMessage(const PGresult* res)
    {
        VK_CLIENT_FUNCTION(Postgres, PQresultErrorMessage);
        return real(res);
    }

    int PQntuples(const PGresult* res)
    {
        VK_CLIENT_FUNCTION(Postgres, PQntuples);
        return real(res);
    }

    int PQnfields(const PGresult* res)
    {
        VK_CLIENT_FUNCTION(Postgres, PQnfields);
        return real(res);
    }

    char* PQfname(const PGresult* res, int field_num)
    {
        VK_CLIENT_FUNCTION(Postgres, PQfname);
        return real(res, field_num);
    }

    Oid PQftype(const PGresult* res, int field_num)
    {
        VK_CLIENT_FUNCTION(Postgres, PQftype);
        return real(res, field_num);
    }

    int PQfsize(const PGresult* res, int field_num)
    {
        VK_CLIENT_FUNCTION(Postgres, PQfsize);
        return real(res, field_num);
    }

    // A NULL cell reads as an empty string here, so PQgetisnull is needed to tell them apart. The
    // pointer is valid until the result is cleared.
    char* PQgetvalue(const PGresult* res, int tup_num, int field_num)
    {
        VK_CLIENT_FUNCTION(Postgres, PQgetvalue);
        return real(res, tup_num, field_num);
    }

    int PQgetlength(const PGresult* res, int tup_num, int field_num)
    {
        VK_CLIENT_FUNCTION(Postgres, PQgetlength);
        return real(res, tup_num, field_num);
    }

    int PQgetisnull(const PGresult* res, int tup_num, int field_num)
    {
        VK_CLIENT_FUNCTION(Postgres, PQgetisnull);
        return real(res, tup_num, field_num);
    }

} // extern "C"
