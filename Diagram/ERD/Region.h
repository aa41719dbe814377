/*
 * Declares one container class for both modules and regions, told apart at run time by the diagram
 * type rather than by a subclass. Its behaviour is put together from interface bases for children,
 * moving, sizing, hovering and the context menu, while the overrides add the nesting rule, the
 * clean-up of relations and the drawing.
 */
#pragma once

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/Common.h"

#include <QColor>
#include <QString>

namespace Diagram
{
namespace ERD
{
// A box that contains other boxes: a module (type 2) or a region (type 3).
class CRegion : public CObjectRectangle,
                public IObjectChildren<CObjectArea>,
                public IObjectMove,
                public IObjectSize,
                public IObjectHover,
                public IObjectContextMenu,
                public TShowsCoordinates<CRegion>
{
public:
    explicit CRegion(long uid);
    ~CRegion() override;

    bool OnAcceptChild(CObject* child) override;
    void OnDelete() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    QColor GetQColor() const;

    QString m_name;
    CColor m_color = 0xE0E9FE;
};
} // namespace ERD
} // namespace Diagram
