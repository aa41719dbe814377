#include "Services/ModelObjects/serviceModelInheritance.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/InheritanceType.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

OrmModel::XEntity EntityById(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    return Load<OrmModel::XEntity>(entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(), id);
}

// The object as a handle of the wanted class; raises for an object of another class.
template <class THandle>
THandle CastTo(Velkor::Orm::XOrmObjectBase object, const char* typeName)
{
    THandle handle;
    if (!object.GetPtr())
        return handle;
    handle.Attach(object.GetPtr());
    if (handle.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't convert ISmartObject to object of type [%s] to type [%s]",
                               object->GetStaticObjectType(), typeName);
    return handle;
}

void CheckSameObject(const Velkor::Orm::XOrmObjectBase& result, const void* given)
{
    if (result.GetPtr() && static_cast<const void*>(result.GetPtr()) != given)
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
}

void LoadTemplateText(Velkor::CXmlManipulator& document, const XString& text)
{
    document.LoadFromBuffer(text, Velkor::CFilePath(XString("")));
}

void ChildMarks(std::map<XString, XString>& marks, OrmModel::XEntity baseEntity, OrmModel::XEntity derivedEntity)
{
    marks[XString("entity-parent")] = baseEntity.IsEmpty() ? NullText() : baseEntity->GetLocalName();
    marks[XString("entity-child")] = derivedEntity.IsEmpty() ? NullText() : derivedEntity->GetLocalName();
    marks[XString("entity-parent-full")] = baseEntity.IsEmpty() ? NullText() : baseEntity->GetName();
    marks[XString("entity-child-full")] = derivedEntity.IsEmpty() ? NullText() : derivedEntity->GetName();
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kInheritanceAttributes = {
    {"caption", "string", nullptr, "Inheritance name."},
    {"description", "string", nullptr, "Inheritance description. It is not exported to the schema definition files."},
    {"visSplit", "bool-nn", "split", "When true, inheritance connector will be drawn as two divided parts."},
    {"visHideDerived", "bool-nn", "hide-derived", "When true, derived fields are hidden in the entity"},
    {"discriminatorValueBase", "string", "discriminator-value-base", "Base discriminator value."},
    {"discriminatorValue", "string", "discriminator-value-child", "Child discriminator value."},
};
} // namespace

// ---- inheritance records ---------------------------------------------------------------------

const SEditedObjectRow<CInheritanceModelService> CInheritanceModelService::kEditedObjectRow(
    nullptr, nullptr, &CInheritanceModelService::GenerateInheritanceDatapack_Exist,
    &CInheritanceModelService::ValidateInheritanceDatapackRow, &CInheritanceModelService::CommitInheritanceDatapackRow,
    "Entity datapack doesn't containd data", false, &kInheritanceAttributes);

OrmModel::XInheritanceParent
CInheritanceModelService::GetOrCreateNewInheritanceParent(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          long baseEntityId)
{
    return GetOrCreateNewInheritanceParent(entityManager, EntityById(entityManager, baseEntityId));
}

OrmModel::XInheritanceParent
CInheritanceModelService::GetOrCreateNewInheritanceParent(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          OrmModel::XEntity baseEntity)
{
    OrmModel::CInheritanceParentRepository& parents =
        OrmModel::RepositoryList(entityManager).GetInheritanceParentRepository();
    parents.SetEntityManager(&entityManager);
    OrmModel::XInheritanceParent existing = parents.GetByBaseEntity(baseEntity);
    if (!existing.IsEmpty())
        return existing;
    Velkor::CXmlManipulator document;
    LoadXmlForNewInheritanceParent(document, entityManager, baseEntity);
    CModelObjectTemplateService templates(entityManager, Base(baseEntity));
    return CastTo<OrmModel::XInheritanceParent>(templates.CreateObjectByTemplate(document.GetRootElement()),
                                                "OrmModel::CInheritanceParent");
}

void CInheritanceModelService::LoadXmlForNewInheritanceParent(Velkor::CXmlManipulator& document,
                                                              Velkor::Orm::IOrmEntityManager& entityManager,
                                                              OrmModel::XEntity baseEntity)
{
    if (baseEntity.IsEmpty())
    {
        document.NewDocument("template", nullptr);
        return;
    }
    std::map<XString, XString> marks;
    marks[XString("entity-parent")] = baseEntity->GetLocalName();
    marks[XString("entity-parent-full")] = baseEntity->GetName();
    CModelObjectTemplateService templates(entityManager, Base(baseEntity));
    templates.SetTemplateMarksMap(marks);
    LoadTemplateText(document,
                     templates.GetTemplateXml(XString("inheritance-parent"), XString("create"), XString("none"), true));
}

OrmModel::XInheritanceChild
CInheritanceModelService::GetOrCreateNewInheritanceChild(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         long baseEntityId, long derivedEntityId, bool* existed)
{
    OrmModel::XEntity baseEntity = EntityById(entityManager, baseEntityId);
    OrmModel::XEntity derivedEntity = EntityById(entityManager, derivedEntityId);
    return GetOrCreateNewInheritanceChild(entityManager, baseEntity, derivedEntity, existed);
}

OrmModel::XInheritanceChild
CInheritanceModelService::GetOrCreateNewInheritanceChild(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         OrmModel::XEntity baseEntity, OrmModel::XEntity derivedEntity,
                                                         bool* existed)
{
    OrmModel::CInheritanceChildRepository& children =
        OrmModel::RepositoryList(entityManager).GetInheritanceChildRepository();
    children.SetEntityManager(&entityManager);
    OrmModel::XInheritanceChild existing = children.GetByDerivedEntity(derivedEntity);
    if (existed)
        *existed = !existing.IsEmpty();
    if (!existing.IsEmpty())
        return existing;
    Velkor::CXmlManipulator document;
    LoadXmlForNewInheritanceChild(document, entityManager, baseEntity, derivedEntity);
    CModelObjectTemplateService templates(entityManager, Base(derivedEntity));
    return CastTo<OrmModel::XInheritanceChild>(templates.CreateObjectByTemplate(document.GetRootElement()),
                                               "OrmModel::CInheritanceChild");
}

void CInheritanceModelService::LoadXmlForNewInheritanceChild(Velkor::CXmlManipulator& document,
                                                             Velkor::Orm::IOrmEntityManager& entityManager,
                                                             OrmModel::XEntity baseEntity,
                                                             OrmModel::XEntity derivedEntity)
{
    if (baseEntity.IsEmpty() || derivedEntity.IsEmpty())
    {
        document.NewDocument("template", nullptr);
        return;
    }
    std::map<XString, XString> marks;
    ChildMarks(marks, baseEntity, derivedEntity);
    CModelObjectTemplateService templates(entityManager, Base(derivedEntity));
    templates.SetTemplateMarksMap(marks);
    LoadTemplateText(document,
                     templates.GetTemplateXml(XString("inheritance-child"), XString("create"), XString("none"), true));
    document.GetRootElement()->SetAttribute("derived-from", baseEntity->GetName().AsPCXSTR());
}

void CInheritanceModelService::UpdateInheritanceParentByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 OrmModel::XInheritanceParent parent)
{
    OrmModel::XEntity baseEntity = parent->GetBaseEntity(false);
    std::map<XString, XString> marks;
    marks[XString("entity")] = baseEntity.IsEmpty() ? NullText() : baseEntity->GetLocalName();
    marks[XString("entity-full")] = baseEntity.IsEmpty() ? NullText() : baseEntity->GetName();
    CModelObjectTemplateService templates(entityManager, Base(baseEntity));
    templates.SetTemplateMarksMap(marks);
    Velkor::Orm::XOrmObjectBase result = templates.UpdateObjectByTemplate(
        XString("inheritance-parent"), XString("update"), XString("none"), Base(parent));
    OrmModel::XInheritanceParent updated = CastTo<OrmModel::XInheritanceParent>(result, "OrmModel::CInheritanceParent");
    CheckSameObject(result, parent.GetPtr());
}

void CInheritanceModelService::UpdateInheritanceChildByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                OrmModel::XInheritanceChild child)
{
    OrmModel::XEntity derivedEntity = child->GetChildEntity(false);
    OrmModel::XInheritanceParent parent = child->GetInheritanceParent(false);
    OrmModel::XEntity baseEntity = parent.IsEmpty() ? OrmModel::XEntity() : parent->GetBaseEntity(false);
    std::map<XString, XString> marks;
    ChildMarks(marks, baseEntity, derivedEntity);
    CModelObjectTemplateService templates(entityManager, Base(derivedEntity));
    templates.SetTemplateMarksMap(marks);
    Velkor::Orm::XOrmObjectBase result =
        templates.UpdateObjectByTemplate(XString("inheritance-child"), XString("update"), XString("none"), Base(child));
    OrmModel::XInheritanceChild updated = CastTo<OrmModel::XInheritanceChild>(result, "OrmModel::CInheritanceChild");
    CheckSameObject(result, child.GetPtr());
}

// ---- discriminator field ---------------------------------------------------------------------

OrmModel::XField CInheritanceModelService::GetOrCreateDiscriminatorField(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                         long entityId, XString name)
{
    OrmModel::XEntity entity = EntityById(entityManager, entityId);
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown entity with id [%d]", static_cast<int>(entityId));
    OrmModel::XField field;
    if (!name.IsNullOrEmpty())
    {
        OrmModel::CFieldRepository& fields = OrmModel::RepositoryList(entityManager).GetFieldRepository();
        fields.SetEntityManager(&entityManager);
        field = fields.GetByNameAndEntity(name, entity);
    }
    if (!field.IsEmpty())
        return field;
    std::map<XString, XString> marks;
    marks[XString("entity-parent")] = entity->GetLocalName();
    marks[XString("entity-parent-full")] = entity->GetName();
    CModelObjectTemplateService templates(entityManager, Base(entity));
    templates.SetTemplateMarksMap(marks);
    return CastTo<OrmModel::XField>(templates.CreateOrUpdateObjectByTemplateForceName(
                                        XString("field"), XString("create"), XString("discriminator-field"), name),
                                    "OrmModel::CField");
}

OrmModel::XField CInheritanceModelService::UpdateDiscriminatorField(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                    OrmModel::XField field, XString name)
{
    if (field.IsEmpty())
        return field;
    if (!name.IsNullOrEmpty())
    {
        field->SetName(name);
        entityManager.Persist(field.GetPtr());
    }
    OrmModel::XEntity entity = field->GetEntity(false);
    std::map<XString, XString> marks;
    marks[XString("entity-parent")] = entity.IsEmpty() ? NullText() : entity->GetLocalName();
    marks[XString("entity-parent-full")] = entity.IsEmpty() ? NullText() : entity->GetName();
    marks[XString("field")] = field->GetName();
    CModelObjectTemplateService templates(entityManager, Base(entity));
    templates.SetTemplateMarksMap(marks);
    return CastTo<OrmModel::XField>(templates.UpdateObjectByTemplate(XString("field"), XString("update"),
                                                                     XString("discriminator-field"), Base(field)),
                                    "OrmModel::CField");
}

// ---- editor datapack -------------------------------------------------------------------------

bool CInheritanceModelService::InitializeInheritanceDatapack(Velkor::CDatapack& datapack)
{
    using Velkor::DatapackColumnType;
    using Velkor::DatapackDataType;
    struct stColumn
    {
        const char* name;
        DatapackDataType type;
        DatapackColumnType kind;
    };
    static const stColumn columns[] = {
        {"inheritanceParentId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"inheritanceChildId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"inheritanceAlreadyExists", DatapackDataType::Boolean, DatapackColumnType::Hidden},
        {"caption", DatapackDataType::String, DatapackColumnType::Editable},
        {"description", DatapackDataType::String, DatapackColumnType::Editable},
        {"projectId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"visSplit", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"visHideDerived", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"discriminatorField", DatapackDataType::String, DatapackColumnType::Editable},
        {"discriminatorValue", DatapackDataType::String, DatapackColumnType::Editable},
        {"discriminatorValueBase", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityBaseName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityBaseId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"entityDerivedName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityDerivedId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"inheritanceTypeCaption", DatapackDataType::String, DatapackColumnType::Editable},
        {"inheritanceTypeName", DatapackDataType::String, DatapackColumnType::Editable},
        {"inheritanceTypeId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"colorLine", DatapackDataType::Integer, DatapackColumnType::Editable},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(XString(column.name), column.type, column.kind);
    return true;
}

bool CInheritanceModelService::GenerateInheritanceDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 Velkor::CDatapack& datapack, long inheritanceChildId)
{
    typedef OrmModel::ProjectModel::InheritanceChild Child;
    typedef OrmModel::ProjectModel::InheritanceParent Parent;
    if (!datapack.IsInitialized())
        InitializeInheritanceDatapack(datapack);
    datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<Parent::Id>("ip", "inheritanceParentId");
    builder.SelectField<Child::Id>("ic", "inheritanceChildId");
    builder.SelectField<Child::Caption>("ic", "caption");
    builder.SelectField<Child::Description>("ic", "description");
    builder.SelectField<Child::OwnerProjectId>("ic", "projectId");
    builder.SelectField<Child::VisSplit>("ic", "visSplit");
    builder.SelectField<Child::VisHideDerived>("ic", "visHideDerived");
    builder.SelectField<Child::VisColor>("ic", "colorLine");
    builder.SelectField<OrmModel::ProjectModel::Field::Name>("df", "discriminatorField");
    builder.SelectField<Child::DiscriminatorValue>("ic", "discriminatorValue");
    builder.SelectField<Parent::DiscriminatorValueBase>("ip", "discriminatorValueBase");
    builder.SelectField<OrmModel::ProjectModel::Entity::Name>("ep", "entityBaseName");
    builder.SelectField<OrmModel::ProjectModel::Entity::Id>("ep", "entityBaseId");
    builder.SelectField<OrmModel::ProjectModel::Entity::Name>("ec", "entityDerivedName");
    builder.SelectField<OrmModel::ProjectModel::Entity::Id>("ec", "entityDerivedId");
    builder.SelectField<OrmModel::ProjectConfiguration::InheritanceType::Caption>("it", "inheritanceTypeCaption");
    builder.SelectField<OrmModel::ProjectConfiguration::InheritanceType::Name>("it", "inheritanceTypeName");
    builder.SelectField<OrmModel::ProjectConfiguration::InheritanceType::Id>("it", "inheritanceTypeId");
    builder.FromEntity<Child>("ic");
    builder.JoinEntity<Child::Associations::InheritanceParent>("ip", "ic");
    builder.JoinEntity<Child::Associations::ChildEntity>("ec", "ic");
    builder.JoinEntity<Parent::Associations::BaseEntity>("ep", "ip");
    builder.JoinEntity<Parent::Associations::DiscriminatorField>("df", "ip");
    builder.JoinEntity<Parent::Associations::InheritanceType>("it", "ip");
    builder.GetConditions().AddFieldCondition<Child::Id>("ic", XString::FromLong(inheritanceChildId),
                                                         Velkor::Orm::enmOperatorEqual);
    AppendQueryRows(builder, datapack);
    return true;
}

bool CInheritanceModelService::GenerateInheritanceDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager,
                                                               Velkor::CDatapack& datapack, long previousChildId,
                                                               long projectId, long baseEntityId, long derivedEntityId)
{
    bool existed = false;
    if (datapack.HasRows())
        existed =
            datapack.GetRow(0)->GetValueWithDefault(XString("inheritanceAlreadyExists"), XString("0")).AsBool(false);
    datapack.Clear(true);
    if (previousChildId != Velkor::kNullInteger && !existed)
    {
        // A previous id that names no child record discards nothing.
        OrmModel::XInheritanceChild child = Load<OrmModel::XInheritanceChild>(
            entityManager, OrmModel::RepositoryList(entityManager).GetInheritanceChildRepository(), previousChildId);
        if (!child.IsEmpty())
        {
            OrmModel::XInheritanceParent parent = child->GetInheritanceParent(false);
            if (!parent.IsEmpty())
            {
                parent->GetInheritanceChilds(false);
                parent->RemoveInheritanceChilds(child);
            }
            child->SetInheritanceParent(OrmModel::XInheritanceParent());
            entityManager.Remove(child.GetPtr());
            const bool parentLeftEmpty = !parent.IsEmpty() && !parent->HasAnyInheritanceChilds();
            if (parentLeftEmpty)
                entityManager.Remove(parent.GetPtr());
            entityManager.Flush();
            child->SetOwnerProject(OrmModel::XProject());
            child->SetChildEntity(OrmModel::XEntity());
            if (parentLeftEmpty)
            {
                parent->SetOwnerProject(OrmModel::XProject());
                parent->SetBaseEntity(OrmModel::XEntity());
            }
        }
    }
    bool generated = false;
    if (baseEntityId != derivedEntityId && baseEntityId != Velkor::kNullInteger &&
        derivedEntityId != Velkor::kNullInteger)
    {
        // The discriminator field comes with a new parent record only: an existing one names
        // its own field, and the creation template must not add or rewrite a field beside it.
        OrmModel::CInheritanceParentRepository& parents =
            OrmModel::RepositoryList(entityManager).GetInheritanceParentRepository();
        parents.SetEntityManager(&entityManager);
        OrmModel::XEntity baseEntity = EntityById(entityManager, baseEntityId);
        if (baseEntity.IsEmpty() || parents.GetByBaseEntity(baseEntity).IsEmpty())
            GetOrCreateDiscriminatorField(entityManager, baseEntityId, String::NullString());
        GetOrCreateNewInheritanceParent(entityManager, baseEntityId);
        OrmModel::XInheritanceChild child =
            GetOrCreateNewInheritanceChild(entityManager, baseEntityId, derivedEntityId, &existed);
        if (!child.IsEmpty() && child->GetVisColor().IsNullOrEmpty())
        {
            child->SetVisColor(CColorsService().GetDefaultAssociationLineColor());
            entityManager.Persist(child.GetPtr());
        }
        entityManager.Flush();
        if (!child.IsEmpty() && child->GetId() != Velkor::kNullInteger)
        {
            GenerateInheritanceDatapack_Exist(entityManager, datapack, child->GetId());
            generated = true;
        }
    }
    if (!generated)
    {
        if (!datapack.IsInitialized())
            InitializeInheritanceDatapack(datapack);
        Velkor::XDatapackRow row = datapack.AddRow();
        row->SetInitialValueString(XString("projectId"), XString::FromLong(projectId));
        row->SetInitialValueString(XString("entityBaseId"), XString::FromLong(baseEntityId));
        row->SetInitialValueString(XString("entityDerivedId"), XString::FromLong(derivedEntityId));
        row->SetInitialValueString(XString("inheritanceParentId"), String::NullString());
        row->SetInitialValueString(XString("inheritanceChildId"), String::NullString());
        row->SetInitialValueString(XString("colorLine"), CColorsService().GetDefaultAssociationLineColor());
    }
    if (datapack.HasRows())
        datapack.GetRow(0)->SetInitialValueString(XString("inheritanceAlreadyExists"), XString::FromBool(existed));
    return true;
}

Velkor::XValidatorResult CInheritanceModelService::ValidateInheritanceDatapackRow(Velkor::Orm::IOrmEntityManager&,
                                                                                  Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    const long baseId = row.GetValue(XString("entityBaseId")).AsLong(true);
    const long derivedId = row.GetValue(XString("entityDerivedId")).AsLong(true);
    if (baseId == Velkor::kNullInteger)
        AddError(result, "entityBaseId", VK_SERVICE_TR("Please enter base entity"));
    if (derivedId == Velkor::kNullInteger)
        AddError(result, "entityDerivedId", VK_SERVICE_TR("Please enter derived entity"));
    if (derivedId == baseId)
        AddError(result, "entityDerivedId", VK_SERVICE_TR("Cannot create self-referring inheritance."));
    return result;
}

long CInheritanceModelService::CommitInheritanceDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapackRow& row)
{
    auto text = [&](const char* column) { return row.GetValue(XString(column)); };
    auto id = [&](const char* column) { return text(column).AsLong(true); };
    const long parentId = id("inheritanceParentId");
    const long childId = id("inheritanceChildId");
    const long baseEntityId = id("entityBaseId");
    const long derivedEntityId = id("entityDerivedId");
    const long typeId = id("inheritanceTypeId");
    const XString discriminatorField = text("discriminatorField");

    OrmModel::XInheritanceParent parent =
        parentId == Velkor::kNullInteger
            ? GetOrCreateNewInheritanceParent(entityManager, baseEntityId)
            : Load<OrmModel::XInheritanceParent>(
                  entityManager, OrmModel::RepositoryList(entityManager).GetInheritanceParentRepository(), parentId);
    OrmModel::XInheritanceChild child =
        childId == Velkor::kNullInteger
            ? GetOrCreateNewInheritanceChild(entityManager, baseEntityId, derivedEntityId)
            : Load<OrmModel::XInheritanceChild>(
                  entityManager, OrmModel::RepositoryList(entityManager).GetInheritanceChildRepository(), childId);
    if (parent.IsEmpty() || child.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't find InheritanceChild with ID = %d", static_cast<int>(childId));

    if (row.IsModified(XString("discriminatorField")))
    {
        OrmModel::XField field = parent->GetDiscriminatorField(false);
        if (!field.IsEmpty() && discriminatorField.IsNullOrEmpty())
        {
            entityManager.Remove(field.GetPtr());
            field = OrmModel::XField();
        }
        else if (!field.IsEmpty())
            field = UpdateDiscriminatorField(entityManager, field, discriminatorField);
        else if (!discriminatorField.IsNullOrEmpty())
            field = GetOrCreateDiscriminatorField(entityManager, baseEntityId, discriminatorField);
        parent->SetDiscriminatorField(field);
    }
    if (row.IsModified(XString("inheritanceTypeId")))
        parent->SetInheritanceType(Load<OrmModel::XInheritanceType>(
            entityManager, OrmModel::RepositoryList(entityManager).GetInheritanceTypeRepository(), typeId));
    parent->SetDiscriminatorValueBase(text("discriminatorValueBase"));
    child->SetDiscriminatorValue(text("discriminatorValue"));
    child->SetVisSplit(text("visSplit").AsBool(false));
    child->SetVisHideDerived(text("visHideDerived").AsBool(false));
    child->SetDescription(text("description"));
    child->SetCaption(text("caption"));
    child->SetVisColor(text("colorLine"));
    entityManager.Persist(parent.GetPtr());
    entityManager.Persist(child.GetPtr());
    entityManager.Flush();
    return child->GetId();
}

// ---- lists, removal and core attributes ------------------------------------------------------

namespace
{
OrmModel::XInheritanceChild ExistingChild(Velkor::Orm::IOrmEntityManager& entityManager, long id)
{
    OrmModel::XInheritanceChild child = Load<OrmModel::XInheritanceChild>(
        entityManager, OrmModel::RepositoryList(entityManager).GetInheritanceChildRepository(), id);
    if (child.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't find InheritanceChild with ID = %d", static_cast<int>(id));
    return child;
}
} // namespace

Velkor::Services::XDataCommandResult
CInheritanceModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      long inheritanceChildId)
{
    OrmModel::XInheritanceChild child = ExistingChild(entityManager, inheritanceChildId);
    OrmModel::XInheritanceParent parent = child->GetInheritanceParent(false);
    OrmModel::XEntity baseEntity = parent.IsEmpty() ? OrmModel::XEntity() : parent->GetBaseEntity(false);
    OrmModel::XEntity derivedEntity = child->GetChildEntity(false);
    return RemoveQuestion(XString("Inheritance Remove"),
                          Formatted(VK_SERVICE_TR("Do you want to remove inheritance [%ts - %ts] from your model?"),
                                    baseEntity.IsEmpty() ? NullText() : baseEntity->GetName(),
                                    derivedEntity.IsEmpty() ? NullText() : derivedEntity->GetName()));
}

bool CInheritanceModelService::RemoveInheritance(Velkor::Orm::IOrmEntityManager& entityManager, long inheritanceChildId)
{
    OrmModel::XInheritanceChild child = ExistingChild(entityManager, inheritanceChildId);
    entityManager.Remove(child.GetPtr());
    OrmModel::XInheritanceParent parent = child->GetInheritanceParent(false);
    if (!parent.IsEmpty())
    {
        OrmModel::XInheritanceChildArray children = parent->GetInheritanceChilds(false);
        if (children.IsEmpty() || children->GetCount() <= 1)
            entityManager.Remove(parent.GetPtr());
    }
    entityManager.Flush();
    return true;
}

bool CInheritanceModelService::GenerateInheritanceBaseEntities(Velkor::Orm::IOrmEntityManager& entityManager,
                                                               Velkor::CDatapack& datapack, long projectId,
                                                               bool emptyFirstRow)
{
    typedef OrmModel::ProjectModel::Entity EntityTable;
    typedef OrmModel::ProjectModel::InheritanceParent Parent;
    typedef OrmModel::ProjectConfiguration::InheritanceType Type;
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("inheritanceParentId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("discriminatorFieldId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("discriminatorField"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("inheritanceTypeId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("inheritanceTypeName"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("inheritanceTypeCaption"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    if (emptyFirstRow)
        datapack.AddRow();
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<EntityTable::Id>("e", "id");
    builder.SelectField<EntityTable::Name>("e", "name");
    builder.SelectField<Parent::Id>("ip", "inheritanceParentId");
    builder.SelectField<OrmModel::ProjectModel::Field::Id>("df", "discriminatorFieldId");
    builder.SelectField<OrmModel::ProjectModel::Field::Name>("df", "discriminatorField");
    builder.SelectField<Type::Id>("it", "inheritanceTypeId");
    builder.SelectField<Type::Name>("it", "inheritanceTypeName");
    builder.SelectField<Type::Caption>("it", "inheritanceTypeCaption");
    builder.FromEntity<EntityTable>("e");
    builder.JoinEntity<EntityTable::Associations::InheritanceParent>("ip", "e");
    builder.JoinEntity<Parent::Associations::DiscriminatorField>("df", "ip");
    builder.JoinEntity<Parent::Associations::InheritanceType>("it", "ip");
    builder.GetConditions().AddFieldCondition<EntityTable::OwnerProjectId>("e", XString::FromLong(projectId),
                                                                           Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<EntityTable::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    AppendQueryRows(builder, datapack);
    return true;
}

bool CInheritanceModelService::GenerateInheritanceDerivedEntities(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                  Velkor::CDatapack& datapack, long projectId,
                                                                  bool emptyFirstRow)
{
    typedef OrmModel::ProjectModel::Entity EntityTable;
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    if (emptyFirstRow)
        datapack.AddRow();
    Velkor::Orm::CQueryBuilder builder(entityManager);
    SelectProjectRowsByName<EntityTable>(builder, projectId);
    AppendQueryRows(builder, datapack);
    return true;
}

bool CInheritanceModelService::GenerateEntityInheritancesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                  Velkor::CDatapack& datapack, long entityId)
{
    typedef OrmModel::ProjectModel::InheritanceChild Child;
    typedef OrmModel::ProjectModel::InheritanceParent Parent;
    typedef OrmModel::ProjectModel::Entity EntityTable;
    typedef OrmModel::ProjectConfiguration::InheritanceType Type;
    struct stColumn
    {
        const char* name;
        DatapackColumnType kind;
    };
    static const stColumn columns[] = {
        {"id", DatapackColumnType::Hidden},
        {"inheritance", DatapackColumnType::ReadOnly},
        {"type", DatapackColumnType::ReadOnly},
        {"baseEntity", DatapackColumnType::Hidden},
        {"childEntity", DatapackColumnType::Hidden},
        {"discriminatorField", DatapackColumnType::Hidden},
        {"discriminatorValueBase", DatapackColumnType::ReadOnly},
        {"discriminatorValue", DatapackColumnType::ReadOnly},
        {"caption", DatapackColumnType::Hidden},
        {"description", DatapackColumnType::Hidden},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(XString(column.name),
                              std::string(column.name) == "id" ? DatapackDataType::Integer : DatapackDataType::String,
                              column.kind);
    datapack.VisibleColumnSettings(XString("inheritance"), VK_SERVICE_TR("Inheritance"),
                                   VK_SERVICE_TR("Inheritance name."), 80, false);
    datapack.VisibleColumnSettings(XString("type"), VK_SERVICE_TR("Type"),
                                   VK_SERVICE_TR("Describes a method of defining the inheritance in the database."), 50,
                                   false);
    datapack.VisibleColumnSettings(XString("discriminatorValueBase"), VK_SERVICE_TR("Discriminator Base"),
                                   VK_SERVICE_TR("Discriminator base value. Refers to the inheritance parent."), 40,
                                   false);
    datapack.VisibleColumnSettings(XString("discriminatorValue"), VK_SERVICE_TR("Discriminator Value"),
                                   VK_SERVICE_TR("Discriminator value. Refers to specific child entity."), 40, true);
    datapack.Clear(true);

    Velkor::Orm::CQueryBuilder asBase(entityManager);
    asBase.SelectField<Child::Id>("ich", "id");
    asBase.SelectField<Child::Description>("ich", "description");
    asBase.SelectField<Child::Caption>("ich", "caption");
    asBase.SelectField<Type::Caption>("it", "type");
    asBase.SelectField<OrmModel::ProjectModel::Field::Name>("df", "discriminatorField");
    asBase.SelectField<Child::DiscriminatorValue>("ich", "discriminatorValue");
    asBase.SelectField<Parent::DiscriminatorValueBase>("ip", "discriminatorValueBase");
    asBase.SelectField<EntityTable::Name>("be", "baseEntity");
    asBase.SelectField<EntityTable::Name>("che", "childEntity");
    asBase.SelectExpression("'Extended by ' || che.name", "inheritance");
    asBase.FromEntity<Parent>("ip");
    asBase.JoinEntity<Parent::Associations::InheritanceType>("it", "ip");
    asBase.JoinEntity<Parent::Associations::DiscriminatorField>("df", "ip");
    asBase.JoinEntity<Parent::Associations::BaseEntity>("be", "ip");
    asBase.JoinEntity<Parent::Associations::InheritanceChilds>("ich", "ip");
    asBase.JoinEntity<Child::Associations::ChildEntity>("che", "ich");
    asBase.GetConditions().AddFieldCondition<Parent::BaseEntityId>("ip", XString::FromLong(entityId),
                                                                   Velkor::Orm::enmOperatorEqual);

    Velkor::Orm::CQueryBuilder asDerived(entityManager);
    asDerived.SelectField<Child::Id>("ich", "id");
    asDerived.SelectField<Parent::Description>("ip", "description");
    asDerived.SelectField<Type::Caption>("it", "type");
    asDerived.SelectField<OrmModel::ProjectModel::Field::Name>("df", "discriminatorField");
    asDerived.SelectField<Child::DiscriminatorValue>("ich", "discriminatorValue");
    asDerived.SelectField<Parent::DiscriminatorValueBase>("ip", "discriminatorValueBase");
    asDerived.SelectField<EntityTable::Name>("be", "baseEntity");
    asDerived.SelectField<EntityTable::Name>("che", "childEntity");
    asDerived.SelectExpression("'Inherits from ' || be.name", "inheritance");
    asDerived.FromEntity<Child>("ich");
    asDerived.JoinEntity<Child::Associations::InheritanceParent>("ip", "ich");
    asDerived.JoinEntity<Parent::Associations::InheritanceType>("it", "ip");
    asDerived.JoinEntity<Parent::Associations::DiscriminatorField>("df", "ip");
    asDerived.JoinEntity<Parent::Associations::BaseEntity>("be", "ip");
    asDerived.JoinEntity<Child::Associations::ChildEntity>("che", "ich");
    asDerived.GetConditions().AddFieldCondition<Child::ChildEntityId>("ich", XString::FromLong(entityId),
                                                                      Velkor::Orm::enmOperatorEqual);
    AppendQueryRows(asBase, datapack);
    AppendQueryRows(asDerived, datapack);
    return true;
}

XString GetInheritanceValueFromTemplate(Velkor::CXmlManipulator& templateDocument, XString attributeName)
{
    Velkor::XmlElement root = templateDocument.GetRootElement();
    if (!root)
        return XString("");
    return root->GetXPathOneAsString((XString("@") + attributeName).GetString(), Velkor::XmlNamespaceList2())
        .AsStringNN("");
}
} // namespace Services
