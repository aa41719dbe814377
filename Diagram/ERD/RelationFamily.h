/*
 * Builds a relation from three cooperating templates that a traits type configures at compile
 * time. The line creates its two symbols at once and hangs them on its end connections; captions
 * come and go in its update, one at the centre or a pair at the ends when split. Captions and
 * symbols point back to the line and read colour, text and route from it, so these are stored
 * once. A line is either routed around boxes, with symbols and caption placed in absolute
 * coordinates, or runs through a stored centre, with them placed relative to their parents.
 */
#pragma once

// The relation line, its caption and its end symbol, written once for the four relation
// families; each family is a row of the look table (type codes, styles, symbol kind, layers)
// and the two box types it joins.

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/RelationNames.h"
#include "Diagram/ERD/Style.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Diagram
{
namespace ERD
{

// What an end symbol draws.
enum class TenmSymbolKind
{
    Cardinality, // bars, ovals and crow's feet by cardinality
    Arrow,       // an open arrowhead for type 1
    Triangle,    // a white triangle (type 1 only in split mode)
};

// The line's constructor passes both ends here before it tests them for null, so a null object has
// to be handled.
bool IsCollectionBox(CObject const* object);

// How a relation family is typed and drawn.
struct stRelationLook
{
    int64_t type;
    int64_t collectionType; // the type when a collection box is at either end; 0: always type
    // The two symbol numbers are starting values for the symbols at the first and second end, and
    // their meaning depends on symbolKind: 1 is two bars for Cardinality, an arrowhead for Arrow,
    // and a triangle shown only in split mode for Triangle.
    int32_t firstSymbol;
    int32_t secondSymbol;
    long lineStyle;
    long splitLineStyle;
    int32_t doubleLineOffset;
    // Pen width of the line and of the caption's frame while highlighted on screen; otherwise both
    // use 1.
    double highlightWidth;
    char const* captionFont;
    TenmSymbolKind symbolKind;
    int64_t symbolLayer;
    // Answers IsDrawHighlighted only. With false the line still changes colour and width in its
    // own OnDraw.
    bool ownHighlight;
};

// The looks of the four families, in the field order above.
// clang-format off
inline constexpr stRelationLook g_lookForeignKey{
    7, 8, 2, 0, 2, 4, 0, 2.0, g_fontForeignKeyCaption, TenmSymbolKind::Cardinality, 1, true};
// The only look with a double line offset. Its symbols mirror the foreign key's: oval and bar at
// the first end, crow's foot and oval at the second.
inline constexpr stRelationLook g_lookEmbedded{
    9, 10, 0, 2, 2, 4, 1, 3.0, g_fontEmbeddedCaption, TenmSymbolKind::Cardinality, 1, true};
// The 0 for collectionType matters here: the first end is a collection box, and the zero keeps the
// type at 17 regardless.
inline constexpr stRelationLook g_lookCollection{
    17, 0, 0, 1, 8, 8, 0, 2.0, g_fontCollection, TenmSymbolKind::Arrow, 4, true};
// Symbol 0 puts the triangle at the first end. Symbol 1 at the second end stays blank until the
// line is split, when each end needs its own mark.
inline constexpr stRelationLook g_lookInheritance{
    11, 0, 0, 1, 2, 4, 0, 2.0, g_fontInheritanceCaption, TenmSymbolKind::Triangle, 1, false};
// clang-format on

// A relation family: the boxes at its two ends and its look.
template <class FirstBox, class SecondBox, stRelationLook const& Look>
struct TRelationTraits
{
    using First = FirstBox;
    using Second = SecondBox;
    // The look is passed as a reference template argument, so it must name an object with static
    // storage. The tables are inline, which gives each translation unit the same object and
    // therefore the same trait types.
    static constexpr stRelationLook const& look = Look;
};

// An association line between two boxes.
struct stForeignKeyTraits : TRelationTraits<CObjectRectangle, CObjectRectangle, g_lookForeignKey>
{
};
// An embedding line between two boxes.
struct stEmbeddedTraits : TRelationTraits<CObjectRectangle, CObjectRectangle, g_lookEmbedded>
{
};
// A collection box's line to its entity.
struct stCollectionTraits : TRelationTraits<CCollection, CTable, g_lookCollection>
{
};
// A line between a child entity and its parent.
struct stInheritanceTraits : TRelationTraits<CTable, CTable, g_lookInheritance>
{
};

// The families' captions and end symbols; their lines are named in RelationNames.h.
using CForeignKeyCaption = TRelationCaption<stForeignKeyTraits>;
using CEmbeddedCaption = TRelationCaption<stEmbeddedTraits>;
using CCollectionCaption = TRelationCaption<stCollectionTraits>;
using CInheritanceCaption = TRelationCaption<stInheritanceTraits>;
using CForeignKeySymbol = TRelationSymbol<stForeignKeyTraits>;
using CEmbeddedSymbol = TRelationSymbol<stEmbeddedTraits>;
using CCollectionSymbol = TRelationSymbol<stCollectionTraits>;
using CInheritanceSymbol = TRelationSymbol<stInheritanceTraits>;

// A framed one-line label of a relation line: at the line's centre, or at one end in split mode.
template <class Traits>
class TRelationCaption : public CObjectRectangle, public IObjectMove, public CObjectRelationConnection::IChild
{
public:
    using Relation = TRelationLine<Traits>;

    explicit TRelationCaption(Relation* relation) : IObjectMove(this), m_relation(relation)
    {
        // The 13 is also the fixed height that AutoSize sets; change the two together.
        SetMinSize(13, 13);
        SetDrawLevel(LayerCaption);
        SetMovableBetweenParents(false);
        SetSizeHub(36);
        m_notifyEditor = true;
        // The size follows from the text, so it is not notified, and neither are offsets, which
        // are computed from the layout. The position is reported, because it is the part that can
        // be stored for a caption.
        SetNotifySizeChanges(false);
        SetReportOffsetChanges(false);
        SetReportPositionChanges(true);
        SetNotifyObject(static_cast<CObject*>(relation));
    }

    // Fits the frame to the text: measured width plus 8, at a fixed height, so a text 40 wide
    // gives 48 by 13. If measuring fails the old size stays.
    void AutoSize()
    {
        static QString const family = QString::fromLatin1(g_fontRegion);
        CSize text;
        if (!MeasureText(this, true, m_relation->m_captionText, family, 9.0, 0, text))
            return;
        SetSize(text.width + 8, 13);
    }

    // Pushes a split caption outwards from its connection by the line's margin plus half its own
    // extent. With a margin of 20 and a caption of 48 by 13, side 0 gives (44, 0) and side 90
    // gives (0, -26.5), since y grows downwards. A caption whose parent is not a connection, such
    // as the one at the centre, gets a zero offset.
    void UpdatePositionOffset()
    {
        auto* connection = ObjectCast<CObjectRelationConnection>(GetParent());
        if (!connection)
        {
            SetPositionOffset(CPosition::Zero);
            return;
        }
        double const m = m_relation->GetMargin();
        CSizeQuarto const* size = GetPtrRetrieveSize();
        double const w = size->GetWidth();
        double const h = size->GetHeight();
        switch (connection->GetSide())
        {
        case 0: SetPositionOffset(m + w / 2, 0); break;
        case 90: SetPositionOffset(0, -(m + h / 2)); break;
        case 180: SetPositionOffset(-(m + w / 2), 0); break;
        case 270: SetPositionOffset(0, m + h / 2); break;
        default: break;
        }
    }

    void OnInit() override
    {
        // Hover and context menu are answered by the line, so pointing at the caption acts on the
        // relation as a whole.
        SetInterface(m_relation ? static_cast<IObjectHover*>(m_relation) : nullptr);
        SetInterface(m_relation ? static_cast<IObjectContextMenu*>(m_relation) : nullptr);
    }
    void OnUpdate() override
    {
        // The size must come first, because the offset is computed from half the width or height.
        AutoSize();
        UpdatePositionOffset();
    }
    void OnPositionTypeChanged() override { UpdatePositionOffset(); }

    // A caption hung on the line's middle point, or (for a routed line) placed with the routes.
    bool IsPlacedWithRoute() const { return m_relation->IsCaptionPlacedWithRoute() && this == m_relation->m_caption; }

    // A left-out caption reports no area. Otherwise the area is widened by the leader's points,
    // which lie outside the frame and would be missed by anything that relies on this rectangle
    // for its extent.
    CRectangle OnGetDrawRectangle() override
    {
        if (IsPlacedWithRoute() && m_relation->m_captionLeftOut)
            return CRectangle::None;
        CRectangle r = CObjectRectangle::OnGetDrawRectangle();
        if (IsPlacedWithRoute())
            for (CPosition const& p : m_relation->m_captionLeader)
                r.BoundPosition(p);
        return r;
    }

    CRectangle OnDraw(CManagerDraw* renderer) override
    {
        if (renderer->GetDrawType() == DrawTypeOverview)
            return CRectangle::None;
        bool const placed = IsPlacedWithRoute();
        if (placed && m_relation->m_captionLeftOut)
            return CRectangle::None;
        renderer->SetFont(Traits::look.captionFont, 9.0, 0);
        CRectangle const r = GetRectangle();
        // Selecting the line highlights its caption too; the line's IsHighlightState covers the
        // other direction.
        bool const highlighted =
            IObjectSelect::IsSelected() || IsHovered(this) || static_cast<IObjectSelect*>(m_relation)->IsSelected();
        bool const shown = highlighted && renderer->GetDrawType() == DrawTypeScreen;
        renderer->SetLineStyle(LineStyleSolid, shown ? Traits::look.highlightWidth : 1.0);
        CColor const c = m_relation->m_color;
        // Only the default line colour gives way to the highlight colour. A line with a colour of
        // its own keeps it, and the wider pen alone shows the highlight.
        renderer->SetColor(DrawColorLine, shown && c == g_colorLine ? g_colorHighlightLine : c);
        renderer->SetColor(DrawColorFill, g_colorBackground);
        std::vector<CPosition> const& leader = m_relation->m_captionLeader;
        if (placed && leader.size() == 2)
        {
            // The leader: a narrow wedge from the caption's edge to its line, in the caption's own
            // coordinates.
            CPosition const* o = GetPtrPositionAbsoluteOrigin();
            // The leader is stored in absolute coordinates, so the caption's origin is subtracted
            // before drawing; a missing origin counts as (0, 0).
            CPosition const origin = o && !o->IsNone() ? *o : CPosition(0, 0);
            CPosition const tip(leader[0].x - origin.x, leader[0].y - origin.y);
            CPosition const base(leader[1].x - origin.x, leader[1].y - origin.y);
            // Equal x values mean an upright leader, whose base is then spread sideways. A base at
            // (10, 0) with its tip at (10, 20) gives corners at 7.5 and 12.5; a level leader is
            // spread by the same 2.5 up and down.
            bool const across = tip.x == base.x;
            renderer->SetColor(DrawColorFill, shown && c == g_colorLine ? g_colorHighlightLine : c);
            renderer->DrawPolygon({CPosition(base.x - (across ? 2.5 : 0), base.y - (across ? 0 : 2.5)), tip,
                                   CPosition(base.x + (across ? 2.5 : 0), base.y + (across ? 0 : 2.5)),
                                   CPosition(base.x - (across ? 2.5 : 0), base.y - (across ? 0 : 2.5))});
            // The wedge changed the fill colour, so it is set back before the frame is filled.
            // Drawing the frame after the wedge also lets it cover any overlap at the base.
            renderer->SetColor(DrawColorFill, g_colorBackground);
        }
        renderer->DrawRectangle(r);
        renderer->SetColor(DrawColorText, shown ? g_colorHighlightText : g_colorText);
        renderer->DrawTextX(m_relation->m_captionText, r, TextAlignCenter | TextAlignVCenter);
        return r;
    }

    Relation* const m_relation;
};

// The mark at one end of a relation line, hung on that end's connection: 12 units along the
// line, 9 across, just outside the box edge.
template <class Traits>
class TRelationSymbol : public CObjectRectangle, public CObjectRelationConnection::IChild
{
public:
    using Relation = TRelationLine<Traits>;

    explicit TRelationSymbol(Relation* relation) : m_relation(relation)
    {
        SetMinSize(0, 0);
        // The layer comes from the look, since the collection family uses a different one from the
        // other three.
        SetDrawLevel(Traits::look.symbolLayer);
        SetMovableBetweenParents(false);
        SetSizeHub(1);
        m_notifyEditor = true;
        SetNotifySizeChanges(false);
        SetReportPositionChanges(false);
        SetNotifyObject(static_cast<CObject*>(relation));
    }

    // Lays the frame from the connection outwards: the edge at 0 touches the box and the 12 units
    // run away from it. An unknown side leaves the old rectangle in place.
    void UpdateRectangle()
    {
        auto* connection = ObjectCast<CObjectRelationConnection>(GetParent());
        if (!connection)
            return;
        switch (connection->GetSide())
        {
        case 0: SetRectangle(CRectangle(0, -4.5, 12, 4.5)); break;
        case 90: SetRectangle(CRectangle(-4.5, -12, 4.5, 0)); break;
        case 180: SetRectangle(CRectangle(-12, -4.5, 0, 4.5)); break;
        case 270: SetRectangle(CRectangle(-4.5, 0, 4.5, 12)); break;
        default: break;
        }
    }

    void OnInit() override
    {
        // The symbol borrows both interfaces from its line; OnDraw relies on the hover one being
        // present.
        SetInterface(m_relation ? static_cast<IObjectHover*>(m_relation) : nullptr);
        SetInterface(m_relation ? static_cast<IObjectContextMenu*>(m_relation) : nullptr);
        UpdateRectangle();
    }
    void OnPositionTypeChanged() override { UpdateRectangle(); }

    // The symbol's frame at a point of a side, before its shift off the box edge.
    static CRectangle SideFrame(int32_t side)
    {
        switch (side)
        {
        case 0: return CRectangle(0, -4.5, 12, 4.5);
        case 90: return CRectangle(-4.5, -12, 4.5, 0);
        case 180: return CRectangle(-12, -4.5, 0, 4.5);
        case 270: return CRectangle(-4.5, 0, 4.5, 12);
        default: return CRectangle::None;
        }
    }

    // On a routed line the symbol stands at its end of the route (absolute coordinates).
    bool RoutedFrame(CRectangle& frame, int32_t& side) const
    {
        // A split line, a line with a stored centre, or one not yet routed has no route end to
        // stand at, so the frame relative to the connection is used.
        if (!m_relation->IsAutoRouted() || m_relation->IsSplit() || !m_relation->HasRoutedPath())
            return false;
        // The symbol learns which end it marks by comparing itself with the line's first symbol;
        // anything else counts as the second end.
        bool const first = this == m_relation->m_firstSymbol;
        side = m_relation->GetRoutedSide(first);
        frame = SideFrame(side);
        // Both outputs are already overwritten by now, so after a false result from here the
        // caller's earlier values are gone. OnDraw then meets the same unknown side and draws
        // nothing.
        if (frame.IsNone())
            return false;
        CPosition const p = m_relation->GetRoutedEnd(first);
        frame.Move(p.x, p.y);
        return true;
    }

    CRectangle OnGetDrawRectangle() override
    {
        CRectangle frame;
        int32_t side = 0;
        if (!RoutedFrame(frame, side))
            return CObjectRectangle::OnGetDrawRectangle();
        // Two units of slack cover the shift of 1 that OnDraw adds and half the width of the pen.
        frame.Inflate(2, 2);
        return frame;
    }

    CRectangle OnDraw(CManagerDraw* renderer) override
    {
        // Without the hover interface taken over in OnInit nothing is drawn, so a symbol stays
        // blank until it is initialised.
        if (renderer->GetDrawType() == DrawTypeOverview || !GetAs<IObjectHover>())
            return CRectangle::None;
        CColor const c = m_relation->m_color;
        if (Traits::look.symbolKind == TenmSymbolKind::Triangle)
        {
            renderer->SetLineStyle(LineStyleSolid, 1.0);
            renderer->SetColor(DrawColorFill, 0xFFFFFF);
            renderer->SetColor(DrawColorLine, c);
        }
        else
        {
            renderer->SetColor(DrawColorLine, c);
            renderer->SetLineStyle(LineStyleSolid, 1.0);
        }
        auto* connection = ObjectCast<CObjectRelationConnection>(GetParent());
        if (!connection)
            return CRectangle::None;
        int32_t side = connection->GetSide();
        CRectangle frame = GetRectangle();
        // A routed frame is absolute while drawing uses the symbol's own coordinates, so the
        // origin is taken off again. The side may change here too, from the connection's to the
        // route's.
        if (RoutedFrame(frame, side))
            if (CPosition const* o = GetPtrPositionAbsoluteOrigin())
                if (!o->IsNone())
                    frame.Move(-o->x, -o->y);
        // Bars, feet and arrows are moved one unit off the box edge; a triangle stays in contact
        // with it.
        double const shift = Traits::look.symbolKind == TenmSymbolKind::Triangle ? 0.0 : 1.0;
        switch (side)
        {
        case 0: frame.Move(shift, 0); break;
        case 180: frame.Move(-shift, 0); break;
        case 90: frame.Move(0, -shift); break;
        case 270: frame.Move(0, shift); break;
        default: return CRectangle::None;
        }
        // Inside this helper c is the position across the line and hides the colour of the same
        // name.
        auto P = [&](int a, int c) { return GridPoint(frame, side, a, c); };
        auto Oval = [&](CPosition const& a, CPosition const& b) {
            // No fill, so whatever lies beneath shows through the oval.
            renderer->SetColor(DrawColorFill, ColorNone);
            renderer->DrawEllipse(CRectangle(a, b, 0));
        };
        switch (Traits::look.symbolKind)
        {
        case TenmSymbolKind::Cardinality:
            switch (m_symbolType)
            {
            case 0:
                // On the 12-unit frame the oval runs from about 2 to 6 along the line, and the bar
                // stands at about 8.
                Oval(P(1, 0), P(3, 2));
                renderer->DrawLine(P(4, 0), P(4, 2));
                break;
            case 1:
                renderer->DrawLine(P(2, 0), P(2, 2));
                renderer->DrawLine(P(4, 0), P(4, 2));
                break;
            case 2:
                // The toes spread at the box edge and meet at about 8 units out, where the oval
                // begins and fills the rest of the frame.
                renderer->DrawLine(P(0, 0), P(4, 1));
                renderer->DrawLine(P(0, 2), P(4, 1));
                Oval(P(4, 0), P(6, 2));
                break;
            case 3:
                // With no oval to fit in, the foot takes the full length and the bar closes it at
                // the far end.
                renderer->DrawLine(P(0, 0), P(6, 1));
                renderer->DrawLine(P(0, 2), P(6, 1));
                renderer->DrawLine(P(6, 0), P(6, 2));
                break;
            default: break;
            }
            break;
        case TenmSymbolKind::Arrow:
            if (m_symbolType == 1)
            {
                // Both strokes end at grid position 0, so the arrowhead points at the box.
                renderer->DrawLine(P(4, 0), P(0, 1));
                renderer->DrawLine(P(4, 2), P(0, 1));
            }
            break;
        case TenmSymbolKind::Triangle:
            // Type 0 has its tip at the box edge and points at the box. Type 1 has its tip at the
            // far end and points away from it, so the two marks of a split line agree in
            // direction.
            if (m_symbolType == 0)
                renderer->DrawPolygon({P(6, 0), P(6, 2), P(0, 1), P(6, 0)});
            else if (m_symbolType == 1 && m_relation->IsSplit())
                renderer->DrawPolygon({P(1, 0), P(1, 2), P(6, 1), P(1, 0)});
            break;
        }
        return frame;
    }

    // Point (a along the line from the box edge, c across) of the 7 x 3 grid over the frame.
    static CPosition GridPoint(CRectangle const& f, int32_t side, int a, int c)
    {
        // F grows with the coordinate and R is its reverse. Sides 180 and 90 lie in the direction
        // of falling x or y, so they need R to keep a = 0 at the box. For side 180 and the frame
        // from -12 to 0, a = 0 gives x = -12 + 1 * 12 = 0, the box edge, and a = 3 gives -6.
        static constexpr double F[7] = {0, 0.1665, 0.3333, 0.5, 0.6666, 0.8333, 1};
        static constexpr double R[7] = {1, 0.8333, 0.6666, 0.5, 0.3333, 0.1665, 0};
        static constexpr double G[3] = {0, 0.5, 1};
        double const W = f.GetWidth();
        double const H = f.GetHeight();
        switch (side)
        {
        case 0: return CPosition(f.left + F[a] * W, f.top + G[c] * H);
        case 180: return CPosition(f.left + R[a] * W, f.top + G[c] * H);
        case 90: return CPosition(f.left + G[c] * W, f.top + R[a] * H);
        // Stands for side 270, the one case left among the sides that OnDraw lets through.
        default: return CPosition(f.left + G[c] * W, f.top + F[a] * H);
        }
    }

    Relation* const m_relation;
    // Picks the figure within the family's symbol kind; a number the kind does not know draws
    // nothing.
    int32_t m_symbolType = 0;
};

// A relation line between two boxes with its end symbols and its caption or captions.
template <class Traits>
class TRelationLine : public CObjectRelationSingle, public IObjectHover, public IObjectContextMenu, public IObjectMove
{
public:
    using Relation = TRelationLine;
    using Caption = TRelationCaption<Traits>;
    using Symbol = TRelationSymbol<Traits>;
    using First = typename Traits::First;
    using Second = typename Traits::Second;

    TRelationLine(long uid, First* first, Second* second)
        : CObjectRelationSingle(first, second), IObjectHover(this), IObjectContextMenu(this), IObjectMove(this)
    {
        // One collection box at either end is enough to switch to the family's collection type, if
        // it has one: a foreign key then becomes 8 instead of 7.
        bool const collection = IsCollectionBox(first) || IsCollectionBox(second);
        SetDiagramType(collection && Traits::look.collectionType ? Traits::look.collectionType : Traits::look.type);
        SetUID(uid);
        SetDrawLevel(LayerRelation);
        m_notifyEditor = true;
        SetMargin(20.0);
        SetSplitLength(35.0);
        SetAcceptChildren(false);
        SetLineStyle(Traits::look.lineStyle);
        SetSplitLineStyle(Traits::look.splitLineStyle);
        SetDoubleLineDistance(Traits::look.doubleLineOffset);
        // Lines start out routed; SetCenterPositionOffset turns this off when it is given a stored
        // middle point.
        SetAutoRouted(true);
        m_firstObject = first;
        m_secondObject = second;
        m_firstSymbol = new Symbol(static_cast<Relation*>(this));
        m_secondSymbol = new Symbol(static_cast<Relation*>(this));
        // Makes the box a further selection parent of the line, as AddSelectParents does for the
        // captions. A null end is skipped.
        if (first)
            IObjectSelect::AddAdditionalParent(static_cast<IObjectSelect*>(first));
        if (second)
            IObjectSelect::AddAdditionalParent(static_cast<IObjectSelect*>(second));
        m_firstSymbol->m_symbolType = Traits::look.firstSymbol;
        m_secondSymbol->m_symbolType = Traits::look.secondSymbol;
        // A symbol is hung up only when its end has a connection, as its side and frame come from
        // that parent.
        if (CObjectRelationConnection* a = GetFirstConnection())
            a->AddChild(m_firstSymbol);
        if (CObjectRelationConnection* b = GetSecondConnection())
            b->AddChild(m_secondSymbol);
    }

    CObjectRelationConnection* GetFirstConnection() const
    {
        return ObjectCast<CObjectRelationConnection>(GetPositionStart());
    }
    CObjectRelationConnection* GetSecondConnection() const
    {
        return ObjectCast<CObjectRelationConnection>(GetPositionEnd());
    }

    void OnInit() override {}
    // The order matters: the base updates the line first, then the captions are created or
    // dropped, and last a zero move brings the centre back within its limits and places the
    // caption that now exists.
    void OnUpdate() override
    {
        CObjectRelationSingle::OnUpdate();
        UpdateCaption();
        UpdateCenterPositionOffset(0.0, 0.0);
    }

    // Brings the captions in line with visibility and split state, removing what no longer fits
    // before creating what is missing. Switching to split thus drops the centre caption and adds
    // the pair in a single pass. When a needed parent is absent nothing is created, and the next
    // update tries again.
    void UpdateCaption()
    {
        if (m_captionChanged)
        {
            for (Caption* caption : {m_caption, m_splitCaptionFirst, m_splitCaptionSecond})
                if (caption)
                    caption->Update();
            m_captionChanged = false;
        }
        bool const split = IsSplit();
        if (m_caption && (!m_captionVisible || split))
        {
            m_caption->Delete();
            m_caption = nullptr;
            // Forgets the old place, which was relative to a parent of the other mode, so the next
            // caption starts at zero unless a new position is set.
            m_captionPosition = CPosition::None;
        }
        if (m_splitCaptionFirst && m_splitCaptionSecond && (!m_captionVisible || !split))
        {
            m_splitCaptionFirst->Delete();
            m_splitCaptionSecond->Delete();
            m_splitCaptionFirst = m_splitCaptionSecond = nullptr;
            m_captionPosition = CPosition::None;
            m_captionSecondPosition = CPosition::None;
        }
        if (!m_caption && m_captionVisible && !split)
        {
            if (CObjectRelationCenter* center = GetRelationCenter())
            {
                m_caption = new Caption(static_cast<Relation*>(this));
                AddSelectParents(m_caption, nullptr);
                // Uses up a position that was set before the caption existed.
                m_caption->SetPosition(OrZero(m_captionPosition));
                center->AddChild(m_caption);
                // Init comes after AddChild because the caption finds its offset from its parent.
                m_caption->Init();
            }
        }
        if (!m_splitCaptionFirst && !m_splitCaptionSecond && m_captionVisible && split)
        {
            CObjectRelationConnection* a = GetFirstConnection();
            CObjectRelationConnection* b = GetSecondConnection();
            // The pair is created only together; the tests above treat the two as one and would
            // not complete a lone caption.
            if (a && b)
            {
                m_splitCaptionFirst = new Caption(static_cast<Relation*>(this));
                m_splitCaptionSecond = new Caption(static_cast<Relation*>(this));
                // Each caption of the pair names the other as a selection parent, besides the two
                // boxes.
                AddSelectParents(m_splitCaptionFirst, m_splitCaptionSecond);
                AddSelectParents(m_splitCaptionSecond, m_splitCaptionFirst);
                m_splitCaptionFirst->SetPosition(OrZero(m_captionPosition));
                m_splitCaptionSecond->SetPosition(OrZero(m_captionSecondPosition));
                a->AddChild(m_splitCaptionFirst);
                b->AddChild(m_splitCaptionSecond);
                m_splitCaptionFirst->Init();
                m_splitCaptionSecond->Init();
            }
        }
    }

    // Moves the centre by the wanted distance, cut short so that the line keeps its margin from
    // the ends, and then places the centre caption. Update calls it with zero to restore the
    // limits after boxes have moved; OnMove passes the distance dragged.
    void UpdateCenterPositionOffset(double dx, double dy)
    {
        CObjectRelationConnection* A = GetFirstConnection();
        CObjectRelationConnection* B = GetSecondConnection();
        CObjectRelationCenter* C = GetRelationCenter();
        if (!A || !B || !C)
            return;
        CPosition const a = Current(A);
        CPosition const b = Current(B);
        CPosition const c = Current(C);
        int32_t const tA = A->GetSide();
        int32_t const tB = B->GetSide();
        double const m = GetMargin();
        // Both ends leave on the same side, so the line loops around and the centre must stay at
        // least a margin beyond the first end. On side 0 with a.x 100, margin 20 and c.x 110, a
        // move of 5 would reach 115, so 10 is applied and the centre lands on 120.
        if (tA == tB)
        {
            switch (tA)
            {
            case 0: C->ChangePositionOffset(c.x + dx < a.x + m ? a.x + m - c.x : dx, 0); break;
            case 180: C->ChangePositionOffset(a.x - m < c.x + dx ? a.x - m - c.x : dx, 0); break;
            case 90: C->ChangePositionOffset(0, a.y - m < c.y + dy ? a.y - m - c.y : dy); break;
            case 270: C->ChangePositionOffset(0, c.y + dy < a.y + m ? a.y + m - c.y : dy); break;
            default: break;
            }
            return;
        }
        auto horizontal = [](int32_t t) { return t == 0 || t == 180; };
        auto vertical = [](int32_t t) { return t == 90 || t == 270; };
        // Returns the distance to move, not the new position. With ends at 0 and 100, margin 20
        // and the centre at 50, a wish of 40 would reach 90; the result is 80 - 90 + 40 = 30,
        // which stops at 80.
        auto clamp = [m](double pa, double pb, double pc, double d) {
            double const lo = std::min(pa, pb) + m;
            double const hi = std::max(pa, pb) - m;
            double const p = pc + d;
            double const d1 = p < lo ? lo - pc : d;
            return hi < p ? hi - p + d1 : d1;
        };
        if (horizontal(tA) && horizontal(tB))
            C->ChangePositionOffset(clamp(a.x, b.x, c.x, dx), 0);
        else if (vertical(tA) && vertical(tB))
            C->ChangePositionOffset(0, clamp(a.y, b.y, c.y, dy));
        // When one end is horizontal and the other vertical the line has a single corner and the
        // centre is not moved; the caption goes to the corner instead. From (100, 50) on side 0 to
        // (200, 150) on side 90 the corner is (200, 50), so a centre at (150, 100) gives the
        // offset (50, -50).
        if (m_caption)
        {
            // Read again, because the centre may just have been moved.
            CPosition const centre = Current(C);
            if (horizontal(tA) && vertical(tB))
                m_caption->SetPositionOffset(b.x - centre.x, a.y - centre.y);
            else if (vertical(tA) && horizontal(tB))
                m_caption->SetPositionOffset(a.x - centre.x, b.y - centre.y);
            else
                m_caption->SetPositionOffset(CPosition::Zero);
        }
    }

    // Goes straight to the live caption, or is kept until UpdateCaption creates one. Passing None
    // marks the place as not stored, which lets the routing choose it, and puts a live caption
    // back at zero.
    void SetCaptionPosition(CPosition position)
    {
        m_captionStored = !position.IsNone();
        if (Caption* target = IsSplit() ? m_splitCaptionFirst : m_caption)
            target->SetPosition(OrZero(position));
        else
            m_captionPosition = position;
    }
    void SetCaptionSecondPosition(CPosition position)
    {
        if (m_splitCaptionSecond)
            m_splitCaptionSecond->SetPosition(OrZero(position));
        else
            m_captionSecondPosition = position;
    }
    // A stored middle point keeps the route through it; without one the line is routed around
    // the boxes.
    void SetCenterPositionOffset(CPosition offset)
    {
        SetAutoRouted(offset.IsNone());
        // None also resets the centre's offset to zero, so no earlier middle point lingers.
        if (CObjectRelationCenter* center = GetRelationCenter())
            center->SetPositionOffset(OrZero(offset));
    }
    // Reads the live caption when there is one and refreshes the kept value, so a move made on the
    // diagram is returned; otherwise the last kept value is, which may be None.
    CPosition GetCaptionPosition()
    {
        if (Caption* target = IsSplit() ? m_splitCaptionFirst : m_caption)
            m_captionPosition = *target->GetPtrRetrievePosition();
        return m_captionPosition;
    }
    CPosition GetCaptionSecondPosition()
    {
        if (m_splitCaptionSecond)
            m_captionSecondPosition = *m_splitCaptionSecond->GetPtrRetrievePosition();
        return m_captionSecondPosition;
    }
    CPosition GetCenterPositionOffset()
    {
        CObjectRelationCenter* center = GetRelationCenter();
        return center ? CPosition(*center->GetPtrRetrievePositionOffset()) : CPosition::Zero;
    }

    bool IsDrawHighlighted() override { return Traits::look.ownHighlight && IsHighlightState(); }

    // The caption is placed with the route: the line is routed and its caption has no stored place.
    bool IsCaptionPlacedWithRoute() const
    {
        return IsAutoRouted() && !IsSplit() && HasRoutedPath() && !m_captionStored && !m_routedCaption.IsNone();
    }

    CRectangle OnDraw(CManagerDraw* draw) override
    {
        bool const shown = IsHighlightState() && draw->GetDrawType() == DrawTypeScreen;
        draw->SetColor(DrawColorLine, shown && m_color == g_colorLine ? g_colorHighlightLine : m_color);
        draw->SetLineStyle(LineStyleSolid, shown ? Traits::look.highlightWidth : 1.0);
        return CObjectRelationSingle::OnDraw(draw);
    }

    // Only lines whose ends share an axis can be moved, as those are the shapes whose centre
    // UpdateCenterPositionOffset shifts. Cornered and split lines answer 0.
    unsigned int OnHitTestMove(CPosition const&) override
    {
        if (IsSplit())
            return 0;
        CObjectRelationConnection* A = GetFirstConnection();
        CObjectRelationConnection* B = GetSecondConnection();
        if (!A || !B)
            return 0;
        bool const both = (A->IsPositionTypeHorizontal() && B->IsPositionTypeHorizontal()) ||
                          (A->IsPositionTypeVertical() && B->IsPositionTypeVertical());
        return both ? 2 : 0;
    }
    void OnMove(double dx, double dy) override { UpdateCenterPositionOffset(dx, dy); }

    QColor GetQColor() const { return ToQColor(m_color); }

    // The ends as given to the constructor. Either may be null, and the line does not delete them.
    CObjectRectangle* m_firstObject = nullptr;
    CObjectRectangle* m_secondObject = nullptr;
    Symbol* m_firstSymbol = nullptr;
    Symbol* m_secondSymbol = nullptr;
    // After an update either this caption or the split pair exists, not both; hidden captions are
    // deleted, not merely skipped in drawing.
    Caption* m_caption = nullptr;
    Caption* m_splitCaptionFirst = nullptr;
    Caption* m_splitCaptionSecond = nullptr;
    QString m_captionText;
    // Takes effect at the next update, which creates or deletes the captions.
    bool m_captionVisible = true;
    CPosition m_captionPosition = CPosition::None;
    CPosition m_captionSecondPosition = CPosition::None;
    // Set this after changing the text: the next update then refits the captions and clears it.
    bool m_captionChanged = false;
    CColor m_color = g_colorLine;
    bool m_captionStored = false;
    // The caption's place chosen with the routes (absolute), a short leader from the route to
    // it when it stands beside the route, or no place at all (left out).
    CRectangle m_routedCaption = CRectangle::None;
    // Drawn only when it holds two points, first the tip at the line, then the base at the
    // caption's edge.
    std::vector<CPosition> m_captionLeader;
    bool m_captionLeftOut = false;

private:
    // Turns the None marker into a usable position, so it never reaches an object as a coordinate.
    static CPosition OrZero(CPosition const& p) { return p.IsNone() ? CPosition(0, 0) : CPosition(p.x, p.y); }
    // Both ends and the centre are read in the same relative coordinates, which makes their
    // differences valid as offsets.
    static CPosition Current(CObjectPosition* p) { return p->GetPositionRelative(); }

    // A selected caption highlights its line as well, whichever of the three it is; null captions
    // are skipped.
    bool IsHighlightState()
    {
        if (IObjectSelect::IsSelected() || IObjectHover::IsHovered())
            return true;
        for (Caption* caption : {m_splitCaptionSecond, m_splitCaptionFirst, m_caption})
            if (caption && static_cast<IObjectSelect*>(caption)->IsSelected())
                return true;
        return false;
    }

    void AddSelectParents(Caption* caption, Caption* other)
    {
        IObjectSelect* select = caption;
        if (m_firstObject)
            select->AddAdditionalParent(static_cast<IObjectSelect*>(m_firstObject));
        if (m_secondObject)
            select->AddAdditionalParent(static_cast<IObjectSelect*>(m_secondObject));
        if (other)
            select->AddAdditionalParent(other);
    }
};

// A family's caption, symbol and line; compiled once, in RelationFamily.cpp, and extern elsewhere.
#define VK_RELATION_FAMILY(PREFIX, TRAITS)                                                                             \
    PREFIX template class TRelationCaption<TRAITS>;                                                                    \
    PREFIX template class TRelationSymbol<TRAITS>;                                                                     \
    PREFIX template class TRelationLine<TRAITS>;

// The extern form keeps including files from instantiating these members themselves, so they
// depend on the matching list in RelationFamily.cpp. A family added to only this list would leave
// unresolved symbols at link time.
VK_RELATION_FAMILY(extern, stForeignKeyTraits)
VK_RELATION_FAMILY(extern, stEmbeddedTraits)
VK_RELATION_FAMILY(extern, stCollectionTraits)
VK_RELATION_FAMILY(extern, stInheritanceTraits)
} // namespace ERD
} // namespace Diagram
