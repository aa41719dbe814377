#pragma once

// Key-hash texts of primary keys, index keys and parameter lists, and the text of a variant.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkCore/vkDataStructures/templateContainers/intervals/variantNull.h"

namespace Velkor
{
XString VariantValueToString(const VariantValue& value);

namespace Orm
{
namespace Utility
{
enum TenmNullPolicy
{
    NullPolicyThrow = 0,
    NullPolicyWholeNull = 1,
    NullPolicyAppend = 2
};

// Filled directly by its users: the text, the value mode and the null policy.
struct KeyHashCreator
{
    XString m_hash;
    int m_valueMode;
    int m_nullPolicy;

    void HashItem(const IOrmObjectProperty* property);
    void HashItem(IOrmObjectProperty* property) { HashItem(static_cast<const IOrmObjectProperty*>(property)); }
    void HashItem(const IOrmObjectPrimaryKey* key);
    void HashItem(IOrmObjectPrimaryKey* key) { HashItem(static_cast<const IOrmObjectPrimaryKey*>(key)); }
    void HashNullItem();
    void HashItem(const XString& value);
    void HashItem(const VariantValue& value);
    const XString& GetHash() const { return m_hash; }

private:
    // False when the item ends the step (null policy 1).
    bool ApplyNull(bool isNull);
};

inline KeyHashCreator MakeKeyHashCreator(int valueMode, int nullPolicy)
{
    KeyHashCreator creator;
    creator.m_hash = XString("");
    creator.m_valueMode = valueMode;
    creator.m_nullPolicy = nullPolicy;
    return creator;
}

struct HashHelper
{
    static XString CalculateHash(VariantValue first, VariantValue second, VariantValue third);
};
} // namespace Utility
} // namespace Orm
} // namespace Velkor
