/*
 * Fits a collection's box to its bold name, draws it, and removes its relations along with it. An
 * update measures the name first and only then calls ParentBoundThisArea, so that call works with
 * the new size.
 */
#include "Diagram/ERD/Collection.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
CCollection::CCollection(long uid)
    : IObjectMove(this), IObjectHover(this), IObjectContextMenu(this), IObjectHighlight(this),
      m_colorBackground(g_colorCollectionBackground)
{
    SetUpBox(this, ObjectTypeCollection, uid);
}

CCollection::~CCollection() = default;

void CCollection::AutoSize()
{
    CSize text;
    // Without an editor to measure with, the old size stays and the relations are left alone.
    if (!MeasureText(this, false, m_name, g_fontCollection, 9.0, FontStyleBold, text))
        return;
    // A name 100 wide gives a box of 108 x 25; the height does not depend on the text.
    SetSize(text.width + 8.0, 25.0);
    if (IsInitialized())
        UpdateRelations();
}

void CCollection::OnUpdate()
{
    AutoSize();
    ParentBoundThisArea();
}

void CCollection::OnDelete()
{
    // Relations go first, while the box they are attached to is still intact.
    DeleteAttachedRelations(this);
    CObjectRectangle::OnDelete();
}

CRectangle CCollection::OnDraw(CManagerDraw* renderer)
{
    bool const highlighted = IObjectSelect::IsSelected() || IObjectHover::IsHovered() || IsHoverHighlighted();
    TenmDrawType const type = renderer->GetDrawType();
    renderer->SetFont(g_fontCollection, 9.0, 0);
    renderer->SetLineStyle(LineStyleSolid, 1.0);
    CRectangle const box = GetRectangle();
    renderer->SetColor(DrawColorLine, g_colorLine);
    renderer->SetColor(DrawColorFill, m_colorBackground);
    renderer->DrawRoundedRectangle(box, 5.0, 5.0);
    if (type != DrawTypeOverview)
    {
        renderer->SetColor(DrawColorText, g_colorText);
        renderer->SetFontStyle(FontStyleBold);
        renderer->DrawTextX(m_name, box, TextAlignCenter | TextAlignVCenter);
        renderer->SetFontStyle(0);
    }
    // A second outline without fill goes over the finished box, on screen only.
    if (type == DrawTypeScreen && highlighted)
    {
        renderer->SetLineStyle(LineStyleSolid, 2.0);
        renderer->SetColor(DrawColorLine, g_colorHighlightLine);
        renderer->SetColor(DrawColorFill, ColorNone);
        renderer->DrawRoundedRectangle(box, 5.0, 5.0);
    }
    return box;
}
} // namespace ERD
} // namespace Diagram
