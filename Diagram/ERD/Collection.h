/*
 * Declares a collection's box, combining moving, hovering, a context menu and highlighting through
 * its base classes, with the drawing and size upkeep done in its own overrides.
 */
#pragma once

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/CoreManagers/ManagerEditorToolCreateObject.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/Common.h"

#include <QColor>
#include <QString>

namespace Diagram
{
namespace ERD
{
// The rounded box of a document collection, always sized to its bold name.
class CCollection : public CObjectRectangle,
                    public IObjectMove,
                    public IObjectHover,
                    public IObjectContextMenu,
                    public CManagerEditorToolCreateObject::IObjectHighlight,
                    public TBackgroundQColor<CCollection>,
                    public TShowsCoordinates<CCollection>
{
public:
    explicit CCollection(long uid);
    ~CCollection() override;

    // Leaves the size unchanged when no editor can measure the text.
    void AutoSize();

    void OnInit() override {}
    void OnUpdate() override;
    void OnDelete() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    // Assigning a name does not resize the box; AutoSize or OnUpdate has to follow.
    QString m_name;
    CColor m_colorBackground;
};
} // namespace ERD
} // namespace Diagram
