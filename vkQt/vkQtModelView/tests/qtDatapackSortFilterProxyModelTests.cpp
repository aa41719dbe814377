/*
 * Checks the order and the choice of rows that the proxy shows, mostly by reading one column from
 * top to bottom as texts. The setup calls for sorting and filtering only prepare: sort() starts an
 * order and invalidate() applies a filter, so the tests call these before they compare. Lookups go
 * the other way, from a proxy position back to the datapack row behind it. A plain
 * QSortFilterProxyModel serves as the reference where no sort column is set.
 */
#include "vkQt/vkQtModelView/qtDatapackSortFilterProxyModel.h"

#include "classicTestSupport.h"
#include "vkQt/vkQtModelView/qtDatapackModel.h"
#include "vkQt/vkQtModelView4/tests/modelTestSupport.h"

#include <gtest/gtest.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkClassicTest;
using namespace VkModelTest;

namespace
{
typedef std::vector<std::string> TTexts;

// Reads the display texts of the direct children of the parent, in the model's current order; the
// default parent means the top level. Deeper rows need a call with their own parent index.
TTexts Column(const QAbstractItemModel& model, int column, const QModelIndex& parent = QModelIndex())
{
    TTexts texts;
    for (int r = 0; r < model.rowCount(parent); ++r)
        texts.push_back(model.index(r, column, parent).data().toString().toStdString());
    return texts;
}

TEST(QDatapackSortFilterProxyModel, WithoutASortColumnOrdersAsQSortFilterProxyModel)
{
    // The texts mix case, digits, non-ASCII letters, prefixes, an empty and a null value, where a
    // comparison of its own could differ from Qt's.
    XDatapack datapack = MakeTyped(
        {Text("T"), Text("N")},
        {{"b"}, {"B"}, {"a"}, {"10"}, {"2"}, {"\xc3\xa9t\xc3\xa9"}, {"ab"}, {"abc"}, {""}, {nullptr}, {"Ab"}});
    QDatapackModel model(*datapack);
    QDatapackSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QSortFilterProxyModel plain;
    plain.setSourceModel(&model);
    CWatchedModel watch(&proxy);
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
    {
        proxy.sort(0, order);
        plain.sort(0, order);
        EXPECT_EQ(Column(plain, 0), Column(proxy, 0));
    }
    // Without case, "b" equals "B" and "ab" equals "Ab", so the reference also settles how equal
    // texts are ordered.
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    plain.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.sort(0);
    plain.sort(0);
    EXPECT_EQ(Column(plain, 0), Column(proxy, 0));
}

TEST(QDatapackSortFilterProxyModel, ComparesAsNumbersOrBytesWithOrWithoutCase)
{
    // The comparison is checked by itself, with no model or proxy built here.
    VkModelTest::ExpectTextOrder(&QDatapackSortFilterProxyModel::LessThanTexts);
}

TEST(QDatapackSortFilterProxyModel, SortsByTheNamedColumnWhateverColumnTheViewSorts)
{
    XDatapack datapack = MakeTyped({Text("name"), Text("n")}, {{"x", "10"}, {"y", "2"}, {"z", "-1"}, {"w", "abc"}});
    QDatapackModel model(*datapack);
    QDatapackSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    CWatchedModel watch(&proxy);

    proxy.SetupSortOrderColumnManual("n", true, true);
    EXPECT_EQ((TTexts{"x", "y", "z", "w"}), Column(proxy, 0)); // no sort started
    proxy.sort(0);
    // Compared as numbers, "abc" counts as 0: -1, 0, 2, 10 gives z, w, y, x. Column 0 was asked
    // for, yet "n" decides.
    EXPECT_EQ((TTexts{"z", "w", "y", "x"}), Column(proxy, 0));
    // The view's direction still counts: descending turns the same order round.
    proxy.sort(1, Qt::DescendingOrder);
    EXPECT_EQ((TTexts{"x", "y", "w", "z"}), Column(proxy, 0));

    // Manual keeps the order when a value of the sorted column changes, automatic sorts again.
    proxy.sort(1);
    EXPECT_EQ((TTexts{"z", "w", "y", "x"}), Column(proxy, 0));
    // Row x goes from 10 to -7 and would now belong in front of z, but it stays last.
    model.setData(model.index(0, 1), QString("-7"));
    EXPECT_EQ((TTexts{"z", "w", "y", "x"}), Column(proxy, 0));
    proxy.SetupSortOrderColumnAutomatic("n", false, true);
    proxy.sort(1);
    EXPECT_EQ((TTexts{"z", "x", "y", "w"}), Column(proxy, 0)); // "-1", "-7", "2", "abc" as texts
    // "+" comes before "-" in byte order, so w moves to the front without another call of sort().
    model.setData(model.index(3, 1), QString("+"));
    EXPECT_EQ((TTexts{"w", "z", "x", "y"}), Column(proxy, 0));
}

TEST(QDatapackSortFilterProxyModel, FiltersByDeleteFlagAndFullText)
{
    // "Cherry" has an empty flag and "apple pie" a null one; neither equals "1", so both stay
    // visible.
    XDatapack datapack = MakeTyped(
        {Text("name"), Text("deleted")},
        {{"Apple", "1"}, {"banana", "0"}, {"Cherry", ""}, {"apple pie", nullptr}, {"grape", "1"}, {"PINEAPPLE", "0"}});
    QDatapackModel model(*datapack);
    QDatapackSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    CWatchedModel watch(&proxy);

    proxy.SetupDeleteFlagFilter("deleted", "1");
    EXPECT_EQ(6, proxy.rowCount()); // a new filter applies at the next filtering
    proxy.invalidate();
    EXPECT_EQ((TTexts{"banana", "Cherry", "apple pie", "PINEAPPLE"}), Column(proxy, 0));
    EXPECT_EQ(datapack->GetRow(1).get(), proxy.GetDatapackRowByNumber(0, false));
    // Proxy row 3 is "PINEAPPLE", datapack row 5; an index in the second column leads to the same
    // row.
    EXPECT_EQ(datapack->GetRow(5).get(), proxy.GetDatapackRowByIndex(proxy.index(3, 1), false));
    // An invalid index stands for the root, which is the datapack itself.
    EXPECT_EQ(datapack.get(), proxy.GetDatapackRowByIndex(QModelIndex(), true));

    // The text may stand anywhere in the value and case is ignored. The delete flag filter still
    // applies, so "Apple" stays hidden although it matches.
    proxy.SetupFulltextFilter("name", "APPLE");
    proxy.invalidate();
    EXPECT_EQ((TTexts{"apple pie", "PINEAPPLE"}), Column(proxy, 0));
    // An empty text does not lift the filter: the count stays at 2 and does not return to 4.
    proxy.SetupFulltextFilter("name", "");
    proxy.invalidate();
    EXPECT_EQ(2, proxy.rowCount());

    proxy.SetupSortOrderColumnManual("name", false, true);
    // Lifts both filters at once, so all six rows are back.
    proxy.ClearFilters();
    proxy.invalidate();
    EXPECT_EQ(6, proxy.rowCount());
    proxy.sort(0);
    // Compared with case, capital letters come before small ones.
    EXPECT_EQ((TTexts{"Apple", "Cherry", "PINEAPPLE", "apple pie", "banana", "grape"}), Column(proxy, 0));
}

TEST(QDatapackSortFilterProxyModel, FiltersTheRowsThatAModelOverAChildRowShows)
{
    // Four top-level rows; the model stands over the first, which has two child rows.
    XDatapack datapack =
        MakeTyped({Text("name"), Text("deleted")}, {{"R0", "0"}, {"R1", "0"}, {"R2", "1"}, {"R3", "0"}});
    XDatapackRow r0 = datapack->GetRow(0);
    XDatapackRow c0 = r0->AddRow();
    c0->SetValue("name", "c0");
    c0->SetValue("deleted", "1");
    XDatapackRow c1 = r0->AddRow();
    c1->SetValue("name", "c1");
    c1->SetValue("deleted", "0");

    QDatapackModel model(r0.get(), false);
    model.setShowOnlyVisibleColumns(false);
    QDatapackSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    CWatchedModel watch(&proxy);
    proxy.SetupDeleteFlagFilter("deleted", "1");
    proxy.invalidate();

    // R2 and c0 are flagged and drop out, each on its own level. A filter that looked up top-level
    // numbers among the children of R0 would test c0 for R0 and hide it.
    EXPECT_EQ((TTexts{"R0", "R1", "R3"}), Column(proxy, 0));
    EXPECT_EQ((TTexts{"c1"}), Column(proxy, 0, proxy.index(0, 0)));
    EXPECT_EQ(datapack->GetRow(3).get(), proxy.GetDatapackRowByNumber(2, false));
}

TEST(QDatapackSortFilterProxyModel, OverAnotherModelAcceptsRowsAndReportsLookups)
{
    QStandardItemModel other;
    for (const char* text : {"b", "a", "c"})
        other.appendRow(new QStandardItem(text));
    QDatapackSortFilterProxyModel proxy;
    proxy.setSourceModel(&other);
    // The value equals the first row's text, yet nothing is hidden, because these rows do not come
    // from a datapack.
    proxy.SetupDeleteFlagFilter("x", "b");
    proxy.invalidate();
    EXPECT_EQ(3, proxy.rowCount());

    // Counts failed checks: each of the two lookups returns null and adds one.
    VkClassicTest::CCountedChecks checks;
    EXPECT_EQ(nullptr, proxy.GetDatapackRowByIndex(proxy.index(0, 0), true));
    EXPECT_EQ(1, checks.Failures());
    EXPECT_EQ(nullptr, proxy.GetDatapackRowByNumber(1, false));
    EXPECT_EQ(2, checks.Failures());
    proxy.SetupSortOrderColumnManual("x", false, true);
    proxy.sort(0);
    // Comparing rows fails checks too. How many depends on the sort algorithm, so the test asks
    // only for more than 2.
    EXPECT_LT(2, checks.Failures());
    EXPECT_EQ(3, proxy.rowCount());
}
} // namespace
