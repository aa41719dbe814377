/*
 * Checks how a property holder keeps a stored and a current value for one column, turns them into
 * text and back, and tells null from modified. The fixtures declare four columns and a holder type
 * for each. Most tests set a value, call ResetModifiedFlag to make it the stored one, change the
 * current value and compare flags and texts. The later tests cover the holder list, the reference
 * counts of shared text blocks and the packed states, which a reader must take back in the order
 * they were put.
 */
#include "ormTestSupport.h"
#include "schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyHolder.h"

#include <climits>
#include <string>

using namespace TestSchema;
using OrmTest::CStringList;
using OrmTest::S;
using OrmTest::Strings;
using OrmTest::ThrownMessage;
using Velkor::CBool;

namespace
{
// A model of its own for the columns these tests need: an int column whose SQL default is "0".
TS_MODEL(CHolderTestModel)
TS_MODULE(CHolderTestModule, CHolderTestModel, "HolderTestModule")
TS_ENTITY_OF(CHolderTestEntity, CHolderTestModule, "Sample")
struct CSampleCount : CFieldMap
{
    // The default "0" differs from the int null value, so a new holder that took over the column
    // default would not pass for null.
    CSampleCount() : CFieldMap(CHolderTestEntity::Get(), "count", "integer", -1, "0", false, false, false, false) {}
    TS_SINGLETON(CSampleCount)
};
struct CSampleFlag : CFieldMap
{
    CSampleFlag() : CFieldMap(CHolderTestEntity::Get(), "flag", "bool", -1, "0", false, false, false, false) {}
    TS_SINGLETON(CSampleFlag)
};
struct CSampleState : CFieldMap
{
    CSampleState() : CFieldMap(CHolderTestEntity::Get(), "state", "tribool", -1, "(NULL)", true, false, false, false) {}
    TS_SINGLETON(CSampleState)
};
struct CSampleText : CFieldMap
{
    CSampleText() : CFieldMap(CHolderTestEntity::Get(), "text", "string", 255, "(NULL)", true, false, false, false) {}
    TS_SINGLETON(CSampleText)
};

// Each value type has its own null: 2147483646 for int, false for bool, raw value 99 for CBool and
// the null string for XString.
typedef CPropertyHolder<int, CSampleCount> CIntHolder;
typedef CPropertyHolder<bool, CSampleFlag> CBoolHolder;
typedef CPropertyHolder<CBool, CSampleState> CTriboolHolder;
typedef CPropertyHolder<XString, CSampleText> CTextHolder;

// Gives the texts the property writes for one mode, a single text for the holders here. With
// option 0 an excluded property is written like any other. An exception from the save passes
// through, so callers can wrap this in ThrownMessage.
std::vector<std::string> Saved(const IOrmObjectProperty& property, TenmSerializationMode mode, int option = 0)
{
    CStringList out;
    property.SavePropertyToVector(out, mode, option);
    return Strings(out);
}

// Feeds exactly one text to the property and fails if it is left unread. A property that skips its
// value must still consume the text, or the next property in a snapshot would read it.
void Load(IOrmObjectProperty& property, const char* text, int option)
{
    CStringList in;
    in.Insert(XString(text));
    // Declared after the list, so the iterator is destroyed before the list it walks.
    std::unique_ptr<Velkor::Orm::string_iterator_type> it(in.CreateIterator());
    property.LoadPropertyFromVector(*it, option);
    EXPECT_TRUE(it->IsEnd()) << "one text consumed";
}
} // namespace

TEST(OrmPropertyHolder, IntTextReadsLeadingDigitsAndSaturatesAtTheIntLimits)
{
    // An optional minus and the digits after it are read, up to the first other character. A plus
    // or a blank in front stops the reading at once and gives 0, not null; only "(NULL)" gives the
    // null value here. Numbers outside the range stop at INT_MIN or INT_MAX.
    struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"42abc", 42},
        {"-7", -7},
        {"", 0},
        {"abc", 0},
        {"+5", 0},
        {" 5", 0},
        {"-", 0},
        {"(NULL)", 0x7FFFFFFE},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"4294967295", INT_MAX}, // a LONGTEXT column's length as MariaDB reports it
        {"6442450942", INT_MAX}, // wraps to the null value in 32 bits
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
    {
        CIntHolder holder;
        // SetValue and SetValueFromText are two ways in for the same text and have to agree on
        // every case.
        holder.SetValue(XString(c.text));
        EXPECT_EQ(holder.GetCurrentValue(), c.value) << c.text;
        holder.SetValueFromText(c.text);
        EXPECT_EQ(holder.GetCurrentValue(), c.value) << c.text;
    }
    // 6442450942 less 4294967296 is 2147483646, the int null value, so arithmetic that wrapped at
    // 32 bits would turn a large number into null. Held at the limit it becomes 2147483647, one
    // above null, and stays a real value.
    CIntHolder large;
    large.SetValue(XString("6442450942"));
    EXPECT_FALSE(large.IsNull());
    EXPECT_EQ(S(large.GetValueAsString(SerializationCurrent)), "2147483647");
    // The holder gets 5 first, so the null seen afterwards comes from the call and not from a new
    // holder's state. A null pointer means null, while the empty text above means 0.
    CIntHolder fromNullPointer;
    fromNullPointer.SetCurrentValue(5);
    fromNullPointer.SetValueFromText(nullptr);
    EXPECT_TRUE(fromNullPointer.IsNull());
}

// Small numbers and flags come as shared texts: a caller that changes its copy changes no other.
TEST(OrmPropertyHolder, ValueTextsStayTheirOwnWhenACopyIsChanged)
{
    using Velkor::Orm::PropertyValueTraits;
    for (int value : {0, 1, 7, 255, 256, -1, 100000, INT_MIN})
    {
        // The copy is changed and the text asked for again: if += wrote into a shared block, the
        // second call for 7 would give "7x".
        XString text = PropertyValueTraits<int>::ToText(value);
        EXPECT_EQ(S(text), std::to_string(value));
        text += "x";
        EXPECT_EQ(S(PropertyValueTraits<int>::ToText(value)), std::to_string(value));
    }
    // Appending "0" would turn a shared "1" into "10". The int 1 and the true tribool are asked
    // for after the change too, as their text is the same and they could share the block.
    XString flag = PropertyValueTraits<bool>::ToText(true);
    flag += "0";
    EXPECT_EQ(S(PropertyValueTraits<bool>::ToText(true)), "1");
    EXPECT_EQ(S(PropertyValueTraits<bool>::ToText(false)), "0");
    EXPECT_EQ(S(PropertyValueTraits<int>::ToText(1)), "1");
    EXPECT_EQ(S(PropertyValueTraits<CBool>::ToText(CBool(true))), "1");
    EXPECT_EQ(S(PropertyValueTraits<CBool>::ToText(CBool(false))), "0");
    EXPECT_TRUE(PropertyValueTraits<CBool>::ToText(CBool()).IsNull());
    EXPECT_TRUE(PropertyValueTraits<int>::ToText(Velkor::kNullInteger).IsNull());
}

// The stored and the current value both start as the type's null, which is why a new holder counts
// as not modified.
TEST(OrmPropertyHolder, NewHoldersAreNullAndNotModifiedWhateverTheColumnDefault)
{
    CIntHolder count; // the column's SQL default is "0"
    CBoolHolder flag;
    CTriboolHolder state;
    CTextHolder text;
    EXPECT_EQ(count.GetCurrentValue(), 2147483646);
    EXPECT_EQ(count.GetStoredValue(), 2147483646);
    // A bool has no spare value for null, so false stands for it: the flag is null and still gives
    // the text "0", unlike the null int and the null text.
    EXPECT_FALSE(flag.GetCurrentValue());
    EXPECT_EQ(state.GetCurrentValue().GetRawValue(), 99);
    EXPECT_TRUE(text.GetCurrentValue().IsNull());
    for (const IOrmObjectProperty* holder :
         std::initializer_list<const IOrmObjectProperty*>{&count, &flag, &state, &text})
    {
        EXPECT_TRUE(holder->IsNull());
        EXPECT_TRUE(holder->IsNullValue());
        EXPECT_FALSE(holder->IsModified());
        EXPECT_FALSE(holder->IsExcluded());
    }
    EXPECT_TRUE(count.GetValueAsString(SerializationCurrent).IsNull());
    EXPECT_EQ(S(flag.GetValueAsString(SerializationCurrent)), "0");
    EXPECT_EQ(S(state.GetValueAsString(SerializationCurrent)), "(NULL)");
    EXPECT_TRUE(text.GetValueAsString(SerializationCurrent).IsNull());
    // Compared by address: the holder refers to the column's singleton and has no field map of its
    // own.
    EXPECT_EQ(&count.GetFieldMap(), &CSampleCount::Get());
    EXPECT_EQ(count.GetStaticObjectType(), CSampleCount::Get().GetStaticObjectType());
}

TEST(OrmPropertyHolder, ModesOfGetAndSave)
{
    CIntHolder holder;
    // Leaves 12 as the stored and 13 as the current value, so each mode below shows which of the
    // two it reads.
    holder.SetValue(XString("12"));
    holder.ResetModifiedFlag();
    holder.SetCurrentValue(13);
    EXPECT_EQ(holder.Get(SerializationCurrent), 13);
    EXPECT_EQ(holder.Get(SerializationLoaded), 12);
    EXPECT_EQ(holder.Get(SerializationNull), 0x7FFFFFFE);
    // Get returns a reference, and two separate holders give the same address for null.
    EXPECT_EQ(&holder.Get(SerializationNull), &CIntHolder().Get(SerializationNull)) << "one null object";
    // Values outside the modes Get knows must throw and not fall back to one of the two values.
    for (int mode : {0, 4, -1})
    {
        EXPECT_EQ(ThrownMessage([&] { holder.Get(TenmSerializationMode(mode)); }), "not implemented") << mode;
        EXPECT_EQ(ThrownMessage([&] { holder.GetValueAsString(TenmSerializationMode(mode)); }), "not implemented");
    }
    EXPECT_EQ(holder.GetCurrentValue(), 13) << "a failed Get changes nothing";

    EXPECT_EQ(Saved(holder, SerializationModified), std::vector<std::string>{"13"});
    EXPECT_EQ(Saved(holder, SerializationCurrent), std::vector<std::string>{"13"});
    EXPECT_EQ(Saved(holder, SerializationLoaded), std::vector<std::string>{"12"});
    // The null mode works for Get but not for saving, which throws.
    EXPECT_EQ(ThrownMessage([&] { Saved(holder, SerializationNull); }), "not implemented");
    // Stored and current are both 13 now. The modified mode then writes a marker text instead of
    // nothing, so the property still fills its one place in the vector.
    holder.ResetModifiedFlag();
    EXPECT_EQ(Saved(holder, SerializationModified), std::vector<std::string>{"(NOT-MODIFIED)"});
    EXPECT_EQ(ThrownMessage([&] { Saved(holder, TenmSerializationMode(5)); }), "not implemented");
}

TEST(OrmPropertyHolder, BoolFalseAndTriboolNinetyNineAreNull)
{
    CBoolHolder flag;
    // Any wording of the input is lost: "yes" reads as true and is written back as "1".
    flag.SetValue(XString("yes"));
    EXPECT_TRUE(flag.GetCurrentValue());
    EXPECT_FALSE(flag.IsNull());
    EXPECT_EQ(Saved(flag, SerializationCurrent), std::vector<std::string>{"1"});
    // Makes true the stored value. IsNull looks at the current value alone, while IsModified
    // compares the two, so the false set next answers yes to both.
    flag.ResetModifiedFlag();
    flag.SetValue(XString("(NULL)"));
    EXPECT_FALSE(flag.GetCurrentValue());
    EXPECT_TRUE(flag.IsNull());
    EXPECT_TRUE(flag.IsModified()) << "loaded true, set false: modified and null at once";

    struct
    {
        const char* text;
        int raw;
    } tribools[] = {{"1", 1}, {"0", 0}, {"(NULL)", 99}, {"", 99}, {"true", 1}, {"false", 0}};
    // The empty text is null for a tribool, whereas for an int it reads as 0. Both the digits and
    // the words for true and false are understood.
    for (const auto& c : tribools)
    {
        CTriboolHolder state;
        state.SetValue(XString(c.text));
        EXPECT_EQ(state.GetCurrentValue().GetRawValue(), c.raw) << c.text;
        EXPECT_EQ(state.IsNull(), c.raw == 99) << c.text;
        EXPECT_EQ(S(state.GetValueAsString(SerializationCurrent)), c.raw == 99 ? "(NULL)" : c.raw ? "1" : "0");
    }
    // The new holder stores raw 99. False is raw 0 and differs from it; setting 99 again makes the
    // values equal, and the modified state goes away without a reset.
    CTriboolHolder state;
    state.SetCurrentValue(CBool(false));
    EXPECT_TRUE(state.IsModified()) << "null 99 differs from false";
    state.SetCurrentValue(CBool::FromRawValue(99));
    EXPECT_TRUE(state.IsNull());
    EXPECT_FALSE(state.IsModified());
}

TEST(OrmPropertyHolder, TextsCompareByContent)
{
    CTextHolder text;
    text.SetValue(XString("abc"));
    text.ResetModifiedFlag();
    // The text is put together at run time, so it lies in another block than the stored "abc". A
    // comparison of block addresses would report a change here.
    text.SetCurrentValue(XString(std::string("ab").append("c").c_str()));
    EXPECT_FALSE(text.IsModified()) << "another block with the same text";
    text.SetCurrentValue(XString("abC"));
    EXPECT_TRUE(text.IsModified()) << "case counts";
    // Sets the stored value to null as well, not just the current one. The text "(NULL)" set next
    // equals that null, so nothing counts as modified.
    text.ResetToNull();
    text.SetCurrentValue(XString("(NULL)"));
    EXPECT_FALSE(text.IsModified());
    EXPECT_TRUE(text.IsNull());
    text.SetValueFromText(nullptr);
    EXPECT_TRUE(text.IsNull());
}

TEST(OrmPropertyHolder, ResetsAndTheStoredNull)
{
    CIntHolder holder;
    // Both values are null here, and asking for a modified state has no effect on them.
    holder.SetModified();
    EXPECT_FALSE(holder.IsModified()) << "a null value stays not modified";
    holder.SetCurrentValue(4);
    // With 4 both stored and current, SetModified has to report a change although no new value was
    // set.
    holder.ResetModifiedFlag();
    holder.SetModified();
    EXPECT_TRUE(holder.IsModified());
    holder.ResetToNull();
    EXPECT_TRUE(holder.IsNull());
    EXPECT_FALSE(holder.IsModified());
}

TEST(OrmPropertyHolder, ExcludedPropertiesSitOutSnapshotsWithOptionOne)
{
    EXPECT_FALSE(CIntHolder().IsExcluded());
    // The third template argument marks the holder as excluded; it takes effect only where the
    // option is 1.
    CPropertyHolder<int, CSampleCount, true> holder;
    holder.SetCurrentValue(8);
    EXPECT_TRUE(holder.IsExcluded());
    // Exclusion is decided before the mode is looked at: even mode 5, which throws for an ordinary
    // holder, gives "(NULL)".
    for (int mode : {0, 1, 2, 3, 5})
        EXPECT_EQ(Saved(holder, TenmSerializationMode(mode), 1), std::vector<std::string>{"(NULL)"}) << mode;
    Load(holder, "9", 1);
    EXPECT_EQ(holder.GetCurrentValue(), 8) << "consumed and skipped";
    EXPECT_EQ(Saved(holder, SerializationCurrent, 0), std::vector<std::string>{"8"}) << "option 0 ignores the flag";
    Load(holder, "9", 0);
    EXPECT_EQ(holder.GetCurrentValue(), 9);
    // The size stays 1 under option 1, in line with the one text that is written and consumed for
    // an excluded property.
    EXPECT_EQ(holder.GetSerializationSize(1), 1u);
}

TEST(OrmPropertyHolder, ZeroStateOfATestSchemaObjectMarksOnlyValuesSet)
{
    CProject project;
    project.SetName("set");
    // Only the name was given a value after construction, so it alone may be modified once the
    // zero state is set up.
    project.GetDataHolder().SetupToZeroState();
    CProjectHolder& h = project.GetHolder();
    EXPECT_TRUE(h.m_name.IsModified());
    EXPECT_FALSE(h.m_active.IsModified());
    EXPECT_FALSE(h.m_description.IsModified());
    EXPECT_FALSE(h.m_version.IsModified());
    EXPECT_FALSE(h.m_published.IsModified());
    // Compared by address: the key's list points at the column inside m_id. That column is reached
    // through the key and, as checked next, is not in the plain property list.
    EXPECT_EQ(&h.GetPrimaryKey().GetPropertyList().GetHolder(size_t(0)), &h.m_id.GetColumn());
    EXPECT_FALSE(h.GetPropertyList().ExistsHolder(XString("id")));
    EXPECT_FALSE(h.GetPropertyList().ExistsHolder(XString("main_diagram_id")));
}

// A list keeps its first holder in place and moves to a block of its own from the second, reserved
// or grown: the order, the count and the look-up by name (a later holder of a name first) stay.
TEST(OrmPropertyHolder, AListKeepsItsHoldersInOrderPastTheFirst)
{
    // The sizes lie below and above the four holders added, so the list both grows past its
    // reserve and fits within it.
    for (size_t reserved : {0, 1, 3, 8})
    {
        Velkor::Orm::CPropertyListHolder list;
        list.Reserve(reserved);
        // Both int holders belong to the column "count". By name the later one is found, while
        // index 0 still gives the first.
        CIntHolder count, laterCount;
        CBoolHolder flag;
        CTextHolder text;
        list.RegisterPropertyHolder(count);
        EXPECT_EQ(&list.GetHolder(size_t(0)), &count) << reserved;
        EXPECT_EQ(&list.GetHolder(XString("count")), &count) << reserved;
        // Reserving again with a holder already in the list must keep that holder.
        list.Reserve(reserved);
        list.RegisterPropertyHolder(flag);
        list.RegisterPropertyHolder(text);
        list.RegisterPropertyHolder(laterCount);
        std::vector<IOrmObjectProperty*> expected{&count, &flag, &text, &laterCount};
        EXPECT_EQ(std::vector<IOrmObjectProperty*>(list.begin(), list.end()), expected) << reserved;
        EXPECT_EQ(list.GetSize(), 4u);
        EXPECT_EQ(&list.GetHolder(XString("count")), &laterCount) << reserved;
        EXPECT_EQ(&list.GetHolder(XString("text")), &text) << reserved;
        EXPECT_FALSE(list.ExistsHolder(XString("state")));
        // Index 4 is the first one past the end of four holders.
        EXPECT_EQ(ThrownMessage([&] { list.GetHolder(size_t(4)); }),
                  "PropertyList has only 4 items. Required item was 4");
    }
}

// A text holder keeps one reference to each block it holds (stored and current alike), hands
// out strings that share it, and lets it go when the value is replaced or the holder goes.
TEST(OrmPropertyHolder, TextValuesCountTheirBlocksOncePerValueKept)
{
    // Each variable holds one reference to its own block, so a count less one is what the holder,
    // its readers and the states keep.
    XString name(std::string("Name").c_str());
    XString other(std::string("Other").c_str());
    const auto refs = [](const XString& text) { return text.GetStringData()->GetReferences(); };
    {
        CTextHolder text;
        text.SetCurrentValue(name);
        EXPECT_EQ(refs(name), 2);
        text.ResetModifiedFlag();
        EXPECT_EQ(refs(name), 3) << "stored and current";
        {
            // The string read shares the block and adds a fourth reference, which ends with this
            // inner scope.
            const XString read = text.GetCurrentValue();
            EXPECT_EQ(read.GetStringData(), name.GetStringData());
            EXPECT_EQ(refs(name), 4);
        }
        EXPECT_EQ(refs(name), 3);
        text.SetCurrentValue(name);
        text.ResetModifiedFlag();
        EXPECT_EQ(refs(name), 3) << "the same block set again";

        Velkor::Orm::CPropertyStates states;
        // Stored and current are the same text, so the state adds one reference, not two: 3
        // becomes 4.
        text.SaveState(states);
        EXPECT_EQ(refs(name), 4) << "one text for both values";
        // Replaces the current value only. The remaining three references to the name are the
        // variable, the stored value and the state.
        text.SetValue(other);
        EXPECT_EQ(refs(name), 3);
        EXPECT_EQ(refs(other), 2);
        text.SetValueFromText("Third");
        EXPECT_EQ(refs(other), 1);
        // Starts at word place 0 and text 0, where the only saved state begins.
        Velkor::Orm::CPropertyStatesReader reader(states, 0, 0);
        text.RestoreState(reader);
        EXPECT_FALSE(text.IsModified());
        EXPECT_EQ(text.GetStoredValue().GetStringData(), name.GetStringData());
        EXPECT_EQ(refs(name), 4) << "stored, current and the state";
        // Drops the stored and the current reference together, 4 to 2, leaving the variable and
        // the state.
        text.ResetToNull();
        EXPECT_EQ(refs(name), 2);
        EXPECT_TRUE(text.GetCurrentValue().IsNull());
        // The holder goes out of scope with this value still set, so the counts after the block
        // also check its destructor.
        text.SetCurrentValue(other);
    }
    EXPECT_EQ(refs(name), 1);
    EXPECT_EQ(refs(other), 1);
}

// A new text holder's values share the null string's block, each counted once, and give the
// counts back when set or when the holder goes.
TEST(OrmPropertyHolder, NewTextHoldersCountTheNullBlockOncePerValue)
{
    // The null block is shared by other strings in the process, so the counts are measured against
    // the number found at the start.
    const String::CStringData* null = String::CStringBase::GetNullString().GetStringData();
    const long before = null->GetReferences();
    {
        // Two holders with a stored and a current value each make four references.
        CTextHolder first, second;
        EXPECT_EQ(null->GetReferences(), before + 4);
        EXPECT_EQ(first.GetStoredValue().GetStringData(), null);
        EXPECT_EQ(second.GetCurrentValue().GetStringData(), null);
        first.SetValueFromText("Name");
        EXPECT_EQ(null->GetReferences(), before + 3);
        // The stored value takes over the new text and gives up its null as well; the two
        // references left belong to the second holder.
        first.ResetModifiedFlag();
        EXPECT_EQ(null->GetReferences(), before + 2);
    }
    EXPECT_EQ(null->GetReferences(), before);
}

// States keep numbers in as few bytes as they need: every value, around each byte's limit and at
// the ends of the range, comes back as it was put, read from any object's first place on.
TEST(OrmPropertyHolder, StatesGiveBackEveryWordFromItsPlace)
{
    // A byte carries seven bits of the number, so the length grows after 127, 16383, 2097151 and
    // 268435455. From 268435456 on a word takes five bytes.
    const uint32_t words[] = {0,       1,       127,       128,       255,        16383,      16384,
                              2097151, 2097152, 268435455, 268435456, 0x7FFFFFFE, 0x80000000, UINT32_MAX};
    Velkor::Orm::CPropertyStates states;
    std::vector<size_t> places;
    for (uint32_t word : words)
    {
        // Taken before the word is put, as this is where a reader has to start. The texts put in
        // between do not move the word place.
        places.push_back(states.GetWordPlace());
        states.PutWord(word);
        states.PutText(XString(std::to_string(word).c_str()));
    }
    EXPECT_EQ(states.GetWordPlace(), 1 + 1 + 1 + 2 + 2 + 2 + 3 + 3 + 4 + 4 + 5 + 5 + 5 + 5u);
    for (size_t first = 0; first < places.size(); ++first)
    {
        // A reader needs a word place and a text index. One text is put with each word, so the
        // text index equals the word's position in the array.
        Velkor::Orm::CPropertyStatesReader reader(states, places[first], first);
        for (size_t i = first; i < places.size(); ++i)
        {
            EXPECT_EQ(reader.TakeWord(), words[i]) << first << " " << i;
            EXPECT_EQ(S(reader.TakeText()), std::to_string(words[i]));
        }
    }
}

// A number's state tells a stored value that is the current one, or null, apart from one of its
// own, and a null current value: each pair comes back, stored and current, into any holder.
TEST(OrmPropertyHolder, NumberStatesGiveBackStoredAndCurrentValues)
{
    const int null = Velkor::kNullInteger;
    // Each pair is the stored value, then the current one.
    const std::pair<int, int> cases[] = {
        {null, null}, {null, 5},          {5, 5},        {5, null},     {5, 6},     {0, 0},
        {-1, -1},     {INT_MIN, INT_MAX}, {INT_MAX, -1}, {null, 16384}, {200, 200}, {7, INT_MIN},
    };
    Velkor::Orm::CPropertyStates states;
    for (const auto& c : cases)
    {
        CIntHolder holder;
        // The reset moves the first value into the stored place, and the second call then changes
        // only the current one.
        holder.SetCurrentValue(c.first);
        holder.ResetModifiedFlag();
        holder.SetCurrentValue(c.second);
        holder.SaveState(states);
    }
    // One reader serves all the pairs, so each restore must take exactly what its save put, or the
    // pairs after it come out wrong.
    Velkor::Orm::CPropertyStatesReader reader(states, 0, 0);
    for (const auto& c : cases)
    {
        CIntHolder holder;
        // A non-null value beforehand shows that the restore overwrites both places even when it
        // brings back null.
        holder.SetCurrentValue(99);
        holder.RestoreState(reader);
        EXPECT_EQ(holder.GetStoredValue(), c.first) << c.first << " " << c.second;
        EXPECT_EQ(holder.GetCurrentValue(), c.second) << c.first << " " << c.second;
        EXPECT_EQ(holder.IsModified(), c.first != c.second);
    }
}
