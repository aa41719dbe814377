#pragma once

// A range of signed integers between two bounds, how two ranges overlap, their hull and orders.

namespace Velkor
{
namespace DataStructures
{

class CInterval
{
public:
    enum TenmIntersectionType
    {
        IntersectionSame = 0,
        IntersectionNone = 1,
        IntersectionPartial = 2,
        IntersectionContains = 3,
    };

    CInterval(long from, long to);

    long GetFrom() const { return m_from; }
    long GetTo() const { return m_to; }

    TenmIntersectionType GetIntersection(const CInterval& other, bool touching) const;
    CInterval MergeIntervals(const CInterval& other) const;
    CInterval operator+(const CInterval& other) const { return MergeIntervals(other); }

    bool operator==(const CInterval& other) const { return m_from == other.m_from && m_to == other.m_to; }
    bool operator!=(const CInterval& other) const { return !(*this == other); }
    bool operator<(const CInterval& other) const
    {
        return m_from < other.m_from || (m_from == other.m_from && m_to < other.m_to);
    }
    bool operator>(const CInterval& other) const { return other < *this; }

private:
    long m_from;
    long m_to;
};

// Orders intervals; two that are the same or contain one another count as equivalent.
struct compareOrderedAllignment
{
    explicit compareOrderedAllignment(bool touching = false) : m_touching(touching) {}
    bool operator()(const CInterval& first, const CInterval& second) const;

    bool m_touching;
};

} // namespace DataStructures
} // namespace Velkor
