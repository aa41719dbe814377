// The comparer: the items that lead from one snapshot of a module to the next, in replay order.
#include "Logic/migrations/migrationSnapshotComparer.h"
#include "Logic/migrations/tests/migrationTestSupport.h"

#include "testing/vkTestStrings.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
using namespace Logic::Migrations;
using namespace VkTest;

using namespace MigrationTest;

std::string Describe(const TlstMigrationLogItems& items)
{
    std::ostringstream out;
    for (const CMigrationLogItem& item : items)
    {
        out << S(TMigrationActionMetaData::Translate(item.m_action)) << " " << Shown(item.m_uuid) << " "
            << Shown(item.m_parentUuid) << " " << Shown(item.m_siblingUuid) << " " << S(item.m_type);
        for (const auto& property : item.m_properties)
            out << " " << S(property.first) << "=" << S(property.second);
        for (const XString& name : item.m_removedProperties)
            out << " -" << S(name);
        out << "\n";
    }
    return out.str();
}

XMigrationSnapshot FromText(const std::string& text)
{
    Velkor::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromBuffer(XString(text.c_str()), Velkor::CFilePath()));
    return CMigrationSnapshotFillerFromMarokaProject().FillFromXml(document.GetRootElement());
}

std::string Compare(const std::string& oldText, const std::string& newText)
{
    const XMigrationSnapshot oldSnapshot = FromText(oldText);
    const XMigrationSnapshot newSnapshot = FromText(newText);
    return Describe(CMigrationSnapshotComparer().Compare(*oldSnapshot, *newSnapshot, kPriorities));
}

std::string Module(const std::string& content)
{
    return "<module uuid='m' name='M'>" + content + "</module>";
}

TEST(MigrationSnapshotComparer, ChangesComeInReplayOrder)
{
    struct Case
    {
        const char* what;
        std::string oldText;
        std::string newText;
        const char* items;
    };
    const std::string ab = "<entity uuid='e' name='E'><field uuid='a' name='a'/><field uuid='b' name='b'/></entity>";
    const Case cases[] = {
        {"equal", Module(ab), Module(ab), ""},
        {"entity removed", Module(ab), Module(""),
         "delete a e <null> field\ndelete b e a field\ndelete e m <null> entity\n"},
        {"entity added", Module(""), Module(ab),
         "add e m <null> entity name=E\nadd a e <null> field name=a\nadd b e a field name=b\n"},
        {"field renamed", Module(ab),
         Module("<entity uuid='e' name='E'><field uuid='a' name='id'/><field uuid='b' name='b'/></entity>"),
         "update a e <null> field name=id\n"},
        {"fields reordered, entity renamed",
         Module("<entity uuid='e' name='E'><field uuid='a' name='a'/><field uuid='b' name='b'/>"
                "<field uuid='c' name='c'/></entity>"),
         Module("<entity uuid='e' name='F'><field uuid='b' name='b'/><field uuid='a' name='a'/>"
                "<field uuid='c' name='c'/></entity>"),
         "update e m <null> entity name=F\nreorder a e b field\nreorder b e <null> field\nreorder c e a field\n"},
        {"field reparented",
         Module("<entity uuid='e' name='E'><field uuid='a' name='a'/></entity><entity uuid='f' name='F'/>"),
         Module("<entity uuid='e' name='E'/><entity uuid='f' name='F'><field uuid='a' name='a'/></entity>"),
         "reparent a f <null> field\n"},
        {"field reparented and changed",
         Module("<entity uuid='e' name='E'><field uuid='a' name='a'/></entity><entity uuid='f' name='F'/>"),
         Module("<entity uuid='e' name='E'/><entity uuid='f' name='F'><field uuid='a' name='a' type='int'/>"
                "</entity>"),
         "update a f <null> field type=int\n"},
        {"properties added, changed and removed",
         Module("<entity uuid='e' name='E'><field uuid='a' name='a' type='int' size='4'/></entity>"),
         Module("<entity uuid='e' name='E'><field uuid='a' name='a' size='8' length='5'/></entity>"),
         "update a e <null> field length=5 size=8 -type\n"},
        {"removal before addition, whatever the types",
         Module("<entity uuid='e' name='E'><field uuid='a' name='a'/></entity>"),
         Module("<entity uuid='e' name='E'/><entity uuid='g' name='G'/>"),
         "delete a e <null> field\nadd g m <null> entity name=G\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare(c.oldText, c.newText), c.items) << c.what;
}

TEST(MigrationSnapshotComparer, GroupsWithoutPriorityComeLastWithOneWarningEach)
{
    OrmTest::CChannelCapture messages(Velkor::MessageCenter::g_channelMessage);
    const std::string items =
        Compare(Module("<comment uuid='c0' text='old'/><region uuid='r' name='R'/>"),
                Module("<comment uuid='c' text='note'/><comment uuid='c2' text='more'/><entity uuid='e' name='E'/>"));
    EXPECT_EQ(items, "add e m <null> entity name=E\n"
                     "delete c0 m <null> comment\ndelete r m <null> region\n"
                     "add c m <null> comment text=note\nadd c2 m <null> comment text=more\n");
    const char* const prefix =
        "#WARNING: CMigrationSnapshotComparer::Compare, found item group without defined priority ";
    std::vector<std::string> warnings;
    for (const std::string& text : messages.Texts())
        if (text.find("#WARNING:") == 0)
            warnings.push_back(text);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{std::string(prefix) + "[comment]\n", std::string(prefix) + "[region]\n",
                                        std::string(prefix) + "[comment]\n"}));
}

TEST(MigrationSnapshotComparer, OnlyTheLiveRecordOfAUuidIsCompared)
{
    // A uuid deleted and added again in the log keeps its old record in the snapshot; only the
    // current one counts, so an unchanged model gives nothing.
    CMigrationSnapshot fromLog;
    CMigrationLogItem add(MigrationAction::Add, "m", String::NullString(), String::NullString(), "module");
    add.m_properties["name"] = "M";
    fromLog.AddLogItem(add);
    CMigrationLogItem entity(MigrationAction::Add, "e", "m", String::NullString(), "entity");
    entity.m_properties["name"] = "Old";
    fromLog.AddLogItem(entity);
    fromLog.AddLogItem(CMigrationLogItem(MigrationAction::Delete, "e", "m", String::NullString(), "entity"));
    entity.m_properties["name"] = "E";
    fromLog.AddLogItem(entity);
    const XMigrationSnapshot model = FromText(Module("<entity uuid='e' name='E'/>"));
    EXPECT_EQ(Describe(CMigrationSnapshotComparer().Compare(fromLog, *model, kPriorities)), "");

    // Elements without uuid share one entry: equal documents still give nothing.
    const std::string fields = Module("<entity uuid='e' name='E'><index uuid='i' name='I'><index-field name='a'/>"
                                      "<index-field name='b'/></index></entity>");
    EXPECT_EQ(Compare(fields, fields), "");
}
} // namespace
