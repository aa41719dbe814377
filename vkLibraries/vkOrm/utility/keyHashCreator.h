#pragma once

// Key-hash texts of primary keys, index keys and parameter lists, and the text of a variant.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkCore/vkDataStructures/templateContainers/intervals/variantNull.h"

#include <string>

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

// The text, the value mode and the null policy. The text grows in a plain string (a short key
// needs no block of its own) and is made a string once, when asked.
struct KeyHashCreator
{
    std::string m_text;
    int m_valueMode;
    int m_nullPolicy;

    void HashItem(const IOrmObjectProperty* property);
    void HashItem(IOrmObjectProperty* property) { HashItem(static_cast<const IOrmObjectProperty*>(property)); }
    void HashItem(const IOrmObjectPrimaryKey* key);
    void HashItem(IOrmObjectPrimaryKey* key) { HashItem(static_cast<const IOrmObjectPrimaryKey*>(key)); }
    void HashNullItem();
    void HashItem(const XString& value);
    void HashItem(const VariantValue& value);
    XString GetHash() const { return XString(m_text.c_str(), m_text.size()); }
    const std::string& GetText() const { return m_text; }

private:
    // False when the item ends the step (null policy 1).
    bool ApplyNull(bool isNull);
    // The text reads as the null string's.
    bool IsNullText() const;
    void Append(const char* text, size_t length);
};

inline KeyHashCreator MakeKeyHashCreator(int valueMode, int nullPolicy)
{
    KeyHashCreator creator;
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
