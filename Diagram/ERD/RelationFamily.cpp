#include "Diagram/ERD/RelationFamily.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
template class TRelationCaption<stForeignKeyTraits>;
template class TRelationSymbol<stForeignKeyTraits>;
template class TRelationLine<stForeignKeyTraits>;
template class TRelationCaption<stEmbeddedTraits>;
template class TRelationSymbol<stEmbeddedTraits>;
template class TRelationLine<stEmbeddedTraits>;
template class TRelationCaption<stCollectionTraits>;
template class TRelationSymbol<stCollectionTraits>;
template class TRelationLine<stCollectionTraits>;
template class TRelationCaption<stInheritanceTraits>;
template class TRelationSymbol<stInheritanceTraits>;
template class TRelationLine<stInheritanceTraits>;
} // namespace ERD
} // namespace Diagram
