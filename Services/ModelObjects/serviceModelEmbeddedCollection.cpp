#include "Services/ModelObjects/serviceModelEmbeddedCollection.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelRelationAlias.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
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
using EmbeddedCollectionTable = OrmModel::ProjectModel::EmbeddedCollection;
using CollectionTable = OrmModel::ProjectModel::Collection;
using EntityTable = OrmModel::ProjectModel::Entity;

const char* const kOneToOne = "one2one";
const char* const kOneToMany = "one2many";
const char* const kElement = "embedded-collection";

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

OrmModel::XEmbeddedCollection FindEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XEmbeddedCollection>(
        entityManager, OrmModel::RepositoryList(entityManager).GetEmbeddedCollectionRepository(), id);
}

OrmModel::XEmbeddedCollection GetEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XEmbeddedCollection embedded = FindEmbeddedCollection(entityManager, id);
    if (embedded.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't find EmbeddedCollection with ID = %d", static_cast<int>(id));
    return embedded;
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

XString GetEmbeddedCollectionValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    Velkor::XmlElement root = document.GetRootElement();
    if (!root)
        return XString("");
    const XString value =
        root->GetXPathOneAsString((XString("@") + attribute).GetString(), Velkor::XmlNamespaceList2());
    return value.IsNull() ? XString("") : value;
}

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
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    OrmModel::XEmbeddedCollection embedded;
    embedded.Attach(templates.CreateObjectByTemplate(document.GetRootElement()).GetPtr());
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
    const std::map<XString, XString> marks = Marks(owner, collection);
    CModelObjectTemplateService templates(entityManager, Base(owner->GetModule(false)));
    templates.SetTemplateMarksMap(marks);
    const XString text = templates.GetTemplateXml(XString(kElement), XString("create"), XString("none"), true);
    document.LoadFromBuffer(text, Velkor::CFilePath());
    Velkor::XmlElement root = document.GetRootElement();
    root->SetAttribute("from", owner->GetName().GetString());
    root->SetAttribute("to", collection->GetName().GetString());
    if (!root->HasAttribute("many"))
        root->SetAttribute("many", "true");
}

void CEmbeddedCollectionModelService::UpdateEmbeddedCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                         OrmModel::XEmbeddedCollection embedded)
{
    OrmModel::XEntity owner = embedded->GetFromEntity(false);
    OrmModel::XCollection collection = embedded->GetToCollection(false);
    const std::map<XString, XString> marks = Marks(owner, collection);
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    templates.SetTemplateMarksMap(marks);
    // The loader writes "many" from the element whether it names it or not: an update template
    // that leaves it out keeps the type.
    const long many = embedded->GetMany();
    Velkor::Orm::XOrmObjectBase result =
        templates.UpdateObjectByTemplate(XString(kElement), XString("update"), XString("none"), Base(embedded));
    if (result.GetPtr() && result.GetPtr() != static_cast<Velkor::Orm::IOrmObject*>(embedded.GetPtr()))
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
    const XString text = templates.GetTemplateXml(XString(kElement), XString("update"), XString("none"), false);
    if (!TemplateNames(text, "many") && embedded->GetMany() != many)
    {
        embedded->SetMany(many);
        entityManager.Persist(embedded.GetPtr());
        entityManager.Flush();
    }
}

bool CEmbeddedCollectionModelService::InitializeEmbeddedCollectionDatapack(Velkor::CDatapack& datapack)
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
        {"embeddedTypeId", DatapackDataType::String, DatapackColumnType::Hidden},
        {"embeddedTypeName", DatapackDataType::String, DatapackColumnType::Editable},
        {"visSplit", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"colorLine", DatapackDataType::Integer, DatapackColumnType::Editable},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(XString(column.name), column.data, column.kind);
    return true;
}

bool CEmbeddedCollectionModelService::GenerateEmbeddedCollectionDatapack_New(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long id, long projectId,
    long ownerEntityId, long collectionId)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedCollectionDatapack(datapack);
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
    if (id != Velkor::kNullInteger)
    {
        OrmModel::XEmbeddedCollection provisional = FindEmbeddedCollection(entityManager, id);
        if (VK_CHECK(!provisional.IsEmpty(), "ProvisionalEmbeddedCollectionExists"))
        {
            entityManager.Remove(provisional.GetPtr());
            entityManager.Flush();
        }
    }
    long newId = Velkor::kNullInteger;
    if (bothEnds)
    {
        OrmModel::XEmbeddedCollection embedded =
            CreateNewEmbeddedCollectionByTemplate(entityManager, owner, collection);
        if (embedded.IsEmpty())
            ThrowCreatedNothing();
        if (embedded->GetVisColor().IsNullOrEmpty())
        {
            embedded->SetVisColor(CColorsService().GetDefaultAssociationLineColor());
            entityManager.Persist(embedded.GetPtr());
        }
        entityManager.Flush();
        newId = embedded->GetId();
    }
    VK_CHECK(newId != id || newId == Velkor::kNullInteger, "NewEmbeddedCollectionIdDiffers");
    if (newId != Velkor::kNullInteger)
        return GenerateEmbeddedCollectionDatapack_Exist(entityManager, datapack, newId);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), NullText());
    row->SetInitialValueString(XString("projectId"), IdText(projectId));
    row->SetInitialValueString(XString("entityOwnerId"), IdText(ownerEntityId));
    row->SetInitialValueString(XString("collectionInverseId"), IdText(collectionId));
    row->SetInitialValueString(XString("embeddedTypeId"), XString(kOneToMany));
    row->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    return true;
}

bool CEmbeddedCollectionModelService::GenerateEmbeddedCollectionDatapack_Exist(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long id)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedCollectionDatapack(datapack);
    datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.FromEntity<EmbeddedCollectionTable>("emb");
    builder.JoinEntity<EmbeddedCollectionTable::Associations::FromEntity>("ef", "emb");
    builder.JoinEntity<EmbeddedCollectionTable::Associations::ToCollection>("ct", "emb");
    builder.SelectField<EmbeddedCollectionTable::Id>("emb", "id");
    builder.SelectField<EmbeddedCollectionTable::OwnerProjectId>("emb", "projectId");
    builder.SelectField<EmbeddedCollectionTable::Caption>("emb", "caption");
    builder.SelectField<EmbeddedCollectionTable::Description>("emb", "description");
    builder.SelectField<EmbeddedCollectionTable::OwnerAlias>("emb", "aliasOwner");
    builder.SelectField<EmbeddedCollectionTable::InverseAlias>("emb", "aliasInverse");
    builder.SelectField<EmbeddedCollectionTable::VisSplit>("emb", "visSplit");
    builder.SelectField<EmbeddedCollectionTable::VisColor>("emb", "colorLine");
    builder.SelectExpression(XString("CASE WHEN emb.Many=1 THEN '") + kOneToMany + "' ELSE '" + kOneToOne + "' END",
                             "embeddedTypeId");
    builder.SelectField<EntityTable::Id>("ef", "entityOwnerId");
    builder.SelectField<EntityTable::Name>("ef", "entityOwnerName");
    builder.SelectField<CollectionTable::Id>("ct", "collectionInverseId");
    builder.SelectField<CollectionTable::Name>("ct", "collectionInverseName");
    builder.GetConditions().AddFieldCondition<EmbeddedCollectionTable::Id>("emb", XString::FromLong(id),
                                                                           Velkor::Orm::enmOperatorEqual);
    AppendRows(builder, datapack);
    // Raises "Can't get row" for an id that names nothing, the columns kept.
    Velkor::XDatapackRow row = datapack.GetRow(0);
    row->SetInitialValueString(XString("embeddedTypeName"),
                               row->GetValue(XString("embeddedTypeId")) == XString(kOneToOne) ? Model("one-to-one")
                                                                                              : Model("one-to-many"));
    return true;
}

long CEmbeddedCollectionModelService::CommitEmbeddedCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                          Velkor::CDatapackRow& row)
{
    const XString idText = row.GetValue(XString("id"));
    const long many = row.GetValue(XString("embeddedTypeId")) == XString(kOneToMany) ? 1 : 0;
    const XString split = row.GetValue(XString("visSplit"));
    const bool visSplit = !split.IsNullOrEmpty() && split.AsBool(false);
    OrmModel::XEmbeddedCollection embedded;
    if (idText.IsNullOrEmpty())
        embedded = CreateNewEmbeddedCollectionByTemplate(entityManager, IdOf(row.GetValue(XString("entityOwnerId"))),
                                                         IdOf(row.GetValue(XString("collectionInverseId"))));
    else
        embedded = FindEmbeddedCollection(entityManager, IdOf(idText));
    if (embedded.IsEmpty())
        VK_THROW_EXCEPTION_MSG("EmbeddedCollection is NULL. Invalid EmbeddedCollection ID = [%s]",
                               idText.IsNull() ? "" : idText.GetString());
    embedded->SetCaption(row.GetValue(XString("caption")));
    embedded->SetDescription(row.GetValue(XString("description")));
    embedded->SetOwnerAlias(row.GetValue(XString("aliasOwner")));
    embedded->SetInverseAlias(row.GetValue(XString("aliasInverse")));
    embedded->SetVisSplit(visSplit);
    embedded->SetVisColor(row.GetValue(XString("colorLine")));
    embedded->SetMany(many);
    entityManager.Persist(embedded.GetPtr());
    entityManager.Flush();
    UpdateEmbeddedCollectionByTemplate(entityManager, embedded);
    return embedded->GetId();
}

Velkor::XValidatorResult
CEmbeddedCollectionModelService::ValidateEmbeddedCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    // An empty text reads as 0 and is not reported.
    const long ownerId = row.GetValue(XString("entityOwnerId")).AsInt(true);
    const long collectionId = row.GetValue(XString("collectionInverseId")).AsInt(true);
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter owner entity"));
    if (collectionId == Velkor::kNullInteger)
        AddError(result, "name", VK_SERVICE_TR("Please enter inverse collection"));
    ValidateEmbeddedCollectionAliasUniqueness(
        entityManager, ownerId, Velkor::kNullInteger, row.GetValue(XString("aliasOwner")),
        row.GetValue(XString("aliasInverse")), row.GetValue(XString("id")).AsInt(true), result);
    return result;
}

void CEmbeddedCollectionModelService::ValidateEmbeddedCollectionAliasUniqueness(
    Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long, XString ownerAlias, XString inverseAlias,
    long id, Velkor::XValidatorResult& result)
{
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    CRelationAliasModelService aliases(entityManager);
    aliases.ValidateAliasUniqueness(ownerEntityId, Velkor::kNullInteger, ownerAlias, inverseAlias, id,
                                    XString("EMBEDDEDCOLLECTION"), result);
}

Velkor::Services::XDataCommandResult
CEmbeddedCollectionModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XEmbeddedCollection embedded = GetEmbeddedCollection(entityManager, id);
    OrmModel::XEntity owner = embedded->GetFromEntity(false);
    OrmModel::XCollection collection = embedded->GetToCollection(false);
    const XString message = Formatted(VK_SERVICE_TR("Do you want to remove Embedded [%ts - %ts] from your model?"),
                                      owner.IsEmpty() ? NullText() : owner->GetName(),
                                      collection.IsEmpty() ? NullText() : collection->GetName());
    Velkor::Services::XDataCommandResult result(new Velkor::Controllers::CCommandResult());
    result->SetValue(XString("caption"), XString("Embedded Remove"));
    result->SetValue(XString("message"), message);
    return result;
}

bool CEmbeddedCollectionModelService::RemoveEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XEmbeddedCollection embedded = GetEmbeddedCollection(entityManager, id);
    entityManager.Remove(embedded.GetPtr());
    entityManager.Flush();
    return true;
}

bool CEmbeddedCollectionModelService::GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                          Velkor::CDatapack& datapack, long projectId,
                                                                          bool withEmptyRow)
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

bool CEmbeddedCollectionModelService::GenerateListOfToCollectionsProjectId(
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

bool CEmbeddedCollectionModelService::GenerateListOfEmbeddedCollectionTypesProjectId(Velkor::Orm::IOrmEntityManager&,
                                                                                     Velkor::CDatapack& datapack, long,
                                                                                     bool withEmptyRow)
{
    DefineChooserColumns(datapack, DatapackDataType::String, withEmptyRow);
    AddChoice(datapack, kOneToMany, Model("one-to-many"));
    AddChoice(datapack, kOneToOne, Model("one-to-one"));
    return true;
}

bool CEmbeddedCollectionModelService::InitEntityEmbeddedCollectionsDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("embeddedSide"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("embeddedType"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("embeddedTypeV"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("ownerEntity"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("inverseEntity"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("foreignEntity"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("inverseAlias"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("caption"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.Clear(true);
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
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<EmbeddedCollectionTable::Id>("a", "id");
    builder.SelectExpression(XString("'local'"), "embeddedSide");
    builder.SelectExpression(XString("'embeddedCollection'"), "embeddedType");
    builder.SelectExpression(XString("'Parent'"), "embeddedTypeV");
    builder.SelectField<EmbeddedCollectionTable::Caption>("a", "caption");
    builder.SelectField<EmbeddedCollectionTable::Description>("a", "description");
    builder.SelectField<EmbeddedCollectionTable::OwnerAlias>("a", "ownerAlias");
    builder.SelectField<EmbeddedCollectionTable::InverseAlias>("a", "inverseAlias");
    builder.SelectField<EntityTable::Name>("ef", "ownerEntity");
    builder.SelectField<CollectionTable::Name>("ct", "inverseEntity");
    builder.SelectField<CollectionTable::Name>("ct", "foreignEntity");
    builder.FromEntity<EmbeddedCollectionTable>("a");
    builder.JoinEntity<EmbeddedCollectionTable::Associations::FromEntity>("ef", "a");
    builder.JoinEntity<EmbeddedCollectionTable::Associations::ToCollection>("ct", "a");
    builder.GetConditions().AddFieldCondition<EmbeddedCollectionTable::FromEntityId>("a", XString::FromLong(entityId),
                                                                                     Velkor::Orm::enmOperatorEqual);
    AppendRows(builder, datapack);
    return true;
}

void CEmbeddedCollectionModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack service;
    GenerateEmbeddedCollectionDatapack_Exist(entityManager, service, id);
    const XString text("string");
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("caption"), text, NullText(),
                                                   VK_SERVICE_TR("Caption of the Embedded."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("description"), text, NullText(),
        VK_SERVICE_TR("EmbeddedCollection description. Will not be exported to the definition files."));
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("aliasInverse"), text,
                                                   XString("child-alias"),
                                                   VK_SERVICE_TR("Alias for accessing embedded entity/entities."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("visSplit"), XString("bool-nn"), XString("split"),
        VK_SERVICE_TR("When true, Embedded connector will be drawn as two divided parts."));
}

void CEmbeddedCollectionModelService::PrepareEditedDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapack& service, Velkor::CDatapack& edited,
                                                            long id)
{
    GenerateEmbeddedCollectionDatapack_Exist(entityManager, service, id);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, service);
}

Velkor::XValidatorResult
CEmbeddedCollectionModelService::ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    return ValidateEmbeddedCollectionDatapackRow(entityManager, *service.GetRow(0));
}

bool CEmbeddedCollectionModelService::CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    return CommitEmbeddedCollectionDatapackRow(entityManager, *service.GetRow(0)) != 0;
}
} // namespace Services
