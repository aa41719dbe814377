/*
 * Checks two partners of the datapack model: a proxy that shows chosen source columns in a chosen
 * order, and settings that divide a header's width among its sections. The proxy tests fill a
 * source, add visible columns by their source position and compare cells, index mappings and
 * signals on both sides; an empty list means that all columns show unchanged. The settings tests
 * work on a real, shown table view of known width, so that the section sizes can be worked out by
 * hand. Settings stay tied to the header they were applied to, which makes the order of
 * destruction part of what is tested.
 */
#include "vkQt/vkQtModelView4/datapackModel.h"
#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyReorderColumn.h"
#include "vkQt/vkQtModelView4/proxies/qtModelVisibleColumnsSettings.h"

#include "modelTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace Velkor::QtExt;
using Velkor::XDatapack;
using VkModelTest::CWatchedModel;
using VkModelTest::Headers;
using VkModelTest::MakeTable;

namespace
{
// The largest size_t value, which the proxy answers for a column that has no position on the other
// side. The int versions of the mapping answer -1 instead.
const size_t c_none = static_cast<size_t>(-1);

// A six-column table "c0".."c5" with cells "r<row>c<column>".
std::unique_ptr<QStandardItemModel> MakeSource(int rows = 3)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 6);
    for (int c = 0; c < 6; ++c)
        model->setHorizontalHeaderItem(c, new QStandardItem(QString("c%1").arg(c)));
    // The model takes ownership of each item handed to setItem, so nothing here deletes them.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 6; ++c)
            model->setItem(r, c, new QStandardItem(QString("r%1c%2").arg(r).arg(c)));
    return model;
}

std::string Cell(const QAbstractItemModel& model, int row, int column, const QModelIndex& parent = QModelIndex())
{
    return model.index(row, column, parent).data().toString().toStdString();
}

// Reads the top rows from top to bottom, so the result shows the row order after a sort.
std::vector<std::string> Column(const QAbstractItemModel& model, int column)
{
    std::vector<std::string> texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.push_back(Cell(model, r, column));
    return texts;
}
} // namespace

TEST(ReorderColumnProxy, WithoutVisibleColumnsItIsAnIdentityProxy)
{
    auto source = MakeSource();
    CQtModelProxyReorderColumn proxy;
    proxy.setSourceModel(source.get());
    CWatchedModel watch(&proxy);
    // Qt's own identity proxy over the same source serves as the reference for the sibling check
    // below.
    QIdentityProxyModel identity;
    identity.setSourceModel(source.get());

    EXPECT_EQ(proxy.columnCount(), 6);
    EXPECT_EQ(Headers(proxy), Headers(*source));
    EXPECT_EQ(Cell(proxy, 2, 4), "r2c4");
    // Without a list the positions pass through unchecked: 9 comes back as 9 although the source
    // has six columns. index and sibling do check the range, so column 6 is invalid there.
    EXPECT_EQ(proxy.GetColumnSourceToProxyPosition(9), 9u);
    EXPECT_EQ(proxy.GetColumnProxyToSourcePosition(9), 9u);
    EXPECT_EQ(proxy.mapFromSourceRowOnly(source->index(1, 3)), proxy.index(1, 0));
    EXPECT_EQ(proxy.sibling(0, 5, proxy.index(2, 1)), proxy.index(0, 5));
    EXPECT_FALSE(proxy.sibling(0, 6, proxy.index(2, 1)).isValid());
    EXPECT_EQ(identity.sibling(0, 5, identity.index(2, 1)).data(), proxy.sibling(0, 5, proxy.index(2, 1)).data());

    // The other cells of a column already ascend with the row number. These texts stand as b, c,
    // a, so the sort has to move rows to pass.
    source->item(0, 2)->setText("b");
    source->item(1, 2)->setText("c");
    source->item(2, 2)->setText("a");
    proxy.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(Column(proxy, 2), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ReorderColumnProxy, VisibleColumnsChooseAndOrderTheColumns)
{
    auto source = MakeSource();
    CQtModelProxyReorderColumn proxy;
    proxy.setSourceModel(source.get());
    CWatchedModel watch(&proxy);
    int layouts = 0;
    int aboutToChange = 0;
    QObject::connect(&proxy, &QAbstractItemModel::layoutChanged, [&layouts] { ++layouts; });
    QObject::connect(&proxy, &QAbstractItemModel::layoutAboutToBeChanged, [&aboutToChange] { ++aboutToChange; });

    // Each added column takes effect at once and sends one layoutChanged, so three additions give
    // three signals.
    for (size_t column : {3, 0, 5})
        proxy.AddVisibleColumn(column, false);
    EXPECT_EQ(layouts, 3);
    EXPECT_EQ(aboutToChange, 0);

    EXPECT_EQ(proxy.columnCount(), 3);
    EXPECT_EQ(Headers(proxy), (std::vector<std::string>{"c3", "c0", "c5"}));
    EXPECT_EQ(Cell(proxy, 1, 0), "r1c3");
    EXPECT_EQ(Cell(proxy, 1, 1), "r1c0");
    EXPECT_EQ(Cell(proxy, 1, 2), "r1c5");

    struct stCase
    {
        size_t sourceColumn;
        size_t proxyColumn;
    };
    // With the list 3, 0, 5 the source column 3 is at proxy column 0, 0 at 1 and 5 at 2. Columns 1
    // and 4 exist but are hidden, and 7 does not exist; all three have no position.
    for (const stCase& c : {stCase{3, 0}, {0, 1}, {5, 2}, {1, c_none}, {4, c_none}, {7, c_none}})
        EXPECT_EQ(proxy.GetColumnSourceToProxyPosition(c.sourceColumn), c.proxyColumn) << c.sourceColumn;
    EXPECT_EQ(proxy.GetColumnProxyToSourcePosition(1), 0u);
    EXPECT_EQ(proxy.GetColumnProxyToSourcePosition(3), c_none);
    // Negative input gives -1 whatever its value, and so does the hidden source column 1.
    EXPECT_EQ(proxy.mapColumnToSource(-1), -1);
    EXPECT_EQ(proxy.mapColumnToSource(2), 5);
    EXPECT_EQ(proxy.mapColumnFromSource(-2), -1);
    EXPECT_EQ(proxy.mapColumnFromSource(1), -1);
    EXPECT_EQ(proxy.mapColumnFromSource(0), 1);

    // Every source cell of a row maps into that row, hidden ones to column 0.
    EXPECT_EQ(proxy.mapFromSource(source->index(2, 5)), proxy.index(2, 2));
    // A hidden cell still leads to its row instead of to an invalid index, so the row can be found
    // from any of its source cells.
    EXPECT_EQ(proxy.mapFromSource(source->index(2, 1)), proxy.index(2, 0));
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(proxy.mapFromSourceRowOnly(source->index(1, c)), proxy.index(1, 0)) << c;
    EXPECT_EQ(proxy.mapToSource(proxy.index(2, 1)), source->index(2, 0));
    EXPECT_FALSE(proxy.index(0, 3).isValid());
    EXPECT_FALSE(proxy.index(-1, 0).isValid());
    EXPECT_EQ(proxy.sibling(0, 2, proxy.index(1, 0)), proxy.index(0, 2));
    EXPECT_FALSE(proxy.sibling(0, 3, proxy.index(1, 0)).isValid());
    EXPECT_FALSE(proxy.headerData(3, Qt::Horizontal).isValid());

    // A column added twice shows twice; the later position is the one it maps to.
    proxy.AddVisibleColumn(0, false);
    EXPECT_EQ(Headers(proxy), (std::vector<std::string>{"c3", "c0", "c5", "c0"}));
    EXPECT_EQ(proxy.GetColumnSourceToProxyPosition(0), 3u);
    EXPECT_EQ(Cell(proxy, 0, 3), "r0c0");

    proxy.ClearVisibleColumns();
    // An empty list does not mean no columns: the proxy is back to showing all six in source
    // order.
    EXPECT_EQ(proxy.columnCount(), 6);
    EXPECT_EQ(Headers(proxy), Headers(*source));
    // The first visible column is forgotten with the list.
    proxy.AddVisibleColumn(4, false);
    // Source column 2 is hidden, so its cell falls to proxy column 0, which now shows source
    // column 4. A remembered column 3 from the old list would no longer have a place here.
    EXPECT_EQ(proxy.mapFromSourceRowOnly(source->index(0, 2)), proxy.index(0, 0));
    EXPECT_EQ(Cell(proxy, 0, 0), "r0c4");
}

TEST(ReorderColumnProxy, SortMapsTheColumnOrDoesNothing)
{
    auto source = MakeSource();
    // The texts make a wrongly mapped sort visible in source column 0. Sorting by it gives a, b,
    // c; sorting by the hidden column 4 would give c, a, b, and by an untouched column b, c, a.
    const char* const firstColumn[] = {"b", "c", "a"};
    const char* const fourthColumn[] = {"z", "x", "y"};
    for (int r = 0; r < 3; ++r)
    {
        source->item(r, 0)->setText(firstColumn[r]);
        source->item(r, 4)->setText(fourthColumn[r]);
    }
    CQtModelProxyReorderColumn proxy;
    proxy.setSourceModel(source.get());
    CWatchedModel watch(&proxy);
    for (size_t column : {3, 0, 5})
        proxy.AddVisibleColumn(column, false);

    // Proxy column 1 shows source column 0. Passed on unmapped, the 1 would sort by source column
    // 1, which is in order already, and leave b, c, a.
    proxy.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(Column(proxy, 1), (std::vector<std::string>{"a", "b", "c"}));
    // Only proxy columns 0 to 2 exist. If the 3 reached the source, its column 3 would bring the
    // rows back to b, c, a; both calls must leave the order alone.
    proxy.sort(3, Qt::AscendingOrder);
    proxy.sort(-1, Qt::DescendingOrder);
    EXPECT_EQ(Column(proxy, 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ReorderColumnProxy, SourceColumnInsertionsAreNotPassedOn)
{
    XDatapack datapack = MakeTable({"A", "B"}, {{"1", "2"}, {"3", "4"}});
    CQtModelFromDatapack model(datapack);
    CQtModelProxyReorderColumn proxy;
    proxy.setSourceModel(&model);
    CWatchedModel watch(&proxy);
    proxy.AddVisibleColumn(1, false);
    proxy.AddVisibleColumn(0, false);
    // Created after the two visible columns were added, so the spies see only what the source's
    // new column causes.
    QSignalSpy aboutToInsert(&proxy, &QAbstractItemModel::columnsAboutToBeInserted);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::columnsInserted);

    // The list fixes the proxy at two columns. Announcing the source's insertion would promise the
    // views a third one that columnCount does not report.
    EXPECT_EQ(model.GetOrCreateColumnPosition("C"), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(aboutToInsert.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(proxy.columnCount(), 2);
    // The new column shows only once it is added by its source position, 2.
    proxy.AddVisibleColumn(2, false);
    EXPECT_EQ(Headers(proxy), (std::vector<std::string>{"B", "A", "C"}));
}

// A change of a source row reaches the views as one range over the proxy row, whatever the
// order of the shown columns, and rows inserted below a tree row hang below its proxy column 0.
TEST(ReorderColumnProxy, RowChangesAndTreeRowsFollowTheShownOrder)
{
    QStandardItemModel source(0, 3);
    for (int r = 0; r < 2; ++r)
    {
        QList<QStandardItem*> row;
        for (int c = 0; c < 3; ++c)
            row << new QStandardItem(QString("r%1c%2").arg(r).arg(c));
        source.appendRow(row);
    }
    CQtModelProxyReorderColumn proxy;
    proxy.setSourceModel(&source);
    CWatchedModel watch(&proxy);
    // Source column 2 comes first and 0 second, the reverse of the source order; column 1 stays
    // hidden.
    proxy.AddVisibleColumn(2, false);
    proxy.AddVisibleColumn(0, false);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);

    // The ends of the changed range map to proxy columns 1 and 0. Used as they are, they would
    // give a range whose left end lies right of its right end, so the proxy has to send the full
    // shown range, 0 to 1.
    emit source.dataChanged(source.index(1, 0), source.index(1, 2));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), proxy.index(1, 0));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), proxy.index(1, 1));

    QList<QStandardItem*> child;
    for (int c = 0; c < 3; ++c)
        child << new QStandardItem(QString("child%1").arg(c));
    // The child row hangs on the item in source column 0, which is shown in proxy column 1. Views
    // look for children below column 0, so the proxy has to report them there and none below
    // column 1.
    source.item(1, 0)->appendRow(child);
    ASSERT_EQ(inserted.count(), 1);
    const QModelIndex parent = proxy.index(1, 0);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), parent);
    EXPECT_EQ(proxy.rowCount(parent), 1);
    EXPECT_EQ(proxy.rowCount(proxy.index(1, 1)), 0);
    // Child cells follow the same list as the top rows: proxy column 0 reads source column 2.
    EXPECT_EQ(Cell(proxy, 0, 0, parent), "child2");
    EXPECT_EQ(Cell(proxy, 0, 1, parent), "child0");
    EXPECT_EQ(proxy.parent(proxy.index(0, 1, parent)), parent);

    source.item(1, 0)->removeRow(0);
    EXPECT_EQ(proxy.rowCount(parent), 0);
}

namespace
{
// A table view whose horizontal header is exactly the given width.
struct stSizedView
{
    explicit stSizedView(int width, int columns = 3) : model(2, columns)
    {
        view.setModel(&model);
        // A frame, the row header and a vertical scroll bar would each take width from the
        // horizontal header. Without them it is as wide as the view, which the sums in the tests
        // rely on.
        view.setFrameShape(QFrame::NoFrame);
        view.verticalHeader()->hide();
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(width, 200);
        view.show();
        // The header gets its final geometry only with the shown window, so its width is checked
        // after the wait.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_EQ(Header()->width(), width);
    }
    QHeaderView* Header() { return view.horizontalHeader(); }
    std::vector<int> Sizes()
    {
        std::vector<int> sizes;
        for (int i = 0; i < Header()->count(); ++i)
            sizes.push_back(Header()->sectionSize(i));
        return sizes;
    }
    // Returns the modes as int, so that they can be compared as a whole with a list of ints.
    std::vector<int> Modes()
    {
        std::vector<int> modes;
        for (int i = 0; i < Header()->count(); ++i)
            modes.push_back(Header()->sectionResizeMode(i));
        return modes;
    }

    // Declared before the view, so the model is built first and destroyed after the view that uses
    // it.
    QStandardItemModel model;
    QTableView view;
};
} // namespace

TEST(VisibleColumnsSettings, SharesOfTheFreeWidthAndFixedWidths)
{
    const int interactive = QHeaderView::Interactive;
    struct stCase
    {
        bool narrower;
        std::vector<int> sizes;
    };
    // 36 of the width is kept free and the fixed column takes 100, so two equal shares of 536 get
    // (536 - 36 - 100) / 2 = 200 each. The narrower setup leaves another 20 free, hence 190.
    for (const stCase& c : {stCase{false, {200, 200, 100}}, stCase{true, {190, 190, 100}}})
    {
        stSizedView view(536);
        CQtModelVisibleColumnsSettings settings;
        // A positive size is a share of the free width, a negative one a fixed width, here 100.
        // Sizes apply to the sections in the order they are added; the repeated column 0 does not
        // matter here.
        for (int size : {1, 1, -100})
            settings.AddVisibleColumn(0, size);
        settings.SetupViewColumnSizes(view.Header(), c.narrower);
        EXPECT_EQ(view.Sizes(), c.sizes) << c.narrower;
        EXPECT_EQ(view.Modes(), (std::vector<int>{interactive, interactive, interactive}));

        // Remembered on the header: a wider header gets the shares again (never narrower).
        view.view.resize(636, 200);
        // The header follows the view's new size through events, so they are handled before the
        // refresh reads its width. Then (636 - 36 - 100) / 2 = 250 in both cases, without the
        // extra 20.
        QCoreApplication::processEvents();
        ASSERT_EQ(view.Header()->width(), 636);
        EXPECT_TRUE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(view.Header()));
        EXPECT_EQ(view.Sizes(), (std::vector<int>{250, 250, 100}));
    }
}

TEST(VisibleColumnsSettings, StretchMoreSizesThanSectionsAndNoSizes)
{
    stSizedView view(536);
    const std::vector<int> before = view.Sizes();
    // A header that no settings were applied to has nothing to refresh and answers false.
    EXPECT_FALSE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(view.Header()));

    CQtModelVisibleColumnsSettings settings;
    // Settings without sizes leave the sections as they are, but the header remembers them in a
    // property, so a refresh now answers true.
    settings.SetupViewColumnSizes(view.Header(), false);
    EXPECT_EQ(view.Sizes(), before);
    EXPECT_TRUE(view.Header()->property("CQtModelVisibleColumnsSettings").isValid());
    EXPECT_TRUE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(view.Header()));

    // Sizes past the header's sections are left alone; a 0 stretches.
    for (int size : {-50, 0, 2, 1})
        settings.AddVisibleColumn(0, size);
    settings.SetupViewColumnSizes(view.Header(), false);
    EXPECT_EQ(view.Header()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(view.Header()->sectionSize(0), 50);
    // Factor (536 - 36 - 50) / 3 = 150.
    EXPECT_EQ(view.Header()->sectionSize(2), 300);

    // Clearing drops the old sizes, so the single share takes the whole free width, 536 - 36 =
    // 500, and its section can be dragged again.
    settings.ClearVisibleColumns();
    settings.AddVisibleColumn(0, 1);
    settings.SetupViewColumnSizes(view.Header(), false);
    EXPECT_EQ(view.Header()->sectionSize(0), 500);
    EXPECT_EQ(view.Header()->sectionResizeMode(0), QHeaderView::Interactive);
}

// A header forgets settings that are destroyed before it (a datapack model's among them), so a
// later refresh reads nothing freed; a header destroyed first is passed over.
TEST(VisibleColumnsSettings, AHeaderForgetsSettingsDestroyedBeforeIt)
{
    // Outlives the settings made in the block below, which is the order that would leave the
    // header with a dangling reference if it did not forget them.
    stSizedView first(536);
    {
        auto settings = std::make_unique<CQtModelVisibleColumnsSettings>();
        settings->AddVisibleColumn(0, 1);
        settings->SetupViewColumnSizes(first.Header(), false);
        {
            // The opposite order: this header is destroyed while the settings applied to it live
            // on, and they must cope with that when they are applied again and when they are
            // destroyed.
            stSizedView gone(300);
            settings->SetupViewColumnSizes(gone.Header(), false);
        }
        // Applied twice to one header: remembered once.
        settings->SetupViewColumnSizes(first.Header(), false);
        EXPECT_TRUE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(first.Header()));
    }
    // The property itself must be gone, not just ignored, since a refresh finds the settings
    // through the header.
    EXPECT_FALSE(first.Header()->property("CQtModelVisibleColumnsSettings").isValid());
    EXPECT_FALSE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(first.Header()));

    // A header that took other settings since keeps those.
    CQtModelVisibleColumnsSettings kept;
    {
        CQtModelVisibleColumnsSettings earlier;
        earlier.SetupViewColumnSizes(first.Header(), false);
        // Replaces the earlier settings on the same header. When those are destroyed at the end of
        // the block, they may clear only a header that still refers to them.
        kept.SetupViewColumnSizes(first.Header(), false);
    }
    EXPECT_TRUE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(first.Header()));

    stSizedView view(536);
    {
        // The builder owns the settings applied here, so its destruction at the end of the block
        // has to release the header in the same way as settings destroyed directly.
        Velkor::QtExt::CDatapackModel builder(VkModelTest::MakeTable({"A", "B"}, {{"1", "2"}}));
        builder.AddVisibleColumn("A", 1);
        builder.GetVisibleColumnsSettings().SetupViewColumnSizes(view.Header(), false);
    }
    EXPECT_FALSE(CQtModelVisibleColumnsSettings::RefreshColumnSizes(view.Header()));
}
