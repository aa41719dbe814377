// The verbose export: revisions chosen by the filters and replayed when not written, changes
// with their previous values, children nested under their parents' change elements, the
// context of parents, siblings, children of updates and referred entities, and the outside
// form of an entity the replay does not hold.
#include "Logic/migrations/migrationLogSerializer.h"
#include "Logic/migrations/migrationLogExporter.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using namespace Logic::Migrations;

using VkTest::S;

// Parses the text with the real serializer, so the tests depend on reading a log as well. The
// texts name no module for an item; a test that filters by module sets it afterwards.
XMigrationLog Log(const std::string& text)
{
    return CMigrationLogSerializer().LoadFromString(XString(text.c_str()));
}

// A document the test exports into, read back with XPath.
class CExported
{
public:
    // The root is named changelog, and ExportToXml adds its migrations element below it, which is
    // why the paths in the tests begin with /changelog/migrations. The empty namespace lets them
    // use names without a prefix.
    CExported() { m_document.NewDocument("changelog", Velkor::XmlNamespace()); }
    Velkor::XmlElement Root() { return m_document.GetRootElement(); }
    // Gives the result of an expression as text, so a count is compared with "2" and not with a
    // number. In XPath, string() of a node that is not there is the empty string, just like that
    // of an empty attribute; checks that must tell the two apart use count() instead.
    std::string Value(const std::string& expression) { return S(m_document.GetXPathAsValue(expression.c_str(), {})); }
    std::string Text() { return S(m_document.SaveToBuffer(false)); }
    Velkor::CXmlManipulator m_document;
};

// Revision 1 builds a module with two entities; revision 2, not exportable, renames a field;
// revision 3 changes and adds around them, some items before their parents.
const std::string kLog = R"X(<migrations version="1.0">
  <revision uuid="11111111-aaaa-4bbb-8ccc-000000000001" date="2026-01-01 10:00:00" exportable="true">
    <element action="add" uuid="m1" type="module"><property name="name" value="\Shop"/></element>
    <element action="add" uuid="e1" parent-uuid="m1" type="entity"><property name="name" value="\Shop\Customer"/></element>
    <element action="add" uuid="f1" parent-uuid="e1" type="field"><property name="name" value="id"/><property name="type" value="integer"/></element>
    <element action="add" uuid="f2" parent-uuid="e1" sibling-uuid="f1" type="field"><property name="name" value="email"/></element>
    <element action="add" uuid="e2" parent-uuid="m1" type="entity"><property name="name" value="\Shop\Order"/></element>
    <element action="add" uuid="f3" parent-uuid="e2" type="field"><property name="name" value="customer_id"/></element>
  </revision>
  <revision uuid="22222222-aaaa-4bbb-8ccc-000000000002" date="2026-01-02 10:00:00.250000" exportable="false">
    <element action="update" uuid="f2" parent-uuid="e1" sibling-uuid="f1" type="field"><property name="name" value="mail"/><property name="size" value="255"/></element>
  </revision>
  <revision uuid="33333333-aaaa-4bbb-8ccc-000000000003" date="2026-01-03 10:00:00" exportable="true">
    <element action="add" uuid="f9" parent-uuid="e1" sibling-uuid="f2" type="field"><property name="name" value="phone"/></element>
    <element action="update" uuid="e1" parent-uuid="m1" type="entity"><property name="description" value="People"/></element>
    <element action="update" uuid="f1" parent-uuid="e1" type="field"><property name="type" value="bigint"/></element>
    <element action="add" uuid="f4" parent-uuid="e2" sibling-uuid="f3" type="field"><property name="name" value="total"/></element>
    <element action="add" uuid="f6" parent-uuid="e3" type="field"><property name="name" value="id"/></element>
    <element action="add" uuid="e3" parent-uuid="m1" type="entity"><property name="name" value="\Shop\Invoice"/></element>
    <element action="add" uuid="a1" parent-uuid="m1" type="association"><property name="from" value="\Shop\Order"/><property name="to" value="\Shop\Customer"/></element>
    <element action="add" uuid="a2" parent-uuid="m1" type="association"><property name="from" value="\Shop\Order"/><property name="to" value="\Catalog\Product"/></element>
    <element action="add" uuid="a3" parent-uuid="m1" type="association"><property name="from" value="\Shop\Order"/><property name="to" value="Warehouse"/></element>
    <element action="delete" uuid="f3" parent-uuid="e2" type="field"/>
    <element action="update" uuid="f2" parent-uuid="e1" sibling-uuid="f1" type="field"><property name="size"/></element>
  </revision>
</migrations>)X";

// The revisions are addressed by uuid, not by position, since the filters change which ones are
// written. Revision 1 holds six additions but three top-level elements: m1, e1 and e2, with f1 and
// f2 nested under e1 and f3 under e2.
const char kR1[] = "/changelog/migrations/revision[@uuid='11111111-aaaa-4bbb-8ccc-000000000001']";
// Revision 2 renames f2 from email to mail and gives it size 255. With default filters it is
// absent from the output, yet revision 3 must show 255 as the previous value of the size it
// removes, which works only if the skipped revision was replayed.
const char kR2[] = "/changelog/migrations/revision[@uuid='22222222-aaaa-4bbb-8ccc-000000000002']";
// Revision 3 exercises the nesting. The updates of f1 and f2 go under the update of e1, while the
// added f9 differs in action and stays at top level; it appears under e1 once more as plain
// context without an action, so e1 has three child elements. f6 stands before e3 in the log, but
// both are additions, so f6 ends up inside e3. The parent of f4 has no change of its own here, so
// f4 stays at top level with the chain e2, m1 as its context.
const char kR3[] = "/changelog/migrations/revision[@uuid='33333333-aaaa-4bbb-8ccc-000000000003']";

// Joins a revision path and the rest of an expression. The conversion to std::string is needed
// when both parts are literals, as two character pointers can't be added.
std::string At(const char* revision, const std::string& rest)
{
    return std::string(revision) + rest;
}

// One export setting with the results expected from it. The cases share kLog, so they differ in
// the filters and in the modules given to the items.
struct ExportCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and consist
    // of letters, digits or underscores.
    const char* name;
    std::function<void(stExportFilters&)> filter;
    // Items of the log that belong to module "m2" (all others to "m1").
    std::set<std::string> otherModule;
    std::vector<std::pair<std::string, std::string>> expected;
};

class ExportTest : public ::testing::TestWithParam<ExportCase>
{
};

// Parses the log, gives out the modules, sets the filters, exports into a new document and then
// checks each expression. The log is parsed anew for each case, so the changes made to its items
// stay within that case.
TEST_P(ExportTest, WritesTheChosenChangesWithTheirContext)
{
    const ExportCase& c = GetParam();
    XMigrationLog log = Log(kLog);
    // The module filter works on m_module, so it is filled in here: with {"f4", "a2"} those two
    // items go to m2 and the rest to m1.
    for (CMigrationLogRevision& revision : *log)
        for (CMigrationLogItem& item : revision.m_items)
            item.m_module = XString(c.otherModule.count(S(item.m_uuid)) ? "m2" : "m1");
    stExportFilters filters;
    c.filter(filters);
    CExported out;
    CMigrationLogExporter().ExportToXml(*log, out.Root(), filters);
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong expressions of
    // a case, each with the full document.
    for (const auto& check : c.expected)
        EXPECT_EQ(out.Value(check.first), check.second) << check.first << "\n" << out.Text();
}

// Leaves the filters as constructed: non-exportable revisions are left out, children nest under a
// parent's change of the same action, and revisions left without changes are dropped.
const auto kDefault = [](stExportFilters&) {};

// The order attribute is the position of the item in its revision, counted from 1: e1 is second in
// revision 1, f4 fourth and a2 eighth in revision 3, and the module filter doesn't renumber them.
// A referred name that no replayed entity bears is split at its last backslash: \Catalog\Product
// gives namespace \Catalog and local-name Product. Warehouse has no backslash and gets no
// namespace value, though three properties are still written. The last argument names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Logs, ExportTest,
    ::testing::Values(
        ExportCase{"defaultFilters",
                   kDefault,
                   {},
                   {
                       // The revision that is not exportable is left out but replayed.
                       {"count(/changelog/migrations/revision)", "2"},
                       {"count(" + std::string(kR2) + ")", "0"},
                       {"string(" + At(kR1, "/@short-uuid") + ")", "11111111aaaa4bbb8ccc000000000001"},
                       {"string(" + At(kR1, "/@date") + ")", "2026-01-01 10:00:00"},
                       {"string(" + At(kR1, "/@exportable") + ")", "true"},
                       // Attribute order of a change and its properties.
                       {"string(" + At(kR1, "/element[@uuid='e1']/@order") + ")", "2"},
                       {"string(" + At(kR1, "/element[@uuid='e1']/property/@action") + ")", "add"},
                       // Added fields nest under their added entity; entities stay top level.
                       {"count(" + At(kR1, "/element") + ")", "3"},
                       {"count(" + At(kR1, "/element[@uuid='e1']/element[@type='field']") + ")", "2"},
                       {"string(" + At(kR1, "/element[@uuid='e1']/element[@uuid='f2']/@sibling-uuid") + ")", "f1"},
                       // A top-level element shows its parent; a nested one does not.
                       {"string(" + At(kR1, "/element[@uuid='e1']/parent/@uuid") + ")", "m1"},
                       {"count(" + At(kR1, "//element[@uuid='f1']/parent") + ")", "0"},
                       {"string(" + At(kR1, "/element[@uuid='e2']/element/sibling/@uuid") + ")", ""},
                       // Revision 3 sees revision 2's values: f2 is "mail" with size 255.
                       {"string(" + At(kR3, "//element[@uuid='f2']/property[@name='size']/@action") + ")", "delete"},
                       {"string(" + At(kR3, "//element[@uuid='f2']/property[@name='size']/@previous-value") + ")",
                        "255"},
                       {"string(" + At(kR3, "//element[@uuid='f2']/property[@name='name']/@value") + ")", "mail"},
                       {"string(" + At(kR3, "//element[@uuid='f2']/property[@name='name']/@action") + ")",
                        "unchanged"},
                       {"string(" + At(kR3, "//element[@uuid='f2']/sibling/@uuid") + ")", "f1"},
                       // An update: changed property with its previous value, then the unchanged.
                       {"string(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f1']/property[1]/@name") + ")",
                        "type"},
                       {"string(" + At(kR3, "//element[@uuid='f1']/property[@name='type']/@action") + ")", "update"},
                       {"string(" + At(kR3, "//element[@uuid='f1']/property[@name='type']/@previous-value") + ")",
                        "integer"},
                       {"string(" + At(kR3, "//element[@uuid='f1']/property[@name='name']/@action") + ")",
                        "unchanged"},
                       {"string(" + At(kR3, "/element[@uuid='e1']/property[@name='description']/@action") + ")",
                        "add"},
                       // The updated entity's children: its updated fields are nested, not repeated;
                       // the field added before it with another action stays outside and is listed.
                       {"count(" + At(kR3, "/element[@uuid='e1']/element") + ")", "3"},
                       {"count(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f1']") + ")", "1"},
                       {"count(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f2']") + ")", "1"},
                       {"count(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f9']/@action") + ")", "0"},
                       {"string(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f9']/property/@value") + ")",
                        "phone"},
                       {"string(" + At(kR3, "/element[@uuid='f9']/@action") + ")", "add"},
                       // A field added to an entity outside the revision: the parent chain.
                       {"string(" + At(kR3, "/element[@uuid='f4']/@order") + ")", "4"},
                       {"string(" + At(kR3, "/element[@uuid='f4']/parent/@uuid") + ")", "e2"},
                       {"string(" + At(kR3, "/element[@uuid='f4']/parent/parent/@uuid") + ")", "m1"},
                       {"count(" + At(kR3, "/element[@uuid='f4']/parent/parent/parent") + ")", "0"},
                       {"string(" + At(kR3, "/element[@uuid='f4']/parent/property[@name='name']/@value") + ")",
                        "\\Shop\\Order"},
                       // An item before its added parent moves under it.
                       {"count(" + At(kR3, "/element[@uuid='f6']") + ")", "0"},
                       {"string(" + At(kR3, "/element[@uuid='e3']/element/@uuid") + ")", "f6"},
                       // Relations: referred entities in the replay, else in the outside form.
                       {"string(" + At(kR3, "/element[@uuid='a1']/entity-from/@uuid") + ")", "e2"},
                       {"string(" + At(kR3, "/element[@uuid='a1']/entity-to/@uuid") + ")", "e1"},
                       {"string(" + At(kR3, "/element[@uuid='a1']/entity-to/property[@name='description']/@value") +
                            ")",
                        "People"},
                       {"string(" + At(kR3, "/element[@uuid='a2']/entity-to/@type") + ")", "entity"},
                       {"count(" + At(kR3, "/element[@uuid='a2']/entity-to/@uuid") + ")", "0"},
                       {"string(" + At(kR3, "/element[@uuid='a2']/entity-to/property[@name='name']/@value") + ")",
                        "\\Catalog\\Product"},
                       {"string(" + At(kR3, "/element[@uuid='a2']/entity-to/property[@name='namespace']/@value") + ")",
                        "\\Catalog"},
                       {"string(" + At(kR3, "/element[@uuid='a2']/entity-to/property[@name='local-name']/@value") +
                            ")",
                        "Product"},
                       {"count(" + At(kR3, "/element[@uuid='a3']/entity-to/property[@name='namespace']/@value") + ")",
                        "0"},
                       {"count(" + At(kR3, "/element[@uuid='a3']/entity-to/property") + ")", "3"},
                       {"string(" + At(kR3, "/element[@uuid='a3']/entity-to/property[@name='local-name']/@value") +
                            ")",
                        "Warehouse"},
                       // A deletion lists the deleted element's last state.
                       {"string(" + At(kR3, "/element[@uuid='f3']/property/@action") + ")", "unchanged"},
                       {"string(" + At(kR3, "/element[@uuid='f3']/property/@value") + ")", "customer_id"},
                   }},
        ExportCase{"nonExportableIncluded",
                   [](stExportFilters& f) { f.m_includeNonExportable = true; },
                   {},
                   {
                       {"count(/changelog/migrations/revision)", "3"},
                       {"string(" + At(kR2, "/@date") + ")", "2026-01-02 10:00:00.250000"},
                       {"string(" + At(kR2, "/@exportable") + ")", "false"},
                       {"string(" + At(kR2, "/element/property[@name='name']/@action") + ")", "update"},
                       {"string(" + At(kR2, "/element/property[@name='name']/@previous-value") + ")", "email"},
                       {"string(" + At(kR2, "/element/property[@name='size']/@action") + ")", "add"},
                       {"count(" + At(kR2, "/element/property[@name='size']/@previous-value") + ")", "0"},
                       {"string(" + At(kR2, "/element/parent/@uuid") + ")", "e1"},
                   }},
        ExportCase{"revisionFilter",
                   [](stExportFilters& f) { f.m_revisionUuid = XString("33333333-aaaa-4bbb-8ccc-000000000003"); },
                   {},
                   {
                       {"count(/changelog/migrations/revision)", "1"},
                       {"string(" + At(kR3, "//element[@uuid='f2']/property[@name='size']/@previous-value") + ")",
                        "255"},
                   }},
        ExportCase{"groupingAcrossActions",
                   [](stExportFilters& f) { f.m_groupChildrenBySameActionOnly = false; },
                   {},
                   {
                       // The field added before its updated entity now nests under it, and so is
                       // not repeated among the entity's children.
                       {"string(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f9']/@action") + ")", "add"},
                       {"count(" + At(kR3, "/element[@uuid='e1']/element[@uuid='f9']") + ")", "1"},
                       {"count(" + At(kR3, "/element[@uuid='f9']") + ")", "0"},
                   }},
        ExportCase{"moduleFilter",
                   [](stExportFilters& f) { f.m_moduleUuid = XString("m2"); },
                   {"f4", "a2"},
                   {
                       // Revision 1 has nothing of m2 and goes; the positions count skipped items.
                       {"count(/changelog/migrations/revision)", "1"},
                       {"count(" + At(kR3, "//element[@action]") + ")", "2"},
                       {"string(" + At(kR3, "/element[@uuid='f4']/@order") + ")", "4"},
                       {"string(" + At(kR3, "/element[@uuid='a2']/@order") + ")", "8"},
                       // Context comes from the whole replay, other modules' items included.
                       {"string(" + At(kR3, "/element[@uuid='a2']/entity-from/@uuid") + ")", "e2"},
                   }},
        ExportCase{"keepEmpty",
                   [](stExportFilters& f) {
                       f.m_moduleUuid = XString("m2");
                       // Only f4 belongs to m2, so revision 1 has nothing to write, but this flag
                       // keeps it as an element without children. Revision 2 is still left out,
                       // because it is not exportable, so the count is 2, not 3; without the flag
                       // it would be 1.
                       f.m_keepEmptyElements = true;
                   },
                   {"f4"},
                   {
                       {"count(/changelog/migrations/revision)", "2"},
                       {"count(" + At(kR1, "/*") + ")", "0"},
                   }}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// The two ways of exporting differ for an empty log: a text needs a root element, so
// ExportToString writes an empty migrations element, while ExportToXml adds nothing to the target
// unless empty elements are to be kept.
TEST(ExportTest, AnEmptyLogGivesAnEmptyDocumentOrNoElement)
{
    const CMigrationLog empty;
    Velkor::CXmlManipulator text;
    // Ends the test if the text can't be loaded, since the next lines use the root element.
    ASSERT_TRUE(text.LoadFromBuffer(CMigrationLogExporter().ExportToString(empty, stExportFilters()), {}));
    EXPECT_EQ(S(text.GetRootElement()->GetName()), "migrations");
    EXPECT_FALSE(text.GetRootElement()->HasAnyChildElement());

    CExported out;
    CMigrationLogExporter().ExportToXml(empty, out.Root(), stExportFilters());
    EXPECT_FALSE(out.Root()->HasAnyChildElement());
    stExportFilters keep;
    keep.m_keepEmptyElements = true;
    // Exports into the same document again; the count of 1 also shows that the first call left no
    // migrations element behind.
    CMigrationLogExporter().ExportToXml(empty, out.Root(), keep);
    EXPECT_EQ(out.Value("count(/changelog/migrations)"), "1");
}

// Covers the two references of a many-to-many relation: mn-entity on the relation itself, and the
// entity named by the many-to-many-entity below it.
TEST(ExportTest, ManyToManyRelationsReferTheirEntities)
{
    // \PostTag is the name of no entity in this log and must appear in the outside form, while
    // \Tag is the name of t and must be found in the replay. The revision has no exportable
    // attribute, yet the default filters are expected to write it.
    XMigrationLog log = Log(R"X(<migrations version="1.0"><revision uuid="r" date="2026-01-01 10:00:00">
      <element action="add" uuid="m" type="module"/>
      <element action="add" uuid="t" parent-uuid="m" type="entity"><property name="name" value="\Tag"/></element>
      <element action="add" uuid="mm" parent-uuid="m" type="many-to-many"><property name="mn-entity" value="\PostTag"/></element>
      <element action="add" uuid="s1" parent-uuid="mm" type="many-to-many-entity"><property name="name" value="\Tag"/></element>
    </revision></migrations>)X");
    CExported out;
    CMigrationLogExporter().ExportToXml(*log, out.Root(), stExportFilters());
    const std::string mm = "/changelog/migrations/revision/element[@uuid='mm']";
    EXPECT_EQ(out.Value("string(" + mm + "/mn-entity/property[@name='local-name']/@value)"), "PostTag") << out.Text();
    EXPECT_EQ(out.Value("string(" + mm + "/mn-entity/property[@name='namespace']/@value)"), "");
    // Shows that the empty namespace is a written value: \PostTag starts with its only backslash,
    // so the part before it is empty. The preceding check alone would also pass with no attribute
    // at all.
    EXPECT_EQ(out.Value("count(" + mm + "/mn-entity/property[@name='namespace']/@value)"), "1");
    EXPECT_EQ(out.Value("string(" + mm + "/element[@uuid='s1']/entity-ref/@uuid)"), "t");
}

// Changes that refer to something unknown must raise instead of being exported without context: an
// update of an item never added, an association from \X, a name no entity in the log has, and an
// addition below an unknown parent.
TEST(ExportTest, AChangeOfAnElementTheReplayDoesNotHoldRaises)
{
    for (const char* element :
         {R"(<element action="update" uuid="ghost" type="field"/>)",
          R"(<element action="add" uuid="a" type="association"><property name="from" value="\X"/></element>)",
          R"(<element action="add" uuid="f" parent-uuid="ghost" type="field"/>)"})
    {
        // Each log holds just the one element, so nothing replayed earlier can supply what it
        // refers to.
        XMigrationLog log =
            Log(std::string(R"(<migrations version="1.0"><revision uuid="r" date="2026-01-01 10:00:00">)") + element +
                "</revision></migrations>");
        CExported out;
        const std::string message =
            VkTest::MessageOf([&] { CMigrationLogExporter().ExportToXml(*log, out.Root(), stExportFilters()); });
        // rfind from position 0 can match only at the very start, so a result of 0 means that the
        // message begins with this text; what follows it is left open.
        EXPECT_EQ(message.rfind("Can't find item in snapshot with ", 0), 0u) << message;
    }
}

// Exports the same log to a file and to a string and compares the two, the file after loading it
// and saving it to a buffer again. Equality also needs the first export to leave the log fit for a
// second one.
TEST(ExportTest, AFileExportIsTheTextExport)
{
    XMigrationLog log = Log(kLog);
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::string root = ::testing::TempDir() + "/migrationExport-" + std::to_string(::getpid());
    // The folder goes with what the export wrote into it.
    struct stRemoved
    {
        std::string path;
        // Runs when the test function is left, also when ASSERT_TRUE returns early.
        ~stRemoved()
        {
            // Given an error code, remove_all reports a file system failure through it instead of
            // throwing, which would end the program from a destructor; a folder that was never
            // made is no error.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removed{root};
    // The test makes neither this folder nor root, so the export has to create both before it can
    // write the file.
    const std::string folder = root + "/sub";
    const Velkor::CFilePath path((folder + "/export.xml").c_str());
    CMigrationLogExporter().ExportToFile(*log, path, stExportFilters());
    Velkor::CXmlManipulator file;
    ASSERT_TRUE(file.LoadFromFile(path));
    EXPECT_EQ(S(file.SaveToBuffer(false)), S(CMigrationLogExporter().ExportToString(*log, stExportFilters())));
}
} // namespace
