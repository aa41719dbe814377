/*
 * Converts plain XML into annotation elements and back, and looks up single annotation values.
 * Towards annotations, the root method selects nodes, creates the wrapping elements once and
 * recurses through attributes and children. Back to XML, convertMode steers the recursion: 0
 * writes attributes, 1 writes child elements and 2 does both in that order, with a set of
 * processed nodes keeping a value from appearing twice. The configurations are working state as
 * well as input: both entry methods change the one they are given, and nested levels get altered
 * copies.
 */
#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXmlHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace ProgramParser2
{
namespace
{
bool IsSet(const XString& text)
{
    return !text.IsNullOrEmpty();
}

XString TextOrEmpty(const XString& text)
{
    return text.IsNull() ? XString("") : text;
}

// Sets an attribute as it stands (the element wrapper skips a value that reads like the null string).
void SetAttributeText(Velkor::CXmlElement& element, const XString& name, const XString& value)
{
    xmlSetProp(element.GetNode(), BAD_CAST name.GetString(), BAD_CAST value.GetString());
}

Velkor::XmlElement AddChild(Velkor::CXmlElement& parent, const XString& name)
{
    return parent.AddElement(name.GetString(), XString(XString::GetNullString()));
}

void IgnoreXPathError(void*, xmlError*) {}

// Evaluates an expression on the node; an expression that does not parse, or does not give a
// node set, selects nothing. Its errors go to the evaluation's own handler, so they never reach a
// transformation that runs around the call.
template <class T>
boost::shared_ptr<Velkor::CXmlAbstractList<boost::shared_ptr<T>>>
Select(Velkor::CXmlNode& node, const XString& expression, Velkor::XmlNamespaceList2 namespaces)
{
    typedef boost::shared_ptr<Velkor::CXmlAbstractList<boost::shared_ptr<T>>> TList;
    xmlNode* context = node.GetNode();
    if (!context || expression.IsNullOrEmpty())
        return TList(new Velkor::CXmlAbstractList<boost::shared_ptr<T>>());
    xmlXPathContextPtr evaluation = xmlXPathNewContext(context->doc);
    if (!evaluation)
        return TList(new Velkor::CXmlAbstractList<boost::shared_ptr<T>>());
    // Relative expressions start at this node; without it they would have no starting point.
    evaluation->node = context;
    evaluation->error = &IgnoreXPathError;
    // Prefixes have to be registered before the evaluation, or an expression that uses them fails
    // and selects nothing.
    Velkor::XmlManipulatorInternals::RegisterNamespacesToXPathContext(evaluation, namespaces);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST expression.GetString(), evaluation);
    // The context can go before the result is read, because the result object is separate from it
    // and its node set points into the document.
    xmlXPathFreeContext(evaluation);
    TList list =
        Velkor::XmlManipulatorInternals::EvaluateXPathResultAsNodeSet<T>(node.GetXmlManipulator(), result, true);
    // A failed evaluation becomes an empty list, since callers loop over the result without
    // testing the pointer.
    return list ? list : TList(new Velkor::CXmlAbstractList<boost::shared_ptr<T>>());
}

// Wraps the same underlying libxml node again, so changes made through either wrapper show in
// both.
Velkor::XmlElement AsElement(Velkor::CXmlNode& node)
{
    return Velkor::XmlElement(new Velkor::CXmlElement(node.GetXmlManipulator(), node.GetNode()));
}

// The path "annotation" with the predicate "@id" gives "annotation[@id]"; without a predicate the
// path stays as it is, as empty brackets would not parse.
XString WithPredicate(const XString& path, const XString& predicate)
{
    XString result = TextOrEmpty(path);
    if (IsSet(predicate))
    {
        result += "[";
        result += predicate;
        result += "]";
    }
    return result;
}

Velkor::XmlElementList ChildElementsByMask(Velkor::CXmlElement& element, const XString& childMask,
                                           Velkor::XmlNamespaceList2 namespaces)
{
    return Select<Velkor::CXmlElement>(element, WithPredicate(XString("*"), childMask), namespaces);
}

// Derives the configuration for the children of an annotation. Selection path, default attributes
// and encapsuler belong to the outer element only and are reset, or each level would repeat them.
// Name rules, childMask, default value settings and the processed set are carried over.
stConvertFromAnnotationsCfg ChildCfg(const stConvertFromAnnotationsCfg& cfg, int mode)
{
    stConvertFromAnnotationsCfg child(cfg);
    child.xpath = "*";
    child.defaultValues.clear();
    child.encapsuler = "";
    child.encapsulerNs = "";
    child.convertMode = mode;
    return child;
}
} // namespace

// ---- names -----------------------------------------------------------------------------------

XString CAnnotationXmlHelper::ConvertNameToCorrectValue(XString name, stConvertAnnotationCfgBase& cfg, int flags,
                                                        const stConvertAnnotationRealtimeCfgBase& rt)
{
    // A rename rule is final: its result gets neither case conversion nor any prefix. The look-up
    // uses the name as it came in, before removePrefix is applied.
    auto rule = cfg.renameRules.find(name);
    if (rule != cfg.renameRules.end())
        return rule->second;
    if (IsSet(cfg.removePrefix) && name.StartsWith(cfg.removePrefix.GetString()))
        name = XString(name.Mid(cfg.removePrefix.GetLength()));
    // The flags are bits: 1 adds the configured prefix, 2 switches the last argument of the
    // camel-case conversion, and 4 keeps the spelling. An unknown conversion method therefore
    // throws only when bit 4 is not set.
    if (!(flags & 4))
    {
        if (cfg.conversionMethod == 1)
            name = String::CStringNameHelper::ConvertUnderlineToCamelCase(name, '-', !(flags & 2));
        else if (cfg.conversionMethod == 2)
            name = String::CStringNameHelper::ConvertCamelCaseToUnderline(name, '-', true, false);
        else
            VK_THROW_EXCEPTION_MSG("Unknown conversion method");
    }
    if ((flags & 1) && IsSet(cfg.prefix))
    {
        XString withSlash = cfg.prefix;
        withSlash += "\\";
        // Testing with the backslash included avoids a double prefix without being misled by a
        // similar name: for the prefix Orm, Orm\Table stays as it is, while OrmTable becomes
        // Orm\OrmTable.
        if (!name.StartsWith(withSlash.GetString()))
            name = withSlash + name;
    }
    // The prefix taken from the element replaces the whole path in front of the last part,
    // including a prefix added just above: with App, the name Orm\Table becomes App\Table.
    if (IsSet(rt.prefix))
    {
        const size_t last = name.ReverseFind("\\");
        XString local = last == size_t(-1) ? name : XString(name.Mid(last + 1));
        name = rt.prefix;
        name += "\\";
        name += local;
    }
    return name;
}

// ---- plain XML to annotations ------------------------------------------------------------------

bool CAnnotationXmlHelper::ConvertRootXpathItemsToAnnotationElement(CXmlElement& source, CXmlElement& output,
                                                                    stConvertToAnnotationsCfg& cfg,
                                                                    XmlNamespaceList2 namespaces)
{
    if (IsSet(cfg.element) && IsSet(cfg.mask))
        VK_THROW_EXCEPTION_MSG("Invalid annotation mask settings. can't use `element` together with `mask`");
    Velkor::XmlElement root = output.GetAsXmlElement();
    // Without an element name, the nodes selected by xpath and mask are themselves converted. With
    // one, only the attributes and children of the matching elements are, and the matched elements
    // leave no trace of their own.
    if (!IsSet(cfg.element))
    {
        Velkor::XmlNodeList nodes =
            Select<Velkor::CXmlNode>(source, WithPredicate(cfg.xpath, cfg.mask), Velkor::XmlNamespaceList2());
        root = CreateAnnotationRootElementsByCfg(nodes, root, cfg);
        return ConvertChildXpathItemsToAnnotationElements(nodes, *root, cfg, namespaces);
    }
    // Comparing local-name() finds the element in whatever namespace it is. The name goes in as an
    // XPath literal, so quotes inside it can't break the expression.
    XString base("*[local-name()=");
    base += Velkor::XmlManipulatorInternals::MakeXPathStringLiteral(cfg.element);
    base += "]";
    for (const char* tail : {"/@*", "/*"})
    {
        Velkor::XmlNodeList nodes = Select<Velkor::CXmlNode>(source, base + tail, Velkor::XmlNamespaceList2());
        // Runs for the attributes and then for the children, yet the wrappers appear once: the
        // first call that creates them uses up the settings, and root carries the result into the
        // next round. If there are no attributes, the second round creates them.
        root = CreateAnnotationRootElementsByCfg(nodes, root, cfg);
        ConvertChildXpathItemsToAnnotationElements(nodes, *root, cfg, namespaces);
    }
    return true;
}

// Creates the configured wrappers and returns the element that the converted nodes belong in. With
// no nodes and no alwaysCreate it returns root untouched and keeps the settings for a later call.
Velkor::XmlElement CAnnotationXmlHelper::CreateAnnotationRootElementsByCfg(Velkor::XmlNodeList& nodes,
                                                                           Velkor::XmlElement& root,
                                                                           stConvertToAnnotationsCfg& cfg)
{
    if ((!nodes || nodes->empty()) && !cfg.alwaysCreate)
        return root;
    // Each setting is reset once used, in the caller's configuration too, so that later calls and
    // the nested copies don't wrap again.
    cfg.alwaysCreate = false;
    if (cfg.encapsule)
    {
        root = AddChild(*root, XString("annotations"));
        cfg.encapsule = false;
    }
    if (IsSet(cfg.name))
    {
        root = AddAnnotationChildStructureElement(cfg.annotationElement, cfg.name, *root, cfg, true,
                                                  stConvertAnnotationRealtimeCfgToAnnotation());
        cfg.name = "";
    }
    if (IsSet(cfg.astParam))
    {
        // Lands on the innermost element created so far. With encapsule and a name for an
        // "annotation" element, that is the annotation inside annotations; with neither, it is the
        // output element itself.
        SetAttributeText(*root, XString("ast-param"), cfg.astParam);
        cfg.astParam = "";
    }
    return root;
}

// Converts nodes in list order. Only elements and attributes are accepted, so a configured xpath
// that also yields text or comment nodes ends in the exception.
bool CAnnotationXmlHelper::ConvertChildXpathItemsToAnnotationElements(Velkor::XmlNodeList& nodes, CXmlElement& parent,
                                                                      stConvertToAnnotationsCfg& cfg,
                                                                      XmlNamespaceList2 namespaces)
{
    if (!nodes)
        return true;
    for (Velkor::XmlNode& node : *nodes)
    {
        const int type = node->GetNodeType();
        if (type == XML_ELEMENT_NODE)
            ConvertXmlElementToAnnotationElement(node, parent, cfg, namespaces);
        else if (type == XML_ATTRIBUTE_NODE)
            ConvertXmlAttributeToAnnotationElement(node, parent, cfg, namespaces);
        else
            VK_THROW_EXCEPTION_MSG("Unknown node type for conversion [%d]", type);
    }
    return true;
}

// Selects below source first. The mask is applied again at each nested level, because the
// configuration copies made for attributes and children keep it.
bool CAnnotationXmlHelper::ConvertChildXpathItemsToAnnotationElements(CXmlElement& source, CXmlElement& parent,
                                                                      stConvertToAnnotationsCfg& cfg,
                                                                      XmlNamespaceList2 namespaces)
{
    Velkor::XmlNodeList nodes = Select<Velkor::CXmlNode>(source, WithPredicate(cfg.xpath, cfg.mask), namespaces);
    return ConvertChildXpathItemsToAnnotationElements(nodes, parent, cfg, namespaces);
}

bool CAnnotationXmlHelper::ConvertXmlAttributeToAnnotationElement(Velkor::XmlNode& attribute, CXmlElement& parent,
                                                                  stConvertToAnnotationsCfg& cfg, XmlNamespaceList2)
{
    const XString name = attribute->GetName();
    // These two attributes are instructions for the conversion, read when the settings of their
    // element are calculated, and are not data to be written out.
    if (name == cfg.setPrefixFromAttribute || name == cfg.setElementTypeFromAttribute)
        return true;
    Velkor::XmlElement pair = AddChild(parent, XString("annotation-key-value"));
    SetAttributeText(*pair, XString("name"),
                     ConvertNameToCorrectValue(name, cfg, 0, stConvertAnnotationRealtimeCfgBase()));
    Velkor::XmlElement value = AddChild(*pair, XString("annotation-value"));
    SetAttributeText(*value, XString("value"), attribute->GetInnerContent());
    return true;
}

// Picks the shape by content. An empty element such as <id/> becomes a bare annotation-value
// holding its name, <type>int</type> becomes a key-value pair with the value int, and an element
// with attributes or children becomes a structure that takes them as entries. Text is written only
// in the second case.
bool CAnnotationXmlHelper::ConvertXmlElementToAnnotationElement(Velkor::XmlNode& node, CXmlElement& parent,
                                                                stConvertToAnnotationsCfg& cfg,
                                                                XmlNamespaceList2 namespaces)
{
    Velkor::XmlElement element = AsElement(*node);
    const XString name = element->GetName();
    const bool hasChildren = element->HasAnyChildElement();
    const bool hasAttributes = element->HasAnyAttribute();
    const XString text = TextOrEmpty(element->GetInnerContent());
    if (!hasChildren && !hasAttributes && text.IsEmpty())
    {
        Velkor::XmlElement value = AddChild(parent, XString("annotation-value"));
        // Flag 4 keeps the spelling, since the name serves as a value here and not as a key.
        SetAttributeText(*value, XString("value"),
                         ConvertNameToCorrectValue(name, cfg, 4, stConvertAnnotationRealtimeCfgBase()));
        return true;
    }
    const bool leaf = !hasChildren && !hasAttributes;
    stConvertAnnotationRealtimeCfgToAnnotation rt;
    // These settings must be known before the structure is created, as they decide its kind and
    // name. They live only for this element and are not handed to its children.
    CalculateRealtimeSettingsToAnnotationFromElement(element, cfg, rt);
    Velkor::XmlElement structure =
        AddAnnotationChildStructureElement(XString("annotation-key-value"), name, parent, cfg, !leaf, rt);
    if (hasAttributes)
    {
        // A copy is needed because xpath is changed; writing to cfg itself would alter the
        // selection for the siblings and the caller.
        stConvertToAnnotationsCfg child(cfg);
        child.xpath = "@*";
        ConvertChildXpathItemsToAnnotationElements(*element, *structure, child, namespaces);
    }
    if (hasChildren)
    {
        stConvertToAnnotationsCfg child(cfg);
        child.xpath = "*";
        ConvertChildXpathItemsToAnnotationElements(*element, *structure, child, namespaces);
    }
    if (leaf)
    {
        Velkor::XmlElement value = AddChild(*structure, XString("annotation-value"));
        SetAttributeText(*value, XString("value"), text);
    }
    return true;
}

// Adds one named element and returns the place where its content goes, which is not always the new
// element: a key-value pair with createArray gives back the annotation-array inside it. For other
// kinds createArray has no effect.
Velkor::XmlElement
CAnnotationXmlHelper::AddAnnotationChildStructureElement(XString kind, XString name, CXmlElement& parent,
                                                         stConvertToAnnotationsCfg& cfg, bool createArray,
                                                         const stConvertAnnotationRealtimeCfgToAnnotation& rt)
{
    // The kind found on the element itself wins over the one the caller asked for, so a would-be
    // key-value pair can turn into a nested annotation.
    if (IsSet(rt.elementType))
        kind = rt.elementType;
    if (kind == "annotation")
    {
        Velkor::XmlElement annotation = AddChild(parent, kind);
        // Flags 1 and 2 together: annotation names get the configured prefix, unlike the names of
        // the other kinds, which pass 0.
        SetAttributeText(*annotation, XString("name"), ConvertNameToCorrectValue(name, cfg, 3, rt));
        return annotation;
    }
    Velkor::XmlElement element = AddChild(parent, kind);
    SetAttributeText(*element, XString("name"), ConvertNameToCorrectValue(name, cfg, 0, rt));
    if (kind != "annotation-key-value")
        return element;
    if (IsSet(cfg.divider))
        SetAttributeText(*element, XString("divider"), cfg.divider);
    if (IsSet(cfg.encapsuler))
        SetAttributeText(*element, XString("encapsuler"), cfg.encapsuler);
    if (createArray)
        return AddChild(*element, XString("annotation-array"));
    return element;
}

// Works out the kind and prefix that apply to one element alone. The attribute is read last and so
// overrides the kind given by the asAnnotation names.
bool CAnnotationXmlHelper::CalculateRealtimeSettingsToAnnotationFromElement(
    Velkor::XmlElement source, stConvertToAnnotationsCfg& cfg, stConvertAnnotationRealtimeCfgToAnnotation& rt)
{
    CalculateRealtimeSettingsBaseFromElement(source, cfg, rt);
    if (cfg.asAnnotation.count(source->GetName()))
        rt.elementType = "annotation";
    if (IsSet(cfg.setElementTypeFromAttribute) && source->HasAttribute(cfg.setElementTypeFromAttribute.GetString()))
        rt.elementType = source->GetAttribute(cfg.setElementTypeFromAttribute.GetString());
    return true;
}

bool CAnnotationXmlHelper::CalculateRealtimeSettingsBaseFromElement(Velkor::XmlElement source,
                                                                    stConvertAnnotationCfgBase& cfg,
                                                                    stConvertAnnotationRealtimeCfgBase& rt)
{
    if (IsSet(cfg.setPrefixFromAttribute) && source->HasAttribute(cfg.setPrefixFromAttribute.GetString()))
        rt.prefix = source->GetAttribute(cfg.setPrefixFromAttribute.GetString());
    return true;
}

// ---- annotations to plain XML ------------------------------------------------------------------

bool CAnnotationXmlHelper::ConvertAnnotationElementsToXmlNodes(CXmlElement& source, CXmlElement& output,
                                                               stConvertFromAnnotationsCfg& cfg,
                                                               XmlNamespaceList2 namespaces)
{
    Velkor::XmlElementList list;
    // The element itself is taken without an XPath query, so mask and fullName are not tested on
    // it.
    if (cfg.xpath == ".")
    {
        list.reset(new Velkor::CXmlAbstractList<Velkor::XmlElement>());
        list->push_back(source.GetAsXmlElement());
    }
    else
    {
        // Joins both conditions into one predicate: the mask @id and the full name Orm\Table give
        // [@id and @full-name='Orm\Table'].
        XString predicate("");
        if (IsSet(cfg.mask))
            predicate += cfg.mask;
        if (IsSet(cfg.mask) && IsSet(cfg.fullName))
            predicate += " and ";
        if (IsSet(cfg.fullName))
        {
            predicate += "@full-name=";
            predicate += Velkor::XmlManipulatorInternals::MakeXPathStringLiteral(cfg.fullName);
        }
        list = Select<Velkor::CXmlElement>(source, WithPredicate(cfg.xpath, predicate), namespaces);
    }
    // Leaves before the encapsuler is created, so a search without a match adds nothing to the
    // output.
    if (!list || list->empty())
        return true;
    Velkor::XmlElement target = output.GetAsXmlElement();
    if (IsSet(cfg.encapsuler))
    {
        target = AddChild(output, cfg.encapsuler);
        if (IsSet(cfg.encapsulerNs))
            target->SetNamespace("", cfg.encapsulerNs.GetString());
    }
    for (Velkor::XmlElement& element : *list)
    {
        const XString name = element->GetName();
        if (name == "annotations")
        {
            // A container is opened by running the method again on its annotation children. Mask
            // and fullName are applied to that inner selection, which is how they take effect when
            // the outer path was ".".
            cfg.xpath = "annotation";
            ConvertAnnotationElementsToXmlNodes(*element, *target, cfg, namespaces);
        }
        else if (name == "annotation")
            ConvertAnnotationElementChildsToXmlNodes(*element, *target, cfg, namespaces);
        else
            ThrowInvalidAstDocumentException(source, XString("Can't convert Annotations to XmlNode from element [") +
                                                         name + "]");
    }
    return true;
}

// Writes the content of one annotation in up to two passes over the same children. The attribute
// pass marks what it has used, and the element pass writes the rest. Mode 2 depends on that order.
bool CAnnotationXmlHelper::ConvertAnnotationElementChildsToXmlNodes(CXmlElement& annotation, CXmlElement& output,
                                                                    stConvertFromAnnotationsCfg& cfg,
                                                                    XmlNamespaceList2 namespaces)
{
    if (cfg.convertMode == 0 || cfg.convertMode == 2)
    {
        stConvertFromAnnotationsCfg child = ChildCfg(cfg, 0);
        Velkor::XmlElementList children = ChildElementsByMask(annotation, cfg.childMask, namespaces);
        for (Velkor::XmlElement& element : *children)
        {
            const XString name = element->GetName();
            if (name == "annotation-key-value")
            {
                // Marking the pair only stops a second attribute pass. The element pass doesn't
                // test this mark, because a pair holding an array is marked here without having
                // been written.
                if (!TestAndMarkElementAsProceed(element, cfg))
                    ConvertAnnotationElementKeyValueToXmlNodes(*element, output, child, namespaces);
            }
            else if (name == "annotation-value")
            {
                // Leaves the value unmarked when it isn't meant to be an attribute, so that the
                // element pass can still pick it up.
                if (!IsSet(cfg.defaultValueName) || !cfg.defaultValueIsAttribute)
                    continue;
                if (TestAndMarkElementAsProceed(element, cfg))
                    continue;
                // By now the value is marked, so an empty one appears neither as an attribute nor
                // as an element.
                const XString value = ConvertAnnotationElementToString(*element, cfg, namespaces);
                if (IsSet(value))
                    SetAttributeText(output, cfg.defaultValueName, value);
            }
        }
    }
    // Runs after the attribute pass, so that values from the annotation win over the defaults. It
    // happens in each mode, so with mode 1 all defaults are added that the output does not have
    // yet.
    FillMissingAttributesToOutput(output, cfg);
    if (cfg.convertMode == 1 || cfg.convertMode == 2)
    {
        stConvertFromAnnotationsCfg child = ChildCfg(cfg, 1);
        Velkor::XmlElementList children = ChildElementsByMask(annotation, cfg.childMask, namespaces);
        for (Velkor::XmlElement& element : *children)
        {
            const XString name = element->GetName();
            if (name == "annotation-key-value")
                ConvertAnnotationElementKeyValueToXmlNodes(*element, output, child, namespaces);
            else if (name == "annotation-array")
                ConvertAnnotationElementArrayToXmlNodes(*element, output, child, namespaces);
            else if (name == "annotation-value")
            {
                if (TestAndMarkElementAsProceed(element, cfg))
                    continue;
                const XString value = ConvertAnnotationElementToString(*element, cfg, namespaces);
                if (IsSet(value))
                    AddChild(output, cfg.defaultValueName)->SetInnerContent(value.GetString(), true);
            }
            else
                ThrowInvalidAstDocumentException(
                    annotation,
                    XString(
                        "Unknown annotation attribute to convert(ConvertAnnotationElementChildsToXmlNodes) to XML ") +
                        name);
        }
    }
    return true;
}

// Writes a pair that must hold exactly one child. The mode has to be 0 or 1 here; a caller working
// in mode 2 splits it into two calls with child configurations first.
bool CAnnotationXmlHelper::ConvertAnnotationElementKeyValueToXmlNodes(CXmlElement& keyValue, CXmlElement& output,
                                                                      stConvertFromAnnotationsCfg& cfg,
                                                                      XmlNamespaceList2 namespaces)
{
    const size_t count = keyValue.GetChildElementsCount();
    if (count == 0)
        ThrowInvalidAstDocumentException(keyValue, XString("Invalid <key-value> element, missing child value"));
    if (count > 1)
        ThrowInvalidAstDocumentException(keyValue, XString("Invalid <key-value> element, too many child values"));
    const XString key =
        ConvertNameToCorrectValue(keyValue.GetAttribute("name"), cfg, 0, stConvertAnnotationRealtimeCfgBase());
    Velkor::XmlElement child = keyValue.GetFirstChildElement();
    const XString childName = child->GetName();
    if (cfg.convertMode == 0)
    {
        // An array can't become an attribute, so it is passed over without an error and left
        // unmarked for the element pass.
        if (childName == "annotation-value" && !TestAndMarkElementAsProceed(child, cfg))
        {
            const XString value = ConvertAnnotationElementToString(*child, cfg, namespaces);
            if (IsSet(value))
                SetAttributeText(output, key, value);
        }
        return true;
    }
    if (cfg.convertMode == 1)
    {
        if (childName == "annotation-value")
        {
            // In mode 2 the attribute pass has already marked a plain value, so nothing is written
            // for it again. In mode 1 alone the value is new and gets its element, even when it is
            // empty.
            if (!TestAndMarkElementAsProceed(child, cfg))
            {
                const XString value = TextOrEmpty(ConvertAnnotationElementToString(*child, cfg, namespaces));
                Velkor::XmlElement element = AddChild(output, XString("value"));
                if (!value.IsEmpty())
                    element->SetInnerContent(value.GetString(), true);
            }
        }
        else if (childName == "annotation-array")
        {
            Velkor::XmlElement element = AddChild(output, key);
            ConvertAnnotationElementArrayToXmlNodes(*child, *element, cfg, namespaces);
        }
        else
            ThrowInvalidAstDocumentException(
                keyValue, XString("Unknown annotation attribute to convert to XML element: ") + childName);
        return true;
    }
    ThrowInvalidAstDocumentException(keyValue, XString("Unknown convert mode"));
}

// Writes each array item as a child of output. Only mode 1 is possible, as several items can't
// share one attribute.
bool CAnnotationXmlHelper::ConvertAnnotationElementArrayToXmlNodes(CXmlElement& array, CXmlElement& output,
                                                                   stConvertFromAnnotationsCfg& cfg,
                                                                   XmlNamespaceList2 namespaces)
{
    if (cfg.convertMode == 0)
        VK_THROW_EXCEPTION_MSG("Can't convert annotation array to attribute");
    if (cfg.convertMode != 1)
        ThrowInvalidAstDocumentException(array, XString("Unknown convert mode"));
    Velkor::XmlElementList items = ChildElementsByMask(array, cfg.childMask, namespaces);
    for (Velkor::XmlElement& item : *items)
    {
        const XString name = item->GetName();
        if (name == "annotation")
        {
            // The path is cut off before the naming rules run, so rename rules must be given for
            // the short name: Orm\Column is looked up as Column.
            const XString elementName =
                ConvertNameToCorrectValue(ConvertValueToCorrectXmlName(item->GetAttribute("name"), cfg), cfg, 0,
                                          stConvertAnnotationRealtimeCfgBase());
            Velkor::XmlElement element = AddChild(output, elementName);
            // A nested annotation starts again in mode 2, although the array itself is in mode 1,
            // so its plain values become attributes and its arrays child elements.
            stConvertFromAnnotationsCfg child = ChildCfg(cfg, 2);
            ConvertAnnotationElementChildsToXmlNodes(*item, *element, child, namespaces);
        }
        else if (name == "annotation-value")
        {
            // The value turns into the name of an empty element. This mirrors the other direction,
            // where an empty element becomes a bare value.
            const XString value = ConvertAnnotationElementToString(*item, cfg, namespaces);
            if (IsSet(value))
                AddChild(output, ConvertValueToCorrectXmlName(value, cfg));
        }
        else if (name == "annotation-key-value")
            ConvertAnnotationKeyValueChildValue(*item, output, cfg, namespaces);
        else
            ThrowInvalidAstDocumentException(
                array, XString("Unknown annotation attribute to convert to XML element: ") + name);
    }
    return true;
}

// Writes a pair found inside an array. One that holds an array becomes an element named by its
// key; any other becomes a key-value element whose name is copied as it stands, without the naming
// rules.
bool CAnnotationXmlHelper::ConvertAnnotationKeyValueChildValue(CXmlElement& keyValue, CXmlElement& output,
                                                               stConvertFromAnnotationsCfg& cfg,
                                                               XmlNamespaceList2 namespaces)
{
    Velkor::XmlElement first = keyValue.GetFirstChildElement();
    if (!first)
        ThrowInvalidAstDocumentException(keyValue, XString("Invalid <key-value> element, missing child value"));
    if (first->GetName() == "annotation-array")
        return ConvertAnnotationElementKeyValueToXmlNodes(keyValue, output, cfg, namespaces);
    Velkor::XmlElement pair = AddChild(output, XString("key-value"));
    for (const char* attribute : {"name", "encapsuler", "divider"})
        if (keyValue.HasAttribute(attribute))
            SetAttributeText(*pair, XString(attribute), keyValue.GetAttribute(attribute));
    SetAttributeText(*pair, XString("value"), ConvertAnnotationChildElementsToString(keyValue, cfg, namespaces));
    return true;
}

// Accepts only annotation-value and throws for any other kind, so callers must sort out arrays and
// nested annotations beforehand.
XString CAnnotationXmlHelper::ConvertAnnotationElementToString(CXmlElement& element, stConvertFromAnnotationsCfg&,
                                                               XmlNamespaceList2)
{
    const XString name = element.GetName();
    if (name != "annotation-value")
        ThrowInvalidAstDocumentException(element, XString("Unknown annotation type to convert it to string: ") + name);
    return element.GetAttribute("value");
}

// Joins the values without a separator, so children with a and b give ab; no children give an
// empty text.
XString CAnnotationXmlHelper::ConvertAnnotationChildElementsToString(CXmlElement& element,
                                                                     stConvertFromAnnotationsCfg& cfg,
                                                                     XmlNamespaceList2 namespaces)
{
    XString result("");
    for (Velkor::XmlElement child = element.GetFirstChildElement(); child; child = child->GetNextElement())
        result += TextOrEmpty(ConvertAnnotationElementToString(*child, cfg, namespaces));
    return result;
}

// Makes a value usable as an element name: keeps the part after the last backslash, drops spaces
// and turns commas into hyphens. The value Orm\id, name becomes id-name.
XString CAnnotationXmlHelper::ConvertValueToCorrectXmlName(XString value, stConvertAnnotationCfgBase&)
{
    value = TextOrEmpty(value);
    const size_t last = value.ReverseFind("\\");
    if (last != size_t(-1))
        value = XString(value.Mid(last + 1));
    std::string result;
    for (size_t i = 0; i < value.GetLength(); ++i)
    {
        const char c = value.GetString()[i];
        if (c == ' ')
            continue;
        result += c == ',' ? '-' : c;
    }
    return XString(result.c_str(), result.size());
}

// Returns true if the element was marked before, and marks it in any case. The key is the libxml
// node and not the wrapper, because each selection may create new wrappers for the same node.
// Converting a source again with the same set skips what was already written.
bool CAnnotationXmlHelper::TestAndMarkElementAsProceed(Velkor::XmlElement& element, stConvertFromAnnotationsCfg& cfg)
{
    return !cfg.processedElements->insert(element->GetNode()).second;
}

bool CAnnotationXmlHelper::FillMissingAttributesToOutput(CXmlElement& output, stConvertFromAnnotationsCfg& cfg)
{
    for (const auto& entry : cfg.defaultValues)
        if (!output.HasAttribute(entry.first.GetString()))
            SetAttributeText(output, entry.first, entry.second);
    return true;
}

void CAnnotationXmlHelper::ThrowInvalidAstDocumentException(CXmlElement& element, XString message)
{
    VK_THROW_EXCEPTION_MSG("%ts - in element [%ts]", message, element.DebugGetElementPathAsString());
}

// ---- look-ups ----------------------------------------------------------------------------------

Velkor::XmlElement CAnnotationXmlHelper::GetAnnotationElementByFullNameAndPath(CXmlElement& element, XString fullName,
                                                                               XString subPath,
                                                                               XmlNamespaceList2 namespaces)
{
    // Without a full name the search starts at the element itself, which lets a caller continue
    // from an annotation it already holds.
    Velkor::XmlElement result = element.GetAsXmlElement();
    if (IsSet(fullName))
    {
        XString path("");
        path.AppendFormat("%ts/%ts[@full-name=%ts]", XString("annotations"), XString("annotation"),
                          Velkor::XmlManipulatorInternals::MakeXPathStringLiteral(fullName));
        Velkor::XmlElementList found = Select<Velkor::CXmlElement>(element, path, namespaces);
        // If several annotations have the same full name, the first one selected is used.
        result = found->empty() ? Velkor::XmlElement() : found->front();
    }
    if (!result || !IsSet(subPath))
        return result;
    // Each part names a child by its "name" attribute; compared here, never pasted into XPath.
    for (const XString& step : String::CStringNameHelper::SplitWordUnderline(subPath, '/'))
    {
        // Comparing whole strings with their lengths means that a part must equal the name
        // exactly, and a quote in it needs no escaping. The first child with that name wins.
        const std::string part(step.GetString(), step.GetLength());
        Velkor::XmlElement found;
        for (Velkor::XmlElement child = result->GetFirstChildElement(); child; child = child->GetNextElement())
        {
            if (!child->HasAttribute("name"))
                continue;
            const XString name = child->GetAttribute("name");
            if (std::string(name.GetString(), name.GetLength()) == part)
            {
                found = child;
                break;
            }
        }
        if (!found)
            return Velkor::XmlElement();
        result = found;
    }
    // Steps from the named element to its content: for the path "length" the result is the
    // annotation-value inside the pair named length, not the pair. An element without children is
    // returned itself.
    if (result->HasAnyChildElement())
        result = result->GetFirstChildElement();
    return result;
}

bool CAnnotationXmlHelper::ExistsAnnotationElementByFullName(CXmlElement& element, XString fullName, XString subPath,
                                                             XmlNamespaceList2 namespaces)
{
    return bool(GetAnnotationElementByFullNameAndPath(element, fullName, subPath, namespaces));
}

// An annotation or entry that isn't found gives an empty text, while one that leads to something
// other than a plain value, such as an array, throws.
XString CAnnotationXmlHelper::GetAnnotationValueAsString(CXmlElement& element, XString fullName, XString subPath,
                                                         XmlNamespaceList2 namespaces)
{
    Velkor::XmlElement found = GetAnnotationElementByFullNameAndPath(element, fullName, subPath, namespaces);
    if (!found)
        return XString("");
    // Happens when no subPath was given: the annotation itself was found, and its first child is
    // taken as its value.
    if (found->GetName() == "annotation")
    {
        found = found->GetFirstChildElement();
        if (!found)
            return XString("");
    }
    stConvertFromAnnotationsCfg cfg;
    return TextOrEmpty(ConvertAnnotationElementToString(*found, cfg, namespaces));
}

// Copies the first value of the annotation into an attribute of output. A missing or empty value
// writes nothing, so an attribute already there is kept.
bool CAnnotationXmlHelper::ConvertAnnotationElementToAttribute(CXmlElement& source, CXmlElement& output,
                                                               XString fullName, XString attribute,
                                                               XmlNamespaceList2 namespaces)
{
    const XString value = GetAnnotationValueAsString(source, fullName, XString(""), namespaces);
    if (IsSet(value))
        SetAttributeText(output, attribute, value);
    return true;
}

} // namespace ProgramParser2
