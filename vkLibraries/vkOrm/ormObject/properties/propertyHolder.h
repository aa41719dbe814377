#pragma once

// The holder of one column value: the value as stored and the current value, over a value
// type (int, bool, Velkor::CBool or XString) and the column's map class C (C::Get()).
// A text value is kept as a CTextValue (one word) and read back as a string.
// Excluded: the column takes no part in snapshots taken with c_optionHonourExclusion (a
// transient column); fixed by the column, so no holder keeps a flag of its own.

#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyStates.h"
#include "vkLibraries/vkOrm/ormObject/properties/textValue.h"
#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkExceptions/exception.h"

#include <charconv>
#include <cstdint>
#include <type_traits>

namespace Velkor
{
namespace Orm
{
// How a value type is kept, compared and turned into text and back.
template <class V>
struct PropertyValueTraits;

template <>
struct PropertyValueTraits<int>
{
    static int Null() { return Velkor::kNullInteger; }
    static bool IsNull(int value) { return value == Null(); }
    static bool Differ(int a, int b) { return a != b; }
    // Decimal text; the null value gives the null string.
    static XString ToText(int value);
    // An optional '-' and the decimal digits that follow, up to the first other character;
    // no digits give 0, the null string (or no text) the null value. Out-of-range values
    // saturate at the int limits, so that no large number reads as the null value or wraps.
    static int FromText(const char* text);
};

template <>
struct PropertyValueTraits<bool>
{
    static bool Null() { return false; }
    static bool IsNull(bool value) { return !value; }
    static bool Differ(bool a, bool b) { return a != b; }
    // "1" or "0".
    static XString ToText(bool value);
    // The string kernel's AsBool(false): the null text gives false.
    static bool FromText(const char* text);
};

template <>
struct PropertyValueTraits<CBool>
{
    static CBool Null() { return CBool(); }
    static bool IsNull(const CBool& value) { return value.IsNull(); }
    static bool Differ(const CBool& a, const CBool& b) { return a.GetRawValue() != b.GetRawValue(); }
    // "1", "0" or the null string.
    static XString ToText(const CBool& value);
    // The string kernel's AsTribool(true); no text, empty text and the null text give null.
    static CBool FromText(const char* text);
};

template <>
struct PropertyValueTraits<XString>
{
    static XString Null() { return String::CStringBase::GetNullString(); }
    static bool IsNull(const XString& value) { return value.IsNull(); }
    // Shared text blocks are equal; otherwise the characters are compared byte by byte.
    static bool Differ(const XString& a, const XString& b);
    static XString ToText(const XString& value) { return value; }
    static XString FromText(const char* text) { return text ? XString(text) : Null(); }
};

template <class V, class C, bool Excluded = false>
class CPropertyHolder : public IOrmObjectProperty
{
public:
    typedef V value_type;
    typedef C field_map_type;
    typedef PropertyValueTraits<V> traits_type;

private:
    static constexpr bool kText = std::is_same<V, XString>::value;
    typedef typename std::conditional<kText, CTextValue, V>::type stored_type;

public:
    typedef typename std::conditional<kText, V, const V&>::type get_type;

    CPropertyHolder() : m_storedValue(NullStored()), m_currentValue(NullStored()) {}
    CPropertyHolder(const CPropertyHolder&) = delete;
    CPropertyHolder& operator=(const CPropertyHolder&) = delete;

    void SetValueFromText(const char* text) override { m_currentValue = traits_type::FromText(text); }
    void SetValue(XString text) override { m_currentValue = FromString(text); }
    // A number is read from its digits without a text made of them.
    void SetValueFrom(const IOrmObjectProperty& other) override
    {
        if constexpr (std::is_same<V, int>::value)
        {
            long long number = 0;
            if (other.GetValueAsInteger(SerializationCurrent, number))
            {
                char digits[24];
                *std::to_chars(digits, digits + sizeof(digits) - 1, number).ptr = 0;
                m_currentValue = traits_type::FromText(digits);
                return;
            }
        }
        SetValue(other.GetValueAsString(SerializationCurrent));
    }
    XString GetValueAsString(TenmSerializationMode mode) const override { return traits_type::ToText(Get(mode)); }
    bool GetValueAsInteger(TenmSerializationMode mode, long long& value) const override
    {
        if constexpr (std::is_same<V, int>::value)
        {
            const int number = Get(mode);
            value = number;
            return !traits_type::IsNull(number);
        }
        else if constexpr (std::is_same<V, bool>::value)
        {
            value = Get(mode) ? 1 : 0;
            return true;
        }
        else if constexpr (std::is_same<V, CBool>::value)
        {
            const CBool& flag = Get(mode);
            value = flag.GetRawValue() == CBool::ValueTrue ? 1 : 0;
            return !flag.IsNull();
        }
        else
            return false;
    }
    bool IsModified() const override { return Differ(m_storedValue, m_currentValue); }
    void ResetModifiedFlag() override { m_storedValue = m_currentValue; }
    // The stored value becomes null: a value that is not null counts as a change.
    void SetModified() override { m_storedValue = traits_type::Null(); }
    bool IsNull() const override { return IsNullStored(m_currentValue); }
    bool IsNullValue() const override { return IsNullStored(m_currentValue); }
    void ResetToNull() override
    {
        m_storedValue = traits_type::Null();
        m_currentValue = traits_type::Null();
        ResetModifiedFlag();
    }
    bool IsExcluded() const override { return Excluded; }
    const ModelMap::IModelMapObject& GetFieldMap() const override { return C::Get(); }

    // A number as a kind word and the values it does not tell (the current one unless null, the
    // stored one unless the same or null), flags as words; a text once where both values share its
    // block or the stored one is the null string's; any other value type as its texts.
    void SaveState(CPropertyStates& states) const override
    {
        if constexpr (std::is_same<V, int>::value)
        {
            const bool nullCurrent = traits_type::IsNull(m_currentValue);
            const uint32_t stored = m_storedValue == m_currentValue      ? kSameValue
                                    : traits_type::IsNull(m_storedValue) ? kNullStored
                                                                         : kTwoValues;
            states.PutWord(stored | (nullCurrent ? kNullCurrent : 0u));
            if (!nullCurrent)
                states.PutWord(static_cast<uint32_t>(m_currentValue));
            if (stored == kTwoValues)
                states.PutWord(static_cast<uint32_t>(m_storedValue));
        }
        else if constexpr (std::is_same<V, bool>::value)
            states.PutWord((m_storedValue ? 1u : 0u) | (m_currentValue ? 2u : 0u));
        else if constexpr (std::is_same<V, CBool>::value)
        {
            states.PutWord(static_cast<uint32_t>(m_storedValue.GetRawValue()));
            states.PutWord(static_cast<uint32_t>(m_currentValue.GetRawValue()));
        }
        else if constexpr (std::is_same<V, XString>::value)
        {
            const String::CStringData* stored = m_storedValue.GetStringData();
            if (stored == m_currentValue.GetStringData())
                states.PutWord(kSameValue);
            else if (stored == String::CStringBase::GetNullString().GetStringData())
                states.PutWord(kNullStored);
            else
            {
                states.PutWord(kTwoValues);
                states.PutText(m_storedValue);
            }
            states.PutText(m_currentValue);
        }
        else
            IOrmObjectProperty::SaveState(states);
    }
    void RestoreState(CPropertyStatesReader& reader) override
    {
        if constexpr (std::is_same<V, int>::value)
        {
            const uint32_t kind = reader.TakeWord();
            m_currentValue = (kind & kNullCurrent) ? traits_type::Null() : static_cast<int>(reader.TakeWord());
            const uint32_t stored = kind & ~kNullCurrent;
            m_storedValue = stored == kSameValue    ? m_currentValue
                            : stored == kNullStored ? traits_type::Null()
                                                    : static_cast<int>(reader.TakeWord());
        }
        else if constexpr (std::is_same<V, bool>::value)
        {
            const uint32_t word = reader.TakeWord();
            m_storedValue = (word & 1u) != 0;
            m_currentValue = (word & 2u) != 0;
        }
        else if constexpr (std::is_same<V, CBool>::value)
        {
            m_storedValue = CBool::FromRawValue(static_cast<int>(reader.TakeWord()));
            m_currentValue = CBool::FromRawValue(static_cast<int>(reader.TakeWord()));
        }
        else if constexpr (std::is_same<V, XString>::value)
        {
            const uint32_t kind = reader.TakeWord();
            if (kind == kTwoValues)
                m_storedValue = reader.TakeText();
            m_currentValue = reader.TakeText();
            if (kind == kSameValue)
                m_storedValue = m_currentValue;
            else if (kind == kNullStored)
                m_storedValue = traits_type::Null();
        }
        else
            IOrmObjectProperty::RestoreState(reader);
    }

    // 1 the current value, 2 the stored value, 3 the null value; any other mode raises. A text is
    // handed out as a string of its own, any other value by reference.
    get_type Get(TenmSerializationMode mode) const
    {
        switch (mode)
        {
        case SerializationCurrent: return Read(m_currentValue);
        case SerializationLoaded: return Read(m_storedValue);
        case SerializationNull:
        {
            static const V nullValue = traits_type::Null();
            return nullValue;
        }
        default: VK_THROW_EXCEPTION_MSG("not implemented");
        }
    }

    // The accessors of the generated classes: the current value, read and written as it is.
    get_type GetCurrentValue() const { return Read(m_currentValue); }
    void SetCurrentValue(const V& value) { m_currentValue = value; }
    get_type GetStoredValue() const { return Read(m_storedValue); }

private:
    // How the stored value of a number's or a text's state is kept (a text's "same" is the same
    // block); a number's kind also tells a null current value.
    enum : uint32_t
    {
        kSameValue = 0,
        kNullStored = 1,
        kTwoValues = 2,
        kNullCurrent = 4
    };

    static V FromString(const XString& text)
    {
        if constexpr (std::is_same<V, XString>::value)
            return text;
        else
            return traits_type::FromText(text.GetString());
    }

    static bool Differ(const stored_type& a, const stored_type& b)
    {
        if constexpr (kText)
            return a.Differs(b);
        else
            return traits_type::Differ(a, b);
    }
    static bool IsNullStored(const stored_type& value)
    {
        if constexpr (kText)
            return value.IsNull();
        else
            return traits_type::IsNull(value);
    }
    // A new holder's value; a text takes the null block without a string made of it.
    static stored_type NullStored()
    {
        if constexpr (kText)
            return CTextValue();
        else
            return traits_type::Null();
    }
    static get_type Read(const stored_type& value)
    {
        if constexpr (kText)
            return value.Get();
        else
            return value;
    }

    stored_type m_storedValue;
    stored_type m_currentValue;
};
} // namespace Orm
} // namespace Velkor
