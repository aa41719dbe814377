/*
 * Offers a light handle over one libxml2 node, built on CXmlNode and tied to the document the node
 * belongs to. Searches and navigation return new handles, and an empty one means nothing was
 * found, so results need a test before use. Edits go straight to the shared tree and show through
 * other handles over the same node.
 */
#pragma once

// The element handle: navigation, child searches, attributes, building, moving and copying.

#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"

namespace Velkor
{
class CXmlElement : public CXmlNode
{
public:
    // document may be null; removals then have no handle registry to update.
    CXmlElement(CXmlManipulator* document, xmlNode* node);
    CXmlElement(const CXmlElement& other);
    ~CXmlElement() override;

    // Navigation
    XmlElement GetRootParent();
    XmlElement GetParent();
    XmlElementList GetChildElements();
    XmlElementList GetChildElementsByTagName(const char* name, bool caseSensitive = true);
    XmlElement GetFirstChildElement();
    // Looks at direct children in document order and stops at the first match; deeper descendants
    // are not searched.
    XmlElement GetFirstChildElemenByTagName(const char* name, bool caseSensitive = true);
    XmlElement GetFirstChildElemenByTagNameAndAttrValue(XString name, XString attribute, XString value,
                                                        bool caseSensitive = true);
    XmlElement GetFirstChildElemenByTagNameAndAttrValue(XString name, XString attribute, XString value,
                                                        XString attribute2, XString value2, bool caseSensitive = true);
    XmlElement GetNextElement();
    XmlElement GetNextElementByTagName(const char* name, bool caseSensitive = true);

    // Building
    XmlElement AddElement(const char* name, XString text = XString());
    XmlElement AddElement(const char* name, XmlNamespace ns, XString text = XString());
    bool RemoveElement() { return RemoveNode(); }
    bool RenameElement(const char* name);
    bool DeleteAllChilds();
    // Removes the child elements of the tag, emptying the handles over them; returns how many went.
    size_t RemoveChildElementsByTagName(const char* name);

    // Tests
    bool HasAnyChildElement() const;
    size_t GetChildElementsCount() const;
    bool HasChildAnyChildElement() const;
    bool ExistsAnyChildWithTagName(const char* name);

    // Attributes (looked up by name regardless of namespace)
    bool HasAttribute(const char* name);
    XString GetAttribute(const char* name, const char* defaultValue = nullptr);
    // Returns this for chaining, or null when the handle is empty. Give GetAttribute the same
    // defaultValue, since a value equal to it is not stored.
    CXmlElement* SetAttribute(const char* name, const char* value, const char* defaultValue = nullptr);
    bool RemoveAttribute(const char* name);
    void RemoveAttributes();
    // Returns false when oldName is absent; an attribute already called newName has its value
    // replaced.
    bool RenameAttribute(const char* oldName, const char* newName);
    XmlAttributeList GetAttributes();
    bool HasAnyAttribute();

    XmlNode GetAsXmlNode();
    XmlElement GetAsXmlElement();

    // Moving and copying
    void MoveToAnotherParent(XmlElement parent);
    // The returned handle stands over the copy and is bound to the parent's document, not to this
    // one.
    XmlElement CopyElementAndAllChildToAnotherParent(XmlElement parent);
    void CopyAllChildToAnotherParent(XmlElement parent);
    void MoveAllChildsToAnotherParent(XmlElement parent, bool removeThis);

    // Messages
    XString DebugIdentifyThisElement();
    XString DebugGetElementPathAsString();
};
} // namespace Velkor
