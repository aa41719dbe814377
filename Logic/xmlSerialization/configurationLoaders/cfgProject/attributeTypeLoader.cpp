/*
 * Turns configuration elements into stored attribute types in two passes. The first walks the
 * elements, creates or finds a type for each, applies an inherit base and then the element's own
 * settings. The second walks the finished types and links those that refer to others by path,
 * which works only once the targets exist. Both passes share the entity manager and the project
 * configuration, while the set of elements being applied stops inheritance that loops. Types are
 * persisted but not flushed here, so writing them out is left to the caller.
 */
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/attributeTypeLoader.h"

#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <vector>

namespace XmlSerialization
{
using Velkor::XmlElement;

namespace
{
// A null list becomes an empty vector, so callers can loop without a check of their own.
std::vector<XmlElement> Elements(const Velkor::XmlElementList& list)
{
    std::vector<XmlElement> result;
    if (list)
        result.assign(list->begin(), list->end());
    return result;
}

// The expression is evaluated from the given node, so a relative inherit path such as "../other"
// starts at the element that carries it. The namespace list is empty.
std::vector<XmlElement> Select(const XmlElement& node, const XString& expression)
{
    return Elements(node->GetXPathAsElements(expression.GetString(), Velkor::XmlNamespaceList2()));
}

// Leaves an element's entry in the set of elements being applied, also when it raises.
class CApplyingGuard
{
public:
    // The element must not be in the set already. The set keeps one entry per address, so a second
    // guard for the same element would remove the outer guard's entry when it ends.
    CApplyingGuard(std::set<const void*>& applying, const void* element) : m_applying(applying), m_element(element)
    {
        m_applying.insert(m_element);
    }
    ~CApplyingGuard() { m_applying.erase(m_element); }
    // A copy would erase the entry when it is destroyed, while the element is still being applied.
    CApplyingGuard(const CApplyingGuard&) = delete;
    CApplyingGuard& operator=(const CApplyingGuard&) = delete;

private:
    std::set<const void*>& m_applying;
    // Used only as an identity and never dereferenced.
    const void* m_element;
};
} // namespace

// The entity manager is kept by reference and has to outlive the loader.
CZurnAttributeTypeLoader::CZurnAttributeTypeLoader(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   OrmModel::XProjectCfg configuration)
    : m_entityManager(entityManager), m_configuration(configuration)
{
}

OrmModel::XAttributeTypeArray CZurnAttributeTypeLoader::LoadAttributeTypes(XmlElement const& root, XString query)
{
    OrmModel::XAttributeTypeArray loaded;
    const XString expression(XString::FromFormat("%ts/%ts/*", query, XString("attribute-types")));
    for (const XmlElement& element : Select(root, expression))
        loaded->Add(LoadAttributeTypesRecursively(element, OrmModel::XAttributeType()).GetPtr());
    // A separate loop, because a type may refer to one that stands later in the document.
    // Resolving inside the loop above would fail to find it.
    for (size_t i = 0; i < loaded->size(); ++i)
    {
        OrmModel::XAttributeType type;
        type.Attach(loaded->GetAt(i));
        PostLoadProcessing(type);
    }
    return loaded;
}

// References are resolved as soon as this one subtree is loaded, so a type it refers to must be in
// the subtree or have been loaded before.
OrmModel::XAttributeType CZurnAttributeTypeLoader::LoadAttributeTypes(XmlElement const& element)
{
    OrmModel::XAttributeType type = LoadAttributeTypesRecursively(element, OrmModel::XAttributeType());
    PostLoadProcessing(type);
    return type;
}

// An empty parent makes a top-level type. Types are looked up by configuration, parent and name,
// so meeting the same name again under one parent updates the existing type.
OrmModel::XAttributeType CZurnAttributeTypeLoader::LoadAttributeTypesRecursively(XmlElement const& element,
                                                                                 OrmModel::XAttributeType parent)
{
    const XString name = element->GetAttribute("name");
    const XString inherit = element->GetAttribute("inherit");
    try
    {
        // For <a><b inherit='..'/></a>, applying b takes a as its base and then walks a's
        // children, which leads to b again. b is still in the set, so this raises instead of
        // recursing without end.
        if (m_applying.count(element->GetNode()))
            VK_THROW_EXCEPTION_MSG("Attribute element <%ts name='%ts'> is reached again through an inherit base",
                                   element->GetName(), name);
        CApplyingGuard guard(m_applying, element->GetNode());
        OrmModel::CAttributeTypeRepository& repository =
            OrmModel::RepositoryList(m_entityManager).GetAttributeTypeRepository();
        OrmModel::XAttributeType attributeType =
            repository.GetOrCreateWithoutRefEvaluating(m_configuration, parent, name);
        // The base goes first so that the element's own settings overwrite it and its own children
        // refine inherited children of the same name.
        if (!inherit.IsNull())
            LoadInheritedBase(element, attributeType, inherit);
        LoadAttributeTypeProperties(element, attributeType);
        for (const XmlElement& child : Elements(element->GetChildElements()))
            LoadAttributeTypesRecursively(child, attributeType);
        return attributeType;
    }
    catch (Velkor::CException& e)
    {
        // Each level adds its element while the same exception travels up, so the trace lists the
        // path from the failing element to the outermost one.
        e.AppendTraceData(XString("<%ts name='%ts'>"), element->GetName(), name);
        throw;
    }
}

void CZurnAttributeTypeLoader::LoadInheritedBase(XmlElement const& element, OrmModel::XAttributeType attributeType,
                                                 XString inherit)
{
    const std::vector<XmlElement> selected = Select(element, inherit);
    if (selected.empty())
        VK_THROW_EXCEPTION_MSG("Can't find inherit base [%ts] for attribute [%ts]", inherit, attributeType->GetName());
    // If the expression matches several elements, only the first is used. Its settings and
    // children are applied to the inheriting type, but its own inherit attribute isn't followed;
    // those of its children are.
    const XmlElement& base = selected.front();
    LoadAttributeTypeProperties(base, attributeType);
    for (const XmlElement& child : Elements(base->GetChildElements()))
        LoadAttributeTypesRecursively(child, attributeType);
}

void CZurnAttributeTypeLoader::LoadAttributeTypeProperties(XmlElement const& element,
                                                           OrmModel::XAttributeType attributeType)
{
    OrmModel::XAttributeType parent = attributeType->GetParentAttributeType(false);
    XString attributeClass = element->GetName();
    XString type = element->GetAttribute("type");
    const XString section = element->GetAttribute("section");
    XString helpText = element->GetAttribute("help-text");
    XString helpUrl = element->GetAttribute("help-url");
    const XString enumValues = element->GetAttribute("enum-values");
    const XString mergeParam = element->GetAttribute("merge-param");
    const XString exportTag = element->GetAttribute("export-tag");
    // Only a null value falls back to the parent's. An empty one blocks the fallback and, through
    // the checks below, also leaves the stored text as it was.
    if (helpUrl.IsNull() && !parent.IsEmpty())
        helpUrl = parent->GetHelpUrl();
    if (helpText.IsNull() && !parent.IsEmpty())
        helpText = parent->GetHelpText();
    ConsolidateDataType(attributeClass, type, element);
    // Runs before the setters, so a rejected element leaves the type's settings untouched. It
    // follows the consolidation so that the final type name is the one checked.
    ValidateAttributeSettings(attributeType, attributeClass, type);

    // An empty value is skipped here, which keeps what an inherit base has set. The class is
    // different: it is overwritten every time with the element's name.
    if (!section.IsNullOrEmpty())
        attributeType->SetSection(section);
    attributeType->SetClass(attributeClass);
    if (!type.IsNullOrEmpty())
        attributeType->SetType(type);
    if (!helpText.IsNullOrEmpty())
        attributeType->SetHelpText(helpText);
    if (!helpUrl.IsNullOrEmpty())
        attributeType->SetHelpUrl(helpUrl);
    if (!enumValues.IsNullOrEmpty())
        attributeType->SetEnumValues(enumValues);
    // These two test for null only, so an empty attribute is stored and can clear a value taken
    // from an inherit base.
    if (!mergeParam.IsNull())
        attributeType->SetMergeParam(mergeParam);
    if (!exportTag.IsNull())
        attributeType->SetExportTag(exportTag);
    m_entityManager.Persist(attributeType.GetPtr());
}

// "decimal" is stored as "integer"; other types pass through unchanged.
void CZurnAttributeTypeLoader::ConsolidateDataType(XString&, XString& type, XmlElement const&)
{
    if (!type.IsNull() && type == "decimal")
        type = XString("integer");
}

// Checks whether the parent may have children at all and reports a violation by throwing. The
// parent's class and type must be set by then, which is why properties are applied before children
// are loaded.
bool CZurnAttributeTypeLoader::ValidateAttributeSettings(OrmModel::XAttributeType attributeType, XString attributeClass,
                                                         XString type)
{
    Logic::COrmAttributeDataType checked(attributeClass, type);
    OrmModel::XAttributeType parent = attributeType->GetParentAttributeType(false);
    if (parent.IsEmpty())
        return true;
    const Logic::COrmAttributeDataType parentType = parent->GetAttributeTypeTranslated();
    if (parentType.IsScalarClass())
        VK_THROW_EXCEPTION_MSG(
            "Error loading ORM attribute config. <attribute> can't have any child. <attr name='%ts' type='%ts'/>",
            parent->GetName(), parent->GetType());
    // A container that points to another type can't declare children of its own as well.
    if (parentType.IsContainerClass() && parentType.IsReferenceToAnotherElement())
        VK_THROW_EXCEPTION(Velkor::CException()
                           << Velkor::exception_formatted_message(XString("Invalid ORM attribute types configuraiton"))
                           << Velkor::exception_formatted_trace_data(
                                  "Error loading ORM attribute config.\nERROR: <%ts name='%ts' type='%ts'> can't have "
                                  "any child because reffer to another using type,but have <%ts> as child",
                                  parent->GetClass(), parent->GetName(), parent->GetType(), attributeType->GetName()));
    return true;
}

void CZurnAttributeTypeLoader::PostLoadProcessing(OrmModel::XAttributeType attributeType)
{
    // Top-level types end up in the section "root", whatever their section attribute said.
    if (attributeType->GetParentAttributeType(false).IsEmpty())
    {
        attributeType->SetSection(XString("root"));
        m_entityManager.Persist(attributeType.GetPtr());
    }
    // Comes before the children are fetched because it can add a "value" child.
    TestAndFillReferredAttribute(attributeType);
    OrmModel::XAttributeTypeArray children = attributeType->GetChildAttributeTypes(false);
    for (size_t i = 0; i < children->size(); ++i)
    {
        OrmModel::XAttributeType child;
        child.Attach(children->GetAt(i));
        PostLoadProcessing(child);
    }
}

void CZurnAttributeTypeLoader::TestAndFillReferredAttribute(OrmModel::XAttributeType attributeType)
{
    const Logic::COrmAttributeDataType dataType = attributeType->GetAttributeTypeTranslated();
    if (!dataType.IsContainerClass() && !dataType.IsStructClass())
        return;
    OrmModel::CAttributeTypeRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetAttributeTypeRepository();
    if (dataType.IsReferenceToAnotherElement())
    {
        // For a reference, the type text itself is the path of the target.
        const XString path = attributeType->GetType();
        OrmModel::XAttributeType referred = repository.GetByPathWithoutRefEvaluating(m_configuration, path);
        if (referred.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Referred attribute [%ts] wasn't found from attribute [%ts]", path,
                                   attributeType->GetAttributeFullPath());
        attributeType->SetReferredAttributeType(referred);
        attributeType->SetReferredAttributeTypeClass(referred->GetClass());
        m_entityManager.Persist(attributeType.GetPtr());
    }
    else if (dataType.IsScalarType())
    {
        // A container or struct with a scalar type gets a child named "value" that carries this
        // type. One declared as "decimal" was already changed to "integer", so its child takes
        // "integer" too. Running this again finds the same child and adds no second one.
        OrmModel::XAttributeType value = repository.GetOrCreateWithoutRefEvaluating(attributeType, XString("value"));
        value->SetType(attributeType->GetType());
        value->SetClass(XString("attribute"));
        m_entityManager.Persist(value.GetPtr());
    }
}
} // namespace XmlSerialization
