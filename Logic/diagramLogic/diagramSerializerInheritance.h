#pragma once

// The inheritance serializer: every inheritance becomes a line from the base entity's box to the derived entity's box,
// which shows or hides its inherited rows as the inheritance says.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerInheritance : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
};

} // namespace Logic
