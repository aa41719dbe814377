#pragma once

// CElementTemplates: the element templates of one project configuration (pieces of project
// document XML chosen by element, use case and selector), their marks replaced by values, and
// model objects created from them through the project loader's tag dispatch.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

#include <map>

namespace XmlSerialization
{
class CElementTemplates
{
public:
    typedef std::map<XString, XString> TmapTemplateMarks;
    typedef std::map<XString, XString> TmapTemplateXmlAttributes;

    // Flags of CreateObjectFromTemplate.
    enum
    {
        FlagEmptyElementWithoutTemplate = 1,
        FlagNothingWithoutTemplate = 2,
        FlagFlush = 4,
        FlagInsertMode = 8,
        FlagReplaceName = 16,
        FlagNothingWithoutName = 32,
    };

    CElementTemplates(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProjectCfg projectCfg);
    ~CElementTemplates();

    // Keeps a pointer to the caller's map, which must outlive the reads.
    void SetTemplateMarksMap(const TmapTemplateMarks& marks) { m_marks = &marks; }

    XString GetTemplateXml(XString element, XString useCase, XString selector, XString defaultXml);
    bool HasTemplateXml(XString element, XString useCase, XString selector);
    XString GetTemplateXmlValueBasedOnXPath(XString element, XString useCase, XString selector, XString xpath);
    XString GenerateObjectNameByTemplate(XString element, XString useCase, XString selector);
    Velkor::XDatapack GetDefinedTemplates(XString element, XString useCase);
    // Each mark "{name}" or "{name#conversion}" replaced by its value, escaped for XML.
    XString ReplaceMarksByParams(XString text) const;

    Velkor::Orm::XOrmObjectBase CreateObjectFromTemplate(XString element, XString useCase, XString selector,
                                                         Velkor::Orm::XOrmObjectBase parent, XString name, int flags,
                                                         const TmapTemplateXmlAttributes& attributes);
    Velkor::Orm::XOrmObjectBase CreateObjectFromTemplate(Velkor::XmlElement element, Velkor::Orm::XOrmObjectBase parent,
                                                         int flags);

private:
    XString GetTemplateContent(const XString& element, const XString& useCase, const XString& selector);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::XProjectCfg m_projectCfg;
    const TmapTemplateMarks* m_marks;
};
} // namespace XmlSerialization
