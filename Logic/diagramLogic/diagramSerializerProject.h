#pragma once

// The project serializer: the project's row becomes the model itself (name, identities, size),
// its area is the root of the layout, and its only child kind is the module.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerProject : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_SERIALIZER_OPERATIONS
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override;
    void FillListOfChildSerializers(std::list<const char*>& children) override;
};

} // namespace Logic
