#pragma once

// The document operations the format steps share: selections taken whole before they are
// walked, find-or-add of children and attribute elements, element text.

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <map>
#include <string>
#include <vector>

namespace XmlSerialization
{
namespace UpdaterXml
{
typedef std::vector<Velkor::XmlElement> TElements;

// The elements an XPath selects in document order (an expression starting with "/" selects
// in the whole document also from an element), as a list of their own.
TElements Select(Velkor::CXmlManipulator& document, const char* xpath);
TElements Select(const Velkor::XmlElement& context, const char* xpath);
// The first of the selection, or an empty handle.
Velkor::XmlElement SelectFirst(Velkor::CXmlManipulator& document, const char* xpath);
Velkor::XmlElement SelectFirst(const Velkor::XmlElement& context, const char* xpath);

// The first element of the selection whose attribute equals the value: a name or uuid from the
// document is compared as text, never made part of an expression.
Velkor::XmlElement FirstWithAttribute(Velkor::CXmlManipulator& document, const char* xpath, const char* attribute,
                                      const XString& value);
// The elements of a selection indexed by an attribute, taken once: a step that looks many names
// up selects once. Elements removed since are passed over; when several live elements share a
// value, the first in the document's current order is taken.
class CElementsByAttribute
{
public:
    CElementsByAttribute(Velkor::CXmlManipulator& document, const char* xpath, const char* attribute);
    Velkor::XmlElement First(const XString& value);
    // The live elements with the value, in the order of the selection.
    TElements All(const XString& value);

private:
    Velkor::CXmlManipulator& m_document;
    std::string m_xpath;
    std::string m_attribute;
    std::map<std::string, TElements> m_byValue;
};

// The direct children with the tag, in order.
TElements Children(const Velkor::XmlElement& parent, const char* tag);

// The first direct child with the tag.
Velkor::XmlElement FindChild(const Velkor::XmlElement& parent, const char* tag);
Velkor::XmlElement FindOrAddChild(const Velkor::XmlElement& parent, const char* tag);
// A new last child that stands for the element `from` and takes its line.
Velkor::XmlElement AddElementFrom(const Velkor::XmlElement& parent, const char* tag, const Velkor::XmlElement& from);
// The first direct child `attribute` whose `name` is the name.
Velkor::XmlElement FindAttributeElement(const Velkor::XmlElement& parent, const char* name);
Velkor::XmlElement FindOrAddAttributeElement(const Velkor::XmlElement& parent, const char* name);

// The parent when it is an element (not the document node), else an empty handle.
Velkor::XmlElement ParentElement(const Velkor::XmlElement& element);
bool HasTag(const Velkor::XmlElement& element, const char* tag);
// The attribute is present and equals the value exactly.
bool AttributeEquals(const Velkor::XmlElement& element, const char* attribute, const XString& value);

// The text content of the element (all descendant text joined).
XString TextOf(const Velkor::XmlElement& element);
// Replaces the element's content with the text, stored literally.
void SetText(const Velkor::XmlElement& element, const XString& text);

// Renames, where present, the attribute in every element of the selection.
void RenameAttributeEverywhere(Velkor::CXmlManipulator& document, const char* xpath, const char* oldName,
                               const char* newName);
// Removes every element of the selection.
void RemoveAll(Velkor::CXmlManipulator& document, const char* xpath);
} // namespace UpdaterXml
} // namespace XmlSerialization
