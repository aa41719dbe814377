#pragma once

// The serializer of inherited field rows, which have no table of their own.

#include "Logic/diagramLogic/diagramSerializerField.h"

namespace Logic
{

class CDiagramSerializerFieldInherited : public CDiagramSerializerFieldBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;
    // The rows have no table of their own: nothing to reset.
    void ResetDirtyFlag(Velkor::Orm::IOrmEntityManager& entityManager, long projectId) override {}
    bool HasOwnTable() const override { return false; }
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override;
};

} // namespace Logic
