#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySortFilter.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRow.h"
#include "vkQt/vkQtModelView4/qtTableViewWithFooter.h"

#include "modelTestSupport.h"
#include "vkCore/vkDebug/assertHook.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTest>

#include <limits>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkModelTest;

namespace
{
// One column of texts shown as they stand, with a second column for unique-value checks.
struct stSummaryStack
{
    explicit stSummaryStack(std::vector<const char*> texts, std::vector<const char*> unique = {}) : source(0, 2)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            source.appendRow({new QStandardItem(QString::fromUtf8(texts[i])),
                              new QStandardItem(i < unique.size() ? unique[i] : "")});
        proxy.setSourceModel(&source);
        watch.reset(new CWatchedModel(&proxy));
    }
    template <class TColumn>
    std::string Summary(const char* none = nullptr, const char* many = nullptr, size_t unique = size_t(-1))
    {
        auto column = boost::make_shared<TColumn>(0);
        column->m_nUniqueValueColumn = unique;
        if (none)
            column->m_sFormatNone = none;
        if (many)
            column->m_sFormatOne = column->m_sFormatMany = many;
        proxy.AddSummaryColumnPtr(column);
        return proxy.GetSummaryColumnValue(0).GetString();
    }

    QStandardItemModel source;
    CQtModelProxySummaryRow proxy;
    std::unique_ptr<CWatchedModel> watch;
};

// A count that counts its own recalculations.
class CCountingSummary : public CSummaryColumnCount
{
public:
    explicit CCountingSummary(int* calls) : CSummaryColumnCount(0), m_calls(calls) {}
    void Recalculate(const stRecalculateInfo& info) override
    {
        ++*m_calls;
        CSummaryColumnCount::Recalculate(info);
    }

private:
    int* m_calls;
};

TEST(SummaryRowProxy, CountsSumsAndCountsDifferentTexts)
{
    struct stCase
    {
        std::vector<const char*> texts;
        const char* count;
        const char* sum;
        const char* unique;
    };
    const stCase cases[] = {
        {{}, "~", "0.00", "~"},
        {{"7"}, "1", "7.00", "1"},
        {{"1.5", "2", "abc", "", "2"}, "5", "5.50", "3"},
        {{"a", "A", "a", "", "(NULL)"}, "5", "0.00", "2"},
    };
    for (const stCase& c : cases)
    {
        stSummaryStack stack(c.texts);
        EXPECT_EQ(c.count, stack.Summary<CSummaryColumnCount>()) << c.texts.size();
        EXPECT_EQ(c.sum, stack.Summary<CSummaryColumnSumDouble>()) << c.texts.size();
        EXPECT_EQ(c.unique, stack.Summary<CSummaryColumnCountUnique>()) << c.texts.size();
    }

    stSummaryStack sum({"1.5", "2", "abc", ""});
    EXPECT_EQ("3.50", sum.Summary<CSummaryColumnSumDouble>());
    sum.source.item(2, 0)->setText(QString::number(std::numeric_limits<double>::max(), 'g', 17));
    EXPECT_EQ("3.50", sum.Summary<CSummaryColumnSumDouble>());
    EXPECT_TRUE(sum.proxy.GetSummaryColumnValue(1).IsNull());
}

TEST(SummaryRowProxy, UniqueValueColumnDecidesTheFormat)
{
    stSummaryStack same({"1", "2", "2"}, {"x", "x", "x"});
    EXPECT_EQ("x: 5.00", same.Summary<CSummaryColumnSumDouble>("none", "{unique_value}: %.2f", 1));
    EXPECT_EQ("x: 2", same.Summary<CSummaryColumnCountUnique>("none", "{unique_value}: %d", 1));
    // Leading empty cells do not constrain; the first text does.
    stSummaryStack leading({"1", "2"}, {"", "y"});
    EXPECT_EQ("y 3.00", leading.Summary<CSummaryColumnSumDouble>(nullptr, "{unique_value} %.2f", 1));

    stSummaryStack mixed({"1", "2", "3"}, {"x", "y", "x"});
    EXPECT_EQ("~", mixed.Summary<CSummaryColumnSumDouble>(nullptr, "{unique_value}: %.2f", 1));
    EXPECT_EQ("none 0", mixed.Summary<CSummaryColumnCountUnique>("none %d", "{unique_value}: %d", 1));

    // Without a unique value the placeholder stays as it stands.
    stSummaryStack plain({"1"});
    EXPECT_EQ("{unique_value} 1.00", plain.Summary<CSummaryColumnSumDouble>(nullptr, "{unique_value} %.2f"));

    // A unique value is shown literally, conversion characters included.
    for (const char* value : {"50%", "%d%s", "100%%"})
    {
        stSummaryStack percent({"1", "2"}, {value, value});
        EXPECT_EQ(std::string(value) + ": 3.00",
                  percent.Summary<CSummaryColumnSumDouble>(nullptr, "{unique_value}: %.2f", 1));
        EXPECT_EQ(std::string(value) + " 2",
                  percent.Summary<CSummaryColumnCountUnique>(nullptr, "{unique_value} %d", 1));
    }
}

// A format the formatter refuses for the value (set on the column directly) shows the value in
// the column kind's own format instead of raising out of the view's update.
TEST(SummaryRowProxy, AFormatThatCantShowTheValueFallsBackToTheDefault)
{
    for (const char* format : {"%d of %d", "%", "%.2q", "{unique_value} %d %s"})
    {
        stSummaryStack stack({"1.5", "2", "2"}, {"x", "x", "x"});
        EXPECT_EQ("3", stack.Summary<CSummaryColumnCount>(nullptr, format)) << format;
        EXPECT_EQ("2", stack.Summary<CSummaryColumnCountUnique>(nullptr, format, 1)) << format;
        EXPECT_EQ("5.50", stack.Summary<CSummaryColumnSumDouble>(nullptr, format, 1)) << format;
    }
    stSummaryStack none({});
    EXPECT_EQ("0", none.Summary<CSummaryColumnCount>("%d %d"));
}

TEST(SummaryRowProxy, UpdatesInABatchCostOneRecalculation)
{
    QStandardItemModel source(0, 1);
    CQtModelProxySummaryRow proxy;
    proxy.setSourceModel(&source);
    CWatchedModel watch(&proxy);
    int calls = 0;
    proxy.AddSummaryColumnPtr(boost::make_shared<CCountingSummary>(&calls));
    EXPECT_EQ(1, calls);

    source.appendRow(new QStandardItem("a"));
    EXPECT_EQ(2, calls);
    EXPECT_EQ(XString("1"), proxy.GetSummaryColumnValue(0));

    proxy.BeginModelUpdates();
    source.clear();
    source.appendRow(new QStandardItem("b"));
    source.appendRow(new QStandardItem("c"));
    EXPECT_EQ(2, calls);
    proxy.EndModelUpdates();
    EXPECT_EQ(3, calls);
    EXPECT_EQ(XString("2"), proxy.GetSummaryColumnValue(0));

    // Data changes do not recalculate; an empty batch does not either.
    source.item(0)->setText("x");
    proxy.BeginModelUpdates();
    proxy.EndModelUpdates();
    EXPECT_EQ(3, calls);
}

struct stFooterStack
{
    stFooterStack()
    {
        XDatapack table = MakeTable({"Name", "Hidden"});
        for (int i = 0; i < 10; ++i)
            table->AddRow()->SetValue("Name", XString::FromFormat("row %d", i));
        for (int i : {2, 5, 8})
            table->GetRow(static_cast<size_t>(i))->SetValue("Hidden", "1");
        model.AssignDatapack(table, true);
        sort.setSourceModel(&model);
        summary.setSourceModel(&sort);
        watchSort.reset(new CWatchedModel(&sort));
        watchSummary.reset(new CWatchedModel(&summary));
        CDatapackModelProxyFilterGroup filters(sort.GetFilters(), [this](XString name) {
            return static_cast<unsigned long>(model.GetOrCreateColumnPosition(name));
        });
        filters.SetupNotEqualFilter("Hidden", "1");
        summary.BeginModelUpdates();
        sort.RefreshProxy();
        summary.EndModelUpdates();
        summary.AddSummaryColumnPtr(boost::make_shared<CSummaryColumnCount>(0));

        view.resize(320, 400);
        view.setModel(&summary);
        view.SetSummaryRow(&summary);
        summary.SetTableViewWithSummaryFooter(&view);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QPoint RowCentre(int row) { return view.visualRect(summary.index(row, 0)).center(); }
    std::string Count() { return summary.GetSummaryColumnValue(0).GetString(); }

    CQtModelFromDatapack model;
    CQtModelProxySortFilter sort;
    CQtModelProxySummaryRow summary;
    std::unique_ptr<CWatchedModel> watchSort;
    std::unique_ptr<CWatchedModel> watchSummary;
    QTableViewWithFooter view;
};

// Pixels of the footer cell that differ from the footer's background.
int InkPixels(QTableViewWithFooter& view, int column)
{
    const QImage image = view.grab().toImage();
    const QRect footer = view.GetFooterRect();
    const int left = footer.left() + view.horizontalHeader()->sectionViewportPosition(column);
    const QRect cell(left, footer.top() + 1, view.horizontalHeader()->sectionSize(column), footer.height() - 1);
    const QColor background = view.palette().color(QPalette::Window);
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y) != background)
                ++ink;
    return ink;
}

TEST(SummaryRowProxy, FooterCountsTheShownRowsOrTheRowsSelectedWithTheMouse)
{
    stFooterStack stack;
    QTableViewWithFooter& view = stack.view;
    ASSERT_EQ(7, view.model()->rowCount());
    EXPECT_EQ("7", stack.Count());
    EXPECT_EQ("7", view.GetFooterText(0).toStdString());
    EXPECT_TRUE(view.GetFooterText(1).isEmpty());
    const QRect footer = view.GetFooterRect();
    EXPECT_EQ(view.viewport()->geometry().bottom() + 1, footer.top());
    EXPECT_GT(InkPixels(view, 0), 0);
    EXPECT_EQ(0, InkPixels(view, 1));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, stack.RowCentre(1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, stack.RowCentre(2));
    EXPECT_EQ(2, view.selectionModel()->selectedRows().size());
    EXPECT_EQ("2", stack.Count());
    EXPECT_EQ("2", view.GetFooterText(0).toStdString());

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, stack.RowCentre(4));
    EXPECT_EQ(1, view.selectionModel()->selectedRows().size());
    EXPECT_EQ("7", stack.Count());
}

TEST(SummaryRowProxy, AViewThatDoesNotSelectRowsFailsTheCheck)
{
    static int failures;
    failures = 0;
    QStandardItemModel source(3, 1);
    CQtModelProxySummaryRow proxy;
    proxy.setSourceModel(&source);
    proxy.AddSummaryColumnPtr(boost::make_shared<CSummaryColumnCount>(0));
    QTableViewWithFooter view;
    view.setModel(&proxy);
    view.setSelectionBehavior(QAbstractItemView::SelectItems);
    TCustomAssertHandler previous = g_customAssertHandler;
    g_customAssertHandler = [](bool) { ++failures; };
    proxy.SetTableViewWithSummaryFooter(&view);
    g_customAssertHandler = previous;
    EXPECT_EQ(1, failures);
    EXPECT_EQ(XString("3"), proxy.GetSummaryColumnValue(0));
}
} // namespace
