#pragma once

// Opaque forward declarations of the libxml2 and libxslt types that the public headers name.
// The library headers themselves stay inside the module's sources.

#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <list>

extern "C"
{
    struct _xmlDoc;
    struct _xmlNode;
    struct _xmlAttr;
    struct _xmlNs;
    struct _xmlError;
    struct _xmlXPathContext;
    struct _xmlXPathObject;
    struct _xmlXPathParserContext;
    struct _xmlParserInput;
    struct _xmlParserCtxt;
    struct _xsltStylesheet;
    struct _xsltTransformContext;
    struct _xsltElemPreComp;
    typedef struct _xmlDoc xmlDoc;
    typedef struct _xmlNode xmlNode;
    typedef struct _xmlAttr xmlAttr;
    typedef struct _xmlNs xmlNs;
    typedef struct _xmlError xmlError;
    typedef struct _xmlXPathContext xmlXPathContext;
    typedef struct _xmlXPathObject xmlXPathObject;
    typedef struct _xmlXPathParserContext xmlXPathParserContext;
    typedef struct _xmlParserInput xmlParserInput;
    typedef struct _xmlParserCtxt xmlParserCtxt;
    typedef struct _xsltStylesheet xsltStylesheet;
    typedef struct _xsltTransformContext xsltTransformContext;
    typedef struct _xsltElemPreComp xsltElemPreComp;
}

namespace Velkor
{

class CXmlManipulator;
class CXmlNode;
class CXmlElement;
class CXmlAttribute;
class CXmlText;
class CXmlNamespace;
class CXmlNamespaceList2;

// An ordered list of handles: results are appended at the end and read in order.
template <class T>
class CXmlAbstractList : public std::list<T>
{
public:
    size_t GetSize() const { return this->size(); }
};

typedef boost::shared_ptr<CXmlNode> XmlNode;
typedef boost::shared_ptr<CXmlElement> XmlElement;
typedef boost::shared_ptr<CXmlAttribute> XmlAttribute;
typedef boost::shared_ptr<CXmlAbstractList<XmlNode>> XmlNodeList;
typedef boost::shared_ptr<CXmlAbstractList<XmlElement>> XmlElementList;
typedef boost::shared_ptr<CXmlAbstractList<XmlAttribute>> XmlAttributeList;
typedef boost::shared_ptr<CXmlNamespace> XmlNamespace;
typedef boost::shared_ptr<CXmlNamespaceList2> XmlNamespaceList2;
} // namespace Velkor
