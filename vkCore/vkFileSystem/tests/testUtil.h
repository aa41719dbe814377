#pragma once

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkExceptions/exception.h"

#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include "testing/vkTestStrings.h"

namespace FsTest
{

using VkTest::S;

inline std::string S(const Velkor::CFilePath& path)
{
    return S(path.GetAsStringRef());
}

inline std::string ReadAll(const Velkor::CFilePath& path)
{
    std::ifstream in(path.GetAsPCXSTR(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const Velkor::CFilePath& path, const std::string& content)
{
    boost::filesystem::create_directories(path.GetPath().GetAsBoostPath());
    std::ofstream out(path.GetAsPCXSTR(), std::ios::binary);
    out << content;
}

// The permission bits of a file or folder.
inline mode_t ModeOf(const Velkor::CFilePath& path)
{
    struct stat st;
    ::stat(path.GetAsPCXSTR(), &st);
    return st.st_mode & 07777;
}

// The message of the CException the action raises.
inline std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const Velkor::CException& e)
    {
        return S(e.GetMessage());
    }
    return "(no exception)";
}

class TempDirTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    Velkor::CFilePath Root() const { return Velkor::CFilePath(m_dir.path()); }
    Velkor::CFilePath Path(const char* name) const { return Velkor::CFilePath(Root(), Velkor::CFilePath(name)); }

    QTemporaryDir m_dir;
};

} // namespace FsTest
