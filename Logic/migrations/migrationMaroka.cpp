// The module change logs of a project: logs and snapshots by module key, new revisions formed
// by the comparer, revisions switched and removed, the verbose export of the joined logs, and
// their binding to the project model's modules.

#include "Logic/migrations/migrationMaroka.h"

#include "Logic/migrations/migrationLogMerger.h"
#include "Logic/migrations/migrationLogSerializer.h"
#include "Logic/migrations/migrationSnapshotComparer.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <vector>

using Velkor::XmlElement;

namespace Logic
{
namespace Migrations
{
namespace
{
// Gives an empty handle for an unknown key. Unlike operator[], it adds no entry, so it works in
// const methods and a mere query can't make a module look as if it had a log. The handle is
// shared: changes made through it reach the stored log.
template <class TMap>
typename TMap::mapped_type Find(const TMap& map, const XString& key)
{
    auto found = map.find(key);
    return found == map.end() ? typename TMap::mapped_type() : found->second;
}
} // namespace

CMigration::CMigration() = default;
CMigration::~CMigration() = default;

// Replaces a log already held under the key; nothing is merged with it.
void CMigration::LoadModuleMigrationLogFromFile(const XString& module, const Velkor::CFilePath& path)
{
    m_migrationLogs[module] = CMigrationLogSerializer().LoadFromFile(path);
}

void CMigration::LoadModuleMigrationLogFromXml(const XString& module, const XmlElement& element)
{
    m_migrationLogs[module] = CMigrationLogSerializer().LoadFromXml(element);
}

void CMigration::LoadModuleMigrationLogFromString(const XString& module, const XString& text)
{
    // An empty text leaves the map as it was: a log loaded earlier stays, and a module without one
    // gets no entry, so CreateNewRevisions starts a new log for it.
    if (text.IsNullOrEmpty())
        return;
    m_migrationLogs[module] = CMigrationLogSerializer().LoadFromString(text);
}

XString CMigration::SaveModuleMigrationLogToString(const XString& module) const
{
    const XMigrationLog log = Find(m_migrationLogs, module);
    return log ? CMigrationLogSerializer().SaveToString(*log) : String::NullString();
}

void CMigration::SaveModuleMigrationLogToFile(const XString& module, const Velkor::CFilePath& path) const
{
    // Without a log the path is not touched, and the caller isn't told that nothing was written.
    if (const XMigrationLog log = Find(m_migrationLogs, module))
        CMigrationLogSerializer().SaveToFile(path, *log);
}

void CMigration::SaveModuleMigrationLogToXml(const XString& module, const XmlElement& element) const
{
    if (const XMigrationLog log = Find(m_migrationLogs, module))
        CMigrationLogSerializer().SaveToXml(element, *log);
}

// The caller gets the held log itself, not a copy, or an empty handle when the module has none.
XMigrationLog CMigration::GetMigrationLog(const XString& module)
{
    return Find(m_migrationLogs, module);
}

const XMigrationLog CMigration::GetMigrationLog(const XString& module) const
{
    return Find(m_migrationLogs, module);
}

void CMigration::LoadModuleMigrationSnapshotFromProject(const XString& module, const Velkor::CFilePath& path)
{
    m_migrationSnapshots[module] = CMigrationSnapshotFillerFromMarokaProject().FillFromFile(path);
}

void CMigration::LoadModuleMigrationSnapshotFromProject(const XString& module, const XmlElement& element)
{
    m_migrationSnapshots[module] = CMigrationSnapshotFillerFromMarokaProject().FillFromXml(element);
}

void CMigration::LoadModuleMigrationSnapshot(const XString& module, XMigrationSnapshot snapshot)
{
    // Keeps the caller's handle, so later changes to that snapshot are seen here too.
    m_migrationSnapshots[module] = snapshot;
}

XMigrationSnapshot CMigration::GetMigrationSnapshot(const XString& module)
{
    return Find(m_migrationSnapshots, module);
}

const XMigrationSnapshot CMigration::GetMigrationSnapshot(const XString& module) const
{
    return Find(m_migrationSnapshots, module);
}

XString CMigration::CreateNewRevisions(bool exportable)
{
    // Modules are split by which maps know their key. With snapshots of A and B and logs of B and
    // C, A is snapshotOnly, B is both and C is logOnly.
    std::vector<XString> snapshotOnly, both, logOnly;
    for (const auto& snapshot : m_migrationSnapshots)
        (m_migrationLogs.count(snapshot.first) ? both : snapshotOnly).push_back(snapshot.first);
    for (const auto& log : m_migrationLogs)
        if (m_migrationSnapshots.count(log.first) == 0)
            logOnly.push_back(log.first);

    // Taken once for the whole batch. GetMigrationsLogWithLatestRevision recognises a batch by
    // equal dates, so a time read per module could split it, and RemoveLastRevision would then
    // take back just a part.
    const Velkor::CTime now = Velkor::CTime::GetNow();
    const XString uuid = Velkor::CUuidHelper::GenerateUuid();
    for (const XString& module : snapshotOnly)
    {
        // CreateNewRevision raises without a log. An empty one replays to an empty snapshot, so
        // the module's model is compared with nothing recorded.
        m_migrationLogs[module] = std::make_shared<CMigrationLog>();
        CreateNewRevision(module, now, uuid, exportable);
    }
    for (const XString& module : both)
        CreateNewRevision(module, now, uuid, exportable);
    // Reported after the other modules got their revisions, so a raising hook loses none.
    VK_CHECK(logOnly.empty(), "CreateNewRevisions: a module with a migration log has no snapshot");
    // Returned even when no module differed; in that case no revision was added under this uuid.
    return uuid;
}

// Replays the log into a snapshot of the last recorded state, compares that with the current model
// and appends the differences as one revision. The log must already be in the map, and the current
// snapshot must be loaded first.
XString CMigration::CreateNewRevision(const XString& module, const Velkor::CTime& date, const XString& uuid,
                                      bool exportable)
{
    const XMigrationLog log = Find(m_migrationLogs, module);
    const XMigrationSnapshot current = Find(m_migrationSnapshots, module);
    if (!log || !current)
        VK_THROW_EXCEPTION_MSG("Can't create a revision of module [%ts]: it has no %s", module,
                               log ? "snapshot" : "migration log");
    // The replay takes in revisions whose m_exportable is off as well, so switching one off
    // doesn't make its changes turn up again as new differences.
    XMigrationSnapshot recorded = CMigrationSnapshotFillerFromMigrationLog().FillFromLog(*log);
    // The recorded state goes first and the current one second; swapped, the comparison would run
    // from the new state back to the old.
    const TlstMigrationLogItems items = CMigrationSnapshotComparer().Compare(*recorded, *current, m_elementTypes);
    // An unchanged module gets no empty revision, which would otherwise become its last one and
    // count in the search for the latest batch.
    if (items.empty())
        return uuid;
    CMigrationLogRevision& revision = log->AddRevision(uuid, date);
    revision.m_items.insert(revision.m_items.end(), items.begin(), items.end());
    revision.m_exportable = exportable;
    return uuid;
}

bool CMigration::EnableDisableRevisionByUuid(const XString& uuid, bool exportable)
{
    // The loop dereferences the handles directly, so the map must not hold an empty one. The flag
    // is changed in place and the items stay as they are.
    for (auto& log : m_migrationLogs)
        for (CMigrationLogRevision& revision : *log.second)
            if (revision.m_uuid == uuid)
            {
                revision.m_exportable = exportable;
                return true;
            }
    return false;
}

std::listEx<XMigrationLog> CMigration::GetMigrationsLogWithLatestRevision()
{
    // Takes the last revision as the newest, which holds as long as revisions are appended in date
    // order. An empty log gives a default time, which the code below counts on being invalid.
    auto lastDate = [](const CMigrationLog& log) { return log.empty() ? Velkor::CTime() : log.back().m_time; };
    Velkor::CTime latest;
    for (const auto& log : m_migrationLogs)
    {
        const Velkor::CTime date = lastDate(*log.second);
        // An invalid latest means that no date was found yet, so the first valid one is taken
        // whatever its value.
        if (date.IsValid() && (!latest.IsValid() || date > latest))
            latest = date;
    }
    std::listEx<XMigrationLog> logs;
    // With last dates of day 3, day 5 and day 5, the two logs of day 5 are returned. When no log
    // has a valid last date, the condition lets all of them through, empty ones included.
    for (const auto& log : m_migrationLogs)
        if (!latest.IsValid() || lastDate(*log.second) == latest)
            logs.push_back(log.second);
    return logs;
}

void CMigration::RemoveLastRevision()
{
    // The list holds shared handles, so pop_back shortens the logs kept in the map. Each log
    // returned loses one revision at most; logs that end on an earlier date are untouched. The
    // empty test matters because pop_back on an empty list is undefined.
    for (const XMigrationLog& log : GetMigrationsLogWithLatestRevision())
        if (!log->empty())
            log->pop_back();
}

XmlElement CMigration::VerboseExportToXml(const XmlElement& parent, const stExportFilters& filters) const
{
    std::listEx<XMigrationLog> logs;
    for (const auto& log : m_migrationLogs)
    {
        // Once the logs are joined the map key is gone, so each item is stamped with its module
        // before Merge. The method is const, yet this writes to the stored logs: constness covers
        // the map and its handles, not the logs they point to.
        for (CMigrationLogRevision& revision : *log.second)
            for (CMigrationLogItem& item : revision.m_items)
                item.m_module = log.first;
        logs.push_back(log.second);
    }
    const XMigrationLog joined = CMigrationLogMerger::Merge(logs, m_elementTypes);
    return CMigrationLogExporter().ExportToXml(*joined, parent, filters);
}

// ---------------------------------------------------------------------------------------------
// The project model's modules

namespace
{
// The element types of project documents, in the order changes are grouped by.
const vkListString& ProjectElementTypes()
{
    // Built on the first call and kept until the program ends, so returning a reference is valid;
    // the constructors copy it into m_elementTypes.
    static const vkListString types = [] {
        vkListString list;
        for (const char* type : {"module", "region", "entity", "field", "index", "index-field", "association",
                                 "association-field", "association-polymorph", "many-to-many", "many-to-many-entity",
                                 "many-to-many-field", "many-to-many-polymorph"})
            list.push_back(XString(type));
        return list;
    }();
    return types;
}

// Calls the function with a handle for each module, in the array's order. An exception from the
// function ends the walk, and modules already handled keep their result.
template <class TFunction>
void ForEachModule(OrmModel::XProject project, TFunction function)
{
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module;
        module.Attach(modules->GetAt(i));
        function(module);
    }
}
} // namespace

CMarokaMigrations::CMarokaMigrations() : m_writer(nullptr)
{
    // Assigned in the body because m_elementTypes belongs to the base class and can't stand in
    // this class's initialiser list.
    m_elementTypes = ProjectElementTypes();
}

// Keeps the writer's address, not a copy, so the writer must outlive this object.
CMarokaMigrations::CMarokaMigrations(const IMigrationObjectWriter& writer) : m_writer(&writer)
{
    m_elementTypes = ProjectElementTypes();
}

void CMarokaMigrations::LoadModuleMigrationLogFromModule(OrmModel::XModule module)
{
    const XString text = module->GetChangelogs();
    // Logs are keyed by the module's uuid, as the snapshots and the saving below are; another key
    // would keep a module's log and snapshot from meeting in CreateNewRevisions.
    if (!text.IsNullOrEmpty())
        LoadModuleMigrationLogFromString(module->GetUuid(), text);
}

void CMarokaMigrations::LoadModuleMigrationLogsFromProject(OrmModel::XProject project)
{
    ForEachModule(project, [this](OrmModel::XModule module) { LoadModuleMigrationLogFromModule(module); });
}

void CMarokaMigrations::SaveModuleMigrationLogToModule(OrmModel::XModule module) const
{
    Velkor::Orm::IOrmEntityManager& manager = module->GetOwnerEntityManagerRef();
    // A module with no log held here gets the null string, which replaces whatever the column had.
    // Load the project's logs before saving them back, or stored changelogs are lost.
    module->SetChangelogs(SaveModuleMigrationLogToString(module->GetUuid()));
    manager.Persist(module.GetPtr());
}

void CMarokaMigrations::SaveModuleMigrationLogToProject(OrmModel::XProject project) const
{
    ForEachModule(project, [this](OrmModel::XModule module) { SaveModuleMigrationLogToModule(module); });
}

// Writes the module into a temporary XML document and reads the snapshot back from it, so model
// objects and project files go through the same filler.
void CMarokaMigrations::LoadModuleMigrationSnapshotFromModuleObject(OrmModel::XModule module)
{
    Velkor::Orm::IOrmEntityManager& manager = module->GetOwnerEntityManagerRef();
    if (!m_writer)
        VK_THROW_EXCEPTION_MSG("Can't take the snapshot of module [%ts]: no project writer was given",
                               module->GetName());
    Velkor::CXmlManipulator document;
    document.NewDocument("serialized", Velkor::XmlNamespace());
    const XmlElement root = document.GetRootElement();
    Velkor::Orm::XOrmObjectBase object;
    object.Attach(static_cast<Velkor::Orm::IOrmObject*>(module.GetPtr()));
    m_writer->WriteObject(manager, kSnapshotSaveOptions, object, root);
    // The root is just a wrapper. Starting from it would turn "serialized" into a snapshot item
    // and make it the module's parent, so the walk begins at the module element.
    const XmlElement element = root->GetFirstChildElemenByTagName("module");
    if (!element)
        VK_THROW_EXCEPTION_MSG("Error exporting current module to XML");
    LoadModuleMigrationSnapshotFromProject(module->GetUuid(), element);
}

void CMarokaMigrations::LoadModuleMigrationSnapshotFromProjectObject(OrmModel::XProject project)
{
    ForEachModule(project, [this](OrmModel::XModule module) { LoadModuleMigrationSnapshotFromModuleObject(module); });
}
} // namespace Migrations
} // namespace Logic
