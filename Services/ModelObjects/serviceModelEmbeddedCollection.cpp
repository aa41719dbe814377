#include "Services/ModelObjects/serviceModelEmbeddedCollection.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelRelationEditors.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "vkCore/vkExceptions/exception.h"

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using namespace RelationEditors;
using EmbeddedCollectionTable = OrmModel::ProjectModel::EmbeddedCollection;
using CollectionTable = OrmModel::ProjectModel::Collection;

const char* const kElement = "embedded-collection";

OrmModel::XEmbeddedCollection FindEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XEmbeddedCollection>(
        entityManager, OrmModel::RepositoryList(entityManager).GetEmbeddedCollectionRepository(), id);
}

OrmModel::XEmbeddedCollection GetEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Existing(FindEmbeddedCollection(entityManager, id),
                    RelationKind(TenmRelationKind::EmbeddedCollection).missing, id);
}
} // namespace

XString GetEmbeddedCollectionValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    return RootAttribute(document, attribute);
}

const SEditedObjectRow<CEmbeddedCollectionModelService> CEmbeddedCollectionModelService::kEditedObjectRow(
    nullptr, nullptr, &CEmbeddedCollectionModelService::GenerateEmbeddedCollectionDatapack_Exist,
    &CEmbeddedCollectionModelService::ValidateEmbeddedCollectionDatapackRow,
    &CEmbeddedCollectionModelService::CommitEmbeddedCollectionDatapackRow, nullptr, false);

OrmModel::XEmbeddedCollection
CEmbeddedCollectionModelService::CreateNewEmbeddedCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       long ownerEntityId, long collectionId)
{
    return CreateNewEmbeddedCollectionByTemplate(entityManager, EntityById(entityManager, ownerEntityId),
                                                 CollectionById(entityManager, collectionId));
}

OrmModel::XEmbeddedCollection CEmbeddedCollectionModelService::CreateNewEmbeddedCollectionByTemplate(
    Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner, OrmModel::XCollection collection)
{
    Velkor::CXmlManipulator document;
    LoadXmlForNewEmbeddedCollection(document, entityManager, owner, collection);
    OrmModel::XEmbeddedCollection embedded;
    embedded.Attach(CreateByTemplate(document, entityManager, owner).GetPtr());
    return embedded;
}

void CEmbeddedCollectionModelService::LoadXmlForNewEmbeddedCollection(Velkor::CXmlManipulator& document,
                                                                      Velkor::Orm::IOrmEntityManager& entityManager,
                                                                      OrmModel::XEntity owner,
                                                                      OrmModel::XCollection collection)
{
    if (owner.IsEmpty() || collection.IsEmpty())
    {
        document.NewDocument("template", Velkor::XmlNamespace());
        return;
    }
    LoadCreateTemplate(document, entityManager, kElement, owner, CollectionMarks(owner, collection),
                       collection->GetName(), "many");
}

void CEmbeddedCollectionModelService::UpdateEmbeddedCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                         OrmModel::XEmbeddedCollection embedded)
{
    OrmModel::XEntity owner = embedded->GetFromEntity(false);
    const std::map<XString, XString> marks = CollectionMarks(owner, embedded->GetToCollection(false));
    // The loader writes "many" from the element whether it names it or not: an update template
    // that leaves it out keeps the type.
    const long many = embedded->GetMany();
    const XString text = UpdateByTemplate(entityManager, kElement, owner, marks, Base(embedded));
    if (!TemplateNames(text, kElement, "many") && embedded->GetMany() != many)
    {
        embedded->SetMany(many);
        entityManager.Persist(embedded.GetPtr());
        entityManager.Flush();
    }
}

bool CEmbeddedCollectionModelService::InitializeEmbeddedCollectionDatapack(Velkor::CDatapack& datapack)
{
    DefineEmbeddedRelationColumns(datapack, "collectionInverse");
    return true;
}

bool CEmbeddedCollectionModelService::GenerateEmbeddedCollectionDatapack_New(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long id, long projectId,
    long ownerEntityId, long collectionId)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedCollectionDatapack(datapack);
    datapack.Clear(true);
    return NewRelationDatapack<OrmModel::XCollection>(
        entityManager, datapack, id, projectId, ownerEntityId, collectionId, kElement, "collectionInverseId",
        "ProvisionalEmbeddedCollectionExists", "NewEmbeddedCollectionIdDiffers", CollectionById,
        [&](long found) { return FindEmbeddedCollection(entityManager, found); },
        [&](OrmModel::XEntity owner, OrmModel::XCollection collection) {
            return CreateNewEmbeddedCollectionByTemplate(entityManager, owner, collection);
        },
        [&](long made) { return GenerateEmbeddedCollectionDatapack_Exist(entityManager, datapack, made); }, kOneToMany);
}

bool CEmbeddedCollectionModelService::GenerateEmbeddedCollectionDatapack_Exist(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long id)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedCollectionDatapack(datapack);
    datapack.Clear(true);
    AppendEmbeddedRow<EmbeddedCollectionTable, EmbeddedCollectionTable::Associations::ToCollection, CollectionTable>(
        entityManager, datapack, id, "ct", "collectionInverse");
    // Raises "Can't get row" for an id that names nothing, the columns kept.
    NameEmbeddedType(datapack.GetRow(0));
    return true;
}

long CEmbeddedCollectionModelService::CommitEmbeddedCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                          Velkor::CDatapackRow& row)
{
    const long many = EmbeddedManyOf(row);
    OrmModel::XEmbeddedCollection embedded = EditedRelation<OrmModel::XEmbeddedCollection>(
        row, "collectionInverseId", "EmbeddedCollection is NULL. Invalid EmbeddedCollection ID = [%s]",
        [&](long owner, long collection) {
            return CreateNewEmbeddedCollectionByTemplate(entityManager, owner, collection);
        },
        [&](long id) { return FindEmbeddedCollection(entityManager, id); });
    embedded->SetMany(many);
    return StoreAndUpdate(entityManager, *this, &CEmbeddedCollectionModelService::UpdateEmbeddedCollectionByTemplate,
                          embedded);
}

Velkor::XValidatorResult
CEmbeddedCollectionModelService::ValidateEmbeddedCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    // An empty text reads as 0 and is not reported.
    const long ownerId = row.GetValue(XString("entityOwnerId")).AsLong(true);
    const long collectionId = row.GetValue(XString("collectionInverseId")).AsLong(true);
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter owner entity"));
    if (collectionId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter inverse collection"));
    ValidateEmbeddedCollectionAliasUniqueness(
        entityManager, ownerId, Velkor::kNullInteger, row.GetValue(XString("aliasOwner")),
        row.GetValue(XString("aliasInverse")), row.GetValue(XString("id")).AsLong(true), result);
    return result;
}

void CEmbeddedCollectionModelService::ValidateEmbeddedCollectionAliasUniqueness(
    Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long, XString ownerAlias, XString inverseAlias,
    long id, Velkor::XValidatorResult& result)
{
    ValidateAliases(entityManager, ownerEntityId, Velkor::kNullInteger, ownerAlias, inverseAlias, id,
                    "EMBEDDEDCOLLECTION", result);
}

Velkor::Services::XDataCommandResult
CEmbeddedCollectionModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XEmbeddedCollection embedded = GetEmbeddedCollection(entityManager, id);
    return RemoveRelationQuestion(RelationKind(TenmRelationKind::EmbeddedCollection),
                                  NameOf(embedded->GetFromEntity(false)), NameOf(embedded->GetToCollection(false)));
}

bool CEmbeddedCollectionModelService::RemoveEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Remove(entityManager, GetEmbeddedCollection(entityManager, id));
}

bool CEmbeddedCollectionModelService::GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                          Velkor::CDatapack& datapack, long projectId,
                                                                          bool withEmptyRow)
{
    return ListProjectEntities(entityManager, datapack, projectId, withEmptyRow);
}

bool CEmbeddedCollectionModelService::GenerateListOfToCollectionsProjectId(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId, bool withEmptyRow)
{
    return ListProjectCollections(entityManager, datapack, projectId, withEmptyRow);
}

bool CEmbeddedCollectionModelService::GenerateListOfEmbeddedCollectionTypesProjectId(Velkor::Orm::IOrmEntityManager&,
                                                                                     Velkor::CDatapack& datapack, long,
                                                                                     bool withEmptyRow)
{
    return ListEmbeddedTypes(datapack, withEmptyRow, true);
}

bool CEmbeddedCollectionModelService::InitEntityEmbeddedCollectionsDatapack(Velkor::CDatapack& datapack)
{
    DefineEntityListColumns(datapack, "embedded", false);
    datapack.VisibleColumnSettings(
        XString("embeddedTypeV"), VK_SERVICE_TR("Type"),
        VK_SERVICE_TR("Describes this entity relation to another one through embedded or embedded collection."), 3,
        false);
    datapack.VisibleColumnSettings(XString("foreignEntity"), VK_SERVICE_TR("Foreign Object"),
                                   VK_SERVICE_TR("Foreign entity of the Embedded."), 4, false);
    datapack.VisibleColumnSettings(XString("inverseAlias"), VK_SERVICE_TR("Child Alias"),
                                   VK_SERVICE_TR("Alias referring to child entity or collection."), 4, true);
    return true;
}

bool CEmbeddedCollectionModelService::GenerateEntityEmbeddedCollectionsDatapack(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long entityId, bool clear)
{
    if (!DeclaresColumns(datapack))
        InitEntityEmbeddedCollectionsDatapack(datapack);
    if (clear)
        datapack.Clear(true);
    AppendOwnedCollectionRelations<EmbeddedCollectionTable>(entityManager, datapack, entityId, "embedded",
                                                            "'embeddedCollection'", "'Parent'");
    return true;
}

void CEmbeddedCollectionModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack service;
    GenerateEmbeddedCollectionDatapack_Exist(entityManager, service, id);
    GenerateCoreAttributes(RelationKind(TenmRelationKind::EmbeddedCollection), *this, service, coreAttributes);
}
} // namespace Services
