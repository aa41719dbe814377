#pragma once

#include "Diagram/ERD/RelationFamily.h"

namespace Diagram
{
namespace ERD
{
class CEmbeddedRelation;
class CEmbeddedCaption;
class CEmbeddedSymbol;
class CTable;
class CCollection;

struct stEmbeddedTraits
{
    using Relation = CEmbeddedRelation;
    using Caption = CEmbeddedCaption;
    using Symbol = CEmbeddedSymbol;
    using First = CObjectRectangle;
    using Second = CObjectRectangle;
    static constexpr int64_t type = 9;
    static constexpr int64_t collectionType = 10;
    static constexpr int32_t firstSymbol = 0;
    static constexpr int32_t secondSymbol = 2;
    static constexpr long lineStyle = 2;
    static constexpr long splitLineStyle = 4;
    static constexpr int32_t doubleLineOffset = 1;
    static constexpr double highlightWidth = 3.0;
    static constexpr char const* captionFont = g_fontEmbeddedCaption;
    static constexpr TenmSymbolKind symbolKind = TenmSymbolKind::Cardinality;
    static constexpr int64_t symbolLayer = 1;
    static constexpr bool ownHighlight = true;
};

class CEmbeddedCaption : public TRelationCaption<stEmbeddedTraits>
{
public:
    using TRelationCaption::TRelationCaption;
};

class CEmbeddedSymbol : public TRelationSymbol<stEmbeddedTraits>
{
public:
    using TRelationSymbol::TRelationSymbol;
};

class CEmbeddedRelation : public TRelationLine<stEmbeddedTraits>
{
public:
    CEmbeddedRelation(long uid, CObjectRectangle* first, CObjectRectangle* second);
    ~CEmbeddedRelation() override;
};
} // namespace ERD
} // namespace Diagram
