#pragma once

// Without XDG_RUNTIME_DIR a starting Qt GUI application makes a runtime folder of Qt's own in the
// temporary folder and leaves it there. A test program starts its application with a private
// folder instead (mode 0700, in TMPDIR or /tmp), which goes with the object; once the application
// has started the variable is unset again, so the programs the tests run see the environment as it
// was.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace VkTest
{
class CStartupRuntimeFolder
{
public:
    CStartupRuntimeFolder() = default;
    CStartupRuntimeFolder(CStartupRuntimeFolder const&) = delete;
    CStartupRuntimeFolder& operator=(CStartupRuntimeFolder const&) = delete;
    ~CStartupRuntimeFolder() { Remove(); }

    // Before the application starts: a private folder when the variable is unset or empty.
    void Provide()
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!m_path.empty() || (runtime && *runtime))
            return;
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/vktest-runtime-XXXXXX";
        if (!::mkdtemp(&pattern[0]))
            return;
        m_path = pattern;
        setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
    }
    // Once the application has started.
    void Withdraw()
    {
        if (!m_path.empty())
            unsetenv("XDG_RUNTIME_DIR");
    }
    void Remove()
    {
        Withdraw();
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
        m_path.clear();
    }

private:
    std::string m_path;
};
} // namespace VkTest
