#pragma once

// Guillotine packing of rectangle sizes into square bins: every bin is a tree of nodes, each
// filled node holding one rectangle at its corner and split into two free pieces.

#include <vector>

class BinPacker
{
public:
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int id = -1;
        int child[2] = {-1, -1};
        bool rotated = false;
        bool packed = false;
    };

    // rects: flat (width, height) pairs. packs: one list per bin of quadruples
    // (rectangle number, x, y, rotated 0 or 1), in the pre-order of the bin's tree.
    void Pack(const std::vector<int>& rects, std::vector<std::vector<int>>& packs, int packSize, bool allowRotation);
    void Clear();

    // The fit test; turns the rectangle for good when it fits only turned.
    bool Fits(Rect& rect, const Rect& space, bool allowRotation) const;

protected:
    void Fill(int pack, bool allowRotation);
    void Split(int pack, int rect);
    void AddPackToArray(int pack, std::vector<int>& array) const;
    bool PackIsValid(int pack) const;
    bool RectIsValid(int rect) const;

private:
    int m_nPackSize = 0;
    int m_nNumPacked = 0;
    std::vector<Rect> m_vecRects;
    std::vector<Rect> m_vecPacks;
    std::vector<int> m_vecRoots;
};
