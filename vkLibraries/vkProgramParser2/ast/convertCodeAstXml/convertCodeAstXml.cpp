/*
 * Turns a syntax tree into an XML document and reads such a document back into a tree. When
 * writing, a visitor follows the object hierarchy and keeps a current XML element, which steps
 * down as an object begins and back up as it ends, with properties set as attributes in between.
 * When reading, the XML children are taken in document order: each one creates an element or
 * merges into an earlier sibling, gets its properties, and only then has its own children read.
 * That order matters because namespace and alias elements update the tree's namespace manager,
 * against which the full names of later elements are resolved.
 */
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace ProgramParser2
{
namespace
{
// The length of the UTF-8 sequence of a character XML 1.0 holds at `at`, 0 when the bytes there are
// none: a lead byte without its continuation bytes, an overlong form, a surrogate, a value past
// U+10FFFF, U+FFFE/U+FFFF or a control character other than tab, line feed and carriage return.
size_t XmlCharacterLength(const unsigned char* at)
{
    const unsigned char lead = at[0];
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    // C0 and C1 could start only overlong forms, and F5 and up nothing within U+10FFFF, so they
    // get length 0, as a stray continuation byte does. The loop below then does not run and 0 is
    // returned.
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // The shift leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    unsigned long value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
    {
        // The terminating zero is no continuation byte either, so a sequence cut short by the end
        // of the text stops here and nothing past the terminator is read.
        if ((at[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (at[i] & 0x3F);
    }
    // The bit patterns alone do not rule these out: ED A0 80 decodes to 0xD800, a surrogate, and
    // E0 80 80 to 0, which is overlong in three bytes.
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF) || value >= 0xFFFE)) ||
        (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    return length;
}

// A source's text as an XML attribute can hold it. PHP reads a source as bytes, so a file may hold
// text in another encoding (a Latin-1 comment): a byte that starts no UTF-8 character is taken as the
// Latin-1 character of its value, and a control character XML cannot hold as U+FFFD. Valid text is
// given back unchanged.
const char* XmlText(const char* text, std::string& converted)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t at = 0;
    // The first pass only checks, so valid text costs no copy. It stops at the first byte that
    // needs replacing.
    while (bytes[at] != 0)
    {
        const size_t length = XmlCharacterLength(bytes + at);
        if (length == 0)
            break;
        at += length;
    }
    if (bytes[at] == 0)
        return text;
    converted.assign(text, at);
    while (bytes[at] != 0)
    {
        const size_t length = XmlCharacterLength(bytes + at);
        if (length > 0)
        {
            converted.append(text + at, length);
            at += length;
            continue;
        }
        // One byte is consumed, not a whole broken sequence, so the next byte is tried again as
        // the start of a character: in E2 followed by "a", E2 is converted and "a" is kept.
        const unsigned char byte = bytes[at++];
        if (byte < 0x80)
            converted += "\xEF\xBF\xBD";
        else
        {
            // The two-byte form of a value from 0x80 to 0xFF: E9 becomes 0xC0 | 3 = C3 and 0x80 |
            // 0x29 = A9.
            converted += static_cast<char>(0xC0 | (byte >> 6));
            converted += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    // This pointer leads into the caller's string and holds only while that string lives
    // unchanged; the early return above gives back the caller's own text instead.
    return converted.c_str();
}

// Whether a property is written: it differs from its initial value and is not the null value.
// A text that reads like the null string but is not the null string's own block is written.
bool IsPropertyWritten(Velkor::Containers::CProperty& property)
{
    if (auto* text = dynamic_cast<TStringProperty*>(&property))
    {
        const XString& value = text->Get();
        if (IsNullBlock(value))
            return false;
        // The true null value has left above, so IsNull() here means a text that merely reads like
        // it. It is written even if it counts as the default.
        return !property.IsDefaultValue() || value.IsNull();
    }
    return !property.IsDefaultValue();
}

// Begin and end calls must pair up: each one moves m_current and the m_built stack by one step,
// and a property goes to whichever element is current.
class visitorAstToXml : public Velkor::Containers::stHc3HierarchyVisitor
{
public:
    visitorAstToXml(Velkor::CXmlManipulator& document, bool saveModifiedFlags)
        : m_document(document), m_current(document.GetRootElement()), m_bSaveModifiedFlags(saveModifiedFlags)
    {
    }

    bool onObjectBegin(const XString&, Velkor::Containers::CObject& object) override
    {
        // An introspection built for this walk is let go of once the object is written: a large
        // source's elements would otherwise all hold theirs at once.
        m_built.push_back(!object.HasIntrospection());
        const XString kind = object.GetAs<CAstElementBase>().GetElementType();
        // The root made by NewDocument already stands for the "ast" object, so no element is added
        // for it. onObjectEnd makes the same test, which keeps the steps down and up balanced.
        if (kind == "ast")
            return true;
        m_current = m_current->AddElement(kind.GetString());
        return true;
    }

    bool onObjectEnd(Velkor::Containers::CObject& object) override
    {
        CAstElementBase& base = object.GetAs<CAstElementBase>();
        if (m_bSaveModifiedFlags)
        {
            // Done while m_current is still this object's element; after the step to the parent
            // below, the attribute would land one level too high.
            auto* element = dynamic_cast<CAstElement*>(&base);
            if (element && element->GetModifiedFlag())
                m_current->SetAttribute("ast-modified", "true");
        }
        if (base.GetElementType() != "ast")
            m_current = m_current->GetParent();
        if (!m_built.empty())
        {
            // The top entry belongs to this object, since nested objects have popped theirs. An
            // introspection that existed before the walk is kept.
            if (m_built.back())
                object.ReleaseIntrospection();
            m_built.pop_back();
        }
        return true;
    }

    bool onProperty(const XString& name, Velkor::Containers::CProperty& property) override
    {
        // Set directly: the element wrapper skips a value that reads like the null string.
        if (IsPropertyWritten(property))
        {
            const XString value = property.GetValueAsString();
            // Both strings have to live through the call, because XmlText returns a pointer into
            // one of them. xmlSetProp makes its own copy.
            std::string converted;
            xmlSetProp(m_current->GetNode(), BAD_CAST name.GetString(), BAD_CAST XmlText(value.GetString(), converted));
        }
        return true;
    }

private:
    Velkor::CXmlManipulator& m_document;
    Velkor::XmlElement m_current;
    bool m_bSaveModifiedFlags;
    std::vector<bool> m_built;
};
} // namespace

bool CConvertAstToXml::Convert(CAbstractSyntaxTree& tree, Velkor::CXmlManipulator& document, bool bSaveModifiedFlags)
{
    // The visitor fetches the root element in its constructor, so the document must be made first.
    document.NewDocument("ast", Velkor::XmlNamespace());
    visitorAstToXml visitor(document, bSaveModifiedFlags);
    visitor.TraverseTree(tree.GetRootHierarchyElement(), XString("ast"));
    return true;
}

CConvertXmlToAst::CConvertXmlToAst(const CAstElementsFactory& factory, Velkor::CXmlManipulator& document,
                                   CAbstractSyntaxTree& tree, stConvertXmlToAstCustomVisitor* visitor)
    : m_document(document), m_tree(tree), m_factory(factory), m_visitor(visitor)
{
}

bool CConvertXmlToAst::Convert(const CAstElementsFactory& factory, Velkor::CXmlManipulator& document,
                               CAbstractSyntaxTree& tree, stConvertXmlToAstCustomVisitor* visitor)
{
    return Convert(factory, document, tree, tree.GetRootHierarchyElement(), visitor);
}

bool CConvertXmlToAst::Convert(const CAstElementsFactory& factory, Velkor::CXmlManipulator& document,
                               CAbstractSyntaxTree& tree, CAstHierachyElement& target,
                               stConvertXmlToAstCustomVisitor* visitor)
{
    CConvertXmlToAst reader(factory, document, tree, visitor);
    Velkor::XmlElement root = document.GetRootElement();
    // A document without a root counts as success and leaves the target as it was. Otherwise only
    // the root's children are read, not its name or attributes.
    if (!root)
        return true;
    return reader.ProceedXmlChilds(root, target);
}

bool CConvertXmlToAst::ProceedXmlChilds(Velkor::XmlElement xml, CAstHierachyElement& parent)
{
    // These three start afresh for each parent, so a merge reaches only earlier siblings, never an
    // element elsewhere in the tree. Templates and annotations blocks do not change `previous`.
    CAstElement* previous = nullptr;
    TmapTypeAstElements map;
    bool annotationsRead = false;
    for (Velkor::XmlElement child = xml->GetFirstChildElement(); child; child = child->GetNextElement())
    {
        const XString name = child->GetName();
        if (name == "use-template")
            LoadAstTemplateFromXmlElement(parent, child);
        else if (name == "annotations")
        {
            LoadAstAnnotationsFromXmlElement(parent, child, annotationsRead);
            annotationsRead = true;
        }
        else
            LoadAstElementFromXmlElement(child, parent, previous, map);
    }
    return true;
}

// Picks the element that the XML is loaded into. "merge-with-previous" takes the last sibling
// loaded, without comparing tags; "merge-with-previous-same-type-name" looks up tag and name, so
// <class name="A"> searches for "class#A". Any other non-empty value throws.
bool CConvertXmlToAst::LoadAstElementFromXmlElement(Velkor::XmlElement xml, CAstHierachyElement& parent,
                                                    CAstElement*& previous, TmapTypeAstElements& map)
{
    const XString param = xml->GetAttribute("ast-param");
    CAstElement* target = nullptr;
    if (param == "merge-with-previous")
        target = previous;
    else if (param == "merge-with-previous-same-type-name")
    {
        XString key = xml->GetName();
        key += "#";
        key += xml->GetAttribute("name");
        auto found = map.find(key);
        if (found != map.end())
            target = found->second;
    }
    else if (!param.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Unknown `ast-param` found in XML element [%ts]", param);

    // Also reached when a merge finds no partner: the element is then created like an ordinary
    // one.
    if (!target)
        target = &m_factory.CreateAstElement(xml->GetName(), parent);
    LoadAstElementContentFromXmlElement(*target, xml);

    previous = target;
    // The key comes from the loaded element, so its name must be set by now. A later sibling with
    // the same kind and name replaces the entry, and merges then go to that one.
    XString key = target->GetElementType();
    key += "#";
    key += target->GetName();
    map[key] = target;
    return true;
}

// Fills an element that already exists, new or merged. Its own data comes first, then the full
// name, the visitor call and finally the children, so that children are read with the namespace
// state this element has set.
CAstElement* CConvertXmlToAst::LoadAstElementContentFromXmlElement(CAstElement& element, Velkor::XmlElement xml)
{
    auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element);
    for (const auto& entry : element.GetIntrospection().GetPropertiesList())
    {
        const char* name = entry.m_name.GetString();
        // A property without an attribute keeps its value, so a merge overrides just what the XML
        // states.
        if (xml->HasAttribute(name))
            entry.m_property->SetValueFromString(xml->GetAttribute(name));
        else if (!hierarchy && entry.m_name == "content")
        {
            // An element that is no hierarchy may give its content as inner text; for a hierarchy
            // the inner XML is its children. The attribute wins over the text, and blank text
            // leaves the property alone.
            XString text = xml->GetInnerContent();
            text.Trim();
            if (!text.IsEmpty())
                entry.m_property->SetValueFromString(text);
        }
    }
    if (xml->HasAttribute("ast-modified"))
        element.SetModifiedFlag(xml->GetAttribute("ast-modified").AsBool(false));
    // Needs the name read above, and comes before the visitor so that it sees the full name.
    ComputeElementFullName(element);
    if (m_visitor)
        m_visitor->onElementLoaded(m_tree, element);
    if (hierarchy)
        ProceedXmlChilds(xml, *hierarchy);
    return &element;
}

bool CConvertXmlToAst::LoadAstAnnotationsFromXmlElement(CAstElement& owner, Velkor::XmlElement xml, bool another)
{
    try
    {
        // The element's first block merges into the one it has; a second (an attribute group
        // after a doc block) is a block of its own.
        auto& extension = owner.GetAs<CAstAnnotationAbleExtension>();
        CAstAnnotations& annotations = another ? extension.AddAstAnnotations() : extension.GetOrAddAstAnnotations();
        LoadAstElementContentFromXmlElement(annotations, xml);
    }
    catch (Velkor::CException& exception)
    {
        // Caught by reference and passed on with a bare throw, so the outer handler gets the same
        // exception object with this trace added.
        exception.AppendTraceData(
            "Can't load AST annotations, because element [%ts] doesn't have CAstAnnotationAbleExtension extension.",
            owner.GetDebugRepresentation(false));
        throw;
    }
    return true;
}

bool CConvertXmlToAst::LoadAstTemplateFromXmlElement(CAstElement& owner, Velkor::XmlElement xml)
{
    auto* templateable = dynamic_cast<CAstTemplateableExtension*>(&owner);
    if (!templateable)
        VK_THROW_EXCEPTION_MSG("Can't load template element <%ts> to element without template support [%ts]",
                               xml->GetName(), owner.GetDebugRepresentation(false));
    auto& list = templateable->GetTemplatesList();
    auto* use = new CAstTemplateUse(XString(""));
    // The use joins the end of the list before it is filled, which keeps several templates in
    // document order.
    list.Insert(list.end(), use);
    return LoadTemplateFromXmlElement(*use, xml);
}

// Returns false and leaves the use untouched for a tag other than "use-template". Children other
// than "param" are skipped, and the parameters keep their document order.
bool CConvertXmlToAst::LoadTemplateFromXmlElement(CAstTemplateUse& use, Velkor::XmlElement xml)
{
    if (xml->GetName() != "use-template")
        return false;
    use.m_name.Set(xml->GetAttribute("name"));
    use.m_type.Set(xml->GetAttribute("type"));
    use.m_content.Set(xml->GetAttribute("content"));
    for (Velkor::XmlElement child = xml->GetFirstChildElement(); child; child = child->GetNextElement())
    {
        if (child->GetName() != "param")
            continue;
        auto* param = new CAstTemplateParam();
        use.m_params.Insert(use.m_params.end(), param);
        param->m_name.Set(child->GetAttribute("name"));
        param->m_value.Set(child->GetAttribute("value"));
    }
    return true;
}

// Either feeds the namespace manager or reads from it, depending on the kind. After an alias "ORM"
// for "Doctrine\ORM\Mapping", an annotation "ORM\Entity" gets the full name
// "Doctrine\ORM\Mapping\Entity"; had the alias come later in the document, it would not apply.
bool CConvertXmlToAst::ComputeElementFullName(CAstElement& element)
{
    CAstNamespaceManager& namespaces = m_tree.GetNamespaceManager();
    const XString kind = element.GetElementType();
    if (kind == "namespace-alias")
    {
        auto& alias = element.GetAs<CAstNamespaceAlias>();
        namespaces.RegisterMultipleAliases(alias.m_namespace.Get(), alias.m_alias.Get(), alias.m_type.Get(), ",");
    }
    else if (kind == "namespace-current")
        namespaces.SetCurrentNamespace(element.GetAs<CAstNamespaceCurrent>().m_namespace.Get());
    else if (kind == "class")
    {
        // A full name already present is kept. False leaves out the annotation defaults, which a
        // class name must not pick up; annotations below pass true.
        if (element.GetFullName().IsNullOrEmpty())
            element.SetFullName(namespaces.ConvertToFullName(element.GetName(), false));
    }
    else if (kind == "annotation")
    {
        if (element.GetFullName().IsNullOrEmpty())
            element.SetFullName(namespaces.ConvertToFullName(element.GetName(), true));
    }
    return true;
}

} // namespace ProgramParser2
