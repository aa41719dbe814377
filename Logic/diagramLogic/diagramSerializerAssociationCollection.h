#pragma once

// The association-collection serializer: every association collection becomes a line from its entity's box to its
// collection's box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerAssociationCollection : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
};

} // namespace Logic
