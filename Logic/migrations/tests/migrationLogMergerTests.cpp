// Merging the logs of several modules into one history.
#include "Logic/migrations/migrationLogMerger.h"
#include "Logic/migrations/tests/migrationTestSupport.h"

#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
using namespace Logic::Migrations;
using namespace MigrationTest;
using namespace VkTest;

// Merges migration logs with CMigrationLogMerger::Merge and compares the result as text. Outline
// flattens a log into one line per revision and per item, so a single string comparison covers
// order, uuids, times, flags and queries at once; properties, parents and siblings are not in it.
// Inputs come either from XML fixtures through LoadFixture or from LogOf, which builds a log of
// one revision in memory. The tests go from empty input over a realistic merge of two modules to
// the regrouping rules, and end with null times and uuids that disagree.
std::string Outline(const CMigrationLog& log)
{
    std::ostringstream out;
    for (const CMigrationLogRevision& revision : log)
    {
        // The fraction shows up just when there is one: half a second past nine prints as
        // 09:00:00.500000, a whole second as 14:30:00. The flag prints as 1 or 0.
        out << "revision " << S(revision.m_uuid) << " " << Shown(revision.m_time.ToString("%Y-%m-%d %H:%M:%S%F")) << " "
            << revision.m_exportable << " before[" << S(revision.m_beforeQuery) << "] after["
            << S(revision.m_afterQuery) << "]\n";
        for (const CMigrationLogItem& item : revision.m_items)
            out << "  " << S(TMigrationActionMetaData::Translate(item.m_action)) << " " << S(item.m_uuid) << " "
                << S(item.m_type) << "\n";
    }
    return out.str();
}

// The default uuid and time suit tests that look at items alone. Tests that merge several such
// logs pass their own, because the time decides which revisions are joined.
XMigrationLog LogOf(std::initializer_list<std::pair<MigrationAction, const char*>> items, const char* uuid = "r",
                    const char* time = "2026-01-01 00:00:00")
{
    XMigrationLog log = std::make_shared<CMigrationLog>();
    CMigrationLogRevision& revision = log->AddRevision(uuid, Time(time));
    int n = 0;
    for (const auto& item : items)
    {
        CMigrationLogItem& added = revision.AddItem(item.first);
        added.m_type = item.second;
        // The counter runs over the whole list and not per type, so the uuid tells the input
        // position: a field, then an entity, become field1 and entity2. The expected texts rely on
        // this to show how items moved.
        added.m_uuid = XString(item.second) + XString(XString::FromInt(++n));
    }
    return log;
}

TEST(MigrationLogMerger, NoRevisionsGiveAnEmptyLog)
{
    EXPECT_TRUE(CMigrationLogMerger::Merge({}, kPriorities)->empty());
    // Logs without revisions must give the same result as no logs at all: an empty log, not a null
    // pointer, since the result is dereferenced.
    EXPECT_TRUE(
        CMigrationLogMerger::Merge({std::make_shared<CMigrationLog>(), std::make_shared<CMigrationLog>()}, kPriorities)
            ->empty());
}

TEST(MigrationLogMerger, RevisionsOfOneTimeBecomeOneInPriorityOrder)
{
    // The capture has to exist before Merge runs, or the warning checked further down would not be
    // collected.
    OrmTest::CChannelCapture messages(Velkor::MessageCenter::g_channelMessage);
    const XMigrationLog catalog = LoadFixture("mergeCatalog.xml");
    const XMigrationLog billing = LoadFixture("mergeBilling.xml");
    // Taken before the merge, so that the comparison at the end shows a change to the inputs.
    const std::string catalogBefore = Outline(*catalog);
    const std::string billingBefore = Outline(*billing);

    // Billing's log first: the order of the logs decides the order within a group and of the
    // query texts, the times decide the order of the revisions.
    const XMigrationLog merged = CMigrationLogMerger::Merge({billing, catalog}, kPriorities);
    // Billing comes first in the joined query "SET @b = 2;SET @a = 1;", with no separator added.
    // Deletes run from field to entity, the other items from module over entity to field. Within
    // the fields, f-inv-total of billing stands before f-prod-title of catalog.
    EXPECT_EQ(Outline(*merged), "revision 4d0c7a52-91e3-4b8f-a6d2-0e5f1c3b7a90 2026-04-01 09:00:00.500000 1 "
                                "before[CREATE SCHEMA catalog;] after[]\n"
                                "  add m-cat module\n  add e-prod entity\n  add f-prod-id field\n"
                                "revision 9a3e6f10-2b7c-4d58-8e01-c4f2a9b6d735 2026-04-02 14:30:00 0 "
                                "before[SET @b = 2;SET @a = 1;] after[ANALYZE TABLE product;]\n"
                                "  delete f-draft-id field\n  delete e-draft entity\n"
                                "  update m-bill module\n  add e-inv entity\n"
                                "  add f-inv-total field\n  add f-prod-title field\n"
                                "  reorder f-prod-id field\n"
                                "  add c-note comment\n");
    // The comment, whose type has no priority, is kept after the others, with the warning.
    std::vector<std::string> warnings;
    // Other messages may arrive on the channel, so texts that do not start with the warning mark
    // are skipped.
    for (const std::string& text : messages.Texts())
        if (text.find("#WARNING:") == 0)
            warnings.push_back(text);
    // Comparing the whole vector also proves that the warning is given once.
    EXPECT_EQ(warnings,
              std::vector<std::string>{
                  "#WARNING: CMigrationLogMerger::Merge, found item group without defined priority [comment]\n"});
    // The items are copies with all they hold; the inputs are unchanged.
    const CMigrationLogItem& title = *std::next(merged->back().m_items.begin(), 5);
    EXPECT_EQ(S(title.m_siblingUuid), "f-prod-id");
    EXPECT_EQ(S(title.GetPropertyValue("name")), "title");
    EXPECT_EQ(Outline(*catalog), catalogBefore);
    EXPECT_EQ(Outline(*billing), billingBefore);

    // One log alone keeps its revisions and their uuids, times, flags and queries.
    EXPECT_EQ(Outline(*CMigrationLogMerger::Merge({billing}, kPriorities)),
              "revision 9a3e6f10-2b7c-4d58-8e01-c4f2a9b6d735 2026-04-02 14:30:00 0 before[SET @b = 2;] after[]\n"
              "  delete f-draft-id field\n  delete e-draft entity\n  update m-bill module\n  add e-inv entity\n"
              "  add f-inv-total field\n");
}

TEST(MigrationLogMerger, ItemsAreRegroupedByActionAndPriority)
{
    struct Case
    {
        XMigrationLog log;
        // The expected item lines, without the revision line above them.
        const char* items;
    };
    // In the first case deletes lead, fields before entities, and adds follow the other way round:
    // field4, entity2, entity3, field1. In the second, updates and adds share a group and keep
    // their input order, then come reorder and reparent, although the reparent was given second.
    // In the third, comment and region have no priority and follow the field, so even a delete
    // comes after an add there.
    const Case cases[] = {
        {LogOf({{MigrationAction::Add, "field"},
                {MigrationAction::Delete, "entity"},
                {MigrationAction::Add, "entity"},
                {MigrationAction::Delete, "field"}}),
         "  delete field4 field\n  delete entity2 entity\n  add entity3 entity\n  add field1 field\n"},
        {LogOf({{MigrationAction::Update, "field"},
                {MigrationAction::Reparent, "field"},
                {MigrationAction::Add, "field"},
                {MigrationAction::Reorder, "entity"},
                {MigrationAction::Update, "field"}}),
         "  update field1 field\n  add field3 field\n  update field5 field\n  reorder entity4 entity\n"
         "  reparent field2 field\n"},
        {LogOf(
             {{MigrationAction::Add, "region"}, {MigrationAction::Delete, "comment"}, {MigrationAction::Add, "field"}}),
         "  add field3 field\n  delete comment2 comment\n  add region1 region\n"},
    };
    for (const Case& c : cases)
    {
        const std::string merged = Outline(*CMigrationLogMerger::Merge({c.log}, kPriorities));
        // Cuts off the revision line, whose uuid and time are the same defaults in these cases.
        EXPECT_EQ(merged.substr(merged.find('\n') + 1), c.items);
    }
}

TEST(MigrationLogMerger, NullTimesAndDifferentUuidsOfOneTime)
{
    // Revisions without time are merged like any other and the merge ends.
    const XMigrationLog first = LogOf({{MigrationAction::Add, "entity"}}, "a", "");
    const XMigrationLog second = LogOf({{MigrationAction::Add, "field"}}, "b", "2026-01-01 00:00:00");
    // The log with the later time is passed first, so the order checked below must come from the
    // times: the null time sorts before 2026.
    const XMigrationLog merged = CMigrationLogMerger::Merge({second, first}, kPriorities);
    ASSERT_EQ(merged->size(), 2u);
    EXPECT_FALSE(merged->front().m_time.IsValid());
    EXPECT_EQ(S(merged->front().m_uuid), "a");
    EXPECT_EQ(S(merged->back().m_uuid), "b");

    // Revisions of one time with different uuids are reported through the check (here raising).
    const XMigrationLog other = LogOf({{MigrationAction::Add, "field"}}, "c", "2026-01-01 00:00:00");
    // The expected start is 63 characters long; whatever the check adds after it is not compared.
    EXPECT_EQ(MessageOf([&] {
                  CMigrationLogMerger::Merge({second, other}, kPriorities);
              }).substr(0, 63),
              "Check failed: Migration revisions of one time share their uuid ");
}
} // namespace
