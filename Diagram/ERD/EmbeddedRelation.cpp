#include "Diagram/ERD/EmbeddedRelation.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
template class TRelationCaption<stEmbeddedTraits>;
template class TRelationSymbol<stEmbeddedTraits>;
template class TRelationLine<stEmbeddedTraits>;

CEmbeddedRelation::CEmbeddedRelation(long uid, CObjectRectangle* first, CObjectRectangle* second)
    : TRelationLine(uid, first, second)
{
}
CEmbeddedRelation::~CEmbeddedRelation() = default;
} // namespace ERD
} // namespace Diagram
