// The members of XString's conversion mixin that take or give a Velkor::CBool. They live
// here because vkCommon builds on vkString.

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkString/SmartString/SmartString.h"

namespace String
{
CSmartStringConvert::TNarrowHolder CSmartStringConvert::FromBool(const Velkor::CBool& value)
{
    if (value.IsNull())
        return TNarrowHolder(CStringBase::GetNullString());
    return FromBool(value.AsSafeBool());
}

Velkor::CBool CSmartStringConvert::AsTribool(bool nullAsNullValue) const
{
    if (nullAsNullValue && OwnText()->IsNullOrEmpty())
        return Velkor::CBool::Null();
    return Velkor::CBool(AsBool(false));
}
} // namespace String
