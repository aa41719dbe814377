#pragma once

// Pieces shared by the services of objects placed in a module or one of its regions (regions,
// comments, universal objects, entities, collections): the placement a new object is made in,
// the module marks of their templates, template runs under a parent, parent namespaces.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

#include <map>

namespace Services
{
namespace ModelObjectHelpers
{
// The module and region a new object is made in: the module named, else the named region's.
struct stPlacement
{
    OrmModel::XModule module;
    OrmModel::XRegion region;

    // Whether there is a module, and a region too when the region id names one.
    bool Found(long regionId) const;
    // The region when there is one, else the module.
    Velkor::Orm::XOrmObjectBase Parent() const;
};

stPlacement PlacementOf(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId, long regionId);

// The "module" and "module-full" marks: the module's local and full names, null texts without one.
std::map<XString, XString> ModuleMarks(OrmModel::XModule module);

// The object the element's create template (selector "none") makes under the parent.
Velkor::Orm::XOrmObjectBase CreateUnder(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::Orm::XOrmObjectBase parent, const std::map<XString, XString>& marks,
                                        const char* element, const XString& defaultName);

// The element's update template (selector "none") run on the object under the parent, raising
// "Invalid template function loader. Integrity error..." when it made another object.
void UpdateUnder(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Orm::XOrmObjectBase parent,
                 const std::map<XString, XString>& marks, const char* element, Velkor::Orm::XOrmObjectBase object);

// The namespace without the local namespace at its end; the namespace itself without one.
XString ParentNamespace(const XString& name, const XString& localName);
} // namespace ModelObjectHelpers
} // namespace Services
