#include "Services/ModelObjects/serviceModelEmbedded.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelRelationAlias.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "vkCore/vkDataStructures/datapack/datapackHelperConvertors.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"

#include <map>
#include <string>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;
using EmbeddedTable = OrmModel::ProjectModel::Embedded;
using EntityTable = OrmModel::ProjectModel::Entity;

const char* const kOneToOne = "one2one";
const char* const kOneToMany = "one2many";
const char* const kElement = "embedded";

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

OrmModel::XEmbedded FindEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XEmbedded>(entityManager, OrmModel::RepositoryList(entityManager).GetEmbeddedRepository(),
                                     id);
}

OrmModel::XEmbedded GetEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XEmbedded embedded = FindEmbedded(entityManager, id);
    if (embedded.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't find Embedded with ID = %d", static_cast<int>(id));
    return embedded;
}

[[noreturn]] void ThrowCreatedNothing()
{
    VK_THROW_EXCEPTION_MSG("Template [%ts/%ts/%ts] created no object", XString(kElement), XString("create"),
                           XString("none"));
}

XString NameOf(OrmModel::XEntity entity)
{
    return entity.IsEmpty() ? NullText() : entity->GetName();
}

// A missing entity gives null names.
std::map<XString, XString> Marks(OrmModel::XEntity owner, OrmModel::XEntity inverse)
{
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = owner.IsEmpty() ? NullText() : owner->GetLocalName();
    marks[XString("entity-inverse")] = inverse.IsEmpty() ? NullText() : inverse->GetLocalName();
    marks[XString("entity-owner-full")] = NameOf(owner);
    marks[XString("entity-inverse-full")] = NameOf(inverse);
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

XString GetEmbeddedValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute)
{
    Velkor::XmlElement root = document.GetRootElement();
    if (!root)
        return XString("");
    const XString value =
        root->GetXPathOneAsString((XString("@") + attribute).GetString(), Velkor::XmlNamespaceList2());
    return value.IsNull() ? XString("") : value;
}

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
    Velkor::CXmlManipulator document;
    LoadXmlForNewEmbedded(document, entityManager, owner, inverse);
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    OrmModel::XEmbedded embedded;
    embedded.Attach(templates.CreateObjectByTemplate(document.GetRootElement()).GetPtr());
    return embedded;
}

void CEmbeddedModelService::LoadXmlForNewEmbedded(Velkor::CXmlManipulator& document,
                                                  Velkor::Orm::IOrmEntityManager& entityManager,
                                                  OrmModel::XEntity owner, OrmModel::XEntity inverse)
{
    if (owner.IsEmpty() || inverse.IsEmpty())
    {
        document.NewDocument("template", Velkor::XmlNamespace());
        return;
    }
    const std::map<XString, XString> marks = Marks(owner, inverse);
    CModelObjectTemplateService templates(entityManager, Base(owner->GetModule(false)));
    templates.SetTemplateMarksMap(marks);
    const XString text = templates.GetTemplateXml(XString(kElement), XString("create"), XString("none"), true);
    document.LoadFromBuffer(text, Velkor::CFilePath());
    Velkor::XmlElement root = document.GetRootElement();
    root->SetAttribute("from", owner->GetName().GetString());
    root->SetAttribute("to", inverse->GetName().GetString());
    if (!root->HasAttribute("many"))
        root->SetAttribute("many", "true");
}

void CEmbeddedModelService::UpdateEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                     OrmModel::XEmbedded embedded)
{
    OrmModel::XEntity owner = embedded->GetFromEntity(false);
    OrmModel::XEntity inverse = embedded->GetToEntity(false);
    const std::map<XString, XString> marks = Marks(owner, inverse);
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    templates.SetTemplateMarksMap(marks);
    // The loader writes "many" from the element whether it names it or not: an update template
    // that leaves it out keeps the relation's type.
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

bool CEmbeddedModelService::InitializeEmbeddedDatapack(Velkor::CDatapack& datapack)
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
        {"entityInverseName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityInverseId", DatapackDataType::Integer, DatapackColumnType::Editable},
        {"embeddedTypeId", DatapackDataType::String, DatapackColumnType::Hidden},
        {"embeddedTypeName", DatapackDataType::String, DatapackColumnType::Editable},
        {"visSplit", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"colorLine", DatapackDataType::Integer, DatapackColumnType::Editable},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(XString(column.name), column.data, column.kind);
    return true;
}

bool CEmbeddedModelService::GenerateEmbeddedDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::CDatapack& datapack, long temporaryId, long projectId,
                                                         long ownerEntityId, long inverseEntityId)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedDatapack(datapack);
    datapack.Clear(true);
    const bool bothEntities = ownerEntityId != Velkor::kNullInteger && inverseEntityId != Velkor::kNullInteger;
    OrmModel::XEntity owner;
    OrmModel::XEntity inverse;
    if (bothEntities)
    {
        owner = EntityById(entityManager, ownerEntityId);
        inverse = EntityById(entityManager, inverseEntityId);
        if (owner.IsEmpty() || inverse.IsEmpty())
            ThrowCreatedNothing();
    }
    if (temporaryId != Velkor::kNullInteger)
    {
        OrmModel::XEmbedded temporary = FindEmbedded(entityManager, temporaryId);
        if (VK_CHECK(!temporary.IsEmpty(), "TemporaryEmbeddedExists"))
        {
            entityManager.Remove(temporary.GetPtr());
            entityManager.Flush();
        }
    }
    long id = Velkor::kNullInteger;
    if (bothEntities)
    {
        OrmModel::XEmbedded embedded = CreateNewEmbeddedByTemplate(entityManager, owner, inverse);
        if (embedded.IsEmpty())
            ThrowCreatedNothing();
        VK_CHECK(entityManager.GetObjectState(embedded.GetPtr()) != Velkor::Orm::ObjectStateDelete,
                 "NewEmbeddedNotRemoved");
        if (embedded->GetVisColor().IsNullOrEmpty())
        {
            embedded->SetVisColor(CColorsService().GetDefaultAssociationLineColor());
            entityManager.Persist(embedded.GetPtr());
        }
        entityManager.Flush();
        id = embedded->GetId();
    }
    VK_CHECK(id != temporaryId || id == Velkor::kNullInteger, "NewEmbeddedIdDiffers");
    if (id != Velkor::kNullInteger)
        return GenerateEmbeddedDatapack_Exist(entityManager, datapack, id);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), NullText());
    row->SetInitialValueString(XString("projectId"), IdText(projectId));
    row->SetInitialValueString(XString("entityOwnerId"), IdText(ownerEntityId));
    row->SetInitialValueString(XString("entityInverseId"), IdText(inverseEntityId));
    row->SetInitialValueString(XString("embeddedTypeId"), XString(kOneToMany));
    row->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    return true;
}

bool CEmbeddedModelService::GenerateEmbeddedDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           Velkor::CDatapack& datapack, long embeddedId)
{
    if (!DeclaresColumns(datapack))
        InitializeEmbeddedDatapack(datapack);
    datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.FromEntity<EmbeddedTable>("emb");
    builder.JoinEntity<EmbeddedTable::Associations::FromEntity>("ef", "emb");
    builder.JoinEntity<EmbeddedTable::Associations::ToEntity>("et", "emb");
    builder.SelectField<EmbeddedTable::Id>("emb", "id");
    builder.SelectField<EmbeddedTable::OwnerProjectId>("emb", "projectId");
    builder.SelectField<EmbeddedTable::Caption>("emb", "caption");
    builder.SelectField<EmbeddedTable::Description>("emb", "description");
    builder.SelectField<EmbeddedTable::OwnerAlias>("emb", "aliasOwner");
    builder.SelectField<EmbeddedTable::InverseAlias>("emb", "aliasInverse");
    builder.SelectField<EmbeddedTable::VisSplit>("emb", "visSplit");
    builder.SelectField<EmbeddedTable::VisColor>("emb", "colorLine");
    builder.SelectExpression(XString("CASE WHEN emb.Many=1 THEN '") + kOneToMany + "' ELSE '" + kOneToOne + "' END",
                             "embeddedTypeId");
    builder.SelectField<EntityTable::Id>("ef", "entityOwnerId");
    builder.SelectField<EntityTable::Name>("ef", "entityOwnerName");
    builder.SelectField<EntityTable::Id>("et", "entityInverseId");
    builder.SelectField<EntityTable::Name>("et", "entityInverseName");
    builder.GetConditions().AddFieldCondition<EmbeddedTable::Id>("emb", XString::FromLong(embeddedId),
                                                                 Velkor::Orm::enmOperatorEqual);
    AppendRows(builder, datapack);
    // Raises "Can't get row" for an id that names nothing, the columns kept.
    Velkor::XDatapackRow row = datapack.GetRow(0);
    row->SetInitialValueString(XString("embeddedTypeName"),
                               row->GetValue(XString("embeddedTypeId")) == XString(kOneToOne) ? Model("one-to-one")
                                                                                              : Model("one-to-many"));
    return true;
}

long CEmbeddedModelService::CommitEmbeddedDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapackRow& row)
{
    const XString idText = row.GetValue(XString("id"));
    const long many = row.GetValue(XString("embeddedTypeId")) == XString(kOneToMany) ? 1 : 0;
    const XString split = row.GetValue(XString("visSplit"));
    const bool visSplit = !split.IsNullOrEmpty() && split.AsBool(false);
    OrmModel::XEmbedded embedded;
    if (idText.IsNullOrEmpty())
        embedded = CreateNewEmbeddedByTemplate(entityManager, IdOf(row.GetValue(XString("entityOwnerId"))),
                                               IdOf(row.GetValue(XString("entityInverseId"))));
    else
        embedded = FindEmbedded(entityManager, IdOf(idText));
    if (embedded.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Embedded is NULL. Invalid Embedded ID = [%s]",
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
    UpdateEmbeddedByTemplate(entityManager, embedded);
    return embedded->GetId();
}

Velkor::XValidatorResult
CEmbeddedModelService::ValidateEmbeddedDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    // An empty text reads as 0 and is not reported.
    const long ownerId = row.GetValue(XString("entityOwnerId")).AsInt(true);
    const long inverseId = row.GetValue(XString("entityInverseId")).AsInt(true);
    if (ownerId == Velkor::kNullInteger)
        AddError(result, "entityOwnerId", VK_SERVICE_TR("Please enter owner entity"));
    if (inverseId == Velkor::kNullInteger)
        AddError(result, "entityInverseId", VK_SERVICE_TR("Please enter inverse entity"));
    if (ownerId == inverseId)
        AddError(result, "entityInverseId", VK_SERVICE_TR("Can't create self referring embedded relation"));
    ValidateEmbeddedAliasUniqueness(entityManager, ownerId, inverseId, row.GetValue(XString("aliasOwner")),
                                    row.GetValue(XString("aliasInverse")), row.GetValue(XString("id")).AsInt(true),
                                    result);
    return result;
}

void CEmbeddedModelService::ValidateEmbeddedAliasUniqueness(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            long ownerEntityId, long inverseEntityId,
                                                            XString ownerAlias, XString inverseAlias, long embeddedId,
                                                            Velkor::XValidatorResult& result)
{
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    CRelationAliasModelService aliases(entityManager);
    aliases.ValidateAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias, embeddedId,
                                    XString("EMBEDDED"), result);
    if (ownerEntityId == inverseEntityId && ownerAlias == inverseAlias)
        AddError(result, "aliasOwner",
                 Formatted(VK_SERVICE_TR("You cannot define the same alias [%ts] for both sides of self-embedded."),
                           inverseAlias));
}

Velkor::Services::XDataCommandResult
CEmbeddedModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long embeddedId)
{
    OrmModel::XEmbedded embedded = GetEmbedded(entityManager, embeddedId);
    const XString message = Formatted(VK_SERVICE_TR("Do you want to remove Embedded [%ts - %ts] from your model?"),
                                      NameOf(embedded->GetFromEntity(false)), NameOf(embedded->GetToEntity(false)));
    Velkor::Services::XDataCommandResult result(new Velkor::Controllers::CCommandResult());
    result->SetValue(XString("caption"), XString("Embedded Remove"));
    result->SetValue(XString("message"), message);
    return result;
}

bool CEmbeddedModelService::RemoveEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long embeddedId)
{
    OrmModel::XEmbedded embedded = GetEmbedded(entityManager, embeddedId);
    entityManager.Remove(embedded.GetPtr());
    entityManager.Flush();
    return true;
}

bool CEmbeddedModelService::GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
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
    DefineChooserColumns(datapack, DatapackDataType::String, withEmptyRow);
    if (withOneToMany)
        AddChoice(datapack, kOneToMany, Model("one-to-many"));
    AddChoice(datapack, kOneToOne, Model("one-to-one"));
    return true;
}

bool CEmbeddedModelService::InitEntityEmbeddedsDatapack(Velkor::CDatapack& datapack)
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

bool CEmbeddedModelService::GenerateEntityEmbeddedsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapack& datapack, long entityId, bool clear)
{
    if (!DeclaresColumns(datapack))
        InitEntityEmbeddedsDatapack(datapack);
    if (clear)
        datapack.Clear(true);
    const XString id = XString::FromLong(entityId);
    struct stSide
    {
        const char* side;
        const char* shown;
        const char* foreign;
    };
    const stSide sides[] = {{"'parent'", "'Parent'", "et"}, {"'child'", "'Child'", "ef"}};
    for (const stSide& side : sides)
    {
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
        builder.SelectField<EntityTable::Name>(side.foreign, "foreignEntity");
        builder.FromEntity<EmbeddedTable>("a");
        builder.JoinEntity<EmbeddedTable::Associations::FromEntity>("ef", "a");
        builder.JoinEntity<EmbeddedTable::Associations::ToEntity>("et", "a");
        Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
        conditions.AddFieldCondition<EmbeddedTable::FromEntityId>(
            "a", id, parent ? Velkor::Orm::enmOperatorEqual : Velkor::Orm::enmOperatorNotEqual);
        conditions.AddFieldCondition<EmbeddedTable::ToEntityId>(
            "a", id, parent ? Velkor::Orm::enmOperatorNotEqual : Velkor::Orm::enmOperatorEqual);
        AppendRows(builder, datapack);
    }
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<EmbeddedTable::Id>("a", "id");
    builder.SelectExpression(XString("'recursive'"), "embeddedSide");
    builder.SelectExpression(XString("'embedded'"), "embeddedType");
    builder.SelectExpression(XString("'Recursion'"), "embeddedTypeV");
    builder.SelectField<EmbeddedTable::Caption>("a", "caption");
    builder.SelectField<EmbeddedTable::Description>("a", "description");
    builder.SelectField<EntityTable::Name>("ef", "ownerEntity");
    builder.SelectField<EntityTable::Name>("ef", "inverseEntity");
    builder.SelectField<EntityTable::Name>("ef", "foreignEntity");
    builder.SelectField<EmbeddedTable::OwnerAlias>("a", "ownerAlias");
    builder.SelectField<EmbeddedTable::InverseAlias>("a", "inverseAlias");
    builder.FromEntity<EmbeddedTable>("a");
    builder.JoinEntity<EmbeddedTable::Associations::FromEntity>("ef", "a");
    builder.GetConditions().AddFieldCondition<EmbeddedTable::FromEntityId>("a", id, Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<EmbeddedTable::ToEntityId>("a", id, Velkor::Orm::enmOperatorEqual);
    AppendRows(builder, datapack);
    return true;
}

void CEmbeddedModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack service;
    GenerateEmbeddedDatapack_Exist(entityManager, service, id);
    const XString text("string");
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("caption"), text, NullText(),
                                                   VK_SERVICE_TR("Caption of the Embedded."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("description"), text, NullText(),
        VK_SERVICE_TR("Embedded description. Will not be exported to the definition files."));
    CreateCoreAttributesRowFromServiceDatapackData(service, coreAttributes, XString("aliasInverse"), text,
                                                   XString("child-alias"),
                                                   VK_SERVICE_TR("Alias for accessing embedded entity/entities."));
    CreateCoreAttributesRowFromServiceDatapackData(
        service, coreAttributes, XString("visSplit"), XString("bool-nn"), XString("split"),
        VK_SERVICE_TR("When true, Embedded connector will be drawn as two divided parts."));
}

void CEmbeddedModelService::PrepareEditedDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                  Velkor::CDatapack& service, Velkor::CDatapack& edited, long id)
{
    GenerateEmbeddedDatapack_Exist(entityManager, service, id);
    if (service.GetRowsCount() == 0)
        VK_THROW_EXCEPTION_MSG("Entity datapack doesn't containd data");
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, service);
}

Velkor::XValidatorResult
CEmbeddedModelService::ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    return ValidateEmbeddedDatapackRow(entityManager, *service.GetRow(0));
}

bool CEmbeddedModelService::CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack service;
    PrepareEditedDatapack(entityManager, service, edited, id);
    return CommitEmbeddedDatapackRow(entityManager, *service.GetRow(0)) != 0;
}
} // namespace Services
