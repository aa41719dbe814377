#pragma once

// Helpers shared by the entity-relationship objects.

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/Object.h"

#include <QColor>
#include <QString>

namespace Diagram
{
class CObjectRectangle;
class CManagerEditor;

namespace ERD
{
// The editor of the object's diagram; with modelOnly, only when that diagram is a CModel.
CManagerEditor* GetMeasuringEditor(CObject const* object, bool modelOnly);

// Measures a text through the editor of the object's diagram; false when there is none.
bool MeasureText(CObject const* object, bool modelOnly, QString const& text, QString const& family, double size,
                 unsigned int style, CSize& result);

// Selected or hovered (through the object's own select and hover interfaces).
bool IsSelectedOrHovered(CObject const* object);
bool IsSelected(CObject const* object);
bool IsHovered(CObject const* object);

QColor ToQColor(CColor color);

// The settings a box of the model starts with: its type and UID, the box layer, movable between
// parents, telling the editor of its changes, kept 20 units inside its parent, sized from its
// top left corner.
void SetUpBox(CObjectRectangle* box, int64_t type, long uid);

// "POS: [x,y] OFFS: [x,y], CURRPOS: [x,y], SIZE: [l,t,r,b]" of a box.
QString FormatObjectCoordinates(CObjectRectangle* object);
// Shows the coordinates in a message box of the object's editor.
void ShowObjectCoordinates(CObjectRectangle* object);

// The coordinate diagnostic of the model root and of every box.
template <class Box>
class TShowsCoordinates
{
public:
    void ShowObjectCoordinates() { ERD::ShowObjectCoordinates(static_cast<Box*>(this)); }
};

// The background colour of a box as an opaque QColor.
template <class Box>
class TBackgroundQColor
{
public:
    QColor GetBkQColor() const { return ToQColor(static_cast<Box const*>(this)->m_colorBackground); }
};
} // namespace ERD
} // namespace Diagram
