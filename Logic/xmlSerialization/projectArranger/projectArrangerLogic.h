/*
 * Holds the module records in two maps, one of the top level and one of every module begun, and
 * hands out references into them. The expected order is BeginModule, additions and EndModule for
 * each module, then MergeSubModules, then CalculateCommonNamespaces.
 */
#pragma once

// Bookkeeping behind the project arranger: modules keyed by folder with their namespaces and
// objects, nesting of modules by folder, and the common and local namespaces.

#include "Logic/xmlSerialization/projectArranger/projectArrangerLogicStructures.h"

#include "vkCore/vkString/Helpers/StringPathHelper.h"

#include <functional>

namespace XmlSerialization
{
class CProjectArrangerLogic
{
public:
    // Returns a new object that the record then owns and deletes.
    typedef std::function<IInfoCustomData*(stInfoObjectBase&)> TCustomDataFactory;

    explicit CProjectArrangerLogic(bool keepRootCommonNamespace);

    // Records made before the factory is set get no custom data later, so set it before the first
    // BeginModule.
    void SetCustomDataFactory(TCustomDataFactory factory) { m_customDataFactory = std::move(factory); }

    stInfoModule& BeginModule(Velkor::CFilePath path);
    void EndModule();
    stInfoNamespace& AddNamespace(XString ns);
    stInfoObject& AddObject(XString fullName);

    void MergeSubModules();
    void CalculateCommonNamespaces();
    void CalculateCommonNamespacesForModule(stInfoModule& module);
    void TrimNamespacesForModule(stInfoModule& module);

    stInfoModule& GetModule(Velkor::CFilePath path) const;
    stInfoNamespace& GetNamespace(Velkor::CFilePath path, XString ns) const;
    stInfoObject& GetObject(XString fullName) const;
    size_t GetModulesCount() const { return m_topModules.size(); }
    size_t GetNamespacesCount() const;
    size_t GetObjectsCount() const;

    const std::map<Velkor::CFilePath, XInfoModule>& GetTopModules() const { return m_topModules; }
    const std::map<Velkor::CFilePath, XInfoModule>& GetAllModules() const { return m_allModules; }

private:
    void GiveCustomData(stInfoObjectBase& record);

    std::map<Velkor::CFilePath, XInfoModule> m_topModules;
    // Never shrinks, so it keeps nested modules findable by path.
    std::map<Velkor::CFilePath, XInfoModule> m_allModules;
    // Points into the object maps of the module records, which m_allModules keeps alive.
    std::map<XString, stInfoObject*> m_objectsByFullName;
    // Null while no module is open.
    XInfoModule m_currentModule;
    TCustomDataFactory m_customDataFactory;
    Velkor::CStringPathHelper m_namespaceHelper;
    bool m_keepRootCommonNamespace;
};
} // namespace XmlSerialization
