/*
 * Loads a picture when its name changes, sizes the box to it at the next update and draws it
 * inside an optional one unit border.
 */
#include "Diagram/ERD/Image.h"

#include "Diagram/Core/ImageFile.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
CImage::CImage(long uid) : CContentBox(uid, ObjectTypeComment, g_sizeCommentMin)
{
    // Set directly, because SetText raises the flag only on an initialized box.
    m_autoSizePending = true;
}

void CImage::SetName(QString const& name)
{
    // The comparison must come before SetText, which overwrites the old name and would make the
    // two always equal.
    if (name != m_name)
        m_image = ReadImageFile(name);
    SetText(m_name, name);
}

void CImage::AutoSize()
{
    CManagerEditor* editor = GetMeasuringEditor(this, true);
    if (!editor)
        return;
    int const border = m_drawBorder ? 1 : 0;
    // A picture of 100 by 50 asks for 101 by 51 with the border and 100 by 50 without it.
    SetSize(m_image.width() + border, m_image.height() + border);
    editor->NotifyToolArrowOperationHack(CManagerEditorToolArrow::OperationSize);
}

CRectangle CImage::OnDraw(CManagerDraw* renderer)
{
    TenmDrawType const type = renderer->GetDrawType();
    // The highlight is for the screen only, so other kinds of drawing show the plain line colour.
    bool const highlighted = (IObjectSelect::IsSelected() || IObjectHover::IsHovered()) && type == DrawTypeScreen;
    CRectangle const box = GetRectangle();
    CRectangle picture = box;
    if (m_drawBorder)
    {
        renderer->SetColor(DrawColorLine, highlighted ? g_colorHighlightLine : g_colorLine);
        renderer->SetColor(DrawColorFill, m_colorBackground);
        renderer->DrawRectangle(box);
        picture.Move(1, 1);
    }
    if (type != DrawTypeOverview)
    {
        if (!m_image.isNull())
            renderer->DrawImage(m_image, picture);
        SetMoveRectangle(CRectangle::None);
    }
    return box;
}
} // namespace ERD
} // namespace Diagram
