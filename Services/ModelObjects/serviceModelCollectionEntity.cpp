/*
 * Edits the links between a collection and its entities by way of a datapack: a query fills the
 * rows, an editor changes them, and the commit turns a modified row into a created, rewritten or
 * removed link. The core attributes of a single link take the same road: a scratch datapack is
 * filled for that link, the edited values are copied over its row, and the ordinary commit writes
 * it. The class declares no data of its own, so the datapack and the entity manager carry the
 * state between calls. Column names tie the steps together and have to agree in the definition,
 * the query and the commit.
 */
#include "Services/ModelObjects/serviceModelCollectionEntity.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// Gives an empty handle when no link has the id, which lets the datapack commit raise its own
// message. GetLinkById is for callers that can't go on without the link.
OrmModel::XCollectionEntity FindLinkById(Velkor::Orm::IOrmEntityManager& entityManager, long linkId)
{
    return Load<OrmModel::XCollectionEntity>(
        entityManager, OrmModel::RepositoryList(entityManager).GetCollectionEntityRepository(), linkId);
}

OrmModel::XCollectionEntity GetLinkById(Velkor::Orm::IOrmEntityManager& entityManager, long linkId)
{
    return Existing(FindLinkById(entityManager, linkId), "Can't find CollectionEntity with ID = %d", linkId);
}

} // namespace

// Loads both ends first and then asks the repository for the link of the pair, so a pair that is
// already linked gets its existing link back and not a second one. Two calls for collection 3 and
// entity 8 give the same link.
OrmModel::XCollectionEntity
CCollectionEntityModelService::CreateNewCollectionEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   long collectionId, long entityId)
{
    OrmModel::RepositoryList repositories(entityManager);
    OrmModel::XCollection collection =
        Load<OrmModel::XCollection>(entityManager, repositories.GetCollectionRepository(), collectionId);
    if (collection.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create collection entity without correct collection object");
    OrmModel::XEntity entity = Load<OrmModel::XEntity>(entityManager, repositories.GetEntityRepository(), entityId);
    // The store requires a link's entity: an empty handle would make a default one.
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create collection entity without correct entity object");
    OrmModel::CCollectionEntityRepository& links = repositories.GetCollectionEntityRepository();
    // The repository needs its entity manager before GetOrCreate, which may have to persist a new
    // link.
    links.SetEntityManager(&entityManager);
    return links.GetOrCreate(collection, entity, true);
}

// The body is empty, yet the method has to exist: the row commit hands it to StoreAndUpdate as the
// refresh step of a link.
void CCollectionEntityModelService::UpdateCollectionEntityByTemplate(Velkor::Orm::IOrmEntityManager&,
                                                                     OrmModel::XCollectionEntity)
{
}

bool CCollectionEntityModelService::InitializeCollectionEntityDatapack(Velkor::CDatapack& datapack, bool readOnly)
{
    // The flag reaches the two values an editor can change. The entity's name is read-only either
    // way, since a row's entity is chosen by the hidden entityId.
    const DatapackColumnType editable = readOnly ? DatapackColumnType::ReadOnly : DatapackColumnType::Editable;
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    // Holds the mark set by RemoveCollectionEntityFromDatapack. The query selects nothing for it,
    // so the store supplies no mark for a freshly loaded row.
    datapack.DefineColumn(XString("deleted"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("collectionId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("entityName"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("entityId"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("discriminatorValue"), DatapackDataType::String, editable);
    datapack.DefineColumn(XString("visSplit"), DatapackDataType::Boolean, editable);
    // These settings refer to columns defined above. A column that is renamed has to be renamed
    // here, in the query's aliases and in the row commit as well.
    datapack.VisibleColumnSettings(XString("entityName"), VK_SERVICE_TR("Entity Name"), VK_SERVICE_TR("Entityname."),
                                   50, false);
    datapack.VisibleColumnSettings(XString("discriminatorValue"), VK_SERVICE_TR("Disc. Value"),
                                   VK_SERVICE_TR("Collection element discriminator value."), 50, false);
    datapack.VisibleColumnSettings(XString("visSplit"), VK_SERVICE_TR("Split"), VK_SERVICE_TR("Split the association."),
                                   20, false);
    return true;
}

bool CCollectionEntityModelService::GenerateCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       Velkor::CDatapack& datapack, long collectionId,
                                                                       long collectionEntityId, bool readOnly)
{
    typedef OrmModel::ProjectModel::CollectionEntity Link;
    typedef OrmModel::ProjectModel::Entity Entity;
    // The flag matters just for a datapack without columns: one that was initialized as editable
    // stays editable even when readOnly is true.
    if (!datapack.IsInitialized())
        InitializeCollectionEntityDatapack(datapack, readOnly);
    // The query's rows are appended further down, so rows of an earlier fill have to go first or
    // they would be listed twice.
    datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<Link::Id>("ce", "id");
    builder.SelectField<Link::DiscriminatorValue>("ce", "discriminatorValue");
    builder.SelectField<Link::VisSplit>("ce", "visSplit");
    builder.SelectField<Entity::Name>("e", "entityName");
    builder.SelectField<Entity::Id>("e", "entityId");
    builder.FromEntity<Link>("ce");
    // The entity is joined for its name and id, and the sort by name depends on the same alias.
    builder.JoinEntity<Link::Associations::Entity>("e", "ce");
    // The two filters add up: collection 3 with link 12 gives a row just when link 12 belongs to
    // collection 3. The core attributes pass a null collection id and the link's id to get one
    // row.
    if (collectionId != Velkor::kNullInteger)
        builder.GetConditions().AddFieldCondition<Link::CollectionId>("ce", XString::FromLong(collectionId),
                                                                      Velkor::Orm::enmOperatorEqual);
    if (collectionEntityId != Velkor::kNullInteger)
        builder.GetConditions().AddFieldCondition<Link::Id>("ce", XString::FromLong(collectionEntityId),
                                                            Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<Entity::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    AppendQueryRows(builder, datapack);
    return true;
}

// Hands CommitModifiedRows three steps, for new, stored and removed rows. The collection id is
// used by the first of them alone, so it may be null when the datapack holds no new rows.
long CCollectionEntityModelService::CommitCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     Velkor::CDatapack& datapack, long collectionId)
{
    CommitModifiedRows(
        entityManager, datapack,
        [&](Velkor::CDatapackRow& row) {
            // The link is made first and then filled like a stored one. As creation returns the
            // existing link of a known pair, a new row for an entity already in the collection
            // overwrites that link's split and discriminator value.
            OrmModel::XCollectionEntity link = CreateNewCollectionEntityByTemplate(
                entityManager, collectionId, IdOf(row.GetValue(XString("entityId"))));
            CommitCollectionEntitiesDatapackRow(entityManager, row, link);
            return link->GetId();
        },
        [&](Velkor::CDatapackRow& row, long id, const XString& idText) {
            // Uses the lookup that returns an empty handle, so that the message can quote the id
            // as the row's text has it.
            OrmModel::XCollectionEntity link = FindLinkById(entityManager, id);
            if (link.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Collection entity is NULL. Invalid collection entity ID = [%s]", idText);
            CommitCollectionEntitiesDatapackRow(entityManager, row, link);
        },
        [&](long id) { RemoveCollectionEntity(entityManager, id); });
    // A fixed result, neither an id nor a count of rows; a step that fails raises instead.
    return 1;
}

long CCollectionEntityModelService::CommitCollectionEntitiesDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        Velkor::CDatapack& row,
                                                                        OrmModel::XCollectionEntity link)
{
    // Both values are written whether they were edited or not, so the row has to carry the stored
    // value of a column that was left alone.
    link->SetVisSplit(Flag(row.GetValue(XString("visSplit"))));
    link->SetDiscriminatorValue(row.GetValue(XString("discriminatorValue")));
    const long id =
        StoreAndUpdate(entityManager, *this, &CCollectionEntityModelService::UpdateCollectionEntityByTemplate, link);
    // Puts the stored id back into the row, so a row that has just created its link can be found
    // by that id later.
    row.SetInitialValueString(XString("id"), XString::FromLong(id));
    return id;
}

bool CCollectionEntityModelService::RemoveCollectionEntity(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           long collectionEntityId)
{
    return Remove(entityManager, GetLinkById(entityManager, collectionEntityId));
}

Velkor::Services::XDataCommandResult
CCollectionEntityModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           long collectionEntityId)
{
    OrmModel::XCollectionEntity link = GetLinkById(entityManager, collectionEntityId);
    // Either end may come back as an empty handle. NullText then stands in for its name, since an
    // empty handle has no object to ask.
    OrmModel::XEntity entity = link->GetEntity(false);
    OrmModel::XCollection collection = link->GetCollection(false);
    const XString message = Formatted(VK_SERVICE_TR("Do you want to remove entity [%s] from collection [%s]?"),
                                      entity.IsEmpty() ? NullText() : entity->GetName(),
                                      collection.IsEmpty() ? NullText() : collection->GetName());
    return RemoveQuestion(XString("Entity removal from collection"), message);
}

Velkor::XValidatorResult
CCollectionEntityModelService::ValidateCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack&)
{
    return Velkor::XValidatorResult();
}

bool CCollectionEntityModelService::AddEntityToCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager&,
                                                                          Velkor::CDatapack&, long)
{
    return false;
}

bool CCollectionEntityModelService::RemoveCollectionEntityFromDatapack(Velkor::CDatapack&, Velkor::CDatapack& row)
{
    // Nothing is removed here: the commit goes over the modified rows, and this mark is what leads
    // the row to its removal step.
    row.SetValueString(XString("deleted"), XString("true"));
    return true;
}

void CCollectionEntityModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   Velkor::CDatapack& coreAttributes, long id)
{
    // A scratch datapack holds the one link's row, from which the two attributes below are copied
    // out. It is filled as editable and dropped on return.
    Velkor::CDatapack service;
    GenerateCollectionEntitiesDatapack(entityManager, service, Velkor::kNullInteger, id, false);
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("discriminatorValue"),
                                                   XString("string"), XString("discriminator-value"),
                                                   VK_SERVICE_TR("Collection element discriminator value."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("visSplit"), XString("bool-nn"), XString("split"),
        VK_SERVICE_TR("When true, collection connector will be drawn as two divided parts."));
}

// Shared by the check and the commit of core attributes, so both work on the same merged row: the
// stored link first, the edited values on top.
void CCollectionEntityModelService::PrepareEditedDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          Velkor::CDatapack& service, Velkor::CDatapack& edited,
                                                          long id)
{
    GenerateCollectionEntitiesDatapack(entityManager, service, Velkor::kNullInteger, id, false);
    // No row means that the id names no link, and the copy below needs a root row to write into.
    if (!service.HasRows())
        VK_THROW_EXCEPTION_MSG("CollectionEntity datapack doesn't containd data");
    // Has to follow the fill, which clears the datapack. The edited values replace the stored
    // ones, while the row keeps the link's id for the commit.
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, service);
}

Velkor::XValidatorResult
CCollectionEntityModelService::ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                              Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    // The values themselves are not checked. What a caller learns is whether the merged row can be
    // built, since a missing link raises during preparation.
    return Velkor::XValidatorResult();
}

bool CCollectionEntityModelService::CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    // No collection id is needed: the row was read from the store, so it takes the stored-row
    // step, which finds the link by its own id.
    CommitCollectionEntitiesDatapack(entityManager, service, Velkor::kNullInteger);
    return true;
}
} // namespace Services
