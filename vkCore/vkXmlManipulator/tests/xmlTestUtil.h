/*
 * Lets tests run an external command-line program and compare its output, take a raised Velkor
 * exception as a value, and put a small file into a folder. Tests ask ToolExists first and skip
 * when the program is absent, because RunTool reports a missing program, a failed start and a
 * timeout alike, with ran left false.
 */
#pragma once

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include "testing/vkTestStrings.h"

namespace XmlTest
{
using VkTest::S;

// Runs a tool (no shell) with a time limit; empty optional when it is missing or fails.
struct stToolResult
{
    bool ran = false;
    int exitCode = -1;
    // Standard output alone; what the tool writes to standard error is not kept here.
    std::string output;
};

inline bool ToolExists(const char* program)
{
    return !QStandardPaths::findExecutable(QString::fromUtf8(program)).isEmpty();
}

inline stToolResult RunTool(const char* program, const QStringList& arguments)
{
    stToolResult result;
    QProcess process;
    process.setProgram(QStandardPaths::findExecutable(QString::fromUtf8(program)));
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted(10000))
        return result;
    // A tool that outlives the limit is killed and then waited for, so that the QProcess is not
    // destroyed while its child still runs.
    if (!process.waitForFinished(30000))
    {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    // A crash leaves ran false, but a non-zero exit code still counts as having run, so exitCode
    // needs its own check.
    result.ran = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    QByteArray bytes = process.readAllStandardOutput();
    result.output.assign(bytes.constData(), size_t(bytes.size()));
    return result;
}

// Raises the expected exception and returns it (for checks of its fields).
template <class TBody>
Velkor::CException CatchException(TBody&& body)
{
    try
    {
        body();
    }
    catch (const Velkor::CException& exception)
    {
        return exception;
    }
    ADD_FAILURE() << "no CException raised";
    // Reached when body returned normally. The failure is already recorded, and a default
    // exception lets the caller's later checks go on.
    return Velkor::CException();
}

inline Velkor::CFilePath WriteFile(const Velkor::CFilePath& folder, const char* name, const char* content)
{
    Velkor::CFilePath path(folder, Velkor::CFilePath(name));
    Velkor::CFileHelper::SaveStringToFileA(path, XString(content));
    return path;
}
} // namespace XmlTest
