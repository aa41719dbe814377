#pragma once

// Rewrites an XML document whose objects are named by backslash-separated names: object names
// become absolute, and bare references take the full name of the object they most likely mean,
// the nearest enclosing namespace first.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Helpers/StringPathHelper.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <list>
#include <map>
#include <set>
#include <utility>

namespace XmlSerialization
{
class CNamespaceAbsoluteCalculator
{
public:
    struct stCalculatorContext
    {
        explicit stCalculatorContext(Velkor::CXmlManipulator& document);

        Velkor::CXmlManipulator& m_document;
        std::map<XString, std::set<XString>> m_localNames;
        Velkor::CStringPathHelper m_pathHelper;
        Velkor::XmlNamespaceList2 m_namespaces;
    };

    CNamespaceAbsoluteCalculator() {}

    void DefineNamespace(XString prefix, XString uri);
    void ConfigureObject(XString objectXpath, XString objectElement, XString nameAttribute);
    void ConfigureReference(XString referenceXpath, XString attribute);
    void ConfigureReference(XString referenceXpath, std::set<XString> attributes);

    bool CalculateFullNamespaces(Velkor::CXmlManipulator& document);
    XString CalculateFullNamespacesInBufferXml(XString text);
    // The source rewritten and saved to the target (back to the source when the target is
    // empty); the result of the save.
    bool CalculateFullNamespacesInFileXml(Velkor::CFilePath source, Velkor::CFilePath target);

    void FillContextWithObjects(stCalculatorContext& context);
    void CheckAndUpdateReferences(stCalculatorContext& context);
    XString MakeReferenceAbsolute(stCalculatorContext& context, XString reference, Velkor::XmlElement element);
    XString FindParentAndGetNamespace(stCalculatorContext& context, Velkor::XmlElement element);

private:
    std::list<std::pair<XString, XString>> m_namespaceDefinitions;
    std::list<std::pair<XString, XString>> m_objects;
    std::map<XString, XString> m_objectElements;
    std::list<std::pair<XString, std::set<XString>>> m_references;
};
} // namespace XmlSerialization
