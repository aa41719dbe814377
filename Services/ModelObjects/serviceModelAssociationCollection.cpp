#include "Services/ModelObjects/serviceModelAssociationCollection.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelRelationEditors.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "vkCore/vkExceptions/exception.h"

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using namespace RelationEditors;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;
using AssociationCollectionTable = OrmModel::ProjectModel::AssociationCollection;
using CollectionTable = OrmModel::ProjectModel::Collection;

const char* const kManyToOne = "many2one";
const char* const kElement = "association-collection";

OrmModel::XAssociationCollection FindAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XAssociationCollection>(
        entityManager, OrmModel::RepositoryList(entityManager).GetAssociationCollectionRepository(), id);
}

OrmModel::XAssociationCollection GetAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Existing(FindAssociationCollection(entityManager, id),
                    RelationKind(TenmRelationKind::AssociationCollection).missing, id);
}
} // namespace

XString GetAssociationCollectionValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    return RootAttribute(document, attribute);
}

const SEditedObjectRow<CAssociationCollectionModelService> CAssociationCollectionModelService::kEditedObjectRow(
    nullptr, nullptr, &CAssociationCollectionModelService::GenerateAssociationCollectionDatapack_Exist,
    &CAssociationCollectionModelService::ValidateAssociationCollectionDatapackRow,
    &CAssociationCollectionModelService::CommitAssociationCollectionDatapackRow, nullptr, false);

OrmModel::XAssociationCollection CAssociationCollectionModelService::CreateNewAssociationCollectionByTemplate(
    Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long collectionId)
{
    return CreateNewAssociationCollectionByTemplate(entityManager, EntityById(entityManager, ownerEntityId),
                                                    CollectionById(entityManager, collectionId));
}

OrmModel::XAssociationCollection CAssociationCollectionModelService::CreateNewAssociationCollectionByTemplate(
    Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner, OrmModel::XCollection collection)
{
    Velkor::CXmlManipulator document;
    LoadXmlForNewAssociationCollection(document, entityManager, owner, collection);
    OrmModel::XAssociationCollection association;
    association.Attach(CreateByTemplate(document, entityManager, owner).GetPtr());
    return association;
}

void CAssociationCollectionModelService::LoadXmlForNewAssociationCollection(
    Velkor::CXmlManipulator& document, Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner,
    OrmModel::XCollection collection)
{
    if (owner.IsEmpty() || collection.IsEmpty())
    {
        document.NewDocument("template", Velkor::XmlNamespace());
        return;
    }
    LoadCreateTemplate(document, entityManager, kElement, owner, CollectionMarks(owner, collection),
                       collection->GetName(), "many-inverse");
}

void CAssociationCollectionModelService::UpdateAssociationCollectionByTemplate(
    Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XAssociationCollection association)
{
    OrmModel::XEntity owner = association->GetFromEntity(false);
    const std::map<XString, XString> marks = CollectionMarks(owner, association->GetToCollection(false));
    // The loader writes the three flags from the element whether it names them or not: the
    // ones the update template leaves out keep the values they had.
    const Velkor::CBool manyOwners = association->GetManyOwners();
    const Velkor::CBool manyInverse = association->GetManyInverse();
    const Velkor::CBool parentRequired = association->GetParentRequired();
    const XString text = UpdateByTemplate(entityManager, kElement, owner, marks, Base(association));
    bool restored = false;
    if (!TemplateNames(text, kElement, "many-owner"))
        restored = (association->SetManyOwners(manyOwners), true);
    if (!TemplateNames(text, kElement, "many-inverse"))
        restored = (association->SetManyInverse(manyInverse), true);
    if (!TemplateNames(text, kElement, "parent-required"))
        restored = (association->SetParentRequired(parentRequired), true);
    if (restored)
    {
        entityManager.Persist(association.GetPtr());
        entityManager.Flush();
    }
}

bool CAssociationCollectionModelService::InitializeAssociationCollectionDatapack(Velkor::CDatapack& datapack)
{
    DefineRelationColumns(
        datapack, "collectionInverse",
        {{"associationTypeId", DatapackDataType::String, DatapackColumnType::Hidden},
         {"associationTypeName", DatapackDataType::String, DatapackColumnType::Editable},
         {"associationParentConnectionId", DatapackDataType::String, DatapackColumnType::Hidden},
         {"associationParentConnectionName", DatapackDataType::String, DatapackColumnType::Editable}});
    return true;
}

bool CAssociationCollectionModelService::GenerateAssociationCollectionDatapack_New(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long provisionalId, long projectId,
    long ownerEntityId, long collectionId)
{
    if (!DeclaresColumns(datapack))
        InitializeAssociationCollectionDatapack(datapack);
    datapack.Clear(true);
    return NewRelationDatapack<OrmModel::XCollection>(
        entityManager, datapack, provisionalId, projectId, ownerEntityId, collectionId, kElement, "collectionInverseId",
        "ProvisionalAssociationCollectionExists", nullptr, CollectionById,
        [&](long id) { return FindAssociationCollection(entityManager, id); },
        [&](OrmModel::XEntity owner, OrmModel::XCollection collection) {
            return CreateNewAssociationCollectionByTemplate(entityManager, owner, collection);
        },
        [&](long id) { return GenerateAssociationCollectionDatapack_Exist(entityManager, datapack, id); });
}

bool CAssociationCollectionModelService::GenerateAssociationCollectionDatapack_Exist(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long associationCollectionId)
{
    if (!DeclaresColumns(datapack))
        InitializeAssociationCollectionDatapack(datapack);
    datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.FromEntity<AssociationCollectionTable>("a");
    builder.JoinEntity<AssociationCollectionTable::Associations::FromEntity>("ef", "a");
    builder.JoinEntity<AssociationCollectionTable::Associations::ToCollection>("ct", "a");
    builder.GetConditions().AddFieldCondition<AssociationCollectionTable::Id>(
        "a", XString::FromLong(associationCollectionId), Velkor::Orm::enmOperatorEqual);
    SelectRelationColumns<AssociationCollectionTable>(builder, "a");
    builder.SelectExpression(XString("CASE WHEN (a.ManyOwners=0 and a.ManyInverse=0) THEN '") + kOneToOne +
                                 "' WHEN (a.ManyOwners=1) THEN '" + kOneToMany + "' ELSE '" + kManyToOne + "' END",
                             "associationTypeId");
    builder.SelectExpression(XString("CASE WHEN a.ParentRequired=1 THEN '") + "required" + "' ELSE '" + "optional" +
                                 "' END",
                             "associationParentConnectionId");
    SelectEnds<CollectionTable>(builder, "ct", "collectionInverse");
    AppendQueryRows(builder, datapack);
    // Raises "Can't get row" for an id that names nothing, the columns kept.
    Velkor::XDatapackRow row = datapack.GetRow(0);
    const XString type = row->GetValue(XString("associationTypeId"));
    const XString connection = row->GetValue(XString("associationParentConnectionId"));
    row->SetInitialValueString(XString("associationTypeName"), type == XString(kOneToOne) ? ModelText("one-to-one")
                                                               : type == XString(kManyToOne)
                                                                   ? ModelText("many-to-one")
                                                                   : ModelText("one-to-many"));
    row->SetInitialValueString(XString("associationParentConnectionName"), connection == XString("required")
                                                                               ? ModelText("1:1-* (parent required)")
                                                                               : ModelText("0:1-* (parent optional)"));
    return true;
}

long CAssociationCollectionModelService::CommitAssociationCollectionDatapackRow(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row)
{
    const XString type = row.GetValue(XString("associationTypeId"));
    const bool manyOwners = type == XString(kOneToMany);
    const bool manyInverse = type == XString(kManyToOne);
    const bool parentRequired = row.GetValue(XString("associationParentConnectionId")) == XString("required");
    OrmModel::XAssociationCollection association = EditedRelation<OrmModel::XAssociationCollection>(
        row, "collectionInverseId", "AssociationCollection is NULL. Invalid AssociationCollection ID = [%s]",
        [&](long owner, long collection) {
            return CreateNewAssociationCollectionByTemplate(entityManager, owner, collection);
        },
        [&](long id) { return FindAssociationCollection(entityManager, id); });
    association->SetManyInverse(Velkor::CBool(manyInverse));
    association->SetManyOwners(Velkor::CBool(manyOwners));
    association->SetParentRequired(Velkor::CBool(parentRequired));
    return StoreAndUpdate(entityManager, *this,
                          &CAssociationCollectionModelService::UpdateAssociationCollectionByTemplate, association);
}

Velkor::XValidatorResult CAssociationCollectionModelService::ValidateAssociationCollectionDatapackRow(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    // An empty text reads as 0 and is not reported.
    const long ownerId = row.GetValue(XString("entityOwnerId")).AsLong(true);
    const long collectionId = row.GetValue(XString("collectionInverseId")).AsLong(true);
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter owner entity"));
    if (collectionId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter inverse collection"));
    ValidateAssociationCollectionAliasUniqueness(
        entityManager, ownerId, Velkor::kNullInteger, row.GetValue(XString("aliasOwner")),
        row.GetValue(XString("aliasInverse")), row.GetValue(XString("id")).AsLong(true), result);
    return result;
}

void CAssociationCollectionModelService::ValidateAssociationCollectionAliasUniqueness(
    Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long, XString ownerAlias, XString inverseAlias,
    long associationCollectionId, Velkor::XValidatorResult& result)
{
    ValidateAliases(entityManager, ownerEntityId, Velkor::kNullInteger, ownerAlias, inverseAlias,
                    associationCollectionId, "ASSOCIATIONCOLLECTION", result);
}

Velkor::Services::XDataCommandResult
CAssociationCollectionModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                long associationCollectionId)
{
    OrmModel::XAssociationCollection association = GetAssociationCollection(entityManager, associationCollectionId);
    return RemoveRelationQuestion(RelationKind(TenmRelationKind::AssociationCollection),
                                  NameOf(association->GetFromEntity(false)),
                                  NameOf(association->GetToCollection(false)));
}

bool CAssociationCollectionModelService::RemoveAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long associationCollectionId)
{
    return Remove(entityManager, GetAssociationCollection(entityManager, associationCollectionId));
}

bool CAssociationCollectionModelService::GenerateListOfFromEntitiesProjectId(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId, bool withEmptyRow)
{
    return ListProjectEntities(entityManager, datapack, projectId, withEmptyRow);
}

bool CAssociationCollectionModelService::GenerateListOfToCollectionsProjectId(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId, bool withEmptyRow)
{
    return ListProjectCollections(entityManager, datapack, projectId, withEmptyRow);
}

bool CAssociationCollectionModelService::GenerateListOfAssociationCollectionTypesProjectId(
    Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack& datapack, long, bool withEmptyRow)
{
    DefineChooserColumns(datapack, DatapackDataType::String, withEmptyRow);
    AddChoice(datapack, kOneToOne, ModelText("one-to-one"));
    AddChoice(datapack, kManyToOne, ModelText("many-to-one"));
    return true;
}

bool CAssociationCollectionModelService::InitEntityAssociationCollectionsDatapack(Velkor::CDatapack& datapack)
{
    DefineEntityListColumns(datapack, "association", true);
    DescribeAssociationListColumns(RelationKind(TenmRelationKind::AssociationCollection), datapack);
    return true;
}

bool CAssociationCollectionModelService::GenerateEntityAssociationCollectionsDatapack(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long entityId, bool clear)
{
    if (!DeclaresColumns(datapack))
        InitEntityAssociationCollectionsDatapack(datapack);
    if (clear)
        datapack.Clear(true);
    AppendOwnedCollectionRelations<AssociationCollectionTable>(entityManager, datapack, entityId, "association",
                                                               "'associationCollection'", "'Local'");
    return true;
}

void CAssociationCollectionModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack service;
    GenerateAssociationCollectionDatapack_Exist(entityManager, service, id);
    GenerateCoreAttributes(RelationKind(TenmRelationKind::AssociationCollection), *this, service, coreAttributes);
}
} // namespace Services
