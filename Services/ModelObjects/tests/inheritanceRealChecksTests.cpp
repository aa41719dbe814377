// The inheritance service against real files and the shipped configurations: an inheritance
// made through the editor datapack survives a save and a reopening into a fresh store, and
// every shipped framework takes a new inheritance, a type where it has types, and its removal.
#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelInheritance.h"
#include "Services/ModelObjects/serviceModelModule.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"
#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"

namespace
{
using namespace ModelObjectsTest;
using Services::CInheritanceModelService;

// The tables of the inheritances that a save and a reopening keep.
const std::vector<const char*> kInheritanceTables = {"InheritanceParent", "InheritanceChild"};

// Puts the editor's way of making an inheritance, a generated datapack row that is edited and
// committed, through a real project file and through the shipped configurations. The first test
// compares a dump of the two inheritance tables from the live session with one taken after the
// saved file is opened again, and reads the XML with xmllint so that the file is also judged
// without the application's own loader. The second test makes two entities in each framework's
// project, links them, checks the stored link by SQL and removes it again.
TEST(InheritanceRealChecks, SavedAndReopenedGivesTheSameRecords)
{
    // An exception of the core library is turned into a test failure that carries its full
    // diagnostic text.
    try
    {
        CFixtureSession s("inheritanceSaved");
        CInheritanceModelService service;
        Velkor::CDatapack datapack;
        // Customer is the base and Order the derived entity. The generated row is the starting
        // point, and the lines below overwrite just the values that the saved file is searched for
        // or should keep.
        service.GenerateInheritanceDatapack_New(s.em, datapack, Velkor::kNullInteger, s.project->GetId(),
                                                s.IdOf("Entity", "u-customer"), s.IdOf("Entity", "u-order"));
        Velkor::XDatapackRow row = datapack.GetRow(0);
        row->SetValue(XString("discriminatorValue"), XString("order"));
        row->SetValue(XString("discriminatorValueBase"), XString("customer"));
        row->SetValue(XString("caption"), XString("Orders"));
        row->SetValue(XString("visSplit"), XString("true"));
        // The column takes the id of the type record, not its name, so the id is looked up first.
        row->SetValue(XString("inheritanceTypeId"),
                      XString(s.Value("SELECT id FROM InheritanceType WHERE name = 'SINGLE_TABLE'").c_str()));
        service.CommitInheritanceDatapackRow(s.em, *row);

        s.project->SetTmpModifiedFlag(1);
        ::Services::CProjectSerializerService().SaveProjectToSpecificFile(
            s.session, Velkor::CFilePath(XString(s.Path("fixture.maroka").c_str())), false, false, true, true);
        // This dump of the live session is the reference that the reopened project is compared
        // with at the end.
        const std::string saved = SavedRows(kInheritanceTables, s.Dump("saved.sqlite"));
        // The row above was given no discriminator field, so "dtype" was supplied by the service.
        // The text "customer" after the type is the base value entered above.
        EXPECT_NE(saved.find("|u-customer|dtype|SINGLE_TABLE|customer|"), std::string::npos) << saved;
        EXPECT_NE(saved.find("|u-order|"), std::string::npos) << saved;
        // The single quotes keep the XPath expression together for the shell. The tool ends its
        // answer with a line break, hence "1\n" for exactly one matching element.
        EXPECT_EQ(ModelTest::CommandOutput(
                      "xmllint --xpath 'count(//entity[@uuid=\"u-customer\"]/inheritance-parent[@type=\"SINGLE_TABLE\" "
                      "and @discriminator-field=\"dtype\"])' " +
                      Quoted(s.Path("fixture.maroka"))),
                  "1\n");
        EXPECT_EQ(ModelTest::CommandOutput("xmllint --xpath 'string(//entity[@uuid=\"u-order\"]/inheritance-child/"
                                           "@discriminator-value)' " +
                                           Quoted(s.Path("fixture.maroka"))),
                  "order\n");

        EXPECT_EQ(SavedRows(kInheritanceTables, s.ReopenedDump("inheritanceReopened")), saved);
    }
    catch (const Velkor::CException& e)
    {
        ADD_FAILURE() << e.GetDiagnosticInformation().GetString();
    }
}

TEST(InheritanceRealChecks, EveryShippedFrameworkTakesAnInheritance)
{
    SessionStoreTest::CTestStoreSessions sessions("inheritanceFrameworks", VK_VANTOR_DESCRIPTOR);
    // Counts the frameworks that offered an inheritance type. Without it the test would pass even
    // if the type query found no rows anywhere.
    size_t typed = 0;
    ForEachShippedOrm(
        sessions, "Project of ",
        [&](Logic::XProjectSession session, OrmModel::XProject project, OrmModel::XModule module) {
            ::Services::CEntityModelService entities;
            OrmModel::XEntity base =
                entities.CreateNewEntityByTemplate(sessions.m_em, module->GetId(), Velkor::kNullInteger);
            OrmModel::XEntity derived =
                entities.CreateNewEntityByTemplate(sessions.m_em, module->GetId(), Velkor::kNullInteger);
            CInheritanceModelService service;
            Velkor::CDatapack datapack;
            service.GenerateInheritanceDatapack_New(sessions.m_em, datapack, Velkor::kNullInteger, project->GetId(),
                                                    base->GetId(), derived->GetId());
            Velkor::XDatapackRow row = datapack.GetRow(0);
            // An ASSERT inside the lambda returns from the lambda alone, not from the test.
            ASSERT_FALSE(S(row->GetValue(XString("inheritanceChildId"))).empty());
            // Types belong to a configuration, so the query is limited to the one this project
            // uses. A type id from another configuration would not fit the project.
            const std::vector<std::string> types =
                sessions.m_store.keeper.Rows(("SELECT id FROM InheritanceType WHERE projectCfg_id = " +
                                              std::to_string(session->GetProjectCfg()->GetId()) + " ORDER BY id")
                                                 .c_str());
            if (!types.empty())
            {
                // The list is ordered by id, so this picks the type with the highest id.
                row->SetValue(XString("inheritanceTypeId"), XString(types.back().c_str()));
                ++typed;
            }
            const long child = service.CommitInheritanceDatapackRow(sessions.m_em, *row);
            // The count is 1 just when the returned child hangs under a parent record of the base
            // entity. The type is added to the condition only for frameworks that have types.
            EXPECT_EQ(sessions.m_store.keeper.Rows(
                          ("SELECT count(*) FROM InheritanceChild ic JOIN InheritanceParent ip ON ip.id = "
                           "ic.inheritanceParent_id WHERE ic.id = " +
                           std::to_string(child) + " AND ip.baseEntity_id = " + std::to_string(base->GetId()) +
                           (types.empty() ? std::string() : " AND ip.inheritanceType_id = " + types.back()))
                              .c_str()),
                      std::vector<std::string>{"1"});
            // The new inheritance is the single one of its base entity, so removing the child must
            // take the parent record with it.
            EXPECT_TRUE(service.RemoveInheritance(sessions.m_em, child));
            EXPECT_EQ(sessions.m_store.keeper.Rows(("SELECT count(*) FROM InheritanceParent WHERE baseEntity_id = " +
                                                    std::to_string(base->GetId()))
                                                       .c_str()),
                      std::vector<std::string>{"0"});
        });
    EXPECT_GE(typed, 4u);
}
} // namespace
