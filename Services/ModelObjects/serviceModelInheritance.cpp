#include "Services/ModelObjects/serviceModelInheritance.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentRepository.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;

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
} // namespace

// ---- inheritance records ---------------------------------------------------------------------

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

XString GetInheritanceValueFromTemplate(Velkor::CXmlManipulator& templateDocument, XString attributeName)
{
    Velkor::XmlElement root = templateDocument.GetRootElement();
    if (!root)
        return XString("");
    return root->GetXPathOneAsString((XString("@") + attributeName).GetString(), Velkor::XmlNamespaceList2())
        .AsStringNN("");
}
} // namespace Services
