#pragma once

// The collection-entity serializer: every membership of an entity in a collection becomes a line from the collection's
// box to the entity's box, captioned with both names and coloured with the collection's line colour.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerCollectionEntity : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
};

} // namespace Logic
