/*
 * Makes the project object for a configuration and picks a file name for it. Creation sets names
 * first, then persists, then runs the template step, all through the entity manager that owns the
 * configuration. The file name helper keeps no state and can also be called on its own.
 */
#include "Services/ProjectSession/serviceProjectCreator.h"

#include "Services/ModelObjects/serviceModelProject.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkTranslation/translation.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <boost/current_function.hpp>

namespace Services
{
OrmModel::XProject CProjectCreatorService::CreateNewProject(OrmModel::XProjectCfg projectCfg, bool useDefaultTemplate,
                                                            stProjectCreatorParams* params)
{
    // Fetched before the project is made, so a configuration without a manager fails before
    // anything is created.
    Velkor::Orm::IOrmEntityManager& entityManager = projectCfg->GetOwnerEntityManagerRef();
    OrmModel::XProject project(new OrmModel::CProject());
    project->SetProjectCfg(projectCfg);
    const Velkor::stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    project->SetName(Velkor::CTranslations::Instance().Translate(location, "Unnamed project"));
    if (params)
    {
        // Without this flag the project gets no file name here. A null params leaves just the
        // translated default name.
        if (params->m_generateUniqueFileName)
            project->SetFullFileName(GenerateUniqueProjectFilename(params).GetAsString());
        if (!params->m_projectName.IsNullOrEmpty())
            project->SetName(params->m_projectName);
    }
    entityManager.Persist(project.GetPtr());
    if (useDefaultTemplate)
        CProjectModelService().InitializeNewProjectByTemplate(entityManager, project);
    return project;
}

Velkor::CFilePath CProjectCreatorService::GenerateUniqueProjectFilename(stProjectCreatorParams* params)
{
    Velkor::CFilePath folder;
    XString name("");
    if (params && !params->m_projectFolder.IsEmpty())
        folder = params->m_projectFolder;
    if (params && !params->m_projectName.IsNullOrEmpty())
    {
        // The order matters: characters replaced by '_' here become the word boundaries that the
        // camel case step then removes.
        const XString cleaned = String::CStringNameHelper::ConvertAllSystemCharsInName(params->m_projectName, '_');
        name = String::CStringNameHelper::ConvertUnderlineToCamelCase(cleaned, '_', false);
    }
    if (folder.IsEmpty())
        folder = Velkor::IVelkorApplication::Instance().GetApplicationUserDocuments();
    // Tested after the conversion, so a project name that is cleaned down to nothing also falls
    // back to the default.
    if (name.IsNullOrEmpty())
        name = XString("unnamed");
    return Velkor::CFileHelper::GetUniqueFileOrdered(folder, name, XString("maroka"));
}
} // namespace Services
