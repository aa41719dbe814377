// Migration logs: their values and their XML form, read and written.
#include "Logic/migrations/migrationLogSerializer.h"
#include "Logic/migrations/tests/migrationTestSupport.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Logic::Migrations;
using namespace VkTest;

using namespace MigrationTest;

// Everything a log holds, one line per revision, item and property.
std::string Describe(const CMigrationLog& log)
{
    std::ostringstream out;
    for (const CMigrationLogRevision& revision : log)
    {
        // Shown makes a null string visible as <null>, so null and empty differ in the comparison.
        // The time is printed in microseconds since the epoch, which lets a difference of a single
        // microsecond show.
        out << "revision " << Shown(revision.m_uuid) << " " << revision.m_time.GetMicrosecodsSinceEpoch() << " "
            << revision.m_exportable << " before[" << Shown(revision.m_beforeQuery) << "] after["
            << Shown(revision.m_afterQuery) << "]\n";
        for (const CMigrationLogItem& item : revision.m_items)
        {
            out << "  " << S(TMigrationActionMetaData::Translate(item.m_action)) << " " << Shown(item.m_uuid) << " "
                << Shown(item.m_parentUuid) << " " << Shown(item.m_siblingUuid) << " " << Shown(item.m_type) << "\n";
            // Properties come out sorted by name, not in document order; expected texts have to
            // list them that way.
            for (const auto& property : item.m_properties)
                out << "    " << S(property.first) << "=" << Shown(property.second) << "\n";
            // The leading dash sets a removed property apart from one with an empty value:
            // "-default" against "default=".
            for (const XString& name : item.m_removedProperties)
                out << "    -" << S(name) << "\n";
        }
    }
    return out.str();
}

XString Text(const std::string& text)
{
    return XString(text.c_str());
}

XMigrationLog Read(const std::string& text)
{
    return CMigrationLogSerializer().LoadFromString(Text(text));
}

// A log of one revision holding the given element.
XMigrationLog ReadElement(const std::string& element)
{
    // Uuid and date are fixed, so the element passed in is the one thing that varies between
    // results.
    return Read("<migrations version='1.0'><revision uuid='r' date='2026-01-01 00:00:00'>" + element +
                "</revision></migrations>");
}

TEST(MigrationLog, ReadsEveryPartOfTheFixture)
{
    const XMigrationLog log = LoadFixture("moduleLog.xml");
    // Fatal on a mismatch, because front and back are used below and must not be called on an
    // empty log.
    ASSERT_EQ(log->size(), 3u);
    const CMigrationLogRevision& first = log->front();
    EXPECT_EQ(S(first.m_uuid), "6f1c2a9e-3b4d-4e5f-8a6b-7c8d9e0f1a2b");
    EXPECT_TRUE(first.m_time == Time("2026-03-01 10:15:30.250000"));
    // The remainder by one million is the part below a second: .25 s gives 250000.
    EXPECT_EQ(first.m_time.GetMicrosecodsSinceEpoch() % 1000000, 250000u);
    EXPECT_EQ(S(first.m_beforeQuery), "SET foreign_key_checks = 0;");
    // The query holds < and &&, which XML cannot carry as plain text, so this also shows that they
    // come back as the characters themselves.
    EXPECT_EQ(S(first.m_afterQuery), "UPDATE product SET price = 0 WHERE price < 0 && 1;");
    // The times are computed through Time instead of being written as numbers. The uuid of the
    // third revision is taken from the log itself, since the fixture has none and it is new on
    // each read. The delete item i1 still has its name property here; it gets lost only when the
    // log is written, as the next test shows.
    const std::string expected =
        "revision 6f1c2a9e-3b4d-4e5f-8a6b-7c8d9e0f1a2b " +
        std::to_string(Time("2026-03-01 10:15:30.25").GetMicrosecodsSinceEpoch()) +
        " 1 before[SET foreign_key_checks = 0;] after[UPDATE product SET price = 0 WHERE price < 0 && 1;]\n"
        "  add m1 <null> <null> module\n    name=catalog\n"
        "  add e1 m1 <null> entity\n    name=Product\n"
        "  add e2 m1 <null> entity\n    name=Category\n"
        "  add f1 e1 <null> field\n    name=id\n    primary=true\n"
        "  add f2 e1 f1 field\n    default=\n    name=title\n"
        "  add f3 e1 f2 field\n    name=price\n    type=decimal\n"
        "  add i1 e1 <null> index\n    name=title_idx\n"
        "revision 0b7e5d3c-2a19-4f8e-9d6c-5b4a39281706 " +
        std::to_string(Time("2026-03-02 08:00:00").GetMicrosecodsSinceEpoch()) +
        " 0 before[] after[]\n"
        "  update f2 e1 f1 field\n    name=label\n    -default\n"
        "  reparent f3 e2 <null> field\n"
        "  reorder f1 e1 f2 field\n"
        "  delete i1 e1 <null> index\n    name=title_idx\n"
        "revision " +
        S(log->back().m_uuid) + " " + std::to_string(Time("2026-03-03 09:30:00.000001").GetMicrosecodsSinceEpoch()) +
        " 1 before[] after[]\n"
        "  add f4 e2 <null> field\n    name=code\n";
    EXPECT_EQ(Describe(*log), expected);
    // The revision without uuid got a fresh one, and another read gets another.
    EXPECT_EQ(log->back().m_uuid.GetLength(), 36u);
    const XMigrationLog again = LoadFixture("moduleLog.xml");
    // Two reads of one file therefore differ in such revisions, and comparing them by Describe
    // would fail.
    EXPECT_NE(S(again->back().m_uuid), S(log->back().m_uuid));
}

TEST(MigrationLog, WriteAndReadKeepEverythingButThePropertiesOfDeleteItems)
{
    const CMigrationLogSerializer serializer;
    const XMigrationLog log = LoadFixture("moduleLog.xml");
    // The uuid generated while reading the fixture is held by the log and written out with it, so
    // the round trip can compare even the third revision.
    const XString text = serializer.SaveToString(*log);
    const XMigrationLog back = serializer.LoadFromString(text);

    // The expectation is the log minus what writing drops. Changes go to a copy, as the log as
    // read is saved once more below.
    CMigrationLog expected = *log;
    // The last item of the second revision, i1.
    CMigrationLogItem& deleted = (++expected.begin())->m_items.back();
    // Guards the position: if the fixture changed, clearing the properties of another item would
    // hide a real loss.
    ASSERT_EQ(deleted.m_action, MigrationAction::Delete);
    deleted.m_properties.clear();
    EXPECT_EQ(Describe(*back), Describe(expected));

    // The text form's root is "migrations", the file form's "migration-log"; both read alike.
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(text, Velkor::CFilePath()));
    EXPECT_EQ(S(document.GetRootElement()->GetName()), "migrations");
    // Counts the elements that stand before before-query in the first revision. All seven of its
    // items do, so items are written ahead of the queries.
    EXPECT_EQ(document
                  .GetXPathAsElements("/migrations/revision[1]/before-query/preceding-sibling::element",
                                      Velkor::XmlNamespaceList2())
                  ->size(),
              7u);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Neither logs nor deeper exists yet, so saving has to create both folders.
    const std::string path = folder.path().toStdString() + "/logs/deeper/catalog.xml";
    serializer.SaveToFile(Velkor::CFilePath(path.c_str()), *log);
    EXPECT_EQ(Describe(*serializer.LoadFromFile(Velkor::CFilePath(path.c_str()))), Describe(expected));
    // A reader outside this code names the root. The test needs xmllint to be installed and fails
    // without it.
    const Velkor::stSystemCommandResult lint =
        Velkor::CSystemHelper::RunSystemCommand("xmllint", {"--xpath", "name(/*)", path.c_str()});
    ASSERT_TRUE(lint.Succeeded());
    EXPECT_EQ(S(lint.output), "migration-log\n");
}

TEST(MigrationLog, EmptyLogWritesOnlyTheVersion)
{
    const CMigrationLogSerializer serializer;
    const XString text = serializer.SaveToString(CMigrationLog());
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(text, Velkor::CFilePath()));
    const Velkor::XmlElement root = document.GetRootElement();
    // One attribute in total means that nothing but the version is written on the root.
    ASSERT_EQ(root->GetAttributes()->size(), 1u);
    EXPECT_EQ(S(root->GetAttribute("version")), "1.0");
    EXPECT_FALSE(root->HasAnyChildElement());
    EXPECT_TRUE(serializer.LoadFromString(text)->empty());

    // Written onto a caller's element, the element keeps its name.
    Velkor::CXmlManipulator host;
    // An element inside a larger document, to show that SaveToXml fills the element it is given
    // and adds no root of its own.
    ASSERT_TRUE(host.NewDocument("module", Velkor::XmlNamespace()));
    const Velkor::XmlElement target = host.GetRootElement()->AddElement("changes");
    // The log read here is a temporary; it lives until the end of the full statement and thus
    // through the whole write.
    serializer.SaveToXml(target, *Read("<migration-log version='1.0'><revision uuid='a' date='2026-01-01 "
                                       "00:00:00'/></migration-log>"));
    EXPECT_EQ(S(host.GetXPathAsValue("string(/module/changes/@version)", Velkor::XmlNamespaceList2())), "1.0");
    EXPECT_EQ(S(host.GetXPathAsValue("string(/module/changes/revision/@uuid)", Velkor::XmlNamespaceList2())), "a");
}

TEST(MigrationLog, OnlyVersionOnePointZeroIsRead)
{
    struct Case
    {
        const char* root;
        bool accepted;
    };
    // The version is compared as text, not as a number and without trimming: "1.00" and " 1.0" are
    // refused. A missing version fails like an empty one, while the root's name does not matter.
    const Case cases[] = {
        {"<migrations version='1.0'/>", true},  {"<migration-log version='1.0'/>", true},
        {"<anything version='1.0'/>", true},    {"<migrations version='1.00'/>", false},
        {"<migrations version='2.0'/>", false}, {"<migrations/>", false},
        {"<migrations version=''/>", false},    {"<migrations version=' 1.0'/>", false},
    };
    for (const Case& c : cases)
    {
        // MessageOf gives "<no exception>" when nothing is raised, so accepted and refused roots
        // go through the same comparison.
        const std::string message = MessageOf([&] { Read(c.root); });
        EXPECT_EQ(message, c.accepted ? "<no exception>" : "Unkown migration log format") << c.root;
    }
}

TEST(MigrationLog, ExportableFlagReadsAsTheStringTypesBoolean)
{
    struct Case
    {
        const char* attribute;
        bool exportable;
    };
    // A missing attribute counts as true, but an attribute that is present and empty counts as
    // false. Letter case plays no part, as "False" shows.
    const Case cases[] = {
        {"", true},
        {"exportable='true'", true},
        {"exportable='yes'", true},
        {"exportable='1'", true},
        {"exportable='0'", false},
        {"exportable='no'", false},
        {"exportable='False'", false},
        {"exportable=''", false},
    };
    for (const Case& c : cases)
    {
        // The revision has neither date nor items, and is still read as one revision.
        const XMigrationLog log =
            Read(std::string("<migrations version='1.0'><revision uuid='a' ") + c.attribute + "/></migrations>");
        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ(log->front().m_exportable, c.exportable) << c.attribute;
    }
    // Written as "true" and "false".
    CMigrationLog log;
    // AddRevision returns a reference into the log, so the flag can be set in place. The second
    // revision leaves it alone and is written as exportable, which is the default.
    log.AddRevision("a", Time("2026-01-01 00:00:00")).m_exportable = false;
    log.AddRevision("b", Time("2026-01-01 00:00:00"));
    const std::string text = S(CMigrationLogSerializer().SaveToString(log));
    // The searched text also fixes the order of the attributes and a date without fraction for a
    // whole second.
    EXPECT_NE(text.find("uuid=\"a\" date=\"2026-01-01 00:00:00\" exportable=\"false\""), std::string::npos) << text;
    EXPECT_NE(text.find("uuid=\"b\" date=\"2026-01-01 00:00:00\" exportable=\"true\""), std::string::npos) << text;
}

TEST(MigrationLog, ActionNamesIgnoreLetterCaseAndUnknownOnesRaise)
{
    // The expected text is the lower case action name for known actions and the start of the
    // message for the others. A missing attribute is reported as (NULL), not taken as a default
    // action.
    const VkTest::stTextCase cases[] = {
        {"action='add'", "add"},
        {"action='Update'", "update"},
        {"action='DELETE'", "delete"},
        {"action='reParent'", "reparent"},
        {"action='reorder'", "reorder"},
        {"action='move'", "Unknown enum value [move] for enum ["},
        {"", "Unknown enum value [(NULL)] for enum ["},
    };
    for (const VkTest::stTextCase& c : cases)
    {
        std::string result;
        // Both reading and translating run inside the lambda, so the result stays empty if either
        // raises.
        const std::string message = MessageOf([&] {
            const XMigrationLog log = ReadElement(std::string("<element uuid='u' ") + c.given + "/>");
            result = S(TMigrationActionMetaData::Translate(log->front().m_items.front().m_action));
        });
        // The branch follows what happened, not what was expected, yet a mix-up still fails: a
        // refused "add" gives a message that does not start with "add", and an accepted "move"
        // gives a result that is not the message.
        if (message == "<no exception>")
            EXPECT_EQ(result, c.expected) << c.given;
        else
            EXPECT_EQ(message.substr(0, std::string(c.expected).size()), c.expected) << c.given;
    }
    // An action outside the table cannot be written.
    CMigrationLog log;
    // Adding the item does not raise; the value 7 is noticed when the log is written.
    log.AddRevision("a", Time("2026-01-01 00:00:00")).AddItem(static_cast<MigrationAction>(7));
    const std::string message = MessageOf([&] { CMigrationLogSerializer().SaveToString(log); });
    // Thirty characters reach into the word "enum"; the rest of the message is left open.
    EXPECT_EQ(message.substr(0, 30), "Unknown enum value [7] for enu");
}

TEST(MigrationLog, ItemAttributesAndPropertiesInTheirForms)
{
    // parentUuid wins over parent-uuid; value="" is an empty value, a property with neither a
    // value nor text a removed one, and the text stands in for a missing value.
    const XMigrationLog log = ReadElement("<element action='update' uuid='u' parentUuid='a' parent-uuid='b' "
                                          "type='field'><property name='empty' value=''/><property name='gone'/>"
                                          "<property name='text'>t</property><property name='both' value=''>w"
                                          "</property><property name='twice' value='1'/><property name='twice' "
                                          "value='2'/></element>");
    const CMigrationLogItem& item = log->front().m_items.front();
    EXPECT_EQ(S(item.m_parentUuid), "a");
    // The header line is cut off first. Of the two properties named "twice" the later wins, giving
    // 2. For "both" the text w is used although a value is present, because that value is empty.
    EXPECT_EQ(Describe(*log).substr(Describe(*log).find('\n') + 1),
              "  update u a <null> field\n    both=w\n    empty=\n    text=t\n    twice=2\n    -gone\n");
    EXPECT_EQ(S(item.GetPropertyValue("empty")), "");
    // A removed property and one never mentioned both give null here. To tell them apart, a caller
    // has to look into m_removedProperties.
    EXPECT_TRUE(item.GetPropertyValue("gone").IsNull());
    EXPECT_TRUE(item.GetPropertyValue("missing").IsNull());

    // A null parent writes no attribute and reads back null, an empty one stays empty; a null
    // time writes no date and reads back null.
    CMigrationLog written;
    // A default time is not valid and stands for the null time.
    CMigrationLogRevision& revision = written.AddRevision("r", Velkor::CTime());
    // The arguments are action, uuid, parent, sibling and type, so x has a null parent and an
    // empty sibling. The two are checked against each other below.
    revision.m_items.emplace_back(MigrationAction::Add, "x", String::NullString(), "", "entity");
    CMigrationLogItem& deleted = revision.AddItem(MigrationAction::Delete);
    deleted.m_uuid = "y";
    // The delete item gets a set property and a removed one, to show that writing drops both
    // kinds.
    deleted.m_properties["name"] = "n";
    deleted.m_removedProperties.insert("old");
    const XString text = CMigrationLogSerializer().SaveToString(written);
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(text, Velkor::CFilePath()));
    const auto count = [&](const char* expression) {
        return S(document.GetXPathAsValue(expression, Velkor::XmlNamespaceList2()));
    };
    EXPECT_EQ(count("count(/migrations/revision/@date)"), "0");
    EXPECT_EQ(count("count(//element[@uuid='x']/@parent-uuid)"), "0");
    // The empty sibling is written as an empty attribute, whereas the null parent above leaves
    // none; this is what keeps the two apart on reading.
    EXPECT_EQ(count("count(//element[@uuid='x']/@sibling-uuid)"), "1");
    EXPECT_EQ(count("count(//element[@uuid='y']/property)"), "0");
    // The type of y was never set, and its attribute is written all the same.
    EXPECT_EQ(count("count(//element[@uuid='y']/@type)"), "1");
    const XMigrationLog back = CMigrationLogSerializer().LoadFromString(text);
    EXPECT_FALSE(back->front().m_time.IsValid());
    EXPECT_TRUE(back->front().m_items.front().m_parentUuid.IsNull());
    // Shown would print <null> for a null string, so this proves empty and not null.
    EXPECT_EQ(Shown(back->front().m_items.front().m_siblingUuid), "");
    EXPECT_TRUE(back->front().m_items.back().m_properties.empty());
    EXPECT_TRUE(back->front().m_items.back().m_removedProperties.empty());
}

TEST(MigrationLog, WrittenUuidsAndDatesPassPythonsChecks)
{
    CMigrationLog log;
    // Six digits, no fraction, and a single microsecond at the last second of a year. A short
    // fraction, .5, is added below.
    const char* const times[] = {"2026-03-01 10:15:30.123456", "2026-03-01 10:15:30", "2026-12-31 23:59:59.000001"};
    for (const char* time : times)
        log.AddRevision(String::NullString(), Time(time));
    // An empty uuid is replaced by a generated one just like the null uuids above.
    log.AddRevision("", Time("2026-01-02 03:04:05.5"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/log.xml";
    CMigrationLogSerializer().SaveToFile(Velkor::CFilePath(path.c_str()), log);

    // The date format is picked by the presence of a dot, as whole seconds are written without
    // fraction. Dividing by a timedelta of one microsecond stays in integers, so no digit is lost
    // to floating point.
    const char* const script =
        "import sys, uuid, datetime, xml.etree.ElementTree as et\n"
        "for r in et.parse(sys.argv[1]).getroot().findall('revision'):\n"
        "    d = r.get('date')\n"
        "    f = '%Y-%m-%d %H:%M:%S.%f' if '.' in d else '%Y-%m-%d %H:%M:%S'\n"
        "    t = datetime.datetime.strptime(d, f)\n"
        "    e = datetime.datetime(1970, 1, 1)\n"
        "    print(uuid.UUID(r.get('uuid')).version, (t - e) // datetime.timedelta(microseconds=1))\n";
    // The fixed path is preferred, and the search path is used when it does not exist. With -c the
    // file's path arrives as sys.argv[1].
    const Velkor::stSystemCommandResult run = Velkor::CSystemHelper::RunSystemCommand(
        QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {"-c", script, path.c_str()});
    ASSERT_TRUE(run.Succeeded()) << S(run.output);
    // One line per revision: the uuid version, 4 for random uuids, and the microseconds as this
    // code counts them.
    std::string expected;
    for (const CMigrationLogRevision& revision : log)
        expected += "4 " + std::to_string(revision.m_time.GetMicrosecodsSinceEpoch()) + "\n";
    EXPECT_EQ(S(run.output), expected);
    // And the log reads its own dates back to the microsecond.
    EXPECT_EQ(Describe(*CMigrationLogSerializer().LoadFromFile(Velkor::CFilePath(path.c_str()))), Describe(log));
}

TEST(MigrationLog, FileErrorsNameTheFile)
{
    const CMigrationLogSerializer serializer;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString();
    const std::string missing = base + "/none.xml";
    EXPECT_EQ(MessageOf([&] { serializer.LoadFromFile(Velkor::CFilePath(missing.c_str())); }),
              "Error loading XML file [" + missing + "], file not found");
    // The tags are never closed. Just the fact of an exception is checked, not its wording.
    EXPECT_NE(MessageOf([&] { serializer.LoadFromString("<migrations version='1.0'><revision>"); }), "<no exception>");

    // A plain file where the folder should be: the write raises naming the file.
    QFile plain(QString::fromStdString(base + "/logs"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Opening for writing has created the file, and it stays on disk after closing, so its name is
    // taken when the save needs a folder there.
    plain.close();
    const std::string blocked = base + "/logs/catalog.xml";
    const std::string message =
        MessageOf([&] { serializer.SaveToFile(Velkor::CFilePath(blocked.c_str()), CMigrationLog()); });
    // The 13 characters are the fixed start; what could not be created is then looked up by its
    // path.
    EXPECT_EQ(message.substr(0, 13), "Can't create ");
    EXPECT_NE(message.find(blocked), std::string::npos) << message;
    // The failed save must not have replaced the plain file with a folder.
    EXPECT_TRUE(QFileInfo(plain).isFile());
}
} // namespace
