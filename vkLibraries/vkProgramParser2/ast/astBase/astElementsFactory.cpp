#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsLayout.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserFragment.h"

#include <cstring>
#include <functional>
#include <unordered_map>

namespace ProgramParser2
{
namespace
{
typedef std::function<CAstElement*()> TCreator;

const std::vector<std::pair<const char*, TCreator>>& KindTable()
{
    static const std::vector<std::pair<const char*, TCreator>> table = {
        {"ast", [] { return new CAstRoot(); }},
        {"system-mark", [] { return new CAstSystemMark(); }},
        {"unknown", [] { return new CAstUnknownCommand(); }},
        {"anchor", [] { return new CAstAnchor(); }},
        {"empty-statement", [] { return new CAstEmptyStatement(); }},
        {"code-block", [] { return new CAstCustomCodeBlock(); }},
        {"comment", [] { return new CAstComment(); }},
        {"white-space", [] { return new CAstWhitespace(); }},
        {"new-line", [] { return new CAstNewLine(); }},
        {"indent", [] { return new CAstIndent(); }},
        {"command", [] { return new CAstCommand(); }},
        {"class", [] { return new CAstClass(NullText(), XString("class")); }},
        {"modifiers", [] { return new CAstAccessModifier(); }},
        {"variable", [] { return new CAstVariable(); }},
        {"function", [] { return new CAstFunction(); }},
        {"block-command", [] { return new CAstBlockCommand(); }},
        {"annotations-standalone", [] { return new CAstAnnotations(2); }},
        {"annotations-raw", [] { return new CAstAnnotations(0); }},
        {"annotations", [] { return new CAstAnnotations(1); }},
        {"annotations-orignal-location", [] { return new CAstAnnotationsOriginalLocation(); }},
        {"annotation", [] { return new CAstAnnotation(); }},
        {"annotation-value", [] { return new CAstAnnotationValue(); }},
        {"annotation-key-value", [] { return new CAstAnnotationKeyValue(NullText(), XString("=")); }},
        {"annotation-array", [] { return new CAstAnnotationArray(); }},
        {"annotation-text", [] { return new CAstAnnotationText(); }},
        {"namespace-alias", [] { return new CAstNamespaceAlias(); }},
        {"namespace-current", [] { return new CAstNamespaceCurrent(); }},
        {"traits", [] { return new CAstTraits(); }},
    };
    return table;
}

template <class T>
T& ParentAs(CAstHierachyElement& parent)
{
    return parent.GetAs<T>();
}

CAstElement& Append(CAstHierachyElement& parent, CAstElement* element)
{
    auto& list = parent.GetElementsList();
    return **list.Insert(list.end(), element);
}

[[noreturn]] void UnknownFragment(const stParserFragmentInfo& fragment)
{
    VK_THROW_EXCEPTION_MSG("Unknown parser type [%s]", fragment.m_type.GetString());
}
} // namespace

CAstElement& CAstElementsFactory::CreateAstElement(XString kind, CAstHierachyElement& parent) const
{
    for (const auto& entry : KindTable())
    {
        if (kind == entry.first)
        {
            CAstElement& element = Append(parent, entry.second());
            parent.onChildElementAddedToChildList(element);
            return element;
        }
    }
    VK_THROW_EXCEPTION_MSG("Unknown type [%ts]", kind);
}

CAstElement& CAstElementsFactory::CreateAstElement(const stParserFragmentInfo& fragment, CAstHierachyElement& parent,
                                                   CAstNamespaceManager& namespaces) const
{
    const XString& type = fragment.m_type;
    const int kind = fragment.m_kind;
    const XString& inner = fragment.m_innerContent;

    auto leaf = [&](CAstElement* element) -> CAstElement& {
        element->SetContent(inner);
        return Append(parent, element);
    };

    if (type == "system_mark")
        return leaf(new CAstSystemMark());
    if (type == "unknown")
        return leaf(new CAstUnknownCommand());
    if (type == "empty_statement")
        return leaf(new CAstEmptyStatement());
    if (type == "comment")
    {
        auto* comment = new CAstComment();
        comment->SetCommentStart(fragment.m_openingContent);
        comment->SetContent(inner);
        comment->SetCommentEnd(fragment.m_closingContent);
        return Append(parent, comment);
    }
    if (type == "whitespace")
        return leaf(new CAstWhitespace());
    if (type == "new_line")
        return leaf(new CAstNewLine());
    if (type == "indent")
        return leaf(new CAstIndent());
    if (type == "command")
        return leaf(new CAstCommand());
    if (type == "class" || type == "trait")
    {
        if (kind == FRAGMENT_GROUP_BEGIN)
        {
            const XString name = fragment.GetParam(1, true);
            const XString classType = fragment.GetParam(3, true);
            const XString extends = fragment.GetParam(12, false);
            const XString implements = fragment.GetParam(13, false);
            const XString fullName = namespaces.ConvertToFullName(name, false);
            auto* element = new CAstClass(name, classType);
            element->m_extends.Set(extends);
            element->m_implements.Set(implements);
            element->SetContentBefore(inner);
            element->SetGroupBeginContent(fragment.m_openingContent);
            element->SetFullName(fullName);
            return Append(parent, element);
        }
        if (kind == FRAGMENT_GROUP_END)
        {
            auto& element = ParentAs<CAstClass>(parent);
            element.SetContentAfter(inner);
            element.SetGroupEndContent(fragment.m_closingContent);
            return element;
        }
        UnknownFragment(fragment);
    }
    if (type == "member_modifier")
        return leaf(new CAstAccessModifier());
    if (type == "variable")
    {
        const XString name = fragment.GetParam(1, true);
        const XString end = fragment.GetParam(11, true);
        const XString assign = fragment.GetParam(6, false);
        auto* element = new CAstVariable(name);
        element->m_variableEnd.Set(end);
        element->m_variableAssign.Set(assign);
        element->SetContentBefore(inner);
        return Append(parent, element);
    }
    if (type == "function_interface")
    {
        const XString name = fragment.GetParam(1, true);
        const XString parameters = fragment.GetParam(8, true);
        auto* element = new CAstFunction(name, true);
        element->SetContentBefore(inner);
        element->m_parameters.Set(parameters);
        return Append(parent, element);
    }
    if (type == "function")
    {
        if (kind == FRAGMENT_GROUP_BEGIN)
        {
            const XString name = fragment.GetParam(1, true);
            const XString parameters = fragment.GetParam(8, true);
            auto* element = new CAstFunction(name, false);
            element->SetContentBefore(inner);
            element->m_parameters.Set(parameters);
            element->SetGroupBeginContent(fragment.m_openingContent);
            return Append(parent, element);
        }
        if (kind == FRAGMENT_GROUP_END)
        {
            auto& element = ParentAs<CAstFunction>(parent);
            element.SetContentAfter(inner);
            element.SetGroupEndContent(fragment.m_closingContent);
            return element;
        }
        UnknownFragment(fragment);
    }
    if (type == "anchor")
        return leaf(new CAstAnchor());
    if (type == "block_command_no_content" || (type == "block_command" && kind == FRAGMENT_GROUP_BEGIN))
    {
        auto* element = new CAstBlockCommand();
        element->SetContentBefore(inner);
        element->SetGroupBeginContent(fragment.m_openingContent);
        return Append(parent, element);
    }
    if (type == "block_command")
    {
        if (kind != FRAGMENT_GROUP_END)
            UnknownFragment(fragment);
        auto& element = ParentAs<CAstBlockCommand>(parent);
        element.SetContentAfter(inner);
        element.SetGroupEndContent(fragment.m_closingContent);
        return element;
    }
    if (type == "annotations_mark")
        return Append(parent, new CAstAnnotationsOriginalLocation());
    if (type == "annotation_group")
    {
        if (kind == FRAGMENT_GROUP_BEGIN)
        {
            auto* element = new CAstAnnotations(0);
            element->SetGroupBeginContent(inner);
            element->SetInDeclaration(fragment.GetParam(kParamInDeclaration, false) == "true");
            return Append(parent, element);
        }
        if (kind == FRAGMENT_GROUP_END)
        {
            auto& element = ParentAs<CAstAnnotations>(parent);
            element.SetGroupEndContent(inner);
            return element;
        }
        UnknownFragment(fragment);
    }
    if (type == "annotation")
    {
        if (kind == FRAGMENT_GROUP_BEGIN)
        {
            const XString fullName = namespaces.ConvertToFullName(inner, true);
            auto* element = new CAstAnnotation(inner);
            element->SetFullName(fullName);
            return Append(parent, element);
        }
        if (kind == FRAGMENT_GROUP_END)
        {
            const XString original = fragment.GetParam(15, true);
            const XString hasParams = fragment.GetParam(7, false);
            auto& element = ParentAs<CAstAnnotation>(parent);
            element.SetOriginalContent(original);
            if (!hasParams.IsNull() && hasParams.AsBool(false))
            {
                element.SetGroupBeginContent("(");
                element.SetGroupEndContent(")");
            }
            return element;
        }
        UnknownFragment(fragment);
    }
    // A parenthesised group of values, "(20)", is kept as a list between its parentheses.
    if (type == "param_array" || type == "param_group")
    {
        if (kind == FRAGMENT_GROUP_BEGIN)
        {
            auto* element = new CAstAnnotationArray();
            element->SetGroupBeginContent(inner);
            return Append(parent, element);
        }
        if (kind == FRAGMENT_GROUP_END)
        {
            auto& element = ParentAs<CAstAnnotationArray>(parent);
            element.SetGroupEndContent(inner);
            return element;
        }
        UnknownFragment(fragment);
    }
    if (type == "single_value")
    {
        const XString value = fragment.GetParam(6, true);
        const XString encapsuler = fragment.GetParam(5, true);
        auto* element = new CAstAnnotationValue(value);
        element->SetEncapsuler(encapsuler);
        return Append(parent, element);
    }
    if (type == "annotation_text")
        return leaf(new CAstAnnotationText());
    if (type == "key_value")
    {
        if (kind == FRAGMENT_GROUP_BEGIN)
        {
            const XString divider = fragment.GetParam(4, true);
            return Append(parent, new CAstAnnotationKeyValue(XString(""), divider));
        }
        if (kind == FRAGMENT_GROUP_END)
            return ParentAs<CAstAnnotationKeyValue>(parent);
        UnknownFragment(fragment);
    }
    if (type == "key")
    {
        const XString key = fragment.GetParam(6, true);
        const XString encapsuler = fragment.GetParam(5, true);
        auto& element = ParentAs<CAstAnnotationKeyValue>(parent);
        element.SetName(key);
        element.SetEncapsuler(encapsuler);
        return element;
    }
    if (type == "namespace_alias")
    {
        const XString ns = fragment.GetParam(1, true);
        const XString alias = fragment.GetParam(2, true);
        const XString importType = fragment.GetParam(3, true);
        return leaf(new CAstNamespaceAlias(ns, alias, importType));
    }
    if (type == "namespace_current")
        return leaf(new CAstNamespaceCurrent(fragment.GetParam(1, true)));
    if (type == "traits")
        return leaf(new CAstTraits(fragment.GetParam(1, true)));
    UnknownFragment(fragment);
}

CAstPhpElementsFactory& CAstPhpElementsFactory::GetFactory()
{
    static CAstPhpElementsFactory factory;
    return factory;
}

CAstJavaElementsFactory& CAstJavaElementsFactory::GetFactory()
{
    static CAstJavaElementsFactory factory;
    return factory;
}

} // namespace ProgramParser2
