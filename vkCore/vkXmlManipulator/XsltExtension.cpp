/*
 * Extends libxslt with a namespace of XPath string functions and one with an element that calls a
 * template by a computed name. Registration ties each namespace URI to an init function, which
 * binds the names when libxslt sets the module up for a transformation. A string function pops its
 * arguments from the XPath stack and pushes one result. Because callbacks are called from C code,
 * the carrier can hold an exception in a per-thread slot until RethrowIfAny throws it again. The
 * instruction helpers read attributes, child elements and templates of extension elements.
 */
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkCore/vkXmlManipulator/XsltStringRules.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/templates.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace Velkor
{
// ---- exception carrier --------------------------------------------------------------------

namespace Xml
{
namespace
{
// Each thread has its own slot, so transformations on different threads do not mix their
// exceptions; nested ones on the same thread share it.
thread_local std::exception_ptr t_keptException;
}

void CCallbackExceptionCarrier::Keep(std::exception_ptr exception)
{
    // The first exception wins. If A is kept and stopping the run then leads to B, RethrowIfAny
    // throws A, the cause.
    if (!t_keptException)
        t_keptException = exception;
}

bool CCallbackExceptionCarrier::HasException()
{
    return bool(t_keptException);
}

// An exception left from an earlier run would block Keep for a new one and surface at the next
// RethrowIfAny, so the slot has to be empty when a run starts.
void CCallbackExceptionCarrier::Reset()
{
    t_keptException = nullptr;
}

void CCallbackExceptionCarrier::RethrowIfAny()
{
    if (!t_keptException)
        return;
    // The slot is cleared before throwing, because nothing after the throw runs; otherwise the
    // next call would raise the same exception again.
    std::exception_ptr exception = t_keptException;
    t_keptException = nullptr;
    std::rethrow_exception(exception);
}

XString CCallbackExceptionCarrier::Describe(std::exception_ptr exception)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be
    // null, as std::rethrow_exception does not allow that. An exception of a type not caught by
    // name ends up with the fixed text below.
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const CException& caught)
    {
        return caught.GetMessage();
    }
    catch (const std::exception& caught)
    {
        return XString(caught.what());
    }
    catch (...)
    {
    }
    return XString("unknown exception in an XSLT callback");
}

void CCallbackExceptionCarrier::StopTransformation(xsltTransformContext* context, const char* text)
{
    if (!context)
        return;
    // The text goes through "%s", so percent signs in it are not read as format directives. The
    // state is set after the report because xsltTransformError itself may change it to the error
    // state, while the stopped state is what makes libxslt give up the remaining instructions.
    xsltTransformError(context, nullptr, nullptr, "%s\n", text ? text : "");
    context->state = XSLT_STATE_STOPPED;
}

void CCallbackExceptionCarrier::StopXPathEvaluation(xmlXPathParserContext* context, const char* text)
{
    if (!context)
        return;
    // Two levels have to end: the stylesheet through the transformation's state and the running
    // expression through the XPath error. The arity code serves here as a nonzero error whatever
    // the cause was. Without a transformation context the first step does nothing and the
    // expression still fails.
    StopTransformation(xsltXPathGetTransformContext(context), text);
    context->error = XPATH_INVALID_ARITY;
}

void RegisterXsltExtensions()
{
    // The initialiser of a local static runs once, even with several threads calling, and later
    // calls cost only a test. If it throws, the next call tries again. The XSLT set-up object is
    // created before the modules are registered.
    static const bool registered = [] {
        CXsltManipulatorInniter::Instance();
        CXsltExtensionStrings::Register();
        CXsltExtensionSystem::Register();
        return true;
    }();
    (void)registered;
}
} // namespace Xml

// ---- stack and error helpers --------------------------------------------------------------

int CXsltExtension::Register(const char* uri, TInitFunction init)
{
    // The result is that of libxslt: 0 on success and -1 on failure. No shutdown function is
    // given, which fits init functions that return no module data.
    return xsltRegisterExtModule(BAD_CAST uri, reinterpret_cast<xsltExtInitFunction>(init), nullptr);
}

XString CXsltExtension::GetStringFromStack(xmlXPathParserContext* ctxt)
{
    // valuePop hands the object over to this method, so it is freed here after its text is copied.
    // Any XPath type is accepted: the number 3 becomes "3", and a node set becomes the string
    // value of its first node.
    xmlXPathObjectPtr value = valuePop(ctxt);
    if (!value)
        return XString("");
    xmlChar* text = xmlXPathCastToString(value);
    XString result(reinterpret_cast<const char*>(text ? text : BAD_CAST ""));
    xmlFree(text);
    xmlXPathFreeObject(value);
    return result;
}

void CXsltExtension::SetStringToStack(xmlXPathParserContext* ctxt, const char* text)
{
    // The stack takes ownership of the new object, and xmlXPathNewString copies the text, so the
    // caller may pass a pointer into a temporary.
    valuePush(ctxt, xmlXPathNewString(BAD_CAST(text ? text : "")));
}

bool CXsltExtension::GetBoolFromStack(xmlXPathParserContext* ctxt)
{
    xmlXPathObjectPtr value = valuePop(ctxt);
    if (!value)
        return false;
    // The XPath rules apply: a string is true when it is not empty, so the string 'false' counts
    // as true, while false() and the number 0 are false.
    bool result = xmlXPathCastToBoolean(value) != 0;
    xmlXPathFreeObject(value);
    return result;
}

void CXsltExtension::SetBoolToStack(xmlXPathParserContext* ctxt, bool value)
{
    valuePush(ctxt, xmlXPathNewBoolean(value ? 1 : 0));
}

void CXsltExtension::NotifyXPathErrorText(xmlXPathParserContext* ctxt, const XString& message)
{
    // Unlike StopXPathEvaluation, this does not put the transformation in the stopped state. It
    // also returns normally, so a function that calls it has to leave by itself.
    xsltTransformError(ctxt ? xsltXPathGetTransformContext(ctxt) : nullptr, nullptr, nullptr, "%s",
                       message.GetString());
    if (ctxt)
        ctxt->error = XPATH_INVALID_ARITY;
}

// ---- instruction helpers ------------------------------------------------------------------

xmlNode* CXsltExtensionHelper::GetChildNodeByName(xmlNode* parent, const char* name)
{
    if (!parent || !name)
        return nullptr;
    // The name is compared without its namespace, so a prefix on the child makes no difference.
    // With several matches the first in document order is taken.
    for (xmlNode* child = parent->children; child; child = child->next)
        if (child->name && std::strcmp(reinterpret_cast<const char*>(child->name), name) == 0)
            return child;
    return nullptr;
}

XString CXsltExtensionHelper::EvaluateInstructionNodeValue(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst)
{
    // An instruction without children gives the null string, not an error.
    if (!inst || !inst->children)
        return String::NullString();
    // A single text child is returned directly, without running the template engine. Other content
    // is executed as a template and its text collected: an xsl:value-of with select="1+1" gives
    // "2".
    if (!inst->children->next && inst->children->type == XML_TEXT_NODE)
        return XString(reinterpret_cast<const char*>(inst->children->content));
    xmlChar* value = xsltEvalTemplateString(ctxt, node, inst);
    if (!value)
        return String::NullString();
    XString text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

XString CXsltExtensionHelper::EvaluateInstructionAttributeValue(xsltTransformContext* ctxt, xmlNode* node,
                                                                xmlNode* inst, const char* name)
{
    // A missing attribute and an empty one both give the empty text; a caller that must tell them
    // apart tests for presence first, as TryToLoadValueFromElement does.
    xmlChar* value = inst ? xmlGetProp(inst, BAD_CAST name) : nullptr;
    if (!value)
        return XString("");
    XString text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return EvaluateXsltStringWithXpathsCommands(ctxt, node, inst, text);
}

XString CXsltExtensionHelper::EvaluateXsltStringWithXpathsCommands(xsltTransformContext* ctxt, xmlNode* node,
                                                                   xmlNode* inst, XString text)
{
    std::string input(text.GetString(), text.GetLength());
    XString result("");
    size_t position = 0;
    while (true)
    {
        // For "a{1+1}b" the braces are at 1 and 5: "a" is copied, "1+1" is evaluated to "2", and
        // the search goes on at 6, where no brace is left and the tail "b" is added, giving "a2b".
        // The expression ends at the first closing brace, so it cannot contain one. An opening
        // brace without a partner throws.
        size_t open = input.find('{', position);
        if (open == std::string::npos)
        {
            result += XString(input.substr(position).c_str());
            break;
        }
        size_t close = input.find('}', open + 1);
        if (close == std::string::npos)
            VK_THROW_EXCEPTION_MSG("Bracket {} inconsistency in xpath [%s]", text);
        result += XString(input.substr(position, open - position).c_str());
        // The node argument is null because EvaluateXpathToString does not use it: expressions are
        // evaluated at the transformation's current node.
        result += EvaluateXpathToString(ctxt, nullptr, inst, XString(input.substr(open + 1, close - open - 1).c_str()));
        position = close + 1;
    }
    return result;
}

XString CXsltExtensionHelper::EvaluateXpathToString(xsltTransformContext* ctxt, xmlNode*, xmlNode* inst,
                                                    XString expression)
{
    xmlXPathCompExprPtr compiled = xsltXPathCompile(ctxt->style, BAD_CAST expression.GetString());
    if (!compiled)
        return String::NullString();
    // Prefixes in the expression are resolved with the namespaces in scope at the instruction. The
    // list must outlive the evaluation, which reads it, and is freed right after.
    TNamespaceList namespaces = CreateNamespaceListFromInstructionNode(ctxt, inst);
    xmlChar* value = xsltEvalXPathStringNs(ctxt, compiled, namespaces.second, namespaces.first);
    FreeNamespaceListFromInstructionNode(namespaces);
    xmlXPathFreeCompExpr(compiled);
    if (!value)
        return String::NullString();
    XString text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

CXsltExtensionHelper::TNamespaceList CXsltExtensionHelper::CreateNamespaceListFromInstructionNode(xsltTransformContext*,
                                                                                                  xmlNode* inst)
{
    if (!inst)
        return TNamespaceList(nullptr, 0);
    xmlNsPtr* list = xmlGetNsList(inst->doc, inst);
    if (!list)
        return TNamespaceList(nullptr, 0);
    int count = 0;
    // xmlGetNsList ends its array with a null pointer, while XPath wants a count: a list of two
    // namespaces and the null gives 2.
    while (list[count])
        ++count;
    return TNamespaceList(list, count);
}

void CXsltExtensionHelper::FreeNamespaceListFromInstructionNode(TNamespaceList list)
{
    // Only the array is released; the namespaces it points to belong to the document tree.
    if (list.first)
        xmlFree(list.first);
}

xmlXPathObject* CXsltExtensionHelper::EvaluateXpath(xsltTransformContext* ctxt, xmlNode*, xmlNode* inst,
                                                    XString expression)
{
    xmlXPathContextPtr xpath = ctxt->xpathCtxt;
    // The transformation may be in the middle of another expression or loop. Its instruction,
    // node, namespaces, context size and position are saved so that the outer evaluation goes on
    // with its own values after this one has changed them.
    xmlNodePtr savedInst = ctxt->inst;
    xmlNodePtr savedNode = ctxt->node;
    xmlNsPtr* savedNamespaces = xpath->namespaces;
    int savedNsNr = xpath->nsNr;
    int savedSize = xpath->contextSize;
    int savedPosition = xpath->proximityPosition;

    TNamespaceList namespaces = CreateNamespaceListFromInstructionNode(ctxt, inst);
    xpath->node = ctxt->node;
    xpath->namespaces = namespaces.first;
    xpath->nsNr = namespaces.second;
    xmlXPathObjectPtr result = nullptr;
    xmlXPathCompExprPtr compiled = xsltXPathCompile(ctxt->style, BAD_CAST expression.GetString());
    // An expression that does not compile leaves the result null, and the saved values are still
    // put back. A result that is not null belongs to the caller, who releases it with
    // DeallocateEvaluatedXpath.
    if (compiled)
    {
        result = xmlXPathCompiledEval(compiled, xpath);
        xmlXPathFreeCompExpr(compiled);
    }
    FreeNamespaceListFromInstructionNode(namespaces);

    ctxt->inst = savedInst;
    ctxt->node = savedNode;
    // This replaces the pointer to the temporary namespace array, which has just been freed;
    // without it the context would keep a dangling pointer.
    xpath->namespaces = savedNamespaces;
    xpath->nsNr = savedNsNr;
    xpath->contextSize = savedSize;
    xpath->proximityPosition = savedPosition;
    return result;
}

void CXsltExtensionHelper::DeallocateEvaluatedXpath(xmlXPathObject* object)
{
    if (object)
        xmlXPathFreeObject(object);
}

XString CXsltExtensionHelper::TryToLoadValueFromElement(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                                        XString name, bool fromAttribute, bool fromChildElement,
                                                        bool fromContent)
{
    // The test is for presence, not for a value: an attribute given as empty text still wins, and
    // neither the child element nor the content is consulted.
    if (fromAttribute && inst && xmlHasProp(inst, BAD_CAST name.GetString()))
        return EvaluateInstructionAttributeValue(ctxt, node, inst, name.GetString());
    if (fromChildElement)
    {
        if (xmlNode* child = GetChildNodeByName(inst, name.GetString()))
        {
            // For the option "mode", a child with select="@kind" gives the text of the current
            // node's kind attribute. A child without select gives its own content instead.
            if (child->type == XML_ELEMENT_NODE && xmlHasProp(child, BAD_CAST "select"))
            {
                xmlChar* select = xmlGetProp(child, BAD_CAST "select");
                XString expression(reinterpret_cast<const char*>(select));
                xmlFree(select);
                return EvaluateXpathToString(ctxt, nullptr, inst, expression);
            }
            return EvaluateInstructionNodeValue(ctxt, node, child);
        }
    }
    if (fromContent)
        return EvaluateInstructionNodeValue(ctxt, node, inst);
    return XString("");
}

void CXsltExtensionHelper::CallNamedTemplate(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                             const XString& name)
{
    // A fresh precomputation that carries only the name: the template is looked up anew.
    xsltStylePreComp precomputation;
    // The zeroed fields matter: with no template pointer set, xsltCallTemplate searches by name,
    // and random stack bytes would be taken for a template.
    std::memset(&precomputation, 0, sizeof(precomputation));
    precomputation.type = XSLT_FUNC_CALLTEMPLATE;
    precomputation.inst = inst;
    // The name is interned in the context's dictionary, which owns the string, so nothing has to
    // be freed here. The length -1 tells libxslt to measure it.
    precomputation.name = xmlDictLookup(ctxt->dict, BAD_CAST name.GetString(), -1);
    precomputation.ns = nullptr;
    // The precomputation lives on this stack frame, so it is valid only for the duration of the
    // call.
    xsltCallTemplate(ctxt, node, inst, reinterpret_cast<xsltElemPreCompPtr>(&precomputation));
}

// ---- the strings namespace ----------------------------------------------------------------

namespace
{
typedef CXsltExtension X;

// Pops count strings; the result holds them in argument order.
std::vector<XString> PopStrings(xmlXPathParserContext* ctxt, int count)
{
    std::vector<XString> arguments(size_t(count > 0 ? count : 0));
    // The last argument is on top of the stack, so the vector is filled from the end: for
    // replace('a', 'b', 'c') the first pop is 'c' and goes to index 2.
    for (int i = count - 1; i >= 0; --i)
        arguments[size_t(i)] = X::GetStringFromStack(ctxt);
    return arguments;
}

bool CheckArity(xmlXPathParserContext* ctxt, int count, int minimum, int maximum, const char* message)
{
    if (count >= minimum && count <= maximum)
        return true;
    // On false the error is already set in the context. The caller must return without popping, as
    // the stack does not hold the arguments its body expects.
    X::NotifyXPathErrorText(ctxt, XString(message));
    return false;
}

template <class TBody>
void StringFunction(xmlXPathParserContext* ctxt, TBody&& body)
{
    // Every function body goes through the guard, since libxml2 calls it from C frames that a C++
    // exception must not cross.
    Xml::CCallbackExceptionCarrier::GuardXPath(ctxt, std::forward<TBody>(body));
}

// One-argument text functions.
template <class TConvert>
void UnaryFunction(xmlXPathParserContext* ctxt, int count, TConvert convert)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 1, 1, "need 1arguments\n"))
            return;
        // Popping comes after the arity check, so exactly one value is taken and one is pushed,
        // which keeps the XPath stack balanced.
        XString text = X::GetStringFromStack(ctxt);
        X::SetStringToStack(ctxt, XString(convert(text)).GetString());
    });
}

template <class TConvert>
void BinaryFunction(xmlXPathParserContext* ctxt, int count, TConvert convert)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 2, 2, "need 2arguments\n"))
            return;
        std::vector<XString> arguments = PopStrings(ctxt, 2);
        X::SetStringToStack(ctxt, XString(convert(arguments[0], arguments[1])).GetString());
    });
}

std::string Std(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

char SeparatorOf(const std::vector<XString>& arguments, size_t index)
{
    // Only the first byte counts: '::' gives ':'. A missing or empty argument gives the default
    // '-'.
    if (arguments.size() > index && arguments[index].GetLength() > 0)
        return arguments[index].GetString()[0];
    return '-';
}

XString CamelToXml(const std::vector<XString>& arguments)
{
    // The first argument is read without a test, so callers must have checked that there is at
    // least one.
    return XsltStringRules::ConvertCamelCaseToUnderline(arguments[0], SeparatorOf(arguments, 1), true, false);
}

bool ContainsUnderscore(const XString& text)
{
    return std::strchr(text.GetString(), '_') != nullptr;
}
} // namespace

int CXsltExtensionStrings::Register()
{
    return CXsltExtension::Register(GetURI(), &CXsltExtensionStrings::initXsltStrings);
}

void* CXsltExtensionStrings::initXsltStrings(xsltTransformContext* ctxt, const xmlChar* uri)
{
    struct stEntry
    {
        const char* name;
        xmlXPathFunction function;
    };
    // The keys are the names stylesheets call, so renaming one breaks existing stylesheets. One
    // case-changing template fills four entries: its first flag chooses upper or lower case, its
    // second limits the change to the first character.
    static const stEntry entries[] = {
        {"firstNonEmpty", &functionFirstNonEmpty},
        {"makeLower", &functionChangeCase<false, false>},
        {"makeUpper", &functionChangeCase<true, false>},
        {"makeFirstCharUpper", &functionChangeCase<true, true>},
        {"makeFirstCharLower", &functionChangeCase<false, true>},
        {"makeEnglishPlural", &functionMakeEnglishPlural},
        {"makeEnglishSingular", &functionMakeEnglishSingular},
        {"makeEnglishPluralMultiword", &functionMakeEnglishPluralMultiword},
        {"makeEnglishSingularMultiword", &functionMakeEnglishSingularMultiword},
        {"convertCamelCaseToXmlStyle", &functionConvertCamelCaseToXmlStyle},
        {"convertXmlStyleToCamelCase", &functionConvertXmlStyleToCamelCase},
        {"convertStringStyle", &functionConvertStringStyle},
        {"replace", &functionReplace},
        {"count", &functionCount},
        {"endsWith", &functionEndsWith},
        {"substringAfterLast", &functionSubstringAfterLast},
        {"substringBeforeLast", &functionSubstringBeforeLast},
        {"namespaceGetPath", &functionNamespaceGetPath},
        {"namespaceGetLocalName", &functionNamespaceGetLocalName},
        {"namespaceConcatPath", &functionNamespaceConcatPath},
        {"namespaceRemoveStartingSlash", &functionNamespaceRemoveStartingSlash},
        {"namespaceSubtractTwoPaths", &functionNamespaceSubtractTwoPaths},
        {"namespaceRelativePath", &functionNamespaceRelativePath},
    };
    // The functions are bound to this one transformation context under the module's URI, so the
    // table is walked again for another context.
    for (const stEntry& entry : entries)
        xsltRegisterExtFunction(ctxt, BAD_CAST entry.name, uri, entry.function);
    return nullptr;
}

void CXsltExtensionStrings::functionFirstNonEmpty(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        // No arity check is made, as any number of arguments is valid. For ('', 'b', 'c') the
        // result is 'b'; with no arguments, or only empty ones, it is the empty text.
        std::vector<XString> arguments = PopStrings(ctxt, count);
        XString result("");
        for (const XString& argument : arguments)
            if (argument.GetLength() > 0)
            {
                result = argument;
                break;
            }
        X::SetStringToStack(ctxt, result.GetString());
    });
}

template <bool upper, bool firstOnly>
void CXsltExtensionStrings::functionChangeCase(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) {
        std::string bytes = Std(text);
        // The minimum keeps an empty text from being indexed. With upper and firstOnly both set,
        // "orderItem" becomes "OrderItem"; with upper alone it becomes "ORDERITEM".
        const size_t changed = firstOnly ? std::min<size_t>(bytes.size(), 1) : bytes.size();
        for (size_t i = 0; i < changed; ++i)
        {
            // toupper and tolower accept only values of unsigned char, and plain char may be
            // negative for bytes above 127. The conversion works byte by byte, not on whole UTF-8
            // characters.
            const auto unit = static_cast<unsigned char>(bytes[i]);
            bytes[i] = char(upper ? std::toupper(unit) : std::tolower(unit));
        }
        return XString(bytes.c_str());
    });
}

void CXsltExtensionStrings::functionMakeEnglishPlural(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) { return XsltStringRules::MakeEnglishPlural(text); });
}

void CXsltExtensionStrings::functionMakeEnglishSingular(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) { return XsltStringRules::MakeEnglishSingular(text); });
}

void CXsltExtensionStrings::functionMakeEnglishPluralMultiword(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) {
        // The text itself tells how its words are joined: an underscore anywhere in it sets the
        // flag passed to the rule, so stylesheets need no extra argument.
        return XsltStringRules::MakeEnglishPluralMultiword(text, ContainsUnderscore(text));
    });
}

void CXsltExtensionStrings::functionMakeEnglishSingularMultiword(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) {
        return XsltStringRules::MakeEnglishSingularMultiword(text, ContainsUnderscore(text));
    });
}

void CXsltExtensionStrings::functionConvertCamelCaseToXmlStyle(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 1, 2, "need [1 - 2arguments\n"))
            return;
        // The count actually passed is popped, one or two, and CamelToXml supplies '-' when the
        // separator is absent.
        std::vector<XString> arguments = PopStrings(ctxt, count);
        X::SetStringToStack(ctxt, CamelToXml(arguments).GetString());
    });
}

void CXsltExtensionStrings::functionConvertXmlStyleToCamelCase(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 1, 3, "need [1 - 3arguments\n"))
            return;
        XString separator;
        bool firstLower = true;
        // Arguments are taken one by one from the last to the first, because the second is a
        // boolean and PopStrings would turn it into text. With one argument, only the text is
        // popped and the defaults '-' and a lower first letter apply.
        if (count >= 3)
            separator = X::GetStringFromStack(ctxt);
        if (count >= 2)
            firstLower = X::GetBoolFromStack(ctxt);
        XString text = X::GetStringFromStack(ctxt);
        char separatorChar = separator.GetLength() > 0 ? separator.GetString()[0] : '-';
        X::SetStringToStack(ctxt,
                            XsltStringRules::ConvertUnderlineToCamelCase(text, separatorChar, firstLower).GetString());
    });
}

void CXsltExtensionStrings::functionConvertStringStyle(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 1, 3, "need [1 - 3arguments\n"))
            return;
        std::vector<XString> arguments = PopStrings(ctxt, count);
        const XString& text = arguments[0];
        XString style = count >= 2 ? arguments[1] : XString("");
        XString fallback = count >= 3 ? arguments[2] : XString("");
        // The third argument is a default that counts only when the style is empty, and only for
        // the two styles XmlToCamel and CamelToXml. ('orderItem', '', 'CamelToXml') therefore
        // takes the second branch, while a style that is given always goes before the default.
        bool styleEmpty = style.GetLength() == 0;
        XString result;
        if (style == "XmlToCamel" || (styleEmpty && fallback == "XmlToCamel"))
            result = XsltStringRules::ConvertUnderlineToCamelCase(text, '-', true);
        else if (style == "CamelToXml" || (styleEmpty && fallback == "CamelToXml"))
            result = XsltStringRules::ConvertCamelCaseToUnderline(text, '-', true, false);
        else if (style == "default")
            result = text;
        else if (style == "underscore-upper")
            result = XsltStringRules::ConvertCamelCaseToUnderline(text, '_', true, true);
        else if (style == "underscore-lower")
            result = XsltStringRules::ConvertCamelCaseToUnderline(text, '_', true, false);
        else if (style == "camel-case")
            result = XsltStringRules::ConvertUnderlineToCamelCase(text, '_', false);
        else
        {
            // The error is reported and the unchanged text is still pushed, so the function leaves
            // one result on the stack on this path too.
            X::NotifyXPathError(ctxt, "Unknown or missing convert style [%s] and default [%s]", style, fallback);
            result = text;
        }
        X::SetStringToStack(ctxt, result.GetString());
    });
}

void CXsltExtensionStrings::functionReplace(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 3, 3, "need 3arguments\n"))
            return;
        std::vector<XString> arguments = PopStrings(ctxt, 3);
        std::string text = Std(arguments[0]), from = Std(arguments[1]), to = Std(arguments[2]);
        std::string result;
        // An empty search text is found at every position with length 0, so the loop below would
        // never advance; the text is returned unchanged.
        if (from.empty())
            result = text;
        else
        {
            size_t position = 0;
            // For ('a.b.c', '.', '::') the hits are at 1 and 3, and the tail from 4 completes
            // "a::b::c". The search moves on in the source text, so inserted text is never
            // searched again and a replacement may contain the pattern.
            for (size_t hit; (hit = text.find(from, position)) != std::string::npos; position = hit + from.size())
                result.append(text, position, hit - position).append(to);
            result.append(text, position, std::string::npos);
        }
        X::SetStringToStack(ctxt, result.c_str());
    });
}

void CXsltExtensionStrings::functionCount(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 2, 2, "need 2arguments\n"))
            return;
        std::vector<XString> arguments = PopStrings(ctxt, 2);
        std::string text = Std(arguments[0]), pattern = Std(arguments[1]);
        size_t occurrences = 0;
        // The search resumes one byte after each hit, so overlapping matches count: 'aa' occurs in
        // 'aaaa' at 0, 1 and 2, which gives 3. An empty pattern gives 0.
        if (!pattern.empty())
            for (size_t hit = text.find(pattern); hit != std::string::npos; hit = text.find(pattern, hit + 1))
                ++occurrences;
        // The result is pushed as a string, not as an XPath number; XPath converts it when a
        // stylesheet uses it in arithmetic.
        X::SetStringToStack(ctxt, XString(XString::FromSizeT(occurrences)).GetString());
    });
}

void CXsltExtensionStrings::functionEndsWith(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 2, 2, "need 2arguments\n"))
            return;
        std::vector<XString> arguments = PopStrings(ctxt, 2);
        std::string text = Std(arguments[0]), suffix = Std(arguments[1]);
        // The lengths are compared first because the subtraction is unsigned: 2 - 3 would wrap to
        // a huge offset. An empty suffix matches any text.
        X::SetBoolToStack(ctxt, text.size() >= suffix.size() &&
                                    text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0);
    });
}

void CXsltExtensionStrings::functionSubstringAfterLast(xmlXPathParserContext* ctxt, int count)
{
    BinaryFunction(ctxt, count, [](const XString& text, const XString& separator) {
        std::string whole = Std(text), piece = Std(separator);
        // For 'a/b/c' and '/' the last hit is at 3 and the result is 'c'. An empty separator is
        // treated as not found, since rfind would match it at the end. Without a hit the whole
        // text is returned.
        size_t hit = piece.empty() ? std::string::npos : whole.rfind(piece);
        return hit == std::string::npos ? text : XString(whole.substr(hit + piece.size()).c_str());
    });
}

void CXsltExtensionStrings::functionSubstringBeforeLast(xmlXPathParserContext* ctxt, int count)
{
    BinaryFunction(ctxt, count, [](const XString& text, const XString& separator) {
        std::string whole = Std(text), piece = Std(separator);
        size_t hit = piece.empty() ? std::string::npos : whole.rfind(piece);
        // 'a/b/c' with '/' gives 'a/b'. Without a hit the result is empty, whereas
        // functionSubstringAfterLast returns the whole text.
        return hit == std::string::npos ? XString("") : XString(whole.substr(0, hit).c_str());
    });
}

void CXsltExtensionStrings::functionNamespaceGetPath(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) { return XsltStringRules::GetPathWithoutLocalName(text); });
}

void CXsltExtensionStrings::functionNamespaceGetLocalName(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) { return XsltStringRules::GetLocalName(text); });
}

void CXsltExtensionStrings::functionNamespaceConcatPath(xmlXPathParserContext* ctxt, int count)
{
    BinaryFunction(ctxt, count, [](const XString& base, const XString& path) {
        return XsltStringRules::MergeTwoPaths(base, path, false);
    });
}

void CXsltExtensionStrings::functionNamespaceRemoveStartingSlash(xmlXPathParserContext* ctxt, int count)
{
    UnaryFunction(ctxt, count, [](XString text) { return XsltStringRules::RemoveStartingSlash(text); });
}

void CXsltExtensionStrings::functionNamespaceSubtractTwoPaths(xmlXPathParserContext* ctxt, int count)
{
    StringFunction(ctxt, [&] {
        if (!CheckArity(ctxt, count, 3, 3, "need 3arguments\n"))
            return;
        std::vector<XString> arguments = PopStrings(ctxt, 3);
        // Either word selects the start; another value, including an empty one, passes false.
        bool fromStart = arguments[2] == "start" || arguments[2] == "begin";
        X::SetStringToStack(ctxt, XsltStringRules::SubtractTwoPaths(arguments[0], arguments[1], fromStart).GetString());
    });
}

void CXsltExtensionStrings::functionNamespaceRelativePath(xmlXPathParserContext* ctxt, int count)
{
    BinaryFunction(ctxt, count, [](const XString& base, const XString& path) {
        return XsltStringRules::GetRelativePath(base, path);
    });
}

// ---- the system namespace -----------------------------------------------------------------

int CXsltExtensionSystem::Register()
{
    return CXsltExtension::Register(GetURI(), &CXsltExtensionSystem::initXsltSystem);
}

void* CXsltExtensionSystem::initXsltSystem(xsltTransformContext* ctxt, const xmlChar* uri)
{
    // The cast is needed because the handler is declared with the opaque types of the public
    // headers. The element is known only to this context and under this URI.
    xsltRegisterExtElement(ctxt, BAD_CAST "call-template", uri,
                           reinterpret_cast<xsltTransformFunction>(&CXsltExtensionSystem::elementCallTemplate));
    return nullptr;
}

void CXsltExtensionSystem::elementCallTemplate(xsltTransformContext* ctxt, xmlNode* node, xmlNode* inst,
                                               xsltElemPreComp*)
{
    // This test stands outside the guard, so it returns quietly instead of throwing into libxslt.
    if (!ctxt || !node || !inst || !ctxt->insert)
        return;
    Xml::CCallbackExceptionCarrier::GuardTransformation(ctxt, [&] {
        // The name is a value template: name="row-{@kind}" on a node whose kind is "sum" calls the
        // template "row-sum", where xsl:call-template accepts only a fixed name.
        XString name = CXsltExtensionHelper::EvaluateInstructionAttributeValue(ctxt, node, inst, "name");
        CXsltExtensionHelper::CallNamedTemplate(ctxt, node, inst, name);
    });
}
} // namespace Velkor
