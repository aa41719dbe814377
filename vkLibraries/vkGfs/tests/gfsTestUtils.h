/*
 * Gives the GFS tests file writing, 32-bit fields inside byte strings, exception messages as text
 * and a way to run external programs. The helpers are inline functions without shared state; Shown
 * and ReadFile are taken over from VkTest.
 */
#pragma once

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include "testing/vkTestStrings.h"
#include "testing/vkTestFiles.h"

namespace GfsTest
{

using VkTest::Shown;

inline void WriteFile(const std::string& path, const std::string& content)
{
    QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

using VkTest::ReadFile;

inline void Put32(std::string& out, size_t at, uint32_t v)
{
    // Little-endian whatever the host: 0x01020304 is stored as 04 03 02 01. The string must
    // already reach at + 4.
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline uint32_t Get32(const std::string& in, size_t at)
{
    uint32_t v = 0;
    // The cast to unsigned char matters: a byte 0xFF in a signed char would widen to 0xFFFFFFFF
    // and overwrite the higher bytes.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

// The message of the CException the call raises ("" when it raises none).
inline std::string RaisedMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& e)
    {
        return Shown(e.GetMessage());
    }
    return "";
}

// Runs a program without a shell; false when it is missing, times out or fails.
inline bool Run(const QString& program, const QStringList& arguments, QByteArray& output, QByteArray* errors = nullptr)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return false;
    QProcess process;
    process.start(found, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    // Filled before the exit code is checked, so a caller still gets the output of a program that
    // ended with an error code.
    output = process.readAllStandardOutput();
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitCode() == 0;
}

} // namespace GfsTest
