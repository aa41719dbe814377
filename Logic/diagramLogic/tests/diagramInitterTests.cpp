/*
 * Checks two things with GoogleTest: that initialising a diagram registers a loadable icon under
 * each field-row name, and that the colour generator hands out palette colours in rotation. The
 * icon test runs the initter on a model and reads the result back through the model's path map and
 * its diagram interface. The colour tests turn each returned colour into its palette position, so
 * that a rotation can be checked as arithmetic on indexes. The generator is called statically and
 * keeps its place between calls, so the rotation tests measure from the first colour they draw,
 * while the seeding test sets the start itself.
 */
#include "Logic/diagramLogic/diagramInitter.h"

#include "Diagram/ERD/Model.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Logic::CDiagramColorGenerator;

namespace
{
// The order matters as well as the values: the tests expect consecutive draws to follow these
// positions and wrap at the end.
const std::vector<QRgb> kBackground = {0xFEFCE8, 0xFEEFE3, 0xFDEBEF, 0xEAE4F1, 0xE7F5FD, 0xE7F3E7};
const std::vector<QRgb> kLines = {0xCDC32B, 0xF4931F, 0xB31F24, 0xC774AF, 0x8A54A2,
                                  0x2E63AF, 0x00B4D0, 0xA8A8A8, 0x0A783D, 0x61D351};

// Returns the palette position, or -1 for a colour that is not in it. QColor::rgb() carries an
// opaque alpha in its top byte and the palette entries do not, so the mask drops it: 0xFFFEFCE8
// becomes 0xFEFCE8, index 0.
int IndexIn(const std::vector<QRgb>& palette, const QColor& colour)
{
    EXPECT_EQ(255, colour.alpha());
    auto it = std::find(palette.begin(), palette.end(), colour.rgb() & 0xFFFFFF);
    return it == palette.end() ? -1 : static_cast<int>(it - palette.begin());
}
} // namespace

TEST(DiagramInitter, RegistersAnImageOfItsOwnForEveryKindOfFieldRow)
{
    Diagram::ERD::CModel model;
    Diagram::IObjectDiagram* diagram = model.GetAs<Diagram::IObjectDiagram>();
    ASSERT_NE(nullptr, diagram);
    // Occupies one of the names beforehand, so the loop below also shows that InitDiagram puts its
    // own path and image in place of an earlier entry.
    diagram->SetImage("fieldNotNull", ":/nowhere.png");

    Logic::CDiagramInitter initter;
    initter.InitDiagram(model);

    // The unique fields' and the inherited fields' icons are among them: such rows are drawn with
    // an icon like the others.
    const char* const loaded[] = {"fieldNotNull",         "fieldNullable",       "fieldForeignNotNull",
                                  "fieldForeignNullable", "primaryKeyNotNull",   "primaryKeyNullable",
                                  "manyToMany",           "fieldUniqueNotNull",  "fieldUniqueNullable",
                                  "fieldDerivedNotNull",  "fieldDerivedNullable"};
    for (const char* name : loaded)
    {
        const QString path = QString(":/DiagramImages/%1_10.png").arg(name);
        EXPECT_EQ(path, model.m_imagePaths[name]) << name;
        // An assertion rather than an expectation, because the next lines dereference the pointer.
        ASSERT_NE(nullptr, diagram->GetImage(name)) << name;
        EXPECT_FALSE(diagram->GetImage(name)->isNull()) << name;
        EXPECT_EQ(QSize(10, 10), diagram->GetImage(name)->size()) << name;
    }
    // Each kind of row tells from every other by its icon.
    for (const char* one : loaded)
        for (const char* other : loaded)
            if (std::string(one) < other)
            {
                // Comparing the names as strings takes each pair once and skips a name paired with
                // itself, which gives 55 image comparisons for 11 names.
                EXPECT_NE(*diagram->GetImage(one), *diagram->GetImage(other)) << one << " / " << other;
            }
    // Equals the number of names in the list above, so an additional registered name would fail
    // here.
    EXPECT_EQ(11u, model.m_imagePaths.size());

    // A second run replaces what it finds.
    initter.InitDiagram(model);
    EXPECT_EQ(11u, model.m_imagePaths.size());
    EXPECT_FALSE(diagram->GetImage("fieldNotNull")->isNull());
}

TEST(DiagramColors, BackgroundPaletteRotatesThroughAllSixColours)
{
    std::vector<int> indexes;
    // Twelve draws make two full turns of the six colours, so the wrap is covered wherever the
    // rotation starts.
    for (int i = 0; i < 12; ++i)
        indexes.push_back(IndexIn(kBackground, CDiagramColorGenerator::GetRandomBackgroundColor()));
    std::set<int> firstSix(indexes.begin(), indexes.begin() + 6);
    EXPECT_EQ(6u, firstSix.size());
    // A colour outside the palette would have come back as -1.
    EXPECT_EQ(0u, firstSix.count(-1));
    // Each step moves one place on, and the last position returns to the first: after 5 comes (5 +
    // 1) % 6 = 0.
    for (size_t i = 1; i < indexes.size(); ++i)
        EXPECT_EQ((indexes[i - 1] + 1) % 6, indexes[i]) << i;
}

TEST(DiagramColors, LineColoursAreSharedByAssociationsAndEmbeddedLines)
{
    const int first = IndexIn(kLines, CDiagramColorGenerator::GetAssociationLineColor(true));
    // Without this stop, a -1 would make the later check expect (-1 + 1) % 10 = 0, a valid-looking
    // index.
    ASSERT_NE(-1, first);
    // The fixed colour does not advance the rotation.
    EXPECT_EQ(QColor(0x96, 0x96, 0x96), CDiagramColorGenerator::GetAssociationLineColor(false));
    EXPECT_EQ(QColor(0x96, 0x96, 0x96), CDiagramColorGenerator::GetEmbeddedLineColor(false));
    const int second = IndexIn(kLines, CDiagramColorGenerator::GetEmbeddedLineColor(true));
    // The embedded line continues where the association line left off, even with two fixed colours
    // requested in between; after 9 it wraps to 0.
    EXPECT_EQ((first + 1) % 10, second);
    std::set<int> all = {first, second};
    // Two colours are already in the set, so eight more draws complete one turn of the ten.
    for (int i = 0; i < 8; ++i)
        all.insert(IndexIn(kLines, CDiagramColorGenerator::GetAssociationLineColor(true)));
    EXPECT_EQ(10u, all.size());
}

TEST(DiagramColors, FixedColours)
{
    struct stCase
    {
        QColor colour;
        const char* text;
    };
    const stCase cases[] = {
        {CDiagramColorGenerator::GetDefaultEntityBackgroundColor(), "#ffffff"},
        {CDiagramColorGenerator::GetDefaultEntityHeaderColor(), "#d2d2d2"},
        {CDiagramColorGenerator::GetDefaultCommentTextColor(), "#000000"},
        {CDiagramColorGenerator::GetDefaultCommentBackgroundColor(), "#ffffe0"},
        {CDiagramColorGenerator::GetDefaultUniversalObjectTextColor(), "#000000"},
        {CDiagramColorGenerator::GetDefaultUniversalObjectBackgroundColor(), "#ff820e"},
        {CDiagramColorGenerator::GetDefaultCollectionBackgroundColor(), "#e1e1e1"},
        {CDiagramColorGenerator::GetDefaultCollectionLineColor(), "#969696"},
        {CDiagramColorGenerator::GetDefaultModuleColor(), "#feefe3"},
        {CDiagramColorGenerator::GetDefaultRegionColor(), "#eae5ff"},
    };
    for (const stCase& c : cases)
    {
        // QColor::name() gives lowercase #rrggbb without alpha, hence the separate opacity check.
        EXPECT_EQ(std::string(c.text), c.colour.name().toStdString());
        EXPECT_EQ(255, c.colour.alpha());
    }
    // No result is compared here; the calls only have to complete, the second one included.
    CDiagramColorGenerator::InitRand();
    CDiagramColorGenerator::InitRand();
}

TEST(DiagramColorGenerator, SeedFromModelRepeatsTheSameColoursForTheSameName)
{
    // Reseeds from the name, then draws 12 pairs. Background colours land at even positions and
    // line colours at odd ones, and 12 draws go right round both palettes.
    auto sequence = [](const char* name) {
        CDiagramColorGenerator::SeedFromModel(XString(name));
        std::vector<std::string> colours;
        for (int i = 0; i < 12; ++i)
        {
            colours.push_back(CDiagramColorGenerator::GetRandomBackgroundColor().name().toStdString());
            colours.push_back(CDiagramColorGenerator::GetAssociationLineColor(true).name().toStdString());
        }
        return colours;
    };
    const std::vector<std::string> shop = sequence("shop");
    // Colours drawn in between do not change where the next seeding starts.
    CDiagramColorGenerator::GetAssociationLineColor(true);
    EXPECT_EQ(shop, sequence("shop"));
    EXPECT_NE(shop, sequence("warehouse"));
    // The fixed line colour is not drawn from the palette.
    CDiagramColorGenerator::SeedFromModel(XString("shop"));
    EXPECT_EQ("#969696", CDiagramColorGenerator::GetAssociationLineColor(false).name().toStdString());
    // Position 1 holds the first line colour after seeding. Getting it here shows that neither the
    // fixed colour just requested nor the absent background draw shifts the line rotation.
    EXPECT_EQ(shop[1], CDiagramColorGenerator::GetAssociationLineColor(true).name().toStdString());
}
