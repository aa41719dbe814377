#pragma once

#include "Diagram/Core/Object.h"
#include "Diagram/Core/ObjectInterfaces.h"

namespace Diagram
{
// An object without a place of its own: its owner lays out its rectangle.
class CObjectSimple : public CObject, public IObjectHitTest
{
public:
    CObjectSimple() : IObjectHitTest(this) {}
    ~CObjectSimple() override = default;

    bool OnHitTest(CHitTestInfo* info) override;
    CRectangle GetRectangleAbsolute();

    // In the frame of the nearest positioned ancestor's position.
    CRectangle m_rectangle = CRectangle::None;
};
} // namespace Diagram
