/*
 * Arranges the module elements of a document in passes over a shared set of records. The first
 * pass records modules and objects and attaches their XML elements as custom data; the later
 * passes walk the records and move, rename or annotate those elements. Their order matters:
 * elements are merged before a pass demands exactly one per record, and regions exist before
 * namespaces are written to them. The organisation setting decides which level gets regions and
 * which level carries the local part of a namespace.
 */
#include "Logic/xmlSerialization/projectArranger/projectArranger.h"

#include "Logic/xmlSerialization/projectArranger/projectArrangerLogic.h"
#include "Logic/xmlSerialization/projectArranger/projectArrangerLogicXml.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "vkCore/vkString/Helpers/StringHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

using Velkor::CFilePath;
using Velkor::XmlElement;

namespace XmlSerialization
{
namespace Doc = ProjectDocument;

namespace
{
// Relies on the factory set in ArrangeModulesAndRegions, which gives records this type of custom
// data.
CArrangerCustomData& ElementsOf(const stInfoObjectBase& record)
{
    return record.GetCustomDataAs<CArrangerCustomData>();
}

// The one element of a record; raises the integrity error with the count otherwise.
XmlElement OnlyElement(const stInfoObjectBase& record, const char* message)
{
    // The message needs one %d place, which receives the number of elements found.
    CArrangerCustomData& data = ElementsOf(record);
    if (data.m_elements.size() != 1)
        VK_THROW_EXCEPTION_MSG(message, static_cast<int>(data.m_elements.size()));
    return data.m_elements.front();
}

const char* const g_moduleIntegrity = "Integrity error, module has invalid number of XML elements [%d]";
const char* const g_namespaceIntegrity = "Integrity error, namespace has invalid number of XML elements [%d]";

XString MergeNamespaces(const XString& first, const XString& second)
{
    return Velkor::CStringPathHelper('\\').MergeTwoPaths(first, second, false);
}

// Null leaves the attribute as it is, whereas an empty text is written as an empty attribute.
void SetNamespaceAttribute(XmlElement& element, const char* name, const XString& value)
{
    if (!value.IsNull())
        element->SetAttribute(name, value.GetString());
}
} // namespace

CProjectArranger::CProjectArranger(TenmProjectArrangerSettings settings) : m_organizationType(settings) {}

void CProjectArranger::ArrangeModulesAndRegions(Velkor::CXmlManipulator& document)
{
    CProjectArrangerLogic logic(false);
    // Set before any record is made, since the filling step already pushes elements into the
    // custom data.
    logic.SetCustomDataFactory([](stInfoObjectBase&) -> IInfoCustomData* { return new CArrangerCustomData(); });
    FillArrangerLogicModules(logic, document);
    MergeModulesAndObjects(logic);
    ProceedSubModulesAsRegions(logic);
    CreateRegionsForNamespaces(logic, document);
    RecalculateLocalNamesAndNamespaces(logic);
    RenameUncategorizedModules(logic);
}

void CProjectArranger::FillArrangerLogicModules(CProjectArrangerLogic& logic, Velkor::CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (!root)
        return;
    Velkor::XmlElementList modules = root->GetXPathAsElements(Doc::Element::kUncategorizedModule, {});
    if (modules)
        for (XmlElement module : *modules)
        {
            const CFilePath path(module->GetAttribute(Doc::Attribute::kExportPath, nullptr));
            // The export path is what identifies the module's record, so a module without one
            // cannot be placed.
            if (path.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Missing attribute `%s` in uncategorized-module", Doc::Attribute::kExportPath);
            stInfoModule& record = logic.BeginModule(path);
            // Appended and not assigned, because a record may hold several elements until
            // MergeModulesAndObjects has run.
            ElementsOf(record).m_elements.push_back(module);
            FillArrangerLogicObjects(logic, module);
            logic.EndModule();
        }
    // Both calls stand after the loop, when the modules and their objects have all been recorded.
    logic.MergeSubModules();
    logic.CalculateCommonNamespaces();
}

void CProjectArranger::FillArrangerLogicObjects(CProjectArrangerLogic& logic, XmlElement& module)
{
    // The expression searches at any depth below the module, so objects nested in other elements
    // are found too.
    const XString expression = XString(
        String::CSmartStringFormat::FromFormat(".//*[name()='%s' or name()='%s' or name()='%s']", Doc::Element::kEntity,
                                               Doc::Element::kUniversalObject, Doc::Element::kCollection));
    Velkor::XmlElementList objects = module->GetXPathAsElements(expression.GetString(), {});
    if (!objects)
        return;
    for (const XmlElement& object : *objects)
    {
        stInfoObject& record = logic.AddObject(object->GetAttribute(Doc::Attribute::kName, nullptr));
        ElementsOf(record).m_elements.push_back(object);
    }
}

void CProjectArranger::MergeModulesAndObjects(CProjectArrangerLogic& logic)
{
    for (const auto& entry : logic.GetAllModules())
    {
        stInfoModule& module = *entry.second;
        ElementsOf(module).MergeElements();
        for (auto& ns : module.m_namespaces)
        {
            ElementsOf(ns.second).MergeElements();
            for (auto& object : ns.second.m_objects)
                ElementsOf(object.second).MergeElements();
        }
    }
}

void CProjectArranger::ProceedSubModulesAsRegions(CProjectArrangerLogic& logic)
{
    // Only top modules start the walk; the recursion reaches the nested ones.
    for (const auto& entry : logic.GetTopModules())
        ProceedSubModulesAsRegions(*entry.second, entry.second->m_path);
}

void CProjectArranger::ProceedSubModulesAsRegions(stInfoModule& module, CFilePath path)
{
    XmlElement element = ElementsOf(module).GetThisElement();
    for (auto& entry : module.m_subModules)
    {
        stInfoModule& sub = *entry.second;
        XmlElement subElement = ElementsOf(sub).GetThisElement();
        subElement->MoveToAnotherParent(element);
        subElement->RenameAttribute(Doc::Attribute::kName, Doc::Attribute::kCaption);
        subElement->RenameElement(Doc::Element::kRegion);
        // Computed from the paths in the records and not from the attributes, because the parent's
        // own attribute may already have been made relative.
        const CFilePath relative = path.GetRelativePathDirectoryToDirectory(sub.m_path);
        subElement->SetAttribute(Doc::Attribute::kExportPath, relative.GetAsPCXSTR());
        // Passes the sub-module's own path, so the next level becomes relative to it and not to
        // the top module.
        ProceedSubModulesAsRegions(sub, sub.m_path);
    }
}

void CProjectArranger::CreateRegionsForNamespaces(CProjectArrangerLogic& logic, Velkor::CXmlManipulator&)
{
    // The other two settings write the namespace on the entities and need no regions for it.
    if (m_organizationType != enmNsForModuleRegionEntity && m_organizationType != enmNsForRegionEntity)
        return;
    for (const auto& entry : logic.GetAllModules())
    {
        stInfoModule& module = *entry.second;
        // A module with a single namespace gets no extra region under this setting.
        // enmNsForRegionEntity skips this test and creates one even for a single namespace.
        if (m_organizationType == enmNsForModuleRegionEntity && module.m_namespaces.size() < 2)
            continue;
        XmlElement element = OnlyElement(module, g_moduleIntegrity);
        for (auto& nsEntry : module.m_namespaces)
        {
            stInfoNamespace& ns = nsEntry.second;
            CArrangerCustomData& nsData = ElementsOf(ns);
            XmlElement region;
            if (nsData.m_elements.empty())
            {
                region = element->AddElement(Doc::Element::kRegion);
                SetNamespaceAttribute(region, Doc::Attribute::kNamespace, ns.m_name);
                // Attaching the region to the record lets
                // RecalculateLocalNamesAndNamespaces_Namespace find it later and write its
                // namespaces.
                nsData.m_elements.push_back(region);
            }
            else
                region = nsData.m_elements.front();
            for (auto& object : ns.m_objects)
                OnlyElement(object.second, g_moduleIntegrity)->MoveToAnotherParent(region);
        }
    }
}

void CProjectArranger::RecalculateLocalNamesAndNamespaces(CProjectArrangerLogic& logic)
{
    for (const auto& entry : logic.GetAllModules())
        RecalculateLocalNamesAndNamespaces_Module(*entry.second);
}

// A level that does not write its local namespace passes it down as pending. Take module local
// part Shop, namespace local part Model and a region for the namespace. enmNsForModuleRegionEntity
// writes Shop on the module and Model on the region; enmNsForRegionEntity leaves the module empty
// and writes Shop\Model on the region. Without regions, enmNsForModuleEntity writes Shop on the
// module and Model on the object, and enmNsForEntity writes Shop\Model on the object.
void CProjectArranger::RecalculateLocalNamesAndNamespaces_Module(stInfoModule& module)
{
    const XString full = module.m_commonNamespace;
    XString pending("");
    XString local = module.m_localNamespace;
    if (m_organizationType == enmNsForRegionEntity || m_organizationType == enmNsForEntity)
    {
        pending = local;
        local = XString("");
    }
    XmlElement element = OnlyElement(module, g_moduleIntegrity);
    SetNamespaceAttribute(element, Doc::Attribute::kNamespace, RemoveTrailingSlashFromNamespace(full, true));
    SetNamespaceAttribute(element, Doc::Attribute::kLocalNamespace, RemoveTrailingSlashFromNamespace(local, false));
    for (auto& ns : module.m_namespaces)
        RecalculateLocalNamesAndNamespaces_Namespace(ns.second, full, pending);
}

void CProjectArranger::RecalculateLocalNamesAndNamespaces_Namespace(stInfoNamespace& ns, XString full, XString pending)
{
    full = MergeNamespaces(full, ns.m_localNamespace);
    XString local = MergeNamespaces(pending, ns.m_localNamespace);
    // Cleared because the region level takes the local part, so objects get an empty local
    // namespace unless the setting below hands it on.
    pending = XString("");
    if (m_organizationType == enmNsForModuleEntity || m_organizationType == enmNsForEntity)
    {
        pending = local;
        local = XString("");
    }
    CArrangerCustomData& data = ElementsOf(ns);
    // Namespaces without a region have no element to annotate, but their values still go down to
    // the objects.
    if (!data.m_elements.empty())
    {
        XmlElement region = OnlyElement(ns, g_namespaceIntegrity);
        SetNamespaceAttribute(region, Doc::Attribute::kNamespace, RemoveTrailingSlashFromNamespace(full, true));
        // Null is turned into empty text, as SetNamespaceAttribute would otherwise skip the
        // attribute.
        SetNamespaceAttribute(region, Doc::Attribute::kLocalNamespace,
                              RemoveTrailingSlashFromNamespace(local.IsNull() ? XString("") : local, false));
    }
    for (auto& object : ns.m_objects)
        RecalculateLocalNamesAndNamespaces_Object(object.second, full, pending);
}

void CProjectArranger::RecalculateLocalNamesAndNamespaces_Object(stInfoObject& object, XString full, XString pending)
{
    XmlElement element = OnlyElement(object, g_namespaceIntegrity);
    SetNamespaceAttribute(element, Doc::Attribute::kNamespace, RemoveTrailingSlashFromNamespace(full, true));
    SetNamespaceAttribute(element, Doc::Attribute::kLocalNamespace, RemoveTrailingSlashFromNamespace(pending, false));
    SetNamespaceAttribute(element, Doc::Attribute::kLocalName, object.m_name);
    // The name attribute now holds the full name, while the local-name attribute written above
    // keeps the record's short one.
    SetNamespaceAttribute(element, Doc::Attribute::kName, ConcatNamespaces(full, object.m_name));
}

void CProjectArranger::RenameUncategorizedModules(CProjectArrangerLogic& logic)
{
    // Sub-modules have already been renamed to regions, so only the top modules are left to become
    // modules.
    for (const auto& entry : logic.GetTopModules())
    {
        CArrangerCustomData& data = ElementsOf(*entry.second);
        if (data.m_elements.size() != 1)
            VK_THROW_EXCEPTION_MSG("Integrity error, module doesn't have XML element or have too many elemens");
        data.m_elements.front()->RenameElement(Doc::Element::kModule);
    }
}

XString CProjectArranger::RemoveTrailingSlashFromNamespace(XString ns, bool keepRoot)
{
    if (ns.IsNull() || !ns.EndsWith('\\'))
        return ns;
    if (keepRoot && ns == "\\")
        return ns;
    return XString(ns.Left(ns.GetLength() - 1));
}

XString CProjectArranger::ConcatNamespaces(XString first, XString second)
{
    return String::CStringHelper::ConcatWithSeparator(XString("\\"), first, second);
}
} // namespace XmlSerialization
