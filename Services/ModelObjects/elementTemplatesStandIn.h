#pragma once

// The element templates of one project configuration (their XML with the marks filled in, and
// model objects created from them through the project loader), in the form the object-template
// service calls. It covers the element kinds whose loaders stand today; it gives way to the
// project loader's own element templates once those land.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

#include <map>

namespace Velkor
{
namespace Orm
{
class IOrmEntityManager;
}
} // namespace Velkor

namespace Services
{
class CElementTemplatesStandIn
{
public:
    typedef std::mapEx<XString, XString> TmapTemplateXmlAttributes;

    CElementTemplatesStandIn(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProjectCfg projectCfg);

    // Keeps a pointer to the caller's map; without one, texts are used as they stand.
    void SetTemplateMarksMap(const std::map<XString, XString>& marks) { m_marks = &marks; }

    // The template's content with its marks filled in; the fallback when there is none (a null
    // fallback raises "Unknown template type %ts/%ts/%ts").
    XString GetTemplateXml(XString element, XString useCase, XString selector, XString fallback);
    // Raises "Unknown mark name [%ts]", "Unknown convert mark type [%ts]" and "Template integrity
    // error, can't find end mark '}' from position: %d in template [%ts]".
    XString ReplaceMarks(const XString& text) const;

    Velkor::Orm::XOrmObjectBase CreateObjectFromTemplate(XString element, XString useCase, XString selector,
                                                         Velkor::Orm::XOrmObjectBase parent, XString name, int options,
                                                         const TmapTemplateXmlAttributes& attributes);
    Velkor::Orm::XOrmObjectBase CreateObjectFromTemplate(Velkor::XmlElement element, Velkor::Orm::XOrmObjectBase parent,
                                                         int options);

    // The first "name" anywhere in the template, else the translated "Unnamed".
    XString GenerateObjectNameByTemplate(XString element, XString useCase, XString selector);
    Velkor::XDatapack GetDefinedTemplates(XString element, XString useCase);

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::XProjectCfg m_projectCfg;
    const std::map<XString, XString>* m_marks;
};

// The nearest object at or above the start (the start included) whose static type is the
// wanted one, walking up through the model parents; empty when the chain ends first.
Velkor::Orm::XOrmObjectBase FindModelParentOfType(Velkor::Orm::XOrmObjectBase start, const char* wantedType);
} // namespace Services
