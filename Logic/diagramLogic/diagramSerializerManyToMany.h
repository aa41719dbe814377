#pragma once

// The many-to-many serializer: every many-to-many association becomes a row in its join
// entity's box that names the entities of its sides; its child draws one line per side.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerManyToMany : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
    // Its rows have no areas of their own.
    void FillAutoArranger(Diagram::ERD::CModel&, Velkor::Orm::XArrayResult&, Area::CAreaManager&) override {}
    void FillListOfChildSerializers(std::list<const char*>& children) override;
};

} // namespace Logic
