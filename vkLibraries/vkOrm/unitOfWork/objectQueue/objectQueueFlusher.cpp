#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueueFlusher.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyStates.h"
#include "vkLibraries/vkOrm/unitOfWork/queryCreator/unitOfWorkQueryCreator.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include "vkCore/vkDataStructures/templateContainers/containerKit/appendingInsertable.h"
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>

namespace Velkor
{
namespace Orm
{
namespace UnitOfWork
{
namespace
{
bool IsEmptyText(const XString& text)
{
    return text.IsNull() || text.IsEmpty();
}

int SerializationState(const IOrmObject* object)
{
    return object->GetDataHolder().GetObjectSerializationState(SerializationModified, SerializeAll);
}

// SQLite's oldest limit of places in one statement.
const size_t kPlacesPerStatement = 999;

// The text that inserts `rows` rows where `one` (an INSERT of one row whose VALUES tuple holds
// only its `places` places) inserts one; empty for any other text or too many places. A row that
// breaks a constraint ends the statement and the rows before it stay (OR FAIL): the statement then
// needs no journal of its own to take back its earlier rows.
std::string MultiRowInsert(const std::string& one, size_t places, size_t rows)
{
    static const char kInsert[] = "INSERT INTO ";
    static const char kFailingInsert[] = "INSERT OR FAIL INTO ";
    static const char kValues[] = " VALUES ";
    if (places == 0 || places * rows > kPlacesPerStatement || one.compare(0, sizeof(kInsert) - 1, kInsert) != 0)
        return std::string();
    const size_t values = one.rfind(kValues);
    const size_t open = values == std::string::npos ? values : one.find_first_not_of(' ', values + sizeof(kValues) - 1);
    const size_t close = one.find_last_not_of(" \t\r\n;");
    if (open == std::string::npos || close == std::string::npos || open >= close || one[open] != '(' ||
        one[close] != ')')
        return std::string();
    const std::string tuple = one.substr(open, close + 1 - open);
    if (tuple.find_first_not_of("(?, )") != std::string::npos ||
        static_cast<size_t>(std::count(tuple.begin(), tuple.end(), '?')) != places)
        return std::string();
    std::string text = kFailingInsert + one.substr(sizeof(kInsert) - 1, open - (sizeof(kInsert) - 1));
    for (size_t i = 0; i < rows; ++i)
        text += (i ? "," : "") + tuple;
    return text + ";";
}
} // namespace

// What a flush may change of the queued objects: every value as loaded and current, the link
// flags and the identity-map registration. Put back when the flush fails. The values and flags
// of all objects stand in a few lists of small blocks, kept in each property's own form.
class CObjectQueueFlusher::CObjectSnapshots
{
public:
    void Clear()
    {
        m_objects.clear();
        m_states.Clear();
        m_links.clear();
    }

    void Add(IOrmObject* object, bool inIdentityMap, bool newObject)
    {
        CObjectHolder& holder = object->GetDataHolder();
        m_objects.push_back({object, Place(m_states.GetWordPlace()), Place(m_states.GetTextCount()),
                             Place(m_links.size()), inIdentityMap, newObject});
        Record(holder.GetPrimaryKey().GetPropertyList());
        Record(holder.GetPropertyList());
        for (IOrmObjectAssociation* association : holder.GetAssociationList())
            m_links.push_back(association->IsModified());
    }

    void Restore(COrmIdentityMap& identityMap) const
    {
        for (size_t i = 0; i < m_objects.size(); ++i)
        {
            const size_t linksEnd = i + 1 < m_objects.size() ? m_objects[i + 1].firstLink : m_links.size();
            Restore(m_objects[i], linksEnd, identityMap);
        }
    }

private:
    // 24 bytes: the object's first word and text of its values' states and its first link flag
    // as 32-bit places (a flush of more would need more memory than a machine has for them).
    struct stObject
    {
        IOrmObject* object;
        uint32_t firstWord;
        uint32_t firstText;
        uint32_t firstLink;
        // Whether the map held the object, for a managed one only.
        bool inIdentityMap;
        bool newObject;
    };

    static uint32_t Place(size_t count)
    {
        if (count > UINT32_MAX)
            VK_THROW_EXCEPTION_MSG("A flush's snapshots hold more than 2^32 values");
        return static_cast<uint32_t>(count);
    }

    void Record(const CPropertyListHolder& list)
    {
        for (IOrmObjectProperty* property : list)
            property->SaveState(m_states);
    }

    void Restore(const stObject& entry, size_t linksEnd, COrmIdentityMap& identityMap) const
    {
        if (identityMap.ExistsObject(entry.object))
            identityMap.RemoveObject(entry.object);
        CObjectHolder& holder = entry.object->GetDataHolder();
        CPropertyStatesReader reader(m_states, entry.firstWord, entry.firstText);
        for (IOrmObjectProperty* property : holder.GetPrimaryKey().GetPropertyList())
            property->RestoreState(reader);
        for (IOrmObjectProperty* property : holder.GetPropertyList())
            property->RestoreState(reader);
        size_t a = entry.firstLink;
        for (IOrmObjectAssociation* association : holder.GetAssociationList())
        {
            if (a < linksEnd && m_links[a])
                association->SetModified();
            else
                association->ResetModifiedFlag();
            ++a;
        }
        // A new object leaves the map with the cleared queue, so that persisting it again
        // queues it for insert; a managed one is registered again under its restored values.
        if (entry.inIdentityMap && !entry.newObject)
            identityMap.AddObject(entry.object, IdentityMapBoth);
    }

    std::deque<stObject> m_objects;
    CPropertyStates m_states;
    std::vector<bool> m_links;
};

CObjectQueueFlusher::CObjectQueueFlusher(CObjectQueue& queue, const DatabaseConfiguration& configuration,
                                         const ModelMap::IModelStaticMap& staticMap,
                                         const IOrmObjectRepositoryMap& repositories,
                                         const Vql::IVqlQueryGenerator& generator)
    : m_queue(queue), m_container(queue.GetQueueContainer()), m_staticMap(staticMap), m_repositories(repositories),
      m_configuration(configuration), m_generator(generator), m_connection(nullptr), m_externalConnection(false),
      m_bindValues(false), m_snapshots(new CObjectSnapshots())
{
}

CObjectQueueFlusher::~CObjectQueueFlusher()
{
    if (!m_externalConnection)
        delete m_connection;
}

void CObjectQueueFlusher::SetExternalDatabaseConnection(Database::CConnection* connection)
{
    if (!VK_CHECK(connection, "CObjectQueueFlusher::SetExternalDatabaseConnection: connection"))
        return;
    if (!m_externalConnection)
        delete m_connection;
    m_connection = connection;
    m_externalConnection = true;
    m_bindValues = dynamic_cast<Database::CSqliteConnection*>(m_connection) != nullptr;
}

// The connection handed in, else one of the flusher's own, opened when first needed.
Database::CConnection* CObjectQueueFlusher::Connection()
{
    if (!m_connection && !m_externalConnection && !m_connectTried)
    {
        m_connectTried = true;
        m_connection = m_configuration.CreateConnection();
        VK_CHECK(m_connection, "CObjectQueueFlusher: CreateConnection");
        m_bindValues = dynamic_cast<Database::CSqliteConnection*>(m_connection) != nullptr;
    }
    return m_connection;
}

bool CObjectQueueFlusher::BindsValues()
{
    Connection();
    return m_bindValues;
}

const ModelMap::CEntityMap& CObjectQueueFlusher::EntityOf(const IOrmObject* object) const
{
    return m_staticMap.GetModelElementByType<ModelMap::CEntityMap>(object->GetStaticObjectType());
}

IOrmObjectRepository& CObjectQueueFlusher::PrepareRepository(IOrmObject* object) const
{
    IOrmObjectRepository& repository = m_repositories.GetRepositoryInterface(object->GetStaticObjectType());
    if (IOrmEntityManager* manager = object->GetOwnerEntityManager())
        repository.SetEntityManager(manager);
    return repository;
}

void CObjectQueueFlusher::Execute(const XString& text, std::vector<int>* newKeys)
{
    if (!Connection())
        VK_THROW_EXCEPTION_MSG("Flush has no database connection");
    Containers::AppendingInsertable collector(*(newKeys ? newKeys : &m_unusedKeys));
    if (!m_connection->Exec(text.GetString(), newKeys ? &collector : nullptr))
        VK_THROW_EXCEPTION_MSG("Flush statement failed: %ts", text);
}

void CObjectQueueFlusher::Execute(const stStatementBatch& batch, std::vector<int>* newKeys)
{
    if (!batch.text.empty())
        Execute(XString(batch.text.c_str()), newKeys);
    for (size_t i = 0; i < batch.bound.size();)
    {
        bool oneText = true;
        const size_t rows = newKeys ? RowsOfOneText(batch, i, oneText) : 1;
        if (rows > 1)
        {
            const size_t written = ExecuteRows(batch, i, rows, oneText, *newKeys);
            i += written;
            if (written == rows)
                continue;
        }
        const stBoundStatement& statement = batch.bound[i++];
        if (!m_connection->ExecBound(statement.sql.GetString(), statement.values))
            VK_THROW_EXCEPTION_MSG("Flush statement failed: %ts", statement.sql);
        if (newKeys)
            newKeys->push_back(static_cast<int>(m_connection->GetLastInsertedId()));
    }
}

// Whether the row can go in one statement with the rows from `first` on: the same text (sameText),
// or columns that differ only where the store's default stands for a left-out value.
bool CObjectQueueFlusher::JoinsRows(const stStatementBatch& batch, const stBoundStatement& first,
                                    const stBoundStatement& row, bool* sameText) const
{
    const bool same = std::strcmp(row.sql.GetString(), first.sql.GetString()) == 0;
    if (sameText)
        *sameText = same;
    return same || (batch.joiner && batch.joiner->Joinable(first, row));
}

// The keyless rows from `first` on that one text can take, at most a multi-row insert's worth;
// oneText tells whether they all have the first's text.
size_t CObjectQueueFlusher::RowsOfOneText(const stStatementBatch& batch, size_t first, bool& oneText) const
{
    oneText = true;
    const auto keyless = [&batch](size_t i) { return i < batch.keyless.size() && batch.keyless[i]; };
    if (!keyless(first))
        return 1;
    const stBoundStatement& head = batch.bound[first];
    // The union of the rows' columns so far (made at the first row of other columns).
    std::vector<bool> columns;
    size_t places = head.values.size();
    const std::vector<bool>* last = head.columns;
    size_t end = first + 1;
    bool sameText = true;
    while (end < batch.bound.size() && end - first < s_rowsPerInsert && keyless(end) &&
           JoinsRows(batch, head, batch.bound[end], &sameText))
    {
        const stBoundStatement& row = batch.bound[end];
        size_t added = 0;
        if (head.columns && row.columns && row.columns != last)
        {
            if (columns.empty())
                columns = *head.columns;
            for (size_t i = 0; i < columns.size(); ++i)
                added += (*row.columns)[i] && !columns[i] ? 1 : 0;
        }
        // The union's places, all rows counted, stay within one statement's.
        if ((places + added) * (end + 1 - first) > kPlacesPerStatement)
            break;
        if (added)
            for (size_t i = 0; i < columns.size(); ++i)
                if ((*row.columns)[i])
                    columns[i] = true;
        places += added;
        if (row.columns)
            last = row.columns;
        oneText = oneText && sameText;
        ++end;
    }
    return end - first;
}

// The SQLite store when it may take rows several to a statement. A trigger may refuse a row after it
// went in (RAISE(FAIL)), which leaves the row: no count then tells the failing row, so rows go one
// by one where the store has triggers.
Database::CSqliteConnection* CObjectQueueFlusher::MultiRowStore()
{
    auto* sqlite = dynamic_cast<Database::CSqliteConnection*>(m_connection);
    if (!sqlite)
        return nullptr;
    if (m_storeHasTriggers < 0)
        m_storeHasTriggers = sqlite->HasTriggers() ? 1 : 0;
    return m_storeHasTriggers ? nullptr : sqlite;
}

// Writes the rows (oneText: all of the first's text, else joined) through one statement and appends
// the keys of the rows written, which the store gives in the order of the rows; returns how many were
// written. Where the text can't take several rows nothing is written; where the statement fails, the
// rows before the failing one stay (the transaction goes on) and the rest are written one by one, so
// that a failure names its row.
size_t CObjectQueueFlusher::ExecuteRows(const stStatementBatch& batch, size_t first, size_t rows, bool oneText,
                                        std::vector<int>& newKeys)
{
    auto* sqlite = MultiRowStore();
    if (!sqlite)
        return 0;
    std::vector<Database::stBindValue> values;
    XString sql;
    size_t places = 0;
    if (oneText)
    {
        sql = batch.bound[first].sql;
        places = batch.bound[first].values.size();
        values.reserve(rows * places);
        for (size_t i = first; i < first + rows; ++i)
            values.insert(values.end(), batch.bound[i].values.begin(), batch.bound[i].values.end());
    }
    else
    {
        if (!batch.joiner)
            return 0;
        stBoundStatement joined = batch.joiner->Joined(&batch.bound[first], rows);
        sql = joined.sql;
        places = joined.values.size() / rows;
        values = std::move(joined.values);
    }
    std::pair<std::string, size_t> key(sql.GetString(), rows);
    auto found = m_multiRowTexts.find(key);
    if (found == m_multiRowTexts.end())
    {
        std::string text = MultiRowInsert(key.first, places, rows);
        found = m_multiRowTexts.emplace(std::move(key), std::move(text)).first;
    }
    if (found->second.empty())
        return 0;
    const long long changesBefore = sqlite->GetTotalChanges();
    bool sent = false;
    try
    {
        sent = m_connection->ExecBound(found->second.c_str(), values);
    }
    catch (const CException&)
    {
    }
    size_t written = rows;
    if (!sent)
    {
        // The count of the statement's own rows is the last statement's when it never ran.
        const long long changed = sqlite->GetTotalChanges() != changesBefore ? sqlite->GetChanges() : 0;
        written = changed > 0 ? std::min(rows, static_cast<size_t>(changed)) : 0;
    }
    const long long last = sqlite->GetLastInsertRowid();
    for (size_t i = 0; i < written; ++i)
        newKeys.push_back(static_cast<int>(last - static_cast<long long>(written - 1 - i)));
    return written;
}

void CObjectQueueFlusher::TakeSnapshots()
{
    m_snapshots->Clear();
    for (const auto& entry : m_container.GetObjectIndex())
    {
        IOrmObject* object = const_cast<IOrmObject*>(entry.first);
        // A new object leaves the map when put back, whether it was in it or not: only a managed
        // one's registration is looked up (a look-up in a map of every object's records).
        const bool newObject = entry.second->GetState() == UOWObjectStateInsert;
        m_snapshots->Add(object, !newObject && m_queue.GetIdentityMap().ExistsObject(object), newObject);
    }
}

void CObjectQueueFlusher::RestoreSnapshots()
{
    m_snapshots->Restore(m_queue.GetIdentityMap());
    m_snapshots->Clear();
}

void CObjectQueueFlusher::RaiseForWaitingObjects() const
{
    for (const auto& level : m_container.GetLevelIndex())
        for (const CObjectQueueContainerItem* item : level.second)
            if ((item->GetState() == UOWObjectStateInsert) &&
                SerializationState(item->GetObject()) == SerializationStateRequiredPending)
                VK_THROW_EXCEPTION_MSG("Serialization of ORM objects failed. An object of entity [%ts] requires an "
                                       "object that is not written.",
                                       EntityOf(item->GetObject()).GetName());
    VK_THROW_EXCEPTION_MSG("Serialization of ORM objects failed. Cyclic storage error occurs.");
}

void CObjectQueueFlusher::Flush()
{
    if (m_container.IsEmpty())
        return;
    if (!Connection())
        VK_THROW_EXCEPTION_MSG("Flush has no database connection");
    if (!m_connection->BeginTransaction())
        VK_THROW_EXCEPTION_MSG("Flush could not begin a transaction");
    try
    {
        TakeSnapshots();
        m_writeWaitingUpdates = false;
        CObjectQueueContainer::level_index_type& levels = m_container.GetLevelIndex();
        for (;;)
        {
            bool progress = false;
            item_list_type processed;
            for (auto& level : levels)
            {
                // A level goes again while it writes and still has rows to insert: rows that wait
                // for a row of their own table (a region below a region) go in before the next
                // level, whose rows then link them at once instead of by a later update.
                for (;;)
                {
                    DoFlushInserts(level.second, processed);
                    const stStatementBatch updates = FlushCreateUpdateQueries(level.second, processed);
                    if (!updates.IsEmpty())
                        Execute(updates, nullptr);
                    DoPostFlushEntityProcessing(processed);
                    const bool wrote = !processed.empty();
                    progress = progress || wrote;
                    processed.clear();
                    if (!wrote || !HasInsertsLeft(level.second))
                        break;
                }
            }
            bool allDone = true;
            auto position = levels.end();
            while (position != levels.begin())
            {
                auto list = std::prev(position);
                const size_t size = m_container.GetSize();
                const XString deletes = FlushCreateDeleteQueries(list->second, processed);
                if (!IsEmptyText(deletes))
                    Execute(deletes, nullptr);
                DoPostFlushEntityProcessing(processed);
                if (!list->second.empty())
                    allDone = false;
                progress = progress || !processed.empty();
                processed.clear();
                if (m_container.GetSize() != size)
                {
                    position = levels.end();
                    allDone = true;
                }
                else
                    position = list;
            }
            if (allDone)
                break;
            // Updates that wait for a key no insert of this flush gives are written as they stand.
            if (!progress && !m_writeWaitingUpdates)
            {
                m_writeWaitingUpdates = true;
                continue;
            }
            if (!progress)
                RaiseForWaitingObjects();
        }
        if (!m_connection->CommitTransaction())
            VK_THROW_EXCEPTION_MSG("Flush could not commit its transaction");
        m_snapshots->Clear();
        m_container.Clear();
    }
    catch (...)
    {
        RestoreSnapshots();
        m_container.Clear();
        m_connection->RollbackTransaction();
        throw;
    }
}

void CObjectQueueFlusher::DoFlushInserts(item_list_type& list, item_list_type& processed)
{
    item_list_type later;
    item_list_type* current = &list;
    for (;;)
    {
        item_list_type postponed, inserted;
        std::vector<int> keys;
        const stStatementBatch batch = FlushCreateInsertQueries(*current, postponed, inserted, keys);
        // Objects of a later batch that still wait go back to their level for a later sweep.
        if (current != &list)
            list.splice(list.end(), *current);
        if (inserted.empty())
        {
            VK_CHECK(batch.IsEmpty(), "CObjectQueueFlusher::DoFlushInserts: a batch that inserts nothing has no text");
            list.splice(list.end(), postponed);
            return;
        }
        if (!batch.IsEmpty())
            Execute(batch, &keys);
        FlushInsertUpdatePrimaryKeys(inserted, keys);
        for (CObjectQueueContainerItem* item : inserted)
        {
            item->GetObject()->onPostInsert();
            PrepareRepository(item->GetObject()).onPostInsert(item->GetObject());
        }
        processed.splice(processed.end(), inserted);
        if (postponed.empty())
            return;
        later.swap(postponed);
        current = &later;
    }
}

CObjectQueueFlusher::stStatementBatch CObjectQueueFlusher::FlushCreateInsertQueries(item_list_type& current,
                                                                                    item_list_type& postponed,
                                                                                    item_list_type& inserted,
                                                                                    std::vector<int>& newKeys)
{
    stStatementBatch batch;
    // Bound rows are written a multi-row statement's worth at a time, as the rows are made.
    stStatementBatch bound;
    if (BindsValues())
        bound.bound.reserve(s_rowsPerInsert);
    std::unique_ptr<CInsertQueryCreator> creator;
    for (auto it = current.begin(); it != current.end();)
    {
        CObjectQueueContainerItem* item = *it;
        if (item->GetState() != UOWObjectStateInsert)
        {
            ++it;
            continue;
        }
        IOrmObject* object = item->GetObject();
        IOrmObjectRepository& repository = PrepareRepository(object);
        if (!creator)
        {
            creator.reset(new CInsertQueryCreator(m_generator, EntityOf(object)));
            if (BindsValues())
            {
                SetColumnDefaults(*creator, EntityOf(object));
                bound.joiner = creator.get();
            }
        }
        const int state = SerializationState(object);
        if (state == SerializationStateRequiredPending)
        {
            postponed.push_back(item);
            it = current.erase(it);
            continue;
        }
        if (state == SerializationStateSelfReferPending)
        {
            ++it;
            continue;
        }
        object->onPreInsert();
        repository.onPreInsert(object);
        if (BindsValues())
            AddBoundInsert(bound, creator->BindObjectToStatement(object),
                           EntityOf(object).HasAutoIncrementPrimaryKey() &&
                               object->GetDataHolder().GetPrimaryKey().IsNull(),
                           newKeys);
        else
            batch.text += creator->SerializeObjectToQuery(object).GetString();
        inserted.push_back(item);
        if (state == SerializationStateOptionalPending)
        {
            item->SetState(UOWObjectStateInsertedWithoutLink);
            ++it;
        }
        else
            it = current.erase(it);
    }
    WriteBoundRows(bound, newKeys);
    return batch;
}

// A row that can't go in one statement with the rows bound before it (it brings its own key, has
// another text, or the statement is full) has them written first: the statements are those that
// binding the whole batch first and then writing it makes.
void CObjectQueueFlusher::AddBoundInsert(stStatementBatch& rows, stBoundStatement&& row, bool keyless,
                                         std::vector<int>& newKeys)
{
    if (!rows.bound.empty() && (!keyless || !rows.keyless.front() || rows.bound.size() >= s_rowsPerInsert ||
                                !JoinsRows(rows, rows.bound.front(), row)))
        WriteBoundRows(rows, newKeys);
    rows.bound.push_back(std::move(row));
    rows.keyless.push_back(keyless);
}

// Rows of the creator may leave out columns whose default the store gives a literal of: those rows
// can share a text naming the column, bound to that value. A store with triggers writes rows apart.
void CObjectQueueFlusher::SetColumnDefaults(CInsertQueryCreator& creator, const ModelMap::CEntityMap& entity)
{
    auto* sqlite = MultiRowStore();
    if (!sqlite)
        return;
    const std::string table(entity.GetBaseEntity().GetName().GetString());
    auto found = m_columnDefaults.find(table);
    if (found == m_columnDefaults.end())
        found = m_columnDefaults.emplace(table, sqlite->LiteralColumnDefaults(table.c_str())).first;
    creator.SetColumnDefaults(found->second);
}

void CObjectQueueFlusher::WriteBoundRows(stStatementBatch& rows, std::vector<int>& newKeys)
{
    if (rows.bound.empty())
        return;
    Execute(rows, &newKeys);
    rows.bound.clear();
    rows.keyless.clear();
}

void CObjectQueueFlusher::FlushInsertUpdatePrimaryKeys(const item_list_type& inserted, const std::vector<int>& newKeys)
{
    if (!VK_CHECK(!inserted.empty() && inserted.front()->GetObject(),
                  "CObjectQueueFlusher::FlushInsertUpdatePrimaryKeys: inserted objects"))
        return;
    const ModelMap::CEntityMap& entity = EntityOf(inserted.front()->GetObject());
    size_t next = 0;
    for (CObjectQueueContainerItem* item : inserted)
    {
        if (item->GetState() != UOWObjectStateInsert && item->GetState() != UOWObjectStateInsertedWithoutLink)
            continue;
        CObjectHolder& holder = item->GetObject()->GetDataHolder();
        if (entity.HasAutoIncrementPrimaryKey())
        {
            if (next >= newKeys.size())
                VK_THROW_EXCEPTION_MSG("Flush got %d new keys of entity [%ts] for more inserted rows",
                                       static_cast<int>(newKeys.size()), entity.GetName());
            // The key's digits, without a string made of them.
            char digits[16];
            *std::to_chars(digits, digits + sizeof(digits) - 1, newKeys[next++]).ptr = 0;
            holder.GetPrimaryKey().GetPropertyList().GetHolder(size_t(0)).SetValueFromText(digits);
        }
        else if (entity.IsKeyAttached())
            holder.CopyAssociationToAttachedPk();
        else
            ++next;
    }
}

CObjectQueueFlusher::stStatementBatch CObjectQueueFlusher::FlushCreateUpdateQueries(item_list_type& list,
                                                                                    item_list_type& processed)
{
    stStatementBatch batch;
    std::unique_ptr<CUpdateQueryCreator> creator;
    for (auto it = list.begin(); it != list.end();)
    {
        CObjectQueueContainerItem* item = *it;
        if (item->GetState() != UOWObjectStateUpdate)
        {
            ++it;
            continue;
        }
        IOrmObject* object = item->GetObject();
        // A link whose object is not written yet (a region below a region saved in the same
        // flush, say) waits for its key: written now it would store NULL and count as written.
        if (!m_writeWaitingUpdates && SerializationState(object) != SerializationStateReady)
        {
            ++it;
            continue;
        }
        IOrmObjectRepository& repository = PrepareRepository(object);
        if (!creator)
            creator.reset(new CUpdateQueryCreator(m_generator, EntityOf(object)));
        object->onPreUpdate();
        repository.onPreUpdate(object);
        if (BindsValues())
        {
            stBoundStatement statement = creator->BindObjectToStatement(object);
            if (!IsEmptyText(statement.sql))
                batch.bound.push_back(std::move(statement));
        }
        else
            batch.text += creator->SerializeObjectToQuery(object).GetString();
        object->onPostUpdate();
        repository.onPostUpdate(object);
        processed.push_back(item);
        it = list.erase(it);
    }
    return batch;
}

XString CObjectQueueFlusher::FlushCreateDeleteQueries(item_list_type& list, item_list_type& processed)
{
    std::unique_ptr<CDeleteQueryCreator> creator;
    for (auto it = list.begin(); it != list.end();)
    {
        CObjectQueueContainerItem* item = *it;
        if (item->GetState() != UOWObjectStateDelete)
        {
            ++it;
            continue;
        }
        IOrmObject* object = item->GetObject();
        IOrmObjectRepository& repository = PrepareRepository(object);
        if (!creator)
            creator.reset(new CDeleteQueryCreator(m_generator, EntityOf(object)));
        object->onPreRemove();
        repository.onPreRemove(object);
        creator->SerializeObjectToQueryBatch(object);
        object->onPostRemove();
        repository.onPostRemove(object);
        object->DetachAllAssociationParentEntities();
        processed.push_back(item);
        it = list.erase(it);
    }
    return creator ? creator->GetBatchQueryResult() : XString("");
}

void CObjectQueueFlusher::DoPostFlushEntityProcessing(item_list_type& processed)
{
    COrmIdentityMap& identityMap = m_queue.GetIdentityMap();
    for (CObjectQueueContainerItem* item : processed)
    {
        IOrmObject* object = item->GetObject();
        CObjectHolder& holder = object->GetDataHolder();
        switch (item->GetState())
        {
        case UOWObjectStateInsert:
            holder.ResetModifiedFlag(SerializeAll);
            identityMap.InsertOrUpdateObject(object, IdentityMapBoth);
            break;
        case UOWObjectStateUpdate:
            holder.ResetModifiedFlag(SerializeAll);
            identityMap.UpdateObject(object, IdentityMapBoth);
            break;
        case UOWObjectStateDelete:
            if (identityMap.ExistsObject(object))
                identityMap.RemoveObject(object);
            holder.SetupToZeroState();
            break;
        case UOWObjectStateInsertedWithoutLink:
            holder.ResetModifiedFlag(SerializePrimaryKey);
            holder.ResetModifiedFlag(SerializeProperties);
            identityMap.InsertOrUpdateObject(object, IdentityMapCurrent);
            item->SetState(UOWObjectStateUpdate);
            break;
        default: VK_CHECK(false, "CObjectQueueFlusher::DoPostFlushEntityProcessing: a known state"); break;
        }
    }
}

void CObjectQueueFlusher::DoFlushUpdates(item_list_type& list, item_list_type& processed)
{
    const stStatementBatch batch = FlushCreateUpdateQueries(list, processed);
    if (!batch.IsEmpty())
        Execute(batch, nullptr);
}

void CObjectQueueFlusher::DoFlushDeletes(item_list_type& list, item_list_type& processed)
{
    const XString text = FlushCreateDeleteQueries(list, processed);
    if (!IsEmptyText(text))
        Execute(text, nullptr);
}

bool CObjectQueueFlusher::HasInsertsLeft(const item_list_type& list) const
{
    for (const CObjectQueueContainerItem* item : list)
        if (item->GetState() == UOWObjectStateInsert)
            return true;
    return false;
}

bool CObjectQueueFlusher::IsAnyObjectInListSelfRefferencing(const item_list_type& list) const
{
    for (const CObjectQueueContainerItem* item : list)
        if (EntityOf(item->GetObject()).IsSelfReferring())
            return true;
    return false;
}
} // namespace UnitOfWork
} // namespace Orm
} // namespace Velkor
