// The database engines, a live SQLite database's structure written as the catalogue document,
// and the external importers of the application configuration.
#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"

#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporter.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CProjectDatabaseImportersService;
using ::Services::CProjectExternalImportersService;

std::vector<std::string> Column(Velkor::CDatapack& datapack, const char* column)
{
    std::vector<std::string> values;
    for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
        values.push_back(S(row->GetValue(XString(column))));
    return values;
}

// Standard output of a program, which must end with 0.
std::string RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ")
        if (c == ' ' || c == '\n' || c == '\t')
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
        else
            word += c;
    std::sort(words.begin(), words.end());
    return words;
}

TEST(ProjectImporters, EnginesDatapack)
{
    CProjectDatabaseImportersService service;
    Velkor::CDatapack datapack;
    service.GenerateAvailableEnginesDatapack(datapack);
    service.GenerateAvailableEnginesDatapack(datapack);
    EXPECT_EQ(Column(datapack, "id"), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"sqlite", "mysql", "postgres"}));
    EXPECT_EQ(Column(datapack, "caption"), (std::vector<std::string>{"SQLite", "MySQL", "Postgres"}));
    EXPECT_TRUE(datapack.GetRow(0)->IsModified(XString("name"))) << "current values, not initial ones";
}

TEST(ProjectImporters, OnlyTheLowerCaseEngineNames)
{
    CProjectDatabaseImportersService service;
    QTemporaryDir folder;
    const Velkor::CFilePath out(folder.filePath("out.xml").toUtf8().constData());
    for (const char* engine : {"MySQL", "SQLite", "oracle", ""})
        EXPECT_EQ(Raised([&] { service.ImportDatabaseStructureToToXmlFile(engine, "filename=x.sqlite;", out); }),
                  std::string("Unknown database class [") + engine +
                      "]; the known database types: sqlite, mysql, postgres");
    EXPECT_FALSE(QFile::exists(folder.filePath("out.xml")));
}

TEST(ProjectImporters, StructureOfASqliteDatabase)
{
    QTemporaryDir folder;
    const QString database = folder.filePath("shop.sqlite");
    RunProgram("sqlite3", {database, "CREATE TABLE customer (id INTEGER PRIMARY KEY, name VARCHAR(80) NOT NULL);"
                                     "CREATE TABLE \"order\" (id INTEGER PRIMARY KEY, customer_id INTEGER NOT NULL "
                                     "REFERENCES customer(id), total DECIMAL(10,2));"
                                     "CREATE INDEX order_customer ON \"order\"(customer_id);"});
    const QString out = folder.filePath("catalog.xml");
    CProjectDatabaseImportersService service;
    EXPECT_TRUE(service.ImportDatabaseStructureToToXmlFile(
        "sqlite", XString(("filename=" + database.toStdString() + ";").c_str()),
        Velkor::CFilePath(out.toUtf8().constData())));
    RunProgram("xmllint", {"--noout", out});
    const std::string tables = RunProgram("xmllint", {"--xpath", "//table/@name", out});
    std::vector<std::string> names;
    for (const std::string& word : Words(tables))
        names.push_back(word.substr(word.find('"') + 1, word.rfind('"') - word.find('"') - 1));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, Words(RunProgram("sqlite3", {database, ".tables"})));
}

TEST(ProjectImporters, MissingDatabaseFileFailsWithoutOutput)
{
    QTemporaryDir folder;
    CProjectDatabaseImportersService service;
    const QString out = folder.filePath("catalog.xml");
    const std::string missing = folder.filePath("none/missing.sqlite").toStdString();
    EXPECT_EQ(Raised([&] {
                  service.ImportDatabaseStructureToToXmlFile("sqlite", XString(("filename=" + missing + ";").c_str()),
                                                             Velkor::CFilePath(out.toUtf8().constData()));
              }),
              "Can't find database file [" + missing + "]");
    EXPECT_FALSE(QFile::exists(out));
    // A line end or a byte that is not UTF-8 is named as the warnings and the closing line name it.
    const std::string odd = folder.filePath("miss").toStdString();
    EXPECT_EQ(Raised([&] {
                  service.ImportDatabaseStructureToToXmlFile("sqlite",
                                                             XString(("filename=" + odd + "\n\xFF.db;").c_str()),
                                                             Velkor::CFilePath(out.toUtf8().constData()));
              }),
              "Can't find database file [" + odd + "\\x0A\\xFF.db]");
}

// A file that holds no SQLite database is named so before the engine reads it; an empty file is an
// empty database.
TEST(ProjectImporters, AFileOfOtherContentIsNoDatabase)
{
    QTemporaryDir folder;
    CProjectDatabaseImportersService service;
    const QString out = folder.filePath("catalog.xml");
    const struct
    {
        const char* name;
        QByteArray content;
        bool refused;
    } cases[] = {
        {"dump.sql", "CREATE TABLE t (id INTEGER PRIMARY KEY);\n", true},
        {"short.db", "SQLi", true},
        {"header-alone.db", QByteArray("SQLite format 2\0", 16), true},
        {"empty.db", "", false},
    };
    for (const auto& c : cases)
    {
        const QString path = folder.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        const std::string raised = Raised([&] {
            service.ImportDatabaseStructureToToXmlFile("sqlite",
                                                       XString(("filename=" + path.toStdString() + ";").c_str()),
                                                       Velkor::CFilePath(out.toUtf8().constData()));
        });
        EXPECT_EQ(c.refused ? "Database file [" + path.toStdString() + "] is no SQLite database" : std::string(),
                  raised)
            << c.name;
        EXPECT_EQ(!c.refused, QFile::exists(out)) << c.name;
        QFile::remove(out);
    }
}

// A database file whose name begins with "file:" is that file, not a URI naming another one (which the
// engine would make, empty); a name of that form that names no file is still not found.
TEST(ProjectImporters, AFileNamedLikeAUriIsReadItself)
{
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    RunProgram("sqlite3", {"./file:shop.sqlite", "CREATE TABLE customer (id INTEGER PRIMARY KEY);"});
    ASSERT_TRUE(QFile::exists("file:shop.sqlite"));
    CProjectDatabaseImportersService service;
    const std::string raised = Raised([&] {
        service.ImportDatabaseStructureToToXmlFile("sqlite", "filename=file:shop.sqlite;",
                                                   Velkor::CFilePath("catalog.xml"));
    });
    const std::string missing = Raised([&] {
        service.ImportDatabaseStructureToToXmlFile("sqlite", "filename=file:none.sqlite?mode=rwc;",
                                                   Velkor::CFilePath("none.xml"));
    });
    // The engine's failure of such a file names it as given, not as it is opened.
    RunProgram("sqlite3", {"./file:bad.db", "CREATE TABLE a (id); CREATE TABLE b (id);"});
    QFile bad("file:bad.db");
    ASSERT_TRUE(bad.open(QIODevice::ReadWrite));
    ASSERT_TRUE(bad.seek(100));
    ASSERT_EQ(bad.write(QByteArray(3996, '\xFF')), 3996);
    bad.close();
    std::string corrupt;
    std::string place;
    std::string location;
    try
    {
        service.ImportDatabaseStructureToToXmlFile("sqlite", "filename=file:bad.db;", Velkor::CFilePath("bad.xml"));
    }
    catch (const Velkor::CException& exception)
    {
        corrupt = S(exception.GetMessage());
        place = S(exception.GetLocationFile());
        location = S(exception.GetLocation());
    }
    const std::string tables =
        QFile::exists("catalog.xml") ? RunProgram("xmllint", {"--xpath", "string(//table/@name)", "catalog.xml"}) : "";
    const std::string left = QDir(".").entryList(QDir::Files, QDir::Name).join(" ").toStdString();
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(raised, "");
    EXPECT_EQ(tables, "customer\n");
    EXPECT_EQ(missing, "Can't find database file [file:none.sqlite?mode=rwc]");
    EXPECT_EQ(left, "catalog.xml file:bad.db file:shop.sqlite");
    EXPECT_EQ(corrupt, "Sqlite prepare query failed (11)");
    EXPECT_EQ(place, "file:bad.db");
    EXPECT_EQ(location, "SQLite - file:bad.db");
}

// An import leaves the user's database as it was: a WAL database's log is not merged into it (nor removed),
// and the files the engine makes for the read of a WAL database without a log are gone afterwards.
TEST(ProjectImporters, AnImportLeavesTheDatabaseAsItWas)
{
    const struct
    {
        const char* name;
        QStringList make;   // sqlite3 commands that make the database
        QStringList remove; // suffixes of files removed before the import
        const char* after;  // the folder after the import (the catalogue left out)
    } cases[] = {
        {"journal", {"CREATE TABLE a (id); CREATE TABLE b (id);"}, {}, "x.db"},
        {"walNoLog", {"PRAGMA journal_mode=WAL; CREATE TABLE a (id); CREATE TABLE b (id);"}, {}, "x.db"},
        {"walLog",
         {".dbconfig no_ckpt_on_close on", "PRAGMA journal_mode=WAL; CREATE TABLE a (id);", "CREATE TABLE b (id);"},
         {},
         "x.db x.db-shm x.db-wal"},
        // The engine needs the index file to read the log: it makes it.
        {"walLogNoIndex",
         {".dbconfig no_ckpt_on_close on", "PRAGMA journal_mode=WAL; CREATE TABLE a (id);", "CREATE TABLE b (id);"},
         {"-shm"},
         "x.db x.db-shm x.db-wal"},
    };
    CProjectDatabaseImportersService service;
    for (const auto& c : cases)
    {
        QTemporaryDir folder;
        const QString database = folder.filePath("x.db");
        RunProgram("sqlite3", QStringList{database} + c.make);
        for (const QString& suffix : c.remove)
            ASSERT_TRUE(QFile::remove(database + suffix)) << c.name;
        // Backdated, so that a write within the same clock tick shows too.
        const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-3600);
        QMap<QString, QByteArray> kept;
        for (const char* suffix : {"", "-wal"})
        {
            QFile file(database + suffix);
            if (!file.exists())
                continue;
            ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << c.name;
            ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime)) << c.name;
            kept[suffix] = file.readAll();
        }
        const QString out = folder.filePath("catalog.xml");
        const std::string raised = Raised([&] {
            service.ImportDatabaseStructureToToXmlFile("sqlite",
                                                       XString(("filename=" + database.toStdString() + ";").c_str()),
                                                       Velkor::CFilePath(out.toUtf8().constData()));
        });
        EXPECT_EQ(raised, "") << c.name;
        EXPECT_EQ(Words(RunProgram("xmllint", {"--xpath", "//table/@name", out})),
                  (std::vector<std::string>{"name=\"a\"", "name=\"b\""}))
            << c.name;
        QFile::remove(out);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name).join(" ").toStdString(), c.after) << c.name;
        for (auto file = kept.begin(); file != kept.end(); ++file)
        {
            QFile read(database + file.key());
            ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << c.name << file.key().toStdString();
            EXPECT_TRUE(read.readAll() == file.value()) << c.name << file.key().toStdString();
            EXPECT_EQ(QFileInfo(read).lastModified().toUTC(), past) << c.name << file.key().toStdString();
        }
    }
}

// SQLite keeps the bytes a program wrote: a name that is not UTF-8 text fails the import naming it and the
// database, not in libxml2's words alone; nothing is written.
TEST(ProjectImporters, ANameThatIsNotUtf8TextIsNamedAtTheDatabase)
{
    QTemporaryDir folder;
    const QString database = folder.filePath("latin1.sqlite");
    QFile script(folder.filePath("latin1.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE \"caf\xE9\" (id INTEGER PRIMARY KEY, \"na\xEFve\" TEXT);\n");
    script.close();
    RunProgram("sqlite3", {database, ".read " + script.fileName()});
    const QString out = folder.filePath("catalog.xml");
    CProjectDatabaseImportersService service;
    std::string message;
    std::string place;
    try
    {
        service.ImportDatabaseStructureToToXmlFile("sqlite",
                                                   XString(("filename=" + database.toStdString() + ";").c_str()),
                                                   Velkor::CFilePath(out.toUtf8().constData()));
    }
    catch (const Velkor::CException& exception)
    {
        message = S(exception.GetMessage());
        place = S(exception.GetLocationFile());
    }
    EXPECT_EQ(message,
              "The text [caf\\xE9], the name of table [caf\\xE9], holds the byte 0xE9, which is not UTF-8 text");
    EXPECT_EQ(place, database.toStdString());
    EXPECT_FALSE(QFile::exists(out));
}

// A column's default that the document can't hold (a control character, a byte that is not UTF-8) is
// left out of the catalogue; the column, the other defaults and the rest are written.
TEST(ProjectImporters, ADefaultTheDocumentCanNotHoldIsLeftOut)
{
    QTemporaryDir folder;
    const QString database = folder.filePath("defaults.sqlite");
    QFile script(folder.filePath("defaults.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT DEFAULT 'x\x01y', b TEXT DEFAULT 'caf\xE9', "
                 "c TEXT DEFAULT 'ok', d INT DEFAULT 7);\n");
    script.close();
    RunProgram("sqlite3", {database, ".read " + script.fileName()});
    const QString out = folder.filePath("catalog.xml");
    CProjectDatabaseImportersService service;
    EXPECT_TRUE(service.ImportDatabaseStructureToToXmlFile(
        "sqlite", XString(("filename=" + database.toStdString() + ";").c_str()),
        Velkor::CFilePath(out.toUtf8().constData())));
    EXPECT_EQ(Words(RunProgram("xmllint", {"--xpath", "//column/@name", out})),
              (std::vector<std::string>{"name=\"a\"", "name=\"b\"", "name=\"c\"", "name=\"d\"", "name=\"id\""}));
    EXPECT_EQ(Words(RunProgram("xmllint", {"--xpath", "//column/@default", out})),
              (std::vector<std::string>{"default=\"'ok'\"", "default=\"7\""}));
}

// A failure of a database import names the database as the connection string gives it; a key left
// out is named as left out, not shown as an empty name.
TEST(ProjectImporters, TheDatabaseAFailureNames)
{
    const struct
    {
        const char* engine;
        const char* connection;
        const char* named;
    } cases[] = {
        {"sqlite", "filename=shop.sqlite;", "shop.sqlite"},
        {"sqlite", "memory=true;", "SQLite in-memory database"},
        {"mysql", "host=h;catalog=shop;user=u;", "MySQL catalog [shop]"},
        {"postgres", "host=h;database=shop;schema=sales;", "PostgreSQL database [shop], schema [sales]"},
        {"postgres", "host=h;database=shop;", "PostgreSQL database [shop], schema [public]"},
        {"postgres", "host=h;user=u;",
         "PostgreSQL default database of the connection (no `database` key), schema [public]"},
        {"postgres", "host=h;database=;schema=s;",
         "PostgreSQL default database of the connection (no `database` key), schema [s]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(CProjectDatabaseImportersService::DatabaseNamed(c.engine, c.connection)), c.named) << c.connection;
}

// The SQLite import reads through a read-only copy of the parameters it is given: a connection the
// caller makes with them afterwards opens the database as they say (made when missing, a WAL log merged).
TEST(ProjectImporters, TheCallersSqliteParametersStayAsGiven)
{
    QTemporaryDir folder;
    const QString database = folder.filePath("shop.sqlite");
    RunProgram("sqlite3", {database, "CREATE TABLE customer (id INTEGER PRIMARY KEY);"});
    Velkor::Database::SqliteConnectionParams parameters(XString(("filename=" + database.toStdString() + ";").c_str()));
    EXPECT_TRUE(CProjectDatabaseImportersService().ImportDatabaseStructureToToXmlFile(
        "sqlite", parameters, Velkor::CFilePath(folder.filePath("catalog.xml").toUtf8().constData())));
    EXPECT_FALSE(parameters.readOnly);
}

// A PostgreSQL schema that is not there: the failure names the schema, its place the database, each once.
TEST(ProjectImporters, AMissingPostgresSchemaNamesItsDatabaseOnce)
{
    std::string login[4];
    const char* names[] = {"VK_TEST_PG_HOST", "VK_TEST_PG_PORT", "VK_TEST_PG_USER", "VK_TEST_PG_PASSWORD"};
    for (int i = 0; i < 4; ++i)
        login[i] = std::getenv(names[i]) ? std::getenv(names[i]) : "";
    if (login[0].empty() || login[1].empty() || login[2].empty())
    {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "VK_TEST_PG_HOST, _PORT, _USER and _PASSWORD are not set: the PostgreSQL server is missing in CI";
        GTEST_SKIP() << "VK_TEST_PG_HOST, _PORT, _USER and _PASSWORD are not set: PostgreSQL tests skipped";
    }
    QTemporaryDir folder;
    const QString out = folder.filePath("catalog.xml");
    const std::string connection = "host=" + login[0] + ";port=" + login[1] +
                                   ";database=postgres;schema=vk_no_such_schema;user=" + login[2] +
                                   ";password=" + login[3] + ";";
    std::string message = "no failure";
    std::string place;
    try
    {
        CProjectDatabaseImportersService().ImportDatabaseStructureToToXmlFile(
            "postgres", connection.c_str(), Velkor::CFilePath(out.toUtf8().constData()));
    }
    catch (const Velkor::CException& exception)
    {
        message = S(exception.GetMessage());
        place = S(exception.GetLocationFile());
    }
    EXPECT_EQ(message, "Schema [vk_no_such_schema] doesn't exist");
    EXPECT_EQ(place, "PostgreSQL database [postgres], schema [vk_no_such_schema]");
    EXPECT_FALSE(QFile::exists(out));
}

TEST(ProjectImporters, ImportersInNameOrder)
{
    CServiceStore s("projectImporters");
    for (const char* name : {"Zeta", "Database", "Alpha"})
    {
        OrmModel::XNewProjectImporter row(new OrmModel::CNewProjectImporter());
        row->SetName(name);
        row->SetCaption(XString(name) + XString(" importer"));
        row->SetDescription("d");
        s.em.Persist(row.GetPtr());
    }
    s.Flush();
    CProjectExternalImportersService service;
    Velkor::CDatapack datapack;
    EXPECT_TRUE(service.GenerateAvailableImportersDatapack(s.em, datapack));
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Alpha", "Database", "Zeta"}));
    EXPECT_EQ(Column(datapack, "caption")[1], "Database importer");
    EXPECT_FALSE(datapack.GetRow(0)->IsModified());
}
} // namespace
