#pragma once

#include "Diagram/Core/Geometry.h"

#include <cstdint>

namespace Diagram
{
// A size given by four extents around an anchor, with a hub that says where the anchor sits
// and a minimum width and height.
class CSizeQuarto : public CSizeBase
{
public:
    enum : long
    {
        HubFree = 0x01,
        HubLeft = 0x02,
        HubCenterX = 0x04,
        HubRight = 0x08,
        HubTop = 0x10,
        HubCenterY = 0x20,
        HubBottom = 0x40,
    };

    CSizeQuarto() = default;
    CSizeQuarto(CSizeQuarto const& other);
    // Copies the values; keeps this quarto's targets and suspension and notifies them on change.
    CSizeQuarto& operator=(CSizeQuarto const& other);
    ~CSizeQuarto() = default;

    long GetHub() const { return m_hub; }
    double GetSizeLeft() const { return m_left; }
    double GetSizeTop() const { return m_top; }
    double GetSizeRight() const { return m_right; }
    double GetSizeBottom() const { return m_bottom; }
    double GetWidth() const { return m_left + m_right; }
    double GetHeight() const { return m_top + m_bottom; }
    double GetMinWidth() const { return m_minWidth; }
    double GetMinHeight() const { return m_minHeight; }
    CSize GetSize() const { return CSize(GetWidth(), GetHeight()); }

    void SetHub(long hub);
    void UpdateSizeByHub();
    void SetWidth(double width);
    void SetHeight(double height);
    void SetMinWidth(double minimum);
    void SetMinHeight(double minimum);
    void SetMinSize(double width, double height);
    void SetSize(double width, double height);
    void SetSize(double left, double top, double right, double bottom);
    void SetSizeLeft(double value);
    void SetSizeTop(double value);
    void SetSizeRight(double value);
    void SetSizeBottom(double value);
    double ChangeSizeLeft(double delta);
    double ChangeSizeRight(double delta);
    double ChangeSizeTop(double delta);
    double ChangeSizeBottom(double delta);
    void EnableNotify(bool enable);
    // Whether the extents are other than these.
    bool ExtentsDiffer(double l, double t, double r, double b) const
    {
        return m_left != l || m_top != t || m_right != r || m_bottom != b;
    }

private:
    long m_hub = HubFree;
    double m_left = 0;
    double m_top = 0;
    double m_right = 0;
    double m_bottom = 0;
    double m_minWidth = 20.0;
    double m_minHeight = 20.0;
    int64_t m_suspended = 0;
    double m_saved[4] = {0, 0, 0, 0};
};
} // namespace Diagram
