/*
 * Puts off the sizing of a box until its next update: a changed text only raises a flag, and the
 * update sizes the box, settles it with its parent and lowers the flag.
 */
#include "Diagram/ERD/ContentBox.h"

#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
CContentBox::CContentBox(long uid, int64_t type, CSize const& minimum)
    : IObjectMove(this), IObjectSize(this), IObjectHover(this), IObjectContextMenu(this)
{
    SetUpBox(this, type, uid);
    SetMinSize(minimum);
    SetSizeStrength(5.0);
}

void CContentBox::SetText(QString& field, QString const& value)
{
    if (field == value)
        return;
    field = value;
    // Before initialization the text is stored but the flag is left as it was.
    if (IsInitialized())
        m_autoSizePending = true;
}

void CContentBox::OnUpdate()
{
    if (!m_autoSizePending)
        return;
    AutoSize();
    ParentBoundThisArea();
    m_autoSizePending = false;
}

void CContentBox::OnDelete()
{
    DeleteAttachedRelations(this);
    CObjectRectangle::OnDelete();
}
} // namespace ERD
} // namespace Diagram
