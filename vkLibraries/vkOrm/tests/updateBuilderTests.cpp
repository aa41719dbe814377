/*
 * Builds updates with CUpdateBuilder, runs them on a fixture store and reads the rows back. The
 * entity is named first, then come the fields and conditions, and ExecuteQuery sends the result.
 * Conditions the builder can't write throw as they are added, before a query runs.
 */
#include "fixtureStoreSupport.h"
#include "ormTestSupport.h"
#include "ormWriteTestSupport.h"
#include "schema/testEntityManager.h"

#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataUpdate.h"

#include <gtest/gtest.h>

using namespace TestSchema;
using OrmTest::ThrownMessage;
using Velkor::Orm::CUpdateBuilder;

namespace
{
// The manager is created in the constructor's body because the path comes from the base. Rows
// opens a connection of its own, so it reads what the update left in the file.
struct UpdateStore : OrmTest::stFixtureStore
{
    UpdateStore() : stFixtureStore("store.db") { manager.reset(new CTestEntityManager(path)); }
    std::vector<std::string> Rows(const char* sql)
    {
        OrmWriteTest::CRecordingConnection db(path);
        return db.Rows(sql);
    }
    std::unique_ptr<CTestEntityManager> manager;
};
} // namespace

TEST(UpdateBuilder, SetsMatchingRowsWithMemberWiseSets)
{
    UpdateStore store;
    {
        CUpdateBuilder update(*store.manager);
        update.UpdateEntity(CProjectEntity::Get().GetStaticObjectType(), "Project");
        // The value goes in as an SQL expression, so it may name the column itself; plain text has
        // to bring its own quotes, as the tag name does further down.
        update.SetField(CProjectVersion::Get().GetStaticObjectType(), "Project", XString("[version] + 10"));
        // A null value adds IS NULL and registers nothing: the later marks still line up.
        update.GetConditions().AddFieldCondition(CProjectPublished::Get().GetStaticObjectType(), "Project",
                                                 String::CStringBase::GetNullString(), Velkor::Orm::enmOperatorEqual);
        // Repeated calls return the same group, so conditions added in separate calls add up.
        EXPECT_EQ(&update.GetConditions(), &update.GetConditions());
        Velkor::Orm::CUpdateBuilderGroup& either = update.GetConditions().AddSubGroup(Velkor::Orm::enmGroupOperatorOr);
        either.AddFieldCondition(CProjectName::Get().GetStaticObjectType(), "Project", "'Model', 'Third'",
                                 Velkor::Orm::enmOperatorInSet);
        either.AddFieldCondition(CProjectId::Get().GetStaticObjectType(), "Project", "2, 3",
                                 Velkor::Orm::enmOperatorInSet);
        update.ExecuteQuery();
    }
    // Project 2 is in the id set yet keeps its version, so the OR group alone isn't enough: the
    // null check must hold too. Project 1 meets both and goes from 3 to 13. A null version plus 10
    // stays null, so project 3 doesn't show whether it matched.
    EXPECT_EQ(store.Rows("SELECT id, version FROM Project ORDER BY id"),
              (std::vector<std::string>{"1|13", "2|1", "3|(NULL)"}));

    CUpdateBuilder refused(*store.manager);
    refused.UpdateEntity(CProjectEntity::Get().GetStaticObjectType(), "Project");
    // The set is split at its commas and checked item by item: 1 passes, the rest is no number.
    EXPECT_EQ(ThrownMessage([&] {
                  refused.GetConditions().AddFieldCondition(CProjectId::Get().GetStaticObjectType(), "Project",
                                                            "1, 2) OR (1=1", Velkor::Orm::enmOperatorInSet);
              }),
              "Value [2) OR (1=1] of the set for column [id] isn't a number");
    EXPECT_EQ(ThrownMessage([&] {
                  refused.GetConditions().AddFieldCondition(CProjectId::Get().GetStaticObjectType(), "Project", "1",
                                                            Velkor::Orm::enmOperatorNotInSet);
              }),
              "Unknown expression operator. VQL operator without handler");

    // No conditions: every row.
    CUpdateBuilder all(*store.manager);
    all.UpdateEntity(CTagEntity::Get().GetStaticObjectType(), "Tag");
    all.SetField(CTagName::Get().GetStaticObjectType(), "Tag", XString("'x'"));
    all.ExecuteQuery();
    // DISTINCT leaves a single row just when all tags got the new name.
    EXPECT_EQ(store.Rows("SELECT DISTINCT name FROM Tag"), (std::vector<std::string>{"x"}));
}
