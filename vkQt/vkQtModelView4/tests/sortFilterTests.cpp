#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySortFilter.h"

#include "modelTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QStandardItemModel>

#include <functional>
#include <iterator>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkModelTest;

namespace
{
typedef std::vector<std::string> TTexts;

struct stFilterStack
{
    explicit stFilterStack(XDatapack datapack)
    {
        model.AssignDatapack(datapack, true);
        proxy.setSourceModel(&model);
        watchModel.reset(new CWatchedModel(&model));
        watchProxy.reset(new CWatchedModel(&proxy));
    }
    CDatapackModelProxyFilterGroup Filters()
    {
        return CDatapackModelProxyFilterGroup(proxy.GetFilters(), [this](XString name) {
            return static_cast<unsigned long>(model.GetOrCreateColumnPosition(name));
        });
    }
    TTexts Shown(int column = 0)
    {
        TTexts texts;
        for (int r = 0; r < proxy.rowCount(); ++r)
            texts.push_back(proxy.index(r, column).data().toString().toStdString());
        return texts;
    }

    CQtModelFromDatapack model;
    CQtModelProxySortFilter proxy;
    std::unique_ptr<CWatchedModel> watchModel;
    std::unique_ptr<CWatchedModel> watchProxy;
};

const char* const g_texts[] = {"",    "(NULL)", "0",  "0.0",  "abc",  "ABC", "abc ", "-1",
                               " 5 ", "1e3",    "10", "10.5", "xaBy", "a b", "a",    "b"};

// A source whose cells show the texts as they stand, "(NULL)" included; column "V" is 0.
struct stTextStack
{
    explicit stTextStack(std::vector<const char*> texts)
    {
        for (const char* text : texts)
            source.appendRow(new QStandardItem(QString::fromUtf8(text)));
        proxy.setSourceModel(&source);
        watch.reset(new CWatchedModel(&proxy));
    }
    CDatapackModelProxyFilterGroup Filters()
    {
        return CDatapackModelProxyFilterGroup(proxy.GetFilters(), [](XString name) {
            EXPECT_EQ(XString("V"), name);
            return 0ul;
        });
    }
    TTexts Shown()
    {
        TTexts texts;
        for (int r = 0; r < proxy.rowCount(); ++r)
            texts.push_back(proxy.index(r, 0).data().toString().toStdString());
        return texts;
    }

    QStandardItemModel source;
    CQtModelProxySortFilter proxy;
    std::unique_ptr<CWatchedModel> watch;
};

TEST(ColumnFilters, FilterKindsAcceptTheirRows)
{
    struct stCase
    {
        const char* name;
        std::function<void(CDatapackModelProxyFilterGroup&)> setup;
        TTexts expected;
    };
    const stCase cases[] = {
        {"equal", [](CDatapackModelProxyFilterGroup& f) { f.SetupEqualFilter("V", "abc"); }, {"abc"}},
        {"full text Ab",
         [](CDatapackModelProxyFilterGroup& f) { f.SetupFulltextFilter("V", "Ab"); },
         {"abc", "ABC", "abc ", "xaBy"}},
        {"full text blank", [](CDatapackModelProxyFilterGroup& f) { f.SetupFulltextFilter("V", "a b"); }, {"a b"}},
        {"not null, empty or zero",
         [](CDatapackModelProxyFilterGroup& f) { f.SetNotNullEmptyOrZero("V"); },
         {"-1", " 5 ", "1e3", "10", "10.5"}},
        {"greater than 10",
         [](CDatapackModelProxyFilterGroup& f) { f.SetupGreaterThanFilter("V", 10); },
         {"1e3", "10.5"}},
        {"greater or equal 10",
         [](CDatapackModelProxyFilterGroup& f) { f.SetupGreaterOrEqualThanFilter("V", 10); },
         {"1e3", "10", "10.5"}},
        {"greater or equal 0 reads letters as 0",
         [](CDatapackModelProxyFilterGroup& f) { f.SetupGreaterOrEqualThanFilter("V", 0); },
         {"0", "0.0", "abc", "ABC", "abc ", " 5 ", "1e3", "10", "10.5", "xaBy", "a b", "a", "b"}},
        {"or of two equal filters",
         [](CDatapackModelProxyFilterGroup& f) {
             f.SetOperator(FilterOperatorOr);
             f.SetupEqualFilter("V", "a");
             f.SetupEqualFilter("V", "b");
         },
         {"a", "b"}},
        {"and of two equal filters",
         [](CDatapackModelProxyFilterGroup& f) {
             f.SetupEqualFilter("V", "a");
             f.SetupEqualFilter("V", "b");
         },
         {}},
        {"or with an empty and sub-group",
         [](CDatapackModelProxyFilterGroup& f) {
             f.SetOperator(FilterOperatorOr);
             f.AddSubGroup(FilterOperatorAnd);
         },
         TTexts(std::begin(g_texts), std::end(g_texts))},
        {"and with an empty or sub-group",
         [](CDatapackModelProxyFilterGroup& f) { f.AddSubGroup(FilterOperatorOr); },
         {}},
        {"not equal and a nested or group",
         [](CDatapackModelProxyFilterGroup& f) {
             f.SetupNotEqualFilter("V", "a");
             auto sub = f.AddSubGroup(FilterOperatorOr);
             sub->SetupFulltextFilter("V", "a");
             sub->SetupEqualFilter("V", "b");
         },
         {"abc", "ABC", "abc ", "xaBy", "a b", "b"}},
    };
    for (const stCase& c : cases)
    {
        stTextStack stack(std::vector<const char*>(std::begin(g_texts), std::end(g_texts)));
        CDatapackModelProxyFilterGroup filters = stack.Filters();
        c.setup(filters);
        // A filter takes effect when the proxy filters again.
        EXPECT_EQ(std::size(g_texts), static_cast<size_t>(stack.proxy.rowCount())) << c.name;
        stack.proxy.RefreshProxy();
        EXPECT_EQ(c.expected, stack.Shown()) << c.name;
    }
}

TEST(ColumnFilters, GroupsWithoutMembersAndClear)
{
    QStandardItemModel model(1, 1);
    stFilterGroup group(FilterOperatorOr);
    EXPECT_FALSE(group.HasAnyFilter());
    EXPECT_FALSE(group.TestFilters(model, QModelIndex(), 0));
    group.SetupOperator(FilterOperatorAnd);
    EXPECT_TRUE(group.TestFilters(model, QModelIndex(), 0));

    group.SetupOperator(FilterOperatorOr);
    group.AddGroup(FilterOperatorOr);
    EXPECT_TRUE(group.HasAnyFilter());
    group.Clear();
    EXPECT_FALSE(group.HasAnyFilter());
    EXPECT_EQ(FilterOperatorAnd, group.m_eOperator);
}

TEST(ColumnFilters, CallbackSeesNullAndEmptyCellsAndLaterMembersAreNotAsked)
{
    stTextStack stack({"x", "", "(NULL)"});
    std::vector<std::string> seen;
    int later = 0;
    CDatapackModelProxyFilterGroup filters = stack.Filters();
    filters.SetupCustomFilter("V", [&seen](const XString& text) {
        seen.push_back(text.IsNull() ? "null" : text.IsEmpty() ? "empty" : text.GetString());
        return text == XString("x");
    });
    filters.SetupCustomFilter("V", [&later](const XString&) {
        ++later;
        return true;
    });
    stack.proxy.RefreshProxy();
    EXPECT_EQ((TTexts{"x"}), stack.Shown());
    EXPECT_EQ((std::vector<std::string>{"x", "empty", "null"}), seen);
    EXPECT_EQ(1, later);
}

TEST(ColumnFilters, NamesResolveToTheModelColumnsTheProxyShows)
{
    // The model keeps A = 0 and B = 1 while the second datapack stores B before A.
    stFilterStack stack(MakeTable({"A", "B"}, {{"a", "1"}}));
    stack.model.AssignDatapack(MakeTable({"B", "A"}, {{"1", "a"}, {"2", "b"}}), true);
    CDatapackModelProxyFilterGroup filters = stack.Filters();
    filters.SetupEqualFilter("A", "b");
    stack.proxy.RefreshProxy();
    EXPECT_EQ((TTexts{"b"}), stack.Shown(0));

    // A name the datapack lacks becomes a new column of the datapack and of the model.
    filters.Clear();
    filters.SetupEqualFilter("New", "");
    EXPECT_TRUE(stack.model.GetDatapack()->ExistsColumn("New"));
    EXPECT_EQ(3, stack.proxy.columnCount());
    stack.proxy.RefreshProxy();
    EXPECT_EQ(2, stack.proxy.rowCount());
}

TEST(SortFilterProxy, ComparesTextsAsNumbersWithCaseOrWithout)
{
    ExpectTextOrder(&DatapackTextLess);
}

TEST(SortFilterProxy, OrdersByTheFixedColumnAndKeepsAManualOrder)
{
    stFilterStack stack(MakeTable({"Name", "N"}, {{"c", "10"}, {"a", "2"}, {"b", "1"}}));
    CQtModelProxySortFilter& proxy = stack.proxy;

    proxy.SetupSortOrderColumnAutomatic(1, true, true);
    EXPECT_EQ((TTexts{"b", "a", "c"}), stack.Shown(0));
    proxy.sort(0, Qt::DescendingOrder);
    EXPECT_EQ((TTexts{"c", "a", "b"}), stack.Shown(0));
    proxy.SetupSortOrderColumnAutomatic(1, false, true);
    EXPECT_EQ((TTexts{"b", "c", "a"}), stack.Shown(0));

    // A manual order waits for SortNow; after ClearSortOrder the rows follow column 0, without case,
    // re-sorted on every change.
    proxy.SetupSortOrderColumnManual(static_cast<size_t>(-1), false, true);
    EXPECT_EQ((TTexts{"a", "b", "c"}), stack.Shown(0));
    stack.model.setData(stack.model.index(1, 0), "d", Qt::EditRole);
    EXPECT_EQ((TTexts{"d", "b", "c"}), stack.Shown(0));
    proxy.SortNow();
    EXPECT_EQ((TTexts{"b", "c", "d"}), stack.Shown(0));

    stack.model.setData(stack.model.index(1, 0), "B", Qt::EditRole);
    proxy.ClearSortOrder();
    EXPECT_EQ((TTexts{"b", "B", "c"}), stack.Shown(0));
    stack.model.setData(stack.model.index(2, 0), "a", Qt::EditRole);
    EXPECT_EQ((TTexts{"a", "B", "c"}), stack.Shown(0));
}
} // namespace
