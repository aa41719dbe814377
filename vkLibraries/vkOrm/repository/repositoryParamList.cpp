/*
 * Prepares look-up parameters for the two places a finder searches. For the identity map the list
 * becomes one hash; for a query it is checked for nulls and unwritten objects, and flattened to
 * plain values. KeyOf lets keys and objects take the same path, as an object is represented by its
 * primary key. One parameter can become several values, so checks against an index work on the
 * flattened list.
 */
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyListHolder.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"

namespace Velkor
{
namespace Orm
{
namespace
{
// The key a key or object parameter stands for; null when there is none.
const IOrmObjectPrimaryKey* KeyOf(const TRepositoryParam& param)
{
    // The result can be null for a key parameter too, when the stored pointer itself is null.
    if (const auto* key = boost::get<IOrmObjectPrimaryKey*>(&param))
        return *key;
    if (const auto* object = boost::get<IOrmObject*>(&param))
        return *object ? (*object)->GetPrimaryKeyInterface() : nullptr;
    return nullptr;
}
} // namespace

CRepositoryParamList::CRepositoryParamList(VariantValue first, VariantValue second, VariantValue third)
{
    for (const VariantValue* value : {&first, &second, &third})
    {
        // The first null ends the list: (5, null, 7) keeps only 5. To look up a null on purpose,
        // add it with AddParam.
        if (IsVariantValueNull(*value))
            break;
        AddParam(*value);
    }
}

XString CRepositoryParamList::CalculateHashForRepositoryParamList() const
{
    // Nulls are hashed as items of their own rather than skipped, so (null, 5) isn't reduced to
    // the hash input of (5). Keys contribute their current values.
    Utility::KeyHashCreator creator = Utility::MakeKeyHashCreator(SerializationCurrent, Utility::NullPolicyAppend);
    for (const TRepositoryParam& param : *this)
    {
        if (const VariantValue* value = boost::get<VariantValue>(&param))
            creator.HashItem(*value);
        else if (const IOrmObjectPrimaryKey* key = KeyOf(param))
            creator.HashItem(key);
        else
            creator.HashNullItem();
    }
    return creator.GetHash();
}

// The strict check: a null value, a missing key or a null key makes the list unusable, whatever
// the index allows. An empty list passes.
bool CRepositoryParamList::IsParamListQueryable() const
{
    for (const TRepositoryParam& param : *this)
    {
        if (const VariantValue* value = boost::get<VariantValue>(&param))
        {
            if (IsOrContainsVariantValueNull(*value))
                return false;
        }
        else
        {
            const IOrmObjectPrimaryKey* key = KeyOf(param);
            if (!key || key->IsNull())
                return false;
        }
    }
    return true;
}

bool CRepositoryParamList::IsParamListWithoutNonFlushedObjects() const
{
    for (const TRepositoryParam& param : *this)
    {
        // A plain value has no written or unwritten state, so it never blocks a query.
        if (boost::get<VariantValue>(&param))
            continue;
        // An empty link stands for NULL, which the store is asked for; an object without a key,
        // or with a null one, was never written and no row can name it.
        const auto* object = boost::get<IOrmObject*>(&param);
        const auto* key = boost::get<IOrmObjectPrimaryKey*>(&param);
        if ((object && !*object) || (key && !*key))
            continue;
        const IOrmObjectPrimaryKey* primaryKey = KeyOf(param);
        if (!primaryKey || primaryKey->IsNull())
            return false;
    }
    return true;
}

bool CRepositoryParamList::IsParamListQueryable(const ModelMap::CIndexMap& index) const
{
    auto value = begin();
    auto field = index.GetFields().begin();
    for (; value != end() && field != index.GetFields().end(); ++value, ++field)
    {
        const VariantValue* plain = boost::get<VariantValue>(&*value);
        // A null passes only where the index field at the same position allows it. Key and object
        // entries aren't examined here, so the list should be flattened first.
        if (plain && IsOrContainsVariantValueNull(*plain) && !(*field)->IsAllowNull())
            return false;
    }
    // Reached only if no forbidden null was met, so such a null gives false even when the sizes
    // differ. Three plain, non-null values against two fields throw.
    if (value != end() || field != index.GetFields().end())
        VK_THROW_EXCEPTION_MSG("Error while checking list of variant-values in index field list. Different list sizes");
    return true;
}

// Values are appended to output, so callers pass a fresh list. It must not be this list, which
// would grow while it is walked.
bool CRepositoryParamList::ConvertToListOfVariantValues(CRepositoryParamList& output) const
{
    for (const TRepositoryParam& param : *this)
    {
        if (const VariantValue* value = boost::get<VariantValue>(&param))
        {
            output.AddParam(*value);
            continue;
        }
        const IOrmObjectPrimaryKey* key = KeyOf(param);
        // A null pointer, or an object without a key, still adds an entry, so the values after it
        // keep their order behind a null.
        if (!key)
        {
            output.AddParam(Velkor::Utility::ValueNull<VariantValue>::GetNull());
            continue;
        }
        // Each key property becomes its own value: a key of 3 and 8 followed by the plain value 20
        // gives 3, 8, 20.
        for (const IOrmObjectProperty* property : key->GetPropertyList())
            output.AddParam(VariantValue(property->GetValueAsString(SerializationCurrent)));
    }
    return true;
}
} // namespace Orm
} // namespace Velkor
