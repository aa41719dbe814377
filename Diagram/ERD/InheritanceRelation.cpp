/*
 * Instantiates the caption, symbol and line templates for the inheritance traits, with table and
 * collection defined.
 */
#include "Diagram/ERD/InheritanceRelation.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
template class TRelationCaption<stInheritanceTraits>;
template class TRelationSymbol<stInheritanceTraits>;
template class TRelationLine<stInheritanceTraits>;
} // namespace ERD
} // namespace Diagram
