/*
 * Holds helpers shared by the diagram's boxes: common setup, text measuring, selection and hover
 * queries, colour conversion and a coordinate display. Measuring and the display both reach the
 * editor through GetMeasuringEditor, which copes with objects that are null or in no diagram.
 */
#include "Diagram/ERD/Common.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Style.h"

namespace Diagram
{
namespace ERD
{
void SetUpBox(CObjectRectangle* box, int64_t type, long uid)
{
    box->SetDiagramType(type);
    box->SetUID(uid);
    box->SetDrawLevel(LayerBox);
    box->SetMovableBetweenParents(true);
    box->SetNotifyEditor(true);
    box->SetBoundingMargin(20.0);
    box->SetSizeHub(1);
}

CManagerEditor* GetMeasuringEditor(CObject const* object, bool modelOnly)
{
    CDiagram* diagram = object ? object->GetDiagram() : nullptr;
    // With modelOnly set, a diagram that is not a CModel counts as having no editor.
    if (!diagram || (modelOnly && !ObjectCast<CModel>(diagram)))
        return nullptr;
    return diagram->GetManagerEditor();
}

// On false the result is left untouched, so callers must check the return value before using it.
bool MeasureText(CObject const* object, bool modelOnly, QString const& text, QString const& family, double size,
                 unsigned int style, CSize& result)
{
    CManagerEditor* editor = GetMeasuringEditor(object, modelOnly);
    IManagerEditorDraw* draw = editor ? editor->GetAs<IManagerEditorDraw>() : nullptr;
    if (!draw)
        return false;
    CSize const measured = draw->GetTextSize(text, family, size, style);
    result = CSize(measured.width, measured.height);
    return true;
}

bool IsSelected(CObject const* object)
{
    // A null object or one without the interface counts as not selected.
    IObjectSelect* select = object ? object->GetAs<IObjectSelect>() : nullptr;
    return select && select->IsSelected();
}

bool IsHovered(CObject const* object)
{
    IObjectHover* hover = object ? object->GetAs<IObjectHover>() : nullptr;
    return hover && hover->IsHovered();
}

bool IsSelectedOrHovered(CObject const* object)
{
    return IsSelected(object) || IsHovered(object);
}

QColor ToQColor(CColor color)
{
    // Reads the colour as 0xRRGGBB: 0xFF8000 becomes 255, 128, 0. Higher bits are dropped and the
    // result is opaque.
    return QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>(color & 0xFF), 255);
}

// Reads the object without a null check, so it must be given a valid one.
QString FormatObjectCoordinates(CObjectRectangle* object)
{
    CPosition const& p = object->GetOwnPosition();
    CPosition const& o = object->GetOwnPositionOffset();
    CPosition const c = object->GetPositionRelative();
    CSizeQuarto const* s = object->GetPtrRetrieveSize();
    return QString::asprintf("POS: [%.2f,%.2f] OFFS: [%.2f,%.2f], CURRPOS: [%.2f,%.2f], SIZE: [%.2f,%.2f,%.2f,%.2f]",
                             p.x, p.y, o.x, o.y, c.x, c.y, s->GetSizeLeft(), s->GetSizeTop(), s->GetSizeRight(),
                             s->GetSizeBottom());
}

void ShowObjectCoordinates(CObjectRectangle* object)
{
    // A null object yields no editor, so the formatting is never reached with it.
    if (CManagerEditor* editor = GetMeasuringEditor(object, false))
        editor->ShowMessage(QString(), FormatObjectCoordinates(object), 0x02);
}
} // namespace ERD
} // namespace Diagram

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/RelationFamily.h"

// Null gives false. The cast needs the complete CCollection type, hence the include just above.
bool Diagram::ERD::IsCollectionBox(CObject const* object)
{
    return object && ObjectCast<CCollection const>(object) != nullptr;
}
