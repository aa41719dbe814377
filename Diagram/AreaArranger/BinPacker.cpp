/*
 * Packs rectangle sizes into as few square bins as a greedy first fit finds, without backtracking.
 * Pack sorts the rectangles by falling surface, then opens one bin after another and has Fill load
 * it until nothing left fits. Fill places a rectangle at a node's corner and Split cuts the rest
 * into two free nodes, which Fill then treats the same way. Nodes refer to each other by index
 * into one shared, growing vector, and AddPackToArray finally walks each bin's tree to list what
 * it holds.
 */
#include "Diagram/AreaArranger/BinPacker.h"

#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>
#include <cstdint>

namespace
{
// An area: a 64-bit product, which a bin over 46,340 units a side needs.
int64_t Surface(int a, int b)
{
    return static_cast<int64_t>(a) * static_cast<int64_t>(b);
}
} // namespace

void BinPacker::Clear()
{
    m_nPackSize = 0;
    m_nNumPacked = 0;
    m_vecRects.clear();
    m_vecPacks.clear();
    m_vecRoots.clear();
}

void BinPacker::Pack(const std::vector<int>& rects, std::vector<std::vector<int>>& packs, int packSize,
                     bool allowRotation)
{
    if (!VK_CHECK(rects.size() % 2 == 0, "BinPacker::Pack even size list"))
    {
        packs.clear();
        return;
    }
    Clear();
    m_nPackSize = packSize;
    for (size_t i = 0; i < rects.size(); i += 2)
    {
        // With both sides within the bin size, any rectangle fits an empty bin unturned, so each
        // new bin takes at least one and the loop below ends.
        if (!VK_CHECK(rects[i] <= packSize && rects[i + 1] <= packSize, "BinPacker::Pack rectangle fits the bin"))
        {
            Clear();
            packs.clear();
            return;
        }
        Rect rect;
        rect.width = rects[i];
        rect.height = rects[i + 1];
        // The number of the size pair in the input, kept because the sort below reorders the list:
        // the pair at positions 4 and 5 is rectangle 2.
        rect.id = static_cast<int>(i / 2);
        m_vecRects.push_back(rect);
    }
    // Fill takes the first rectangle that fits, so this order makes it the largest one; equal
    // surfaces keep their input order, which makes the result repeatable.
    std::stable_sort(m_vecRects.begin(), m_vecRects.end(), [](const Rect& a, const Rect& b) {
        return Surface(a.width, a.height) > Surface(b.width, b.height);
    });
    while (m_nNumPacked < static_cast<int>(m_vecRects.size()))
    {
        const int before = m_nNumPacked;
        Rect root;
        root.width = packSize;
        root.height = packSize;
        m_vecPacks.push_back(root);
        m_vecRoots.push_back(static_cast<int>(m_vecPacks.size()) - 1);
        Fill(m_vecRoots.back(), allowRotation);
        if (m_nNumPacked == before)
            break; // nothing fits an empty bin: only after a failed size check
    }
    packs.resize(m_vecRoots.size());
    for (size_t k = 0; k < m_vecRoots.size(); ++k)
    {
        packs[k].clear();
        AddPackToArray(m_vecRoots[k], packs[k]);
    }
    VK_CHECK(m_nNumPacked == static_cast<int>(m_vecRects.size()), "BinPacker::Pack every rectangle packed");
}

bool BinPacker::Fits(Rect& rect, const Rect& space, bool allowRotation) const
{
    if (rect.width <= space.width && rect.height <= space.height)
        return true;
    if (allowRotation && rect.height <= space.width && rect.width <= space.height)
    {
        // The swap lasts, and the flag flips with it so that the output can tell the caller of the
        // turn.
        std::swap(rect.width, rect.height);
        rect.rotated = !rect.rotated;
        return true;
    }
    return false;
}

void BinPacker::Fill(int pack, bool allowRotation)
{
    // The second piece is filled in this loop, the first one by recursion.
    while (true)
    {
        if (!VK_CHECK(PackIsValid(pack), "BinPacker::Fill valid node"))
            return;
        int found = -1;
        for (size_t i = 0; i < m_vecRects.size(); ++i)
        {
            if (!m_vecRects[i].packed && Fits(m_vecRects[i], m_vecPacks[pack], allowRotation))
            {
                found = static_cast<int>(i);
                break;
            }
        }
        if (found < 0)
            return;
        ++m_nNumPacked;
        Split(pack, found);
        Fill(m_vecPacks[pack].child[0], allowRotation);
        pack = m_vecPacks[pack].child[1];
    }
}

void BinPacker::Split(int pack, int rect)
{
    if (!VK_CHECK(PackIsValid(pack), "BinPacker::Split valid node") ||
        !VK_CHECK(RectIsValid(rect), "BinPacker::Split valid rectangle"))
        return;
    // Copies, since the push_backs below may reallocate m_vecPacks.
    const Rect p = m_vecPacks[pack];
    const Rect r = m_vecRects[rect];

    Rect a, b, c, d;
    a.x = p.x;
    a.y = p.y + r.height;
    a.width = r.width;
    a.height = p.height - r.height;
    b.x = p.x + r.width;
    b.y = p.y;
    b.width = p.width - r.width;
    b.height = p.height;
    c.x = p.x + r.width;
    c.y = p.y;
    c.width = p.width - r.width;
    c.height = r.height;
    d.x = p.x;
    d.y = p.y + r.height;
    d.width = p.width;
    d.height = p.height - r.height;

    const int64_t areaA = Surface(p.height - r.height, r.width);
    const int64_t areaB = Surface(p.width - r.width, p.height);
    const int64_t areaC = Surface(p.width - r.width, r.height);
    const int64_t areaD = Surface(p.height - r.height, p.width);

    Rect first, second;
    // Two cuts are possible: a below and b beside at full height, or c beside and d below at full
    // width. The one with the largest single piece wins, and that piece is filled first. A 6 x 4
    // rectangle in a 10 x 10 node gives 36 and 40 against 16 and 60, so d comes first, then c.
    if (std::max(areaA, areaB) > std::max(areaC, areaD))
    {
        first = areaA > areaB ? a : b;
        second = areaA > areaB ? b : a;
    }
    else
    {
        first = areaC > areaD ? c : d;
        second = areaC > areaD ? d : c;
    }
    m_vecPacks.push_back(first);
    const int firstIndex = static_cast<int>(m_vecPacks.size()) - 1;
    m_vecPacks.push_back(second);
    const int secondIndex = static_cast<int>(m_vecPacks.size()) - 1;

    Rect& node = m_vecPacks[pack];
    // The node shrinks to its rectangle; an id other than -1 marks it as filled.
    node.width = r.width;
    node.height = r.height;
    node.id = r.id;
    node.rotated = r.rotated;
    node.child[0] = firstIndex;
    node.child[1] = secondIndex;
    m_vecRects[rect].packed = true;
}

void BinPacker::AddPackToArray(int pack, std::vector<int>& array) const
{
    if (!VK_CHECK(PackIsValid(pack), "BinPacker::AddPackToArray valid node"))
        return;
    // Pre-order without recursion: a bin can hold many rectangles.
    std::vector<int> pending(1, pack);
    while (!pending.empty())
    {
        const Rect& node = m_vecPacks[pending.back()];
        pending.pop_back();
        // A free piece that took no rectangle, so it has no children either.
        if (node.id == -1)
            continue;
        array.push_back(node.id);
        array.push_back(node.x);
        array.push_back(node.y);
        array.push_back(node.rotated ? 1 : 0);
        // Pushed first, so popped after the whole subtree of child 0.
        if (node.child[1] != -1)
            pending.push_back(node.child[1]);
        if (node.child[0] != -1)
            pending.push_back(node.child[0]);
    }
}

bool BinPacker::PackIsValid(int pack) const
{
    return pack >= 0 && pack < static_cast<int>(m_vecPacks.size());
}

bool BinPacker::RectIsValid(int rect) const
{
    return rect >= 0 && rect < static_cast<int>(m_vecRects.size());
}
