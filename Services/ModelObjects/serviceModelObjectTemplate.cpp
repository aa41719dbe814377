/*
 * Runs the element templates of a project configuration for a parent object. Construction searches
 * from the parent for its ProjectCfg and binds a template engine to it; the create and update
 * methods then call that engine under the current parent, differing in their options and
 * attributes. An update names its target by passing the object's own uid to the template. Marks
 * have to be set before the run that uses them. CreateUnder and UpdateUnder do the whole sequence
 * of construction, marks and run in one call.
 */
#include "Services/ModelObjects/serviceModelObjectTemplate.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "Logic/modelLogic/rootTypesHelper.h"
#include "Logic/xmlSerialization/elementTemplates/elementTemplates.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"

namespace Services
{
// The state behind the service. The template engine stays bound to the configuration found at
// construction, while the parent can be exchanged between runs.
struct stModelObjectTemplateServiceImpl
{
    stModelObjectTemplateServiceImpl(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProjectCfg projectCfg,
                                     Velkor::Orm::XOrmObjectBase parent)
        : m_entityManager(entityManager), m_elementTemplates(entityManager, projectCfg), m_parent(parent)
    {
    }
    // Held by reference, so the entity manager has to outlive the service.
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    XmlSerialization::CElementTemplates m_elementTemplates;
    Velkor::Orm::XOrmObjectBase m_parent;
};

namespace
{
const std::mapEx<XString, XString>& NoAttributes()
{
    // One shared map that lives until the program ends, so the reference handed out stays valid
    // for whoever holds it.
    static const std::mapEx<XString, XString> none;
    return none;
}

// The object's model uid, when it has one.
bool ReadUid(Velkor::Orm::XOrmObjectBase& object, XString& uid)
{
    const Velkor::Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    // When the property is missing, uid is left untouched and false returned, which both callers
    // turn into an exception. The object is dereferenced above, so callers test its pointer first.
    if (!properties.ExistsHolder(XString("uid")))
        return false;
    uid = properties.GetHolder(XString("uid")).GetValueAsString(Velkor::Orm::SerializationCurrent);
    return true;
}
} // namespace

CModelObjectTemplateService::CModelObjectTemplateService(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::Orm::XOrmObjectBase parent)
{
    InitializeImplStruct(entityManager, parent);
}

CModelObjectTemplateService::CModelObjectTemplateService(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         const char* typeName, long parentId)
{
    // The repository is picked by type name at run time. It is given the entity manager before the
    // lookup, because the lookup works through it.
    Velkor::Orm::IOrmObjectRepository& repository = entityManager.GetRepositoriesMap().GetRepositoryInterface(typeName);
    repository.SetEntityManager(&entityManager);
    Velkor::Orm::CRepositoryParamList params;
    params.AddParam(Velkor::VariantValue(static_cast<int>(parentId)));
    InitializeImplStruct(entityManager, repository.GetByIdParams(params, false));
}

// Defaulted here and not in the header, because unique_ptr can delete the implementation struct
// only where its type is complete.
CModelObjectTemplateService::~CModelObjectTemplateService() = default;

// A second call replaces the whole state, including the template engine, so marks set earlier have
// to be set again. The old state is replaced in the last step; if no configuration is found, the
// exception leaves it as it was.
void CModelObjectTemplateService::InitializeImplStruct(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::Orm::XOrmObjectBase parent)
{
    Velkor::Orm::XOrmObjectBase found =
        Logic::CParentObjectFinder(entityManager,
                                   OrmModel::ProjectConfiguration::ProjectCfg::Get().GetStaticObjectType())
            .SearchObjectInPath(parent, "");
    if (!found.GetPtr())
        VK_THROW_EXCEPTION_MSG("Error, can't find ObjectCfg from passed parent");
    OrmModel::XProjectCfg projectCfg;
    // The search asked for the static type of ProjectCfg, so the object found fits the typed
    // handle.
    projectCfg.Attach(found.GetPtr());
    m_impl.reset(new stModelObjectTemplateServiceImpl(entityManager, projectCfg, parent));
}

void CModelObjectTemplateService::SetTemplateMarksMap(const std::map<XString, XString>& marks)
{
    m_impl->m_elementTemplates.SetTemplateMarksMap(marks);
}

void CModelObjectTemplateService::SetParent(Velkor::Orm::XOrmObjectBase parent)
{
    // The configuration is not searched again: templates still come from the one above the first
    // parent, so the new parent should belong to the same project configuration. Marks are kept.
    m_impl->m_parent = parent;
}

// The common end of the methods that pick a template by element, use case and selector. The parent
// is read at the time of the call, so SetParent affects the next run.
Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::Create(XString element, XString useCase, XString selector,
                                                                XString name, int options,
                                                                const std::mapEx<XString, XString>& attributes)
{
    return m_impl->m_elementTemplates.CreateObjectFromTemplate(element, useCase, selector, m_impl->m_parent, name,
                                                               options, attributes);
}

// The options add up to 1 + 4 + 8 = 13: an empty element stands in for a missing template, and
// neither name option is set.
Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::CreateObjectByTemplate(XString element, XString useCase,
                                                                                XString selector, XString name)
{
    return Create(element, useCase, selector, name,
                  enmTemplateEmptyElementWhenMissing | enmTemplateFlushEachObject | enmTemplateInsertLoaderMode,
                  NoAttributes());
}

Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::CreateObjectByTemplateForceName(XString element,
                                                                                         XString useCase,
                                                                                         XString selector, XString name)
{
    // The 13 of the plain creation plus 16 and 32 gives 61, which adds the two name options:
    // replace the name, and make nothing without one.
    return Create(element, useCase, selector, name,
                  enmTemplateEmptyElementWhenMissing | enmTemplateFlushEachObject | enmTemplateInsertLoaderMode |
                      enmTemplateReplaceName | enmTemplateNothingWithoutName,
                  NoAttributes());
}

Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::CreateOrUpdateObjectByTemplateForceName(XString element,
                                                                                                 XString useCase,
                                                                                                 XString selector,
                                                                                                 XString name)
{
    // The same as the forced-name creation but without enmTemplateInsertLoaderMode: 61 - 8 = 53.
    return Create(element, useCase, selector, name,
                  enmTemplateEmptyElementWhenMissing | enmTemplateFlushEachObject | enmTemplateReplaceName |
                      enmTemplateNothingWithoutName,
                  NoAttributes());
}

Velkor::Orm::XOrmObjectBase
CModelObjectTemplateService::CreateObjectByTemplateWithParams(XString element, XString useCase, XString selector,
                                                              const std::mapEx<XString, XString>& attributes)
{
    // The name is null, so a caller who wants a particular name puts it among the attributes.
    return Create(element, useCase, selector, XString(XString::GetNullString()),
                  enmTemplateEmptyElementWhenMissing | enmTemplateFlushEachObject | enmTemplateInsertLoaderMode,
                  attributes);
}

Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::CreateObjectByTemplate(Velkor::XmlElement templateElement)
{
    // The caller brings the template itself, so nothing is looked up and neither of the options
    // for a missing template is needed.
    return m_impl->m_elementTemplates.CreateObjectFromTemplate(
        templateElement, m_impl->m_parent, enmTemplateFlushEachObject | enmTemplateInsertLoaderMode);
}

Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::UpdateObjectByTemplate(XString element, XString useCase,
                                                                                XString selector,
                                                                                Velkor::Orm::XOrmObjectBase object)
{
    XString uid;
    // The pointer is tested first because ReadUid dereferences it. A null object and one without a
    // "uid" property raise the same message.
    if (!object.GetPtr() || !ReadUid(object, uid))
        VK_THROW_EXCEPTION_MSG("Object doesn't support IModelDiagramObject");
    std::mapEx<XString, XString> attributes;
    attributes[XString("uid")] = uid;
    const Velkor::Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    // The object's current names go along with the uid, so the template runs with the values the
    // object has now. Properties the object lacks are left out.
    for (const char* attribute : {"name", "local-name", "namespace", "local-namespace"})
    {
        // The property is looked up in camel case, with the dash of "local-name" gone, while the
        // attribute passed to the template keeps the dashed spelling.
        const XString property = String::CStringNameHelper::ConvertUnderlineToCamelCase(XString(attribute), '-', true);
        if (properties.ExistsHolder(property))
            attributes[XString(attribute)] =
                properties.GetHolder(property).GetValueAsString(Velkor::Orm::SerializationCurrent);
    }
    // The options are 2 + 4 = 6. With enmTemplateNothingWhenMissing a missing template yields no
    // object, where an empty element would be run against the existing one; the line below then
    // returns the given object unchanged.
    Velkor::Orm::XOrmObjectBase result = Create(element, useCase, selector, XString(XString::GetNullString()),
                                                enmTemplateNothingWhenMissing | enmTemplateFlushEachObject, attributes);
    return result.GetPtr() ? result : object;
}

Velkor::Orm::XOrmObjectBase CModelObjectTemplateService::UpdateObjectByTemplate(Velkor::XmlElement templateElement,
                                                                                Velkor::Orm::XOrmObjectBase object)
{
    XString uid;
    if (!object.GetPtr() || !ReadUid(object, uid))
        VK_THROW_EXCEPTION_MSG("Object doesn't support IModelDiagramObject");
    // This run takes no attribute map, so the uid has to be written into the element before it
    // starts.
    templateElement->SetAttribute("uid", uid.GetString());
    return m_impl->m_elementTemplates.CreateObjectFromTemplate(
        templateElement, m_impl->m_parent, enmTemplateFlushEachObject | enmTemplateInsertLoaderMode);
}

XString CModelObjectTemplateService::GenerateUniqueFieldName(XString selector)
{
    // The first candidate is the name the field's create template would give; the loop below only
    // moves on from it.
    XString name =
        m_impl->m_elementTemplates.GenerateObjectNameByTemplate(XString("field"), XString("create"), selector);
    OrmModel::XEntity entity;
    if (m_impl->m_parent.GetPtr())
        entity.Attach(m_impl->m_parent.GetPtr());
    // Without a parent entity there are no sibling fields to compare with, so the candidate is
    // returned as it is.
    if (entity.IsEmpty())
        return name;
    OrmModel::CFieldRepository& fields = OrmModel::RepositoryList(m_impl->m_entityManager).GetFieldRepository();
    fields.SetEntityManager(&m_impl->m_entityManager);
    // Each step derives the next name from the one just found taken, until the entity has no such
    // field. The name is not reserved: a second call before the field is stored returns the same
    // one.
    while (fields.ExistsByNameAndEntity(name, entity))
        name = String::CStringNameHelper::GetNextNameInRow(name, 2);
    return name;
}

XString CModelObjectTemplateService::GetTemplateXml(XString element, XString useCase, XString selector,
                                                    bool emptyWhenMissing)
{
    XString text = m_impl->m_elementTemplates.GetTemplateXml(element, useCase, selector, XString(""));
    if (text.IsNullOrEmpty() && emptyWhenMissing)
        return XString::FromFormat("<%ts/>", element);
    return text;
}

Velkor::XDatapack CModelObjectTemplateService::GetAvailableCustomTemplates(XString element)
{
    return m_impl->m_elementTemplates.GetDefinedTemplates(element, XString("template"));
}

namespace ModelObjectHelpers
{
Velkor::Orm::XOrmObjectBase CreateUnder(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::Orm::XOrmObjectBase parent, const std::map<XString, XString>& marks,
                                        const char* element, const XString& defaultName)
{
    // The service lives only for this call, which suits its reference to the marks: the caller's
    // map outlives it. An empty handle from the template is passed on as it is.
    CModelObjectTemplateService templates(entityManager, parent);
    templates.SetTemplateMarksMap(marks);
    return templates.CreateObjectByTemplate(XString(element), XString("create"), XString("none"), defaultName);
}

void UpdateUnder(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Orm::XOrmObjectBase parent,
                 const std::map<XString, XString>& marks, const char* element, Velkor::Orm::XOrmObjectBase object)
{
    CModelObjectTemplateService templates(entityManager, parent);
    templates.SetTemplateMarksMap(marks);
    Velkor::Orm::XOrmObjectBase result =
        templates.UpdateObjectByTemplate(XString(element), XString("update"), XString("none"), object);
    // A missing template passes this check, since the update then returns the given object. The
    // check follows a run that flushes each object, so the exception by itself undoes nothing
    // already written.
    if (result.GetPtr() && result.GetPtr() != object.GetPtr())
        VK_THROW_EXCEPTION_MSG("Invalid template function loader. Integrity error...");
}
} // namespace ModelObjectHelpers
} // namespace Services
