// The diagram canvas and its overview, painted for real and fed with Qt's own events.

#include "Diagram/Core/Diagram.h"
#include "Diagram/CoreManagers/ManagerEditorTool.h"
#include "Diagram/Extension/DiagramWidget.h"
#include "Diagram/Extension/ManagerDrawQtPrinter.h"
#include "Diagram/Extension/NavigationWidget.h"
#include "Diagram/Extension/tests/ToolRun.h"
#include "Diagram/Extension/widget-tests/PrintFixture.h"

#include <QApplication>
#include <QFile>
#include <QGestureEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Diagram;
using namespace Diagram::Extension;
using ExtensionTest::Identify;
using ExtensionTest::RunTool;
using ExtensionTest::ToolRun;
using WidgetTest::ErdModel;

namespace
{
// One recorded operation. The kind is an int so that the button table can compare it with plain
// numbers, and the position is in diagram units: pixel (200, 100) at zoom 2 is recorded as (100,
// 50).
struct stMouse
{
    int operation;
    CPosition position;
    double value;
};

// Records what reaches the editor's tools and answers as the test sets; it also records the
// viewport moves asked of it.
class RecordingEditor : public CManagerEditorZurn
{
public:
    RecordingEditor() : CManagerEditorZurn(true) {}

    std::vector<stMouse> mouse;
    std::vector<CPosition> viewportTargets;
    // What the canvas is told after each mouse operation: true lets a wheel turn scroll the
    // canvas, false holds the scroll bar where it is.
    bool answer = true;

protected:
    bool OnMouseOperation(TenmMouseOperation operation, CPosition position, double value) override
    {
        // The base version is not called, so a test sees exactly one entry for each operation that
        // arrives, and the canvas acts on `answer` alone.
        mouse.push_back({operation, position, value});
        return answer;
    }
    void OnMoveViewport(CPosition const& delta) override
    {
        // The target is worked out before the base call, which moves the viewport and would change
        // the rectangle it starts from. It is the position asked for, not the one reached: a drag
        // may ask for x = 1000 while the scroll bar stops earlier.
        CRectangle const now = GetViewportRectangle();
        viewportTargets.emplace_back(now.left + delta.x, now.top + delta.y);
        CManagerEditorZurn::OnMoveViewport(delta);
    }
};

// The active tool: records the key operations that reach it.
class RecordingTool : public CManagerEditorTool
{
public:
    std::vector<std::pair<int, CKey>> keys;

    unsigned int OnKeyOperation(TenmKeyOperation operation, CKey const& key) override
    {
        keys.emplace_back(operation, key);
        return ToolResultContinue;
    }
};

// Holds a canvas, its recording editor and the model behind them. The model's fixture owns the
// editor, while `editor` and `tool` are plain pointers that hold good only from Open until that
// fixture is reset. Tests that need no model skip Open, and `widget` then stays null.
class Widgets : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A canvas over a fresh recording editor's model, in a scroll area of 300 x 200 pixels.
    void Open(double width = 1000, double height = 500, bool boxes = true)
    {
        // The order matters: the model's fixture takes the editor when it is built, and the canvas
        // is created on an editor that already has its diagram and active tool. The fixed scroll
        // area size then decides the scroll bar ranges that the wheel and overview tests count on.
        editor = new RecordingEditor();
        fixture = std::make_unique<ErdModel>(width, height, boxes, true, editor);
        tool = new RecordingTool();
        editor->AddTool(tool);
        editor->SetActiveTool(tool, 0);
        widget = new DiagramWidget(editor, nullptr);
        widget->updateScrollArea();
        widget->GetScrollArea()->resize(300, 200);
        widget->GetScrollArea()->show();
    }
    void TearDown() override
    {
        // Deleting the scroll area deletes the canvas inside it, so the canvas goes before its
        // editor. The check and the resets let a test delete the widgets itself, or call TearDown
        // early, without a second delete here.
        if (widget)
            delete widget->GetScrollArea();
        widget = nullptr;
        fixture.reset();
    }
    IManagerEditorDraw* Draw() const { return editor; }
    QString Path(QString const& name) const { return folder.filePath(name); }
    QScrollBar* Vertical() const { return widget->GetScrollArea()->verticalScrollBar(); }
    QScrollBar* Horizontal() const { return widget->GetScrollArea()->horizontalScrollBar(); }

    QTemporaryDir folder;
    RecordingEditor* editor = nullptr;
    RecordingTool* tool = nullptr;
    std::unique_ptr<ErdModel> fixture;
    DiagramWidget* widget = nullptr;
};

// Drops the alpha byte, so that an opaque 0xFF969696 compares equal to 0x969696.
QRgb Rgb(QImage const& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}
} // namespace

TEST_F(Widgets, TheCanvasIsTheZoomedDiagram)
{
    Open();
    EXPECT_EQ(widget->size(), QSize(1001, 501));
    Draw()->SetZoom(1.5);
    widget->updateScrollArea();
    EXPECT_EQ(widget->size(), QSize(1501, 751));
    Draw()->SetZoom(1.0);
    Draw()->SetBaseRatio(0.5);
    widget->updateScrollArea();
    EXPECT_EQ(widget->size(), QSize(501, 251));
}

// The canvas takes its size from setDiagram directly, and a null diagram passed before is
// harmless. The editor lives on the stack and outlives the canvas, so the canvas must clear the
// editor's pointer as it goes. Neither of them frees the diagram, which the test deletes last.
TEST_F(Widgets, ASetDiagramIsBoundToTheWidgetsEditor)
{
    CManagerEditorQt plain(true, nullptr);
    auto* canvas = new DiagramWidget(&plain, nullptr);
    EXPECT_EQ(plain.GetWidget(), canvas);
    auto* diagram = new CDiagram();
    diagram->SetSize(300, 200);
    canvas->setDiagram(nullptr);
    canvas->setDiagram(diagram);
    EXPECT_EQ(plain.GetDiagram(), diagram);
    EXPECT_TRUE(diagram->IsInitialized());
    EXPECT_EQ(canvas->size(), QSize(301, 201));
    delete canvas->GetScrollArea();
    EXPECT_EQ(plain.GetWidget(), nullptr);
    diagram->Delete();
}

// With both sides zero only the extra pixel remains: 0 * 1 + 1 = 1.
TEST_F(Widgets, ADiagramWithoutAreaGivesTheSmallestCanvas)
{
    Open(0, 0, false);
    EXPECT_EQ(widget->size(), QSize(1, 1));
}

TEST_F(Widgets, ButtonsReachTheToolsAsOperations)
{
    Open();
    Draw()->SetZoom(2.0);
    widget->updateScrollArea();
    QPoint const at(200, 100);
    struct Case
    {
        int kind; // 0 press, 1 release, 2 double click
        Qt::MouseButton button;
        int operation;
    };
    // The operation number is the kind plus three for each button in the order left, right,
    // middle, so a double click of the right button is 2 + 3 = 5. A case with -1 uses a button
    // that must not reach the tools at all.
    for (Case const& c : {Case{0, Qt::LeftButton, 0}, Case{1, Qt::LeftButton, 1}, Case{2, Qt::LeftButton, 2},
                          Case{0, Qt::RightButton, 3}, Case{1, Qt::RightButton, 4}, Case{2, Qt::RightButton, 5},
                          Case{0, Qt::MiddleButton, 6}, Case{1, Qt::MiddleButton, 7}, Case{2, Qt::MiddleButton, 8},
                          Case{0, Qt::BackButton, -1}, Case{1, Qt::ForwardButton, -1}, Case{2, Qt::BackButton, -1}})
    {
        editor->mouse.clear();
        if (c.kind == 0)
            QTest::mousePress(widget, c.button, Qt::NoModifier, at);
        else if (c.kind == 1)
            QTest::mouseRelease(widget, c.button, Qt::NoModifier, at);
        else
            QTest::mouseDClick(widget, c.button, Qt::NoModifier, at);
        if (c.operation < 0)
        {
            EXPECT_TRUE(editor->mouse.empty()) << c.button;
            continue;
        }
        ASSERT_EQ(editor->mouse.size(), 1u) << c.operation;
        EXPECT_EQ(editor->mouse[0].operation, c.operation);
        EXPECT_EQ(editor->mouse[0].position, CPosition(100, 50)) << c.operation;
        EXPECT_EQ(editor->mouse[0].value, 0);
    }
    editor->mouse.clear();
    // The event is built by hand to carry a fractional position and a held button. The position is
    // rounded to pixel (200, 100) before the zoom divides it; cutting off the fraction of 99.6
    // would give 49.5 instead of 50.
    QMouseEvent move(QEvent::MouseMove, QPointF(200.4, 99.6), widget->mapToGlobal(QPoint(200, 100)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    ASSERT_EQ(editor->mouse.size(), 1u);
    EXPECT_EQ(editor->mouse[0].operation, MouseMove);
    EXPECT_EQ(editor->mouse[0].position, CPosition(100, 50));
    EXPECT_EQ(editor->mouse[0].value, 0);
}

TEST_F(Widgets, TheWheelScrollsOnlyWhenTheToolsLetIt)
{
    Open();
    // Scrolling down first leaves room to move both ways, and puts canvas row 250 at row 50 of the
    // visible part. The wheel position is in canvas pixels, so the tools get (50, 250) whatever
    // the scroll offset.
    Vertical()->setValue(200);
    ASSERT_EQ(Vertical()->value(), 200);
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 250), QPointF(widget->mapToGlobal(QPoint(50, 250))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    };
    // A wheel step of 120 reaches the tools as 60, and the bar then moves by the same amount
    // against its sign: 200 - 60 = 140.
    EXPECT_TRUE(wheel(120));
    ASSERT_EQ(editor->mouse.size(), 1u);
    EXPECT_EQ(editor->mouse[0].operation, MouseWheel);
    EXPECT_EQ(editor->mouse[0].value, 60);
    EXPECT_EQ(editor->mouse[0].position, CPosition(50, 250));
    EXPECT_EQ(Vertical()->value(), 140);

    // When the tools answer false they have used the wheel themselves. The event must still be
    // accepted, or it would go on to the scroll area, which would scroll on its own.
    editor->answer = false;
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(Vertical()->value(), 140);
    EXPECT_EQ(editor->mouse.size(), 2u);

    editor->answer = true;
    // Halving cuts toward zero: -121 gives -60, not -61, and the bar returns to 140 + 60 = 200.
    EXPECT_TRUE(wheel(-121));
    EXPECT_EQ(editor->mouse.back().value, -60);
    EXPECT_EQ(Vertical()->value(), 200);
    EXPECT_EQ(Horizontal()->value(), 0);
}

// Unlike mouse operations, which the recording editor catches itself, keys travel through the
// editor to the active tool, converted by ConvertKey on the way.
TEST_F(Widgets, KeysReachTheEditorButRepeatedReleasesDoNot)
{
    Open();
    QTest::keyPress(widget, Qt::Key_A);
    ASSERT_EQ(tool->keys.size(), 1u);
    EXPECT_EQ(tool->keys[0].first, KeyPressed);
    EXPECT_EQ(tool->keys[0].second, CManagerEditorQt::ConvertKey(Qt::Key_A));

    // The last argument marks the release as an auto-repeat, which a held key sends again and
    // again. Passing it on would tell the tool that the key was let go while it is still down, so
    // it is ignored and left unaccepted.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(widget, &repeated);
    EXPECT_FALSE(repeated.isAccepted());
    EXPECT_EQ(tool->keys.size(), 1u);

    QTest::keyRelease(widget, Qt::Key_A);
    ASSERT_EQ(tool->keys.size(), 2u);
    EXPECT_EQ(tool->keys[1].first, KeyReleased);
    EXPECT_EQ(tool->keys[1].second, CManagerEditorQt::ConvertKey(Qt::Key_A));
}

TEST_F(Widgets, APinchZoomsByTheChangeOfItsFactor)
{
    Open();
    Draw()->SetZoom(2.0);
    widget->updateScrollArea();
    struct Case
    {
        qreal scale;
        qreal last;
        bool sends;
        double value;
    };
    // The value sent is the factor divided by the last one: 1.5 / 1.5 = 1.0 for an unchanged
    // pinch, 1.5 / 1.0 = 1.5 for a growing one. The zoom of 2 affects only the position. A zero in
    // either place sends nothing, though the gesture still counts as handled.
    for (Case const& c :
         {Case{1.5, 1.5, true, 1.0}, Case{1.5, 1.0, true, 1.5}, Case{0.0, 1.0, false, 0}, Case{1.5, 0.0, false, 0}})
    {
        editor->mouse.clear();
        QPinchGesture pinch;
        pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
        pinch.setScaleFactor(c.scale);
        pinch.setLastScaleFactor(c.last);
        // The hot spot is in global coordinates, so it has to be mapped back to the canvas before
        // the zoom halves it to (100, 50).
        pinch.setHotSpot(QPointF(widget->mapToGlobal(QPoint(200, 100))));
        QGestureEvent event(QList<QGesture*>{&pinch});
        EXPECT_TRUE(widget->gestureEvent(&event));
        if (!c.sends)
        {
            EXPECT_TRUE(editor->mouse.empty()) << c.scale << " / " << c.last;
            continue;
        }
        ASSERT_EQ(editor->mouse.size(), 1u);
        EXPECT_EQ(editor->mouse[0].operation, MousePinchZoom);
        EXPECT_DOUBLE_EQ(editor->mouse[0].value, c.value);
        EXPECT_EQ(editor->mouse[0].position, CPosition(100, 50));
    }
    // The gesture event itself is handled the same way.
    editor->mouse.clear();
    QPinchGesture pinch;
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    pinch.setScaleFactor(2.0);
    pinch.setLastScaleFactor(1.0);
    pinch.setHotSpot(QPointF(widget->mapToGlobal(QPoint(200, 100))));
    QGestureEvent event(QList<QGesture*>{&pinch});
    EXPECT_TRUE(QApplication::sendEvent(widget, &event));
    ASSERT_EQ(editor->mouse.size(), 1u);
    EXPECT_DOUBLE_EQ(editor->mouse[0].value, 2.0);
}

TEST_F(Widgets, TheFocusRectangleIsADashedOutline)
{
    Open();
    CRectangle const band(300, 250, 500, 350);
    editor->OnDrawFocusRectangle(band);
    QRect const drawn = widget->GetFocusRectangle();
    ASSERT_EQ(drawn, editor->ZoomRect(band));
    auto countOnTopEdge = [&](QImage const& image) {
        int gray = 0;
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            gray += Rgb(image, x, drawn.top()) == 0x969696;
        return gray;
    };
    // The grab paints the whole canvas, not just the 200 rows in view, so a band from y 250 to 350
    // is in the image without scrolling.
    QImage const shown = widget->grab().toImage();
    int const gray = countOnTopEdge(shown);
    EXPECT_GT(gray, drawn.width() / 4);
    EXPECT_LT(gray, drawn.width()) << "a dashed line has gaps";
    // This pixel has to fall on a dash and the centre on bare background between the boxes, so
    // another band or dash pattern may need other sample points.
    EXPECT_EQ(Rgb(shown, drawn.left(), drawn.top() + drawn.height() / 2), 0x969696u);
    EXPECT_EQ(Rgb(shown, drawn.center().x(), drawn.center().y()), 0xFFFFFFu);

    editor->OnDrawFocusRectangle(CRectangle::None);
    EXPECT_TRUE(widget->GetFocusRectangle().isNull());
    EXPECT_EQ(countOnTopEdge(widget->grab().toImage()), 0);
}

TEST_F(Widgets, SavesWriteTheFileAndSayWhetherTheyDid)
{
    Open();
    ASSERT_TRUE(fixture->model->m_drawBorder);
    QString const jpeg = Path("diagram.jpg");
    // The format follows the file's extension, not the method's name: a .jpg path gives a JPEG.
    // The second argument sets the model's border flag, which keeps that value after the save, as
    // the checks after both saves show.
    EXPECT_TRUE(widget->saveDiagramToPng(jpeg, false)) << widget->GetSaveError().toStdString();
    EXPECT_EQ(Identify("%m", jpeg).toStdString(), "JPEG");
    EXPECT_FALSE(fixture->model->m_drawBorder);

    QString const pdf = Path("diagram.pdf");
    EXPECT_TRUE(widget->saveDiagramToPdf(pdf, true)) << widget->GetSaveError().toStdString();
    EXPECT_TRUE(fixture->model->m_drawBorder);
    ToolRun const info = RunTool("pdfinfo", {pdf});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.out.toStdString();

    // A folder that does not exist makes both kinds of save fail, with an error that names the
    // path and with no file left behind.
    for (QString const& missing : {Path("missing/diagram.pdf"), Path("missing/diagram.png")})
    {
        bool const saved = missing.endsWith(".pdf") ? widget->saveDiagramToPdf(missing, true)
                                                    : widget->saveDiagramToPng(missing, true);
        EXPECT_FALSE(saved) << missing.toStdString();
        EXPECT_TRUE(widget->GetSaveError().contains(missing)) << widget->GetSaveError().toStdString();
        EXPECT_FALSE(QFile::exists(missing));
    }

    // An extension without a known format must be refused before the target is opened for writing,
    // since opening would already empty the file. The old content read back at the end proves that
    // order.
    QString const unknown = Path("diagram.xyz");
    {
        QFile file(unknown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept as it was");
    }
    EXPECT_FALSE(widget->saveDiagramToPng(unknown, true));
    EXPECT_FALSE(widget->GetSaveError().isEmpty());
    QFile kept(unknown);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept as it was"));
}

TEST_F(Widgets, PrintingPreviewsAtTheEditorsZoom)
{
    Open(1000, 400);
    Draw()->SetZoom(2.0);
    // The two start values differ, so if the callback never finds the dialog the final comparison
    // fails instead of passing by chance.
    int pages = -1;
    int expected = -2;
    QWidget* parent = nullptr;
    // printDiagram does not return while its modal dialog is open, so the checks run from a timer
    // that fires inside the dialog's own event loop. Without the reject at the end the test would
    // wait forever.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        parent = dialog->parentWidget();
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        // The expected count comes from the same printer's page in device pixels, so the test does
        // not depend on a paper size or resolution. More than one page is needed to show that the
        // zoom is used.
        QRectF const page = dialog->printer()->pageRect(QPrinter::DevicePixel);
        int64_t rows, columns;
        CManagerDrawQtPrinter::CountPages(1000, 400, 2.0, page.width(), page.height(), rows, columns);
        expected = static_cast<int>(rows * columns);
        dialog->reject();
    });
    widget->printDiagram();
    EXPECT_EQ(parent, widget);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, expected);
}

TEST_F(Widgets, WhicheverGoesFirstTheOtherIsLeftClean)
{
    Open();
    ASSERT_EQ(editor->GetWidget(), widget);
    // First the canvas goes. The editor must drop its pointer, and a redraw or a focus rectangle
    // asked of it afterwards must simply do nothing.
    delete widget->GetScrollArea();
    widget = nullptr;
    EXPECT_EQ(editor->GetWidget(), nullptr);
    Draw()->InvokeDraw(0, CRectangle::All);
    editor->OnDrawFocusRectangle(CRectangle(1, 1, 5, 5));
    fixture.reset();

    Open();
    // Now the editor goes first, while the canvas stays on screen. Painting, resizing and clicks
    // must work without it, and a save must report failure. printDiagram must return without a
    // dialog, as there is no timer here to close one.
    fixture->editor.reset();
    EXPECT_EQ(widget->GetEditor(), nullptr);
    widget->update();
    QImage const image = widget->grab().toImage();
    EXPECT_FALSE(image.isNull());
    widget->updateScrollArea();
    EXPECT_FALSE(widget->saveDiagramToPdf(Path("gone.pdf"), true));
    widget->printDiagram();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

namespace
{
// Adds an overview to the canvas. Attach comes after Open, since it links the canvas to the
// overview and the overview to the editor; TearDown destroys the overview before both.
class Overview : public Widgets
{
protected:
    void Attach()
    {
        navigation = std::make_unique<NavigationWidget>();
        navigation->resize(200, 150);
        widget->setNavigationWidget(navigation.get());
        navigation->setManagerEditor(editor);
    }
    void TearDown() override
    {
        navigation.reset();
        Widgets::TearDown();
    }
    std::unique_ptr<NavigationWidget> navigation;
};
} // namespace

TEST_F(Overview, TheThumbnailKeepsTheDiagramsProportions)
{
    struct Case
    {
        double width;
        double height;
        QRect canvas;
        double scale;
    };
    // The smaller of the two fits sets the scale. The wide diagram is bound by 196 / 1000 = 0.196,
    // the tall one by 148 / 1000 = 0.148; its 500 units then take 74 columns, centred from (200 -
    // 74) / 2 = 63.
    for (Case const& c : {Case{1000, 500, QRect(QPoint(2, 26), QPoint(197, 124)), 0.196},
                          Case{500, 1000, QRect(QPoint(63, 2), QPoint(136, 147)), 0.148}})
    {
        Open(c.width, c.height, false);
        Attach();
        EXPECT_EQ(navigation->GetCanvasRectangle(), c.canvas) << c.width;
        EXPECT_DOUBLE_EQ(navigation->GetScale(), c.scale);
        EXPECT_TRUE(navigation->HasThumbnail());
        // Called by hand so that the next case opens fresh objects. The test framework calls it
        // once more at the end, when the pointers are already null.
        TearDown();
    }
}

TEST_F(Overview, ANewDiagramSizeResizesCanvasAndThumbnail)
{
    Open();
    Attach();
    // Resizing the model alone must reach both widgets, with no updateScrollArea call. The scale
    // halves to 196 / 2000 = 0.098, and the 49 rows of the thumbnail start at (150 - 49) / 2, cut
    // to 50.
    fixture->model->SetSize(2000, 500);
    EXPECT_EQ(widget->size(), QSize(2001, 501));
    EXPECT_EQ(navigation->GetCanvasRectangle(), QRect(QPoint(2, 50), QPoint(197, 99)));
    EXPECT_DOUBLE_EQ(navigation->GetScale(), 0.098);
    EXPECT_TRUE(navigation->HasThumbnail());
}

TEST_F(Overview, ItShowsTheThumbnailWithTheVisiblePartFramed)
{
    Open();
    Attach();
    QRect const canvas = navigation->GetCanvasRectangle();
    QRect const frame = navigation->GetViewportFrame();
    // The scroll area shows 300 x 200 of the 1001 x 501 canvas, from its top-left corner.
    EXPECT_EQ(frame.topLeft(), canvas.topLeft());
    EXPECT_EQ(frame.width(), 60);
    QImage const image = navigation->grab().toImage();
    // The black border is sampled near the far ends of its left and top sides, because the
    // viewport frame covers it at the top-left corner.
    EXPECT_EQ(Rgb(image, canvas.left(), canvas.bottom() - 5), 0x000000u);
    EXPECT_EQ(Rgb(image, canvas.right() - 5, canvas.top()), 0x000000u);
    // An outline of a rectangle covers its left column and the column after its right one.
    EXPECT_EQ(Rgb(image, frame.left(), frame.top() + 5), 0x316AC5u);
    EXPECT_EQ(Rgb(image, frame.right() + 1, frame.top() + 5), 0x316AC5u);
    EXPECT_EQ(Rgb(image, frame.left() + 5, frame.bottom() + 1), 0x316AC5u);
    // One pixel inside the outline runs a second, lighter line, checked on all four sides.
    EXPECT_EQ(Rgb(image, frame.left() + 1, frame.top() + 5), 0xC1D2EDu);
    EXPECT_EQ(Rgb(image, frame.right(), frame.top() + 5), 0xC1D2EDu);
    EXPECT_EQ(Rgb(image, frame.left() + 5, frame.top() + 1), 0xC1D2EDu);
    EXPECT_EQ(Rgb(image, frame.left() + 5, frame.bottom()), 0xC1D2EDu);
    // Between the boxes the diagram paints nothing but its background; a box shows its outline.
    int const y = canvas.top() + static_cast<int>(300 * navigation->GetScale());
    EXPECT_EQ(Rgb(image, canvas.left() + static_cast<int>(450 * navigation->GetScale()), y), 0xFFFFFFu);
    bool outline = false;
    // The columns searched stand for diagram x from about 663 to 735, and the row, 19 + 5, for y
    // of about 122. One pixel that is not white is enough, so the outline may land on any of these
    // columns.
    int const boxTop = canvas.top() + static_cast<int>(100 * navigation->GetScale());
    for (int x = canvas.left() + 130; x < canvas.left() + 145; ++x)
        outline = outline || Rgb(image, x, boxTop + 5) != 0xFFFFFFu;
    EXPECT_TRUE(outline);
}

TEST_F(Overview, WithoutAModelItSaysSo)
{
    NavigationWidget alone;
    alone.resize(200, 150);
    EXPECT_EQ(alone.sizeHint(), QSize(200, 150));
    auto check = [](QWidget& shown) {
        QImage const image = shown.grab().toImage();
        EXPECT_EQ(Rgb(image, 5, 5), 0x000000u);
        EXPECT_EQ(Rgb(image, 6, 6), 0xFFFFFFu);
        // Counts dark pixels in the middle band, where the message is drawn. A low threshold
        // proves that there is text without tying the test to a font.
        int dark = 0;
        for (int y = 65; y < 85; ++y)
            for (int x = 40; x < 160; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 20);
    };
    check(alone);

    // A model never laid out has no area and counts as none.
    Open(0, 0, false);
    // With an editor attached but no area to scale, each of these calls must leave the overview as
    // it was, so the same picture is checked again.
    alone.setManagerEditor(editor);
    EXPECT_FALSE(alone.HasThumbnail());
    alone.updateDiagramViewport();
    alone.repaintDiagram();
    alone.moveWindowToPoint(QPoint(100, 75));
    check(alone);
}

TEST_F(Overview, DraggingTheFrameMovesTheCanvas)
{
    Open();
    Attach();
    QRect const canvas = navigation->GetCanvasRectangle();
    QPoint const start = navigation->GetViewportFrame().center();
    QTest::mousePress(navigation.get(), Qt::LeftButton, Qt::NoModifier, start);
    // The move is built by hand so that it carries the held left button, and it ends 40 pixels
    // beyond the thumbnail to show that the target is limited to the diagram.
    QMouseEvent move(QEvent::MouseMove, QPointF(canvas.right() + 40, start.y()),
                     navigation->mapToGlobal(QPoint(canvas.right() + 40, start.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(navigation.get(), &move);
    QTest::mouseRelease(navigation.get(), Qt::LeftButton, Qt::NoModifier, QPoint(canvas.right() + 40, start.y()));

    ASSERT_FALSE(editor->viewportTargets.empty());
    // The frame's left edge was asked to stop at the canvas's right edge: the diagram's right.
    EXPECT_NEAR(editor->viewportTargets.back().x, 1000, 1e-6);
    // The canvas cannot scroll until x = 1000 is at its left edge, so the bar stops at its maximum
    // and the frame ends flush with the thumbnail's right side.
    EXPECT_EQ(Horizontal()->value(), Horizontal()->maximum());
    QRect const frame = navigation->GetViewportFrame();
    EXPECT_EQ(frame.right(), canvas.right());
    EXPECT_EQ(frame.left(),
              canvas.left() + static_cast<int>(std::ceil(Horizontal()->value() * navigation->GetScale())));

    // A move after the release drags nothing.
    int const value = Horizontal()->value();
    QMouseEvent later(QEvent::MouseMove, QPointF(canvas.left(), start.y()),
                      navigation->mapToGlobal(QPoint(canvas.left(), start.y())), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(navigation.get(), &later);
    EXPECT_EQ(Horizontal()->value(), value);
}

// The canvas deleted alone leaves its scroll area, which is resized later; the overview's editor
// destroyed first is forgotten, and the overview paints and takes clicks without it.
TEST_F(Overview, TheCanvasOrTheEditorMayGoBeforeTheWidgetsThatShowThem)
{
    Open();
    Attach();
    ASSERT_EQ(navigation->GetManagerEditor(), editor);
    // The test takes over the scroll area here, because it can no longer be reached through the
    // canvas once that is deleted, and TearDown skips it when `widget` is null.
    std::unique_ptr<QScrollArea> area(widget->GetScrollArea());
    delete widget;
    widget = nullptr;
    area->resize(320, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->widget(), nullptr);

    fixture.reset(); // the editor goes with the model's fixture
    EXPECT_EQ(navigation->GetManagerEditor(), nullptr);
    navigation->updateDiagramCanvas();
    navigation->updateDiagramViewport();
    navigation->repaintDiagram();
    navigation->moveWindowToPoint(QPoint(100, 75));
    QTest::mousePress(navigation.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    QTest::mouseMove(navigation.get(), QPoint(110, 80));
    QTest::mouseRelease(navigation.get(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 80));
    EXPECT_FALSE(navigation->grab().toImage().isNull());
    // A resize normally calls for a new thumbnail; with the editor gone there must be none.
    navigation->resize(220, 160);
    EXPECT_FALSE(navigation->HasThumbnail());
}
