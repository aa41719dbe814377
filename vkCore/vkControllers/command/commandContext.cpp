/*
 * Builds command contexts from their possible sources and looks values up by key. Each constructor
 * fills either the values or the datapack and leaves the other empty. A lookup of an absent key
 * gives an empty string, not the null string, so HasValue is needed to tell absent from empty.
 */
#include "vkCore/vkControllers/command/commandContext.h"

#include "vkCore/vkMessageCenter/messageCenter.h"

namespace Velkor
{
namespace Controllers
{

CSimpleCommandContext::CSimpleCommandContext(CDatapack& datapack) : m_datapack(&datapack, KeepAliveDeallocator()) {}

CSimpleCommandContext::CSimpleCommandContext(const CCommandResult& result) : m_values(result.GetValues()) {}

CSimpleCommandContext::CSimpleCommandContext(const TCommandValues& values) : m_values(values) {}

CSimpleCommandContext::CSimpleCommandContext(boost::shared_ptr<CDatapack> datapack) : m_datapack(datapack) {}

XString CSimpleCommandContext::GetValue(const XString& key) const
{
    auto found = m_values.find(key);
    return found == m_values.end() ? XString("") : found->second;
}

XString CCommandResult::GetValue(const XString& key) const
{
    auto found = m_values.find(key);
    return found == m_values.end() ? XString("") : found->second;
}

} // namespace Controllers
} // namespace Velkor
