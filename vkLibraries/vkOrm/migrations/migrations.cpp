/*
 * Replays a migration log on one connection. The applied version of each module is read first,
 * then the revisions newer than it run in the order the log gives them, and the versions are
 * stored at the end. A revision is an optional query, its objects and a second optional query.
 * This base class picks a handler by the type of the object, and the derived migrator builds the
 * SQL. No transaction is opened here, so the caller has to bracket the log with begin and commit.
 */
#include "vkLibraries/vkOrm/migrations/migrations.h"
#include "vkLibraries/vkOrm/migrations/migrationsSqlite.h"

#include "vkLibraries/vkOrm/modelMap/migrations/migrationRevisionMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkModernJson/modernJson.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Orm
{
namespace Migrations
{
using namespace MigrationObjects;

const char* const CMigrations::LatestVersionsKey = "/migrations/latestVersions";

// The text is traced before it runs, so the log also shows a statement that then fails.
void CMigrations::ExecuteMigrationQuery(XString query) const
{
    VK_TRACE_CATEGORY(MessageCenter::g_channelLog, "vkOrm", "Q: %s\n", query.GetString());
    m_connection.Exec(query.GetString());
}

// The versions are written back once, after the last revision. An exception on the way leaves the
// stored versions as they were, so the next run picks the same revisions again.
void CMigrations::ProceedMigrationLog(const ModelMap::CMigrationGlobalLogMap& log) const
{
    const module_versions_type latest = GetModuleLatestVersion();
    module_versions_type versions = latest;
    for (const auto& entry : log.GetRevisionsByTime())
        for (const ModelMap::CMigrationRevisionMap* revision : entry.second)
        {
            const ModelMap::CMigrationLogMap& moduleLog = revision->GetLog();
            const XString module = moduleLog.GetModule().GetName();
            auto stored = latest.find(module);
            // A module without an entry is compared from a default CTime.
            const CTime storedTime = stored == latest.end() ? CTime() : stored->second;
            // The test uses the versions read at the start, not the copy being filled. With 50
            // stored, two revisions of one module at time 100 both run; tested against the copy,
            // the second would be skipped.
            if (storedTime < revision->GetTime())
            {
                ProceedMigrationRevision(*revision);
                versions[module] = revision->GetTime();
            }
        }
    SetModuleLatestVersions(versions);
}

void CMigrations::ProceedMigrationRevision(const ModelMap::CMigrationRevisionMap& revision) const
{
    const CMigrationObjectRevision& objects = revision.GetRevisionObjects();
    if (!objects.beforeQuery.IsNullOrEmpty())
        ExecuteMigrationQuery(objects.beforeQuery);
    for (const auto& object : objects.objects)
        ProceedMigrationObject(*object);
    if (!objects.afterQuery.IsNullOrEmpty())
        ExecuteMigrationQuery(objects.afterQuery);
}

// Only the type is decided here; what the operation means is left to the handler.
void CMigrations::ProceedMigrationObject(const CMigrationObject& object) const
{
    if (auto entity = dynamic_cast<const CMigrationObjectEntity*>(&object))
        ProceedEntity(*entity);
    else if (auto field = dynamic_cast<const CMigrationObjectField*>(&object))
        ProceedField(*field);
    else if (auto association = dynamic_cast<const CMigrationObjectAssociation*>(&object))
        ProceedAssociation(*association);
    else if (auto index = dynamic_cast<const CMigrationObjectIndex*>(&object))
        ProceedIndex(*index);
    else
        VK_THROW_EXCEPTION_MSG("Unknown migrations action.");
}

// Drops every backslash, while ConvertNameToLocalName drops a leading one: \Shop\Item becomes
// ShopItem. A null name gives an empty one.
XString CMigrations::GetDatabaseName(XString name)
{
    std::string text;
    for (const char* c = name.GetString(); c && *c; ++c)
        if (*c != '\\')
            text += *c;
    return XString(text.c_str());
}

module_versions_type CMigrations::GetModuleLatestVersion() const
{
    module_versions_type result;
    const XString stored =
        m_connection.GetConnectionAdapter().GetVersionInfo(&m_connection, XString(LatestVersionsKey));
    // Nothing stored means that no module has a version yet.
    if (stored.IsNullOrEmpty())
        return result;
    const vkJson json = vkJson::parse(stored.GetString());
    for (const vkJson& element : json)
    {
        // Both keys are required, since at throws when one is absent.
        const long long seconds = element.at("version").get<long long>();
        XString module;
        String::from_json(element.at("module"), module);
        result[module] = CTime::FromTimestampLong(static_cast<long>(seconds), CTime::TimestampLocal);
    }
    return result;
}

// The map is written whole under one key, so it must also hold the modules that ran nothing.
// ProceedMigrationLog ensures this by starting from a copy of the stored versions.
void CMigrations::SetModuleLatestVersions(const module_versions_type& versions) const
{
    vkJson json(nullptr);
    for (const auto& entry : versions)
    {
        vkJson element = vkJson::object();
        element["module"] = String::CStlString(entry.first.GetString());
        // Reading and writing must use the same timestamp mode, or the versions would shift
        // between runs.
        element["version"] = static_cast<long long>(entry.second.GetTimestampLong(CTime::TimestampLocal));
        json.push_back(element);
    }
    const XString text(json.dump().GetString());
    m_connection.GetConnectionAdapter().SetVersionInfo(&m_connection, XString(LatestVersionsKey), text);
}

XMigrations CMigrationsAdapter::CreateMigrationForDatabaseConnection(Database::CConnection& connection)
{
    if (connection.GetConnectionAdapter().GetAdapterName() == "sqlite")
        return std::make_shared<CMigrationsSqlite>(connection);
    VK_THROW_EXCEPTION_MSG("Unknown adapter");
}
} // namespace Migrations
} // namespace Orm
} // namespace Velkor
