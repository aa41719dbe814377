#include "vkCore/vkDataStructures/templateContainers/intervals/interval.h"

#include "vkCore/vkExceptions/exception.h"

#include <algorithm>

namespace Velkor
{
namespace DataStructures
{

CInterval::CInterval(long from, long to) : m_from(from), m_to(to)
{
    if (from > to)
        VK_THROW_EXCEPTION_MSG("Invalid interval from [%d] > [%d]", from, to);
}

CInterval::TenmIntersectionType CInterval::GetIntersection(const CInterval& other, bool touching) const
{
    const long from = m_from, to = m_to, otherFrom = other.m_from, otherTo = other.m_to;
    if (from == otherFrom && to == otherTo)
        return IntersectionSame;
    if (touching ? (otherTo < from || to < otherFrom) : (from >= otherTo || otherFrom >= to))
        return IntersectionNone;
    if ((otherFrom >= from && to >= otherTo) || (from >= otherFrom && otherTo >= to))
        return IntersectionContains;
    if (touching)
    {
        if ((from >= otherFrom && from <= otherTo) || (to >= otherFrom && to <= otherTo))
            return IntersectionPartial;
    }
    else if ((from > otherFrom && from < otherTo) || (to > otherFrom && to < otherTo))
        return IntersectionPartial;
    VK_THROW_EXCEPTION_MSG("unknown state");
}

CInterval CInterval::MergeIntervals(const CInterval& other) const
{
    return CInterval(std::min(m_from, other.m_from), std::max(m_to, other.m_to));
}

bool compareOrderedAllignment::operator()(const CInterval& first, const CInterval& second) const
{
    const CInterval::TenmIntersectionType type = first.GetIntersection(second, m_touching);
    if (type == CInterval::IntersectionSame || type == CInterval::IntersectionContains)
        return false;
    return first < second;
}

} // namespace DataStructures
} // namespace Velkor
