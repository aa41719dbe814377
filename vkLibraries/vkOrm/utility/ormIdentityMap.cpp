#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkCore/vkDataStructures/simpleGraph/fixedBlockPool.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/container_hash/hash.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index_container.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctype.h>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Velkor
{
namespace Orm
{
// Named, not anonymous: the storage class of the map, which has linkage, holds these types.
namespace IdentityMapDetail
{
namespace bmi = boost::multi_index;

struct stByObjectType
{
};
struct stByKey
{
};

const char* TextOf(const char* text)
{
    return text;
}
const char* TextOf(const CIdentityMapKeyText& text)
{
    return text.GetString();
}

// Texts compared and hashed byte by byte, whichever holds them; a null text is the empty one.
struct stTextEqual
{
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        const char* x = TextOf(a);
        const char* y = TextOf(b);
        return x == y || std::strcmp(x ? x : "", y ? y : "") == 0;
    }
};
struct stTextHash
{
    template <class A>
    size_t operator()(const A& text) const
    {
        const char* chars = TextOf(text);
        return std::hash<std::string_view>()(chars ? std::string_view(chars) : std::string_view());
    }
};
struct stAddressHash
{
    size_t operator()(const void* address) const { return std::hash<const void*>()(address); }
};

// The hash an index's keys start from: its entity type's, then its name's.
size_t IndexHash(StaticObjectType entityType, const char* indexName)
{
    size_t hash = stAddressHash()(entityType);
    boost::hash_combine(hash, stTextHash()(indexName));
    return hash;
}

// The hash of a record's key (entity type, index name, key text), kept in the record: the index
// of keys reads it instead of hashing the texts again whenever its buckets grow, and tells most
// keys of a bucket apart by it without reading their texts.
size_t KeyHash(const stIdentityMapIndex& index, const char* key)
{
    size_t hash = index.m_hash;
    boost::hash_combine(hash, stTextHash()(key));
    return hash;
}

// A record's key as the index of keys sees it, and the same for a look-up.
struct stRecordKey
{
    size_t hash;
    const stIdentityMapIndex* index;
    const char* key;
};
struct stRecordKeyOf
{
    typedef stRecordKey result_type;
    result_type operator()(const stIdentityMapRecord& record) const
    {
        return {record.m_keyHash, record.m_index, record.m_key.GetString()};
    }
};
struct stRecordKeyHash
{
    size_t operator()(const stRecordKey& key) const { return key.hash; }
};
struct stRecordKeyEqual
{
    bool operator()(const stRecordKey& a, const stRecordKey& b) const
    {
        return a.hash == b.hash && a.index == b.index && stTextEqual()(a.key, b.key);
    }
};

// Both indexes are only looked up by a whole key, so they are hashed: an insert costs one hash of
// the key's texts instead of a walk of text comparisons down an ordered tree, and the records of
// an object (a few for each of the model's objects) are one hash of its address away instead of
// a walk down a tree of every record. A key's records of one map are those of its group that
// stand in that map.
typedef bmi::multi_index_container<
    stIdentityMapRecord,
    bmi::indexed_by<bmi::hashed_non_unique<
                        bmi::tag<stByObjectType>,
                        bmi::member<stIdentityMapRecord, IOrmObject*, &stIdentityMapRecord::m_object>, stAddressHash>,
                    bmi::hashed_non_unique<bmi::tag<stByKey>, stRecordKeyOf, stRecordKeyHash, stRecordKeyEqual>>,
    SimpleGraph::CFixedBlockAllocator<stIdentityMapRecord>>
    records_type;

// A map node (the record and two hash links) stays within 96 bytes of the heap.
static_assert(sizeof(void*) != 8 || sizeof(stIdentityMapRecord) <= 56, "an identity map record grew");

// The slot of a map's order in a record.
size_t SequenceSlot(TIdentityMapType type)
{
    return type == IdentityMapLoaded ? 0 : 1;
}

// Whether the record stands in the map (IdentityMapLoaded or IdentityMapCurrent).
bool InMap(const stIdentityMapRecord& record, TIdentityMapType type)
{
    return record.m_sequence[SequenceSlot(type)] != 0;
}

bool InAnyMap(const stIdentityMapRecord& record)
{
    return record.m_sequence[0] != 0 || record.m_sequence[1] != 0;
}

// Keys are compared without case, byte by byte up to the first NUL as the string's lowering goes.
void LowerForHashMap(std::string& key)
{
#ifdef __GLIBC__
    const int32_t* lower = *__ctype_tolower_loc();
#endif
    for (char& c : key)
    {
        if (!c)
            return;
#ifdef __GLIBC__
        c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
#else
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    }
}

// A looked-up key as records keep it, lowered byte by byte up to its first NUL as records are: the
// text itself when lowering changes none of its bytes, else a lowered copy held here.
class CLoweredKey
{
public:
    explicit CLoweredKey(const XString& key) : m_text(key.GetString())
    {
#ifdef __GLIBC__
        // The locale's table that std::tolower reads, taken once for the key.
        const int32_t* lower = *__ctype_tolower_loc();
#endif
        for (const char* c = m_text; c && *c; ++c)
        {
            const unsigned char byte = static_cast<unsigned char>(*c);
#ifdef __GLIBC__
            if (lower[byte] == byte)
#else
            if (std::tolower(byte) == byte)
#endif
                continue;
            m_copy.assign(m_text, c + std::strlen(c) + 1);
            for (size_t i = static_cast<size_t>(c - m_text); m_copy[i]; ++i)
#ifdef __GLIBC__
                m_copy[i] = static_cast<char>(lower[static_cast<unsigned char>(m_copy[i])]);
#else
                m_copy[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_copy[i])));
#endif
            m_text = m_copy.data();
            return;
        }
    }
    CLoweredKey(const CLoweredKey&) = delete;
    CLoweredKey& operator=(const CLoweredKey&) = delete;
    const char* Get() const
    {
        return m_text;
    }

private:
    const char* m_text;
    boost::container::small_vector<char, 64> m_copy;
};

// The indexes of the entity types, one block each, which every record and look-up of an index of
// an entity type shares: index types whose names read the same share one. The null index type is
// the primary key's, whose name is the null string.
class CIndexNames
{
public:
    const stIdentityMapIndex* Get(StaticObjectType entityType, StaticObjectType indexType)
    {
        // Every key of every object asks: the pairs asked lately stand in a small table of their
        // own, one place for each hash, before the map of all pairs.
        stRecent& recent = m_recent[RecentSlot(entityType, indexType)];
        if (recent.index && recent.entityType == entityType && recent.indexType == indexType)
            return recent.index;
        const stIdentityMapIndex* index = Find(entityType, indexType);
        recent = {entityType, indexType, index};
        return index;
    }

private:
    struct stRecent
    {
        StaticObjectType entityType = nullptr;
        StaticObjectType indexType = nullptr;
        const stIdentityMapIndex* index = nullptr;
    };
    static constexpr size_t kRecent = 64;
    static size_t RecentSlot(StaticObjectType entityType, StaticObjectType indexType)
    {
        const uintptr_t mixed = reinterpret_cast<uintptr_t>(entityType) * 31 + reinterpret_cast<uintptr_t>(indexType);
        return static_cast<size_t>((mixed >> 3) ^ (mixed >> 9)) % kRecent;
    }

    const stIdentityMapIndex* Find(StaticObjectType entityType, StaticObjectType indexType)
    {
        const std::pair<StaticObjectType, StaticObjectType> types(entityType, indexType);
        auto found = m_byTypes.find(types);
        if (found != m_byTypes.end())
            return found->second;
        const char* name = Name(indexType);
        std::unique_ptr<stIdentityMapIndex>& index =
            m_byText[std::make_pair(entityType, std::string(name ? name : ""))];
        if (!index)
            index.reset(new stIdentityMapIndex{entityType, name, IndexHash(entityType, name)});
        m_byTypes.emplace(types, index.get());
        return index.get();
    }

    const char* Name(StaticObjectType indexType)
    {
        if (!indexType)
            return m_null.GetString();
        auto found = m_names.find(indexType);
        if (found == m_names.end())
            found = m_names.emplace(indexType, XString(indexType)).first;
        return found->second.GetString();
    }
    struct stTypesHash
    {
        size_t operator()(const std::pair<StaticObjectType, StaticObjectType>& types) const
        {
            size_t hash = stAddressHash()(types.first);
            boost::hash_combine(hash, stAddressHash()(types.second));
            return hash;
        }
    };

    const XString m_null = XString(String::CStringBase::GetNullString());
    std::unordered_map<StaticObjectType, XString> m_names;
    std::map<std::pair<StaticObjectType, std::string>, std::unique_ptr<stIdentityMapIndex>> m_byText;
    std::unordered_map<std::pair<StaticObjectType, StaticObjectType>, const stIdentityMapIndex*, stTypesHash> m_byTypes;
    stRecent m_recent[kRecent];
};

// An index's record as its key reads in the mode, under its type name.
COrmIdentityMap::key_list_type::value_type IndexRecord(StaticObjectType entityType, const CIndexHolder& index,
                                                       TenmSerializationMode mode, CIndexNames& names)
{
    COrmIdentityMap::key_list_type::value_type record(names.Get(entityType, index.GetIndexTypeName()),
                                                      index.CalculateHashText(mode));
    LowerForHashMap(record.second);
    return record;
}

// An object's records for one map: the primary key's hash under the null index name, then each
// index's hash under its type name.
COrmIdentityMap::key_list_type RecordsOf(IOrmObject* object, TIdentityMapType type, CIndexNames& names)
{
    const CObjectHolder& holder = object->GetDataHolder();
    const StaticObjectType entityType = object->GetStaticObjectType();
    COrmIdentityMap::key_list_type records;
    records.reserve(1 + holder.GetIndexList().GetSize());
    records.emplace_back(
        names.Get(entityType, nullptr),
        holder.GetPrimaryKeyHashText(type == IdentityMapLoaded ? PrimaryKeyLoaded : PrimaryKeyCurrent));
    LowerForHashMap(records.back().second);
    for (const auto& index : holder.GetIndexList())
        records.push_back(IndexRecord(entityType, *index,
                                      type == IdentityMapLoaded ? SerializationLoaded : SerializationCurrent, names));
    return records;
}

// Whether an index over properties whose values are as loaded reads as loaded what it reads as
// current: each link's key (the one the index reads in either mode) has its values as loaded too.
bool LinksReadAsLoaded(const CIndexHolder& index)
{
    for (const CIndexHolder::entry_type entry : index)
        if (IOrmObjectAssociation* const* link = boost::get<IOrmObjectAssociation*>(&entry))
            if ((*link)->HasAssociatedObject(false) && (*link)->GetPrimaryKey(1)->IsModified())
                return false;
    return true;
}

// The object's records as loaded, given its current ones (RecordsOf's for the current map): the
// current list itself, or `own` made from it or anew. When no key or property value changed since
// it was loaded and no key is taken from a link, the primary key and each index over properties
// alone read as loaded what they read as current, and their current records are taken; an index
// holding a link reads its key again where the key the link reads changed since it was loaded
// (its target's key may change while the link stays). A flush registers each object it wrote
// under both maps, mostly with the same keys, so the list is mostly not copied.
const COrmIdentityMap::key_list_type& LoadedRecordsOf(IOrmObject* object, const COrmIdentityMap::key_list_type& current,
                                                      CIndexNames& names, COrmIdentityMap::key_list_type& own)
{
    const CObjectHolder& holder = object->GetDataHolder();
    if (holder.IsObjectWithPkAttachedToFk() || holder.IsModified(SerializePrimaryKey) ||
        holder.IsModified(SerializeProperties))
    {
        own = RecordsOf(object, IdentityMapLoaded, names);
        return own;
    }
    bool copied = false;
    size_t n = 1;
    for (const auto& index : holder.GetIndexList())
    {
        if (index->HoldsAssociation() && !LinksReadAsLoaded(*index))
        {
            if (!copied)
            {
                own = current;
                copied = true;
            }
            own[n] = IndexRecord(object->GetStaticObjectType(), *index, SerializationLoaded, names);
        }
        ++n;
    }
    return copied ? own : current;
}
} // namespace IdentityMapDetail
using namespace IdentityMapDetail;

class COrmIdentityMap::CIdentityMapStorage
{
public:
    // The map's nodes (a model has hundreds of thousands) lie in the source's slabs; declared
    // first, so that it outlives them.
    SimpleGraph::CFixedBlockSource m_nodes;
    records_type m_records{records_type::ctor_args_list(),
                           SimpleGraph::CFixedBlockAllocator<stIdentityMapRecord>(&m_nodes)};
    size_t m_count = 0;
    size_t m_sequence = 0;
    mutable CIndexNames m_indexNames;

    // The records of a key under an index, of both maps.
    std::pair<records_type::index<stByKey>::type::const_iterator, records_type::index<stByKey>::type::const_iterator>
    RecordsOfKey(StaticObjectType entityType, StaticObjectType indexType, const XString& key) const
    {
        const CLoweredKey lowered(key);
        const stIdentityMapIndex* keyIndex = m_indexNames.Get(entityType, indexType);
        return m_records.get<stByKey>().equal_range(
            stRecordKey{KeyHash(*keyIndex, lowered.Get()), keyIndex, lowered.Get()});
    }

    std::vector<IOrmObject*> GetObjectsWithSpecifiedIndex(StaticObjectType entityType, StaticObjectType indexType,
                                                          const XString& key, TIdentityMapType type) const
    {
        const auto range = RecordsOfKey(entityType, indexType, key);
        std::vector<IOrmObject*> result;
        // Loaded before current, each in the order of insertion.
        for (const TIdentityMapType mapType : {IdentityMapLoaded, IdentityMapCurrent})
        {
            if (type != IdentityMapBoth && type != mapType)
                continue;
            const size_t slot = SequenceSlot(mapType);
            boost::container::small_vector<const stIdentityMapRecord*, 4> records;
            for (auto it = range.first; it != range.second; ++it)
                if (InMap(*it, mapType))
                    records.push_back(&*it);
            std::sort(records.begin(), records.end(),
                      [slot](const stIdentityMapRecord* a, const stIdentityMapRecord* b) {
                          return a->m_sequence[slot] < b->m_sequence[slot];
                      });
            for (const stIdentityMapRecord* record : records)
                result.push_back(record->m_object);
        }
        return result;
    }

    // The first of GetObjectsWithSpecifiedIndex's objects, or null: the earliest inserted record of
    // the loaded map, else of the current one (no two records of a map share an order).
    IOrmObject* GetFirstObjectWithSpecifiedIndex(StaticObjectType entityType, StaticObjectType indexType,
                                                 const XString& key, TIdentityMapType type) const
    {
        const auto range = RecordsOfKey(entityType, indexType, key);
        for (const TIdentityMapType mapType : {IdentityMapLoaded, IdentityMapCurrent})
        {
            if (type != IdentityMapBoth && type != mapType)
                continue;
            const size_t slot = SequenceSlot(mapType);
            const stIdentityMapRecord* first = nullptr;
            for (auto it = range.first; it != range.second; ++it)
                if (InMap(*it, mapType) && (!first || it->m_sequence[slot] < first->m_sequence[slot]))
                    first = &*it;
            if (first)
                return first->m_object;
        }
        return nullptr;
    }
};

void CIdentityMapKeyText::Assign(const char* text)
{
    const size_t size = text ? std::strlen(text) + 1 : 0;
    if (text && size <= kInPlace + 1)
    {
        std::memcpy(m_text.chars, text, size);
        m_text.chars[kInPlace] = 0;
        return;
    }
    char* block = nullptr;
    if (text)
    {
        block = new char[size];
        std::memcpy(block, text, size);
    }
    m_text.block = block;
    m_text.chars[kInPlace] = 1;
}

bool COrmIdentityMap::s_bShowIdentityMapWarnings = true;

COrmIdentityMap::COrmIdentityMap() : m_storage(new CIdentityMapStorage()) {}

COrmIdentityMap::~COrmIdentityMap()
{
    if (m_storage->m_count > 0)
    {
        if (s_bShowIdentityMapWarnings)
            VK_TRACE(MessageCenter::g_channelTrace, "#WARNING: ORM Identity map isn't empty\n");
        DetachAllObjects();
    }
}

void COrmIdentityMap::InsertOrUpdateObject(IOrmObject* object, TIdentityMapType type)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't insert/update NULL object in Identity map");
    if (ExistsObject(object))
        UpdateObjectInContainer(object, type, true, true);
    else
        AddNewObject(object, type);
}

void COrmIdentityMap::AddObject(IOrmObject* object, TIdentityMapType type)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't add NULL object to Identity map");
    if (ExistsObject(object))
        VK_THROW_EXCEPTION_MSG("Can't add object with type [%ts,%ts] because already exist in map",
                               XString(object->GetStaticObjectType()),
                               object->GetDataHolder().GetPrimaryKeyHash(PrimaryKeyLoaded));
    AddNewObject(object, type);
}

void COrmIdentityMap::AddNewObject(IOrmObject* object, TIdentityMapType type)
{
    if (type == IdentityMapLoaded || type == IdentityMapCurrent)
    {
        // The object has no record yet, so none of its keys joins one: each goes in a record of its
        // own. Every key is computed before the first record goes in.
        for (const auto& record : RecordsOf(object, type, m_storage->m_indexNames))
            AddContainerRecord(object, type, record.first, record.second.c_str());
    }
    else
        UpdateObjectInContainer(object, type, false, true);
    object->onAttachedToIdentityMap(this);
}

bool COrmIdentityMap::ExistsObjectByPk(StaticObjectType entityType, XString pkHash, TIdentityMapType type) const
{
    return ExistsObjectByIndex(entityType, nullptr, pkHash, type);
}

bool COrmIdentityMap::ExistsObjectByIndex(StaticObjectType entityType, StaticObjectType indexType, XString keyHash,
                                          TIdentityMapType type) const
{
    return m_storage->GetFirstObjectWithSpecifiedIndex(entityType, indexType, keyHash, type) != nullptr;
}

IOrmObject* COrmIdentityMap::GetObjectByPk(StaticObjectType entityType, XString pkHash, TIdentityMapType type,
                                           bool throwIfMissing) const
{
    return GetSingleObjectByIndex(entityType, nullptr, pkHash, type, throwIfMissing);
}

IOrmObject* COrmIdentityMap::GetSingleObjectByIndex(StaticObjectType entityType, StaticObjectType indexType,
                                                    XString keyHash, TIdentityMapType type, bool throwIfMissing) const
{
    if (IOrmObject* found = m_storage->GetFirstObjectWithSpecifiedIndex(entityType, indexType, keyHash, type))
        return found;
    if (throwIfMissing)
        VK_THROW_EXCEPTION_MSG("Can't get object with type [%ts] and index [%s,%ts] because doesn't exist",
                               XString(entityType), indexType ? indexType : "(null)", keyHash);
    return nullptr;
}

std::list<IOrmObject*> COrmIdentityMap::GetObjectsByIndex(StaticObjectType entityType, StaticObjectType indexType,
                                                          XString keyHash, TIdentityMapType type) const
{
    std::vector<IOrmObject*> found = m_storage->GetObjectsWithSpecifiedIndex(entityType, indexType, keyHash, type);
    return std::list<IOrmObject*>(found.begin(), found.end());
}

void COrmIdentityMap::UpdateObject(IOrmObject* object, TIdentityMapType type)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't update NULL object in Identity map");
    UpdateObjectInContainer(object, type, true, true);
}

void COrmIdentityMap::RemoveObject(IOrmObject* object)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't remove NULL object from identity map");
    auto& index = m_storage->m_records.get<stByObjectType>();
    auto range = index.equal_range(object);
    if (range.first == range.second)
        VK_THROW_EXCEPTION_MSG("Can't remove object with type [%ts,%ts] because doesn't exist",
                               XString(object->GetStaticObjectType()), XString("unavalable"));
    object->onDetachFromIdentityMap();
    for (auto it = range.first; it != range.second; ++it)
        m_storage->m_count -= (InMap(*it, IdentityMapLoaded) ? 1 : 0) + (InMap(*it, IdentityMapCurrent) ? 1 : 0);
    index.erase(range.first, range.second);
}

void COrmIdentityMap::Reserve(size_t objects)
{
    // An object has its primary key and mostly one or two more keys (an index, a new object's
    // temporary key); both indexes hold every record. The buckets only grow.
    const size_t records = m_storage->m_records.size() + 3 * objects;
    m_storage->m_records.get<stByObjectType>().reserve(records);
    m_storage->m_records.get<stByKey>().reserve(records);
}

size_t COrmIdentityMap::GetIdentityMapSize() const
{
    return m_storage->m_count;
}

void COrmIdentityMap::DetachAllObjects()
{
    for (const stIdentityMapRecord& record : m_storage->m_records.get<stByObjectType>())
        record.m_object->onDetachFromIdentityMap();
    m_storage->m_records.clear();
    m_storage->m_count = 0;
}

bool COrmIdentityMap::ExistsObject(const IOrmObject* object) const
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't test NULL object in Identity map");
    const auto& index = m_storage->m_records.get<stByObjectType>();
    return index.find(const_cast<IOrmObject*>(object)) != index.end();
}

void COrmIdentityMap::UpdateObjectInContainer(IOrmObject* object, TIdentityMapType type, bool removeFirst, bool insert)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't update NULL object in Identity map");
    const bool current = type == IdentityMapBoth || type == IdentityMapCurrent;
    const bool loaded = type == IdentityMapBoth || type == IdentityMapLoaded;
    if (removeFirst && insert)
    {
        // Every key is computed before the map changes, so a failure leaves it as it was; each list
        // is made in its place.
        CIndexNames& names = m_storage->m_indexNames;
        const key_list_type currentRecords = current ? RecordsOf(object, IdentityMapCurrent, names) : key_list_type();
        key_list_type own;
        if (loaded && !current)
            own = RecordsOf(object, IdentityMapLoaded, names);
        const key_list_type& loadedRecords =
            current && loaded ? LoadedRecordsOf(object, currentRecords, names, own) : own;
        if (current)
            ReplaceContainerRecords(object, IdentityMapCurrent, currentRecords);
        if (loaded)
            ReplaceContainerRecords(object, IdentityMapLoaded, loadedRecords);
        return;
    }
    if (removeFirst)
    {
        if (current)
            DeleteObjectFromContainer(object, IdentityMapCurrent);
        if (loaded)
            DeleteObjectFromContainer(object, IdentityMapLoaded);
    }
    if (insert && current && loaded)
    {
        // Every key is computed before the first record goes in, so a failure leaves the map unchanged.
        const key_list_type currentRecords = RecordsOf(object, IdentityMapCurrent, m_storage->m_indexNames);
        key_list_type own;
        const key_list_type& loadedRecords = LoadedRecordsOf(object, currentRecords, m_storage->m_indexNames, own);
        for (const auto& record : currentRecords)
            InsertContainerRecord(object, IdentityMapCurrent, record.first, record.second.c_str());
        for (const auto& record : loadedRecords)
            InsertContainerRecord(object, IdentityMapLoaded, record.first, record.second.c_str());
    }
    else if (insert)
    {
        if (current)
            InsertObjectToContainer(object, IdentityMapCurrent);
        if (loaded)
            InsertObjectToContainer(object, IdentityMapLoaded);
    }
}

void COrmIdentityMap::InsertObjectToContainer(IOrmObject* object, TIdentityMapType type)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't insert NULL object in Identity map");
    if (!VK_CHECK(type == IdentityMapLoaded || type == IdentityMapCurrent, "InsertObjectToContainer map type"))
        return;
    // Every key is computed before the first record goes in, so a failure leaves the map unchanged.
    for (const auto& record : RecordsOf(object, type, m_storage->m_indexNames))
        InsertContainerRecord(object, type, record.first, record.second.c_str());
}

// The records that deleting the object's records of the map and inserting them again would
// leave, in the same order of insertion; a record whose index and key stay is kept instead of
// made anew (a flush re-indexes every object it wrote, and most of their keys do not change).
void COrmIdentityMap::ReplaceContainerRecords(IOrmObject* object, TIdentityMapType type, const key_list_type& records)
{
    auto& byType = m_storage->m_records.get<stByObjectType>();
    auto range = byType.equal_range(object);
    // The object's records in this map, and those in the other map only: a key of this map that
    // one of them holds joins the first such (as InsertContainerRecord does).
    boost::container::small_vector<decltype(range.first), 8> previous;
    boost::container::small_vector<decltype(range.first), 8> others;
    for (auto it = range.first; it != range.second; ++it)
        (InMap(*it, type) ? previous : others).push_back(it);
    boost::container::small_vector<bool, 8> kept(previous.size(), false);
    const stTextEqual equal;
    const size_t slot = SequenceSlot(type);
    for (const auto& record : records)
    {
        const char* key = record.second.c_str();
        // The object's records all carry its entity type: index and key tell them apart.
        size_t i = 0;
        while (i < previous.size() &&
               (kept[i] || previous[i]->m_index != record.first || !equal(previous[i]->m_key, key)))
            ++i;
        if (i == previous.size())
        {
            auto other = std::find_if(others.begin(), others.end(), [&](decltype(range.first) it) {
                return !InMap(*it, type) && it->m_index == record.first && equal(it->m_key, key);
            });
            if (other == others.end())
                AddContainerRecord(object, type, record.first, key);
            else
            {
                (*other)->m_sequence[slot] = ++m_storage->m_sequence;
                ++m_storage->m_count;
            }
            continue;
        }
        previous[i]->m_sequence[slot] = ++m_storage->m_sequence;
        kept[i] = true;
    }
    for (size_t i = 0; i < previous.size(); ++i)
        if (!kept[i])
        {
            previous[i]->m_sequence[slot] = 0;
            if (!InAnyMap(*previous[i]))
                byType.erase(previous[i]);
            --m_storage->m_count;
        }
}

void COrmIdentityMap::DeleteObjectFromContainer(IOrmObject* object, TIdentityMapType type)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't delete NULL object in Identity map");
    auto& index = m_storage->m_records.get<stByObjectType>();
    auto range = index.equal_range(object);
    const size_t slot = SequenceSlot(type);
    for (auto it = range.first; it != range.second;)
    {
        if (InMap(*it, type))
        {
            it->m_sequence[slot] = 0;
            --m_storage->m_count;
            if (!InAnyMap(*it))
            {
                it = index.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// A key the object already has in the other map only gains this map; any other goes in a
// record of its own.
void COrmIdentityMap::InsertContainerRecord(IOrmObject* object, TIdentityMapType type, const stIdentityMapIndex* index,
                                            const char* key)
{
    if (!object)
        VK_THROW_EXCEPTION_MSG("Can't insert NULL object in Identity map");
    const size_t slot = SequenceSlot(type);
    const stTextEqual equal;
    auto& byType = m_storage->m_records.get<stByObjectType>();
    auto range = byType.equal_range(object);
    for (auto it = range.first; it != range.second; ++it)
        if (!InMap(*it, type) && it->m_index == index && equal(it->m_key, key))
        {
            it->m_sequence[slot] = ++m_storage->m_sequence;
            ++m_storage->m_count;
            return;
        }
    AddContainerRecord(object, type, index, key);
}

void COrmIdentityMap::AddContainerRecord(IOrmObject* object, TIdentityMapType type, const stIdentityMapIndex* index,
                                         const char* key)
{
    stIdentityMapRecord record{object, index, CIdentityMapKeyText(key), KeyHash(*index, key), {0, 0}};
    record.m_sequence[SequenceSlot(type)] = ++m_storage->m_sequence;
    m_storage->m_records.insert(std::move(record));
    ++m_storage->m_count;
}
} // namespace Orm
} // namespace Velkor
