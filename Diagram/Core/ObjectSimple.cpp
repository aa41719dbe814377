/*
 * Hit-tests a laid-out rectangle in its stored frame and converts it to absolute coordinates
 * through the nearest positioned ancestor.
 */
#include "Diagram/Core/ObjectSimple.h"

#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectPosition.h"

namespace Diagram
{
bool CObjectSimple::OnHitTest(CHitTestInfo* info)
{
    if (!m_rectangle.IsPositionIn(info->m_rectangle.GetLeftTop()))
        return false;
    info->AddObject(this);
    return true;
}

CRectangle CObjectSimple::GetRectangleAbsolute()
{
    CRectangle r = m_rectangle;
    for (CObject* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (auto* positioned = ObjectCast<CObjectPosition>(ancestor))
        {
            r.Move(positioned->_GetPositionAbsolute());
            // That position is already absolute, so adding a further ancestor's would count it
            // twice.
            break;
        }
    return r;
}
} // namespace Diagram
