#pragma once

// The collection serializer: every document collection becomes a collection box in its region's box or, without a
// region, in its module's box; its child draws the lines to the member entities.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerCollection : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS
    void FillListOfChildSerializers(std::list<const char*>& children) override;
};

} // namespace Logic
