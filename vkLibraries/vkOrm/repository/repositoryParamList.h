/*
 * Keeps finder parameters in the order they were added, because later steps match them by position
 * with key or index fields.
 */
#pragma once

// The look-up values of a repository finder: keys, objects and plain values.

#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkCore/vkDataStructures/templateContainers/intervals/variantNull.h"

#include <boost/variant.hpp>

#include <list>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CIndexMap;
}

// Keys and objects are held as raw pointers that the list doesn't own, so they must stay alive
// until the look-up is done.
typedef boost::variant<IOrmObjectPrimaryKey*, IOrmObject*, VariantValue> TRepositoryParam;

class CRepositoryParamList : public std::list<TRepositoryParam>
{
public:
    CRepositoryParamList() {}
    CRepositoryParamList(VariantValue first, VariantValue second, VariantValue third);

    void AddParam(VariantValue value) { push_back(TRepositoryParam(value)); }
    void AddKey(IOrmObjectPrimaryKey* key) { push_back(TRepositoryParam(key)); }
    void AddObject(IOrmObject* object) { push_back(TRepositoryParam(object)); }

    XString CalculateHashForRepositoryParamList() const;
    bool IsParamListQueryable() const;
    // Meant for a list already passed through ConvertToListOfVariantValues, with one value per
    // index field.
    bool IsParamListQueryable(const ModelMap::CIndexMap& index) const;
    bool IsParamListWithoutNonFlushedObjects() const;
    bool ConvertToListOfVariantValues(CRepositoryParamList& output) const;
};
} // namespace Orm
} // namespace Velkor
