/*
 * Sizes, draws and fills one entity box. Columns and many-to-many rows handed to the box are
 * passed on to one of its three groups, while AutoSize measures header and groups, stacks the
 * groups below the header and stores what it measured. OnUpdate and the rows compare that stored
 * state with the present one to skip a sizing that would change nothing, so anything new that
 * affects the size must enter both the stored state and its checks. OnDraw uses the rectangles
 * AutoSize left, so sizing has to come before drawing.
 */
#include "Diagram/ERD/Table.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/TableSymbol.h"

#include <vector>

namespace Diagram
{
namespace ERD
{
namespace
{
constexpr double kFontSize = 9.0;
constexpr double kHeaderHeight = 16.0;
constexpr double kHeaderPadding = 8.0;
constexpr double kHeaderInset = 4.0;
} // namespace

// Collects the lines first, so that nothing is deleted while the area's connection list is being
// walked. From each connection the parents are climbed to the nearest relation, and one already
// being deleted is left out.
void DeleteAttachedRelations(CObjectArea* area)
{
    std::vector<CObjectRelation*> lines;
    for (CObjectRelationConnection* connection : area->GetConnections())
        for (CObject* p = connection->GetParent(); p; p = p->GetParent())
            if (auto* relation = ObjectCast<CObjectRelation>(p))
            {
                if (!relation->IsBeingDeleted())
                    lines.push_back(relation);
                break;
            }
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // A line with both ends on this area is collected twice but deleted only at its first
        // place. The test compares pointers alone, so a deleted line is not dereferenced again.
        bool seen = false;
        for (size_t j = 0; j < i; ++j)
            seen = seen || lines[j] == lines[i];
        if (!seen)
            lines[i]->Delete();
    }
}

CTable::CTable(long uid)
    : IObjectChildren<CTableGroup>(this), IObjectMove(this), IObjectHover(this), IObjectContextMenu(this),
      IObjectHighlight(this), m_colorBackground(g_colorTableBackground), m_colorHeader(g_colorTableHeader)
{
    SetUpBox(this, ObjectTypeTable, uid);
    SetRaiseChildren(false);
    for (CTableGroup*& group : m_groups)
    {
        group = new CTableGroup();
        AddChild(group);
    }
}

CTable::~CTable()
{
    // The box owns its header symbols, so a symbol must not be listed in two boxes.
    for (CTableSymbol* symbol : m_listSymbols)
        delete symbol;
}

CTableGroup* CTable::GetGroup(int index) const
{
    return index >= 0 && index < 3 ? m_groups[index] : nullptr;
}

// Sets the flag only. The box keeps its size until the next update, where IsSizedHeaderAndGroups
// sees that the flag differs from the one last measured.
void CTable::SetShowDerivedFields(bool show)
{
    m_groups[1]->m_shown = show;
}

void CTable::AutoSize()
{
    static QString const family = QString::fromLatin1(g_fontTable);
    CSize text;
    // Without a measurement the size and the stored state stay as they were, so a box never sized
    // before is tried again at its next update.
    if (!MeasureText(this, false, m_name, family, kFontSize, FontStyleBold, text))
        return;
    double headerWidth = text.width + kHeaderPadding;
    double headerHeight = kHeaderHeight;
    for (CTableSymbol* symbol : m_listSymbols)
    {
        headerWidth += kHeaderHeight;
        if (symbol->m_size.height > headerHeight)
            headerHeight = symbol->m_size.height;
    }
    double bodyWidth = 0;
    for (CTableGroup* group : GetChildren())
    {
        CSize const s = group->CalculateSize();
        if (s.width > bodyWidth)
            bodyWidth = s.width;
    }
    double const width = bodyWidth > headerWidth ? bodyWidth : headerWidth;
    double bodyHeight = 0;
    // A second pass is needed because every group gets the full width, known only once all are
    // measured. With a header 16 high and group heights 29, 0 and 15, the groups span 16 to 45, 45
    // to 45 and 45 to 60, and the box becomes 60 high.
    for (CTableGroup* group : GetChildren())
    {
        double const top = headerHeight + bodyHeight;
        bodyHeight += group->m_size.height;
        group->SetRectangle(CRectangle(0, top, width, headerHeight + bodyHeight), true);
    }
    CSizeQuarto const& size = *GetPtrRetrieveSize();
    // Copied before SetSize, because size refers to the box's live extents, which the comparison
    // below reads again.
    double const was[4] = {size.GetSizeLeft(), size.GetSizeTop(), size.GetSizeRight(), size.GetSizeBottom()};
    SetSize(width, headerHeight + bodyHeight);
    m_sizedName = m_name;
    m_sizedSymbols.clear();
    for (CTableSymbol const* symbol : m_listSymbols)
        m_sizedSymbols.emplace_back(symbol, symbol->m_size.height);
    m_sizedEditor = GetMeasuringEditor(this, false);
    m_sizedWidth = width;
    m_sizedHeight = headerHeight + bodyHeight;
    m_sized = true;
    // The relations' ends follow a change of the box's extents; extents that stay leave them as
    // they are (a diagram's load sizes its boxes before their relations are placed).
    if (size.ExtentsDiffer(was[0], was[1], was[2], was[3]) && IsInitialized())
        UpdateRelations();
}

bool CTable::IsSizedHeaderAndGroups() const
{
    // Equal counts are required here, so the iterator over m_sizedSymbols cannot run past its end
    // in the loop below.
    if (!m_sized || m_name != m_sizedName || m_listSymbols.size() != m_sizedSymbols.size())
        return false;
    auto sized = m_sizedSymbols.begin();
    for (CTableSymbol const* symbol : m_listSymbols)
    {
        if (sized->first != symbol || sized->second != symbol->m_size.height)
            return false;
        ++sized;
    }
    for (CTableGroup const* group : m_groups)
        if (group->m_shown != group->m_sizedShown || group->m_changedSincePlaced)
            return false;
    return true;
}

bool CTable::IsSizedWith(CTableChild& row)
{
    if (!IsSizedHeaderAndGroups())
        return false;
    auto* group = ObjectCast<CTableGroup>(row.GetParent());
    // A row in a hidden group adds nothing to the size, so a change of its text needs no new
    // sizing.
    return group && (!group->m_shown || row.IsSizedAsShown());
}

bool CTable::IsSizedAsItIs()
{
    if (!IsSizedHeaderAndGroups() || GetMeasuringEditor(this, false) != m_sizedEditor)
        return false;
    CSizeQuarto const& size = *GetPtrAlterSize();
    CSizeQuarto again(size);
    again.SetSize(m_sizedWidth, m_sizedHeight);
    if (again.ExtentsDiffer(size.GetSizeLeft(), size.GetSizeTop(), size.GetSizeRight(), size.GetSizeBottom()))
        return false;
    for (CTableGroup* group : m_groups)
        if (group->m_shown)
            for (CTableChild* row : group->GetChildren())
                if (!row->IsSizedAsShown())
                    return false;
    return true;
}

void CTable::OnUpdate()
{
    // A box sized with all it shows keeps its size and its rows' places: a diagram's load sizes
    // each box before its update comes.
    if (!IsSizedAsItIs())
        AutoSize();
    ParentBoundThisArea();
}

void CTable::OnDelete()
{
    DeleteAttachedRelations(this);
    CObjectRectangle::OnDelete();
}

// The sign of the UID picks a column's group: 12 goes to group 0, while 0 or -12 goes to group 1,
// the one SetShowDerivedFields hides. The m_derived flag plays no part. Children of other types
// are left to the base.
bool CTable::OnAddChild(CObject* child)
{
    if (auto* column = ObjectCast<CTableChildColumn>(child))
        return m_groups[column->GetUID() > 0 ? 0 : 1]->AddChild(column);
    if (auto* row = ObjectCast<CTableChildManyToManyRelation>(child))
        return m_groups[2]->AddChild(row);
    return IObjectChildrenBase::OnAddChild(child);
}

CRectangle CTable::OnDraw(CManagerDraw* renderer)
{
    bool const highlighted = IObjectSelect::IsSelected() || IObjectHover::IsHovered() || IsHoverHighlighted();
    TenmDrawType const type = renderer->GetDrawType();
    renderer->SetFont(g_fontTable, kFontSize, 0);
    renderer->SetLineStyle(LineStyleSolid, 1.0);
    CRectangle const box = GetRectangle();
    CRectangle const header(box.left, box.top, box.right, box.top + kHeaderHeight);
    renderer->SetColor(DrawColorLine, g_colorTableLine);
    renderer->SetColor(DrawColorFill, m_colorBackground);
    renderer->DrawRectangle(box);
    renderer->SetColor(DrawColorLine, g_colorTableLine);
    renderer->SetColor(DrawColorFill, m_colorHeader);
    renderer->DrawRectangle(header);
    if (type != DrawTypeOverview)
    {
        CRectangle textRectangle = header;
        textRectangle.Deflate(kHeaderInset, 0, kHeaderInset, 0);
        renderer->SetColor(DrawColorText, g_colorTableText);
        renderer->SetFontStyle(FontStyleBold);
        renderer->DrawTextX(m_name, textRectangle, TextAlignLeft | TextAlignVCenter);
        renderer->SetFontStyle(0);

        CPosition const position = *GetPtrRetrievePosition();
        renderer->MoveOrigin(position);
        double x = box.GetWidth();
        for (CTableSymbol* symbol : m_listSymbols)
        {
            // Symbols line up from the right edge leftwards: in a box 120 wide, two symbols 16
            // wide start at 104 and 88. Each shift of the origin is undone before the next symbol,
            // since x counts from the box's left edge.
            x -= symbol->m_size.width;
            double const y = (header.GetHeight() - symbol->m_size.height) * 0.5;
            renderer->MoveOrigin(x, y);
            symbol->Draw(renderer);
            renderer->MoveOrigin(-x, -y);
        }
        for (CTableGroup* group : GetChildren())
        {
            // An empty or hidden group has no height and gets no frame. The others start one unit
            // higher, so a group from 16 to 45 is framed from 15 to 45 and overlaps what lies
            // above it.
            CRectangle separator = group->m_rectangle;
            if (separator.IsNone() || separator.GetHeight() == 0)
                continue;
            separator.top -= 1.0;
            renderer->SetColor(DrawColorLine, g_colorTableLine);
            renderer->SetColor(DrawColorFill, m_colorBackground);
            renderer->DrawRectangle(separator);
        }
        for (CTableGroup* group : GetChildren())
            group->Draw(renderer);
        renderer->MoveOriginBack(position);
        CSizeQuarto const* size = GetPtrRetrieveSize();
        SetMoveRectangle(CRectangle(-size->GetSizeLeft(), -size->GetSizeTop(), header.GetWidth() - size->GetSizeLeft(),
                                    header.GetHeight() - size->GetSizeTop()));
    }
    if (type == DrawTypeScreen && highlighted)
    {
        renderer->SetLineStyle(LineStyleSolid, 2.0);
        renderer->SetColor(DrawColorLine, g_colorTableFrame);
        renderer->SetColor(DrawColorFill, ColorNone);
        renderer->DrawRectangle(box);
    }
    return box;
}

QColor CTable::GetHdrQColor() const
{
    return ToQColor(m_colorHeader);
}
} // namespace ERD
} // namespace Diagram
