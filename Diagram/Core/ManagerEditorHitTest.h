#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Children.h"
#include "Diagram/Core/Interface.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/Walk.h"

#include <cstdint>

namespace Diagram
{
class CManagerEditor;
class CObject;
class CObjectArea;

// The editor's hit-test part. A walk visits the tree topmost first, each object after its
// children, keeps the test rectangle in the coordinates of the object looked at, and returns
// the hit bits of the object the request finally holds.
class IManagerEditorHitTest : public InterfaceConcrete<IManagerEditorHitTest, CManagerEditor>
{
public:
    struct stHitTestContext
    {
        CHitTestInfo* info = nullptr;
        uint32_t result = 0;
    };

    explicit IManagerEditorHitTest(CManagerEditor* editor);
    ~IManagerEditorHitTest() override;

    // One walk testing only objects of class T (IObjectHitTest: every object with a hit-test
    // interface). With childrenOnly the root's direct children are tested and nothing below.
    template <class T>
    static uint32_t HitTestHierarchy(CObject* root, CHitTestInfo* info, bool childrenOnly);
    template <class T>
    static bool HitTest_Object(T* object, stHitTestContext& context);

    static bool HitTest_ObjectBeforeChildren(CObject* object, stHitTestContext& context);
    static void HitTest_ObjectAfterChildren(CObject* object, stHitTestContext& context);
    static uint32_t HitTestAreas(CObject* root, CHitTestInfo* info, bool directChildrenOnly);

private:
    static uint32_t HitTestObjectBits(CObject* object, stHitTestContext& context);
};

template <class T>
bool IManagerEditorHitTest::HitTest_Object(T* typed, stHitTestContext& context)
{
    CObject* object = nullptr;
    if constexpr (std::is_base_of<CObject, T>::value)
        object = typed;
    else
        object = typed->GetOwner();
    if (!object)
        return false;
    uint32_t const bits = HitTestObjectBits(object, context);
    if (bits & 0x01)
        context.result = bits;
    IObjectChildrenBase* children = object->GetAs<IObjectChildrenBase>();
    return children && children->GetTotalChildrenCount() > 0;
}

template <class T>
uint32_t IManagerEditorHitTest::HitTestHierarchy(CObject* root, CHitTestInfo* info, bool childrenOnly)
{
    stHitTestContext context;
    context.info = info;
    ObjectFunction::CStatic<CObject, bool, stHitTestContext&> before(&HitTest_ObjectBeforeChildren, context);
    ObjectFunction::CStatic<CObject, void, stHitTestContext&> after(&HitTest_ObjectAfterChildren, context);
    ObjectFunction::CStatic<T, bool, stHitTestContext&> test(&HitTest_Object<T>, context);
    WalkBase::CFunctionHolder beforeHolder = MakeHolder(before);
    WalkBase::CFunctionHolder afterHolder = MakeHolder(after);
    WalkBase::CFunctionHolder testHolder = MakeHolder(test);
    WalkBase::stWalkThroughInfo walk;
    walk.test = &beforeHolder;
    walk.after = &afterHolder;
    walk.final = &testHolder;
    walk.mode = WalkBase::ModeBackward;
    if (childrenOnly)
    {
        if (IObjectChildrenBase* children = root ? root->GetAs<IObjectChildrenBase>() : nullptr)
        {
            walk.depth = 0;
            children->OnWalkThroughChildrenHierarchy(&walk);
        }
    }
    else
        WalkBase::WalkThroughHierarchy(root, &walk, WalkBase::FlagAll);
    return context.result;
}
} // namespace Diagram
