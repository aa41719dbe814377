#pragma once

// The repository of the table Template: the element templates of a project configuration by
// element, use case and selector.

#include "EditorOrm/OrmModel/projectConfiguration/CTemplateBaseRepository.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"

namespace OrmModel
{
class CTemplateRepository : public BaseObjects::CTemplateBaseRepository
{
public:
    // The template with that key, else a new persisted one without content.
    XTemplate GetOrCreate(XProjectCfg configuration, XString element, XString useCase, XString selector);
    // The content, or the null string when there is no such template.
    XString GetTemplateContent(XProjectCfg configuration, XString element, XString useCase, XString selector);
    // One row per template of the element and use case, with "name" (the selector), "caption" and
    // "group", ordered by group and then caption; one query.
    Velkor::XDatapack GetTemplateSelectors(XProjectCfg configuration, XString element, XString useCase);
};
} // namespace OrmModel
