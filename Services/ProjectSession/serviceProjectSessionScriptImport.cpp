// Scanning a project directory and importing through the configuration's scripts: the file
// scanner, the import function and the external importers, each called with the session's
// project object.

#include "Services/ProjectSession/sessionServices.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporter.h"
#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporterRepository.h"
#include "Logic/projectSession/projectPrototype.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkTranslation/translatedMessages.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"

#include <QScriptEngine>

#include <boost/current_function.hpp>

#include <memory>
#include <string>

namespace Services
{
namespace
{
// Runs the configuration's scanner and import scripts and checks what they leave behind. A scan
// returns its files through the script's result, whereas an import works on the project object it
// is given and its return value is ignored. Both import paths read the project file name first,
// run the script, require a project in the session and then put the name back. That order matters,
// because the script can change the session's project.
void ImportProgress(const char* item, const XString& text)
{
    Velkor::Debug::vkProgressAccessor().SetProgressMessage(item, text.GetString());
}

QScriptValue ImportPathValue(QScriptEngine& engine, const Velkor::CFilePath& path)
{
    return engine.newVariant(QVariant(path.GetAsQString()));
}

// The project object of one call, deleted with this holder; the engine does not own it.
struct stImportProjectObject
{
    explicit stImportProjectObject(Logic::XProjectSession session)
        : m_object(new ZurnScript::CProjectPrototype(session))
    {
    }
    // QtOwnership keeps the engine's garbage collector from deleting the object, so the holder
    // must live until the script call has returned. Scripts must not keep the wrapped value for a
    // later call.
    QScriptValue Wrap(QScriptEngine& engine) { return engine.newQObject(m_object.get(), QScriptEngine::QtOwnership); }
    std::unique_ptr<ZurnScript::CProjectPrototype> m_object;
};

// The session keeps the project file name it had before the import.
void RestoreProjectFileName(Logic::XProjectSession session, const Velkor::CFilePath& fileName)
{
    // Without an earlier name there is nothing to restore, and whatever name the import set stays.
    if (fileName.IsEmpty())
        return;
    OrmModel::XProject project = session->GetProject();
    if (project.IsEmpty())
        return;
    project->SetFullFileName(fileName.GetAsString());
    Velkor::Orm::IOrmEntityManager& entityManager = session->GetEntityManager();
    // The name is set on the object first; Persist and Flush then carry it to the store, so memory
    // and store agree.
    entityManager.Persist(project.GetPtr());
    entityManager.Flush();
}

// An import function that returns without a project in the session has failed, whatever it
// returned.
void RequireImportedProject(Logic::XProjectSession session, const XString& function, const XString& input)
{
    // Called after the script has returned, as the project can only be judged then. The input text
    // is used for the message alone.
    if (session->GetProject().IsEmpty())
        VK_THROW_EXCEPTION_MSG("Import function [%ts] brought no project into the session from [%ts]", function, input);
}
} // namespace

// Progress is reported before and after the script call. If the script fails, the exception leaves
// before the completion messages are sent.
bool CProjectSessionScriptService::ScanForOrmSchemaFiles(Logic::XProjectSessionScript script, Velkor::CFilePath folder,
                                                         TlistFiles& files)
{
    const Velkor::stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    Velkor::ProgressTranslated("operation", location, "Scanning project directory");
    ImportProgress("status", folder.GetAsString());
    QList<QScriptValue> arguments;
    arguments.append(ImportPathValue(script->GetEngine(), folder));
    QScriptValue result =
        ExecuteScriptFunction(script, script->GetScriptFunction(Logic::enmScriptTypeFileScanner), arguments);
    // The list is cleared only after the script has succeeded, so a failed scan leaves the
    // caller's earlier files untouched.
    files.clear();
    Velkor::QtScript::CQtScriptHelper::ConvertQScriptValueToFileList(result, files);
    Velkor::ProgressTranslated("operation", location, "Project directory scan completed.");
    XString found;
    // The size is cast because %d expects an int; three files give "Found [3] schema files to
    // import." in the untranslated text.
    found.Format(Velkor::Translated(location, "Found [%d] schema files to import.").GetString(),
                 static_cast<int>(files.size()));
    ImportProgress("status", found);
    return true;
}

bool CProjectSessionScriptService::ImportProject(Logic::XProjectSession session, TlistFiles& files)
{
    Logic::XProjectSessionScript script = session->GetScriptSession();
    QScriptEngine& engine = script->GetEngine();
    stImportProjectObject project(session);
    QScriptValue array = engine.newArray();
    // The files are gathered twice: as an array for the script and as one text for the error
    // message. For a.yml and b.yml the text is "a.yml, b.yml", and with no files it stays empty.
    XString input("");
    for (const Velkor::CFilePath& file : files)
    {
        Velkor::QtScript::CQtScriptHelper::ArrayPushItem(array, QScriptValue(file.GetAsQString()));
        if (!input.IsEmpty())
            input += XString(", ");
        input += file.GetAsString();
    }
    QList<QScriptValue> arguments;
    arguments.append(project.Wrap(engine));
    arguments.append(array);
    const Velkor::CFilePath fileName = session->GetProjectFileName();
    // The project object is told the current file name before the script runs, while the local
    // copy is kept for restoring it afterwards.
    project.m_object->SetProjectFileName(fileName);
    // This must come before the call below: without an import function the user gets a validator
    // message about the framework, not a failed call of a function with no name.
    RequireImportFunction(session);
    const XString function = script->GetScriptFunction(Logic::enmScriptTypeImport);
    ExecuteScriptFunction(script, function, arguments);
    RequireImportedProject(session, function, input);
    RestoreProjectFileName(session, fileName);
    return true;
}

// A configuration without a framework is reported with an empty name in the brackets, since the
// handle is tested before GetName is called.
void CProjectSessionScriptService::RequireImportFunction(Logic::XProjectSession session)
{
    if (!session->GetScriptSession()->GetScriptFunction(Logic::enmScriptTypeImport).IsNullOrEmpty())
        return;
    OrmModel::XOrmFramework orm = session->GetProjectCfg()->GetOrm(false);
    vkThrowValidatorError(XString("orm"), "Orm framework [%ts] doesn't support import function.",
                          orm.IsEmpty() ? XString("") : orm->GetName());
}

// Follows the same steps as ImportProject, but takes the function from the importer's row and
// passes a single path instead of an array of files.
bool CProjectSessionScriptService::ImportProjectFromExternal(Logic::XProjectSession session, XString importer,
                                                             Velkor::CFilePath input)
{
    OrmModel::XProjectCfg projectCfg = session->GetProjectCfg();
    Velkor::Orm::IOrmEntityManager& entityManager = session->GetEntityManager();
    OrmModel::CExternalImporterRepository& repository =
        OrmModel::RepositoryList(entityManager).GetExternalImporterRepository();
    // The repository gets the session's entity manager before the lookup, so that GetOrCreate
    // works on the same store as the session.
    repository.SetEntityManager(&entityManager);
    OrmModel::XExternalImporter row = repository.GetOrCreate(projectCfg, importer);
    const XString function = row->GetScriptFunctionImport();
    // The row is used without an empty test, so the function name is what decides whether this
    // importer can run. It is checked before the project object is made or any script is called.
    if (function.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Can't execute [%ts] importer, missing import function value.", importer);
    Logic::XProjectSessionScript script = session->GetScriptSession();
    const Velkor::CFilePath fileName = session->GetProjectFileName();
    stImportProjectObject project(session);
    QList<QScriptValue> arguments;
    arguments.append(project.Wrap(script->GetEngine()));
    arguments.append(ImportPathValue(script->GetEngine(), input));
    ExecuteScriptFunction(script, function, arguments);
    RequireImportedProject(session, function, input.GetAsString());
    RestoreProjectFileName(session, fileName);
    return true;
}

// The engine parameter has no name because it is not read. One importer serves every engine, since
// the structure file already describes the database in a common form.
bool CProjectSessionScriptService::ImportProjectFromDatabase(Logic::XProjectSession session, XString,
                                                             Velkor::CFilePath structureFile)
{
    return ImportProjectFromExternal(session, XString("Database"), structureFile);
}
} // namespace Services
