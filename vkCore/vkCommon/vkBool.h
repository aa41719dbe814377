#pragma once

// Velkor::CBool: a boolean with a third value, null, for a flag that is not set.

namespace Velkor
{
class CBool
{
public:
    enum : int
    {
        ValueFalse = 0,
        ValueTrue = 1,
        ValueNull = 99
    };

    // A default-constructed CBool is null.
    CBool() : m_value(ValueNull) {}
    CBool(bool value) : m_value(value ? ValueTrue : ValueFalse) {}

    static CBool Null() { return CBool(); }
    // From the stored number (1, 0 or 99); used by serializers.
    static CBool FromRawValue(int value)
    {
        CBool result;
        result.m_value = value;
        return result;
    }
    int GetRawValue() const { return m_value; }

    bool IsNull() const { return m_value == ValueNull; }
    bool IsValid() const { return m_value != ValueNull; }

    // Raises for the null value.
    bool AsBool() const;
    // Null reads as false.
    bool AsSafeBool() const { return m_value == ValueTrue; }

    // Raise for the null value, whatever the operand.
    bool operator||(bool other) const;
    bool operator&&(bool other) const;

    // Null-dominant: null on either side gives null.
    CBool operator&&(const CBool& other) const;
    CBool operator||(const CBool& other) const;

    bool operator==(const CBool& other) const { return m_value == other.m_value; }
    bool operator!=(const CBool& other) const { return m_value != other.m_value; }

    // "true", "false" or "null".
    const char* GetAsPCXSTR() const;

private:
    int m_value;
};
} // namespace Velkor
