/*
 * Puts small datapacks into a CQtModelFromDatapack and checks what a view would get from it: row
 * and column counts, header and cell texts, index and parent links, and the signals sent. The
 * datapacks come from MakeTable or are filled by hand and enter through a constructor or
 * AssignDatapack, whose flag decides whether the model columns already present are kept. A signal
 * spy is created after the setup it should not count, and a CWatchedModel after its model, so that
 * Qt's tester is gone before the model is destroyed.
 */
#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"

#include "modelTestSupport.h"
#include "vkQt/vkQtModelView4/datapackModel.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkModelTest;

namespace
{
typedef std::vector<std::string> TTexts;

// Returns a std::string, so that a check can compare it with a literal and print both when they
// differ. The default parent is the invalid index, which addresses the top rows.
std::string Text(const QAbstractItemModel& model, int row, int column, const QModelIndex& parent = QModelIndex())
{
    return model.data(model.index(row, column, parent)).toString().toStdString();
}

TEST(QtModelFromDatapack, ChoosesTheModeFromWhatTheDatapackHolds)
{
    struct stCase
    {
        const char* name;
        XDatapack datapack;
        int rows;
        int columns;
        bool rootIsRow; // row 0 shows the datapack itself
    };
    // Values set on the datapack itself, with no rows below it, define the columns "name" and
    // "size" as well. The model has to show them as one row.
    XDatapack record = Velkor::NewDatapack();
    record->SetValue("name", "x");
    record->SetValue("size", "2");
    const stCase cases[] = {
        {"rows without own values", MakeTable({"A", "B"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}), 3, 2, false},
        {"defined columns only", MakeTable({"A", "B", "C"}), 0, 3, false},
        {"nothing at all", Velkor::NewDatapack(), 0, 0, false},
        {"values without rows", record, 1, 2, true},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQtModelFromDatapack model;
        CWatchedModel watch(&model);
        model.AssignDatapack(c.datapack, true);
        EXPECT_EQ(c.rows, model.rowCount());
        EXPECT_EQ(c.columns, model.columnCount());
        if (c.rootIsRow)
        {
            // An index carries the address of the row object it shows; for a record that object is
            // the datapack itself, not one of its rows.
            EXPECT_EQ(c.datapack.get(), model.index(0, 1).internalPointer());
            EXPECT_EQ("2", Text(model, 0, 1));
            EXPECT_FALSE(model.index(1, 0).isValid());
            // Row 0 already stands for the root, so it must report no children: a root listed
            // below itself could be expanded without end.
            EXPECT_EQ(0, model.rowCount(model.index(0, 0)));
        }
        else if (c.rows)
        {
            // Only the first case gets here. It has three rows, so row 2 exists and holds "6" in
            // column B.
            EXPECT_EQ(c.datapack->GetRow(2).get(), model.index(2, 1).internalPointer());
            EXPECT_EQ("6", Text(model, 2, 1));
        }
    }
}

TEST(QtModelFromDatapack, ShowsChildRowsBelowTheirRow)
{
    XDatapack tree = MakeTable({"A", "B"}, {{"1", "x"}, {"2", "y"}});
    XDatapackRow second = tree->GetRow(1);
    for (const char* text : {"2.0", "2.1"})
        second->AddRow()->SetValue("A", text);
    // GetRow(1) is the row "2.1", so "deep" lies on the third level: "2", then "2.1", then a row
    // with only B set.
    second->GetRow(1)->AddRow()->SetValue("B", "deep");

    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    model.AssignDatapack(tree, true);
    ASSERT_EQ(2, model.rowCount());
    const QModelIndex row1 = model.index(1, 0);
    EXPECT_FALSE(model.hasChildren(model.index(0, 0)));
    EXPECT_TRUE(model.hasChildren(row1));
    ASSERT_EQ(2, model.rowCount(row1));
    EXPECT_EQ("2.1", Text(model, 1, 0, row1));
    const QModelIndex child = model.index(1, 1, row1);
    // Children hang below column 0 of their row, so the parent of a cell in column 1 is still the
    // index (1, 0), and the cell (1, 1) beside it reports no children although its row has two.
    EXPECT_EQ(model.index(1, 0), model.parent(child));
    EXPECT_FALSE(model.hasChildren(model.index(1, 1)));
    EXPECT_EQ(0, model.rowCount(model.index(1, 1)));
    EXPECT_EQ("deep", Text(model, 0, 1, model.index(1, 0, row1)));
    EXPECT_FALSE(model.parent(row1).isValid());
}

TEST(QtModelFromDatapack, KeepsModelColumnsByNameAcrossAssignments)
{
    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    model.AssignDatapack(MakeTable({"A", "B", "C"}, {{"a", "b", "c"}}), true);

    // The flag true keeps the model columns A, B, C. The new datapack has C at 0 and A at 1 and
    // lacks B, so the assignment appends B to it at 2. Hence model column 0 (A) reads datapack
    // column 1, and datapack column 0 (C) appears in model column 2.
    XDatapack second = MakeTable({"C", "A"}, {{"c2", "a2"}});
    model.AssignDatapack(second, true);
    EXPECT_EQ((TTexts{"A", "B", "C"}), Headers(model));
    // A fresh model has no columns to keep and takes the datapack's own order, in which B now
    // comes last.
    EXPECT_EQ((TTexts{"C", "A", "B"}), Headers(CQtModelFromDatapack(second)));
    ASSERT_EQ(3u, second->GetColumnsCount());
    EXPECT_EQ("B", second->GetColumnDefinition(2).GetName());
    EXPECT_EQ("a2", Text(model, 0, 0));
    EXPECT_EQ("", Text(model, 0, 1));
    EXPECT_EQ("c2", Text(model, 0, 2));
    EXPECT_EQ(1, model.modelColumnToDatapackColumn(0));
    EXPECT_EQ(2, model.datapackColumnToModelColumn(0));

    // With false the kept columns are dropped and the order is taken from the datapack again, even
    // though it is the same datapack.
    model.AssignDatapack(second, false);
    EXPECT_EQ((TTexts{"C", "A", "B"}), Headers(model));
    EXPECT_EQ("c2", Text(model, 0, 0));
    EXPECT_EQ("a2", Text(model, 0, 1));
}

TEST(QtModelFromDatapack, GetOrCreateColumnPositionAnnouncesOnlyNewColumns)
{
    XDatapack table = MakeTable({"A", "B"}, {{"1", "2"}});
    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    model.AssignDatapack(table, true);
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);

    EXPECT_EQ(1, model.GetOrCreateColumnPosition("B"));
    EXPECT_EQ(0, inserted.count());

    EXPECT_EQ(2, model.GetOrCreateColumnPosition("New"));
    ASSERT_EQ(1, inserted.count());
    // The arguments of columnsInserted are parent, first and last; 2 for both means a single
    // column placed behind A and B.
    EXPECT_EQ(2, inserted[0][1].toInt());
    EXPECT_EQ(2, inserted[0][2].toInt());
    EXPECT_EQ(3, model.columnCount());
    EXPECT_EQ(3u, table->GetColumnsCount());
    EXPECT_EQ((TTexts{"A", "B", "New"}), Headers(model));
    EXPECT_EQ(2, model.GetOrCreateColumnPosition("New"));
    EXPECT_EQ(1, inserted.count());
}

// Columns that the datapack gained outside the model and that are then looked up out of their
// datapack order each become a model column that shows them.
TEST(QtModelFromDatapack, MapsColumnsGainedOutsideTheModelInLookUpOrder)
{
    XDatapack table = MakeTable({"A", "B"}, {{"1", "2"}});
    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    model.AssignDatapack(table, true);
    // Setting a value under an unknown name gives the datapack the columns C (2) and D (3) without
    // the model hearing of it; it still has two columns until the look-ups below.
    table->GetRow(0)->SetValue("C", "c");
    table->GetRow(0)->SetValue("D", "d");
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);

    EXPECT_EQ(2, model.GetOrCreateColumnPosition("D"));
    EXPECT_EQ(3, model.GetOrCreateColumnPosition("C"));
    EXPECT_EQ(2, inserted.count());
    EXPECT_EQ(4, model.columnCount());
    EXPECT_EQ((TTexts{"A", "B", "D", "C"}), Headers(model));
    EXPECT_EQ("d", Text(model, 0, 2));
    EXPECT_EQ("c", Text(model, 0, 3));
    // The two orders cross: datapack column 2 is C, which was looked up last and became model
    // column 3. A mapping that assumed equal positions would show "c" under the header D.
    EXPECT_EQ(3, model.datapackColumnToModelColumn(2));
    EXPECT_EQ(2, model.modelColumnToDatapackColumn(3));
}

TEST(QtModelFromDatapack, WritesEditedTextsAndStoresAnEmptyTextAsNull)
{
    XDatapack table = MakeTable({"A", "B"}, {{"1", "2"}, {"3", "4"}});
    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    model.AssignDatapack(table, true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(model.setData(model.index(1, 0), QString::fromUtf8("ž"), Qt::EditRole));
    EXPECT_EQ(XString("ž"), table->GetRow(1)->GetValue("A"));
    // An empty text is stored as null in the datapack, yet reads back as a variant with an empty
    // string, not as an invalid variant.
    EXPECT_TRUE(model.setData(model.index(0, 1), QString(), Qt::EditRole));
    EXPECT_TRUE(table->GetRow(0)->GetValue("B").IsNull());
    EXPECT_EQ(QVariant(QString()), model.data(model.index(0, 1)));
    EXPECT_EQ(2, changed.count());

    // A role other than the edit role is answered with true, but it must neither touch the stored
    // text nor send a signal, so the count stays at 2.
    EXPECT_TRUE(model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(XString("4"), table->GetRow(1)->GetValue("B"));
    EXPECT_EQ(2, changed.count());
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

TEST(QtModelFromDatapack, RejectedDatapackLeavesThePreviousOneShown)
{
    XDatapack record = Velkor::NewDatapack();
    record->SetValue("A", "a");
    XDatapack tree = MakeTable({"X"}, {{"1"}});
    // Rows together with a value of the datapack's own fit neither the table nor the record mode,
    // which makes the assignment fail.
    tree->SetValue("Y", "own");
    // Counted before the attempt, because an assignment that keeps columns adds the missing ones
    // to the datapack; a rejected one must not leave the record's column A behind in the tree.
    const size_t treeColumns = tree->GetColumnsCount();

    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    model.AssignDatapack(record, true);
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    try
    {
        model.AssignDatapack(tree, true);
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& error)
    {
        EXPECT_EQ(XString("Invalid datapack mode. Probably TreeMode (not implemented) or EmptyMode (notImplemented)"),
                  error.GetMessage());
    }
    EXPECT_EQ(record, model.GetDatapack());
    EXPECT_EQ(treeColumns, tree->GetColumnsCount());
    // Equal counts hold whether the reset was never begun or was begun and ended. A begin without
    // its end would leave attached views waiting.
    EXPECT_EQ(aboutToReset.count(), reset.count());
    EXPECT_EQ(1, model.rowCount());
    EXPECT_EQ((TTexts{"A"}), Headers(model));
    EXPECT_EQ("a", Text(model, 0, 0));
}

TEST(QtModelFromDatapack, RefreshAnnouncesEveryCell)
{
    // Each row gives one text only; MakeTable fills B and C with empty texts. The refresh has to
    // cover those cells too, so its range ends at (2, 2).
    XDatapack table = MakeTable({"A", "B", "C"}, {{"1"}, {"2"}, {"3"}});
    CQtModelFromDatapack model(table);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.RefreshModel();
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(model.index(0, 0), changed[0][0].toModelIndex());
    EXPECT_EQ(model.index(2, 2), changed[0][1].toModelIndex());

    CQtModelFromDatapack empty(MakeTable({"A"}));
    QSignalSpy emptyChanged(&empty, &QAbstractItemModel::dataChanged);
    empty.RefreshModel();
    // Without rows there is no cell (0, 0) to name, so the one signal sent carries an invalid
    // index.
    ASSERT_EQ(1, emptyChanged.count());
    EXPECT_FALSE(emptyChanged[0][0].toModelIndex().isValid());
}

// A refresh before any assignment is a broken invariant: the check raises and no cell is announced,
// for the base model and for the builder above it.
TEST(QtModelFromDatapack, RefreshBeforeAnyAssignmentFailsItsCheckAndSendsNothing)
{
    CQtModelFromDatapack model;
    CWatchedModel watch(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // MessageOf runs the call and hands back the text of what it raised; that text must contain
    // the name of the failed method.
    EXPECT_NE(std::string::npos, VkModelTest::MessageOf([&] { model.RefreshModel(); }).find("RefreshModel"));
    EXPECT_EQ(0, changed.count());

    Velkor::QtExt::CDatapackModel builder;
    CWatchedModel watchBuilder(builder.GetModel());
    QSignalSpy builderChanged(builder.GetModel(), &QAbstractItemModel::dataChanged);
    EXPECT_NE(std::string::npos, VkModelTest::MessageOf([&] { builder.RefreshModelData(); }).find("RefreshModel"));
    EXPECT_EQ(0, builderChanged.count());

    // Assigned afterwards, both work as usual.
    model.AssignDatapack(MakeTable({"A"}, {{"1"}}), true);
    model.RefreshModel();
    EXPECT_EQ(1, changed.count());
}

TEST(QtModelFromDatapack, TurnsRowsIntoIndexesAndBack)
{
    XDatapack tree = MakeTable({"A", "B"}, {{"1", "x"}, {"2", "y"}});
    XDatapackRow child = tree->GetRow(1)->AddRow();
    child->SetValue("B", "c");
    CQtModelFromDatapack model(*tree);
    CWatchedModel watch(&model);

    // The invalid index stands for the root, so it yields the datapack itself; a row number with a
    // parent index yields a row below that parent.
    EXPECT_EQ(tree, model.GetDatapackRowByIndex(QModelIndex()));
    EXPECT_EQ(child, model.GetDatapackRowByIndex(0, model.index(1, 0)));
    EXPECT_EQ(tree->GetRow(1), model.GetDatapackRowByIndex(1, QModelIndex()));
    EXPECT_EQ(model.index(0, 1, model.index(1, 0)), model.GetIndexFromDatapackRow(child, 1));
    EXPECT_EQ(model.index(1, 0), model.GetParentIndexFromDatapackRow(child));
    EXPECT_FALSE(model.GetParentIndexFromDatapackRow(tree->GetRow(0)).isValid());
    EXPECT_FALSE(model.GetIndexFromDatapackRow(XDatapackRow(), 0).isValid());
    EXPECT_EQ(XString("c"), model.GetDatapackColumnByIndex(model.index(0, 1, model.index(1, 0)))->GetValue());
    try
    {
        // A row number past the end raises an error instead of giving an empty row, and the
        // message names both the number asked for and the two rows there are.
        model.GetDatapackRowByIndex(5, QModelIndex());
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& error)
    {
        EXPECT_EQ(XString("Can't get row [5], only [2] available"), error.GetMessage());
    }

    // An invalid index names no row in the record and the empty modes: no column either.
    XDatapack record = MakeTable({"A"});
    // The value on the datapack itself turns the table without rows into a record, so the model
    // shows one row instead of none.
    record->SetValue("A", "r");
    CQtModelFromDatapack recordModel(*record);
    ASSERT_EQ(1, recordModel.rowCount()); // the record mode
    EXPECT_FALSE(recordModel.GetDatapackColumnByIndex(QModelIndex()));
    EXPECT_EQ(XString("r"), recordModel.GetDatapackColumnByIndex(recordModel.index(0, 0))->GetValue());
    CQtModelFromDatapack empty(*Velkor::NewDatapack());
    ASSERT_EQ(0, empty.columnCount()); // the empty mode
    EXPECT_FALSE(empty.GetDatapackColumnByIndex(QModelIndex()));

    // A model that was never assigned still holds a datapack of its own, so a column can be looked
    // up at once and becomes column 0.
    CQtModelFromDatapack unassigned;
    EXPECT_FALSE(unassigned.GetDatapack().get() == nullptr);
    EXPECT_EQ(0, unassigned.rowCount());
    EXPECT_EQ(0, unassigned.GetOrCreateColumnPosition("A"));
    EXPECT_EQ(1, unassigned.columnCount());
}
} // namespace
