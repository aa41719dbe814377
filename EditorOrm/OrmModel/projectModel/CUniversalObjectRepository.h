#pragma once

// The repository of the table UniversalObject: find-or-create by namespace-qualified name, and
// objects made by name in a module.

#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/namespacedRepository.h"

namespace OrmModel
{
class CUniversalObjectRepository
    : public CNamespacedRepository<BaseObjects::CUniversalObjectBaseRepository, CUniversalObject,
                                   CUniversalObjectRepository, XUniversalObject, XUniversalObjectArray>
{
    friend class INamespaceSearchable<CUniversalObjectRepository, XUniversalObject, XUniversalObjectArray>;

public:
    // A new persisted object with the name only (no local name, no namespaces).
    XUniversalObject Create(XModule module, XString name);
};
} // namespace OrmModel
