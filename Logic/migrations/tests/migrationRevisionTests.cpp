// Module change logs and revisions: first revisions of modules without a log, no revision for
// an unchanged model, batches of one uuid and one date removed together, revisions switched by
// uuid, the grouping order of project document elements, and the verbose export of all modules.
#include "Logic/migrations/migrationLogSerializer.h"
#include "Logic/migrations/migrationMaroka.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Logic::Migrations;

using VkTest::S;

// A module element of a project document, as the snapshot reads it.
class CModuleXml
{
public:
    // EXPECT is used because the fatal ASSERT forms return from the function and cannot stand in a
    // constructor. A text that does not parse is thus reported, but the test goes on.
    explicit CModuleXml(const std::string& text) { EXPECT_TRUE(m_document.LoadFromBuffer(XString(text.c_str()), {})); }
    Velkor::XmlElement Root() { return m_document.GetRootElement(); }
    Velkor::CXmlManipulator m_document;
};

// Raw strings keep the backslashes of the names as they are, so \Shop needs no doubling here,
// unlike in the ordinary literals of the checks.
const char kShop[] = R"X(<module uuid="m1" name="\Shop">
  <entity uuid="e1" name="\Shop\Customer"><field uuid="f1" name="id"/><field uuid="f2" name="email"/></entity>
</module>)X";
// Same uuids as kShop, with a new name for e1 alone. The comparison should therefore find an
// update and not a delete plus an add.
const char kShopRenamed[] = R"X(<module uuid="m1" name="\Shop">
  <entity uuid="e1" name="\Shop\Client"><field uuid="f1" name="id"/><field uuid="f2" name="email"/></entity>
</module>)X";
const char kStock[] = R"X(<module uuid="m2" name="\Stock"><entity uuid="e9" name="\Stock\Item"/></module>)X";
// Adds nothing but a description to e9, which is the smallest change that gives the second module
// a revision.
const char kStockDescribed[] =
    R"X(<module uuid="m2" name="\Stock"><entity uuid="e9" name="\Stock\Item" description="x"/></module>)X";

// Gives action, type and uuid per item in log order, for example "add field f1". Properties are
// left out and have to be checked on the item itself.
std::vector<std::string> Items(const CMigrationLogRevision& revision)
{
    std::vector<std::string> items;
    for (const CMigrationLogItem& item : revision.m_items)
        items.push_back(S(TMigrationActionMetaData::Translate(item.m_action)) + " " + S(item.m_type) + " " +
                        S(item.m_uuid));
    return items;
}

// Logs and snapshots as one call of a migration service sees them.
void Snapshot(CMigration& migrations, const char* module, const std::string& text)
{
    // The document lives until this function returns, while the revisions are made later. The
    // migrations must have taken what they need from the element by the end of the call.
    CModuleXml xml(text);
    migrations.LoadModuleMigrationSnapshotFromProject(XString(module), xml.Root());
}

void SnapshotShopAndStock(CMigration& migrations)
{
    Snapshot(migrations, "m1", kShop);
    Snapshot(migrations, "m2", kStock);
}

TEST(RevisionTest, AModuleWithoutLogGetsItsWholeModelAndAnUnchangedModelNothing)
{
    CMarokaMigrations first;
    Snapshot(first, "m1", kShop);
    // A module whose current state the comparer finds empty keeps an empty new log.
    first.LoadModuleMigrationSnapshot(XString("m0"), std::make_shared<CMigrationSnapshot>());
    // The argument becomes the exportable flag of the new revisions, and the returned uuid is the
    // one they carry.
    const XString uuid = first.CreateNewRevisions(false);
    ASSERT_TRUE(first.GetMigrationLog(XString("m1")));
    ASSERT_EQ(first.GetMigrationLog(XString("m1"))->size(), 1u);
    const CMigrationLogRevision& revision = first.GetMigrationLog(XString("m1"))->front();
    EXPECT_EQ(S(revision.m_uuid), S(uuid));
    EXPECT_FALSE(revision.m_exportable);
    // Parents stand before their children, and a model without any log is recorded as adds
    // throughout.
    EXPECT_EQ(Items(revision),
              (std::vector<std::string>{"add module m1", "add entity e1", "add field f1", "add field f2"}));
    // The log of m0 exists but has no revision: an empty change does not add an empty revision.
    ASSERT_TRUE(first.GetMigrationLog(XString("m0")));
    EXPECT_TRUE(first.GetMigrationLog(XString("m0"))->empty());

    // The next operation reads the stored log back: the model equals it.
    CMarokaMigrations second;
    // The log goes through its text form, so this also shows that a stored log is enough to
    // rebuild the model it describes.
    second.LoadModuleMigrationLogFromString(XString("m1"), first.SaveModuleMigrationLogToString(XString("m1")));
    Snapshot(second, "m1", kShop);
    // A uuid comes back even though nothing changed and no revision carries it. A caller cannot
    // take it as proof of a new revision; the size of the log below tells.
    const XString next = second.CreateNewRevisions(true);
    EXPECT_EQ(next.GetLength(), 36u);
    EXPECT_NE(S(next), S(uuid));
    EXPECT_EQ(second.GetMigrationLog(XString("m1"))->size(), 1u);
}

TEST(RevisionTest, ChangedModulesShareOneBatchThatIsRemovedAsAWhole)
{
    // Records the first batch for both modules. Its logs are handed on as text to the service
    // under test.
    CMarokaMigrations base;
    SnapshotShopAndStock(base);
    base.CreateNewRevisions(true);

    CMarokaMigrations migrations;
    // Each module gets its own log back, so both start with one revision of the same uuid and
    // date.
    for (const char* module : {"m1", "m2"})
        migrations.LoadModuleMigrationLogFromString(XString(module),
                                                    base.SaveModuleMigrationLogToString(XString(module)));
    // m3 was recorded at another, older time and has not changed since.
    migrations.LoadModuleMigrationLogFromString(
        XString("m3"), XString(R"X(<migrations version="1.0"><revision uuid="old" date="2020-05-05 05:05:05">
          <element action="add" uuid="m3" type="module"/></revision></migrations>)X"));
    Snapshot(migrations, "m1", kShopRenamed);
    Snapshot(migrations, "m2", kStockDescribed);
    Snapshot(migrations, "m3", R"(<module uuid="m3"/>)");
    // Of the three modules only m1 and m2 differ from their logs. They get one revision each, with
    // shared uuid and time, and m3 gets none.
    const XString uuid = migrations.CreateNewRevisions(true);
    // These point at the live logs and not at copies: the later removals show up through m1 and
    // m2.
    const XMigrationLog m1 = migrations.GetMigrationLog(XString("m1"));
    const XMigrationLog m2 = migrations.GetMigrationLog(XString("m2"));
    ASSERT_EQ(m1->size(), 2u);
    ASSERT_EQ(m2->size(), 2u);
    EXPECT_EQ(migrations.GetMigrationLog(XString("m3"))->size(), 1u);
    EXPECT_EQ(S(m1->back().m_uuid), S(uuid));
    EXPECT_EQ(S(m2->back().m_uuid), S(uuid));
    // Equal times matter as much as equal uuids, since a batch is recognised by both.
    EXPECT_TRUE(m1->back().m_time == m2->back().m_time);
    // The fields are unchanged and leave no trace; the rename is a single update that carries the
    // new name.
    EXPECT_EQ(Items(m1->back()), (std::vector<std::string>{"update entity e1"}));
    EXPECT_EQ(S(m1->back().m_items.front().GetPropertyValue("name")), "\\Shop\\Client");

    // The two logs that end with the newest batch; m3, last changed in 2020, is not among them.
    EXPECT_EQ(migrations.GetMigrationsLogWithLatestRevision().size(), 2u);
    // Shortens m1 and m2 from two revisions to one and leaves m3 alone. One call takes away one
    // batch, not one revision per log.
    migrations.RemoveLastRevision();
    EXPECT_EQ(m1->size(), 1u);
    EXPECT_EQ(m2->size(), 1u);
    EXPECT_EQ(migrations.GetMigrationLog(XString("m3"))->size(), 1u);
    // Reading back is fine at this point, as the first batch is still in the log. After the next
    // removal it would not be.
    EXPECT_NE(S(m1->back().m_uuid), S(uuid));
    // The next latest batch is the first one of m1 and m2, then m3's.
    migrations.RemoveLastRevision();
    EXPECT_TRUE(m1->empty());
    EXPECT_TRUE(m2->empty());
    EXPECT_EQ(migrations.GetMigrationLog(XString("m3"))->size(), 1u);
    // With m1 and m2 empty, the revision from 2020 is the latest one left.
    migrations.RemoveLastRevision();
    EXPECT_TRUE(migrations.GetMigrationLog(XString("m3"))->empty());
    // Only empty logs: every log is listed and nothing changes.
    EXPECT_EQ(migrations.GetMigrationsLogWithLatestRevision().size(), 3u);
    // With nothing to remove the call neither raises nor touches the empty logs.
    migrations.RemoveLastRevision();
    EXPECT_TRUE(m1->empty());
}

TEST(RevisionTest, ARevisionIsSwitchedInTheFirstModuleOnly)
{
    // The placeholder takes the module's uuid, so both logs hold a revision "U" that differs just
    // in its item.
    const char kShared[] =
        R"X(<migrations version="1.0"><revision uuid="U" date="2026-01-01 10:00:00" exportable="true">
      <element action="add" uuid="%s" type="module"/></revision></migrations>)X";
    CMarokaMigrations migrations;
    // Loaded as b, then a, to show that "first module" below means the order of the module uuids
    // and not that of loading.
    for (const char* module : {"b", "a"})
    {
        XString text;
        text.Format(kShared, module);
        migrations.LoadModuleMigrationLogFromString(XString(module), text);
    }
    // True tells that a revision with this uuid was found. The flag of the same revision in b
    // stays as it was, so the logs of one batch can differ in it afterwards.
    EXPECT_TRUE(migrations.EnableDisableRevisionByUuid(XString("U"), false));
    EXPECT_FALSE(migrations.GetMigrationLog(XString("a"))->front().m_exportable);
    EXPECT_TRUE(migrations.GetMigrationLog(XString("b"))->front().m_exportable);
    // The uuid is compared with its letter case: "u" does not find "U", and false is returned.
    EXPECT_FALSE(migrations.EnableDisableRevisionByUuid(XString("u"), false));
    EXPECT_FALSE(migrations.GetMigrationLog(XString("a"))->front().m_exportable);
}

TEST(RevisionTest, LogsWithoutSnapshotAreReportedAfterTheOtherModulesGotTheirRevisions)
{
    CMarokaMigrations migrations;
    // The module has a log but never gets a snapshot, so there is no current state to compare it
    // with.
    migrations.LoadModuleMigrationLogFromString(
        XString("a"), XString(R"(<migrations version="1.0"><revision uuid="x"/></migrations>)"));
    Snapshot(migrations, "m2", kStock);
    const std::string message = VkTest::MessageOf([&] { migrations.CreateNewRevisions(true); });
    // A search from the back limited to position 0 asks whether the message starts with this text.
    EXPECT_EQ(message.rfind("Check failed: CreateNewRevisions", 0), 0u) << message;
    // The module m2 has its revision although the call raised. The logs are already changed when a
    // caller sees the exception.
    ASSERT_TRUE(migrations.GetMigrationLog(XString("m2")));
    EXPECT_EQ(migrations.GetMigrationLog(XString("m2"))->size(), 1u);
    EXPECT_EQ(migrations.GetMigrationLog(XString("a"))->size(), 1u);

    // Called directly for a module that lacks either, a revision raises and changes nothing.
    EXPECT_EQ(VkTest::MessageOf(
                  [&] { migrations.CreateNewRevision(XString("a"), Velkor::CTime::GetNow(), XString("u"), true); }),
              "Can't create a revision of module [a]: it has no snapshot");
    // This module has neither log nor snapshot; the message speaks of the log, so the log is
    // checked first.
    EXPECT_EQ(VkTest::MessageOf(
                  [&] { migrations.CreateNewRevision(XString("zz"), Velkor::CTime::GetNow(), XString("u"), true); }),
              "Can't create a revision of module [zz]: it has no migration log");
    EXPECT_EQ(migrations.GetMigrationLog(XString("a"))->size(), 1u);
    // The failed call has not created a log for the unknown module either.
    EXPECT_FALSE(migrations.GetMigrationLog(XString("zz")));
}

TEST(RevisionTest, ProjectElementsAreGroupedInTheirOrderAndOthersFollow)
{
    // Document order the reverse of the priorities; a comment has none.
    CMarokaMigrations migrations;
    // Inner elements count as items of their own, so the nested tree turns into a flat list of
    // fourteen items in one revision.
    Snapshot(migrations, "m", R"X(<module uuid="m">
      <comment uuid="c"/>
      <many-to-many uuid="mm"><many-to-many-polymorph uuid="mmp"/>
        <many-to-many-entity uuid="mme"><many-to-many-field uuid="mmf"/></many-to-many-entity></many-to-many>
      <association uuid="as"><association-polymorph uuid="ap"/><association-field uuid="af"/></association>
      <entity uuid="e"><index uuid="i"><index-field uuid="if"/></index><field uuid="f"/></entity>
      <region uuid="r"/>
    </module>)X");
    migrations.CreateNewRevisions(true);
    std::vector<std::string> types;
    for (const CMigrationLogItem& item : migrations.GetMigrationLog(XString("m"))->front().m_items)
        types.push_back(S(item.m_type));
    // The index stands before the field in the document and comes after it here. The groups stay
    // together: entity parts first, then association parts, then many-to-many parts, and the
    // comment at the very end.
    EXPECT_EQ(types, (std::vector<std::string>{"module", "region", "entity", "field", "index", "index-field",
                                               "association", "association-field", "association-polymorph",
                                               "many-to-many", "many-to-many-entity", "many-to-many-field",
                                               "many-to-many-polymorph", "comment"}));
}

TEST(RevisionTest, TheVerboseExportJoinsTheModulesAndFiltersByModule)
{
    // One batch over two modules, and an older revision of the first one.
    CMarokaMigrations migrations;
    // In R1 the field f1 is listed before its entity e1, so the right order in the export cannot
    // come from the stored log.
    migrations.LoadModuleMigrationLogFromString(XString("m1"), XString(R"X(<migrations version="1.0">
      <revision uuid="R0" date="2026-01-01 09:00:00"><element action="add" uuid="m1" type="module"/></revision>
      <revision uuid="R1" date="2026-01-01 10:00:00">
        <element action="add" uuid="f1" parent-uuid="e1" type="field"/>
        <element action="add" uuid="e1" parent-uuid="m1" type="entity"><property name="name" value="\A"/></element>
      </revision></migrations>)X"));
    // Shares both uuid and date with R1 of the first module, which is what lets the export join
    // the two into one revision.
    migrations.LoadModuleMigrationLogFromString(XString("m2"), XString(R"X(<migrations version="1.0">
      <revision uuid="R1" date="2026-01-01 10:00:00"><element action="add" uuid="m2" type="module"/></revision>
      </migrations>)X"));
    Velkor::CXmlManipulator out;
    out.NewDocument("changelog", Velkor::XmlNamespace());
    migrations.VerboseExportToXml(out.GetRootElement(), stExportFilters());
    auto value = [&](const char* expression) { return S(out.GetXPathAsValue(expression, {})); };
    // Three stored revisions give two: R0, and R1 joined from both modules.
    EXPECT_EQ(value("count(/changelog/migrations/revision)"), "2");
    // The joined revision: module, entity, field in the grouping order, from both modules.
    EXPECT_EQ(value("string(/changelog/migrations/revision[2]/@uuid)"), "R1");
    // The module item of m2 goes ahead of the items of m1, as the grouping puts modules before
    // entities across the logs.
    EXPECT_EQ(value("string(/changelog/migrations/revision[2]/element[1]/@uuid)"), "m2");
    EXPECT_EQ(value("string(/changelog/migrations/revision[2]/element[2]/@uuid)"), "e1");
    // f1 is nested in e1, which it names as its parent. The parent of e1, m1, has no item in this
    // revision, so e1 stands directly under it.
    EXPECT_EQ(value("string(/changelog/migrations/revision[2]/element[2]/element/@uuid)"), "f1");
    // Items carry the uuid of the module whose log they belong to. The logs are compared as
    // pointers, which works because the same object is returned on every call.
    for (const auto& log : {migrations.GetMigrationLog(XString("m1")), migrations.GetMigrationLog(XString("m2"))})
        for (const CMigrationLogRevision& revision : *log)
            for (const CMigrationLogItem& item : revision.m_items)
                EXPECT_EQ(S(item.m_module), log == migrations.GetMigrationLog(XString("m1")) ? "m1" : "m2");

    Velkor::CXmlManipulator second;
    second.NewDocument("changelog", Velkor::XmlNamespace());
    stExportFilters filters;
    filters.m_moduleUuid = XString("m1");
    migrations.VerboseExportToXml(second.GetRootElement(), filters);
    // m1 from R0, then e1 and f1 from R1. The item of m2 is filtered out although its revision was
    // joined.
    EXPECT_EQ(S(second.GetXPathAsValue("count(//element[@action])", {})), "3");
    // The order attribute is not the position in the filtered output: the first element of the
    // second revision carries 2.
    EXPECT_EQ(S(second.GetXPathAsValue("string(/changelog/migrations/revision[2]/element/@order)", {})), "2");
}

// The uuids and dates of written revisions as Python reads them.
TEST(RevisionTest, RevisionUuidsAreRandomAndDatesKeepTheirMicroseconds)
{
    CMarokaMigrations migrations;
    SnapshotShopAndStock(migrations);
    // Both modules get a first revision, but just the log of m2 is saved, so the script prints a
    // single line.
    migrations.CreateNewRevisions(true);
    QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/log.xml";
    migrations.SaveModuleMigrationLogToFile(XString("m2"), Velkor::CFilePath(file.c_str()));
    // A uuid that is not version 4 fails the assert, which ends Python with a non-zero exit code
    // and the uuid in its error text.
    const char* script = R"PY(
import sys, uuid, datetime, xml.etree.ElementTree as ET
for r in ET.parse(sys.argv[1]).getroot().iter('revision'):
    assert uuid.UUID(r.get('uuid')).version == 4, r.get('uuid')
    d = r.get('date')
    t = datetime.datetime.strptime(d, '%Y-%m-%d %H:%M:%S.%f' if '.' in d else '%Y-%m-%d %H:%M:%S')
    print((t - datetime.datetime(1970, 1, 1)) // datetime.timedelta(microseconds=1))
)PY";
    QProcess python;
    python.start("python3", {"-c", script, QString::fromStdString(file)});
    // Waits up to a minute. The result is also false when python3 cannot be started, and the test
    // then stops before reading any output.
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const CMigrationLogRevision& revision = migrations.GetMigrationLog(XString("m2"))->front();
    // The date has gone through the file and Python's parser, so equality here means that no
    // microsecond was lost or rounded in writing.
    EXPECT_EQ(python.readAllStandardOutput().toStdString(),
              std::to_string(revision.m_time.GetMicrosecodsSinceEpoch()) + "\n");
}
} // namespace
