#include "vkCore/vkDataStructures/templateContainers/intervals/interval.h"
#include "vkCore/vkDataStructures/templateContainers/intervals/variantNull.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <set>

using namespace Velkor;
using namespace Velkor::DataStructures;

TEST(Interval, Intersections)
{
    struct
    {
        long a, b, c, d;
        bool touching;
        CInterval::TenmIntersectionType expected;
    } cases[] = {
        {1, 5, 5, 9, false, CInterval::IntersectionNone},     {1, 5, 5, 9, true, CInterval::IntersectionPartial},
        {1, 9, 3, 4, false, CInterval::IntersectionContains}, {3, 4, 1, 9, false, CInterval::IntersectionContains},
        {3, 4, 1, 9, true, CInterval::IntersectionContains},  {2, 2, 2, 2, false, CInterval::IntersectionSame},
        {1, 5, 3, 9, false, CInterval::IntersectionPartial},  {1, 2, 7, 9, true, CInterval::IntersectionNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CInterval(c.a, c.b).GetIntersection(CInterval(c.c, c.d), c.touching))
            << c.a << "," << c.b << " " << c.c << "," << c.d << " " << c.touching;
}

TEST(Interval, MergeOrderAndErrors)
{
    EXPECT_EQ(CInterval(1, 9), CInterval(1, 3) + CInterval(7, 9));
    EXPECT_TRUE(CInterval(1, 3) < CInterval(1, 4));
    EXPECT_TRUE(CInterval(2, 3) > CInterval(1, 9));
    EXPECT_NE(CInterval(1, 3), CInterval(1, 4));
    try
    {
        CInterval(5, 1);
        FAIL();
    }
    catch (const CException& e)
    {
        EXPECT_STREQ("Invalid interval from [5] > [1]", e.GetMessage().GetString());
    }
    // Containment counts as equivalent in the ordering.
    std::set<CInterval, compareOrderedAllignment> set{compareOrderedAllignment(false)};
    set.insert(CInterval(1, 9));
    EXPECT_FALSE(set.insert(CInterval(3, 4)).second);
    EXPECT_TRUE(set.insert(CInterval(10, 12)).second);
}

TEST(VariantNull, Tests)
{
    EXPECT_TRUE(IsVariantValueNull(vkVariantValue()));
    EXPECT_FALSE(IsVariantValueNull(vkVariantValue(false)));
    EXPECT_TRUE(IsOrContainsVariantValueNull(vkVariantValue(false)));
    EXPECT_TRUE(IsOrContainsVariantValueNull(vkVariantValue(0x7FFFFFFE)));
    EXPECT_TRUE(IsOrContainsVariantValueNull(vkVariantValue(0x7FFFFFFEl)));
    EXPECT_TRUE(IsOrContainsVariantValueNull(vkVariantValue(1.7976931348623157e308)));
    EXPECT_TRUE(IsOrContainsVariantValueNull(vkVariantValue(XString(XString::GetNullString()))));
    EXPECT_TRUE(IsOrContainsVariantValueNull(vkVariantValue(CTime())));
    EXPECT_FALSE(IsOrContainsVariantValueNull(vkVariantValue(XString(""))));
    EXPECT_FALSE(IsOrContainsVariantValueNull(vkVariantValue(3)));
    EXPECT_EQ(5, GetVariantValueType(vkVariantValue(XString("x"))));
    EXPECT_EQ(3, GetVariantValueType(vkVariantValue(4l)));
}
