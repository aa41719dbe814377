#include "vkCore/vkControllersV1/dataCommands.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velkor;
using namespace Velkor::Services;

namespace
{
std::string S(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

XString Null()
{
    return XString(XString::GetNullString());
}

// Records the contexts it is handed.
class CHandler : public IUniversalCommandHandler, public IUniversalValidatorHandler
{
public:
    XDataCommandResult ProceedDynamicCommand(XString command, ICommandContext& context) override
    {
        names.push_back(S(command));
        seenValue = context.HasParam(XString("p")) ? S(context.GetParam(XString("p"))) : "<absent>";
        return XDataCommandResult();
    }
    XValidatorResult ProceedDynamicValidator(XString command, ICommandContext&) override
    {
        names.push_back(S(command));
        return XValidatorResult();
    }
    std::vector<std::string> names;
    std::string seenValue;
};

class CResolver : public Controllers::IValidatorResolver
{
public:
    bool ProceedValidatorResult(XValidatorResult) override { return answer; }
    bool answer = false;
};
} // namespace

TEST(DataCommandContext, ParametersComeBeforeTheDatapackWhichComesBeforeTheRow)
{
    CDatapack datapack;
    datapack.SetValueString(XString("shared"), XString("datapack"));
    datapack.GetOrCreateColumnDefinition(XString("undefinedValue"));
    CDatapack row;
    row.SetValueString(XString("shared"), XString("row"));
    row.SetValueString(XString("rowOnly"), XString("r"));
    CSimpleParametersContainer parameters;
    parameters.SetValue(XString("shared"), XString("parameter"));
    CDataCommandContext context(datapack, row, parameters);

    struct
    {
        const char* key;
        bool has;
        const char* value;
    } cases[] = {
        {"shared", true, "parameter"}, {"rowOnly", true, "r"}, {"undefinedValue", true, "<null>"}, {"none", false, ""}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(entry.has, context.HasParam(XString(entry.key))) << entry.key;
        if (entry.has)
            EXPECT_EQ(entry.value, S(context.GetParam(XString(entry.key)))) << entry.key;
        else
            EXPECT_THROW(context.GetParam(XString(entry.key)), CException);
    }
    EXPECT_FALSE(context.HasValidParam(XString("undefinedValue")));
    EXPECT_EQ("fallback", S(context.GetParam(XString("undefinedValue"), XString("fallback"))));
    EXPECT_EQ("fallback", S(context.GetParam(XString("none"), XString("fallback"))));
    EXPECT_FALSE(context.HasDatapack());
    EXPECT_THROW(context.GetValue(XString("none")), CException);
}

TEST(DataCommandContext, ContainersAnswerMissingKeysByTheirFlag)
{
    CLazyParametersContainer lazy;
    lazy.AddParameter(XString("a"), new CLazyParameterConstant(XString("1")));
    lazy.AddParameter(XString("a"), new CLazyParameterConstant(XString("2")));
    EXPECT_EQ("2", S(lazy.GetValue(XString("a"), true)));
    CSimpleParametersContainer simple;
    for (IActionParameterContainer* container :
         {static_cast<IActionParameterContainer*>(&lazy), static_cast<IActionParameterContainer*>(&simple)})
    {
        EXPECT_TRUE(container->GetValue(XString("missing"), false).IsNull());
        try
        {
            container->GetValue(XString("missing"), true);
            FAIL();
        }
        catch (CException& exception)
        {
            EXPECT_EQ("Container doesn't contain value [missing]", S(exception.GetMessage()));
        }
    }
    Controllers::CCommandResult result;
    result.SetValue(XString("k"), XString("v"));
    CSimpleDataCommandContext fromResult(result);
    EXPECT_EQ("v", S(fromResult.GetParam(XString("k"))));
}

TEST(DataCommands, CommandsSetTheIdentificationAndParametersAreReadLazily)
{
    CHandler handler;
    CDataCommandClass command(&handler, XString("Load"));
    CDatapack datapack;
    command.Execute(datapack);
    EXPECT_EQ("Load", S(datapack.GetIdentification()));
    EXPECT_EQ("<absent>", handler.seenValue);

    CDatapackProvider provider;
    provider.GetDatapack()->AddRow()->SetValueString(XString("p"), XString("first"));
    provider.GetDatapack()->AddRow()->SetValueString(XString("p"), XString("second"));
    command.SetDatapackProviderParameter(XString("p"), provider, Null());
    provider.RetrieveData();
    EXPECT_EQ(0, provider.GetCurrentRowNumber());
    command.Execute(XDatapack());
    EXPECT_EQ("first", handler.seenValue);
    provider.SetCurrentRow(size_t(1));
    command.Execute(XDatapack());
    EXPECT_EQ("second", handler.seenValue);
    provider.SetCurrentRow(size_t(2));
    EXPECT_EQ(-1, provider.GetCurrentRowNumber());
    command.Execute(XDatapack());
    EXPECT_EQ("<null>", handler.seenValue);

    // A value taken from a row keeps the value it had.
    CDatapack row;
    row.SetValueString(XString("p"), XString("then"));
    command.SetValueParametrFromDatapackRow(XString("p"), row, Null());
    row.SetValueString(XString("p"), XString("now"));
    command.Execute();
    EXPECT_EQ("then", handler.seenValue);
}

TEST(DatapackProvider, WithoutCommandsNothingRunsAndValidationPasses)
{
    CDatapackProvider provider;
    provider.RetrieveData();
    EXPECT_FALSE(provider.HasCurrentRow());
    EXPECT_TRUE(provider.ValidateData(true));
    EXPECT_NO_THROW(provider.CommitData());
    EXPECT_THROW(provider.GetCommitCommand(), CException);

    CHandler handler;
    CResolver resolver;
    provider.SetValidateCommand(new CValidatorCommand(&handler, XString("Check"), &resolver));
    EXPECT_FALSE(provider.ValidateData(false));
    resolver.answer = true;
    EXPECT_TRUE(provider.ValidateData(false));
    EXPECT_EQ((std::vector<std::string>{"Check", "Check"}), handler.names);
}
