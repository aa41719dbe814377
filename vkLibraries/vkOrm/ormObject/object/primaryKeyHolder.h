#pragma once

// Key holders: a unique internal number and the key's column holders.

#include "vkLibraries/vkOrm/ormObject/properties/propertyHolder.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyListHolder.h"

namespace Velkor
{
namespace Orm
{
class CPrimaryKeyHolder : public IOrmObjectPrimaryKey
{
public:
    CPrimaryKeyHolder();
    CPrimaryKeyHolder(const CPrimaryKeyHolder&) = delete;
    CPrimaryKeyHolder& operator=(const CPrimaryKeyHolder&) = delete;

    void ResetPrimaryKeyVector() override { m_columns.ResetListHolder(); }
    bool IsNull() const override { return m_columns.IsNullsOnly(); }
    CPropertyListHolder& GetPropertyList() override { return m_columns; }
    const CPropertyListHolder& GetPropertyList() const override { return m_columns; }
    bool IsModified() const override { return m_columns.IsModified(); }
    void ResetModifiedFlag() override { m_columns.ResetModifiedFlag(); }
    long GetUniqueInternalNumber() const override { return m_uniqueNumber; }
    long GenerateUniqueInternalNumber();

protected:
    void RegisterKeyColumn(IOrmObjectProperty& column) { m_columns.RegisterPropertyHolder(column); }

private:
    long m_uniqueNumber;
    CPropertyListHolder m_columns;
};

// A key without columns.
class CPrimaryKeyHolder0 : public CPrimaryKeyHolder
{
};

// A one-column key: the property holder of its column (value type V, column map class C),
// registered in the key's own property list.
template <class V, class C>
class CPrimaryKeyHolder1 : public CPrimaryKeyHolder
{
public:
    typedef CPropertyHolder<V, C> column_type;

    CPrimaryKeyHolder1() { RegisterKeyColumn(m_column); }
    column_type& GetColumn() { return m_column; }
    const column_type& GetColumn() const { return m_column; }

private:
    column_type m_column;
};
} // namespace Orm
} // namespace Velkor
