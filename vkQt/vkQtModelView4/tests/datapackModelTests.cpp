/*
 * Checks a datapack model from the outside, as a view would see it. A test fills a small datapack,
 * sets up columns, sorting, filters, formats or summaries by column name, and reads the outcome
 * from the model that GetModel returns. Because rows are sorted and filtered and columns reordered
 * on the way, view positions differ from datapack positions, and the expectations rest on that
 * difference. The last two tests put a real view on top and read its footer texts and painted
 * pixels. The helpers turn a column into a list of texts and a cell into an image.
 */
#include "vkQt/vkQtModelView4/datapackModel.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyReorderColumn.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRow.h"
#include "vkQt/vkQtModelView4/proxies/qtModelVisibleColumnsSettings.h"
#include "vkQt/vkQtModelView4/qtTableViewWithFooter.h"

#include "modelTestSupport.h"
#include "vkCore/vkDebug/assertHook.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkModelTest;
namespace Consts = Velkor::QtExt::Consts;

namespace
{
// A list of texts lets one comparison cover the order, the number and the content of a column or
// header row.
typedef std::vector<std::string> TTexts;

// Walks the top-level rows only; child rows are not visited. A value that is invalid or has no
// text becomes "", so an empty cell and a missing value look the same in the result.
TTexts BuilderColumn(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    TTexts texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.push_back(model.index(r, column).data(role).toString().toStdString());
    return texts;
}

TEST(DatapackModel, ShowsTheVisibleColumnsInOrderOverTheWholeChain)
{
    // The rows stand in the order 2, 0, 1 so that no view row matches its datapack row after
    // sorting on C: view rows 0, 1, 2 are datapack rows 1, 2, 0.
    XDatapack table = MakeTable({"A", "B", "C"}, {{"a2", "b2", "2"}, {"a0", "b0", "0"}, {"a1", "b1", "1"}});
    CDatapackModel builder;
    QAbstractItemModel* top = builder.GetModel();
    EXPECT_NE(nullptr, qobject_cast<CQtModelProxyReorderColumn*>(top));
    CWatchedModel watch(top);
    builder.AssignDatapack(table);
    // A view keeps the pointer it was given, so assigning a datapack must leave the top model the
    // same object.
    EXPECT_EQ(top, builder.GetModel());

    builder.AddVisibleColumn("B", 1);
    builder.AddVisibleColumn("A", "First", 1);
    // C sorts the rows although it is not among the visible columns.
    builder.SetupSortOrderColumnAutomatic("C", true, true);
    EXPECT_EQ((TTexts{"B", "First"}), Headers(*top));
    EXPECT_EQ((TTexts{"b0", "b1", "b2"}), BuilderColumn(*top, 0));
    EXPECT_EQ((TTexts{"a0", "a1", "a2"}), BuilderColumn(*top, 1));
    // With a bare row number the answer is for the view's row: view row 0 holds C = 0, which is
    // datapack row 1.
    EXPECT_EQ(table->GetRow(1), builder.GetDatapackRowByIndex(0));
    EXPECT_EQ(table->GetRow(0), builder.GetDatapackRowByIndex(top->index(2, 1)));
    EXPECT_EQ(XString("A"), builder.GetDatapackColumnByIndex(top->index(0, 1))->GetName());
    // Beyond the shown rows the base model answers for the root.
    EXPECT_EQ(table, builder.GetDatapackRowByIndex(7));

    // Datapack column 0 (A) is shown second; B is the first visible column.
    const QModelIndex found = builder.GetIndexFromDatapackRow(table->GetRow(2));
    // Datapack row 2 has C = 1 and therefore sits at view row 1.
    EXPECT_EQ(1, found.row());
    EXPECT_EQ(0, found.column());
    // The search is given a datapack column name but answers with a top model index: b2 is in the
    // last sorted row, and B is view column 0. A text that is not found gives an invalid index.
    EXPECT_EQ(top->index(2, 0), builder.FindIndexHelper("B", "b2"));
    EXPECT_FALSE(builder.FindIndexHelper("B", "none").isValid());

    // A name the datapack lacks becomes an empty column at its end and is shown.
    builder.AddVisibleColumn("New", -50);
    // A, B and C take 0 to 2, so the new column gets 3, while the view shows it at position 2.
    // Merely showing a column thus changes the caller's datapack.
    EXPECT_EQ(3u, table->GetColumnDefinition("New").GetIndex());
    EXPECT_EQ((TTexts{"B", "First", "New"}), Headers(*top));
    EXPECT_EQ((TTexts{"", "", ""}), BuilderColumn(*top, 2));
    // Only view columns 0 to 2 exist now; 3 lies beyond them and comes back as 3.
    EXPECT_EQ(3, builder.GetDatapackColumnIndexByIndexColumn(3));
}

TEST(DatapackModel, ChildRowsReachTheViewAndBack)
{
    // Only the second row gets children, entered as c1, c0, so that sorting inside a parent can be
    // told from the order of entry.
    XDatapack tree = MakeTable({"A", "B"}, {{"p0", "x"}, {"p1", "y"}});
    for (const char* text : {"c1", "c0"})
        tree->GetRow(1)->AddRow()->SetValue("A", text);
    CDatapackModel builder(tree);
    QAbstractItemModel* top = builder.GetModel();
    CWatchedModel watch(top);
    builder.AddVisibleColumn("B", 1);
    builder.AddVisibleColumn("A", 1);
    builder.AddCalculatedColumn<Velkor::QtExt::DynamicColumns::CopyColumn>("Copy", "A");
    builder.AddVisibleColumn("Copy", 1);
    // Sorting on A works on each level by itself: p0, p1 at the top, and c0, c1 below p1.
    builder.SetupSortOrderColumnAutomatic("A", false, true);

    const QModelIndex parent = top->index(1, 0);
    ASSERT_EQ(2, top->rowCount(parent));
    EXPECT_EQ("c0", top->index(0, 1, parent).data().toString().toStdString());
    // The calculated column is filled for child rows from the child's own A, not from that of its
    // parent.
    EXPECT_EQ("c0", top->index(0, 2, parent).data().toString().toStdString());
    EXPECT_EQ("p1", top->index(1, 2).data().toString().toStdString());
    // A child in column 2 reports a parent index in column 0, which is why the index it is
    // compared with was taken from column 0.
    EXPECT_EQ(parent, top->parent(top->index(1, 2, parent)));
    XDatapackRow child = tree->GetRow(1)->GetRow(1);
    // c0 was added second, so it is child row 1 in the datapack but row 0 under its parent in the
    // view. The look-up has to work in both directions across that difference.
    EXPECT_EQ(child, builder.GetDatapackRowByIndex(0, parent));
    const QModelIndex found = builder.GetIndexFromDatapackRow(child);
    EXPECT_EQ(0, found.row());
    EXPECT_EQ(0, found.column());
    EXPECT_EQ(parent, found.parent());
}

TEST(DatapackModel, RecordModeAnswersNullForRowsBeyondTheView)
{
    // Values set on the datapack itself, with no rows added, make it a record: the model shows one
    // row, and that row is the datapack.
    XDatapack record = Velkor::NewDatapack();
    record->SetValue("A", "a");
    CDatapackModel builder(record);
    CWatchedModel watch(builder.GetModel());
    ASSERT_EQ(1, builder.GetModel()->rowCount());
    EXPECT_EQ(record, builder.GetDatapackRowByIndex(0));
    // A table answers with its root for a row beyond the view, as the first test shows with row 7;
    // a record answers null, so callers must check the result.
    EXPECT_FALSE(builder.GetDatapackRowByIndex(3));
}

TEST(DatapackModel, SettingsByNameSurviveADatapackInAnotherOrder)
{
    CDatapackModel builder;
    QAbstractItemModel* top = builder.GetModel();
    CWatchedModel watch(top);
    // A, B, C have the indexes 0, 1, 2 here. The next datapack swaps A and B, so a setting
    // remembered by datapack index would land on the wrong column.
    builder.AssignDatapack(MakeTable({"A", "B", "C"}, {{"x", "1", "c"}, {"y", "2", "c"}}));
    builder.AddVisibleColumn("B", 1);
    builder.AddVisibleColumn("A", 1);
    builder.SetHeaderCaptionFixed("A", "Caption A");
    builder.SetColumnAlignmentFixed("A", Qt::AlignRight);
    builder.SetupSortOrderColumnAutomatic("B", true, true);
    builder.GetFilters()->SetupEqualFilter("A", "y");
    builder.ApplyFilters();
    // Only the second row has A = y. A is view column 1 because B was made visible first.
    EXPECT_EQ((TTexts{"y"}), BuilderColumn(*top, 1));

    // Same names in another order, C missing: every setting still names its column.
    XDatapack second = MakeTable({"B", "A"}, {{"9", "y"}, {"3", "x"}, {"1", "y"}});
    // B is now at 0 and A at 1. A filter still testing index 0 would look for y in B and leave no
    // row; tested by name it keeps the rows with B = 9 and B = 1, sorted to 1, 9.
    builder.AssignDatapack(second);
    EXPECT_EQ((TTexts{"B", "Caption A"}), Headers(*top));
    EXPECT_EQ((TTexts{"1", "9"}), BuilderColumn(*top, 0));
    EXPECT_EQ((TTexts{"y", "y"}), BuilderColumn(*top, 1));
    // The alignment was given as AlignRight alone; the vertical centring is added by the model.
    EXPECT_EQ(QVariant(int(Qt::AlignRight | Qt::AlignVCenter)), top->index(0, 1).data(Qt::TextAlignmentRole));
    // The assignment adds to the datapack it receives: C, known from the first one, is created in
    // the second.
    EXPECT_TRUE(second->ExistsColumn("C"));

    // A filter added now, after the reordered assignment, tests the column it names too.
    builder.GetFilters()->Clear();
    // A = x is true for the row with B = 3 only, so one row is left.
    builder.GetFilters()->SetupEqualFilter("A", "x");
    builder.ApplyFilters();
    EXPECT_EQ((TTexts{"3"}), BuilderColumn(*top, 0));
    EXPECT_EQ((TTexts{"x"}), BuilderColumn(*top, 1));

    // The structure refresh maps a column the datapack gained meanwhile.
    second->GetRow(0)->SetValue("D", "d");
    builder.RefreshModelStructure();
    builder.ClearVisibleColumns();
    // With no visible columns chosen, all of them are shown in the model's order, A, B, C, D,
    // although the second datapack begins with B, A. The caption survives because clearing the
    // visible columns does not touch the visual settings.
    EXPECT_EQ((TTexts{"Caption A", "B", "C", "D"}), Headers(*top));
}

TEST(DatapackModel, ClearAllSettingsKeepsCalculatedAndSummaryColumns)
{
    // The mixed case matters: in plain byte order the capital C would come before a and b, so the
    // order expected after the clearing shows a comparison that ignores case.
    CDatapackModel builder(MakeTable({"A", "B"}, {{"b", "1"}, {"C", "2"}, {"a", "3"}}));
    QAbstractItemModel* top = builder.GetModel();
    CWatchedModel watch(top);
    builder.AddVisibleColumn("B", 1);
    builder.AddCalculatedColumn<Velkor::QtExt::DynamicColumns::CopyColumn>("Copy", "A");
    // The reference is used again after ClearAllSettings, so the summary object has to live
    // through that call.
    Velkor::QtExt::CSummaryColumnCount& summary =
        builder.AddSummaryColumnCount(stColumnPack{"B", "B", ""}, stFormatPack{"none", "%d row", "%d rows"});
    builder.SetColumnTextColorFixed("B", QColor(Qt::blue));
    builder.GetFilters()->SetupEqualFilter("A", "a");
    builder.SetupSortOrderColumnAutomatic("B", true, true);
    builder.ApplyFilters();
    // The filter leaves the row with A = a, and only B is visible, hence one row and one column.
    ASSERT_EQ(1, top->rowCount());
    ASSERT_EQ(1, top->columnCount());
    EXPECT_EQ(XString("1 row"), summary.m_sCurrentValue);

    builder.ClearAllSettings();
    // The calculated column is still there and now visible, since the choice of visible columns is
    // gone.
    EXPECT_EQ((TTexts{"A", "B", "Copy"}), Headers(*top));
    // The emptied filters apply when the filters next run.
    builder.ApplyFilters();
    EXPECT_EQ(3, top->rowCount());
    // The earlier sort on B would give b, C, a for the values 1, 2, 3; a, b, C shows that it is no
    // longer in force.
    EXPECT_EQ((TTexts{"a", "b", "C"}), BuilderColumn(*top, 0));
    EXPECT_EQ((TTexts{"a", "b", "C"}), BuilderColumn(*top, 2));
    EXPECT_FALSE(top->index(0, 1).data(Qt::ForegroundRole).isValid());
    // The kept summary follows the rows again: one row before, three after the emptied filters
    // have run.
    EXPECT_EQ(XString("3 rows"), summary.m_sCurrentValue);
}

TEST(DatapackModel, RejectedDatapackLeavesTheSummariesUpdating)
{
    CDatapackModel builder(MakeTable({"A"}, {{"1"}, {"2"}}));
    CWatchedModel watch(builder.GetModel());
    Velkor::QtExt::CSummaryColumnCount& count =
        builder.AddSummaryColumnCount(stColumnPack{"A", "A", ""}, stFormatPack{"~", "%d", "%d"});
    EXPECT_EQ(XString("2"), count.m_sCurrentValue);

    XDatapack rejected = MakeTable({"A"}, {{"x"}});
    // A value of its own on top of a row makes the datapack neither a plain table nor a plain
    // record, which the model refuses with an exception.
    rejected->SetValue("A", "own value");
    EXPECT_EQ("Invalid datapack mode. Probably TreeMode (not implemented) or EmptyMode (notImplemented)",
              MessageOf([&] { builder.AssignDatapack(rejected); }));
    // After the refusal the model still shows the two rows of the datapack it had.
    EXPECT_EQ(2, builder.GetModel()->rowCount());

    // If the failed call had left recalculation suspended, the count would stay at 2 here instead
    // of reaching 3.
    builder.AssignDatapack(MakeTable({"A"}, {{"1"}, {"2"}, {"3"}}));
    EXPECT_EQ(XString("3"), count.m_sCurrentValue);
}

// A count that counts its own recalculations.
class CCountedRecalculations : public Velkor::QtExt::CSummaryColumnCount
{
public:
    // The counter belongs to the caller and is not copied, so it must be valid whenever a
    // recalculation runs.
    explicit CCountedRecalculations(int* calls) : CSummaryColumnCount(0), m_calls(calls) {}
    // The call is counted first and then passed on, so m_sCurrentValue is still filled as in the
    // base class.
    void Recalculate(const Velkor::QtExt::stRecalculateInfo& info) override
    {
        ++*m_calls;
        CSummaryColumnCount::Recalculate(info);
    }

private:
    int* m_calls;
};

TEST(DatapackModel, DataUpdatesBetweenBeginAndEndCostOneRecalculation)
{
    XDatapack table = MakeTable({"A"}, {{"1"}});
    // The datapack is handed over by reference and the model works on it directly: rows added to
    // table later show up in the model without another assignment.
    CDatapackModel builder(*table);
    QAbstractItemModel* top = builder.GetModel();
    CWatchedModel watch(top);
    int calls = 0;
    auto counted = boost::make_shared<CCountedRecalculations>(&calls);
    builder.GetSummaryRow().AddSummaryColumnPtr(counted);
    // Adding the summary column computes it once at once, so the counts below start from 1.
    ASSERT_EQ(1, calls);

    // Two rows are added inside the bracket, but the total rises only from 1 to 2, when
    // EndDataUpdate closes it.
    builder.BeginDataUpdate();
    table->AddRow()->SetValue("A", "2");
    table->AddRow()->SetValue("A", "3");
    builder.EndDataUpdate();
    EXPECT_EQ(2, calls);
    EXPECT_EQ(3, top->rowCount());
    EXPECT_EQ(XString("3"), counted->m_sCurrentValue);

    XDatapack other = MakeTable({"A"}, {{"x"}, {"y"}});
    builder.AssignDatapack(*other);
    // A whole new datapack costs one recalculation as well, from 2 to 3.
    EXPECT_EQ(3, calls);
    EXPECT_EQ(other, builder.GetDatapack());
    EXPECT_EQ(XString("2"), counted->m_sCurrentValue);

    // A changed value in an unchanged row reaches the view through the data refresh.
    other->GetRow(0)->SetValue("A", "z");
    builder.RefreshModelData();
    EXPECT_EQ("z", top->index(0, 0).data().toString().toStdString());
    // The data refresh reaches the cells without recalculating the summaries, so the counter stays
    // at 3.
    EXPECT_EQ(3, calls);
}

TEST(DatapackModel, SummaryColumnNeedsAVisibleTarget)
{
    XDatapack table = MakeTable({"A", "B"}, {{"1", "2"}});
    CDatapackModel builder(table);
    CWatchedModel watch(builder.GetModel());
    builder.AddVisibleColumn("A", 1);
    // The first name of the pack is the column the summary stands under. B exists in the datapack
    // but is not shown, and that is enough for a refusal.
    EXPECT_EQ("Error, can't use column [B] as summary column, becasuse it isn't visible", MessageOf([&] {
                  builder.AddSummaryColumnCount(stColumnPack{"B", "New", ""}, stFormatPack{});
              }));
    // The pack's names exist now, yet no summary was added.
    EXPECT_TRUE(table->ExistsColumn("New"));
    EXPECT_TRUE(builder.GetSummaryRow().GetSummaryColumns().empty());

    builder.AddVisibleColumn("B", 1);
    Velkor::QtExt::CSummaryColumnSumDouble& sum =
        builder.AddSummaryColumnSum(stColumnPack{"B", "A", ""}, stFormatPack{"-", "%.1f", "%.1f"});
    // The sum stands under B, view column 1, but adds up A, the second name of the pack: A holds 1
    // and B holds 2, so 1.0 shows which column was read.
    EXPECT_EQ(1u, sum.m_nViewColumn);
    EXPECT_EQ(XString("1.0"), sum.m_sCurrentValue);
}

// The formats of a summary column are checked when it is configured, with a sample unique value:
// one that can't show the column's value is refused naming it, and no summary is added.
TEST(DatapackModel, ASummaryFormatThatCantShowItsValueIsRefused)
{
    XDatapack table = MakeTable({"A", "B"}, {{"1", "2"}});
    CDatapackModel builder(table);
    builder.AddVisibleColumn("A", 1);
    struct stCase
    {
        Velkor::QtExt::stFormatPack formats;
        const char* refused; // null: accepted
    };
    // The refused format is the second, the first and the third of its pack in turn, so each
    // position is checked. A count offers one number, so a format asking for two fails, while
    // {unique_value} may stand beside a single %d.
    const stCase cases[] = {
        {{"-", "%d of %d", "%d"}, "%d of %d"},
        {{"%", "%d", "%d"}, "%"},
        {{"-", "%d", "{unique_value} %d %d"}, "{unique_value} %d %d"},
        {{"none", "%d row", "{unique_value}: %d rows"}, nullptr},
    };
    for (const stCase& c : cases)
    {
        // MessageOf turns the outcome into a text, with "<no exception>" for a call that went
        // through, so accepted and refused cases share one path.
        const std::string message = MessageOf([&] {
            builder.AddSummaryColumnCount(stColumnPack{"A", "A", ""}, c.formats);
        });
        if (c.refused)
            EXPECT_EQ("Summary format [" + std::string(c.refused) + "] of column [0] can't show the column's value",
                      message);
        else
            EXPECT_EQ("<no exception>", message);
    }
    // Of the four attempts only the last was accepted; a refused one leaves no half-configured
    // column behind.
    EXPECT_EQ(1u, builder.GetSummaryRow().GetSummaryColumns().size());
    EXPECT_EQ("1 row", std::string(builder.GetSummaryRow().GetSummaryColumnValue(0).GetString()));
}

TEST(DatapackModel, FormattingCallsFillTheRolesOfTheirColumns)
{
    XDatapack table = MakeTable({"A", "B", "K"}, {{"a", "#0000FF", "#00FF00"}});
    // Custom data is attached to the cell of column 0 beside its value; the value stays "a".
    table->GetRow(0)->SetCustomData(static_cast<size_t>(0), "bg", "#123456");
    CDatapackModel builder(table);
    QAbstractItemModel* top = builder.GetModel();
    CWatchedModel watch(top);
    auto role = [&](int column, int r) { return top->index(0, column).data(r); };

    builder.SetColumnAlignmentFixed("A", Qt::AlignRight);
    // An alignment with no vertical part is completed with AlignVCenter; one that names AlignTop,
    // as in the next call, is kept as given.
    EXPECT_EQ(QVariant(int(Qt::AlignRight | Qt::AlignVCenter)), role(0, Qt::TextAlignmentRole));
    builder.SetColumnAlignmentFixed("A", Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(QVariant(int(Qt::AlignRight | Qt::AlignTop)), role(0, Qt::TextAlignmentRole));

    // An invalid colour means that this part is not set: the background turns yellow and the text
    // colour role stays empty.
    builder.SetColumnColorsFixed("B", QColor(), QColor(Qt::yellow));
    EXPECT_EQ(QColor(Qt::yellow), role(1, Qt::BackgroundRole).value<QColor>());
    EXPECT_FALSE(role(1, Qt::ForegroundRole).isValid());

    builder.SetRowBackgroundColorByValue("K");
    // B keeps its fixed colour, which comes first in the look-up order.
    for (int c : {0, 2})
        EXPECT_EQ(QColor(0, 255, 0), role(c, Qt::BackgroundRole).value<QColor>()) << c;
    EXPECT_EQ(QColor(Qt::yellow), role(1, Qt::BackgroundRole).value<QColor>());
    // The second name supplies the text colour and the third the background: A's cell takes
    // #0000FF from B and #00FF00 from K.
    builder.SetColumnColorsByValue("A", "B", "K");
    EXPECT_EQ(QColor(0, 0, 255), role(0, Qt::ForegroundRole).value<QColor>());
    builder.SetColumnBackgroundColorByCustomData("A", "bg");
    // The model column setting comes first in the look-up order.
    EXPECT_EQ(QColor(0, 255, 0), role(0, Qt::BackgroundRole).value<QColor>());
    // As long as the setting by column K is present it hides the custom data, so all visual
    // settings are dropped before the same call is made again.
    builder.ClearVisualSettings();
    builder.SetColumnBackgroundColorByCustomData("A", "bg");
    EXPECT_EQ(QColor(0x12, 0x34, 0x56), role(0, Qt::BackgroundRole).value<QColor>());

    builder.SetColumnRoleFromCallback(
        Qt::ToolTipRole, "B", [](XDatapackRow row, int) { return row->GetValue("A") + XString("!"); }, Consts::Text);
    builder.SetHeaderTooltipFixed("B", "tip");
    // The flag is added for column B alone; A stays without it.
    builder.SetColumnFlagsFixed("B", Qt::ItemIsEditable);
    EXPECT_EQ("a!", role(1, Qt::ToolTipRole).toString().toStdString());
    EXPECT_EQ("tip", top->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString());
    EXPECT_TRUE(top->flags(top->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(top->flags(top->index(0, 0)) & Qt::ItemIsEditable);

    // A role call naming a missing column creates it at the end.
    builder.SetColumnRoleFixed(Qt::UserRole, "Extra", QVariant(5));
    EXPECT_EQ(3u, table->GetColumnDefinition("Extra").GetIndex());
    EXPECT_EQ(QVariant(5), role(3, Qt::UserRole));
    // The call takes away a fixed value too, not just roles read from the datapack.
    builder.ClearColumnRolesFromDatapack();
    EXPECT_FALSE(role(3, Qt::UserRole).isValid());
}

TEST(DatapackModel, CalculatedColumnsResolveTheirColumnsThroughTheModel)
{
    // Configured before any datapack: A is not known yet when R is defined over it.
    CDatapackModel builder;
    QAbstractItemModel* top = builder.GetModel();
    CWatchedModel watch(top);
    // Column indexes are given out in the order in which names are first mentioned: A 0, R 1, L 2,
    // and B 3 once the datapack brings it. The datapack's own order, B before A, does not change
    // this.
    builder.AddCalculatedMoreColumn("R", "A", "10", "more", "not", Velkor::QtExt::Integer);
    builder.AddCalculatedLessOrEqualColumn("L", "A", "10", "le", "gt", Velkor::QtExt::Integer);
    builder.AssignDatapack(MakeTable({"B", "A"}, {{"b", "11"}, {"b", "10"}, {"b", "9"}}));
    EXPECT_EQ((TTexts{"A", "R", "L", "B"}), Headers(*top));
    // Compared as integers, 9 is not more than 10, though as text it would be. The value 10 itself
    // tests the limit: not more, but less or equal.
    EXPECT_EQ((TTexts{"more", "not", "not"}), BuilderColumn(*top, 1));
    EXPECT_EQ((TTexts{"gt", "le", "le"}), BuilderColumn(*top, 2));

    // An existing name keeps its position and is computed from now on.
    const uint64_t b = builder.AddCalculatedColumn<Velkor::QtExt::DynamicColumns::StaticColumn>("B", XString("s"));
    // The returned index is the place B already had, so no second B is made; the constant s then
    // hides the datapack's b.
    EXPECT_EQ(3u, b);
    builder.RefreshModelData();
    EXPECT_EQ((TTexts{"s", "s", "s"}), BuilderColumn(*top, 3));
}

TEST(DatapackModel, AFooterViewShowsTheSummariesUnderTheirVisibleColumns)
{
    XDatapack table = MakeTable({"A", "B", "N"});
    for (int i = 0; i < 10; ++i)
    {
        // The first three rows get N = 1.5 and the other seven get x, so that a filter on x leaves
        // a known count and a sum without numbers.
        XDatapackRow row = table->AddRow();
        row->SetValue("A", XString::FromFormat("a%d", i));
        row->SetValue("N", i < 3 ? "1.5" : "x");
    }
    CDatapackModel builder(table);
    builder.AddVisibleColumn("N", -60);
    builder.AddVisibleColumn("A", 1);
    builder.AddVisibleColumn("B", 1);
    builder.AddSummaryColumnCount(stColumnPack{"A", "A", ""}, stFormatPack{"none", "%d row", "%d rows"});
    builder.AddSummaryColumnSum(stColumnPack{"N", "N", ""}, stFormatPack{"-", "", "%.1f"});
    builder.GetFilters()->SetupEqualFilter("N", "x");
    builder.ApplyFilters();

    QTableViewWithFooter view;
    CWatchedModel watch(builder.GetModel());
    view.setModel(builder.GetModel());
    // The link is made in both directions: the view learns which summary row to show, and the
    // summary row learns which view shows it.
    view.SetSummaryRow(&builder.GetSummaryRow());
    builder.GetSummaryRow().SetTableViewWithSummaryFooter(&view);
    view.resize(436, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    builder.GetVisibleColumnsSettings().SetupViewColumnSizes(view.horizontalHeader(), false);
    // The width of -60 given for N has become a section of 60 pixels.
    EXPECT_EQ(60, view.horizontalHeader()->sectionSize(0));
    EXPECT_EQ(7, view.model()->rowCount());
    // Footer positions follow the visible columns N, A, B. The seven rows left hold only x in N,
    // which adds nothing to the sum, and B has no summary, so its footer is empty.
    EXPECT_EQ("0.0", view.GetFooterText(0).toStdString());
    EXPECT_EQ("7 rows", view.GetFooterText(1).toStdString());
    EXPECT_TRUE(view.GetFooterText(2).isEmpty());

    builder.GetFilters()->Clear();
    builder.ApplyFilters();
    EXPECT_EQ("10 rows", view.GetFooterText(1).toStdString());
    // Without the filter the three rows with 1.5 count again: 3 * 1.5 = 4.5.
    EXPECT_EQ("4.5", view.GetFooterText(0).toStdString());
}

// Pixels of a cell's interior (the grid and a margin left out).
QImage CellImage(QTableView& view, int row, int column)
{
    // The whole viewport is painted into an image, and the cell is cut out at the coordinates
    // visualRect gives. This relies on one unit of the view being one pixel of the image.
    const QImage image = view.viewport()->grab().toImage();
    // Two pixels go at the left and top and three at the right and bottom, so a cell w pixels wide
    // gives an image of w - 5.
    const QRect cell = view.visualRect(view.model()->index(row, column)).adjusted(2, 2, -3, -3);
    return image.copy(cell);
}

// An empty image gives 0, so an expected count of zero only says something when the cell has a
// size.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                ++count;
    return count;
}

TEST(DatapackModel, AViewPaintsColoursAlignmentAndIcons)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString iconPath = dir.filePath("icon.png");
    QImage icon(16, 16, QImage::Format_ARGB32);
    // This green appears nowhere else in the view's data, so matching pixels can only come from
    // the icon.
    icon.fill(QColor(0, 200, 0));
    ASSERT_TRUE(icon.save(iconPath));

    XDatapack table = MakeTable({"Name", "Colour", "Amount", "Icon"});
    for (int i = 0; i < 3; ++i)
    {
        XDatapackRow row = table->AddRow();
        row->SetValue("Name", "n");
        row->SetValue("Colour", "#FF0000");
        row->SetValue("Amount", "42");
        // The path is stored as custom data; the Icon cell itself has no value, so no text is
        // drawn beside the picture.
        row->SetCustomData("Icon", "path", XString::FromQString(iconPath));
    }
    CDatapackModel builder(table);
    builder.AddVisibleColumn("Name", 1);
    builder.AddVisibleColumn("Amount", 1);
    builder.AddVisibleColumn("Icon", 1);
    // Colour is not a visible column, yet it can still supply the background of Name.
    builder.SetColumnBackgroundColorByValue("Name", "Colour");
    builder.SetColumnAlignmentFixed("Amount", Qt::AlignRight);
    builder.SetColumnIconFromCustomData("Icon", "path");

    // The view is declared after the builder and so is destroyed before it; it never outlives the
    // model it shows.
    QTableView view;
    CWatchedModel watch(builder.GetModel());
    view.setModel(builder.GetModel());
    // Without keyboard focus no focus frame is drawn into the cells whose pixels are compared.
    view.setFocusPolicy(Qt::NoFocus);
    view.resize(400, 200);
    for (int c = 0; c < 3; ++c)
        view.setColumnWidth(c, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const QImage name = CellImage(view, 1, 0);
    // The corner and the middle of the top edge lie away from the short text at the left, so they
    // show the background and not a letter.
    EXPECT_EQ(QColor(255, 0, 0), name.pixelColor(name.width() - 1, name.height() - 1));
    EXPECT_EQ(QColor(255, 0, 0), name.pixelColor(name.width() / 2, 0));

    const QColor base = view.palette().color(QPalette::Base);
    const QImage amount = CellImage(view, 1, 1);
    const QImage left = amount.copy(0, 0, amount.width() / 2, amount.height());
    // The right part takes the remainder, so an odd width loses no column: 95 splits into 47 and
    // 48.
    const QImage right = amount.copy(amount.width() / 2, 0, amount.width() - amount.width() / 2, amount.height());
    // Not one pixel of the left half may differ from the base colour; together with drawn pixels
    // in the last 20 columns this places the text at the right edge.
    EXPECT_EQ(0, CountPixels(left, [&](QColor c) { return c != base; }));
    EXPECT_GT(CountPixels(right.copy(right.width() - 20, 0, 20, right.height()), [&](QColor c) { return c != base; }),
              0);

    const QImage iconCell = CellImage(view, 2, 2);
    // The icon has 16 * 16 = 256 pixels; asking for 100 leaves room for a view that draws it
    // smaller.
    EXPECT_GE(CountPixels(iconCell, [](QColor c) { return c == QColor(0, 200, 0); }), 100);
}
} // namespace
