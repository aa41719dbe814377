#pragma once

namespace Diagram
{
namespace ERD
{
// The relation families' types by name, for headers that only hold pointers to them.
class CTable;
class CCollection;

template <class Traits>
class TRelationLine;
template <class Traits>
class TRelationCaption;
template <class Traits>
class TRelationSymbol;

struct stForeignKeyTraits;
struct stEmbeddedTraits;
struct stCollectionTraits;
struct stInheritanceTraits;

using CForeignKeyRelation = TRelationLine<stForeignKeyTraits>;
using CEmbeddedRelation = TRelationLine<stEmbeddedTraits>;
using CCollectionRelation = TRelationLine<stCollectionTraits>;
using CInheritanceRelation = TRelationLine<stInheritanceTraits>;
} // namespace ERD
} // namespace Diagram
