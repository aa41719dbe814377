#pragma once

// What every relation serializer shares, written once over a table of what its kind changes
// (the kind's traits below): the line colour fill, the row fill, the stored positions, the end
// symbol kinds, the line's context menu and the store-back of its captions and centre.
// Included by the relation serializers' sources only.

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerQuery.h"
#include "Logic/diagramLogic/diagramSerializerRows.h"
#include "Logic/diagramLogic/diagramSerializerSave.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <cstdint>
#include <initializer_list>

namespace Logic
{
namespace DiagramRelation
{
using namespace DiagramQuery;
using namespace DiagramRows;

// A stored pair is None when either column is not stored.
inline Diagram::CPosition DecodePosition(long x, long y)
{
    if (!Stored(x) || !Stored(y))
        return Diagram::CPosition::None;
    return Diagram::CPosition(double(x), double(y));
}

// The two columns of a position: None is the null integer in both, else cut toward zero.
inline void EncodePosition(const Diagram::CPosition& position, int& x, int& y)
{
    if (position.IsNone())
    {
        x = y = static_cast<int>(kNull);
        return;
    }
    x = Truncate(position.x);
    y = Truncate(position.y);
}

// The kind of an end symbol: 0 zero or one, 1 exactly one, 2 zero or many, 3 one or many.
inline int32_t SymbolKind(bool many, bool mandatory)
{
    return (many ? 2 : 0) + (mandatory ? 1 : 0);
}

// The object of the UID as the box class of an end; otherwise the message with the UID.
template <class Box>
Box* EndBox(Diagram::ERD::CModel& model, long uid, const char* message)
{
    auto* box = dynamic_cast<Box*>(model.GetObjectByUID(uid));
    if (!box)
        VK_THROW_EXCEPTION_MSG(message, uid);
    return box;
}

// Defaults of a kind's traits; a kind hides what it changes. A kind also names Line, From, To,
// create (the model's find-or-create of its line), and SetEnds (its end symbols).
struct stRelationKindDefaults
{
    static constexpr const char* createFailed = "Can't create child association with uid [%d]";
    // The diagram type number the line gets; 0 keeps the constructor's.
    static constexpr int64_t typeNumber = 0;

    // The columns that tell a dirty row, found once for all rows.
    struct stDirtyColumns
    {
        stColumn flag;
        stColumn parentFlag;
    };
    static stDirtyColumns DirtyColumns(Velkor::Orm::XArrayResult& rows)
    {
        return {Column(rows, "dirtyFlag"), stColumn{nullptr, -1}};
    }
    static bool IsDirty(Velkor::Orm::XArrayResult& rows, size_t row, const stDirtyColumns& columns)
    {
        return Bool(rows, row, columns.flag);
    }

    template <class From, class To>
    static void Ends(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, size_t row, From*& from, To*& to)
    {
        from = EndBox<From>(model, Long(rows, row, "uidParentFrom"), "Invalid parent object UUID [%d]");
        to = EndBox<To>(model, Long(rows, row, "uidParentTo"), "Invalid parent object UUID [%d]");
    }
};

// Completes a missing "color" of every row, clean ones included, with the next line colour;
// the text is queued for the field and, with changeRow, put into the row for the fill.
inline void ColourFill(Velkor::Orm::XArrayResult& rows, Velkor::Orm::StaticObjectType field, QColor (*next)(bool),
                       bool varied, CDiagramSerializerFixMissingValues& fixer, bool changeRow = true)
{
    for (size_t i = 0; i < Count(rows); ++i)
    {
        const long id = Long(rows, i, "id");
        if (Color(rows, i, "color").isValid())
            continue;
        const XString text = XString::FromQColor(next(varied));
        fixer.AddMissingValue(field, id, text);
        if (changeRow)
            rows->ChangeRowData(i, "color", text.GetString());
    }
}

// One line per dirty row between the kind's two boxes, found again by its UID.
template <class Kind>
void RowFill(CDiagramSerializerObjectBase& serializer, Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
             stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter)
{
    using Line = typename Kind::Line;
    using From = typename Kind::From;
    using To = typename Kind::To;
    const stColumn cUid = Column(rows, "uid"), cId = Column(rows, "id"), cCaption = Column(rows, "caption"),
                   cSplit = Column(rows, "split"), cColor = Column(rows, "color"),
                   cCaptionX = Column(rows, "captionPosX"), cCaptionY = Column(rows, "captionPosY"),
                   cCaptionX2 = Column(rows, "captionPosX2"), cCaptionY2 = Column(rows, "captionPosY2"),
                   cCentreX = Column(rows, "centerPosX"), cCentreY = Column(rows, "centerPosY");
    const typename Kind::stDirtyColumns dirty = Kind::DirtyColumns(rows);
    for (size_t i = 0; i < Count(rows); ++i)
    {
        // Every row needs a UID; only a dirty row is read further.
        const long uid = RowUid(rows, i, cUid);
        if (!Kind::IsDirty(rows, i, dirty))
            continue;
        const long id = Long(rows, i, cId);
        const XString caption = Text(rows, i, cCaption);
        const bool split = Bool(rows, i, cSplit);
        const QColor color = Color(rows, i, cColor);
        From* from = nullptr;
        To* to = nullptr;
        Kind::Ends(model, rows, i, from, to);
        bool isNew = false;
        Line* line = (model.*Kind::create)(uid, from, to, isNew);
        if (!line)
            VK_THROW_EXCEPTION_MSG(Kind::createFailed, uid);
        initter.CheckOrAddObjtoInit(line);
        const bool hasCaption = !caption.IsNullOrEmpty();
        if (hasCaption)
        {
            line->m_captionText = caption.AsQString(true);
            line->m_captionChanged = true;
        }
        const Diagram::CPosition first = DecodePosition(Long(rows, i, cCaptionX), Long(rows, i, cCaptionY));
        const Diagram::CPosition second = DecodePosition(Long(rows, i, cCaptionX2), Long(rows, i, cCaptionY2));
        const Diagram::CPosition centre = DecodePosition(Long(rows, i, cCentreX), Long(rows, i, cCentreY));
        if (Kind::typeNumber != 0)
            line->SetDiagramType(Kind::typeNumber);
        line->SetInternalID(id);
        line->SetCustomId(serializer.GetCustomIdForDiagram(id));
        line->SetSplit(split);
        line->m_captionVisible = hasCaption;
        line->SetCaptionPosition(first);
        line->SetCaptionSecondPosition(second);
        line->SetCenterPositionOffset(centre);
        Kind::SetEnds(rows, i, *line, *from, *to);
        if (color.isValid())
            line->m_color = Rgb(color);
        line->Update();
        if (isNew)
            serializer.OfferContextMenu(line, settings);
    }
}

// The line's edit item, its remove items unless read-only, then the base items.
inline void RelationMenu(CDiagramSerializerObjectBase& serializer, Diagram::CObject* object, stLoaderSettings& settings,
                         const char* edit, std::initializer_list<const char*> removes)
{
    Diagram::IObjectContextMenu* menu = object ? object->GetAs<Diagram::IObjectContextMenu>() : nullptr;
    if (!VK_CHECK(menu != nullptr, "Logic::DiagramRelation::RelationMenu context menu"))
        return;
    menu->AddContextMenuItemCallback(2, 0x25, edit, "", 0, 0);
    if (!settings.m_bReadOnly)
        for (const char* remove : removes)
            menu->AddContextMenuItemCallback(2, 0x21, remove, "", 0, 0);
    serializer.CDiagramSerializerObjectBase::FillDiagramContextMenu(object, settings);
}

// Writes the line's two caption positions and its centre offset into the row and persists it.
template <class Line, class Handle>
void StoreBack(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    auto* line = DiagramObjectAs<Line>(object);
    Handle handle = ModelObjectAs<Handle>(modelObject);
    int x = 0, y = 0;
    EncodePosition(line->GetCaptionPosition(), x, y);
    handle->SetVisCaption1PositionX(x);
    handle->SetVisCaption1PositionY(y);
    EncodePosition(line->GetCaptionSecondPosition(), x, y);
    handle->SetVisCaption2PositionX(x);
    handle->SetVisCaption2PositionY(y);
    EncodePosition(line->GetCenterPositionOffset(), x, y);
    handle->SetVisCenterPositionX(x);
    handle->SetVisCenterPositionY(y);
    handle->GetOwnerEntityManagerRef().Persist(handle.GetPtr());
}

} // namespace DiagramRelation
} // namespace Logic
