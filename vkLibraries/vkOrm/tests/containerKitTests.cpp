/*
 * Exercises the container holders and the adapters that reorder or convert values on their way
 * from a source to a target. The holders are filled with addresses of local variables, and lookups
 * are checked by address, so they must return the very object that was put in. The adapters are
 * chained: a row feeds an order transform, whose iterator feeds a value conversion. The
 * insert-order adapter works the other way round, pushing values into a target list, and is
 * checked against fixed cases and a random model.
 */
#include "ormTestSupport.h"
#include "vkCore/vkDataStructures/templateContainers/intervals/variantNull.h"

#include <algorithm>
#include <map>
#include <random>

using namespace Velkor::Containers;
using OrmTest::S;
using OrmTest::ThrownMessage;

TEST(OrmContainerKit, AddressKeyedAndMultiMaps)
{
    int a = 1, b = 2, c = 3;
    const char* key = "k";
    const std::string copy(key);
    MapHolder<int, WeakAllocator, const char*> byAddress;
    // The key is the pointer, not the text it points to. The copy holds the same "k" at another
    // address and is therefore not found.
    byAddress.Set(key, &a);
    EXPECT_EQ(&byAddress.GetByKey(key), &a);
    EXPECT_FALSE(byAddress.HasKey(copy.c_str()));
    // The spelling of typeid(int).name() differs between compilers, so the expected text is built
    // from it at run time.
    EXPECT_EQ(ThrownMessage([&] { byAddress.GetByKey(copy.c_str()); }),
              std::string("Error getting object [") + typeid(int).name() + "] from MapHolder");

    MultiMapHolder<XString, int> multi;
    multi.Insert("x", &a);
    multi.Insert("x", &b);
    multi.Insert("w", &c);
    // Of the two entries stored under "x", the one inserted first is returned.
    EXPECT_EQ(&multi.GetByKey("x"), &a);
    EXPECT_EQ(multi.GetCount(), 3u);
    EXPECT_THROW(multi.GetByKey("y"), Velkor::CException);

    ListHolder<int> weak;
    weak.Add(&a);
    EXPECT_EQ(&weak.GetByPosition(0), &a);
    EXPECT_EQ(ThrownMessage([&] { weak.GetByPosition(1); }),
              std::string("Error getting object [") + typeid(int).name() +
                  "] from position 1 because ListHodler have only 1 items.");
}

TEST(OrmContainerKit, OrderTransformValueConvertAndInsertOrder)
{
    CVectorIterable<const char*> dummy;
    struct CRow : IColumnableContainer<const char*>
    {
        std::vector<const char*> cells{"a", "b", "c"};
        const char* const& GetValue(size_t i) const override { return cells.at(i); }
        size_t GetCount() const override { return cells.size(); }
    } row;

    // Each entry names the input cell to show at that place, and -1 shows null. Over the cells a,
    // b, c the order {2, -1, 0} gives c, null, a. The size is that of the order, so place 3
    // raises.
    AlgorithmOrderTransform<const char*> transform({2, -1, 0});
    EXPECT_EQ(ThrownMessage([&] { transform.GetValue(0); }),
              "Missing input data, AlgorithmOrderTransform doesn't have entered input data.");
    transform.SetInput(&row);
    EXPECT_STREQ(transform.GetValue(0), "c");
    EXPECT_EQ(transform.GetValue(1), nullptr);
    EXPECT_STREQ(transform.GetValue(2), "a");
    EXPECT_THROW(transform.GetValue(3), Velkor::CException);
    // Cell 5 does not exist in a row of three. The error comes when the value is read, not when
    // the order or the input is set.
    AlgorithmOrderTransform<const char*> beyond({5});
    beyond.SetInput(&row);
    EXPECT_THROW(beyond.GetValue(0), Velkor::CException);

    // Converting: a NULL C text becomes the null string.
    std::unique_ptr<IIterator<const char*>> source(transform.CreateIterator());
    AlgorithmValueConvert<const char*, IIterator<const char*>, XString> converted(*source);
    std::vector<std::string> texts;
    std::unique_ptr<IIterator<XString>> it(converted.CreateIterator());
    for (; !it->IsEnd(); it->Next())
        texts.push_back(S(it->GetCurrent()));
    EXPECT_EQ(texts, (std::vector<std::string>{"c", "(NULL)", "a"}));

    // Entry n is the target position of the n-th value: -1 drops it, -2 keeps its own index n, and
    // values past the end of the order follow the highest position used. With {-2, -1, -2, 1}, v0
    // goes out at 0, v1 is dropped, v2 waits for position 2, and v3 fills position 1 and so
    // releases v2.
    struct
    {
        std::vector<int> order;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {"v0", "v1", "v2", "v3"}},
        {{-1, -1, 0, 1}, {"v2", "v3"}},
        {{-2, -1, -2, 1}, {"v0", "v3", "v2"}},
        {{1, 0}, {"v1", "v0", "v2", "v3"}},
    };
    for (const auto& c : cases)
    {
        OrmTest::CStringList target;
        AlgorithmInsertOrder<XString> adapter(target, c.order);
        for (const char* v : {"v0", "v1", "v2", "v3"})
            adapter.Insert(XString(v));
        EXPECT_EQ(OrmTest::Strings(target), c.expected);
    }

    // Random orders against a plain model of the rule: every value sits in a map by its position,
    // and the map passes on what is due after each arrival.
    std::mt19937 random(20261220);
    // The fixed seed repeats the same rounds on every run. Entries range from -2 to 7, and the
    // order may be shorter or longer than the values, each having 0 to 11 items.
    for (int round = 0; round < 500; ++round)
    {
        const int count = static_cast<int>(random() % 12);
        std::vector<int> order(random() % 12);
        for (int& entry : order)
            entry = static_cast<int>(random() % 10) - 2;
        std::vector<std::string> expected;
        std::map<long, std::string> pending;
        size_t next = 0, arrival = 0;
        OrmTest::CStringList target;
        AlgorithmInsertOrder<XString> adapter(target, order);
        for (int n = 0; n < count; ++n)
        {
            const std::string value = "v" + std::to_string(n);
            adapter.Insert(XString(value.c_str()));
            long position = static_cast<long>(arrival);
            if (static_cast<size_t>(n) < order.size())
            {
                if (order[n] == -1)
                    continue;
                position = order[n] == -2 ? n : order[n];
            }
            arrival = std::max(arrival, static_cast<size_t>(position) + 1);
            // A later value for the same position replaces one that is still waiting there.
            pending[position] = value;
            // Passes on everything that is due. A position already passed goes out at once and
            // sets next back: with next at 3, a value for position 1 leaves and next becomes 2.
            for (auto it = pending.begin(); it != pending.end() && it->first <= static_cast<long>(next);)
            {
                expected.push_back(it->second);
                next = it->first + 1;
                it = pending.erase(it);
            }
        }
        ASSERT_EQ(OrmTest::Strings(target), expected) << "round " << round;
        // Values behind a gap are held, not passed on. With the order {5} and a single value the
        // target stays empty and one value is pending.
        ASSERT_EQ(adapter.GetPendingCount(), pending.size()) << "round " << round;
    }

    EXPECT_TRUE(Velkor::Utility::ValueNull<XString>::GetNull().IsNull());
    EXPECT_EQ(Velkor::Utility::ValueNull<const char*>::GetNull(), nullptr);
    EXPECT_TRUE(Velkor::IsVariantValueNull(Velkor::Utility::ValueNull<Velkor::VariantValue>::GetNull()));
}
