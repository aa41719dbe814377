#pragma once

// The repository of the table UniversalObject: find-or-create by namespace-qualified name, and
// objects made by name in a module.

#include "EditorBase/OrmModel/Behaviors/iNamespaceSearchable.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CUniversalObjectRepository
    : public CNotifyDeleteRepository<BaseObjects::CUniversalObjectBaseRepository, CUniversalObject>,
      private INamespaceSearchable<CUniversalObjectRepository, XUniversalObject, XUniversalObjectArray>
{
    friend class INamespaceSearchable<CUniversalObjectRepository, XUniversalObject, XUniversalObjectArray>;

public:
    CUniversalObjectRepository();

    XUniversalObject GetOrCreate(XProject project, XModule module, XString name, ObjectNamespaceSearch mode,
                                 bool temporaryModule);
    XUniversalObject GetOrCreate(XProject project, XString name);
    XUniversalObject GetOrCreate(XModule module, XString name);
    // A new persisted object with the name only (no local name, no namespaces).
    XUniversalObject Create(XModule module, XString name);
};
} // namespace OrmModel
