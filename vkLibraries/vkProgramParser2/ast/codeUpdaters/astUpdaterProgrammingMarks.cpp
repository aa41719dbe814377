/*
 * Rebuilds the PHP text around elements, such as comment delimiters, brackets, quotes and
 * declaration headers, from their structured fields. The walk hands each element to a dispatcher
 * that picks a compute method by the element type, and each of these first asks a common check
 * whether the present text may stay. That check keeps text that is already set unless the element
 * is modified or the whole tree is to be recomputed. Attribute groups are left out through a depth
 * counter, raised when the walk enters a group and lowered in the matching call after it.
 */
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"

#include "vkLibraries/vkProgramParser2/ast/utils/astTextHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsLayout.h"

namespace ProgramParser2
{
namespace
{
// The member-access modifier followed by a blank, or nothing.
XString ModifierPrefix(CAstElement& element)
{
    // The blank belongs to the prefix, so callers can join it directly: private gives "private "
    // and an unset modifier gives nothing, not a leading blank.
    const XString modifier = element.GetMemberAccessModifier();
    return IsSet(modifier) ? modifier + " " : XString("");
}

// Accepts plain runs of digits only: 42 passes, while -1, 1.5 and an empty or null text do not.
bool IsDecimalDigits(const XString& text)
{
    if (text.IsNullOrEmpty())
        return false;
    for (size_t i = 0; i < text.GetLength(); ++i)
        if (text.GetString()[i] < '0' || text.GetString()[i] > '9')
            return false;
    return true;
}
} // namespace

// With bModifiedElementsOnly set, unmodified elements that already have their marks are left as
// they are; otherwise marks are recomputed throughout, except in attribute groups.
bool CAstUpdaterComputeProgrammingMarks::ProceedAst(CAbstractSyntaxTree& tree, bool bModifiedElementsOnly)
{
    CAstUpdaterComputeProgrammingMarks updater(bModifiedElementsOnly);
    return updater.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement());
}

// Both walk callbacks use this test, and their counting matches because the opening text of a
// group is not rewritten between them.
bool CAstUpdaterComputeProgrammingMarks::IsAttributeGroup(CAstElement& element)
{
    auto* annotations = dynamic_cast<CAstAnnotations*>(&element);
    return annotations && annotations->GetGroupBeginContent() == "#[";
}

// The text passed in is the mark that shows whether the element was computed before. Where a
// result leaves that mark null, as for an annotation without children, the element is computed
// again on each run, so those methods must give the same result when repeated.
bool CAstUpdaterComputeProgrammingMarks::MustCompute(CAstElement& element, const XString& testText) const
{
    return !IsSet(testText) || element.GetModifiedFlag() || !m_bModifiedElementsOnly;
}

TenmUpdaterResult CAstUpdaterComputeProgrammingMarks::ProceedAstElement(CAstHierachyElement& parent,
                                                                        CAstElement& element,
                                                                        TAstElementsList::iterator)
{
    // An attribute group and everything in it stay as parsed: its texts are not recomputed, and
    // its annotations write the text they were read from.
    if (IsAttributeGroup(element))
    {
        // Raised before the check below, so the group itself is skipped along with its contents.
        ++m_attributeGroupDepth;
        element.SetModifiedFlag(false);
    }
    if (m_attributeGroupDepth > 0)
        return RESULT_CONTINUE;
    // Types not listed here fall through and keep their text.
    const XString kind = element.GetElementType();
    if (kind == "comment")
        ComputeCommentMarks(element);
    else if (kind == "annotations" || kind == "annotations-raw" || kind == "annotations-standalone")
        ComputeAnnotationsMarks(element);
    else if (kind == "annotation")
        ComputeAnnotationMarks(element);
    else if (kind == "annotation-key-value")
        ComputeAnnotationKeyValue(parent, element);
    else if (kind == "annotation-value")
        ComputeAnnotationValueEncapsulers(element);
    else if (kind == "annotation-array")
        ComputeAnnotationArrayMarks(element);
    else if (kind == "class")
        ComputeClassMarks(element);
    else if (kind == "function")
        ComputeFunctionMarks(element);
    else if (kind == "variable")
        ComputeVariableMarks(element);
    else if (kind == "namespace-current")
        ComputeNamespaceCurrentMarks(element);
    else if (kind == "namespace-alias")
        ComputeNamespaceAliasMarks(element);
    return RESULT_CONTINUE;
}

TenmUpdaterResult CAstUpdaterComputeProgrammingMarks::ProceedAstElementAfter(CAstHierachyElement&, CAstElement& element,
                                                                             TAstElementsList::iterator)
{
    // Must mirror the increment in ProceedAstElement; a missed decrement would leave the marks of
    // all later elements uncomputed.
    if (IsAttributeGroup(element))
        --m_attributeGroupDepth;
    return RESULT_CONTINUE;
}

void CAstUpdaterComputeProgrammingMarks::ComputeCommentMarks(CAstElement& element)
{
    auto& comment = element.GetAs<CAstComment>();
    if (!MustCompute(comment, comment.GetCommentStart()))
        return;
    const XString content = OrEmpty(comment.GetContent());
    // A line comment ends at the line break, so content holding a line feed or carriage return
    // needs the block form. The line form has no closing mark, hence the null end.
    const bool multiLine = content.Find("\n") != size_t(-1) || content.Find("\r") != size_t(-1);
    comment.SetCommentStart(XString(multiLine ? "/*" : "//"));
    comment.SetCommentEnd(multiLine ? XString("*/") : NullText());
}

void CAstUpdaterComputeProgrammingMarks::ComputeAnnotationsMarks(CAstElement& element)
{
    auto& annotations = element.GetAs<CAstAnnotations>();
    if (!MustCompute(annotations, annotations.GetGroupBeginContent()))
        return;
    // Attribute groups never get here, so a block without marks becomes a doc block.
    annotations.SetGroupBeginContent(XString("/**"));
    annotations.SetGroupEndContent(XString(" */"));
}

void CAstUpdaterComputeProgrammingMarks::ComputeAnnotationMarks(CAstElement& element)
{
    auto& annotation = element.GetAs<CAstAnnotation>();
    if (!MustCompute(annotation, annotation.GetGroupBeginContent()))
        return;
    // The name goes into the text before the element and the brackets wrap its children: Route
    // with children is written as @Route(...), without any as @Route alone. Null brackets also
    // remove a pair left from children that are gone.
    annotation.SetContentBefore(XString("@") + OrEmpty(annotation.GetName()));
    const bool hasChildren = !annotation.GetElementsList().empty();
    annotation.SetGroupBeginContent(hasChildren ? XString("(") : NullText());
    annotation.SetGroupEndContent(hasChildren ? XString(")") : NullText());
}

void CAstUpdaterComputeProgrammingMarks::ComputeAnnotationKeyValue(CAstHierachyElement& parent, CAstElement& element)
{
    auto& pair = element.GetAs<CAstAnnotationKeyValue>();
    if (!MustCompute(pair, pair.GetEncapsuler()))
        return;
    // A key containing a blank is quoted wherever it stands; other keys are quoted only inside an
    // array.
    if (OrEmpty(pair.GetName()).Find(" ") != size_t(-1))
        pair.SetEncapsuler(XString("\""));
    // The parent decides the form: in an array the key a is written "a": and the divider is always
    // replaced, elsewhere it is written a= and a divider already set is kept.
    if (parent.GetElementType() == "annotation-array")
    {
        pair.SetDivider(XString(":"));
        if (!IsSet(pair.GetEncapsuler()))
            pair.SetEncapsuler(XString("\""));
    }
    else if (!IsSet(pair.GetDivider()))
        pair.SetDivider(XString("="));
}

void CAstUpdaterComputeProgrammingMarks::ComputeAnnotationValueEncapsulers(CAstElement& element)
{
    auto& value = element.GetAs<CAstAnnotationValue>();
    if (!MustCompute(value, value.GetEncapsuler()))
        return;
    // Digits and the words true, false and null are written bare, even if they had quotes before.
    // Other text needs quotes: a single or double quote already chosen stays, anything else
    // becomes a double quote.
    const XString text = OrEmpty(value.GetValue());
    if (IsDecimalDigits(text) || text == "true" || text == "false" || text == "null")
        value.SetEncapsuler(NullText());
    else if (value.GetEncapsuler() != "'" && value.GetEncapsuler() != "\"")
        value.SetEncapsuler(XString("\""));
}

void CAstUpdaterComputeProgrammingMarks::ComputeAnnotationArrayMarks(CAstElement& element)
{
    auto& array = element.GetAs<CAstAnnotationArray>();
    if (!MustCompute(array, array.GetGroupBeginContent()))
        return;
    // Curly brackets go with the quoted keys and colons that ComputeAnnotationKeyValue gives to
    // pairs in an array.
    array.SetGroupBeginContent(XString("{"));
    array.SetGroupEndContent(XString("}"));
}

void CAstUpdaterComputeProgrammingMarks::ComputeClassMarks(CAstElement& element)
{
    auto& klass = element.GetAs<CAstClass>();
    if (!MustCompute(klass, klass.GetGroupBeginContent()))
        return;
    klass.SetGroupBeginContent(XString("{"));
    klass.SetGroupEndContent(XString("}"));
    // The header is built anew and replaces the old one: type class, name A, extends B and
    // implements C give "class A extends B implements C", and unset parts drop out with their
    // keyword.
    XString header = OrEmpty(klass.m_type.Get()) + " " + OrEmpty(klass.GetName());
    if (IsSet(klass.m_extends.Get()))
        header += XString(" extends ") + klass.m_extends.Get();
    if (IsSet(klass.m_implements.Get()))
        header += XString(" implements ") + klass.m_implements.Get();
    klass.SetContentBefore(header);
}

void CAstUpdaterComputeProgrammingMarks::ComputeFunctionMarks(CAstElement& element)
{
    auto& function = element.GetAs<CAstFunction>();
    if (!MustCompute(function, function.GetGroupBeginContent()))
        return;
    // A header that is already set stays as written. A missing one is built from the fields:
    // private, name f and parameters $a give "private function f($a)".
    if (!IsSet(function.GetContentBefore()))
        function.SetContentBefore(ModifierPrefix(function) + "function " + OrEmpty(function.GetName()) + "(" +
                                  OrEmpty(function.m_parameters.Get()) + ")");
    // A method declared without a body ends in a semicolon and has no braces.
    if (function.m_interface.Get())
    {
        function.SetGroupBeginContent(NullText());
        function.SetGroupEndContent(NullText());
        const XString header = function.GetContentBefore();
        // Since the opening mark is null here, this branch runs again on each pass; without the
        // test every run would add another semicolon.
        if (!header.EndsWith(';'))
            function.SetContentBefore(header + ";");
    }
    else
    {
        function.SetGroupBeginContent(XString("{"));
        function.SetGroupEndContent(XString("}"));
    }
}

void CAstUpdaterComputeProgrammingMarks::ComputeVariableMarks(CAstElement& element)
{
    auto& variable = element.GetAs<CAstVariable>();
    if (!MustCompute(variable, variable.GetContentBefore()))
        return;
    // Set before the text is joined, because the end is appended below without a null guard. An
    // end already present, such as the comma in a property list, is kept.
    if (!IsSet(variable.m_variableEnd.Get()))
        variable.m_variableEnd.Set(XString(";"));
    // The assign text is joined as it stands and must bring its own equals sign: private, a and "
    // = 1" give "private $a = 1;".
    variable.SetContentBefore(ModifierPrefix(variable) + "$" + OrEmpty(variable.GetName()) +
                              OrEmpty(variable.m_variableAssign.Get()) + variable.m_variableEnd.Get());
}

void CAstUpdaterComputeProgrammingMarks::ComputeNamespaceCurrentMarks(CAstElement& element)
{
    auto& current = element.GetAs<CAstNamespaceCurrent>();
    if (!MustCompute(current, current.GetContent()))
        return;
    current.SetContent(XString("namespace ") + OrEmpty(current.m_namespace.Get()) + ";");
}

void CAstUpdaterComputeProgrammingMarks::ComputeNamespaceAliasMarks(CAstElement& element)
{
    auto& alias = element.GetAs<CAstNamespaceAlias>();
    if (!MustCompute(alias, alias.GetContent()))
        return;
    XString text = OrEmpty(alias.m_namespace.Get());
    // The type goes in front of the name and the alias after it: type function, name A\f and alias
    // g give "use function A\f as g;".
    if (IsSet(alias.m_type.Get()))
        text = alias.m_type.Get() + " " + text;
    if (IsSet(alias.m_alias.Get()))
        text += XString(" as ") + alias.m_alias.Get();
    alias.SetContent(XString("use ") + text + ";");
}

} // namespace ProgramParser2
