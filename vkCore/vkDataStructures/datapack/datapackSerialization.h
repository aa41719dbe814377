/*
 * Converts a datapack and its tree of child rows to XML or JSON and reads either form back into a
 * datapack. An object of the class works on the one datapack it was given, while the static
 * functions take the datapack as an argument. The row functions convert a single row to or from
 * one element or value.
 */
#pragma once

// The XML and JSON forms of a datapack: current values and the tree of child rows.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkJsonManipulator/JsonManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{

class CJsonManipulator;

class CDatapackSerialization
{
public:
    explicit CDatapackSerialization(CDatapack& datapack) : m_datapack(datapack) {}

    bool ToXml(CXmlManipulator& document);
    bool FromXml(CXmlManipulator& document);
    bool ToJson(CJsonBuilder& builder);
    XString ToJson();
    bool FromJson(CJsonManipulator& document);
    bool FromJson(const XString& text);

    // A name the format can't hold makes the write raise a CException, so a caller has to handle
    // that as well as the returned bool.
    static bool DatapackToXml(CDatapack& datapack, CXmlManipulator& document);
    static bool XmlToDatapack(CXmlManipulator& document, CDatapack& datapack);
    static bool DatapackToJson(CDatapack& datapack, CJsonBuilder& builder);
    static XString DatapackToJsonString(CDatapack& datapack);
    static bool JsonToDatapack(CJsonManipulator& document, CDatapack& datapack);
    static bool JsonStringToDatapack(XString text, CDatapack& datapack);

    bool DatapackRowToXmlElement(boost::shared_ptr<CDatapack> row, boost::shared_ptr<CXmlElement> element);
    bool XmlElementToDatapackRow(boost::shared_ptr<CXmlElement> element, boost::shared_ptr<CDatapack> row);
    bool DatapackRowToJsonElement(boost::shared_ptr<CDatapack> row, CJsonBuilder& builder, XString name);
    static CJsonBuilder::TenmElementType GetCorrectJsonElementTypeForSpecificRow(boost::shared_ptr<CDatapack> row);
    bool JsonElementToDatapackRow(boost::shared_ptr<CJsonValue> value, boost::shared_ptr<CDatapack> row);

private:
    void CheckXmlNames(CDatapack& row) const;
    void CheckJsonNames(CDatapack& row) const;

    // Held by reference, not copied: the datapack must outlive this object.
    CDatapack& m_datapack;
};

} // namespace Velkor
