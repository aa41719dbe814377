/*
 * Checks the steps that update ZURN1 documents and the conversion from ZURN1 to ZURN2. Fixture
 * pairs cover the usual results, while inline documents cover the scope of the steps, colour
 * values, integrity errors and the lookup of associations by name. The functions are static and
 * change the document in place, so each case loads its own document and calls one of them
 * directly.
 */
#include "Logic/xmlSerialization/projectUpdater/zurn1projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn1to2projectUpdater.h"
#include "Logic/xmlSerialization/tests/updaterStepTestUtil.h"

#include "testing/vkTestExceptions.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace XmlSerializationTest;
using XmlSerialization::CZurn1ProjectUpdater;
using XmlSerialization::CZurn1to2ProjectUpdater;

namespace
{
// Returns the message of the exception the conversion throws on the text, so that a case can
// compare it word for word.
std::string ConversionError(const std::string& text)
{
    Velkor::CXmlManipulator document;
    LoadText(document, text);
    return VkTest::MessageOf([&] { CZurn1to2ProjectUpdater::MigrateZurn1ToZurn2(document); });
}
} // namespace

TEST(Zurn1FormatSteps, EachStepTurnsItsBeforeDocumentIntoItsAfterDocument)
{
    // The two zurn1to2 entries run separately, so the include settings and the conversion proper
    // are each compared with a document of their own.
    ExpectFixturePairs({
        {"zurn1/291", &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_291},
        {"zurn1/292", &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_292},
        {"zurn1/405", &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_405},
        {"zurn1/409", &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_409},
        {"zurn1/414", &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_414},
        {"zurn1/451", &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_451},
        {"zurn1to2/include", &CZurn1to2ProjectUpdater::MigrateIncludeSettings},
        {"zurn1to2/convert", &CZurn1to2ProjectUpdater::MigrateZurn1ToZurn2},
    });
}

// The group element between root and module is what hides the module. Inside it are attributes and
// properties of the kind these steps work on, so a step that searched the whole tree would change
// the document and fail.
TEST(Zurn1FormatSteps, LaterStepsLookOnlyAtModulesOfTheRoot)
{
    // Steps 292 to 451 see module children of the root and their direct children only.
    const char* nested = "<zurnova><group><module imported-from=\"x\"><foreign-key><orm-properties>"
                         "<attribute name=\"localAlias\">a</attribute><attribute name=\"type\">t</attribute>"
                         "</orm-properties></foreign-key><table><orm-properties><attribute "
                         "name=\"charset\">c</attribute></orm-properties></table></module></group></zurnova>";
    for (auto step :
         {&CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_292, &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_405,
          &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_409, &CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_451})
        ExpectUnchanged(nested, step);
}

// Qt serves as an independent reference for the byte order, and the fixed numbers further down
// guard against an error shared by both sides.
TEST(Zurn1to2Conversion, ColoursSwapTheirOuterBytesAsQtReadsThem)
{
    // A ZURN1 colour is 0x00BBGGRR; the converted number is Qt's RGB of those bytes.
    for (long color : {0L, 255L, 65280L, 16711680L, 0x123456L, 0xFFFFFFL, 0x7F123456L, 305419896L, 1L})
    {
        // Red is read from the lowest byte and blue from the third, so 0x123456 becomes 0x563412.
        // Bits above the third byte are dropped: 0x7F123456 gives the same result.
        const QColor qt(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
        // QColor::rgb() sets the alpha byte to 0xFF, which the mask removes before the comparison.
        EXPECT_EQ(long(qt.rgb() & 0xFFFFFF), CZurn1to2ProjectUpdater::ConvertColorValue(color)) << color;
    }
    // 255 is 0x0000FF and turns into 0xFF0000, and the reverse holds as well, while 65280 is
    // 0x00FF00 and keeps its middle byte.
    EXPECT_EQ(16711680L, CZurn1to2ProjectUpdater::ConvertColorValue(255));
    EXPECT_EQ(255L, CZurn1to2ProjectUpdater::ConvertColorValue(16711680));
    EXPECT_EQ(65280L, CZurn1to2ProjectUpdater::ConvertColorValue(65280));

    // Both text colours: the later name wins and is converted once; an empty colour stays empty.
    Velkor::CXmlManipulator document;
    // The value 1 would give 65536, so 16711680 in the result proves that 255 was taken.
    // Converting it twice would bring back 255. The empty background must not turn into 0, which
    // would be black.
    LoadText(document, "<region visTxtColor=\"1\" visTextColor=\"255\" visBkColor=\"\" visShowCaption=\"1\"/>");
    CZurn1to2ProjectUpdater::MigrateAllVisualSettings(document.GetRootElement());
    // No attribute with the old vis prefix is left, and visShowCaption goes without a successor.
    EXPECT_EQ("<region txt-color=\"16711680\" bk-color=\"\"/>", Str(document.GetRootElement()->SaveNodeToBuffer(true)));
}

TEST(Zurn1to2Conversion, IntegrityErrorsNameWhatIsMissing)
{
    // Each document breaks one rule: a parent region must stand before its child, a region must
    // exist in the same module, a many-to-many needs exactly two sides (one and three both fail),
    // and a side must lead to a known foreign key or name a foreign table.
    const struct
    {
        const char* document;
        // Compared as a whole, so any change to the wording or to the quoted query in the
        // converter has to be repeated here.
        const char* message;
    } cases[] = {
        {"<zurnova><module name=\"M\"><region name=\"B\" region=\"A\"/><region name=\"A\"/></module></zurnova>",
         "ZURN1 project integrity error. Can't find parent [A] before child [B]"},
        {"<zurnova><module name=\"M\"><comment region=\"R\"/></module></zurnova>",
         "ZURN1 project integrity error. Can't find region [R] when loading comment"},
        // A region of another module does not count.
        {"<zurnova><module name=\"M\"><region name=\"A\"/></module><module name=\"N\"><table name=\"T\" "
         "region=\"A\"/></module></zurnova>",
         "ZURN1 project integrity error. Can't find region [A] when loading entity[T]"},
        {"<zurnova><module name=\"M\"><many-to-many-relation mn-table=\"L\"><many-to-many-foreign-key "
         "foreign-table=\"T\"/></many-to-many-relation></module></zurnova>",
         "Error migrating project from ZURN1 to ZURN2. Invalid number of [many-to-many-foreign-key] elements in "
         "[many-to-many-relation]. MNTable [L] Expected number is 2."},
        {"<zurnova><module name=\"M\"><many-to-many-relation mn-table=\"L\"><many-to-many-foreign-key/>"
         "<many-to-many-foreign-key/><many-to-many-foreign-key/></many-to-many-relation></module></zurnova>",
         "Error migrating project from ZURN1 to ZURN2. Invalid number of [many-to-many-foreign-key] elements in "
         "[many-to-many-relation]. MNTable [L] Expected number is 2."},
        {"<zurnova><module name=\"M\"><many-to-many-relation mn-table=\"L\"><many-to-many-foreign-key "
         "foreign-key=\"O'Neil\"/><many-to-many-foreign-key foreign-table=\"T\"/></many-to-many-relation>"
         "</module></zurnova>",
         "Error migrating project from ZURN1 to ZURN2. Can't find association for query: "
         "//association[@name=\"O'Neil\"]"},
        {"<zurnova><module name=\"M\"><many-to-many-relation mn-table=\"L\"><many-to-many-foreign-key "
         "relation-alias=\"x\"/><many-to-many-foreign-key foreign-table=\"T\"/></many-to-many-relation>"
         "</module></zurnova>",
         "Error migrating project from ZURN1 to ZURN2. invalid many-to-many-foreign-key definition"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, ConversionError(c.document)) << c.document;
}

TEST(Zurn1to2Conversion, ManyToManySidesFindTheirAssociationByName)
{
    // A foreign key whose name holds an apostrophe is found; a crafted name selects no other one.
    Velkor::CXmlManipulator document;
    // The crafted key stands first and points to Wrong, so a query that matched too much would
    // return it and show up as the wrong entity name.
    LoadText(document, "<zurnova><module name=\"M\"><foreign-key name=\"x' or '1'='1\" from=\"L\" to=\"Wrong\"/>"
                       "<foreign-key name=\"O'Neil\" from=\"L\" to=\"User\"><foreign-key-column from=\"u\" to=\"id\"/>"
                       "</foreign-key><many-to-many-relation mn-table=\"L\"><many-to-many-foreign-key "
                       "foreign-key=\"O'Neil\"/><many-to-many-foreign-key foreign-table=\"T\"/>"
                       "</many-to-many-relation></module></zurnova>");
    CZurn1to2ProjectUpdater::MigrateZurn1ToZurn2(document);
    // The O'Neil key is used up by the relation: its target User becomes the name of the first
    // side and its column a many-to-many-field. The crafted key stays behind as a plain
    // association, and the second side takes T straight from foreign-table without a lookup.
    EXPECT_EQ("<zurnova><module name=\"M\"><association name=\"x' or '1'='1\" from=\"L\" to=\"Wrong\"/>"
              "<many-to-many mn-entity=\"L\"><many-to-many-entity name=\"User\"><many-to-many-field from=\"u\" "
              "to=\"id\"/></many-to-many-entity><many-to-many-entity name=\"T\"/></many-to-many></module></zurnova>",
              Str(document.GetRootElement()->SaveNodeToBuffer(true)));
}
