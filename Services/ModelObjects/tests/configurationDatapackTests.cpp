// The datapacks of the configuration lists: the frameworks with their filters and pairings, the
// extensions, and the lists of a project's configuration.
#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"

#include "Services/ModelObjects/serviceConfigurationModels.h"

namespace
{
using namespace ModelObjectsTest;
using namespace ::Services;

// Gives one column of all numbered rows in their order. A null value becomes "-", which makes the
// empty row visible and keeps it apart from an empty string.
std::vector<std::string> Column(Velkor::CDatapack& datapack, const char* column)
{
    std::vector<std::string> values;
    for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
        values.push_back(row->GetValue(XString(column)).IsNull() ? std::string("-")
                                                                 : S(row->GetValue(XString(column))));
    return values;
}

// The tests fill one datapack again and again. The expected lists hold the rows of the latest call
// alone, so each generation has to replace what the one before left there.
class ConfigurationDatapackTest : public ::testing::Test
{
protected:
    ConfigurationDatapackTest() : s("configurationDatapacks") {}
    CServiceStore s;
    CZurnCfgModelService frameworks;
    CProjectCfgModelService lists;
    Velkor::CDatapack datapack;
    // Passed where a framework id is expected when no pairing is wanted; the list is then not
    // narrowed by a partner.
    const long null = 0x7FFFFFFE;
};

TEST_F(ConfigurationDatapackTest, OrmFrameworksByFilter)
{
    frameworks.GenerateAvailableOrmDatapack(s.em, datapack, null, enmFilterAllWithEmptyRow);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"-", "Without ORM", "Another", "Test", "Test2"}))
        << "visual order, then name";
    // Index 3 is "Test", counted with the empty row: "-", "Without ORM", "Another", "Test".
    EXPECT_EQ(Column(datapack, "caption")[3], "Test caption");

    // This filter drops both the empty row and "Without ORM".
    frameworks.GenerateAvailableOrmDatapack(s.em, datapack, null, enmFilterRealFrameworks);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Another", "Test", "Test2"}));
    EXPECT_FALSE(datapack.GetRow(0)->IsModified()) << "initial values";

    frameworks.GenerateAvailableOrmDatapack(s.em, datapack, null, enmFilterImportSupported);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Test"}));
    // The filter and the pairing apply together. Test is paired with this MVC framework and
    // supports import, so it passes both.
    frameworks.GenerateAvailableOrmDatapack(s.em, datapack, s.testMvc->GetId(), enmFilterImportSupported);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Test"}));

    // Paired with an MVC framework; one that pairs with nothing gives no rows.
    frameworks.GenerateAvailableOrmDatapack(s.em, datapack, s.withoutMvc->GetId(), enmFilterRealFrameworks);
    // "Another" is missing because of the pairing: the same filter listed it above when no partner
    // was given.
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Test", "Test2"}));
    // The new framework must be flushed before it is used, because the pairing is looked up by its
    // id.
    OrmModel::XMvcFramework lonely = s.Mvc("Lonely", 5);
    s.Flush();
    frameworks.GenerateAvailableOrmDatapack(s.em, datapack, lonely->GetId(), enmFilterAllWithEmptyRow);
    // A framework without partners doesn't fall back to the full list. The empty row stays, as it
    // belongs to the filter and not to the pairing.
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"-"}));
}

TEST_F(ConfigurationDatapackTest, MvcFrameworks)
{
    frameworks.GenerateAvailableMvcDatapack(s.em, datapack, null, enmFilterAllWithEmptyRow);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"-", "Without MVC", "TestMvc"}));
    // "Without MVC" stays in the list under this filter, while the same filter takes "Without ORM"
    // out of the ORM list. Test2 is not paired with TestMvc, so one row is left.
    frameworks.GenerateAvailableMvcDatapack(s.em, datapack, s.test2->GetId(), enmFilterRealFrameworks);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Without MVC"}));
    // Test is paired with both MVC frameworks, and the import filter removes neither of them here.
    frameworks.GenerateAvailableMvcDatapack(s.em, datapack, s.test->GetId(), enmFilterImportSupported);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Without MVC", "TestMvc"}));
}

TEST_F(ConfigurationDatapackTest, Extensions)
{
    // Stored against the alphabet, so the expected order can't be that of insertion.
    for (const char* name : {"Zeta", "Alpha"})
    {
        OrmModel::XExtensionFramework row(new OrmModel::CExtensionFramework());
        row->SetName(name);
        s.em.Persist(row.GetPtr());
    }
    s.Flush();
    frameworks.GenerateAvailableExtensionsDatapack(s.em, datapack);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"Alpha", "Zeta"}));
}

TEST_F(ConfigurationDatapackTest, ListsOfTheProjectsConfiguration)
{
    // The caller passes the project, and the service finds the configuration from it. The last
    // argument decides whether the empty row comes first.
    lists.GenerateDataTypesDatapackByProjectId(s.em, datapack, s.project->GetId(), false);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"boolean", "integer", "string"})) << "by name";
    lists.GenerateDataTypesDatapackByProjectId(s.em, datapack, s.project->GetId(), true);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"-", "boolean", "integer", "string"}));

    lists.GenerateContainerTypesDatapackByProjectId(s.em, datapack, s.project->GetId());
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"-"})) << "the empty row even without types";

    // The second value of each pair goes to isFile. "yaml" is stored first, so sorting by name
    // would put "annotations" on top and the expected order would fail.
    for (const auto& format : {std::make_pair("yaml", 0), std::make_pair("annotations", 1)})
    {
        OrmModel::XImportExportFormat row(new OrmModel::CImportExportFormat());
        row->SetName(format.first);
        row->SetCaption(XString(format.first) + XString(" files"));
        row->SetIsFile(format.second);
        // Ties the format to the configuration of the project; the lists are asked for by project,
        // so a row without this link wouldn't belong to any of them.
        row->SetProjectCfg(s.cfg);
        s.em.Persist(row.GetPtr());
    }
    OrmModel::XInheritanceType inheritance(new OrmModel::CInheritanceType());
    inheritance->SetName("SINGLE_TABLE");
    inheritance->SetCaption("Single table");
    inheritance->SetProjectCfg(s.cfg);
    s.em.Persist(inheritance.GetPtr());
    // One flush writes both formats and the inheritance type, and it has to come before the lists
    // are generated.
    s.Flush();
    lists.GenerateImportExportFormatsDatapackByProjectId(s.em, datapack, s.project->GetId(), false);
    EXPECT_EQ(Column(datapack, "name"), (std::vector<std::string>{"yaml", "annotations"})) << "store order";
    // Row 1 is "annotations", the one stored with 1. Using at() makes a list that is too short
    // throw instead of reading past its end.
    EXPECT_EQ(Column(datapack, "isFile").at(1), "1");
    lists.GenerateInheritanceTypesDatapackByProjectId(s.em, datapack, s.project->GetId(), true);
    EXPECT_EQ(Column(datapack, "caption"), (std::vector<std::string>{"-", "Single table"}));
}
} // namespace
