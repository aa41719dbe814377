#include "ormWriteTestSupport.h"

#include "vkLibraries/vkOrm/migrations/migrationsSqlite.h"
#include "vkLibraries/vkOrm/modelMap/migrations/migrationRevisionMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

using namespace OrmWriteTest;
using namespace Velkor::Orm::MigrationObjects;
using namespace Velkor::Orm::Migrations;
using namespace Velkor::Orm::ModelMap;
using Velkor::CTime;

namespace
{
// Keeps the list order, which is what the position checks depend on.
std::vector<std::string> Names(const migration_field_list& fields)
{
    std::vector<std::string> names;
    for (const auto& f : fields)
        names.push_back(f->name.GetString());
    return names;
}

using VkTest::MessageOf;

// Records the statements of the migrator; the row copy goes straight to the connection.
class CRecordingMigrations : public CMigrationsSqlite
{
public:
    using CMigrationsSqlite::CMigrationsSqlite;
    void ExecuteMigrationQuery(XString query) const override
    {
        // Recorded before the call, so a statement that fails is still in the trace.
        traced.push_back(query.GetString());
        CMigrationsSqlite::ExecuteMigrationQuery(query);
    }
    // Mutable because the overridden method is const.
    mutable std::vector<std::string> traced;
};

// Adds the one override the log class needs before it can be instantiated. Both logs below return
// the same text, so their static types do not tell them apart.
template <class Base>
struct TypedLog : Base
{
    using Base::Base;
    Velkor::Orm::StaticObjectType GetStaticObjectType() const override { return "test-log"; }
};
struct TestRevision : CMigrationRevisionMap
{
    using CMigrationRevisionMap::CMigrationRevisionMap;
    // Uses the revision's name, so r1, r2 and r3 each get a type of their own.
    Velkor::Orm::StaticObjectType GetStaticObjectType() const override { return GetName().GetString(); }
};
struct TestModel : CModelMap
{
    Velkor::Orm::StaticObjectType GetStaticObjectType() const override { return "test-model"; }
};
struct TestModule : CModuleMap
{
    using CModuleMap::CModuleMap;
    Velkor::Orm::StaticObjectType GetStaticObjectType() const override { return "test-module"; }
};
} // namespace

TEST(MigrationObjects, EntityEdits)
{
    // Just the leading backslash goes; the inner one stays, a name without one is unchanged, and a
    // lone backslash leaves an empty name.
    EXPECT_EQ(std::string(CMigrationObject::ConvertNameToLocalName(XString("\\App\\Entity")).GetString()),
              "App\\Entity");
    EXPECT_EQ(std::string(CMigrationObject::ConvertNameToLocalName(XString("App")).GetString()), "App");
    EXPECT_EQ(std::string(CMigrationObject::ConvertNameToLocalName(XString("\\")).GetString()), "");

    // The constructor shortens the name in the same way.
    CMigrationObjectEntity e(OperationAdd, XString("\\T"));
    EXPECT_EQ(std::string(e.name.GetString()), "T");
    // The last argument names the field to insert after. A null string, or a name the entity does
    // not have, puts the new field at the end.
    e.AddField(XString("id"), XString("INTEGER"), 0, FieldPrimaryKeyAutoIncrement,
               String::CStringBase::GetNullString());
    e.AddField(XString("b"), XString("TEXT"), 0, FieldNullable, String::CStringBase::GetNullString());
    e.AddField(XString("a"), XString("TEXT"), 0, FieldNullable, XString("id"));
    e.AddField(XString("z"), XString("TEXT"), 0, FieldNullable, XString("missing"));
    // Built up as id; id, b; id, a, b because a asks to follow id; then z goes last because its
    // anchor is missing.
    EXPECT_EQ(Names(e.fields), (std::vector<std::string>{"id", "a", "b", "z"}));

    vkListString one, two;
    one.push_back(XString("a"));
    two.push_back(XString("a"));
    two.push_back(XString("b"));
    e.AddIndex(XString("IX_a"), one, IndexPlain);
    e.AddIndex(XString("IX_ab"), two, IndexUnique);
    // The returned reference is to the association stored in the entity, so pairs added through it
    // show up in e.associations.
    CMigrationObjectAssociation& single = e.AddAssociation(XString("FK1"), XString("P"));
    single.AddField(XString("a"), XString("id"));
    CMigrationObjectAssociation& pair = e.AddAssociation(XString("FK2"), XString("Q"));
    pair.AddField(XString("a"), XString("x"));
    pair.AddField(XString("b"), XString("y"));

    // Removing a field also takes it out of indexes and associations. IX_a and FK1 had nothing but
    // a and vanish; IX_ab and FK2 keep their b part.
    e.RemoveFieldByName(XString("a"));
    EXPECT_EQ(Names(e.fields), (std::vector<std::string>{"id", "b", "z"}));
    ASSERT_EQ(e.indexes.size(), 1u);
    EXPECT_EQ(std::string(e.indexes.front()->name.GetString()), "IX_ab");
    EXPECT_EQ(e.indexes.front()->fields.size(), 1u);
    ASSERT_EQ(e.associations.size(), 1u);
    EXPECT_EQ(std::string(e.associations.front()->name.GetString()), "FK2");
    EXPECT_EQ(e.associations.front()->fields.size(), 1u);

    // A superset of an association's pairs with the same target removes it.
    CMigrationObjectAssociation superset(OperationRemove, XString("other"), XString("T"), XString("Q"));
    // All that is left of FK2 is the pair b to y, which is among these two. The name other matches
    // no association, so the match rests on target and pairs.
    superset.AddField(XString("b"), XString("y"));
    superset.AddField(XString("c"), XString("w"));
    e.RemoveAssociationByObject(superset);
    EXPECT_TRUE(e.associations.empty());

    // Without a position the new field takes the place of the one it replaces.
    CMigrationObjectField renamed(OperationUpdate, XString("T"), XString("b2"), XString("TEXT"), 0, FieldNotNull);
    e.ReplaceFieldByName(XString("b"), renamed);
    EXPECT_EQ(Names(e.fields), (std::vector<std::string>{"id", "b2", "z"}));
    // Replacing records the old name, which a table rebuild needs to know which column to copy
    // from.
    EXPECT_EQ(std::string(e.GetFieldByName(XString("b2")).previousName.GetString()), "b");
    // With a position set, the same call also moves the field: b2 leaves its place and goes behind
    // z.
    renamed.position = XString("z");
    e.ReplaceFieldByName(XString("b2"), renamed);
    EXPECT_EQ(Names(e.fields), (std::vector<std::string>{"id", "z", "b2"}));

    EXPECT_EQ(MessageOf([&] { e.GetFieldByName(XString("nope")); }), "Can't find field [nope]");
    EXPECT_EQ(MessageOf([&] { e.RemoveFieldByName(XString("nope")); }),
              "Integrity error, database doesn't contain field [nope] in entity [T]");
    // The failed removal must leave the list as it was.
    EXPECT_EQ(Names(e.fields), (std::vector<std::string>{"id", "z", "b2"}));
}

TEST(MigrationsSqlite, StatementTexts)
{
    CRecordingConnection db(UniqueMemoryStore("migration-texts"));
    CMigrationsSqlite m(db);
    CMigrationObjectEntity user(OperationAdd, XString("\\App\\User"));
    user.AddField(XString("id"), XString("INTEGER"), 0, FieldPrimaryKeyAutoIncrement,
                  String::CStringBase::GetNullString());
    user.AddField(XString("email"), XString("TEXT"), 0, FieldNotNull, String::CStringBase::GetNullString());
    // The constructor drops the leading backslash and the generator the inner one, so \\App\\User
    // becomes the table AppUser.
    EXPECT_EQ(std::string(m.GenerateQueryEntityAdd(user).GetString()),
              "CREATE TABLE [AppUser] ([id] INTEGER PRIMARY KEY AUTOINCREMENT,[email] TEXT NOT NULL);");
    CMigrationObjectIndex index(OperationUpdate, XString("IX_new"), XString("\\App\\User"), vkListString(),
                                IndexUnique);
    index.fields.push_back(XString("email"));
    // The drop uses this name and the create uses IX_new, so joining the two texts in this order
    // replaces the index.
    index.previousName = XString("IX_old");
    EXPECT_EQ(std::string((m.GenerateQueryIndexDelete(index) + m.GenerateQueryIndexAdd(index)).GetString()),
              "DROP INDEX IX_old;CREATE UNIQUE INDEX IX_new ON AppUser(email);");
    // An operation value the migrator has no branch for must throw rather than be passed over in
    // silence.
    EXPECT_EQ(
        MessageOf([&] { m.ProceedEntity(CMigrationObjectEntity(static_cast<EnmOperationType>(7), XString("T"))); }),
        "Unknown proceed entity action");
    // A column pair has a meaning just as part of an association, so it is refused as a migration
    // of its own.
    EXPECT_EQ(MessageOf([&] {
                  m.ProceedMigrationObject(CMigrationObjectAssociationField(OperationAdd, XString("a"), XString("b")));
              }),
              "Unknown migrations action.");
}

TEST(MigrationsSqlite, RenameColumnRecreatesTheTableAndKeepsRows)
{
    CRecordingConnection db(UniqueMemoryStore("migration-rename"));
    db.Exec("CREATE TABLE [T] ([id] INTEGER PRIMARY KEY AUTOINCREMENT, [old] TEXT NOT NULL DEFAULT 'x');"
            "CREATE INDEX IX_T_old ON T(old);"
            "INSERT INTO T(old) VALUES ('one'), ('two'), ('three');");
    CRecordingMigrations m(db);
    CMigrationObjectField field(OperationUpdate, XString("T"), XString("new"), XString("TEXT"), 0, FieldNotNull);
    // The previous name is what links the new column to the data of the old one.
    field.previousName = XString("old");
    // The index on the renamed column names it by its old name: shortened away with it.
    db.Exec("DROP INDEX IX_T_old; CREATE INDEX IX_T_id ON T(id);");
    // Forgets the setup statements, so the counts below cover the migration alone.
    db.statements.clear();
    m.ProceedField(field);

    // The rebuild runs in a fixed order: create the temporary table, copy the rows, drop the old
    // table, rename, recreate the indexes. The copy is missing from this trace, hence four entries
    // here and five on the connection.
    ASSERT_EQ(m.traced.size(), 4u);
    // The column is defined by the new field alone: the default 'x' of the old column is gone
    // because the field carries none.
    EXPECT_EQ(m.traced[0],
              "CREATE TABLE [T_migrationTemporary] ([id] INTEGER PRIMARY KEY AUTOINCREMENT,[new] TEXT NOT NULL);");
    // The drop has to wait for the copy and come before the rename, which needs the name T to be
    // free.
    EXPECT_EQ(m.traced[1], "DROP TABLE [T];");
    EXPECT_EQ(m.traced[2], "ALTER TABLE [T_migrationTemporary] RENAME TO [T];");
    // SQLite drops a table's indexes along with the table, so the surviving index has to be
    // created again, and only now is its name free.
    EXPECT_EQ(m.traced[3], "CREATE INDEX IX_T_id ON T(id);");
    // Every statement the connection ran, the untraced row copy second.
    ASSERT_EQ(db.statements.size(), 5u);
    // The two column lists match by position, so old feeds new, and copying id keeps the row keys.
    EXPECT_EQ(db.statements[1], "INSERT INTO [T_migrationTemporary](id,new) SELECT id,old FROM [T]");
    EXPECT_EQ(db.Rows("SELECT id, new FROM T ORDER BY id"), (std::vector<std::string>{"1|one", "2|two", "3|three"}));
    // An INTEGER PRIMARY KEY has no index entry of its own in SQLite, so the list holds just the
    // recreated one.
    EXPECT_EQ(db.Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'T'"),
              (std::vector<std::string>{"IX_T_id"}));
}

TEST(MigrationsSqlite, AddFieldAndForeignKeyCheck)
{
    CRecordingConnection db(UniqueMemoryStore("migration-add"));
    db.Exec("CREATE TABLE [P] ([id] INTEGER PRIMARY KEY AUTOINCREMENT);"
            "CREATE TABLE [C] ([id] INTEGER PRIMARY KEY AUTOINCREMENT, [name] TEXT, [p_id] INTEGER NOT NULL,"
            " CONSTRAINT FK_C_P FOREIGN KEY(p_id) REFERENCES [P](id) ON DELETE CASCADE);"
            "INSERT INTO P(id) VALUES (1); INSERT INTO C(name, p_id) VALUES ('a', 1);");
    CMigrationsSqlite m(db);
    CMigrationObjectField added(OperationAdd, XString("C"), XString("rank"), XString("INTEGER"), 0, FieldNotNull);
    // The column is NOT NULL and C already has a row, so that row needs a value: it becomes 7.
    added.defaultValue = XString("7");
    // SQLite's ADD COLUMN can only append, so a column placed behind id takes more than that
    // statement.
    added.position = XString("id");
    m.BeginMigrationsTransaction();
    m.ProceedField(added);
    m.CommitMigrationsTransaction();
    EXPECT_EQ(db.Rows("SELECT name FROM pragma_table_info('C')"),
              (std::vector<std::string>{"id", "rank", "name", "p_id"}));
    EXPECT_EQ(db.Rows("SELECT id, rank, name, p_id FROM C"), (std::vector<std::string>{"1|7|a|1"}));
    // The foreign key and its delete rule must survive the change of the table.
    EXPECT_EQ(db.Rows("SELECT \"table\", on_delete FROM pragma_foreign_key_list('C')"),
              (std::vector<std::string>{"P|CASCADE"}));
    // Enforcement has to be on again once the migration is committed.
    EXPECT_EQ(db.Rows("PRAGMA foreign_keys"), (std::vector<std::string>{"1"}));

    // A row that breaks a foreign key rolls the migration back, naming the table.
    db.Exec("PRAGMA foreign_keys = OFF;");
    m.BeginMigrationsTransaction();
    // With enforcement off the insert itself succeeds: rank takes its default, and no row of P has
    // id 99. The break is noticed only at commit.
    db.Exec("INSERT INTO C(name, p_id) VALUES ('orphan', 99);");
    EXPECT_EQ(MessageOf([&] { m.CommitMigrationsTransaction(); }),
              "Migration rolled back: rows of table [C] break a foreign key");
    // The orphan is gone, and the rollback has closed the transaction as well.
    EXPECT_EQ(db.Rows("SELECT count(*) FROM C"), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(db.IsInTransaction());
}

TEST(MigrationsSqlite, LogAppliesNewerRevisionsAndStoresVersions)
{
    CRecordingConnection db(UniqueMemoryStore("migration-log"));
    // The version entries read and written below depend on this preparation.
    db.GetConnectionAdapter().PrepareVersionInfo(&db);
    CRecordingMigrations m(db);
    EXPECT_TRUE(m.GetModuleLatestVersion().empty());
    // An empty map is stored as the JSON text null, not as an empty array.
    m.SetModuleLatestVersions(module_versions_type());
    EXPECT_EQ(
        std::string(db.GetConnectionAdapter().GetVersionInfo(&db, XString(CMigrations::LatestVersionsKey)).GetString()),
        "null");

    TestModel model;
    TestModule shop(model, XString("Shop"));
    TestModule admin(model, XString("Admin"));
    TypedLog<CMigrationLogMap> shopLog(shop);
    TypedLog<CMigrationLogMap> adminLog(admin);
    // Three times, 100 seconds apart, so the order of the revisions is clear: Shop, Admin, Shop.
    const CTime t1 = CTime::FromTimestampLong(1700000000, CTime::TimestampLocal);
    const CTime t2 = CTime::FromTimestampLong(1700000100, CTime::TimestampLocal);
    const CTime t3 = CTime::FromTimestampLong(1700000200, CTime::TimestampLocal);
    // Constructing a revision is enough to enter it; nothing else hands it to the logs.
    TestRevision r1(shopLog, XString("r1"), t1), r2(adminLog, XString("r2"), t2), r3(shopLog, XString("r3"), t3);
    r1.GetRevisionObjects().beforeQuery = XString("CREATE TABLE s1(a);");
    r2.GetRevisionObjects()
        .AddEntity(XString("a2"))
        .AddField(XString("id"), XString("INTEGER"), 0, FieldPrimaryKeyAutoIncrement,
                  String::CStringBase::GetNullString());
    r3.GetRevisionObjects().afterQuery = XString("CREATE TABLE s3(a);");

    // Shop is stored at t1 and Admin not at all. So r1 is skipped as not newer, r2 runs because
    // its module has no version, and r3 runs because t3 is after t1.
    module_versions_type stored;
    stored[XString("Shop")] = t1;
    m.SetModuleLatestVersions(stored);
    m.ProceedMigrationLog(model.GetGlobalMigrationLog());
    // The statements come in order of time across modules, and the table s1 of the skipped
    // revision is not among them.
    EXPECT_EQ(m.traced, (std::vector<std::string>{"CREATE TABLE [a2] ([id] INTEGER PRIMARY KEY AUTOINCREMENT);",
                                                  "CREATE TABLE s3(a);"}));
    const std::string json =
        db.GetConnectionAdapter().GetVersionInfo(&db, XString(CMigrations::LatestVersionsKey)).GetString();
    // Each module moves up to the time of its newest revision, and the entries are sorted by
    // module name.
    EXPECT_EQ(json, "[{\"module\":\"Admin\",\"version\":1700000100},{\"module\":\"Shop\",\"version\":1700000200}]");
    module_versions_type back = m.GetModuleLatestVersion();
    ASSERT_EQ(back.size(), 2u);
    // Equality expressed through the less-than operator: neither time is before the other.
    EXPECT_FALSE(back[XString("Shop")] < t3 || t3 < back[XString("Shop")]);

    const QString python = QStandardPaths::findExecutable("python3");
    // Skipping leaves the test at this point, so without python3 the repeated run at the end is
    // not checked either.
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    QProcess process;
    // The JSON goes in as a separate argument, not through a shell, so its quotes need no
    // escaping.
    process.start(python,
                  {"-c", "import json,sys; print(sorted((d['module'], d['version']) for d in json.loads(sys.argv[1])))",
                   QString::fromStdString(json)});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.readAllStandardOutput().trimmed().toStdString(), "[('Admin', 1700000100), ('Shop', 1700000200)]");

    // Nothing newer: nothing runs, the same versions are written again.
    m.traced.clear();
    m.ProceedMigrationLog(model.GetGlobalMigrationLog());
    EXPECT_TRUE(m.traced.empty());
    // The repeated run must not lose or change the stored versions.
    EXPECT_EQ(
        std::string(db.GetConnectionAdapter().GetVersionInfo(&db, XString(CMigrations::LatestVersionsKey)).GetString()),
        json);
}
