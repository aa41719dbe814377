/*
 * Checks the helpers that size table columns from a datapack's structure settings, store a tree's
 * expanded rows as a comma-separated list of ids, and find the classic models behind a view. Each
 * test builds a small datapack, puts a model or a provider over it and passes a view to the static
 * helpers. Both routes are covered: a view set on the datapack model itself and one set on the
 * provider's sort-and-filter proxy. Models are declared before the views that use them and so
 * outlive them.
 */
#include "vkQt/vkQtModelView/qtAbstractViewHelper.h"

#include "classicTestSupport.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkQt/vkQtModelView/qtDatapackModel.h"
#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"
#include "vkQt/vkQtModelView/qtDatapackSortFilterProxyModel.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkClassicTest;

namespace
{
// A positive ratio is a share of the free width, a negative one a fixed width in pixels (-50 gives
// 50), and zero stretches the section.
stColumn Sized(const char* name, long ratio, bool stretch = false,
               DatapackColumnType type = DatapackColumnType::Editable)
{
    return {name, DatapackDataType::String, type, ratio, stretch};
}

// A shown table whose horizontal header is exactly width pixels wide.
class CSizedTable
{
public:
    // The frame, the vertical header and the scroll bars would each take pixels from the
    // horizontal header, so they are switched off before the view is resized. The model is not
    // owned and must outlive the table.
    CSizedTable(QAbstractItemModel* model, int width)
    {
        m_view.setModel(model);
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.verticalHeader()->hide();
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.resize(width, 120);
        m_view.show();
        m_exposed = QTest::qWaitForWindowExposed(&m_view);
    }
    QHeaderView* Header() { return m_view.horizontalHeader(); }
    std::vector<int> Sizes()
    {
        std::vector<int> sizes;
        for (int s = 0; s < Header()->count(); ++s)
            sizes.push_back(Header()->sectionSize(s));
        return sizes;
    }

    QTableView m_view;
    bool m_exposed = false;
};

TEST(QTableViewHelper, SharesTheFreeWidthByRatiosAfterTheFixedWidths)
{
    // The hidden and the checkable column count nowhere.
    XDatapack datapack = MakeTyped({Sized("A", 1), Sized("H", 5, false, DatapackColumnType::Hidden), Sized("B", 2),
                                    Sized("C", -50, false, DatapackColumnType::ReadOnly),
                                    Sized("K", 7, false, DatapackColumnType::Checkable)},
                                   {{"a", "h", "b", "c", "k"}});
    QDatapackModel model(*datapack);
    CSizedTable table(&model, 436);
    ASSERT_TRUE(table.m_exposed);
    ASSERT_EQ(436, table.Header()->width());
    // Read before the helper runs, since K has to keep this width in both passes although its
    // ratio is 7.
    const int checkable = table.Header()->sectionSize(3);

    int fixed = 0;
    EXPECT_EQ(3, QTableViewHelper::GetDatapackTotalSizeRatio(*datapack, fixed));
    EXPECT_EQ(-50, fixed);

    // A and B share the free width 1 to 2. With false, 116 and 233 fit a free width of 350 (350 /
    // 3 = 116.7 and 700 / 3 = 233.3, cut to whole pixels); with true, 110 and 220 fit 330. C has
    // its 50 pixels in both.
    QTableViewHelper::SetProportionalColumnSizeFromModel(&table.m_view, table.Header(), false);
    EXPECT_EQ((std::vector<int>{116, 233, 50, checkable}), table.Sizes());
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(QHeaderView::Interactive, table.Header()->sectionResizeMode(s));
    QTableViewHelper::SetProportionalColumnSizeFromModel(&table.m_view, table.Header(), true);
    EXPECT_EQ((std::vector<int>{110, 220, 50, checkable}), table.Sizes());

    // Through the provider's proxy as well; a view without a classic model is left alone.
    CDatapackProviderModel provider(*datapack);
    CSizedTable proxied(&provider.GetModel(), 436);
    QTableViewHelper::SetProportionalColumnSizeFromModel(&proxied.m_view, proxied.Header(), false);
    EXPECT_EQ(116, proxied.Header()->sectionSize(0));
    QStandardItemModel other(1, 3);
    CSizedTable plain(&other, 436);
    const std::vector<int> before = plain.Sizes();
    QTableViewHelper::SetProportionalColumnSizeFromModel(&plain.m_view, plain.Header(), false);
    EXPECT_EQ(before, plain.Sizes());
}

// A stretches because its ratio is 0, B because of its flag, although it also names a fixed width
// of 40. C has neither and gets its 60 pixels, so a fixed width is applied even when no column has
// a share.
TEST(QTableViewHelper, StretchFlagsAndRatioZeroStretchTheirSections)
{
    XDatapack datapack = MakeTyped({Sized("A", 0), Sized("B", -40, true), Sized("C", -60)}, {{"a", "b", "c"}});
    QDatapackModel model(*datapack);
    CSizedTable table(&model, 436);
    ASSERT_TRUE(table.m_exposed);
    // No positive ratio: the factor divides by zero and sizes no section.
    QTableViewHelper::SetProportionalColumnSizeFromModel(&table.m_view, table.Header(), false);
    EXPECT_EQ(QHeaderView::Stretch, table.Header()->sectionResizeMode(0));
    EXPECT_EQ(QHeaderView::Stretch, table.Header()->sectionResizeMode(1));
    EXPECT_EQ(QHeaderView::Interactive, table.Header()->sectionResizeMode(2));
    EXPECT_EQ(60, table.Header()->sectionSize(2));
}

// Rows 7 (child 71, grandchild 711), 12 (child 121) and 3.
XDatapack MakeIdTree()
{
    XDatapack datapack = MakeTyped({VkClassicTest::Text("id"), VkClassicTest::Text("name")},
                                   {{"7", "seven"}, {"12", "twelve"}, {"3", "three"}});
    XDatapackRow child = datapack->GetRow(0)->AddRow();
    child->SetValue("id", "71");
    child->AddRow()->SetValue("id", "711");
    datapack->GetRow(1)->AddRow()->SetValue("id", "121");
    return datapack;
}

// Walks the model depth first, parents before children, and enters collapsed rows too, so an
// expanded row below a collapsed parent is found: the state 71 gives just 71 while row 7 stays
// closed. The caller supplies idOf because a proxy's index has to be resolved through the
// provider.
std::vector<std::string> ExpandedIds(QTreeView& view, const std::function<XString(const QModelIndex&)>& idOf)
{
    std::vector<std::string> ids;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < view.model()->rowCount(parent); ++r)
        {
            const QModelIndex index = view.model()->index(r, 0, parent);
            if (view.isExpanded(index))
                ids.push_back(idOf(index).GetString());
            walk(index);
        }
    };
    walk(QModelIndex());
    return ids;
}

TEST(QTreeViewHelper, SavesAndLoadsTheExpandedRowsOfAClassicModel)
{
    XDatapack datapack = MakeIdTree();
    QDatapackModel model(*datapack);
    const auto idOf = [&model](const QModelIndex& index) {
        return model.GetDatapackRowByIndex(index, false)->GetValue("id");
    };
    QTreeView view;
    view.setModel(&model);
    EXPECT_EQ(XString(""), QTreeViewHelper::SaveExpandStateToString(&view, "id"));
    // Row 1 is expanded before row 0 and the saved string starts with 12, so the ids do not follow
    // tree order.
    view.expand(model.index(1, 0));
    view.expand(model.index(0, 0));
    EXPECT_EQ(XString("12,7"), QTreeViewHelper::SaveExpandStateToString(&view, "id"));

    struct stCase
    {
        const char* state;
        std::vector<std::string> expanded; // in tree order
    };
    const stCase cases[] = {
        {"12,7", {"7", "12"}}, {"7,12", {"7", "12"}}, {"", {}}, {"12,x,", {"12"}}, {"71", {"71"}}, {"99", {}},
        {"7,7", {"7"}},
    };
    // Each state goes into a new view, since loading adds to what is already expanded. An unknown
    // id such as x or 99 and the empty piece after a trailing comma expand nothing, and a repeated
    // id counts once.
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        QTreeView fresh;
        fresh.setModel(&model);
        QTreeViewHelper::LoadExpandStateToString(&fresh, "id", c.state);
        EXPECT_EQ(c.expanded, ExpandedIds(fresh, idOf));
    }

    // An id holding "," no longer matches once split; loading collapses nothing.
    datapack->GetRow(2)->SetValue("id", "3,4");
    QTreeViewHelper::LoadExpandStateToString(&view, "id", "3,4");
    EXPECT_EQ((std::vector<std::string>{"7", "12"}), ExpandedIds(view, idOf));
}

TEST(QTreeViewHelper, ProxyVariantsWorkOnTheProxysIndexes)
{
    XDatapack datapack = MakeIdTree();
    datapack->GetRow(0)->SetValue("deleted", "1");
    CDatapackProviderModel provider(*datapack);
    provider.GetDatapackModel().setShowOnlyVisibleColumns(false);
    const auto idOf = [&provider](const QModelIndex& index) {
        return provider.GetDatapackRowByIndex(index, false)->GetValue("id");
    };
    QTreeView view;
    view.setModel(&provider.GetModel());
    view.expand(provider.GetModel().index(0, 0));
    view.expand(provider.GetModel().index(0, 0, provider.GetModel().index(0, 0)));
    view.expand(provider.GetModel().index(1, 0));
    const XString saved = QTreeViewHelper::SaveExpandStateToStringProxyModel(&view, "id");
    std::setEx<XString> ids;
    for (const char* id : {"7", "71", "12"})
        ids.insert(id);
    // The set comparison ignores order and repeats, so the length check adds that no id occurs
    // twice and no comma is left over: 7,71,12 has 7 characters.
    const std::set<XString> savedIds = Velkor::CStringTokenizer(saved.GetString(), ",").GetAsSetString();
    EXPECT_EQ(std::set<XString>(ids.begin(), ids.end()), savedIds) << saved.GetString();
    EXPECT_EQ(saved.GetLength(), std::string("7,71,12").size());
    // The direct variant finds the model behind the proxy, whose own indexes the view never
    // expanded.
    EXPECT_EQ(XString(""), QTreeViewHelper::SaveExpandStateToString(&view, "id"));

    // Loading visits the children of rows it does not expand; a row the proxy hides stays out.
    provider.GetFilterProxy().SetupDeleteFlagFilter("deleted", "1");
    // Makes the proxy filter its rows again: row 7 drops out and row 12 moves up to proxy row 0.
    provider.GetFilterProxy().invalidate();
    QTreeView fresh;
    fresh.setModel(&provider.GetModel());
    // 121 stands before its parent 12 and both end up expanded, so the order of the ids is free
    // here too. 121 is a leaf, yet the view records it as expanded.
    QTreeViewHelper::LoadExpandStateToStringProxyModel(&fresh, "id", "121,7,12");
    EXPECT_EQ((std::vector<std::string>{"12", "121"}), ExpandedIds(fresh, idOf));
}

// The AsPtr lookup returns nullptr for a view on a foreign model and for a view without a model,
// while GetDatapackModelFromView raises for the former. The proxy lookup also raises for a view
// set directly on the datapack model.
TEST(QAbstractViewHelper, FindsTheClassicModelsBehindAViewOrRaises)
{
    XDatapack datapack = MakeIdTree();
    CDatapackProviderModel provider(*datapack);
    QStandardItemModel other(1, 1);
    QTreeView direct, proxied, plain, none;
    direct.setModel(&provider.GetDatapackModel());
    proxied.setModel(&provider.GetModel());
    plain.setModel(&other);

    EXPECT_EQ(&provider.GetDatapackModel(), QAbstractViewHelper::GetDatapackModelFromViewAsPtr(&direct));
    EXPECT_EQ(&provider.GetDatapackModel(), QAbstractViewHelper::GetDatapackModelFromViewAsPtr(&proxied));
    EXPECT_EQ(nullptr, QAbstractViewHelper::GetDatapackModelFromViewAsPtr(&plain));
    EXPECT_EQ(nullptr, QAbstractViewHelper::GetDatapackModelFromViewAsPtr(&none));
    EXPECT_EQ(&provider.GetModel(), &QAbstractViewHelper::GetDatapackProxyModelFromView(&proxied));

    // Fails when the call returns normally and when the message differs; an exception of another
    // type passes through to gtest, which reports it.
    const auto expectMessage = [](const char* message, const std::function<void()>& call) {
        try
        {
            call();
            ADD_FAILURE() << "no exception";
        }
        catch (const Velkor::CException& error)
        {
            EXPECT_EQ(XString(message), error.GetMessage());
        }
    };
    expectMessage("Can't get QDatapackSortFilterProxyModel from view [9QTreeView]",
                  [&] { QAbstractViewHelper::GetDatapackProxyModelFromView(&direct); });
    expectMessage("Can't get DatapackModel from view [9QTreeView]",
                  [&] { QAbstractViewHelper::GetDatapackModelFromView(&plain); });
    expectMessage("Can't get DatapackModel from view [9QTreeView]",
                  [&] { QTreeViewHelper::LoadExpandStateToString(&plain, "id", "7"); });
    expectMessage("Can't get QDatapackSortFilterProxyModel from view [9QTreeView]",
                  [&] { QTreeViewHelper::SaveExpandStateToStringProxyModel(&direct, "id"); });
}
} // namespace
