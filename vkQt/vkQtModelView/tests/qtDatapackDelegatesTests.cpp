/*
 * Checks the check box delegates and the combo box delegate that edit datapack columns, chosen by
 * name, through a provider's proxy. The visible check box is painted into an image and measured by
 * its pixels, then toggled by mouse and keyboard on a shown table; the other delegates are called
 * directly with hand-made events and editors. Results are read from the datapack itself, so the
 * edit must have passed through delegate, proxy and model down to the row.
 */
#include "vkQt/vkQtModelView/qtDatapackCheckboxDelegate.h"
#include "vkQt/vkQtModelView/qtDatapackComboDelegate.h"

#include "classicTestSupport.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtModelView/qtDatapackProviderModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace Velkor;
using namespace Velkor::QtExt;
using namespace VkClassicTest;

namespace
{
// Row 1 has no done value at all, which is shown as unchecked and which a toggle turns into true.
// The locked column holds 1 and 0 as text, so a refused toggle leaves the original 1 in place.
XDatapack MakeTasks()
{
    return MakeTyped({Text("name"),
                      {"done", DatapackDataType::Boolean, DatapackColumnType::Editable, 1, false},
                      Text("locked", DatapackColumnType::ReadOnly)},
                     {{"a", "1", "1"}, {"b", nullptr, "0"}});
}

// The bounding box of the pixels inside rect that differ from the colour at its top left.
QRect PaintedBox(const QImage& image, const QRect& rect)
{
    // The top left pixel of rect counts as background, so rect has to start outside whatever was
    // painted. Uniting a null QRect with the first differing pixel gives that pixel; if none
    // differs, the result stays null and isValid() is false.
    const QRgb background = image.pixel(rect.topLeft());
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

class CTasksView
{
public:
    CTasksView() : m_datapack(MakeTasks()), m_provider(*m_datapack)
    {
        m_view.setModel(&m_provider.GetModel());
        // A selection or a focus frame would also differ from the background and spoil the pixel
        // counts.
        m_view.setSelectionMode(QAbstractItemView::NoSelection);
        m_view.setFocusPolicy(Qt::NoFocus);
        m_view.resize(420, 200);
        m_view.setColumnWidth(1, 120);
    }
    bool Show()
    {
        m_view.show();
        return QTest::qWaitForWindowExposed(&m_view);
    }
    QRect Cell(int row, int column) { return m_view.visualRect(m_provider.GetModel().index(row, column)); }
    // A null offset means the cell's centre, where the check box is drawn. QPoint(0, 0) is null
    // too, so the exact corner cannot be asked for; the tests use (2, 2) for a spot away from the
    // box.
    void Click(int row, int column, QPoint offset = QPoint())
    {
        const QRect cell = Cell(row, column);
        QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          offset.isNull() ? cell.center() : cell.topLeft() + offset);
    }
    // The key goes to the view, which offers it to the delegate of the current index, so the cell
    // is made current first.
    void Key(int row, int column, Qt::Key key)
    {
        m_view.setCurrentIndex(m_provider.GetModel().index(row, column));
        QTest::keyClick(&m_view, key);
    }
    XString Value(int row, const char* column) { return m_datapack->GetRow(row)->GetValue(column); }

    // Declared in the order of dependence: the provider refers to the datapack and the view to the
    // provider's model, and destruction runs the other way round.
    XDatapack m_datapack;
    CDatapackProviderModel m_provider;
    QTableView m_view;
};

TEST(CDatapackCheckBoxDelegate, PaintsTheIndicatorCentredAndTogglesByMouseAndSpace)
{
    CTasksView tasks;
    CDatapackCheckBoxDelegate done(tasks.m_provider, "done");
    CDatapackCheckBoxDelegate locked(tasks.m_provider, "locked");
    tasks.m_view.setItemDelegateForColumn(1, &done);
    tasks.m_view.setItemDelegateForColumn(2, &locked);
    ASSERT_TRUE(tasks.Show());

    // The unchecked indicator of row 1 is its frame alone; the checked one of row 0 adds the
    // check mark.
    const QImage image = tasks.m_view.viewport()->grab().toImage();
    const QRect cell = tasks.Cell(1, 1);
    const QRect box = PaintedBox(image, cell.adjusted(1, 1, -1, -1));
    ASSERT_TRUE(box.isValid());
    EXPECT_LE(box.width(), CDatapackCheckBoxDelegate::checkBoxRect(QStyleOptionViewItem()).width() + 1);
    // The sums of opposite edges are twice the centres, so a difference of 2 allows one pixel off
    // centre without any rounding.
    EXPECT_LE(std::abs((box.left() + box.right()) - (cell.left() + cell.right())), 2)
        << box.left() << " " << box.right();
    EXPECT_LE(std::abs((box.top() + box.bottom()) - (cell.top() + cell.bottom())), 2)
        << box.top() << " " << box.bottom();
    const auto paintedPixels = [&image](const QRect& rect) {
        int count = 0;
        const QRgb background = image.pixel(rect.topLeft());
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += image.pixel(x, y) != background;
        return count;
    };
    const QRect checked = tasks.Cell(0, 1).adjusted(1, 1, -1, -1);
    // Both indicators share the frame, so the extra pixels are the check mark; the margin of 10
    // keeps a few stray pixels from passing for one.
    EXPECT_GT(paintedPixels(checked), paintedPixels(cell.adjusted(1, 1, -1, -1)) + 10);
    // No text is painted beside the indicator: the cell left of it keeps its background.
    const QRect text = tasks.Cell(0, 2).adjusted(1, 1, -1, -1); // "1" in a text column
    EXPECT_EQ(0, paintedPixels(QRect(text.left(), text.top(), text.width() / 2 - 10, text.height())));
    EXPECT_EQ(0,
              paintedPixels(QRect(cell.left() + 1, cell.top() + 1, box.left() - cell.left() - 2, cell.height() - 2)));

    // Toggling writes the words true and false, whatever text stood there: 1 becomes false, and
    // the missing value of row 1 becomes true.
    tasks.Click(0, 1);
    EXPECT_EQ(XString("false"), tasks.Value(0, "done"));
    tasks.Click(1, 1, QPoint(2, 2)); // anywhere in the cell while the toggling is not limited
    EXPECT_EQ(XString("true"), tasks.Value(1, "done"));
    tasks.Key(0, 1, Qt::Key_Space);
    EXPECT_EQ(XString("true"), tasks.Value(0, "done"));
    tasks.Key(0, 1, Qt::Key_Return);
    EXPECT_EQ(XString("true"), tasks.Value(0, "done"));

    done.SetToggleOnlyNearCheckBox(true);
    // The same spot that toggled row 1 above is now ignored, while the cell's centre still works.
    tasks.Click(0, 1, QPoint(2, 2));
    EXPECT_EQ(XString("true"), tasks.Value(0, "done"));
    tasks.Click(0, 1);
    EXPECT_EQ(XString("false"), tasks.Value(0, "done"));

    // A read-only column refuses both.
    tasks.Click(0, 2);
    tasks.Key(0, 2, Qt::Key_Space);
    EXPECT_EQ(XString("1"), tasks.Value(0, "locked"));
    // The event is also sent straight to the delegate: false tells the view that it was not
    // handled, which the unchanged value alone would not show.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QStyleOptionViewItem option;
    EXPECT_FALSE(
        locked.editorEvent(&space, &tasks.m_provider.GetModel(), option, tasks.m_provider.GetModel().index(0, 2)));

    const QModelIndex index = tasks.m_provider.GetModel().index(0, 0);
    option.rect = QRect(0, 0, 80, 18);
    const QSize base = QStyledItemDelegate().sizeHint(option, index);
    EXPECT_EQ(QSize(base.width(), base.height() * 2), done.sizeHint(option, index));
}

// With a selected option, paint_v3 fills the cell with the highlight colour and draws the
// indicator over its centre, while paint_v2 leaves the corner white.
TEST(CDatapackCheckBoxDelegate, OtherPaintRoutinesDrawTheBoxAndTheSelection)
{
    CTasksView tasks;
    CDatapackCheckBoxDelegate done(tasks.m_provider, "done");
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 30);
    option.palette.setColor(QPalette::Highlight, QColor(10, 200, 30));
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    {
        // The painter is destroyed with its block, which ends painting before the pixels are read.
        QPainter painter(&image);
        done.paint_v3(&painter, option, tasks.m_provider.GetModel().index(0, 1));
    }
    EXPECT_EQ(QColor(10, 200, 30), image.pixelColor(1, 1));
    EXPECT_NE(QColor(10, 200, 30), image.pixelColor(30, 15));

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        done.paint_v2(&painter, option, tasks.m_provider.GetModel().index(0, 1));
    }
    const QRect box = PaintedBox(image, option.rect);
    // The allowed area is one pixel larger on each side. contains() is false for a null rectangle,
    // so drawing nothing fails as well.
    EXPECT_TRUE(CDatapackCheckBoxDelegate::checkBoxRect(option).adjusted(-1, -1, 1, 1).contains(box));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(1, 1));
}

// A key pressed on name (1) or locked (2) changes done (0) in the same row, and dataChanged
// carries the index of done, not the one the event came with. The text no turns into true by
// Space, then into false by Select. The letter key and the mouse press are refused, so the signal
// count stays at 2.
TEST(CDatapackInvisibleCheckBoxDelegate, SpaceOnAnyColumnTogglesThroughTheTargetColumn)
{
    XDatapack datapack = MakeTyped({{"done", DatapackDataType::Boolean, DatapackColumnType::Editable, 1, false},
                                    Text("name"),
                                    Text("locked", DatapackColumnType::ReadOnly)},
                                   {{"no", "a", "1"}});
    CDatapackProviderModel provider(*datapack);
    QAbstractItemModel* model = &provider.GetModel();
    CDatapackInvisibleCheckBoxDelegate delegate(provider, "done", 0);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QStyleOptionViewItem option;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QKeyEvent select(QEvent::KeyPress, Qt::Key_Select, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);

    EXPECT_TRUE(delegate.editorEvent(&space, model, option, model->index(0, 1)));
    EXPECT_EQ(XString("true"), datapack->GetRow(0)->GetValue("done"));
    EXPECT_EQ(XString("a"), datapack->GetRow(0)->GetValue("name"));
    ASSERT_EQ(1, changes.count());
    EXPECT_EQ(model->index(0, 0), changes.at(0).at(0).toModelIndex());
    EXPECT_TRUE(delegate.editorEvent(&select, model, option, model->index(0, 2)));
    EXPECT_EQ(XString("false"), datapack->GetRow(0)->GetValue("done"));
    EXPECT_FALSE(delegate.editorEvent(&other, model, option, model->index(0, 0)));
    EXPECT_FALSE(delegate.editorEvent(&press, model, option, model->index(0, 0)));
    EXPECT_EQ(2, changes.count());

    {
        // No row behind the index: the check reports it and nothing is written.
        VkClassicTest::CCountedChecks checks;
        delegate.CheckUncheck(model, QModelIndex(), -1);
        EXPECT_EQ(1, checks.Failures());
        EXPECT_EQ(2, changes.count());
    }

    CDatapackInvisibleCheckBoxDelegate locked(provider, "locked", -1);
    EXPECT_FALSE(locked.editorEvent(&space, model, option, model->index(0, 2)));
    EXPECT_EQ(XString("1"), datapack->GetRow(0)->GetValue("locked"));

    // The constructor accepts an unknown column name; the error comes with the first event that
    // needs the column.
    CDatapackInvisibleCheckBoxDelegate unknown(provider, "none", -1);
    try
    {
        unknown.editorEvent(&space, model, option, model->index(0, 0));
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& error)
    {
        EXPECT_EQ(XString("Unknown column [none]"), error.GetMessage());
    }
}

TEST(CDatapackComboDelegate, WritesTheChosenEntrysKeyAndTextIntoTheRow)
{
    XDatapack list = MakeTyped({Text("key"), Text("title"), Text("deleted")},
                               {{"k1", "first", "1"}, {"k2", "second"}, {"k3", "third"}, {"k4", "fourth"}});
    CDatapackProviderModel listProvider(*list);
    // k1 is filtered out, so the combo box has k2, k3 and k4 at positions 0, 1 and 2, and
    // setCurrentIndex(2) picks k4.
    listProvider.GetFilterProxy().SetupDeleteFlagFilter("deleted", "1");
    listProvider.GetFilterProxy().invalidate();
    XDatapack rows = MakeTyped({Text("name"), Text("ref"), Text("refTitle")}, {{"r", "k3", "third"}, {"s", "k9", ""}});
    CDatapackProviderModel provider(*rows);
    const QModelIndex first = provider.GetModel().index(0, 2);
    const QModelIndex second = provider.GetModel().index(1, 2);

    CDatapackComboDelegate delegate(listProvider);
    // The arguments pair a list column with a row column: title goes to refTitle, and key goes to
    // ref.
    delegate.SetupDataConnection("title", "refTitle", "key", "ref");
    QSignalSpy changed(&delegate, &CDatapackComboDelegate::onComboBoxChangeData);
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(3, 4, 100, 20);
    // The parent widget would delete its child editor too; the unique_ptr is declared later, so it
    // deletes the editor first, which takes it out of the parent.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, first));
    QComboBox* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(&listProvider.GetModel(), combo->model());
    EXPECT_EQ(1, combo->modelColumn());
    delegate.updateEditorGeometry(combo, option, first);
    EXPECT_EQ(option.rect, combo->geometry());

    // The entry is found by the row's ref, k3. Writing back then changes ref and refTitle together
    // and leaves name alone.
    delegate.setEditorData(combo, first);
    EXPECT_EQ("third", combo->currentText().toStdString());
    combo->setCurrentIndex(2);
    delegate.setModelData(combo, &provider.GetModel(), first);
    EXPECT_EQ(XString("k4"), rows->GetRow(0)->GetValue("ref"));
    EXPECT_EQ(XString("fourth"), rows->GetRow(0)->GetValue("refTitle"));
    EXPECT_EQ(XString("r"), rows->GetRow(0)->GetValue("name"));
    EXPECT_EQ(1, changed.count());

    // A key without an entry leaves the box where it was.
    delegate.setEditorData(combo, second);
    EXPECT_EQ("fourth", combo->currentText().toStdString());

    QStandardItemModel other(1, 1);
    try
    {
        delegate.setEditorData(combo, other.index(0, 0));
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& error)
    {
        EXPECT_EQ(XString("Unknow model type"), error.GetMessage());
    }

    // Without key columns the display texts are the keys.
    delegate.SetupDataConnection("title", "refTitle", "", "");
    rows->GetRow(1)->SetValue("refTitle", "second");
    delegate.setEditorData(combo, second);
    EXPECT_EQ("second", combo->currentText().toStdString());
    combo->setCurrentIndex(1);
    delegate.setModelData(combo, &provider.GetModel(), second);
    EXPECT_EQ(XString("third"), rows->GetRow(1)->GetValue("refTitle"));
    EXPECT_EQ(XString("k9"), rows->GetRow(1)->GetValue("ref"));
    EXPECT_EQ(2, changed.count());
}
} // namespace
