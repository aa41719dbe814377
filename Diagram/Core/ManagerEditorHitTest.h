#pragma once

#include "Diagram/Core/ObjectInterfaces.h"

#include <cstdint>

namespace Diagram
{
class CObject;
class CObjectArea;

// The editor's hit test over areas.
class IManagerEditorHitTest
{
public:
    struct stHitTestContext
    {
        CHitTestInfo* info = nullptr;
        uint32_t result = 0;
    };

    static bool HitTest_ObjectBeforeChildren(CObject* object, stHitTestContext& context);
    static void HitTest_ObjectAfterChildren(CObject* object, stHitTestContext& context);
    static bool HitTest_ObjectArea(CObjectArea* area, stHitTestContext& context);
    // Tests the areas below root (only its direct children when asked); returns the last result.
    static uint32_t HitTestAreas(CObject* root, CHitTestInfo* info, bool directChildrenOnly);
};
} // namespace Diagram
