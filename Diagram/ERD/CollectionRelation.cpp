/*
 * Instantiates the relation caption, symbol and line templates for stCollectionTraits, so their
 * code is generated here.
 */
#include "Diagram/ERD/CollectionRelation.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
template class TRelationCaption<stCollectionTraits>;
template class TRelationSymbol<stCollectionTraits>;
template class TRelationLine<stCollectionTraits>;
} // namespace ERD
} // namespace Diagram
