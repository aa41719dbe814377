#pragma once

// Small helpers of the relation, inheritance and placement repositories: typed repositories of
// an entity manager, id texts, byte-exact text comparison and the fields that relations join.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <cstring>

namespace OrmModel
{
namespace RelationSupport
{
// The null integer of ids and keys.
const long kNullId = Velkor::kNullInteger;

// The repository of the entity manager's map, pointed at that entity manager.
template <class TRepository>
TRepository& Repository(Velkor::Orm::IOrmEntityManager& manager)
{
    TRepository& repository = manager.GetRepositoriesMap().GetRepository<TRepository>();
    repository.SetEntityManager(&manager);
    return repository;
}

// Byte-for-byte equality; the null text equals only the null text.
inline bool SameText(const XString& a, const XString& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0;
}

// The decimal text of an id for a query condition.
inline XString IdText(long id)
{
    return XString::FromLong(id);
}

// A scalar query's text as a number; the null text (no row, or SQL NULL) gives the null id.
inline long ScalarId(const XString& text)
{
    return text.IsNull() ? kNullId : text.AsLong(true);
}

// The id in the column of the table's row of that id; the null id when there is no such row or
// the column is NULL.
template <class TTable, class TColumn>
long RowColumnId(Velkor::Orm::IOrmEntityManager& manager, long id)
{
    Velkor::Orm::CQueryBuilder builder(manager);
    builder.SelectField<TColumn>("r", String::NullString());
    builder.FromEntity<TTable>("r");
    builder.GetConditions().AddFieldCondition<typename TTable::Id>("r", IdText(id), Velkor::Orm::enmOperatorEqual);
    return ScalarId(builder.CreateQuery().GetScalarResult());
}

// Takes a mapped query row into a typed handle (empty stays empty).
template <class THandle>
THandle Typed(const Velkor::Orm::XOrmObjectBase& object)
{
    THandle result;
    if (!object.IsEmpty())
        result.Attach(object.GetPtr());
    return result;
}
} // namespace RelationSupport
} // namespace OrmModel
