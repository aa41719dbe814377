/*
 * Implements the parts of the three-valued boolean that must decide what null does: conversion to
 * and mixing with plain bool raise, while combining two CBool values passes null on.
 */
#include "vkCore/vkCommon/vkBool.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
bool CBool::AsBool() const
{
    if (IsNull())
        VK_THROW_EXCEPTION_MSG("Can't convert NULL Velkor::BOOL to `bool`");
    return m_value == ValueTrue;
}

// Being overloaded, this does not short-circuit: the operand is already evaluated when the null
// check runs.
bool CBool::operator||(bool other) const
{
    if (IsNull())
        VK_THROW_EXCEPTION_MSG("Can't test vkBool==NULL with common bool");
    return AsBool() || other;
}

bool CBool::operator&&(bool other) const
{
    if (IsNull())
        VK_THROW_EXCEPTION_MSG("Can't test vkBool==NULL with common bool");
    return AsBool() && other;
}

CBool CBool::operator&&(const CBool& other) const
{
    if (IsNull() || other.IsNull())
        return CBool();
    return CBool(m_value == ValueTrue && other.m_value == ValueTrue);
}

CBool CBool::operator||(const CBool& other) const
{
    if (IsNull() || other.IsNull())
        return CBool();
    return CBool(m_value == ValueTrue || other.m_value == ValueTrue);
}

// Any number but 1 and 0 gives "null", a raw 7 included.
const char* CBool::GetAsPCXSTR() const
{
    switch (m_value)
    {
    case ValueTrue: return "true";
    case ValueFalse: return "false";
    default: return "null";
    }
}
} // namespace Velkor
