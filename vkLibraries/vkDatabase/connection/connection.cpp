/*
 * Runs SQL text and transactions for any engine, leaving the driver work to the virtual _Internal…
 * operations. Exec, Query and the bound variants meet in RunStatement, which handles errors and
 * repeats, while RunStatementOnce opens the connection if needed, runs the statement and reads its
 * result. m_persistent and m_transactionLevel together decide whether a connection outlives one
 * statement: a non-persistent one is opened and closed around each statement unless a transaction
 * holds it open. The result of the last query stays in m_result, which the column and row
 * accessors read even after that closing. The rest formats the statement trace and dumps results
 * to the message channels.
 */
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/databaseNull.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/current_function.hpp>

namespace Velkor
{
namespace Database
{
namespace
{
const size_t MaxTraceLength = 2048;
} // namespace

// Shared by all connections and atomic, so main transaction ids are unique across threads. It is
// incremented before use, so the first id is 1.
std::atomic<int> CConnection::s_nMainTransactionCounter(0);

CConnection::CConnection()
    : m_transactionLevel(0), m_mainTransactionId(NullInteger), m_lastInsertedId(0), m_persistent(true), m_trace(true)
{
}

CConnection::~CConnection() {}

// A non-persistent connection only stores its parameters here and returns true; a wrong host or
// password then shows up at the first statement, not in this call.
bool CConnection::Connect(const IConnectionParams& params)
{
    if (IsConnected())
        Disconnect();
    _InternalPrepareConnection(params);
    m_persistent = params.persistent;
    if (m_persistent)
        return _InternalConnectToSource();
    return true;
}

bool CConnection::Disconnect()
{
    if (IsConnected())
    {
        m_result.reset();
        _InternalDisconnectFromSource();
        _InternalCleanupConnection();
    }
    return true;
}

bool CConnection::IsConnected()
{
    return _InternalIsConnected();
}

// Inside a transaction the engine's test is not run, so true there means only that the connection
// counts as connected.
bool CConnection::IsConnectionAlive()
{
    if (!IsConnected())
        return false;
    if (IsInTransaction())
        return true;
    return _InternalTestActiveConnection();
}

// The source must be open beyond a single statement, by being persistent or in a transaction;
// otherwise there is nothing lasting to share. The sharing connection becomes persistent itself,
// so its statements don't close what it shares after each run.
bool CConnection::ShareConnection(const CConnection& other)
{
    if (IsConnected())
        Disconnect();
    if (!other.m_persistent && other.m_transactionLevel <= 0)
        VK_THROW_EXCEPTION_MSG("Can't share a connection when on non-persistant connections");
    _InternalShareConnection(other);
    // The default _InternalShareConnection does nothing, so an engine without sharing ends up here
    // with an exception instead of an unconnected object.
    if (!IsConnected())
        VK_THROW_EXCEPTION_MSG("Shared connection error");
    m_persistent = true;
    m_mainTransactionId = other.m_mainTransactionId;
    return true;
}

bool CConnection::Exec(const char* sql, Containers::IInsertable<int>* ids)
{
    return RunStatement(sql, ids, false, nullptr);
}

bool CConnection::Query(const char* sql)
{
    return RunStatement(sql, nullptr, true, nullptr);
}

bool CConnection::QueryBound(const char* sql, const std::vector<XString>& values)
{
    return RunStatement(sql, nullptr, true, &values);
}

bool CConnection::ExecBound(const char* sql, const std::vector<XString>& values)
{
    return RunStatement(sql, nullptr, false, &values);
}

// A number 42 becomes "42"; a null text stays null and so still binds NULL.
XString stBindValue::AsText() const
{
    return integer ? XString(std::to_string(number).c_str()) : text;
}

bool CConnection::ExecBound(const char* sql, const std::vector<stBindValue>& values)
{
    return RunStatement(sql, nullptr, false, nullptr, &values);
}

// Fallback for engines that bind only texts. The order is kept, because values match placeholders
// by position.
bool CConnection::_InternalExecBoundValues(const char* sql, const std::vector<stBindValue>& values, bool storeLastId)
{
    std::vector<XString> texts;
    texts.reserve(values.size());
    for (const stBindValue& value : values)
        texts.push_back(value.AsText());
    return _InternalExecBound(sql, texts, storeLastId);
}

bool CConnection::_InternalExecBound(const char* sql, const std::vector<XString>& values, bool storeLastId)
{
    VK_THROW_EXCEPTION_MSG("The engine of this connection can't bind values to a statement");
}

long CConnection::GetLastInsertedId()
{
    return m_lastInsertedId;
}

bool CConnection::RunStatement(const char* sql, Containers::IInsertable<int>* ids, bool retrieve,
                               const std::vector<XString>* values, const std::vector<stBindValue>* typed)
{
    // Rounds 0, 1 and 2 may be repeated and a failure in round 3 is rethrown, so with
    // MaxStatementRounds at 3 a statement runs at most four times. The engine is asked before the
    // round is checked, so its hook also sees the last failure.
    for (int round = 0;; ++round)
    {
        try
        {
            return RunStatementOnce(sql, ids, retrieve, values, typed);
        }
        catch (CException& exception)
        {
            // RunStatementOnce skips its own closing when something throws, so a connection opened
            // for this statement is closed here, before any repeat opens it again.
            if (!UsePersistentConnection())
                _InternalDisconnectFromSource();
            // The engine may reconnect and ask for the statement to run again, a bounded
            // number of times.
            if (!_InternalConnectionException(exception) || round >= MaxStatementRounds)
                throw;
        }
        catch (...)
        {
            if (!UsePersistentConnection())
                _InternalDisconnectFromSource();
            throw;
        }
    }
}

bool CConnection::RunStatementOnce(const char* sql, Containers::IInsertable<int>* ids, bool retrieve,
                                   const std::vector<XString>* values, const std::vector<stBindValue>* typed)
{
    // An empty statement returns false before a connection is opened, and the earlier result stays
    // in place.
    if (!sql || !*sql)
        return false;
    if (!UsePersistentConnection())
        _InternalConnectToSource();
    // Typed values win over texts, and with neither the statement runs plain. Only the plain path
    // passes the id list on. The last argument asks the engine to store the last inserted id,
    // which is wanted only when no result is read.
    const bool ok = typed    ? _InternalExecBoundValues(sql, *typed, !retrieve)
                    : values ? _InternalExecBound(sql, *values, !retrieve)
                             : _InternalExec(sql, ids, !retrieve);
    // The rows are read before the connection may be closed below. The header step may leave
    // m_result empty, for a statement without columns, and then no rows are fetched.
    if (retrieve && ok)
    {
        m_result.reset();
        ResultRetrieveHeader();
        if (m_result)
            ResultRetrieveRows();
    }
    if (!UsePersistentConnection())
        _InternalDisconnectFromSource();
    return ok;
}

// The engine receives the level before the increment: 0 starts the real transaction, 1 and above a
// savepoint. The outermost call on a non-persistent connection also opens it, and it stays open
// until EndTransaction returns to level 0.
bool CConnection::BeginTransaction()
{
    const long level = m_transactionLevel;
    if (level == 0 && !m_persistent)
        _InternalConnectToSource();
    m_transactionLevel = level + 1;
    _InternalDirectTransactionBegin(level);
    if (level == 0)
        m_mainTransactionId = ++s_nMainTransactionCounter;
    return true;
}

bool CConnection::BeginTransactionWith(const char* statement)
{
    if (m_transactionLevel > 0)
        return BeginTransaction();
    if (!m_persistent)
        _InternalConnectToSource();
    // Set before Exec so that UsePersistentConnection is true; otherwise RunStatementOnce would
    // open and close the connection itself and the new transaction would be lost with it.
    m_transactionLevel = 1;
    try
    {
        Exec(statement);
    }
    catch (...)
    {
        // Back to level 0, so that later statements again manage their own connection and no
        // transaction is reported.
        m_transactionLevel = 0;
        if (!m_persistent)
            _InternalDisconnectFromSource();
        throw;
    }
    m_mainTransactionId = ++s_nMainTransactionCounter;
    return true;
}

// The level drops only after the engine's step, because that step's statement still needs the
// connection held open. At level 2 the engine gets 1 and ends a savepoint; at level 1 it gets 0
// and ends the transaction itself. If the step throws, the level is unchanged.
void CConnection::EndTransaction(bool commit)
{
    if (commit)
        _InternalDirectTransactionCommit(m_transactionLevel - 1);
    else
        _InternalDirectTransactionRollback(m_transactionLevel - 1);
    m_transactionLevel -= 1;
    if (m_transactionLevel == 0)
    {
        if (m_persistent)
            m_mainTransactionId = NullInteger;
        else
        {
            _InternalDisconnectFromSource();
            if (m_transactionLevel == 0)
                m_mainTransactionId = NullInteger;
        }
    }
}

bool CConnection::CommitTransaction()
{
    EndTransaction(true);
    return true;
}

bool CConnection::RollbackTransaction()
{
    EndTransaction(false);
    return true;
}

// With no open transaction EndTransaction passes -1, which is rejected here before any statement
// is sent.
void CConnection::ExecTransactionStep(long level, long shownLevel, const char* outer, const char* savepoint)
{
    if (level < 0)
        VK_THROW_EXCEPTION_MSG("Transaction integrity error. Transaction level is [%d]", shownLevel);
    if (level == 0)
        Exec(outer);
    else
        ExecFmt(savepoint, level);
}

bool CConnection::IsInTransaction()
{
    return m_transactionLevel > 0;
}

bool CConnection::RetrieveAllData()
{
    if (!m_result)
        return false;
    return ResultRetrieveRows();
}

// The old result is dropped first, so after the last set no result remains. True means that
// another set was there, even if it brought no header.
bool CConnection::RetreiveNextResultSet()
{
    m_result.reset();
    if (!HasMoreResultSets())
        return false;
    ResultRetrieveHeader();
    if (m_result)
        ResultRetrieveRows();
    return true;
}

CDataResult& CConnection::GetDataResult() const
{
    if (!m_result)
        VK_THROW_EXCEPTION_MSG("Can't get ResulData struct when not initialized");
    return *m_result;
}

// Without a result this and the next accessors answer neutrally: 0 for counts and types, -1 for a
// position, a null name, false for the flags. The GetRowData overloads go through GetDataResult
// and throw instead.
size_t CConnection::GetColumnsCount() const
{
    return m_result ? m_result->GetColumnsCount() : 0;
}
bool CConnection::HasColumn(const char* name) const
{
    return GetColumnPosition(name) != -1;
}
long CConnection::GetColumnPosition(const char* name) const
{
    return m_result ? m_result->GetColumnPosition(name) : -1;
}
XString CConnection::GetColumnName(size_t index) const
{
    return m_result ? m_result->GetColumnName(index) : XString(XString::GetNullString());
}
int CConnection::GetColumnType(size_t index) const
{
    return m_result ? m_result->GetColumnType(index) : 0;
}
size_t CConnection::GetRowsCount() const
{
    return m_result ? m_result->GetRowsCount() : 0;
}
bool CConnection::IsAllDataRetrieved() const
{
    return m_result && m_result->IsAllDataRetrieved();
}
XString CConnection::GetRowData(size_t row, size_t column) const
{
    return GetDataResult().GetRowData(row, column);
}
XString CConnection::GetRowData(size_t row, const char* name) const
{
    return GetDataResult().GetRowData(row, name);
}
XString CConnection::GetRowData(const char* name) const
{
    return GetDataResult().GetRowData(name);
}

// Shares this connection only if it is persistent or in a transaction, as ShareConnection demands;
// in the other cases the duplicate connects on its own with the same parameters.
std::shared_ptr<CConnection> CConnection::DuplicateConnection(bool share) const
{
    const Adapters::IDatabaseAdapter& adapter = GetConnectionAdapter();
    std::shared_ptr<IConnectionParams> params = adapter.CreateDatabaseConnectionParams(XString::GetNullString());
    GetConnectionParams(*params);
    std::shared_ptr<CConnection> result;
    if (share && UsePersistentConnection())
    {
        result.reset(adapter.CreateDatabaseConnection());
        result->ShareConnection(*this);
    }
    else
        result.reset(adapter.CreateAndConnectDatabaseConnection(*params));
    return result;
}

// Pairs with onAfterConnection for work done outside RunStatement. If a transaction begins between
// the two, the second call leaves the connection open and EndTransaction closes it.
void CConnection::onBeforeConnection()
{
    if (!m_persistent && m_transactionLevel <= 0)
        _InternalConnectToSource();
}

void CConnection::onAfterConnection()
{
    if (!m_persistent && m_transactionLevel <= 0)
        _InternalDisconnectFromSource();
}

bool CConnection::ResultClear()
{
    m_result.reset();
    return true;
}

void CConnection::ReinitDataResult(Drivers::data_header* header)
{
    // Destroys the old result before the new one is built; the second reset alone would have both
    // alive for a moment.
    m_result.reset();
    m_result.reset(new CDataResult(header));
}

// Restores the constructor's state except for the trace flag. It doesn't disconnect.
void CConnection::Init()
{
    m_result.reset();
    m_transactionLevel = 0;
    m_mainTransactionId = NullInteger;
    m_lastInsertedId = 0;
    m_persistent = true;
}

void CConnection::DebugTraceBound(long id, const char* engine, const char* text,
                                  const std::vector<stBindValue>& values) const
{
    // Tested here as well as in the overload below, to avoid building the texts when nothing is
    // traced.
    if (!m_trace || !IsChannelActive(MessageCenter::g_channelLog))
        return;
    std::vector<XString> texts;
    texts.reserve(values.size());
    for (const stBindValue& value : values)
        texts.push_back(value.AsText());
    DebugTraceBound(id, engine, text, texts);
}

void CConnection::DebugTraceBound(long id, const char* engine, const char* text,
                                  const std::vector<XString>& values) const
{
    if (!m_trace || !IsChannelActive(MessageCenter::g_channelLog))
        return;
    std::string line(text ? text : "");
    line += " --";
    for (size_t i = 0; i < values.size(); ++i)
    {
        line += i ? ", " : " ";
        if (values[i].IsNull())
        {
            line += "NULL";
            continue;
        }
        line += '\'';
        // Doubles quotes as SQL does. Values 42 and it's give: statement -- '42', 'it''s'. Numbers
        // arrive as texts and are quoted too.
        for (const char* c = values[i].GetString(); *c; ++c)
            line += *c == '\'' ? std::string("''") : std::string(1, *c);
        line += '\'';
    }
    DebugTrace(id, engine, line.c_str());
}

void CConnection::DebugTrace(long id, const char* engine, const char* text) const
{
    if (!m_trace || !IsChannelActive(MessageCenter::g_channelLog))
        return;
    XString line(text ? text : "");
    if (line.GetLength() > MaxTraceLength)
    {
        // Cut before a character that the limit would split.
        size_t cut = MaxTraceLength;
        // The byte at cut is the first one dropped. While it is a UTF-8 continuation byte, its
        // character began earlier, so the cut moves back: a three-byte character starting at 2047
        // moves it from 2048 to 2047.
        while (cut > 0 && (static_cast<unsigned char>(line.GetString()[cut]) & 0xC0) == 0x80)
            --cut;
        line = XString(line.GetString(), cut);
    }
    // Keeps a statement on one trace line. Line ends become spaces first, so a "\r\n" turns into
    // two spaces, which the last step folds into one.
    line.Replace("\r", " ");
    line.Replace("\n", " ");
    line.Replace("\t", " ");
    line.Replace("  ", " ");
    // Engine "X" with id 7 at level 1 gives "X(7)#1"; an id of 0 or NullInteger is left out.
    XString prefix(engine ? engine : "");
    if (id != 0 && id != NullInteger)
        prefix.AppendFormat("(%d)", id);
    prefix.AppendFormat("#%d", m_transactionLevel);
    static const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    vkTraceFileLineCategoryWritter(*MessageCenter::g_channelLog, location)
        .WriteC("vkDatabase", "%ts: %ts\n", prefix, line);
}

// Writes the column names and then the rows already read, on the message channel and regardless of
// the trace flag. An empty result gives just the names.
void CConnection::DebugShowData(XString*) const
{
    if (!m_result || !IsChannelActive(MessageCenter::g_channelMessage))
        return;
    static const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    vkTraceFileLineCategoryWritter writer(*MessageCenter::g_channelMessage, location);
    XString names;
    for (size_t i = 0; i < m_result->GetColumnsCount(); ++i)
    {
        if (i)
            names += " | ";
        names += m_result->GetColumnName(i);
    }
    writer.Write("%ts\n", names);
    for (size_t row = 0; row < m_result->GetRowsCount(); ++row)
    {
        XString values;
        for (size_t i = 0; i < m_result->GetColumnsCount(); ++i)
        {
            if (i)
                values += " | ";
            values += m_result->GetRowData(row, i);
        }
        writer.Write("%ts\n", values);
    }
}
} // namespace Database
} // namespace Velkor

#include "vkLibraries/vkDatabase/connection/connectionDurationProfiler.h"

namespace Velkor
{
namespace Database
{
namespace
{
// The static object lives on after the call, so the profiler can keep a pointer to it.
const stLocationInfo& ProfilerLocation()
{
    static const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    return location;
}
} // namespace

CConnection::CConnectionDurationProfiler::CConnectionDurationProfiler(const char* name)
    : CDurationProfiler("vkOrm", name)
{
    m_location = &ProfilerLocation();
}

CConnection::CConnectionDurationProfiler::~CConnectionDurationProfiler() {}
} // namespace Database
} // namespace Velkor
