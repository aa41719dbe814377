/*
 * Runs a built query and offers its result in several shapes, with copies of a query or of a raw
 * result sharing one state. CQuery keeps a pointer to the builder it is made from, so the builder
 * has to live longer.
 */
#pragma once

// The executable form of a query builder, and the owning wrapper of raw result rows.

#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/resultSetMapper/resultSetMapper.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CDataResult;
class CConnection;
} // namespace Database
namespace Orm
{
class XArrayResult
{
public:
    explicit XArrayResult(Database::CDataResult* result);
    ~XArrayResult();
    Database::CDataResult* operator->() const { return m_result.get(); }
    Database::CDataResult& operator*() const { return *m_result; }
    // May be null; test it before using the operators, which dereference without a check.
    Database::CDataResult* Get() const { return m_result.get(); }

private:
    std::shared_ptr<Database::CDataResult> m_result;
};

class CQuery
{
public:
    explicit CQuery(const CQueryBuilder& builder);
    ~CQuery();

    void SetAllowRehydrateObjects(bool allow);
    XOrmObjectBaseArray GetResult() const;
    XOrmObjectBase GetSingleResult(bool multipleRows) const;
    XArrayResult GetArrayResult(int limit) const;
    XString GetScalarResult();
    XString GetScalarResult(XString column);
    void ExecuteQueryAndGetData(Database::CConnection& connection) const;

    class CQueryImpl;

private:
    // Copies of a query share this, so SetAllowRehydrateObjects on one holds for all.
    std::shared_ptr<CQueryImpl> m_impl;
};
} // namespace Orm
} // namespace Velkor
