/*
 * Checks the managers for fonts, colours and cursors: the stored value, its text and icon, and the
 * signals sent on a change. Fonts and colours are also edited through sub-properties, whose
 * managers write each part back into the whole value. One test changes the application's font
 * database and runs the event loop by hand, because the list of families is refreshed from there
 * and not within the call that adds or removes a font.
 */
#include "managerChecks.h"
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtFontPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFontDatabase>

using PropertyBrowserTest::SignalTrace;

namespace
{
QString subNames(QtProperty* p)
{
    QStringList names;
    for (QtProperty* sub : p->subProperties())
        names << sub->propertyName();
    return names.join(", ");
}

// Looks a part up by name, so the tests do not depend on its position. The first match wins, and
// an unknown name gives null.
QtProperty* subNamed(QtProperty* p, const QString& name)
{
    for (QtProperty* sub : p->subProperties())
    {
        if (sub->propertyName() == name)
            return sub;
    }
    return nullptr;
}

TEST(FontManager, SubPropertiesAndStyleFlags)
{
    QtFontPropertyManager manager;
    QtProperty* property = manager.addProperty("f");
    EXPECT_EQ(subNames(property), QStringLiteral("Family, Point Size, Bold, Italic, Underline, Strikeout, Kerning"));
    EXPECT_EQ(manager.value(property), QFont());
    EXPECT_EQ(property->valueText(), QtPropertyBrowserUtils::fontValueText(QFont()));
    // Pixmaps have no comparison of their own, so both are compared as images.
    EXPECT_EQ(property->valueIcon().pixmap(16, 16).toImage(),
              QtPropertyBrowserUtils::fontValuePixmap(QFont()).toImage());
    QtBoolPropertyManager* bools = manager.subBoolPropertyManager();
    SignalTrace log;
    log.on(&manager, &QtFontPropertyManager::valueChanged, "value");

    QFont boldItalic = manager.value(property);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    manager.setValue(property, boldItalic);
    EXPECT_TRUE(bools->value(subNamed(property, "Bold")));
    EXPECT_TRUE(bools->value(subNamed(property, "Italic")));
    // Two attributes changed in one call are announced once, although two booleans had to follow.
    EXPECT_EQ(log.take().count(), 1);
    EXPECT_EQ(manager.value(property), boldItalic);

    // An equal font whose set attributes differ.
    QFont sameFamily = boldItalic;
    sameFamily.setFamily(boldItalic.family());
    // QFont equality ignores which attributes were set explicitly; resolve() tells them apart. The
    // manager must therefore look at both: the first call below is announced, and the second, with
    // the same mask, is not.
    ASSERT_EQ(sameFamily, boldItalic);
    ASSERT_NE(sameFamily.resolve(), boldItalic.resolve());
    manager.setValue(property, sameFamily);
    manager.setValue(property, sameFamily);
    EXPECT_EQ(log.take().count(), 1);

    QFont semiBold = manager.value(property);
    // A weight of 63 already counts as bold, so the boolean reads true. Unchecking it gives the
    // normal weight 50, and checking it again gives 75, so the 63 does not come back.
    semiBold.setWeight(63);
    manager.setValue(property, semiBold);
    EXPECT_TRUE(bools->value(subNamed(property, "Bold")));
    bools->setValue(subNamed(property, "Bold"), false);
    EXPECT_EQ(manager.value(property).weight(), 50);
    bools->setValue(subNamed(property, "Bold"), true);
    EXPECT_EQ(manager.value(property).weight(), 75);
    bools->setValue(subNamed(property, "Italic"), false);
    bools->setValue(subNamed(property, "Underline"), true);
    bools->setValue(subNamed(property, "Strikeout"), true);
    bools->setValue(subNamed(property, "Kerning"), false);
    const QFont edited = manager.value(property);
    EXPECT_EQ(edited.style(), QFont::StyleNormal);
    EXPECT_TRUE(edited.underline() && edited.strikeOut());
    EXPECT_FALSE(edited.kerning());

    QtIntPropertyManager* ints = manager.subIntPropertyManager();
    // Point sizes start at 1: the 0 is raised in the sub-property and in the font alike.
    ints->setValue(subNamed(property, "Point Size"), 0);
    EXPECT_EQ(ints->value(subNamed(property, "Point Size")), 1);
    EXPECT_EQ(manager.value(property).pointSize(), 1);
    ints->setValue(subNamed(property, "Point Size"), 21);
    EXPECT_EQ(manager.value(property).pointSize(), 21);

    QtEnumPropertyManager* enums = manager.subEnumPropertyManager();
    QtProperty* family = subNamed(property, "Family");
    const QStringList families = enums->enumNames(family);
    ASSERT_GE(families.count(), 1);
    // The enum value is an index into the family list, so count - 1 selects the last family.
    enums->setValue(family, families.count() - 1);
    EXPECT_EQ(manager.value(property).family(), families.last());

    log.take();
    PropertyBrowserTest::expectForeignValueIgnored(manager, log, boldItalic, QFont());
}

TEST(FontManager, FollowsTheFontDatabase)
{
    // The build has to define VK_TEST_FONT_DIR as a string literal.
    const QString fontDir = QStringLiteral(VK_TEST_FONT_DIR);
    QtFontPropertyManager manager;
    QtProperty* property = manager.addProperty("f");
    QtEnumPropertyManager* enums = manager.subEnumPropertyManager();
    QtProperty* family = subNamed(property, "Family");
    SignalTrace log;
    // The trace listens to the enum sub-manager, since a refresh shows up there as new names for
    // the family property.
    log.on(enums, &QtEnumPropertyManager::enumNamesChanged, "names");

    // Two changes in one pass of the event loop: one refresh.
    const int gone = QFontDatabase::addApplicationFont(fontDir + "/VkTestGone.ttf");
    const int semiBold = QFontDatabase::addApplicationFont(fontDir + "/VkTestSemiBold.ttf");
    // A failed load returns -1, so valid ids start at 0.
    ASSERT_GE(gone, 0);
    ASSERT_GE(semiBold, 0);
    // Nothing has happened yet: the refresh waits for the event loop.
    EXPECT_TRUE(log.entries.isEmpty());
    QCoreApplication::processEvents();
    // The second pass would bring out a further refresh if the two changes had queued one each.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take().count(), 1);
    EXPECT_TRUE(enums->enumNames(family).contains("Vk Test Gone"));
    EXPECT_TRUE(enums->enumNames(family).contains("Vk Test SemiBold"));

    QFont font = manager.value(property);
    font.setFamily("Vk Test Gone");
    manager.setValue(property, font);
    const int goneIndex = enums->value(family);
    // The index must not be 0 here, or the fall back to index 0 after the removal would prove
    // nothing.
    ASSERT_GT(goneIndex, 0);
    EXPECT_EQ(enums->enumNames(family).at(goneIndex), QStringLiteral("Vk Test Gone"));

    // The selected family disappears from the list. The selection falls back to index 0, and the
    // font value follows to the family now listed first.
    EXPECT_TRUE(QFontDatabase::removeApplicationFont(gone));
    QCoreApplication::processEvents();
    EXPECT_FALSE(enums->enumNames(family).contains("Vk Test Gone"));
    EXPECT_EQ(enums->value(family), 0);
    EXPECT_EQ(manager.value(property).family(), enums->enumNames(family).first());
    // Leaves the database as it was found, and lets the resulting refresh run while the manager
    // still exists.
    EXPECT_TRUE(QFontDatabase::removeApplicationFont(semiBold));
    QCoreApplication::processEvents();
}

TEST(ColorManager, ComponentsAndTheValueGiven)
{
    QtColorPropertyManager manager;
    QtProperty* property = manager.addProperty("c");
    QtIntPropertyManager* ints = manager.subIntPropertyManager();
    // The default colour is invalid, yet it is shown as black with full alpha, because those are
    // the components an invalid QColor reports.
    EXPECT_FALSE(manager.value(property).isValid());
    EXPECT_EQ(property->valueText(), QStringLiteral("[0, 0, 0] (255)"));
    EXPECT_EQ(PropertyBrowserTest::intSubs(ints, property),
              QStringLiteral("Red=0 [0..255] Green=0 [0..255] Blue=0 [0..255] Alpha=255 [0..255]"));

    // 300 is limited to 255. Editing one component also turns the invalid colour into a valid one,
    // built from all four numbers.
    ints->setValue(property->subProperties().at(0), 300);
    EXPECT_EQ(manager.value(property), QColor(255, 0, 0));

    // Every value given is stored as it stands and announced once.
    QColor hsv = QColor::fromHsv(120, 200, 100, 128);
    // The property holds red at this point, so even the invalid colour at the start of the list is
    // a real change. The list covers an invalid, an HSV, an RGB and a CMYK colour.
    const QList<QColor> colours = {QColor(), hsv, QColor(10, 20, 30, 40), QColor::fromCmyk(10, 20, 30, 40)};
    PropertyBrowserTest::expectStoredAndAnnouncedOnce<QtColorPropertyManager, QColor>(
        manager, property, colours,
        [](const QColor& stored, const QColor& given) {
            // The spec shows whether a colour was converted on its way in; an HSV colour has to
            // come back as HSV.
            EXPECT_EQ(stored.spec(), given.spec());
            EXPECT_EQ(stored.isValid(), given.isValid());
        },
        [](const QColor& colour) { return colour.name().toStdString(); });
    // The components show the RGB view of the last colour, although it is stored as CMYK.
    EXPECT_EQ(ints->value(property->subProperties().at(0)), colours.last().red());
    EXPECT_EQ(ints->value(property->subProperties().at(3)), colours.last().alpha());

    // A component edited makes a plain RGB colour.
    manager.setValue(property, hsv);
    // Index 2 is blue. The new colour is put together from the integer parts, so the HSV form
    // given before is lost.
    ints->setValue(property->subProperties().at(2), 7);
    EXPECT_EQ(manager.value(property).spec(), QColor::Rgb);
    EXPECT_EQ(manager.value(property).blue(), 7);

    QtColorPropertyManager other;
    QtProperty* foreign = other.addProperty("o");
    manager.setValue(foreign, Qt::red);
    EXPECT_FALSE(other.value(foreign).isValid());
    EXPECT_FALSE(manager.value(foreign).isValid());
    EXPECT_TRUE(manager.properties().contains(property));
}

// A translucent colour is drawn in two ways within one icon: opaque in the middle and with its own
// alpha around it.
TEST(ColorManager, ValueIconShowsTheColour)
{
    QtColorPropertyManager manager;
    QtProperty* property = manager.addProperty("c");
    const QColor translucent(200, 40, 10, 100);
    manager.setValue(property, translucent);
    // This format keeps colour and alpha unmultiplied, so each can be read from a pixel on its
    // own.
    const QImage icon = property->valueIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    // (4, 4) and (11, 11) are opposite corners of the opaque middle. The points at 3 and 12 lie
    // just outside it and carry the alpha of 100.
    EXPECT_EQ(QColor::fromRgba(icon.pixel(4, 4)), QColor(200, 40, 10));
    EXPECT_EQ(QColor::fromRgba(icon.pixel(11, 11)), QColor(200, 40, 10));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 100);
    EXPECT_EQ(qAlpha(icon.pixel(3, 12)), 100);
    EXPECT_EQ(qAlpha(icon.pixel(12, 12)), 100);

    // An opaque colour leaves no difference between middle and border, so the outermost corners
    // show the plain colour.
    manager.setValue(property, QColor(0, 0, 255));
    const QImage opaque = property->valueIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(QColor::fromRgba(opaque.pixel(0, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor::fromRgba(opaque.pixel(15, 15)), QColor(0, 0, 255));
}

TEST(CursorManager, ShapesFromTheCatalogue)
{
    QtCursorPropertyManager manager;
    QtProperty* property = manager.addProperty("c");
    // The expected texts and icons come from the same catalogue, so most of them need not be
    // spelled out here.
    QtCursorDatabase* database = QtCursorDatabase::managerInstance();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(manager.value(property).shape(), Qt::ArrowCursor);
    EXPECT_EQ(property->valueText(), database->cursorToShapeName(QCursor(Qt::ArrowCursor)));
    SignalTrace log;
    log.onChanged(&manager).on(&manager, &QtCursorPropertyManager::valueChanged, "value");

    // The arrow is already the value, so setting it again emits nothing.
    manager.setValue(property, QCursor(Qt::ArrowCursor));
    EXPECT_TRUE(log.take().isEmpty());
    manager.setValue(property, QCursor(Qt::WaitCursor));
    EXPECT_EQ(log.take(), QStringList({"c changed", "c value " + QString::number(Qt::WaitCursor)}));
    EXPECT_EQ(property->valueText(), QStringLiteral("Wait"));
    EXPECT_EQ(property->valueIcon().pixmap(16, 16).toImage(),
              database->cursorToShapeIcon(QCursor(Qt::WaitCursor)).pixmap(16, 16).toImage());

    QBitmap bitmap(16, 16);
    // A new bitmap has undefined content until it is cleared.
    bitmap.clear();
    manager.setValue(property, QCursor(bitmap, bitmap));
    manager.setValue(property, QCursor(bitmap, bitmap));
    // Both calls count as changes, even with the same bitmap: two calls with two signals each make
    // 4 entries. Shape cursors differ, as setting the arrow again showed.
    EXPECT_EQ(log.take().count(), 4);
    EXPECT_EQ(manager.value(property).shape(), Qt::BitmapCursor);
    // A bitmap cursor has no entry in the catalogue of shapes, so it has neither a name nor an
    // icon.
    EXPECT_TRUE(property->valueText().isEmpty());
    EXPECT_TRUE(property->valueIcon().isNull());

    QtCursorPropertyManager other;
    QtProperty* foreign = other.addProperty("o");
    manager.setValue(foreign, QCursor(Qt::CrossCursor));
    EXPECT_EQ(other.value(foreign).shape(), Qt::ArrowCursor);
    // For a property it does not manage, the manager answers with the plain arrow, not with the
    // cross it was just given.
    EXPECT_EQ(manager.value(foreign).shape(), Qt::ArrowCursor);
    EXPECT_TRUE(log.entries.isEmpty());
}
} // namespace
