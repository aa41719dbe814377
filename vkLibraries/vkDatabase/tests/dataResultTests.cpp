/*
 * Exercises the data a query leaves behind: finding columns by name or index, reading and
 * replacing cells, walking headers and rows, and the checks that raise on bad arguments. Result
 * runs one statement on a short-lived SQLite connection and detaches the data, so the tests read
 * it after that connection is gone. Cells are compared as text, whatever type the SQL gave them.
 */
#include "dbTestSupport.h"

#include "vkLibraries/vkDatabase/connection/sqliteConnection.h"

#include <cstring>
#include <string>

using namespace Velkor::Database;
using namespace VkDbTest;

namespace
{
// The caller owns what is returned. The connection is a local and closes on return, so the result
// must hold everything it needs by itself.
std::unique_ptr<CDataResult> Result(const char* sql)
{
    CSqliteConnection db(Velkor::CFilePath(MemoryDatabase().c_str()), true);
    // ASSERT_TRUE would not compile here, because it returns without a value and this function has
    // one to return. A failed query is therefore recorded and the function goes on.
    EXPECT_TRUE(db.Query(sql));
    return std::unique_ptr<CDataResult>(db.DetachResultData());
}
} // namespace

TEST(DataResult, ColumnsAreFoundByNameWithCaseFolded)
{
    auto result = Result("SELECT 1 AS ID, 'n' AS name, 2 AS id");
    EXPECT_EQ(result->GetColumnPosition("NAME"), 1);
    EXPECT_EQ(result->GetColumnPosition("x"), -1);
    // Two columns of one name: the name finds the last, the index still the first.
    EXPECT_EQ(result->GetColumnPosition("id"), 2);
    // "Id" matches columns 0 and 2 once case is folded, and the last one wins, so the cell is "2"
    // and not "1".
    EXPECT_EQ(S(result->GetRowData(0, "Id")), "2");
    // The cast picks the overload: a plain 0 converts equally well to an index and to a null
    // column name, which makes the call ambiguous.
    EXPECT_EQ(S(result->GetRowData(0, size_t(0))), "1");
    EXPECT_EQ(S(result->GetColumnName(0)), "ID");
}

// A name asked again, from the same literal or from a buffer that now holds another text, is
// found by the text it holds.
TEST(DataResult, ANameAskedAgainIsFoundByTheTextItHolds)
{
    auto result = Result("SELECT 1 AS ID, 'n' AS name, 2 AS id, 3 AS Other");
    struct stCase
    {
        const char* name;
        long position;
    } const cases[] = {{"name", 1}, {"other", 3}, {"NAME", 1}, {"missing", -1}, {"id", 2},
                       {"name", 1}, {"", -1},     {"nam", -1}, {"names", -1},   {"OTHER", 3}};
    char buffer[16];
    // In the second round the names have been asked before, the missing ones included, so anything
    // remembered from the first round must still give the right answer.
    for (int round = 0; round < 2; ++round)
        for (const stCase& c : cases)
        {
            // The buffer keeps its address while its text changes from "name" to "other". A lookup
            // that compared only pointers would answer 1 again where 3 is right.
            std::strcpy(buffer, c.name);
            EXPECT_EQ(c.position, result->GetColumnPosition(buffer)) << c.name;
            EXPECT_EQ(c.position, result->GetColumnPosition(c.name)) << c.name;
            // An unknown name makes GetRowData raise, so for a negative position both sides are a
            // fixed text and neither overload is called.
            EXPECT_EQ(c.position < 0 ? "<null>" : S(result->GetRowData(0, size_t(c.position))),
                      c.position < 0 ? "<null>" : S(result->GetRowData(0, buffer)))
                << c.name;
        }
}

TEST(DataResult, FailedChecksRaiseThroughTheHook)
{
    auto result = Result("SELECT 1 AS a");
    struct stCase
    {
        // The call is stored and run later, so that its exception is raised inside the macro that
        // expects it.
        std::function<void()> call;
        const char* check;
    } cases[] = {
        {[&] { result->GetColumnName(1); }, "GetColumnName"},
        {[&] { result->GetColumnType(1); }, "GetColumnType"},
        {[&] { result->GetRowData(1, size_t(0)); }, "GetRowData"},
        {[&] { result->GetRowData(0, size_t(1)); }, "GetRowData"},
        {[&] { result->GetRowData(0, "b"); }, "GetRowData"},
        {[&] { result->GetRowData("b"); }, "GetRowData"},
        {[&] { result->ChangeRowData(1, size_t(0), "x"); }, "ChangeRowData"},
        {[&] { result->ChangeRowData(0, "b", "x"); }, "ChangeRowData"},
        {[&] { result->GetHeader().SetColumnsCount(3); }, "SetColumnsCount"},
        {[&] { result->GetHeader().SetColumn(5, XString("x"), 0, 0); }, "SetColumn"},
    };
    // The result has one row and one column, so index 1 is the first one out of range. The message
    // has to name the method whose check failed.
    for (const stCase& c : cases)
        EXPECT_THROW_MESSAGE(c.call(), c.check);
    EXPECT_EQ(S(result->GetRowData("a")), "1"); // unchanged
    EXPECT_THROW_MESSAGE(result->GetHeader().GetColumn(4),
                         "Error getting column info from position 4 because there is only 1 items.");
}

TEST(DataResult, NoRowsAndNoColumns)
{
    // The condition is false for the single row, which leaves a header with column `a` and no
    // rows.
    auto empty = Result("SELECT 1 AS a WHERE 0");
    EXPECT_EQ(empty->GetRowsCount(), 0u);
    EXPECT_TRUE(empty->IsAllDataRetrieved());
    EXPECT_TRUE(empty->GetRowData("a").IsNull()); // no check without rows
    EXPECT_TRUE(empty->GetRowData("nothing").IsNull());

    auto statement = Result("CREATE TABLE t (v)");
    EXPECT_EQ(statement->GetHeaderIterator().GetCount(), 0u);
    EXPECT_EQ(statement->GetRowsCount(), 0u);

    // Here the rows are missing altogether, which is not the same as having none: the iterator
    // raises, and the data does not count as retrieved as it did for the empty result.
    CDataResult bare(new Drivers::data_header());
    EXPECT_THROW_MESSAGE(bare.GetDataRowsIterator(), "Can't retrieve rows iterator. Rows are NULL");
    EXPECT_FALSE(bare.IsAllDataRetrieved());
    EXPECT_THROW_MESSAGE(CDataResult(nullptr), "Can't create data result without data header");
}

TEST(DataResult, ChangeRowDataReplacesOrNullsACell)
{
    auto result = Result("SELECT 'a' AS x, 'b' AS y");
    result->ChangeRowData(0, size_t(0), nullptr);
    result->ChangeRowData(0, "Y", "changed");
    EXPECT_TRUE(result->GetRowData(0, size_t(0)).IsNull());
    EXPECT_EQ(S(result->GetRowData("y")), "changed");
}

// The rows' cells share blocks of the store: texts of every length, nulls, a text larger than a
// block and replaced cells all read back as they came, whichever block they fell in.
TEST(DataResult, ManyRowsKeepTheirCellsAcrossTheStoreBlocks)
{
    // Column `t` is null for multiples of 7 and otherwise holds i % 300 zeros, so i = 300 gives an
    // empty text that must not turn into a null. Column `u` is `v` and the number, except for i =
    // 1500, where 60000 zero bytes in hex make 120000 characters.
    auto result =
        Result("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
               "SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE substr(hex(zeroblob(600)), 1, i % 300) END AS t, "
               "CASE WHEN i = 1500 THEN hex(zeroblob(60000)) ELSE 'v' || i END AS u FROM n");
    ASSERT_EQ(result->GetRowsCount(), 3000u);
    // An empty second argument means the cell still holds what the query gave it.
    auto check = [&](size_t row, const std::string& replaced) {
        // Rows count from 0 and the SQL from 1, so the long text of i = 1500 sits in row 1499.
        const int i = static_cast<int>(row) + 1;
        EXPECT_EQ(S(result->GetRowData(row, size_t(0))), std::to_string(i));
        if (i % 7 == 0)
            EXPECT_TRUE(result->GetRowData(row, size_t(1)).IsNull()) << i;
        else
            EXPECT_EQ(S(result->GetRowData(row, size_t(1))), std::string(size_t(i % 300), '0')) << i;
        const std::string u = !replaced.empty() ? replaced
                              : i == 1500       ? std::string(120000, '0')
                                                : "v" + std::to_string(i);
        EXPECT_EQ(S(result->GetRowData(row, size_t(2))), u) << i;
    };
    for (size_t row = 0; row < 3000; ++row)
        check(row, "");
    // Replacing cells takes more of the blocks; the other cells stay.
    for (size_t row = 0; row < 3000; row += 3)
        result->ChangeRowData(row, size_t(2), ("replaced " + std::to_string(row)).c_str());
    // Row 1499 is no multiple of 3, so the long text has to survive the replacements around it.
    for (size_t row = 0; row < 3000; ++row)
        check(row, row % 3 == 0 ? "replaced " + std::to_string(row) : "");
    // A text is cut at its first NUL.
    auto nul = Result("SELECT 'ab' || char(0) || 'cd' AS t");
    EXPECT_EQ(S(nul->GetRowData(0, size_t(0))), "ab");
}

TEST(DataResult, HeaderAndRowIterators)
{
    auto result = Result("SELECT 1 AS a, NULL AS b UNION ALL SELECT 2, 'z'");
    std::vector<std::string> names;
    for (auto it = result->GetHeaderIterator().CreateIterator(); !it->IsEnd(); it->Next())
        names.push_back(S(it->GetCurrent()));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));

    const auto& rows = result->GetDataRowsIterator();
    EXPECT_EQ(rows.GetRowsCount(), 2u);
    std::vector<std::string> cells;
    for (auto row = rows.CreateRowIterator(); !row->IsEnd(); row->Next())
    {
        const auto& columns = row->GetInterface<Velkor::Containers::IColumnableContainer<const char*>>();
        EXPECT_EQ(columns.GetCount(), 2u);
        for (auto cell = rows.CreateColumnIterator(*row); !cell->IsEnd(); cell->Next())
            cells.push_back(cell->GetCurrent() ? cell->GetCurrent() : "<null>");
        // These are plain character pointers, so the comparison is of addresses: the row and the
        // column iterator must hand out the same stored text.
        EXPECT_EQ(columns.GetValue(0), rows.CreateColumnIterator(*row)->GetCurrent());
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "<null>", "2", "z"}));

    auto row = rows.CreateRowIterator();
    auto cell = rows.CreateColumnIterator(*row);
    // Moves are relative. From cell 0 this reaches the null in cell 1, going back 5 stops at 0,
    // and going on 2 lands on the column count, which is the end.
    cell->Move(1);
    EXPECT_EQ(cell->GetCurrent(), nullptr);
    cell->Move(-5); // never below 0
    EXPECT_STREQ(cell->GetCurrent(), "1");
    cell->Move(2);
    EXPECT_TRUE(cell->IsEnd());
}

TEST(DataResult, ForeignIteratorsAreRefused)
{
    auto first = Result("SELECT 1 AS a");
    auto second = Result("SELECT 2 AS a");
    auto row = second->GetDataRowsIterator().CreateRowIterator();
    // Both results have the same shape, so only the origin of the row can be the ground for
    // refusing it.
    EXPECT_THROW_MESSAGE(first->GetDataRowsIterator().CreateColumnIterator(*row), "isn't inherited from");

    // A row that offers no more than the walking methods, so a request for its columns finds no
    // interface to return.
    class CForeignRow : public Velkor::Containers::IRowIterator<const char*>
    {
    public:
        bool IsEnd() const override { return true; }
        void Next() override {}
    } foreign;
    EXPECT_THROW_MESSAGE(first->GetDataRowsIterator().CreateColumnIterator(foreign), "isn't inherited from");
    EXPECT_THROW_MESSAGE(foreign.GetInterface<Velkor::Containers::IColumnableContainer<const char*>>(),
                         "doesn't have interface");
    auto names = first->GetHeaderIterator().CreateIterator();
    EXPECT_THROW_MESSAGE(names->GetAs<Velkor::Containers::CVectorIterator<XString>>(), "isn't inherited from");
    EXPECT_NO_THROW(names->GetAs<Velkor::Containers::CColumnableIterator<XString>>());
}
