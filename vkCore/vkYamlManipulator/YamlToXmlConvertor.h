#pragma once

// YAML text to the XML form of YAML: root "YAML" declaring the prefix "yaml"; mapping entries
// are yaml:element (attribute name), sequences yaml:sequence of yaml:item.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <istream>

namespace Velkor
{

class CXmlManipulator;

class CYamlToXmlConvertor
{
public:
    explicit CYamlToXmlConvertor(CXmlManipulator& document) : m_document(document) {}
    virtual ~CYamlToXmlConvertor() {}

    bool ConvertFromIstream(std::istream& stream, CFilePath uri);
    bool ConvertFromBuffer(XString text, CFilePath uri);
    bool ConvertFromFile(CFilePath path);

private:
    CXmlManipulator& m_document;
};

class CYamlUtility
{
public:
    static bool ConvertYamlFileToXmlFile(CFilePath yamlPath, CFilePath xmlPath);
    static bool ConvertXmlFileToYamlFile(CFilePath xmlPath, CFilePath yamlPath);
    static bool UnifyYamlFile(CFilePath source, CFilePath target);
};

} // namespace Velkor
