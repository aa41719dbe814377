#pragma once

// The module serializer: every module of the project becomes a module box in the model; its
// child kinds are everything a module holds, boxes before the lines that join them.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerModule : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_SERIALIZER_OPERATIONS
    VK_DIAGRAM_SERIALIZER_MISSING_DATA
    bool GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override;
    void FillListOfChildSerializers(std::list<const char*>& children) override;
};

} // namespace Logic
