#pragma once

// The embedded-collection serializer: every embedded collection becomes an embedded-document line from its entity's box
// to its collection's box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerEmbeddedCollection : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
};

} // namespace Logic
