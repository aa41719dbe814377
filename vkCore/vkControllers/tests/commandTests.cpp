/*
 * Checks command contexts, command results and validation results by their visible outcome:
 * returned strings, levels, shared pointers and the thrown object. The context tests separate the
 * absent, null and empty cases and show who owns a datapack. The validator tests compare whole
 * summary texts, so a change in wording, plural or line breaks fails here.
 */
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkControllers/command/validatorResult.h"

#include <gtest/gtest.h>

#include <string>
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::Controllers;

namespace
{
using VkTest::S;
const XString kNull = XString(XString::GetNullString());
} // namespace

TEST(CommandContext, ValuesAndDefaults)
{
    // The braces matter: with TCommandValues() in their place, this line would declare a function.
    CSimpleCommandContext context(TCommandValues{});
    context.SetValue("null", kNull);
    context.SetValue("empty", "");
    context.SetValue("set", "v");
    // A null value and an absent key both yield the default, while an empty string is kept.
    struct
    {
        const char* key;
        bool has;
        bool valid;
        const char* withDefault;
    } cases[] = {
        {"null", true, false, "d"},
        {"absent", false, false, "d"},
        {"empty", true, true, ""},
        {"set", true, true, "v"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.has, context.HasValue(c.key));
        EXPECT_EQ(c.valid, context.HasValidValue(c.key));
        EXPECT_EQ(c.withDefault, S(context.GetValue(c.key, "d")));
    }
    EXPECT_EQ("", S(context.GetValue("absent")));
    EXPECT_FALSE(context.GetValue("absent").IsNull());
    EXPECT_FALSE(context.HasDatapack());
    context.SetValues(TCommandValues{{"only", "1"}});
    EXPECT_FALSE(context.HasValue("set"));
}

TEST(CommandContext, DatapacksAndResults)
{
    CDatapack datapack;
    {
        // The context ends with this block, and the datapack must still be usable after it.
        CSimpleCommandContext byReference(datapack);
        EXPECT_TRUE(byReference.HasDatapack());
        EXPECT_EQ(&datapack, byReference.GetDatapack().get());
    }
    EXPECT_EQ(0u, datapack.GetColumnsCount());

    // A default-constructed container already holds an object, so it can be filled at once.
    Services::XDataCommandResult result;
    result->SetValue("caption", "Delete?");
    EXPECT_EQ("", S(result->GetValue("missing")));
    EXPECT_FALSE(result->HasValue("missing"));
    XDatapack owned = NewDatapack();
    result->SetDatapack(owned);
    CSimpleCommandContext fromResult(*result);
    EXPECT_EQ("Delete?", S(fromResult.GetValue("caption")));
    EXPECT_FALSE(fromResult.HasDatapack());

    // The copy leads to the same datapack object, not to a duplicate.
    Services::XDataCommandResult copy(result);
    EXPECT_EQ(owned, copy->GetDatapack());
    CSimpleCommandContext shared(owned);
    EXPECT_EQ(owned, shared.GetDatapack());
    // An empty pointer takes the datapack away again.
    shared.SetDatapack(boost::shared_ptr<CDatapack>());
    EXPECT_FALSE(shared.HasDatapack());
}

TEST(ValidatorResult, SummaryTexts)
{
    XValidatorResult empty;
    EXPECT_EQ("Validation OK", S(empty->GetValidationSummary(true, true)));
    EXPECT_EQ("", S(empty->GetValidationSummary(true, false)));

    CValidatorResult two;
    two.AddValidationResult(enmValidationError, "F", "A %s", "x");
    // A null field name drops the field part of the line, even when field names are asked for.
    two.AddValidationResult(enmValidationWarning, kNull, "B");
    EXPECT_EQ(enmValidationError, two.GetValidationResult());
    EXPECT_EQ("Validation errors:\nA x (field: F)\nB\n", S(two.GetValidationSummary(true, true)));
    EXPECT_EQ("A x (field: F)\nB\n", S(two.GetValidationSummary(true, false)));
    EXPECT_EQ("Validation errors:\nA x\nB\n", S(two.GetValidationSummary(false, true)));

    CValidatorResult one;
    // One finding gives the singular header, and an empty field name is left out like a null one.
    one.AddValidationResult(enmValidationError, "", "Missing name");
    EXPECT_EQ("Validation error:\nMissing name\n", S(one.GetValidationSummary(true, true)));

    CValidatorResult warnings;
    warnings.AddValidationResult(enmValidationWarning, "a", "W1");
    EXPECT_EQ("Validation with warning:\nW1 (field: a)\n", S(warnings.GetValidationSummary(true, true)));
    warnings.AddValidationResult(enmValidationWarning, "b", "W2");
    EXPECT_EQ("Validation with warnings:\nW1 (field: a)\nW2 (field: b)\n",
              S(warnings.GetValidationSummary(true, true)));

    CValidatorResult ok;
    // An OK finding is listed but does not raise the level. The OK header has no line break, so
    // the first message follows it directly.
    ok.AddValidationResult(enmValidationOk, "f", "fine");
    EXPECT_EQ(enmValidationOk, ok.GetValidationResult());
    EXPECT_EQ("Validation OKfine (field: f)\n", S(ok.GetValidationSummary(true, true)));

    CValidatorResult never_lower;
    never_lower.AddValidationResult(enmValidationError, "", "E");
    never_lower.AddValidationResult(enmValidationWarning, "", "W");
    EXPECT_EQ(enmValidationError, never_lower.GetValidationResult());
}

TEST(ValidatorResult, ThrowValidatorError)
{
    try
    {
        vkThrowValidatorError("name", "Name [%s] is taken", "Book");
        FAIL();
    }
    catch (CException&)
    {
        // Handlers are tried in order, so this one would catch the object first if it were a
        // CException.
        FAIL() << "a validation error is not a CException";
    }
    catch (XValidatorResult& result)
    {
        EXPECT_EQ(enmValidationError, result->GetValidationResult());
        ASSERT_EQ(1u, result->GetValidationItems().size());
        const auto& item = result->GetValidationItems().front();
        EXPECT_EQ("name", S(item.m_fieldName));
        EXPECT_EQ("Name [Book] is taken", S(item.m_message));
        EXPECT_EQ(enmValidationError, item.m_level);
    }
}
