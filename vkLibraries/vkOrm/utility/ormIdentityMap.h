#pragma once

// The identity map of one thread's entity manager: objects by entity type and primary-key
// or index-key hash, for the values as loaded and the current values.

#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"

#include <boost/container/small_vector.hpp>

#include <memory>
#include <string>
#include <utility>

namespace Velkor
{
namespace Orm
{
// A key's text: up to kInPlace characters in the holder itself, a longer one in a block of its own
// length. A model's objects have hundreds of thousands of keys, mostly a few characters long.
class CIdentityMapKeyText
{
public:
    static constexpr size_t kInPlace = 15;

    explicit CIdentityMapKeyText(const char* text) { Assign(text); }
    CIdentityMapKeyText(const CIdentityMapKeyText& other) { Assign(other.GetString()); }
    CIdentityMapKeyText(CIdentityMapKeyText&& other) noexcept : m_text(other.m_text)
    {
        if (other.IsInBlock())
            other.m_text.block = nullptr;
    }
    CIdentityMapKeyText& operator=(const CIdentityMapKeyText&) = delete;
    ~CIdentityMapKeyText()
    {
        if (IsInBlock())
            delete[] m_text.block;
    }
    const char* GetString() const { return IsInBlock() ? m_text.block : m_text.chars; }

private:
    // The last byte tells the two apart: 0 for a text in place (its end, or a byte after it), 1
    // for a block (null for the null text).
    bool IsInBlock() const { return m_text.chars[kInPlace] != 0; }
    void Assign(const char* text);

    union
    {
        char chars[kInPlace + 1];
        char* block;
    } m_text;
};

// The entity type and index name that records and look-ups of one index of one entity type share:
// one per pair of entity type and index name text, held by the map.
struct stIdentityMapIndex
{
    StaticObjectType m_entityType;
    // The index type's name (the null string's text for the primary key).
    const char* m_indexName;
    // The hash of the two, which every key's hash of the index starts from.
    size_t m_hash;
};

// One key of an object in one or both maps: the maps whose keys of the object are equal (as most
// are) share a record.
struct stIdentityMapRecord
{
    IOrmObject* m_object;
    const stIdentityMapIndex* m_index;
    // Lower-cased.
    CIdentityMapKeyText m_key;
    // The hash of the entity type, the index name and the key, taken when the record is made.
    size_t m_keyHash;
    // The order of insertion in each map (loaded, current), which the objects of one key are
    // listed in, 0 where the record does not stand in that map; no index orders by it, so a kept
    // record takes its new place where it stands.
    mutable size_t m_sequence[2];
};

class COrmIdentityMap : public IOrmIdentityMap
{
public:
    class CIdentityMapStorage;

    COrmIdentityMap();
    COrmIdentityMap(const COrmIdentityMap&) = delete;
    COrmIdentityMap& operator=(const COrmIdentityMap&) = delete;
    ~COrmIdentityMap() override;

    void InsertOrUpdateObject(IOrmObject* object, TIdentityMapType type) override;
    void AddObject(IOrmObject* object, TIdentityMapType type) override;
    bool ExistsObjectByPk(StaticObjectType entityType, XString pkHash, TIdentityMapType type) const override;
    bool ExistsObjectByIndex(StaticObjectType entityType, StaticObjectType indexType, XString keyHash,
                             TIdentityMapType type) const override;
    IOrmObject* GetObjectByPk(StaticObjectType entityType, XString pkHash, TIdentityMapType type,
                              bool throwIfMissing) const override;
    IOrmObject* GetSingleObjectByIndex(StaticObjectType entityType, StaticObjectType indexType, XString keyHash,
                                       TIdentityMapType type, bool throwIfMissing) const override;
    std::list<IOrmObject*> GetObjectsByIndex(StaticObjectType entityType, StaticObjectType indexType, XString keyHash,
                                             TIdentityMapType type) const override;
    void UpdateObject(IOrmObject* object, TIdentityMapType type) override;
    void RemoveObject(IOrmObject* object) override;
    size_t GetIdentityMapSize() const override;
    void DebugShowData() const override {}
    void DetachAllObjects() override;
    void Reserve(size_t objects) override;

    bool ExistsObject(const IOrmObject* object) const;

    static bool s_bShowIdentityMapWarnings;

    // An object's keys of one map, lower-cased: (index held by the map, key); an object
    // has the primary key and a few indexes, mostly short enough to need no block of their own.
    typedef boost::container::small_vector<std::pair<const stIdentityMapIndex*, std::string>, 4> key_list_type;

protected:
    void UpdateObjectInContainer(IOrmObject* object, TIdentityMapType type, bool removeFirst, bool insert);
    void InsertObjectToContainer(IOrmObject* object, TIdentityMapType type);
    void DeleteObjectFromContainer(IOrmObject* object, TIdentityMapType type);
    // The key is lower-cased.
    void InsertContainerRecord(IOrmObject* object, TIdentityMapType type, const stIdentityMapIndex* index,
                               const char* key);
    void ReplaceContainerRecords(IOrmObject* object, TIdentityMapType type, const key_list_type& records);
    // A record of the key of its own, in the map only.
    void AddContainerRecord(IOrmObject* object, TIdentityMapType type, const stIdentityMapIndex* index,
                            const char* key);

private:
    // Registers an object that is not in the map yet.
    void AddNewObject(IOrmObject* object, TIdentityMapType type);

    std::unique_ptr<CIdentityMapStorage> m_storage;
};
} // namespace Orm
} // namespace Velkor
