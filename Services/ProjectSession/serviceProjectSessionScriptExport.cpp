// Exporting through the configuration's export function: the call with the session's project
// object, and the script's records of the files it wrote turned into rows of a results datapack.

#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "Logic/projectSession/projectPrototype.h"
#include "Services/ModelObjects/serviceTranslation.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"

#include <QScriptEngine>
#include <QScriptValueIterator>

#include <memory>

namespace Services
{
namespace
{
// A status of the export script's records: its sort prefix, caption and the background colours
// of the caption and of the relative file name.
struct stExportStatus
{
    const char* m_status;
    const char* m_sortPrefix;
    const char* m_caption;
    const char* m_captionColor;
    const char* m_fileColor;
};

const stExportStatus g_exportStatuses[] = {
    {"new", "a_", "New File", "#FFFFEA", "#FFFFEA"},
    {"updated", "b_", "Updated", "#FFEDDD", "#FFEDDD"},
    {"missing-settings", "c_", "Not exported", "#FF820E", "#FF820E"},
    {"equal", "d_", "No Changes", "#EAFFEA", ""},
    {"deleted", "e_", "Deleted", "#FFBAA6", ""},
};

// The captions stay in this function so that they are translated in one context.
XString ExportStatusCaption(const char* caption)
{
    if (caption == nullptr)
        return XString("");
    return VK_SERVICE_TR(caption);
}

const stExportStatus* FindExportStatus(const XString& status)
{
    for (const stExportStatus& entry : g_exportStatuses)
        if (status == entry.m_status)
            return &entry;
    return nullptr;
}
} // namespace

bool CProjectSessionScriptService::ExportProject(Logic::XProjectSession session, Velkor::CFilePath exportFolder,
                                                 bool flag, Velkor::CDatapack* results)
{
    Logic::XProjectSessionScript script = session->GetScriptSession();
    QScriptEngine& engine = script->GetEngine();
    // The engine does not own the project object; it goes with this call.
    std::unique_ptr<ZurnScript::CProjectPrototype> project(new ZurnScript::CProjectPrototype(session));
    QList<QScriptValue> arguments;
    arguments.append(engine.newQObject(project.get(), QScriptEngine::QtOwnership));
    arguments.append(engine.newVariant(QVariant(exportFolder.GetAsQString())));
    arguments.append(engine.newVariant(QVariant(flag)));
    QScriptValue result =
        ExecuteScriptFunction(script, script->GetScriptFunction(Logic::enmScriptTypeExport), arguments);
    if (results)
        ConvertExportScriptResultToDatapack(exportFolder, result, *results);
    return true;
}

void CProjectSessionScriptService::ConvertExportScriptResultToDatapack(Velkor::CFilePath exportFolder,
                                                                       QScriptValue& result,
                                                                       Velkor::CDatapack& datapack)
{
    using Velkor::QtScript::CQtScriptHelper;
    const XString backgroundColor("BackgroundColor");
    QScriptValueIterator records(result);
    while (records.hasNext())
    {
        records.next();
        const QScriptValue record = records.value();
        if (!record.isObject())
            continue;
        const XString status = CQtScriptHelper::ConvertQScriptValueToString(record.property(QStringLiteral("status")));
        const stExportStatus* known = FindExportStatus(status);
        const Velkor::CFilePath file(
            CQtScriptHelper::ConvertQScriptValueToString(record.property(QStringLiteral("filename"))));
        const Velkor::CFilePath relative = exportFolder.GetRelativePathDirectoryToFile(file);

        Velkor::XDatapackRow row = datapack.AddRow();
        row->SetInitialValueString(XString("filename"), file.GetAsString());
        row->SetInitialValueString(XString("relativeFilename"), relative.GetAsString());
        row->SetInitialValueString(XString("status"), status);
        row->SetInitialValueString(XString("statusCaption"), ExportStatusCaption(known ? known->m_caption : nullptr));
        XString sortOrder(known ? known->m_sortPrefix : "");
        sortOrder += file.GetAsString();
        row->SetInitialValueString(XString("sortorder"), sortOrder);
        row->SetCustomData(XString("statusCaption"), backgroundColor, XString(known ? known->m_captionColor : ""));
        row->SetCustomData(XString("relativeFilename"), backgroundColor, XString(known ? known->m_fileColor : ""));
    }
}

bool CProjectSessionScriptService::TestIfProjectCanBeExported(Logic::XProjectSession session, XString& message,
                                                              bool& offerExportSettings)
{
    if (!session->GetScriptSession()->GetScriptFunction(Logic::enmScriptTypeExport).IsNullOrEmpty())
        return true;
    OrmModel::XOrmFramework orm = session->GetProjectCfg()->GetOrm(false);
    message.Format(VK_SERVICE_TR("ORM framework [%ts] does not support schema export.").GetString(),
                   orm.IsEmpty() ? XString("") : orm->GetName());
    // Configuring the export cannot help a framework that has none.
    offerExportSettings = false;
    return false;
}
} // namespace Services
