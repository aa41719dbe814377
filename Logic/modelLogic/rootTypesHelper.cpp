#include "Logic/modelLogic/rootTypesHelper.h"

#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/IndexField.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "EditorBase/OrmModel/Behaviors/iModelDiagramObject.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <cstring>
#include <set>
#include <vector>

namespace Logic
{
namespace
{
using PM = OrmModel::ProjectModel;

struct stRootType
{
    Velkor::Orm::StaticObjectType type;
    const char* name;
};

// The kinds with their names, then the attribute-group names that stand for their owner.
const std::vector<stRootType>& RootTypes()
{
    static const std::vector<stRootType> types = {
        {PM::Project::Get().GetStaticObjectType(), "PROJECT"},
        {PM::Module::Get().GetStaticObjectType(), "MODULE"},
        {PM::Region::Get().GetStaticObjectType(), "REGION"},
        {PM::Entity::Get().GetStaticObjectType(), "ENTITY"},
        {PM::Comment::Get().GetStaticObjectType(), "COMMENT"},
        {PM::UniversalObject::Get().GetStaticObjectType(), "UNIVERSALOBJECT"},
        {PM::Collection::Get().GetStaticObjectType(), "COLLECTION"},
        {PM::CollectionEntity::Get().GetStaticObjectType(), "COLLECTIONENTITY"},
        {PM::Field::Get().GetStaticObjectType(), "FIELD"},
        {PM::Index::Get().GetStaticObjectType(), "INDEX"},
        {PM::IndexField::Get().GetStaticObjectType(), "INDEXFIELD"},
        {PM::Association::Get().GetStaticObjectType(), "ASSOCIATION"},
        {PM::AssociationCollection::Get().GetStaticObjectType(), "ASSOCIATIONCOLLECTION"},
        {PM::Embedded::Get().GetStaticObjectType(), "EMBEDDED"},
        {PM::EmbeddedCollection::Get().GetStaticObjectType(), "EMBEDDEDCOLLECTION"},
        {PM::ManyToManyAssociation::Get().GetStaticObjectType(), "MANYTOMANY"},
        {PM::ManyToManyAssociationEntity::Get().GetStaticObjectType(), "MANYTOMANYENTITY"},
        {PM::InheritanceParent::Get().GetStaticObjectType(), "INHERITANCE"},
        {PM::InheritanceChild::Get().GetStaticObjectType(), "INHERITANCE-CHILD"},
    };
    return types;
}

const std::vector<stRootType>& AttributeGroups()
{
    static const std::vector<stRootType> groups = {
        {PM::Entity::Get().GetStaticObjectType(), "ENTITYFIELDS"},
        {PM::Entity::Get().GetStaticObjectType(), "ENTITYASSOCIATIONS"},
        {PM::Entity::Get().GetStaticObjectType(), "ENTITYEMBEDDEDS"},
        {PM::Entity::Get().GetStaticObjectType(), "ENTITYINDEXES"},
        {PM::Entity::Get().GetStaticObjectType(), "ENTITYINHERITANCES"},
        {PM::Collection::Get().GetStaticObjectType(), "COLLECTIONASSOCIATIONS"},
        {PM::Collection::Get().GetStaticObjectType(), "COLLECTIONEMBEDDEDS"},
        {PM::Collection::Get().GetStaticObjectType(), "COLLECTIONENTITIES"},
    };
    return groups;
}
} // namespace

XString CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(Velkor::Orm::StaticObjectType type)
{
    if (!type)
        return String::NullString();
    // Keys compare by identity: one key object per kind.
    for (const stRootType& entry : RootTypes())
        if (entry.type == type)
            return XString(entry.name);
    VK_THROW_EXCEPTION_MSG("Unsupported entity type for ORM attribute. Object [%s] doesn't support ORM attributes",
                           type);
}

Velkor::Orm::StaticObjectType CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString name)
{
    if (name.IsNullOrEmpty())
        return nullptr;
    for (const std::vector<stRootType>* table : {&RootTypes(), &AttributeGroups()})
        for (const stRootType& entry : *table)
            if (std::strcmp(entry.name, name.GetString()) == 0)
                return entry.type;
    VK_THROW_EXCEPTION_MSG("Unsupported root type name for ORM attribute. Object [%ts] doesn't support ORM attributes",
                           name);
}

CParentObjectFinder::CParentObjectFinder(Velkor::Orm::IOrmEntityManager&, Velkor::Orm::StaticObjectType wanted)
    : m_wanted(wanted)
{
}

Velkor::Orm::XOrmObjectBase CParentObjectFinder::SearchObjectInPath(Velkor::Orm::XOrmObjectBase object, XString hint)
{
    // Each object once: a chain that comes back to an object ends the search.
    std::set<const Velkor::Orm::IOrmObject*> walked;
    Velkor::Orm::XOrmObjectBase current = object;
    while (!current.IsEmpty() && walked.insert(current.GetPtr()).second)
    {
        if (current->GetStaticObjectType() == m_wanted)
            return current;
        IModelDiagramObject* diagramObject = dynamic_cast<IModelDiagramObject*>(current.GetPtr());
        if (!diagramObject)
            break;
        Velkor::Orm::XOrmObjectBase next = diagramObject->GetModelRelatedObject(m_wanted, hint);
        if (next.IsEmpty())
            next = diagramObject->GetModelDirectParent();
        current = next;
    }
    return Velkor::Orm::XOrmObjectBase();
}

CRelatedObjectFinder::CRelatedObjectFinder(Velkor::Orm::StaticObjectType wanted,
                                           Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager), m_searchModuleName(""), m_wanted(wanted)
{
}

Velkor::Orm::XOrmObjectBase CRelatedObjectFinder::SearchObjectInPath(Velkor::Orm::XOrmObjectBase object,
                                                                     Velkor::Orm::StaticObjectType type)
{
    using Velkor::Orm::ModelMap::CEntityMap;
    const CEntityMap& start = m_entityManager.GetStaticMap().GetModelElementByType<CEntityMap>(type);
    const CEntityMap& target = m_entityManager.GetStaticMap().GetModelElementByType<CEntityMap>(m_wanted);
    m_visited.clear();
    return RecursiveWalkthrough(object, start, target);
}

Velkor::Orm::XOrmObjectBase CRelatedObjectFinder::RecursiveWalkthrough(Velkor::Orm::XOrmObjectBase object,
                                                                       const Velkor::Orm::ModelMap::CEntityMap& current,
                                                                       const Velkor::Orm::ModelMap::CEntityMap& target)
{
    if (&current == &target)
        return object;
    if (!m_visited.insert(&current).second)
        return Velkor::Orm::XOrmObjectBase();
    if (!m_searchModuleName.IsNullOrEmpty() && current.GetModule().GetName() != m_searchModuleName)
        return Velkor::Orm::XOrmObjectBase();
    for (const Velkor::Orm::ModelMap::CAssociationMap* association : current.GetOwnedAssociations())
    {
        Velkor::Orm::IOrmObjectAssociation& holder = object->GetDataHolder().GetAssociationList().GetAssociationHolder(
            association->GetInverseAlias().GetStaticObjectType());
        Velkor::Orm::XOrmObjectBase next = holder.GetAssociatedBaseObject(false, false);
        if (next.IsEmpty())
            continue;
        Velkor::Orm::XOrmObjectBase found = RecursiveWalkthrough(next, association->GetInverseEntity(), target);
        if (!found.IsEmpty())
            return found;
    }
    return Velkor::Orm::XOrmObjectBase();
}
} // namespace Logic
