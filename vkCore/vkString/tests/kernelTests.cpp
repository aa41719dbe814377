/*
 * Checks the core of the string type: reference-counted blocks that copies share until one is
 * written, the nil and null blocks, growth, comparison, erasing and use from several threads.
 * Tests compare block pointers, counts and capacities as well as texts, because a wrong share or
 * an extra copy can still read correctly. Stored lengths and capacities include the terminating
 * NUL, while GetLength leaves it out. Some tests set a block's count or length by hand to reach
 * states that ordinary calls don't produce.
 */
#include "vkCore/vkString/vkString.h"

#include "randDraws.h"
#include "testHook.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using String::CNilStringData;
using String::CStringData;

namespace
{
// The count includes s itself, so 1 means that no other string holds the block.
long Refs(const XString& s)
{
    return s.GetStringData()->m_references;
}
using VkTest::S;
} // namespace

TEST(StringKernel, DefaultIsEmptyOnNilBlockAndNotNull)
{
    XString s;
    // The one stored character is the NUL.
    EXPECT_EQ(1u, s.GetDataLength());
    EXPECT_EQ(0u, s.GetLength());
    EXPECT_STREQ("", s.GetString());
    EXPECT_EQ(CNilStringData::GetNilString(), s.GetStringData());
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.IsNullOrEmpty());
    EXPECT_FALSE(s.IsNull());
    // Emptying returns to the nil block.
    XString t("abc");
    t.Empty();
    EXPECT_EQ(CNilStringData::GetNilString(), t.GetStringData());
}

TEST(StringKernel, NilBlockReadsAsEmptyOfEitherWidth)
{
    CStringData* nil = CNilStringData::GetNilString();
    EXPECT_EQ(1, nil->m_length);
    EXPECT_EQ(1, nil->m_capacity);
    // The count is at least 2 before this test makes a string, so a holder of the nil block does
    // not look like its sole owner.
    EXPECT_GE(nil->m_references, 2);
    String::CStringHolderW wide;
    EXPECT_EQ(nil, wide.GetStringData());
    // The shared terminator must be wide enough for wchar_t, or wcslen would run past it.
    EXPECT_EQ(0u, std::wcslen(wide.GetString()));
}

TEST(StringKernel, NullStringFromNullPointerAndFromText)
{
    // The length 5 is ignored when the pointer is null.
    XString fromPointer(static_cast<const char*>(nullptr), 5);
    XString assigned("x");
    assigned = static_cast<const char*>(nullptr);
    XString fromText("(NULL)");
    XString viaSetNull("y");
    viaSetNull.SetNull();
    for (const XString* s : {&fromPointer, &assigned, &fromText, &viaSetNull})
    {
        EXPECT_TRUE(s->IsNull());
        EXPECT_TRUE(s->IsNullOrEmpty());
        EXPECT_STREQ("(NULL)", s->GetString());
        // The null string has real text, so its length is 6 and not 0; a length test alone does
        // not detect it.
        EXPECT_EQ(6u, s->GetLength());
    }
    // The kernel's null strings share the one null block (capacity 64, length 7).
    const String::CNullString& null = XString::GetNullString();
    EXPECT_EQ(null.GetStringData(), fromPointer.GetStringData());
    EXPECT_EQ(null.GetStringData(), assigned.GetStringData());
    EXPECT_EQ(64u, null.GetCapacity());
    EXPECT_EQ(7u, null.GetDataLength());
    // Text that spells "(NULL)" counts as null by its content, but it lives in a block of its own.
    EXPECT_NE(null.GetStringData(), fromText.GetStringData());
    EXPECT_FALSE(XString("(NULL").IsNull());
    EXPECT_FALSE(XString("(NULL)x").IsNull());
}

TEST(StringKernel, NullStringIsOrdinaryTextOtherwise)
{
    XString s(static_cast<const char*>(nullptr));
    // The append has to leave the shared null block first, or every null string would change.
    s += 'x';
    EXPECT_STREQ("(NULL)x", s.GetString());
    EXPECT_FALSE(s.IsNull());
    EXPECT_TRUE(XString::GetNullString().IsNull()); // the null string itself is untouched
    EXPECT_EQ("(NULL)a", XString::GetNullString() + "a");
}

TEST(StringKernel, CopiesShareUntilWritten)
{
    XString a("hello");
    XString b = a;
    EXPECT_EQ(a.GetStringData(), b.GetStringData());
    EXPECT_EQ(2, Refs(a));
    // Writing moves b to a new block and gives up its share of the old one, so a's count falls
    // back to 1.
    b += "!";
    EXPECT_STREQ("hello", a.GetString());
    EXPECT_STREQ("hello!", b.GetString());
    EXPECT_NE(a.GetStringData(), b.GetStringData());
    EXPECT_GE(b.GetCapacity(), 64u);
    EXPECT_EQ(1, Refs(a));

    XString c;
    c = a;
    EXPECT_EQ(2, Refs(a));
    // Assigning a C text also drops the share taken one step earlier and leaves a's block alone.
    c = "other";
    EXPECT_EQ(1, Refs(a));
    EXPECT_STREQ("hello", a.GetString());
}

TEST(StringKernel, MoveLeavesSourceOnNilBlock)
{
    XString a("text");
    CStringData* block = a.GetStringData();
    XString b(std::move(a));
    EXPECT_EQ(block, b.GetStringData());
    EXPECT_EQ(CNilStringData::GetNilString(), a.GetStringData());
    EXPECT_STREQ("", a.GetString());
    // The move hands over the reference without adding one.
    EXPECT_EQ(1, Refs(b));
}

TEST(StringKernel, ConstructorsAndBlockSizes)
{
    XString empty("");
    // An empty C text gets a block of its own, while a repeat count of 0 stays on the nil block.
    EXPECT_NE(CNilStringData::GetNilString(), empty.GetStringData());
    EXPECT_EQ(64u, empty.GetCapacity());
    EXPECT_EQ(CNilStringData::GetNilString(), XString('x', 0).GetStringData());
    XString repeated('-', 5);
    EXPECT_STREQ("-----", repeated.GetString());
    XString longText(std::string(100, 'a').c_str());
    // Above the 64-character minimum a new block takes just what is needed: 100 characters and the
    // NUL.
    EXPECT_EQ(101u, longText.GetCapacity());
    XString part("abcdef", 3);
    EXPECT_STREQ("abc", part.GetString());

    // Adoption of a fresh block (count 0).
    CStringData* data = CStringData::Allocate(1, 10);
    // Four bytes are copied so that the NUL comes along, and m_length counts it too.
    std::memcpy(data->GetData(), "xyz", 4);
    data->m_length = 4;
    XString adopted(data);
    // The constructor takes the count from 0 to 1, so the string now owns the block and the test
    // must not free it.
    EXPECT_EQ(1, Refs(adopted));
    EXPECT_STREQ("xyz", adopted.GetString());
}

TEST(StringKernel, SelfAppendDoublesText)
{
    XString s("ab");
    // Source and target are the same block, so the length to copy must be fixed before the text
    // grows.
    s += s;
    EXPECT_STREQ("abab", s.GetString());
    XString shared = s;
    // Here the source is a second owner of the block; s has to move to a new one and leave shared
    // unchanged.
    s += shared;
    EXPECT_STREQ("abababab", s.GetString());
    EXPECT_STREQ("abab", shared.GetString());
    // Appending a part of the string's own text, with a reallocation on the way.
    XString big(std::string(64 - 1, 'q').c_str()); // capacity 64, full
    // The source points into the block being replaced, so the old text must stay readable until
    // the ten characters are copied: 63 + 10 = 73.
    big.Append(big.GetString() + 1, 10);
    EXPECT_EQ(73u, big.GetLength());
    EXPECT_EQ(std::string(73, 'q'), S(big));
}

TEST(StringKernel, GrowthPolicy)
{
    XString s("abc");
    EXPECT_EQ(64u, s.GetCapacity());
    CStringData* block = s.GetStringData();
    // 3 + 60 characters and the NUL fill the 64 places exactly, so the block stays. One more
    // character needs 65 and doubles it.
    s += std::string(60, 'x').c_str();
    EXPECT_EQ(63u, s.GetLength());
    EXPECT_EQ(64u, s.GetCapacity());
    EXPECT_EQ(block, s.GetStringData());
    s += 'y';
    EXPECT_EQ(128u, s.GetCapacity());

    // One character at a time from the empty text.
    XString grow;
    std::vector<size_t> capacities;
    for (int i = 0; i < 5000; ++i)
    {
        grow += 'z';
        if (capacities.empty() || capacities.back() != grow.GetCapacity())
            capacities.push_back(grow.GetCapacity());
    }
    // Blocks double up to 2048 and then grow by 1024; 5000 characters and the NUL fit in 5120.
    EXPECT_EQ((std::vector<size_t>{64, 128, 256, 512, 1024, 2048, 3072, 4096, 5120}), capacities);

    // No operation shrinks a block.
    grow.Assign("a", 1);
    EXPECT_EQ(5120u, grow.GetCapacity());
    // A request beyond the doubled size takes exactly what is needed.
    XString jump("a");
    jump.GetBuffer(1000);
    // 1000 characters and the NUL exceed the doubled 128.
    EXPECT_EQ(1001u, jump.GetCapacity());
}

TEST(StringKernel, EmbeddedNulKeptByCopiesStopsComparisons)
{
    XString s("a\0b", 3);
    EXPECT_EQ(3u, s.GetLength());
    XString t = s + "c";
    EXPECT_EQ(std::string("a\0bc", 4), S(t));
    XString u = s + s;
    EXPECT_EQ(std::string("a\0ba\0b", 6), S(u));
    XString v("x");
    v += s;
    EXPECT_EQ(std::string("xa\0b", 4), S(v));
    // Copying and appending go by the stored length, but comparison ends at the first NUL, so
    // "a\0b" equals both "a" and "a\0c".
    EXPECT_TRUE(s == "a");
    EXPECT_TRUE(s == XString("a\0c", 3));
    EXPECT_FALSE(s < XString("a"));
    // The null test stops at the NUL as well.
    EXPECT_TRUE(XString("(NULL)\0tail", 11).IsNull());
    EXPECT_EQ(std::string("ab\0c", 4), S(XString("ab") + XString("\0c", 2)));
    EXPECT_EQ("pre-a", "pre-" + s);
}

TEST(StringKernel, OrderingIsSignedBytes)
{
    const XString accented("\xC3\xA9");
    // As a signed char, 0xC3 is -61, which sorts before "0" (48) and "A" (65).
    EXPECT_TRUE(accented < XString("A"));
    EXPECT_TRUE(accented < "0");
    EXPECT_FALSE(XString("A") < accented);
    EXPECT_TRUE(XString("ab") < XString("abc"));
    EXPECT_TRUE(XString("") < XString("a"));
    EXPECT_TRUE(XString("a") == XString("a"));
    EXPECT_TRUE(XString("a") != "b");
    EXPECT_TRUE("b" > XString("a"));
    EXPECT_TRUE(XString("a") <= "a");
    EXPECT_TRUE(XString("b") >= XString("a"));
    // A null pointer sorts before the empty text.
    EXPECT_LT(String::CompareSignedText(nullptr, ""), 0);
    EXPECT_GT(String::CompareSignedText("", nullptr), 0);

    // The second "b" is a duplicate key and is dropped, leaving four entries.
    std::setEx<XString> set{XString("b"), XString("\xC3\xA9"), XString("B"), XString("a"), XString("b")};
    std::vector<std::string> order;
    for (const XString& s : set)
        order.push_back(s.GetString());
    EXPECT_EQ((std::vector<std::string>{"\xC3\xA9", "B", "a", "b"}), order);
}

TEST(StringKernel, TraitCompare)
{
    typedef String::string_trait<char> T;
    struct Case
    {
        const char* a;
        const char* b;
        bool caseSensitive;
        size_t max;
        int expected;
    };
    const char* same = "same";
    // Results are exactly -1, 0 or 1. The limit max decides "abc" against "abd": 0 compares
    // nothing, 2 stops before the difference, and 3 reaches it.
    const Case cases[] = {
        {same, same, true, size_t(-1), 0},
        {nullptr, "a", true, size_t(-1), -1},
        {"a", nullptr, true, size_t(-1), 1},
        {"abc", "abd", true, 0, 0},
        {"abc", "abd", true, 2, 0},
        {"abc", "abd", true, 3, -1},
        {"ABC", "abc", true, size_t(-1), -1},
        {"ABC", "abc", false, size_t(-1), 0},
        {"abc", "ab", true, size_t(-1), 1},
        {"\xC3", "a", true, size_t(-1), -1},
        {"Hello", "hELLo world", false, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, T::Compare(c.a, c.b, c.caseSensitive, c.max))
            << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

TEST(StringKernel, ConcatenationOperators)
{
    XString a("ab");
    EXPECT_EQ("abcd", a + "cd");
    // Adding a null pointer adds nothing, although assigning one makes the null string.
    EXPECT_EQ("ab", a + static_cast<const char*>(nullptr));
    EXPECT_EQ("cdab", "cd" + a);
    EXPECT_EQ("abab", a + a);
    EXPECT_EQ("ab!", a + '!');
    EXPECT_GE((a + "c").GetCapacity(), 64u);
    // The casts pick the operator of the base holder instead of the one for XString.
    String::CStringHolderA h =
        static_cast<const String::CStringHolderA&>(a) + static_cast<const String::CStringHolderA&>(a);
    EXPECT_STREQ("abab", h.GetString());
    // Joining two empty strings allocates no block.
    EXPECT_EQ(CNilStringData::GetNilString(), (XString() + XString()).GetStringData());
}

TEST(StringKernel, UnshareableBlocksAreCopied)
{
    XString owner("locked");
    CStringData* block = owner.GetStringData();
    block->m_references = -1; // marked: must not be shared
    XString copy(owner);
    EXPECT_NE(block, copy.GetStringData());
    // The copy constructor takes six characters and the NUL, with no room to grow; assignment
    // below uses the 64-character minimum instead.
    EXPECT_EQ(7u, copy.GetCapacity()); // capacity equal to the source's length
    EXPECT_STREQ("locked", copy.GetString());

    XString assigned;
    assigned = owner;
    EXPECT_NE(block, assigned.GetStringData());
    EXPECT_EQ(64u, assigned.GetCapacity());

    // Its owner writes in place, and Empty cuts it in place.
    owner += "!";
    EXPECT_EQ(block, owner.GetStringData());
    owner.Empty();
    EXPECT_EQ(block, owner.GetStringData());
    EXPECT_STREQ("", owner.GetString());
    // Neither writing nor emptying clears the mark.
    EXPECT_EQ(-1, block->m_references);
}

TEST(StringKernel, FailedChecksGoThroughTheHookAndChangeNothing)
{
    // While the scope lives, each failed check is recorded by name, and the list at the end must
    // hold exactly those calls in order.
    CRecordingHookScope hook;
    XString s("abc");
    s.SetLength(64); // capacity 64 cannot hold 64 characters and the NUL
    EXPECT_STREQ("abc", s.GetString());
    EXPECT_EQ(3u, s.GetLength());

    CStringData* data = CStringData::Allocate(1, 4);
    data->m_references = -1;
    // A count of -1 marks a block that can't be shared, so the check fails and the count stays.
    data->AddRef();
    EXPECT_EQ(-1, data->m_references);
    data->m_references = 0;
    data->Release(); // count already zero: not freed
    EXPECT_EQ(0, data->m_references);
    // The refused Release did not free the block, so the test does it.
    String::CStringMemoryManagerImpl::Free(data);

    // This call is in range and adds no entry; the next starts at 4, beyond the three characters,
    // and does.
    EXPECT_EQ(0, s.CompareSubstring(1, "bc", true));
    s.CompareSubstring(4, "x", true);
    EXPECT_EQ((std::vector<std::string>{"SetLength", "AddRef", "Release", "CompareSubstring"}),
              CRecordingHookScope::Calls());
}

TEST(StringKernel, SetLengthMeasuresAndWritesNul)
{
    XString s("abcdef");
    char* buffer = s.GetBuffer(10);
    // Ten bytes are written without a NUL, so SetLength must follow to end the text and record its
    // length.
    std::memcpy(buffer, "0123456789", 10);
    s.SetLength(10);
    EXPECT_STREQ("0123456789", s.GetString());
    buffer = s.GetBuffer(10);
    buffer[4] = 0;
    // size_t(-1) asks for the length to be measured, which finds the NUL just placed at index 4.
    s.SetLength(size_t(-1));
    EXPECT_EQ(4u, s.GetLength());
    // A shared block is never written by SetLength.
    XString a("hello");
    XString b = a;
    b.SetLength(2);
    EXPECT_STREQ("hello", a.GetString());
    EXPECT_STREQ("he", b.GetString());
}

TEST(StringKernel, WideHolder)
{
    String::CStringHolderW w;
    wchar_t* buffer = w.GetBuffer(3);
    std::wcscpy(buffer, L"\u00e9ab");
    w.SetLength(size_t(-1));
    EXPECT_EQ(3u, w.GetLength());
    // Capacity counts characters and not bytes, so the minimum is 64 for wide text too.
    EXPECT_EQ(64u, w.GetCapacity());
    w.Append(L"cd", 2);
    EXPECT_STREQ(L"\u00e9abcd", w.GetString());
    String::CStringHolderW copy(w);
    EXPECT_EQ(w.GetStringData(), copy.GetStringData());
    // The source text lies in a block shared with w, so the append has to move away from it and
    // still read it.
    copy.Append(copy.GetString(), copy.GetLength());
    EXPECT_STREQ(L"\u00e9abcd\u00e9abcd", copy.GetString());
    EXPECT_STREQ(L"\u00e9abcd", w.GetString());
    String::CStringBuffer<String::string_trait<wchar_t>> wideBuffer(w);
    EXPECT_EQ(w.GetStringData(), wideBuffer.GetStringData());
}

TEST(StringKernel, SafeStringErasesOnlyAsLastOwner)
{
    // The erase draws one rand() value per capacity unit; observe the draws.
    auto drawsDuring = [](auto action) { return RandDrawsDuring(action); };
    XString survivor;
    // As the only owner, the string erases all 64 places of its block, not just the six letters.
    EXPECT_EQ(64, drawsDuring([&] { String::CSafeString last("secret"); }));
    // survivor still holds the block when shared is destroyed, so erasing it would ruin a live
    // string.
    EXPECT_EQ(0, drawsDuring([&] {
                  String::CSafeString shared("secret");
                  survivor = shared;
              }));
    EXPECT_STREQ("secret", survivor.GetString());
    // The nil block is common to all empty strings and must not be erased.
    EXPECT_EQ(0, drawsDuring([&] { String::CSafeString onNil; }));

    CStringData* data = CStringData::Allocate(1, 8);
    std::memset(data->GetData(), 'a', 8);
    data->m_references = 1;
    String::SafeEraseLogic::Erase(data, 1);
    unsigned char* bytes = static_cast<unsigned char*>(data->GetData());
    int unchanged = 0;
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_LT(bytes[i], 255);
        unchanged += bytes[i] == 'a';
    }
    // A random byte may happen to be 'a' again, so some matches are allowed; only eight unchanged
    // bytes fail.
    EXPECT_LT(unchanged, 8);
    String::CStringMemoryManagerImpl::Free(data);

    {
        String::CStringBuffer<String::string_trait<char>, String::SafeEraseLogic> buffer(survivor);
        String::CStringBuffer<String::string_trait<char>> plain(survivor);
        // survivor and both buffers hold one block. When the scope ends survivor still owns it, so
        // the erasing buffer must leave the text alone.
        EXPECT_EQ(3, survivor.GetStringData()->m_references);
    }
    EXPECT_STREQ("secret", survivor.GetString());
}

TEST(StringKernel, MixinsPointAtTheirOwnString)
{
    XString a("abc");
    XString b(a);
    // Each string formats itself, not the string it was copied from.
    b.Format("%d", 7);
    EXPECT_STREQ("abc", a.GetString());
    EXPECT_STREQ("7", b.GetString());
    XString c;
    // c shares b's block after this line, so the append has to detach it first.
    c = b;
    c.AppendFormat("%d", 8);
    EXPECT_STREQ("7", b.GetString());
    EXPECT_STREQ("78", c.GetString());

    // The parts keep no pointer of their own, so a string is its block's pointer and the table
    // of its type; strings moved by a growing vector still work on themselves.
    static_assert(sizeof(XString) == 2 * sizeof(void*), "a string holds its block pointer only");
    std::vector<XString> texts;
    for (int i = 0; i < 100; ++i)
        texts.emplace_back(XString::FromInt(i));
    for (int i = 0; i < 100; ++i)
    {
        // "12" becomes "21", and AsInt then reads 21 from the string being appended to, which
        // gives "21-21".
        texts[i].MakeReverse();
        texts[i].AppendFormat("-%d", texts[i].AsInt());
    }
    EXPECT_STREQ("21-21", texts[12].GetString());
    EXPECT_STREQ("99-99", texts[99].GetString());
    EXPECT_STREQ("0-0", texts[0].GetString());
}

TEST(StringKernel, ThreadsShareBlocks)
{
    const XString shared("shared text");
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                // Each round takes two shares of one block and then detaches one, so all four
                // threads change the same count at once.
                XString copy = shared;
                XString another(copy);
                another += "x";
                if (copy != "shared text" || another != "shared textx")
                    ++mismatches;
            }
        });
    // All threads must have ended before the count is read.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(0, mismatches.load());
    // A lost increment or decrement would leave a count other than 1.
    EXPECT_EQ(1, Refs(shared));
}

TEST(StringKernel, ContainersAndHash)
{
    vkListString list{XString("b"), XString("a")};
    list.push_back("c");
    EXPECT_EQ(3u, list.size());
    String::mapString map;
    map[XString("z")] = "1";
    map[XString("\xC3\xA9")] = "2";
    // The key that begins with 0xC3 is negative as a signed byte and comes before "z".
    EXPECT_STREQ("\xC3\xA9", map.begin()->first.GetString());
    std::mapEx<XString, int> counts;
    // The missing key is inserted with the value 0 before 2 is added.
    counts["k"] += 2;
    EXPECT_EQ(2, counts[XString("k")]);
    std::setEx<long> numbers{3, 1, 2};
    EXPECT_EQ(1, *numbers.begin());
    // The hash stops at the first NUL as equality does; keys that compare equal must have equal
    // hashes in unordered containers.
    EXPECT_EQ(std::hash<XString>()(XString("a\0b", 3)), std::hash<XString>()(XString("a")));
}
