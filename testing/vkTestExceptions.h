#pragma once

// Exception helpers of the module tests.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"

#include <string>
#include <vector>

namespace VkTest
{
// The message of the CException the action raises, or "<no exception>".
template <class F>
std::string MessageOf(F&& action)
{
    try
    {
        action();
    }
    catch (const Velkor::CException& e)
    {
        const XString message = e.GetMessage();
        return std::string(message.GetString(), message.GetLength());
    }
    return "<no exception>";
}

// The texts written to the error channel while the capture lives; the channel has no writer
// after it.
class CErrorChannelTexts
{
public:
    CErrorChannelTexts()
    {
        Texts().clear();
        Velkor::SetErrorChannelWriter(&Collect);
    }
    ~CErrorChannelTexts() { Velkor::SetErrorChannelWriter(nullptr); }
    CErrorChannelTexts(const CErrorChannelTexts&) = delete;
    CErrorChannelTexts& operator=(const CErrorChannelTexts&) = delete;

    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> written;
        return written;
    }

private:
    static void Collect(const Velkor::stLocationInfo&, const String::CSmartString& text)
    {
        Texts().push_back(text.GetString());
    }
};
} // namespace VkTest
