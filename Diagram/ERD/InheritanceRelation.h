/*
 * Ties the shared relation templates to the inheritance family through one traits struct, which
 * fixes the classes, the end types and the drawing constants at compile time.
 */
#pragma once

#include "Diagram/ERD/RelationFamily.h"

namespace Diagram
{
namespace ERD
{
// Declared ahead because the traits refer to classes that can be defined only after the traits.
class CInheritanceRelation;
class CInheritanceCaption;
class CInheritanceSymbol;
class CTable;
class CCollection;

// Both ends are typed as tables, so passing a collection as an end does not compile, unlike in the
// foreign key family.
struct stInheritanceTraits
{
    using Relation = CInheritanceRelation;
    using Caption = CInheritanceCaption;
    using Symbol = CInheritanceSymbol;
    using First = CTable;
    using Second = CTable;
    static constexpr int64_t type = 11;
    static constexpr int64_t collectionType = 0;
    static constexpr int32_t firstSymbol = 0;
    static constexpr int32_t secondSymbol = 1;
    static constexpr long lineStyle = 2;
    static constexpr long splitLineStyle = 4;
    static constexpr int32_t doubleLineOffset = 0;
    static constexpr double highlightWidth = 2.0;
    static constexpr char const* captionFont = g_fontInheritanceCaption;
    static constexpr TenmSymbolKind symbolKind = TenmSymbolKind::Triangle;
    static constexpr int64_t symbolLayer = 1;
    static constexpr bool ownHighlight = false;
};

class CInheritanceCaption : public TRelationCaption<stInheritanceTraits>
{
public:
    using TRelationCaption::TRelationCaption;
};

class CInheritanceSymbol : public TRelationSymbol<stInheritanceTraits>
{
public:
    using TRelationSymbol::TRelationSymbol;
};

class CInheritanceRelation : public TRelationLine<stInheritanceTraits>
{
public:
    // The creation tool passes the table it checked as the parent first and the child second.
    CInheritanceRelation(long uid, CTable* first, CTable* second);
    ~CInheritanceRelation() override;
};
} // namespace ERD
} // namespace Diagram
