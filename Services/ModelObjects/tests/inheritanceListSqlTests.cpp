// Each inheritance list's statement, taken whole from the store's trace, gives the datapack's
// rows when sqlite3 runs it on a dump of the store.
#include "Services/ModelObjects/serviceModelInheritance.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"

namespace
{
using namespace ModelObjectsTest;
using Services::CInheritanceModelService;

// One list to check: generate fills a datapack by calling the service, and title names the list in
// failure messages.
struct stList
{
    const char* title;
    // The common signature lets one loop run lists that need different arguments; the ids of B and
    // of C's record are captured by the lambdas.
    std::function<void(CInheritanceModelService&, CFixtureSession&, Velkor::CDatapack&)> generate;
    std::vector<const char*> columns;
};

TEST(InheritanceListSql, TracedStatementsGiveTheDatapacksRows)
{
    CFixtureSession s("inheritanceListSql");
    CInheritanceModelService service;
    // B is base of C and Order and derives from A.
    Velkor::CDatapack made;
    service.GenerateInheritanceDatapack_New(s.em, made, Velkor::kNullInteger, s.project->GetId(),
                                            s.IdOf("Entity", "u-b"), s.IdOf("Entity", "u-order"));
    // Committed before the dump is taken, so sqlite3 runs on the same records that the service
    // reads.
    service.CommitInheritanceDatapackRow(s.em, *made.GetRow(0));
    const std::string dump = s.Dump();
    const long b = s.IdOf("Entity", "u-b");
    const long c = s.IdOf("InheritanceChild", "u-c-child");
    const stList lists[] = {
        {"base entities",
         [](CInheritanceModelService& sv, CFixtureSession& f, Velkor::CDatapack& d) {
             sv.GenerateInheritanceBaseEntities(f.em, d, f.project->GetId(), false);
         },
         {"id", "name", "inheritanceParentId", "discriminatorFieldId", "discriminatorField", "inheritanceTypeId",
          "inheritanceTypeName", "inheritanceTypeCaption"}},
        {"derived entities",
         [](CInheritanceModelService& sv, CFixtureSession& f, Velkor::CDatapack& d) {
             sv.GenerateInheritanceDerivedEntities(f.em, d, f.project->GetId(), false);
         },
         {"id", "name"}},
        {"inheritances of B",
         [b](CInheritanceModelService& sv, CFixtureSession& f, Velkor::CDatapack& d) {
             sv.GenerateEntityInheritancesDatapack(f.em, d, b);
         },
         {"id", "description", "caption", "type", "discriminatorField", "discriminatorValue", "discriminatorValueBase",
          "baseEntity", "childEntity", "inheritance"}},
        {"editor row",
         [c](CInheritanceModelService& sv, CFixtureSession& f, Velkor::CDatapack& d) {
             sv.GenerateInheritanceDatapack_Exist(f.em, d, c);
         },
         {"inheritanceParentId", "inheritanceChildId", "caption", "description", "projectId", "visSplit",
          "visHideDerived", "colorLine", "discriminatorField", "discriminatorValue", "discriminatorValueBase",
          "entityBaseName", "entityBaseId", "entityDerivedName", "entityDerivedId", "inheritanceTypeCaption",
          "inheritanceTypeName", "inheritanceTypeId"}},
    };
    for (const stList& list : lists)
    {
        // Created anew for each list, so statements traced for an earlier one are not collected
        // again.
        OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelLog);
        Velkor::CDatapack datapack;
        list.generate(service, s, datapack);
        std::vector<std::string> selects;
        for (std::string text : trace.Texts("vkDatabase"))
        {
            // Drops the prefix of the trace line up to its first colon and space, so that the text
            // begins with the statement.
            const size_t start = text.find(": ");
            if (start != std::string::npos)
                text = text.substr(start + 2);
            // Trailing blanks and newlines are cut because a semicolon is appended later.
            while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
                text.pop_back();
            if (text.compare(0, 6, "SELECT") == 0)
                selects.push_back(text);
        }
        // Without this, a list that traced nothing would skip every comparison of rows.
        ASSERT_FALSE(selects.empty()) << list.title;
        // Each statement's rows against the datapack's next rows, in the columns it selects.
        size_t offset = 0;
        for (const std::string& statement : selects)
        {
            // Whole: the trace cuts a line at 2048 characters.
            EXPECT_LT(statement.size(), 2040u) << list.title;
            std::vector<std::string> names;
            // Only the part before the first FROM is searched, so aliases of joined tables are not
            // taken for columns.
            const std::string selectList = statement.substr(0, statement.find(" FROM "));
            for (size_t at = selectList.find(" AS "); at != std::string::npos; at = selectList.find(" AS ", at + 4))
                names.push_back(selectList.substr(at + 4, selectList.find(',', at) - at - 4));
            std::vector<const char*> columns;
            // A separate loop, because the pointers refer into names and growing that vector could
            // invalidate them.
            for (const std::string& name : names)
                columns.push_back(name.c_str());
            // Nulls are printed as the datapack's texts show them, and values are parted by
            // sqlite3's default bar. Error output is merged in, so a failing statement shows its
            // message in the comparison.
            const std::string output = ModelTest::CommandOutput("sqlite3 -nullvalue '<null>' " + Quoted(dump) + " " +
                                                                Quoted(statement + ";") + " 2>&1");
            const std::vector<std::string> rows = SessionStoreTest::RowTexts(datapack, columns);
            std::string expected;
            // One line per row, which holds as long as no value contains a newline.
            const size_t lines = static_cast<size_t>(std::count(output.begin(), output.end(), '\n'));
            // The second bound stops at the datapack's end; surplus lines from sqlite3 then make
            // the comparison fail instead of reading past the rows.
            for (size_t i = offset; i < offset + lines && i < rows.size(); ++i)
                expected += rows[i] + "\n";
            offset += lines;
            EXPECT_EQ(output, expected) << list.title << "\n" << statement;
        }
        // Together the statements must account for every row, so one that no statement returned is
        // noticed here.
        EXPECT_EQ(offset, datapack.GetRowsCount()) << list.title;
    }
}
} // namespace
