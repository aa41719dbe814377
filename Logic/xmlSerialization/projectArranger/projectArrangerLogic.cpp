/*
 * Collects modules with their namespaces and objects, then nests the modules by folder and works
 * out a common namespace for each. One module is open at a time: what is added goes into the
 * module that BeginModule opened, until EndModule closes it. MergeSubModules has to run before
 * CalculateCommonNamespaces, because a parent's common namespace is also built from those of its
 * submodules. Adding a known path or name again leads back to the existing record.
 */
#include "Logic/xmlSerialization/projectArranger/projectArrangerLogic.h"

using Velkor::CFilePath;

namespace XmlSerialization
{
namespace
{
// The common leading segments of two namespaces, cut after the last shared segment ("\A\B" and
// "\A\C" give "\A"; the root "\" stays itself).
XString CommonNamespacePart(const Velkor::CStringPathHelper& helper, const XString& first, const XString& second)
{
    XString common = helper.GetCommonPart(first, second);
    // A shared part such as "\A\" becomes "\A"; the length test keeps the root "\" from being cut
    // to an empty text.
    if (common.GetLength() > 1 && common.EndsWith('\\'))
        common = XString(common.Left(common.GetLength() - 1));
    return common;
}
} // namespace

CProjectArrangerLogic::CProjectArrangerLogic(bool keepRootCommonNamespace)
    : m_namespaceHelper('\\'), m_keepRootCommonNamespace(keepRootCommonNamespace)
{
}

// The record takes ownership of what the factory returns. Callers fill in the path or name first,
// so the factory can read it from the record.
void CProjectArrangerLogic::GiveCustomData(stInfoObjectBase& record)
{
    if (m_customDataFactory)
        record.m_customData.reset(m_customDataFactory(record));
}

stInfoModule& CProjectArrangerLogic::BeginModule(CFilePath path)
{
    if (m_currentModule)
        VK_THROW_EXCEPTION_MSG("Module already opened, close first");
    if (path.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't add module with NULL path");
    // Looked up among all modules, not just the top ones, so a path that MergeSubModules has
    // nested still reopens its own record.
    auto found = m_allModules.find(path);
    if (found != m_allModules.end())
    {
        m_currentModule = found->second;
        return *m_currentModule;
    }
    XInfoModule module(new stInfoModule());
    module->m_path = path;
    GiveCustomData(*module);
    // Both maps share one record; nesting later drops it from the top map only.
    m_topModules[path] = module;
    m_allModules[path] = module;
    m_currentModule = module;
    return *module;
}

void CProjectArrangerLogic::EndModule()
{
    if (!m_currentModule)
        VK_THROW_EXCEPTION_MSG("Module already closed");
    m_currentModule.reset();
}

stInfoNamespace& CProjectArrangerLogic::AddNamespace(XString ns)
{
    if (!m_currentModule)
        VK_THROW_EXCEPTION_MSG("Module closed, can't add new namespace");
    // Non-empty keys start with a backslash, so "A\B" and "\A\B" reach the same record. An empty
    // name stays as it is.
    if (!ns.IsNullOrEmpty() && !ns.StartsWith("\\"))
        ns = XString("\\") + ns;
    auto found = m_currentModule->m_namespaces.find(ns);
    if (found != m_currentModule->m_namespaces.end())
        return found->second;
    stInfoNamespace& record = m_currentModule->m_namespaces[ns];
    record.m_name = ns;
    GiveCustomData(record);
    return record;
}

stInfoObject& CProjectArrangerLogic::AddObject(XString fullName)
{
    if (!m_currentModule)
        VK_THROW_EXCEPTION_MSG("Module closed, can't add new object");
    XString namespacePart(fullName.SubstringBeforeLast("\\", true, false));
    const XString localName(fullName.SubstringAfterLast("\\", true, true));
    // With no namespace part left, the object goes under the root "\" and not under an empty name.
    if (namespacePart.IsNullOrEmpty())
        namespacePart = XString("\\");
    stInfoNamespace& ns = AddNamespace(namespacePart);
    auto found = ns.m_objects.find(localName);
    if (found != ns.m_objects.end())
        return found->second;
    stInfoObject& record = ns.m_objects[localName];
    record.m_name = localName;
    record.m_namespace = namespacePart;
    GiveCustomData(record);
    // The pointer stays valid because std::map does not move its elements on insertion. The key is
    // the name as passed in, so GetObject needs that same spelling; if another module adds the
    // same name, the later record takes over the entry.
    m_objectsByFullName[fullName] = &record;
    return record;
}

// Walks up from each module's folder and hangs the module under the nearest ancestor that is a
// module too. With "/p", "/p/a" and "/p/a/b/c", the last goes under "/p/a", that one under "/p",
// and only "/p" stays on top.
void CProjectArrangerLogic::MergeSubModules()
{
    std::vector<CFilePath> nested;
    for (auto& entry : m_topModules)
    {
        for (CFilePath folder = entry.second->m_path.GetPath(); !folder.IsEmpty(); folder = folder.GetPath())
        {
            auto parent = m_topModules.find(folder);
            if (parent != m_topModules.end())
            {
                parent->second->m_subModules[entry.first] = entry.second;
                nested.push_back(entry.first);
                break;
            }
            // A root that is its own parent would otherwise keep the loop running for ever.
            if (folder.GetPath() == folder)
                break;
        }
    }
    // Erased only after the walk: doing it inside would invalidate the loop's iterator and could
    // hide a nested module from its own submodules.
    for (const CFilePath& path : nested)
        m_topModules.erase(path);
}

void CProjectArrangerLogic::CalculateCommonNamespaces()
{
    for (auto& entry : m_topModules)
    {
        CalculateCommonNamespacesForModule(*entry.second);
        // Trimming reads the common namespaces of the whole tree, so the recursive calculation
        // must be complete by now.
        TrimNamespacesForModule(*entry.second);
    }
}

void CProjectArrangerLogic::CalculateCommonNamespacesForModule(stInfoModule& module)
{
    XString subModulePart = String::NullString();
    for (auto& entry : module.m_subModules)
    {
        // Submodules go first, since their common namespaces are the input for this one. A null
        // subModulePart means no value has been taken yet, so the first one is used whole.
        CalculateCommonNamespacesForModule(*entry.second);
        if (subModulePart.IsNull())
            subModulePart = entry.second->m_commonNamespace;
        else
            subModulePart = CommonNamespacePart(m_namespaceHelper, subModulePart, entry.second->m_commonNamespace);
    }
    XString namespacePart = String::NullString();
    for (auto& entry : module.m_namespaces)
    {
        if (namespacePart.IsNull())
            namespacePart = entry.first;
        else
            namespacePart = CommonNamespacePart(m_namespaceHelper, namespacePart, entry.first);
    }
    XString result;
    if (subModulePart.IsNullOrEmpty())
        result = namespacePart;
    else if (namespacePart.IsNullOrEmpty())
        result = subModulePart;
    else
    {
        // Own namespaces at "\A\B" and submodules at "\A\C" give "\A". If only the root "\" is
        // shared, the module takes the part of its own namespaces, unless
        // m_keepRootCommonNamespace is set.
        const XString common = CommonNamespacePart(m_namespaceHelper, namespacePart, subModulePart);
        if (common.IsNullOrEmpty())
            result = namespacePart;
        else if (!m_keepRootCommonNamespace && common == "\\")
            result = namespacePart;
        else
            result = common;
    }
    module.m_commonNamespace = result;
    // A top module keeps this full value; for a submodule, TrimNamespacesForModule replaces it
    // with the part relative to its parent.
    module.m_localNamespace = result;
}

void CProjectArrangerLogic::TrimNamespacesForModule(stInfoModule& module)
{
    for (auto& entry : module.m_subModules)
    {
        stInfoModule& sub = *entry.second;
        const XString rest = m_namespaceHelper.GetExtensionPart(module.m_commonNamespace, sub.m_commonNamespace);
        // A null rest leaves the submodule with its full common namespace, so its local namespace
        // still tells where it belongs.
        sub.m_localNamespace = rest.IsNull() ? sub.m_commonNamespace : rest;
        TrimNamespacesForModule(sub);
    }
    for (auto& entry : module.m_namespaces)
        entry.second.m_localNamespace = m_namespaceHelper.GetExtensionPart(module.m_commonNamespace, entry.first);
}

// Searches the top modules only: a module nested by MergeSubModules raises here and is reached
// through GetAllModules or its parent's m_subModules.
stInfoModule& CProjectArrangerLogic::GetModule(CFilePath path) const
{
    auto found = m_topModules.find(path);
    if (found == m_topModules.end())
        VK_THROW_EXCEPTION_MSG("Unknown module [%s]", path.GetAsPCXSTR());
    return *found->second;
}

stInfoNamespace& CProjectArrangerLogic::GetNamespace(CFilePath path, XString ns) const
{
    stInfoModule& module = GetModule(path);
    // No backslash is added here, unlike in AddNamespace, so the name must match the stored key,
    // such as "\A\B".
    auto found = module.m_namespaces.find(ns);
    if (found == module.m_namespaces.end())
        VK_THROW_EXCEPTION_MSG("Unknown namespace [%s]", ns.GetString());
    return found->second;
}

stInfoObject& CProjectArrangerLogic::GetObject(XString fullName) const
{
    auto found = m_objectsByFullName.find(fullName);
    if (found == m_objectsByFullName.end())
        VK_THROW_EXCEPTION_MSG("Unknown object [%s]", fullName.GetString());
    return *found->second;
}

// Counts the namespaces held directly by the top modules, so the number can fall once
// MergeSubModules has nested some.
size_t CProjectArrangerLogic::GetNamespacesCount() const
{
    size_t count = 0;
    for (const auto& entry : m_topModules)
        count += entry.second->m_namespaces.size();
    return count;
}

size_t CProjectArrangerLogic::GetObjectsCount() const
{
    size_t count = 0;
    for (const auto& entry : m_topModules)
        for (const auto& ns : entry.second->m_namespaces)
            count += ns.second.m_objects.size();
    return count;
}
} // namespace XmlSerialization
