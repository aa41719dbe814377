/*
 * Holds the outcome of checking data and the ways to report it. Findings are gathered in a
 * CValidatorResult, which keeps them in the order added and remembers the highest level so far.
 * The result can go in an XValidatorResult to an IValidatorResolver, which decides whether to
 * accept the data. The throwing helpers instead stop at once with a single error.
 */
#pragma once

// Validation results: findings with a level, a message and a field, and their summary text.
// A validation failure is raised by throwing an XValidatorResult.

#include "vkCore/vkDataStructures/smartObject/containers/containerSingle.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/base/memoryManagerBaseImpl.h"
#include "vkCore/vkString/vkString.h"

#include <vector>

namespace Velkor
{
namespace Controllers
{

// The numbers rise with severity and CValidatorResult compares them with >, so a new level has to
// fit that order.
enum TenmValidationResult
{
    enmValidationOk = 1,
    enmValidationWarning = 2,
    enmValidationError = 3,
};

class CValidatorResult : public SmartObject3::ISmartObject
{
public:
    struct stValidationItem
    {
        XString m_fieldName;
        XString m_message;
        TenmValidationResult m_level = enmValidationError;
    };

    CValidatorResult() : m_result(enmValidationOk) {}
    CValidatorResult(const CValidatorResult& other) = default;
    ~CValidatorResult() override {}

    // Formats first, then stores through AddValidationItem; call that directly for text that is
    // not a format.
    template <class... TArgs>
    void AddValidationResult(TenmValidationResult level, const XString& field, const char* format, const TArgs&... args)
    {
        XString message;
        message.Format(format, args...);
        AddValidationItem(level, field, message);
    }
    void AddValidationItem(TenmValidationResult level, const XString& field, const XString& message);

    XString GetValidationSummary(bool withFieldNames, bool withHeader) const;
    TenmValidationResult GetValidationResult() const { return m_result; }
    const std::vector<stValidationItem>& GetValidationItems() const { return m_items; }

private:
    std::vector<stValidationItem> m_items;
    // Starts at the lowest level, so with no findings the result is OK.
    TenmValidationResult m_result;
};

class IValidatorResolver;

} // namespace Controllers

typedef SmartObject3::CSingleContainer<Controllers::CValidatorResult, SmartObject3::CMemoryManagerBaseImpl>
    XValidatorResult;

namespace Controllers
{
class IValidatorResolver
{
public:
    virtual ~IValidatorResolver() {}
    // True when the validated data is accepted.
    virtual bool ProceedValidatorResult(XValidatorResult result) = 0;
};

[[noreturn]] void ThrowValidatorError(const XString& field, const XString& message);
} // namespace Controllers
} // namespace Velkor

// Throws an XValidatorResult holding one error, so a handler has to catch that type; catching
// CException misses it.
template <class... TArgs>
[[noreturn]] void vkThrowValidatorError(const XString& field, const char* format, const TArgs&... args)
{
    XString message;
    message.Format(format, args...);
    Velkor::Controllers::ThrowValidatorError(field, message);
}
