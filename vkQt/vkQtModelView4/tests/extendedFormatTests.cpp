/*
 * Checks the proxy that supplies role values, flags and header texts for a model's columns.
 * Settings are made per column and role, and a read then takes its value from a fixed value,
 * another model column, a datapack value, custom data or a callback, converting texts on the way.
 * Writes go back along the same path to the cell or custom data behind the role. Reading from or
 * writing to a datapack needs the row look-up function m_fnGetDatapackRow, which the shared stack
 * sets and the last test leaves out. Conversions are tested first by themselves, then through
 * complete settings, including the ones that are refused.
 */
#include "vkQt/vkQtModelView4/models/qtModelFromDatapack.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyExtendedFormat.h"

#include "modelTestSupport.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkModelTest;
namespace Consts = Velkor::QtExt::Consts;

namespace
{
// Puts a datapack model under the proxy and joins the two in the way the datapack sources need.
// The look-up captures this, so the object has to stay where it was built.
struct stFormatStack
{
    explicit stFormatStack(XDatapack datapack)
    {
        model.AssignDatapack(datapack, true);
        proxy.setSourceModel(&model);
        // The proxy passes one of its own indexes, while the model understands only its own, so
        // the index is mapped to the source first.
        proxy.m_fnGetDatapackRow = [this](const QModelIndex& index) {
            return model.GetDatapackRowByIndex(proxy.mapToSource(index));
        };
        // The watchers start after the set-up, so they see only what a test does itself.
        watchModel.reset(new CWatchedModel(&model));
        watchProxy.reset(new CWatchedModel(&proxy));
    }
    // Reads through the proxy's own index, as a view would; without a parent the cell is a
    // top-level one.
    QVariant Data(int row, int column, int role, const QModelIndex& parent = QModelIndex())
    {
        return proxy.data(proxy.index(row, column, parent), role);
    }

    CQtModelFromDatapack model;
    CQtModelProxyExtendedFormat proxy;
    // Declared after the two models, the watchers are destroyed first, while what they watch still
    // exists.
    std::unique_ptr<CWatchedModel> watchModel;
    std::unique_ptr<CWatchedModel> watchProxy;
};

TEST(ExtendedFormatProxy, ConvertsDatapackTextsToRoleValuesAndBack)
{
    // The conversions need neither a source model nor a row, so a bare proxy will do.
    CQtModelProxyExtendedFormat proxy;
    const XString null(XString::GetNullString());
    struct stCase
    {
        Consts::RoleFromDatapack conversion;
        XString text;
        QVariant expected;
    };
    // Empty input is the case to watch. Text and colour give no value at all, a two-state check
    // gives 0, and a three-state check gives 1, so only the last can tell "not set" from "0".
    const stCase toRole[] = {
        {Consts::Text, "abc", QVariant(QString("abc"))},
        {Consts::Text, "", QVariant()},
        {Consts::Text, null, QVariant()},
        {Consts::Color, "#FF0000", QVariant::fromValue(QColor(255, 0, 0))},
        {Consts::Color, "", QVariant()},
        {Consts::CheckState, "yes", QVariant(2)},
        {Consts::CheckState, "0", QVariant(0)},
        {Consts::CheckState, "", QVariant(0)},
        {Consts::CheckStateTristate, "yes", QVariant(2)},
        {Consts::CheckStateTristate, "0", QVariant(0)},
        {Consts::CheckStateTristate, "", QVariant(1)},
        {Consts::CheckStateTristate, null, QVariant(1)},
    };
    for (const stCase& c : toRole)
    {
        const QVariant value = proxy.ConvertStringToVariant(c.conversion, c.text);
        EXPECT_EQ(c.expected, value) << c.conversion << " " << c.text.GetString();
        // Comparing two QVariants may convert between types, so the type is compared separately.
        EXPECT_EQ(c.expected.userType(), value.userType()) << c.conversion << " " << c.text.GetString();
    }

    struct stBack
    {
        Consts::RoleFromDatapack conversion;
        QVariant value;
        const char* expected;
    };
    // Only state 2 becomes "true". State 1 is "false" for a two-state check but the null text for
    // a three-state one, which reads back as 1. A text that is no number counts as unchecked.
    const stBack toText[] = {
        {Consts::Text, QVariant(QString::fromUtf8("ž")), "ž"},
        {Consts::Text, QVariant(12), "12"},
        {Consts::CheckState, QVariant(2), "true"},
        {Consts::CheckState, QVariant(0), "false"},
        {Consts::CheckState, QVariant(1), "false"},
        {Consts::CheckState, QVariant(QString("abc")), "false"},
        {Consts::CheckStateTristate, QVariant(2), "true"},
        {Consts::CheckStateTristate, QVariant(0), "false"},
        {Consts::CheckStateTristate, QVariant(1), "(NULL)"},
    };
    for (const stBack& c : toText)
        EXPECT_EQ(XString(c.expected), proxy.ConvertVariantToString(c.conversion, c.value)) << c.conversion;
    // The null text compares equal to "(NULL)" in the table above, so IsNull is needed to show
    // that a real null came back and not those letters.
    EXPECT_TRUE(proxy.ConvertVariantToString(Consts::CheckStateTristate, QVariant(1)).IsNull());

    // The value 2 would be a valid check state, so the refusal depends on the conversion alone.
    for (int conversion : {1, 2, 5, -1})
        EXPECT_EQ("Unknown datapack to role type", MessageOf([&] {
                      proxy.ConvertVariantToString(static_cast<Consts::RoleFromDatapack>(conversion), QVariant(2));
                  }))
            << conversion;
    EXPECT_EQ("Unknown datapack to role type",
              MessageOf([&] { proxy.ConvertStringToVariant(static_cast<Consts::RoleFromDatapack>(5), XString("x")); }));
}

TEST(ExtendedFormatProxy, LoadsAnImagePathOnceThroughThePixmapCache)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("icon.png");
    ASSERT_TRUE(SaveBlueImage(path, 4, 3));
    // The pixmap cache is shared by the whole process; emptying it makes sure that the first
    // conversion reads this file.
    QPixmapCache::clear();

    CQtModelProxyExtendedFormat proxy;
    const QVariant first = proxy.ConvertStringToVariant(Consts::Pixmap, XString::FromQString(path));
    ASSERT_EQ(QMetaType::QPixmap, first.userType());
    EXPECT_EQ(QSize(4, 3), first.value<QPixmap>().size());
    EXPECT_EQ(QColor(Qt::blue), first.value<QPixmap>().toImage().pixelColor(1, 1));
    // Served from the cache once loaded, even after the file has gone.
    ASSERT_TRUE(QFile::remove(path));
    // The file is gone, so a pixmap of 4 by 3 can only come from the cache.
    EXPECT_EQ(QSize(4, 3),
              proxy.ConvertStringToVariant(Consts::Pixmap, XString::FromQString(path)).value<QPixmap>().size());
    // A path that leads to no file gives a null pixmap, which also must not be mistaken for the
    // cached one; an empty path gives no value.
    EXPECT_TRUE(proxy.ConvertStringToVariant(Consts::Pixmap, XString::FromQString(dir.filePath("none.png")))
                    .value<QPixmap>()
                    .isNull());
    EXPECT_FALSE(proxy.ConvertStringToVariant(Consts::Pixmap, XString("")).isValid());
}

TEST(ExtendedFormatProxy, TakesRoleValuesFromTheConfiguredSource)
{
    XDatapack table = MakeTable({"A", "B", "Colour"}, {{"a0", "b0", "#00FF00"}, {"a1", "", ""}});
    // Only row 0 gets the flag, so row 1 shows what missing custom data turns into.
    table->GetRow(0)->SetCustomData(static_cast<size_t>(1), "flag", "yes");
    stFormatStack stack(table);
    CQtModelProxyExtendedFormat& proxy = stack.proxy;

    proxy.SetColumnRoleFixed(0, Qt::DecorationRole, QVariant(QString("fixed")));
    proxy.SetColumnRoleByModelColumn(0, Qt::BackgroundRole, 2, Consts::Color);
    proxy.SetColumnRoleByDatapackValue(1, Qt::ToolTipRole, "A", Consts::Text);
    proxy.SetColumnRoleByDatapackCustomData(1, Qt::CheckStateRole, "flag", Consts::CheckStateTristate);
    // The start value is no role the proxy would pass, so the later check proves that the callback
    // ran and was told the requested role.
    int callbackRole = -1;
    proxy.SetColumnRoleByCallback(
        2, Qt::UserRole,
        [&callbackRole](XDatapackRow row, int role) {
            callbackRole = role;
            return XString("cb:") + row->GetValue("A");
        },
        Consts::Text);

    for (int row : {0, 1})
        EXPECT_EQ(QVariant(QString("fixed")), stack.Data(row, 0, Qt::DecorationRole));
    // The text of column 2 in the same row is converted to a colour: #00FF00 in row 0, while the
    // empty text in row 1 leaves the role without a value.
    EXPECT_EQ(QVariant::fromValue(QColor(0, 255, 0)), stack.Data(0, 0, Qt::BackgroundRole));
    EXPECT_FALSE(stack.Data(1, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(QVariant(QString("a1")), stack.Data(1, 1, Qt::ToolTipRole));
    EXPECT_EQ(QVariant(2), stack.Data(0, 1, Qt::CheckStateRole));
    // Row 1 has no custom data under this name, and the three-state conversion turns that into 1,
    // not 0.
    EXPECT_EQ(QVariant(1), stack.Data(1, 1, Qt::CheckStateRole));
    EXPECT_EQ(QVariant(QString("cb:a1")), stack.Data(1, 2, Qt::UserRole));
    EXPECT_EQ(Qt::UserRole, callbackRole);
    // Columns and roles without settings pass through.
    EXPECT_EQ(QVariant(QString("b0")), stack.Data(0, 1, Qt::DisplayRole));
    EXPECT_FALSE(stack.Data(0, 2, Qt::DecorationRole).isValid());

    // A model column reads that column's configured display value and converts it again.
    proxy.SetColumnRoleByCallback(
        1, Qt::DisplayRole, [](XDatapackRow, int) { return XString("yes"); }, Consts::Text);
    proxy.SetColumnRoleByModelColumn(2, Qt::CheckStateRole, 1, Consts::CheckState);
    // B is empty in row 1, so a state of 2 can only come from the callback's "yes".
    EXPECT_EQ(QVariant(2), stack.Data(1, 2, Qt::CheckStateRole));

    // Settings that name no source of a text.
    proxy.SetColumnRoleFixed(2, Qt::FontRole, QVariant());
    // A fixed value that is itself invalid counts as no value. The read moves on to the other
    // sources, finds none and throws.
    EXPECT_EQ("Unknown data from datapack gather method", MessageOf([&] { stack.Data(0, 2, Qt::FontRole); }));
    proxy.SetColumnRoleByCallback(2, Qt::StatusTipRole, CQtModelProxyExtendedFormat::TRoleCallback(), Consts::Text);
    EXPECT_EQ("Unknown data from datapack gather method", MessageOf([&] { stack.Data(0, 2, Qt::StatusTipRole); }));
    // For the same setting a write does not throw but returns false, since a callback gives no
    // place to store a value.
    EXPECT_FALSE(proxy.setData(proxy.index(0, 2), QVariant(QString("x")), Qt::StatusTipRole));

    proxy.ClearVisualSettings();
    EXPECT_FALSE(stack.Data(0, 0, Qt::DecorationRole).isValid());
    // The callback on the display role is gone too, so the datapack's own b0 shows again.
    EXPECT_EQ(QVariant(QString("b0")), stack.Data(0, 1, Qt::DisplayRole));
    EXPECT_FALSE(stack.Data(0, 1, Qt::CheckStateRole).isValid());
}

// A display text taken from a column whose display text comes back to it would recurse without
// end: the configuration that closes such a cycle is refused and changes nothing.
TEST(ExtendedFormatProxy, RefusesDisplayTextsTakenFromEachOtherInACycle)
{
    XDatapack table = MakeTable({"A", "B", "C"}, {{"a", "b", "c"}});
    stFormatStack stack(table);
    CQtModelProxyExtendedFormat& proxy = stack.proxy;
    // The message gives the role and both column numbers; role 0 is Qt::DisplayRole. A column that
    // takes its display text from itself is the shortest cycle.
    const std::string self = "Can't take role [0] of column [0] from column [0]: the display texts would be taken "
                             "from each other without end";
    EXPECT_EQ(self, MessageOf([&] { proxy.SetColumnRoleByModelColumn(0, Qt::DisplayRole, 0, Consts::Text); }));
    EXPECT_EQ(QVariant(QString("a")), stack.Data(0, 0, Qt::DisplayRole));

    // A -> B -> C, then C -> A closes the cycle; C keeps its own text.
    proxy.SetColumnRoleByModelColumn(0, Qt::DisplayRole, 1, Consts::Text);
    // C has no display setting, so the chain ends there: A asks B, B asks C, and C answers with
    // its own text, c.
    proxy.SetColumnRoleByModelColumn(1, Qt::DisplayRole, 2, Consts::Text);
    EXPECT_EQ(QVariant(QString("c")), stack.Data(0, 0, Qt::DisplayRole));
    EXPECT_NE("<no exception>",
              MessageOf([&] { proxy.SetColumnRoleByModelColumn(2, Qt::DisplayRole, 0, Consts::Text); }));
    // The refused call must leave C without a setting; had it been stored, these reads would not
    // end.
    EXPECT_EQ(QVariant(QString("c")), stack.Data(0, 2, Qt::DisplayRole));
    EXPECT_EQ(QVariant(QString("c")), stack.Data(0, 0, Qt::DisplayRole));

    // Another role may read a chain's display text, its own column's among them.
    proxy.SetColumnRoleByModelColumn(2, Qt::ToolTipRole, 0, Consts::Text);
    // Column 2 may read from itself here, because the tip asks for the display text and the
    // display text never asks for the tip.
    proxy.SetColumnRoleByModelColumn(2, Qt::StatusTipRole, 2, Consts::Text);
    EXPECT_EQ(QVariant(QString("c")), stack.Data(0, 2, Qt::ToolTipRole));
    EXPECT_EQ(QVariant(QString("c")), stack.Data(0, 2, Qt::StatusTipRole));
    // Re-pointing a link of the chain elsewhere is no cycle.
    proxy.SetColumnRoleByModelColumn(1, Qt::DisplayRole, 1 + 1, Consts::Text);
    // Column 0 still takes its text from column 1, so letting 1 take its text from 0 would close a
    // cycle of two.
    EXPECT_NE("<no exception>",
              MessageOf([&] { proxy.SetColumnRoleByModelColumn(1, Qt::DisplayRole, 0, Consts::Text); }));
}

TEST(ExtendedFormatProxy, WritesBackToTheSourceOfTheRole)
{
    XDatapack table = MakeTable({"A", "B", "C"}, {{"a0", "b0", "c0"}, {"a1", "b1", "c1"}});
    stFormatStack stack(table);
    CQtModelProxyExtendedFormat& proxy = stack.proxy;
    XDatapackRow row0 = table->GetRow(0);

    proxy.SetColumnRoleFixed(0, Qt::DecorationRole, QVariant(QString("icon")));
    // A fixed value has no cell behind it, so there is nowhere to write and the call reports
    // false.
    EXPECT_FALSE(proxy.setData(proxy.index(0, 0), QVariant(QString("x")), Qt::DecorationRole));

    // A fixed value is shown, the write goes to the named datapack column.
    proxy.SetColumnRoleFixed(0, Qt::EditRole, QVariant(QString("shown")));
    // Both settings are kept for the same column and role. Reading prefers the fixed value, while
    // writing looks for a source that can store, so "written" ends up in C and the cell goes on
    // showing "shown".
    proxy.SetColumnRoleByDatapackValue(0, Qt::EditRole, "C", Consts::Text);
    EXPECT_EQ(QVariant(QString("shown")), stack.Data(0, 0, Qt::EditRole));
    EXPECT_TRUE(proxy.setData(proxy.index(0, 0), QVariant(QString("written")), Qt::EditRole));
    EXPECT_EQ(XString("written"), row0->GetValue("C"));

    proxy.SetColumnRoleByDatapackCustomData(1, Qt::CheckStateRole, "state", Consts::CheckStateTristate);
    EXPECT_TRUE(proxy.setData(proxy.index(0, 1), QVariant(2), Qt::CheckStateRole));
    EXPECT_EQ(XString("true"), row0->GetCustomData(static_cast<size_t>(1), "state"));
    // State 1 replaces the stored "true" with null, so the third state stays distinct from "false"
    // when it is read again.
    EXPECT_TRUE(proxy.setData(proxy.index(0, 1), QVariant(1), Qt::CheckStateRole));
    EXPECT_TRUE(row0->GetCustomData(static_cast<size_t>(1), "state").IsNull());

    // Through a model column the source's own cell is written, as the null text for state 1.
    proxy.SetColumnRoleByModelColumn(2, Qt::CheckStateRole, 1, Consts::CheckStateTristate);
    // The index is in column 2, but the write lands in column 1 of the same row; row 0 keeps its
    // b0.
    EXPECT_TRUE(proxy.setData(proxy.index(1, 2), QVariant(1), Qt::CheckStateRole));
    EXPECT_TRUE(table->GetRow(1)->GetValue("B").IsNull());
    EXPECT_EQ(XString("b0"), row0->GetValue("B"));

    // Colours and pixmaps cannot be written back; nothing is stored.
    proxy.SetColumnRoleByDatapackValue(2, Qt::BackgroundRole, "A", Consts::Color);
    EXPECT_EQ("Unknown datapack to role type", MessageOf([&] {
                  proxy.setData(proxy.index(0, 2), QVariant::fromValue(QColor(Qt::red)), Qt::BackgroundRole);
              }));
    // The conversion fails before anything is stored, so the old text remains.
    EXPECT_EQ(XString("a0"), row0->GetValue("A"));
}

TEST(ExtendedFormatProxy, ReportsAWriteTheSourceRefused)
{
    XDatapack table = MakeTable({"A", "B"}, {{"a", "b"}});
    stFormatStack stack(table);
    CQtModelProxyExtendedFormat& proxy = stack.proxy;
    // Column 5 does not exist: the source refuses the write, and so does the proxy.
    proxy.SetColumnRoleByModelColumn(0, Qt::UserRole, 5, Consts::Text);
    EXPECT_FALSE(proxy.setData(proxy.index(0, 0), QVariant(QString("x")), Qt::UserRole));
    // The refused write must not add columns to the datapack either; the count stays at two.
    EXPECT_EQ(2u, table->GetColumnsCount());
    proxy.SetColumnRoleByModelColumn(0, Qt::UserRole, 1, Consts::Text);
    // The source column now exists, so the same write succeeds and B takes the text, though the
    // index was in column 0.
    EXPECT_TRUE(proxy.setData(proxy.index(0, 0), QVariant(QString("x")), Qt::UserRole));
    EXPECT_EQ(XString("x"), table->GetRow(0)->GetValue("B"));
}

TEST(ExtendedFormatProxy, AddsFlagsAndReplacesHeaderTexts)
{
    QStandardItemModel source(2, 3);
    source.setHorizontalHeaderLabels({"A", "B", "C"});
    // The source has a header tip of its own, so the test can show that the proxy does not pass it
    // on.
    source.setHeaderData(1, Qt::Horizontal, "source tip", Qt::ToolTipRole);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
        {
            auto* item = new QStandardItem("x");
            // A standard item is editable by default; the flags are set without that so the one
            // added by the proxy can be seen.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // The source takes ownership of the item.
            source.setItem(r, c, item);
        }
    CQtModelProxyExtendedFormat proxy;
    proxy.setSourceModel(&source);
    CWatchedModel watch(&proxy);

    proxy.SetColumnFlagsFixed(1, Qt::ItemIsEditable);
    // The fixed flags are added to those of the source and replace none of them.
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable, proxy.flags(proxy.index(0, 1)));
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, proxy.flags(proxy.index(0, 0)));

    const QVariant tip = proxy.headerData(1, Qt::Horizontal, Qt::ToolTipRole);
    // With no tip set the proxy answers with a null string, a valid QVariant, instead of the
    // source's text. Captions behave differently: without a setting the source's B comes through.
    EXPECT_EQ(QMetaType::QString, tip.userType());
    EXPECT_TRUE(tip.toString().isNull());
    EXPECT_EQ("B", proxy.headerData(1, Qt::Horizontal).toString().toStdString());
    proxy.SetHeaderCaptionFixed(1, "Caption");
    proxy.SetHeaderTooltipFixed(2, "Tip");
    EXPECT_EQ("Caption", proxy.headerData(1, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ("Tip", proxy.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString());
    // Setting the tip of a column leaves its caption alone.
    EXPECT_EQ("C", proxy.headerData(2, Qt::Horizontal).toString().toStdString());

    proxy.ClearVisualSettings();
    EXPECT_EQ("B", proxy.headerData(1, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, proxy.flags(proxy.index(0, 1)));
}
TEST(ExtendedFormatProxy, WithoutARowLookUpTheCheckFailsAndNothingIsRead)
{
    // Being static, the counter can be used by a handler without captures. It also keeps its value
    // between runs in one process, hence the reset on its own line.
    static int failures;
    failures = 0;
    XDatapack table = MakeTable({"A"}, {{"a"}});
    CQtModelFromDatapack model(table);
    // The row look-up stays unset on purpose; this is the state under test.
    CQtModelProxyExtendedFormat proxy;
    proxy.setSourceModel(&model);
    CWatchedModel watch(&proxy);
    // Views are told to ask again by a layout change alone.
    int about = 0;
    int changed = 0;
    QObject::connect(&proxy, &QAbstractItemModel::layoutAboutToBeChanged, [&about] { ++about; });
    QObject::connect(&proxy, &QAbstractItemModel::layoutChanged, [&changed] { ++changed; });
    proxy.RefreshProxy();
    // layoutChanged comes without the usual signal before it, so listeners must not count on a
    // pair.
    EXPECT_EQ(0, about);
    EXPECT_EQ(1, changed);

    proxy.SetColumnRoleByDatapackValue(0, Qt::ToolTipRole, "A", Consts::Text);
    // The handler is global to the process. It is put back before any expectation is checked, so a
    // failing one cannot leave the counting handler in place for other tests.
    TCustomAssertHandler previous = g_customAssertHandler;
    g_customAssertHandler = [](bool) { ++failures; };
    const QVariant value = proxy.data(proxy.index(0, 0), Qt::ToolTipRole);
    const bool written = proxy.setData(proxy.index(0, 0), QVariant(QString("x")), Qt::ToolTipRole);
    g_customAssertHandler = previous;
    // One failed check comes from the read and one from the write; both calls then return without
    // a value and without touching the datapack.
    EXPECT_EQ(2, failures);
    EXPECT_FALSE(value.isValid());
    EXPECT_FALSE(written);
    EXPECT_EQ(XString("a"), table->GetRow(0)->GetValue("A"));
}
} // namespace
