#include "vkCore/vkControllersV1/dataCommands.h"

#include "vkCore/vkExceptions/exception.h"

#include <limits>

namespace Velkor
{
namespace Services
{
namespace
{
// Datapacks the layer refers to without owning them.
void DoNothing(CDatapack*) {}

XString ColumnOr(const XString& column, const XString& name)
{
    return column.IsNull() ? name : column;
}
} // namespace

void CBaseCommand::SetValueParameter(XString name, XString value)
{
    m_parameters.AddParameter(name, new CLazyParameterConstant(value));
}

void CBaseCommand::SetDatapackProviderParameter(XString name, CDatapackProvider& provider, XString column)
{
    m_parameters.AddParameter(name, new CLazyParameterDatapackProvider(provider, ColumnOr(column, name)));
}

void CBaseCommand::SetValueParametrFromDatapackRow(XString name, CDatapack& row, XString column)
{
    m_parameters.AddParameter(name, new CLazyParameterConstant(row.GetValue(ColumnOr(column, name))));
}

void CBaseCommand::SetValueParametrFromDatapackRow(XString name, XDatapackRow row, XString column)
{
    SetValueParametrFromDatapackRow(name, *row, column);
}

void CBaseCommand::SetValuePrametrFromCommandContext(XString name, ICommandContext& context, XString key)
{
    m_parameters.AddParameter(
        name, new CLazyParameterConstant(context.GetParam(ColumnOr(key, name), XString(XString::GetNullString()))));
}

XDataCommandResult CDataCommand::Execute()
{
    CDatapack datapack;
    CDatapack row;
    return Execute(datapack, row);
}

XDataCommandResult CDataCommand::Execute(CDatapack& datapack)
{
    datapack.SetIdentification(m_name);
    CDatapack row;
    return Execute(datapack, row);
}

XDataCommandResult CDataCommand::Execute(XDatapack datapack)
{
    if (datapack)
        return Execute(*datapack);
    return Execute();
}

XDataCommandResult CDataCommandClass::Execute(CDatapack& datapack, CDatapack& row)
{
    CDataCommandContext context(datapack, row, m_parameters);
    datapack.SetIdentification(m_name);
    return m_handler->ProceedDynamicCommand(m_name, context);
}

bool CValidatorCommand::Execute(CDatapack& datapack)
{
    CDatapack row;
    return Execute(datapack, row);
}

bool CValidatorCommand::Execute(CDatapack& datapack, CDatapack& row)
{
    CDataCommandContext context(datapack, row, m_parameters);
    XValidatorResult result = m_handler->ProceedDynamicValidator(m_name, context);
    return m_resolver->ProceedValidatorResult(result);
}

XString CLazyParameterDatapackProvider::GetValue()
{
    XDatapackRow row = m_provider.GetCurrentRow();
    if (!row)
        return XString(XString::GetNullString());
    return row->GetValue(m_column);
}

CDatapackProvider::CDatapackProvider() : m_datapack(new CDatapack()) {}

CDatapackProvider::CDatapackProvider(CDatapack* datapack, bool owned)
{
    SetDatapackClass(datapack, owned);
}

CDatapackProvider::~CDatapackProvider()
{
    m_currentRow.reset();
    m_datapack.reset();
    m_validateCommand.reset();
    m_commitCommand.reset();
    m_retrieveCommand.reset();
}

void CDatapackProvider::SetDatapackClass(CDatapack* datapack, bool owned)
{
    if (owned)
        m_datapack.reset(datapack);
    else
        m_datapack.reset(datapack, &DoNothing);
}

void CDatapackProvider::SetRetrieveCommand(CDataCommand* command)
{
    m_retrieveCommand.reset(command);
}
void CDatapackProvider::SetCommitCommand(CDataCommand* command)
{
    m_commitCommand.reset(command);
}
void CDatapackProvider::SetValidateCommand(CValidatorCommand* command)
{
    m_validateCommand.reset(command);
}

CDataCommand& CDatapackProvider::GetCommitCommand() const
{
    if (!m_commitCommand)
        VK_THROW_EXCEPTION_MSG("Can't get commit command because is NULL");
    return *m_commitCommand;
}

void CDatapackProvider::RetrieveData()
{
    if (m_retrieveCommand)
        m_retrieveCommand->Execute(*m_datapack);
    if (m_datapack->GetRowsCount() > 0)
        m_currentRow = m_datapack->GetRow(0);
    else
        m_currentRow.reset();
}

XDataCommandResult CDatapackProvider::CommitData()
{
    if (!m_commitCommand)
        return XDataCommandResult();
    if (!m_currentRow)
        return m_commitCommand->Execute(*m_datapack);
    XDatapackRow row = m_currentRow;
    return m_commitCommand->Execute(*m_datapack, *row);
}

bool CDatapackProvider::ValidateData(bool)
{
    if (!m_validateCommand)
        return true;
    if (!m_currentRow)
        return m_validateCommand->Execute(*m_datapack);
    XDatapackRow row = m_currentRow;
    return m_validateCommand->Execute(*m_datapack, *row);
}

void CDatapackProvider::SetCurrentRow(CDatapack* row)
{
    m_currentRow.reset(row, &DoNothing);
}

void CDatapackProvider::SetCurrentRow(XDatapackRow row)
{
    m_currentRow = row;
}

void CDatapackProvider::SetCurrentRow(size_t index)
{
    if (index == std::numeric_limits<size_t>::max())
        SetCurrentRow(XDatapackRow());
    else if (index < m_datapack->GetRowsCount())
        SetCurrentRow(m_datapack->GetRow(index));
    else
        SetCurrentRow(XDatapackRow());
}

long CDatapackProvider::GetCurrentRowNumber()
{
    if (!m_currentRow)
        return -1;
    return static_cast<long>(m_currentRow->GetRowNumber());
}

} // namespace Services
} // namespace Velkor
