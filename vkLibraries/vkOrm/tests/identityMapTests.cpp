#include "ormTestSupport.h"
#include "schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace TestSchema;
using OrmTest::ThrownMessage;
using Velkor::Orm::COrmIdentityMap;
using Velkor::Orm::IdentityMapBoth;
using Velkor::Orm::IdentityMapCurrent;
using Velkor::Orm::IdentityMapLoaded;

namespace
{
StaticObjectType ProjectType()
{
    return CProjectEntity::Get().GetStaticObjectType();
}
StaticObjectType NameIndex()
{
    return CProjectNameIndex::Get().GetStaticObjectType();
}

// A project loaded with a key and a name (values as loaded equal the current ones).
void Load(CProject& p, int id, const char* name)
{
    RegisterTestSchema();
    p.SetId(id);
    p.SetName(name);
    p.SetActive(false);
    p.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
}

// Two projects loaded with the keys 1 and 2 and one name, each added under both maps.
void AddTwoNamed(COrmIdentityMap& map, CProject& first, CProject& second, const char* name)
{
    Load(first, 1, name);
    Load(second, 2, name);
    map.AddObject(&first, IdentityMapBoth);
    map.AddObject(&second, IdentityMapBoth);
}
} // namespace

TEST(OrmIdentityMap, KeysFoldCaseAndMapTypesSelectRecords)
{
    COrmIdentityMap map;
    CProject p;
    Load(p, 7, "ABC");
    map.AddObject(&p, IdentityMapLoaded);
    EXPECT_EQ(map.GetIdentityMapSize(), 2u);
    EXPECT_EQ(p.GetDataHolder().GetIdentityMap(), &map);

    struct
    {
        const char* key;
        Velkor::Orm::TIdentityMapType type;
        bool found;
    } cases[] = {
        {"abc", IdentityMapLoaded, true},
        {"Abc", IdentityMapBoth, true},
        {"ABC", IdentityMapCurrent, false},
        {"abd", IdentityMapBoth, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(map.ExistsObjectByIndex(ProjectType(), NameIndex(), c.key, c.type), c.found) << c.key << c.type;
        EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), c.key, c.type, false), c.found ? &p : nullptr);
    }
    EXPECT_EQ(map.GetObjectByPk(ProjectType(), "7", IdentityMapBoth, true), &p);
    EXPECT_EQ(map.GetObjectByPk(ProjectType(), "8", IdentityMapBoth, false), nullptr);
    EXPECT_EQ(ThrownMessage([&] { map.GetObjectByPk(ProjectType(), "8", IdentityMapBoth, true); }),
              std::string("Can't get object with type [") + ProjectType() +
                  "] and index [(null),8] because doesn't exist");
    // Another entity type with the same key is another entry; an index type named by another copy
    // of its text is the same index.
    EXPECT_FALSE(map.ExistsObjectByPk(CDiagramEntity::Get().GetStaticObjectType(), "7", IdentityMapBoth));
    const std::string nameIndexCopy(NameIndex());
    EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), nameIndexCopy.c_str(), "abc", IdentityMapLoaded, false), &p);
    map.RemoveObject(&p);
}

// A map filled far past its first buckets (records move to new buckets many times), or given room
// for the objects before they come or while half of them are in, still finds every key, in each
// map and across the folded case, and none of a removed object; keys that share a text under
// another index or entity stay apart.
TEST(OrmIdentityMap, AMapGrownPastManyBucketSizesFindsEveryKey)
{
    const int count = 5000;
    for (const int reserveAt : {-1, 0, count / 2})
    {
        SCOPED_TRACE(reserveAt);
        std::vector<std::unique_ptr<CProject>> projects;
        COrmIdentityMap map;
        for (int i = 0; i < count; ++i)
        {
            if (i == reserveAt)
                map.Reserve(count - i);
            projects.emplace_back(new CProject());
            Load(*projects.back(), i + 1, ("Name" + std::to_string(i)).c_str());
            map.AddObject(projects.back().get(), i % 3 == 0 ? IdentityMapLoaded : IdentityMapBoth);
        }
        EXPECT_EQ(map.GetIdentityMapSize(), size_t(2 * count + 2 * (count - (count + 2) / 3)));
        const auto check = [&](int removedBelow) {
            for (int i = 0; i < count; ++i)
            {
                const std::string id = std::to_string(i + 1);
                const std::string name = "NAME" + std::to_string(i);
                CProject* expected = i < removedBelow ? nullptr : projects[i].get();
                for (const auto type : {IdentityMapLoaded, IdentityMapCurrent, IdentityMapBoth})
                {
                    CProject* inMap = (i % 3 == 0 && type == IdentityMapCurrent) ? nullptr : expected;
                    ASSERT_EQ(map.GetObjectByPk(ProjectType(), id.c_str(), type, false), inMap) << i << " " << type;
                    ASSERT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), name.c_str(), type, false), inMap)
                        << i << " " << type;
                }
                // The key text of the name under the primary key, or under another entity, is no record.
                ASSERT_FALSE(map.ExistsObjectByPk(ProjectType(), name.c_str(), IdentityMapBoth)) << i;
                ASSERT_FALSE(
                    map.ExistsObjectByPk(CDiagramEntity::Get().GetStaticObjectType(), id.c_str(), IdentityMapBoth))
                    << i;
            }
        };
        check(0);
        for (int i = 0; i < count / 2; ++i)
            map.RemoveObject(projects[i].get());
        check(count / 2);
        map.DetachAllObjects();
        EXPECT_EQ(map.GetIdentityMapSize(), 0u);
    }
}

TEST(OrmIdentityMap, RegistrationCountsAndErrors)
{
    COrmIdentityMap map;
    CProject p;
    Load(p, 1, "One");
    map.AddObject(&p, IdentityMapBoth);
    // Two primary-key records and, per value set, one record per index.
    EXPECT_EQ(map.GetIdentityMapSize(), 4u);
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "one", IdentityMapBoth).size(), 2u);
    EXPECT_EQ(ThrownMessage([&] { map.AddObject(&p, IdentityMapCurrent); }),
              std::string("Can't add object with type [") + ProjectType() + ",1] because already exist in map");
    map.InsertOrUpdateObject(&p, IdentityMapCurrent);
    EXPECT_EQ(map.GetIdentityMapSize(), 4u);

    // The current key moves with an explicit update only.
    p.SetId(2);
    EXPECT_FALSE(map.ExistsObjectByPk(ProjectType(), "2", IdentityMapCurrent));
    map.UpdateObject(&p, IdentityMapCurrent);
    EXPECT_TRUE(map.ExistsObjectByPk(ProjectType(), "2", IdentityMapCurrent));
    EXPECT_TRUE(map.ExistsObjectByPk(ProjectType(), "1", IdentityMapLoaded));
    EXPECT_FALSE(map.ExistsObjectByPk(ProjectType(), "1", IdentityMapCurrent));

    map.RemoveObject(&p);
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
    EXPECT_EQ(p.GetDataHolder().GetIdentityMap(), nullptr);
    EXPECT_EQ(ThrownMessage([&] { map.RemoveObject(&p); }),
              std::string("Can't remove object with type [") + ProjectType() + ",unavalable] because doesn't exist");

    struct
    {
        std::function<void()> call;
        const char* message;
    } nulls[] = {
        {[&] { map.AddObject(nullptr, IdentityMapBoth); }, "Can't add NULL object to Identity map"},
        {[&] { map.InsertOrUpdateObject(nullptr, IdentityMapBoth); },
         "Can't insert/update NULL object in Identity map"},
        {[&] { map.UpdateObject(nullptr, IdentityMapBoth); }, "Can't update NULL object in Identity map"},
        {[&] { map.RemoveObject(nullptr); }, "Can't remove NULL object from identity map"},
        {[&] { map.ExistsObject(nullptr); }, "Can't test NULL object in Identity map"},
    };
    for (const auto& c : nulls)
        EXPECT_EQ(ThrownMessage(c.call), c.message);
}

TEST(OrmIdentityMap, TwoIndexesUnderBothGiveSixRecords)
{
    // A diagram has one index; a second one is registered on the holder for this case.
    RegisterTestSchema();
    COrmIdentityMap map;
    CDiagram d;
    d.SetId(3);
    d.SetName("n");
    d.GetDataHolder().RegisterIndex("second-index", false).RegisterPropertyHolder(d.GetHolder().m_name);
    d.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
    map.AddObject(&d, IdentityMapBoth);
    EXPECT_EQ(map.GetIdentityMapSize(), 6u);
    map.RemoveObject(&d);
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
}

TEST(OrmIdentityMap, AnObjectAddedUnderBothIsFoundByEachMapsOwnKeys)
{
    // Loaded as (4, "Old"), then changed to (5, "NEW") without a flush: the two maps differ; a
    // second object loaded with equal values in both maps is found by the same keys in each.
    COrmIdentityMap map;
    CProject changed, same;
    Load(changed, 4, "Old");
    changed.SetId(5);
    changed.SetName("NEW");
    Load(same, 9, "Same");
    map.AddObject(&changed, IdentityMapBoth);
    map.AddObject(&same, IdentityMapBoth);
    EXPECT_EQ(map.GetIdentityMapSize(), 8u);
    struct
    {
        const char* pk;
        const char* name;
        Velkor::Orm::TIdentityMapType type;
        IOrmObject* found;
    } cases[] = {
        {"4", "old", IdentityMapLoaded, &changed}, {"5", "new", IdentityMapCurrent, &changed},
        {"5", "New", IdentityMapLoaded, nullptr},  {"4", "OLD", IdentityMapCurrent, nullptr},
        {"9", "same", IdentityMapLoaded, &same},   {"9", "SAME", IdentityMapCurrent, &same},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(map.GetObjectByPk(ProjectType(), c.pk, c.type, false), c.found) << c.pk << c.type;
        EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), c.name, c.type, false), c.found) << c.name;
    }
    map.RemoveObject(&changed);
    EXPECT_EQ(map.GetIdentityMapSize(), 4u);
    EXPECT_FALSE(map.ExistsObject(&changed));
    EXPECT_TRUE(map.ExistsObject(&same));
    EXPECT_EQ(map.GetObjectByPk(ProjectType(), "9", IdentityMapBoth, false), &same);
    map.RemoveObject(&same);
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
}

TEST(OrmIdentityMap, LoadedRecordsComeFirstAndNewObjectsUseTheirUniqueNumber)
{
    COrmIdentityMap map;
    CProject loaded;
    Load(loaded, 1, "Same");
    CProject renamed;
    Load(renamed, 2, "Other");
    renamed.SetName("same");
    map.AddObject(&renamed, IdentityMapCurrent);
    map.AddObject(&loaded, IdentityMapLoaded);
    EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), "SAME", IdentityMapBoth, true), &loaded);
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "same", IdentityMapBoth),
              (std::list<IOrmObject*>{&loaded, &renamed}));

    CProject fresh;
    map.InsertOrUpdateObject(&fresh, IdentityMapCurrent);
    EXPECT_TRUE(map.ExistsObjectByPk(
        ProjectType(), fresh.GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent), IdentityMapCurrent));
    map.DetachAllObjects();
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
    EXPECT_EQ(loaded.GetDataHolder().GetIdentityMap(), nullptr);
}

// Keys of every length about the room a record keeps in itself (each object's names in letters of
// its own): each name is found under its own map and case, and none under a name one character
// shorter or longer; renaming an object from one length to another moves its current key and
// leaves the loaded one.
TEST(OrmIdentityMap, KeysOfEveryLengthAboutTheRoomInPlaceAreFoundExactly)
{
    const size_t room = Velkor::Orm::CIdentityMapKeyText::kInPlace;
    const std::vector<size_t> lengths = {1, room - 1, room, room + 1, room + 2, 40};
    const auto nameOf = [](size_t length, char letter) {
        std::string name;
        for (size_t i = 0; i < length; ++i)
            name += static_cast<char>(letter + i % 3);
        return name;
    };
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    COrmIdentityMap map;
    std::vector<std::unique_ptr<CProject>> projects;
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        projects.emplace_back(new CProject());
        Load(*projects.back(), int(i) + 1, nameOf(lengths[i], char('A' + 3 * i)).c_str());
        map.AddObject(projects.back().get(), IdentityMapBoth);
    }
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        // Renamed to the next length's name in small letters, not flushed.
        const size_t to = lengths[(i + 1) % lengths.size()];
        projects[i]->SetName(nameOf(to, char('a' + 3 * i)).c_str());
        map.UpdateObject(projects[i].get(), IdentityMapCurrent);
    }
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        CProject* p = projects[i].get();
        const std::string loaded = nameOf(lengths[i], char('A' + 3 * i));
        const std::string current = nameOf(lengths[(i + 1) % lengths.size()], char('a' + 3 * i));
        struct
        {
            std::string key;
            Velkor::Orm::TIdentityMapType type;
            CProject* found;
        } cases[] = {
            {lower(loaded), IdentityMapLoaded, p},    {loaded, IdentityMapBoth, p},
            {loaded, IdentityMapCurrent, nullptr},    {current, IdentityMapCurrent, p},
            {current, IdentityMapLoaded, nullptr},    {loaded.substr(0, loaded.size() - 1), IdentityMapBoth, nullptr},
            {loaded + "a", IdentityMapBoth, nullptr}, {current + "q", IdentityMapBoth, nullptr},
        };
        for (const auto& c : cases)
            EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), c.key.c_str(), c.type, false), c.found)
                << c.key << " " << c.type;
        EXPECT_EQ(map.GetObjectByPk(ProjectType(), std::to_string(i + 1).c_str(), IdentityMapBoth, false), p);
    }
    for (auto& p : projects)
        map.RemoveObject(p.get());
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
}

// Objects sharing a key are listed in the order they were registered, one registered again
// last; among many keys each finds exactly its own object.
TEST(OrmIdentityMap, ObjectsOfOneKeyKeepTheOrderOfRegistration)
{
    COrmIdentityMap map;
    std::vector<std::unique_ptr<CProject>> same, distinct;
    for (int i = 0; i < 30; ++i)
    {
        same.emplace_back(new CProject());
        Load(*same.back(), 100 + i, "Shared");
        map.AddObject(same.back().get(), IdentityMapCurrent);
    }
    for (int i = 0; i < 2000; ++i)
    {
        distinct.emplace_back(new CProject());
        Load(*distinct.back(), 1000 + i, ("name " + std::to_string(i)).c_str());
        map.AddObject(distinct.back().get(), IdentityMapBoth);
    }
    std::list<IOrmObject*> expected;
    for (const auto& p : same)
        expected.push_back(p.get());
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "shared", IdentityMapBoth), expected);
    map.UpdateObject(same[3].get(), IdentityMapCurrent);
    expected.remove(same[3].get());
    expected.push_back(same[3].get());
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "SHARED", IdentityMapCurrent), expected);
    EXPECT_TRUE(map.GetObjectsByIndex(ProjectType(), NameIndex(), "shared", IdentityMapLoaded).empty());
    for (int i = 0; i < 2000; i += 7)
    {
        EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), ("Name " + std::to_string(i)).c_str(),
                                             IdentityMapLoaded, true),
                  distinct[i].get());
        EXPECT_EQ(map.GetObjectByPk(ProjectType(), std::to_string(1000 + i).c_str(), IdentityMapBoth, true),
                  distinct[i].get());
    }
    EXPECT_EQ(map.GetIdentityMapSize(), 30u * 2 + 2000u * 4);
    map.DetachAllObjects();
}

// An update re-indexes the object: a changed key is found under its new text only, an unchanged
// one stays, and the object goes last among those sharing it, in either map.
TEST(OrmIdentityMap, AnUpdateMovesTheChangedKeysAndPutsTheObjectLastUnderTheOthers)
{
    COrmIdentityMap map;
    CProject first, second;
    AddTwoNamed(map, first, second, "Shared");
    ASSERT_EQ(map.GetIdentityMapSize(), 8u);

    first.SetName("Renamed");
    first.SetId(7);
    first.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
    map.UpdateObject(&first, IdentityMapBoth);
    EXPECT_EQ(map.GetIdentityMapSize(), 8u);
    for (auto type : {IdentityMapCurrent, IdentityMapLoaded})
    {
        EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "shared", type), (std::list<IOrmObject*>{&second}));
        EXPECT_EQ(map.GetSingleObjectByIndex(ProjectType(), NameIndex(), "RENAMED", type, false), &first);
        EXPECT_EQ(map.GetObjectByPk(ProjectType(), "7", type, false), &first);
        EXPECT_EQ(map.GetObjectByPk(ProjectType(), "1", type, false), nullptr);
    }

    first.SetName("shared");
    first.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
    map.UpdateObject(&first, IdentityMapBoth);
    map.UpdateObject(&second, IdentityMapCurrent);
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "Shared", IdentityMapCurrent),
              (std::list<IOrmObject*>{&first, &second}));
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "Shared", IdentityMapLoaded),
              (std::list<IOrmObject*>{&second, &first}));
    EXPECT_EQ(map.GetIdentityMapSize(), 8u);
    map.RemoveObject(&first);
    EXPECT_EQ(map.GetIdentityMapSize(), 4u);
    map.DetachAllObjects();
}

// A key changed in one map leaves only that map, the other keeps it; changed back, the key is in
// both maps again, and each map lists the objects of the key in its own order.
TEST(OrmIdentityMap, AKeyMovedInOneMapAndBackIsInBothAgain)
{
    COrmIdentityMap map;
    CProject moved, other;
    AddTwoNamed(map, moved, other, "Name");
    moved.SetName("Else");
    map.UpdateObject(&moved, IdentityMapCurrent);
    EXPECT_EQ(map.GetIdentityMapSize(), 8u);
    struct
    {
        const char* name;
        Velkor::Orm::TIdentityMapType type;
        std::list<IOrmObject*> found;
    } cases[] = {
        {"name", IdentityMapLoaded, {&moved, &other}},
        {"name", IdentityMapCurrent, {&other}},
        {"else", IdentityMapCurrent, {&moved}},
        {"else", IdentityMapLoaded, {}},
        {"name", IdentityMapBoth, {&moved, &other, &other}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), c.name, c.type), c.found) << c.name << c.type;

    moved.SetName("NAME");
    map.UpdateObject(&moved, IdentityMapCurrent);
    EXPECT_EQ(map.GetIdentityMapSize(), 8u);
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "name", IdentityMapCurrent),
              (std::list<IOrmObject*>{&other, &moved}));
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "name", IdentityMapLoaded),
              (std::list<IOrmObject*>{&moved, &other}));
    EXPECT_TRUE(map.GetObjectsByIndex(ProjectType(), NameIndex(), "else", IdentityMapBoth).empty());
    map.RemoveObject(&moved);
    EXPECT_EQ(map.GetIdentityMapSize(), 4u);
    EXPECT_EQ(map.GetObjectsByIndex(ProjectType(), NameIndex(), "name", IdentityMapBoth),
              (std::list<IOrmObject*>{&other, &other}));
    map.RemoveObject(&other);
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
}

// An index over a link reads its target's key: a re-registered object whose target's key changed
// is found as loaded under the key the target was loaded with and as current under its new one;
// once the target's key is loaded as well, both maps find it under the new key only; an object of
// an unchanged target stays under its key.
TEST(OrmIdentityMap, AnIndexOverALinkFollowsItsTargetsKeyInEachMap)
{
    using namespace Velkor::Orm;
    RegisterTestSchema();
    static const char kByProject[] = "DiagramByProject";
    std::vector<std::unique_ptr<XOrmObjectBase>> handles;
    CProject* moved = MakeHeld<CProject>(handles, "moved");
    CProject* kept = MakeHeld<CProject>(handles, "kept");
    CDiagram* followsMoved = MakeHeld<CDiagram>(handles, "d1");
    CDiagram* followsKept = MakeHeld<CDiagram>(handles, "d2");
    const std::pair<CProject*, CDiagram*> pairs[] = {{moved, followsMoved}, {kept, followsKept}};
    int id = 1;
    for (const auto& pair : pairs)
    {
        pair.first->SetId(id);
        pair.first->GetDataHolder().ResetModifiedFlag(SerializeAll);
        pair.second->SetId(10 + id++);
        pair.second->SetProject(pair.first);
        CObjectHolder& holder = pair.second->GetDataHolder();
        holder.RegisterIndex(kByProject, false).RegisterAssociationHolder(pair.second->GetHolder().m_project);
        holder.ResetModifiedFlag(SerializeAll);
    }
    COrmIdentityMap map;
    for (CDiagram* d : {followsMoved, followsKept})
        map.AddObject(d, IdentityMapBoth);
    const auto found = [&](const char* key, TIdentityMapType type) {
        return map.GetObjectsByIndex(CDiagramEntity::Get().GetStaticObjectType(), kByProject, key, type);
    };
    const std::list<IOrmObject*> none, byMoved{followsMoved}, byKept{followsKept};

    moved->SetId(5);
    for (CDiagram* d : {followsMoved, followsKept})
        map.UpdateObject(d, IdentityMapBoth);
    EXPECT_EQ(found("1", IdentityMapLoaded), byMoved);
    EXPECT_EQ(found("1", IdentityMapCurrent), none);
    EXPECT_EQ(found("5", IdentityMapCurrent), byMoved);
    EXPECT_EQ(found("5", IdentityMapLoaded), none);

    moved->GetDataHolder().ResetModifiedFlag(SerializeAll);
    for (CDiagram* d : {followsMoved, followsKept})
        map.UpdateObject(d, IdentityMapBoth);
    EXPECT_EQ(found("5", IdentityMapBoth), (std::list<IOrmObject*>{followsMoved, followsMoved}));
    EXPECT_EQ(found("1", IdentityMapBoth), none);
    EXPECT_EQ(found("2", IdentityMapBoth), (std::list<IOrmObject*>{followsKept, followsKept}));
    EXPECT_EQ(map.GetIdentityMapSize(), 12u);
    map.DetachAllObjects();
}

namespace
{
using namespace Velkor::Orm;

// A key as the map compares it.
std::string Low(const XString& s)
{
    std::string r = s.GetString() ? s.GetString() : "";
    for (auto& c : r)
        c = char(std::tolower((unsigned char)c));
    return r;
}
// One key of an object in one map.
struct Rec
{
    IOrmObject* o;
    std::string index, key;
};
// The keys of an object in a map (0 loaded, 1 current): the primary key under no index name, then
// each index's.
std::vector<std::pair<std::string, std::string>> KeysOf(IOrmObject* o, int slot)
{
    std::vector<std::pair<std::string, std::string>> r;
    const CObjectHolder& h = o->GetDataHolder();
    r.emplace_back("", Low(h.GetPrimaryKeyHash(slot == 0 ? PrimaryKeyLoaded : PrimaryKeyCurrent)));
    for (const auto& index : h.GetIndexList())
        r.emplace_back(index->GetIndexTypeName(),
                       Low(index->CalculateHash(slot == 0 ? SerializationLoaded : SerializationCurrent)));
    return r;
}
} // namespace

// Random changes of names, keys and registrations against a model that keeps each map's records
// apart, in the order they went in: after every step the size and every look-up agree with it.
TEST(OrmIdentityMap, AgreesWithSeparateMapsThroughRandomChanges)
{
    using namespace Velkor::Orm;
    RegisterTestSchema();
    const char* names[] = {"a", "B", "b", "c"};
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        std::mt19937 rng(seed);
        COrmIdentityMap map;
        CProject ps[4];
        std::vector<Rec> model[2];
        std::set<std::pair<std::string, std::string>> seen;
        for (int i = 0; i < 4; ++i)
        {
            ps[i].SetId(i + 1);
            ps[i].SetName(names[i]);
            ps[i].GetDataHolder().ResetModifiedFlag(SerializeAll);
        }
        auto exists = [&](IOrmObject* o) {
            for (auto& m : model)
                for (auto& r : m)
                    if (r.o == o)
                        return true;
            return false;
        };
        auto removeFrom = [&](int slot, IOrmObject* o) {
            auto& m = model[slot];
            m.erase(std::remove_if(m.begin(), m.end(), [o](const Rec& r) { return r.o == o; }), m.end());
        };
        auto append = [&](int slot, IOrmObject* o) {
            for (auto& k : KeysOf(o, slot))
            {
                model[slot].push_back({o, k.first, k.second});
                seen.insert(k);
            }
        };
        TIdentityMapType types[] = {IdentityMapLoaded, IdentityMapCurrent, IdentityMapBoth};
        for (int step = 0; step < 300; ++step)
        {
            CProject& p = ps[rng() % 4];
            IOrmObject* o = &p;
            const TIdentityMapType t = types[rng() % 3];
            const bool cur = t != IdentityMapLoaded, ld = t != IdentityMapCurrent;
            std::string op;
            switch (rng() % 7)
            {
            case 0:
                p.SetName(names[rng() % 4]);
                op = "name";
                break;
            case 1:
                p.SetId(int(rng() % 3) + 1);
                op = "id";
                break;
            case 2:
                p.GetDataHolder().ResetModifiedFlag(SerializeAll);
                op = "reset";
                break;
            case 3:
                op = "add";
                if (exists(o))
                    break;
                map.AddObject(o, t);
                if (cur)
                    append(1, o);
                if (ld)
                    append(0, o);
                break;
            case 4:
            case 5:
                op = "update";
                if (rng() % 2)
                {
                    op = "insertOrUpdate";
                    const bool was = exists(o);
                    map.InsertOrUpdateObject(o, t);
                    if (!was)
                    {
                        if (cur)
                            append(1, o);
                        if (ld)
                            append(0, o);
                        break;
                    }
                }
                else
                    map.UpdateObject(o, t);
                if (cur)
                {
                    removeFrom(1, o);
                    append(1, o);
                }
                if (ld)
                {
                    removeFrom(0, o);
                    append(0, o);
                }
                break;
            case 6:
                op = "remove";
                if (!exists(o))
                    break;
                map.RemoveObject(o);
                removeFrom(0, o);
                removeFrom(1, o);
                break;
            }
            ASSERT_EQ(map.GetIdentityMapSize(), model[0].size() + model[1].size()) << seed << " " << step << op;
            for (auto& k : seen)
                for (auto tt : types)
                {
                    std::list<IOrmObject*> expected;
                    for (int slot : {0, 1})
                    {
                        if ((slot == 0 && tt == IdentityMapCurrent) || (slot == 1 && tt == IdentityMapLoaded))
                            continue;
                        for (auto& r : model[slot])
                            if (r.index == k.first && r.key == k.second)
                                expected.push_back(r.o);
                    }
                    StaticObjectType index = k.first.empty() ? nullptr : CProjectNameIndex::Get().GetStaticObjectType();
                    ASSERT_EQ(map.GetObjectsByIndex(CProjectEntity::Get().GetStaticObjectType(), index,
                                                    XString(k.second.c_str()), tt),
                              expected)
                        << seed << " " << step << op << " " << k.first << "/" << k.second << tt;
                    // The single look-up answers the first of them, in the key's other case too.
                    std::string upper = k.second;
                    std::transform(upper.begin(), upper.end(), upper.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                    IOrmObject* first = expected.empty() ? nullptr : expected.front();
                    for (const std::string& key : {k.second, upper})
                    {
                        ASSERT_EQ(map.GetSingleObjectByIndex(CProjectEntity::Get().GetStaticObjectType(), index,
                                                             XString(key.c_str()), tt, false),
                                  first)
                            << seed << " " << step << op << " " << k.first << "/" << key << tt;
                        ASSERT_EQ(map.ExistsObjectByIndex(CProjectEntity::Get().GetStaticObjectType(), index,
                                                          XString(key.c_str()), tt),
                                  first != nullptr);
                    }
                }
        }
        map.DetachAllObjects();
    }
}

TEST(OrmIdentityMap, DestroyingANonEmptyMapWarnsOnceAndDetaches)
{
    OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelTrace);
    CProject p;
    Load(p, 1, "x");
    {
        COrmIdentityMap empty;
    }
    EXPECT_TRUE(trace.Texts().empty());
    {
        COrmIdentityMap map;
        map.AddObject(&p, IdentityMapBoth);
    }
    EXPECT_EQ(trace.Texts(), std::vector<std::string>{"#WARNING: ORM Identity map isn't empty\n"});
    EXPECT_EQ(p.GetDataHolder().GetIdentityMap(), nullptr);

    // An object destroyed while attached leaves the map by itself.
    COrmIdentityMap map;
    {
        CProject scoped;
        Load(scoped, 2, "y");
        map.AddObject(&scoped, IdentityMapLoaded);
        EXPECT_EQ(map.GetIdentityMapSize(), 2u);
    }
    EXPECT_EQ(map.GetIdentityMapSize(), 0u);
}
