#pragma once

// A scratch store made by the structure creator with the fixture rows, and the sqlite3 tool
// over it.

#include "schema/testEntityManager.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <string>

namespace OrmTest
{
// The output of the sqlite3 tool fed the input on the store; a failure fails the test.
inline std::string RunSqlite(const std::string& path, const std::string& input)
{
    QProcess process;
    process.start("sqlite3", QStringList() << QString::fromStdString(path));
    process.waitForStarted();
    process.write(input.c_str());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// A file of the test schema's folder.
inline std::string ReadSchemaFile(const char* name)
{
    QFile file(QString(VK_SOURCE_DIR "/vkLibraries/vkOrm/tests/schema/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// The store file, named fileName in a folder of its own, with the rows of fixture.sql.
struct stFixtureStore
{
    explicit stFixtureStore(const char* fileName) : path(QDir(dir.path()).filePath(fileName).toStdString())
    {
        TestSchema::CreateTestStore(path, ReadSchemaFile("fixture.sql"));
    }

    QTemporaryDir dir;
    std::string path;
};
} // namespace OrmTest
