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

CForeignKeyRelation::CForeignKeyRelation(long uid, CObjectRectangle* first, CObjectRectangle* second)
    : TRelationLine(uid, first, second)
{
}
CForeignKeyRelation::~CForeignKeyRelation() = default;
} // namespace ERD
} // namespace Diagram
