#pragma once

// The region serializer: every region becomes a region box inside its parent region's box or,
// without a parent region, inside its module's box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerRegion : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
};

} // namespace Logic
