#pragma once

// The default channels, set up once per test program: "message" prints to standard output and
// "error" to standard error, which a test captures together.

#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include <gtest/gtest.h>

#include <string>

namespace VkTest
{

inline void EnsureDefaultChannels()
{
    static Velkor::CMessageCenterChannels* channels = [] {
        auto* created = new Velkor::CMessageCenterChannels();
        created->InitChannels();
        return created;
    }();
    (void)channels;
}

// Captures standard output and standard error for its scope; Take gives the first, then the second.
class CConsoleCapture
{
public:
    CConsoleCapture()
    {
        EnsureDefaultChannels();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
    }
    ~CConsoleCapture()
    {
        if (!m_taken)
        {
            ::testing::internal::GetCapturedStdout();
            ::testing::internal::GetCapturedStderr();
        }
    }
    std::string Take()
    {
        m_taken = true;
        std::string out = ::testing::internal::GetCapturedStdout();
        return out + ::testing::internal::GetCapturedStderr();
    }

private:
    bool m_taken = false;
};

} // namespace VkTest
