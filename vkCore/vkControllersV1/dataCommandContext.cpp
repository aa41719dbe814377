#include "vkCore/vkControllersV1/dataCommandContext.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Services
{

bool CLazyParametersContainer::AddParameter(const XString& key, IActionParameter* parameter)
{
    m_parameters[key].reset(parameter);
    return true;
}

TActionParameterHolder CLazyParametersContainer::GetParamHolder(const XString& key) const
{
    auto it = m_parameters.find(key);
    if (it == m_parameters.end())
        VK_THROW_EXCEPTION_MSG("Container doesn't contain value [%ts]", key);
    return it->second;
}

XString CLazyParametersContainer::GetValue(const XString& key, bool mustExist) const
{
    auto it = m_parameters.find(key);
    if (it == m_parameters.end())
    {
        if (mustExist)
            VK_THROW_EXCEPTION_MSG("Container doesn't contain value [%ts]", key);
        return XString(XString::GetNullString());
    }
    return it->second->GetValue();
}

bool CLazyParametersContainer::HasValue(const XString& key) const
{
    return m_parameters.count(key) != 0;
}

bool CSimpleParametersContainer::SetValue(const XString& key, const XString& value)
{
    m_values[key] = value;
    return true;
}

void CSimpleParametersContainer::SetValues(const std::map<XString, XString>& values)
{
    m_values = values;
}

XString CSimpleParametersContainer::GetValue(const XString& key, bool mustExist) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
    {
        if (mustExist)
            VK_THROW_EXCEPTION_MSG("Container doesn't contain value [%ts]", key);
        return XString(XString::GetNullString());
    }
    return it->second;
}

bool CSimpleParametersContainer::HasValue(const XString& key) const
{
    return m_values.count(key) != 0;
}

bool CDataCommandContext::HasParam(const XString& key) const
{
    return m_parameters->HasValue(key) || m_datapack->HasValue(key) || m_row->HasValue(key);
}

XString CDataCommandContext::GetParam(const XString& key) const
{
    if (m_parameters->HasValue(key))
        return m_parameters->GetValue(key, true);
    if (m_datapack->HasValue(key))
        return m_datapack->GetValue(key);
    if (m_row->HasValue(key))
        return m_row->GetValue(key);
    VK_THROW_EXCEPTION_MSG("Datapack command context doesn't have param [%ts]", key);
}

CSimpleDataCommandContext::CSimpleDataCommandContext() : CDataCommandContext(m_ownDatapack, m_ownRow, m_ownParameters)
{
}

CSimpleDataCommandContext::CSimpleDataCommandContext(const Controllers::CCommandResult& result)
    : CDataCommandContext(m_ownDatapack, m_ownRow, m_ownParameters)
{
    m_ownParameters.SetValues(std::map<XString, XString>(result.GetValues().begin(), result.GetValues().end()));
}

CSimpleDataCommandContext::CSimpleDataCommandContext(CDatapack& datapack)
    : CDataCommandContext(datapack, m_ownRow, m_ownParameters)
{
}

CSimpleDataCommandContext::CSimpleDataCommandContext(CDatapack& datapack, CDatapack& row)
    : CDataCommandContext(datapack, row, m_ownParameters)
{
}

CSimpleDataCommandContext::CSimpleDataCommandContext(CSimpleParametersContainer& parameters)
    : CDataCommandContext(m_ownDatapack, m_ownRow, parameters)
{
}

} // namespace Services
} // namespace Velkor
