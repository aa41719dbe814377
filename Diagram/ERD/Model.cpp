/*
 * Acts as the root of the diagram: it decides which objects may be its direct children, finds or
 * builds the lines between boxes, and grows to hold what is drawn. A line is looked up by uid and
 * kept only while its ends match. Growing first brings the routes up to date, then walks the
 * hierarchy and measures each object. Laying out the lines also reports captions that found no
 * place.
 */
#include "Diagram/ERD/Model.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/Core/Walk.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/RelationLayout.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/UniversalObject.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkTranslation/translatedMessages.h"

#include <cmath>

namespace Diagram
{
namespace ERD
{
namespace
{
// The room kept around what is drawn beyond the model, as around a box it grows to hold.
constexpr double kHoldMargin = 20.0;

// Grows the model to hold what one of its objects draws (a box, a caption with its leader, a line);
// the model's own frame is not counted.
void HoldObject(CObject* object, CModel* model, bool* grew)
{
    IObjectDraw* draw = object->GetAs<IObjectDraw>();
    // Objects that are not drawn must not enlarge the model, and the model's own frame would only
    // measure itself.
    if (!draw || object == model || !draw->IsDrawEnabled())
        return;
    CRectangle r = CRectangle::None;
    // The bounds of a line are used as they are, without the shift that boxes get below.
    if (auto* line = ObjectCast<CObjectRelationSingle>(object))
        r = line->GetLineBounds();
    else if (ObjectCast<CObjectRectangle>(object))
    {
        // The drawn rectangle of a box is moved by the negated origin of the model to make it
        // relative to the model: with the origin at 100, a left edge at 130 becomes 30.
        r = draw->OnGetDrawRectangle();
        CPosition const* origin = model->GetPtrPositionAbsoluteOrigin();
        if (origin && !origin->IsNone() && r != CRectangle::None && r != CRectangle::All)
            r.Move(-origin->x, -origin->y);
    }
    // None and All are markers and not real extents, so they never reach GrowToHold. The flag is
    // only ever set here, so one object that grew the model is enough.
    if (r != CRectangle::None && r != CRectangle::All && model->GrowToHold(r, kHoldMargin))
        *grew = true;
}
} // namespace

CModel::CModel() : IObjectSize(this)
{
    SetDiagramType(ObjectTypeModel);
    m_notifyEditor = true;
    SetSizeStrength(5.0);
}

CModel::~CModel() = default;

CRectangle CModel::OnDraw(CManagerDraw* renderer)
{
    CRectangle const r = GetRectangle();
    renderer->SetLineStyle(LineStyleSolid, 1.0);
    // Without a border the outline is still drawn, but in the background colour, so the rectangle
    // covers the same area either way.
    renderer->SetColor(DrawColorLine, m_drawBorder ? g_colorLine : g_colorBackground);
    renderer->SetColor(DrawColorFill, g_colorBackground);
    renderer->DrawRectangle(r);
    return r;
}

bool CModel::OnAcceptChild(CObject* object)
{
    if (!object)
        return false;
    // These boxes are refused as direct children of the model.
    if (ObjectCast<CTable>(object) || ObjectCast<CCollection>(object) || ObjectCast<CComment>(object) ||
        ObjectCast<CUniversalObject>(object))
        return false;
    // Of the regions, only one typed as a module may sit directly in the model.
    if (ObjectCast<CRegion>(object) && object->GetDiagramType() != ObjectTypeModule)
        return false;
    return CDiagram::OnAcceptChild(object);
}

template <class Line, class First, class Second>
Line* CModel::FindOrCreate(long uid, First* first, Second* second, bool& created)
{
    // A uid held by an object of another class gives null here, and a new line is then built.
    if (auto* existing = ObjectCast<Line>(GetObjectByUID(uid)))
    {
        // The order counts: the same two boxes with their ends exchanged are another pair, so the
        // line is replaced.
        if (existing->m_firstObject == first && existing->m_secondObject == second)
        {
            created = existing->GetAndSetFirstReturnByFindOrCreate();
            return existing;
        }
        // Another pair of ends: the old line goes, so that neither box keeps its connection.
        existing->Delete();
    }
    auto* line = new Line(uid, first, second);
    AddChild(line);
    // The value comes from the line's own flag, as for an existing line, and not from the fact
    // that it was just built.
    created = line->GetAndSetFirstReturnByFindOrCreate();
    return line;
}

CForeignKeyRelation* CModel::FindOrCreateForeignKey(long uid, CObjectRectangle* first, CObjectRectangle* second,
                                                    bool& created)
{
    return FindOrCreate<CForeignKeyRelation>(uid, first, second, created);
}

CEmbeddedRelation* CModel::FindOrCreateEmbedded(long uid, CObjectRectangle* first, CObjectRectangle* second,
                                                bool& created)
{
    return FindOrCreate<CEmbeddedRelation>(uid, first, second, created);
}

CInheritanceRelation* CModel::FindOrCreateInheritance(long uid, CTable* first, CTable* second, bool& created)
{
    return FindOrCreate<CInheritanceRelation>(uid, first, second, created);
}

// The collection is the first end and the table the second, in the same order as the creation tool
// uses.
CCollectionRelation* CModel::FindOrCreateCollectionEntity(long uid, CCollection* first, CTable* second, bool& created)
{
    return FindOrCreate<CCollectionRelation>(uid, first, second, created);
}

bool CModel::HoldDrawing()
{
    // The routes come first because the walk reads the bounds of the lines.
    EnsureRoutes();
    bool grew = false;
    // Binds the model and the result flag to HoldObject, so the walk can call it with just an
    // object. These locals must live until the walk returns.
    ObjectFunction::CStatic<CObject, void, CModel*, bool*> hold(&HoldObject, this, &grew);
    WalkBase::CFunctionHolder holder = MakeHolder(hold);
    WalkBase::stWalkThroughInfo info;
    info.test = &holder;
    WalkBase::WalkThroughHierarchy(static_cast<CObject*>(this), &info, WalkBase::FlagAll);
    if (grew)
    {
        // Whole units, as the stored sizes are: the page and what is placed by its corner stay on the
        // pixel grid.
        CSizeQuarto const& size = *GetPtrRetrieveSize();
        // Rounding up cannot cut off what was just held: a side of 120.3 becomes 121, and a whole
        // side stays as it is.
        SetSize(std::ceil(size.GetSizeLeft()), std::ceil(size.GetSizeTop()), std::ceil(size.GetSizeRight()),
                std::ceil(size.GetSizeBottom()));
    }
    return grew;
}

void CModel::OnRouteRelations()
{
    const stRelationLayoutFigures figures = LayOutRelations(*this);
    // Warns only when the count is above zero and differs from the last layout. Counts of 3, 3, 2
    // give two warnings.
    if (figures.captionsLeftOut > 0 && figures.captionsLeftOut != m_captionsLeftOut)
    {
        const Velkor::stLocationInfo location(__FILE__, __LINE__, __func__);
        if (figures.captionsLeftOut == 1)
            Velkor::TraceTranslated(Velkor::MessageCenter::g_channelError, location,
                                    "Warning: 1 relation caption left out: no free place near its line\n");
        else
            Velkor::TraceTranslated(Velkor::MessageCenter::g_channelError, location,
                                    "Warning: %d relation captions left out: no free place near their lines\n",
                                    figures.captionsLeftOut);
    }
    // Stored even when it is zero, so that captions left out again after a full layout are
    // reported again.
    m_captionsLeftOut = figures.captionsLeftOut;
}
} // namespace ERD
} // namespace Diagram
