// The service frame: core-attribute rows, the default overloads and the colour defaults.
#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"

#include "Services/ModelObjects/serviceModelObjectBase.h"

namespace
{
using namespace ModelObjectsTest;

// Adds nothing to its two bases, so the tests call their default behaviour. A pure virtual method
// added to either base would stop this class from being created.
class CPlainService : public Velkor::Services::CService, public Services::ICoreAttributesService
{
};

// Only "true" and "1" read as true. Unknown text, empty text and a missing value all give "false",
// so a reader of the row never meets a third state.
TEST(ServiceFrame, BooleanAttributesAlwaysReadTrueOrFalse)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"true", "true"}, {"1", "true"}, {"false", "false"}, {"0", "false"}, {"maybe", "false"}, {"", "false"}};
    CPlainService service;
    // Both type names go through the same six values, which makes twelve rounds; the type and
    // value in the failure message tell them apart.
    for (const char* type : {"bool", "bool-nn"})
        for (const auto& c : cases)
        {
            // New datapacks in each round, so that the flag read is the one set here and not a row
            // left by the round before.
            Velkor::CDatapack values;
            values.AddRow()->SetValueString(XString("flag"), XString(c.first));
            Velkor::CDatapack attributes;
            Velkor::XDatapackRow row = service.CreateCoreAttributesRowFromServiceDatapackData(
                values, attributes, XString("flag"), XString(type), XString("flag-caption"), XString("Help."));
            EXPECT_EQ(S(row->GetValue(XString("value"))), c.second) << type << " " << c.first;
        }
    // Without any value at all.
    Velkor::CDatapack empty;
    // The source has neither a row nor a column here, and the result must still be the text
    // "false" and not null.
    Velkor::CDatapack attributes;
    EXPECT_EQ(S(service
                    .CreateCoreAttributesRowFromServiceDatapackData(empty, attributes, XString("flag"), XString("bool"),
                                                                    XString("c"), XString("h"))
                    ->GetValue(XString("value"))),
              "false");
}

// The same column is turned into two attribute rows, which shows that a second call appends and
// does not replace the first row.
TEST(ServiceFrame, RowsKeepOrderAndCaptionFallsBackToTheColumn)
{
    CPlainService service;
    Velkor::CDatapack values;
    // The handle is kept because the row itself serves as the source further down.
    Velkor::XDatapackRow data = values.AddRow();
    data->SetValueString(XString("name"), XString("Shop"));
    Velkor::CDatapack attributes;
    // The caption is null, so the row takes the column's name, "name", as its caption; the second
    // call gives one and keeps it.
    service.CreateCoreAttributesRowFromServiceDatapackData(values, attributes, XString("name"), XString("string"),
                                                           XString(XString::GetNullString()), XString("First."));
    service.CreateCoreAttributesRowFromServiceDatapackData(values, attributes, XString("name"), XString("string"),
                                                           XString("alias"), XString("Second."));
    // An assertion, because the lines after it read rows 0 and 1.
    ASSERT_EQ(attributes.GetRowsCount(), 2u);
    EXPECT_EQ(S(attributes.GetValue(size_t(0), XString("caption"))), "name");
    EXPECT_EQ(S(attributes.GetValue(size_t(0), XString("value"))), "Shop");
    EXPECT_EQ(S(attributes.GetValue(size_t(1), XString("caption"))), "alias");
    EXPECT_EQ(S(attributes.GetValue(size_t(1), XString("helpText"))), "Second.");

    // A row of the service datapack finds its values through the top level.
    Velkor::CDatapack fromRow;
    service.CreateCoreAttributesRowFromServiceDatapackData(*data, fromRow, XString("name"), XString("string"),
                                                           XString("c"), XString("h"));
    EXPECT_EQ(S(fromRow.GetValue(size_t(0), XString("value"))), "Shop");
}

// The empty name is left out without a trace: a, empty, b, c gives "a|b|c" and not "a||b|c".
TEST(ServiceFrame, EnumValuesJoinTheSourceRows)
{
    CPlainService service;
    Velkor::CDatapack source;
    for (const char* value : {"a", "", "b", "c"})
        source.AddRow()->SetValueString(XString("name"), XString(value));
    Velkor::CDatapack attributes;
    Velkor::XDatapackRow row = attributes.AddRow();
    service.SetupEnumValuesFromDatapack(row, source, XString("name"));
    EXPECT_EQ(S(row->GetValue(XString("enumValues"))), "a|b|c");
    Velkor::CDatapack none;
    // The same row is used again, so this also shows that a source without rows replaces the
    // earlier "a|b|c" with an empty text.
    service.SetupEnumValuesFromDatapack(row, none, XString("name"));
    EXPECT_EQ(S(row->GetValue(XString("enumValues"))), "");
}

TEST(ServiceFrame, DefaultOverloadsDoNothing)
{
    // The store is opened only because the calls need an entity manager; the id 1 need not name
    // anything.
    CServiceStore s("serviceFrameDefaults");
    CPlainService service;
    Velkor::CDatapack datapack;
    service.GenerateCoreAttributesDatapack(s.em, datapack, 1);
    EXPECT_FALSE(datapack.HasRows());
    // An empty result means that there is nothing to report, while the commit's false means that
    // nothing was committed.
    EXPECT_TRUE(service.ValidateCoreAttributesDatapack(s.em, datapack, 1).IsEmpty());
    EXPECT_FALSE(service.CommitCoreAttributesDatapack(s.em, datapack, 1));
}

// All ten getters are held to the same answer, the one for a random colour included.
TEST(ServiceFrame, EveryColourDefaultIsEmpty)
{
    Services::CColorsService colours;
    for (const XString& colour :
         {colours.GetDefaultCommentTextColor(), colours.GetDefaultCommentBackgroundColor(),
          colours.GetRandomBackgroundColor(), colours.GetDefaultAssociationLineColor(),
          colours.GetDefaultEntityBackgroundColor(), colours.GetDefaultEntityHeaderColor(),
          colours.GetDefaultUniversalObjectTextColor(), colours.GetDefaultUniversalObjectBackgroundColor(),
          colours.GetDefaultCollectionBackgroundColor(), colours.GetDefaultCollectionLineColor()})
    {
        // Null and empty are different states of an XString, so both are checked: a caller gets a
        // text it can use, without characters.
        EXPECT_FALSE(colour.IsNull());
        EXPECT_EQ(S(colour), "");
    }
}
} // namespace
