#pragma once

// The repositories of named, namespaced model objects (entities, collections, universal
// objects): the remove hook, and find-or-create by namespace-qualified name.

#include "EditorBase/OrmModel/Behaviors/iNamespaceSearchable.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
template <class TBaseRepository, class TObject, class TOwner, class THandle, class TArray>
class CNamespacedRepository : public CNotifyDeleteRepository<TBaseRepository, TObject>,
                              protected INamespaceSearchable<TOwner, THandle, TArray>
{
public:
    // `made`, when given, tells whether the object was made here.
    THandle GetOrCreate(XProject project, XModule module, XString name, ObjectNamespaceSearch mode,
                        bool temporaryModule, bool* made = nullptr)
    {
        return this->GetOrCreateObject(project, module, name, mode, temporaryModule, made);
    }
    // By full name; a missing object goes into the project's "tmp".
    THandle GetOrCreate(XProject project, XString name)
    {
        return this->GetOrCreateObject(project, XModule(), name, SearchFullName, false);
    }
    // By full name in the module's project; a missing object goes into the module. `made`, when
    // given, tells whether the object was made (and persisted as it stands) here.
    THandle GetOrCreate(XModule module, XString name, bool* made = nullptr)
    {
        return this->GetOrCreateObject(XProject(), module, name, SearchFullName, false, made);
    }
};
} // namespace OrmModel
