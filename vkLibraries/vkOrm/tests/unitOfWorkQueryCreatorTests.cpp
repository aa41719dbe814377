/*
 * Compares the SQL that the insert, update and delete creators generate for test objects with
 * exact text; no statement is run. An object's modified flags decide which columns an insert or
 * update names, so the tests set fields after clearing those flags. Creators are reused from
 * object to object on purpose: this shows what they keep between calls, such as the collected
 * delete batch or the statement text of a column set, and that the kept state doesn't leak into
 * the next result.
 */
#include "ormTestSupport.h"
#include "ormWriteTestSupport.h"
#include "schema/testSchemaObjects.h"

#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/unitOfWork/queryCreator/unitOfWorkQueryCreator.h"

#include <gtest/gtest.h>

using namespace TestSchema;
using namespace Velkor::Orm;
using namespace Velkor::Orm::UnitOfWork;
using OrmTest::S;
using OrmTest::ThrownMessage;

namespace
{
// Makes the object look as if it was read from the store: the setters mark their fields as
// modified, and the reset at the end clears those marks. Without the reset an update would also
// name id, name and active. The id given here is then the loaded key that the WHERE part uses.
void Loaded(CProject& p, int id, const char* name)
{
    RegisterTestSchema();
    p.SetId(id);
    p.SetName(name);
    p.SetActive(false);
    p.GetDataHolder().ResetModifiedFlag(SerializeAll);
}
} // namespace

// Follows one object through several changes with the same update creator, then hands the insert
// creator objects it must refuse.
TEST(UnitOfWorkQueryCreator, InsertAndUpdateNameExactlyTheModifiedColumns)
{
    RegisterTestSchema();
    OrmWriteTest::CSqliteGenerator g;
    CInsertQueryCreator insert(g.generator, CProjectEntity::Get());
    CProject fresh;
    fresh.SetName("O'Neil");
    fresh.SetActive(true);
    // The id was not set, so it is left out of the columns. The quote in the name is doubled and
    // true is written as 1.
    EXPECT_EQ(S(insert.SerializeObjectToQuery(&fresh)),
              "INSERT INTO [Project]([name],[active]) VALUES ('O''Neil',1);\n");

    CUpdateQueryCreator update(g.generator, CProjectEntity::Get());
    CProject p;
    Loaded(p, 5, "Old");
    // An object without changes gives empty text, not an UPDATE with an empty SET list.
    EXPECT_EQ(S(update.SerializeObjectToQuery(&p)), "");
    p.SetVersion(4);
    EXPECT_EQ(S(update.SerializeObjectToQuery(&p)), "UPDATE [Project] SET \n  [version] = 4\nWHERE\n([id] = 5);\n");
    // A changed key is set and the row found by its key as loaded.
    p.SetId(9);
    // Serializing doesn't clear the modified flags, so the version set earlier is named again. The
    // columns keep their own order, not that of the setters: version was set first and comes last.
    p.SetName("New");
    EXPECT_EQ(S(update.SerializeObjectToQuery(&p)),
              "UPDATE [Project] SET \n  [id] = 9,\n  [name] = 'New',\n  [version] = 4\nWHERE\n([id] = 5);\n");

    // A creator serves the one entity it was made for. An object of another type and a null
    // pointer each throw with their own message.
    CTag tag;
    EXPECT_EQ(ThrownMessage([&] { insert.SerializeObjectToQuery(&tag); }),
              "SerializeObjectToQuery failed. Invalid passed object. Type isn't [" +
                  std::string(CProjectEntity::Get().GetStaticObjectType()) + "]");
    EXPECT_EQ(ThrownMessage([&] { insert.SerializeObjectToQuery(nullptr); }),
              "SerializeObjectToQuery failed. Passed NULLL object instead [" +
                  std::string(CProjectEntity::Get().GetStaticObjectType()) + "] class");
}

// Covers the two ways to delete: one object turned into a statement at once, and objects collected
// until the batch is read.
TEST(UnitOfWorkQueryCreator, DeleteBatches)
{
    RegisterTestSchema();
    OrmWriteTest::CSqliteGenerator g;
    CDeleteQueryCreator remove(g.generator, CProjectEntity::Get());
    CProject a, b, c;
    Loaded(a, 4, "a");
    Loaded(b, 7, "b");
    Loaded(c, 9, "c");
    // The direct form leaves the batch alone: 7 appears just once in the list below, from the
    // batch call.
    EXPECT_EQ(S(remove.SerializeObjectToQuery(&b)), "DELETE FROM [Project]\nWHERE\n([id] = 7);\n");
    for (CProject* p : {&a, &b, &c})
        remove.SerializeObjectToQueryBatch(p);
    EXPECT_EQ(S(remove.GetBatchQueryResult()), "DELETE FROM [Project]\nWHERE\n[id] IN (4,7,9);\n");
    // Reading the batch also empties it, so a second read gives no text and the same rows aren't
    // deleted twice.
    EXPECT_EQ(S(remove.GetBatchQueryResult()), "");

    // The link entity's composite key: one DELETE per object.
    CDiagramTag first, second;
    Velkor::Containers::CVectorIterable<XString> one{XString("1"), XString("2"), XString("1"), XString("2")};
    Velkor::Containers::CVectorIterable<XString> two{XString("1"), XString("3"), XString("1"), XString("3")};
    // The first link becomes diagram 1 with tag 2, the second diagram 1 with tag 3, so just the
    // tag tells them apart.
    first.GetDataHolder().LoadObjectFromVectorTempl(one, SerializeAll, 0);
    second.GetDataHolder().LoadObjectFromVectorTempl(two, SerializeAll, 0);
    first.GetDataHolder().ResetModifiedFlag(SerializeAll);
    second.GetDataHolder().ResetModifiedFlag(SerializeAll);
    CDeleteQueryCreator links(g.generator, CDiagramTagEntity::Get());
    links.SerializeObjectToQueryBatch(&first);
    links.SerializeObjectToQueryBatch(&second);
    EXPECT_EQ(S(links.GetBatchQueryResult()),
              "DELETE FROM [DiagramTag]\nWHERE\n([diagram_id] = 1 AND [tag_id] = 2);\n"
              "DELETE FROM [DiagramTag]\nWHERE\n([diagram_id] = 1 AND [tag_id] = 3);\n");
    EXPECT_EQ(S(links.GetBatchQueryResult()), "");
}

// One creator alternates column sets and the text and bound forms: a set seen before takes its
// kept text, a new one is generated for its own columns, whatever the form that came between.
TEST(UnitOfWorkQueryCreator, BoundStatementsFollowTheirColumnSet)
{
    RegisterTestSchema();
    OrmWriteTest::CSqliteGenerator g;
    CInsertQueryCreator insert(g.generator, CProjectEntity::Get());
    CUpdateQueryCreator update(g.generator, CProjectEntity::Get());
    const std::string insertName = "INSERT INTO [Project]([name]) VALUES (?);\n";
    const std::string insertBoth = "INSERT INTO [Project]([name],[active]) VALUES (?,?);\n";
    const std::string updateVersion = "UPDATE [Project] SET \n  [version] = ?\nWHERE\n([id] = ?);\n";
    const std::string updateName = "UPDATE [Project] SET \n  [name] = ?\nWHERE\n([id] = ?);\n";
    // One row drives both creators. The active flag also chooses the update's change: the name
    // when it is true, the version when it is false.
    struct stCase
    {
        bool active;    // the insert's object sets active besides its name
        bool textFirst; // the text form of another column set runs first
        std::string insertSql, insertValues, updateSql, updateValues;
    };
    // A value bound as an integer reads "#" and its number.
    const stCase cases[] = {
        {false, false, insertName, "a0", updateVersion, "#1|#5"},
        {true, false, insertBoth, "a1|#1", updateName, "a1|#5"},
        {false, true, insertName, "a2", updateVersion, "#3|#5"},
        {true, true, insertBoth, "a3|#1", updateName, "a3|#5"},
        {false, true, insertName, "a4", updateVersion, "#5|#5"},
        // The same column set twice in a row, then the other one twice.
        {false, false, insertName, "a5", updateVersion, "#6|#5"},
        {true, false, insertBoth, "a6|#1", updateName, "a6|#5"},
        {true, false, insertBoth, "a7|#1", updateName, "a7|#5"},
    };
    // Joins the values in binding order with a bar. For an update, a1|#5 means that the first mark
    // takes the new name a1 and the second the key 5.
    const auto joined = [](const std::vector<Velkor::Database::stBindValue>& values) {
        std::string text;
        for (const Velkor::Database::stBindValue& value : values)
            text += (text.empty() ? "" : "|") +
                    (value.integer ? "#" + std::to_string(value.number) : std::string(value.text.GetString()));
        return text;
    };
    // The counter gives each case values of its own, so values left from an earlier case would
    // show. In the third case n is 2: the name is a2 and the version 3, which gives #3|#5.
    int n = 0;
    for (const stCase& c : cases)
    {
        const std::string name = "a" + std::to_string(n);
        SCOPED_TRACE(name);
        if (c.textFirst)
        {
            CProject other;
            other.SetName("t");
            // Setting active to false still marks it as modified, so the column is named in both
            // branches and just the written value differs.
            other.SetActive(!c.active);
            if (!c.active)
                EXPECT_EQ(S(insert.SerializeObjectToQuery(&other)),
                          "INSERT INTO [Project]([name],[active]) VALUES ('t',1);\n");
            else
                EXPECT_EQ(S(insert.SerializeObjectToQuery(&other)),
                          "INSERT INTO [Project]([name],[active]) VALUES ('t',0);\n");
            // The description column and the key 7 appear in none of the bound updates, so a trace
            // of this statement in the later result would be seen.
            CProject loaded;
            Loaded(loaded, 7, "t");
            loaded.SetDescription("d");
            EXPECT_EQ(S(update.SerializeObjectToQuery(&loaded)),
                      "UPDATE [Project] SET \n  [description] = 'd'\nWHERE\n([id] = 7);\n");
        }
        CProject fresh;
        fresh.SetName(name.c_str());
        if (c.active)
            fresh.SetActive(true);
        const stBoundStatement inserted = insert.BindObjectToStatement(&fresh);
        EXPECT_EQ(S(inserted.sql), c.insertSql);
        EXPECT_EQ(joined(inserted.values), c.insertValues);

        CProject p;
        Loaded(p, 5, "Old");
        // The object was loaded with the name Old and clean flags, so exactly one column is
        // modified before the update is bound.
        if (c.active)
            p.SetName(name.c_str());
        else
            p.SetVersion(n + 1);
        // The key is bound after the changed columns, in line with the last mark in the WHERE
        // part.
        const stBoundStatement updated = update.BindObjectToStatement(&p);
        EXPECT_EQ(S(updated.sql), c.updateSql);
        EXPECT_EQ(joined(updated.values), c.updateValues);
        ++n;
    }
}
