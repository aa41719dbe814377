#pragma once

// The engine-neutral SQL connection: statements, the result of the last query, nested
// transactions as savepoints, shared and duplicated connections and the statement trace.
// The engine classes fill in the engine operations; the control flow is this class's.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkDatabase/connection/bindValue.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"

#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
class IDatabaseAdapter;
}

class CConnection
{
public:
    class CConnectionDurationProfiler;

    CConnection();
    virtual ~CConnection();
    VK_NO_COPY(CConnection);

    virtual bool Connect(const IConnectionParams& params);
    virtual bool Disconnect();
    virtual bool IsConnected();
    virtual bool IsConnectionAlive();
    virtual bool ShareConnection(const CConnection& other);
    // Runs a statement without reading a result; with an id list, the engine appends the
    // inserted ids (SQLite and MySQL: one per statement).
    virtual bool Exec(const char* sql, Containers::IInsertable<int>* ids = nullptr);
    virtual long GetLastInsertedId();
    virtual bool BeginTransaction();
    // As BeginTransaction, with the given statement in place of the engine's own when no
    // transaction is open (an isolation level, a read-only one); a savepoint inside one.
    bool BeginTransactionWith(const char* statement);
    virtual bool CommitTransaction();
    virtual bool RollbackTransaction();
    virtual bool IsInTransaction();
    virtual bool HasMoreResultSets() = 0;
    virtual const Adapters::IDatabaseAdapter& GetConnectionAdapter() const = 0;
    virtual void GetConnectionParams(IConnectionParams& params) const = 0;
    virtual bool ResultRetrieveHeader() = 0;
    virtual bool ResultRetrieveRows() = 0;

    // Runs a query and reads its whole result (header and rows).
    bool Query(const char* sql);
    // Runs a query whose placeholders take the values as bound parameters ("?" on SQLite
    // and MySQL, "$1", "$2" … on PostgreSQL); a null value binds NULL.
    bool QueryBound(const char* sql, const std::vector<XString>& values);
    // The same, reading no result.
    bool ExecBound(const char* sql, const std::vector<XString>& values);
    // The same with values that may be numbers, which an engine that can binds as integers.
    bool ExecBound(const char* sql, const std::vector<stBindValue>& values);

    template <class... TArgs>
    bool ExecFmt(const char* format, const TArgs&... args)
    {
        return Exec(XString(String::CSmartStringFormat::FromFormat(format, args...)).GetString(), nullptr);
    }
    template <class... TArgs>
    bool QueryFmt(const char* format, const TArgs&... args)
    {
        return Query(XString(String::CSmartStringFormat::FromFormat(format, args...)).GetString());
    }

    bool RetrieveAllData();
    bool RetreiveNextResultSet();

    CDataResult& GetDataResult() const;
    bool HasDataResult() const { return static_cast<bool>(m_result); }
    // Hands the current result to the caller, who deletes it.
    CDataResult* DetachResultData() { return m_result.release(); }

    size_t GetColumnsCount() const;
    bool HasColumn(const char* name) const;
    long GetColumnPosition(const char* name) const;
    XString GetColumnName(size_t index) const;
    int GetColumnType(size_t index) const;
    size_t GetRowsCount() const;
    bool IsAllDataRetrieved() const;
    XString GetRowData(size_t row, size_t column) const;
    XString GetRowData(size_t row, const char* name) const;
    XString GetRowData(const char* name) const;

    std::shared_ptr<CConnection> DuplicateConnection(bool share) const;
    bool UsePersistentConnection() const { return m_persistent || m_transactionLevel > 0; }

    void onBeforeConnection();
    void onAfterConnection();
    bool ResultClear();
    void ReinitDataResult(Drivers::data_header* header);
    void Init();

    void DebugTrace(long id, const char* engine, const char* text) const;
    // The trace of a statement with bound values: its text, then "-- " and the values (NULL or
    // quoted).
    void DebugTraceBound(long id, const char* engine, const char* text, const std::vector<XString>& values) const;
    // The same, a number written as its digits.
    void DebugTraceBound(long id, const char* engine, const char* text, const std::vector<stBindValue>& values) const;
    void DebugShowData(XString* unused) const;

    long GetTransactionLevel() const { return m_transactionLevel; }
    long GetMainTransactionId() const { return m_mainTransactionId; }
    bool IsPersistent() const { return m_persistent; }
    void SetTrace(bool trace) { m_trace = trace; }

    // How many times one statement is run again after the engine asked for it (a lost
    // server connection); then its error reaches the caller.
    static const int MaxStatementRounds = 3;

protected:
    virtual void _InternalPrepareConnection(const IConnectionParams& params) = 0;
    virtual void _InternalCleanupConnection() = 0;
    virtual void _InternalShareConnection(const CConnection& other) {}
    virtual bool _InternalIsConnected() = 0;
    virtual bool _InternalExec(const char* sql, Containers::IInsertable<int>* ids, bool storeLastId) = 0;
    // Sends a statement with bound values; the engine that has no such call throws.
    virtual bool _InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId);
    // By default the values' texts go to _InternalExecBound.
    virtual bool _InternalExecBoundValues(const char* sql, const std::vector<stBindValue>& values, bool storeLastId);
    virtual bool _InternalTestActiveConnection() = 0;
    virtual bool _InternalConnectToSource() = 0;
    virtual bool _InternalDisconnectFromSource() = 0;
    virtual bool _InternalConnectionException(CException& exception) { return false; }
    virtual void _InternalDirectTransactionBegin(long level) = 0;
    virtual void _InternalDirectTransactionCommit(long level) = 0;
    virtual void _InternalDirectTransactionRollback(long level) = 0;

    void SetLastInsertedId(long id) { m_lastInsertedId = id; }
    void SetPersistent(bool persistent) { m_persistent = persistent; }
    // Runs one step of a transaction: `outer` at level 0, the savepoint statement `savepoint`
    // (a format taking the level) deeper; a negative level is an integrity error showing `shownLevel`.
    void ExecTransactionStep(long level, long shownLevel, const char* outer, const char* savepoint);

private:
    // Values bound as texts (values) or as texts and numbers (typed); neither, a plain statement.
    bool RunStatement(const char* sql, Containers::IInsertable<int>* ids, bool retrieve,
                      const std::vector<XString>* values, const std::vector<stBindValue>* typed = nullptr);
    bool RunStatementOnce(const char* sql, Containers::IInsertable<int>* ids, bool retrieve,
                          const std::vector<XString>* values, const std::vector<stBindValue>* typed);
    void EndTransaction(bool commit);

    std::unique_ptr<CDataResult> m_result;
    long m_transactionLevel;
    long m_mainTransactionId;
    long m_lastInsertedId;
    bool m_persistent;
    bool m_trace;

    static std::atomic<int> s_nMainTransactionCounter;
};

typedef std::shared_ptr<CConnection> XConnection;
} // namespace Database
} // namespace Velkor
