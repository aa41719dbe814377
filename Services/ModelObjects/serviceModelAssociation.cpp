/*
 * Creates, reads, validates, saves and removes associations between two entities, and builds the
 * lists their editor needs. Data travels as datapacks: GetAssociationData or GetNewAssociationData
 * fills one, the editor changes it, and UpdateAssociationData validates it, commits the
 * association and then its field pairs or polymorphic part under the id just obtained. The from
 * entity is the owner, whose fields refer to the inverse, the to entity. Keywords such as
 * "one2many", "required" and "standard" are shared by the queries, the choice lists and the commit
 * code, so they must change together.
 */
#include "Services/ModelObjects/serviceModelAssociation.h"
#include "Services/ModelObjects/serviceModelRelationEditors.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelRelationAlias.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationField.h"
#include "EditorOrm/OrmModel/projectModel/AssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "vkApplication/vkControllers/validatorResolverController.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;
using AssociationTable = OrmModel::ProjectModel::Association;
using EntityTable = OrmModel::ProjectModel::Entity;
using FieldTable = OrmModel::ProjectModel::Field;
using PolymorphTable = OrmModel::ProjectModel::AssociationPolymorph;

using RelationEditors::EntityById;
using RelationEditors::EntityMarks;
using RelationEditors::IdText;
using RelationEditors::ModelText;

// May give an empty result, which the caller has to test, as CommitAssociationDatapack does.
// ExistingAssociation is the variant for callers that use the association straight away.
OrmModel::XAssociation AssociationById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XAssociation>(entityManager,
                                        OrmModel::RepositoryList(entityManager).GetAssociationRepository(), id);
}

// For methods that go on to dereference the association without an IsEmpty test. The relation kind
// supplies the text used when the id leads nowhere.
OrmModel::XAssociation ExistingAssociation(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Existing(AssociationById(entityManager, id),
                    RelationEditors::RelationKind(RelationEditors::TenmRelationKind::Association).missing, id);
}

// The result can be empty for an id without a field, so CommitAssociationFieldsDatapack tests it
// before use.
OrmModel::XField FieldById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XField>(entityManager, OrmModel::RepositoryList(entityManager).GetFieldRepository(), id);
}

// The resolver answers for an empty result too: no findings pass.
bool ProceedValidation(Velkor::Controllers::CControllerBase& controller, Velkor::XValidatorResult result)
{
    // The validators here start from an empty handle, and a run without findings can hand it back
    // unchanged. The resolver is given a real result object in that case.
    if (result.IsEmpty())
        result = Velkor::XValidatorResult(new Velkor::Controllers::CValidatorResult());
    return controller.GetController<Velkor::Controllers::CValidatorResolverController>().ProceedValidatorResult(result);
}
} // namespace

// Reads one attribute of the document's root element. A document without a root and a missing
// attribute both give an empty string, so callers need no null test but cannot tell these cases
// from an attribute that is really empty.
XString GetAssociationValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    Velkor::XmlElement root = document.GetRootElement();
    if (!root)
        return XString("");
    const XString value = root->GetAttribute(attribute.GetString(), "");
    return value.IsNull() ? XString("") : value;
}

// Loads both ends and leaves the rest to the overload for entities, which also deals with an end
// that was not found.
OrmModel::XAssociation CAssociationModelService::CreateNewAssociationByTemplate(long ownerEntityId,
                                                                                long inverseEntityId)
{
    return CreateNewAssociationByTemplate(EntityById(GetEntityManager(), ownerEntityId),
                                          EntityById(GetEntityManager(), inverseEntityId));
}

// Works in two steps: the template document is prepared for this pair of entities, then the object
// is created from it. The result is not stored yet; GetNewAssociationData and
// CommitAssociationDatapack do that themselves.
OrmModel::XAssociation CAssociationModelService::CreateNewAssociationByTemplate(OrmModel::XEntity owner,
                                                                                OrmModel::XEntity inverse)
{
    Velkor::CXmlManipulator document;
    LoadXmlForNewAssociation(document, owner, inverse);
    OrmModel::XAssociation association;
    // The helper's result is taken over through its pointer to get a handle of the association
    // type.
    association.Attach(RelationEditors::CreateByTemplate(document, GetEntityManager(), owner).GetPtr());
    return association;
}

// Leaves a usable document in either case, so the creation step after it does not have to handle a
// missing one.
void CAssociationModelService::LoadXmlForNewAssociation(Velkor::CXmlManipulator& document, OrmModel::XEntity owner,
                                                        OrmModel::XEntity inverse)
{
    if (owner.IsEmpty() || inverse.IsEmpty())
    {
        // Without both entities there are no names to put into the template, so the document gets
        // a bare "template" root and nothing else.
        document.NewDocument("template", Velkor::XmlNamespace());
        return;
    }
    RelationEditors::LoadCreateTemplate(document, GetEntityManager(), "association", owner, EntityMarks(owner, inverse),
                                        inverse->GetName(), "many-owner");
}

// Runs the association's template over an existing object. Both entities are taken from the
// association itself, so its ends must be set before this is called. The run can reload the
// object, which CommitAssociationDatapack allows for after its call.
void CAssociationModelService::UpdateAssociationByTemplate(OrmModel::XAssociation association)
{
    OrmModel::XEntity owner = association->GetFromEntity(false);
    RelationEditors::UpdateByTemplate(GetEntityManager(), "association", owner,
                                      EntityMarks(owner, association->GetToEntity(false)), Base(association));
}

// Has two outcomes. With both entities known, the association is created and stored at once, and
// the data returned is that of the stored record. In the other cases nothing is stored and the
// caller gets a datapack of default values.
Velkor::XDatapack CAssociationModelService::GetNewAssociationData(long projectId, long ownerEntityId,
                                                                  long inverseEntityId)
{
    if (ownerEntityId != Velkor::kNullInteger && inverseEntityId != Velkor::kNullInteger)
    {
        OrmModel::XAssociation association = CreateNewAssociationByTemplate(ownerEntityId, inverseEntityId);
        if (!association.IsEmpty())
        {
            const long id = RelationEditors::StoreNew(GetEntityManager(), association);
            // Both the null integer and 0 count as "not stored"; the code then falls through to
            // the defaults below.
            if (id != Velkor::kNullInteger && id != 0)
                return GetAssociationData(id);
        }
    }
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    // A null id marks the association as new: CommitAssociationDatapack creates an object when
    // this value is null or empty.
    datapack->SetInitialValueString(XString("id"), NullText());
    datapack->SetInitialValueString(XString("projectId"), IdText(projectId));
    datapack->SetInitialValueString(XString("entityOwnerId"), IdText(ownerEntityId));
    datapack->SetInitialValueString(XString("entityInverseId"), IdText(inverseEntityId));
    // Defaults for an association that does not exist yet: a standard one, one-to-many, with an
    // optional parent. The keywords are those that CommitAssociationDatapack and
    // UpdateAssociationData compare against.
    datapack->SetInitialValueString(XString("associationKindId"), XString("standard"));
    datapack->SetInitialValueString(XString("associationTypeId"), XString("one2many"));
    datapack->SetInitialValueString(XString("associationParentConnectionId"), XString("optional"));
    datapack->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    return datapack;
}

// Reads one association as a flat record and turns its stored flags into the keywords the editor
// uses. CommitAssociationDatapack does the reverse, so a change in one mapping needs the same
// change in the other.
Velkor::XDatapack CAssociationModelService::GetAssociationData(long associationId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    RelationEditors::SelectRelationColumns<AssociationTable>(builder, "a");
    // A flag the project file left unset reads as false.
    builder.SelectExpression("CASE WHEN IFNULL(a.manyOwners, 0) = 0 AND IFNULL(a.manyInverse, 0) = 0 THEN 'one2one' "
                             "WHEN a.manyOwners = 1 THEN 'one2many' ELSE 'many2one' END",
                             "associationTypeId");
    // An unset parentRequired is not equal to 1 and therefore gives 'optional'.
    builder.SelectExpression("CASE WHEN a.parentRequired = 1 THEN 'required' ELSE 'optional' END",
                             "associationParentConnectionId");
    // The kind is not stored as such: an association counts as polymorphic once its polymorphic
    // part has a morph name. A missing part and an empty name both read as 'standard'.
    builder.SelectExpression(
        "CASE WHEN apm.morphName IS NOT NULL AND apm.morphName <> '' THEN 'polymorphic' ELSE 'standard' END",
        "associationKindId");
    RelationEditors::SelectEnds<EntityTable>(builder, "et", "entityInverse");
    builder.SelectField<PolymorphTable::MorphIdentification>("apm", "morphIdentification");
    builder.SelectField<PolymorphTable::MorphName>("apm", "morphName");
    builder.SelectField<FieldTable::Name>("mfi", "morphIdFieldId");
    builder.SelectField<FieldTable::Name>("mfi", "morphIdFieldName");
    builder.SelectField<FieldTable::Name>("mft", "morphTypeFieldId");
    builder.SelectField<FieldTable::Name>("mft", "morphTypeFieldName");
    builder.FromEntity<AssociationTable>("a");
    // The aliases used in the selections and CASE expressions above are bound here: "a" for the
    // association, "ef" and "et" for its ends, "apm" for the polymorphic part, "mfi" and "mft" for
    // that part's two fields.
    builder.JoinEntity<AssociationTable::Associations::FromEntity>("ef", "a");
    builder.JoinEntity<AssociationTable::Associations::ToEntity>("et", "a");
    builder.JoinEntity<AssociationTable::Associations::AssociationPolymorph>("apm", "a");
    builder.JoinEntity<PolymorphTable::Associations::MorphIdField>("mfi", "apm");
    builder.JoinEntity<PolymorphTable::Associations::MorphTypeField>("mft", "apm");
    builder.GetConditions().AddFieldCondition<AssociationTable::Id>("a", XString::FromLong(associationId),
                                                                    Velkor::Orm::enmOperatorEqual);
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, true);
    // The record is read from the datapack itself, not from a numbered row, and the display names
    // below are added in the same place.
    const XString type = datapack->GetValue(XString("associationTypeId"));
    const XString connection = datapack->GetValue(XString("associationParentConnectionId"));
    const XString kind = datapack->GetValue(XString("associationKindId"));
    // The last label serves for any value not tested: a type that is neither one2one nor many2one
    // is shown as one-to-many. The same goes for the connection and the kind below, so a new
    // keyword needs its own test here.
    datapack->SetInitialValueString(XString("associationTypeName"), type == XString("one2one") ? ModelText("one-to-one")
                                                                    : type == XString("many2one")
                                                                        ? ModelText("many-to-one")
                                                                        : ModelText("one-to-many"));
    datapack->SetInitialValueString(XString("associationParentConnectionName"),
                                    connection == XString("required") ? ModelText("1:1-* (parent required)")
                                                                      : ModelText("0:1-* (parent optional)"));
    datapack->SetInitialValueString(XString("associationKindName"), kind == XString("standard")
                                                                        ? ModelText("Standard association")
                                                                        : ModelText("Polymorphic association"));
    return datapack;
}

// Collects its findings instead of stopping at the first, so the user sees them together. Without
// findings from any check the result can stay an empty handle, which ProceedValidation accepts.
Velkor::XValidatorResult CAssociationModelService::ValidateAssociationDatapack(Velkor::XDatapackRow association)
{
    Velkor::XValidatorResult result;
    const long ownerId = IdOf(association->GetValue(XString("entityOwnerId")));
    const long inverseId = IdOf(association->GetValue(XString("entityInverseId")));
    const XString ownerAlias = association->GetValue(XString("aliasOwner"));
    const XString inverseAlias = association->GetValue(XString("aliasInverse"));
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter owner entity"));
    if (inverseId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter inverse entity"));
    // The association's own id goes along with the aliases; for a new association it is the null
    // integer.
    ValidateAssociationAliasUniqueness(ownerId, inverseId, ownerAlias, inverseAlias,
                                       IdOf(association->GetValue(XString("id"))), result);
    Velkor::CSettingsProviderCommon* settings =
        Velkor::CSettingsSingleton::Instance().GetProvider<Velkor::CSettingsProviderCommon>();
    // The setting is off unless configured. When it is on, one alias is enough: an owner alias
    // "orders" with an empty inverse alias passes, and only two empty aliases give the error.
    if (settings->GetBool(XString("Model/Association/RequireAlias"), false) && ownerAlias.IsNullOrEmpty() &&
        inverseAlias.IsNullOrEmpty())
        AddError(result, "aliasInverse",
                 VK_SERVICE_TR("At least one alias is required to correct association export."));
    return result;
}

// Adds its findings to the caller's result. The general check against other relations is left to
// the alias service; the comparison of the two sides of one association is made here.
void CAssociationModelService::ValidateAssociationAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                  XString ownerAlias, XString inverseAlias,
                                                                  long associationId, Velkor::XValidatorResult& result)
{
    // Two empty aliases are equal, so without this return a self-association without aliases would
    // be reported below as using the same alias twice.
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    CRelationAliasModelService aliases(GetEntityManager());
    aliases.ValidateAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias, associationId,
                                    XString("ASSOCIATION"), result);
    // Matters only when both ends are the same entity. With "parent" on both sides the error is
    // added; "parent" and "children" pass this test, as do equal aliases between two different
    // entities.
    if (ownerEntityId == inverseEntityId && ownerAlias == inverseAlias)
        AddError(result, "aliasOwner",
                 Formatted(VK_SERVICE_TR("You cannot define the same alias [%ts] for both sides of self-association."),
                           inverseAlias));
}

// Saves the association's own values and returns its id, which callers need to save the field
// pairs or the polymorphic part afterwards. The order is: create or load, adjust the key fields of
// a stored association, set the values, flush, then run the template.
long CAssociationModelService::CommitAssociationDatapack(Velkor::XDatapackRow datapack)
{
    const XString idText = datapack->GetValue(XString("id"));
    const XString type = datapack->GetValue(XString("associationTypeId"));
    // The type is stored as two flags. one2many gives manyOwners true and manyInverse false,
    // many2one the opposite, and one2one leaves both false, which is how GetAssociationData
    // recognises it.
    const bool manyOwners = type == XString("one2many");
    const bool manyInverse = type == XString("many2one");
    const bool parentRequired = datapack->GetValue(XString("associationParentConnectionId")) == XString("required");
    const bool visSplit = Flag(datapack->GetValue(XString("visSplit")));
    OrmModel::XAssociation association;
    // A null or empty id means a new association, built by template from the two entity ids.
    // Otherwise the ids of the ends are not read here, so editing does not move an association to
    // other entities.
    const bool created = idText.IsNullOrEmpty();
    if (created)
        association = CreateNewAssociationByTemplate(IdOf(datapack->GetValue(XString("entityOwnerId"))),
                                                     IdOf(datapack->GetValue(XString("entityInverseId"))));
    else
        association = AssociationById(GetEntityManager(), IdOf(idText));
    // Covers both paths: an id that leads to no association, and a template run that produced no
    // object.
    if (association.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Association is NULL. Invalid Association ID = [%s]",
                               idText.IsNull() ? "" : idText.GetString());
    // Only for a stored association. The SQL in that method finds its rows by association id, and
    // a new association has not been flushed yet.
    if (!created)
        CommitAssociationTypeFromDatapack(datapack, association->GetId());
    association->SetCaption(datapack->GetValue(XString("caption")));
    association->SetDescription(datapack->GetValue(XString("description")));
    association->SetOwnerAlias(datapack->GetValue(XString("aliasOwner")));
    association->SetInverseAlias(datapack->GetValue(XString("aliasInverse")));
    association->SetVisSplit(visSplit);
    association->SetVisColor(datapack->GetValue(XString("colorLine")));
    association->SetManyInverse(Velkor::CBool(manyInverse));
    association->SetManyOwners(Velkor::CBool(manyOwners));
    association->SetParentRequired(Velkor::CBool(parentRequired));
    // Written before the template runs, because the template step can reload the object and would
    // otherwise meet the former values.
    GetEntityManager().Persist(association.GetPtr());
    GetEntityManager().Flush();
    UpdateAssociationByTemplate(association);
    // The template's reload leaves the type unset when the element names none and no field pair
    // decides it yet (a new association): the datapack's type stands then.
    if (association->GetManyOwners().IsNull() || association->GetManyInverse().IsNull())
    {
        // The object was flushed before the template ran, so values set again here need a Persist
        // and Flush of their own.
        association->SetManyInverse(Velkor::CBool(manyInverse));
        association->SetManyOwners(Velkor::CBool(manyOwners));
        association->SetParentRequired(Velkor::CBool(parentRequired));
        GetEntityManager().Persist(association.GetPtr());
        GetEntityManager().Flush();
    }
    return association->GetId();
}

// Carries a changed type or parent connection over to the owner fields of the association's pairs.
// It works by SQL on the rows, without loading the fields as objects.
bool CAssociationModelService::CommitAssociationTypeFromDatapack(Velkor::XDatapack datapack, long associationId)
{
    // If neither value was edited, the flags of the fields are left alone, including any that were
    // set on the fields themselves.
    if (!datapack->IsModified(XString("associationTypeId")) &&
        !datapack->IsModified(XString("associationParentConnectionId")))
        return true;
    // Kept as text because it is inserted into the UPDATE as an expression, which can be a digit
    // or, further down, a column name.
    XString unique(datapack->GetValue(XString("associationTypeId")) == XString("one2one") ? "1" : "0");
    const int required = datapack->GetValue(XString("associationParentConnectionId")) == XString("required") ? 1 : 0;
    // The %d placeholders take an int, and a long can be wider than that on some platforms.
    const int id = static_cast<int>(associationId);
    Velkor::Database::CConnection* connection = GetEntityManager().GetDatabaseConnection();
    connection->QueryFmt("SELECT COUNT(*) as cnt FROM associationField WHERE associationField.association_id = %d", id);
    // With two or more pairs no single column is unique, so the column is assigned to itself and
    // keeps its value. A one2one with one pair runs SET [Unique] = 1; with two pairs it runs SET
    // [Unique] = [Unique]. [Required] is still set on each of the fields.
    if (connection->GetRowData("cnt").AsLong(true) >= 2)
        unique = XString("[Unique]");
    // The inner SELECT reaches the owner side only, through fromField_id; fields of the inverse
    // entity are not changed. Both the fields and the association get their tmpDirtyFlag set,
    // since the change does not pass through the entity manager.
    connection->ExecFmt("UPDATE field SET [Unique] = %ts, [Required] = %d, [tmpDirtyFlag] = 1 WHERE field.id IN "
                        "(SELECT field.id FROM Association JOIN associationField ON associationField.association_id = "
                        "Association.id JOIN field ON field.id = associationField.fromField_id WHERE Association.ID = "
                        "%d); UPDATE Association SET [tmpDirtyFlag] = 1 WHERE ID = %d",
                        unique, required, id, id);
    return true;
}

// Entry point for saving the whole editor. Both validations come before the first write, so a
// refused validation leaves the stored association unchanged.
bool CAssociationModelService::UpdateAssociationData(Velkor::XDatapack association, Velkor::XDatapack details)
{
    if (!ProceedValidation(*this, ValidateAssociationDatapack(association)))
        return false;
    const XString kind = association->GetValue(XString("associationKindId"));
    const XString type = association->GetValue(XString("associationTypeId"));
    const XString connection = association->GetValue(XString("associationParentConnectionId"));
    // Field pairs are checked for a standard association only. Without details there is nothing to
    // check, and the association alone is saved.
    if (details && kind == XString("standard") && !ProceedValidation(*this, ValidateAssociationFieldsDatapack(details)))
        return false;
    // The association has to be committed first: a new one gets its id here, and the details are
    // attached by that id.
    const long id = CommitAssociationDatapack(association);
    // A kind that is neither of the two, such as the "without-fields" entry from
    // GenerateListOfAssociationKinds, saves no details. The results of the detail commits are not
    // used, so null details still end in true.
    if (kind == XString("standard"))
        CommitAssociationFieldsDatapack(details, id, type, connection);
    else if (kind == XString("polymorphic"))
        CommitAssociationPolymorphicDatapack(details, id, connection);
    return true;
}

// Checks the rows that will remain after saving. Missing owner and inverse names are reported
// separately for a row, so one row can add two errors.
Velkor::XValidatorResult CAssociationModelService::ValidateAssociationFieldsDatapack(Velkor::XDatapack fields)
{
    Velkor::XValidatorResult result;
    // A datapack without declared columns means that no field list was supplied, which differs
    // from a list that has become empty. It passes without findings.
    if (!fields || !DeclaresColumns(*fields))
        return result;
    int counted = 0;
    for (const Velkor::XDatapackRow& row : fields->GetNumberedRows())
    {
        // Rows marked as deleted are neither checked nor counted. If a list has two rows and both
        // are deleted, the count stays 0 and the error below is added.
        if (Flag(row->GetValue(XString("deleted"))))
            continue;
        if (row->GetValue(XString("ownerFieldName")).IsNullOrEmpty())
            AddError(result, "name", VK_SERVICE_TR("Please enter owner field name"));
        if (row->GetValue(XString("inverseFieldName")).IsNullOrEmpty())
            AddError(result, "name", VK_SERVICE_TR("Please enter inverse field name"));
        // A row with missing names counts as well, so it gets its own errors without the one about
        // having no fields at all.
        ++counted;
    }
    if (counted == 0)
        AddError(result, "name", VK_SERVICE_TR("Cannot create association without defined association fields"));
    return result;
}

// Makes the stored field pairs match the edited rows. Remaining rows get an owner field, found by
// name or created, shaped like the inverse field it refers to; deleted rows lose their pair.
// Returns false only when no datapack is given.
bool CAssociationModelService::CommitAssociationFieldsDatapack(Velkor::XDatapack fields, long associationId,
                                                               XString associationType, XString parentConnection)
{
    if (!fields)
        return false;
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XAssociation association = ExistingAssociation(em, associationId);
    const bool required = parentConnection == XString("required");
    // A key of several columns is unique as a whole: its columns keep their own flags.
    std::vector<Velkor::XDatapackRow> kept;
    // Deleted rows are set apart first, because the number of remaining rows decides below how the
    // unique flag is treated.
    std::vector<Velkor::XDatapackRow> dropped;
    for (const Velkor::XDatapackRow& row : fields->GetNumberedRows())
        (Flag(row->GetValue(XString("deleted"))) ? dropped : kept).push_back(row);
    // Filled in the same order as the remaining rows, so that index i means the same row in both
    // lists.
    std::vector<OrmModel::XField> inverseFields;
    for (const Velkor::XDatapackRow& row : kept)
    {
        // Inverse fields are resolved in a loop of their own. An unknown id then throws before the
        // first owner field or pair has been changed.
        const long inverseId = IdOf(row->GetValue(XString("inverseFieldId")));
        OrmModel::XField inverseField = FieldById(em, inverseId);
        if (inverseField.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Can't find Field with ID = %d", static_cast<int>(inverseId));
        inverseFields.push_back(inverseField);
    }
    // Same limit as the count of two in CommitAssociationTypeFromDatapack. With one row the owner
    // field's flag follows the type: true for one2one, false for the others.
    const bool setUnique = kept.size() < 2;
    const bool unique = associationType == XString("one2one");
    OrmModel::XEntity owner = association->GetFromEntity(false);
    OrmModel::XEntity inverse = association->GetToEntity(false);
    OrmModel::CAssociationFieldRepository& pairs = OrmModel::RepositoryList(em).GetAssociationFieldRepository();
    pairs.SetEntityManager(&em);
    // The entity marks hold for the whole run; the two field marks are overwritten for each field
    // that has to be created.
    std::map<XString, XString> marks = EntityMarks(owner, inverse);
    CModelObjectTemplateService templates(em, Base(owner));
    for (size_t i = 0; i < kept.size(); ++i)
    {
        const Velkor::XDatapackRow& row = kept[i];
        OrmModel::XField inverseField = inverseFields[i];
        const XString ownerName = row->GetValue(XString("ownerFieldName"));
        // An existing field of the owner is reused when its name matches. Changing the name in a
        // row therefore points the pair at another field and leaves the former one in place.
        OrmModel::XField ownerField = RelationEditors::FieldByName(em, owner, ownerName);
        if (ownerField.IsEmpty())
        {
            // The marks must be set before the template runs, since it takes the names from them.
            marks[XString("field-inverse")] = inverseField->GetName();
            marks[XString("field-owner")] = ownerName;
            templates.SetTemplateMarksMap(marks);
            // The name is forced, so the field is called what the user typed and not what the
            // template would have produced.
            ownerField.Attach(templates
                                  .CreateObjectByTemplateForceName(XString("field"), XString("create"),
                                                                   XString("association-field"), ownerName)
                                  .GetPtr());
        }
        if (setUnique)
            ownerField->SetUnique(unique);
        ownerField->SetRequired(required);
        // The owner field holds values of the inverse field, so type, size, scale and sign are
        // copied from it. This applies to reused fields too: an integer field paired with a text
        // key of size 20 becomes text of size 20.
        ownerField->SetType(inverseField->GetType());
        ownerField->SetSize(inverseField->GetSize());
        ownerField->SetScale(inverseField->GetScale());
        ownerField->SetUnsigned(inverseField->GetUnsigned());
        em.Persist(ownerField.GetPtr());
        // The pair is found by the id carried in the row and then linked to the association and
        // both fields, so a row whose fields were changed keeps its pair record.
        OrmModel::XAssociationField pair =
            Load<OrmModel::XAssociationField>(em, pairs, IdOf(row->GetValue(XString("associationFieldId"))));
        pair->SetAssociation(association);
        pair->SetFromField(ownerField);
        pair->SetToField(inverseField);
        em.Persist(pair.GetPtr());
    }
    // A row the editor dropped loses its pair; the owner field stays.
    for (const Velkor::XDatapackRow& row : dropped)
    {
        // A row that was added and deleted in the same session has no pair id, and there is
        // nothing stored to remove.
        const long pairId = IdOf(row->GetValue(XString("associationFieldId")));
        if (pairId == Velkor::kNullInteger)
            continue;
        OrmModel::XAssociationField pair = Load<OrmModel::XAssociationField>(em, pairs, pairId);
        if (!pair.IsEmpty())
            em.Remove(pair.GetPtr());
    }
    // One flush after both loops writes the new, changed and removed objects together.
    em.Flush();
    return true;
}

// Saves the polymorphic part: one field for the id of the target, one for its type, and the record
// that names them. Unlike the field pairs, the datapack is read as a single record, not row by
// row.
bool CAssociationModelService::CommitAssociationPolymorphicDatapack(Velkor::XDatapack morphable, long associationId,
                                                                    XString parentConnection)
{
    if (!morphable)
        return false;
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XAssociation association = ExistingAssociation(em, associationId);
    const bool required = parentConnection == XString("required");
    OrmModel::XEntity owner = association->GetFromEntity(false);
    CModelObjectTemplateService templates(em, Base(owner));
    std::map<XString, XString> marks;
    // The template can use the owner's name in two forms, the local one and the full one.
    marks[XString("entity-owner")] = owner->GetLocalName();
    marks[XString("entity-owner-full")] = owner->GetName();
    // Wraps the arguments that both calls share, so the id field and the type field differ only in
    // the column their name comes from and in the template selector.
    auto morphField = [&](const char* column, const char* selector) {
        return RelationEditors::MorphField(em, templates, marks, owner, morphable->GetValue(XString(column)), selector,
                                           required);
    };
    OrmModel::XField idField = morphField("morphIdFieldName", "morph-id-field");
    OrmModel::XField typeField = morphField("morphTypeFieldName", "morph-type-field");
    OrmModel::XAssociationPolymorph polymorph = association->GetAssociationPolymorph(false);
    // The record is linked to the association and to both fields before it is persisted, so the
    // fields have to be prepared first.
    polymorph->SetAssociation(association);
    polymorph->SetMorphIdentification(morphable->GetValue(XString("morphIdentification")));
    polymorph->SetMorphName(morphable->GetValue(XString("morphName")));
    polymorph->SetMorphIdField(idField);
    polymorph->SetMorphTypeField(typeField);
    em.Persist(polymorph.GetPtr());
    em.Flush();
    return true;
}

// Derives the attributes from the same data the editor gets, so both show the same values for an
// association.
void CAssociationModelService::GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::XDatapack service = GetAssociationData(id);
    RelationEditors::GenerateCoreAttributes(
        RelationEditors::RelationKind(RelationEditors::TenmRelationKind::Association), *this, *service, coreAttributes);
}

// Lays the edited attributes over the stored data before validating. The checks need values such
// as the entity ids and both aliases, which the edited part may not contain. Nothing is saved.
Velkor::XValidatorResult CAssociationModelService::ValidateCoreAttributesDatapack(Velkor::CDatapack& edited, long id)
{
    Velkor::XDatapack service = GetAssociationData(id);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, *service);
    return ValidateAssociationDatapack(service);
}

// Builds the same merged data as ValidateCoreAttributesDatapack, but saves it without validating,
// so validation is a separate call to be made first. The merged data keeps the id read from the
// database, which makes the commit an update and not a creation.
bool CAssociationModelService::CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id)
{
    Velkor::XDatapack service = GetAssociationData(id);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, *service);
    return CommitAssociationDatapack(service) != 0;
}
} // namespace Services

namespace Services
{
namespace
{
using AssociationFieldTable = OrmModel::ProjectModel::AssociationField;

// The id is the keyword that the commit code compares, and the name is the text shown to the user.
// Only the name goes through ModelText in the callers.
Velkor::XDatapackRow AddChoice(Velkor::CDatapack& datapack, const char* id, const XString& name)
{
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString(id));
    row->SetInitialValueString(XString("name"), name);
    return row;
}

// Settings belong to the project configuration, so the project id is converted first, and the
// stored text is then read as a flag.
bool ProjectSettingOn(Velkor::Orm::IOrmEntityManager& entityManager, long projectId, const char* name)
{
    OrmModel::CProjectCfgRepository& repository = OrmModel::RepositoryList(entityManager).GetProjectCfgRepository();
    repository.SetEntityManager(&entityManager);
    const long cfgId = repository.GetProjectCfgIdFromProjectId(projectId);
    return Flag(repository.GetConfigurationValueForProjectAndName(cfgId, XString(name), NullText()));
}

} // namespace

// Only builds the question; the removal itself is RemoveAssociation. Both entity names are
// included so that the user can tell which association is meant.
Velkor::Services::XDataCommandResult CAssociationModelService::GetRemoveConfirmationParams(long associationId)
{
    OrmModel::XAssociation association = ExistingAssociation(GetEntityManager(), associationId);
    return RelationEditors::RemoveRelationQuestion(
        RelationEditors::RelationKind(RelationEditors::TenmRelationKind::Association),
        association->GetFromEntity(false)->GetName(), association->GetToEntity(false)->GetName());
}

// Builds the second question, whether the owner's fields should go too. The answer corresponds to
// the removeFields argument of RemoveAssociation.
Velkor::Services::XDataCommandResult CAssociationModelService::GetRemoveAlsoAssociationFieldsParams(long associationId)
{
    OrmModel::XAssociation association = ExistingAssociation(GetEntityManager(), associationId);
    OrmModel::XEntity owner = association->GetFromEntity(false);
    // Collects the owner field names of the pairs, separated by commas: pairs on customer_id and
    // region_id give "customer_id, region_id". Empty names are skipped so that no stray comma
    // appears.
    XString names("");
    OrmModel::XAssociationFieldArray pairs = association->GetAssociationFields(false);
    for (size_t i = 0; i < pairs->GetCount(); ++i)
    {
        OrmModel::XAssociationField pair;
        pair.Attach(pairs->GetAt(i));
        const XString name = pair->GetFromField(false)->GetName();
        if (!name.IsNullOrEmpty())
            names.AppendWithDelimiter(name.GetString(), ", ");
    }
    return RemoveQuestion(
        XString("Association Fields Remove"),
        Formatted(VK_SERVICE_TR("Do you want to remove association fields [%ts] from owner entity [%ts]?"), names,
                  owner->GetName()));
}

// Removes the association and, if asked, the owner fields that served it. Fields of the inverse
// entity are not touched. The removals are gathered and written by one flush at the end.
bool CAssociationModelService::RemoveAssociation(long associationId, bool removeFields)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XAssociation association = ExistingAssociation(em, associationId);
    if (removeFields)
    {
        OrmModel::XAssociationFieldArray pairs = association->GetAssociationFields(false);
        for (size_t i = 0; i < pairs->GetCount(); ++i)
        {
            OrmModel::XAssociationField pair;
            pair.Attach(pairs->GetAt(i));
            OrmModel::XField field = pair->GetFromField(false);
            if (!field.IsEmpty())
                em.Remove(field.GetPtr());
        }
        // The test comes first so that the polymorphic part is requested only from an association
        // that has one.
        if (association->HasAssociationPolymorph())
        {
            OrmModel::XAssociationPolymorph polymorph = association->GetAssociationPolymorph(false);
            OrmModel::XField idField = polymorph->GetMorphIdField(false);
            OrmModel::XField typeField = polymorph->GetMorphTypeField(false);
            // Several polymorphic associations of an entity can share the same two fields. The
            // count includes the association being removed: 1 means nobody else uses the id field,
            // while 2 means another association still does and both fields stay. The type field
            // follows the id field's count, as the two are used together.
            const size_t users = idField.IsEmpty() ? 0 : idField->GetAssociationMorphIdFields(false)->GetCount();
            if (users <= 1)
            {
                if (!idField.IsEmpty())
                    em.Remove(idField.GetPtr());
                if (!typeField.IsEmpty())
                    em.Remove(typeField.GetPtr());
            }
        }
    }
    // Comes after the steps above because they still read the pairs and the polymorphic part
    // through the association.
    em.Remove(association.GetPtr());
    em.Flush();
    return true;
}

// The repository needs the entity manager before it can answer, so it is set first.
long CAssociationModelService::GetProjectIdFromAssociationId(long associationId)
{
    OrmModel::CAssociationRepository& associations =
        OrmModel::RepositoryList(GetEntityManager()).GetAssociationRepository();
    associations.SetEntityManager(&GetEntityManager());
    return associations.GetProjectId(associationId);
}

// Lists the entities of a project by name. The empty row is added after the query rows here,
// whereas the type, connection and kind lists below add it before their choices.
Velkor::XDatapack CAssociationModelService::GenerateListOfFromEntitiesProjectId(long projectId, bool withEmptyRow)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    SelectProjectRowsByName<EntityTable>(builder, projectId);
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, false);
    if (withEmptyRow)
        datapack->AddRow();
    return datapack;
}

// Either end of an association can be any entity of the project, so both ends share one list.
Velkor::XDatapack CAssociationModelService::GenerateListOfToEntitiesProjectId(long projectId, bool withEmptyRow)
{
    return GenerateListOfFromEntitiesProjectId(projectId, withEmptyRow);
}

// The ids are the keywords that CommitAssociationDatapack turns into flags. The project id is
// accepted but not used. Many-to-one is offered only on request, although a stored association can
// have that type.
Velkor::XDatapack CAssociationModelService::GenerateListOfAssociationTypesProjectId(long, bool withEmptyRow,
                                                                                    bool withManyToOne)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    if (withEmptyRow)
        datapack->AddRow();
    AddChoice(*datapack, "one2many", ModelText("one-to-many"));
    AddChoice(*datapack, "one2one", ModelText("one-to-one"));
    if (withManyToOne)
        AddChoice(*datapack, "many2one", ModelText("many-to-one"));
    return datapack;
}

// The labels repeat those of GetAssociationData, so the chosen entry reads the same in the list
// and in the loaded record. The project id is not used.
Velkor::XDatapack CAssociationModelService::GenerateListOfParentConnectionTypesProjectId(long, bool withEmptyRow)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    if (withEmptyRow)
        datapack->AddRow();
    AddChoice(*datapack, "required", ModelText("1:1-* (parent required)"));
    AddChoice(*datapack, "optional", ModelText("0:1-* (parent optional)"));
    return datapack;
}

// The choices depend on two project settings, one for association fields and one for polymorphic
// associations.
Velkor::XDatapack CAssociationModelService::GenerateListOfAssociationKinds(long projectId, bool withEmptyRow)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    if (withEmptyRow)
        datapack->AddRow();
    const bool fields = ProjectSettingOn(GetEntityManager(), projectId, "Model/Association/AllowAssociationFields");
    // The label is the same in both cases, but the id differs. With "without-fields"
    // UpdateAssociationData neither validates nor saves field pairs; with "standard" it does both.
    AddChoice(*datapack, fields ? "standard" : "without-fields", ModelText("Standard association"));
    if (ProjectSettingOn(GetEntityManager(), projectId, "Model/Association/AllowPolymorpic"))
        AddChoice(*datapack, "polymorphic", ModelText("Polymorphic association"));
    return datapack;
}

// Proposes the field pairs for a new association: a row for each primary key field of the inverse
// entity and its bases, with a suggested owner field name. The inverse id comes first in the
// arguments, and as both are of type long, the compiler does not notice an exchange.
Velkor::XDatapack CAssociationModelService::GenerateAssociationFieldsDatapack(long inverseEntityId, long ownerEntityId)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    // With one end still unchosen there is nothing to propose, and the caller gets a datapack
    // without rows.
    if (inverseEntityId == Velkor::kNullInteger || ownerEntityId == Velkor::kNullInteger)
        return datapack;
    OrmModel::CEntityRepository& entities = OrmModel::RepositoryList(em).GetEntityRepository();
    entities.SetEntityManager(&em);
    // An entity can inherit its key, so the primary key fields are looked for along the whole
    // chain of base entities.
    OrmModel::XEntityArray chain = entities.GetBaseEntitiesAndSelf(inverseEntityId);
    std::set<std::string> listed;
    for (size_t i = 0; i < chain->GetCount(); ++i)
    {
        OrmModel::XEntity entity;
        entity.Attach(chain->GetAt(i));
        Velkor::Orm::CQueryBuilder builder(em);
        builder.SelectField<EntityTable::Id>("e", "inverseEntityId");
        builder.SelectField<EntityTable::Name>("e", "inverseEntityName");
        builder.SelectField<FieldTable::Id>("f", "inverseFieldId");
        builder.SelectField<FieldTable::Name>("f", "inverseFieldName");
        builder.FromEntity<EntityTable>("e");
        builder.JoinEntity<EntityTable::Associations::Fields>("f", "e");
        builder.GetConditions().AddFieldCondition<EntityTable::Id>("e", XString::FromLong(entity->GetId()),
                                                                   Velkor::Orm::enmOperatorEqual);
        // Limits the join to key fields; entities of the chain without a key of their own add no
        // rows.
        builder.GetConditions().AddFieldCondition<FieldTable::PrimaryKey>("f", XString("1"),
                                                                          Velkor::Orm::enmOperatorEqual);
        Velkor::CDatapack found;
        AppendQueryRows(builder, found, false, false);
        for (const Velkor::XDatapackRow& source : found.GetNumberedRows())
        {
            const XString name = source->GetValue(XString("inverseFieldName"));
            const std::string key = name.IsNull() ? std::string() : std::string(name.GetString());
            // A key name that appears more than once along the chain is listed once, and the first
            // entity in chain order supplies it. If two entities of the chain both have "id", the
            // second row is skipped.
            if (!listed.insert(key).second)
                continue;
            Velkor::XDatapackRow row = datapack->AddRow();
            for (const char* column : {"inverseEntityId", "inverseEntityName", "inverseFieldId", "inverseFieldName"})
                row->SetValueString(XString(column), source->GetValue(XString(column)));
        }
    }
    // Owner names are suggested only after the rows are complete, and only if the owner exists.
    // Without it the rows are returned with no ownerFieldName.
    OrmModel::XEntity owner = EntityById(em, ownerEntityId);
    if (!owner.IsEmpty() && datapack->HasRows())
    {
        CModelObjectTemplateService templates(em, Base(owner));
        for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
            RecalculateCurrentOwnerField(templates, row);
    }
    return datapack;
}

// Suggests a name for the owner field from the inverse entity and field in the row. The marks are
// built anew for the row, so nothing from the previous row remains in the template service, which
// the caller shares between rows.
void CAssociationModelService::RecalculateCurrentOwnerField(CModelObjectTemplateService& templates,
                                                            Velkor::XDatapack row)
{
    const XString inverseEntityName = row->GetValue(XString("inverseEntityName"));
    std::map<XString, XString> marks;
    marks[XString("entity-inverse-full")] = inverseEntityName;
    marks[XString("entity-inverse")] = RelationEditors::LocalPartOf(inverseEntityName);
    marks[XString("field-inverse")] = row->GetValue(XString("inverseFieldName"));
    // Must come before the name is generated, because the template fills in the name from these
    // marks.
    templates.SetTemplateMarksMap(marks);
    row->SetInitialValueString(XString("ownerFieldName"),
                               templates.GenerateUniqueFieldName(XString("association-field")));
}

// Variant for a single row, for instance after its inverse field was changed. It creates its own
// template service, and a null row is ignored.
void CAssociationModelService::RecalculateCurrentOwnerField(Velkor::XDatapack row)
{
    if (!row)
        return;
    OrmModel::XEntity entity = EntityById(GetEntityManager(), IdOf(row->GetValue(XString("inverseEntityId"))));
    CModelObjectTemplateService templates(GetEntityManager(), Base(entity));
    RecalculateCurrentOwnerField(templates, row);
}

// Adds a row tied to the given entity but without field names. ValidateAssociationFieldsDatapack
// reports such a row until both names have been entered.
bool CAssociationModelService::AddEmptyFieldToDatapack(Velkor::XDatapack fields, long entityId)
{
    OrmModel::XEntity entity = EntityById(GetEntityManager(), entityId);
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Error, can't get owner entity [%d]", static_cast<int>(entityId));
    Velkor::XDatapackRow row = fields->AddRow();
    row->SetValueString(XString("inverseEntityId"), XString::FromLong(entityId));
    row->SetValueString(XString("inverseEntityName"), entity->GetName());
    return true;
}

// Only marks the row. It has to stay in the datapack, because CommitAssociationFieldsDatapack
// reads the pair id from it to remove the stored pair.
bool CAssociationModelService::RemoveFieldFromDatapack(Velkor::XDatapack row)
{
    row->SetValueString(XString("deleted"), XString("true"));
    return true;
}

// Loads the stored pairs of an association. The columns have the same names as those of the
// proposal for a new association, so the commit code can read either; associationFieldId is added
// here to identify the stored pair.
Velkor::XDatapack CAssociationModelService::GenerateAssociationFieldsDatapack(long associationId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<FieldTable::Id>("ft", "inverseFieldId");
    builder.SelectField<FieldTable::Name>("ft", "inverseFieldName");
    builder.SelectField<FieldTable::Name>("ff", "ownerFieldName");
    builder.SelectField<EntityTable::Id>("et", "inverseEntityId");
    builder.SelectField<EntityTable::Name>("et", "inverseEntityName");
    builder.SelectField<AssociationFieldTable::Id>("af", "associationFieldId");
    builder.FromEntity<AssociationTable>("a");
    builder.JoinEntity<AssociationTable::Associations::AssociationFields>("af", "a");
    builder.JoinEntity<AssociationFieldTable::Associations::FromField>("ff", "af");
    builder.JoinEntity<AssociationFieldTable::Associations::ToField>("ft", "af");
    builder.JoinEntity<AssociationTable::Associations::ToEntity>("et", "a");
    builder.GetConditions().AddFieldCondition<AssociationTable::Id>("a", XString::FromLong(associationId),
                                                                    Velkor::Orm::enmOperatorEqual);
    // An association without pairs would otherwise come back as one row with empty field columns,
    // which an editor would show as a pair.
    builder.GetConditions().AddExpressionCondition("af.id IS NOT NULL");
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, false);
    return datapack;
}

// Loads the polymorphic part for the editor. If the association has none yet, it fills in a
// suggestion, taken from another association of the same owner or else derived from the owner's
// name. Nothing is stored.
Velkor::XDatapack CAssociationModelService::GenerateAssociationMorphableDatapack(long associationId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<EntityTable::LocalName>("ef", "ownerEntityName");
    builder.SelectField<PolymorphTable::MorphName>("apm", "morphName");
    builder.SelectField<PolymorphTable::MorphIdentification>("apm", "morphIdentification");
    builder.SelectField<FieldTable::Name>("mfi", "morphIdFieldName");
    builder.SelectField<FieldTable::Name>("mft", "morphTypeFieldName");
    builder.FromEntity<AssociationTable>("a");
    builder.JoinEntity<AssociationTable::Associations::FromEntity>("ef", "a");
    builder.JoinEntity<AssociationTable::Associations::ToEntity>("if", "a");
    builder.JoinEntity<AssociationTable::Associations::AssociationPolymorph>("apm", "a");
    builder.JoinEntity<PolymorphTable::Associations::MorphIdField>("mfi", "apm");
    builder.JoinEntity<PolymorphTable::Associations::MorphTypeField>("mft", "apm");
    builder.GetConditions().AddFieldCondition<AssociationTable::Id>("a", XString::FromLong(associationId),
                                                                    Velkor::Orm::enmOperatorEqual);
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, true);
    // A morph name means that the part has been defined, so the stored values are returned without
    // a suggestion.
    if (!datapack->GetValue(XString("morphName")).IsNullOrEmpty())
        return datapack;
    Velkor::Orm::CQueryBuilder others(GetEntityManager());
    others.SelectField<PolymorphTable::MorphName>("apm2", "morphName");
    others.SelectField<FieldTable::Name>("mfi", "morphIdFieldName");
    others.SelectField<FieldTable::Name>("mft", "morphTypeFieldName");
    others.FromEntity<AssociationTable>("a");
    others.JoinEntity<AssociationTable::Associations::FromEntity>("ef", "a");
    // Goes from the association to its owner and on to the associations that start there. Taking
    // over their morph name and fields lets several associations share the same two fields, which
    // is the case RemoveAssociation counts users for.
    others.JoinEntity<EntityTable::Associations::FromAssociations>("a2", "ef");
    others.JoinEntity<AssociationTable::Associations::AssociationPolymorph>("apm2", "a2");
    others.JoinEntity<PolymorphTable::Associations::MorphIdField>("mfi", "apm2");
    others.JoinEntity<PolymorphTable::Associations::MorphTypeField>("mft", "apm2");
    others.GetConditions().AddFieldCondition<AssociationTable::Id>("a", XString::FromLong(associationId),
                                                                   Velkor::Orm::enmOperatorEqual);
    // Leaves out the owner's associations that have no polymorphic part and so nothing to lend.
    others.GetConditions().AddExpressionCondition("apm2.id IS NOT NULL");
    Velkor::CDatapack lent;
    AppendQueryRows(others, lent, false, false);
    if (lent.HasRows())
    {
        // One row is enough, and no sort order is set: if the owner's associations use different
        // morph names, the database decides which one is suggested.
        Velkor::XDatapackRow first = lent.GetRow(0);
        for (const char* column : {"morphName", "morphIdFieldName", "morphTypeFieldName"})
            datapack->SetValueString(XString(column), first->GetValue(XString(column)));
    }
    else
    {
        // With no association to borrow from, the names are built from the owner's local name:
        // "Comment" gives "Commentable", "Commentable_id" and "Commentable_type".
        XString morphName = datapack->GetValue(XString("ownerEntityName"));
        // The null test is needed because a std::string cannot be built from a null pointer.
        morphName = XString((std::string(EmptyForNull(morphName).GetString()) + "able").c_str());
        datapack->SetValueString(XString("morphName"), morphName);
        datapack->SetValueString(XString("morphIdFieldName"),
                                 XString((std::string(morphName.GetString()) + "_id").c_str()));
        datapack->SetValueString(XString("morphTypeFieldName"),
                                 XString((std::string(morphName.GetString()) + "_type").c_str()));
    }
    // The identification is not taken over from the other association; it starts empty in both
    // branches.
    datapack->SetValueString(XString("morphIdentification"), XString(""));
    return datapack;
}

// Declares the columns that GenerateEntityAssociationsDatapack fills; its query aliases must match
// these names. associationSide holds the keyword for code, while associationTypeV holds the text
// shown to the user.
bool CAssociationModelService::InitEntityAssociationsDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("associationSide"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("associationType"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("associationTypeV"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("ownerEntity"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("inverseEntity"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("foreignEntity"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("ownerAlias"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("inverseAlias"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("caption"), DatapackDataType::String, DatapackColumnType::Hidden);
    RelationEditors::DescribeAssociationListColumns(
        RelationEditors::RelationKind(RelationEditors::TenmRelationKind::Association), datapack);
    return true;
}

// Lists the associations an entity takes part in, seen from that entity, by running one query per
// side. With clear set to false, rows already in the datapack are not cleared, so a caller can
// gather several lists in one datapack.
bool CAssociationModelService::GenerateEntityAssociationsDatapack(Velkor::CDatapack& datapack, long entityId,
                                                                  bool clear)
{
    // Columns are declared only for a datapack that has none yet, so one the caller has already
    // set up keeps its own.
    if (!datapack.IsInitialized())
        InitEntityAssociationsDatapack(datapack);
    if (clear)
        datapack.Clear(true);
    const XString id = XString::FromLong(entityId);
    // Describes one of the three queries: the two texts it selects as constants, and the table
    // aliases that supply the owner, inverse and foreign entity names.
    struct stSide
    {
        const char* side;
        const char* shown;
        const char* owner;
        const char* inverse;
        const char* foreign;
    };
    // The inner quotes belong to the SQL, since these texts are selected as string constants. The
    // foreign entity is the one at the other end: "et" for local, "ef" for foreign. The recursive
    // query reads its names from "ef" alone, as it does not join "et".
    const stSide sides[] = {{"'local'", "'Local'", "ef", "et", "et"},
                            {"'foreign'", "'Foreign'", "ef", "et", "ef"},
                            {"'recursive'", "'Recursion'", "ef", "ef", "ef"}};
    for (const stSide& side : sides)
    {
        // Compared as std::string because comparing two const char pointers would compare
        // addresses and not text.
        const bool recursive = std::string(side.side) == "'recursive'";
        Velkor::Orm::CQueryBuilder builder(GetEntityManager());
        builder.SelectField<AssociationTable::Id>("a", "id");
        builder.SelectExpression(XString(side.side), "associationSide");
        builder.SelectExpression(XString("'association'"), "associationType");
        builder.SelectExpression(XString(side.shown), "associationTypeV");
        builder.SelectField<AssociationTable::Caption>("a", "caption");
        builder.SelectField<AssociationTable::Description>("a", "description");
        builder.SelectField<AssociationTable::OwnerAlias>("a", "ownerAlias");
        builder.SelectField<AssociationTable::InverseAlias>("a", "inverseAlias");
        builder.SelectField<EntityTable::Name>(side.owner, "ownerEntity");
        builder.SelectField<EntityTable::Name>(side.inverse, "inverseEntity");
        builder.SelectField<EntityTable::Name>(side.foreign, "foreignEntity");
        builder.FromEntity<AssociationTable>("a");
        builder.JoinEntity<AssociationTable::Associations::FromEntity>("ef", "a");
        if (!recursive)
            builder.JoinEntity<AssociationTable::Associations::ToEntity>("et", "a");
        Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
        const bool local = std::string(side.side) == "'local'";
        // The two conditions divide the associations so that none is listed twice. For entity 7,
        // an association from 7 to 9 is local, one from 3 to 7 is foreign, and one from 7 to 7 is
        // recursive; the "not equal" conditions keep the last out of the first two queries.
        conditions.AddFieldCondition<AssociationTable::FromEntityId>(
            "a", id, recursive || local ? Velkor::Orm::enmOperatorEqual : Velkor::Orm::enmOperatorNotEqual);
        conditions.AddFieldCondition<AssociationTable::ToEntityId>(
            "a", id, recursive || !local ? Velkor::Orm::enmOperatorEqual : Velkor::Orm::enmOperatorNotEqual);
        AppendQueryRows(builder, datapack, true, false);
    }
    return true;
}
} // namespace Services
