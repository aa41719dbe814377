#include "Logic/modelLogic/namespaceLogic.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <set>

namespace Logic
{
namespace
{
bool IsRootNamespace(const XString& ns)
{
    return ns.IsNullOrEmpty() || (ns.GetLength() == 1 && ns.GetString()[0] == '\\');
}

// The full name of an object with that local name under the namespace. Under the root namespace
// a plain name (no backslash, as the repositories and documents without namespaces give) stays
// plain: the root adds nothing to it, and the look-ups by name find it again.
XString FullName(const XString& ns, const XString& localName, const XString& currentName)
{
    // Without a local name there is nothing to build the name from: it stays.
    if (localName.IsNullOrEmpty())
        return currentName;
    if (IsRootNamespace(ns) && !CNamespaceHelper::IsNamespaceString(currentName))
        return localName;
    if (IsRootNamespace(ns))
    {
        XString full("\\");
        full += localName;
        return full;
    }
    return CNamespaceHelper::ConcatNamespaces(ns, localName);
}

// An object being inserted is the flush's own: the flush registers it again once it is written.
void PersistAgain(Velkor::Orm::IOrmObject* object, TenmNamespaceAction action)
{
    if (action == enmNamespaceActionInsert)
        return;
    if (Velkor::Orm::IOrmEntityManager* manager = object->GetOwnerEntityManager())
        manager->Persist(object);
}

// Entities, collections and universal objects: the namespace from the parent's and the local
// one, the name from the namespace and the local name.
template <class TObject>
void OnObjectNamespace(TObject* object, TenmNamespaceAction action)
{
    if (!object)
        return;
    if (action != enmNamespaceActionUpdate || object->IsModuleChanged() || object->IsRegionChanged() ||
        object->IsLocalNamespaceModified())
        object->SetNamespace(
            CNamespaceHelper::ConcatNamespaces(object->GetParentNamespace(), object->GetLocalNamespace()));
    else if (!object->IsLocalNameModified())
        return;
    object->SetName(FullName(object->GetNamespace(), object->GetLocalName(), object->GetName()));
    PersistAgain(object, action);
}

template <class TArray>
void PassOn(TArray list, void (*logic)(typename TArray::list_type::object_type*, TenmNamespaceAction))
{
    for (size_t i = 0; i < list->GetCount(); ++i)
        logic(list->GetAt(i), enmNamespaceActionParentChanged);
}

void OnRegion(OrmModel::CRegion* region, TenmNamespaceAction action, std::set<OrmModel::CRegion*>& visited)
{
    if (!region || !visited.insert(region).second)
        return;
    if (action != enmNamespaceActionUpdate || region->IsModuleChanged() || region->IsOwnerRegionChanged() ||
        region->IsLocalNamespaceModified())
    {
        region->SetNamespace(
            CNamespaceHelper::ConcatNamespaces(region->GetParentNamespace(), region->GetLocalNamespace()));
        PersistAgain(region, action);
    }
    if (action == enmNamespaceActionInsert || !region->IsNamespaceModified())
        return;
    OrmModel::XRegionArray children = region->GetChildRegions(false);
    for (size_t i = 0; i < children->GetCount(); ++i)
        OnRegion(children->GetAt(i), enmNamespaceActionParentChanged, visited);
    PassOn(region->GetEntities(false), &CNamespaceLogic::onEntityNamespace);
    PassOn(region->GetCollections(false), &CNamespaceLogic::onCollectionNamespace);
    PassOn(region->GetUniversalObjects(false), &CNamespaceLogic::onUniversalObjectNamespace);
}
} // namespace

void CNamespaceLogic::onModuleNamespace(OrmModel::CModule* module, TenmNamespaceAction action)
{
    if (!module)
        return;
    const bool namespaceSet = action != enmNamespaceActionUpdate || module->IsLocalNamespaceModified();
    if (namespaceSet)
    {
        module->SetNamespace(
            CNamespaceHelper::ConcatNamespaces(module->GetParentNamespace(), module->GetLocalNamespace()));
        PersistAgain(module, action);
    }
    if (namespaceSet || module->IsLocalNameModified())
        module->SetName(FullName(module->GetParentNamespace(), module->GetLocalName(), module->GetName()));
    if (action == enmNamespaceActionInsert || !module->IsNamespaceModified())
        return;
    OrmModel::XRegionArray regions = module->GetRegions(false);
    for (size_t i = 0; i < regions->GetCount(); ++i)
        onRegionNamespace(regions->GetAt(i), enmNamespaceActionParentChanged);
    PassOn(module->GetEntitiesInModule(), &CNamespaceLogic::onEntityNamespace);
    PassOn(module->GetCollectionsInModule(), &CNamespaceLogic::onCollectionNamespace);
    PassOn(module->GetUniversalObjectsInModule(), &CNamespaceLogic::onUniversalObjectNamespace);
}

void CNamespaceLogic::onRegionNamespace(OrmModel::CRegion* region, TenmNamespaceAction action)
{
    std::set<OrmModel::CRegion*> visited;
    OnRegion(region, action, visited);
}

void CNamespaceLogic::onEntityNamespace(OrmModel::CEntity* entity, TenmNamespaceAction action)
{
    OnObjectNamespace(entity, action);
}

void CNamespaceLogic::onCollectionNamespace(OrmModel::CCollection* collection, TenmNamespaceAction action)
{
    OnObjectNamespace(collection, action);
}

void CNamespaceLogic::onUniversalObjectNamespace(OrmModel::CUniversalObject* object, TenmNamespaceAction action)
{
    OnObjectNamespace(object, action);
}
} // namespace Logic
