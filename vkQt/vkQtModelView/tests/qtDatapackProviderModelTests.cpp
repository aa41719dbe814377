/*
 * Runs a provider model over small datapacks and checks how three layers stay in step: the
 * datapack rows, the datapack model with its selection model, and the filter proxy that GetModel()
 * returns. Current row numbers count in the datapack model, while indexes from GetModel() count in
 * the proxy, so the two differ once a row is hidden or sorted. The widget tests map widgets, move
 * the current row, edit, let a lost focus or a commit write the edit, and then read the datapack
 * back.
 */
#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"

#include "classicTestSupport.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtModelView/qtConnectedWidgetMapperDelegate.h"
#include "vkQt/vkQtModelView4/tests/modelTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkClassicTest;
using namespace VkModelTest;

namespace
{
// Gives the mapping calls a null XString, which is a different value from the empty string:
// IsNull() is false for "".
XString Null()
{
    return XString(XString::GetNullString());
}

// A shown, active form whose widgets take the focus one after the other.
class CForm
{
public:
    // The layout is built on m_widget, so m_widget has to stay declared before m_layout; members
    // are constructed in declaration order.
    CForm() : m_layout(new QVBoxLayout(&m_widget)) {}
    template <class TWidget>
    TWidget* Add()
    {
        TWidget* widget = new TWidget(&m_widget);
        m_layout->addWidget(widget);
        return widget;
    }
    // Focus changes reach widgets only in an active window, so a test has to assert this result
    // before it sends keys. False means that the window did not become active within the default
    // wait time.
    bool Show()
    {
        m_widget.show();
        m_widget.activateWindow();
        return QTest::qWaitForWindowActive(&m_widget);
    }
    // Moves the focus from the widget to another one of the form.
    void LeaveFocus(QWidget* from, QWidget* to)
    {
        // Focus is first given to the widget, so that the second setFocus() really takes it away
        // and a focus-out event occurs.
        from->setFocus();
        QApplication::processEvents();
        to->setFocus();
        QApplication::processEvents();
    }

private:
    QWidget m_widget;
    QVBoxLayout* m_layout;
};

TEST(CDatapackProviderModel, MappedWidgetsFollowTheSelectedRowAndWriteWhenTheyLoseFocus)
{
    // The third row has no value for "flag"; the check box shows it as unchecked at the end of the
    // test.
    XDatapack datapack =
        MakeTyped({Text("id"), Text("name"), Text("flag")}, {{"1", "one", "yes"}, {"2", "two", "yes"}, {"3", "three"}});
    CDatapackProviderModel provider(*datapack);
    CForm form;
    QLineEdit* name = form.Add<QLineEdit>();
    QCheckBox* flag = form.Add<QCheckBox>();
    QLineEdit* other = form.Add<QLineEdit>();
    ASSERT_TRUE(form.Show());
    CWatchedModel watch(&provider.GetModel()); // after the platform's warnings about the window

    // A commit with nothing mapped must do no harm and must not create a mapper: no
    // QDataWidgetMapper is found below the provider yet.
    provider.CommitWidgetData();
    EXPECT_EQ(nullptr, provider.findChild<QDataWidgetMapper*>());
    provider.AddWidgetMapping(name, "name", Null());
    provider.AddWidgetMapping(flag, "flag", "");
    EXPECT_TRUE(name->text().isEmpty()); // no current row yet

    QItemSelectionModel* selection = provider.GetDatapackModel().GetSelectionModel();
    // The mapper listens to the datapack model's selection model. Row 1 counts from zero there, so
    // the widgets load {"2", "two", "yes"} with no call on the provider.
    selection->setCurrentIndex(provider.GetDatapackModel().index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(1, provider.GetCurrentRowNumber());
    EXPECT_EQ("two", name->text().toStdString());
    EXPECT_TRUE(flag->isChecked());

    // A check box left as it was writes nothing; the line edit writes its new text.
    name->setFocus();
    // Selects "two" so that the typed text replaces it instead of being added to it.
    name->selectAll();
    QTest::keyClicks(name, "zwei");
    // The line edit still has the focus here. Moving it to the check box makes the line edit write
    // "zwei"; moving on to the third widget then makes the unchanged check box lose the focus too.
    form.LeaveFocus(flag, other);
    XDatapackRow row = datapack->GetRow(1);
    EXPECT_EQ(XString("zwei"), row->GetValue("name"));
    EXPECT_EQ(XString("yes"), row->GetValue("flag"));
    EXPECT_EQ(XString("one"), datapack->GetRow(0)->GetValue("name"));

    flag->setFocus();
    // The space key toggles the box from checked to unchecked. What gets written is the text
    // "false", not a counterpart in the style of the "yes" that was loaded.
    QTest::keyClick(flag, Qt::Key_Space);
    EXPECT_FALSE(flag->isChecked());
    form.LeaveFocus(flag, other);
    EXPECT_EQ(XString("false"), row->GetValue("flag"));

    // Escape passes to the line edit, which keeps what was typed.
    name->setFocus();
    // Nothing is selected this time, so the key extends "zwei" to "zwei!".
    QTest::keyClicks(name, "!");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ("zwei!", name->text().toStdString());

    // SetCurrentRow takes either a row number, as here, or a row, as in the call with GetRow(0)
    // further down.
    provider.SetCurrentRow(2ul);
    EXPECT_EQ("three", name->text().toStdString());
    EXPECT_FALSE(flag->isChecked());
    provider.SetCurrentRow(datapack->GetRow(0));
    EXPECT_EQ("one", name->text().toStdString());
}

TEST(CDatapackProviderModel, MapperShowsTheCurrentRowWhenTheProxyHidesOrOrdersRows)
{
    // Row 0 gets hidden and the rest sorted by name, so the proxy shows a, b, d, which are
    // datapack rows 1, 3, 2.
    XDatapack datapack = MakeTyped({Text("name"), Text("deleted")}, {{"c", "1"}, {"a", "0"}, {"d", "0"}, {"b", "0"}});
    CDatapackProviderModel provider(*datapack);
    CWatchedModel watch(&provider.GetModel());
    provider.GetFilterProxy().SetupDeleteFlagFilter("deleted", "1");
    provider.GetFilterProxy().SetupSortOrderColumnAutomatic("name", false, true);
    provider.GetFilterProxy().invalidate();
    // Setting up the sort column does not start a sort; this call does.
    provider.GetFilterProxy().sort(0);
    ASSERT_EQ(3, provider.GetModel().rowCount());

    QLineEdit name;
    provider.AddWidgetMapping(&name, "name", Null());
    // The numbers are datapack rows. Taken wrongly as proxy rows, 1 would show "b" instead of "a",
    // and 3 would lie past the last of the three visible rows.
    for (int row : {2, 1, 3})
    {
        SCOPED_TRACE(row);
        provider.GetDatapackModel().GetSelectionModel()->setCurrentIndex(provider.GetDatapackModel().index(row, 0),
                                                                         QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(datapack->GetRow(row)->GetValue("name").AsQString(), name.text());
    }
    name.setText("B");
    // The line edit is never shown and loses no focus, so the write has to be asked for. The loop
    // ended on row 3, whose "b" becomes "B".
    provider.CommitWidgetData();
    EXPECT_EQ(XString("B"), datapack->GetRow(3)->GetValue("name"));
    EXPECT_EQ(XString("c"), datapack->GetRow(0)->GetValue("name"));
}

// A parent handed to the provider model may go first: the inner models are the provider's own
// members, and the views over them keep working.
TEST(CDatapackProviderModel, AParentDestroyedFirstDeletesNoneOfItsModels)
{
    XDatapack datapack = MakeTyped({Text("name")}, {{"a"}, {"b"}});
    for (bool widget : {false, true})
    {
        QObject* parent = widget ? new QWidget : new QObject;
        auto provider = std::make_unique<CDatapackProviderModel>(*datapack, parent);
        // Built without a datapack, this provider has a model with no rows.
        auto owned = std::make_unique<CDatapackProviderModel>(parent);
        // Both unique_ptrs still hold their providers. Had the parent taken a provider as its
        // child, the provider would be deleted twice; had it taken a member model, delete would
        // run on memory that was never allocated by itself.
        delete parent;
        EXPECT_EQ(2, provider->GetModel().rowCount()) << widget;
        EXPECT_EQ(QString("b"), provider->GetModel().index(1, 0).data().toString()) << widget;
        EXPECT_EQ(0, owned->GetModel().rowCount()) << widget;
    }
}

TEST(CDatapackProviderModel, FindsRowsAndIndexesByColumnValues)
{
    // Values repeat on purpose: "q" is on rows 1 and 2, and "p" is on row 0 and, further down, on
    // its second child. Row 3 is the one that the delete flag hides later.
    XDatapack datapack =
        MakeTyped({Text("id"), Text("kind")}, {{"p", "x"}, {"q", "y"}, {"q", "z"}, {"gone", "x"}, {"r", "x"}});
    XDatapackRow child = datapack->GetRow(0)->AddRow();
    child->SetValue("id", "c");
    child->SetValue("kind", "y");
    XDatapackRow second = datapack->GetRow(0)->AddRow();
    second->SetValue("id", "p");
    second->SetValue("kind", "y");
    datapack->GetRow(3)->SetValue("deleted", "1");
    CDatapackProviderModel provider(*datapack);
    provider.GetDatapackModel().setShowOnlyVisibleColumns(false);
    CWatchedModel watch(&provider.GetModel());

    // The search goes below the top level: "c" is on a child of row 0, so the index found has row
    // 0's proxy index as its parent.
    const QModelIndex found = provider.GetIndexForRowColumnWithValue("id", "c");
    EXPECT_EQ(provider.GetModel().index(0, 0), found.parent());
    EXPECT_EQ(child.get(), provider.GetDatapackRowByIndex(found, false));
    // With one condition the first of the two "q" rows wins, row 1; the second condition in the
    // next check leads on to row 2.
    EXPECT_EQ(provider.GetModel().index(1, 0), provider.GetIndexForRowColumnWithValue("id", "q"));
    EXPECT_EQ(provider.GetModel().index(2, 0), provider.GetIndexForRowColumnWithValue("id", "q", "kind", "z"));
    // The order of the two conditions does not matter: "y" is also on row 1 and on the other
    // child, but only this child has "c" as well.
    EXPECT_EQ(found, provider.GetIndexForRowColumnWithValue("kind", "y", "id", "c"));
    EXPECT_FALSE(provider.GetIndexForRowColumnWithValue("id", "none").isValid());
    // A row that matches the first condition only is passed over for its matching child.
    EXPECT_EQ(second.get(),
              provider.GetDatapackRowByIndex(provider.GetIndexForRowColumnWithValue("id", "p", "kind", "y"), false));
    EXPECT_EQ(second.get(), provider.FindFilteredRowWithColumnValue("id", "p", "kind", "y"));
    EXPECT_EQ(datapack->GetRow(2).get(), provider.FindFilteredRowWithColumnValue("id", "q", "kind", "z"));
    EXPECT_EQ(child.get(), provider.FindFilteredRowWithColumnValue("kind", "y", "id", "c"));
    EXPECT_EQ(nullptr, provider.FindFilteredRowWithColumnValue("id", "q", "kind", "none"));

    // Proxy positions: the datapack itself has none, a hidden row none, the others theirs.
    EXPECT_FALSE(provider.GetIndexFromDatapackRow(datapack.get()).isValid());
    EXPECT_EQ(provider.GetModel().index(1, 0), provider.GetIndexFromDatapackRow(datapack->GetRow(1)));
    EXPECT_EQ(found, provider.GetIndexFromDatapackRow(child));
    // The foreign row has the same position and the same "q" as row 1 of the real datapack, so
    // this lookup must go by the row itself and not by number or value.
    XDatapack stranger = MakeTyped({Text("id")}, {{"p"}, {"q"}});
    EXPECT_FALSE(provider.GetIndexFromDatapackRow(stranger->GetRow(1)).isValid());
    provider.GetFilterProxy().SetupDeleteFlagFilter("deleted", "1");
    provider.GetFilterProxy().invalidate();
    EXPECT_FALSE(provider.GetIndexFromDatapackRow(datapack->GetRow(3)).isValid());
    // With row 3 hidden, datapack row 4 moves up to proxy row 3.
    EXPECT_EQ(provider.GetModel().index(3, 0), provider.GetIndexFromDatapackRow(datapack->GetRow(4)));
    EXPECT_EQ(datapack->GetRow(4).get(),
              CDatapackProviderModel::GetDatapackRowFromIndex(provider.GetIndexFromDatapackRow(datapack->GetRow(4))));

    // The static forms over the classic model, its proxy and another model.
    EXPECT_EQ(datapack->GetRow(4).get(), CDatapackProviderModel::FindFilteredRowWithColumnValueFromAbstractItemModel(
                                             &provider.GetModel(), "id", "r"));
    // The datapack model underneath is not filtered, so the hidden row is found here, while the
    // same search through the proxy gives null.
    EXPECT_EQ(datapack->GetRow(3).get(), CDatapackProviderModel::FindFilteredRowWithColumnValueFromAbstractItemModel(
                                             &provider.GetDatapackModel(), "id", "gone"));
    EXPECT_EQ(nullptr, CDatapackProviderModel::FindFilteredRowWithColumnValueFromAbstractItemModel(&provider.GetModel(),
                                                                                                   "id", "gone"));
    EXPECT_EQ(datapack->GetRow(4).get(),
              CDatapackProviderModel::GetFilteredRowFromByRowNumberAbstractItemModel(&provider.GetModel(), 3));
    // Four rows are visible, numbered 0 to 3, so 4 is the first number past the end and gives
    // null, not an exception.
    EXPECT_EQ(nullptr, CDatapackProviderModel::GetFilteredRowFromByRowNumberAbstractItemModel(&provider.GetModel(), 4));
    // The model has rows, so index(0, 0) is valid and the exception comes from the type of the
    // model, not from an empty index.
    QStandardItemModel other(2, 1);
    // A call that returns normally runs into ADD_FAILURE(). The message is compared exactly, so a
    // change of its text has to be made here too.
    const auto expectUnknownModel = [](const std::function<void()>& call) {
        try
        {
            call();
            ADD_FAILURE() << "no exception";
        }
        catch (const Velkor::CException& error)
        {
            EXPECT_EQ(XString("Unknow model type"), error.GetMessage());
        }
    };
    expectUnknownModel([&] { CDatapackProviderModel::GetDatapackRowFromIndex(other.index(0, 0)); });
    expectUnknownModel(
        [&] { CDatapackProviderModel::FindFilteredRowWithColumnValueFromAbstractItemModel(&other, "id", "p"); });
    expectUnknownModel([&] { CDatapackProviderModel::GetFilteredRowFromByRowNumberAbstractItemModel(&other, 0); });
}

TEST(CDatapackProviderModel, ResetsTheModelsAroundDataOperations)
{
    XDatapack datapack = MakeTyped({Text("name")}, {{"a"}, {"b"}});
    CDatapackProviderModel provider(*datapack);
    CWatchedModel watch(&provider.GetModel());
    QLineEdit name;
    provider.AddWidgetMapping(&name, "name", Null());
    // Counts resets of the datapack model, not of the proxy; the expected counts below add up over
    // the whole test.
    QSignalSpy resets(&provider.GetDatapackModel(), &QAbstractItemModel::modelReset);

    provider.SetCurrentRow(1ul);
    EXPECT_EQ("b", name.text().toStdString());
    // Both submit the widgets first; a reset leaves the mapper on no row until it is moved.
    name.setText("B");
    EXPECT_TRUE(provider.ValidateData(false));
    EXPECT_EQ(XString("B"), datapack->GetRow(1)->GetValue("name"));
    EXPECT_EQ(0, resets.count());
    EXPECT_TRUE(provider.ValidateData(true));
    EXPECT_EQ(1, resets.count());
    // The reset took the mapper off its row, so finding it on row 1 means that ValidateData(true)
    // has put it back there.
    EXPECT_EQ(1, provider.GetWidgetMapper()->currentIndex());

    // Direct changes to the datapack go between these two calls. Together they cause one reset,
    // from 1 to 2, after which the proxy counts the new third row.
    provider.BeginDatapackModifications();
    datapack->AddRow()->SetValue("name", "c");
    provider.FinishDatapackModifications();
    EXPECT_EQ(2, resets.count());
    EXPECT_EQ(3, provider.GetModel().rowCount());

    provider.RetrieveData(); // no retrieve command: the first row becomes current
    EXPECT_EQ(3, resets.count());
    EXPECT_EQ(0, provider.GetCurrentRowNumber());
    EXPECT_EQ("a", name.text().toStdString());
    EXPECT_FALSE(provider.CommitData());

    // Calls through the provider base reach the provider model.
    Velkor::Services::CDatapackProvider& base = provider;
    base.SetCurrentRow(datapack->GetRow(2));
    EXPECT_EQ("c", name.text().toStdString());
}

TEST(CDatapackProviderModel, ConnectedComboShowsTheRowsEntryAmongTheFilteredEntries)
{
    // The list: its first entry is marked deleted, so the combo box shows k2, k3, k4.
    XDatapack list = MakeTyped({Text("key"), Text("title"), Text("deleted")},
                               {{"k1", "first", "1"}, {"k2", "second"}, {"k3", "third"}, {"k4", "fourth"}});
    CDatapackProviderModel listProvider(*list);
    listProvider.GetFilterProxy().SetupDeleteFlagFilter("deleted", "1");
    listProvider.GetFilterProxy().invalidate();
    CWatchedModel watchList(&listProvider.GetModel());

    XDatapack rows = MakeTyped({Text("name"), Text("ref")}, {{"r", "k3"}, {"s", "k1"}});
    CDatapackProviderModel provider(*rows);
    QComboBox combo;
    combo.setModel(&listProvider.GetModel());
    // The box displays titles while the mapping works with keys: "ref" is looked up in the list's
    // "key" column, so "k3" selects the entry shown as "third".
    combo.setModelColumn(1);
    // The row is made current before the mapping is added, so adding the mapping has to load the
    // box at once.
    provider.SetCurrentRow(0ul);
    provider.AddConnectedWidgetMapping(&combo, "name", "ref", "key");

    EXPECT_EQ("third", combo.currentText().toStdString());
    // Committing the untouched box writes "k3" back, neither the title nor the position; "name",
    // which the same mapping mentions, keeps "r".
    provider.CommitWidgetData();
    EXPECT_EQ(XString("k3"), rows->GetRow(0)->GetValue("ref"));
    EXPECT_EQ(XString("r"), rows->GetRow(0)->GetValue("name"));

    // Positions count the visible entries k2, k3, k4, so 2 stands for "k4", although that is row 3
    // of the list.
    combo.setCurrentIndex(2);
    provider.CommitWidgetData();
    EXPECT_EQ(XString("k4"), rows->GetRow(0)->GetValue("ref"));

    // A key that the list hides leaves the box where it was; no entry writes the null value.
    provider.SetCurrentRow(1ul);
    EXPECT_EQ("fourth", combo.currentText().toStdString());
    combo.setCurrentIndex(-1);
    provider.CommitWidgetData();
    EXPECT_TRUE(rows->GetRow(1)->GetValue("ref").IsNull());
    // The delegate that this function returns is the one the mapper uses.
    EXPECT_EQ(Velkor::QtExt::AttachImprovedWidgetMapping(provider.GetWidgetMapper()),
              provider.GetWidgetMapper()->itemDelegate());
}
} // namespace
