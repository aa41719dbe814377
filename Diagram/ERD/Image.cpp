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
CImage::CImage(long uid) : IObjectMove(this), IObjectSize(this), IObjectHover(this), IObjectContextMenu(this)
{
    SetDiagramType(ObjectTypeComment);
    SetUID(uid);
    m_notifyEditor = true;
    SetMovableBetweenParents(true);
    SetDrawLevel(LayerBox);
    SetSizeHub(1);
    SetMinSize(g_sizeCommentMin);
    m_boundMargin = 20.0;
    SetSizeStrength(5.0);
}

CImage::~CImage() = default;

void CImage::SetName(QString const& name)
{
    if (name == m_name)
        return;
    m_name = name;
    m_image = ReadImageFile(name);
    if (IsInitialized())
        m_autoSizePending = true;
}

void CImage::AutoSize()
{
    CManagerEditor* editor = GetMeasuringEditor(this, true);
    if (!editor)
        return;
    int const border = m_drawBorder ? 1 : 0;
    SetSize(m_image.width() + border, m_image.height() + border);
    editor->NotifyToolArrowOperationHack(CManagerEditorToolArrow::OperationSize);
}

void CImage::OnUpdate()
{
    if (!m_autoSizePending)
        return;
    AutoSize();
    ParentBoundThisArea();
    m_autoSizePending = false;
}

void CImage::OnDelete()
{
    DeleteAttachedRelations(this);
    CObjectRectangle::OnDelete();
}

CRectangle CImage::OnDraw(CManagerDraw* renderer)
{
    TenmDrawType const type = renderer->GetDrawType();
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
