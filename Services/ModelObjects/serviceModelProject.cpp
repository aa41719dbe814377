/*
 * Carries a project between the model and an editor's datapack row, and runs the configuration's
 * templates on it. An existing project is read into a row by GenerateProjectDatapack_Exist,
 * checked by ValidateProjectDatapackRow and written back by CommitProjectDatapackRow, with the
 * hidden "id" column tying the row to its project. The commit ends in StoreAndUpdate, which is
 * given UpdateProjectByTemplate as the refresh to use. kEditedObjectRow bundles the same methods
 * for the core attributes. The service's methods keep no state of their own between calls; the
 * entity manager comes in as an argument where one is needed.
 */
#include "Services/ModelObjects/serviceModelProject.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>

namespace Services
{
namespace
{
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// Returns the repository's answer unchecked, so the caller must test for an empty handle.
// GetProject turns that into an exception, while the commit raises its own message showing the
// row's id text.
OrmModel::XProject FindProject(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    OrmModel::CProjectRepository& repository = OrmModel::RepositoryList(entityManager).GetProjectRepository();
    // The manager is set ahead of GetById so that the lookup runs on the one this call was given.
    repository.SetEntityManager(&entityManager);
    return repository.GetById(static_cast<int>(projectId));
}

OrmModel::XProject GetProject(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    return ModelObjectHelpers::Existing(FindProject(entityManager, projectId), "Can't find Project with ID = %d",
                                        projectId);
}

Velkor::Orm::XOrmObjectBase Base(OrmModel::XProject project)
{
    Velkor::Orm::XOrmObjectBase base;
    base.Attach(project.GetPtr());
    return base;
}

// Null stays null and a text of blanks alone becomes "", so IsNullOrEmpty holds for both and the
// caller needs a single test.
XString Trimmed(const XString& text)
{
    // A std::string must not be built from a null pointer, hence the early return.
    if (text.IsNull())
        return text;
    const std::string value(text.GetString());
    const size_t first = value.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return XString("");
    const size_t last = value.find_last_not_of(" \t\r\n\v\f");
    // For "  a.xml " the first kept index is 2 and the last is 6, so 6 - 2 + 1 = 5 characters
    // remain: "a.xml".
    return XString(value.substr(first, last - first + 1).c_str());
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kProjectAttributes = {
    {"name", "string", "name", "Project name."},
    {"description", "string", "description", "Project description. It is not exported to the schema definition files."},
};
} // namespace

// The project's generator takes no fill-defaults flag, so it goes in the third slot and the second
// stays null; a service whose generator has the flag does the reverse. The attribute list is
// passed by address and has to stay defined above this object, because statics in one source file
// are constructed in the order of their definitions.
const SEditedObjectRow<CProjectModelService> CProjectModelService::kEditedObjectRow(
    &CProjectModelService::InitializeProjectDatapack, nullptr, &CProjectModelService::GenerateProjectDatapack_Exist,
    &CProjectModelService::ValidateProjectDatapackRow, &CProjectModelService::CommitProjectDatapackRow,
    "Entity datapack doesn't containd data", false, &kProjectAttributes);

// The project itself serves as the base object of the template service. What the template call
// returns is not looked at, so true says only that the call came back without an exception.
bool CProjectModelService::InitializeNewProjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          OrmModel::XProject project)
{
    CModelObjectTemplateService templates(entityManager, Base(project));
    templates.CreateObjectByTemplate(XString("project"), XString("create"), XString("new-project"),
                                     XString(XString::GetNullString()));
    return true;
}

// Runs the "update" template with the project as both base and target, then verifies what came
// back. A null result is accepted; anything else has to be a project, and the very instance passed
// in.
void CProjectModelService::UpdateProjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   OrmModel::XProject project)
{
    std::map<XString, XString> marks;
    marks[XString("project")] = project->GetName();
    CModelObjectTemplateService templates(entityManager, Base(project));
    // The marks must be in place before the update runs, as the template texts are filled from
    // them.
    templates.SetTemplateMarksMap(marks);
    Velkor::Orm::XOrmObjectBase result =
        templates.UpdateObjectByTemplate(XString("project"), XString("update"), XString("none"), Base(project));
    if (!result.GetPtr())
        return;
    OrmModel::XProject updated;
    updated.Attach(result.GetPtr());
    // An object of another type leaves the typed handle empty, and that is how the mismatch is
    // noticed. This test has to precede the pointer comparison, which would otherwise report the
    // less telling integrity error.
    if (updated.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't convert ISmartObject to object of type [%s] to type [%s]",
                               result->GetStaticObjectType(), typeid(OrmModel::ProjectModel::Project).name());
    // Identity is compared by pointer, not by id: a second project instance with the same id would
    // also raise.
    if (updated.GetPtr() != project.GetPtr())
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
}

// The names defined here are the ones the generators, the check and the commit look up by text, so
// a renamed column has to change in all of them. "id" is hidden because it is there for the commit
// to find the project again, not for editing.
bool CProjectModelService::InitializeProjectDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column : {"name", "description", "projectFileName", "mvc", "orm"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::Editable);
    return true;
}

// The row gets a name but no id. CommitProjectDatapackRow refuses an empty id, so the project has
// to be created, and its id put in the row, before such a row can be committed.
bool CProjectModelService::GenerateProjectDatapack_New(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack& datapack)
{
    datapack.Clear(true);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("name"), XString("Unnamed Project"));
    return true;
}

bool CProjectModelService::GenerateProjectDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::CDatapack& datapack, long projectId)
{
    // Clearing comes before the lookup: when the project doesn't exist, the exception leaves the
    // caller with an emptied datapack.
    datapack.Clear(true);
    OrmModel::XProject project = GetProject(entityManager, projectId);
    OrmModel::XProjectCfg projectCfg = project->GetProjectCfg(false);
    // Both names start as null texts and stay so when the project has no configuration, or the
    // configuration lacks that framework. Each framework is tested separately, so a project with
    // an ORM but no MVC framework still shows the former.
    XString mvc(XString::GetNullString());
    XString orm(XString::GetNullString());
    if (!projectCfg.IsEmpty())
    {
        OrmModel::XMvcFramework mvcFramework = projectCfg->GetMvc(false);
        OrmModel::XOrmFramework ormFramework = projectCfg->GetOrm(false);
        if (!mvcFramework.IsEmpty())
            mvc = mvcFramework->GetName();
        if (!ormFramework.IsEmpty())
            orm = ormFramework->GetName();
    }
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(projectId));
    row->SetInitialValueString(XString("name"), project->GetName());
    row->SetInitialValueString(XString("description"), project->GetDescription());
    row->SetInitialValueString(XString("projectFileName"), project->GetFullFileName());
    row->SetInitialValueString(XString("mvc"), mvc);
    row->SetInitialValueString(XString("orm"), orm);
    return true;
}

// Collects the errors instead of stopping at the first: an empty name together with the file name
// "out/" gives two items, one at each column. Nothing is written to the project here.
Velkor::XValidatorResult CProjectModelService::ValidateProjectDatapackRow(Velkor::Orm::IOrmEntityManager&,
                                                                          Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    auto add = [&](const char* column, const XString& message) {
        // The result object is made on the first error, so an empty handle returned to the caller
        // means the row passed.
        if (result.IsEmpty())
            result = Velkor::XValidatorResult(new Velkor::Controllers::CValidatorResult());
        result->AddValidationItem(Velkor::Controllers::enmValidationError, XString(column), message);
    };
    if (row.GetValue(XString("name")).IsNullOrEmpty())
        add("name", VK_SERVICE_TR("Please enter project name"));
    const XString fileName = Trimmed(row.GetValue(XString("projectFileName")));
    if (fileName.IsNullOrEmpty())
        add("projectFileName", VK_SERVICE_TR("Please enter project file name."));
    // The emptiness guard keeps a blank file name from getting a second message. A trailing slash
    // is decided from the text alone; the file system is asked only for the rest, to catch a name
    // such as "/work/models" that is an existing directory. A path that names no directory passes.
    if (!fileName.IsNullOrEmpty() && (fileName.EndsWith("/") || fileName.EndsWith("\\")))
        add("projectFileName", VK_SERVICE_TR("Please enter full project file name, not directory only."));
    else if (!fileName.IsNullOrEmpty() && Velkor::CFileHelper::GetFileSystemElementType(Velkor::CFilePath(fileName)) ==
                                              Velkor::CFileHelper::enmDirectory)
        add("projectFileName", VK_SERVICE_TR("Please enter full project file name, not directory only."));
    return result;
}

// Changes an existing project and never creates one. The row is not validated here, so
// ValidateProjectDatapackRow has to run before.
long CProjectModelService::CommitProjectDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                    Velkor::CDatapackRow& row)
{
    const XString idText = row.GetValue(XString("id"));
    OrmModel::XProject project;
    // An empty id skips the lookup and leaves the handle empty, so it ends in the same exception
    // as an id that matches no project.
    if (!idText.IsNullOrEmpty())
        project = FindProject(entityManager, idText.AsInt(false));
    if (project.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Project is NULL. Invalid Project ID = [%s]", idText);
    // Name, description and file name are what a commit writes. The "mvc" and "orm" texts belong
    // to the configuration's frameworks and are not stored from the row.
    project->SetName(row.GetValue(XString("name")));
    project->SetDescription(row.GetValue(XString("description")));
    project->SetFullFileName(row.GetValue(XString("projectFileName")));
    return StoreAndUpdate(entityManager, *this, &CProjectModelService::UpdateProjectByTemplate, project);
}

// The project is loaded to put its name in the question, so an unknown id raises before the user
// is asked.
Velkor::Services::XDataCommandResult
CProjectModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    return ModelObjectHelpers::RemoveQuestion(XString("Project Remove"),
                                              VK_SERVICE_TR("Do you want to remove project [%ts] from your model?"),
                                              GetProject(entityManager, projectId)->GetName());
}

bool CProjectModelService::RemoveProject(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    return ModelObjectHelpers::Remove(entityManager, GetProject(entityManager, projectId));
}

// Reads the one configuration field with a scalar query instead of loading the project and its
// configuration objects. An empty value becomes kNullInteger, so the result doesn't tell a missing
// project from one whose configuration field is empty.
long CProjectModelService::GetProjectCfgId(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    typedef OrmModel::ProjectModel::Project Table;
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<Table::ProjectCfgId>("p", "cfg");
    builder.FromEntity<Table>("p");
    builder.GetConditions().AddFieldCondition<Table::Id>("p", XString::FromLong(projectId),
                                                         Velkor::Orm::enmOperatorEqual);
    const XString value = Velkor::Orm::CQuery(builder).GetScalarResult();
    return value.IsNullOrEmpty() ? Velkor::kNullInteger : value.AsInt(false);
}
} // namespace Services
