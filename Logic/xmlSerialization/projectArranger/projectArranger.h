/*
 * Declares the arranger, whose ArrangeModulesAndRegions runs the other passes in their required
 * order. Those passes share the records in the logic object they are handed, while the arranger
 * itself holds only the organisation setting.
 */
#pragma once

// Turns the uncategorized-module elements of a preloaded project document into modules and
// regions by folder and namespace, and writes the namespaces of modules, regions and objects
// as the organisation setting says.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace XmlSerialization
{
class CProjectArrangerLogic;
struct stInfoModule;
struct stInfoNamespace;
struct stInfoObject;

// The names list the levels that carry a local part of the namespace; a level left out hands its
// part to the next one below.
enum TenmProjectArrangerSettings
{
    enmNsForModuleRegionEntity = 0, // "NS_FOR_MODULE_REGION_ENTITY"
    enmNsForModuleEntity = 1,       // "NS_FOR_MODULE_ENTITY"
    enmNsForRegionEntity = 2,       // "NS_FOR_REGION_ENTITY"
    enmNsForEntity = 3,             // "NS_FOR_ENTITY"
};

class CProjectArranger
{
public:
    explicit CProjectArranger(TenmProjectArrangerSettings settings);
    ~CProjectArranger() {}

    // Both the region pass and the namespace passes read the setting, so it must not change
    // between them within one run.
    void ChangeArrangerOrganizationType(TenmProjectArrangerSettings settings) { m_organizationType = settings; }
    TenmProjectArrangerSettings GetArrangerOrganizationType() const { return m_organizationType; }

    void ArrangeModulesAndRegions(Velkor::CXmlManipulator& document);

    void FillArrangerLogicModules(CProjectArrangerLogic& logic, Velkor::CXmlManipulator& document);
    void FillArrangerLogicObjects(CProjectArrangerLogic& logic, Velkor::XmlElement& module);
    void MergeModulesAndObjects(CProjectArrangerLogic& logic);
    void ProceedSubModulesAsRegions(CProjectArrangerLogic& logic);
    void ProceedSubModulesAsRegions(stInfoModule& module, Velkor::CFilePath path);
    void CreateRegionsForNamespaces(CProjectArrangerLogic& logic, Velkor::CXmlManipulator& document);
    void RecalculateLocalNamesAndNamespaces(CProjectArrangerLogic& logic);
    void RecalculateLocalNamesAndNamespaces_Module(stInfoModule& module);
    // full is the namespace from the root down to the level above, pending the local part that no
    // level above has written.
    void RecalculateLocalNamesAndNamespaces_Namespace(stInfoNamespace& ns, XString full, XString pending);
    void RecalculateLocalNamesAndNamespaces_Object(stInfoObject& object, XString full, XString pending);
    void RenameUncategorizedModules(CProjectArrangerLogic& logic);

    // keepRoot is for absolute namespaces, where a lone backslash is a value of its own.
    static XString RemoveTrailingSlashFromNamespace(XString ns, bool keepRoot);
    static XString ConcatNamespaces(XString first, XString second);

private:
    TenmProjectArrangerSettings m_organizationType;
};
} // namespace XmlSerialization
