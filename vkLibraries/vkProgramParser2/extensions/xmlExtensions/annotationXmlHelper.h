#pragma once

// Conversion between plain XML (ORM definitions of a model document) and the annotation
// elements of the syntax-tree XML, in both directions, and look-ups of annotation values by
// full name and key path. Works on two XML documents at a time; never on a syntax tree.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <map>
#include <memory>
#include <set>

namespace ProgramParser2
{

struct stConvertAnnotationCfgBase
{
    int conversionMethod = 0;
    std::map<XString, XString> renameRules;
    XString prefix{""};
    XString removePrefix{""};
    XString setPrefixFromAttribute{""};
};

struct stConvertToAnnotationsCfg : public stConvertAnnotationCfgBase
{
    stConvertToAnnotationsCfg() { conversionMethod = 1; }

    bool encapsule = false;
    bool alwaysCreate = false;
    XString name{XString::GetNullString()};
    XString annotationElement{"annotation"};
    XString mask{XString::GetNullString()};
    XString xpath{XString::GetNullString()};
    XString element{XString::GetNullString()};
    XString astParam{XString::GetNullString()};
    XString setElementTypeFromAttribute{XString::GetNullString()};
    XString encapsuler{""};
    XString divider{""};
    std::set<XString> asAnnotation;
};

struct stConvertFromAnnotationsCfg : public stConvertAnnotationCfgBase
{
    stConvertFromAnnotationsCfg() { conversionMethod = 2; }

    XString mask{XString::GetNullString()};
    XString childMask{XString::GetNullString()};
    XString xpath{"annotations/annotation"};
    XString fullName{XString::GetNullString()};
    XString encapsuler{XString::GetNullString()};
    XString encapsulerNs{XString::GetNullString()};
    int convertMode = 0;
    std::map<XString, XString> defaultValues;
    XString defaultValueName{"value"};
    bool defaultValueIsAttribute = false;
    std::shared_ptr<std::set<const void*>> processedElements{std::make_shared<std::set<const void*>>()};
};

struct stConvertAnnotationRealtimeCfgBase
{
    XString prefix{XString::GetNullString()};
};

struct stConvertAnnotationRealtimeCfgToAnnotation : public stConvertAnnotationRealtimeCfgBase
{
    XString elementType{XString::GetNullString()};
};

class CAnnotationXmlHelper
{
public:
    typedef Velkor::CXmlElement CXmlElement;
    typedef Velkor::XmlNamespaceList2 XmlNamespaceList2;

    // Plain XML to annotation elements.
    static bool ConvertRootXpathItemsToAnnotationElement(CXmlElement& source, CXmlElement& output,
                                                         stConvertToAnnotationsCfg& cfg, XmlNamespaceList2 namespaces);
    static Velkor::XmlElement CreateAnnotationRootElementsByCfg(Velkor::XmlNodeList& nodes, Velkor::XmlElement& root,
                                                                stConvertToAnnotationsCfg& cfg);
    static bool ConvertChildXpathItemsToAnnotationElements(Velkor::XmlNodeList& nodes, CXmlElement& parent,
                                                           stConvertToAnnotationsCfg& cfg,
                                                           XmlNamespaceList2 namespaces);
    static bool ConvertChildXpathItemsToAnnotationElements(CXmlElement& source, CXmlElement& parent,
                                                           stConvertToAnnotationsCfg& cfg,
                                                           XmlNamespaceList2 namespaces);
    static bool ConvertXmlAttributeToAnnotationElement(Velkor::XmlNode& attribute, CXmlElement& parent,
                                                       stConvertToAnnotationsCfg& cfg, XmlNamespaceList2 namespaces);
    static bool ConvertXmlElementToAnnotationElement(Velkor::XmlNode& element, CXmlElement& parent,
                                                     stConvertToAnnotationsCfg& cfg, XmlNamespaceList2 namespaces);
    static Velkor::XmlElement AddAnnotationChildStructureElement(XString kind, XString name, CXmlElement& parent,
                                                                 stConvertToAnnotationsCfg& cfg, bool createArray,
                                                                 const stConvertAnnotationRealtimeCfgToAnnotation& rt);
    static bool CalculateRealtimeSettingsToAnnotationFromElement(Velkor::XmlElement source,
                                                                 stConvertToAnnotationsCfg& cfg,
                                                                 stConvertAnnotationRealtimeCfgToAnnotation& rt);
    static bool CalculateRealtimeSettingsBaseFromElement(Velkor::XmlElement source, stConvertAnnotationCfgBase& cfg,
                                                         stConvertAnnotationRealtimeCfgBase& rt);
    static XString ConvertNameToCorrectValue(XString name, stConvertAnnotationCfgBase& cfg, int flags,
                                             const stConvertAnnotationRealtimeCfgBase& rt);

    // Annotation elements to plain XML.
    static bool ConvertAnnotationElementsToXmlNodes(CXmlElement& source, CXmlElement& output,
                                                    stConvertFromAnnotationsCfg& cfg, XmlNamespaceList2 namespaces);
    static bool ConvertAnnotationElementChildsToXmlNodes(CXmlElement& annotation, CXmlElement& output,
                                                         stConvertFromAnnotationsCfg& cfg,
                                                         XmlNamespaceList2 namespaces);
    static bool ConvertAnnotationElementKeyValueToXmlNodes(CXmlElement& keyValue, CXmlElement& output,
                                                           stConvertFromAnnotationsCfg& cfg,
                                                           XmlNamespaceList2 namespaces);
    static bool ConvertAnnotationElementArrayToXmlNodes(CXmlElement& array, CXmlElement& output,
                                                        stConvertFromAnnotationsCfg& cfg, XmlNamespaceList2 namespaces);
    static bool ConvertAnnotationKeyValueChildValue(CXmlElement& keyValue, CXmlElement& output,
                                                    stConvertFromAnnotationsCfg& cfg, XmlNamespaceList2 namespaces);
    static XString ConvertAnnotationElementToString(CXmlElement& element, stConvertFromAnnotationsCfg& cfg,
                                                    XmlNamespaceList2 namespaces);
    static XString ConvertAnnotationChildElementsToString(CXmlElement& element, stConvertFromAnnotationsCfg& cfg,
                                                          XmlNamespaceList2 namespaces);
    static XString ConvertValueToCorrectXmlName(XString value, stConvertAnnotationCfgBase& cfg);
    static bool TestAndMarkElementAsProceed(Velkor::XmlElement& element, stConvertFromAnnotationsCfg& cfg);
    static bool FillMissingAttributesToOutput(CXmlElement& output, stConvertFromAnnotationsCfg& cfg);
    [[noreturn]] static void ThrowInvalidAstDocumentException(CXmlElement& element, XString message);

    // Look-ups by the annotation's full name and a "/"-separated path of key names.
    static Velkor::XmlElement GetAnnotationElementByFullNameAndPath(CXmlElement& element, XString fullName,
                                                                    XString subPath, XmlNamespaceList2 namespaces);
    static bool ExistsAnnotationElementByFullName(CXmlElement& element, XString fullName, XString subPath,
                                                  XmlNamespaceList2 namespaces);
    static XString GetAnnotationValueAsString(CXmlElement& element, XString fullName, XString subPath,
                                              XmlNamespaceList2 namespaces);
    static bool ConvertAnnotationElementToAttribute(CXmlElement& source, CXmlElement& output, XString fullName,
                                                    XString attribute, XmlNamespaceList2 namespaces);
};

} // namespace ProgramParser2
