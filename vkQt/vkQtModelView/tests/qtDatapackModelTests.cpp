/*
 * Checks the classic datapack model: how it lays out columns and child rows, which value it gives
 * for each role, what it writes back and how it iterates. The tests read and write through model
 * indexes and compare the outcome with the rows of the datapack; a change made on a row shows at
 * the next read. Column positions depend on whether hidden columns are shown, so tests that
 * address hidden columns switch that setting first.
 */
#include "vkQt/vkQtModelView/qtDatapackModel.h"

#include "classicTestSupport.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtModelView4/tests/modelTestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkClassicTest;
using namespace VkModelTest;

namespace
{
stColumn Boolean(const char* name, DatapackColumnType type = DatapackColumnType::Editable)
{
    return {name, DatapackDataType::Boolean, type, 1, false};
}

TEST(QDatapackModel, ShowsOnlyTheVisibleColumnsUntilToldOtherwise)
{
    XDatapack datapack = MakeTyped(
        {VkClassicTest::Text("A"), VkClassicTest::Text("B", DatapackColumnType::Hidden), VkClassicTest::Text("C")},
        {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}});
    QDatapackModel model(*datapack);
    CWatchedModel watch(&model);

    EXPECT_EQ(2, model.columnCount());
    EXPECT_EQ(2, model.rowCount());
    EXPECT_EQ("c2", model.index(1, 1).data().toString().toStdString());
    EXPECT_EQ("C caption", model.headerData(1, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ("C tip", model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    // A section past the last column gives a valid but empty string, unlike the vertical header
    // and the decoration role, which give an invalid variant.
    const QVariant beyond = model.headerData(5, Qt::Horizontal);
    EXPECT_TRUE(beyond.isValid());
    EXPECT_TRUE(beyond.toString().isEmpty());
    EXPECT_EQ(2, model.TranslateVisibleToAll(1));
    EXPECT_EQ(-1, model.TranslateVisibleToAll(2));
    EXPECT_EQ(-1, model.TranslateVisibleToAll(-1));
    // Column B exists but is hidden, and that has its own result, 0x7FFFFFFE; -1 stands for a
    // column that does not exist. A test for a negative result alone would take the hidden column
    // for a valid position.
    EXPECT_EQ(0x7FFFFFFE, model.TranslateAllToVisible(1));
    EXPECT_EQ(1, model.TranslateAllToVisible(2));
    EXPECT_EQ(-1, model.TranslateAllToVisible(3));

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Switching resets the model, so indexes taken before are void. With hidden columns shown the
    // translations return their argument, and TranslateAllToVisible does so without a range check:
    // 7 stays 7 although there are three columns.
    model.setShowOnlyVisibleColumns(false);
    EXPECT_EQ(1, resets.count());
    EXPECT_EQ(3, model.columnCount());
    EXPECT_EQ("b1", model.index(0, 1).data().toString().toStdString());
    EXPECT_EQ(1, model.TranslateVisibleToAll(1));
    EXPECT_EQ(7, model.TranslateAllToVisible(7));
}

TEST(QDatapackModel, TakesRolesFromTheValueAndTheCellsCustomData)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString iconPath = dir.filePath("icon.png");
    ASSERT_TRUE(SaveBlueImage(iconPath, 5, 3));

    // Columns: text, boolean, checkable text.
    XDatapack datapack =
        MakeTyped({VkClassicTest::Text("T"), Boolean("B"), VkClassicTest::Text("K", DatapackColumnType::Checkable)},
                  {{nullptr, "yes", "k"}, {"x", "no", "k"}, {"y", "", "k"}});
    QDatapackModel model(*datapack);
    CWatchedModel watch(&model);
    XDatapackRow first = datapack->GetRow(0);

    struct stCase
    {
        const char* name;
        int row;
        int column;
        const char* key; // custom data item of the cell, or nullptr
        const char* item;
        int role;
        QVariant expected; // invalid: the role gives no value
    };
    // Custom data set for one case stays in the datapack for the later ones, so a case that
    // expects no value uses a cell that no earlier case has touched for that role. #FF000080 is
    // read as red FF, green 00, blue 00 and alpha 80, where QColor's own parser would take the
    // leading FF as alpha. 65280 is 0x00FF00, pure green.
    const stCase cases[] = {
        {"text without value shows the empty text", 0, 0, nullptr, nullptr, Qt::DisplayRole, QString("")},
        {"text edits its value", 1, 0, nullptr, nullptr, Qt::EditRole, QString("x")},
        {"boolean shows no text", 0, 1, nullptr, nullptr, Qt::DisplayRole, QVariant()},
        {"boolean yes edits as checked", 0, 1, nullptr, nullptr, Qt::EditRole, int(Qt::Checked)},
        {"boolean no is unchecked", 1, 1, nullptr, nullptr, Qt::CheckStateRole, int(Qt::Unchecked)},
        {"boolean empty is unchecked", 2, 1, nullptr, nullptr, Qt::EditRole, int(Qt::Unchecked)},
        {"checkable column reads CheckableStatus", 0, 2, "CheckableStatus", "1", Qt::CheckStateRole, int(Qt::Checked)},
        {"checkable column without status", 1, 2, nullptr, nullptr, Qt::CheckStateRole, int(Qt::Unchecked)},
        {"checkable column shows its value", 0, 2, nullptr, nullptr, Qt::DisplayRole, QString("k")},
        {"ordinary text has no check state", 0, 0, "CheckableStatus", "1", Qt::CheckStateRole, QVariant()},
        {"center", 1, 0, "Align", "center", Qt::TextAlignmentRole, int(Qt::AlignHCenter)},
        {"right", 2, 0, "Align", "right", Qt::TextAlignmentRole, int(Qt::AlignRight)},
        {"Center is no alignment", 1, 1, "Align", "Center", Qt::TextAlignmentRole, QVariant()},
        {"no font items", 1, 0, nullptr, nullptr, Qt::FontRole, QVariant()},
        {"background drops the alpha", 1, 0, "BackgroundColor", "#FF000080", Qt::BackgroundRole, QColor(255, 0, 0)},
        {"decimal background", 2, 0, "BackgroundColor", "65280", Qt::BackgroundRole, QColor(0, 255, 0)},
        {"empty background", 0, 1, "BackgroundColor", "", Qt::BackgroundRole, QVariant()},
        {"no icon", 1, 1, nullptr, nullptr, Qt::DecorationRole, QVariant()},
        {"tooltip role is not served", 1, 0, nullptr, nullptr, Qt::ToolTipRole, QVariant()},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.key)
            datapack->GetRow(c.row)->SetCustomData(static_cast<size_t>(c.column), c.key, c.item);
        const QVariant value = model.index(c.row, c.column).data(c.role);
        ASSERT_EQ(c.expected.isValid(), value.isValid()) << value.toString().toStdString();
        if (c.expected.isValid())
        {
            EXPECT_EQ(c.expected, value);
            // QVariant may convert when it compares, so the stored type is checked separately.
            EXPECT_EQ(c.expected.userType(), value.userType());
        }
    }

    // One font item is enough for the role to give a font. The texts count as booleans: 1 switches
    // bold on and 0 switches it off again, while yes switches italic on.
    first->SetCustomData(static_cast<size_t>(0), "FontBold", "1");
    const QFont bold = model.index(0, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(QFont::Bold, bold.weight());
    EXPECT_FALSE(bold.italic());
    first->SetCustomData(static_cast<size_t>(0), "FontBold", "0");
    first->SetCustomData(static_cast<size_t>(0), "FontItalic", "yes");
    const QFont italic = model.index(0, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(QFont::Normal, italic.weight());
    EXPECT_TRUE(italic.italic());

    // The icon path is loaded once and cached, a path that does not load as an empty pixmap.
    first->SetCustomData(static_cast<size_t>(1), "IconImage", XString::FromQString(iconPath));
    const QPixmap icon = model.index(0, 1).data(Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(QSize(5, 3), icon.size());
    EXPECT_EQ(QColor(Qt::blue), icon.toImage().pixelColor(2, 1));
    // With the file gone, the pixmap has to come from what the model has kept. A new path in
    // IconImage is looked up on its own, and a failed load gives a valid variant that holds a null
    // pixmap.
    ASSERT_TRUE(QFile::remove(iconPath));
    EXPECT_EQ(QSize(5, 3), model.index(0, 1).data(Qt::DecorationRole).value<QPixmap>().size());
    first->SetCustomData(static_cast<size_t>(1), "IconImage", XString::FromQString(dir.filePath("missing.png")));
    const QVariant missing = model.index(0, 1).data(Qt::DecorationRole);
    EXPECT_TRUE(missing.isValid());
    EXPECT_TRUE(missing.value<QPixmap>().isNull());
}

TEST(QDatapackModel, FlagsFollowDataAndColumnType)
{
    const DatapackColumnType types[] = {DatapackColumnType::Editable, DatapackColumnType::ReadOnly,
                                        DatapackColumnType::Hidden, DatapackColumnType::Checkable};
    // These are Qt::ItemFlags: 0x01 selectable, 0x02 editable, 0x10 user checkable, 0x20 enabled.
    // An editable boolean column gives 0x31, a check box without a text editor, and a read-only
    // one 0x11, which is not enabled either; a read-only text column stays enabled (0x21). The
    // type Checkable gives 0x31 for both data types.
    const int booleanFlags[] = {0x31, 0x11, 0x33, 0x31};
    const int textFlags[] = {0x23, 0x21, 0x23, 0x31};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        XDatapack datapack = MakeTyped({Boolean("B", types[i]), VkClassicTest::Text("T", types[i])}, {{"1", "t"}});
        QDatapackModel model(*datapack);
        // Without this the Hidden case would have no columns and its indexes would be invalid.
        model.setShowOnlyVisibleColumns(false);
        CWatchedModel watch(&model);
        EXPECT_EQ(booleanFlags[i], int(model.flags(model.index(0, 0))));
        EXPECT_EQ(textFlags[i], int(model.flags(model.index(0, 1))));
        EXPECT_EQ(0, int(model.flags(QModelIndex())));
    }
}

TEST(QDatapackModel, WritesValuesAndCheckStatesBack)
{
    XDatapack datapack =
        MakeTyped({VkClassicTest::Text("T"), Boolean("B"), VkClassicTest::Text("K", DatapackColumnType::Checkable)},
                  {{"t", "0", "k"}});
    QDatapackModel model(*datapack);
    CWatchedModel watch(&model);
    XDatapackRow row = datapack->GetRow(0);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // The check state of a Checkable column is kept in the cell's custom data under
    // CheckableStatus, so its own value k survives the tick.
    EXPECT_TRUE(model.setData(model.index(0, 2), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(XString("1"), row->GetCustomData(static_cast<size_t>(2), "CheckableStatus"));
    EXPECT_EQ(XString("k"), row->GetValue("K"));
    EXPECT_EQ(int(Qt::Checked), model.index(0, 2).data(Qt::CheckStateRole).toInt());

    // A boolean column stores the state in the value itself, and the text depends on what is
    // passed in: Qt::Checked, the integer 2, becomes 1, while a bool false becomes the word false.
    EXPECT_TRUE(model.setData(model.index(0, 1), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(XString("1"), row->GetValue("B"));
    EXPECT_TRUE(model.setData(model.index(0, 1), false, Qt::EditRole));
    EXPECT_EQ(XString("false"), row->GetValue("B"));

    // An empty string clears the cell: the value reads as null afterwards.
    EXPECT_TRUE(model.setData(model.index(0, 0), QString(), Qt::EditRole));
    EXPECT_TRUE(row->GetValue("T").IsNull());
    // One signal for each of the four successful writes. The empty role list tells views that any
    // role may have changed.
    ASSERT_EQ(4, changes.count());
    EXPECT_EQ(model.index(0, 0), changes.last().at(0).toModelIndex());
    EXPECT_TRUE(changes.last().at(2).value<QVector<int>>().isEmpty());

    // The display role and an invalid index are refused, with neither a write nor a signal.
    EXPECT_FALSE(model.setData(model.index(0, 0), QString("d"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(QModelIndex(), QString("d"), Qt::EditRole));
    EXPECT_TRUE(row->GetValue("T").IsNull());
    EXPECT_EQ(4, changes.count());
}

// Rows A (children A1, A2 and A2's child A2a) and B.
XDatapack MakeTree()
{
    XDatapack datapack = MakeTyped({VkClassicTest::Text("id")}, {{"A"}, {"B"}});
    XDatapackRow a = datapack->GetRow(0);
    a->AddRow()->SetValue("id", "A1");
    XDatapackRow a2 = a->AddRow();
    a2->SetValue("id", "A2");
    a2->AddRow()->SetValue("id", "A2a");
    return datapack;
}

TEST(QDatapackModel, ShowsChildRowsAsATreeAndIteratesDepthFirst)
{
    XDatapack datapack = MakeTree();
    QDatapackModel model(*datapack);
    CWatchedModel watch(&model);

    const QModelIndex a = model.index(0, 0);
    EXPECT_FALSE(a.parent().isValid());
    EXPECT_EQ(2, model.rowCount(a));
    const QModelIndex a2a = model.index(0, 0, model.index(1, 0, a));
    EXPECT_EQ("A2a", a2a.data().toString().toStdString());
    EXPECT_EQ(model.index(1, 0, a), a2a.parent());
    EXPECT_EQ(datapack->GetRow(0)->GetRow(1).get(), model.GetDatapackRowByIndex(a2a.parent(), false));
    EXPECT_EQ(datapack.get(), model.GetDatapackRowByIndex(QModelIndex(), true));
    EXPECT_EQ(nullptr, model.GetDatapackRowByIndex(QModelIndex(), false));
    EXPECT_EQ(datapack->GetRow(1).get(), model.GetDatapackRowByIndex(1, QModelIndex(), false));

    std::vector<std::string> visited;
    auto iterator = model.getRowIterator(true);
    // GetNextRowIndex() steps forward, and the two Current getters then describe the row just
    // returned. internalPointer() holds that row's bare address, so an index must not be used
    // after its row is gone. The walk visits a parent before its children; with false the iterator
    // stays on the top level and gives A and B.
    while (iterator->HasNextRow())
    {
        const QModelIndex index = iterator->GetNextRowIndex();
        EXPECT_EQ(iterator->GetCurrentIteratorRow().get(), index.internalPointer());
        EXPECT_EQ(index, iterator->GetCurrentIteratorIndex());
        visited.push_back(index.data().toString().toStdString());
    }
    EXPECT_EQ((std::vector<std::string>{"A", "A1", "A2", "A2a", "B"}), visited);
    auto flat = model.getRowIterator(false);
    EXPECT_EQ(XString("A"), flat->GetNextRow()->GetValue("id"));
    EXPECT_EQ(XString("B"), flat->GetNextRow()->GetValue("id"));
    EXPECT_FALSE(flat->HasNextRow());
}

// The model climbs from row A to the datapack above it, so the tree shows A and B instead of A's
// children. Row 1 is therefore B when reached through index(), but A2 when asked for by number
// under the invalid parent.
TEST(QDatapackModel, ModelOverAChildRowShowsTheTopmostAncestor)
{
    XDatapack datapack = MakeTree();
    XDatapackRow a = datapack->GetRow(0);
    QDatapackModel model(a.get(), false);
    CWatchedModel watch(&model);
    // The row has no structure settings of its own, so none of its columns is visible.
    EXPECT_EQ(0, model.columnCount());
    model.setShowOnlyVisibleColumns(false);

    EXPECT_EQ(2, model.rowCount());
    EXPECT_EQ("B", model.index(1, 0).data().toString().toStdString());
    EXPECT_EQ(datapack.get(), model.GetDatapackRowByIndex(QModelIndex(), true));
    // By number under the invalid parent the getter reads the model's own datapack.
    EXPECT_EQ(a->GetRow(1).get(), model.GetDatapackRowByIndex(1, QModelIndex(), false));
}

TEST(QDatapackModel, FailsWithoutADatapackAndPassesCurrentRowChangesOn)
{
    // Construction without a datapack succeeds; a call that needs one raises.
    QDatapackModel empty;
    try
    {
        empty.rowCount();
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& error)
    {
        EXPECT_EQ(XString("Can't get reference to NULL datapack."), error.GetMessage());
    }

    XDatapack owned = MakeTree();
    QDatapackModel* model = new QDatapackModel(new Velkor::CDatapack(), true);
    delete model; // an owned datapack goes with the model (checked by the sanitizer builds)

    QDatapackModel tree(*owned);
    QSignalSpy current(&tree, &QDatapackModel::onCurrentRowChanged);
    // The signal carries the new and the previous current index; nothing was current before, so
    // the second one is invalid.
    tree.GetSelectionModel()->setCurrentIndex(tree.index(1, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(1, current.count());
    EXPECT_EQ(tree.index(1, 0), current.at(0).at(0).toModelIndex());
    EXPECT_FALSE(current.at(0).at(1).toModelIndex().isValid());
    // The signals already arrive without this call, and it connects them once more, so the next
    // change is signalled twice: 1 + 2 = 3.
    tree.InitSelectionSignals();
    tree.GetSelectionModel()->setCurrentIndex(tree.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(3, current.count());
}
} // namespace
