#pragma once

// The entity serializer: every entity becomes an entity box inside its region's box or, without
// a region, inside its module's box; its child kinds are the inherited and the own field rows.

#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "Logic/diagramLogic/diagramSerializerCore.h"

namespace Logic
{

class CDiagramSerializerEntity : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS
    void FillListOfChildSerializers(std::list<const char*>& children) override;
};

} // namespace Logic
