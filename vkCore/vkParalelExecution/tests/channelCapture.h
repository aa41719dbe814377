#pragma once

// The default channels, set up once per test program: "message" and "error" print to standard
// output, which a test captures.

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

// Captures standard output for its scope.
class CStdoutCapture
{
public:
    CStdoutCapture()
    {
        EnsureDefaultChannels();
        ::testing::internal::CaptureStdout();
    }
    ~CStdoutCapture()
    {
        if (!m_taken)
            ::testing::internal::GetCapturedStdout();
    }
    std::string Take()
    {
        m_taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool m_taken = false;
};

} // namespace VkTest
