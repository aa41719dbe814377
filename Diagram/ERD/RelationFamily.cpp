/*
 * Instantiates the family templates once, here where the table and collection classes are complete
 * enough for their casts.
 */
#include "Diagram/ERD/RelationFamily.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
VK_RELATION_FAMILY(, stForeignKeyTraits)
VK_RELATION_FAMILY(, stEmbeddedTraits)
VK_RELATION_FAMILY(, stCollectionTraits)
VK_RELATION_FAMILY(, stInheritanceTraits)
} // namespace ERD
} // namespace Diagram
