#pragma once

// Writes a unit-of-work queue in one transaction: inserts and updates by ascending priority
// level, deletes by descending level, new keys loaded back, hooks run and the identity map
// brought up to date. A failed flush rolls back the store and the queued objects alike.

#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/unitOfWork/queryCreator/unitOfWorkQueryCreator.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velkor
{
namespace Database
{
class CConnection;
class CSqliteConnection;
} // namespace Database
namespace Orm
{
class DatabaseConfiguration;
class IOrmObjectRepositoryMap;
class IOrmObjectRepository;
namespace UnitOfWork
{
class CObjectQueueFlusher
{
public:
    typedef CObjectQueueContainer::item_list_type item_list_type;

    CObjectQueueFlusher(CObjectQueue& queue, const DatabaseConfiguration& configuration,
                        const ModelMap::IModelStaticMap& staticMap, const IOrmObjectRepositoryMap& repositories,
                        const Vql::IVqlQueryGenerator& generator);
    CObjectQueueFlusher(const CObjectQueueFlusher&) = delete;
    CObjectQueueFlusher& operator=(const CObjectQueueFlusher&) = delete;
    ~CObjectQueueFlusher();

    void SetExternalDatabaseConnection(Database::CConnection* connection);
    void Flush();

    // The statements of one batch: literal statements in one text, or (on SQLite) statements
    // whose values are bound to a text prepared once per table and set of columns. `keyless`
    // tells of each bound insert that the store gives its row's key (an auto-increment key the
    // row leaves empty): such rows of one text may go in one multi-row statement.
    struct stStatementBatch
    {
        std::string text;
        std::vector<stBoundStatement> bound;
        std::vector<bool> keyless;
        // The creator of the bound inserts, which joins rows of different columns into one text.
        CInsertQueryCreator* joiner = nullptr;
        bool IsEmpty() const { return text.empty() && bound.empty(); }
    };

    // Rows that one multi-row insert writes, at most.
    static const size_t s_rowsPerInsert = 32;

    void DoFlushInserts(item_list_type& list, item_list_type& processed);
    // Writes the bound rows (appending their new keys) as it makes them; the text it returns is
    // still to be written.
    stStatementBatch FlushCreateInsertQueries(item_list_type& current, item_list_type& postponed,
                                              item_list_type& inserted, std::vector<int>& newKeys);
    stStatementBatch FlushCreateUpdateQueries(item_list_type& list, item_list_type& processed);
    XString FlushCreateDeleteQueries(item_list_type& list, item_list_type& processed);
    void FlushInsertUpdatePrimaryKeys(const item_list_type& inserted, const std::vector<int>& newKeys);
    void DoPostFlushEntityProcessing(item_list_type& processed);
    void DoFlushUpdates(item_list_type& list, item_list_type& processed);
    void DoFlushDeletes(item_list_type& list, item_list_type& processed);
    bool IsAnyObjectInListSelfRefferencing(const item_list_type& list) const;
    bool HasInsertsLeft(const item_list_type& list) const;

private:
    class CObjectSnapshots;

    Database::CConnection* Connection();
    bool BindsValues();
    void Execute(const XString& text, std::vector<int>* newKeys);
    void Execute(const stStatementBatch& batch, std::vector<int>* newKeys);
    size_t ExecuteRows(const stStatementBatch& batch, size_t first, size_t rows, bool oneText,
                       std::vector<int>& newKeys);
    Database::CSqliteConnection* MultiRowStore();
    size_t RowsOfOneText(const stStatementBatch& batch, size_t first, bool& oneText) const;
    bool JoinsRows(const stStatementBatch& batch, const stBoundStatement& first, const stBoundStatement& row,
                   bool* sameText = nullptr) const;
    void SetColumnDefaults(CInsertQueryCreator& creator, const ModelMap::CEntityMap& entity);
    void AddBoundInsert(stStatementBatch& rows, stBoundStatement&& row, bool keyless, std::vector<int>& newKeys);
    void WriteBoundRows(stStatementBatch& rows, std::vector<int>& newKeys);
    IOrmObjectRepository& PrepareRepository(IOrmObject* object) const;
    const ModelMap::CEntityMap& EntityOf(const IOrmObject* object) const;
    void TakeSnapshots();
    void RestoreSnapshots();
    void RaiseForWaitingObjects() const;

    CObjectQueue& m_queue;
    CObjectQueueContainer& m_container;
    const ModelMap::IModelStaticMap& m_staticMap;
    const IOrmObjectRepositoryMap& m_repositories;
    const DatabaseConfiguration& m_configuration;
    const Vql::IVqlQueryGenerator& m_generator;
    Database::CConnection* m_connection;
    // The multi-row text of each one-row insert text and count of rows; empty where the text
    // can't be repeated.
    std::map<std::pair<std::string, size_t>, std::string> m_multiRowTexts;
    // The store's known column defaults per table (see CSqliteConnection::LiteralColumnDefaults).
    std::map<std::string, std::map<std::string, Database::stBindValue>> m_columnDefaults;
    // Set once no object of the flush can be written any more: updates whose links still wait
    // for a key are then written as they stand.
    bool m_writeWaitingUpdates = false;
    bool m_externalConnection;
    bool m_connectTried = false;
    // Whether the store has triggers (-1 not asked yet).
    int m_storeHasTriggers = -1;
    // Values are bound to prepared statements (SQLite) instead of written into the text.
    bool m_bindValues;
    std::unique_ptr<CObjectSnapshots> m_snapshots;
    std::vector<int> m_unusedKeys;
};
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
