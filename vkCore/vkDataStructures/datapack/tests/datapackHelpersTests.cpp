/*
 * Tests the helpers that load a header and a matrix of cells into a datapack, and those that move
 * ticked items between datapacks and sets. CHeader and CCells supply the input containers, and
 * FillItems builds lists of names with an optional tick. Column and Values turn the outcome into
 * plain strings, in row order and in set order, so that one comparison covers content, order and
 * null cells. Each test builds its own datapacks, so no state passes from one to the next.
 */
#include "vkCore/vkDataStructures/datapack/datapackHelperCheckedItems.h"
#include "vkCore/vkDataStructures/datapack/datapackHelperConvertors.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "testing/vkTestStrings.h"

using namespace Velkor;
using VkTest::S;
using VkTest::Shown;

namespace
{
// Column names as a result header hands them out.
class CHeader : public Containers::IColumnableContainer<XString>
{
public:
    CHeader(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_names.push_back(XString(name));
    }
    // A position past the end throws std::out_of_range here. The wide row test expects a
    // CException, so the convertor has to notice the bad index before it asks for the name.
    const XString& GetValue(size_t position) const override { return m_names.at(position); }
    size_t GetCount() const override { return m_names.size(); }

private:
    std::vector<XString> m_names;
};

using Rows = std::vector<std::vector<const char*>>;

// Rows of text cells, all of one width.
class CCells : public Containers::VirtualMatrixHolder<const char*>
{
public:
    explicit CCells(std::vector<std::vector<const char*>> rows) : m_rows(std::move(rows)) {}
    size_t GetRowsCount() const override { return m_rows.size(); }
    // The first row sets the width for all rows. The check for no rows keeps m_rows[0] from being
    // read on an empty vector.
    size_t GetColumnsCount() const override { return m_rows.empty() ? 0 : m_rows[0].size(); }
    const char*& GetCell(size_t row, size_t column) const override { return m_rows[row][column]; }

private:
    // Mutable because GetCell is const and yet hands out a reference through which the cell can be
    // written.
    mutable std::vector<std::vector<const char*>> m_rows;
};

// Keeps the set's own order, so the comparisons check the sorting as well as the content.
std::vector<std::string> Values(const std::setEx<XString>& set)
{
    std::vector<std::string> values;
    for (const XString& value : set)
        values.push_back(Shown(value));
    return values;
}

// Gives one entry per numbered row. A row with no text in the column still gets its entry, so
// positions in the result match row indexes.
std::vector<std::string> Column(CDatapack& datapack, const char* column)
{
    std::vector<std::string> values;
    for (size_t row = 0; row < datapack.GetRowsCount(); ++row)
        values.push_back(Shown(datapack.GetRow(row)->GetValue(XString(column))));
    return values;
}

// A list of items with their tick column.
void FillItems(CDatapack& datapack, std::initializer_list<std::pair<const char*, const char*>> items)
{
    for (const auto& item : items)
    {
        XDatapackRow row = datapack.AddRow();
        // A null second item leaves the tick cell unset, which is a different case from an empty
        // tick.
        row->SetValueString(XString("name"), XString(item.first));
        if (item.second)
            row->SetValueString(XString("checked"), XString(item.second));
    }
}
} // namespace

// The cells must arrive as initial values, not as edits: if they were set as current text only,
// the datapack and its rows would report themselves modified right after loading.
TEST(DatapackConvertors, EveryRowBecomesANumberedRowOfUnmodifiedValues)
{
    CHeader header{"id", "name"};
    CCells cells(Rows{{"1", "Order"}, {"2", "Item"}, {"3", ""}});
    XDatapack datapack = CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(header, cells, true);
    ASSERT_EQ(3u, datapack->GetRowsCount());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Column(*datapack, "id"));
    EXPECT_EQ((std::vector<std::string>{"Order", "Item", ""}), Column(*datapack, "name"));
    EXPECT_FALSE(datapack->IsModified());
    for (size_t row = 0; row < 3; ++row)
        EXPECT_FALSE(datapack->GetRow(row)->IsModified()) << row;
    EXPECT_FALSE(datapack->HasAnyValue()) << "the root holds no row's cells";
    // Undeclared columns are defined as hidden text columns.
    EXPECT_EQ(DatapackColumnType::Hidden, datapack->GetColumnStructure(XString("name")).m_columnType);
    EXPECT_EQ(DatapackDataType::String, datapack->GetColumnStructure(XString("name")).m_dataType);
}

// The last argument asks for a single row to be stored in the datapack's own cells. It works only
// for exactly one row: with two, the same flag still gives two child rows and leaves the root
// without values.
TEST(DatapackConvertors, ASingleRowFillsTheDatapackItselfOnlyWhenAsked)
{
    CHeader header{"id", "name"};
    CCells one(Rows{{"7", "Order"}});
    CDatapack root;
    CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(header, one, root, false, true);
    EXPECT_EQ(0u, root.GetRowsCount());
    EXPECT_EQ("7", S(root.GetValue(XString("id"))));
    EXPECT_EQ("Order", S(root.GetValue(XString("name"))));
    // Cells stored in the root are loaded as unmodified too, just like those of child rows.
    EXPECT_FALSE(root.IsModified(XString("name")));

    // The same single row without the flag becomes child row 0.
    CDatapack rows;
    CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(header, one, rows, false, false);
    ASSERT_EQ(1u, rows.GetRowsCount());
    EXPECT_EQ("Order", S(rows.GetValue(size_t(0), XString("name"))));

    CCells two(Rows{{"7", "Order"}, {"8", "Item"}});
    CDatapack twoRows;
    CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(header, two, twoRows, false, true);
    EXPECT_EQ(2u, twoRows.GetRowsCount());
    EXPECT_FALSE(twoRows.HasAnyValue());
}

// With only known columns allowed, "id" and "comment" are dropped without an error and "name"
// keeps the Editable type it was defined with.
TEST(DatapackConvertors, OnlyKnownColumnsDropsTheOthersAndDefinesNothing)
{
    CHeader header{"id", "name", "comment"};
    CCells cells(Rows{{"1", "Order", "x"}, {"2", "Item", "y"}});
    CDatapack datapack;
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::Editable);
    // Counted after "name" is defined, so an equal count at the end proves that the load added no
    // structure.
    const size_t structures = datapack.GetColumnStructuresCount();
    CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(header, cells, datapack, true, false);
    EXPECT_EQ((std::vector<std::string>{"Order", "Item"}), Column(datapack, "name"));
    EXPECT_FALSE(datapack.ExistsColumn(XString("id")));
    EXPECT_FALSE(datapack.ExistsColumn(XString("comment")));
    EXPECT_EQ(structures, datapack.GetColumnStructuresCount());
    EXPECT_EQ(DatapackColumnType::Editable, datapack.GetColumnStructure(XString("name")).m_columnType);
    EXPECT_FALSE(datapack.GetRow(0)->HasValue(XString("id")));
}

// The header has two names and the rows have three cells. Row 0 is added and gets cells 0 and 1,
// then cell 2 has no name and raises. Row 1 is never reached, so one partly filled row stays
// behind: the load isn't undone.
TEST(DatapackConvertors, ARowWiderThanTheHeaderRaisesAndKeepsTheRowsBefore)
{
    CHeader header{"id", "name"};
    CCells cells(Rows{{"1", "Order", "extra"}, {"2", "Item", "extra"}});
    CDatapack datapack;
    try
    {
        CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(header, cells, datapack, false, false);
        // FAIL records the failure and returns from the test, so a load that doesn't raise can't
        // pass unnoticed.
        FAIL() << "no exception";
    }
    catch (const CException& exception)
    {
        EXPECT_EQ("Can't convert data to datapack, column index out of scope", S(exception.GetMessage()));
    }
    ASSERT_EQ(1u, datapack.GetRowsCount());
    EXPECT_EQ("Order", S(datapack.GetValue(size_t(0), XString("name"))));
}

TEST(DatapackCheckedItems, SetsAndChosenListsConvertBothWays)
{
    // From a set: empty and null values are skipped, the set's order kept, old content cleared.
    CDatapack list;
    FillItems(list, {{"old", "true"}});
    // A root value and a "checked" column are put in beforehand to prove that the whole datapack
    // is cleared, its own cells and columns included, and not just its rows.
    list.SetValueString(XString("rootValue"), XString("x"));
    // Four entries go in, but only "a" and "b" become rows.
    std::setEx<XString> set{XString("b"), XString(""), XString("a"), XString(XString::GetNullString())};
    EXPECT_TRUE(CDatapackHelperCheckedItems::SetCheckedItemsFromSet(list, XString("name"), set));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Column(list, "name"));
    EXPECT_FALSE(list.HasValue(XString("rootValue")));
    EXPECT_FALSE(list.ExistsColumn(XString("checked")));

    // Ticks from a chosen datapack: only the chosen item is "true", the others "false".
    CDatapack items;
    // The three items cover each earlier state of the tick: unset, already true, and "yes", which
    // would count as ticked. The last must be overwritten with "false", since old ticks have no
    // say once a chosen list is given.
    FillItems(items, {{"first", nullptr}, {"second", "true"}, {"third", "yes"}});
    CDatapack chosen;
    FillItems(chosen, {{"second", nullptr}});
    CDatapackHelperCheckedItems::SetCheckedItemsFromDatapack(items, XString("name"), XString("checked"), chosen,
                                                             XString("name"));
    EXPECT_EQ((std::vector<std::string>{"false", "true", "false"}), Column(items, "checked"));

    // The values of a column, null and empty ones included.
    CDatapack mixed;
    FillItems(mixed, {{"x", nullptr}, {"", nullptr}, {"x", nullptr}});
    // A row without a name adds null to the set. The four rows thus give three values: "x" is
    // there twice and collapses, while empty and null stay apart.
    mixed.AddRow();
    EXPECT_EQ((std::vector<std::string>{"", "<null>", "x"}),
              Values(CDatapackHelperCheckedItems::GetSetOfValuesFromDatapack(mixed, XString("name"))));
}

// Reads the ticks back by their truth value, first into a datapack and then into a set, from one
// list that holds each accepted and refused text.
TEST(DatapackCheckedItems, TickedRowsAreReadAsTruthTexts)
{
    struct
    {
        const char* tick;
        bool checked;
    } const cases[] = {{"true", true}, {"yes", true}, {"1", true},     {"false", false},
                       {"0", false},   {"", false},   {nullptr, false}};
    CDatapack items;
    for (const auto& entry : cases)
    {
        XDatapackRow row = items.AddRow();
        // The name repeats the tick text, so the names that come out tell directly which ticks
        // were accepted.
        row->SetValueString(XString("name"), XString(entry.tick ? entry.tick : "<missing>"));
        if (entry.tick)
            row->SetValueString(XString("checked"), XString(entry.tick));
    }
    // A duplicate ticked value: kept in a chosen list, collapsed in a set.
    FillItems(items, {{"true", "true"}});

    // Built in row order, because the chosen list must keep the order of the items: "true", "yes",
    // "1" and then the duplicate "true". The set holds the same values sorted and without the
    // repeat: "1", "true", "yes".
    std::vector<std::string> expected;
    for (const auto& entry : cases)
        if (entry.checked)
            expected.push_back(entry.tick);
    expected.push_back("true");

    CDatapack chosen;
    // The old row uses the column "name" while the results go to "value", so a leftover "name"
    // column would reveal that the clearing was skipped.
    FillItems(chosen, {{"stale", nullptr}});
    CDatapackHelperCheckedItems::GetCheckedItemsToDatapack(items, XString("name"), XString("checked"), chosen,
                                                           XString("value"));
    EXPECT_EQ(expected, Column(chosen, "value"));
    EXPECT_FALSE(chosen.ExistsColumn(XString("name"))) << "the chosen datapack is cleared first";

    EXPECT_EQ((std::vector<std::string>{"1", "true", "yes"}),
              Values(CDatapackHelperCheckedItems::GetCheckedItemsToSet(items, XString("name"), XString("checked"))));

    // Nothing ticked still empties the chosen datapack.
    CDatapack none;
    // Here chosen still holds the four rows from above, so a count of zero shows that it was
    // emptied and not merely left without additions.
    FillItems(none, {{"a", "false"}});
    CDatapackHelperCheckedItems::GetCheckedItemsToDatapack(none, XString("name"), XString("checked"), chosen,
                                                           XString("value"));
    EXPECT_EQ(0u, chosen.GetRowsCount());
}

// Looks up the chosen keys in "id" and collects "name" from the rows that match. Keys "3" and "1"
// give "User" and "Order", "9" matches no row and is ignored, and the set's sorting makes the
// order of the keys irrelevant.
TEST(DatapackCheckedItems, ValuesOfTheRowsWhoseKeyIsChosen)
{
    CDatapack items;
    for (const auto& item : {std::make_pair("1", "Order"), std::make_pair("2", "Item"), std::make_pair("3", "User")})
    {
        XDatapackRow row = items.AddRow();
        row->SetValueString(XString("id"), XString(item.first));
        row->SetValueString(XString("name"), XString(item.second));
    }
    CDatapack chosen;
    for (const char* key : {"3", "1", "9"})
        chosen.AddRow()->SetValueString(XString("key"), XString(key));
    EXPECT_EQ((std::vector<std::string>{"Order", "User"}),
              Values(CDatapackHelperCheckedItems::GetCheckedItemsToSet(items, XString("id"), XString("name"), chosen,
                                                                       XString("key"))));
}
