/*
 * Creates, edits, checks, lists and removes embedded relations between an owner and an inverse
 * entity. A new relation is built from an XML template filled with both entities' marks, and a
 * commit sets the type chosen in the row and then refreshes the relation from its update template.
 * The datapack for one relation feeds both the editor and the core attributes, while a separate
 * list shows the relations of one entity as parent, child or recursion. Much of the work is done
 * by helpers shared with other relation kinds; the code here supplies the element name, column
 * names, lookups and creation steps that make them act on embeddeds.
 */
#include "Services/ModelObjects/serviceModelEmbedded.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelRelationEditors.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"

#include <string>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using namespace RelationEditors;
using EmbeddedTable = OrmModel::ProjectModel::Embedded;
using EntityTable = OrmModel::ProjectModel::Entity;

// Names the element in the create and update templates. The test for a "many" attribute looks for
// the same element, so the uses have to stay in step.
const char* const kElement = "embedded";

OrmModel::XEmbedded FindEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XEmbedded>(entityManager, OrmModel::RepositoryList(entityManager).GetEmbeddedRepository(),
                                     id);
}

OrmModel::XEmbedded GetEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    // The message text comes from the relation kind's entry and takes the id as its argument.
    return Existing(FindEmbedded(entityManager, id), RelationKind(TenmRelationKind::Embedded).missing, id);
}

} // namespace

XString GetEmbeddedValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    return RootAttribute(document, attribute);
}

// The plain definition and fill slots are null, and the generator for an existing relation takes
// the third slot. That generator defines its columns itself when they are missing and has no flag
// for defaults.
const SEditedObjectRow<CEmbeddedModelService>
    CEmbeddedModelService::kEditedObjectRow(nullptr, nullptr, &CEmbeddedModelService::GenerateEmbeddedDatapack_Exist,
                                            &CEmbeddedModelService::ValidateEmbeddedDatapackRow,
                                            &CEmbeddedModelService::CommitEmbeddedDatapackRow,
                                            "Entity datapack doesn't containd data", true);

// Loads both entities and leaves the work to the overload that takes handles, so the two ways of
// creating a relation can't drift apart.
OrmModel::XEmbedded CEmbeddedModelService::CreateNewEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       long ownerEntityId, long inverseEntityId)
{
    return CreateNewEmbeddedByTemplate(entityManager, EntityById(entityManager, ownerEntityId),
                                       EntityById(entityManager, inverseEntityId));
}

OrmModel::XEmbedded CEmbeddedModelService::CreateNewEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       OrmModel::XEntity owner,
                                                                       OrmModel::XEntity inverse)
{
    // The document has to be loaded before it is handed to the creation, which takes its content
    // from there and uses the owner as the parent.
    Velkor::CXmlManipulator document;
    LoadXmlForNewEmbedded(document, entityManager, owner, inverse);
    OrmModel::XEmbedded embedded;
    embedded.Attach(CreateByTemplate(document, entityManager, owner).GetPtr());
    return embedded;
}

void CEmbeddedModelService::LoadXmlForNewEmbedded(Velkor::CXmlManipulator& document,
                                                  Velkor::Orm::IOrmEntityManager& entityManager,
                                                  OrmModel::XEntity owner, OrmModel::XEntity inverse)
{
    // With either entity missing the marks and the inverse name can't be read, so the document
    // becomes a bare "template" root without an embedded element. The method returns normally, and
    // the caller goes on with that document.
    if (owner.IsEmpty() || inverse.IsEmpty())
    {
        document.NewDocument("template", Velkor::XmlNamespace());
        return;
    }
    LoadCreateTemplate(document, entityManager, kElement, owner, EntityMarks(owner, inverse), inverse->GetName(),
                       "many");
}

void CEmbeddedModelService::UpdateEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                     OrmModel::XEmbedded embedded)
{
    // The marks are taken from both ends, as at creation, so the same placeholders can be used in
    // the create and update templates.
    OrmModel::XEntity owner = embedded->GetFromEntity(false);
    const std::map<XString, XString> marks = EntityMarks(owner, embedded->GetToEntity(false));
    // The loader writes "many" from the element whether it names it or not: an update template
    // that leaves it out keeps the relation's type.
    const long many = embedded->GetMany();
    const XString text = UpdateByTemplate(entityManager, kElement, owner, marks, Base(embedded));
    // A template that names "many" decides the type. Otherwise the earlier value returns: a
    // relation with many 1 that comes back from the loader as 0 is set to 1 and flushed again.
    // When the value hasn't changed, the extra write is skipped.
    if (!TemplateNames(text, kElement, "many") && embedded->GetMany() != many)
    {
        embedded->SetMany(many);
        entityManager.Persist(embedded.GetPtr());
        entityManager.Flush();
    }
}

bool CEmbeddedModelService::InitializeEmbeddedDatapack(Velkor::CDatapack& datapack)
{
    // The prefix has to match the one used to append the row, and the "entityInverseId" column
    // read by the commit and the check starts with it.
    DefineEmbeddedRelationColumns(datapack, "entityInverse");
    return true;
}

// Fills the datapack for a relation that is still to be made. The shared helper gets the steps as
// callbacks: finding an entity, finding a relation by id, creating one and filling the row of an
// existing one.
bool CEmbeddedModelService::GenerateEmbeddedDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::CDatapack& datapack, long temporaryId, long projectId,
                                                         long ownerEntityId, long inverseEntityId)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedDatapack(datapack);
    datapack.Clear(true);
    return NewRelationDatapack<OrmModel::XEntity>(
        entityManager, datapack, temporaryId, projectId, ownerEntityId, inverseEntityId, kElement, "entityInverseId",
        "TemporaryEmbeddedExists", "NewEmbeddedIdDiffers", EntityById,
        [&](long id) { return FindEmbedded(entityManager, id); },
        [&](OrmModel::XEntity owner, OrmModel::XEntity inverse) {
            // A template that yields nothing passes the check. A relation that was made must not
            // be queued for deletion in the unit of work, as the row is to be filled from it.
            OrmModel::XEmbedded embedded = CreateNewEmbeddedByTemplate(entityManager, owner, inverse);
            VK_CHECK(embedded.IsEmpty() ||
                         entityManager.GetObjectState(embedded.GetPtr()) != Velkor::Orm::ObjectStateDelete,
                     "NewEmbeddedNotRemoved");
            return embedded;
        },
        [&](long id) { return GenerateEmbeddedDatapack_Exist(entityManager, datapack, id); }, kOneToMany);
}

bool CEmbeddedModelService::GenerateEmbeddedDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           Velkor::CDatapack& datapack, long embeddedId)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedDatapack(datapack);
    datapack.Clear(true);
    // The association, the alias "et" and the column prefix together describe the inverse side, so
    // they have to be changed together.
    AppendEmbeddedRow<EmbeddedTable, EmbeddedTable::Associations::ToEntity, EntityTable>(
        entityManager, datapack, embeddedId, "et", "entityInverse");
    // Raises "Can't get row" for an id that names nothing, the columns kept.
    NameEmbeddedType(datapack.GetRow(0));
    return true;
}

long CEmbeddedModelService::CommitEmbeddedDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapackRow& row)
{
    // Read from the row ahead of the relation, and applied after it. For a new relation the type
    // chosen in the row thus replaces the one that the create template gave.
    const long many = EmbeddedManyOf(row);
    // The helper is given both ways to reach the relation: creation from the two entity ids and
    // lookup by the relation's id, with the message for one that isn't found.
    OrmModel::XEmbedded embedded = EditedRelation<OrmModel::XEmbedded>(
        row, "entityInverseId", "Embedded is NULL. Invalid Embedded ID = [%s]",
        [&](long owner, long inverse) { return CreateNewEmbeddedByTemplate(entityManager, owner, inverse); },
        [&](long id) { return FindEmbedded(entityManager, id); });
    embedded->SetMany(many);
    // The refresh reads "many" as its starting value after the assignment above, so the chosen
    // type survives an update template that leaves the attribute out.
    return StoreAndUpdate(entityManager, *this, &CEmbeddedModelService::UpdateEmbeddedByTemplate, embedded);
}

Velkor::XValidatorResult
CEmbeddedModelService::ValidateEmbeddedDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapackRow& row)
{
    // The checks don't stop at the first error; they add to one result, so an editor can show
    // several at once. The alias check runs even after an entity error.
    Velkor::XValidatorResult result;
    // An empty text reads as 0 and is not reported.
    const long ownerId = row.GetValue(XString("entityOwnerId")).AsLong(true);
    const long inverseId = row.GetValue(XString("entityInverseId")).AsLong(true);
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "entityOwnerId", VK_SERVICE_TR("Please enter owner entity"));
    if (inverseId == Velkor::kNullInteger)
        AddError(result, "entityInverseId", VK_SERVICE_TR("Please enter inverse entity"));
    // Compares ids, not names: owner 7 with inverse 7 is refused, while two different entities
    // with the same name pass this step.
    if (ownerId == inverseId)
        AddError(result, "entityInverseId", VK_SERVICE_TR("Can't create self referring embedded relation"));
    ValidateEmbeddedAliasUniqueness(entityManager, ownerId, inverseId, row.GetValue(XString("aliasOwner")),
                                    row.GetValue(XString("aliasInverse")), row.GetValue(XString("id")).AsLong(true),
                                    result);
    return result;
}

void CEmbeddedModelService::ValidateEmbeddedAliasUniqueness(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            long ownerEntityId, long inverseEntityId,
                                                            XString ownerAlias, XString inverseAlias, long embeddedId,
                                                            Velkor::XValidatorResult& result)
{
    // A false result ends the check here, so the comparison of the two aliases below is reached
    // just when the shared check lets it continue.
    if (!ValidateAliases(entityManager, ownerEntityId, inverseEntityId, ownerAlias, inverseAlias, embeddedId,
                         "EMBEDDED", result))
        return;
    // Matters for a relation from an entity to itself, where both aliases would belong to the same
    // entity. With owner and inverse 7 and both aliases "part" the error is added; "part" and
    // "whole" pass.
    if (ownerEntityId == inverseEntityId && ownerAlias == inverseAlias)
        AddError(result, "aliasOwner",
                 Formatted(VK_SERVICE_TR("You cannot define the same alias [%ts] for both sides of self-embedded."),
                           inverseAlias));
}

Velkor::Services::XDataCommandResult
CEmbeddedModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long embeddedId)
{
    OrmModel::XEmbedded embedded = GetEmbedded(entityManager, embeddedId);
    // The owner's name comes first and the inverse's second, matching the order in which the
    // question names them.
    return RemoveRelationQuestion(RelationKind(TenmRelationKind::Embedded), NameOf(embedded->GetFromEntity(false)),
                                  NameOf(embedded->GetToEntity(false)));
}

bool CEmbeddedModelService::RemoveEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long embeddedId)
{
    return Remove(entityManager, GetEmbedded(entityManager, embeddedId));
}

bool CEmbeddedModelService::GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                Velkor::CDatapack& datapack, long projectId,
                                                                bool withEmptyRow)
{
    // Owner and inverse choosers offer the same entities, so the list for the inverse side calls
    // this method.
    return ListProjectEntities(entityManager, datapack, projectId, withEmptyRow);
}

bool CEmbeddedModelService::GenerateListOfToEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                              Velkor::CDatapack& datapack, long projectId,
                                                              bool withEmptyRow)
{
    return GenerateListOfFromEntitiesProjectId(entityManager, datapack, projectId, withEmptyRow);
}

bool CEmbeddedModelService::GenerateListOfEmbeddedTypesProjectId(Velkor::Orm::IOrmEntityManager&,
                                                                 Velkor::CDatapack& datapack, long, bool withEmptyRow,
                                                                 bool withOneToMany)
{
    // The types don't depend on the project or on stored data, which is why the manager and the
    // project id go unused. The flag decides whether one-to-many is offered.
    return ListEmbeddedTypes(datapack, withEmptyRow, withOneToMany);
}

bool CEmbeddedModelService::InitEntityEmbeddedsDatapack(Velkor::CDatapack& datapack)
{
    // Has to come first, since the settings below refer to columns by name, among them
    // "embeddedTypeV" built on the prefix given here.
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

// Fills the list with three queries: relations owned by the entity, relations pointing to it, and
// relations to itself. Their conditions exclude one another, so a relation appears once.
bool CEmbeddedModelService::GenerateEntityEmbeddedsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapack& datapack, long entityId, bool clear)
{
    if (!DeclaresColumns(datapack))
        InitEntityEmbeddedsDatapack(datapack);
    // Without the flag the rows are added behind those already there, which lets a caller gather
    // several lists in one datapack.
    if (clear)
        datapack.Clear(true);
    const XString id = XString::FromLong(entityId);
    // What differs between the two queries: the SQL literal for the side, the literal shown to the
    // user, and the alias of the entity at the other end. The inner quotes belong to the literals.
    struct stSide
    {
        const char* side;
        const char* shown;
        const char* foreign;
    };
    // For a relation from entity 5 to entity 9, the list of 5 shows it as 'Parent' with the name
    // of 9 as foreign, through "et". The list of 9 shows it as 'Child' with the name of 5, through
    // "ef".
    const stSide sides[] = {{"'parent'", "'Parent'", "et"}, {"'child'", "'Child'", "ef"}};
    for (const stSide& side : sides)
    {
        // Goes through std::string to compare the text; two plain character pointers would be
        // compared by address.
        const bool parent = std::string(side.side) == "'parent'";
        Velkor::Orm::CQueryBuilder builder(entityManager);
        builder.SelectField<EmbeddedTable::Id>("a", "id");
        builder.SelectExpression(XString(side.side), "embeddedSide");
        builder.SelectExpression(XString("'embedded'"), "embeddedType");
        builder.SelectExpression(XString(side.shown), "embeddedTypeV");
        builder.SelectField<EmbeddedTable::Caption>("a", "caption");
        builder.SelectField<EmbeddedTable::Description>("a", "description");
        builder.SelectField<EmbeddedTable::OwnerAlias>("a", "ownerAlias");
        builder.SelectField<EmbeddedTable::InverseAlias>("a", "inverseAlias");
        builder.SelectField<EntityTable::Name>("ef", "ownerEntity");
        builder.SelectField<EntityTable::Name>("et", "inverseEntity");
        // The alias is chosen by side, so the foreign column holds the other entity's name and not
        // that of the entity being listed.
        builder.SelectField<EntityTable::Name>(side.foreign, "foreignEntity");
        builder.FromEntity<EmbeddedTable>("a");
        builder.JoinEntity<EmbeddedTable::Associations::FromEntity>("ef", "a");
        builder.JoinEntity<EmbeddedTable::Associations::ToEntity>("et", "a");
        Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
        // One end must be the entity and the other must not. A relation from 5 to 5 fails in both
        // passes and is left to the recursive query below; without the unequal tests it would be
        // listed three times.
        conditions.AddFieldCondition<EmbeddedTable::FromEntityId>(
            "a", id, parent ? Velkor::Orm::enmOperatorEqual : Velkor::Orm::enmOperatorNotEqual);
        conditions.AddFieldCondition<EmbeddedTable::ToEntityId>(
            "a", id, parent ? Velkor::Orm::enmOperatorNotEqual : Velkor::Orm::enmOperatorEqual);
        AppendQueryRows(builder, datapack);
    }
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<EmbeddedTable::Id>("a", "id");
    builder.SelectExpression(XString("'recursive'"), "embeddedSide");
    builder.SelectExpression(XString("'embedded'"), "embeddedType");
    builder.SelectExpression(XString("'Recursion'"), "embeddedTypeV");
    builder.SelectField<EmbeddedTable::Caption>("a", "caption");
    builder.SelectField<EmbeddedTable::Description>("a", "description");
    // Both ends are the same entity, so one join is enough and its name serves as owner, inverse
    // and foreign entity.
    builder.SelectField<EntityTable::Name>("ef", "ownerEntity");
    builder.SelectField<EntityTable::Name>("ef", "inverseEntity");
    builder.SelectField<EntityTable::Name>("ef", "foreignEntity");
    builder.SelectField<EmbeddedTable::OwnerAlias>("a", "ownerAlias");
    builder.SelectField<EmbeddedTable::InverseAlias>("a", "inverseAlias");
    builder.FromEntity<EmbeddedTable>("a");
    builder.JoinEntity<EmbeddedTable::Associations::FromEntity>("ef", "a");
    // The two equal conditions together pick the relations that the loop left out. They are
    // appended last, after the parent and child rows.
    builder.GetConditions().AddFieldCondition<EmbeddedTable::FromEntityId>("a", id, Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<EmbeddedTable::ToEntityId>("a", id, Velkor::Orm::enmOperatorEqual);
    AppendQueryRows(builder, datapack);
    return true;
}

void CEmbeddedModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack service;
    // Fills a scratch datapack with the relation's row, from which the shared helper builds the
    // attributes for the embedded kind. An id that names no relation raises here, before the
    // caller's datapack is touched.
    GenerateEmbeddedDatapack_Exist(entityManager, service, id);
    GenerateCoreAttributes(RelationKind(TenmRelationKind::Embedded), *this, service, coreAttributes);
}
} // namespace Services
