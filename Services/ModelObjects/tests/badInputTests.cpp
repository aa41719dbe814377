// Ids that name nothing: each operation raises its message or gives its empty datapack before
// anything is written.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelField.h"
#include "Services/ModelObjects/serviceModelIndex.h"
#include "Services/ModelObjects/serviceModelModule.h"

namespace
{
using namespace ModelObjectsTest;

TEST(ModelObjectServicesBadInput, UnknownIdsWriteNothing)
{
    CFixtureSession s("badInput");
    // The expected messages spell these same digits, so a change here means changing the table's
    // texts as well. The fixture must hold no object with this id, or the lookups would succeed.
    const long none = 99999;
    ::Services::CModuleModelService modules;
    ::Services::CEntityModelService entities;
    ::Services::CFieldModelService fields;
    ::Services::CIndexModelService indexes;
    Velkor::CDatapack datapack;
    Velkor::CDatapack row;
    row.AddRow()->SetValueString(XString("id"), XString("99999"));
    // This reference points into row's first datapack row, so row must stay alive and keep that
    // row for as long as the lambdas below can run.
    Velkor::CDatapackRow& unknown = *row.GetRow(0);
    struct stCase
    {
        const char* message;
        // The call is stored and run later inside Raised. The lambdas capture the test's locals by
        // reference, so the table must not outlive them.
        std::function<void()> call;
    };
    const std::vector<stCase> cases = {
        {"Can't create module without correct project object", [&] { modules.CreateNewModuleByTemplate(s.em, none); }},
        {"Can't find module with ID = 99999", [&] { modules.GenerateModuleDatapack(s.em, datapack, none, true); }},
        {"Module is NULL. Invalid module ID = [99999]", [&] { modules.ValidateModuleDatapackRow(s.em, unknown); }},
        {"Module is NULL. Invalid module ID = [99999]", [&] { modules.CommitModuleDatapackRow(s.em, unknown); }},
        {"Can't find module with ID = 99999", [&] { modules.RemoveModule(s.em, none); }},
        {"Can't create entity without correct module/region object",
         [&] { entities.CreateNewEntityByTemplate(s.em, none, none); }},
        {"Can't find Entity with ID = 99999", [&] { entities.GenerateEntityDatapack(s.em, datapack, none, true); }},
        {"Entity is NULL. Invalid entity ID = [99999]", [&] { entities.ValidateEntityDatapackRow(s.em, unknown); }},
        {"Entity is NULL. Invalid Entity ID = [99999]", [&] { entities.CommitEntityDatapackRow(s.em, unknown); }},
        {"Can't find Entity with ID = 99999", [&] { entities.RemoveEntity(s.em, none); }},
        {"Can't create field without correct entity object",
         [&] { fields.CreateNewFieldByTemplate(s.em, none, "", "", ""); }},
        {"Can't fidn field [99999] to duplicate", [&] { fields.DuplicateFieldById(s.em, none); }},
        {"Can't find Field with ID = 99999", [&] { fields.RemoveField(s.em, none); }},
        {"Can't create field without correct entity object",
         [&] {
             // The grid carries one added row with a name, so the commit has a field to create for
             // the unknown entity. It ends in the same message as a direct
             // CreateNewFieldByTemplate.
             Velkor::CDatapack grid;
             fields.InitializeEntityFieldsDatapack(grid, true, false, false, false);
             grid.AddRow()->SetValueString(XString("name"), XString("x"));
             fields.CommitEntityFieldsDatapack(s.em, grid, none);
         }},
        {"Can't create index without correct entity object", [&] { indexes.CreateNewIndexByTemplate(s.em, none); }},
        {"Can't find Index with ID = 99999", [&] { indexes.GenerateIndexDatapack(s.em, datapack, none, true); }},
        {"Index is NULL. Invalid Index ID = [99999]", [&] { indexes.CommitIndexDatapackRow(s.em, unknown); }},
        {"Index is NULL. Invalid Index ID = [99999]", [&] { indexes.CommitIndexFieldsDatapack(s.em, datapack, none); }},
        {"Can't find Index with ID = 99999", [&] { indexes.RemoveIndex(s.em, none); }},
    };
    // The baseline is taken once, before the first case, so a row written by one case would also
    // fail the comparisons of the cases after it.
    const std::map<std::string, long> before = s.Counts();
    for (const stCase& c : cases)
    {
        EXPECT_EQ(Raised(c.call), c.message);
        // Flushing pushes out whatever the failed call left pending in the entity manager. Without
        // it, an object stored but not yet written would be missing from the counts and the test
        // would pass wrongly.
        s.em.Flush();
        EXPECT_EQ(s.Counts(), before) << c.message;
    }

    // The lists give their empty datapacks.
    modules.GenerateExportAsDatapack(s.em, datapack, none);
    // The datapack has already been through several raising calls, so zero rows also shows that
    // nothing from them is left in it.
    EXPECT_EQ(datapack.GetRowsCount(), 0u);
    fields.GenerateEntityFieldsDatapack(s.em, datapack, none, true, Velkor::kNullInteger, false);
    EXPECT_EQ(datapack.GetRowsCount(), 0u);
    // A fresh datapack, so that this zero doesn't depend on the calls above.
    Velkor::CDatapack covered;
    indexes.GenerateIndexFieldsDatapack(s.em, covered, none);
    EXPECT_EQ(covered.GetRowsCount(), 0u);
    EXPECT_EQ(s.Counts(), before);
}
} // namespace
