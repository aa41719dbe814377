/*
 * Changes the migration logs of a project and turns them into trees of rows for display. Most
 * changes share one path: load the logs into a migrations object, apply the change, save and
 * flush; clearing blanks the modules' logs directly instead. The display calls export the logs to
 * an XML changelog and walk it recursively, so that revision rows hold element rows and these hold
 * property rows; they save nothing to the project. The uuid ties an XML node to a row already
 * made, which lets repeated revisions and parents share one row.
 */
#include "Services/ProjectSession/serviceProjectModelMigrations.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/migrations/migrationMaroka.h"
#include "Logic/xmlSerialization/projectSaver/projectSaver.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <string>

namespace Services
{
namespace
{
using Velkor::XDatapack;
using Velkor::XmlElement;

const char kDateFormat[] = "%Y-%m-%d %H:%M:%S%F";

Velkor::Orm::IOrmEntityManager& ManagerOf(OrmModel::XProject project)
{
    return project->GetOwnerEntityManagerRef();
}

// The logs of every module of the project exported into a "changelog" document.
void ExportLogs(const Logic::Migrations::CMarokaMigrations& migrations,
                const Logic::Migrations::stExportFilters& filters, Velkor::CXmlManipulator& document)
{
    document.NewDocument("changelog", Velkor::XmlNamespace());
    migrations.VerboseExportToXml(document.GetRootElement(), filters);
}

XString Attribute(const XmlElement& element, const char* name)
{
    return element->GetAttribute(name);
}

// The first direct child row whose "uuid" is the given one.
XDatapack FindChildByUuid(const XDatapack& row, const XString& uuid)
{
    for (const Velkor::XDatapackRow& child : row->GetNumberedRows())
    {
        const XString value = child->GetValue(XString("uuid"));
        // A null uuid matches nothing, not even another null, so nodes without one are never
        // merged. The comparison is exact, case included.
        if (!value.IsNull() && !uuid.IsNull() && std::string(value.GetString()) == std::string(uuid.GetString()))
            return child;
    }
    return XDatapack();
}

// The project's migration logs loaded (with the project's snapshot when asked) and changed; then,
// unless the change says there is nothing to keep, saved back to the project and flushed.
template <class TChange>
void ChangeMigrationLogs(OrmModel::XProject project, bool withSnapshot, TChange change)
{
    Velkor::Orm::IOrmEntityManager& manager = ManagerOf(project);
    // Declared before the migrations object that is built with it, and therefore destroyed after
    // it.
    XmlSerialization::CProjectSaverObjectWriter writer;
    Logic::Migrations::CMarokaMigrations migrations(writer);
    migrations.LoadModuleMigrationLogsFromProject(project);
    if (withSnapshot)
        migrations.LoadModuleMigrationSnapshotFromProjectObject(project);
    // A change that returns false ends here, before the save and the flush, so the project's
    // stored logs stay as they were.
    if (!change(migrations))
        return;
    migrations.SaveModuleMigrationLogToProject(project);
    manager.Flush();
}
} // namespace

void CProjectModelMigrationsService::AddChangesToMigrationLogs(OrmModel::XProject project, bool removeLastRevisionFirst,
                                                               bool revisionFlag)
{
    ChangeMigrationLogs(project, true, [&](Logic::Migrations::CMarokaMigrations& migrations) {
        // Removal comes before creation, so the new revisions take the place of the last one. Both
        // steps reach the project in the same save; no state with the revision merely removed is
        // flushed.
        if (removeLastRevisionFirst)
            migrations.RemoveLastRevision();
        migrations.CreateNewRevisions(revisionFlag);
        return true;
    });
}

void CProjectModelMigrationsService::EnableDisableRevision(OrmModel::XProject project, XString revisionUuid,
                                                           bool enable)
{
    ChangeMigrationLogs(project, false, [&](Logic::Migrations::CMarokaMigrations& migrations) {
        // The result decides whether the logs are written back: on false nothing is saved or
        // flushed. The snapshot is not loaded, as no revision is created or removed here.
        return migrations.EnableDisableRevisionByUuid(revisionUuid, enable);
    });
}

void CProjectModelMigrationsService::RemoveLastMigrationRevision(OrmModel::XProject project)
{
    // The change always answers true, so the logs are saved and flushed whatever the removal found
    // to do.
    ChangeMigrationLogs(project, true, [](Logic::Migrations::CMarokaMigrations& migrations) {
        migrations.RemoveLastRevision();
        return true;
    });
}

// Works on the modules themselves without loading any log: each one's changelog text becomes empty
// and the module is persisted. The single flush after the loop writes them together.
void CProjectModelMigrationsService::ClearMigrationLog(OrmModel::XProject project)
{
    Velkor::Orm::IOrmEntityManager& manager = ManagerOf(project);
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module;
        module.Attach(modules->GetAt(i));
        module->SetChangelogs(XString(""));
        manager.Persist(module.GetPtr());
    }
    manager.Flush();
}

// A preview of what adding changes to the logs would give. It takes the same steps, load, optional
// removal, creation, but on a local migrations object that is never saved back, so calling it
// repeatedly adds no revision to the project.
XDatapack CProjectModelMigrationsService::GetVisualUncommitedMigrationChanges(OrmModel::XProject project,
                                                                              bool removeLastRevisionFirst)
{
    XmlSerialization::CProjectSaverObjectWriter writer;
    Logic::Migrations::CMarokaMigrations migrations(writer);
    migrations.LoadModuleMigrationLogsFromProject(project);
    migrations.LoadModuleMigrationSnapshotFromProjectObject(project);
    if (removeLastRevisionFirst)
        migrations.RemoveLastRevision();
    Logic::Migrations::stExportFilters filters;
    // The uuid of the revision just created becomes the export's filter, so the preview is about
    // the new changes and not the whole history.
    filters.m_revisionUuid = migrations.CreateNewRevisions(true);
    filters.m_groupChildrenBySameActionOnly = false;
    Velkor::CXmlManipulator document;
    ExportLogs(migrations, filters, document);
    return ConvertChangelogXmlToDatapack(document);
}

XDatapack CProjectModelMigrationsService::GetVisualAllMigrations(OrmModel::XProject project)
{
    // No writer and no snapshot are needed here: the logs are exported as they were loaded, and no
    // revision is created.
    Logic::Migrations::CMarokaMigrations migrations;
    migrations.LoadModuleMigrationLogsFromProject(project);
    Logic::Migrations::stExportFilters filters;
    // Set for the full history but not for the preview. The "exportable" value copied to each
    // revision row lets the reader tell the revisions apart.
    filters.m_includeNonExportable = true;
    filters.m_groupChildrenBySameActionOnly = false;
    Velkor::CXmlManipulator document;
    ExportLogs(migrations, filters, document);
    return ConvertChangelogXmlToDatapack(document);
}

XDatapack CProjectModelMigrationsService::ConvertChangelogXmlToDatapack(Velkor::CXmlManipulator& document)
{
    XDatapack datapack = Velkor::NewDatapack();
    // The search takes revisions at any depth of the document, so those under different module
    // parents come out in one list, in one pass.
    Velkor::XmlElementList revisions = document.GetXPathAsElements("//revision", Velkor::XmlNamespaceList2());
    if (!revisions)
        return datapack;
    for (XmlElement revision : *revisions)
    {
        const XString date = Attribute(revision, "date");
        const Velkor::CTime time = Velkor::CTime::FromString(date.GetString(), kDateFormat);
        // The local timestamp is kept as text in whole numbers. A date that does not parse gives a
        // null timestamp, and the revision still gets its row.
        const XString timestamp =
            time.IsValid()
                ? XString(
                      std::to_string(static_cast<long long>(time.GetTimestamp(Velkor::CTime::TimestampLocal))).c_str())
                : XString(XString::GetNullString());
        const XString uuid = Attribute(revision, "uuid");
        // Revisions with the same uuid share one row. If modules X and Y each hold a revision "a",
        // the first makes the row, with its name, timestamp and module X; the second adds just its
        // elements to that row, and the module stays X.
        XDatapack row = FindChildByUuid(datapack, uuid);
        if (!row)
        {
            row = datapack->AddRow();
            row->SetInitialValueString(XString("uuid"), uuid);
            row->SetInitialValueString(XString("name"), GetVisualNameForObject(revision));
            row->SetInitialValueString(XString("type"), XString("revision"));
            row->SetInitialValueString(XString("icon"),
                                       GetImageNameForObject(XString("revision"), XString(XString::GetNullString())));
            row->SetInitialValueString(XString("timestamp"), timestamp);
            XmlElement parent = revision->GetParent();
            row->SetInitialValueString(XString("module"),
                                       parent ? Attribute(parent, "module") : XString(XString::GetNullString()));
            row->SetInitialValueString(XString("exportable"), Attribute(revision, "exportable"));
        }
        ConvertChangelogXmlToDatapackCreateElementHierarchy(revision, row);
    }
    return datapack;
}

// Adds a row for each direct "element" child and then calls itself with that child and its new
// row, so the depth of the rows follows the nesting of the XML. Rows for "parent" nodes are put in
// between where needed.
void CProjectModelMigrationsService::ConvertChangelogXmlToDatapackCreateElementHierarchy(XmlElement xml, XDatapack row)
{
    Velkor::XmlElementList children = xml->GetChildElementsByTagName("element");
    if (!children)
        return;
    for (XmlElement element : *children)
    {
        // The parent rows must exist before the element's own row, since that row is added inside
        // the innermost of them.
        XDatapack target = ConvertChangelogXmlToDatapackPrepareParents(element, row);
        XDatapack added = target->AddRow();
        const XString type = Attribute(element, "type");
        const XString action = Attribute(element, "action");
        added->SetInitialValueString(XString("uuid"), Attribute(element, "uuid"));
        added->SetInitialValueString(XString("name"), GetVisualNameForObject(element));
        added->SetInitialValueString(XString("action"), action);
        added->SetInitialValueString(XString("type"), type);
        added->SetInitialValueString(XString("icon"), GetImageNameForObject(type, action));
        ConvertChangelogXmlPropertiesToDatapack(element, added);
        ConvertChangelogXmlToDatapackCreateElementHierarchy(element, added);
    }
}

// Returns the row under which the element belongs, making the missing parent rows on the way. The
// chain is resolved from the outside in: for an element with parent A, whose own parent is B, it
// finds or adds B under the given row, then A under B, and returns A. Without a parent the given
// row itself is returned.
XDatapack CProjectModelMigrationsService::ConvertChangelogXmlToDatapackPrepareParents(XmlElement element, XDatapack row)
{
    XmlElement parent = element->GetFirstChildElemenByTagName("parent");
    if (!parent)
        return row;
    const XString type = Attribute(parent, "type");
    // A region gets no row and ends the chain, so a parent above the region is not looked at
    // either. In the example above, with B a region, A goes directly under the given row.
    if (!type.IsNull() && std::string(type.GetString()) == "region")
        return row;
    XDatapack target = ConvertChangelogXmlToDatapackPrepareParents(parent, row);
    const XString uuid = Attribute(parent, "uuid");
    // Searched among the direct children of the resolved parent, so siblings with the same parent
    // gather under one row. A row that an earlier element added with this uuid is reused as well.
    XDatapack found = FindChildByUuid(target, uuid);
    if (found)
        return found;
    XDatapack added = target->AddRow();
    added->SetInitialValueString(XString("uuid"), uuid);
    added->SetInitialValueString(XString("name"), GetVisualNameForObject(parent));
    // The row is there to hold its children, so it shows "-" in place of an action. Its icon still
    // follows the action attribute of the parent node.
    added->SetInitialValueString(XString("action"), XString("-"));
    added->SetInitialValueString(XString("type"), type);
    added->SetInitialValueString(XString("icon"), GetImageNameForObject(type, Attribute(parent, "action")));
    ConvertChangelogXmlPropertiesToDatapack(parent, added);
    return added;
}

void CProjectModelMigrationsService::ConvertChangelogXmlPropertiesToDatapack(XmlElement element, XDatapack row)
{
    // The path is relative and one level deep, so properties of nested elements or parents are not
    // picked up here; they are added to their own rows.
    Velkor::XmlElementList properties = element->GetXPathAsElements("property", Velkor::XmlNamespaceList2());
    if (!properties)
        return;
    for (XmlElement property : *properties)
    {
        const XString name = Attribute(property, "name");
        Velkor::XDatapackRow child = row->AddRowHelper(name, Velkor::CDatapack::enmIndependentRow);
        child->SetInitialValueString(XString("name"), name);
        child->SetInitialValueString(XString("value"), Attribute(property, "value"));
        // The cell is set only when the attribute is there, which keeps a property without a
        // previous value apart from one whose previous value was empty.
        if (property->HasAttribute("previous-value"))
            child->SetInitialValueString(XString("previous-value"), Attribute(property, "previous-value"));
    }
}

XString CProjectModelMigrationsService::GetVisualNameForObject(XmlElement& element)
{
    const std::string tag(element->GetName().GetString());
    if (tag == "revision")
    {
        // A date written at a whole second has no fraction: the whole date is its name.
        const XString date = Attribute(element, "date");
        if (date.IsNull())
            return date;
        // A time ending in 10:20:30.125 is shown ending in 10:20:30. Without a '.' the find gives
        // npos, and substr then takes the whole text.
        const std::string text(date.GetString());
        return XString(text.substr(0, text.find('.')).c_str());
    }
    const XString type = Attribute(element, "type");
    const std::string typeText(type.IsNull() ? "" : type.GetString());
    // These types are named by their "from" property alone, with no fallback to the other names or
    // to the type.
    if (typeText == "many-to-many-field" || typeText == "association-field")
        return element->GetXPathOneAsString("property[@name='from']/@value", Velkor::XmlNamespaceList2());
    // The local name wins over the full name, and an element with neither is shown by its type.
    XString name = element->GetXPathOneAsString("property[@name='local-name']/@value", Velkor::XmlNamespaceList2());
    if (name.IsNullOrEmpty())
        name = element->GetXPathOneAsString("property[@name='name']/@value", Velkor::XmlNamespaceList2());
    if (name.IsNullOrEmpty())
        name = type;
    return name;
}

// Builds a resource path from the type, an optional action suffix and the size. Type
// "association-field" with an action that translates to Add gives
// ":/ModelObjects/field_add_16.png"; type "revision" with a null action gives
// ":/ModelObjects/revision_16.png".
XString CProjectModelMigrationsService::GetImageNameForObject(XString type, XString action)
{
    std::string word(type.IsNull() ? "" : type.GetString());
    // The types written with hyphens are mapped to the words used in the icon names; other types
    // go into the path unchanged, so a new type needs an icon of its own name or a mapping here.
    if (word == "many-to-many" || word == "many-to-many-entity" || word == "many-to-many-field")
        word = "manyToMany";
    else if (word == "association-field")
        word = "field";
    std::string icon = ":/ModelObjects/" + word;
    if (!action.IsNullOrEmpty())
    {
        // Update, Reparent and Reorder share the edit icon. A value outside these cases adds no
        // suffix and leaves the plain icon of the type.
        switch (Logic::Migrations::TMigrationActionMetaData::Translate(action))
        {
        case Logic::Migrations::MigrationAction::Add: icon += "_add"; break;
        case Logic::Migrations::MigrationAction::Delete: icon += "_delete"; break;
        case Logic::Migrations::MigrationAction::Update:
        case Logic::Migrations::MigrationAction::Reparent:
        case Logic::Migrations::MigrationAction::Reorder: icon += "_edit"; break;
        }
    }
    return XString((icon + "_16.png").c_str());
}

Velkor::vkPath CProjectModelMigrationsService::GetDebugStorage(XString, XString)
{
    return Velkor::vkPath();
}
} // namespace Services
