/*
 * Upgrades an old project document in place, with one static step per format version and no state
 * kept between steps. Step 291 selects foreign keys anywhere in the document, while 405, 409, 414
 * and 451 go through ForEachModuleChildProperties and so reach only direct children of top-level
 * modules that have orm-properties. Settings stored as attribute child elements of orm-properties
 * become XML attributes, new elements or nested groups. Step 291 settles a key's name before
 * converting its link, because the new relation refers to the key by that name.
 */
#include "Logic/xmlSerialization/projectUpdater/zurn1projectUpdater.h"

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterXml.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

#include <set>
#include <string>

using namespace Velkor;
using namespace XmlSerialization::UpdaterXml;

namespace XmlSerialization
{
namespace
{
// The module children of the root.
TElements RootModules(CXmlManipulator& document)
{
    return Children(document.GetRootElement(), "module");
}

// The text of P/attribute "name", null when P has no such child.
XString SettingText(const XmlElement& properties, const char* name)
{
    XmlElement setting = FindAttributeElement(properties, name);
    // The null string marks a missing setting; step 414 relies on it to recognise an inheritance
    // setting without extends.
    return setting ? TextOf(setting) : XString();
}

void RemoveSetting(const XmlElement& properties, const char* name)
{
    if (XmlElement setting = FindAttributeElement(properties, name))
        setting->RemoveElement();
}

void SetNonEmptyAttribute(const XmlElement& element, const char* name, const XString& value)
{
    // A missing alias leaves no attribute behind, which matters because the later many-to-many
    // conversion tests relation-alias with HasAttribute.
    if (!value.IsNullOrEmpty())
        element->SetAttribute(name, value.GetString());
}

// The orm-properties children of the module children of the root's elements of that tag.
template <class TVisit>
void ForEachModuleChildProperties(CXmlManipulator& document, const char* tag, TVisit visit)
{
    // The loops run over collected TElements lists, so a visitor may remove the properties element
    // or add siblings without disturbing the walk. Elements without orm-properties are skipped.
    for (const XmlElement& module : RootModules(document))
        for (const XmlElement& element : Children(module, tag))
            if (XmlElement properties = FindChild(element, "orm-properties"))
                visit(element, properties);
}
} // namespace

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_291(CXmlManipulator& document)
{
    // Names taken so far across the whole document, not per module. Keys are handled in selection
    // order, so the first holder of a name keeps it and later duplicates are renamed.
    std::set<std::string> given;
    for (const XmlElement& foreignKey : Select(document, "//foreign-key"))
    {
        const bool named = foreignKey->HasAttribute("name");
        XString name = named ? foreignKey->GetAttribute("name") : XString("FK_1");
        // Repeats until the name is free, since the next name in the row may be taken as well. Two
        // unnamed keys both start from FK_1: the first gets it, the second moves on to a following
        // name.
        while (given.count(std::string(name.GetString(), name.GetLength())))
            name = String::CStringNameHelper::GetNextNameInRow(name, 1);
        given.insert(std::string(name.GetString(), name.GetLength()));
        if (!named || name != foreignKey->GetAttribute("name"))
            foreignKey->SetAttribute("name", name.GetString());
        XmlElement properties = FindChild(foreignKey, "orm-properties");
        if (FindAttributeElement(properties, "linkTo"))
            OnXmlFileUpdateToVersion_291_ConvertLinkTo(foreignKey);
    }
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_291_ConvertLinkTo(XmlElement foreignKey)
{
    // A key FK_1 with from="post_tag" and linkTo="tag" gives a many-to-many-relation with
    // mn-table="post_tag" and two children, one with foreign-key="FK_1" and one with
    // foreign-table="tag". The foreign key itself stays, as the relation points to it.
    XmlElement properties = FindChild(foreignKey, "orm-properties");
    const XString linkTo = SettingText(properties, "linkTo");
    const XString linkToAlias = SettingText(properties, "linkToAlias");
    const XString localAlias = SettingText(properties, "localAlias");
    // The three values were copied above, because their elements are gone after these calls.
    RemoveSetting(properties, "linkTo");
    RemoveSetting(properties, "linkToAlias");
    RemoveSetting(properties, "localAlias");
    // Other settings of the key keep the properties element alive; it goes only when no attribute
    // child is left.
    if (!FindChild(properties, "attribute"))
        properties->RemoveElement();
    XmlElement owner = ParentElement(foreignKey);
    if (!owner)
        return;
    XmlElement relation = AddElementFrom(owner, "many-to-many-relation", foreignKey);
    relation->SetAttribute("mn-table", foreignKey->GetAttribute("from").GetString());
    XmlElement local = AddElementFrom(relation, "many-to-many-foreign-key", foreignKey);
    local->SetAttribute("foreign-key", foreignKey->GetAttribute("name").GetString());
    SetNonEmptyAttribute(local, "relation-alias", localAlias);
    // The near side names a foreign key and the far side only a table.
    // MigrateManyToManySettings_ProceedMNFK tells the two forms apart by the foreign-key attribute
    // and takes the children in this order.
    XmlElement far = AddElementFrom(relation, "many-to-many-foreign-key", foreignKey);
    far->SetAttribute("foreign-table", linkTo.GetString());
    SetNonEmptyAttribute(far, "relation-alias", linkToAlias);
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_292(CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (!root)
        return;
    TElements elements = RootModules(document);
    // The root can carry the import origin too, so it joins the modules in one list.
    elements.insert(elements.begin(), root);
    for (const XmlElement& element : elements)
    {
        element->RemoveAttribute("imported-from");
        element->RemoveAttribute("imported-type");
    }
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_405(CXmlManipulator& document)
{
    ForEachModuleChildProperties(document, "foreign-key",
                                 [](const XmlElement& foreignKey, const XmlElement& properties) {
                                     // localAlias belongs to the inverse side and foreignAlias to
                                     // the owning side. The two are independent, so a key may have
                                     // either one alone.
                                     if (XmlElement local = FindAttributeElement(properties, "localAlias"))
                                     {
                                         foreignKey->SetAttribute("inverse-alias", TextOf(local).GetString());
                                         local->RemoveElement();
                                     }
                                     if (XmlElement foreign = FindAttributeElement(properties, "foreignAlias"))
                                     {
                                         foreignKey->SetAttribute("owning-alias", TextOf(foreign).GetString());
                                         foreign->RemoveElement();
                                     }
                                     if (!properties->HasAnyChildElement())
                                         properties->RemoveElement();
                                 });
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_409_Convert(XmlElement properties, const char* setting,
                                                                const char* group, const char* newName)
{
    // Moves one flat setting into a group: foreignCascade with text X becomes a side-owning
    // attribute element holding a cascade attribute element with text X. A missing setting returns
    // before the group is created, so no empty group appears.
    XmlElement old = FindAttributeElement(properties, setting);
    if (!old)
        return;
    const XString value = TextOf(old);
    // Reuses the group when an earlier call made it, so cascade and type of one side end up
    // together.
    XmlElement side = FindOrAddAttributeElement(properties, group);
    XmlElement moved = side->AddElement("attribute");
    moved->SetAttribute("name", newName);
    SetText(moved, value);
    old->RemoveElement();
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_409(CXmlManipulator& document)
{
    ForEachModuleChildProperties(document, "foreign-key", [](const XmlElement&, const XmlElement& properties) {
        OnXmlFileUpdateToVersion_409_Convert(properties, "foreignCascade", "side-owning", "cascade");
        OnXmlFileUpdateToVersion_409_Convert(properties, "cascade", "side-inverse", "cascade");
        OnXmlFileUpdateToVersion_409_Convert(properties, "foreignType", "side-owning", "type");
        OnXmlFileUpdateToVersion_409_Convert(properties, "type", "side-inverse", "type");
    });
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_414(CXmlManipulator& document)
{
    ForEachModuleChildProperties(document, "table", [&document](const XmlElement& table, const XmlElement& properties) {
        XmlElement inheritance = FindAttributeElement(properties, "inheritance");
        if (!inheritance)
            return;
        const XString extends = SettingText(inheritance, "extends");
        const XString type = SettingText(inheritance, "type");
        const XString keyField = SettingText(inheritance, "keyField");
        const XString keyValue = SettingText(inheritance, "keyValue");
        // Without extends there is no table to link to, and the setting is just removed below.
        if (!extends.IsNull())
        {
            XmlElement parent;
            // The parent may be in any module, so the whole document is searched and the first
            // table with that name is taken.
            for (const XmlElement& candidate : Select(document, "//table"))
                if (AttributeEquals(candidate, "name", extends))
                {
                    parent = candidate;
                    break;
                }
            if (parent)
            {
                XmlElement parentElement = AddElementFrom(parent, "inheritance-parent", inheritance);
                // The type and key column describe the hierarchy and go to the parent table; the
                // key value identifies one derived table and goes to the child.
                parentElement->SetAttribute("type", type.GetString());
                parentElement->SetAttribute("discriminator-column", keyField.GetString());
                XmlElement childElement = AddElementFrom(table, "inheritance-child", inheritance);
                childElement->SetAttribute("derived-from", extends.GetString());
                childElement->SetAttribute("discriminator-value", keyValue.GetString());
            }
        }
        // Runs even if the parent table was not found; in that case no inheritance elements
        // replace the setting.
        inheritance->RemoveElement();
    });
}

void CZurn1ProjectUpdater::OnXmlFileUpdateToVersion_451(CXmlManipulator& document)
{
    ForEachModuleChildProperties(document, "table", [](const XmlElement&, const XmlElement& properties) {
        // All three are looked up before the options group exists, so the searches see only the
        // original settings.
        const XmlElement found[] = {FindAttributeElement(properties, "type"),
                                    FindAttributeElement(properties, "collate"),
                                    FindAttributeElement(properties, "charset")};
        // Keeps tables without such settings free of an empty options group.
        if (!found[0] && !found[1] && !found[2])
            return;
        XmlElement options = properties->AddElement("attribute");
        options->SetAttribute("name", "options");
        for (const XmlElement& setting : found)
            if (setting)
                setting->MoveToAnotherParent(options);
    });
}
} // namespace XmlSerialization
