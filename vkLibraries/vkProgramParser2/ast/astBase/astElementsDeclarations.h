#pragma once

// Declarations: classes (interfaces, traits, enums), modifiers, variables, functions, block
// commands, trait uses and namespace statements, with the facts the tools need.

#include "vkLibraries/vkProgramParser2/ast/astBase/astExtensionAnnotations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astExtensionTemplates.h"

namespace ProgramParser2
{

class CAstClass : public CAstHierachyElement, public CAstAnnotationAbleExtension
{
public:
    explicit CAstClass(const XString& name = NullText(), const XString& type = XString("class"))
        : CAstHierachyElement(name)
    {
        m_type.Set(type);
    }
    CAstClass(const CAstClass&) = default;
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstHierachyElement::InitObject(introspection);
        introspection.RegisterProperty(m_extends, "extends");
        introspection.RegisterProperty(m_implements, "implements");
        introspection.RegisterProperty(m_type, "type");
        CAstAnnotationAbleExtension::ExtendIntrospection(introspection);
    }
    using CAstHierachyElement::GetElementsList;
    XString GetElementType() const override { return XString("class"); }
    CAstElementBase* Duplicate() const override { return new CAstClass(*this); }
    int GetHashCalculateMethod() override { return 5; }

    TStringProperty m_extends{NullText()};
    TStringProperty m_implements{NullText()};
    TStringProperty m_type{XString("class")};
};

class CAstAccessModifier : public CAstElement
{
public:
    CAstAccessModifier() : CAstElement(NullText()) {}
    XString GetElementType() const override { return XString("modifiers"); }
    CAstElementBase* Duplicate() const override { return new CAstAccessModifier(*this); }
    TenmSeparatorType GetSeparatorAfter(bool) override { return SEPARATOR_SPACE; }
    TenmSeparatorType GetSeparatorBefore(bool) override { return SEPARATOR_EMPTY_LINE; }
};

class CAstVariable : public CAstHierachyElement, public CAstTemplateableExtension, public CAstAnnotationAbleExtension
{
public:
    explicit CAstVariable(const XString& name = NullText()) : CAstHierachyElement(name) {}
    CAstVariable(const CAstVariable&) = default;
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstHierachyElement::InitObject(introspection);
        introspection.RegisterProperty(m_variableEnd, "variable-end");
        introspection.RegisterProperty(m_variableAssign, "variable-assign");
        introspection.RegisterProperty(m_type, "type");
        introspection.RegisterProperty(m_listDeclaration, "list-declaration");
        CAstTemplateableExtension::ExtendIntrospection(introspection);
        CAstAnnotationAbleExtension::ExtendIntrospection(introspection);
    }
    using CAstHierachyElement::GetElementsList;
    XString GetElementType() const override { return XString("variable"); }
    CAstElementBase* Duplicate() const override { return new CAstVariable(*this); }

    TStringProperty m_variableEnd{NullText()};
    TStringProperty m_variableAssign{NullText()};
    TStringProperty m_type{NullText()};
    // For an item of a property list after the first ("private ?int $a, $b;"), the list's modifiers
    // and type as the first item's text gives them, which the item is declared with; none is in
    // its own text.
    TStringProperty m_listDeclaration{NullText()};
};

class CAstFunction : public CAstHierachyElement, public CAstTemplateableExtension, public CAstAnnotationAbleExtension
{
public:
    explicit CAstFunction(const XString& name = NullText(), bool isInterface = false) : CAstHierachyElement(name)
    {
        m_interface.Set(isInterface);
    }
    CAstFunction(const CAstFunction&) = default;
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstHierachyElement::InitObject(introspection);
        introspection.RegisterProperty(m_parameters, "parameters");
        introspection.RegisterProperty(m_interface, "interface");
        CAstTemplateableExtension::ExtendIntrospection(introspection);
        CAstAnnotationAbleExtension::ExtendIntrospection(introspection);
    }
    using CAstHierachyElement::GetElementsList;
    XString GetElementType() const override { return XString("function"); }
    CAstElementBase* Duplicate() const override { return new CAstFunction(*this); }
    int GetMergePolicy() override { return 4; }

    TStringProperty m_parameters{NullText()};
    TBoolProperty m_interface{false};
};

class CAstBlockCommand : public CAstHierachyElement
{
public:
    CAstBlockCommand() : CAstHierachyElement(NullText()) {}
    XString GetElementType() const override { return XString("block-command"); }
    CAstElementBase* Duplicate() const override { return new CAstBlockCommand(*this); }
};

class CAstTraits : public CAstElement
{
public:
    explicit CAstTraits(const XString& names = NullText()) : CAstElement(NullText()) { m_traitNames.Set(names); }
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElement::InitObject(introspection);
        introspection.RegisterProperty(m_traitNames, "name");
    }
    XString GetElementType() const override { return XString("traits"); }
    CAstElementBase* Duplicate() const override { return new CAstTraits(*this); }

    TStringProperty m_traitNames{NullText()};
};

class CAstNamespaceAlias : public CAstElement
{
public:
    explicit CAstNamespaceAlias(const XString& ns = NullText(), const XString& alias = NullText(),
                                const XString& type = NullText())
        : CAstElement(NullText())
    {
        m_namespace.Set(ns);
        m_alias.Set(alias);
        m_type.Set(type);
    }
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElement::InitObject(introspection);
        introspection.RegisterProperty(m_namespace, "namespace");
        introspection.RegisterProperty(m_alias, "alias");
        introspection.RegisterProperty(m_type, "type");
    }
    XString GetElementType() const override { return XString("namespace-alias"); }
    CAstElementBase* Duplicate() const override { return new CAstNamespaceAlias(*this); }
    int GetHashCalculateMethod() override { return 4; }
    XString GetCustomElementHash(bool) const override { return m_namespace.Get() + "#" + m_alias.Get(); }
    TenmSeparatorType GetSeparatorBeforeOtherType(bool) override { return SEPARATOR_EMPTY_LINE; }
    int GetMergePolicy() override { return 3; }

    TStringProperty m_namespace{NullText()};
    TStringProperty m_alias{NullText()};
    TStringProperty m_type{NullText()};
};

class CAstNamespaceCurrent : public CAstElement
{
public:
    explicit CAstNamespaceCurrent(const XString& ns = NullText()) : CAstElement(NullText()) { m_namespace.Set(ns); }
    void InitObject(Velkor::Containers::CObjectIntrospection& introspection) override
    {
        CAstElement::InitObject(introspection);
        introspection.RegisterProperty(m_namespace, "namespace");
    }
    XString GetElementType() const override { return XString("namespace-current"); }
    CAstElementBase* Duplicate() const override { return new CAstNamespaceCurrent(*this); }
    int GetHashCalculateMethod() override { return 4; }
    XString GetCustomElementHash(bool) const override { return XString("namespace ") + m_namespace.Get(); }
    TenmSeparatorType GetSeparatorBeforeOtherType(bool) override { return SEPARATOR_EMPTY_LINE; }

    TStringProperty m_namespace{NullText()};
};

} // namespace ProgramParser2
