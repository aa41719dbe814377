#pragma once

// The association serializer: every association becomes a line between its two entity boxes, with its caption, end
// symbols and colour; the line's caption and centre positions go back into the association.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerAssociation : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
};

} // namespace Logic
