/*
 * Checks the application context, its in-memory SQLite store and the texts and images made at
 * build time, against one application that runs for the whole test program. The tests look at a
 * store from two sides: through the ORM classes, and through raw sqlite3 connections to the same
 * shared-cache URI. A named in-memory store is common to the process and lives only while some
 * connection to it is open, so the tests give their stores distinct names and watch who holds a
 * connection. The store URI, the installed query texts, the recorder and the configured image are
 * process-wide settings, which a test that changes them puts back at its end.
 */
#include "Logic/configurationVantor/tests/runningApplication.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "Logic/configurationVantor/storeTableTexts.h"

#include "vkCore/vkMessageBroker/messageBroker.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"

#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataStructure.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/vql/vqlTables.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"
#include "vkLibraries/vkGfs/gfsLoader.h"

#include <sqlite3.h>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Velkor;
using namespace VantorTest;

namespace
{
// The variable exists for its initializer, which registers the environment before main runs the
// tests. GoogleTest owns the object and deletes it. The name given here reappears in the URI under
// which later tests open the application's store.
const ::testing::Environment* const g_application =
    ::testing::AddGlobalTestEnvironment(new CRunningApplication("vantorContextTests"));

// Whether a table made through another connection is still in the shared in-memory store.
bool TableSurvives(const char* uri, bool create)
{
    // SQLITE_OPEN_URI makes SQLite read the name as a URI; without it mode=memory and cache=shared
    // would be part of a plain file name. With the create flag, a store that nobody holds opens as
    // a new empty one, so its loss shows as a missing table and not as a failed open.
    sqlite3* handle = nullptr;
    EXPECT_EQ(SQLITE_OK,
              sqlite3_open_v2(uri, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr));
    // With create set the answer is true by the table just made; the call that tests survival is a
    // later one without it.
    if (create)
    {
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(handle, "CREATE TABLE probe(x)", nullptr, nullptr, nullptr));
    }
    // Preparing the SELECT fails when the table is missing. An empty table still gives SQLITE_OK,
    // so no row is needed.
    const bool exists = sqlite3_exec(handle, "SELECT x FROM probe", nullptr, nullptr, nullptr) == SQLITE_OK;
    // This connection must not outlive the call, or it would itself keep the store alive and the
    // next look would prove nothing.
    sqlite3_close(handle);
    return exists;
}

// The store's schema as `sqlite3 .schema` lists it, from a connection of the test's own.
std::string SchemaOf(const char* uri)
{
    // A URI that no other connection holds gives an empty string: the open makes an empty store,
    // which is gone again at the close.
    sqlite3* handle = nullptr;
    EXPECT_EQ(SQLITE_OK,
              sqlite3_open_v2(uri, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr));
    sqlite3_stmt* statement = nullptr;
    // SQLite keeps a NULL sql for the indexes it makes by itself, and NULL would turn the whole
    // concatenation into NULL; ifnull keeps such a row as text. Sorting by type and name lets two
    // stores be compared whatever order their tables were made in.
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(handle,
                                            "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') "
                                            "FROM sqlite_master ORDER BY type, name",
                                            -1, &statement, nullptr));
    std::string schema;
    while (sqlite3_step(statement) == SQLITE_ROW)
        schema += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + "\n";
    // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is still open,
    // and the connection would then go on holding the store.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return schema;
}
// A store of the ORM's own configuration over the SQLite template, at the URI, with a query cache of
// its own.
struct CTemplateStore
{
    explicit CTemplateStore(const char* uri)
        : configuration(cache, QtExt::CQtResourceFile::CreateQtResourceFile(CFilePath(":/Velkor/Orm/vql2Sqlite.xslt")))
    {
        // Filled in before a test asks for a connection or for tables, so that what the ORM writes
        // lands in the store that SchemaOf and ContentsOf open under the same URI.
        configuration.GetParams().memory = true;
        configuration.GetParams().filename.SetFilePath(XString(uri), true);
    }
    // Must stay above the configuration, whose constructor is given it: members are built in
    // declaration order and destroyed in reverse.
    Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    Orm::CApplicationSqliteConfiguration configuration;
};

// Every row of every table of the store, table by table in name order.
std::string ContentsOf(const char* uri)
{
    // The result has a "[name]" line for a table, then a line for each row with "|" after each
    // value. A table probe with the single value 7 reads "[probe]", then "7|". Tests search for
    // pieces such as "7|", so the separators are part of what they rely on.
    sqlite3* handle = nullptr;
    EXPECT_EQ(SQLITE_OK,
              sqlite3_open_v2(uri, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr));
    // The names are read to the end first, which frees the one statement variable for the queries
    // on the tables. The filter keeps SQLite's own tables too, such as sqlite_sequence with its
    // auto-increment counters.
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                                            -1, &statement, nullptr));
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    std::string contents;
    for (const std::string& table : tables)
    {
        contents += "[" + table + "]\n";
        // The quotes let a table be named like an SQL keyword. The rowid order makes equal stores
        // give equal text, and it needs tables that have a rowid.
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(handle, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1,
                                                &statement, nullptr));
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
            {
                // SQLite converts numbers to text here and returns a null pointer for an SQL NULL,
                // from which a std::string can't be built; hence the word NULL in its place.
                const unsigned char* text = sqlite3_column_text(statement, column);
                contents += text ? std::string(reinterpret_cast<const char*>(text)) : std::string("NULL");
                contents += "|";
            }
            contents += "\n";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return contents;
}
} // namespace

TEST(ApplicationContext, UnknownTypeRaisesAndThePreviousContextStays)
{
    // Kept as a reference so that the last check compares addresses: the context must be the same
    // object, not an equal new one.
    CApplicationContextBase& before = Application().GetApplicationContextBase();
    try
    {
        // FAIL returns from the test and doesn't throw, so the handler below sees only what
        // SetupApplicationContext raised.
        Application().SetupApplicationContext(CApplication::enmContextOperationCreateUnknown);
        FAIL() << "no exception";
    }
    catch (CException& exception)
    {
        EXPECT_STREQ("Unknown APP context type", exception.GetMessage().GetString());
    }
    EXPECT_EQ(&before, &Application().GetApplicationContextBase());
}

TEST(ApplicationContext, ContainerFindsTheApplicationsParserAndSettingsThroughItsParent)
{
    // Addresses are compared, so a second parser, settings object or broker with the same contents
    // would fail. The casts bring both sides to the same interface type.
    DI::CContainer& container = Application().GetApplicationContextBase().GetDI();
    EXPECT_EQ(&Application().GetCommandLineParser(), &container.Get<ICommandLineParser>());
    // The settings are the program's one settings object, the broker the context's own.
    EXPECT_EQ(static_cast<ISettingsObject*>(&CSettingsSingleton::Instance()), &container.Get<ISettingsObject>());
    EXPECT_EQ(static_cast<MessageBroker::IMessageBroker*>(&Application().GetMessageBroker()),
              &container.Get<MessageBroker::IMessageBroker>());
}

TEST(ApplicationContext, TheStoreLivesExactlyAsLongAsTheContext)
{
    const char* uri = "file:vantorContextLifetime?mode=memory&cache=shared";
    // Has to come before the context is built, since a configuration takes up the URI when it is
    // constructed.
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(uri));
    DI::CContainer& root = Application().GetRootDiContainer();
    {
        Logic::CApplicationContext context(root, Application().GetGfsLoader(), Logic::enmApplicationContextDefault);
        EXPECT_TRUE(context.GetDatabaseConfiguration().HoldsConnection());
        // The helper makes its table over its own connection and closes it, which leaves the
        // context's connection as the only holder.
        EXPECT_TRUE(TableSurvives(uri, true));
        // Every other connection is closed now; the context's keeps the store.
        EXPECT_TRUE(TableSurvives(uri, false));
    }
    // The context's destructor has closed the last connection, so this open finds a new empty
    // store without the probe table.
    EXPECT_FALSE(TableSurvives(uri, false));
    // A null string puts the default URI back, which the check below spells out.
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(XString::GetNullString()));
    EXPECT_EQ("file::memory:?cache=shared",
              std::string(Configuration::SqliteProductionDatabaseConfiguration::GetStoreUri().GetString()));
}

TEST(ApplicationContext, AStoreMadeOnFirstUseIsTheStoreMadeAtOnce)
{
    const char* eagerUri = "file:vantorEagerStore?mode=memory&cache=shared";
    const char* lazyUri = "file:vantorLazyStore?mode=memory&cache=shared";
    DI::CContainer& root = Application().GetRootDiContainer();
    // The eager context makes its store inside its constructor, the lazy one only notes that it
    // has to. Each needs its URI set just before it is built.
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(eagerUri));
    Logic::CApplicationContext eager(root, Application().GetGfsLoader(), Logic::enmApplicationContextDefault);
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(lazyUri));
    Logic::CApplicationContext lazy(root, Application().GetGfsLoader(), Logic::enmApplicationContextDefault,
                                    Logic::enmStoreCreatedOnFirstUse);
    // The default comes back before the lazy store exists. That store still appears under lazyUri
    // below, which shows that the configuration kept the URI it was built with.
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(XString::GetNullString()));

    const std::string schema = SchemaOf(eagerUri);
    EXPECT_NE(std::string::npos, schema.find("CREATE TABLE")) << schema;
    // The creation state is known only to the production class; a cast to a reference throws when
    // the configuration is of another class, and the test fails there.
    auto& configuration =
        dynamic_cast<Configuration::SqliteProductionDatabaseConfiguration&>(lazy.GetDatabaseConfiguration());
    EXPECT_TRUE(configuration.IsStoreCreationPending());
    EXPECT_FALSE(configuration.HoldsConnection());
    // Looking doesn't create the store: nobody holds this URI yet, so the helper sees an empty one
    // that vanishes when it closes.
    EXPECT_EQ("", SchemaOf(lazyUri));

    // Asking for the connection is the first use. It makes the store, so the pending flag falls
    // and the configuration now holds a connection.
    Database::CConnection* connection = lazy.GetEntityManager().GetDatabaseConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(configuration.IsStoreCreationPending());
    EXPECT_TRUE(configuration.HoldsConnection());
    EXPECT_EQ(schema, SchemaOf(lazyUri));
    EXPECT_STREQ("1",
                 connection->GetConnectionAdapter()
                     .GetVersionInfo(connection, XString(Orm::CApplicationDatabaseConfiguration::DatabaseVersionKey))
                     .GetString());
}

// The texts made at build time are the template's, and a store built from them is the store
// the template builds.
TEST(ApplicationContext, TheCompiledInTableTextsAreTheTemplatesOwn)
{
    const char* plainUri = "file:vantorTemplateStore?mode=memory&cache=shared";
    CTemplateStore store(plainUri);
    Orm::Vql::CVqlQueryGeneratorCacheSimple& cache = store.cache;
    Orm::CApplicationSqliteConfiguration& plain = store.configuration;
    Configuration::OrmModelConfiguration orm;

    // GetStoreTableTexts returns the array and sets the count through its argument. Two texts with
    // the same key would collapse into one entry of the map, which the size check would show.
    std::size_t count = 0;
    const Configuration::stStoreTableText* texts = Configuration::GetStoreTableTexts(count);
    std::map<std::string, std::string> compiled;
    for (std::size_t i = 0; i < count; ++i)
        compiled[texts[i].key] = texts[i].sql;
    EXPECT_EQ(43u, compiled.size());
    std::size_t tables = 0;
    for (const auto& entry : orm.priorityLevels.GetEntititesOrderedByLevel())
    {
        const auto& entity = orm.staticMap.GetModelElementByType<Orm::ModelMap::CEntityMap>(entry.second.first);
        // An entity without a table of its own gives a null command; it is skipped and not
        // counted, so that the tally can be compared with the number of texts.
        std::unique_ptr<Orm::Vql::CreateTable> command(Orm::Vql::CVqlDataStructureCreator::CreateCreateTable(entity));
        if (!command)
            continue;
        ++tables;
        // The key is computed from the command by the cache itself. The text found under it must
        // equal, byte for byte, what the plain store's own generator makes of the same command.
        const auto found = compiled.find(cache.CalculateHashFromQuery(*command).GetString());
        ASSERT_NE(found, compiled.end()) << entity.GetName().GetString();
        EXPECT_EQ(std::string(plain.GetQueryGenerator().ConvertVql(*command).GetString()), found->second);
    }
    // The loop proves that each table has its text; equal counts prove that no text is left over
    // without a table.
    EXPECT_EQ(count, tables);

    plain.CreateAndUpdateDB(orm);
    const std::string schema = SchemaOf(plainUri);
    EXPECT_NE(std::string::npos, schema.find("CREATE TABLE")) << schema;
    // The URI is that of the running application's store, so the template's schema is compared
    // with the one the program really uses.
    EXPECT_EQ(schema, SchemaOf("file:vantorContextTests?mode=memory&cache=shared"));
}

// The image made at build time is the store the ORM's creator makes, rows and all; a store that
// already holds a table is left to the ORM, which keeps it.
TEST(ApplicationContext, AStoreCopiedFromTheBuildsImageIsTheStoreTheOrmMakes)
{
    const char* plainUri = "file:vantorOrmMadeStore?mode=memory&cache=shared";
    CTemplateStore store(plainUri);
    Configuration::OrmModelConfiguration orm;
    store.configuration.CreateAndUpdateDB(orm);

    const char* copiedUri = "file:vantorCopiedStore?mode=memory&cache=shared";
    const char* occupiedUri = "file:vantorOccupiedStore?mode=memory&cache=shared";
    // This handle stays open until the end of the test. It keeps the occupied store and its row
    // alive until the context opens it, so the context meets a store that isn't empty.
    sqlite3* occupant = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(occupiedUri, &occupant,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr));
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(occupant, "CREATE TABLE probe(x); INSERT INTO probe VALUES (7)", nullptr, nullptr, nullptr));
    DI::CContainer& root = Application().GetRootDiContainer();
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(copiedUri));
    Logic::CApplicationContext copied(root, Application().GetGfsLoader(), Logic::enmApplicationContextDefault);
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(occupiedUri));
    Logic::CApplicationContext occupied(root, Application().GetGfsLoader(), Logic::enmApplicationContextDefault);
    Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(XString::GetNullString()));

    auto& copiedStore =
        dynamic_cast<Configuration::SqliteProductionDatabaseConfiguration&>(copied.GetDatabaseConfiguration());
    auto& occupiedStore =
        dynamic_cast<Configuration::SqliteProductionDatabaseConfiguration&>(occupied.GetDatabaseConfiguration());
    // The same construction takes two ways: the empty store is filled from the image, the one with
    // the probe table isn't.
    EXPECT_TRUE(copiedStore.StoreCameFromImage());
    EXPECT_FALSE(occupiedStore.StoreCameFromImage());

    const std::string schema = SchemaOf(plainUri);
    const std::string contents = ContentsOf(plainUri);
    // The version row is looked for first, so that the comparisons below can't pass on two empty
    // stores. In ContentsOf's form the key and its value 1 stand side by side.
    EXPECT_NE(std::string::npos, contents.find("/system/database-version|1|")) << contents;
    EXPECT_EQ(schema, SchemaOf(copiedUri));
    EXPECT_EQ(contents, ContentsOf(copiedUri));
    // The copied store takes writes like any other: a new row of an auto-increment table.
    OrmModel::XOrmFramework framework(new OrmModel::COrmFramework());
    // This must follow the comparison of contents, which the new row would break. Persist only
    // queues the object; Flush writes it, and the raw connection of ContentsOf then finds the
    // name.
    framework->SetName("Copied");
    copied.GetEntityManager().Persist(framework.GetPtr());
    copied.GetEntityManager().Flush();
    EXPECT_NE(std::string::npos, ContentsOf(copiedUri).find("Copied|")) << ContentsOf(copiedUri);

    // A SchemaOf line is type, name, table name and SQL, hence "probe" twice before the CREATE
    // TABLE. The checks together show that the old table kept its row 7 and that the ORM added its
    // own tables beside it.
    const std::string occupiedSchema = SchemaOf(occupiedUri);
    EXPECT_NE(std::string::npos, occupiedSchema.find("table probe probe CREATE TABLE probe(x)")) << occupiedSchema;
    EXPECT_NE(std::string::npos, ContentsOf(occupiedUri).find("[probe]\n7|\n"));
    EXPECT_NE(std::string::npos, occupiedSchema.find("CREATE TABLE [OrmFramework]")) << occupiedSchema;
    sqlite3_close(occupant);
}

TEST(ApplicationVantor, RunsThatNeverReachTheModelAreKnownByTheirOptions)
{
    // The combined rows fix which option wins: -help over opening a project and exporting,
    // -self-check over -version. A run without options uses the store.
    const struct
    {
        const char* commandLine;
        bool usesStore;
    } cases[] = {
        {"vantor -version", false},
        {"vantor -help", false},
        {"vantor -xslt in.xml style.xslt out.xml", false},
        {"vantor -open-project a.maroka -export-image a.pdf -help", false},
        {"vantor -self-check", true},
        {"vantor -version -self-check", true},
        {"vantor -open-project a.maroka -export-image a.pdf", true},
        {"vantor -import-database -orm doctrine2 -type sqlite -connection-string filename=a; -export-image a.png",
         true},
        {"vantor", true},
    };
    for (const auto& entry : cases)
    {
        // The decision needs only a parsed command line, so no second application is started for a
        // case.
        CCommandLineParser parser(XString(entry.commandLine), true, true);
        EXPECT_EQ(entry.usesStore, Logic::CApplicationVantor::RunUsesModelStore(parser)) << entry.commandLine;
    }
}

TEST(ApplicationContext, SkippedGlobalExceptionClearsTheEntityManager)
{
    // The reference is taken before the clearing, so that the check at the end can tell a queue
    // emptied in place from one replaced by a new object, which would leave this reference
    // dangling.
    Orm::CEntityManager& manager = dynamic_cast<Orm::CEntityManager&>(Application().GetEntityManager());
    Orm::UnitOfWork::CObjectQueue& queue = manager.GetUnitOfWorkQueue();
    OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
    orm->SetName("Skipped");
    manager.Persist(orm.GetPtr());
    // Without Flush the object still waits in the unit of work. Were it empty already, the final
    // check would pass without anything having been cleared.
    ASSERT_FALSE(manager.GetUnitOfWork().IsEmpty());
    Application().OnGlobalExceptionSkipped();
    EXPECT_EQ(&queue, &manager.GetUnitOfWorkQueue());
    EXPECT_TRUE(manager.GetUnitOfWork().IsEmpty());
}

TEST(ApplicationContext, TheStoreIsCreatedOnTheRealConfigurationWithItsVersion)
{
    // The cast throws if the application runs on another kind of context. The checks below
    // therefore speak of the context the program really uses, not of one built for the test.
    Logic::CApplicationContext& context =
        dynamic_cast<Logic::CApplicationContext&>(Application().GetApplicationContextBase());
    EXPECT_TRUE(context.GetDatabaseConfiguration().GetParams().memory);
    EXPECT_TRUE(context.GetDatabaseConfiguration().HoldsConnection());
    Database::CConnection* connection = Application().GetEntityManager().GetDatabaseConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_STREQ("1",
                 connection->GetConnectionAdapter()
                     .GetVersionInfo(connection, XString(Orm::CApplicationDatabaseConfiguration::DatabaseVersionKey))
                     .GetString());
}

TEST(ApplicationContext, TheStoreHoldsEveryTableOfTheCompleteModel)
{
    const Orm::OrmConfiguration& orm = Application().GetEntityManager().GetOrmConfiguration();
    // Pointer identity: the entity manager must work on the one complete model, not on a copy or a
    // smaller map.
    EXPECT_EQ(orm.modelMap, &OrmModel::Get());
    EXPECT_EQ(orm.modelMap->GetModules().size(), 5u);
    sqlite3* handle = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2("file:vantorContextTests?mode=memory&cache=shared", &handle,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr));
    sqlite3_stmt* statement = nullptr;
    // In LIKE an underscore matches any character, so it is escaped to exclude just the names that
    // begin with "sqlite_". The name probe is the one this file's tests give to their own tables.
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(handle,
                                            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT "
                                            "LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> 'probe'",
                                            -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    // The 43 model tables and the store's version table.
    EXPECT_EQ(44, sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}

TEST(ApplicationVantor, WebAddressesCarryTheCampaignCodes)
{
    // Null and empty differ: a null source gives the bare address, an empty one adds the campaign
    // codes without utm_source, and "help" adds utm_source=help. In the support address "faq/"
    // loses its trailing slash before the query, and the third argument becomes utm_content.
    struct
    {
        XString url;
        const char* expected;
    } cases[] = {
        {Application().GetApplicationWebUrl(XString(XString::GetNullString())), "https://www.vantor.invalid/"},
        {Application().GetApplicationWebUrl(XString("")),
         "https://www.vantor.invalid?utm_campaign=zurn_app&utm_medium=zurn2"},
        {Application().GetApplicationWebUrl(XString("help")),
         "https://www.vantor.invalid?utm_campaign=zurn_app&utm_medium=zurn2&utm_source=help"},
        {Application().GetApplicationSupportUrl(XString("app"), XString("faq/"), XString("top")),
         "https://www.vantor.invalid/support/"
         "faq?utm_campaign=zurn_app&utm_medium=zurn2&utm_source=app&utm_content=top"},
    };
    for (const auto& entry : cases)
        EXPECT_STREQ(entry.expected, entry.url.GetString());
    // The expected text names the platform, so it fits a 64-bit Linux build.
    EXPECT_STREQ("Vantor for linux 64-bit", Application().GetApplicationBuildInformation().GetString());
}

namespace
{
// The recorder is a plain function pointer and can't carry state, so it shares this list with the
// test through a function. The static is built at the first call and lives until the program ends.
std::vector<std::pair<std::string, std::string>>& Recorded()
{
    static std::vector<std::pair<std::string, std::string>> recorded;
    return recorded;
}

// Copies both texts into strings, so the caller's pointers need to be valid only during the call.
void RecordQuery(const char* key, const char* sql)
{
    Recorded().emplace_back(key, sql);
}
} // namespace

// A production store's cache answers from the texts installed for the build's recorded queries
// (sorted by key) before any template runs, its own entries first; only the conversions it keeps
// reach the recorder, not the texts made at build time.
TEST(ApplicationContext, TheStoresCacheAnswersFromTheRecordedTextsBeforeTheTemplate)
{
    Configuration::OrmModelConfiguration orm;
    std::vector<std::unique_ptr<Orm::Vql::CreateTable>> commands;
    for (const auto& entry : orm.priorityLevels.GetEntititesOrderedByLevel())
    {
        const auto& entity = orm.staticMap.GetModelElementByType<Orm::ModelMap::CEntityMap>(entry.second.first);
        std::unique_ptr<Orm::Vql::CreateTable> command(Orm::Vql::CVqlDataStructureCreator::CreateCreateTable(entity));
        if (command)
            commands.push_back(std::move(command));
        // Five commands are enough to have installed keys at both ends and in the middle, with a
        // missing one in each gap.
        if (commands.size() == 5)
            break;
    }
    ASSERT_EQ(5u, commands.size());
    Configuration::CStoreQueryCache cache;
    // The map sorts by key, which gives the order the installed texts need. It only points at the
    // commands; the vector above owns them. Five entries mean that no two commands share a hash.
    std::map<std::string, const Orm::Vql::CreateTable*> byKey;
    for (const auto& command : commands)
        byKey[cache.CalculateHashFromQuery(*command).GetString()] = command.get();
    ASSERT_EQ(5u, byKey.size());
    // The first, the middle and the last key installed; the second and the fourth not.
    std::vector<std::string> keys;
    for (const auto& entry : byKey)
        keys.push_back(entry.first);
    const std::string texts[] = {"text 0", "text 2", "text 4"};
    // These rows hold bare pointers into keys and texts, so neither may change or go away before
    // the texts are uninstalled at the end of the test.
    const Configuration::stStoreQueryText installed[] = {
        {keys[0].c_str(), texts[0].c_str()}, {keys[2].c_str(), texts[1].c_str()}, {keys[4].c_str(), texts[2].c_str()}};
    // Installed after the cache was built, yet the cache answers from them: it looks them up when
    // asked, not at construction.
    Configuration::InstallStoreQueryTexts(installed, 3);

    QTemporaryDir dir;
    const std::string brokenPath = dir.filePath("broken.xslt").toStdString();
    // The stylesheet is never closed, so it can't be loaded, and a conversion that reaches it
    // throws. The stream is a temporary: it is flushed and closed at the end of this statement,
    // before the file is opened again below.
    std::ofstream(brokenPath) << "<xsl:stylesheet version=\"1.0\" "
                                 "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:bogus/>";
    // Loading on first use lets the generator be built over the broken file at all, and leaves the
    // failure to the first conversion that needs the template.
    Orm::Vql::CVqlQueryGenerator generator(
        Database::Adapters::SqliteAdapter::Instance(),
        CDiskFile::CreateDiskFile(CFilePath(XString(brokenPath.c_str())), CAbstractFile::enmRead), cache,
        Orm::Vql::enmTemplateLoadedOnFirstUse);
    // The even positions are the installed ones: i = 0, 2, 4 expect texts[0], texts[1], texts[2].
    // For 1 and 3 the cache gives null and the generator has to throw.
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const Orm::Vql::CreateTable& command = *byKey[keys[i]];
        if (i % 2 == 0)
        {
            EXPECT_EQ(texts[i / 2], std::string(cache.GetQueryFromCache(XString(keys[i].c_str())).GetString()));
            EXPECT_EQ(texts[i / 2], std::string(generator.ConvertVql(command).GetString()));
            continue;
        }
        EXPECT_TRUE(cache.GetQueryFromCache(XString(keys[i].c_str())).IsNull()) << i;
        // Only the template could answer, and it does not compile.
        EXPECT_THROW(generator.ConvertVql(command), CException) << i;
    }

    // The cache's own entries win; a kept conversion is recorded, a build-time text is not.
    Recorded().clear();
    Configuration::SetStoreQueryRecorder(&RecordQuery);
    // The key has the installed "text 0", so reading back "built" shows that the cache's own entry
    // comes first. This call must not reach the recorder.
    cache.StoreBuiltQuery(XString(keys[0].c_str()), XString("built"));
    EXPECT_STREQ("built", cache.GetQueryFromCache(XString(keys[0].c_str())).GetString());
    // This key threw in the loop above. Now that the cache holds its text, the same conversion
    // succeeds without the template.
    cache.StoreQueryInCache(XString(keys[1].c_str()), XString("converted"));
    EXPECT_STREQ("converted", generator.ConvertVql(*byKey[keys[1]]).GetString());
    Configuration::SetStoreQueryRecorder(nullptr);
    // With the recorder taken out the cache still keeps the text but reports nothing, so the list
    // stays at one entry.
    cache.StoreQueryInCache(XString(keys[3].c_str()), XString("unrecorded"));
    ASSERT_EQ(1u, Recorded().size());
    EXPECT_EQ(keys[1], Recorded()[0].first);
    EXPECT_EQ("converted", Recorded()[0].second);

    // No texts installed: nothing but the cache's own entries answers.
    Configuration::InstallStoreQueryTexts(nullptr, 0);
    EXPECT_TRUE(cache.GetQueryFromCache(XString(keys[2].c_str())).IsNull());
    Configuration::InstallStoreQueryTexts(installed, 0);
    EXPECT_TRUE(cache.GetQueryFromCache(XString(keys[4].c_str())).IsNull());
}

// With a configured store's image installed, a new store waits for its copy: the configured image
// when the data file is the one whose digest it was made with and nothing took a connection
// first; the plain image otherwise, to be configured the ORM's way.
TEST(ApplicationContext, TheConfiguredStoresImageIsTakenOnlyForItsOwnDataFileAndAnUntouchedStore)
{
    const char* madeUri = "file:vantorConfiguredMade?mode=memory&cache=shared";
    CTemplateStore made(madeUri);
    Configuration::OrmModelConfiguration orm;
    made.configuration.CreateAndUpdateDB(orm);
    {
        // The extra row marks this store: later, "Configured|" in a store's contents tells that it
        // came from this image and not from the plain one.
        sqlite3* handle = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(madeUri, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, "INSERT INTO [OrmFramework]([name]) VALUES ('Configured')", nullptr,
                                          nullptr, nullptr));
        sqlite3_close(handle);
    }
    std::unique_ptr<Database::CConnection> connection(made.configuration.CreateConnection());
    const std::string image = dynamic_cast<Database::CSqliteConnection&>(*connection).SerializeDatabase();
    // One segment from offset 0 covers the whole image. It points into the string, which must
    // outlive the installation.
    const Configuration::stStoreImageSegment segment = {0, image.size(), image.data()};

    CGfsLoader& loader = Application().GetGfsLoader();
    const std::uint64_t digest = Configuration::SqliteProductionDatabaseConfiguration::DataFileDigest(loader);
    // Zero has to differ from the real digest, because a case below uses it for an image that must
    // not be taken.
    ASSERT_NE(0u, digest);
    Configuration::stConfiguredStoreImage configured;
    configured.segments = &segment;
    configured.count = 1;
    configured.size = image.size();
    // Only the first case has both the right digest and an untouched store. The next two differ
    // from it in the digest alone, the last in the early use alone.
    const struct
    {
        const char* uri;
        std::uint64_t digest;
        bool touched;
        bool takesIt;
    } cases[] = {{"file:vantorConfiguredOwn?mode=memory&cache=shared", digest, false, true},
                 {"file:vantorConfiguredOther?mode=memory&cache=shared", digest + 1, false, false},
                 {"file:vantorConfiguredNone?mode=memory&cache=shared", 0, false, false},
                 {"file:vantorConfiguredTouched?mode=memory&cache=shared", digest, true, false}};
    for (const auto& entry : cases)
    {
        configured.dataFileDigest = entry.digest;
        Configuration::InstallConfiguredStoreImage(configured);
        Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(entry.uri));
        // Takes up the case's URI as it is built, so the default can be put back at once.
        Configuration::SqliteProductionDatabaseConfiguration database(loader);
        Configuration::SqliteProductionDatabaseConfiguration::SetStoreUri(XString(XString::GetNullString()));
        // Creates nothing yet while a configured image is installed: the store waits, so the check
        // below finds that no image has been used.
        database.CreateAndUpdateDB(orm);
        EXPECT_FALSE(database.StoreCameFromImage()) << entry.uri;
        if (entry.touched)
        {
            // A first use makes the store from the plain image.
            std::unique_ptr<Database::CConnection> writer(database.CreateConnection());
            EXPECT_TRUE(database.StoreCameFromImage()) << entry.uri;
            // The written row is what a late copy of the configured image would destroy; it has to
            // be found in the contents afterwards.
            writer->Query("INSERT INTO [MvcFramework]([name]) VALUES ('Written')");
        }
        // A refusal still leaves a usable store: it comes from the plain image, as the next check
        // shows, but isn't marked as holding the application's configurations.
        EXPECT_EQ(entry.takesIt, database.TakeConfiguredStore(loader)) << entry.uri;
        EXPECT_TRUE(database.StoreCameFromImage()) << entry.uri;
        EXPECT_EQ(entry.takesIt, database.StoreHoldsApplicationConfigurations()) << entry.uri;
        const std::string contents = ContentsOf(entry.uri);
        EXPECT_EQ(entry.takesIt, contents.find("Configured|") != std::string::npos) << entry.uri;
        EXPECT_EQ(entry.touched, contents.find("Written|") != std::string::npos) << entry.uri;
        // The two images differ in rows, not in tables, so the schema is the same whichever was
        // taken.
        EXPECT_EQ(SchemaOf(madeUri), SchemaOf(entry.uri)) << entry.uri;
        // Taken once, the store stays the configured one.
        EXPECT_EQ(entry.takesIt, database.TakeConfiguredStore(loader)) << entry.uri;
    }
    // An empty image replaces the installed one, whose segment and bytes are locals of this test
    // and end with it.
    Configuration::InstallConfiguredStoreImage(Configuration::stConfiguredStoreImage());
}
