/*
 * Gives an area a rectangular extent: sizes are kept in a quarto, and the inline size setters
 * write through m_alterSize, while m_retrieveSize can lead readers to another quarto. Both
 * pointers start at the object's own m_size, so a plain rectangle reads back what it sets. The
 * overrides let the area code ask this shape for connection sides and offsets, hit tests and
 * drawing.
 */
#pragma once

#include "Diagram/Core/ObjectArea.h"
#include "Diagram/Core/SizeQuarto.h"

namespace Diagram
{
// An area whose shape is a rectangle around its position, sized by a quarto.
class CObjectRectangle : public CObjectArea
{
public:
    CObjectRectangle();
    ~CObjectRectangle() override;

    void SetPtrRetrieveSize(CSizeQuarto* size);
    // Null puts writes back on the own size, which keeps m_alterSize fit for the setters below, as
    // they dereference it unchecked.
    void SetPtrAlterSize(CSizeQuarto* size) { m_alterSize = size ? size : &m_size; }
    CSizeQuarto* GetPtrRetrieveSize() const { return m_retrieveSize; }
    CSizeQuarto* GetPtrAlterSize() const { return m_alterSize; }
    // Returns m_size itself, even while both pointers lead to another quarto.
    CSizeQuarto& GetOwnSize() { return m_size; }

    void SetSizeHub(long hub) { m_alterSize->SetHub(hub); }
    void SetSize(double width, double height) { m_alterSize->SetSize(width, height); }
    void SetSize(CSize const& size) { m_alterSize->SetSize(size.width, size.height); }
    void SetSize(double left, double top, double right, double bottom)
    {
        m_alterSize->SetSize(left, top, right, bottom);
    }
    void SetWidth(double width) { m_alterSize->SetWidth(width); }
    void SetHeight(double height) { m_alterSize->SetHeight(height); }
    void SetMinSize(double width, double height) { m_alterSize->SetMinSize(width, height); }
    void SetMinSize(CSize const& size) { m_alterSize->SetMinSize(size.width, size.height); }
    void SetMinWidth(double width) { m_alterSize->SetMinWidth(width); }
    void SetMinHeight(double height) { m_alterSize->SetMinHeight(height); }

    void SetRectangle(CRectangle const& r);
    void SetRectangle(double left, double top, double right, double bottom)
    {
        SetRectangle(CRectangle(left, top, right, bottom));
    }
    CRectangle GetRectangle() const;
    CRectangle GetRectangleAbsolute() const;

    void OnAfterInit() override;
    void OnDestroy() override;
    using CObjectArea::OnChangeSize;
    // dx and dy are references, so an override can hand a changed amount back to the caller.
    void OnChangeSize(double& dx, double& dy, unsigned int sides) override;
    bool OnBoundArea(CObjectArea* child, CPosition const& shift) override;
    // Grows the rectangle to hold c (in the parent's coordinates), and margin more around c where it
    // must grow; whether it grew.
    bool GrowToHold(CRectangle c, double margin);
    uint32_t OnGetConnectionPositionType(CPosition v) override;
    CPosition OnGetConnectionPositionOffset(uint32_t side, double t) override;
    double OnGetConnectionSortValue(uint32_t side, CPosition p) override;
    CPosition OnGetPositionCenter() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;
    CRectangle OnGetDrawRectangle() override;
    bool OnHitTest(CHitTestInfo* info) override;

private:
    CSizeQuarto m_size;
    // May lead elsewhere than m_alterSize; a value just set then need not show up in what
    // GetPtrRetrieveSize returns.
    CSizeQuarto* m_retrieveSize = &m_size;
    CSizeQuarto* m_alterSize = &m_size;
    bool m_sizeDetached = false;
};
} // namespace Diagram
