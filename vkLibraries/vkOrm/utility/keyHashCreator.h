#pragma once

// Key-hash texts of primary keys, index keys and parameter lists, and the text of a variant.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkCore/vkDataStructures/templateContainers/intervals/variantNull.h"

#include <memory>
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

// The text, the value mode and the null policy. The text grows in place (a key of up to
// kInPlace - 1 characters, as nearly all are, takes no block) and is made a string once, when asked.
struct KeyHashCreator
{
    static constexpr size_t kInPlace = 64;

    int m_valueMode = 0;
    int m_nullPolicy = 0;

    KeyHashCreator() { m_small[0] = 0; }
    KeyHashCreator(const KeyHashCreator& other) : m_valueMode(other.m_valueMode), m_nullPolicy(other.m_nullPolicy)
    {
        m_small[0] = 0;
        Assign(other.Data(), other.m_size);
    }
    KeyHashCreator& operator=(const KeyHashCreator&) = delete;

    void HashItem(const IOrmObjectProperty* property);
    void HashItem(IOrmObjectProperty* property) { HashItem(static_cast<const IOrmObjectProperty*>(property)); }
    void HashItem(const IOrmObjectPrimaryKey* key);
    void HashItem(IOrmObjectPrimaryKey* key) { HashItem(static_cast<const IOrmObjectPrimaryKey*>(key)); }
    void HashNullItem();
    void HashItem(const XString& value);
    void HashItem(const VariantValue& value);
    XString GetHash() const { return XString(Data(), m_size); }
    std::string GetText() const { return std::string(Data(), m_size); }

private:
    // False when the item ends the step (null policy 1).
    bool ApplyNull(bool isNull);
    // The text reads as the null string's.
    bool IsNullText() const;
    void Append(const char* text, size_t length);
    void Assign(const char* text, size_t length);
    // Room for `size` characters and the closing NUL.
    char* Room(size_t size);
    const char* Data() const { return m_large ? m_large.get() : m_small; }

    // The text, NUL-terminated, in m_small or, past it, in m_large of m_capacity bytes.
    size_t m_size = 0;
    size_t m_capacity = kInPlace;
    std::unique_ptr<char[]> m_large;
    char m_small[kInPlace];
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
