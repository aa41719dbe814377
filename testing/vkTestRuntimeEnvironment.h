#pragma once

#include "testing/vkTestRuntimeFolder.h"

#include <gtest/gtest.h>

namespace VkTest
{
// A private runtime folder for the whole test program, for programs that start their applications
// in the tests themselves (and run no program of another user, which could not use it).
class CRuntimeFolderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_runtime.Provide(); }
    void TearDown() override { m_runtime.Remove(); }

private:
    CStartupRuntimeFolder m_runtime;
};
} // namespace VkTest
