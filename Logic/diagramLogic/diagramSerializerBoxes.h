#pragma once

// The serializers of the boxes that stand in a region's box or, without a region, in their
// module's box: comments, universal objects, entities (whose child kinds are the inherited and
// the own field rows) and collections (whose child kind is their membership lines). One class
// serves them over a table of what each kind changes, kept with its source.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{
namespace DiagramBox
{
struct stCommentKind;
struct stUniversalObjectKind;
struct stEntityKind;
struct stCollectionKind;
} // namespace DiagramBox

template <class Kind>
class CDiagramSerializerChildBox : public CDiagramSerializerObjectBase
{
public:
    VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS
    void FillListOfChildSerializers(std::list<const char*>& children) override;
};

extern template class CDiagramSerializerChildBox<DiagramBox::stCommentKind>;
extern template class CDiagramSerializerChildBox<DiagramBox::stUniversalObjectKind>;
extern template class CDiagramSerializerChildBox<DiagramBox::stEntityKind>;
extern template class CDiagramSerializerChildBox<DiagramBox::stCollectionKind>;

using CDiagramSerializerComment = CDiagramSerializerChildBox<DiagramBox::stCommentKind>;
using CDiagramSerializerUniversalObject = CDiagramSerializerChildBox<DiagramBox::stUniversalObjectKind>;
using CDiagramSerializerEntity = CDiagramSerializerChildBox<DiagramBox::stEntityKind>;
using CDiagramSerializerCollection = CDiagramSerializerChildBox<DiagramBox::stCollectionKind>;

} // namespace Logic
