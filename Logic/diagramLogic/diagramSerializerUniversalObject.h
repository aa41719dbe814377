#pragma once

// The universal-object serializer: every universal object becomes a box with its name, class and type in its region's
// box or, without a region, in its module's box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerUniversalObject : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
};

} // namespace Logic
