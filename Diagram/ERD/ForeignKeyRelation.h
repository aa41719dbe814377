/*
 * Ties the shared relation templates to the foreign key family: one traits struct supplies the
 * classes and constants, and the three classes derive from templates that take it.
 */
#pragma once

#include "Diagram/ERD/RelationFamily.h"

namespace Diagram
{
namespace ERD
{
// The traits name these classes and the classes derive from templates over the traits, so the
// names must be declared first.
class CForeignKeyRelation;
class CForeignKeyCaption;
class CForeignKeySymbol;
class CTable;
class CCollection;

// Both ends are plain boxes, so the line can join two tables or a table and a collection; the
// creation tool puts the table first in a mixed pair.
struct stForeignKeyTraits
{
    using Relation = CForeignKeyRelation;
    using Caption = CForeignKeyCaption;
    using Symbol = CForeignKeySymbol;
    using First = CObjectRectangle;
    using Second = CObjectRectangle;
    static constexpr int64_t type = 7;
    static constexpr int64_t collectionType = 8;
    static constexpr int32_t firstSymbol = 2;
    static constexpr int32_t secondSymbol = 0;
    static constexpr long lineStyle = 2;
    static constexpr long splitLineStyle = 4;
    static constexpr int32_t doubleLineOffset = 0;
    static constexpr double highlightWidth = 2.0;
    static constexpr char const* captionFont = g_fontForeignKeyCaption;
    static constexpr TenmSymbolKind symbolKind = TenmSymbolKind::Cardinality;
    static constexpr int64_t symbolLayer = 1;
    static constexpr bool ownHighlight = true;
};

class CForeignKeyCaption : public TRelationCaption<stForeignKeyTraits>
{
public:
    using TRelationCaption::TRelationCaption;
};

class CForeignKeySymbol : public TRelationSymbol<stForeignKeyTraits>
{
public:
    using TRelationSymbol::TRelationSymbol;
};

class CForeignKeyRelation : public TRelationLine<stForeignKeyTraits>
{
public:
    CForeignKeyRelation(long uid, CObjectRectangle* first, CObjectRectangle* second);
    ~CForeignKeyRelation() override;
};
} // namespace ERD
} // namespace Diagram
