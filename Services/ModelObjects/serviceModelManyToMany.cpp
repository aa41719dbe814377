/*
 * Editing service for many-to-many relations: a relation record, its two side records pointing at
 * the linked entities, a join entity, and field pairs tying join fields to referenced fields. New
 * relations come from a "create" template, and a commit refreshes them from the "update" template.
 * Data travels in datapacks with owner and inverse columns: they are loaded or prepared,
 * validated, then committed. UpdateManyToManyData fixes the order: validation first, then the
 * relation, whose id the field pairs and the polymorphic record need. The methods share the entity
 * manager, and several flush it themselves. The side-record service forwards to the relation's.
 */
#include "Services/ModelObjects/serviceModelManyToMany.h"
#include "Services/ModelObjects/serviceModelRelationEditors.h"

#include "Services/ModelObjects/serviceModelAssociation.h"
#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelRelationAlias.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/AssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "vkApplication/vkControllers/validatorResolverController.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationField.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using EntityTable = OrmModel::ProjectModel::Entity;
using FieldTable = OrmModel::ProjectModel::Field;
using PolymorphTable = OrmModel::ProjectModel::AssociationPolymorph;
using RelationTable = OrmModel::ProjectModel::ManyToManyAssociation;
using SideTable = OrmModel::ProjectModel::ManyToManyAssociationEntity;

using RelationEditors::EntityById;
using RelationEditors::IdText;
using RelationEditors::LocalPartOf;

// The entity repository, bound to the given entity manager. The binding is renewed at each call,
// so queries made through the returned reference run on the manager the caller works with; go
// through this helper instead of taking the repository directly.
OrmModel::CEntityRepository& Entities(Velkor::Orm::IOrmEntityManager& entityManager)
{
    OrmModel::CEntityRepository& entities = OrmModel::RepositoryList(entityManager).GetEntityRepository();
    entities.SetEntityManager(&entityManager);
    return entities;
}

// The same binding for the relation repository. Lookups, project ids and join-entity users all go
// through it, so they read from the manager that later persists and flushes.
OrmModel::CManyToManyAssociationRepository& Relations(Velkor::Orm::IOrmEntityManager& entityManager)
{
    OrmModel::CManyToManyAssociationRepository& relations =
        OrmModel::RepositoryList(entityManager).GetManyToManyAssociationRepository();
    relations.SetEntityManager(&entityManager);
    return relations;
}

// Loads a relation that the caller needs to be there. A null id skips the query and leaves the
// handle empty, and the result then passes through Existing together with the missing text of the
// many-to-many kind. The callers use what comes back without testing it for empty.
OrmModel::XManyToManyAssociation ExistingRelation(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XManyToManyAssociation relation;
    if (id != Velkor::kNullInteger)
        relation = Relations(entityManager).GetById(static_cast<int>(id));
    return Existing(relation, RelationEditors::RelationKind(RelationEditors::TenmRelationKind::ManyToMany).missing, id);
}

// The side record at an index, or an empty handle when the array is shorter.
// UpdateManyToManyByTemplate relies on this to work with a relation that has fewer than two sides:
// with one side stored, index 1 gives an empty handle instead of reading past the end.
OrmModel::XManyToManyAssociationEntity Side(OrmModel::XManyToManyAssociationEntityArray& sides, size_t at)
{
    OrmModel::XManyToManyAssociationEntity side;
    if (at < sides->GetCount())
        side.Attach(sides->GetAt(at));
    return side;
}

// Tells a namespaced name from a bare one. A null name counts as having no backslash, so the text
// is not touched before the null test.
bool HasBackslash(const XString& name)
{
    return !name.IsNull() && std::string(name.GetString()).find('\\') != std::string::npos;
}

// Refreshes one object from a template element. The template service may hand back nothing or the
// same object; a different object means the template reached another record, and going on would
// leave the wrong record changed, so it raises.
void Update(CModelObjectTemplateService& templates, Velkor::XmlElement element, Velkor::Orm::XOrmObjectBase object)
{
    Velkor::Orm::XOrmObjectBase result = templates.UpdateObjectByTemplate(element, object);
    if (result.GetPtr() && result.GetPtr() != object.GetPtr())
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
}
} // namespace

// Finds the owner and inverse elements of a relation template, whichever way the template marks
// them. With createMissing both come back set, added under the root where the template has none;
// without it either may stay empty and the caller has to test. Elements it picks or adds as owner
// are marked in the document, so a later reader of the same document sees the same choice.
void GetCorrectOwnerAndInverseSide(Velkor::CXmlManipulator& xml, Velkor::XmlElement& owner, Velkor::XmlElement& inverse,
                                   bool createMissing)
{
    // The search covers the whole document, not just the root's children. An element without the
    // owning-side attribute counts as inverse here, so a template that marks nothing yields an
    // empty owner and all its side elements in the inverse list.
    owner = xml.GetXPathOneAsElement("//many-to-many-entity[@owning-side='true']", Velkor::XmlNamespaceList2());
    Velkor::XmlElementList inverses = xml.GetXPathAsElements(
        "//many-to-many-entity[@owning-side='false' or not(@owning-side)]", Velkor::XmlNamespaceList2());
    inverse = inverses && !inverses->empty() ? inverses->front() : Velkor::XmlElement();
    if (!owner)
    {
        // Two unmarked elements are taken in document order: the first becomes the owner and the
        // second the inverse. This also replaces the inverse chosen above, which was the first
        // element; without that, one element would play both parts. With a single unmarked
        // element, that one stays the inverse and an owner is added when createMissing is set.
        if (inverses && inverses->size() >= 2)
        {
            auto it = inverses->begin();
            owner = *it;
            inverse = *(++it);
        }
        else if (createMissing)
            owner = xml.GetRootElement()->AddElement("many-to-many-entity");
        if (owner)
            owner->SetAttribute("owning-side", "true");
    }
    // Reached with an empty inverse when the template has no side elements, or just an owner. The
    // added element is marked "false" explicitly, so that a search by attribute value finds it as
    // well.
    if (!inverse && createMissing)
    {
        inverse = xml.GetRootElement()->AddElement("many-to-many-entity");
        inverse->SetAttribute("owning-side", "false");
    }
}

// Reads one attribute from a relation template. For the two side types it first steps from the
// root to the child whose owning-side has the matching value; for other types it reads the root
// itself. A missing root, side element or attribute gives the empty text, not null, so callers
// can't tell an absent attribute from an empty one.
XString GetManyToManyValueFromTemplate(Velkor::CXmlManipulator& xml, XString attribute, TenmTemplateType type)
{
    Velkor::XmlElement element = xml.GetRootElement();
    if (type == enmTemplateInverseSide || type == enmTemplateOwningSide)
        element = element ? element->GetFirstChildElemenByTagNameAndAttrValue(
                                XString("many-to-many-entity"), XString("owning-side"),
                                XString(type == enmTemplateOwningSide ? "true" : "false"), true)
                          : Velkor::XmlElement();
    if (!element || !element->HasAttribute(attribute.GetString()))
        return XString("");
    return element->GetAttribute(attribute.GetString(), "");
}

// The variant by ids: it loads both entities and leaves the rest to the variant by handles. An id
// that gives an empty handle therefore ends in an empty relation there, which the caller has to
// test for.
OrmModel::XManyToManyAssociation
CManyToManyModelService::CreateNewManyToManyByTemplate(long ownerEntityId, long inverseEntityId, XString mnEntityName)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XEntity owner = EntityById(em, ownerEntityId);
    OrmModel::XEntity inverse = EntityById(em, inverseEntityId);
    return CreateNewManyToManyByTemplate(owner, inverse, mnEntityName);
}

// Creates a relation in three steps: settle the join entity, build the template document that
// names it, and run the template in the owner's module. The join entity comes first because its
// name goes into the document. Nothing is flushed here; CommitManyToManyDatapack and
// GetNewManyToManyData do that once they have set further values.
OrmModel::XManyToManyAssociation CManyToManyModelService::CreateNewManyToManyByTemplate(OrmModel::XEntity owner,
                                                                                        OrmModel::XEntity inverse,
                                                                                        XString mnEntityName)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    // An owner or inverse that names no entity creates nothing, not even a join entity.
    if (owner.IsEmpty() || inverse.IsEmpty())
        return OrmModel::XManyToManyAssociation();
    OrmModel::XProject project = owner->GetOwnerProject(false);
    OrmModel::CEntityRepository& entities = Entities(em);
    // The name is tried as a full name first and as a local name second, both within the owner's
    // project. If several entities share the local name, the first one returned is taken. An
    // entity is made when both lookups find nothing, so an existing one is reused and not doubled.
    OrmModel::XEntity join = entities.GetByNameAndProject(mnEntityName, project);
    if (join.IsEmpty())
    {
        OrmModel::XEntityArray byLocal = entities.GetByLocalNameAndProject(mnEntityName, project);
        if (byLocal->GetCount() > 0)
            join.Attach(byLocal->GetAt(0));
    }
    if (join.IsEmpty())
    {
        // The new join entity goes into the owner's module. Its name is read back because the
        // record's name may differ from the text passed in, and the marks and the mn-entity
        // attribute below have to name the record that exists.
        join = CEntityModelService().CreateNewManyToManyEntity(em, owner->GetModule(false), mnEntityName);
        mnEntityName = join->GetName();
    }
    Velkor::CXmlManipulator document;
    LoadXmlForNewManyToMany(document, owner, inverse, mnEntityName);
    CModelObjectTemplateService templates(em, Base(owner->GetModule(false)));
    OrmModel::XManyToManyAssociation relation;
    relation.Attach(templates.CreateObjectByTemplate(document.GetRootElement()).GetPtr());
    return relation;
}

// Builds the document for a new relation from the "create" template. Without an owner or an
// inverse it still leaves a valid document, a bare "template" root, so a caller that asks for the
// root element gets one. Otherwise the result names the join entity on the root and both linked
// entities on their side elements.
void CManyToManyModelService::LoadXmlForNewManyToMany(Velkor::CXmlManipulator& xml, OrmModel::XEntity owner,
                                                      OrmModel::XEntity inverse, XString mnEntityName)
{
    if (owner.IsEmpty() || inverse.IsEmpty())
    {
        xml.NewDocument("template", Velkor::XmlNamespace());
        return;
    }
    // The marks give the template both the short and the full name of the three entities. They
    // have to be set on the service before the template text is fetched, because that text is
    // loaded straight into the document and the marks are not applied to it again here.
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = owner->GetLocalName();
    marks[XString("entity-inverse")] = inverse->GetLocalName();
    marks[XString("entity-owner-full")] = owner->GetName();
    marks[XString("entity-inverse-full")] = inverse->GetName();
    marks[XString("entity-mn")] = LocalPartOf(mnEntityName);
    marks[XString("entity-mn-full")] = mnEntityName;
    CModelObjectTemplateService templates(GetEntityManager(), Base(owner->GetModule(false)));
    templates.SetTemplateMarksMap(marks);
    xml.LoadFromBuffer(templates.GetTemplateXml(XString("many-to-many"), XString("create"), XString("none"), true),
                       Velkor::CFilePath());
    xml.GetRootElement()->SetAttribute("mn-entity", mnEntityName.GetString());
    Velkor::XmlElement ownerElement;
    Velkor::XmlElement inverseElement;
    // Missing side elements are added here, which is why the two name attributes can be set below
    // without a test. The names are written after the choice of sides, so they replace what the
    // template itself put there.
    GetCorrectOwnerAndInverseSide(xml, ownerElement, inverseElement, true);
    ownerElement->SetAttribute("name", owner->GetName().GetString());
    inverseElement->SetAttribute("name", inverse->GetName().GetString());
}

// Refreshes a stored relation from its "update" template, first the two side records, then the
// relation. A missing side, or a side without a destination entity, gives null marks instead of
// stopping the update. The join entity is different: its module and names are read at once, so the
// relation must have one.
void CManyToManyModelService::UpdateManyToManyByTemplate(OrmModel::XManyToManyAssociation association)
{
    OrmModel::XManyToManyAssociationEntityArray sides = association->GetManyToManyEntities(false);
    OrmModel::XManyToManyAssociationEntity a = Side(sides, 0);
    OrmModel::XManyToManyAssociationEntity b = Side(sides, 1);
    // The stored order of the sides says nothing about ownership, so the flag of the first
    // decides. If the first doesn't own, the second is taken as the owning side whether or not it
    // is flagged. Example: sides (inverse, owning) give aOwns = false, so owning is the second and
    // inverseSide the first.
    const bool aOwns = !a.IsEmpty() && a->GetIsOwningSide() != 0;
    OrmModel::XManyToManyAssociationEntity owning = aOwns ? a : b;
    OrmModel::XManyToManyAssociationEntity inverseSide = aOwns ? b : a;
    OrmModel::XEntity owner = owning.IsEmpty() ? OrmModel::XEntity() : owning->GetDestinationEntity(false);
    OrmModel::XEntity inverse = inverseSide.IsEmpty() ? OrmModel::XEntity() : inverseSide->GetDestinationEntity(false);
    OrmModel::XEntity join = association->GetManyToManyEntity(false);
    OrmModel::XModule module = join->GetModule(false);
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = owner.IsEmpty() ? NullText() : owner->GetLocalName();
    marks[XString("entity-inverse")] = inverse.IsEmpty() ? NullText() : inverse->GetLocalName();
    marks[XString("entity-owner-full")] = owner.IsEmpty() ? NullText() : owner->GetName();
    marks[XString("entity-inverse-full")] = inverse.IsEmpty() ? NullText() : inverse->GetName();
    marks[XString("entity-mn")] = join->GetLocalName();
    marks[XString("entity-mn-full")] = join->GetName();
    CModelObjectTemplateService templates(GetEntityManager(), Base(module));
    templates.SetTemplateMarksMap(marks);
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(templates.GetTemplateXml(XString("many-to-many"), XString("update"), XString("none"), true),
                            Velkor::CFilePath());
    Velkor::XmlElement ownerElement;
    Velkor::XmlElement inverseElement;
    // Nothing is added to an update template: a side the template doesn't mention gives an empty
    // element, and the loop below leaves that side record as it is.
    GetCorrectOwnerAndInverseSide(document, ownerElement, inverseElement, false);
    // The side records belong to the relation, so the relation is the template parent while they
    // are updated; the module takes over again for the relation itself.
    templates.SetParent(Base(association));
    std::pair<Velkor::XmlElement, OrmModel::XManyToManyAssociationEntity> sidesToUpdate[] = {
        {ownerElement, owning}, {inverseElement, inverseSide}};
    for (auto& pair : sidesToUpdate)
    {
        if (!pair.first || pair.second.IsEmpty())
            continue;
        pair.first->SetAttribute("name", pair.second->GetDestinationEntity(false)->GetLocalName().GetString());
        Update(templates, pair.first, Base(pair.second));
        // The element is taken out once its side is updated. The root is processed last, and a
        // side element still in it would be handled a second time, this time as part of the
        // relation.
        pair.first->RemoveElement();
    }
    templates.SetParent(Base(module));
    Update(templates, document.GetRootElement(), Base(association));
}

// Loads a relation as one flat row. The query gives a row for each side, and these are folded into
// owner and inverse columns. An unknown id doesn't raise: all columns are then null, and
// StoredData recognises the case by the null "id". The commit depends on mnEntityOwnerId and
// mnEntityInverseId, the ids of the side records, not of the entities.
Velkor::XDatapack CManyToManyModelService::GetManyToManyData(long manyToManyId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    // Columns of the relation and its join entity repeat in both rows, while those of "mne" and
    // "e" differ by side. A relation without a polymorphic record has a null morph name; comparing
    // null with '' is not true in SQL, so the kind falls to the ELSE branch, "standard".
    builder.SelectField<RelationTable::Id>("mn", "id");
    builder.SelectField<RelationTable::OwnerProjectId>("mn", "projectId");
    builder.SelectField<RelationTable::Caption>("mn", "caption");
    builder.SelectField<RelationTable::Description>("mn", "description");
    builder.SelectField<RelationTable::VisColor>("mn", "colorLine");
    builder.SelectField<SideTable::Id>("mne", "mnEntityId");
    builder.SelectField<SideTable::Alias>("mne", "mnEntityAlias");
    builder.SelectField<SideTable::VisSplit>("mne", "mnSplit");
    // A polymorphic record with a morph name makes the kind.
    builder.SelectExpression(XString("CASE WHEN apm.morphName !='' THEN 'polymorphic' ELSE 'standard' END"),
                             "associationKindId");
    builder.SelectField<EntityTable::Id>("e", "entityId");
    builder.SelectField<EntityTable::Name>("e", "entityName");
    builder.SelectField<EntityTable::Id>("eMN", "entityMnId");
    builder.SelectField<EntityTable::Name>("eMN", "entityMnName");
    builder.SelectField<PolymorphTable::MorphIdentification>("apm", "morphIdentification");
    builder.SelectField<PolymorphTable::MorphName>("apm", "morphName");
    builder.SelectField<FieldTable::Name>("mfi", "morphIdFieldId");
    builder.SelectField<FieldTable::Name>("mfi", "morphIdFieldName");
    builder.SelectField<FieldTable::Name>("mft", "morphTypeFieldId");
    builder.SelectField<FieldTable::Name>("mft", "morphTypeFieldName");
    builder.FromEntity<RelationTable>("mn");
    builder.JoinEntity<RelationTable::Associations::ManyToManyEntities>("mne", "mn");
    builder.JoinEntity<SideTable::Associations::DestinationEntity>("e", "mne");
    builder.JoinEntity<RelationTable::Associations::ManyToManyEntity>("eMN", "mn");
    builder.JoinEntity<RelationTable::Associations::AssociationPolymorph>("apm", "mn");
    builder.JoinEntity<PolymorphTable::Associations::MorphIdField>("mfi", "apm");
    builder.JoinEntity<PolymorphTable::Associations::MorphTypeField>("mft", "apm");
    builder.GetConditions().AddFieldCondition<RelationTable::Id>("mn", XString::FromLong(manyToManyId),
                                                                 Velkor::Orm::enmOperatorEqual);
    // The folding below takes row 0 as the owner and row 1 as the inverse, so this ordering by the
    // owning flag carries meaning. Without it the two sides could swap their entities, aliases and
    // side ids.
    builder.AddOrderBy<SideTable::IsOwningSide>("mne", false, Velkor::Orm::DataTypes::enmDataTypeNone);
    Velkor::CDatapack rows;
    AppendQueryRows(builder, rows, false);
    // Reads a cell, or null when the row doesn't exist. A relation with a single side thus gets
    // null inverse columns instead of a failed access.
    auto value = [&](size_t row, const char* column) {
        return rows.HasRow(row) ? rows.GetRow(row)->GetValue(XString(column)) : NullText();
    };
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    for (const char* column : {"id", "projectId", "caption", "description", "entityMnName", "entityMnId", "colorLine",
                               "associationKindId", "morphIdentification", "morphName", "morphIdFieldId",
                               "morphIdFieldName", "morphTypeFieldId", "morphTypeFieldName"})
        datapack->SetInitialValueString(XString(column), value(0, column));
    // Target names by side, in the same order as the source names in "read"; a column added to one
    // list needs its partner at the same position in the others. Example: side 1, i 1 copies
    // "entityName" of row 1 into "entityInverseName".
    const char* sides[2][5] = {
        {"entityOwnerId", "entityOwnerName", "mnEntityOwnerId", "aliasOwner", "visSplitOwner"},
        {"entityInverseId", "entityInverseName", "mnEntityInverseId", "aliasInverse", "visSplitInverse"}};
    const char* read[5] = {"entityId", "entityName", "mnEntityId", "mnEntityAlias", "mnSplit"};
    for (size_t side = 0; side < 2; ++side)
        for (size_t i = 0; i < 5; ++i)
            datapack->SetInitialValueString(XString(sides[side][i]), value(side, read[i]));
    return datapack;
}

// Prepares the data of a new relation and, when enough is known, already stores it: with an owner,
// an inverse and a join entity name that may be used, the relation is created and flushed, and its
// stored data is returned. In the other cases the caller gets a form with a null id, which
// CommitManyToManyDatapack treats as a relation still to be created. So calling this method can
// write to the database.
Velkor::XDatapack CManyToManyModelService::GetNewManyToManyData(long projectId, long ownerEntityId,
                                                                long inverseEntityId, XString mnEntityName,
                                                                XString associationKind)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    if (ownerEntityId != Velkor::kNullInteger)
    {
        // What the caller left open is taken from the first relation the owner entity already
        // owns. An owner without relations leaves both values as they were, and the kind then ends
        // up as "standard".
        if (mnEntityName.IsNullOrEmpty() || associationKind.IsNullOrEmpty())
        {
            OrmModel::XManyToManyAssociationArray owned =
                Relations(em).GetByOwnerEntity(static_cast<int>(ownerEntityId));
            if (owned->GetCount() > 0)
            {
                OrmModel::XManyToManyAssociation first;
                first.Attach(owned->GetAt(0));
                if (associationKind.IsNullOrEmpty())
                    associationKind = XString(first->HasAssociationPolymorph() ? "polymorphic" : "standard");
                // The join entity is borrowed for the polymorphic kind alone, since those
                // relations share one. A standard relation needs its own, so its name stays empty
                // and no record is created yet.
                if (associationKind == XString("polymorphic") && mnEntityName.IsNullOrEmpty())
                    mnEntityName = first->GetManyToManyEntity(false)->GetName();
            }
        }
        if (inverseEntityId != Velkor::kNullInteger && !mnEntityName.IsNullOrEmpty())
        {
            OrmModel::CEntityRepository& entities = Entities(em);
            OrmModel::XEntity join = entities.GetByNameAndProject(mnEntityName, static_cast<int>(projectId));
            // The local-name lookup is for bare names. A name with a backslash already says which
            // namespace it means, and matching it by local name could pick an entity from another
            // one. After a match the full name replaces the typed one, so what follows refers to
            // the record found.
            if (join.IsEmpty() && !HasBackslash(mnEntityName))
            {
                OrmModel::XEntityArray byLocal =
                    entities.GetByLocalNameAndProject(mnEntityName, static_cast<int>(projectId));
                if (byLocal->GetCount() > 0)
                {
                    join.Attach(byLocal->GetAt(0));
                    mnEntityName = join->GetName();
                }
            }
            // A standard relation may be created on a join entity that doesn't exist yet or serves
            // no relation. Example: for a "UserGroup" entity with one relation, kind "standard"
            // gives false and the form comes back with a null id, while "polymorphic" gives true
            // and the entity is shared.
            const bool create = join.IsEmpty() || join->GetManyToManyAssociations(false)->GetCount() == 0 ||
                                associationKind == XString("polymorphic");
            if (create)
            {
                OrmModel::XManyToManyAssociation relation =
                    CreateNewManyToManyByTemplate(ownerEntityId, inverseEntityId, mnEntityName);
                // The template may set a line colour of its own; the default fills in where it
                // leaves none. The change is persisted here, ahead of the flush below.
                if (!relation.IsEmpty() && relation->GetVisColor().IsNullOrEmpty())
                {
                    relation->SetVisColor(CColorsService().GetDefaultAssociationLineColor());
                    em.Persist(relation.GetPtr());
                }
                // The flush comes before the id is read, because the data is then queried back by
                // that id. An empty relation, which creation returns for an unknown owner or
                // inverse, gives the null id and falls through to the unsaved form.
                em.Flush();
                const long id = relation.IsEmpty() ? Velkor::kNullInteger : relation->GetId();
                if (id != Velkor::kNullInteger && id != 0)
                {
                    Velkor::XDatapack datapack = GetManyToManyData(id);
                    // The kind read back is replaced by the requested one. The polymorphic record
                    // gets its morph name in CommitManyToManyPolymorphicDatapack, which has not
                    // run for this relation, so the query may still report "standard" for a
                    // relation that is to be polymorphic.
                    datapack->SetInitialValueString(XString("associationKindId"), associationKind.IsNullOrEmpty()
                                                                                      ? XString("standard")
                                                                                      : associationKind);
                    return datapack;
                }
            }
        }
    }
    // The form without a record. Its null id is the sign for the commit to create the relation,
    // and the ids, join name and kind known so far are carried along, so the editor can go on from
    // them.
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    datapack->SetInitialValueString(XString("id"), NullText());
    datapack->SetInitialValueString(XString("projectId"), IdText(projectId));
    datapack->SetInitialValueString(XString("entityOwnerId"), IdText(ownerEntityId));
    datapack->SetInitialValueString(XString("entityInverseId"), IdText(inverseEntityId));
    datapack->SetInitialValueString(XString("entityMnName"), mnEntityName);
    datapack->SetInitialValueString(XString("associationKindId"),
                                    associationKind.IsNullOrEmpty() ? XString("standard") : associationKind);
    datapack->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    return datapack;
}

// Adds alias errors to the result. With both aliases empty there is nothing to compare and the
// method leaves at once; with one given, the shared alias service checks it, and the relation's
// own id goes along with the request.
void CManyToManyModelService::ValidateAssociationAliasUniqueness(long ownerEntityId, long inverseEntityId,
                                                                 XString ownerAlias, XString inverseAlias,
                                                                 long manyToManyId, Velkor::XValidatorResult& result)
{
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    CRelationAliasModelService aliases(GetEntityManager());
    aliases.ValidateAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias, manyToManyId,
                                    XString("MANYTOMANY"), result);
    // A self-association has both aliases on the same entity, so equal ones would clash. Two empty
    // aliases can't get here because of the early return. Example: entity 5 on both sides with
    // "friends" twice is refused, "friends" and "friendOf" pass this test.
    if (ownerEntityId == inverseEntityId && ownerAlias == inverseAlias)
        AddError(result, "aliasOwner",
                 Formatted(VK_SERVICE_TR("You cannot define the same alias [%ts] for both sides of self-association."),
                           ownerAlias));
}

// Builds the question asked before a removal, with the names of both linked entities. They appear
// in the stored order of the side records, not owner first. The relation must have its two sides
// and each must have a destination entity, as both are read directly.
Velkor::Services::XDataCommandResult CManyToManyModelService::GetRemoveConfirmationParams(long manyToManyId)
{
    OrmModel::XManyToManyAssociation relation = ExistingRelation(GetEntityManager(), manyToManyId);
    OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
    OrmModel::XManyToManyAssociationEntity first;
    first.Attach(sides->GetAt(0));
    OrmModel::XManyToManyAssociationEntity second;
    second.Attach(sides->GetAt(1));
    return RelationEditors::RemoveRelationQuestion(
        RelationEditors::RelationKind(RelationEditors::TenmRelationKind::ManyToMany),
        first->GetDestinationEntity(false)->GetName(), second->GetDestinationEntity(false)->GetName());
}

// Builds the second question, whether the join entity should go too. It is asked only while this
// relation is the join entity's sole one; with two or more, an empty result means there is nothing
// to ask, because other relations still need the entity. The relation must have a join entity.
Velkor::Services::XDataCommandResult CManyToManyModelService::GetRemoveAlsoMnEntityParams(long manyToManyId)
{
    OrmModel::XManyToManyAssociation relation = ExistingRelation(GetEntityManager(), manyToManyId);
    OrmModel::XEntity join = relation->GetManyToManyEntity(false);
    if (join->GetManyToManyAssociations(false)->GetCount() >= 2)
        return Velkor::Services::XDataCommandResult();
    return RemoveQuestion(
        XString("ManyToMany Entity Remove"),
        Formatted(VK_SERVICE_TR("Do you want to remove also MN entity [%ts] from your model?"), join->GetName()));
}

// Removes the relation and, on request, its join entity, in one flush. An unknown id is dealt with
// by ExistingRelation before anything is removed.
bool CManyToManyModelService::RemoveManyToMany(long manyToManyId, bool alsoMnEntity)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XManyToManyAssociation relation = ExistingRelation(em, manyToManyId);
    OrmModel::XEntity join = relation->GetManyToManyEntity(false);
    // The count is tested again here and not left to the answer to the question, so a join entity
    // shared with another relation stays even when alsoMnEntity is set. It is taken before the
    // removal, while this relation still counts, hence the comparison with 1 and not 0.
    if (alsoMnEntity && !join.IsEmpty() && join->GetManyToManyAssociations(false)->GetCount() == 1)
        em.Remove(join.GetPtr());
    em.Remove(relation.GetPtr());
    em.Flush();
    return true;
}

long CManyToManyModelService::GetProjectIdFromAssociationId(long manyToManyId)
{
    return Relations(GetEntityManager()).GetProjectId(manyToManyId);
}

Velkor::XDatapack CManyToManyModelService::GenerateListOfEntitiesProjectId(long projectId, bool withEmptyRow)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    CEntityModelService().GenerateProjectEntitiesDatapack(GetEntityManager(), *datapack, projectId, withEmptyRow);
    return datapack;
}

Velkor::XDatapack CManyToManyModelService::GenerateListOfAssociationKinds(long projectId, bool withEmptyRow)
{
    return GetController<CAssociationModelService>().GenerateListOfAssociationKinds(projectId, withEmptyRow);
}

// The columns are those of the association service, so many-to-many relations can be listed in one
// datapack with the entity's other associations. The query in the next method names its columns to
// match.
bool CManyToManyModelService::InitEntityManyToManyAssociationsDatapack(Velkor::CDatapack& datapack)
{
    return GetController<CAssociationModelService>().InitEntityAssociationsDatapack(datapack);
}

// Lists the relations an entity takes part in, as owner, inverse or join entity. An uninitialised
// datapack gets its columns first. With clear unset the rows are added behind those already there,
// which lets a caller build up a combined list.
bool CManyToManyModelService::GenerateEntityManyToManyAssociationsDatapack(Velkor::CDatapack& datapack, long entityId,
                                                                           bool clear)
{
    if (!datapack.IsInitialized())
        GetController<CAssociationModelService>().InitEntityAssociationsDatapack(datapack);
    if (clear)
        datapack.Clear(true);
    // The inner query picks the relations and, for each, one owning and one inverse side. Its
    // ownerEntityId and inverseEntityId hold ids of side records; the outer query follows them to
    // the entities. The grouping matters for self-associations: both side rows match the entity
    // there, and without it the relation would be listed twice.
    const int id = static_cast<int>(entityId);
    XString inner;
    inner.Format("SELECT mna.id, (SELECT id from ManyToManyAssociationEntity as m where m.manyToManyAssociation_id = "
                 "mna.id and m.isOwningSide!=0 order by id asc limit 1) as ownerEntityId, (SELECT id from "
                 "ManyToManyAssociationEntity as m where m.manyToManyAssociation_id = mna.id and m.isOwningSide=0 "
                 "order by id desc limit 1) as inverseEntityId  FROM  ManyToManyAssociation as mna  LEFT JOIN "
                 "ManyToManyAssociationEntity as mne on mne.ManyToManyAssociation_id = mna.id  WHERE "
                 "mne.destinationEntity_id = %d or mna.manyToManyEntity_id = %d  GROUP BY mna.id ",
                 id, id);
    // The foreign entity is the one at the other end. Example: for entity 5 in a relation from 5
    // to 8, e1 is 5 and the name of 8 is shown; asked for entity 8, e1 is still 5 and its name is
    // shown. For the join entity neither end matches, and the owner's name is used.
    Velkor::Database::CConnection* connection = GetEntityManager().GetDatabaseConnection();
    connection->QueryFmt(
        "SELECT mna.id, 'M:N' as associationSide, 'manyToMany' as associationType, 'Many to Many' as "
        "associationTypeV, mna.caption as caption, mna.description as description, e1.name as ownerEntity,e2.name as "
        "inverseEntity, CASE WHEN e1.id == %d THEN e2.name ELSE e1.name END as foreignEntity, mne1.alias as "
        "ownerAlias, mne2.alias as inverseAlias FROM (%ts) as MNInfo LEFT JOIN ManyToManyAssociation as mna on mna.id "
        "= MNInfo.id LEFT JOIN ManyToManyAssociationEntity as MNE1 on MNE1.id = MNInfo.ownerEntityId LEFT JOIN "
        "ManyToManyAssociationEntity as MNE2 on MNE2.id = MNInfo.inverseEntityId LEFT JOIN Entity as e1 on e1.id = "
        "MNE1.DestinationEntity_id LEFT JOIN Entity as e2 on e2.id = MNE2.DestinationEntity_id ",
        id, inner);
    Velkor::Orm::XArrayResult rows(connection->DetachResultData());
    AppendResultRows(rows, datapack, true);
    return true;
}

namespace
{
// Hands a validation result to the resolver, whose answer says whether to go on. The validators
// here create their result with the first error, so an empty handle means no findings; it is
// replaced with a fresh result because the resolver is given an object in either case.
bool Proceed(Velkor::Controllers::CControllerBase& controller, Velkor::XValidatorResult result)
{
    if (result.IsEmpty())
        result = Velkor::XValidatorResult(new Velkor::Controllers::CValidatorResult());
    return controller.GetController<Velkor::Controllers::CValidatorResolverController>().ProceedValidatorResult(result);
}

} // namespace

// Checks the relation's data before a commit and collects the errors, so the user sees them
// together; an empty handle means none. A project id that names no project is not an input error
// and raises instead. That check, like the ones on the join entity, runs only when a join entity
// name is given.
Velkor::XValidatorResult CManyToManyModelService::ValidateManyToManyDatapack(Velkor::XDatapack data)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    Velkor::XValidatorResult result;
    const long projectId = IdOf(data->GetValue(XString("projectId")));
    const XString ownerText = data->GetValue(XString("entityOwnerId"));
    const XString inverseText = data->GetValue(XString("entityInverseId"));
    // Null text is kept apart from a number here, because the two tests for a missing entity below
    // compare with the null integer.
    const long ownerId = ownerText.IsNull() ? Velkor::kNullInteger : ownerText.AsInt(true);
    const long inverseId = inverseText.IsNull() ? Velkor::kNullInteger : inverseText.AsInt(true);
    const XString mnName = data->GetValue(XString("entityMnName"));
    const long id = IdOf(data->GetValue(XString("id")));
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter first entity"));
    if (inverseId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter second entity"));
    if (mnName.IsNullOrEmpty())
        AddError(result, "name", VK_SERVICE_TR("Please enter MN entity"));
    else
    {
        OrmModel::CProjectRepository& projects = OrmModel::RepositoryList(em).GetProjectRepository();
        OrmModel::XProject project = Load<OrmModel::XProject>(em, projects, projectId);
        if (project.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Invalid project id");
        OrmModel::XEntity join = Entities(em).GetByNameAndProject(mnName, project);
        if (!join.IsEmpty())
        {
            // Goes through the relations that use this join entity and separates this one,
            // recognised by its id, from the others. A new relation without an id can't be
            // recognised, so holdsSelf stays false for it.
            OrmModel::XManyToManyAssociationArray users = Relations(em).GetByManyToManyEntity(join);
            bool holdsSelf = false;
            // Speaks of the other relations alone. This relation isn't tested for its polymorphic
            // record, since UpdateManyToManyData validates before it writes that record; the kind
            // chosen in the data counts instead.
            bool othersPolymorphic = true;
            for (size_t i = 0; i < users->GetCount(); ++i)
            {
                OrmModel::XManyToManyAssociation user;
                user.Attach(users->GetAt(i));
                if (id != Velkor::kNullInteger && user->GetId() == id)
                    holdsSelf = true;
                else if (!user->HasAssociationPolymorph())
                    othersPolymorphic = false;
            }
            // Polymorphic relations share their join entity on purpose.
            const bool shared = data->GetValue(XString("associationKindId")) == XString("polymorphic") && holdsSelf &&
                                othersPolymorphic;
            // Passes when this relation is the sole user, or when it shares under the polymorphic
            // rule. Example: relation 7 with users {7} passes; with {7, 9} it passes if the data
            // says "polymorphic" and 9 has a polymorphic record, and is refused if 9 is a standard
            // one.
            if (!(users->GetCount() == 1 && holdsSelf) && !shared)
                AddError(
                    result, "name",
                    Formatted(VK_SERVICE_TR("Can't use entity [%ts] for multiple many-to-many associations."), mnName));
            if (join->GetId() == ownerId)
                AddError(
                    result, "name",
                    Formatted(VK_SERVICE_TR("Can't use entity [%ts] as owner entity and mn-entity at the same time."),
                              mnName));
            if (join->GetId() == inverseId)
                AddError(
                    result, "name",
                    Formatted(VK_SERVICE_TR("Can't use entity [%ts] as inverse entity and mn-entity at the same time."),
                              mnName));
        }
    }
    // The alias check runs even after earlier errors, so its findings join the same result. It may
    // therefore receive null ids for entities not yet chosen.
    ValidateAssociationAliasUniqueness(ownerId, inverseId, data->GetValue(XString("aliasOwner")),
                                       data->GetValue(XString("aliasInverse")), id, result);
    return result;
}

// Checks the field rows: "ownerFieldName" is the field in the join entity, "inverseFieldName" the
// one it refers to. Rows marked as deleted are passed over and count for neither side. A standard
// relation needs at least one row per side, a polymorphic one just the owner's, because its other
// end is told by the morph fields.
Velkor::XValidatorResult CManyToManyModelService::ValidateManyToManyFieldsDatapack(Velkor::XDatapack fields,
                                                                                   XString associationKind)
{
    Velkor::XValidatorResult result;
    const bool polymorphic = associationKind == XString("polymorphic");
    int owners = 0;
    int inverses = 0;
    // A side text other than "owner" counts as inverse; the commit is stricter and raises for a
    // side it doesn't know. Example: one live owner row and one deleted inverse row give owners =
    // 1 and inverses = 0, which is an error for a standard relation and fine for a polymorphic
    // one.
    for (const Velkor::XDatapackRow& row : fields->GetNumberedRows())
    {
        if (Flag(row->GetValue(XString("deleted"))))
            continue;
        if (row->GetValue(XString("ownerFieldName")).IsNullOrEmpty())
            AddError(result, "name", VK_SERVICE_TR("Please enter owner field name"));
        if (row->GetValue(XString("inverseFieldName")).IsNullOrEmpty())
            AddError(result, "name", VK_SERVICE_TR("Please enter inverse field name"));
        (row->GetValue(XString("side")) == XString("owner") ? owners : inverses)++;
    }
    if (inverses == 0 && !polymorphic)
        AddError(result, "name",
                 VK_SERVICE_TR("Cannot create many to many association without defined association inverse fields"));
    if (owners == 0)
        AddError(result, "name",
                 VK_SERVICE_TR("Cannot create many to many association without defined association owner fields"));
    return result;
}

// The full save of a relation. Both validations come before the first write, so a refusal returns
// false with nothing changed. The relation is committed first, as its id is needed by the steps
// after it; for a new relation that id exists only from then on. Field rows are validated here for
// the standard kind, yet committed for both kinds; with another kind text they are left alone.
bool CManyToManyModelService::UpdateManyToManyData(Velkor::XDatapack data, Velkor::XDatapack fields)
{
    const XString kind = data->GetValue(XString("associationKindId"));
    if (!Proceed(*this, ValidateManyToManyDatapack(data)))
        return false;
    if (fields && kind == XString("standard") && !Proceed(*this, ValidateManyToManyFieldsDatapack(fields, kind)))
        return false;
    const long id = CommitManyToManyDatapack(data);
    if ((kind == XString("standard") || kind == XString("polymorphic")) && fields)
        CommitManyToManyFieldsDatapack(fields, id, kind);
    if (kind == XString("polymorphic"))
        CommitManyToManyPolymorphicDatapack(data, id);
    return true;
}

// Writes the relation and its two sides and returns the relation's id. An empty id in the data
// creates the relation from the template; otherwise the stored records are loaded. The chosen
// entities and the join entity name are read only in the first case; for an existing relation the
// commit changes captions, colour, aliases and the split flags. No validation happens here, so
// callers run it beforehand.
long CManyToManyModelService::CommitManyToManyDatapack(Velkor::XDatapack data)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    data->DebugShowData();
    const XString idText = data->GetValue(XString("id"));
    OrmModel::XManyToManyAssociation relation;
    OrmModel::XManyToManyAssociationEntity owner;
    OrmModel::XManyToManyAssociationEntity inverse;
    if (idText.IsNullOrEmpty())
    {
        relation = CreateNewManyToManyByTemplate(IdOf(data->GetValue(XString("entityOwnerId"))),
                                                 IdOf(data->GetValue(XString("entityInverseId"))),
                                                 data->GetValue(XString("entityMnName")));
        if (!relation.IsEmpty())
        {
            // The template decides what sides a new relation gets, so its result is checked before
            // use: there have to be exactly two, and one of them has to own. They may come in
            // either order, and the swap makes "owner" the owning one, so that the aliases below
            // land on the right side.
            OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
            if (sides->GetCount() != 2)
                VK_THROW_EXCEPTION_MSG("Invalid nnmber of MN entities [%d!=2] in MN entity loader",
                                       static_cast<int>(sides->GetCount()));
            owner = Side(sides, 0);
            inverse = Side(sides, 1);
            if (owner->GetIsOwningSide() == 0 && inverse->GetIsOwningSide() == 0)
                VK_THROW_EXCEPTION_MSG("Integrity error in new many-to-many. Owning side is missing.");
            if (owner->GetIsOwningSide() == 0)
                std::swap(owner, inverse);
        }
    }
    else
    {
        const long id = IdOf(idText);
        if (id != Velkor::kNullInteger && id != 0)
            relation = Relations(em).GetById(static_cast<int>(id));
        // For a stored relation the sides are found by their own record ids, as GetManyToManyData
        // delivers them. Data put together by hand must carry mnEntityOwnerId and
        // mnEntityInverseId, or the checks below raise.
        OrmModel::CManyToManyAssociationEntityRepository& sides =
            OrmModel::RepositoryList(em).GetManyToManyAssociationEntityRepository();
        owner =
            Load<OrmModel::XManyToManyAssociationEntity>(em, sides, IdOf(data->GetValue(XString("mnEntityOwnerId"))));
        inverse =
            Load<OrmModel::XManyToManyAssociationEntity>(em, sides, IdOf(data->GetValue(XString("mnEntityInverseId"))));
    }
    // Both branches meet here. An empty relation comes from an id that names none, or from a
    // creation whose owner or inverse entity was not found; in the second case the text in
    // brackets is empty.
    if (relation.IsEmpty())
        VK_THROW_EXCEPTION_MSG("ManyToMany is NULL. Invalid ManyToMany ID = [%s]",
                               idText.IsNull() ? "" : idText.GetString());
    if (owner.IsEmpty())
        VK_THROW_EXCEPTION_MSG("ManyToMany is NULL. Invalid ManyToManyEntityOwner");
    if (inverse.IsEmpty())
        VK_THROW_EXCEPTION_MSG("ManyToMany is NULL. Invalid ManyToManyEntityInverse");
    relation->SetCaption(data->GetValue(XString("caption")));
    relation->SetDescription(data->GetValue(XString("description")));
    relation->SetVisColor(data->GetValue(XString("colorLine")));
    owner->SetAlias(data->GetValue(XString("aliasOwner")));
    inverse->SetAlias(data->GetValue(XString("aliasInverse")));
    owner->SetVisSplit(Flag(data->GetValue(XString("visSplitOwner"))));
    inverse->SetVisSplit(Flag(data->GetValue(XString("visSplitInverse"))));
    em.Persist(relation.GetPtr());
    em.Persist(inverse.GetPtr());
    em.Persist(owner.GetPtr());
    em.Flush();
    // The refresh comes after the edited values are set and flushed, so the template works on the
    // relation as the user left it.
    UpdateManyToManyByTemplate(relation);
    return relation->GetId();
}

// Turns the field rows into join fields and field pairs. Each live row names a field of a linked
// entity and the join field that is to refer to it. Example: side "owner", entity User, referenced
// field "id" and name "user_id" give a join field "user_id" of the same type as "id", and a pair
// from "user_id" to "id" on the owning side. The relation must have two side records.
bool CManyToManyModelService::CommitManyToManyFieldsDatapack(Velkor::XDatapack fields, long manyToManyId,
                                                             XString associationKind)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XManyToManyAssociation relation = ExistingRelation(em, manyToManyId);
    const bool polymorphic = associationKind == XString("polymorphic");
    OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
    OrmModel::XManyToManyAssociationEntity first;
    first.Attach(sides->GetAt(0));
    OrmModel::XManyToManyAssociationEntity second;
    second.Attach(sides->GetAt(1));
    // As in the template refresh, the owning side is told by the first record's flag, with the
    // second taken when the first isn't flagged. Each row is later attached to one of these two.
    OrmModel::XManyToManyAssociationEntity owning = first->GetIsOwningSide() != 0 ? first : second;
    OrmModel::XManyToManyAssociationEntity other = first->GetIsOwningSide() != 0 ? second : first;
    if (owning.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't find owning side of MN association for assoc ID = %d",
                               static_cast<int>(manyToManyId));
    // Every row is checked before the first join field is made, so that a refusal writes nothing.
    struct stRow
    {
        // A row with what was looked up for it: the linked entity, the referenced field in it, and
        // whether the pair belongs to the owning side. Keeping the loaded handles means the second
        // pass needs no lookup that could fail.
        Velkor::XDatapackRow row;
        OrmModel::XEntity entity;
        OrmModel::XField referenced;
        bool owner;
    };
    std::vector<stRow> rows;
    for (const Velkor::XDatapackRow& row : fields->GetNumberedRows())
    {
        if (Flag(row->GetValue(XString("deleted"))))
            continue;
        const XString side = row->GetValue(XString("side"));
        // A wrong side text raises here, because the second pass knows just a flag and would put
        // such a row on the inverse side without notice.
        if (side != XString("owner") && side != XString("inverse"))
            VK_THROW_EXCEPTION_MSG("Invalid side [%ts]", side);
        const long entityId = IdOf(row->GetValue(XString("entityId")));
        OrmModel::XEntity entity = Load<OrmModel::XEntity>(em, Entities(em), entityId);
        if (entity.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Can't find Entity with ID = %d", static_cast<int>(entityId));
        const long fieldId = IdOf(row->GetValue(XString("inverseFieldId")));
        OrmModel::XField referenced =
            Load<OrmModel::XField>(em, OrmModel::RepositoryList(em).GetFieldRepository(), fieldId);
        if (referenced.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Can't find Field with ID = %d", static_cast<int>(fieldId));
        rows.push_back({row, entity, referenced, side == XString("owner")});
    }
    OrmModel::XEntity join = relation->GetManyToManyEntity(false);
    // The join fields are made in the join entity, so it is the template parent. For the same
    // reason "entity-owner" means the join entity in these marks, whereas in the relation
    // templates it means the owning entity. The marks set here hold for all rows; those of the
    // referenced field and its entity are replaced row by row.
    CModelObjectTemplateService templates(em, Base(join));
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = join->GetLocalName();
    marks[XString("entity-owner-full")] = join->GetName();
    const XString selector(polymorphic ? "many-to-many-field-polymorph" : "many-to-many-field");
    for (stRow& r : rows)
    {
        const XString name = r.row->GetValue(XString("ownerFieldName"));
        OrmModel::XField joinField;
        // Polymorphic relations share a join entity, so the field may already be there from an
        // earlier relation, and it is reused by name. The standard kind skips the lookup and makes
        // a field for each row.
        if (polymorphic)
            joinField = RelationEditors::FieldByName(em, join, name);
        if (joinField.IsEmpty())
        {
            marks[XString("field-inverse")] = r.referenced->GetName();
            marks[XString("field-owner")] = name;
            marks[XString("entity-inverse")] = r.entity->GetLocalName();
            marks[XString("entity-inverse-full")] = r.entity->GetName();
            templates.SetTemplateMarksMap(marks);
            // The field takes the name from the row, not one the template would form. Type, size,
            // scale and sign are then copied over the template's values, since a referring column
            // has to match the column it refers to. A reused field is left as it is.
            joinField.Attach(
                templates.CreateObjectByTemplateForceName(XString("field"), XString("create"), selector, name)
                    .GetPtr());
            joinField->SetType(r.referenced->GetType());
            joinField->SetSize(r.referenced->GetSize());
            joinField->SetScale(r.referenced->GetScale());
            joinField->SetUnsigned(r.referenced->GetUnsigned());
            em.Persist(joinField.GetPtr());
        }
        Velkor::SmartObject3::CSingleContainer<OrmModel::CManyToManyAssociationField,
                                               Velkor::SmartObject3::CMemoryManagerGraphImpl, Velkor::Orm::IOrmObject>
            pair;
        // The pair is made for new and reused join fields alike. It hangs on the side record, not
        // on the relation, which is how GenerateManyToManyFieldsDatapack later finds the entity
        // that belongs to it.
        pair->SetManyToManyAssociationEntity(r.owner ? owning : other);
        pair->SetFromField(joinField);
        pair->SetToField(r.referenced);
        em.Persist(pair.GetPtr());
    }
    em.Flush();
    return true;
}

// Writes the polymorphic part of a relation: the morph name and identification, and the two
// join-entity fields that hold the id and the type of the linked record. It works on a stored
// relation, so it follows CommitManyToManyDatapack. The fields are settled first because the
// polymorphic record refers to them.
bool CManyToManyModelService::CommitManyToManyPolymorphicDatapack(Velkor::XDatapack data, long manyToManyId)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XManyToManyAssociation relation = ExistingRelation(em, manyToManyId);
    OrmModel::XEntity join = relation->GetManyToManyEntity(false);
    CModelObjectTemplateService templates(em, Base(join));
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = join->GetLocalName();
    marks[XString("entity-owner-full")] = join->GetName();
    // Gets a morph field of the join entity by the name in the given column, with the selector
    // naming its template. The marks are shared by both calls and hold just the join entity's
    // names at this point.
    auto morphField = [&](const char* column, const char* selector) {
        return RelationEditors::MorphField(em, templates, marks, join, data->GetValue(XString(column)), selector, true);
    };
    OrmModel::XField idField = morphField("morphIdFieldName", "morph-id-field");
    OrmModel::XField typeField = morphField("morphTypeFieldName", "morph-type-field");
    OrmModel::XAssociationPolymorph polymorph = relation->GetAssociationPolymorph(false);
    polymorph->SetManyToManyAssociation(relation);
    polymorph->SetMorphIdentification(data->GetValue(XString("morphIdentification")));
    polymorph->SetMorphName(data->GetValue(XString("morphName")));
    polymorph->SetMorphIdField(idField);
    polymorph->SetMorphTypeField(typeField);
    em.Persist(polymorph.GetPtr());
    em.Flush();
    return true;
}

namespace
{
// The data datapack of a stored relation; raises when the id names none.
Velkor::XDatapack StoredData(CManyToManyModelService& service, long id)
{
    Velkor::XDatapack data = service.GetManyToManyData(id);
    if (data->GetValue(XString("id")).IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Entity datapack doesn't containd data");
    return data;
}
} // namespace

// Shows the relation in the common attributes editor. The data row comes from the same query as in
// the two methods below, so the three work on the same columns.
void CManyToManyModelService::GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::XDatapack data = GetManyToManyData(id);
    RelationEditors::GenerateCoreAttributes(
        RelationEditors::RelationKind(RelationEditors::TenmRelationKind::ManyToMany), *this, *data, coreAttributes);
}

// The edited values are copied over a freshly loaded row, so the check sees the whole relation,
// including the ids and the kind, and not just what the editor sent. The copy isn't stored.
Velkor::XValidatorResult CManyToManyModelService::ValidateCoreAttributesDatapack(Velkor::CDatapack& edited, long id)
{
    Velkor::XDatapack data = StoredData(*this, id);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, *data);
    return ValidateManyToManyDatapack(data);
}

// Builds the row in the same way as the validation and commits it directly. It doesn't validate,
// so the validation has to be called before. Field pairs and the polymorphic record stay as they
// are, as just the relation and its sides are written.
bool CManyToManyModelService::CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id)
{
    Velkor::XDatapack data = StoredData(*this, id);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, *data);
    return CommitManyToManyDatapack(data) != 0;
}

// From the id of a side record to the id of its relation. The three methods below use it, so that
// selecting a side in the editor shows and edits the whole relation.
long CManyToManyEntityModelService::GetManyToManyParentId(long manyToManyEntityId)
{
    OrmModel::CManyToManyAssociationEntityRepository& sides =
        OrmModel::RepositoryList(GetEntityManager()).GetManyToManyAssociationEntityRepository();
    sides.SetEntityManager(&GetEntityManager());
    return sides.GetOwnerManyToManyId(manyToManyEntityId);
}

// A side has no attributes page of its own: the id is translated and the relation's service does
// the work. Validation and commit below follow the same path, so all three act on the same
// relation.
void CManyToManyEntityModelService::GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id)
{
    CManyToManyModelService& relations = GetController<CManyToManyModelService>();
    static_cast<ICoreAttributesService&>(relations).GenerateCoreAttributesDatapack(coreAttributes,
                                                                                   GetManyToManyParentId(id));
}

Velkor::XValidatorResult CManyToManyEntityModelService::ValidateCoreAttributesDatapack(Velkor::CDatapack& edited,
                                                                                       long id)
{
    CManyToManyModelService& relations = GetController<CManyToManyModelService>();
    return static_cast<ICoreAttributesService&>(relations).ValidateCoreAttributesDatapack(edited,
                                                                                          GetManyToManyParentId(id));
}

bool CManyToManyEntityModelService::CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id)
{
    CManyToManyModelService& relations = GetController<CManyToManyModelService>();
    return static_cast<ICoreAttributesService&>(relations).CommitCoreAttributesDatapack(edited,
                                                                                        GetManyToManyParentId(id));
}

namespace
{
using RelationFieldTable = OrmModel::ProjectModel::ManyToManyAssociationField;

// Turns a text into an SQL literal for a constant column of a query. Null becomes '', so the
// expression stays complete and the column comes back empty.
XString Quoted(const XString& text)
{
    return XString((std::string("'") + (text.IsNull() ? std::string() : std::string(text.GetString())) + "'").c_str());
}

// Appends a suffix, with a null first text counted as empty. The suffix must not be null, because
// it is added as a plain C string.
XString Joined(const XString& a, const char* b)
{
    return XString((std::string(a.IsNull() ? "" : a.GetString()) + b).c_str());
}
} // namespace

// Proposes the field rows for a relation that has none yet: one for each primary key field of the
// linked entities, with a name for the join field. Without both entities it returns an empty
// datapack. A polymorphic relation gets rows for the owner side alone, in line with what
// ValidateManyToManyFieldsDatapack asks for.
Velkor::XDatapack CManyToManyModelService::GenerateNewManyToManyFieldsDatapack(long manyToManyId, long ownerEntityId,
                                                                               long inverseEntityId,
                                                                               XString associationKind)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    if (ownerEntityId == Velkor::kNullInteger || inverseEntityId == Velkor::kNullInteger)
        return datapack;
    bool polymorphic = associationKind == XString("polymorphic");
    // Without a kind from the caller the stored relation decides. If there is no relation either,
    // the kind counts as standard and both sides are listed.
    if (associationKind.IsNullOrEmpty())
    {
        OrmModel::XManyToManyAssociation relation;
        if (manyToManyId != Velkor::kNullInteger)
            relation = Relations(em).GetById(static_cast<int>(manyToManyId));
        polymorphic = !relation.IsEmpty() && relation->HasAssociationPolymorph();
    }
    // In a self-association both sides would lead to the same join field name, since that name is
    // formed from the entity's. The postfix keeps them apart: for "User" the names are built from
    // "UserFirst" and "UserSecond".
    const bool self = ownerEntityId == inverseEntityId;
    GenerateEntitySettingsAndFieldsForMN(datapack, manyToManyId, ownerEntityId, XString(self ? "First" : ""),
                                         XString("owner"));
    if (!polymorphic)
        GenerateEntitySettingsAndFieldsForMN(datapack, manyToManyId, inverseEntityId, XString(self ? "Second" : ""),
                                             XString("inverse"));
    OrmModel::XEntity owner = Load<OrmModel::XEntity>(em, Entities(em), ownerEntityId);
    CModelObjectTemplateService templates(em, Base(owner));
    // The names are worked out once all rows are there, with one template service based on the
    // owner entity. An owner row and an inverse row are treated alike.
    for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
        RecalculateCurrentOwnerField(templates, row);
    return datapack;
}

// Adds a row for each primary key field of the entity, including those it inherits. It runs one
// query for each entity of the inheritance chain and appends to the datapack, so the calls for the
// two sides can fill the same one.
bool CManyToManyModelService::GenerateEntitySettingsAndFieldsForMN(Velkor::XDatapack datapack, long manyToManyId,
                                                                   long entityId, XString postfix, XString side)
{
    Velkor::Orm::IOrmEntityManager& em = GetEntityManager();
    OrmModel::XEntityArray chain = Entities(em).GetBaseEntitiesAndSelf(entityId);
    // Names already added by this call. A key field that appears again further along the chain is
    // skipped, so the entry found first in the chain's order is kept. The set is local to the
    // call, so the other side of a self-association can list the same fields again.
    std::set<std::string> listed;
    for (size_t i = 0; i < chain->GetCount(); ++i)
    {
        OrmModel::XEntity base;
        base.Attach(chain->GetAt(i));
        Velkor::Orm::CQueryBuilder builder(em);
        builder.SelectField<EntityTable::Id>("e", "entityId");
        builder.SelectField<EntityTable::Name>("e", "entityName");
        builder.SelectField<FieldTable::Id>("f", "inverseFieldId");
        builder.SelectField<FieldTable::Name>("f", "inverseFieldName");
        builder.SelectField<SideTable::Id>("mne", "manyToManyEntityId");
        builder.SelectExpression(Quoted(postfix), "postfix");
        builder.SelectExpression(Quoted(side), "side");
        builder.FromEntity<EntityTable>("e");
        XString condition;
        // The fields are taken from the current entity of the chain, while the condition on "e"
        // below stays with the entity asked for. An inherited key is thus reported under the
        // derived entity, the one the relation links. Example: if Admin inherits "id" from User,
        // the row says entity Admin and field "id".
        condition.Format("f.entity_id = %d", static_cast<int>(base->GetId()));
        builder.JoinEntityExpression<EntityTable::Associations::Fields>("f", "e", condition);
        builder.JoinEntity<EntityTable::Associations::ManyToManyAssociationEntities>("mne", "e");
        Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
        conditions.AddFieldCondition<EntityTable::Id>("e", XString::FromLong(entityId), Velkor::Orm::enmOperatorEqual);
        conditions.AddFieldCondition<FieldTable::PrimaryKey>("f", XString("1"), Velkor::Orm::enmOperatorEqual);
        if (manyToManyId == Velkor::kNullInteger)
            conditions.AddExpressionCondition(XString("mne.manyToManyAssociation_id IS NULL"));
        else
            conditions.AddFieldCondition<SideTable::ManyToManyAssociationId>("mne", XString::FromLong(manyToManyId),
                                                                             Velkor::Orm::enmOperatorEqual);
        // An entity linked on both sides has two side records in the same relation. This condition
        // picks the one for the side asked for; without it the row could carry the other side's
        // record id.
        conditions.AddFieldCondition<SideTable::IsOwningSide>("mne", XString(side == XString("owner") ? "1" : "0"),
                                                              Velkor::Orm::enmOperatorEqual);
        Velkor::CDatapack found;
        AppendQueryRows(builder, found, false, false);
        for (const Velkor::XDatapackRow& source : found.GetNumberedRows())
        {
            const XString name = source->GetValue(XString("inverseFieldName"));
            if (!listed.insert(name.IsNull() ? std::string() : std::string(name.GetString())).second)
                continue;
            Velkor::XDatapackRow row = datapack->AddRow();
            for (const char* column : {"entityId", "entityName", "inverseFieldId", "inverseFieldName",
                                       "manyToManyEntityId", "postfix", "side"})
                row->SetValueString(XString(column), source->GetValue(XString(column)));
        }
    }
    return true;
}

// Works out the join field's name from the referenced field and its entity. The postfix is
// appended to the entity name before the marks are set, so it reaches both the full and the short
// form: "User" with "First" gives "UserFirst". The name comes from the "many-to-many-field"
// template and is made unique by the template service.
void CManyToManyModelService::RecalculateCurrentOwnerField(CModelObjectTemplateService& templates,
                                                           Velkor::XDatapack row)
{
    const XString full =
        Joined(row->GetValue(XString("entityName")), EmptyForNull(row->GetValue(XString("postfix"))).GetString());
    std::map<XString, XString> marks;
    marks[XString("entity-inverse-full")] = full;
    marks[XString("entity-inverse")] = LocalPartOf(full);
    marks[XString("field-inverse")] = row->GetValue(XString("inverseFieldName"));
    templates.SetTemplateMarksMap(marks);
    row->SetInitialValueString(XString("ownerFieldName"),
                               templates.GenerateUniqueFieldName(XString("many-to-many-field")));
}

// The variant for a single row, for use when a row's entity or referenced field has changed. It
// loads the entity named in the row and bases the templates on it. A null row is accepted and
// nothing happens.
void CManyToManyModelService::RecalculateCurrentOwnerField(Velkor::XDatapack row)
{
    if (!row)
        return;
    OrmModel::XEntity entity = Load<OrmModel::XEntity>(GetEntityManager(), Entities(GetEntityManager()),
                                                       IdOf(row->GetValue(XString("entityId"))));
    CModelObjectTemplateService templates(GetEntityManager(), Base(entity));
    RecalculateCurrentOwnerField(templates, row);
}

// The stored field pairs of a relation, one row per pair, with the same column names as the
// proposed rows. The path runs from the relation through its sides to their pairs: the pair's
// "from" field is the join field, shown as ownerFieldName, and its "to" field is the referenced
// one, shown as inverseFieldName.
Velkor::XDatapack CManyToManyModelService::GenerateManyToManyFieldsDatapack(long manyToManyId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<SideTable::Id>("mne", "manyToManyEntityId");
    builder.SelectField<FieldTable::Id>("tf", "inverseFieldId");
    builder.SelectField<FieldTable::Name>("tf", "inverseFieldName");
    builder.SelectField<FieldTable::Name>("ff", "ownerFieldName");
    builder.SelectField<EntityTable::Id>("e", "entityId");
    builder.SelectField<EntityTable::Name>("e", "entityName");
    builder.FromEntity<RelationTable>("mn");
    builder.JoinEntity<RelationTable::Associations::ManyToManyEntities>("mne", "mn");
    builder.JoinEntity<SideTable::Associations::ManyToManyFields>("mnf", "mne");
    builder.JoinEntity<RelationFieldTable::Associations::FromField>("ff", "mnf");
    builder.JoinEntity<RelationFieldTable::Associations::ToField>("tf", "mnf");
    builder.JoinEntity<SideTable::Associations::DestinationEntity>("e", "mne");
    builder.GetConditions().AddFieldCondition<RelationTable::Id>("mn", XString::FromLong(manyToManyId),
                                                                 Velkor::Orm::enmOperatorEqual);
    // A side without pairs would otherwise come back as a row with no fields in it.
    builder.GetConditions().AddExpressionCondition(XString("mnf.id IS NOT NULL"));
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, false);
    return datapack;
}

// The same pairs for display, with the entity put before the field name, as in "User.id" and
// "UserGroup.user_id". The referenced field goes with the linked entity and the join field with
// the join entity, which is why this query joins the latter as well.
Velkor::XDatapack CManyToManyModelService::GenerateManyToManyFieldsDatapackTwoColumns(long manyToManyId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectExpression(XString("e.name || '.' || tf.name"), "inverseFieldName");
    builder.SelectExpression(XString("eMN.name || '.' || ff.name"), "ownerFieldName");
    builder.SelectField<SideTable::DestinationEntityId>("mne", "manyToManyEntityId");
    builder.FromEntity<RelationTable>("mn");
    builder.JoinEntity<RelationTable::Associations::ManyToManyEntities>("mne", "mn");
    builder.JoinEntity<SideTable::Associations::ManyToManyFields>("mnf", "mne");
    builder.JoinEntity<RelationFieldTable::Associations::FromField>("ff", "mnf");
    builder.JoinEntity<RelationFieldTable::Associations::ToField>("tf", "mnf");
    builder.JoinEntity<SideTable::Associations::DestinationEntity>("e", "mne");
    builder.JoinEntity<RelationTable::Associations::ManyToManyEntity>("eMN", "mn");
    builder.GetConditions().AddFieldCondition<RelationTable::Id>("mn", XString::FromLong(manyToManyId),
                                                                 Velkor::Orm::enmOperatorEqual);
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, false);
    return datapack;
}

// The morph settings to show for a relation, from the first source that has them: its own
// polymorphic record, then another relation that uses the same join entity, then names formed from
// the owner entity. The last two are proposals and are not stored here. They clear the
// identification, as that value belongs to the single relation.
Velkor::XDatapack CManyToManyModelService::GenerateManyToManyMorphableDatapack(long manyToManyId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<EntityTable::LocalName>("ef", "ownerEntityName");
    builder.SelectField<PolymorphTable::MorphName>("apm", "morphName");
    builder.SelectField<PolymorphTable::MorphIdentification>("apm", "morphIdentification");
    builder.SelectField<FieldTable::Name>("mfi", "morphIdFieldName");
    builder.SelectField<FieldTable::Name>("mft", "morphTypeFieldName");
    builder.FromEntity<RelationTable>("mn");
    builder.JoinEntity<RelationTable::Associations::ManyToManyEntities>("mne", "mn");
    builder.JoinEntity<SideTable::Associations::DestinationEntity>("ef", "mne");
    builder.JoinEntity<RelationTable::Associations::AssociationPolymorph>("apm", "mn");
    builder.JoinEntity<PolymorphTable::Associations::MorphIdField>("mfi", "apm");
    builder.JoinEntity<PolymorphTable::Associations::MorphTypeField>("mft", "apm");
    builder.GetConditions().AddFieldCondition<RelationTable::Id>("mn", XString::FromLong(manyToManyId),
                                                                 Velkor::Orm::enmOperatorEqual);
    // Limits the result to the owning side, whose entity gives the default names. With both sides
    // the first row could be the inverse entity.
    builder.GetConditions().AddFieldCondition<SideTable::IsOwningSide>("mne", XString("1"),
                                                                       Velkor::Orm::enmOperatorEqual);
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    AppendQueryRows(builder, *datapack, false, true);
    if (!datapack->GetValue(XString("morphName")).IsNullOrEmpty())
        return datapack;
    // Goes from the relation to its join entity and back to all relations of that entity, keeping
    // those with a polymorphic record. Relations that share a join entity use the same morph
    // fields in it, so their names are offered here. Note that "mne" stands for the join entity in
    // this query, not for a side record.
    Velkor::Orm::CQueryBuilder others(GetEntityManager());
    others.SelectField<PolymorphTable::MorphName>("apm2", "morphName");
    others.SelectField<FieldTable::Name>("mfi", "morphIdFieldName");
    others.SelectField<FieldTable::Name>("mft", "morphTypeFieldName");
    others.FromEntity<RelationTable>("mn");
    others.JoinEntity<RelationTable::Associations::ManyToManyEntity>("mne", "mn");
    others.JoinEntity<EntityTable::Associations::ManyToManyAssociations>("mn2", "mne");
    others.JoinEntity<RelationTable::Associations::AssociationPolymorph>("apm2", "mn2");
    others.JoinEntity<PolymorphTable::Associations::MorphIdField>("mfi", "apm2");
    others.JoinEntity<PolymorphTable::Associations::MorphTypeField>("mft", "apm2");
    others.GetConditions().AddFieldCondition<RelationTable::Id>("mn", XString::FromLong(manyToManyId),
                                                                Velkor::Orm::enmOperatorEqual);
    others.GetConditions().AddExpressionCondition(XString("apm2.id IS NOT NULL"));
    Velkor::CDatapack lent;
    AppendQueryRows(others, lent, false, false);
    if (lent.HasRows())
    {
        // The first row found is used; the query sets no order among several. The owner entity
        // name from the first query stays in the datapack.
        for (const char* column : {"morphName", "morphIdFieldName", "morphTypeFieldName"})
            datapack->SetValueString(XString(column), lent.GetRow(0)->GetValue(XString(column)));
        datapack->SetValueString(XString("morphIdentification"), XString(""));
        return datapack;
    }
    // The default names are built from the owner's local name. Example: "Tag" gives the morph name
    // "Tagable" and the fields "Tagable_id" and "Tagable_type". Without an owner name all three
    // are empty, not bare suffixes such as "_id".
    const XString owner = datapack->GetValue(XString("ownerEntityName"));
    const XString base = owner.IsNullOrEmpty() ? XString("") : Joined(owner, "able");
    datapack->SetValueString(XString("morphName"), base);
    datapack->SetValueString(XString("morphIdFieldName"), owner.IsNullOrEmpty() ? XString("") : Joined(base, "_id"));
    datapack->SetValueString(XString("morphTypeFieldName"),
                             owner.IsNullOrEmpty() ? XString("") : Joined(base, "_type"));
    datapack->SetValueString(XString("morphIdentification"), XString(""));
    return datapack;
}

// Adds a row for a further field pair. The entity and the side are filled in and the field columns
// left open, so ValidateManyToManyFieldsDatapack asks for the names until the user enters them,
// and the commit needs inverseFieldId as well. An unknown entity raises before the row is added.
bool CManyToManyModelService::AddEmptyFieldToDatapack(Velkor::XDatapack datapack, long entityId, bool ownerSide)
{
    OrmModel::XEntity entity = Load<OrmModel::XEntity>(GetEntityManager(), Entities(GetEntityManager()), entityId);
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Error, can't get owner entity [%d]", static_cast<int>(entityId));
    Velkor::XDatapackRow row = datapack->AddRow();
    row->SetValueString(XString("entityId"), XString::FromLong(entityId));
    row->SetValueString(XString("entityName"), entity->GetName());
    row->SetValueString(XString("side"), XString(ownerSide ? "owner" : "inverse"));
    return true;
}

// Marks the row instead of taking it out of the datapack. The field validation and the field
// commit both skip marked rows, so the row counts for neither side and no join field or pair is
// made from it.
bool CManyToManyModelService::RemoveFieldFromDatapack(Velkor::XDatapack row)
{
    row->SetValueString(XString("deleted"), XString("true"));
    return true;
}
} // namespace Services
