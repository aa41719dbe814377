#pragma once

// Template uses with their parameters, and the extension that gives variables and functions a
// list of them.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{

class CAstTemplateParam : public CAstElementBase
{
public:
    CAstTemplateParam() = default;
    CAstTemplateParam(const CAstTemplateParam&) = default;
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElementBase::InitObject(introspection);
        introspection.RegisterProperty(m_name, "name");
        introspection.RegisterProperty(m_value, "value");
    }
    XString GetElementType() const override { return XString("param"); }
    CAstElementBase* Duplicate() const override { return new CAstTemplateParam(*this); }

    TStringProperty m_name{NullText()};
    TStringProperty m_value{NullText()};
};

typedef Velkor::Containers::CChildList<CAstTemplateParam, Velkor::Containers::DuplicateAllocator>
    TAstTemplateParamsList;

class CAstTemplateUse : public CAstElementBase
{
public:
    explicit CAstTemplateUse(const XString& type = XString("")) { m_type.Set(type); }
    CAstTemplateUse(const CAstTemplateUse&) = default;
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElementBase::InitObject(introspection);
        introspection.RegisterProperty(m_name, "name");
        introspection.RegisterProperty(m_content, "content");
        introspection.RegisterProperty(m_type, "type");
        introspection.RegisterChild(m_params, "Params");
    }
    XString GetElementType() const override { return XString("use-template"); }
    CAstElementBase* Duplicate() const override { return new CAstTemplateUse(*this); }

    TStringProperty m_name{NullText()};
    TStringProperty m_content{NullText()};
    TStringProperty m_type{NullText()};
    TAstTemplateParamsList m_params{nullptr};
};

typedef Velkor::Containers::CChildList<CAstTemplateUse, Velkor::Containers::DuplicateAllocator> TAstTemplatesList;

class CAstTemplateableExtension : public Velkor::Containers::CObjectExtension
{
public:
    CAstTemplateableExtension() = default;
    CAstTemplateableExtension(const CAstTemplateableExtension&) = default;
    void ExtendIntrospection(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        introspection.RegisterChild(m_templates, "Templates");
    }
    TAstTemplatesList& GetTemplatesList() { return m_templates; }

protected:
    TAstTemplatesList m_templates{nullptr};
};

} // namespace ProgramParser2
