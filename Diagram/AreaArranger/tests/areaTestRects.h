#pragma once

#include "Diagram/AreaArranger/AreaArranger.h"

// Rectangles and margins for the arranger's tests.
namespace AreaTest
{
// The order margins are written in: top, left, bottom, right.
inline QRectEx Tlbr(int top, int left, int bottom, int right)
{
    return QRectEx{top, left, bottom, right};
}

inline QRectEx Ltrb(int left, int top, int right, int bottom)
{
    return Tlbr(top, left, bottom, right);
}

inline QRectEx AllSides(int m)
{
    return Tlbr(m, m, m, m);
}
} // namespace AreaTest
