#pragma once

// The root type names by which ORM attribute trees and the diagram serializers name the kind of
// model object, in both directions; the finders of the nearest object of a wanted kind up the
// model hierarchy and along the static model's associations.

#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

#include <set>

namespace Logic
{
class CRootTypesHelper
{
public:
    // The null key gives the null string; a kind without a root type name raises.
    static XString TranslateStaticObjectTypeToRootTypeName(Velkor::Orm::StaticObjectType type);
    // A null or empty name gives the null key; an unknown name raises.
    static Velkor::Orm::StaticObjectType TranslateRootTypeNameToStaticObjectType(XString name);
};

class CParentObjectFinder
{
public:
    CParentObjectFinder(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Orm::StaticObjectType wanted);

    // The object itself when it is of the wanted kind, else the nearest one up the chain of
    // related objects and direct model parents; empty when there is none. The hint goes to
    // each object's related-object look-up unchanged.
    Velkor::Orm::XOrmObjectBase SearchObjectInPath(Velkor::Orm::XOrmObjectBase object, XString hint);

private:
    Velkor::Orm::StaticObjectType m_wanted;
};

class CRelatedObjectFinder
{
public:
    CRelatedObjectFinder(Velkor::Orm::StaticObjectType wanted, Velkor::Orm::IOrmEntityManager& entityManager);

    // Only entity types of the module of that name are walked (empty: every module).
    void SetSearchModuleName(XString name) { m_searchModuleName = name; }

    // The first object of the wanted kind reachable from the object (of that type); empty when
    // there is none.
    Velkor::Orm::XOrmObjectBase SearchObjectInPath(Velkor::Orm::XOrmObjectBase object,
                                                   Velkor::Orm::StaticObjectType type);
    // Depth first over the associations the current entity owns; each entity type once.
    Velkor::Orm::XOrmObjectBase RecursiveWalkthrough(Velkor::Orm::XOrmObjectBase object,
                                                     const Velkor::Orm::ModelMap::CEntityMap& current,
                                                     const Velkor::Orm::ModelMap::CEntityMap& target);

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    XString m_searchModuleName;
    Velkor::Orm::StaticObjectType m_wanted;
    std::set<const Velkor::Orm::ModelMap::CEntityMap*> m_visited;
};
} // namespace Logic
