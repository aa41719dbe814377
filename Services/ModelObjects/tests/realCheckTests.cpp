// The services against real files and the shipped configuration: a sequence of edits saved to
// the project files and opened into a fresh store gives the same model, a module file outside
// the project folder stops the save with the files untouched, and every shipped ORM framework
// takes a module, an entity with a field and an index.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelField.h"
#include "Services/ModelObjects/serviceModelIndex.h"
#include "Services/ModelObjects/serviceModelModule.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"

namespace
{
using namespace ModelObjectsTest;

// The tables of the modules, entities, fields and indexes that a save and a reopening keep.
const std::vector<const char*> kModelTables = {"Module", "Entity", "Field", "Index", "IndexField"};

// Maps each file's path, relative to the folder, to its content, subfolders included. Comparing
// two of these maps reveals added, missing and changed files alike; empty directories don't show
// up.
std::map<std::string, std::string> FilesOf(const QString& folder)
{
    std::map<std::string, std::string> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString file = it.next();
        files[QDir(folder).relativeFilePath(file).toStdString()] = ReadFile(file.toStdString());
    }
    return files;
}

class RealChecks : public ::testing::Test
{
protected:
    RealChecks() : s("realChecks") {}

    // The datapack may be reused for another module: it is initialized and filled anew, and row 0
    // is then the new module. Changes to the row taken before have to be committed first, as the
    // edits below do.
    Velkor::XDatapackRow ModuleRow(Velkor::CDatapack& datapack, const char* uuid)
    {
        modules.InitializeModuleDatapack(datapack);
        modules.GenerateModuleDatapack(s.em, datapack, s.IdOf("Module", uuid), false);
        return datapack.GetRow(0);
    }
    // Searches both columns because the grid of an entity's fields and the grid of an index are
    // used through this one helper. The first match wins. A missing row throws, so a test can't go
    // on to edit an empty handle.
    Velkor::XDatapackRow FieldRow(Velkor::CDatapack& datapack, const char* name)
    {
        for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
            if (S(row->GetValue(XString("name"))) == name || S(row->GetValue(XString("fieldName"))) == name)
                return row;
        throw std::runtime_error(std::string("no row ") + name);
    }
    // Returns the id as text, ready to be set as the value of a row's "exportFormatId".
    std::string Format(const char* name)
    {
        return s.Value(std::string("SELECT id FROM ImportExportFormat WHERE name = '") + name + "'");
    }

    void EditSaveAndReopen();

    CFixtureSession s;
    ::Services::CModuleModelService modules;
};

TEST_F(RealChecks, EditedProjectSavedAndReopenedGivesTheSameModel)
{
    try
    {
        // The steps are in a void method of their own, since an ASSERT leaves only the function it
        // is in. The catch turns the library's exception into a failure with its full diagnostic
        // text.
        EditSaveAndReopen();
    }
    catch (const Velkor::CException& e)
    {
        ADD_FAILURE() << e.GetDiagnosticInformation().GetString();
    }
}

void RealChecks::EditSaveAndReopen()
{
    // A module moved into a file of its own, with an export format and path.
    Velkor::CDatapack module;
    Velkor::XDatapackRow row = ModuleRow(module, "u-sales");
    // The path is entered as an absolute one. After the save the project file must refer to it as
    // "models/billing.xml", relative to the project folder.
    row->SetValueString(XString("relativeStoragePath"), XString(s.Path("models/billing.xml").c_str()));
    row->SetValueString(XString("exportFormatId"), XString(Format("xml").c_str()));
    row->SetValueString(XString("relativeImportExportPath"), XString("export/sales"));
    modules.CommitModuleDatapackRow(s.em, *row);
    // The other given a file format and path.
    row = ModuleRow(module, "u-stock");
    row->SetValueString(XString("exportFormatId"), XString(Format("single").c_str()));
    // An export path may begin with "..": the save below still has to succeed. A module's storage
    // path that leaves the project folder is refused, as the next test shows.
    row->SetValueString(XString("relativeImportExportPath"), XString("../export/stock.xml"));
    modules.CommitModuleDatapackRow(s.em, *row);

    // An entity renamed.
    ::Services::CEntityModelService entities;
    Velkor::CDatapack entity;
    entities.InitializeEntityDatapack(entity);
    entities.GenerateEntityDatapack(s.em, entity, s.IdOf("Entity", "u-customer"), false);
    entity.GetRow(0)->SetValueString(XString("local-name"), XString("Client"));
    entities.CommitEntityDatapackRow(s.em, *entity.GetRow(0));

    // Fields added, changed and removed.
    ::Services::CFieldModelService fields;
    Velkor::CDatapack grid;
    fields.GenerateEntityFieldsDatapack(s.em, grid, s.IdOf("Entity", "u-order"), true, Velkor::kNullInteger, false);
    // The added, the changed and the removed field are all held in one grid and reach the store in
    // a single commit.
    Velkor::XDatapackRow added = grid.AddRow();
    added->SetValueString(XString("name"), XString("placed"));
    added->SetValueString(XString("type"), XString("datetime"));
    added->SetValueString(XString("nn"), XString("true"));
    FieldRow(grid, "number")->SetValueString(XString("size"), XString("64"));
    FieldRow(grid, "number")->SetValueString(XString("default"), XString("A-1"));
    // This call gets only the grid and the row, so it can't touch the store; the removal takes
    // effect with the commit.
    fields.RemoveFieldFromDatapack(grid, *FieldRow(grid, "customer_id"));
    // Validation stands before the commit and ends the test if it finds anything, because
    // comparing saved models after a rejected grid would prove nothing.
    ASSERT_TRUE(fields.ValidateEntityFieldsDatapack(s.em, grid).IsEmpty());
    fields.CommitEntityFieldsDatapack(s.em, grid, s.IdOf("Entity", "u-order"));

    // An index ticked.
    ::Services::CIndexModelService indexes;
    Velkor::CDatapack covered;
    indexes.InitializeIndexFieldsDatapack(covered, false);
    indexes.GenerateIndexFieldsDatapack(s.em, covered, s.IdOf("Index", "u-c-idx"));
    FieldRow(covered, "note")->SetValueString(XString("indexed"), XString("1"));
    indexes.CommitIndexFieldsDatapack(s.em, covered, s.IdOf("Index", "u-c-idx"));

    // The commits above worked on modules, an entity, fields and an index. The project object
    // itself is marked as modified by hand before it is saved, here and in the next test.
    s.project->SetTmpModifiedFlag(1);
    ASSERT_TRUE(::Services::CProjectSerializerService().SaveProject(s.session));
    // The reference is taken after the save, so values that saving itself sets are part of what
    // the reopened store has to match.
    const std::string saved = SavedRows(kModelTables, s.Dump("saved.sqlite"));
    // These two searches prove that the edits are in the reference. Without them the final
    // comparison would also pass if the rename and the new field had been lost before the save.
    // The renamed entity appears by its namespace, \Shop\Client.
    EXPECT_NE(saved.find("\\Shop\\Client"), std::string::npos);
    EXPECT_NE(saved.find("placed|datetime"), std::string::npos) << saved;

    // The moved module is in its new file, the project file refers to it.
    EXPECT_EQ(ModelTest::CommandOutput("xmllint --xpath 'string(/maroka/module/@uuid)' " +
                                       Quoted(s.Path("models/billing.xml"))),
              "u-sales\n");
    EXPECT_EQ(
        ModelTest::CommandOutput("xmllint --xpath 'count(//external-module[@storage-path=\"models/billing.xml\"])' " +
                                 Quoted(s.Path("fixture.maroka"))),
        "1\n");

    // Opening the files fills a fresh store, so equal rows mean that the files alone carry the
    // edited model.
    EXPECT_EQ(SavedRows(kModelTables, s.ReopenedDump("realChecksReopened")), saved);
}

TEST_F(RealChecks, AModuleFileOutsideTheProjectFolderStopsTheSave)
{
    QTemporaryDir elsewhere;
    const std::string outside = elsewhere.filePath("outside.xml").toStdString();
    struct stCase
    {
        std::string typed;
        std::string stored;
    };
    // The relative path is stored as typed, the absolute one is turned into a path relative to the
    // project folder. Both lead out of that folder, and the commit accepts both: the check belongs
    // to the save.
    const std::vector<stCase> cases = {
        {"../outside.xml", "../outside.xml"},
        {outside, QDir(s.folder.path()).relativeFilePath(elsewhere.filePath("outside.xml")).toStdString()}};
    for (const stCase& c : cases)
    {
        Velkor::CDatapack module;
        Velkor::XDatapackRow row = ModuleRow(module, "u-stock");
        row->SetValueString(XString("relativeStoragePath"), XString(c.typed.c_str()));
        modules.CommitModuleDatapackRow(s.em, *row);
        EXPECT_EQ(s.Value("SELECT relativeStoragePath FROM Module WHERE uuid = 'u-stock'"), c.stored);
        // The snapshot is taken after the commit and just before the save, so a difference
        // afterwards can only come from the save that failed.
        const std::map<std::string, std::string> before = FilesOf(s.folder.path());
        s.project->SetTmpModifiedFlag(1);
        // The message is checked in two parts, leaving out the path between them, which differs
        // from case to case.
        const std::string raised = Raised([&] { ::Services::CProjectSerializerService().SaveProject(s.session); });
        EXPECT_NE(raised.find("Module file ["), std::string::npos) << raised;
        EXPECT_NE(raised.find("lies outside the project's folder"), std::string::npos) << raised;
        EXPECT_EQ(FilesOf(s.folder.path()), before) << c.typed;
        EXPECT_FALSE(QFile::exists(elsewhere.filePath("outside.xml")));
    }
}

TEST(ModelObjectsOverShippedFrameworks, EveryOrmTakesAModuleAnEntityAFieldAndAnIndex)
{
    SessionStoreTest::CTestStoreSessions sessions("shippedFrameworks", VK_VANTOR_DESCRIPTOR);
    // The callback runs for each framework with a project and module of its own. The elements
    // depend on each other in order: the entity needs the module's id, and the field and the index
    // need the entity's id.
    ForEachShippedOrm(sessions, "Project of ",
                      [&](Logic::XProjectSession session, OrmModel::XProject project, OrmModel::XModule module) {
                          OrmModel::XEntity entity = ::Services::CEntityModelService().CreateNewEntityByTemplate(
                              sessions.m_em, module->GetId(), Velkor::kNullInteger);
                          OrmModel::XField field = ::Services::CFieldModelService().CreateNewFieldByTemplate(
                              sessions.m_em, entity->GetId(), "code", "", "");
                          OrmModel::XIndex index =
                              ::Services::CIndexModelService().CreateNewIndexByTemplate(sessions.m_em, entity->GetId());
                          EXPECT_FALSE(field.IsEmpty());
                          EXPECT_FALSE(index.IsEmpty());
                          // The name is checked by SQL in the store, so the field must have been
                          // written under the entity with the name asked for, whichever
                          // framework's templates made it.
                          EXPECT_EQ(
                              sessions.m_store.keeper.Rows(("SELECT count(*) FROM Field WHERE entity_id = " +
                                                            std::to_string(entity->GetId()) + " AND name = 'code'")
                                                               .c_str()),
                              std::vector<std::string>{"1"});
                      });
}
} // namespace
