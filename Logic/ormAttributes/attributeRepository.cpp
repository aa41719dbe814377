/*
 * Reads and renumbers the attribute nodes of a project's tree. The queries share the helpers at
 * the top: SelectChildren limits the rows to one parent, OrderByKey and OrderById fix the order,
 * and First or All runs the query. Lookup by position and the ordered child list have to sort
 * alike, since an index into one is used as an offset in the other's order. ReorderAttributeKeys
 * builds on that list and writes new keys in its order.
 */
#include "EditorBase/OrmModel/ormAttribute/Attribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeRepository.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "Logic/ormAttributes/ormAttributeKeyOrder.h"
#include "Logic/ormAttributes/ormAttributeTypedLists.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/ormObject/associations/associationListHolder.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <algorithm>
#include <map>
#include <vector>

namespace OrmModel
{
namespace
{
typedef OrmAttribute::Attribute Table;

XString IdText(int id)
{
    return XString::FromInt(id);
}

// Nodes "a" under the parent.
void SelectChildren(Velkor::Orm::CQueryBuilder& builder, XAttribute& parent)
{
    builder.SelectEntity("a");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "a");
    builder.GetConditions().AddFieldCondition(Table::AttributeId::Get().GetStaticObjectType(), "a",
                                              IdText(parent->GetId()), Velkor::Orm::enmOperatorEqual);
}

// Numeric keys by value (text without leading digits counts as 0), then the key as text
// without regard to case (the column's own comparison).
void OrderByKey(Velkor::Orm::CQueryBuilder& builder, const char* alias, bool ascending)
{
    // Sorting by number first puts "9" before "10"; the text order below only decides between keys
    // of equal number, such as "a" and "b", which both count as 0.
    builder.AddOrderBy(Table::Key::Get().GetStaticObjectType(), alias, ascending,
                       Velkor::Orm::DataTypes::enmDataTypeInteger);
    builder.AddOrderBy(Table::Key::Get().GetStaticObjectType(), alias, ascending,
                       Velkor::Orm::DataTypes::enmDataTypeNone);
}

void OrderById(Velkor::Orm::CQueryBuilder& builder, const char* alias, bool ascending)
{
    builder.AddOrderBy(Table::Id::Get().GetStaticObjectType(), alias, ascending,
                       Velkor::Orm::DataTypes::enmDataTypeNone);
}

// The parent's type decides how its children are ordered; the children's own types play no part.
bool IsOrderedUsingKey(XAttribute& parent)
{
    return parent->GetAttributeType(false)->GetAttributeTypeTranslated().IsAttributOrderedUsingKey();
}

// Gives an empty handle when the query finds no row, so callers have to test the result.
XAttribute First(const Velkor::Orm::CQueryBuilder& builder)
{
    Velkor::Orm::CQuery query(builder);
    Velkor::Orm::XOrmObjectBase first = query.GetSingleResult(false);
    XAttribute result;
    if (first.GetPtr())
        result.Attach(first.GetPtr());
    return result;
}

XAttributeArray All(const Velkor::Orm::CQueryBuilder& builder)
{
    Velkor::Orm::CQuery query(builder);
    return Logic::Detail::ToTypedList<XAttributeArray>(query.GetResult());
}
} // namespace

XAttribute CAttributeRepository::FindChildAttributeByType(XAttribute parent, XAttributeType type)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    SelectChildren(builder, parent);
    builder.GetConditions().AddFieldCondition(Table::AttributeTypeId::Get().GetStaticObjectType(), "a",
                                              IdText(type->GetId()), Velkor::Orm::enmOperatorEqual);
    return First(builder);
}

// The position counts from 0 in the order of GetCorrectlyOrderedChildAttributes; one past the last
// child gives an empty handle.
XAttribute CAttributeRepository::FindChildAttributeByPosition(XAttribute parent, int position)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    SelectChildren(builder, parent);
    if (IsOrderedUsingKey(parent))
        OrderByKey(builder, "a", true);
    // The id settles equal keys. Without it the store could return them in a different order each
    // time, and a position would not name a fixed child.
    OrderById(builder, "a", true);
    builder.SetLimit(1);
    builder.SetOffset(position);
    return First(builder);
}

XAttribute CAttributeRepository::FindChildAttributeByKey(XAttribute parent, XString key)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    SelectChildren(builder, parent);
    // In SQL a comparison with NULL by "=" is never true, so children without a key need the
    // separate operator.
    if (key.IsNull())
        builder.GetConditions().AddFieldCondition(Table::Key::Get().GetStaticObjectType(), "a", key,
                                                  Velkor::Orm::enmOperatorIsNull);
    else
        builder.GetConditions().AddFieldCondition(Table::Key::Get().GetStaticObjectType(), "a", key,
                                                  Velkor::Orm::enmOperatorEqual);
    builder.SetLimit(1);
    return First(builder);
}

XAttributeArray CAttributeRepository::GetCorrectlyOrderedChildAttributes(XAttribute parent)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    SelectChildren(builder, parent);
    if (IsOrderedUsingKey(parent))
        OrderByKey(builder, "a", true);
    OrderById(builder, "a", true);
    return All(builder);
}

// Loads the whole tree of a project with one query and then wires parents and children together in
// memory, so walking the tree needs no query per node.
XAttributeArray CAttributeRepository::GetAllAttributesLinkedAndOrdered(XProject project)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("a");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "a");
    builder.GetConditions().AddFieldCondition(Table::OwnerProjectId::Get().GetStaticObjectType(), "a",
                                              IdText(project->GetId()), Velkor::Orm::enmOperatorEqual);
    OrderByKey(builder, "a", true);
    OrderById(builder, "a", true);
    XAttributeArray all = All(builder);

    // Link the rows in memory: every node's child list counts as read, and each node joins its
    // parent's list (in row order) with its parent link set, without a query and without
    // marking anything changed.
    const Velkor::Orm::StaticObjectType parentLink = Table::Associations::ParentAttribute::Get().GetStaticObjectType();
    const Velkor::Orm::StaticObjectType childList = Table::Associations::ChildAttributes::Get().GetStaticObjectType();
    std::map<int, CAttribute*> byId;
    // Has to finish before the linking starts, because the rows are sorted by key and a child may
    // come before its parent. The map only borrows the pointers; the list being returned holds the
    // nodes.
    for (CAttribute* node : *all)
    {
        byId[node->GetId()] = node;
        node->GetDataHolder().GetAssociationList().AttachAssociatedObject(childList, nullptr);
    }
    for (CAttribute* node : *all)
    {
        const auto parent = byId.find(node->GetAttributeId());
        // A root, or a node whose parent is not among the project's rows, keeps its parent link as
        // it was loaded.
        if (parent == byId.end())
            continue;
        Velkor::Orm::IOrmObjectAssociation& link =
            node->GetDataHolder().GetAssociationList().GetAssociationHolder(parentLink);
        link.AttachAssociatedObject(parent->second);
        // Has to follow the attach; otherwise the link would count as a change and could be
        // written back at a later flush.
        link.ResetModifiedFlag();
        parent->second->GetDataHolder().GetAssociationList().AttachAssociatedObject(childList, node);
    }
    return all;
}

// Counts in the store without loading the children; a parent without children gives 0.
long CAttributeRepository::GetAttributeChildCount(XAttribute parent)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectExpression("count (a.id)", "cnt");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "a");
    builder.GetConditions().AddFieldCondition(Table::AttributeId::Get().GetStaticObjectType(), "a",
                                              IdText(parent->GetId()), Velkor::Orm::enmOperatorEqual);
    Velkor::Orm::CQuery query(builder);
    return query.GetScalarResult("cnt").AsLong(false);
}

// Returns the siblings from the node's key onwards, nearest first, and includes the node itself.
// With keys 1, 2, 3, 4 and the node at 3, forward gives 3, 4 and backward gives 3, 2, 1. A node
// without a key or a parent gets an empty list.
XAttributeArray CAttributeRepository::GetCorrectlyOrderedSiblingAttributes(XAttribute node, bool forward, long limit)
{
    XAttributeArray result;
    result.Get();
    const XString key = node->GetKey();
    if (key.IsNull() || !node->HasParentAttribute())
        return result;
    XAttribute parent = node->GetParentAttribute(false);

    // The siblings in key order (then id), read once; the selection is made here so that it
    // compares keys the way the ordering does.
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    SelectChildren(builder, parent);
    OrderByKey(builder, "a", true);
    OrderById(builder, "a", true);
    XAttributeArray siblings = All(builder);

    std::vector<CAttribute*> selected;
    for (CAttribute* sibling : *siblings)
    {
        const XString siblingKey = sibling->GetKey();
        // A sibling without a key has no place relative to the node, so it is left out in both
        // directions.
        if (siblingKey.IsNull())
            continue;
        const int order = Logic::COrmAttributeKeyOrder::Compare(siblingKey, key);
        if (forward ? order >= 0 : order <= 0)
            selected.push_back(sibling);
    }
    // Reversed before the cut, so that the limit keeps the nearest siblings: backward from 3 with
    // limit 2 gives 3, 2 and not 1, 2.
    if (!forward)
        std::reverse(selected.begin(), selected.end());
    // -1 means no limit; any other negative limit is raised to 0 and gives an empty list.
    if (limit != -1 && static_cast<long>(selected.size()) > limit)
        selected.resize(static_cast<size_t>(std::max(0L, limit)));
    for (CAttribute* sibling : selected)
        result->Add(sibling);
    return result;
}

bool CAttributeRepository::ReorderAttributeKeysForChild(XAttribute child)
{
    return ReorderAttributeKeys(child->GetParentAttribute(false));
}

// Renumbers the children from 0 without gaps and keeps their present order: three children with
// keys 1, 5 and 9 get the ordered keys for 0, 1 and 2. A parent whose type is not an ordered
// container raises an exception before any key is touched.
bool CAttributeRepository::ReorderAttributeKeys(XAttribute parent)
{
    const Logic::COrmAttributeDataType dataType = parent->GetAttributeType(false)->GetAttributeTypeTranslated();
    if (!dataType.IsContainerClassOrdered())
        VK_THROW_EXCEPTION_MSG("Can't reorder non-ordered containers/attributes! [%ts]", dataType.GetTypeAsString());
    // Read completely before the first SetKey, so the new keys cannot disturb the order being
    // numbered.
    XAttributeArray children = GetCorrectlyOrderedChildAttributes(parent);
    Velkor::Orm::IOrmEntityManager& entityManager = GetEntityManager();
    int counter = 0;
    for (CAttribute* child : *children)
    {
        child->SetKey(Logic::COrmAttributeKeyOrder::OrderedKey(counter++));
        entityManager.Persist(child);
    }
    // One flush after the loop writes the new keys together.
    entityManager.Flush();
    return true;
}
} // namespace OrmModel
