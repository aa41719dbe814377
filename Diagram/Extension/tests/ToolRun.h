#pragma once

// Running the system's tools (ImageMagick's identify, pdftotext …) from the file tests.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace ExtensionTest
{
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a tool of the system with an argument list (no shell) and a time limit.
inline ToolRun RunTool(QString const& program, QStringList const& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(60000))
    {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("timed out");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What identify prints for the format, trimmed; a failed run fails the test.
inline QString Identify(QString const& format, QString const& path)
{
    ToolRun const run = RunTool(QStringLiteral("identify"), {QStringLiteral("-format"), format, path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out.trimmed();
}
} // namespace ExtensionTest
