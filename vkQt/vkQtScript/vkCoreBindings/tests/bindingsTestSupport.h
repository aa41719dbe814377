#pragma once

// An engine with the framework's script objects, a temporary folder, and the runs of scripts and
// programs the tests compare against.

#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestExceptions.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"
#include "vkQt/vkQtScript/vkCoreBindings/velkorScriptPrototypes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScriptEngine>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace BindingsTest
{
using VkTest::MessageOf;

inline void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Standard output of a program; the exit status through the pointer.
inline QByteArray RunProgram(const QString& program, const QStringList& arguments, int* status = nullptr,
                             const QString& folder = QString())
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

struct stEngine
{
    stEngine()
    {
        Velkor::QtScript::RegisterVelkorScriptPrototypes(engine.get());
        engine->globalObject().setProperty("folder", folder.path());
    }
    // The script's completion value as text; a script error of its own becomes "thrown: <text>".
    std::string Run(const QString& code)
    {
        QScriptValue result;
        try
        {
            result =
                Velkor::QtScript::CScriptExceptionCarrier::CallEngine(*engine, [&] { return engine->evaluate(code); });
        }
        catch (const Velkor::CException& e)
        {
            // Kept for a test that does not expect it.
            lastRaised = e.GetMessage().GetString();
            throw;
        }
        if (engine->hasUncaughtException())
        {
            const std::string text = "thrown: " + engine->uncaughtException().toString().toStdString();
            engine->clearExceptions();
            return text;
        }
        return result.toString().toStdString();
    }
    QString Path(const QString& relative) const { return folder.filePath(relative); }
    // Destroys the engine with everything it owns.
    void Drop() { engine.reset(); }

    QTemporaryDir folder;
    std::unique_ptr<QScriptEngine> engine{new QScriptEngine()};
    std::string lastRaised;
};

// A script and the completion text it must give.
struct stScriptCase
{
    const char* code;
    const char* result;
};

// Runs every case in one engine, each failure naming its script.
inline void ExpectResults(stEngine& script, std::initializer_list<stScriptCase> cases)
{
    for (const stScriptCase& c : cases)
        EXPECT_EQ(c.result, script.Run(c.code)) << c.code;
}
} // namespace BindingsTest
