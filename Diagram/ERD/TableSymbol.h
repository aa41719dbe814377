#pragma once

#include "Diagram/Core/Geometry.h"

namespace Diagram
{
class CManagerDraw;

namespace ERD
{
// A mark in the header of an entity box, drawn with its cell's top-left corner at the
// renderer's origin.
class CTableSymbol
{
public:
    virtual ~CTableSymbol() = default;

    void Draw(CManagerDraw* renderer) { OnDraw(renderer); }
    virtual void OnDraw(CManagerDraw* renderer) = 0;

    CSize m_size;
};

// An unfilled square.
class CTableSymbolKernel : public CTableSymbol
{
public:
    CTableSymbolKernel() { m_size.SetSize(16, 16); }
    void OnDraw(CManagerDraw* renderer) override;
};

// An unfilled diamond.
class CTableSymbolAssociative : public CTableSymbol
{
public:
    CTableSymbolAssociative() { m_size.SetSize(16, 16); }
    void OnDraw(CManagerDraw* renderer) override;
};
} // namespace ERD
} // namespace Diagram
