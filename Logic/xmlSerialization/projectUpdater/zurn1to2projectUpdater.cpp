/*
 * Converts a first-generation project document into the second generation by renaming, moving and
 * removing elements in place. MigrateZurn1ToZurn2 runs the project, module and ORM passes in a
 * fixed order, since later passes look for tags and attributes that earlier ones produce. Within
 * the module pass, tables and foreign keys become entities and associations first; regions and
 * many-to-many relations are then resolved against those new names. Broken references raise an
 * exception, and changes made up to that point stay in the document.
 */
#include "Logic/xmlSerialization/projectUpdater/zurn1to2projectUpdater.h"

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterXml.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"

#include <map>
#include <string>
#include <utility>

using namespace Velkor;
using namespace XmlSerialization::UpdaterXml;

namespace XmlSerialization
{
namespace
{
// Attribute renames of the visual settings, in order; a null new name removes the attribute.
const std::pair<const char*, const char*> g_visualRenames[] = {
    {"visTxtColor", "txt-color"},
    {"visTextColor", "txt-color"},
    {"visBkColor", "bk-color"},
    {"visSizeX", "size-x"},
    {"visSizeX2", "size-x2"},
    {"visSizeY", "size-y"},
    {"visSizeY2", "size-y2"},
    {"visPositionX", "position-x"},
    {"visPositionY", "position-y"},
    {"visCenterX", "center-position-x"},
    {"visCenterY", "center-position-y"},
    {"visCaption1X", "caption1-position-x"},
    {"visCaption2X", "caption2-position-x"},
    {"visCaption1Y", "caption1-position-y"},
    {"visCaption2Y", "caption2-position-y"},
    {"visSplitted", "split"},
    {"visSplit", "split"},
    {"visShowCaption", nullptr},
};

// An attribute missing in the source leaves the target as it was, so no empty attributes are
// created.
void CopyAttributeIfPresent(const XmlElement& from, const XmlElement& to, const char* name)
{
    if (from->HasAttribute(name))
        to->SetAttribute(name, from->GetAttribute(name).GetString());
}

void RenameChildren(const XmlElement& parent, const char* tag, const char* newTag, bool visual)
{
    for (const XmlElement& child : Children(parent, tag))
    {
        if (visual)
            CZurn1to2ProjectUpdater::MigrateAllVisualSettings(child);
        child->RenameElement(newTag);
    }
}

// Regions are keyed by module name and region name together, because two modules may use the same
// region name.
typedef std::map<std::pair<std::string, std::string>, XmlElement> TRegionTable;

std::pair<std::string, std::string> RegionKey(const XString& module, const XString& region)
{
    return std::make_pair(std::string(module.GetString(), module.GetLength()),
                          std::string(region.GetString(), region.GetLength()));
}

// Gives a null element for an unknown region; the callers turn that into an integrity error.
XmlElement FindRegion(const TRegionTable& regions, const XString& module, const XString& region)
{
    const auto found = regions.find(RegionKey(module, region));
    return found == regions.end() ? XmlElement() : found->second;
}

void AddAliasAttribute(const XmlElement& properties, const char* name, const XString& value)
{
    XmlElement attribute = properties->AddElement("attribute");
    attribute->SetAttribute("name", name);
    SetText(attribute, value);
}
} // namespace

XString GetParentModuleName(XmlElement element)
{
    // The walk starts at the parent, so a module is never its own answer. Moving a region or
    // comment into a region of the same module does not change the result, which keeps the region
    // keys valid during the moves.
    for (XmlElement up = ParentElement(element); up; up = ParentElement(up))
        if (HasTag(up, "module"))
            return up->GetAttribute("name");
    return XString();
}

void CZurn1to2ProjectUpdater::ThrowMessage(const XString& message)
{
    // The finished message is passed as an argument and not as the format, so percent signs in
    // project names are not interpreted.
    VK_THROW_EXCEPTION_MSG("Error migrating project from ZURN1 to ZURN2. %ts", message);
}

// ---- visual settings -----------------------------------------------------------------------

long CZurn1to2ProjectUpdater::ConvertColorValue(long color)
{
    // 0x112233 becomes 0x332211: 0x11 moves down, 0x2200 stays and 0x33 moves up. In decimal, 255
    // becomes 16711680. Converting a 24-bit value twice gives the original back, so an element
    // must go through this just once.
    return ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16);
}

void CZurn1to2ProjectUpdater::ConvertColor(XmlElement element, const char* name)
{
    if (!element->HasAttribute(name))
        return;
    const XString value = element->GetAttribute(name);
    // An empty value stays empty instead of being turned into a number.
    if (value.IsEmpty())
        return;
    element->SetAttribute(name, XString::FromFormat("%d", ConvertColorValue(value.AsLong(false))).GetString());
}

void CZurn1to2ProjectUpdater::MigrateAllVisualSettings(XmlElement element)
{
    for (const auto& rename : g_visualRenames)
    {
        if (rename.second)
            element->RenameAttribute(rename.first, rename.second);
        else
            element->RemoveAttribute(rename.first);
    }
    // Colours are converted after the renames because they are looked up under their new names. A
    // second call on the same element would swap the bytes back.
    ConvertColor(element, "txt-color");
    ConvertColor(element, "bk-color");
}

void CZurn1to2ProjectUpdater::RemoveAllVisualSettings(XmlElement element)
{
    static const char* const names[] = {"VisBgColor",   "visSizeX",     "visSizeX2",   "visSizeY",   "visSizeY2",
                                        "visPositionX", "visPositionY", "visCenterX",  "visCenterY", "visCaption1X",
                                        "visCaption2X", "visCaption1Y", "visCaption2Y"};
    for (const char* name : names)
        element->RemoveAttribute(name);
}

// ---- includes, project and modules ---------------------------------------------------------

void CZurn1to2ProjectUpdater::MigrateIncludeSettings(CXmlManipulator& document)
{
    // MigrateZurn1ToZurn2 does not call this, so the caller has to run it as a step of its own.
    // The path is taken from name before that attribute is removed.
    for (const XmlElement& include : Select(document, "//include"))
    {
        CFilePath path;
        path.SetFilePath(include->GetAttribute("name"), true);
        include->RemoveAttribute("name");
        include->RenameElement("external-module");
        include->SetAttribute("storage-path", path.GetPathInUniversalFormat().GetString());
    }
}

void CZurn1to2ProjectUpdater::MigrateZurn1ToZurn2(CXmlManipulator& document)
{
    // The order matters. The project pass puts visPositionX and visPositionY on modules, and the
    // module pass renames them. The ORM pass comes last because the many-to-many code still finds
    // and creates elements tagged orm-properties.
    MigrateProjectSettings(document);
    MigrateModuleSettings(document);
    MigrateOrmAttributes(document);
}

void CZurn1to2ProjectUpdater::MigrateProjectSettings(CXmlManipulator& document)
{
    XmlElement project = SelectFirst(document, "//project");
    XmlElement root = document.GetRootElement();
    // Without a project element nothing is merged, and the root's own visual attributes stay
    // unconverted too.
    if (!project || !root)
        return;
    for (const char* name : {"orm", "mvc", "uuid", "name", "description"})
        CopyAttributeIfPresent(project, root, name);
    // The sizes are copied under their old names, so the call below renames them along with any
    // the root already had.
    for (const char* name : {"visSizeX", "visSizeY", "visSizeX2", "visSizeY2"})
        CopyAttributeIfPresent(project, root, name);
    MigrateAllVisualSettings(root);
    for (const XmlElement& position : Children(project, "module-position"))
    {
        // Module positions were kept in the project element, keyed by module name. A position for
        // an unknown module is dropped with the project.
        XmlElement module = FirstWithAttribute(document, "//module", "name", position->GetAttribute("name"));
        if (!module)
            continue;
        CopyAttributeIfPresent(position, module, "visPositionX");
        CopyAttributeIfPresent(position, module, "visPositionY");
    }
    // Has to happen before the project is removed, or its ORM settings would be lost with it.
    if (XmlElement properties = FindChild(project, "orm-properties"))
        properties->MoveToAnotherParent(root);
    project->RemoveElement();
}

void CZurn1to2ProjectUpdater::MigrateModuleSettings(CXmlManipulator& document)
{
    // Two passes are needed. A relation in the first module may refer to a foreign key in the last
    // one, and the lookup finds it only once that key has been renamed to association. Inside the
    // first pass, tables must be done before regions, which select elements by the new tag entity.
    const TElements modules = Select(document, "//module");
    for (const XmlElement& module : modules)
    {
        MigrateAllVisualSettings(module);
        MigrateTableSettings(module);
        MigrateForeignKeySettings(module);
        MigrateRegionsAndCommentsAndEntities(module);
    }
    // Many-to-many relations look associations up across the whole document.
    for (const XmlElement& module : modules)
        MigrateManyToManySettings(module);
}

void CZurn1to2ProjectUpdater::MigrateTableSettings(XmlElement module)
{
    for (const XmlElement& table : Children(module, "table"))
    {
        MigrateAllVisualSettings(table);
        // Renaming keeps the handle usable, so the children are still reached through table
        // afterwards.
        table->RenameElement("entity");
        for (const XmlElement& column : Children(table, "column"))
        {
            MigrateAllVisualSettings(column);
            column->RenameAttribute("values", "enum-values");
            column->RenameElement("field");
        }
        for (const XmlElement& parent : Children(table, "inheritance-parent"))
        {
            MigrateAllVisualSettings(parent);
            // The inheritance-parent elements made by step 414 carry discriminator-column, which
            // gets its new name here.
            parent->RenameAttribute("discriminator-column", "discriminator-field");
        }
        for (const XmlElement& child : Children(table, "inheritance-child"))
            MigrateAllVisualSettings(child);
        for (const XmlElement& index : Children(table, "index"))
        {
            MigrateAllVisualSettings(index);
            RenameChildren(index, "index-column", "index-field", false);
        }
    }
}

void CZurn1to2ProjectUpdater::MigrateForeignKeySettings(XmlElement module)
{
    for (const XmlElement& foreignKey : Children(module, "foreign-key"))
    {
        MigrateAllVisualSettings(foreignKey);
        foreignKey->RenameElement("association");
        // ProceedMNFK reads the alias as owner-alias and the fields as association-field, so both
        // renames must precede the many-to-many pass.
        foreignKey->RenameAttribute("owning-alias", "owner-alias");
        RenameChildren(foreignKey, "foreign-key-column", "association-field", true);
    }
}

void CZurn1to2ProjectUpdater::MigrateOrmAttributes(CXmlManipulator& document)
{
    for (const XmlElement& properties : Select(document, "//orm-properties"))
        properties->RenameElement("orm-attributes");
}

// ---- regions, comments, entity references ---------------------------------------------------

void CZurn1to2ProjectUpdater::MigrateRegionsAndCommentsAndEntities(XmlElement module)
{
    // The table is filled while regions are visited, so a parent must come before its children.
    // With region A followed by region B that has region="A", B is moved into A; in the opposite
    // order A is not yet known and the conversion throws.
    TRegionTable regions;
    for (const XmlElement& region : Select(module, ".//region"))
    {
        MigrateAllVisualSettings(region);
        const XString moduleName = GetParentModuleName(region);
        const XString name = region->GetAttribute("name");
        if (region->HasAttribute("region"))
        {
            const XString parentName = region->GetAttribute("region");
            XmlElement parent = FindRegion(regions, moduleName, parentName);
            if (!parent)
                VK_THROW_EXCEPTION_MSG("ZURN1 project integrity error. Can't find parent [%ts] before child [%ts]",
                                       parentName, name);
            region->MoveToAnotherParent(parent);
        }
        // Registered only after its parent was looked up, so a region cannot find itself as
        // parent. A later region with the same module and name replaces the earlier entry.
        regions[RegionKey(moduleName, name)] = region;
    }
    for (const XmlElement& comment : Select(module, ".//comment"))
    {
        MigrateAllVisualSettings(comment);
        if (!comment->HasAttribute("region"))
            continue;
        const XString regionName = comment->GetAttribute("region");
        XmlElement region = FindRegion(regions, GetParentModuleName(comment), regionName);
        if (!region)
            VK_THROW_EXCEPTION_MSG("ZURN1 project integrity error. Can't find region [%ts] when loading comment",
                                   regionName);
        comment->MoveToAnotherParent(region);
    }
    for (const XmlElement& entity : Select(module, ".//entity"))
    {
        if (!entity->HasAttribute("region"))
            continue;
        const XString regionName = entity->GetAttribute("region");
        const XString name = entity->GetAttribute("name");
        XmlElement region = FindRegion(regions, GetParentModuleName(entity), regionName);
        if (!region)
            VK_THROW_EXCEPTION_MSG("ZURN1 project integrity error. Can't find region [%ts] when loading entity[%ts]",
                                   regionName, name);
        // Unlike comments, entities stay where they are. The link is turned around: the region
        // lists the entity by name and the entity loses its region attribute.
        entity->RemoveAttribute("region");
        AddElementFrom(region, "entity-ref", entity)->SetAttribute("name", name.GetString());
    }
}

// ---- many-to-many ----------------------------------------------------------------------------

void CZurn1to2ProjectUpdater::MigrateManyToManySettings(XmlElement module)
{
    for (const XmlElement& relation : Children(module, "many-to-many-relation"))
    {
        const XString table = relation->GetAttribute("mn-table");
        XmlElement manyToMany = AddElementFrom(module, "many-to-many", relation);
        manyToMany->SetAttribute("mn-entity", table.GetString());
        XmlElement first = AddElementFrom(manyToMany, "many-to-many-entity", relation);
        XmlElement second = AddElementFrom(manyToMany, "many-to-many-entity", relation);
        const TElements keys = Children(relation, "many-to-many-foreign-key");
        // Exactly two keys are required, as keys[0] fills the first side and keys[1] the second.
        // The new elements have already been added when this throws.
        if (keys.size() != 2)
            ThrowException("Invalid number of [many-to-many-foreign-key] elements in [many-to-many-relation]. MNTable "
                           "[%ts] Expected number is 2.",
                           table);
        MigrateManyToManySettings_ProceedMNFK(keys[0], first);
        MigrateManyToManySettings_ProceedMNFK(keys[1], second);
        if (XmlElement properties = FindChild(relation, "orm-properties"))
        {
            // side-1-2 belongs to the first entity and side-2-1 to the second, matching the key
            // order above.
            const std::pair<XmlElement, XmlElement> groups[] = {{FindAttributeElement(properties, "side-1-2"), first},
                                                                {FindAttributeElement(properties, "side-2-1"), second}};
            for (const auto& group : groups)
            {
                if (!group.first)
                    continue;
                // ProceedMNFK may already have given this side an orm-properties element from its
                // association, so the members join that one. Running this step earlier could leave
                // two such elements on one side.
                XmlElement target = FindOrAddChild(group.second, "orm-properties");
                XmlElementList members = group.first->GetChildElements();
                // The children are copied to a separate list first, because moving them changes
                // the parent's child list. The list itself may be null.
                if (members)
                    for (const XmlElement& member : TElements(members->begin(), members->end()))
                        member->MoveToAnotherParent(target);
                group.first->RemoveElement();
            }
            // With both groups emptied and removed, what remains concerns the relation as a whole
            // and goes to the new element.
            properties->MoveToAnotherParent(manyToMany);
        }
        relation->RemoveElement();
    }
}

void CZurn1to2ProjectUpdater::MigrateManyToManySettings_ProceedMNFK(XmlElement foreignKey, XmlElement side)
{
    // Without a foreign-key attribute the side names its table directly. No association is
    // involved, so only the name and alias are carried over.
    if (!foreignKey->HasAttribute("foreign-key"))
    {
        if (!foreignKey->HasAttribute("foreign-table"))
            ThrowException("invalid many-to-many-foreign-key definition");
        side->SetAttribute("name", foreignKey->GetAttribute("foreign-table").GetString());
        CopyAttributeIfPresent(foreignKey, side, "relation-alias");
        side->RenameAttribute("relation-alias", "alias");
        return;
    }
    const XString name = foreignKey->GetAttribute("foreign-key");
    // The association is found by comparing names; the query is only shown in the message.
    XmlElement association = FirstWithAttribute(*foreignKey->GetXmlManipulator(), "//association", "name", name);
    if (!association)
        ThrowException("Can't find association for query: %ts",
                       XString("//association[@name=") + XmlManipulatorInternals::MakeXPathStringLiteral(name) + "]");
    // The side is named after the association's target: a key that refers to FK_1, whose
    // association has to="tag", gives name="tag".
    side->SetAttribute("name", association->GetAttribute("to").GetString());
    CopyAttributeIfPresent(foreignKey, side, "relation-alias");
    side->RenameAttribute("relation-alias", "alias");
    MigrateManyToManySettings_MoveAndRenameFields(association, side);
    // Moved before the aliases are added, so FindOrAddChild below finds this element instead of
    // creating another.
    if (XmlElement properties = FindChild(association, "orm-properties"))
        properties->MoveToAnotherParent(side);
    // Here the aliases return to setting form: inverse-alias becomes localAlias and owner-alias
    // becomes foreignAlias, the reverse of what step 405 did.
    const bool inverse = association->HasAttribute("inverse-alias");
    const bool owner = association->HasAttribute("owner-alias");
    if (inverse || owner)
    {
        XmlElement properties = FindOrAddChild(side, "orm-properties");
        if (inverse)
            AddAliasAttribute(properties, "localAlias", association->GetAttribute("inverse-alias"));
        if (owner)
            AddAliasAttribute(properties, "foreignAlias", association->GetAttribute("owner-alias"));
    }
    // The association is now absorbed by the side, so a second key with the same name would no
    // longer find it. Its fields, settings and aliases must all be taken over before this line.
    association->RemoveElement();
    foreignKey->RemoveElement();
}

void CZurn1to2ProjectUpdater::MigrateManyToManySettings_MoveAndRenameFields(XmlElement association, XmlElement side)
{
    // Fields left in the association would disappear with it, so the caller runs this before
    // removing it.
    for (const XmlElement& field : Children(association, "association-field"))
    {
        field->RenameElement("many-to-many-field");
        field->MoveToAnotherParent(side);
    }
}
} // namespace XmlSerialization
