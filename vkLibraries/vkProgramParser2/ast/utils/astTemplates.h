#pragma once

// Text templates attached to syntax-tree elements: the storage that named templates come from,
// and the conversion of an element's template uses of one type into one text.

#include "vkLibraries/vkProgramParser2/ast/astBase/astExtensionTemplates.h"

#include <map>

namespace ProgramParser2
{

class ITemplatesStorage
{
public:
    virtual ~ITemplatesStorage() {}
    virtual XString GetTemplateByName(const XString& name) const = 0;
};

class CAstTemplatesSimpleStorage : public ITemplatesStorage
{
public:
    void SetTemplate(const XString& name, const XString& text) { m_templates[name] = text; }
    // The null string for a name that holds no template.
    XString GetTemplateByName(const XString& name) const override;

private:
    std::map<XString, XString> m_templates;
};

class CAstConvertTemplateToString
{
public:
    typedef std::map<XString, XString> TmapParameters;

    // The texts of the uses of that type, in list order; a use without a type fails.
    static XString Convert(TAstTemplatesList& templates, XString type, const TmapParameters& parameters);
    // The content of one use as stored (null when it has none); the parameters are not applied.
    static XString Convert(CAstTemplateUse& use, const TmapParameters& parameters);
    static XString Convert(XString text, const TmapParameters& parameters);
};

} // namespace ProgramParser2
