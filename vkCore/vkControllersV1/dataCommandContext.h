#pragma once

// Named parameters worked out when read, and the contexts a data command runs with: they answer
// a name from the command's parameters, then from the datapack, then from the row.

#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace Velkor
{
namespace Services
{

class IActionParameter
{
public:
    virtual ~IActionParameter() = default;
    virtual XString GetValue() = 0;
};

class CLazyParameterConstant : public IActionParameter
{
public:
    explicit CLazyParameterConstant(XString value) : m_value(value) {}
    XString GetValue() override { return m_value; }

private:
    XString m_value;
};

typedef boost::shared_ptr<IActionParameter> TActionParameterHolder;

class IActionParameterContainer
{
public:
    virtual ~IActionParameterContainer() = default;
    // Absent: raises "Container doesn't contain value [%ts]" with mustExist, else the null string.
    virtual XString GetValue(const XString& key, bool mustExist) const = 0;
    virtual bool HasValue(const XString& key) const = 0;
};

class CLazyParametersContainer : public IActionParameterContainer
{
public:
    // Takes ownership; replaces (and releases) a parameter of the same name.
    bool AddParameter(const XString& key, IActionParameter* parameter);
    TActionParameterHolder GetParamHolder(const XString& key) const;
    XString GetValue(const XString& key, bool mustExist) const override;
    bool HasValue(const XString& key) const override;

private:
    std::map<XString, TActionParameterHolder> m_parameters;
};

class CSimpleParametersContainer : public IActionParameterContainer
{
public:
    bool SetValue(const XString& key, const XString& value);
    void SetValues(const std::map<XString, XString>& values);
    XString GetValue(const XString& key, bool mustExist) const override;
    bool HasValue(const XString& key) const override;
    const std::map<XString, XString>& GetValues() const { return m_values; }

private:
    std::map<XString, XString> m_values;
};

// Answers the command-context operations from the parameters.
class ICommandContextFix : public Controllers::ICommandContext
{
public:
    bool HasValue(const XString& key) const override { return HasParam(key); }
    XString GetValue(const XString& key) const override { return GetParam(key); }
    using Controllers::ICommandContext::GetValue;
    bool HasDatapack() const override { return false; }
    boost::shared_ptr<CDatapack> GetDatapack() const override { return boost::shared_ptr<CDatapack>(); }

    virtual bool HasParam(const XString& key) const = 0;
    virtual XString GetParam(const XString& key) const = 0;
};

class ICommandContext : public ICommandContextFix
{
public:
    using ICommandContextFix::GetValue;
    virtual XString GetParam(const XString& key, const XString& defaultValue)
    {
        return HasValidParam(key) ? GetParam(key) : XString(defaultValue);
    }
    using ICommandContextFix::GetParam;
    virtual bool HasValidParam(const XString& key) { return HasParam(key) && !GetParam(key).IsNull(); }
};

class CDataCommandContext : public ICommandContext
{
public:
    // Refers to all three without owning them.
    CDataCommandContext(CDatapack& datapack, CDatapack& row, IActionParameterContainer& parameters)
        : m_datapack(&datapack), m_row(&row), m_parameters(&parameters)
    {
    }

    using ICommandContext::GetParam;
    bool HasParam(const XString& key) const override;
    // "Datapack command context doesn't have param [%ts]" when no source has the key.
    XString GetParam(const XString& key) const override;

protected:
    CDatapack* m_datapack;
    CDatapack* m_row;
    IActionParameterContainer* m_parameters;
};

struct stSimpleDataCommandContextParts
{
    CSimpleParametersContainer m_ownParameters;
    CDatapack m_ownDatapack;
    CDatapack m_ownRow;
};

// A data command context that owns what its caller does not give.
class CSimpleDataCommandContext : private stSimpleDataCommandContextParts, public CDataCommandContext
{
public:
    CSimpleDataCommandContext();
    explicit CSimpleDataCommandContext(const Controllers::CCommandResult& result);
    explicit CSimpleDataCommandContext(CDatapack& datapack);
    CSimpleDataCommandContext(CDatapack& datapack, CDatapack& row);
    explicit CSimpleDataCommandContext(CSimpleParametersContainer& parameters);
};

} // namespace Services
} // namespace Velkor
