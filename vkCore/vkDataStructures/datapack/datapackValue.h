/*
 * Keeps a cell's current text next to the text it was loaded with, so that a change is found by
 * comparing the two and not by a flag.
 */
#pragma once

// One cell's value: the text as loaded (initial) and the text now (current).

#include "vkCore/vkString/vkString.h"

namespace Velkor
{

class CDatapackValue
{
public:
    CDatapackValue() : m_initialValue(XString::GetNullString()), m_currentValue(XString::GetNullString()) {}

    void SetValue(const XString& text) { m_currentValue = text; }
    void SetInitialValue(const XString& text)
    {
        m_currentValue = text;
        m_initialValue = m_currentValue;
    }
    const XString& GetValue() const { return m_currentValue; }
    const XString& GetOriginalValue() const { return m_initialValue; }

    // Null and empty are different values: going from null to "" is a change, null to null is not.
    // Lengths are compared first, so memcmp only runs over texts of equal length.
    bool IsModified() const
    {
        const bool initialNull = m_initialValue.IsNull();
        const bool currentNull = m_currentValue.IsNull();
        if (initialNull || currentNull)
            return initialNull != currentNull;
        return m_initialValue.GetLength() != m_currentValue.GetLength() ||
               std::memcmp(m_initialValue.GetString(), m_currentValue.GetString(), m_currentValue.GetLength()) != 0;
    }
    // A cell cleared from "a" to null still counts as having a value, because the change itself
    // counts.
    bool HasValue() const { return IsModified() || !m_currentValue.IsNullOrEmpty(); }
    void ResetModifiedFlag() { m_initialValue = m_currentValue; }
    void ResetValue()
    {
        m_initialValue = XString::GetNullString();
        m_currentValue = XString::GetNullString();
    }

private:
    XString m_initialValue;
    XString m_currentValue;
};

} // namespace Velkor
