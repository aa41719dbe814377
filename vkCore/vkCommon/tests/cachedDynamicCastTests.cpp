// The cached cast gives what dynamic_cast gives, for every object, whatever was cast before.

#include "vkCore/vkCommon/cachedDynamicCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
struct Base
{
    virtual ~Base() = default;
};
struct Left : virtual Base
{
    int left = 1;
};
struct Right : virtual Base
{
    int right = 2;
};
struct Both : Left, Right
{
    int both = 3;
};
struct Other : Base
{
};
struct Late;
// Casts itself while its most derived part is not built yet, and again once built.
struct Early : virtual Base
{
    Early();
    Late* seenInConstruction = reinterpret_cast<Late*>(1);
};
struct Late : Early
{
};
Early::Early() : seenInConstruction(Velkor::CachedDynamicCast<Late>(static_cast<Base*>(this))) {}

template <class T>
bool Agrees(Base* object)
{
    return Velkor::CachedDynamicCast<T>(object) == dynamic_cast<T*>(object) &&
           Velkor::CachedDynamicCast<const T>(static_cast<const Base*>(object)) ==
               dynamic_cast<const T*>(static_cast<const Base*>(object));
}

bool AgreesForAll(const std::vector<std::unique_ptr<Base>>& objects)
{
    bool all = true;
    for (const auto& object : objects)
    {
        all = all && Agrees<Left>(object.get()) && Agrees<Right>(object.get()) && Agrees<Both>(object.get()) &&
              Agrees<Other>(object.get()) && Agrees<Late>(object.get()) && Agrees<Base>(object.get());
        // From a side subobject too: a cross cast.
        if (Left* left = dynamic_cast<Left*>(object.get()))
            all = all && Velkor::CachedDynamicCast<Right>(left) == dynamic_cast<Right*>(left);
        // Up to a base through a virtual base and to the own type: the plain conversions.
        if (Both* both = dynamic_cast<Both*>(object.get()))
            all = all && Velkor::CachedDynamicCast<Left>(both) == dynamic_cast<Left*>(both) &&
                  Velkor::CachedDynamicCast<Right>(both) == dynamic_cast<Right*>(both) &&
                  Velkor::CachedDynamicCast<Base>(both) == dynamic_cast<Base*>(both) &&
                  Velkor::CachedDynamicCast<const Both>(static_cast<const Both*>(both)) == both &&
                  // To void: the most derived object, not the side subobject cast from.
                  Velkor::CachedDynamicCast<void>(static_cast<Right*>(both)) == static_cast<void*>(both) &&
                  Velkor::CachedDynamicCast<const void>(static_cast<const Right*>(both)) ==
                      static_cast<const void*>(both);
    }
    return all;
}
} // namespace

TEST(CachedDynamicCast, GivesWhatDynamicCastGives)
{
    std::vector<std::unique_ptr<Base>> objects;
    for (int round = 0; round < 3; ++round)
    {
        objects.emplace_back(new Both());
        objects.emplace_back(new Left());
        objects.emplace_back(new Right());
        objects.emplace_back(new Other());
        objects.emplace_back(new Late());
    }
    EXPECT_TRUE(AgreesForAll(objects));
    EXPECT_EQ(nullptr, Velkor::CachedDynamicCast<Left>(static_cast<Base*>(nullptr)));
    // Another thread keeps distances of its own and finds the same.
    bool other = false;
    std::thread([&] { other = AgreesForAll(objects); }).join();
    EXPECT_TRUE(other);
}

TEST(CachedDynamicCast, AnObjectUnderConstructionIsNotYetItsMostDerivedType)
{
    // First a built one, so its table's distance is known; then one under way.
    Late built;
    ASSERT_EQ(&built, Velkor::CachedDynamicCast<Late>(static_cast<Base*>(&built)));
    Late second;
    EXPECT_EQ(nullptr, second.seenInConstruction);
    EXPECT_EQ(&second, Velkor::CachedDynamicCast<Late>(static_cast<Base*>(&second)));
}
