#pragma once

// The comment serializer: every comment becomes a comment box in its region's box or, without a region, in its module's
// box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerComment : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
};

} // namespace Logic
