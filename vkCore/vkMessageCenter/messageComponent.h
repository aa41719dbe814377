#pragma once

#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace MessageCenter
{

// Base of filters, outputs and channels: a named, type-castable component.
class IMessageComponentBase : public Velkor::Containers::IConvertable
{
public:
    IMessageComponentBase() : m_name(static_cast<const char*>(nullptr)) {}
    explicit IMessageComponentBase(const XString& name) : m_name(name) {}

    const XString& GetName() const { return m_name; }
    void SetName(const XString& name) { m_name = name; }

private:
    XString m_name;
};

} // namespace MessageCenter
} // namespace Velkor
