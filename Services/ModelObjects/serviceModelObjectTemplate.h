#pragma once

// The one entry to the element templates of the project configuration: made for a parent
// object, it finds the configuration above it, picks a template by element, use case and
// selector, fills in its marks and loads it under the parent as if read from a project file;
// with the runs of an element's create or update template under a parent in one call each.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

#include <map>
#include <memory>

namespace Services
{
struct stModelObjectTemplateServiceImpl;

// Creation options, or-ed.
enum TenmTemplateCreationOption
{
    enmTemplateEmptyElementWhenMissing = 1,
    enmTemplateNothingWhenMissing = 2,
    enmTemplateFlushEachObject = 4,
    enmTemplateInsertLoaderMode = 8,
    enmTemplateReplaceName = 16,
    enmTemplateNothingWithoutName = 32,
};

class CModelObjectTemplateService : public Velkor::Services::CService
{
public:
    // Raises "Error, can't find ObjectCfg from passed parent" when no project configuration
    // stands above the parent.
    CModelObjectTemplateService(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Orm::XOrmObjectBase parent);
    // The parent of that static type and id, loaded through its repository.
    CModelObjectTemplateService(Velkor::Orm::IOrmEntityManager& entityManager, const char* typeName, long parentId);
    CModelObjectTemplateService(const CModelObjectTemplateService&) = delete;
    CModelObjectTemplateService& operator=(const CModelObjectTemplateService&) = delete;
    ~CModelObjectTemplateService() override;

    void InitializeImplStruct(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Orm::XOrmObjectBase parent);
    // Keeps a reference to the caller's map.
    void SetTemplateMarksMap(const std::map<XString, XString>& marks);
    void SetParent(Velkor::Orm::XOrmObjectBase parent);

    // The object made from the last element of the template, or an empty handle.
    Velkor::Orm::XOrmObjectBase CreateObjectByTemplate(XString element, XString useCase, XString selector,
                                                       XString name);
    Velkor::Orm::XOrmObjectBase CreateObjectByTemplateForceName(XString element, XString useCase, XString selector,
                                                                XString name);
    Velkor::Orm::XOrmObjectBase CreateOrUpdateObjectByTemplateForceName(XString element, XString useCase,
                                                                        XString selector, XString name);
    Velkor::Orm::XOrmObjectBase CreateObjectByTemplateWithParams(XString element, XString useCase, XString selector,
                                                                 const std::mapEx<XString, XString>& attributes);
    Velkor::Orm::XOrmObjectBase CreateObjectByTemplate(Velkor::XmlElement templateElement);

    // The object the template was applied to; the given one when there is no template.
    Velkor::Orm::XOrmObjectBase UpdateObjectByTemplate(XString element, XString useCase, XString selector,
                                                       Velkor::Orm::XOrmObjectBase object);
    Velkor::Orm::XOrmObjectBase UpdateObjectByTemplate(Velkor::XmlElement templateElement,
                                                       Velkor::Orm::XOrmObjectBase object);

    // A field name that no field of the parent entity bears yet.
    XString GenerateUniqueFieldName(XString selector);
    XString GetTemplateXml(XString element, XString useCase, XString selector, bool emptyWhenMissing);
    Velkor::XDatapack GetAvailableCustomTemplates(XString element);

private:
    Velkor::Orm::XOrmObjectBase Create(XString element, XString useCase, XString selector, XString name, int options,
                                       const std::mapEx<XString, XString>& attributes);

    std::unique_ptr<stModelObjectTemplateServiceImpl> m_impl;
};
namespace ModelObjectHelpers
{
// The object the element's create template (selector "none") makes under the parent.
Velkor::Orm::XOrmObjectBase CreateUnder(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::Orm::XOrmObjectBase parent, const std::map<XString, XString>& marks,
                                        const char* element, const XString& defaultName);

// The element's update template (selector "none") run on the object under the parent, raising
// "Invalid template function loader. Integrity error..." when it made another object.
void UpdateUnder(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::Orm::XOrmObjectBase parent,
                 const std::map<XString, XString>& marks, const char* element, Velkor::Orm::XOrmObjectBase object);
} // namespace ModelObjectHelpers
} // namespace Services
