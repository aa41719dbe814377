/*
 * Instantiates the caption, symbol and line templates for the embedding traits, with table and
 * collection defined.
 */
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
} // namespace ERD
} // namespace Diagram
