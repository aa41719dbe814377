#pragma once

// The working set of a project's module change logs (CMigration): per module its log and a
// snapshot of its current model, new revisions formed from the difference, revisions switched
// and removed, and the verbose export of all modules joined. CMarokaMigrations binds it to the
// project model: the element types of project documents, the modules' `changelogs` columns and
// the snapshot of a module as the saver writes it.

#include "Logic/migrations/migrationLogExporter.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <map>
#include <memory>
#include <set>

namespace Logic
{
namespace Migrations
{
// The change logs of a project's modules and the snapshots of their current models, by module
// key (the module's uuid). Built on the caller's stack for one operation.
class CMigration
{
public:
    typedef std::map<XString, XMigrationLog> TmapMigrationLogs;
    typedef std::map<XString, XMigrationSnapshot> TmapMigrationSnapshots;

    CMigration();
    virtual ~CMigration();

    // Logs. A null or empty text loads nothing.
    void LoadModuleMigrationLogFromFile(const XString& module, const Velkor::CFilePath& path);
    void LoadModuleMigrationLogFromXml(const XString& module, const Velkor::XmlElement& element);
    void LoadModuleMigrationLogFromString(const XString& module, const XString& text);
    // The null string when the module has no log.
    XString SaveModuleMigrationLogToString(const XString& module) const;
    void SaveModuleMigrationLogToFile(const XString& module, const Velkor::CFilePath& path) const;
    void SaveModuleMigrationLogToXml(const XString& module, const Velkor::XmlElement& element) const;
    XMigrationLog GetMigrationLog(const XString& module);
    const XMigrationLog GetMigrationLog(const XString& module) const;

    // Snapshots of the current models.
    void LoadModuleMigrationSnapshotFromProject(const XString& module, const Velkor::CFilePath& path);
    void LoadModuleMigrationSnapshotFromProject(const XString& module, const Velkor::XmlElement& element);
    void LoadModuleMigrationSnapshot(const XString& module, XMigrationSnapshot snapshot);
    XMigrationSnapshot GetMigrationSnapshot(const XString& module);
    const XMigrationSnapshot GetMigrationSnapshot(const XString& module) const;

    // Revisions: one batch (one uuid and one date) over every module whose model differs from
    // what its log records; returns the batch's uuid.
    XString CreateNewRevisions(bool exportable);
    XString CreateNewRevision(const XString& module, const Velkor::CTime& date, const XString& uuid, bool exportable);
    // Switches the first revision of the uuid, modules in key order; false when none has it.
    bool EnableDisableRevisionByUuid(const XString& uuid, bool exportable);
    std::listEx<XMigrationLog> GetMigrationsLogWithLatestRevision();
    // Removes the most recent batch.
    void RemoveLastRevision();

    // The verbose export of every module's log joined into one, under the parent.
    Velkor::XmlElement VerboseExportToXml(const Velkor::XmlElement& parent, const stExportFilters& filters) const;

protected:
    TmapMigrationLogs m_migrationLogs;
    TmapMigrationSnapshots m_migrationSnapshots;
    vkListString m_elementTypes;
};

// Writes one model object, with everything it contains, under the parent element as a project
// document holds it. The project saver provides it; the migration logic stands below the saver.
class IMigrationObjectWriter
{
public:
    virtual ~IMigrationObjectWriter() = default;
    virtual void WriteObject(Velkor::Orm::IOrmEntityManager& manager, int saveOptions,
                             Velkor::Orm::XOrmObjectBase object, const Velkor::XmlElement& parent) const = 0;
};

// The module logs of a project model: priorities of project document elements, logs kept in
// the modules' `changelogs` columns, snapshots of modules as the saver writes them.
class CMarokaMigrations : public CMigration
{
public:
    // The saver's options of a module snapshot: no visual data, modules inline, no migrations.
    static constexpr int kSnapshotSaveOptions = 69;

    // Without a writer the snapshots of model objects raise.
    CMarokaMigrations();
    explicit CMarokaMigrations(const IMigrationObjectWriter& writer);

    void LoadModuleMigrationLogFromModule(OrmModel::XModule module);
    void LoadModuleMigrationLogsFromProject(OrmModel::XProject project);
    void SaveModuleMigrationLogToModule(OrmModel::XModule module) const;
    void SaveModuleMigrationLogToProject(OrmModel::XProject project) const;
    void LoadModuleMigrationSnapshotFromModuleObject(OrmModel::XModule module);
    void LoadModuleMigrationSnapshotFromProjectObject(OrmModel::XProject project);

private:
    const IMigrationObjectWriter* m_writer;
};
} // namespace Migrations
} // namespace Logic
