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

CInheritanceRelation::CInheritanceRelation(long uid, CTable* first, CTable* second) : TRelationLine(uid, first, second)
{
}
CInheritanceRelation::~CInheritanceRelation() = default;
} // namespace ERD
} // namespace Diagram
