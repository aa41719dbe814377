/*
 * Instantiates the caption, symbol and line templates for the foreign key traits, with table and
 * collection defined.
 */
#include "Diagram/ERD/ForeignKeyRelation.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
template class TRelationCaption<stForeignKeyTraits>;
template class TRelationSymbol<stForeignKeyTraits>;
template class TRelationLine<stForeignKeyTraits>;
} // namespace ERD
} // namespace Diagram
