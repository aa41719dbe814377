// Snapshots of a module: built from project documents and by replaying migration logs.
#include "Logic/migrations/migrationSnapshot.h"
#include "Logic/migrations/tests/migrationTestSupport.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
using namespace Logic::Migrations;
using namespace VkTest;

// The snapshot's live items (by uuid), each with its parent, sibling, type and properties.
std::string Describe(const CMigrationSnapshot& snapshot)
{
    std::ostringstream out;
    for (const auto& entry : snapshot.m_itemsByUuid)
    {
        const CMigrationSnapshotItem& item = *entry.second;
        out << Shown(item.m_uuid) << " " << Shown(item.m_parentUuid) << " " << Shown(item.m_siblingUuid) << " "
            << S(item.m_type);
        for (const auto& property : item.m_properties)
            out << " " << S(property.first) << "=" << Shown(property.second);
        out << "\n";
    }
    return out.str();
}

std::string Children(const CMigrationSnapshot& snapshot, const char* parent)
{
    std::string result;
    for (const XString& uuid : snapshot.GetChildItems(parent))
        result += (result.empty() ? "" : ",") + S(uuid);
    return result;
}

XMigrationSnapshot FromText(const char* text)
{
    Velkor::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromBuffer(XString(text), Velkor::CFilePath()));
    return CMigrationSnapshotFillerFromMarokaProject().FillFromXml(document.GetRootElement());
}

CMigrationLogItem Item(MigrationAction action, const char* uuid, const char* parent, const char* type,
                       const char* name = nullptr)
{
    CMigrationLogItem item(action, uuid, parent ? XString(parent) : String::NullString(), String::NullString(), type);
    if (name)
        item.m_properties["name"] = name;
    return item;
}

TEST(MigrationSnapshot, ProjectDocumentBecomesItemsWithPropertiesAndFieldSiblings)
{
    const XMigrationSnapshot snapshot =
        FromText("<maroka version='1.1.3.1584'><module uuid='m' name='catalog' caption='Catalog'>"
                 "<entity uuid='e1' name='Product'>"
                 "<field uuid='f1' name='id' type='integer'><orm-attributes>"
                 "<attribute name='type'>bigint</attribute></orm-attributes></field>"
                 "<field uuid='f2' name='title'/><index uuid='i1' name='idx'><index-field name='title'/></index>"
                 "<field uuid='f3' name='price'/>"
                 "<orm-attributes><attribute name='a'>v</attribute><attribute name='g'>\n"
                 "  <attribute name='b'>w</attribute>\n</attribute><attribute name='opt\\len'>5</attribute>"
                 "<attribute name=''>lost</attribute><attribute name='empty'/></orm-attributes>"
                 "<orm-attributes><attribute name='second'>x</attribute></orm-attributes>"
                 "</entity><entity uuid='e2' name='Category'><field uuid='f4' name='id'/>"
                 "<field name='nouuid'/><field uuid='f5' name='after'/></entity></module></maroka>");
    // Only fields have siblings, each the previous field of its own parent; uuid and caption are
    // no properties; ORM attributes become paths (a group also gets its whole text, here without
    // the blank text that the XML layer drops on reading) and
    // overwrite XML attributes of the same name; orm-attributes and all below them are no items.
    // Elements without uuid share the null uuid's entry, the last one winning; the field
    // after one without uuid has no sibling.
    EXPECT_EQ(Describe(*snapshot), "<null> e2 f4 field name=nouuid\n"
                                   "e1 m <null> entity a=v g=w g/b=w name=Product opt/len=5\n"
                                   "e2 m <null> entity name=Category\n"
                                   "f1 e1 <null> field name=id type=bigint\n"
                                   "f2 e1 f1 field name=title\n"
                                   "f3 e1 f2 field name=price\n"
                                   "f4 e2 <null> field name=id\n"
                                   "f5 e2 <null> field name=after\n"
                                   "i1 e1 <null> index name=idx\n"
                                   "m <null> <null> module name=catalog\n");
    EXPECT_EQ(snapshot->m_items.size(), 12u);
    EXPECT_EQ(S(snapshot->m_items.front().m_type), "maroka");
    EXPECT_EQ(S(snapshot->GetItemByTypeName("index-field", "title").m_parentUuid), "i1");
    EXPECT_EQ(Children(*snapshot, "e1"), "f1,f2,f3,i1");
    EXPECT_EQ(Children(*snapshot, "f1"), "");
    EXPECT_EQ(S(snapshot->GetItemByTypeName("field", "price").m_uuid), "f3");
    EXPECT_EQ(MessageOf([&] { snapshot->GetItemByUuid("zz"); }), "Can't find item in snapshot with uuid [zz]");
    EXPECT_EQ(MessageOf([&] { snapshot->GetItemByTypeName("field", "zz"); }),
              "Can't find item in snapshot with type [field] and name [zz]");
    EXPECT_FALSE(snapshot->HasItemByTypeName("attribute", "a"));
}

TEST(MigrationSnapshot, FileIsReadWithItsModuleFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath("modules"));
    const auto write = [&](const char* name, const char* text) {
        QFile file(folder.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("shop.xml", "<maroka version='1.1.3.1584' mvc='Symfony' orm='Doctrine2'>"
                      "<external-module storage-path='modules/catalog.xml'/></maroka>");
    write("modules/catalog.xml",
          "<maroka version='1.1.3.1584' mvc='Symfony' orm='Doctrine2'><module name='\\Catalog' uuid='m'>"
          "<entity name='\\Catalog\\Product' uuid='e'><field name='id' uuid='f'/></entity></module></maroka>");
    const XMigrationSnapshot snapshot = CMigrationSnapshotFillerFromMarokaProject().FillFromFile(
        Velkor::CFilePath(XString((folder.path() + "/shop.xml").toUtf8().constData())));
    EXPECT_EQ(S(snapshot->GetItemByUuid("m").m_type), "module");
    EXPECT_EQ(S(snapshot->GetItemByUuid("e").m_parentUuid), "m");
    EXPECT_EQ(S(snapshot->GetItemByUuid("f").m_parentUuid), "e");
    EXPECT_EQ(S(snapshot->GetItemByUuid("f").GetPropertyValue("name")), "id");
    EXPECT_EQ(snapshot->GetItemByUuid("m").m_parentUuid.IsNull(), true);

    const std::string missing = folder.path().toStdString() + "/none.xml";
    EXPECT_NE(MessageOf([&] {
                  CMigrationSnapshotFillerFromMarokaProject().FillFromFile(Velkor::CFilePath(missing.c_str()));
              }).find(missing),
              std::string::npos);
}

TEST(MigrationSnapshot, ReplayedItemsChangeTheIndexes)
{
    CMigrationSnapshot snapshot;
    EXPECT_EQ(Children(snapshot, "anything"), "");
    snapshot.AddLogItem(Item(MigrationAction::Add, "e", "m", "entity", "E"));
    snapshot.AddLogItem(Item(MigrationAction::Add, "e2", "m", "entity", "F"));
    snapshot.AddLogItem(Item(MigrationAction::Add, "a", "e", "field", "x"));

    // A rename moves the item to its new name.
    CMigrationLogItem rename = Item(MigrationAction::Update, "a", "e", "field", "y");
    rename.m_properties["type"] = "string";
    snapshot.AddLogItem(rename);
    EXPECT_FALSE(snapshot.HasItemByTypeName("field", "x"));
    EXPECT_EQ(&snapshot.GetItemByTypeName("field", "y"), &snapshot.GetItemByUuid("a"));

    // A reorder that carries properties applies them and the removals; a reparent moves the
    // child between the parents' sets.
    CMigrationLogItem reorder = Item(MigrationAction::Reorder, "a", "e", "field");
    reorder.m_siblingUuid = "s";
    reorder.m_properties["length"] = "5";
    reorder.m_removedProperties.insert("type");
    snapshot.AddLogItem(reorder);
    snapshot.AddLogItem(Item(MigrationAction::Reparent, "a", "e2", "field"));
    EXPECT_EQ(Children(snapshot, "e"), "");
    EXPECT_EQ(Children(snapshot, "e2"), "a");
    EXPECT_EQ(Describe(snapshot), "a e2 <null> field length=5 name=y\n"
                                  "e m <null> entity name=E\ne2 m <null> entity name=F\n");

    // A delete leaves the record in the list and the entry under its own name; the entry of a
    // deleted uuid is gone.
    snapshot.AddLogItem(Item(MigrationAction::Delete, "e", "m", "entity"));
    EXPECT_FALSE(snapshot.HasItemByUuid("e"));
    EXPECT_TRUE(snapshot.HasItemByTypeName("entity", "E"));
    EXPECT_EQ(snapshot.m_items.size(), 3u);
    EXPECT_EQ(Children(snapshot, "m"), "e2");

    // Updates of unknown or deleted uuids and unknown actions raise and change nothing.
    const std::string before = Describe(snapshot);
    struct Failure
    {
        CMigrationLogItem item;
        const char* message;
    };
    const Failure failures[] = {
        {Item(MigrationAction::Update, "zz", "m", "entity", "Z"), "Can't find snapshot item [zz]"},
        {Item(MigrationAction::Reparent, "e", "e2", "entity"), "Can't find snapshot item [e]"},
        {Item(static_cast<MigrationAction>(5), "a", "m", "entity", "Q"), "Unknown action type"},
    };
    for (const Failure& failure : failures)
        EXPECT_EQ(MessageOf([&] { snapshot.AddLogItem(failure.item); }), failure.message);
    EXPECT_EQ(Describe(snapshot), before);
    EXPECT_EQ(snapshot.m_items.size(), 3u);
}

TEST(MigrationSnapshot, RenameLeavesAnotherItemOfTheOldNameWhereItIs)
{
    // Two fields of one name (in different entities): renaming the first keeps the entry of
    // the second, which the name points to.
    CMigrationSnapshot snapshot;
    snapshot.AddLogItem(Item(MigrationAction::Add, "a", "e1", "field", "id"));
    snapshot.AddLogItem(Item(MigrationAction::Add, "b", "e2", "field", "id"));
    snapshot.AddLogItem(Item(MigrationAction::Update, "a", "e1", "field", "code"));
    EXPECT_EQ(S(snapshot.GetItemByTypeName("field", "id").m_uuid), "b");
    EXPECT_EQ(S(snapshot.GetItemByTypeName("field", "code").m_uuid), "a");
}

TEST(MigrationSnapshot, LogFixtureReplaysToItsLastState)
{
    CMigrationLog empty;
    EXPECT_TRUE(CMigrationSnapshotFillerFromMigrationLog().FillFromLog(empty)->m_items.empty());

    const XMigrationLog log = MigrationTest::LoadFixture("moduleLog.xml");
    const XMigrationSnapshot snapshot = CMigrationSnapshotFillerFromMigrationLog().FillFromLog(*log);
    // The non-exportable revision is replayed too.
    EXPECT_EQ(Describe(*snapshot), "e1 m1 <null> entity name=Product\n"
                                   "e2 m1 <null> entity name=Category\n"
                                   "f1 e1 f2 field name=id primary=true\n"
                                   "f2 e1 f1 field name=label\n"
                                   "f3 e2 <null> field name=price type=decimal\n"
                                   "f4 e2 <null> field name=code\n"
                                   "m1 <null> <null> module name=catalog\n");
    EXPECT_EQ(Children(*snapshot, "e1"), "f1,f2");
    EXPECT_EQ(Children(*snapshot, "e2"), "f3,f4");
    EXPECT_FALSE(snapshot->HasItemByUuid("i1"));

    // A failing item ends the replay with its message.
    log->back().m_items.push_back(Item(MigrationAction::Update, "i1", "e1", "index", "x"));
    EXPECT_EQ(MessageOf([&] { CMigrationSnapshotFillerFromMigrationLog().FillFromLog(*log); }),
              "Can't find snapshot item [i1]");
}
} // namespace
