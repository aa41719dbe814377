/*
 * Checks calculated columns by reading their cells through the proxy, as a view would. Most tests
 * build a small datapack table, put a stStack on it, register a definition with Add and compare
 * the text returned by Cell. The first group covers what each kind of definition computes; the
 * CalculatedColumnsProxy group covers the proxy itself: caching, child rows, writing, selection
 * mapping and sorting. The sort test uses a QStandardItemModel as its source instead. A
 * CWatchedModel stays on the proxy in both setups, so the model rules are checked along the way.
 */
#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"
#include "vkQt/vkQtModelView4/proxies/calculatedColumns.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyCalculatedColumns.h"

#include "modelTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QItemSelection>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

using namespace Velkor::QtExt;
using namespace Velkor::QtExt::DynamicColumns;
using Velkor::XDatapack;
using VkModelTest::CWatchedModel;
using VkModelTest::MakeTable;

namespace
{
// A base model over a datapack with the calculated-columns proxy on it, watched by Qt's tester.
struct stStack
{
    // The source is set before the watcher is attached, so the watcher starts on a proxy that is
    // already filled. The order of the members matters as well: they are destroyed in reverse, so
    // the watcher goes before the proxy and the proxy before the model.
    explicit stStack(XDatapack datapack) : model(datapack)
    {
        proxy.setSourceModel(&model);
        watch.reset(new CWatchedModel(&proxy));
    }
    TColumnResolver Resolver()
    {
        // The function keeps a pointer to this stack, so a definition must not use it after the
        // stack is gone.
        return [this](XString name) { return static_cast<unsigned long>(model.GetOrCreateColumnPosition(name)); };
    }
    // Registers a definition under a new column "R" and returns its position.
    int Add(boost::shared_ptr<ICalculatedColumnBase> definition, const char* caption = "R")
    {
        // The position comes from the base model, so the calculated column lies over a real source
        // column: with columns A, B and C already there, R gets position 3.
        const int position = static_cast<int>(model.GetOrCreateColumnPosition("R"));
        proxy.AddCalculatedColumn(static_cast<unsigned long>(position), caption, definition);
        return position;
    }
    std::string Cell(int row, int column, const QModelIndex& parent = QModelIndex(), int role = Qt::DisplayRole)
    {
        return proxy.data(proxy.index(row, column, parent), role).toString().toStdString();
    }

    CQtModelFromDatapack model;
    CQtModelProxyCalculatedColumns proxy;
    std::unique_ptr<CWatchedModel> watch;
};

TEST(CalculatedColumns, MergeColumnsJoinsTheNonEmptyTexts)
{
    struct stCase
    {
        std::vector<const char*> texts;
        const char* separator;
        bool unique;
        const char* expected;
    };
    // Empty texts bring no separator with them, and unique drops the second "a". A separator
    // already present at the join is not doubled: "a," and "b" joined with "," give "a,b", and so
    // do "a" and ",b".
    const stCase cases[] = {
        {{"a", "", "b"}, ", ", false, "a, b"},     {{"a", "b", "a"}, ", ", true, "a, b"},
        {{"a", "b", "a"}, ", ", false, "a, b, a"}, {{"a,", "b"}, ",", false, "a,b"},
        {{"a", ",b"}, ",", false, "a,b"},          {{"", ""}, ",", false, ""},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        XDatapack table = Velkor::NewDatapack();
        std::list<XString> names;
        Velkor::XDatapackRow row = table->AddRow();
        // Each text goes into its own column of a single row: c0, c1 and so on, in the order in
        // which they are to be joined.
        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            names.push_back(XString::FromFormat("c%d", static_cast<int>(i)));
            row->SetValue(names.back(), c.texts[i]);
        }
        stStack stack(table);
        const int r = stack.Add(boost::make_shared<MergeColumns>(stack.Resolver(), names, c.separator, c.unique));
        EXPECT_EQ(c.expected, stack.Cell(0, r));
    }
}

TEST(CalculatedColumns, CompareValueByValueTypeAndOperator)
{
    struct stCase
    {
        const char* cell;
        const char* compareValue;
        EnmOperator op;
        int valueType;
        bool holds;
    };
    // The value type decides the outcome: as integers, "12abc" counts as 12 and is more than 9,
    // but as text "1" sorts before "9". Text comparison respects case, since "B" (66) comes before
    // "a" (97). With value type 7 even equal texts give "no".
    const stCase cases[] = {
        {"12abc", "9", More, Integer, true},
        {"12abc", "9", More, Text, false},
        {"B", "a", Less, Text, true},
        {"\xc5\xbe", "a", Less, Text, true},
        {"abc", "abc", LessOrEqual, Text, true},
        {"abc", "abc", NotEqual, Text, false},
        {"2.5", "2.25", MoreOrEqual, Double, true},
        {"-3", "2", Less, Integer, true},
        {"1", "1", Equal, 7, false},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.cell) + " / " + c.compareValue);
        stStack stack(MakeTable({"V"}, {{c.cell}}));
        // The type is kept as an int in the table and cast here, which lets a case pass a number
        // such as 7.
        const int r = stack.Add(boost::make_shared<CalculatedCompareValue>(
            stack.Resolver(), "V", c.op, c.compareValue, "yes", "no", static_cast<EnmValueType>(c.valueType)));
        EXPECT_EQ(c.holds ? "yes" : "no", stack.Cell(0, r));
    }
}

TEST(CalculatedColumns, CamelCaseCopyCallbackStaticAndDebugColumns)
{
    // An underscore is dropped and the next letter raised, and a double or trailing one leaves no
    // trace. A leading underscore stays and the letter after it is not raised, as "_userId" shows.
    // Other letters keep their case, so "USER_NAME" becomes "USERNAME".
    const std::pair<const char*, const char*> camel[] = {{"user_name", "UserName"},
                                                         {"user__name", "UserName"},
                                                         {"name_", "Name"},
                                                         {"_user_id", "_userId"},
                                                         {"USER_NAME", "USERNAME"}};
    for (const auto& c : camel)
    {
        stStack stack(MakeTable({"V"}, {{c.first}}));
        const int r = stack.Add(boost::make_shared<StringCamelCase>(stack.Resolver(), "V"));
        EXPECT_EQ(c.second, stack.Cell(0, r)) << c.first;
    }

    stStack stack(MakeTable({"V", "W"}, {{"x", "y"}, {"z", "w"}}));
    const int copy = stack.Add(boost::make_shared<CopyColumn>(stack.Resolver(), "W"));
    // A copied column answers the edit role as well as the display role, but in this table it has
    // nothing for decoration.
    EXPECT_EQ("w", stack.Cell(1, copy, QModelIndex(), Qt::EditRole));
    EXPECT_FALSE(stack.proxy.data(stack.proxy.index(1, copy), Qt::DecorationRole).isValid());

    // Add uses the name "R", which the copy column already occupies in this stack, so the further
    // definitions get columns with names of their own.
    const int callback = static_cast<int>(stack.model.GetOrCreateColumnPosition("CB"));
    stack.proxy.AddCalculatedColumn(callback, "CB",
                                    boost::make_shared<CallbackColumn>(stack.Resolver(), "V", [](const XString& text) {
                                        return XString("<") + text + XString(">");
                                    }));
    EXPECT_EQ("<z>", stack.Cell(1, callback));

    const int fixed = static_cast<int>(stack.model.GetOrCreateColumnPosition("S"));
    stack.proxy.AddCalculatedColumn(fixed, "S", boost::make_shared<StaticColumn>(XString("fixed")));
    EXPECT_EQ("fixed", stack.Cell(0, fixed));
    EXPECT_FALSE(stack.proxy.data(stack.proxy.index(0, fixed), Qt::EditRole).isValid());
    // Registering at a position already in use replaces the definition there. The refresh comes
    // before the next read because "fixed" has already been read from this cell. The null text is
    // shown as "(NULL)".
    stack.proxy.AddCalculatedColumn(fixed, "S", boost::make_shared<StaticColumn>(XString(XString::GetNullString())));
    stack.model.RefreshModel();
    EXPECT_EQ("(NULL)", stack.Cell(0, fixed));

    const int debug = static_cast<int>(stack.model.GetOrCreateColumnPosition("D"));
    stack.proxy.AddCalculatedColumn(debug, "D", boost::make_shared<CalculatedColumnDebugInfo>());
    // The text begins with the row number. The part after p is -1,-1 for top-level rows, matching
    // the row and column of an invalid parent index.
    EXPECT_EQ("0 [p:-1,-1]", stack.Cell(0, debug));
    EXPECT_EQ("1 [p:-1,-1]", stack.Cell(1, debug));
}

TEST(CalculatedColumnsProxy, ComputesACellOnceUntilTheSourceChanges)
{
    stStack stack(MakeTable({"V"}, {{"a"}, {"b"}}));
    int calls = 0;
    const int r = stack.Add(boost::make_shared<CallbackColumn>(stack.Resolver(), "V", [&calls](const XString& text) {
        ++calls;
        return text;
    }));
    const QModelIndex cell = stack.proxy.index(1, r);
    EXPECT_EQ("b", stack.proxy.data(cell).toString().toStdString());
    // The count after the first read is taken as the baseline instead of a fixed 1; what matters
    // is that the second read adds nothing.
    const int afterFirst = calls;
    EXPECT_EQ("b", stack.proxy.data(cell).toString().toStdString());
    EXPECT_EQ(afterFirst, calls);

    // The write goes to the source model, not the proxy, so the proxy has to learn of it from the
    // model's signal. Exactly one more call shows that the value was dropped and then computed
    // once.
    EXPECT_TRUE(stack.model.setData(stack.model.index(1, 0), "c", Qt::EditRole));
    EXPECT_EQ("c", stack.proxy.data(cell).toString().toStdString());
    EXPECT_EQ(afterFirst + 1, calls);
}

TEST(CalculatedColumnsProxy, KeepsTheValuesOfChildRowsApart)
{
    XDatapack tree = MakeTable({"V"}, {{"p0"}, {"p1"}});
    // Both children are row 0 of their parent, so a store keyed by row and column alone would give
    // the second child the first one's text.
    tree->GetRow(0)->AddRow()->SetValue("V", "child of p0");
    tree->GetRow(1)->AddRow()->SetValue("V", "child of p1");
    stStack stack(tree);
    const int r = stack.Add(boost::make_shared<CopyColumn>(stack.Resolver(), "V"));
    EXPECT_EQ("p1", stack.Cell(1, r));
    EXPECT_EQ("child of p0", stack.Cell(0, r, stack.proxy.index(0, 0)));
    EXPECT_EQ("child of p1", stack.Cell(0, r, stack.proxy.index(1, 0)));
    // The parent of a calculated child cell must be the proxy's own index in column 0, even though
    // the child lies in column r.
    EXPECT_EQ(stack.proxy.index(1, 0), stack.proxy.parent(stack.proxy.index(0, r, stack.proxy.index(1, 0))));
}

TEST(CalculatedColumnsProxy, CalculatedCellsAreReadOnlyWithTheirCaption)
{
    XDatapack table = MakeTable({"A", "B", "C"}, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    stStack stack(table);
    const int r = stack.Add(boost::make_shared<StaticColumn>(XString("s")), "Caption");
    ASSERT_EQ(3, r);

    // Writing to a calculated cell reports success but leaves its text alone, while a write to a
    // source column reaches the datapack.
    EXPECT_TRUE(stack.proxy.setData(stack.proxy.index(0, r), "x", Qt::EditRole));
    EXPECT_EQ("s", stack.Cell(0, r));
    EXPECT_TRUE(stack.proxy.setData(stack.proxy.index(0, 1), "x", Qt::EditRole));
    EXPECT_EQ(XString("x"), table->GetRow(0)->GetValue("B"));
    // Neither kind of cell carries the editable flag, so views do not open an editor even where
    // setData works.
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, stack.proxy.flags(stack.proxy.index(0, 1)));
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, stack.proxy.flags(stack.proxy.index(0, r)));
    EXPECT_EQ("Caption", stack.proxy.headerData(r, Qt::Horizontal).toString().toStdString());
    EXPECT_FALSE(stack.proxy.headerData(r, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_EQ("B", stack.proxy.headerData(1, Qt::Horizontal).toString().toStdString());
}

TEST(CalculatedColumnsProxy, SelectionReachesTheSourceAsWholeRows)
{
    stStack stack(MakeTable({"A", "B", "C", "D"}, {{"1"}, {"2"}, {"3"}}));
    // One cell in the last column must map to the range from column 0 to column 3 of the same row.
    const QModelIndex cell = stack.proxy.index(2, 3);
    const QItemSelection mapped = stack.proxy.mapSelectionToSource(QItemSelection(cell, cell));
    // This has to be an assertion that ends the test, because the next lines read the first range.
    ASSERT_EQ(1, mapped.size());
    EXPECT_EQ(stack.model.index(2, 0), mapped[0].topLeft());
    EXPECT_EQ(stack.model.index(2, 3), mapped[0].bottomRight());
}

TEST(CalculatedColumnsProxy, PersistentCellsFollowTheirRowThroughASourceSort)
{
    // Column 1 exists in the source but holds empty items; the copy of column 0 is laid over it.
    // The definition takes the position directly, so no resolver is needed.
    QStandardItemModel source(0, 2);
    for (const char* text : {"c", "a", "b"})
        source.appendRow({new QStandardItem(text), new QStandardItem()});
    CQtModelProxyCalculatedColumns proxy;
    proxy.setSourceModel(&source);
    proxy.AddCalculatedColumn(1, "copy", boost::make_shared<CopyColumn>(0));
    CWatchedModel watch(&proxy);
    const QPersistentModelIndex calculated(proxy.index(0, 1));
    // Reading before the sort makes the proxy compute the cell, so a value wrongly kept for row 0
    // would show up in the last check.
    EXPECT_EQ("c", proxy.data(calculated).toString().toStdString());
    int layoutChanges = 0;
    QObject::connect(&proxy, &QAbstractItemModel::layoutChanged, [&layoutChanges] { ++layoutChanges; });

    source.sort(0);
    // The source's layout change must be passed on exactly once. The order c, a, b becomes a, b,
    // c, so the persistent cell moves from row 0 to row 2 and still reads "c".
    EXPECT_EQ(1, layoutChanges);
    EXPECT_EQ(2, calculated.row());
    EXPECT_EQ(1, calculated.column());
    EXPECT_EQ("c", proxy.data(calculated).toString().toStdString());
    EXPECT_EQ("a", proxy.data(proxy.index(0, 1)).toString().toStdString());
}
} // namespace
