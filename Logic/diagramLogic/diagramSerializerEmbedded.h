#pragma once

// The embedded serializer: every embedded relation becomes an embedded-document line between the embedding and the
// embedded entity's boxes.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerEmbedded : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
};

} // namespace Logic
