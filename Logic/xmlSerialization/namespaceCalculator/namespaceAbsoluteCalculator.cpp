/*
 * Rewrites names in two passes that share one context per document. The first pass makes the
 * object names absolute and indexes them by their last part; the second looks bare references up
 * in that index. The objects have to be complete before the first reference is resolved, because a
 * reference may stand ahead of its object in the document. The Define and Configure methods only
 * collect rules, so they must be called before a calculation starts.
 */
#include "Logic/xmlSerialization/namespaceCalculator/namespaceAbsoluteCalculator.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"

using Velkor::XmlElement;

namespace XmlSerialization
{
namespace
{
// The text before the last backslash; the empty text when there is none.
XString NamespaceOfName(const XString& name)
{
    // A missing name counts as lying in no namespace. \Shop\Order gives \Shop, and \Order gives
    // the empty text.
    if (name.IsNull())
        return XString("");
    return XString(XString(name.SubstringBeforeLast("\\", true, false)).AsStringNN(""));
}

// Calls visit with each element that the xpath finds in the context's document.
template <class TContext, class TVisit>
void ForEachFound(TContext& context, const XString& xpath, TVisit visit)
{
    Velkor::XmlElementList elements = context.m_document.GetXPathAsElements(xpath.GetString(), context.m_namespaces);
    if (!elements)
        return;
    for (const XmlElement& element : *elements)
        visit(element);
}
} // namespace

CNamespaceAbsoluteCalculator::stCalculatorContext::stCalculatorContext(Velkor::CXmlManipulator& document)
    : m_document(document), m_pathHelper('\\')
{
    XmlElement root = document.GetRootElement();
    // The list must exist in every case, as definitions are added to it and the XPath queries use
    // it. The fallback covers a document without a root, the next test a root that returns no
    // list.
    m_namespaces = root ? root->GetNamespaces2() : Velkor::XmlNamespaceList2(new Velkor::CXmlNamespaceList2());
    if (!m_namespaces)
        m_namespaces.reset(new Velkor::CXmlNamespaceList2());
}

void CNamespaceAbsoluteCalculator::DefineNamespace(XString prefix, XString uri)
{
    m_namespaceDefinitions.emplace_back(prefix, uri);
}

void CNamespaceAbsoluteCalculator::ConfigureObject(XString objectXpath, XString objectElement, XString nameAttribute)
{
    m_objects.emplace_back(objectXpath, nameAttribute);
    // The element name serves the search for an enclosing object, the xpath above the naming pass.
    // emplace keeps the first entry, so a second name attribute for the same element name is
    // ignored in that search.
    m_objectElements.emplace(objectElement, nameAttribute);
}

void CNamespaceAbsoluteCalculator::ConfigureReference(XString referenceXpath, XString attribute)
{
    ConfigureReference(referenceXpath, std::set<XString>{attribute});
}

void CNamespaceAbsoluteCalculator::ConfigureReference(XString referenceXpath, std::set<XString> attributes)
{
    m_references.emplace_back(referenceXpath, std::move(attributes));
}

bool CNamespaceAbsoluteCalculator::CalculateFullNamespaces(Velkor::CXmlManipulator& document)
{
    stCalculatorContext context(document);
    for (const auto& definition : m_namespaceDefinitions)
        context.m_namespaces->AddNamespace(definition.second, definition.first);
    FillContextWithObjects(context);
    CheckAndUpdateReferences(context);
    return true;
}

XString CNamespaceAbsoluteCalculator::CalculateFullNamespacesInBufferXml(XString text)
{
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(text, Velkor::CFilePath(""));
    CalculateFullNamespaces(document);
    return document.SaveToBuffer(false);
}

bool CNamespaceAbsoluteCalculator::CalculateFullNamespacesInFileXml(Velkor::CFilePath source, Velkor::CFilePath target)
{
    Velkor::CXmlManipulator document;
    document.LoadFromFile(source);
    CalculateFullNamespaces(document);
    return document.SaveToFile(target.IsEmpty() ? source : target);
}

void CNamespaceAbsoluteCalculator::FillContextWithObjects(stCalculatorContext& context)
{
    for (const auto& object : m_objects)
        ForEachFound(context, object.first, [&](const XmlElement& element) {
            XString name = element->GetAttribute(object.second.GetString(), nullptr);
            // Objects without a name stay out of the index, so no reference can resolve to them.
            if (name.IsNullOrEmpty())
                return;
            if (!name.StartsWith("\\"))
            {
                name = XString("\\") + name;
                element->SetAttribute(object.second.GetString(), name.GetString());
            }
            // \A\Order and \B\Order both land under Order, and the set keeps a repeated full name
            // once.
            const XString local(name.SubstringAfterLast("\\", true, true));
            context.m_localNames[local].insert(name);
        });
}

void CNamespaceAbsoluteCalculator::CheckAndUpdateReferences(stCalculatorContext& context)
{
    for (const auto& reference : m_references)
        ForEachFound(context, reference.first, [&](const XmlElement& element) {
            for (const XString& attribute : reference.second)
            {
                const XString value = element->GetAttribute(attribute.GetString(), nullptr);
                if (value.IsNullOrEmpty())
                    continue;
                const XString absolute = MakeReferenceAbsolute(context, value, element);
                if (absolute != value)
                    element->SetAttribute(attribute.GetString(), absolute.GetString());
            }
        });
}

XString CNamespaceAbsoluteCalculator::MakeReferenceAbsolute(stCalculatorContext& context, XString reference,
                                                            XmlElement element)
{
    // A backslash anywhere marks the reference as counted from the root: Shop\Order becomes
    // \Shop\Order, whether or not such an object exists.
    if (reference.Find('\\') != static_cast<size_t>(-1))
        return reference.StartsWith("\\") ? reference : XString("\\") + reference;
    XString current = FindParentAndGetNamespace(context, element);
    if (current.IsNull())
        current = XString("");
    // The walk goes outward from the enclosing object's namespace. With objects \A\Order and
    // \C\Order, the reference Order inside \A\B\Item finds nothing in \A\B and then takes
    // \A\Order. Inside \D\Item it reaches the empty namespace and takes the first candidate in set
    // order.
    auto found = context.m_localNames.find(reference);
    while (true)
    {
        if (found != context.m_localNames.end())
            for (const XString& candidate : found->second)
            {
                // A candidate lies in a namespace when its own namespace is that namespace; at
                // the empty namespace every candidate does.
                if (current.IsEmpty() || NamespaceOfName(candidate) == current)
                    return candidate;
            }
        // The empty namespace was the last try, so an unknown name is returned unchanged. Each
        // turn cuts one part off, which is what ends the loop.
        if (current.IsEmpty())
            return reference;
        current = NamespaceOfName(current);
    }
}

XString CNamespaceAbsoluteCalculator::FindParentAndGetNamespace(stCalculatorContext&, XmlElement element)
{
    // The search starts at the parent, so an object's own name does not affect references on its
    // own element. The nearest configured ancestor decides, even when it has no name; null means
    // there is none.
    for (XmlElement parent = element->GetParent(); parent; parent = parent->GetParent())
    {
        auto found = m_objectElements.find(parent->GetName());
        if (found == m_objectElements.end())
            continue;
        return NamespaceOfName(parent->GetAttribute(found->second.GetString(), nullptr));
    }
    return String::NullString();
}
} // namespace XmlSerialization
