#include "Services/ModelObjects/serviceModelAssociationCollection.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelRelationAlias.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "vkCore/vkDataStructures/datapack/datapackHelperConvertors.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>
#include <string>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;
using AssociationCollectionTable = OrmModel::ProjectModel::AssociationCollection;
using CollectionTable = OrmModel::ProjectModel::Collection;
using EntityTable = OrmModel::ProjectModel::Entity;

const char* const kOneToOne = "one2one";
const char* const kOneToMany = "one2many";
const char* const kManyToOne = "many2one";
const char* const kElement = "association-collection";

XString Model(const char* text)
{
    return Velkor::CTranslations::Instance().Translate("Constants::Model", text);
}

XString IdText(long id)
{
    return id == Velkor::kNullInteger ? NullText() : XString::FromLong(id);
}

OrmModel::XEntity EntityById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XEntity>(entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(), id);
}

OrmModel::XCollection CollectionById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XCollection>(entityManager, OrmModel::RepositoryList(entityManager).GetCollectionRepository(),
                                       id);
}

OrmModel::XAssociationCollection FindAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XAssociationCollection>(
        entityManager, OrmModel::RepositoryList(entityManager).GetAssociationCollectionRepository(), id);
}

OrmModel::XAssociationCollection GetAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XAssociationCollection association = FindAssociationCollection(entityManager, id);
    if (association.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't find AssociationCollection with ID = %d", static_cast<int>(id));
    return association;
}

[[noreturn]] void ThrowCreatedNothing()
{
    VK_THROW_EXCEPTION_MSG("Template [%ts/%ts/%ts] created no object", XString(kElement), XString("create"),
                           XString("none"));
}

// An end that is missing gives null names.
std::map<XString, XString> Marks(OrmModel::XEntity owner, OrmModel::XCollection collection)
{
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = owner.IsEmpty() ? NullText() : owner->GetLocalName();
    marks[XString("entity-owner-full")] = owner.IsEmpty() ? NullText() : owner->GetName();
    marks[XString("collection-inverse")] = collection.IsEmpty() ? NullText() : collection->GetLocalName();
    marks[XString("collection-inverse-full")] = collection.IsEmpty() ? NullText() : collection->GetName();
    return marks;
}

OrmModel::XModule ModuleOf(OrmModel::XEntity entity)
{
    return entity.IsEmpty() ? OrmModel::XModule() : entity->GetModule(false);
}

void AppendRows(Velkor::Orm::CQueryBuilder& builder, Velkor::CDatapack& datapack)
{
    Velkor::Orm::XArrayResult rows = Velkor::Orm::CQuery(builder).GetArrayResult(Velkor::kNullInteger);
    if (rows.Get())
        Velkor::CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(
            const_cast<Velkor::Containers::IColumnableContainer<XString>&>(rows->GetHeaderIterator()),
            const_cast<Velkor::Containers::IRowableContainer<const char*>&>(rows->GetDataRowsIterator()), datapack,
            true, false);
}

bool DeclaresColumns(Velkor::CDatapack& datapack)
{
    return datapack.GetColumnsCount() > 0 || datapack.IsInitialized();
}

void DefineChooserColumns(Velkor::CDatapack& datapack, DatapackDataType idType, bool withEmptyRow)
{
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), idType, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    if (withEmptyRow)
        datapack.AddRow();
}

void AddChoice(Velkor::CDatapack& datapack, const char* id, const XString& name)
{
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString(id));
    row->SetInitialValueString(XString("name"), name);
}

// Whether the template's element names the attribute: the template is that element, or holds
// it among others.
bool TemplateNames(const XString& text, const char* attribute)
{
    if (text.IsNullOrEmpty())
        return false;
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(text, Velkor::CFilePath());
    const std::string path = std::string("(/") + kElement + " | /template/" + kElement + ")[1]";
    Velkor::XmlElement element = document.GetXPathOneAsElement(path.c_str(), Velkor::XmlNamespaceList2());
    return element && element->HasAttribute(attribute);
}
} // namespace

XString GetAssociationCollectionValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    Velkor::XmlElement root = document.GetRootElement();
    if (!root)
        return XString("");
    const XString value =
        root->GetXPathOneAsString((XString("@") + attribute).GetString(), Velkor::XmlNamespaceList2());
    return value.IsNull() ? XString("") : value;
}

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
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    OrmModel::XAssociationCollection association;
    association.Attach(templates.CreateObjectByTemplate(document.GetRootElement()).GetPtr());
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
    const std::map<XString, XString> marks = Marks(owner, collection);
    CModelObjectTemplateService templates(entityManager, Base(owner->GetModule(false)));
    templates.SetTemplateMarksMap(marks);
    const XString text = templates.GetTemplateXml(XString(kElement), XString("create"), XString("none"), true);
    document.LoadFromBuffer(text, Velkor::CFilePath());
    Velkor::XmlElement root = document.GetRootElement();
    root->SetAttribute("from", owner->GetName().GetString());
    root->SetAttribute("to", collection->GetName().GetString());
    if (!root->HasAttribute("many-inverse"))
        root->SetAttribute("many-inverse", "true");
}

void CAssociationCollectionModelService::UpdateAssociationCollectionByTemplate(
    Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XAssociationCollection association)
{
    OrmModel::XEntity owner = association->GetFromEntity(false);
    OrmModel::XCollection collection = association->GetToCollection(false);
    const std::map<XString, XString> marks = Marks(owner, collection);
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    templates.SetTemplateMarksMap(marks);
    // The loader writes the three flags from the element whether it names them or not: the
    // ones the update template leaves out keep the values they had.
    const Velkor::CBool manyOwners = association->GetManyOwners();
    const Velkor::CBool manyInverse = association->GetManyInverse();
    const Velkor::CBool parentRequired = association->GetParentRequired();
    Velkor::Orm::XOrmObjectBase result =
        templates.UpdateObjectByTemplate(XString(kElement), XString("update"), XString("none"), Base(association));
    if (result.GetPtr() && result.GetPtr() != static_cast<Velkor::Orm::IOrmObject*>(association.GetPtr()))
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
    const XString text = templates.GetTemplateXml(XString(kElement), XString("update"), XString("none"), false);
    bool restored = false;
    if (!TemplateNames(text, "many-owner"))
        restored = (association->SetManyOwners(manyOwners), true);
    if (!TemplateNames(text, "many-inverse"))
        restored = (association->SetManyInverse(manyInverse), true);
    if (!TemplateNames(text, "parent-required"))
        restored = (association->SetParentRequired(parentRequired), true);
    if (restored)
    {
        entityManager.Persist(association.GetPtr());
        entityManager.Flush();
    }
}

bool CAssociationCollectionModelService::InitializeAssociationCollectionDatapack(Velkor::CDatapack& datapack)
{
    struct stColumn
    {
        const char* name;
        DatapackDataType data;
        DatapackColumnType kind;
    };
    const stColumn columns[] = {
        {"id", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"projectId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"caption", DatapackDataType::String, DatapackColumnType::Editable},
        {"description", DatapackDataType::String, DatapackColumnType::Editable},
        {"aliasInverse", DatapackDataType::String, DatapackColumnType::Editable},
        {"aliasOwner", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityOwnerName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityOwnerId", DatapackDataType::Integer, DatapackColumnType::Editable},
        {"collectionInverseName", DatapackDataType::String, DatapackColumnType::Editable},
        {"collectionInverseId", DatapackDataType::Integer, DatapackColumnType::Editable},
        {"associationTypeId", DatapackDataType::String, DatapackColumnType::Hidden},
        {"associationTypeName", DatapackDataType::String, DatapackColumnType::Editable},
        {"associationParentConnectionId", DatapackDataType::String, DatapackColumnType::Hidden},
        {"associationParentConnectionName", DatapackDataType::String, DatapackColumnType::Editable},
        {"visSplit", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"colorLine", DatapackDataType::Integer, DatapackColumnType::Editable},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(XString(column.name), column.data, column.kind);
    return true;
}

bool CAssociationCollectionModelService::GenerateAssociationCollectionDatapack_New(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long provisionalId, long projectId,
    long ownerEntityId, long collectionId)
{
    if (!DeclaresColumns(datapack))
        InitializeAssociationCollectionDatapack(datapack);
    datapack.Clear(true);
    const bool bothEnds = ownerEntityId != Velkor::kNullInteger && collectionId != Velkor::kNullInteger;
    OrmModel::XEntity owner;
    OrmModel::XCollection collection;
    if (bothEnds)
    {
        owner = EntityById(entityManager, ownerEntityId);
        collection = CollectionById(entityManager, collectionId);
        if (owner.IsEmpty() || collection.IsEmpty())
            ThrowCreatedNothing();
    }
    if (provisionalId != Velkor::kNullInteger)
    {
        OrmModel::XAssociationCollection provisional = FindAssociationCollection(entityManager, provisionalId);
        if (VK_CHECK(!provisional.IsEmpty(), "ProvisionalAssociationCollectionExists"))
        {
            entityManager.Remove(provisional.GetPtr());
            entityManager.Flush();
        }
    }
    long id = Velkor::kNullInteger;
    if (bothEnds)
    {
        OrmModel::XAssociationCollection association =
            CreateNewAssociationCollectionByTemplate(entityManager, owner, collection);
        if (association.IsEmpty())
            ThrowCreatedNothing();
        if (association->GetVisColor().IsNullOrEmpty())
        {
            association->SetVisColor(CColorsService().GetDefaultAssociationLineColor());
            entityManager.Persist(association.GetPtr());
        }
        entityManager.Flush();
        id = association->GetId();
    }
    if (id != Velkor::kNullInteger)
        return GenerateAssociationCollectionDatapack_Exist(entityManager, datapack, id);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), NullText());
    row->SetInitialValueString(XString("projectId"), IdText(projectId));
    row->SetInitialValueString(XString("entityOwnerId"), IdText(ownerEntityId));
    row->SetInitialValueString(XString("collectionInverseId"), IdText(collectionId));
    row->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    return true;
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
    builder.SelectField<AssociationCollectionTable::Id>("a", "id");
    builder.SelectField<AssociationCollectionTable::OwnerProjectId>("a", "projectId");
    builder.SelectField<AssociationCollectionTable::Caption>("a", "caption");
    builder.SelectField<AssociationCollectionTable::Description>("a", "description");
    builder.SelectField<AssociationCollectionTable::OwnerAlias>("a", "aliasOwner");
    builder.SelectField<AssociationCollectionTable::InverseAlias>("a", "aliasInverse");
    builder.SelectField<AssociationCollectionTable::VisSplit>("a", "visSplit");
    builder.SelectField<AssociationCollectionTable::VisColor>("a", "colorLine");
    builder.SelectExpression(XString("CASE WHEN (a.ManyOwners=0 and a.ManyInverse=0) THEN '") + kOneToOne +
                                 "' WHEN (a.ManyOwners=1) THEN '" + kOneToMany + "' ELSE '" + kManyToOne + "' END",
                             "associationTypeId");
    builder.SelectExpression(XString("CASE WHEN a.ParentRequired=1 THEN '") + "required" + "' ELSE '" + "optional" +
                                 "' END",
                             "associationParentConnectionId");
    builder.SelectField<EntityTable::Id>("ef", "entityOwnerId");
    builder.SelectField<EntityTable::Name>("ef", "entityOwnerName");
    builder.SelectField<CollectionTable::Id>("ct", "collectionInverseId");
    builder.SelectField<CollectionTable::Name>("ct", "collectionInverseName");
    AppendRows(builder, datapack);
    // Raises "Can't get row" for an id that names nothing, the columns kept.
    Velkor::XDatapackRow row = datapack.GetRow(0);
    const XString type = row->GetValue(XString("associationTypeId"));
    const XString connection = row->GetValue(XString("associationParentConnectionId"));
    row->SetInitialValueString(XString("associationTypeName"), type == XString(kOneToOne)    ? Model("one-to-one")
                                                               : type == XString(kManyToOne) ? Model("many-to-one")
                                                                                             : Model("one-to-many"));
    row->SetInitialValueString(XString("associationParentConnectionName"), connection == XString("required")
                                                                               ? Model("1:1-* (parent required)")
                                                                               : Model("0:1-* (parent optional)"));
    return true;
}

long CAssociationCollectionModelService::CommitAssociationCollectionDatapackRow(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row)
{
    const XString idText = row.GetValue(XString("id"));
    const XString type = row.GetValue(XString("associationTypeId"));
    const bool manyOwners = type == XString(kOneToMany);
    const bool manyInverse = type == XString(kManyToOne);
    const bool parentRequired = row.GetValue(XString("associationParentConnectionId")) == XString("required");
    const XString split = row.GetValue(XString("visSplit"));
    const bool visSplit = !split.IsNullOrEmpty() && split.AsBool(false);
    OrmModel::XAssociationCollection association;
    if (idText.IsNullOrEmpty())
        association =
            CreateNewAssociationCollectionByTemplate(entityManager, IdOf(row.GetValue(XString("entityOwnerId"))),
                                                     IdOf(row.GetValue(XString("collectionInverseId"))));
    else
        association = FindAssociationCollection(entityManager, IdOf(idText));
    if (association.IsEmpty())
        VK_THROW_EXCEPTION_MSG("AssociationCollection is NULL. Invalid AssociationCollection ID = [%s]",
                               idText.IsNull() ? "" : idText.GetString());
    association->SetCaption(row.GetValue(XString("caption")));
    association->SetDescription(row.GetValue(XString("description")));
    association->SetOwnerAlias(row.GetValue(XString("aliasOwner")));
    association->SetInverseAlias(row.GetValue(XString("aliasInverse")));
    association->SetVisSplit(visSplit);
    association->SetVisColor(row.GetValue(XString("colorLine")));
    association->SetManyInverse(Velkor::CBool(manyInverse));
    association->SetManyOwners(Velkor::CBool(manyOwners));
    association->SetParentRequired(Velkor::CBool(parentRequired));
    entityManager.Persist(association.GetPtr());
    entityManager.Flush();
    UpdateAssociationCollectionByTemplate(entityManager, association);
    return association->GetId();
}

Velkor::XValidatorResult CAssociationCollectionModelService::ValidateAssociationCollectionDatapackRow(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    // An empty text reads as 0 and is not reported.
    const long ownerId = row.GetValue(XString("entityOwnerId")).AsInt(true);
    const long collectionId = row.GetValue(XString("collectionInverseId")).AsInt(true);
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter owner entity"));
    if (collectionId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter inverse collection"));
    ValidateAssociationCollectionAliasUniqueness(
        entityManager, ownerId, Velkor::kNullInteger, row.GetValue(XString("aliasOwner")),
        row.GetValue(XString("aliasInverse")), row.GetValue(XString("id")).AsInt(true), result);
    return result;
}

void CAssociationCollectionModelService::ValidateAssociationCollectionAliasUniqueness(
    Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long, XString ownerAlias, XString inverseAlias,
    long associationCollectionId, Velkor::XValidatorResult& result)
{
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    CRelationAliasModelService aliases(entityManager);
    aliases.ValidateAliasUniqueness(ownerEntityId, Velkor::kNullInteger, ownerAlias, inverseAlias,
                                    associationCollectionId, XString("ASSOCIATIONCOLLECTION"), result);
}

Velkor::Services::XDataCommandResult
CAssociationCollectionModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                long associationCollectionId)
{
    OrmModel::XAssociationCollection association = GetAssociationCollection(entityManager, associationCollectionId);
    OrmModel::XEntity owner = association->GetFromEntity(false);
    OrmModel::XCollection collection = association->GetToCollection(false);
    const XString message = Formatted(VK_SERVICE_TR("Do you want to remove association [%ts - %ts] from your model?"),
                                      owner.IsEmpty() ? NullText() : owner->GetName(),
                                      collection.IsEmpty() ? NullText() : collection->GetName());
    Velkor::Services::XDataCommandResult result(new Velkor::Controllers::CCommandResult());
    result->SetValue(XString("caption"), XString("Association Remove"));
    result->SetValue(XString("message"), message);
    return result;
}

bool CAssociationCollectionModelService::RemoveAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long associationCollectionId)
{
    OrmModel::XAssociationCollection association = GetAssociationCollection(entityManager, associationCollectionId);
    entityManager.Remove(association.GetPtr());
    entityManager.Flush();
    return true;
}

bool CAssociationCollectionModelService::GenerateListOfFromEntitiesProjectId(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId, bool withEmptyRow)
{
    DefineChooserColumns(datapack, DatapackDataType::Integer, withEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<EntityTable::Id>("e", "id");
    builder.SelectField<EntityTable::Name>("e", "name");
    builder.FromEntity<EntityTable>("e");
    builder.GetConditions().AddFieldCondition<EntityTable::OwnerProjectId>("e", XString::FromLong(projectId),
                                                                           Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<EntityTable::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    AppendRows(builder, datapack);
    return true;
}

bool CAssociationCollectionModelService::GenerateListOfToCollectionsProjectId(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId, bool withEmptyRow)
{
    DefineChooserColumns(datapack, DatapackDataType::Integer, withEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<CollectionTable::Id>("e", "id");
    builder.SelectField<CollectionTable::Name>("e", "name");
    builder.FromEntity<CollectionTable>("e");
    builder.GetConditions().AddFieldCondition<CollectionTable::OwnerProjectId>("e", XString::FromLong(projectId),
                                                                               Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<CollectionTable::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    AppendRows(builder, datapack);
    return true;
}

bool CAssociationCollectionModelService::GenerateListOfAssociationCollectionTypesProjectId(
    Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack& datapack, long, bool withEmptyRow)
{
    DefineChooserColumns(datapack, DatapackDataType::String, withEmptyRow);
    AddChoice(datapack, kOneToOne, Model("one-to-one"));
    AddChoice(datapack, kManyToOne, Model("many-to-one"));
    return true;
}

bool CAssociationCollectionModelService::InitEntityAssociationCollectionsDatapack(Velkor::CDatapack& datapack)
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
    datapack.Clear(true);
    datapack.VisibleColumnSettings(
        XString("associationTypeV"), VK_SERVICE_TR("Type"),
        VK_SERVICE_TR("Describes if the entity is in regard of this association the owner(local), inverse (foreign), "
                      "or if it is the Many to Many  association."),
        3, false);
    datapack.VisibleColumnSettings(XString("foreignEntity"), VK_SERVICE_TR("Foreign Entity"),
                                   VK_SERVICE_TR("Foreign entity of the association."), 4, false);
    datapack.VisibleColumnSettings(XString("ownerAlias"), VK_SERVICE_TR("Owner Alias"),
                                   VK_SERVICE_TR("Alias referring the owner of the association."), 4, false);
    datapack.VisibleColumnSettings(XString("inverseAlias"), VK_SERVICE_TR("Inverse Alias"),
                                   VK_SERVICE_TR("Alias referring to inverse entity of the association."), 4, true);
    return true;
}

bool CAssociationCollectionModelService::GenerateEntityAssociationCollectionsDatapack(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long entityId, bool clear)
{
    if (!DeclaresColumns(datapack))
        InitEntityAssociationCollectionsDatapack(datapack);
    if (clear)
        datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<AssociationCollectionTable::Id>("a", "id");
    builder.SelectExpression(XString("'local'"), "associationSide");
    builder.SelectExpression(XString("'associationCollection'"), "associationType");
    builder.SelectExpression(XString("'Local'"), "associationTypeV");
    builder.SelectField<AssociationCollectionTable::Caption>("a", "caption");
    builder.SelectField<AssociationCollectionTable::Description>("a", "description");
    builder.SelectField<AssociationCollectionTable::OwnerAlias>("a", "ownerAlias");
    builder.SelectField<AssociationCollectionTable::InverseAlias>("a", "inverseAlias");
    builder.SelectField<EntityTable::Name>("ef", "ownerEntity");
    builder.SelectField<CollectionTable::Name>("ct", "inverseEntity");
    builder.SelectField<CollectionTable::Name>("ct", "foreignEntity");
    builder.FromEntity<AssociationCollectionTable>("a");
    builder.JoinEntity<AssociationCollectionTable::Associations::FromEntity>("ef", "a");
    builder.JoinEntity<AssociationCollectionTable::Associations::ToCollection>("ct", "a");
    builder.GetConditions().AddFieldCondition<AssociationCollectionTable::FromEntityId>(
        "a", XString::FromLong(entityId), Velkor::Orm::enmOperatorEqual);
    AppendRows(builder, datapack);
    return true;
}

void CAssociationCollectionModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack service;
    GenerateAssociationCollectionDatapack_Exist(entityManager, service, id);
    const XString text("string");
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("caption"), text, NullText(),
                                                   VK_SERVICE_TR("Caption of the association."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("description"), text, NullText(),
        VK_SERVICE_TR("AssociationCollection description. Will not be exported to the definition files."));
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("aliasInverse"), text,
                                                   XString("inverse-alias"), VK_SERVICE_TR("Inverse Alias."));
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("aliasOwner"), text,
                                                   XString("owner-alias"), VK_SERVICE_TR("Owner alias."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("visSplit"), XString("bool-nn"), XString("split"),
        VK_SERVICE_TR("When true, association connector will be drawn as two divided parts."));
}

void CAssociationCollectionModelService::PrepareEditedDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                               Velkor::CDatapack& service, Velkor::CDatapack& edited,
                                                               long id)
{
    GenerateAssociationCollectionDatapack_Exist(entityManager, service, id);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, service);
}

Velkor::XValidatorResult
CAssociationCollectionModelService::ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    return ValidateAssociationCollectionDatapackRow(entityManager, *service.GetRow(0));
}

bool CAssociationCollectionModelService::CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                      Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    return CommitAssociationCollectionDatapackRow(entityManager, *service.GetRow(0)) != 0;
}
} // namespace Services
