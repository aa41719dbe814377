/*
 * Checks the JSON serializer by writing a small object tree, comparing the text with a literal,
 * reading it back and feeding it wrong input. The tree's classes register their properties and
 * child slots under names in InitObject, and these names become the JSON members. The fixture's
 * factory supplies type strings for writing and objects for reading, while its settings carry the
 * type key, so both directions must run with the same two. Tests change the settings or the
 * factory before they convert.
 */
#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3ContainerJsonSerializer.h"
#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3ObjectFactory.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkModernJson/modernJsonHelper.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Velkor::Containers;

namespace
{
using VkTest::MessageOf;
using VkTest::S;

std::string OneLine(const vkJson& value)
{
    return S(Velkor::CModernJsonHelper::GetAsOneLine(value));
}

// Iterates a map of owned items; the key of each item is its map key.
template <class TItem>
class CMapIterator : public containers_iterator_data<CBase>
{
public:
    typedef std::map<XString, std::unique_ptr<TItem>> TMap;
    CMapIterator(const TMap* items, typename TMap::const_iterator position) : m_items(items), m_position(position) {}
    void Next() override { ++m_position; }
    void Previous() override { --m_position; }
    // At the end position there is no item, so null is returned instead of following the end
    // iterator; Key does the same with an empty text.
    CBase* Current() const override { return m_position == m_items->end() ? nullptr : m_position->second.get(); }
    // The clone has its own position over the same map, so moving one does not move the other.
    XChildIterator Clone() const override { return XChildIterator(new CMapIterator(m_items, m_position)); }
    const char* Key() const override { return m_position == m_items->end() ? "" : m_position->first.GetString(); }
    bool Equal(const containers_iterator_data<CBase>& other) const override
    {
        const CMapIterator* same = dynamic_cast<const CMapIterator*>(&other);
        // The maps are compared before the positions, because comparing iterators of two different
        // maps is undefined. An iterator over another item type fails the cast and counts as
        // unequal.
        return same && same->m_items == m_items && same->m_position == m_position;
    }

private:
    const TMap* m_items;
    typename TMap::const_iterator m_position;
};

// A keyed slot (kind 2), or with a fixed key a single owned item (kind 4).
template <class TItem, int kind>
class CMapSlot : public CChild
{
public:
    explicit CMapSlot(CObject* owner) : CChild(owner) {}
    size_t GetItemsCount() const override { return m_items.size(); }
    void AddItem(CBase* item, XString key) override
    {
        TItem* typed = dynamic_cast<TItem*>(item);
        // Nothing is stored yet when the cast fails, so the item still belongs to the caller.
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Can't cast object [%s]", typeid(*item).name());
        // From here the slot owns the item. With kind 4 the key is dropped, so a second item
        // replaces and deletes the first; with kind 2 that happens only for an equal key.
        m_items[kind == 4 ? XString("") : key].reset(typed);
        AttachObject(*typed);
    }
    // The slot keeps ownership of the new item; the returned pointer is only for filling it.
    CBase* CreateItem(XString key) override
    {
        TItem* item = new TItem();
        AddItem(item, key);
        return item;
    }
    int GetChildKind() const override { return kind; }
    XString GetItemTypeName() const override { return XString(typeid(TItem).name()); }
    XChildIterator Begin() const override { return XChildIterator(new CMapIterator<TItem>(&m_items, m_items.begin())); }
    XChildIterator End() const override { return XChildIterator(new CMapIterator<TItem>(&m_items, m_items.end())); }

    // A missing key raises std::out_of_range. The default key is the one under which a slot of
    // kind 4 keeps its item.
    TItem& Get(const XString& key = XString("")) { return *m_items.at(key); }
    bool Has(const XString& key = XString("")) const { return m_items.count(key) != 0; }

private:
    std::map<XString, std::unique_ptr<TItem>> m_items;
};

// Behaves as the plain list and differs only in the kind it reports; nothing here refuses equal
// items.
template <class TItem>
struct CSetSlot : CChildList<TItem>
{
    using CChildList<TItem>::CChildList;
    int GetChildKind() const override { return 3; }
};

// Reports a kind that no other slot here uses, so that a test can expect writing it to fail.
template <class TItem>
struct CKindFiveSlot : CChildList<TItem>
{
    using CChildList<TItem>::CChildList;
    int GetChildKind() const override { return 5; }
};

// Serves both as a property, as in CLeaf, and as an item of a slot, as in the words and tags of
// CRoot.
typedef CPropertyType<XString> CText;

struct CLeaf : CObject
{
    CText m_name{XString("")};
    CPropertyType<long> m_size{0};
    void InitObject(CObjectIntrospection& introspection) override
    {
        CObject::InitObject(introspection);
        introspection.RegisterProperty(m_name, "Name");
        introspection.RegisterProperty(m_size, "Size");
    }
};

struct CSpecialLeaf : CLeaf
{
    CText m_extra{XString("")};
    void InitObject(CObjectIntrospection& introspection) override
    {
        // The call goes up the chain first, so the special leaf has Name and Size registered
        // before Extra.
        CLeaf::InitObject(introspection);
        introspection.RegisterProperty(m_extra, "Extra");
    }
};

struct CRoot : CObject
{
    CText m_title{XString("")};
    // The slots take the object itself as owner, which is how an item can later name its parent
    // object.
    CChildList<CLeaf> m_leaves{this};
    CMapSlot<CLeaf, 2> m_byKey{this};
    CMapSlot<CLeaf, 4> m_main{this};
    CChildList<CText> m_words{this};
    CSetSlot<CText> m_tags{this};
    CMapSlot<CText, 4> m_note{this};
    // Fill puts nothing in here, so the tests can check that an empty slot leaves no member.
    CChildList<CLeaf> m_empty{this};
    void InitObject(CObjectIntrospection& introspection) override
    {
        CObject::InitObject(introspection);
        introspection.RegisterProperty(m_title, "Title");
        introspection.RegisterChild(m_leaves, "Leaves");
        introspection.RegisterChild(m_byKey, "ByKey");
        introspection.RegisterChild(m_main, "Main");
        introspection.RegisterChild(m_words, "Words");
        introspection.RegisterChild(m_tags, "Tags");
        introspection.RegisterChild(m_note, "Note");
        introspection.RegisterChild(m_empty, "Empty");
    }
};

struct CBadRoot : CObject
{
    CKindFiveSlot<CLeaf> m_odd{this};
    void InitObject(CObjectIntrospection& introspection) override
    {
        CObject::InitObject(introspection);
        introspection.RegisterChild(m_odd, "Odd");
    }
};

// Hands back the pointer it was given, so that a new leaf can be filled within the AddItem call. A
// CSpecialLeaf passes through as CLeaf but keeps its run-time class, on which its type member
// depends.
CLeaf* Leaf(CLeaf* leaf, const char* name, long size = 0)
{
    leaf->m_name.Set(XString(name));
    leaf->m_size.Set(size);
    return leaf;
}

CText* Text(const char* text)
{
    CText* item = new CText(XString(""));
    item->Set(XString(text));
    return item;
}

// Stands for a creator that is registered but cannot make its object.
struct CNullCreator : IHc3ObjectCreator
{
    CBase* Create() override { return nullptr; }
};

// GoogleTest builds a new fixture for each test, so a changed setting or an added creator does not
// reach the next test.
class Hc3JsonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory.RegisterType<CRoot>(XString("root"));
        factory.RegisterType<CLeaf>(XString("leaf"));
        factory.RegisterType<CSpecialLeaf>(XString("special"));
        settings.m_typeKey = XString("_type");
    }

    void Fill(CRoot& root)
    {
        root.m_title.Set(XString("T"));
        root.m_leaves.AddItem(Leaf(new CLeaf, "a", 3), XString(""));
        CSpecialLeaf* special = new CSpecialLeaf;
        special->m_extra.Set(XString("e"));
        // The item's class differs from the slot's CLeaf, so the type has to be written for it to
        // come back as a CSpecialLeaf. Its size stays 0, the default.
        root.m_leaves.AddItem(Leaf(special, "b"), XString(""));
        root.m_leaves.AddItem(Leaf(new CLeaf, ""), XString(""));
        root.m_byKey.AddItem(Leaf(new CLeaf, "x"), XString("k1"));
        root.m_main.AddItem(Leaf(new CLeaf, "m"), XString(""));
        root.m_words.AddItem(Text("w1"), XString(""));
        // The empty word is left out when written: three words go in and the JSON has w1 and w2.
        root.m_words.AddItem(Text(""), XString(""));
        root.m_words.AddItem(Text("w2"), XString(""));
        root.m_tags.AddItem(Text("t"), XString(""));
        root.m_note.AddItem(Text("note text"), XString(""));
    }

    vkJson Write(CObject& object)
    {
        vkJson output;
        EXPECT_TRUE(CHc3ContainerJsonSerializer(factory).ConvertToJson(object, output, settings));
        return output;
    }

    CHc3ObjectFactory factory;
    stConvertToJsonCfg settings;
};

// Members stand in alphabetical order, not in order of registration, and the number 3 is written
// as text. The plain leaves need no type member because their class is that of the slot; the
// special leaf and the root have one. The third leaf has only default values but still keeps its
// place as an empty object.
const char* const g_written =
    "{\"ByKey\":{\"k1\":{\"Name\":\"x\"}},\"Leaves\":[{\"Name\":\"a\",\"Size\":\"3\"},"
    "{\"Extra\":\"e\",\"Name\":\"b\",\"_type\":\"special\"},{}],\"Main\":{\"Name\":\"m\"},\"Note\":\"note text\","
    "\"Tags\":[\"t\"],\"Title\":\"T\",\"Words\":[\"w1\",\"w2\"],\"_type\":\"root\"}";
} // namespace

TEST_F(Hc3JsonTest, FactoryMapsTypeStringsAndClasses)
{
    // The text of a type name depends on the compiler, so it is taken from typeid instead of being
    // spelled out.
    const XString leafType(typeid(CLeaf).name());
    EXPECT_EQ(S(leafType), S(factory.TranslateStringToType(XString("leaf"))));
    EXPECT_EQ("leaf", S(factory.TranslateTypeToString(leafType)));
    EXPECT_EQ("", S(factory.TranslateStringToType(XString("nope"))));
    EXPECT_EQ("", S(factory.TranslateTypeToString(XString("nope"))));
    std::unique_ptr<CBase> made(factory.Create(XString("special")));
    EXPECT_NE(nullptr, dynamic_cast<CSpecialLeaf*>(made.get()));
    EXPECT_EQ("Unknown type [nope]. It's not registered in factory",
              MessageOf([&]() { factory.Create(XString("nope")); }));
}

TEST_F(Hc3JsonTest, WritesPropertiesSlotsAndTypeMembers)
{
    CRoot root;
    Fill(root);
    EXPECT_EQ(g_written, OneLine(Write(root)));

    // Defaults are written on request; empty texts never.
    settings.m_exportDefaults = true;
    // Indexing a const JSON value does not add a missing member, so the members looked up below
    // must exist; for Empty the test asks with contains.
    const vkJson withDefaults = Write(root);
    EXPECT_EQ("{\"Extra\":\"e\",\"Name\":\"b\",\"Size\":\"0\",\"_type\":\"special\"}",
              OneLine(withDefaults["Leaves"][1]));
    EXPECT_EQ("{\"Size\":\"0\"}", OneLine(withDefaults["Leaves"][2]));
    // Asking for defaults adds default property values but no empty slots.
    EXPECT_FALSE(withDefaults.contains("Empty"));

    CRoot bare;
    // Without content the type member still remains, since reading could not choose a class for
    // the root without it.
    EXPECT_EQ("{\"_type\":\"root\"}", OneLine(Write(bare)));
}

TEST_F(Hc3JsonTest, ReadsBackWhatItWrote)
{
    CRoot root;
    Fill(root);
    const vkJson written = Write(root);
    std::unique_ptr<CObject> read(CHc3ContainerJsonSerializer(factory).ConvertFromJson(written, settings));
    CRoot* copy = dynamic_cast<CRoot*>(read.get());
    // Stops the test here on a wrong class, before the null pointer would be used below.
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("T", S(copy->m_title.Get()));
    ASSERT_EQ(3u, copy->m_leaves.GetItemsCount());
    EXPECT_EQ(3, copy->m_leaves[0].m_size.Get());
    CSpecialLeaf* special = dynamic_cast<CSpecialLeaf*>(&copy->m_leaves[1]);
    ASSERT_NE(nullptr, special);
    EXPECT_EQ("e", S(special->m_extra.Get()));
    // Compares the exact class, which a cast could not do, since a CSpecialLeaf would also pass as
    // CLeaf. An empty object without a type member yields the slot's own item class.
    EXPECT_EQ(typeid(CLeaf), typeid(copy->m_leaves[2]));
    EXPECT_EQ("x", S(copy->m_byKey.Get(XString("k1")).m_name.Get()));
    // The first Get fetches the slot's single item, the second its text.
    EXPECT_EQ("note text", S(copy->m_note.Get().Get()));
    EXPECT_EQ(copy, copy->m_leaves[0].GetParentObject());
    // Writing the copy again covers the members not checked one by one. The empty word does not
    // disturb this, as it was already missing from the first text.
    EXPECT_EQ(OneLine(written), OneLine(Write(*copy)));
}

TEST_F(Hc3JsonTest, ListSlotsTakeArraysObjectValuesOrOneValue)
{
    struct stCase
    {
        const char* words;
        std::vector<std::string> expected;
    };
    // The values of an object are taken in key order and their keys are dropped: b comes before z,
    // so the input z=1, b=2 gives the words 2, 1. A single value gives a list of one.
    for (const stCase& c : {stCase{"[\"a\",\"b\"]", {"a", "b"}}, stCase{"{\"z\":\"1\",\"b\":\"2\"}", {"2", "1"}},
                            stCase{"\"single\"", {"single"}}})
    {
        SCOPED_TRACE(c.words);
        vkJson input = vkJson::parse(std::string("{\"_type\":\"root\",\"Words\":") + c.words + "}");
        std::unique_ptr<CObject> read(CHc3ContainerJsonSerializer(factory).ConvertFromJson(input, settings));
        // The cast to a reference raises std::bad_cast if another class was read, so no null check
        // is needed.
        CRoot& root = dynamic_cast<CRoot&>(*read);
        std::vector<std::string> words;
        for (size_t i = 0; i < root.m_words.GetItemsCount(); ++i)
            words.push_back(S(root.m_words[i].Get()));
        EXPECT_EQ(c.expected, words);
    }
}

TEST_F(Hc3JsonTest, FilterLeavesOutRefusedObjects)
{
    struct CNoB : IConvertToJsonFilter
    {
        bool IsAccepted(const XString&, CObject& object) override
        {
            CLeaf* leaf = dynamic_cast<CLeaf*>(&object);
            // Objects other than leaves pass, or the root itself would be refused. The special
            // leaf named b is refused, because the cast to CLeaf accepts derived classes.
            return !leaf || leaf->m_name.Get() != XString("b");
        }
    } noB;
    struct CNothing : IConvertToJsonFilter
    {
        bool IsAccepted(const XString&, CObject&) override { return false; }
    } nothing;

    CRoot root;
    Fill(root);
    // The settings hold only a pointer, so the filter has to live until the conversion is done.
    settings.m_filter = &noB;
    const vkJson written = Write(root);
    // The refused second leaf leaves no gap or null: three leaves become an array of two.
    EXPECT_EQ("[{\"Name\":\"a\",\"Size\":\"3\"},{}]", OneLine(written["Leaves"]));

    settings.m_filter = &nothing;
    vkJson output;
    // Refusing the root makes the whole conversion report false and leaves the output null.
    EXPECT_FALSE(CHc3ContainerJsonSerializer(factory).ConvertToJson(root, output, settings));
    EXPECT_TRUE(output.is_null());
}

TEST_F(Hc3JsonTest, ReadingFailures)
{
    CHc3ContainerJsonSerializer serializer(factory);
    // Empty input of these forms is not an error and gives no object, unlike the input with
    // content but no type below.
    for (const char* empty : {"null", "{}", "[]"})
        EXPECT_EQ(nullptr, serializer.ConvertFromJson(vkJson::parse(empty), settings)) << empty;

    // The brackets are empty because the input has no type member to name.
    EXPECT_EQ("Can't deserialize element [] without registered type",
              MessageOf([&]() { serializer.ConvertFromJson(vkJson::parse("{\"Title\":\"x\"}"), settings); }));
    // An unknown type string is reported by the serializer's own message, not by the one that the
    // factory's Create raises.
    EXPECT_EQ("Can't deserialize element [nope] without registered type",
              MessageOf([&]() { serializer.ConvertFromJson(vkJson::parse("{\"_type\":\"nope\"}"), settings); }));

    // The type name is free text and needs no class behind it. The string can be translated, so
    // reading gets as far as the creator and fails on its null.
    factory.RegisterCreator(XString("broken"), XString("CBroken"),
                            std::unique_ptr<IHc3ObjectCreator>(new CNullCreator));
    EXPECT_EQ("Error creating type [CBroken] - [broken]",
              MessageOf([&]() { serializer.ConvertFromJson(vkJson::parse("{\"_type\":\"broken\"}"), settings); }));

    // Wrong JSON kinds fail with the library's errors.
    EXPECT_THROW(serializer.ConvertFromJson(vkJson::parse("{\"_type\":\"root\",\"Title\":5}"), settings),
                 vkJson::type_error);
    // A keyed slot needs the member names of an object; the library raises this error when a key
    // is asked of an array's iterator.
    EXPECT_THROW(serializer.ConvertFromJson(vkJson::parse("{\"_type\":\"root\",\"ByKey\":[{}]}"), settings),
                 vkJson::invalid_iterator);
    // The fault lies in the second leaf, so the error has to come through after the first leaf was
    // already readable.
    EXPECT_THROW(serializer.ConvertFromJson(
                     vkJson::parse("{\"_type\":\"root\",\"Leaves\":[{\"Name\":\"ok\"},{\"Size\":[1]}]}"), settings),
                 vkJson::type_error);
}

TEST_F(Hc3JsonTest, UnknownSlotKindFailsTheCheck)
{
    CBadRoot bad;
    // The slot gets an item because an empty one might be passed over without its kind mattering.
    bad.m_odd.AddItem(Leaf(new CLeaf, "a"), XString(""));
    vkJson output;
    EXPECT_THROW(CHc3ContainerJsonSerializer(factory).ConvertToJson(bad, output, settings), Velkor::CException);
}
