#pragma once

// The many-to-many-association serializer: every side of a many-to-many association becomes a line from the join
// entity's box to the side's entity box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerManyToManyAssociation : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
};

} // namespace Logic
