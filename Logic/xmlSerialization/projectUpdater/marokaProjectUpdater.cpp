/*
 * Brings a project document of an older build up to date, one version step at a time, by editing
 * the XML tree in place. Later steps build on what earlier ones left: 1195 writes the full names
 * and namespaces that 1499 shortens again for Laravel, and 1583 hands back to the modules what
 * 1533 gathered at the root. Many steps first test the orm attribute of the root and leave other
 * projects untouched. The parts of 1195 share a per-thread set of the elements that were already
 * in the current form when that step began.
 */
#include "Logic/xmlSerialization/projectUpdater/marokaProjectUpdater.h"

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterXml.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Helpers/StringSingularPluralHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"

#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace Velkor;
using namespace XmlSerialization::UpdaterXml;

namespace XmlSerialization
{
// Namespaces are handled as paths with the backslash as separator, so an absolute path here is a
// namespace like \M.
const CStringPathHelper CMarokaProjectUpdater::g_pathHelper('\\');

namespace
{
// The text after the last backslash; the null string for a name without one.
XString ShortName(const XString& name)
{
    if (name.IsNull())
        return name;
    return name.SubstringAfterLast("\\", true, false);
}

// An element written in the form step 1195 makes: local-name and local-namespace are first
// written by that step, so an element of an older build holds neither. One that holds either,
// or stands in a module that does (a current file without a version runs every step), keeps
// its names and namespace.
bool HasLocalNames(const XmlElement& element)
{
    return element->HasAttribute("local-name") || element->HasAttribute("local-namespace");
}

// The nearest enclosing module decides: the climb passes over regions and returns at the first
// module it meets. An element outside any module counts as old unless it holds the attributes
// itself.
bool OfCurrentForm(const XmlElement& element)
{
    if (HasLocalNames(element))
        return true;
    for (XmlElement at = ParentElement(element); at; at = ParentElement(at))
        if (HasTag(at, "module"))
            return HasLocalNames(at);
    return false;
}

// The elements of the current form as the document stood when step 1195 began, since its own
// parts write local names; a part called alone looks at the element as it stands.
thread_local const std::unordered_set<xmlNode*>* g_currentForm = nullptr;

bool KeptAsCurrent(const XmlElement& element)
{
    // With a set in place, an element that is not in it stays old even after it has received local
    // names. A live look would go wrong within step 1195: the namespace part writes
    // local-namespace on an old module, and the name part would then take that module and its
    // entities for current and skip them.
    return g_currentForm ? g_currentForm->count(element->GetNode()) != 0 : OfCurrentForm(element);
}

// Publishes the set for the lifetime of the scope. The pointer refers to a member, so the object
// must not be copied, and the destructor resets it to null, not to an earlier value, so one thread
// can hold one scope at a time. The reset also happens when a part of the step throws.
class CCurrentFormScope
{
public:
    explicit CCurrentFormScope(CXmlManipulator& document)
    {
        // Filled through OfCurrentForm while g_currentForm is not yet set, so each element is
        // judged by the document itself.
        for (const XmlElement& element :
             Select(document, "//*[self::module or self::entity or self::collection or self::universal-object or "
                              "self::region][not(parent::visual-data)]"))
            if (OfCurrentForm(element))
                m_nodes.insert(element->GetNode());
        g_currentForm = &m_nodes;
    }
    ~CCurrentFormScope() { g_currentForm = nullptr; }
    CCurrentFormScope(const CCurrentFormScope&) = delete;
    CCurrentFormScope& operator=(const CCurrentFormScope&) = delete;

private:
    std::unordered_set<xmlNode*> m_nodes;
};

// Cuts a full name down to its last part, for example \App\Models\User to User.
void ReplaceByShortName(const XmlElement& element, const char* attribute)
{
    const XString shortName = ShortName(element->GetAttribute(attribute));
    element->SetAttribute(attribute, shortName.GetString());
}

// For a document without a root the result is a default string, which matches no ORM name, so the
// calling step returns.
XString RootAttribute(CXmlManipulator& document, const char* attribute)
{
    XmlElement root = document.GetRootElement();
    return root ? root->GetAttribute(attribute) : XString();
}

// The field that owns an attribute element `levels` steps up.
XmlElement Ancestor(XmlElement element, int levels)
{
    for (int i = 0; i < levels && element; ++i)
        element = ParentElement(element);
    return element;
}

// Turns the text of each element found into an attribute of the field that many levels up, then
// removes the element. The removal happens even if no such ancestor exists, and the parent
// elements stay, even when left empty. If two elements lead to the same field, the later one wins.
void MoveAttributeElementToField(CXmlManipulator& document, const char* xpath, int levels, const char* attribute)
{
    for (const XmlElement& value : Select(document, xpath))
    {
        XmlElement field = Ancestor(value, levels);
        if (field)
            field->SetAttribute(attribute, TextOf(value).GetString());
        value->RemoveElement();
    }
}
} // namespace

// ---- 1000 to 1388 --------------------------------------------------------------------------

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1000(CXmlManipulator& document)
{
    for (const XmlElement& element : Select(document, "//*"))
    {
        element->RenameAttribute("bk-color", "bg-color");
        element->RenameAttribute("splitted", "split");
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1178(CXmlManipulator& document)
{
    // Three levels: from the default element to the options element, to orm-attributes, to the
    // field.
    MoveAttributeElementToField(
        document, "//field/orm-attributes/attribute[@name='options']/attribute[@name='default']", 3, "default");
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1179(CXmlManipulator& document)
{
    // The value nested in options is moved first and the one directly under orm-attributes second,
    // one level less to climb. A field that has both ends up with the direct value.
    MoveAttributeElementToField(
        document, "//field/orm-attributes/attribute[@name='options']/attribute[@name='unsigned']", 3, "unsigned");
    MoveAttributeElementToField(document, "//field/orm-attributes/attribute[@name='unsigned']", 2, "unsigned");
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195(CXmlManipulator& document)
{
    // The order matters. The set is taken before anything is written. References are resolved
    // while objects still carry the short names the references use, and because the namespace part
    // finds objects by walking down from modules through regions, they must be in place by then.
    // Namespaces held as ORM attributes have to be on the elements before they are recalculated,
    // and names come last, being merged from the finished namespaces.
    const CCurrentFormScope currentForm(document);
    OnXmlFileUpdateToVersion_1195_ModuleHeader(document);
    OnXmlFileUpdateToVersion_1195_ReplaceRefs(document, "entity");
    OnXmlFileUpdateToVersion_1195_ReplaceRefs(document, "collection");
    OnXmlFileUpdateToVersion_1195_ReplaceRefs(document, "universal-object");
    OnXmlFileUpdateToVersion_1195_MigrateNamespacesFromOrmProperties(document);
    OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(document);
    OnXmlFileUpdateToVersion_1195_RecalculateName(document, "module");
    OnXmlFileUpdateToVersion_1195_RecalculateName(document, "entity");
    OnXmlFileUpdateToVersion_1195_RecalculateName(document, "collection");
    OnXmlFileUpdateToVersion_1195_RecalculateName(document, "universal-object");
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_ModuleHeader(CXmlManipulator& document)
{
    for (const XmlElement& module : Select(document, "//module"))
    {
        // Entries below visual-data share the tag but are not the modules themselves.
        if (HasTag(ParentElement(module), "visual-data"))
            continue;
        module->RenameAttribute("import-path", "export-path");
        module->RenameAttribute("import-format", "export-format");
    }
}

// Puts each referenced object in the place of its reference. With an entity-ref named A inside a
// region and entity A elsewhere, A moves into the region and the reference goes. If two references
// give the same name, the object ends up under the parent of the later one.
void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_ReplaceRefs(CXmlManipulator& document, XString type)
{
    const XString refs = XString("//") + type + "-ref";
    const XString objects = XString("//") + type;
    CElementsByAttribute targets(document, objects.GetString(), "name");
    for (const XmlElement& reference : Select(document, refs.GetString()))
    {
        const XString name = reference->GetAttribute("name");
        XmlElement target = targets.First(name);
        if (!target)
        {
            // The query is built for the message alone; the search itself went through the index.
            // The literal helper quotes the name, and a null name is shown as an empty one.
            // References handled before the throw stay replaced.
            const XString query =
                objects +
                "[@name=" + XmlManipulatorInternals::MakeXPathStringLiteral(name.IsNull() ? XString("") : name) + "]";
            VK_THROW_EXCEPTION_MSG("Project integrity error, can't find %s-ref @name='%s' with request=%s", type, name,
                                   query);
        }
        XmlElement parent = ParentElement(reference);
        if (parent)
            target->MoveToAnotherParent(parent);
        reference->RemoveElement();
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_MigrateNamespacesFromOrmProperties(CXmlManipulator& document)
{
    for (const XmlElement& attribute : Select(document, "//*/orm-attributes/attribute[@name='namespace']"))
    {
        // Text, container and owner are all read before the removal, since a detached element no
        // longer leads to its parents. The container goes too once it has no child left.
        XString value = TextOf(attribute);
        XmlElement attributes = ParentElement(attribute);
        XmlElement owner = ParentElement(attributes);
        attribute->RemoveElement();
        if (attributes && !attributes->HasAnyChildElement())
            attributes->RemoveElement();
        if (!owner)
            continue;
        // A module has no parent namespace to be relative to, so M becomes \M at once. Other
        // owners keep the value as written, and the recalculation sorts out relative and absolute
        // ones.
        if (HasTag(owner, "module"))
            value = g_pathHelper.MakePathAbsolute(value);
        owner->SetAttribute("namespace", value.GetString());
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(CXmlManipulator& document)
{
    for (const XmlElement& module : Select(document, "/maroka/module"))
    {
        const XString ns = module->GetAttribute("namespace");
        // A module of the current form is skipped with all its contents, as they count as current
        // through it.
        if (KeptAsCurrent(module))
            continue;
        // A module without a namespace stands at the root, written as a single backslash with an
        // empty local part. Otherwise the local part is the namespace without its leading
        // backslash: \M gives M.
        if (ns.IsNullOrEmpty())
        {
            module->SetAttribute("namespace", "\\");
            module->SetAttribute("local-namespace", "");
        }
        else
            module->SetAttribute("local-namespace", g_pathHelper.RemoveStartingSlash(ns).GetString());
        OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(module);
    }
}

// Settles the direct children against the namespace of their parent, so the parent must be
// finished first. Under \M, a child without a namespace gets \M and no local part. A relative Sub
// becomes local Sub and full \M\Sub. An absolute one keeps its full form and gets the part that
// extends the parent as its local one, or the whole namespace if there is no such part.
void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(XmlElement element)
{
    const TElements children =
        Select(element, "*[local-name()='entity' or local-name()='collection' or local-name()='universal-object' or "
                        "local-name()='region']");
    for (const XmlElement& child : children)
    {
        const XString parentNamespace = element->GetAttribute("namespace");
        const XString ns = child->GetAttribute("namespace");
        if (KeptAsCurrent(child))
        {
            // Already of the current form; a region's contents are still looked at.
        }
        else if (ns.IsNullOrEmpty())
            child->SetAttribute("namespace", parentNamespace.GetString());
        else if (g_pathHelper.IsPathAbsolute(ns))
        {
            const XString extension = g_pathHelper.GetExtensionPart(parentNamespace, ns);
            child->SetAttribute("local-namespace", extension.IsNullOrEmpty() ? ns.GetString() : extension.GetString());
        }
        else
        {
            child->SetAttribute("local-namespace", ns.GetString());
            child->SetAttribute("namespace", g_pathHelper.MergeTwoPaths(parentNamespace, ns, false).GetString());
        }
        // Regions are the containers that can hold further objects. The call comes after the
        // region has its own namespace, which its contents then inherit.
        if (HasTag(child, "region"))
            OnXmlFileUpdateToVersion_1195_RecursivelyRecalculateNamespaces(child);
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_RecalculateName(CXmlManipulator& document, XString type)
{
    const XString xpath = XString("//") + type;
    // A module is named from the root, M to \M, while the others are merged with their namespace:
    // A in \M becomes \M\A. The short form goes to local-name before name is overwritten.
    const bool module = type == "module";
    for (const XmlElement& element : Select(document, xpath.GetString()))
    {
        if (HasTag(ParentElement(element), "visual-data") || KeptAsCurrent(element))
            continue;
        // An element without a name, or with an empty one, stays so, as in a file of the current
        // form: the loader tells of it there, where a full name made of nothing would be loaded.
        const XString name = element->GetAttribute("name");
        if (name.IsNullOrEmpty())
            continue;
        const XString ns = element->GetAttribute("namespace");
        element->SetAttribute("local-name", name.GetString());
        const XString full = module ? g_pathHelper.MakePathAbsolute(name) : g_pathHelper.MergeTwoPaths(ns, name, false);
        element->SetAttribute("name", full.GetString());
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1263(CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (!root || root->GetAttribute("orm") != "Doctrine2")
        return;
    // Reads export-format, the name that step 1195 gives to the older import-format, so it relies
    // on that step having run.
    if (!SelectFirst(root, "module[@export-format='Doctrine2Php']"))
        return;
    // The step writes the command; a root that holds it (the chain's output read again) has had it.
    if (FirstWithAttribute(document, "/*/maroka-control-command", "name", XString("perform-project-reimport")))
        return;
    // Nothing is imported here; the step leaves a request with its text under the root.
    XmlElement command = root->AddElement("maroka-control-command");
    command->SetAttribute("name", "perform-project-reimport");
    SetText(command, "---Doctrine2 Gedmo extensions support---This is the first time you are opening this project with "
                     "Maroka supporting Gedmo.\n\nFrom this version Maroka allows you to work with Doctrine2 Gedmo "
                     "extensions. If you are using them it is necessary to import Gedmo definitions to your project. "
                     "Without that Gedmo definitions will be removed from your schema files during next export. "
                     "\n\nDo you want to import Gedmo definitions to your Maroka project?");
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1330(CXmlManipulator& document)
{
    if (RootAttribute(document, "orm") != "Doctrine2")
        return;
    // The descendant axis finds the attributes at any depth below a side. The text has to match
    // exactly, so values such as CASCADE stay as they are.
    for (const XmlElement& attribute :
         Select(document, "//many-to-many-entity/descendant::attribute[@name='on-delete' or @name='on-update']"))
        if (TextOf(attribute) == "SET_NULL")
            SetText(attribute, "SET NULL");
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1356(CXmlManipulator& document)
{
    if (document.GetXPathOneAsString("/maroka/@orm", XmlNamespaceList2()) != "Propel")
        return;
    // In XPath this test holds for a name that is present and not empty, so associations without
    // one get no orm-attributes element. The name becomes an ORM attribute, replacing the text of
    // one that already exists.
    for (const XmlElement& association : Select(document, "//association[@name!='']"))
    {
        const XString name = association->GetAttribute("name");
        XmlElement attributes = FindOrAddChild(association, "orm-attributes");
        SetText(FindOrAddAttributeElement(attributes, "name"), name);
        association->RemoveAttribute("name");
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1388(CXmlManipulator& document)
{
    XmlElement root = SelectFirst(document, "/maroka");
    if (!root)
        return;
    const XString mvc = root->GetAttribute("mvc");
    if (mvc == "Symfony2" || mvc == "Symfony3")
        root->SetAttribute("mvc", "Symfony");
}

// ---- 1499 to 1583 --------------------------------------------------------------------------

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1499(CXmlManipulator& document)
{
    XmlElement root = SelectFirst(document, "/maroka");
    if (!root || root->GetAttribute("orm") != "Laravel")
        return;
    RemoveAll(document, "//attribute[@name='model-path']");
    RemoveAll(document, "//attribute[@name='models-path']");
    // A lone backslash is what step 1195 writes for a module without a namespace; modules with a
    // namespace of their own keep it.
    for (const XmlElement& module : Select(document, "//module"))
        if (AttributeEquals(module, "namespace", "\\"))
        {
            module->SetAttribute("namespace", "\\App\\Models");
            module->SetAttribute("local-namespace", "App\\Models");
        }
    for (const XmlElement& entity : Select(document, "//entity"))
    {
        entity->RemoveAttribute("namespace");
        entity->RemoveAttribute("local-name");
        ReplaceByShortName(entity, "name");
    }
    // Relations refer to entities by name, so their ends have to be shortened in the same way as
    // the entity names above, or they would no longer match.
    for (const XmlElement& association : Select(document, "//association"))
    {
        ReplaceByShortName(association, "from");
        ReplaceByShortName(association, "to");
    }
    for (const XmlElement& relation : Select(document, "//many-to-many"))
        ReplaceByShortName(relation, "mn-entity");
    for (const XmlElement& side : Select(document, "//many-to-many-entity"))
        ReplaceByShortName(side, "name");
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1501(CXmlManipulator& document)
{
    XmlElement root = SelectFirst(document, "/maroka");
    if (!root || root->GetAttribute("orm") != "Laravel")
        return;
    // Old name, new name and, if not null, a new text. For fillable_all the text is replaced
    // whatever it was, because the new attribute takes a named mode; the other rows keep their
    // text.
    const struct
    {
        const char* xpath;
        const char* name;
        const char* text;
    } renames[] = {
        {"//attribute[@name='is_fillable']", "isFillable", nullptr},
        {"//attribute[@name='is_guarded']", "isGuarded", nullptr},
        {"//attribute[@name='fillable_all']", "fillableAll", "as-guarded-none"},
        {"//attribute[@name='cast_format']", "castFormat", nullptr},
        {"//attribute[@name='pivot_attribute']", "pivotAttribute", nullptr},
    };
    for (const auto& rename : renames)
        for (const XmlElement& attribute : Select(document, rename.xpath))
        {
            attribute->SetAttribute("name", rename.name);
            if (rename.text)
                SetText(attribute, rename.text);
        }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1533(CXmlManipulator& document)
{
    static const char* const settings[] = {"orm-attributes/attribute[@name='migrations-disabled']",
                                           "orm-attributes/attribute[@name='migrations-path']",
                                           "orm-attributes/attribute[@name='migrations-generate-fk-names']",
                                           "orm-attributes/attribute[@name='migrations-generate-ix-names']"};
    for (const XmlElement& module : Select(document, "//module"))
    {
        // The settings are collected first, so that a module without any of them does not cause an
        // orm-attributes element to be added to its parent. A module that has no parent element
        // keeps its settings.
        std::vector<XmlElement> found;
        for (const char* setting : settings)
            if (XmlElement element = SelectFirst(module, setting))
                found.push_back(element);
        if (found.empty())
            continue;
        XmlElement parent = ParentElement(module);
        if (!parent)
            continue;
        XmlElement attributes = FindOrAddChild(parent, "orm-attributes");
        for (const XmlElement& element : found)
            element->MoveToAnotherParent(attributes);
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1555(CXmlManipulator& document)
{
    for (const XmlElement& root : Select(document, "//maroka"))
    {
        if (root->GetAttribute("orm") != "Laravel")
            continue;
        XmlElement attributes = FindOrAddChild(root, "orm-attributes");
        SetText(FindOrAddAttributeElement(attributes, "export-namespace"), "Base\\Entity");
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1571(CXmlManipulator& document)
{
    XmlElement root = SelectFirst(document, "//maroka");
    if (!root || root->GetAttribute("orm") != "Laravel")
        return;
    // Both indexes are built once. The loop adds ORM attributes and record properties but changes
    // no entity name or uuid, so they stay valid throughout.
    CElementsByAttribute entities(document, "//entity", "name");
    CElementsByAttribute records(document, "//revision/element", "uuid");
    for (const XmlElement& relation : Select(document, "//many-to-many"))
    {
        const XString entityName = relation->GetAttribute("mn-entity");
        XmlElement entity = entities.First(entityName);
        // A relation whose entity is not found is passed over, in contrast to the references of
        // step 1195, which throw.
        if (!entity)
            continue;
        const XString uuid = entity->GetAttribute("uuid");
        const XString shortName = entityName.SubstringAfterLast("\\", true, true);
        // The word form is chosen from the name as it stands before conversion: PostTag has no
        // underscore and is taken as camel case, post_tag as underlined.
        const String::CStringSingularPluralHelper::EnmWordForm form =
            shortName.Find('_') != size_t(-1) ? String::CStringSingularPluralHelper::WordFormUnderline
                                              : String::CStringSingularPluralHelper::WordFormCamelCase;
        const XString table = String::CStringSingularPluralHelper::MakeEnglishPluralMultiword(
            String::CStringNameHelper::ConvertCamelCaseToUnderline(shortName, '_', true, false), form);
        XmlElement attributes = FindOrAddChild(entity, "orm-attributes");
        // An entity with a table keeps it, and its log records stay untouched too. This also
        // covers a second relation through the same entity, which finds the table just written.
        if (FindAttributeElement(attributes, "table"))
            continue;
        SetText(FindOrAddAttributeElement(attributes, "table"), table);
        // The table goes into the stored records of the entity as well, so that log and model
        // agree. A record that already names a table is left alone.
        for (const XmlElement& record : records.All(uuid))
        {
            if (record->GetFirstChildElemenByTagNameAndAttrValue(XString("property"), XString("name"),
                                                                 XString("table")))
                continue;
            XmlElement property = record->AddElement("property");
            property->SetAttribute("name", "table");
            property->SetAttribute("value", table.GetString());
        }
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1572(CXmlManipulator& document)
{
    XmlElement root = SelectFirst(document, "//maroka");
    if (!root || root->GetAttribute("orm") != "MongoDbOdm")
        return;
    for (const XmlElement& attribute : Select(document, "//attribute[@name='simple']"))
    {
        attribute->SetAttribute("name", "storeAs");
        SetText(attribute, "id ");
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1576(CXmlManipulator& document)
{
    // Done before the replay, so that records with an empty parent uuid are grouped with those
    // that have none.
    for (const XmlElement& element : Select(document, "//*[@parent-uuid='']"))
        element->RemoveAttribute("parent-uuid");

    // Records without a parent uuid share the list of the null key.
    typedef std::pair<bool, std::string> TParentKey;
    // Replays the log in document order, keeping for each parent the uuids of the fields that
    // exist at that point, in order. Adding f1, f2 and f3 gives f2 the sibling f1 and f3 the
    // sibling f2. Deleting f2 records f1 and takes f2 out, so a later update of f3 records f1. The
    // flag in the key keeps a missing parent apart from an empty text.
    std::map<TParentKey, std::vector<std::string>> siblings;
    for (const XmlElement& record : Select(document, "//element"))
    {
        if (!AttributeEquals(record, "type", "field"))
            continue;
        const XString action = record->GetAttribute("action");
        const XString uuidText = record->GetAttribute("uuid");
        const std::string uuid(uuidText.GetString(), uuidText.GetLength());
        const XString parent = record->GetAttribute("parent-uuid");
        const TParentKey key = parent.IsNull() ? TParentKey(false, std::string())
                                               : TParentKey(true, std::string(parent.GetString(), parent.GetLength()));
        std::vector<std::string>& list = siblings[key];
        if (action == "add")
        {
            // A new field goes to the end of its list, so its sibling is the last one so far; the
            // first field of a parent has none.
            if (!list.empty())
                record->SetAttribute("sibling-uuid", list.back().c_str());
            list.push_back(uuid);
        }
        else if (action == "update" || action == "delete")
        {
            // If the uuid is not in the list, the index ends at the list size, and nothing is
            // written or erased. At index 0 there is no predecessor to record.
            size_t index = 0;
            while (index < list.size() && list[index] != uuid)
                ++index;
            if (index < list.size() && index > 0)
                record->SetAttribute("sibling-uuid", list[index - 1].c_str());
            if (action == "delete" && index < list.size())
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1583(CXmlManipulator& document)
{
    // The reverse of step 1533: the root setting is copied to each module that lacks one of its
    // own, and then removed from the root.
    if (XmlElement disabled = SelectFirst(document, "//maroka/orm-attributes/attribute[@name='migrations-disabled']"))
    {
        const XString value = TextOf(disabled);
        for (const XmlElement& module : Select(document, "//maroka/module"))
        {
            XmlElement attributes = FindOrAddChild(module, "orm-attributes");
            if (!FindAttributeElement(attributes, "migrations-disabled"))
                SetText(FindOrAddAttributeElement(attributes, "migrations-disabled"), value);
        }
        disabled->RemoveElement();
    }
    if (XmlElement path = SelectFirst(document, "//maroka/orm-attributes/attribute[@name='migrations-path']"))
    {
        const XString value = TextOf(path);
        // The value database/migrations is not copied to the modules, yet the root element is
        // removed in either case.
        if (value != "database/migrations")
            for (const XmlElement& module : Select(document, "//maroka/module"))
            {
                XmlElement attributes = FindOrAddChild(module, "orm-attributes");
                // A module with a path of its own keeps it alone.
                if (FindAttributeElement(attributes, "migrations-path") ||
                    FindAttributeElement(attributes, "custom-migrations-path"))
                    continue;
                // Written under the custom name at first, so that the rename below treats it like
                // the ones already in the file. Since the check above looks for both names, a
                // module does not get a second path from here.
                XmlElement custom = attributes->AddElement("attribute");
                custom->SetAttribute("name", "custom-migrations-path");
                SetText(custom, value);
            }
        path->RemoveElement();
    }
    for (const XmlElement& attribute :
         Select(document, "//module/orm-attributes/attribute[@name='custom-migrations-path']"))
        attribute->SetAttribute("name", "migrations-path");
    for (const XmlElement& attribute :
         Select(document, "//module/orm-attributes/attribute[@name='custom-models-path']"))
        attribute->SetAttribute("name", "models-path");
    // Called for its effect: a Laravel root has an orm-attributes element afterwards, even an
    // empty one.
    if (XmlElement laravel = SelectFirst(document, "//maroka[@orm='Laravel']"))
        FindOrAddChild(laravel, "orm-attributes");
}
} // namespace XmlSerialization
