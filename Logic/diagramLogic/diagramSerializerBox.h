#pragma once

// What the box serializers share with the entity serializer: the layout area of a box, the
// store-back of its place and size, and the move of its model object to another module or
// region. Included by the box serializers' sources only.

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Style.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Logic
{
namespace DiagramBox
{
using namespace DiagramRows;

// The text of a column, the empty text for a null.
inline XString TextOrEmpty(Velkor::Orm::XArrayResult& rows, size_t row, const char* column)
{
    const XString text = Text(rows, row, column);
    return text.IsNull() ? XString("") : text;
}

// The stored extents and place of a row's box, kNull where a value is not stored.
struct stStoredGeometry
{
    long sizeX, sizeY, sizeX2, sizeY2, positionX, positionY;

    bool HasExtents() const { return Stored(sizeX) && Stored(sizeY) && Stored(sizeX2) && Stored(sizeY2); }
    bool HasPosition() const { return Stored(positionX) && Stored(positionY); }
};

// The six geometry columns of the rows, found once for reading many rows.
struct stGeometryColumns
{
    stColumn sizeX, sizeY, sizeX2, sizeY2, positionX, positionY;
};

inline stGeometryColumns GeometryColumns(Velkor::Orm::XArrayResult& rows)
{
    return {Column(rows, "sizeX"),  Column(rows, "sizeY"),     Column(rows, "sizeX2"),
            Column(rows, "sizeY2"), Column(rows, "positionX"), Column(rows, "positionY")};
}

inline stStoredGeometry StoredGeometry(Velkor::Orm::XArrayResult& rows, size_t row, const stGeometryColumns& c)
{
    return {Long(rows, row, c.sizeX),  Long(rows, row, c.sizeY),     Long(rows, row, c.sizeX2),
            Long(rows, row, c.sizeY2), Long(rows, row, c.positionX), Long(rows, row, c.positionY)};
}

inline stStoredGeometry StoredGeometry(Velkor::Orm::XArrayResult& rows, size_t row)
{
    return StoredGeometry(rows, row, GeometryColumns(rows));
}

// One area per row: an autopositioned one of the auto-sized box when the position is not
// stored, else the stored rectangle (the auto-sized extents when any extent is missing).
template <class Box>
void LayoutInput(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, Area::CAreaManager& areas,
                 const char* moduleColumn, const char* notFound)
{
    const stGeometryColumns geometry = GeometryColumns(rows);
    const stColumn cModule = Column(rows, moduleColumn), cParent2 = Column(rows, "uidParent2"),
                   cUid = Column(rows, "uid");
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long uidParent = Long(rows, i, cModule);
        const long uidParent2 = Long(rows, i, cParent2);
        const long parentId = Stored(uidParent2) ? uidParent2 : uidParent;
        const stStoredGeometry stored = StoredGeometry(rows, i, geometry);
        const long uid = Long(rows, i, cUid);
        auto* box = dynamic_cast<Box*>(model.GetObjectByUID(uid));
        if (!box)
            VK_THROW_EXCEPTION_MSG(notFound, uid);
        const int m = Truncate(box->GetBoundingMargin());
        QRectEx outer;
        outer.top = outer.left = outer.bottom = outer.right = m;
        if (!stored.HasPosition())
        {
            box->AutoSize();
            const Diagram::CSizeQuarto& size = *box->GetPtrRetrieveSize();
            const int left = Truncate(size.GetSizeLeft());
            const int top = Truncate(size.GetSizeTop());
            areas.AddAreaForAutopositioning(uid, parentId, Truncate(size.GetWidth()), Truncate(size.GetHeight()), outer,
                                            QPoint(-left, -top), QRectEx());
            continue;
        }
        int left, top, right, bottom;
        if (stored.HasExtents())
        {
            left = static_cast<int>(stored.sizeX);
            top = static_cast<int>(stored.sizeY);
            right = static_cast<int>(stored.sizeX2);
            bottom = static_cast<int>(stored.sizeY2);
        }
        else
        {
            box->AutoSize();
            const Diagram::CSizeQuarto& size = *box->GetPtrRetrieveSize();
            left = Truncate(size.GetSizeLeft());
            top = Truncate(size.GetSizeTop());
            right = Truncate(size.GetSizeRight());
            bottom = Truncate(size.GetSizeBottom());
        }
        QRectEx rect;
        rect.top = static_cast<int>(stored.positionY) - top;
        rect.left = static_cast<int>(stored.positionX) - left;
        rect.bottom = static_cast<int>(stored.positionY) + bottom;
        rect.right = static_cast<int>(stored.positionX) + right;
        areas.AddArea(uid, parentId, rect, outer, QPoint(-left, -top), QRectEx());
    }
}

// The box's position and extents, cut toward zero; another kind of diagram object raises.
template <class Box>
stBoxGeometry BoxGeometry(Diagram::CObject* object)
{
    auto* box = DiagramObjectAs<Box>(object);
    const Diagram::CPosition& position = *box->GetPtrRetrievePosition();
    const Diagram::CSizeQuarto& size = *box->GetPtrRetrieveSize();
    return {Truncate(position.x),        Truncate(position.y),          Truncate(size.GetSizeLeft()),
            Truncate(size.GetSizeTop()), Truncate(size.GetSizeRight()), Truncate(size.GetSizeBottom())};
}

// Writes the box's position and extents into the model object and persists it.
template <class Box, class Handle>
void StoreGeometry(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    const stBoxGeometry geometry = BoxGeometry<Box>(object);
    Handle handle = ModelObjectAs<Handle>(modelObject);
    handle->SetVisPositionX(geometry.positionX);
    handle->SetVisPositionY(geometry.positionY);
    handle->SetVisSizeX(geometry.sizeX);
    handle->SetVisSizeY(geometry.sizeY);
    handle->SetVisSizeX2(geometry.sizeX2);
    handle->SetVisSizeY2(geometry.sizeY2);
    handle->GetOwnerEntityManagerRef().Persist(handle.GetPtr());
}

// A module as new parent clears the region; a region also gives its module. An empty object or
// parent, or a parent of another kind, raises before anything changes.
template <class Handle>
void Reparent(Velkor::Orm::XOrmObjectBase& object, Velkor::Orm::XOrmObjectBase& parent,
              Velkor::Orm::StaticObjectType parentType, const char* unknownParent)
{
    Handle handle = ModelObjectAs<Handle>(object);
    OrmModel::XModule module;
    OrmModel::XRegion region;
    if (parentType == typeid(OrmModel::ProjectModel::Module).name())
    {
        module = ModelObjectAs<OrmModel::XModule>(parent);
    }
    else if (parentType == typeid(OrmModel::ProjectModel::Region).name())
    {
        region = ModelObjectAs<OrmModel::XRegion>(parent);
        module = region->GetModule(false);
        if (module.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
    }
    else
        VK_THROW_EXCEPTION_MSG(unknownParent);
    handle->SetOwnerProject(module->GetOwnerProject(false));
    handle->SetModule(module);
    handle->SetRegion(region);
    handle->GetOwnerEntityManagerRef().Persist(handle.GetPtr());
}

// The box of the row's UID, found or created under the region "uidParent2" names or, without
// one, under the box moduleColumn names; noParent and createFailed are the messages with the
// parent's and the box's UID.
template <class Box>
Box* RegionChild(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, size_t i, const char* moduleColumn,
                 long uid, const char* noParent, const char* createFailed, bool& isNew)
{
    const long uidParent2 = Long(rows, i, "uidParent2");
    const long parentUid = Stored(uidParent2) ? uidParent2 : Long(rows, i, moduleColumn);
    auto* parent = dynamic_cast<Diagram::ERD::CRegion*>(model.GetObjectByUID(parentUid));
    if (!parent)
        VK_THROW_EXCEPTION_MSG(noParent, parentUid);
    auto* box = parent->FindOrCreateChild<Box>(uid, isNew);
    if (!box)
        VK_THROW_EXCEPTION_MSG(createFailed, uid);
    return box;
}

// The box of every dirty row, found or created under its region's or, without one, its module's
// box (moduleColumn names the module's UID), with its ids and stored position; fill(box, row)
// gives it the rest and says whether the row lacks stored extents. The changed flag is set for a
// row without its place.
template <class Box, class Fill>
void ChildBoxFill(CDiagramSerializerObjectBase& serializer, Diagram::ERD::CModel& model,
                  Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                  bool& changed, const char* moduleColumn, const char* noParent, const char* createFailed, Fill fill)
{
    const stColumn cPositionX = Column(rows, "positionX"), cPositionY = Column(rows, "positionY"),
                   cUid = Column(rows, "uid"), cId = Column(rows, "id"), cDirty = Column(rows, "dirtyFlag");
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long positionX = Long(rows, i, cPositionX);
        const long positionY = Long(rows, i, cPositionY);
        const long uid = RowUid(rows, i, cUid);
        const long id = Long(rows, i, cId);
        if (!Bool(rows, i, cDirty))
            continue;
        bool isNew = false;
        auto* box = RegionChild<Box>(model, rows, i, moduleColumn, uid, noParent, createFailed, isNew);
        initter.CheckOrAddObjtoInit(box);
        box->SetUID(uid);
        box->SetInternalID(id);
        box->SetCustomId(serializer.GetCustomIdForDiagram(id));
        if (Stored(positionX) && Stored(positionY))
            box->SetPosition(double(positionX), double(positionY));
        const bool withoutExtents = fill(*box, i);
        box->Update();
        if (isNew)
            serializer.OfferContextMenu(box, settings);
        if (withoutExtents || !Stored(positionX) || !Stored(positionY))
            changed = true;
    }
}

// A comment or universal-object box per dirty row; setTexts(box, row) gives the box its texts.
// Its colours and stored extents follow.
template <class Box, class Texts>
void TextBoxFill(CDiagramSerializerObjectBase& serializer, Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                 stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter, bool& changed,
                 const char* createFailed, Texts setTexts)
{
    ChildBoxFill<Box>(serializer, model, rows, settings, initter, changed, "uidParent1",
                      "Error while getting parent region with uid [%d]", createFailed, [&](Box& box, size_t i) {
                          const stStoredGeometry stored = StoredGeometry(rows, i);
                          const QColor background = Color(rows, i, "colorBg");
                          const QColor text = Color(rows, i, "colorTxt");
                          setTexts(box, i);
                          if (background.isValid())
                              box.m_colorBackground = Rgb(background);
                          if (text.isValid())
                              box.m_colorText = Rgb(text);
                          if (stored.HasExtents())
                              box.SetSize(double(stored.sizeX), double(stored.sizeY), double(stored.sizeX2),
                                          double(stored.sizeY2));
                          return !stored.HasExtents();
                      });
}

// An entity or collection box per dirty row, titled with its name in its namespace;
// style(box, row, title) gives the box its title and colours.
template <class Box, class Style>
void NamedBoxFill(CDiagramSerializerObjectBase& serializer, Diagram::ERD::CModel& model,
                  Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                  bool& changed, const char* createFailed, Style style)
{
    ChildBoxFill<Box>(serializer, model, rows, settings, initter, changed, "uidParent",
                      "Invalid parent object UUID [%d]", createFailed, [&](Box& box, size_t i) {
                          const XString name = Text(rows, i, "name");
                          const XString ns = Text(rows, i, "namespace");
                          box.SetNotifySizeChanges(false);
                          style(box, i, ns.IsNullOrEmpty() ? name : CNamespaceHelper::ConcatNamespaces(ns, name));
                          return false;
                      });
}

// Gives a module (type 2) or region (type 3) box of a dirty row its ids, caption, colour and the
// stored geometry; the changed flag is set when any of the six values is not stored.
inline void FillRegionBox(CDiagramSerializerObjectBase& serializer, Diagram::ERD::CRegion& box,
                          Velkor::Orm::XArrayResult& rows, size_t i, int type, const XString& caption, bool isNew,
                          stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter, bool& changed)
{
    const stStoredGeometry stored = StoredGeometry(rows, i);
    const QColor color = Color(rows, i, "colorBg");
    const long id = Long(rows, i, "id");
    initter.CheckOrAddObjtoInit(&box);
    box.SetDiagramType(type);
    box.SetUID(Long(rows, i, "uid"));
    box.SetInternalID(id);
    box.SetCustomId(serializer.GetCustomIdForDiagram(id));
    box.m_name = caption.AsQString(true);
    if (color.isValid())
        box.m_color = Rgb(color);
    if (stored.HasPosition())
        box.SetPosition(double(stored.positionX), double(stored.positionY));
    if (stored.HasExtents())
        box.SetSize(double(stored.sizeX), double(stored.sizeY), double(stored.sizeX2), double(stored.sizeY2));
    box.Update();
    if (isNew)
        serializer.OfferContextMenu(&box, settings);
    if (!stored.HasExtents() || !stored.HasPosition())
        changed = true;
}

// The area of every module or region row: the stored rectangle when all six values are stored,
// else an autopositioned area of the stored width and height, a missing one taken as fallback;
// the caption strip is the inner top margin. A region's parent is its parent region when it has
// one ("uidParent2").
inline void RegionLayoutInput(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, Area::CAreaManager& areas,
                              bool nested, int fallback)
{
    const stGeometryColumns geometry = GeometryColumns(rows);
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const stStoredGeometry stored = StoredGeometry(rows, i, geometry);
        const int sizeX = static_cast<int>(stored.sizeX);
        const int sizeY = static_cast<int>(stored.sizeY);
        const int sizeX2 = static_cast<int>(stored.sizeX2);
        const int sizeY2 = static_cast<int>(stored.sizeY2);
        const int positionX = static_cast<int>(stored.positionX);
        const int positionY = static_cast<int>(stored.positionY);
        const long uid = Long(rows, i, "uid");
        const long uidParent = Long(rows, i, "uidParent");
        const long uidParent2 = nested ? Long(rows, i, "uidParent2") : kNull;
        const long parentId = Stored(uidParent2) ? uidParent2 : uidParent;
        auto* box = dynamic_cast<Diagram::ERD::CRegion*>(model.GetObjectByUID(uid));
        if (!box)
            VK_THROW_EXCEPTION_MSG("Diagram integrity error, invalid project uid [%d]", uid);
        const int m = Truncate(box->GetBoundingMargin());
        QRectEx inner;
        inner.top = 20;
        QRectEx outer;
        outer.top = outer.left = outer.bottom = outer.right = m;
        if (stored.HasExtents() && stored.HasPosition())
        {
            QRectEx rect;
            rect.top = positionY - sizeY;
            rect.left = positionX - sizeX;
            rect.bottom = positionY + sizeY2;
            rect.right = positionX + sizeX2;
            areas.AddArea(uid, parentId, rect, outer, QPoint(-sizeX, -sizeY), inner);
        }
        else
        {
            const bool widthStored = Stored(sizeX) && Stored(sizeX2);
            const bool heightStored = Stored(sizeY) && Stored(sizeY2);
            // A box placed anew is at least as wide as its caption tab, which else would reach over
            // its neighbour's.
            Diagram::CSize caption;
            int width = fallback;
            if (!widthStored && Diagram::ERD::MeasureText(box, true, box->m_name, Diagram::ERD::g_fontRegion, 9.0,
                                                          Diagram::FontStyleBold, caption))
                width = std::max(width, static_cast<int>(std::ceil(caption.width)) + 16);
            areas.AddAreaForAutopositioning(uid, parentId, widthStored ? sizeX + sizeX2 : width,
                                            heightStored ? sizeY + sizeY2 : fallback, outer,
                                            QPoint(widthStored ? -sizeX : 0, heightStored ? -sizeY : 0), inner);
        }
    }
}

// A missing background colour of every row is the next colour of the palette, queued for the field.
inline void PaletteColour(Velkor::Orm::XArrayResult& rows, CDiagramSerializerFixMissingValues& fixer,
                          Velkor::Orm::StaticObjectType field)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        if (Color(rows, i, "colorBg").isValid())
            continue;
        const XString text = XString::FromQColor(CDiagramColorGenerator::GetRandomBackgroundColor());
        fixer.AddMissingValue(field, Long(rows, i, "id"), text);
        rows->ChangeRowData(i, "colorBg", text.GetString());
    }
}

// Completes a missing colour of every row with the default and queues it for the field.
inline void DefaultColour(Velkor::Orm::XArrayResult& rows, CDiagramSerializerFixMissingValues& fixer,
                          const char* column, Velkor::Orm::StaticObjectType field, const QColor& colour)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        if (Color(rows, i, column).isValid())
            continue;
        const XString text = XString::FromQColor(colour);
        fixer.AddMissingValue(field, Long(rows, i, "id"), text);
        rows->ChangeRowData(i, column, text.GetString());
    }
}

// The box's edit item, its remove item unless read-only, then the base items.
inline void BoxMenu(CDiagramSerializerObjectBase& serializer, Diagram::CObject* object, stLoaderSettings& settings,
                    const char* edit, const char* remove)
{
    if (AddMenuItems(object, settings, "Logic::DiagramBox::BoxMenu context menu", {{2, 0x25, edit, "", 0, 0}},
                     {{2, 0x21, remove, "", 0, 0}}))
        serializer.CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

} // namespace DiagramBox
} // namespace Logic
