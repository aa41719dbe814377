/*
 * Checks, as GoogleTest cases, how key hash texts are built and how the holders behind an object
 * store, save, load and look up their values. The hash cases feed variants, strings and properties
 * to a creator under three null policies, then expect the same '#'-joined texts from whole
 * objects, link keys and indexes. The holder cases set values, turn them into loaded ones with
 * ResetModifiedFlag, and compare what each mode writes or hashes. The last cases register pointers
 * against a layout shared by several rows. Tests that build schema objects call RegisterTestSchema
 * first; the holders and objects they work on are local to each test.
 */
#include "ormTestSupport.h"
#include "schema/testHolders.h"
#include "schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/ormObject/associations/associationListHolder.h"
#include "vkLibraries/vkOrm/ormObject/holderList.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"

#include <cmath>
#include <initializer_list>
#include <limits>

using namespace TestSchema;
using namespace Velkor::Orm::Utility;
using OrmTest::S;
using OrmTest::ThrownMessage;
using Velkor::VariantValue;

namespace
{
VariantValue V(const char* text)
{
    return VariantValue(XString(text));
}
// Stands for a missing value, which differs from an empty text: V("") is hashed as an item of no
// characters, while this one sets off the null policy.
const VariantValue& Null()
{
    return Velkor::Utility::ValueNull<VariantValue>::GetNull();
}
} // namespace

TEST(OrmKeyHash, ItemsAndNullPolicies)
{
    struct
    {
        // Decides what a null item does: 0 throws, 1 turns the whole text into "(NULL)", 2 writes
        // "(NULL)" as one item among the others.
        int policy;
        std::vector<VariantValue> items;
        // The '#' depends on the text so far being non-empty, not on the number of items hashed.
        // So "" followed by 5 gives "5", the same text as 5 alone.
        std::string expected;
    } cases[] = {
        {0, {VariantValue(42)}, "42"},
        {0, {V("a"), VariantValue(7)}, "a#7"},
        {0, {VariantValue(1), VariantValue(2), VariantValue(3)}, "1#2#3"},
        {0, {V(""), VariantValue(5)}, "5"},
        {2, {Null(), VariantValue(5)}, "(NULL)#5"},
        {2, {VariantValue(5), Null()}, "5#(NULL)"},
        {1, {VariantValue(5), Null(), VariantValue(6)}, "(NULL)"},
        // A string "(NULL)" or the null int inside a variant is not the null variant.
        {0, {VariantValue(0x7FFFFFFE)}, "(NULL)"},
    };
    for (const auto& c : cases)
    {
        // A fresh creator per case is needed, because items accumulate in its text and, under
        // policy 1, a null item marks it for good.
        KeyHashCreator creator = MakeKeyHashCreator(1, c.policy);
        for (const auto& item : c.items)
            creator.HashItem(item);
        EXPECT_EQ(S(creator.GetHash()), c.expected);
    }
    KeyHashCreator strict = MakeKeyHashCreator(1, 0);
    strict.HashItem(VariantValue(1));
    EXPECT_EQ(ThrownMessage([&] { strict.HashItem(Null()); }), "Can't create hash from NULL primary key value");
    // The refused null leaves the creator usable and unchanged: neither a trailing '#' nor part of
    // an item follows the "1".
    EXPECT_EQ(S(strict.GetHash()), "1");
    // The string overload has to recognise the null string itself, since it is reached without
    // going through a variant.
    EXPECT_EQ(ThrownMessage([&] { strict.HashItem(XString(String::CStringBase::GetNullString())); }),
              "Can't create hash from NULL primary key value");

    // A null in the second place is skipped together with its separator, so 5, null, "x" reads
    // "5#x" and not "5##x" or "5#(NULL)".
    EXPECT_EQ(S(HashHelper::CalculateHash(VariantValue(5), Null(), V("x"))), "5#x");
    // With nulls in the first and third places the call throws. This case does not tell which of
    // the two is refused.
    EXPECT_EQ(ThrownMessage([] { HashHelper::CalculateHash(Null(), VariantValue(1), Null()); }),
              "Can't create hash from NULL primary key value");
}

// Texts of every length about the room a creator holds in place read exactly as their items
// joined, grow on past it, are copied whole, and a null item under policy 1 makes a long text the
// null text.
TEST(OrmKeyHash, TextsAboutTheRoomInPlaceReadAsTheirItems)
{
    // Taken from the class and not written as a number, so the lengths below keep straddling the
    // limit when the room changes.
    const size_t room = KeyHashCreator::kInPlace;
    // The pairs land on both sides of the limit. First 0 with second room gives exactly room
    // characters; first 1 with second room - 1 gives room + 1, because the '#' counts too; second
    // 3 * room is far past it.
    for (size_t first = 0; first <= room + 2; ++first)
        for (const size_t second : {size_t(0), size_t(1), room - 1, room, 3 * room})
        {
            const std::string a(first, 'a');
            const std::string b(second, 'b');
            // An item after a text that is not empty follows a '#', an empty one too.
            const std::string expected = a.empty() ? b : a + "#" + b;
            KeyHashCreator creator = MakeKeyHashCreator(1, 1);
            creator.HashItem(XString(a.c_str()));
            creator.HashItem(XString(b.c_str()));
            // Copied before the next item goes in, so the checks on the copy also show that it has
            // its own text and does not follow the original as that grows or turns null.
            const KeyHashCreator copy(creator);
            creator.HashItem(VariantValue(7));
            SCOPED_TRACE(std::to_string(first) + " " + std::to_string(second));
            EXPECT_EQ(S(copy.GetHash()), expected);
            EXPECT_EQ(copy.GetText(), expected);
            // With both items empty the text is still empty, so the 7 comes without a '#': "7".
            // With first 1 and second 0 the text is "a#", and the result is "a##7".
            EXPECT_EQ(creator.GetText(), expected + (expected.empty() ? "" : "#") + "7");
            creator.HashItem(Null());
            EXPECT_EQ(creator.GetText(), "(NULL)");
            // Under policy 1 the null text is final: an item hashed after the null is dropped,
            // where plain joining would give "(NULL)#8".
            creator.HashItem(VariantValue(8));
            EXPECT_EQ(creator.GetText(), "(NULL)");
        }
}

// A property's item reads as its value's text in the mode, whatever the value's type, after
// another item or first, under each null policy.
TEST(OrmKeyHash, PropertyItemsReadAsTheirTexts)
{
    Velkor::Orm::CPropertyHolder<int, CProjectVersion> number;
    Velkor::Orm::CPropertyHolder<bool, CProjectActive> flag;
    Velkor::Orm::CPropertyHolder<Velkor::CBool, CProjectPublished> tribool;
    Velkor::Orm::CPropertyHolder<XString, CProjectName> text;
    struct
    {
        Velkor::Orm::IOrmObjectProperty* property;
        // Each case gives the property two different values, so that reading the wrong mode shows
        // up as the wrong text.
        const char* loaded; // null: the null value
        const char* current;
        const char* loadedText;
        const char* currentText;
    } cases[] = {
        {&number, "-12", "0", "-12", "0"},
        {&number, "2147483647", "7", "2147483647", "7"},
        {&number, nullptr, "300", "(NULL)", "300"},
        {&number, "5", nullptr, "5", "(NULL)"},
        {&flag, "1", "0", "1", "0"},
        {&tribool, nullptr, "1", "(NULL)", "1"},
        {&tribool, "0", "1", "0", "1"},
        {&text, "a", "", "a", ""},
        {&text, nullptr, "b", "(NULL)", "b"},
    };
    // Keeps null apart from empty: a null pointer becomes the null string, expected as "(NULL)",
    // while "" becomes an empty string, expected as "".
    const auto value = [](const char* t) { return t ? XString(t) : XString(String::CStringBase::GetNullString()); };
    for (const auto& c : cases)
    {
        // The order matters. The first value becomes the loaded one when the modified flag is
        // reset, and the second then changes the current value alone. Without the reset in
        // between, the first value would not count as loaded.
        c.property->SetValue(value(c.loaded));
        c.property->ResetModifiedFlag();
        c.property->SetValue(value(c.current));
        for (const int mode : {int(Velkor::Orm::SerializationLoaded), int(Velkor::Orm::SerializationCurrent)})
        {
            const std::string expected = mode == Velkor::Orm::SerializationLoaded ? c.loadedText : c.currentText;
            SCOPED_TRACE(expected);
            EXPECT_EQ(S(c.property->GetValueAsString(static_cast<Velkor::Orm::TenmSerializationMode>(mode))), expected);
            for (const int policy : {0, 1, 2})
                for (const bool second : {false, true})
                {
                    KeyHashCreator byProperty = MakeKeyHashCreator(mode, policy);
                    // Serves as the yardstick: it gets the same mode, policy and leading item, but
                    // hashes the property's text instead of the property. The two ways must agree
                    // on the result and on the error.
                    KeyHashCreator byText = MakeKeyHashCreator(mode, policy);
                    if (second)
                    {
                        byProperty.HashItem(XString("k"));
                        byText.HashItem(XString("k"));
                    }
                    // Under policy 0 a null value makes both creators throw. The messages are
                    // compared first, and the hashes after that, so the text left behind by a
                    // refused item has to match as well.
                    const std::string thrown = ThrownMessage([&] { byProperty.HashItem(c.property); });
                    EXPECT_EQ(thrown, ThrownMessage([&] {
                                  byText.HashItem(c.property->GetValueAsString(
                                      static_cast<Velkor::Orm::TenmSerializationMode>(mode)));
                              }));
                    EXPECT_EQ(S(byProperty.GetHash()), S(byText.GetHash()));
                    // Only policy 2 lets the expected text be spelled out as prefix plus value for
                    // null and non-null alike. After "k", a null gives "k#(NULL)" here, but
                    // "(NULL)" under policy 1 and a throw that leaves "k" under policy 0.
                    if (policy == 2)
                    {
                        EXPECT_EQ(S(byProperty.GetHash()), (second ? "k#" : "") + expected);
                    }
                }
        }
    }
}

// Several types have a value that counts as null and reads "(NULL)": 0x7FFFFFFE for int, the
// largest double as well as NaN, and a default-constructed time. A bool variant reads "true" or
// "false", unlike a bool property, whose text is "1" or "0".
TEST(OrmKeyHash, VariantTexts)
{
    struct
    {
        VariantValue value;
        std::string text;
    } cases[] = {
        {Null(), "(NULL)"},
        {VariantValue(true), "true"},
        {VariantValue(false), "false"},
        {VariantValue(-12), "-12"},
        {VariantValue(0x7FFFFFFE), "(NULL)"},
        {VariantValue(9000000000L), "9000000000"},
        {VariantValue(0.1), "0.1"},
        {VariantValue(0.0), "0"},
        {VariantValue(std::numeric_limits<double>::max()), "(NULL)"},
        {VariantValue(std::nan("")), "(NULL)"},
        {V("abc"), "abc"},
        {VariantValue(Velkor::CTime()), "(NULL)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(Velkor::VariantValueToString(c.value)), c.text);
}

TEST(OrmKeyHash, PrimaryKeysOfObjects)
{
    RegisterTestSchema();
    CProject a;
    CProject b;
    // A key that is still null has no column values to tell objects apart, so its hash is "UQID-"
    // plus a number unique to the key. Two new projects therefore do not collide.
    const std::string ha = S(a.GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent));
    const std::string hb = S(b.GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent));
    EXPECT_EQ(ha.compare(0, 5, "UQID-"), 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(ha, "UQID-" + std::to_string(a.GetPrimaryKeyInterface()->GetUniqueInternalNumber()));

    // Once the id is set, the hash switches from the unique number to the plain column text.
    a.SetId(42);
    EXPECT_EQ(S(a.GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent)), "42");
    // The key is no longer null, and as loaded its column still is.
    EXPECT_EQ(ThrownMessage([&] { a.GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyLoaded); }),
              "Can't create hash from NULL primary key value");
    // Makes the current id the loaded one too, after which the same loaded-key request that threw
    // above returns "42".
    a.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
    EXPECT_EQ(S(a.GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyLoaded)), "42");

    // A key carried by links: a#b from the linked keys; a missing link throws under policy 0.
    CHeld<CDiagram> d;
    d->SetId(3);
    CHeld<CTag> t;
    t->SetId(9);
    CHeld<CDiagramTag> link;
    // With one of its two links set, the key is neither wholly null, which would give a "UQID-"
    // text, nor complete, so the hash is refused.
    link->SetDiagram(d);
    EXPECT_EQ(ThrownMessage([&] { link->GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent); }),
              "Can't create hash from NULL primary key value");
    link->SetTag(t);
    // The diagram's id comes first and the tag's second. Swapping the key columns would give "9#3"
    // and change the hash of every stored link.
    EXPECT_EQ(S(link->GetDataHolder().GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent)), "3#9");
}

TEST(OrmHolders, SaveModesAndExclusion)
{
    RegisterTestSchema();
    CProject p;
    p.SetId(1);
    p.SetName("Model");
    p.SetVersion(3);
    p.SetActive(true);
    p.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
    // The one change after the reset, and what tells the three modes apart: the version, fourth of
    // seven columns, is written as 4 in modified and current mode and as 3 in loaded mode, while
    // modified mode marks the other six as unchanged.
    p.SetVersion(4);

    struct
    {
        Velkor::Orm::TenmSerializationMode mode;
        std::vector<std::string> expected;
    } cases[] = {
        {Velkor::Orm::SerializationModified,
         {"(NOT-MODIFIED)", "(NOT-MODIFIED)", "(NOT-MODIFIED)", "4", "(NOT-MODIFIED)", "(NOT-MODIFIED)",
          "(NOT-MODIFIED)"}},
        {Velkor::Orm::SerializationCurrent, {"1", "Model", "(NULL)", "4", "1", "(NULL)", "(NULL)"}},
        {Velkor::Orm::SerializationLoaded, {"1", "Model", "(NULL)", "3", "1", "(NULL)", "(NULL)"}},
    };
    for (const auto& c : cases)
    {
        OrmTest::CStringList out;
        p.GetDataHolder().SaveObjectToVectorTempl(out, c.mode, Velkor::Orm::SerializeAll, 0);
        EXPECT_EQ(OrmTest::Strings(out), c.expected) << c.mode;
    }
    OrmTest::CStringList out;
    EXPECT_EQ(ThrownMessage([&] {
                  // The cast makes a mode that the saving code does not handle. It has to be
                  // reported by an exception instead of producing some list of values.
                  p.GetDataHolder().SaveObjectToVectorTempl(out, Velkor::Orm::TenmSerializationMode(5),
                                                            Velkor::Orm::SerializeProperties, 0);
              }),
              "not implemented");

    // An excluded property (a transient column) writes the null value with option 1 and keeps its
    // value on load.
    struct CExcludedNameHolder : Velkor::Orm::CObjectHolder
    {
        explicit CExcludedNameHolder(IOrmObject* owner) : CObjectHolder(owner)
        {
            // Registration puts the members into the property list, and its order is the column
            // order used for saving and loading: name first, then version.
            RegisterProperty(m_name);
            RegisterProperty(m_version);
        }
        Velkor::Orm::CPropertyHolder<XString, CProjectName, true> m_name;
        Velkor::Orm::CPropertyHolder<int, CProjectVersion> m_version;
    } holder(&p);
    holder.m_name.SetCurrentValue(XString("Model"));
    holder.m_version.SetCurrentValue(3);
    OrmTest::CStringList excluded;
    // The excluded column still takes its place in the output, so the version stays second and
    // positions match between writer and reader.
    holder.SaveObjectToVectorTempl(excluded, Velkor::Orm::SerializationCurrent, Velkor::Orm::SerializeProperties, 1);
    EXPECT_EQ(OrmTest::Strings(excluded), (std::vector<std::string>{"(NULL)", "3"}));
    OrmTest::CStringList in{XString("Other"), XString("5")};
    // Likewise on load, "Other" is consumed though not stored; were it left unread, the version
    // would be given "Other" instead of "5".
    holder.LoadObjectFromVectorTempl(in, Velkor::Orm::SerializeProperties, 1);
    EXPECT_EQ(S(holder.m_name.GetCurrentValue()), "Model");
    EXPECT_EQ(holder.m_version.GetCurrentValue(), 5);
    // With option 0 the exclusion has no effect, and the same input now replaces the name.
    holder.LoadObjectFromVectorTempl(in, Velkor::Orm::SerializeProperties, 0);
    EXPECT_EQ(S(holder.m_name.GetCurrentValue()), "Other");

    // A holder that sets no key has a null key without columns of its own: each such holder's
    // key keeps one unique number, so that their null keys' hashes differ.
    struct CKeylessHolder : Velkor::Orm::CObjectHolder
    {
        using CObjectHolder::CObjectHolder;
    } other(&p);
    // The reference is kept to show that a later GetPrimaryKey call returns the same key object. A
    // new key per call would bring a new unique number, and the holder's hash would change between
    // calls.
    const Velkor::Orm::IOrmObjectPrimaryKey& key = holder.GetPrimaryKey();
    EXPECT_TRUE(key.IsNull());
    EXPECT_EQ(key.GetPropertyList().GetSize(), 0u);
    EXPECT_EQ(&holder.GetPrimaryKey(), &key);
    EXPECT_EQ(key.GetUniqueInternalNumber(), holder.GetPrimaryKey().GetUniqueInternalNumber());
    EXPECT_NE(&other.GetPrimaryKey(), &key);
    EXPECT_NE(other.GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent),
              holder.GetPrimaryKeyHash(Velkor::Orm::PrimaryKeyCurrent));
}

TEST(OrmHolders, LoadConsumesExactlyTheSerializationSize)
{
    RegisterTestSchema();
    CDiagram d;
    const size_t size = d.GetDataHolder().GetSerializationSize(Velkor::Orm::SerializeAll, 0);
    // One value for the id, one for the name and one for each of the two links, project and
    // parent.
    EXPECT_EQ(size, 4u);
    // One value more than the object needs. It stands for the start of whatever follows in a
    // longer row, for example the next object's columns.
    Velkor::Containers::CVectorIterable<XString> in{XString("7"), XString("Main"), XString("2"), XString("(NULL)"),
                                                    XString("extra")};
    std::unique_ptr<Velkor::Containers::IIterator<XString>> it(in.CreateIterator());
    // Loading moves the caller's iterator, so afterwards it must stand on the first value that
    // does not belong to this object.
    d.GetDataHolder().LoadObjectFromVectorTempl(*it, Velkor::Orm::SerializeAll, 0);
    ASSERT_FALSE(it->IsEnd());
    EXPECT_EQ(S(it->GetCurrent()), "extra");
    EXPECT_EQ(d.GetId(), 7);
    EXPECT_EQ(S(d.GetName()), "Main");
    EXPECT_EQ(d.GetProjectId(), 2);
    // The text "(NULL)" comes back as 0x7FFFFFFE, the int that stands for null, so callers have to
    // compare with that value and not with 0.
    EXPECT_EQ(d.GetParentId(), 0x7FFFFFFE);

    // Parts visit only their own values.
    EXPECT_TRUE(d.GetDataHolder().IsModified(Velkor::Orm::SerializePrimaryKey));
    d.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializePrimaryKey);
    EXPECT_FALSE(d.GetDataHolder().IsModified(Velkor::Orm::SerializePrimaryKey));
    EXPECT_TRUE(d.GetDataHolder().IsModified(Velkor::Orm::SerializeAssociations));
    d.GetDataHolder().ResetModifiedFlag(Velkor::Orm::SerializeAll);
    // An unchanged link writes "(NOT-MODIFIED)" for its key column.
    OrmTest::CStringList links;
    d.GetDataHolder().SaveObjectToVectorTempl(links, Velkor::Orm::SerializationModified,
                                              Velkor::Orm::SerializeAssociations, 0);
    EXPECT_EQ(OrmTest::Strings(links), (std::vector<std::string>{"(NOT-MODIFIED)", "(NOT-MODIFIED)"}));

    // A short sequence is an error naming the column, not a read past the end.
    Velkor::Containers::CVectorIterable<XString> shortIn{XString("7")};
    // The id takes the only value, "7", so the name is the first column left without one and is
    // the one named in the message.
    EXPECT_EQ(
        ThrownMessage([&] { d.GetDataHolder().LoadObjectFromVectorTempl(shortIn, Velkor::Orm::SerializeAll, 0); }),
        "Missing value for column [name] when loading object");
}

TEST(OrmHolders, SerializationStatesOfPendingLinks)
{
    RegisterTestSchema();
    CHeld<CProject> unsavedProject;
    CHeld<CDiagram> unsavedParent;
    CHeld<CDiagram> savedParent;
    // Having an id makes this parent saved for the check below; the other two objects keep null
    // keys.
    savedParent->SetId(5);

    struct
    {
        IOrmObject* project;
        IOrmObject* parent;
        // The state reported for the pair of links. No link and a link to a saved object both give
        // 1, an unsaved parent gives 3 and an unsaved project 4. With both unsaved the result is
        // 4, so the project's state wins over the parent's.
        int expected;
    } cases[] = {
        {nullptr, nullptr, 1},        {nullptr, savedParent, 1},          {nullptr, unsavedParent, 3},
        {unsavedProject, nullptr, 4}, {unsavedProject, unsavedParent, 4},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, so no link or state carries over from the case before.
        CHeld<CDiagram> d;
        d->SetProject(c.project);
        d->SetParent(c.parent);
        EXPECT_EQ(d->GetDataHolder().GetObjectSerializationState(Velkor::Orm::SerializationCurrent,
                                                                 Velkor::Orm::SerializeAll),
                  c.expected);
    }
    // An optional link gives 2, a pending required one 4 beside it.
    CHeld<CDiagram> unsavedDiagram;
    CHeld<CProject> withOptional;
    withOptional->SetMainDiagram(unsavedDiagram);
    EXPECT_EQ(withOptional->GetDataHolder().GetObjectSerializationState(Velkor::Orm::SerializationCurrent,
                                                                        Velkor::Orm::SerializeAll),
              2);
    CHeld<CDiagramTag> link;
    CHeld<CTag> savedTag;
    savedTag->SetId(1);
    // The saved tag adds nothing to the result; the 4 comes from the diagram, whose id the link's
    // key needs and which does not exist yet.
    link->SetTag(savedTag);
    link->SetDiagram(unsavedDiagram);
    EXPECT_EQ(
        link->GetDataHolder().GetObjectSerializationState(Velkor::Orm::SerializationCurrent, Velkor::Orm::SerializeAll),
        4);
}

// Index holders registered into the reserved room and beyond it stay where they were made, keep
// their order and every entry, also past the entries an index keeps in place.
TEST(OrmHolders, IndexHoldersStayInPlaceAndKeepEveryEntry)
{
    RegisterTestSchema();
    CProject p;
    CProjectHolder& h = p.GetHolder();
    // The five properties get values whose texts can be read off in the hashes below; the two
    // flags both read "1".
    p.SetName("n");
    h.m_description.SetCurrentValue(XString("d"));
    h.m_version.SetCurrentValue(3);
    h.m_active.SetCurrentValue(1);
    h.m_published.SetCurrentValue(Velkor::CBool(true));
    Velkor::Orm::IOrmObjectProperty* columns[] = {&h.m_name, &h.m_description, &h.m_version, &h.m_active,
                                                  &h.m_published};
    const char* const types[] = {"a", "b", "c", "d", "e", "f"};
    // Entry n is the hash over the first n columns, for example "n#d#3" for n = 3. The first entry
    // is a filler, as the index without columns is not hashed.
    const char* const hashes[] = {"", "n", "n#d", "n#d#3", "n#d#3#1", "n#d#3#1#1"};

    Velkor::Orm::CIndexListHolder indexes;
    // Fewer than the six holders registered below, so the last four go beyond the reserved room.
    indexes.Reserve(2);
    // Remembers the addresses handed out at registration. They must stay valid while the list
    // grows, since callers keep such references.
    std::vector<Velkor::Orm::CIndexHolder*> made;
    for (size_t i = 0; i < 6; ++i)
    {
        // Room for the entries asked for some, grown one by one for others.
        Velkor::Orm::CIndexHolder& index = indexes.RegisterIndexHolder(types[i], i % 2 == 1, i % 3 == 0 ? i : 0);
        for (size_t k = 0; k < i; ++k)
            index.RegisterPropertyHolder(*columns[k]);
        made.push_back(&index);
    }
    indexes.Reserve(16); // too late: changes nothing
    ASSERT_EQ(indexes.GetSize(), 6u);
    size_t n = 0;
    for (const auto& index : indexes)
    {
        ASSERT_LT(n, made.size());
        EXPECT_EQ(index, made[n]) << n;
        EXPECT_EQ(&indexes.GetIndex(n), made[n]) << n;
        EXPECT_EQ(&indexes.GetIndex(types[n]), made[n]) << n;
        EXPECT_EQ(index->IsUnique(), n % 2 == 1) << n;
        EXPECT_EQ(index->GetSize(), n);
        size_t k = 0;
        // An entry can hold a property or a link. The get by reference throws if it is not a
        // property, so a wrong kind of entry fails the test as well as a wrong pointer.
        for (const auto& entry : *index)
            EXPECT_EQ(boost::get<Velkor::Orm::IOrmObjectProperty*>(entry), columns[k++]) << n;
        if (n > 0)
        {
            EXPECT_EQ(S(index->CalculateHash(Velkor::Orm::SerializationCurrent)), hashes[n]);
        }
        ++n;
    }
    EXPECT_EQ(n, 6u);
    // Valid positions are 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(ThrownMessage([&] { indexes.GetIndex(6); }), "IndexList has only 6 items. Required item was 6");
}

TEST(OrmHolders, ListLookupsAndKeysFromLinks)
{
    RegisterTestSchema();
    CProject p;
    const CObjectHolder& h = p.GetDataHolder();
    // Each position asked for equals the size of its list, which is the smallest one out of range;
    // a check that lets it through would read past the end.
    EXPECT_EQ(ThrownMessage([&] { h.GetPropertyList().GetHolder(5); }),
              "PropertyList has only 5 items. Required item was 5");
    EXPECT_EQ(ThrownMessage([&] { h.GetPropertyList().GetHolder(XString("nope")); }),
              "Unknown holder name [nope] in property list holder");
    EXPECT_EQ(ThrownMessage([&] { h.GetAssociationList().GetAssociationHolder(2); }),
              "AssociationList has only 2 items. Required item was 2");
    EXPECT_EQ(ThrownMessage([&] { h.GetIndexList().GetIndex(1); }), "IndexList has only 1 items. Required item was 1");
    // The look-up by column name hands back the object's own member, not a copy, so changes made
    // through it reach the object.
    EXPECT_EQ(&h.GetPropertyList().GetHolder(XString("name")), &p.GetHolder().m_name);

    // Index holders under one type: both listed, the look-up finds the second.
    Velkor::Orm::CIndexListHolder indexes;
    Velkor::Orm::CIndexHolder& first = indexes.RegisterIndexHolder("t", false);
    Velkor::Orm::CIndexHolder& second = indexes.RegisterIndexHolder(first.GetIndexTypeName(), true);
    EXPECT_EQ(indexes.GetSize(), 2u);
    EXPECT_EQ(&indexes.GetIndex(first.GetIndexTypeName()), &second);

    // An index over a link without an object hashes the null item.
    Velkor::Orm::CIndexHolder byLink("l", false);
    CDiagram d;
    byLink.RegisterAssociationHolder(d.GetHolder().m_parent);
    byLink.RegisterPropertyHolder(d.GetHolder().m_name);
    d.SetName("x");
    EXPECT_EQ(S(byLink.CalculateHash(Velkor::Orm::SerializationCurrent)), "(NULL)#x");

    // The link entity takes its key from its links; a missing link copies a null column.
    CHeld<CDiagramTag> link;
    CHeld<CDiagram> linked;
    linked->SetId(4);
    link->SetDiagram(linked);
    // Copies the linked objects' ids into the link's own key columns. The missing tag is accepted
    // and leaves its column null, although hashing a key in that state throws.
    EXPECT_NO_THROW(link->GetDataHolder().CopyAssociationToAttachedPk());
    EXPECT_EQ(link->GetHolder().m_key.m_diagramId.GetCurrentValue(), 4);
    EXPECT_TRUE(link->GetHolder().m_key.m_tagId.IsNull());
}

namespace
{
// A row of four members that a list names, registered in the order asked for.
struct CLayoutRow
{
    template <uint32_t N>
    CLayoutRow(Velkor::Orm::CHolderLayout<N>& layout, std::initializer_list<int> order, int* outside = nullptr)
    {
        // The steps have an order: the list is tied to the layout before anything is pushed, so
        // each pointer can be compared with the table. Fill then offers this row as the table's
        // content, and ShareLayout lets the list drop its own pointers if they match.
        list.UseLayout(layout);
        // A negative number stands for a pointer that is not one of this row's members; the caller
        // supplies it as outside.
        for (int n : order)
            list.push_back(n < 0 ? outside : &members[n]);
        layout.Fill(list);
        list.ShareLayout(layout);
    }
    std::vector<const int*> Listed() const
    {
        std::vector<const int*> listed(list.begin(), list.end());
        std::vector<const int*> backwards(list.rbegin(), list.rend());
        // A shared list works its pointers out from the table, so walking backwards is checked
        // against walking forwards each time a row is listed.
        EXPECT_EQ(std::vector<const int*>(backwards.rbegin(), backwards.rend()), listed);
        return listed;
    }
    std::vector<const int*> Members(std::initializer_list<int> order, const int* outside = nullptr) const
    {
        std::vector<const int*> expected;
        for (int n : order)
            expected.push_back(n < 0 ? outside : &members[n]);
        return expected;
    }
    Velkor::Orm::CSmallPointerList<int> list;
    // Held inside the row next to the list. Rows have different addresses yet share one table, and
    // each must still list its own members and not those of the row that filled the table.
    int members[4] = {};
};
} // namespace

// Rows of one class share the table of places the first row filled; a row whose registrations
// differ keeps its own pointers from the first difference on, in its own order.
TEST(OrmHolders, HolderListsShareTheirPlacesAcrossObjectsOfAClass)
{
    Velkor::Orm::CHolderLayout<3> layout;
    CLayoutRow first(layout, {0, 1, 2});
    EXPECT_TRUE(first.list.IsShared()) << "the first row gives its block up once the table is filled";
    EXPECT_EQ(first.Listed(), first.Members({0, 1, 2}));

    int outside = 0;
    struct Case
    {
        const char* what;
        std::initializer_list<int> order;
        bool shared;
    };
    for (const Case& c :
         {Case{"the same registrations", {0, 1, 2}, true}, Case{"fewer registrations", {0, 1}, true},
          Case{"none", {}, true}, Case{"another order", {2, 0, 1}, false},
          Case{"a change after the first", {0, 2, 1}, false}, Case{"one more than the table", {0, 1, 2, 3}, false},
          Case{"a holder outside the row", {0, -1, 2}, false}, Case{"one of another row", {-1}, false}})
    {
        // The one case with a single registration points into the first row, a member the table
        // does know but for another object. The remaining cases use a plain local variable
        // wherever they ask for an outside pointer.
        int* elsewhere = c.order.size() == 1 ? &first.members[1] : &outside;
        CLayoutRow row(layout, c.order, elsewhere);
        // A row shares when its registrations match the table from the start, even if they stop
        // early: {0, 1} and {} fit a table of 0, 1, 2. {0, 2, 1} differs at the second place, and
        // {0, 1, 2, 3} has no fourth place to match.
        EXPECT_EQ(row.list.IsShared(), c.shared) << c.what;
        EXPECT_EQ(row.list.size(), c.order.size()) << c.what;
        EXPECT_EQ(row.Listed(), row.Members(c.order, elsewhere)) << c.what;
        // A row that left the table still takes more.
        row.list.push_back(&row.members[3]);
        EXPECT_EQ(row.list[row.list.size() - 1], &row.members[3]) << c.what;
        EXPECT_FALSE(row.list.IsShared()) << c.what;
    }

    // A table is filled once, by the first row to finish: a later row in another order keeps pointers.
    Velkor::Orm::CHolderLayout<4> other;
    // Fills the table with 3, 2, 1, 0, so the next row already differs at its first place.
    CLayoutRow reversed(other, {3, 2, 1, 0});
    CLayoutRow ordered(other, {0, 1, 2, 3});
    EXPECT_TRUE(reversed.list.IsShared());
    EXPECT_FALSE(ordered.list.IsShared());
    EXPECT_EQ(ordered.Listed(), ordered.Members({0, 1, 2, 3}));
    // More holders than the table holds are never shared.
    Velkor::Orm::CHolderLayout<2> small;
    CLayoutRow large(small, {0, 1, 2});
    EXPECT_FALSE(large.list.IsShared());
    EXPECT_EQ(large.Listed(), large.Members({0, 1, 2}));
}

// A link asked by its type is the list's own: also for a list sharing its class's table while it
// holds fewer links than the table, after a full list of that table was asked the same.
TEST(OrmHolders, LinksByTypeAreTheListsOwnWhereItHoldsFewerThanItsTable)
{
    RegisterTestSchema();
    // Static because a local struct such as CLinks may not use automatic variables of the function
    // around it.
    static const char* const kTypes[] = {"first link", "second link", "third link"};
    struct CLinks
    {
        explicit CLinks(Velkor::Orm::CHolderLayout<3>& layout, size_t count)
        {
            list.UseLayout(layout);
            // Registers the first count links only. The others exist as members but do not belong
            // to the list.
            for (size_t n = 0; n < count; ++n)
                list.RegisterAssociationHolder(links[n]);
            list.ShareLayout(layout);
        }
        // The three links share one column and one pair of flags, so the type text is what a
        // look-up can tell them apart by. They are declared before the list and so outlive it on
        // destruction.
        COwnerOneHolder links[3] = {{kTypes[0], CDiagramProjectId::Get(), false, false},
                                    {kTypes[1], CDiagramProjectId::Get(), false, false},
                                    {kTypes[2], CDiagramProjectId::Get(), false, false}};
        Velkor::Orm::CAssociationListHolder list;
    };
    Velkor::Orm::CHolderLayout<3> layout;
    CLinks full(layout, 3);
    CLinks fewer(layout, 2);
    ASSERT_TRUE(full.list.IsShared());
    ASSERT_TRUE(fewer.list.IsShared());
    // The first round asks the full list for each type just before the shorter one. The second
    // repeats this when both have already answered, so anything remembered from one list must not
    // leak into the other.
    for (int round = 0; round < 2; ++round)
        for (size_t n = 0; n < 3; ++n)
        {
            EXPECT_EQ(&full.list.GetAssociationHolder(kTypes[n]), &full.links[n]) << n;
            if (n < 2)
            {
                EXPECT_EQ(&fewer.list.GetAssociationHolder(kTypes[n]), &fewer.links[n]) << n;
            }
            else
            {
                // The third type has a place in the shared table and links[2] exists in the
                // object, yet this list registered two links. Returning the member would hand out
                // a link that is not in the list, so the look-up has to throw.
                EXPECT_THROW(fewer.list.GetAssociationHolder(kTypes[n]), std::exception) << round;
            }
        }
}
