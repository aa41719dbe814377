#pragma once

// Data commands over a datapack and one of its rows, their handlers, and the datapack provider
// holding the retrieve, commit and validate commands.

#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkControllersV1/dataCommandContext.h"
#include "vkCore/vkDebug/noCopy.h"

namespace Velkor
{
namespace Services
{
class CDatapackProvider;

class IUniversalCommandHandler
{
public:
    virtual ~IUniversalCommandHandler() = default;
    virtual XDataCommandResult ProceedDynamicCommand(XString command, ICommandContext& context) = 0;
};

class IUniversalValidatorHandler
{
public:
    virtual ~IUniversalValidatorHandler() = default;
    virtual XValidatorResult ProceedDynamicValidator(XString command, ICommandContext& context) = 0;
};

class CBaseCommand
{
public:
    explicit CBaseCommand(XString name) : m_name(name) {}
    virtual ~CBaseCommand() = default;

    const XString& GetName() const { return m_name; }
    CLazyParametersContainer& GetParameters() { return m_parameters; }

    // A null column (or key) names the parameter's own name.
    void SetValueParameter(XString name, XString value);
    void SetDatapackProviderParameter(XString name, CDatapackProvider& provider, XString column);
    void SetValueParametrFromDatapackRow(XString name, CDatapack& row, XString column);
    void SetValueParametrFromDatapackRow(XString name, XDatapackRow row, XString column);
    void SetValuePrametrFromCommandContext(XString name, ICommandContext& context, XString key);

protected:
    XString m_name;
    CLazyParametersContainer m_parameters;
};

class CDataCommand : public CBaseCommand
{
public:
    using CBaseCommand::CBaseCommand;
    virtual XDataCommandResult Execute();
    virtual XDataCommandResult Execute(CDatapack& datapack);
    virtual XDataCommandResult Execute(XDatapack datapack);
    virtual XDataCommandResult Execute(CDatapack& datapack, CDatapack& row) = 0;
};

class CDataCommandClass : public CDataCommand
{
public:
    CDataCommandClass(IUniversalCommandHandler* handler, XString name) : CDataCommand(name), m_handler(handler) {}
    using CDataCommand::Execute;
    XDataCommandResult Execute(CDatapack& datapack, CDatapack& row) override;

private:
    IUniversalCommandHandler* m_handler;
};

class CValidatorCommand : public CBaseCommand
{
public:
    CValidatorCommand(IUniversalValidatorHandler* handler, XString name, Controllers::IValidatorResolver* resolver)
        : CBaseCommand(name), m_handler(handler), m_resolver(resolver)
    {
    }
    virtual bool Execute(CDatapack& datapack);
    virtual bool Execute(CDatapack& datapack, CDatapack& row);

private:
    IUniversalValidatorHandler* m_handler;
    Controllers::IValidatorResolver* m_resolver;
};

// Reads the provider's current row at each read; the null string without one.
class CLazyParameterDatapackProvider : public IActionParameter
{
public:
    CLazyParameterDatapackProvider(CDatapackProvider& provider, XString column) : m_provider(provider), m_column(column)
    {
    }
    XString GetValue() override;

private:
    CDatapackProvider& m_provider;
    XString m_column;
};

class CDatapackProvider
{
public:
    CDatapackProvider();
    CDatapackProvider(CDatapack* datapack, bool owned);
    ~CDatapackProvider();
    VK_NO_COPY(CDatapackProvider);

    virtual void RetrieveData();
    virtual XDataCommandResult CommitData();
    virtual bool ValidateData(bool flag);
    virtual void SetCurrentRow(CDatapack* row);
    virtual void SetCurrentRow(XDatapackRow row);
    void SetCurrentRow(size_t index);

    void SetDatapackClass(CDatapack* datapack, bool owned);
    void SetRetrieveCommand(CDataCommand* command);
    void SetCommitCommand(CDataCommand* command);
    void SetValidateCommand(CValidatorCommand* command);
    // "Can't get commit command because is NULL" without one.
    CDataCommand& GetCommitCommand() const;

    bool HasCurrentRow() const { return static_cast<bool>(m_currentRow); }
    XDatapackRow GetCurrentRow() { return m_currentRow; }
    long GetCurrentRowNumber();
    XDatapack GetDatapack() { return m_datapack; }

protected:
    boost::shared_ptr<CDataCommand> m_retrieveCommand;
    boost::shared_ptr<CDataCommand> m_commitCommand;
    boost::shared_ptr<CValidatorCommand> m_validateCommand;
    XDatapack m_datapack;
    XDatapackRow m_currentRow;
};

} // namespace Services
} // namespace Velkor
