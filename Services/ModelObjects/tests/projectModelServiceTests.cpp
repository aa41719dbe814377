// The project service: the new project from its template, the datapacks, validation, commit,
// removal and core attributes.
#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"

#include "Services/ModelObjects/serviceModelProject.h"

#include <QDir>
#include <QTemporaryDir>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CProjectModelService;

// Takes CProjectModelService through the life of a project: filling it from a template, showing it
// as a datapack row, validating and committing that row, and removing the project. The service
// receives the entity manager with each call that reaches the store, while the form values travel
// in a datapack. The constructor initializes the shared datapack before any test adds or generates
// rows in it. Results are checked with SQL on the store, so a commit has to have written its
// changes by the time it returns.
class ProjectModelServiceTest : public ::testing::Test
{
protected:
    ProjectModelServiceTest() : s("projectModelService") { service.InitializeProjectDatapack(datapack); }

    // Each call adds one more row to the shared datapack and validates just that row, so rows left
    // by earlier cases don't influence the result. Messages come back as "field: message" in the
    // order the validator reported them.
    std::vector<std::string> Validate(const char* name, const char* fileName)
    {
        Velkor::XDatapackRow row = datapack.AddRow();
        row->SetValueString(XString("name"), XString(name));
        row->SetValueString(XString("projectFileName"), XString(fileName));
        std::vector<std::string> items;
        Velkor::XValidatorResult result = service.ValidateProjectDatapackRow(s.em, *row);
        // A row without problems yields an empty result object, not a result with an empty list,
        // so it must be tested before it is dereferenced.
        if (result.IsEmpty())
            return items;
        for (const auto& item : result->GetValidationItems())
        {
            // Each item must be an error; one of another level fails the test here although its
            // text is still collected.
            EXPECT_EQ(item.m_level, Velkor::Controllers::enmValidationError);
            items.push_back(S(item.m_fieldName) + ": " + S(item.m_message));
        }
        return items;
    }

    CServiceStore s;
    CProjectModelService service;
    Velkor::CDatapack datapack;
};

TEST_F(ProjectModelServiceTest, NewProjectFromTheTemplateOfTwoModules)
{
    // The service looks for the name "new-project" under the "project" tag. The template root
    // makes no module itself; its two children are created below the given project, in document
    // order.
    s.Template("project", "create", "new-project",
               "<template caption='New project'><module name='Main'/><module name='Second'/></template>");
    EXPECT_TRUE(service.InitializeNewProjectByTemplate(s.em, s.project));
    EXPECT_EQ(s.Rows("SELECT localName FROM Module WHERE ownerProject_id = " + std::to_string(s.project->GetId()) +
                     " ORDER BY id"),
              (std::vector<std::string>{"Main", "Second"}));
}

TEST_F(ProjectModelServiceTest, NewProjectWithoutTemplateStaysEmpty)
{
    // A missing template counts as success: the call returns true and leaves the project with its
    // name and no modules.
    EXPECT_TRUE(service.InitializeNewProjectByTemplate(s.em, s.project));
    EXPECT_EQ(s.Count("Module"), 0);
    EXPECT_EQ(S(s.project->GetName()), "Shop");
}

TEST_F(ProjectModelServiceTest, Validation)
{
    // The folder has to exist while the cases run, because its path has no trailing separator and
    // can only be recognized as a directory by looking at the disk. The paths "models/" and
    // "models\\" already end in a separator.
    QTemporaryDir folder;
    const std::string existing = folder.path().toStdString();
    const std::string file = existing + "/shop.maroka";
    struct Case
    {
        const char* name;
        std::string fileName;
        std::vector<std::string> items;
    };
    // Blank text counts as no file name at all, while blanks around a real one are accepted. The
    // file itself need not exist: shop.maroka is never created here.
    const std::string enterFile = "projectFileName: Please enter project file name.";
    const std::string notFolder = "projectFileName: Please enter full project file name, not directory only.";
    const std::vector<Case> cases = {
        {"", "", {"name: Please enter project name", enterFile}},
        {"Shop", "models/", {notFolder}},
        {"Shop", "models\\", {notFolder}},
        {"Shop", existing, {notFolder}},
        {"Shop", "   ", {enterFile}},
        {"Shop", "  " + file + "  ", {}},
        {"", file, {"name: Please enter project name"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Validate(c.name, c.fileName.c_str()), c.items) << "[" << c.name << "] [" << c.fileName << "]";
}

TEST_F(ProjectModelServiceTest, DatapacksOfANewAndAnExistingProject)
{
    // Generating replaces the rows of the datapack, so there is exactly one row after this call
    // and again after the one for the existing project.
    service.GenerateProjectDatapack_New(s.em, datapack);
    ASSERT_EQ(datapack.GetRowsCount(), 1u);
    Velkor::XDatapackRow fresh = datapack.GetRow(0);
    EXPECT_EQ(S(fresh->GetValue(XString("name"))), "Unnamed Project");
    // The default name is set as an initial value. An untouched form for a new project therefore
    // doesn't look edited.
    EXPECT_FALSE(fresh->IsModified());
    for (const char* column : {"id", "description", "projectFileName", "mvc", "orm"})
        EXPECT_TRUE(fresh->GetValue(XString(column)).IsNull()) << column;

    s.project->SetFullFileName("/work/shop/shop.maroka");
    s.project->SetDescription("The shop");
    // The changed project is flushed first, because the service is given only its id and has to
    // find the values itself.
    s.Flush();
    service.GenerateProjectDatapack_Exist(s.em, datapack, s.project->GetId());
    ASSERT_EQ(datapack.GetRowsCount(), 1u);
    Velkor::XDatapackRow row = datapack.GetRow(0);
    EXPECT_FALSE(row->IsModified());
    EXPECT_EQ(S(row->GetValue(XString("id"))), std::to_string(s.project->GetId()));
    EXPECT_EQ(S(row->GetValue(XString("name"))), "Shop");
    EXPECT_EQ(S(row->GetValue(XString("description"))), "The shop");
    EXPECT_EQ(S(row->GetValue(XString("projectFileName"))), "/work/shop/shop.maroka");
    EXPECT_EQ(S(row->GetValue(XString("orm"))), "Test");
    // An existing project shows a text in this column, whereas the row of a new project leaves
    // both "mvc" and "orm" null.
    EXPECT_EQ(S(row->GetValue(XString("mvc"))), "Without MVC");

    EXPECT_EQ(Raised([&] { service.GenerateProjectDatapack_Exist(s.em, datapack, 4711); }),
              "Can't find Project with ID = 4711");
}

TEST_F(ProjectModelServiceTest, CommitWritesNameDescriptionAndFileOnly)
{
    service.GenerateProjectDatapack_Exist(s.em, datapack, s.project->GetId());
    Velkor::XDatapackRow row = datapack.GetRow(0);
    row->SetValueString(XString("name"), XString("Store"));
    row->SetValueString(XString("description"), XString("Renamed"));
    row->SetValueString(XString("projectFileName"), XString("/work/store.maroka"));
    // The row accepts another framework, but the commit leaves it out: the project must still have
    // the configuration s.cfg afterwards.
    row->SetValueString(XString("orm"), XString("Test2"));
    EXPECT_EQ(service.CommitProjectDatapackRow(s.em, *row), s.project->GetId());
    EXPECT_EQ(s.Rows("SELECT name || '|' || description || '|' || fullFileName FROM Project"),
              (std::vector<std::string>{"Store|Renamed|/work/store.maroka"}));
    EXPECT_EQ(service.GetProjectCfgId(s.em, s.project->GetId()), s.cfg->GetId());

    // The id column of the row decides which project is written. Changing it to an unknown id
    // raises an error that quotes the id, instead of creating a project.
    row->SetValueString(XString("id"), XString("4711"));
    EXPECT_EQ(Raised([&] { service.CommitProjectDatapackRow(s.em, *row); }),
              "Project is NULL. Invalid Project ID = [4711]");
}

TEST_F(ProjectModelServiceTest, RemoveConfirmationAndRemoval)
{
    // Asking for the confirmation changes nothing. The project is still there for the removal at
    // the end, and an unknown id raises the same error in both calls.
    Velkor::Services::XDataCommandResult result = service.GetRemoveConfirmationParams(s.em, s.project->GetId());
    EXPECT_EQ(S(result->GetValue(XString("caption"))), "Project Remove");
    EXPECT_EQ(S(result->GetValue(XString("message"))), "Do you want to remove project [Shop] from your model?");
    EXPECT_EQ(Raised([&] { service.GetRemoveConfirmationParams(s.em, 4711); }), "Can't find Project with ID = 4711");
    EXPECT_EQ(Raised([&] { service.RemoveProject(s.em, 4711); }), "Can't find Project with ID = 4711");
    EXPECT_TRUE(service.RemoveProject(s.em, s.project->GetId()));
    EXPECT_EQ(s.Count("Project"), 0);
}

TEST_F(ProjectModelServiceTest, CoreAttributes)
{
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, s.project->GetId());
    ASSERT_EQ(attributes.GetRowsCount(), 2u);
    EXPECT_EQ(S(attributes.GetValue(size_t(0), XString("name"))), "name");
    EXPECT_EQ(S(attributes.GetValue(size_t(0), XString("value"))), "Shop");
    EXPECT_EQ(S(attributes.GetValue(size_t(0), XString("helpText"))), "Project name.");
    EXPECT_EQ(S(attributes.GetValue(size_t(1), XString("name"))), "description");

    // An edited name that is empty fails validation; a new one is committed.
    s.project->SetFullFileName("/work/shop/shop.maroka");
    // The project has a file name in the store by now, so a complaint about a missing one can't
    // join the single item expected below.
    s.Flush();
    Velkor::CDatapack edited;
    // Attributes are edited as pairs: the column "name" holds which attribute is meant, the column
    // "value" its new text. Only the project's name is sent here, without a row for the
    // description.
    edited.SetValueString(XString("name"), XString("name"));
    edited.SetValueString(XString("value"), XString(""));
    Velkor::XValidatorResult result = service.ValidateCoreAttributesDatapack(s.em, edited, s.project->GetId());
    ASSERT_FALSE(result.IsEmpty());
    ASSERT_EQ(result->GetValidationItems().size(), 1u);
    EXPECT_EQ(S(result->GetValidationItems()[0].m_message), "Please enter project name");
    // The same row is corrected and reused, so the validated and the committed datapack differ
    // only in this value.
    edited.SetValueString(XString("value"), XString("Store"));
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, s.project->GetId()));
    EXPECT_EQ(s.Rows("SELECT name FROM Project"), (std::vector<std::string>{"Store"}));
}
} // namespace
