#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/ObjectArea.h"
#include "Diagram/Core/ObjectPosition.h"
#include "Diagram/Core/ObjectRectangle.h"

namespace Diagram
{
IManagerEditorHitTest::IManagerEditorHitTest(CManagerEditor* editor)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorHitTest::~IManagerEditorHitTest() = default;

bool IManagerEditorHitTest::HitTest_ObjectBeforeChildren(CObject* object, stHitTestContext& context)
{
    if (!object)
        return true;
    if (auto* rectangle = dynamic_cast<CObjectRectangle*>(object))
        if (!rectangle->GetRectangle().IsInterSecting(context.info->m_rectangle))
            return false;
    if (auto* positioned = dynamic_cast<CObjectPosition*>(object))
    {
        CPosition const p = positioned->GetPositionRelative();
        context.info->m_rectangle.Move(-p.x, -p.y);
    }
    return true;
}

void IManagerEditorHitTest::HitTest_ObjectAfterChildren(CObject* object, stHitTestContext& context)
{
    if (auto* positioned = dynamic_cast<CObjectPosition*>(object))
    {
        CPosition const p = positioned->GetPositionRelative();
        context.info->m_rectangle.Move(p.x, p.y);
    }
}

uint32_t IManagerEditorHitTest::HitTestObjectBits(CObject* object, stHitTestContext& context)
{
    IObjectHitTest* hit = object->GetAs<IObjectHitTest>();
    if (!hit)
        hit = dynamic_cast<IObjectHitTest*>(object);
    if (!hit || !hit->HitTest(context.info))
        return 0;
    uint32_t bits = 0x01;
    if (context.info->m_flags & CHitTestInfo::TestPoint)
    {
        CPosition const point = context.info->m_rectangle.GetLeftTop();
        if (IObjectSize* size = object->GetAs<IObjectSize>())
            bits |= size->HitTestSize(point);
        if (IObjectMove* move = object->GetAs<IObjectMove>())
            bits |= move->HitTestMove(point);
    }
    return bits;
}

uint32_t IManagerEditorHitTest::HitTestAreas(CObject* root, CHitTestInfo* info, bool directChildrenOnly)
{
    return HitTestHierarchy<CObjectArea>(root, info, directChildrenOnly);
}
} // namespace Diagram
