#include "Services/ModelObjects/serviceModelRelationEditors.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelRelationAlias.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkTranslation/translation.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <string>
#include <vector>

namespace Services
{
namespace RelationEditors
{
using ModelObjectHelpers::Base;
using ModelObjectHelpers::NullText;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

namespace
{
// The core attributes of the kinds (a description without text is the kind's own), and the
// kinds in the order of TenmRelationKind: one row each.
// clang-format off
const std::vector<stCoreAttribute> kAssociationAttributes = {{"caption", "string", nullptr, "Caption of the association."}, {"description", "string", nullptr, nullptr}, {"aliasInverse", "string", "inverse-alias", "Inverse Alias."}, {"aliasOwner", "string", "owner-alias", "Owner alias."}, {"visSplit", "bool-nn", "split", "When true, association connector will be drawn as two divided parts."}};
const std::vector<stCoreAttribute> kManyToManyAttributes = {{"caption", "string", nullptr, "Name of the MN association."}, {"description", "string", nullptr, nullptr}, {"aliasInverse", "string", "inverse-alias", "Inverse alias."}, {"aliasOwner", "string", "owner-alias", "Owner alias."}, {"visSplitInverse", "bool-nn", "inverse-split", "When true, association connector on the inverse side will be drawn as two divided parts."}, {"visSplitOwner", "bool-nn", "owner-split", "When true, association connector on the owner sider will be drawn as two divided parts."}};
const std::vector<stCoreAttribute> kEmbeddedAttributes = {{"caption", "string", nullptr, "Caption of the Embedded."}, {"description", "string", nullptr, nullptr}, {"aliasInverse", "string", "child-alias", "Alias for accessing embedded entity/entities."}, {"visSplit", "bool-nn", "split", "When true, Embedded connector will be drawn as two divided parts."}};

const stRelationKind kRelationKinds[] = {
    {TenmRelationKind::Association, "Services::CAssociationModelService", "Can't find Association with ID = %d", "Association Remove", "Do you want to remove association [%ts - %ts] from your model?", "Association description. Will not be exported to the definition files.", &kAssociationAttributes},
    {TenmRelationKind::ManyToMany, "Services::CManyToManyModelService", "Can't find ManyToMany with ID = %d", "ManyToMany Remove", "Do you want to remove many to many [%ts - %ts] from your model?", "Description of MN association. It is not exported to schema definition files.", &kManyToManyAttributes},
    {TenmRelationKind::AssociationCollection, "Services::CAssociationCollectionModelService", "Can't find AssociationCollection with ID = %d", "Association Remove", "Do you want to remove association [%ts - %ts] from your model?", "AssociationCollection description. Will not be exported to the definition files.", &kAssociationAttributes},
    {TenmRelationKind::Embedded, "Services::CEmbeddedModelService", "Can't find Embedded with ID = %d", "Embedded Remove", "Do you want to remove Embedded [%ts - %ts] from your model?", "Embedded description. Will not be exported to the definition files.", &kEmbeddedAttributes},
    {TenmRelationKind::EmbeddedCollection, "Services::CEmbeddedCollectionModelService", "Can't find EmbeddedCollection with ID = %d", "Embedded Remove", "Do you want to remove Embedded [%ts - %ts] from your model?", "EmbeddedCollection description. Will not be exported to the definition files.", &kEmbeddedAttributes},
};
// clang-format on
} // namespace

const stRelationKind& RelationKind(TenmRelationKind kind)
{
    const stRelationKind& row = kRelationKinds[static_cast<size_t>(kind)];
    VK_CHECK(row.kind == kind, "RelationKindRow");
    return row;
}

XString KindText(const stRelationKind& kind, const char* text)
{
    return Velkor::CTranslations::Instance().Translate(kind.context, text);
}

void GenerateCoreAttributes(const stRelationKind& kind, ICoreAttributesService& service, Velkor::CDatapack& data,
                            Velkor::CDatapack& coreAttributes)
{
    service.CreateCoreAttributesRows(kind.context, *kind.coreAttributes, kind.description, data, coreAttributes);
}

Velkor::Services::XDataCommandResult RemoveRelationQuestion(const stRelationKind& kind, const XString& from,
                                                            const XString& to)
{
    return ModelObjectHelpers::RemoveQuestion(
        XString(kind.removeCaption), ModelObjectHelpers::Formatted(KindText(kind, kind.removeQuestion), from, to));
}

XString ModelText(const char* text)
{
    return Velkor::CTranslations::Instance().Translate("Constants::Model", text);
}

XString IdText(long id)
{
    return id == Velkor::kNullInteger ? NullText() : XString::FromLong(id);
}

OrmModel::XEntity EntityById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return ModelObjectHelpers::Load<OrmModel::XEntity>(
        entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(), id);
}

OrmModel::XCollection CollectionById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return ModelObjectHelpers::Load<OrmModel::XCollection>(
        entityManager, OrmModel::RepositoryList(entityManager).GetCollectionRepository(), id);
}

OrmModel::XModule ModuleOf(OrmModel::XEntity entity)
{
    return entity.IsEmpty() ? OrmModel::XModule() : entity->GetModule(false);
}

XString NameOf(OrmModel::XEntity entity)
{
    return entity.IsEmpty() ? NullText() : entity->GetName();
}

OrmModel::XField FieldByName(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity entity,
                             const XString& name)
{
    OrmModel::CFieldRepository& fields = OrmModel::RepositoryList(entityManager).GetFieldRepository();
    fields.SetEntityManager(&entityManager);
    return fields.GetByNameAndEntity(name, entity);
}

OrmModel::XField MorphField(Velkor::Orm::IOrmEntityManager& entityManager, CModelObjectTemplateService& templates,
                            std::map<XString, XString>& marks, OrmModel::XEntity entity, const XString& name,
                            const char* selector, bool required)
{
    OrmModel::XField field = FieldByName(entityManager, entity, name);
    if (field.IsEmpty())
    {
        marks[XString("field")] = name;
        templates.SetTemplateMarksMap(marks);
        field.Attach(
            templates.CreateObjectByTemplateForceName(XString("field"), XString("create"), XString(selector), name)
                .GetPtr());
    }
    field->SetRequired(required);
    entityManager.Persist(field.GetPtr());
    return field;
}

XString NameOf(OrmModel::XCollection collection)
{
    return collection.IsEmpty() ? NullText() : collection->GetName();
}

std::map<XString, XString> EntityMarks(OrmModel::XEntity owner, OrmModel::XEntity inverse)
{
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = owner.IsEmpty() ? NullText() : owner->GetLocalName();
    marks[XString("entity-inverse")] = inverse.IsEmpty() ? NullText() : inverse->GetLocalName();
    marks[XString("entity-owner-full")] = NameOf(owner);
    marks[XString("entity-inverse-full")] = NameOf(inverse);
    return marks;
}

XString LocalPartOf(const XString& name)
{
    const std::string text = name.IsNull() ? std::string() : std::string(name.GetString());
    const size_t at = text.rfind('\\');
    return at == std::string::npos ? name : XString(text.substr(at + 1).c_str());
}

std::map<XString, XString> CollectionMarks(OrmModel::XEntity owner, OrmModel::XCollection collection)
{
    std::map<XString, XString> marks;
    marks[XString("entity-owner")] = owner.IsEmpty() ? NullText() : owner->GetLocalName();
    marks[XString("entity-owner-full")] = NameOf(owner);
    marks[XString("collection-inverse")] = collection.IsEmpty() ? NullText() : collection->GetLocalName();
    marks[XString("collection-inverse-full")] = NameOf(collection);
    return marks;
}

void ThrowCreatedNothing(const char* element)
{
    VK_THROW_EXCEPTION_MSG("Template [%ts/%ts/%ts] created no object", XString(element), XString("create"),
                           XString("none"));
}

XString RootAttribute(Velkor::CXmlManipulator& document, XString attribute)
{
    Velkor::XmlElement root = document.GetRootElement();
    if (!root)
        return XString("");
    const XString value =
        root->GetXPathOneAsString((XString("@") + attribute).GetString(), Velkor::XmlNamespaceList2());
    return value.IsNull() ? XString("") : value;
}

void LoadCreateTemplate(Velkor::CXmlManipulator& document, Velkor::Orm::IOrmEntityManager& entityManager,
                        const char* element, OrmModel::XEntity owner, const std::map<XString, XString>& marks,
                        const XString& to, const char* many)
{
    CModelObjectTemplateService templates(entityManager, Base(owner->GetModule(false)));
    templates.SetTemplateMarksMap(marks);
    const XString text = templates.GetTemplateXml(XString(element), XString("create"), XString("none"), true);
    document.LoadFromBuffer(text, Velkor::CFilePath());
    Velkor::XmlElement root = document.GetRootElement();
    root->SetAttribute("from", owner->GetName().GetString());
    root->SetAttribute("to", to.GetString());
    if (!root->HasAttribute(many))
        root->SetAttribute(many, "true");
}

Velkor::Orm::XOrmObjectBase CreateByTemplate(Velkor::CXmlManipulator& document,
                                             Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner)
{
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    return templates.CreateObjectByTemplate(document.GetRootElement());
}

XString UpdateByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, const char* element, OrmModel::XEntity owner,
                         const std::map<XString, XString>& marks, Velkor::Orm::XOrmObjectBase relation)
{
    CModelObjectTemplateService templates(entityManager, Base(ModuleOf(owner)));
    templates.SetTemplateMarksMap(marks);
    Velkor::Orm::XOrmObjectBase result =
        templates.UpdateObjectByTemplate(XString(element), XString("update"), XString("none"), relation);
    if (result.GetPtr() && result.GetPtr() != relation.GetPtr())
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
    return templates.GetTemplateXml(XString(element), XString("update"), XString("none"), false);
}

bool TemplateNames(const XString& text, const char* element, const char* attribute)
{
    if (text.IsNullOrEmpty())
        return false;
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(text, Velkor::CFilePath());
    const std::string path = std::string("(/") + element + " | /template/" + element + ")[1]";
    Velkor::XmlElement found = document.GetXPathOneAsElement(path.c_str(), Velkor::XmlNamespaceList2());
    return found && found->HasAttribute(attribute);
}

void DefineRelationColumns(Velkor::CDatapack& datapack, const char* inverse, std::initializer_list<stColumn> types)
{
    const stColumn head[] = {
        {"id", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"projectId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"caption", DatapackDataType::String, DatapackColumnType::Editable},
        {"description", DatapackDataType::String, DatapackColumnType::Editable},
        {"aliasInverse", DatapackDataType::String, DatapackColumnType::Editable},
        {"aliasOwner", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityOwnerName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityOwnerId", DatapackDataType::Integer, DatapackColumnType::Editable},
    };
    for (const stColumn& column : head)
        datapack.DefineColumn(XString(column.name), column.data, column.kind);
    datapack.DefineColumn(XString(inverse) + "Name", DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString(inverse) + "Id", DatapackDataType::Integer, DatapackColumnType::Editable);
    for (const stColumn& column : types)
        datapack.DefineColumn(XString(column.name), column.data, column.kind);
    datapack.DefineColumn(XString("visSplit"), DatapackDataType::Boolean, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("colorLine"), DatapackDataType::Integer, DatapackColumnType::Editable);
}

Velkor::XDatapackRow AddUnstoredRow(Velkor::CDatapack& datapack, long projectId, long ownerEntityId,
                                    const char* inverseColumn, long inverseId)
{
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), NullText());
    row->SetInitialValueString(XString("projectId"), IdText(projectId));
    row->SetInitialValueString(XString("entityOwnerId"), IdText(ownerEntityId));
    row->SetInitialValueString(XString(inverseColumn), IdText(inverseId));
    row->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    return row;
}

void DefineEmbeddedRelationColumns(Velkor::CDatapack& datapack, const char* inverse)
{
    DefineRelationColumns(datapack, inverse,
                          {{"embeddedTypeId", DatapackDataType::String, DatapackColumnType::Hidden},
                           {"embeddedTypeName", DatapackDataType::String, DatapackColumnType::Editable}});
}

XString EmbeddedTypeCase(const char* alias)
{
    return XString("CASE WHEN ") + alias + ".Many=1 THEN '" + kOneToMany + "' ELSE '" + kOneToOne + "' END";
}

void NameEmbeddedType(Velkor::XDatapackRow row)
{
    row->SetInitialValueString(XString("embeddedTypeName"),
                               row->GetValue(XString("embeddedTypeId")) == XString(kOneToOne)
                                   ? ModelText("one-to-one")
                                   : ModelText("one-to-many"));
}

long EmbeddedManyOf(Velkor::CDatapackRow& row)
{
    return row.GetValue(XString("embeddedTypeId")) == XString(kOneToMany) ? 1 : 0;
}

bool ListEmbeddedTypes(Velkor::CDatapack& datapack, bool withEmptyRow, bool withOneToMany)
{
    DefineChooserColumns(datapack, DatapackDataType::String, withEmptyRow);
    if (withOneToMany)
        AddChoice(datapack, kOneToMany, ModelText("one-to-many"));
    AddChoice(datapack, kOneToOne, ModelText("one-to-one"));
    return true;
}

void DefineEntityListColumns(Velkor::CDatapack& datapack, const char* prefix, bool withOwnerAlias)
{
    const XString column(prefix);
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(column + "Side", DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(column + "Type", DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(column + "TypeV", DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("ownerEntity"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("inverseEntity"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("foreignEntity"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    if (withOwnerAlias)
        datapack.DefineColumn(XString("ownerAlias"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("inverseAlias"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("caption"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.Clear(true);
}

void DescribeAssociationListColumns(const stRelationKind& kind, Velkor::CDatapack& datapack)
{
    const struct
    {
        const char *column, *caption, *help;
        int width;
        bool stretch;
    } columns[] = {
        {"associationTypeV", "Type",
         "Describes if the entity is in regard of this association the owner(local), inverse (foreign), or if it is "
         "the Many to Many  association.",
         3, false},
        {"foreignEntity", "Foreign Entity", "Foreign entity of the association.", 4, false},
        {"ownerAlias", "Owner Alias", "Alias referring the owner of the association.", 4, false},
        {"inverseAlias", "Inverse Alias", "Alias referring to inverse entity of the association.", 4, true},
    };
    for (const auto& column : columns)
        datapack.VisibleColumnSettings(XString(column.column), KindText(kind, column.caption),
                                       KindText(kind, column.help), column.width, column.stretch);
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

namespace
{
// The rows of the table that belong to the project, by name.
template <class TTable>
bool ListProjectRows(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId,
                     bool withEmptyRow)
{
    DefineChooserColumns(datapack, DatapackDataType::Integer, withEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    ModelObjectHelpers::SelectProjectRowsByName<TTable>(builder, projectId);
    AppendQueryRows(builder, datapack);
    return true;
}
} // namespace

bool ListProjectEntities(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId,
                         bool withEmptyRow)
{
    return ListProjectRows<OrmModel::ProjectModel::Entity>(entityManager, datapack, projectId, withEmptyRow);
}

bool ListProjectCollections(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId,
                            bool withEmptyRow)
{
    return ListProjectRows<OrmModel::ProjectModel::Collection>(entityManager, datapack, projectId, withEmptyRow);
}

bool ValidateAliases(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId, long inverseEntityId,
                     const XString& ownerAlias, const XString& inverseAlias, long id, const char* kind,
                     Velkor::XValidatorResult& result)
{
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return false;
    CRelationAliasModelService aliases(entityManager);
    aliases.ValidateAliasUniqueness(ownerEntityId, inverseEntityId, ownerAlias, inverseAlias, id, XString(kind),
                                    result);
    return true;
}
} // namespace RelationEditors
} // namespace Services
