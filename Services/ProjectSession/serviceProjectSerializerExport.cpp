// The project's import and export through the session scripts: the export test with the
// modules' export settings, and the datapack of the export's results.

#include "Services/ProjectSession/sessionServices.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "Services/ModelObjects/serviceTranslation.h"
#include "vkCore/vkExceptions/exception.h"

namespace Services
{
// Passes import and export on to the session script service, decides whether a project is ready
// for export, and lays out the table that lists the exported files. The readiness test asks the
// script first and counts the modules with export settings only if the script agrees.
bool CProjectSerializerService::ImportProject(Logic::XProjectSession session, Velkor::vkListPaths& files)
{
    return CProjectSessionScriptService().ImportProject(session, files);
}

bool CProjectSerializerService::ExportProject(Logic::XProjectSession session, Velkor::CFilePath exportFolder, bool flag,
                                              Velkor::CDatapack* results)
{
    return CProjectSessionScriptService().ExportProject(session, exportFolder, flag, results);
}

bool CProjectSerializerService::TestIfProjectCanBeExported(Logic::XProjectSession session, XString& message,
                                                           bool& offerExportSettings)
{
    // On refusal, message and offerExportSettings tell the caller why and whether opening the
    // export settings would help.
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't test whether a NULL project session can be exported");
    // When the script refuses, its own message and flag are returned untouched.
    if (!CProjectSessionScriptService().TestIfProjectCanBeExported(session, message, offerExportSettings))
        return false;
    OrmModel::CModuleRepository& modules = OrmModel::RepositoryList(session->GetEntityManager()).GetModuleRepository();
    // A session without a project id never reaches the count and is refused below. With an id, one
    // configured module is enough: a count of 1 returns true, a count of 0 falls through to the
    // message.
    if (session->GetProjectId() != Logic::CProjectSession::s_nullId &&
        modules.GetNumberOfModulesWithExportSettings(static_cast<long>(session->GetProjectId())) > 0)
        return true;
    // Configuring a module's export would help here.
    offerExportSettings = true;
    message = VK_SERVICE_TR("Your project doesn't contain any module configured to export.\n\nYou need to configure "
                            "it in export dialog or inside module editor.");
    return false;
}

void CProjectSerializerService::PrepareExportResultsDatapack(Velkor::CDatapack& datapack)
{
    using Velkor::DatapackColumnType;
    using Velkor::DatapackDataType;
    // Empties the datapack before the columns are defined, so the caller can pass one that was
    // used before.
    datapack.Clear(false);
    datapack.DefineColumn(XString("filename"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("relativeFilename"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("status"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("statusCaption"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("sortorder"), DatapackDataType::String, DatapackColumnType::Hidden);
    // Only the two read-only columns get a caption and a hint; the three hidden ones carry data
    // for the code that uses the rows. The columns are defined above before their settings refer
    // to them by name.
    datapack.VisibleColumnSettings(XString("relativeFilename"), VK_SERVICE_TR("File Name"),
                                   VK_SERVICE_TR("Relative path to the exported definition schema file."), 500, false);
    datapack.VisibleColumnSettings(XString("statusCaption"), VK_SERVICE_TR("Status"),
                                   VK_SERVICE_TR("Changes made in the file."), 100, true);
}
} // namespace Services
