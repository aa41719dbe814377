#pragma once

// The model operations of the relation loaders whose model classes and repositories have not
// come yet: the ORM-attribute link and owner project of any model object, its direct model
// parent, and the find-or-create rules of associations, association collections, embedded
// relations and many-to-many relations. Each follows the repositories' own contract, so that
// the loader's calls keep their meaning when the repositories take over.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

#include <vector>

namespace XmlSerialization
{
namespace RelationsModel
{
namespace Orm = Velkor::Orm;

// Owner project and root ORM attribute of any model object.
bool HasOwnerProject(Orm::IOrmObject* object);
OrmModel::XProject GetOwnerProject(Orm::IOrmObject* object);
bool IsOrmAttributable(Orm::IOrmObject* object);
OrmModel::XAttribute GetRootOrmAttribute(Orm::IOrmObject* object);
void AttachOrmAttribute(Orm::IOrmObject* object, OrmModel::XAttribute attribute);

// The object's parent in the model hierarchy (empty when none), and the nearest object of the
// wanted type at or above the object.
Orm::XOrmObjectBase GetModelDirectParent(Orm::IOrmObject* object);
Orm::XOrmObjectBase FindParentObject(Orm::XOrmObjectBase object, Orm::StaticObjectType wanted);

// A field pair (from name, to name, uuid), a polymorph part (id field, type field, uuid) and the
// names of to-fields the repository had to create.
struct stFromToField
{
    XString from;
    XString to;
    XString uuid;
};
typedef std::vector<stFromToField> TlistFromToFields;
struct stMorphableIdTypeFields
{
    XString idField;
    XString typeField;
    XString uuid;
};
typedef stMorphableIdTypeFields TpairMorphableIdTypeFields;
typedef std::vector<XString> TlistNewPkFields;

OrmModel::XAssociation GetAssociation(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                      const XString& ownerAlias, const XString& inverseAlias,
                                      const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph);
OrmModel::XAssociation GetOrCreateAssociation(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                              const XString& ownerAlias, const XString& inverseAlias,
                                              const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph,
                                              TlistNewPkFields* newPkFields);
OrmModel::XAssociation CreateAssociation(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                         const XString& ownerAlias, const XString& inverseAlias,
                                         const TlistFromToFields& fields, const TpairMorphableIdTypeFields& morph,
                                         TlistNewPkFields* newPkFields);
void RecalculateAssociationTypeIfNecessary(Orm::IOrmEntityManager& em, OrmModel::XAssociation association);

OrmModel::XAssociationCollection GetOrCreateAssociationCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity entity,
                                                                  OrmModel::XCollection collection,
                                                                  const XString& ownerAlias,
                                                                  const XString& inverseAlias);
OrmModel::XAssociationCollection CreateAssociationCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity entity,
                                                             OrmModel::XCollection collection,
                                                             const XString& ownerAlias, const XString& inverseAlias);

OrmModel::XEmbedded GetOrCreateEmbedded(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                        const XString& ownerAlias, const XString& inverseAlias);
OrmModel::XEmbedded CreateEmbedded(Orm::IOrmEntityManager& em, OrmModel::XEntity from, OrmModel::XEntity to,
                                   const XString& ownerAlias, const XString& inverseAlias);
OrmModel::XEmbeddedCollection GetOrCreateEmbeddedCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity from,
                                                            OrmModel::XCollection to, const XString& ownerAlias,
                                                            const XString& inverseAlias);
OrmModel::XEmbeddedCollection CreateEmbeddedCollection(Orm::IOrmEntityManager& em, OrmModel::XEntity from,
                                                       OrmModel::XCollection to, const XString& ownerAlias,
                                                       const XString& inverseAlias);

// The namespace search of entities for collections; a missing collection is created in "tmp"
// when the flag is set or no module is given.
OrmModel::XCollection CollectionGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project,
                                            OrmModel::XModule module, XString name, int searchMode,
                                            bool inTemporaryModule);

OrmModel::XManyToManyAssociation ManyToManyGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity manyToManyEntity,
                                                       OrmModel::XEntity ownerEntity, OrmModel::XEntity inverseEntity);
OrmModel::XManyToManyAssociationEntity ManyToManyEntityGetOrCreate(Orm::IOrmEntityManager& em,
                                                                   OrmModel::XManyToManyAssociation relation,
                                                                   OrmModel::XEntity destination, bool owning,
                                                                   const TlistFromToFields& fields);
// The handle of one column pair of a many-to-many side.
typedef Velkor::SmartObject3::CSingleContainer<OrmModel::CManyToManyAssociationField,
                                               Velkor::SmartObject3::CMemoryManagerGraphImpl, Velkor::Orm::IOrmObject>
    TManyToManyFieldHandle;
TManyToManyFieldHandle ManyToManyFieldGetOrCreate(Orm::IOrmEntityManager& em,
                                                  OrmModel::XManyToManyAssociationEntity side,
                                                  OrmModel::XField fromField, OrmModel::XField toField);
// A new polymorph part of a many-to-many relation, persisted by the caller.
OrmModel::XAssociationPolymorph NewAssociationPolymorph();

std::vector<OrmModel::XField> GetPrimaryKeyFields(Orm::IOrmEntityManager& em, OrmModel::XEntity entity);
// Type, size and unsigned flag of the source.
void CopyAttributesRequiredForAssociation(OrmModel::XField target, OrmModel::XField source);
} // namespace RelationsModel
} // namespace XmlSerialization
