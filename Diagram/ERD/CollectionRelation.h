#pragma once

#include "Diagram/ERD/RelationFamily.h"

namespace Diagram
{
namespace ERD
{
class CCollectionRelation;
class CCollectionCaption;
class CCollectionSymbol;
class CTable;
class CCollection;

struct stCollectionTraits
{
    using Relation = CCollectionRelation;
    using Caption = CCollectionCaption;
    using Symbol = CCollectionSymbol;
    using First = CCollection;
    using Second = CTable;
    static constexpr int64_t type = 17;
    static constexpr int64_t collectionType = 0;
    static constexpr int32_t firstSymbol = 0;
    static constexpr int32_t secondSymbol = 1;
    static constexpr long lineStyle = 8;
    static constexpr long splitLineStyle = 8;
    static constexpr int32_t doubleLineOffset = 0;
    static constexpr double highlightWidth = 2.0;
    static constexpr char const* captionFont = g_fontCollection;
    static constexpr TenmSymbolKind symbolKind = TenmSymbolKind::Arrow;
    static constexpr int64_t symbolLayer = 4;
    static constexpr bool ownHighlight = true;
};

class CCollectionCaption : public TRelationCaption<stCollectionTraits>
{
public:
    using TRelationCaption::TRelationCaption;
};

class CCollectionSymbol : public TRelationSymbol<stCollectionTraits>
{
public:
    using TRelationSymbol::TRelationSymbol;
};

class CCollectionRelation : public TRelationLine<stCollectionTraits>
{
public:
    CCollectionRelation(long uid, CCollection* first, CTable* second);
    ~CCollectionRelation() override;
};
} // namespace ERD
} // namespace Diagram
