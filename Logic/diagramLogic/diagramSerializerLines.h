#pragma once

// The serializers of the kinds drawn as lines between two boxes: associations (to an entity or a
// collection), embedded relations (to an entity or a collection), inheritances, collection
// memberships and the sides of many-to-many associations. One class serves them all over a
// table of what each kind changes; every row becomes a line with its caption, end symbols and
// colour, and the line's caption and centre positions go back into the row.

#include "Logic/diagramLogic/diagramSerializerCore.h"

namespace Logic
{

// Registers the serializer of every line kind under its table's type key.
void RegisterLineSerializers(CDiagramSerializerCore::TSerializerMap& map);

} // namespace Logic
