/*
 * Exercises the property browser's shared helpers: the cursor catalogue, the value texts and
 * swatches, size clamping, the check box editor and the key sequence editor. The pure helpers are
 * compared with literal results or, for pictures, pixel by pixel. The editors are driven with Qt
 * events and judged by their signals, their state and the text of the child widget they wrap. Each
 * test builds its own objects, so the tests can run in any order; the application-wide layout
 * direction is the one setting a test changes, and that test puts it back.
 */
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using PropertyBrowserTest::ContextMenuSeen;
using PropertyBrowserTest::openContextMenu;

namespace
{
// A cursor's value is its position in the catalogue, so both lists below run in parallel: position
// 3 must be "Wait" in one and Qt::WaitCursor in the other. Inserting an entry shifts the values
// behind it.
TEST(CursorDatabase, ValuesShapesNamesAndImages)
{
    QtCursorDatabase database;
    const QStringList expectedNames = {"Arrow",
                                       "Up Arrow",
                                       "Cross",
                                       "Wait",
                                       "IBeam",
                                       "Size Vertical",
                                       "Size Horizontal",
                                       "Size Backslash",
                                       "Size Slash",
                                       "Size All",
                                       "Blank",
                                       "Split Vertical",
                                       "Split Horizontal",
                                       "Pointing Hand",
                                       "Forbidden",
                                       "Open Hand",
                                       "Closed Hand",
                                       "What's This",
                                       "Busy"};
    const QList<Qt::CursorShape> shapes = {
        Qt::ArrowCursor,    Qt::UpArrowCursor,    Qt::CrossCursor,     Qt::WaitCursor,         Qt::IBeamCursor,
        Qt::SizeVerCursor,  Qt::SizeHorCursor,    Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,    Qt::SizeAllCursor,
        Qt::BlankCursor,    Qt::SplitVCursor,     Qt::SplitHCursor,    Qt::PointingHandCursor, Qt::ForbiddenCursor,
        Qt::OpenHandCursor, Qt::ClosedHandCursor, Qt::WhatsThisCursor, Qt::BusyCursor};
    EXPECT_EQ(database.cursorShapeNames(), expectedNames);
    const QMap<int, QIcon> icons = database.cursorShapeIcons();
    // The count includes the blank cursor, which has an entry in the map although its icon is
    // null.
    ASSERT_EQ(icons.count(), 19);
    for (int value = 0; value < shapes.count(); ++value)
    {
        const QCursor cursor(shapes.at(value));
        EXPECT_EQ(database.cursorToValue(cursor), value);
        EXPECT_EQ(database.valueToCursor(value).shape(), shapes.at(value));
        EXPECT_EQ(database.cursorToShapeName(cursor), expectedNames.at(value));
        // Value 10 is "Blank". There is nothing to draw for it, so a null icon is the expected
        // result and the pixmap checks are skipped.
        if (value == 10)
        {
            EXPECT_TRUE(icons.value(value).isNull());
            continue;
        }
        EXPECT_FALSE(icons.value(value).isNull()) << value;
        EXPECT_FALSE(icons.value(value).pixmap(32, 32).isNull()) << value;
        EXPECT_FALSE(database.cursorToShapeIcon(cursor).pixmap(32, 32).isNull()) << value;
    }
    // Catalogue values are not Qt's enumerators. The busy cursor, for instance, has the value 18
    // here, while Qt::BusyCursor is 16.
    EXPECT_EQ(database.cursorToValue(QCursor(Qt::SizeFDiagCursor)), 7);
    EXPECT_EQ(database.cursorToValue(QCursor(Qt::SizeBDiagCursor)), 8);
    EXPECT_EQ(database.cursorToValue(QCursor(Qt::BusyCursor)), 18);
    EXPECT_EQ(database.valueToCursor(7).shape(), Qt::SizeFDiagCursor);
    // Value 7 gives Qt::SizeFDiagCursor, whose enumerator is 8, while enumerator 7 is
    // Qt::SizeBDiagCursor. A plain cast in place of the lookup would therefore swap the two
    // diagonals.
    EXPECT_EQ(int(database.valueToCursor(7).shape()), 8);

    // Every picture is in the resources under the catalogue's folder.
    for (const char* file :
         {"arrow", "uparrow", "cross", "wait", "ibeam", "sizev", "sizeh", "sizef", "sizeb", "sizeall", "vsplit",
          "hsplit", "hand", "forbidden", "openhand", "closedhand", "whatsthis", "busy"})
    {
        // QPixmap is null when the file can't be loaded, so a renamed or unlisted resource fails
        // here under its own name. The list has 18 files for 19 cursors because the blank one has
        // no picture.
        const QString path = QStringLiteral(":/vkPropertyBrowser/qtpropertybrowser/images/cursor-%1.png").arg(file);
        EXPECT_FALSE(QPixmap(path).isNull()) << file;
    }
}

TEST(CursorDatabase, UnknownCursorsAndChanges)
{
    QtCursorDatabase database;
    QBitmap bitmap(16, 16);
    bitmap.clear();
    // A cursor made from bitmaps has the shape Qt::BitmapCursor, which is not in the catalogue.
    // The value lookup then gives -1, and name and icon come back empty.
    const QCursor bitmapCursor(bitmap, bitmap);
    EXPECT_EQ(database.cursorToValue(bitmapCursor), -1);
    EXPECT_TRUE(database.cursorToShapeName(bitmapCursor).isEmpty());
    EXPECT_TRUE(database.cursorToShapeIcon(bitmapCursor).isNull());
    // These are the value just below the range, the one just past its end and one far outside.
    // Each falls back to the shape of a default cursor.
    for (int value : {-1, 19, 1000})
        EXPECT_EQ(database.valueToCursor(value).shape(), QCursor().shape()) << value;

    // A shape that is already present is not added again: the count stays at 19 and the first name
    // wins. A new shape takes the next free value, 19.
    database.appendCursor(Qt::ArrowCursor, "Another", QIcon());
    EXPECT_EQ(database.cursorShapeNames().count(), 19);
    EXPECT_EQ(database.cursorToShapeName(QCursor(Qt::ArrowCursor)), QStringLiteral("Arrow"));
    database.appendCursor(Qt::DragCopyCursor, "Drag Copy", QIcon());
    EXPECT_EQ(database.cursorToValue(QCursor(Qt::DragCopyCursor)), 19);

    // Clearing must also empty the lookup from cursor to value, so the arrow goes from 0 to -1. It
    // acts on this test's own catalogue, which leaves the shared ones below full.
    database.clear();
    EXPECT_TRUE(database.cursorShapeNames().isEmpty());
    EXPECT_TRUE(database.cursorShapeIcons().isEmpty());
    EXPECT_EQ(database.cursorToValue(QCursor(Qt::ArrowCursor)), -1);

    // The two process-wide catalogues are distinct and full.
    QtCursorDatabase* forManager = QtCursorDatabase::managerInstance();
    QtCursorDatabase* forFactory = QtCursorDatabase::editorFactoryInstance();
    ASSERT_NE(forManager, nullptr);
    ASSERT_NE(forFactory, nullptr);
    EXPECT_NE(forManager, forFactory);
    // A repeated call hands out the same object, so callers share one catalogue and its changes.
    EXPECT_EQ(forManager, QtCursorDatabase::managerInstance());
    EXPECT_EQ(forFactory->cursorShapeNames().count(), 19);
}

TEST(PropertyBrowserUtils, ValueTexts)
{
    // The number in parentheses is the alpha channel, which is 255 for a colour built from three
    // components.
    EXPECT_EQ(QtPropertyBrowserUtils::colorValueText(QColor(255, 0, 0)), QStringLiteral("[255, 0, 0] (255)"));
    EXPECT_EQ(QtPropertyBrowserUtils::colorValueText(QColor(1, 2, 3, 4)), QStringLiteral("[1, 2, 3] (4)"));
    QFont font(QStringLiteral("Vk Sans"));
    font.setPointSize(12);
    EXPECT_EQ(QtPropertyBrowserUtils::fontValueText(font), QStringLiteral("[Vk Sans, 12]"));
}

// A translucent brush is shown twice in one swatch: with its own alpha around the edge, and opaque
// in a central square so that the colour can be recognised.
TEST(PropertyBrowserUtils, BrushSwatches)
{
    // The conversion gives pixels with plain, not premultiplied channels, whatever format the
    // pixmap itself uses on the platform.
    const QImage translucent = QtPropertyBrowserUtils::brushValuePixmap(QBrush(QColor(0, 0, 255, 128)))
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(translucent.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // The bounds are inclusive: 4 to 11 is 8 of the 16 pixels, with 4 left on either side.
            // Pixel (3, 8) must have alpha 128 and pixel (4, 8) alpha 255.
            const bool centre = x >= 4 && x <= 11 && y >= 4 && y <= 11;
            EXPECT_EQ(qAlpha(translucent.pixel(x, y)), centre ? 255 : 128) << x << "," << y;
        }
    }
    EXPECT_EQ(QColor(translucent.pixel(8, 8)), QColor(0, 0, 255));

    const QImage opaque = QtPropertyBrowserUtils::brushValueIcon(QBrush(QColor(10, 200, 30)))
                              .pixmap(16, 16)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(opaque.size(), QSize(16, 16));
    // An opaque brush shows no inner square, so one colour is expected throughout. The assertion
    // stops at the first wrong pixel instead of reporting up to 256 of them.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(opaque.pixel(x, y), qRgba(10, 200, 30, 255)) << x << "," << y;
}

// Measures the box around the inked pixels rather than comparing a picture, because the glyph's
// exact pixels depend on the font and platform.
TEST(PropertyBrowserUtils, FontSampleIsCentred)
{
    const QImage sample = QtPropertyBrowserUtils::fontValuePixmap(QApplication::font()).toImage();
    ASSERT_EQ(sample.size(), QSize(16, 16));
    // The limits start inverted so that the first inked pixel sets all four. Without ink, right
    // stays -1 and left 16, which the assertion after the loops catches.
    int left = 16, right = -1, top = 16, bottom = -1;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            if (qAlpha(sample.pixel(x, y)) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    ASSERT_GE(right, left) << "no ink";
    // The middle of pixels 0 to 15 is 7.5, and one pixel of drift is allowed. Ink from 3 to 11 has
    // its middle at 7.0 and passes; ink from 1 to 10 has it at 5.5 and fails.
    EXPECT_LE(qAbs((left + right) / 2.0 - 7.5), 1.0) << left << ".." << right;
    EXPECT_LE(qAbs((top + bottom) / 2.0 - 7.5), 1.0) << top << ".." << bottom;
    EXPECT_FALSE(QtPropertyBrowserUtils::fontValueIcon(QApplication::font()).isNull());
}

// Width and height are clamped independently of each other: (0, 100) between (10, 20) and (30, 40)
// becomes (10, 40), taking one side from each bound.
TEST(PropertyBrowserUtils, SizeBounds)
{
    const QSize lo(10, 20);
    const QSize hi(30, 40);
    const QList<QPair<QSize, QSize>> cases = {{QSize(5, 25), QSize(10, 25)},  {QSize(35, 25), QSize(30, 25)},
                                              {QSize(15, 5), QSize(15, 20)},  {QSize(15, 45), QSize(15, 40)},
                                              {QSize(0, 100), QSize(10, 40)}, {QSize(20, 30), QSize(20, 30)}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(qBound(lo, c.first, hi), c.second);
        EXPECT_EQ(qBound(QSizeF(lo), QSizeF(c.first), QSizeF(hi)), QSizeF(c.second));
    }
    // Fractions must survive: the width rises from 0.25 to 0.5 and the height falls from 0.75 to
    // 0.6, with no rounding to whole numbers.
    EXPECT_EQ(qBound(QSizeF(0.5, 0.5), QSizeF(0.25, 0.75), QSizeF(0.6, 0.6)), QSizeF(0.5, 0.6));
}

TEST(BoolEdit, TextsAndTheCheckBox)
{
    QtBoolEdit edit;
    QCheckBox* box = edit.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    // Until a value is set the label reads "none", even though the box is unchecked. The first
    // setChecked(false) must therefore update the text without any change of state.
    EXPECT_EQ(box->text(), QStringLiteral("none"));
    EXPECT_EQ(edit.focusProxy(), box);
    edit.setChecked(false);
    EXPECT_EQ(box->text(), QStringLiteral("False"));
    edit.setChecked(true);
    EXPECT_EQ(box->text(), QStringLiteral("True"));
    // Hiding the text empties the label and keeps it empty through later changes. Showing it again
    // rebuilds it from the state at that moment, here unchecked.
    edit.setTextVisible(false);
    EXPECT_TRUE(box->text().isEmpty());
    edit.setChecked(false);
    EXPECT_TRUE(box->text().isEmpty());
    edit.setTextVisible(true);
    EXPECT_EQ(box->text(), QStringLiteral("False"));
    // Unlike setChecked, this call leaves the label alone, so the box is checked while the text
    // still reads "False".
    edit.setCheckState(Qt::Checked);
    EXPECT_EQ(edit.checkState(), Qt::Checked);
    EXPECT_EQ(box->text(), QStringLiteral("False"));

    QSignalSpy toggled(&edit, &QtBoolEdit::toggled);
    // The box is still checked from setCheckState, so setChecked(false) is a real change that
    // would emit toggled if the signals weren't blocked.
    edit.blockCheckBoxSignals(true);
    edit.setChecked(false);
    edit.blockCheckBoxSignals(false);
    EXPECT_EQ(toggled.count(), 0);
    edit.setChecked(true);
    EXPECT_EQ(toggled.count(), 1);
}

TEST(BoolEdit, ClicksInTheMarginToggle)
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
    {
        // The side of the margin is settled while the editor is constructed. The direction is
        // needed just for that moment, and is restored at once so that a failing assertion can't
        // leave it behind for other tests.
        QApplication::setLayoutDirection(direction);
        QtBoolEdit edit;
        QApplication::setLayoutDirection(Qt::LeftToRight);
        edit.resize(120, 30);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        QCheckBox* box = edit.findChild<QCheckBox*>();
        const QRect geometry = box->geometry();
        // Of the 120 pixels, 4 are margin. The box covers x from 4 to 119 left to right, and from
        // 0 to 115 right to left.
        EXPECT_EQ(geometry.width(), 116);
        EXPECT_EQ(geometry.left(), direction == Qt::LeftToRight ? 4 : 0);
        EXPECT_GE(geometry.top(), 0);
        EXPECT_LE(geometry.bottom(), 29);

        QSignalSpy toggled(&edit, &QtBoolEdit::toggled);
        // Both positions miss the box and hit the editor itself: 1 lies in the left margin (0 to
        // 3), 118 in the right one (116 to 119).
        const int marginX = direction == Qt::LeftToRight ? 1 : 118;
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(marginX, 15));
        EXPECT_TRUE(edit.isChecked());
        EXPECT_EQ(toggled.count(), 1);
        // The right button must not toggle, so the state and the signal count stay as the left
        // click left them.
        QTest::mouseClick(&edit, Qt::RightButton, Qt::NoModifier, QPoint(marginX, 15));
        EXPECT_TRUE(edit.isChecked());
        EXPECT_EQ(toggled.count(), 1);
    }
}

// A key press and its release, as the keyboard delivers them.
void press(QtKeySequenceEdit& edit, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    // sendEvent delivers at once and takes no ownership, so the events can live on the stack. The
    // caller supplies the text, since a shifted key comes with the character it types.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&edit, &up);
}

QString sequenceText(const QtKeySequenceEdit& edit)
{
    // Portable text is the same on each platform and in each language, so the cases can hold
    // literal strings.
    return edit.keySequence().toString(QKeySequence::PortableText);
}

TEST(KeySequenceEdit, RecordsKeyPresses)
{
    // One scenario on a fresh editor: what is done, the sequence it must end with in portable
    // text, and how many times keySequenceChanged fires over the whole scenario.
    struct Case
    {
        const char* what;
        std::function<void(QtKeySequenceEdit&)> act;
        QString sequence;
        int emitted;
    };
    // Shift is dropped when it was already used up in producing a symbol, so "!" stays "!". A
    // letter keeps it and becomes "Shift+A".
    const QList<Case> cases = {
        {"shifted punctuation",
         [](QtKeySequenceEdit& e) { press(e, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!")); }, "!", 1},
        {"shifted letter", [](QtKeySequenceEdit& e) { press(e, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")); },
         "Shift+A", 1},
        {"control and alt",
         [](QtKeySequenceEdit& e) { QTest::keyClick(&e, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier); },
         "Ctrl+Alt+B", 1},
        {"four keys",
         [](QtKeySequenceEdit& e) {
             // Each key is appended and announced on its own, giving four signals for one
             // sequence.
             for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D})
                 QTest::keyClick(&e, key, Qt::ControlModifier);
         },
         "Ctrl+A, Ctrl+B, Ctrl+C, Ctrl+D", 4},
        {"five keys",
         [](QtKeySequenceEdit& e) {
             // A QKeySequence holds at most four keys. The fifth starts a new sequence and
             // discards the first four, which leaves "Ctrl+E" after five signals.
             for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E})
                 QTest::keyClick(&e, key, Qt::ControlModifier);
         },
         "Ctrl+E", 5},
        {"modifiers alone",
         [](QtKeySequenceEdit& e) {
             // A modifier records nothing by itself; it has to wait for a real key to go with it.
             for (Qt::Key key :
                  {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_Alt, Qt::Key_Super_L, Qt::Key_AltGr})
                 press(e, key, Qt::ShiftModifier);
         },
         "", 0},
        {"focus out starts anew",
         [](QtKeySequenceEdit& e) {
             QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
             // Losing the focus ends the recording, so the next key replaces the sequence instead
             // of giving "Ctrl+A, Ctrl+B".
             QFocusEvent out(QEvent::FocusOut);
             QApplication::sendEvent(&e, &out);
             QTest::keyClick(&e, Qt::Key_B, Qt::ControlModifier);
         },
         "Ctrl+B", 2},
        {"set sequence",
         [](QtKeySequenceEdit& e) {
             // The one signal comes from this key press. Neither call below emits, whether it
             // changes the sequence or repeats it.
             QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
             e.setKeySequence(QKeySequence(QStringLiteral("Ctrl+X, Ctrl+Y")));
             e.setKeySequence(QKeySequence(QStringLiteral("Ctrl+X, Ctrl+Y")));
         },
         "Ctrl+X, Ctrl+Y", 1},
        {"set sequence restarts the count",
         [](QtKeySequenceEdit& e) {
             // Setting a sequence also resets the recording position. Otherwise Ctrl+B would be
             // added as a second key instead of replacing "Ctrl+X".
             QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
             e.setKeySequence(QKeySequence(QStringLiteral("Ctrl+X")));
             QTest::keyClick(&e, Qt::Key_B, Qt::ControlModifier);
         },
         "Ctrl+B", 2},
    };
    for (const Case& c : cases)
    {
        QtKeySequenceEdit edit;
        QSignalSpy changed(&edit, &QtKeySequenceEdit::keySequenceChanged);
        c.act(edit);
        EXPECT_EQ(sequenceText(edit), c.sequence) << c.what;
        EXPECT_EQ(changed.count(), c.emitted) << c.what;
        // setKeySequence itself never emits, so its case ends on an older sequence.
        if (changed.count() > 0 && QLatin1String(c.what) != QLatin1String("set sequence"))
        {
            // The signal carries the complete sequence, not just the latest key. The count is
            // tested first because last() needs a recorded emission.
            EXPECT_EQ(changed.last().at(0).value<QKeySequence>(), edit.keySequence()) << c.what;
        }
        // The line edit shows native text, which can differ from the portable form, on macOS for
        // example.
        EXPECT_EQ(edit.findChild<QLineEdit*>()->text(), edit.keySequence().toString(QKeySequence::NativeText))
            << c.what;
    }
}

TEST(KeySequenceEdit, ContextMenuClearsTheShortcut)
{
    QtKeySequenceEdit edit;
    edit.resize(200, 30);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changed(&edit, &QtKeySequenceEdit::keySequenceChanged);

    const ContextMenuSeen empty = openContextMenu(edit, false);
    // Stops here when entries are missing, since the checks below index into the lists.
    ASSERT_GE(empty.texts.count(), 3);
    EXPECT_EQ(empty.texts.at(0), QStringLiteral("Clear Shortcut"));
    EXPECT_TRUE(empty.separators.at(1));
    EXPECT_FALSE(empty.clearEnabled);
    EXPECT_FALSE(empty.anyShortcut);

    // This call emits nothing, so the single signal counted below must come from clearing through
    // the menu.
    edit.setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
    const ContextMenuSeen full = openContextMenu(edit, true);
    EXPECT_TRUE(full.clearEnabled);
    EXPECT_TRUE(edit.keySequence().isEmpty());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).value<QKeySequence>().isEmpty());
    EXPECT_TRUE(edit.findChild<QLineEdit*>()->text().isEmpty());
}
} // namespace
