#include "vkCore/vkDataStructures/datapack/datapackSerialization.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"

#include <libxml/tree.h>

namespace Velkor
{

namespace
{
const char* kRootName = "datapack";
const char* kRowName = "row";
const char* kRowsMember = "rows";
const char* kValueColumn = "value";

XDatapack Handle(CDatapack& datapack)
{
    return XDatapack(&datapack, KeepAliveDeallocator());
}

// A name without a prefix: "a:b" would be written with an undeclared prefix and then refused
// on loading.
bool IsXmlName(const XString& name)
{
    return !name.IsNullOrEmpty() && xmlValidateNCName(BAD_CAST name.GetString(), 0) == 0;
}

// A named row is written under its name; the value shape has no place inside an object, and
// an array under the name "rows" would read back as the parent's numbered rows. Both are
// written as objects instead.
CJsonBuilder::TenmElementType ShapeUnderName(const XDatapack& row, const XString& name)
{
    CJsonBuilder::TenmElementType shape = CDatapackSerialization::GetCorrectJsonElementTypeForSpecificRow(row);
    if (name.IsNullOrEmpty())
        return shape;
    if (shape == CJsonBuilder::enmElementValue || (shape == CJsonBuilder::enmElementArray && name == kRowsMember))
        return CJsonBuilder::enmElementObject;
    return shape;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// XML

void CDatapackSerialization::CheckXmlNames(CDatapack& row) const
{
    const size_t count = row.GetColumnsCount();
    for (size_t i = 0; i < count; ++i)
    {
        const XString& name = row.GetColumnDefinition(i).GetName();
        if (row.GetValue(i).IsNullOrEmpty())
            continue;
        if (!IsXmlName(name))
            VK_THROW_EXCEPTION_MSG("Datapack column [%s] is not a valid XML attribute name", name.GetString());
    }
    for (const XDatapackRow& named : row.GetNamedRows())
    {
        if (!IsXmlName(named->GetRowName()))
            VK_THROW_EXCEPTION_MSG("Datapack row [%s] is not a valid XML element name",
                                   named->GetRowName().GetString());
        CheckXmlNames(*named);
    }
    for (const XDatapackRow& numbered : row.GetNumberedRows())
        CheckXmlNames(*numbered);
}

bool CDatapackSerialization::ToXml(CXmlManipulator& document)
{
    XString rootName = m_datapack.GetRowName();
    if (rootName.IsNullOrEmpty())
        rootName = kRootName;
    // Names are checked before the document is replaced, so a failure leaves it as it was.
    if (!IsXmlName(rootName))
        VK_THROW_EXCEPTION_MSG("Datapack row [%s] is not a valid XML element name", rootName.GetString());
    CheckXmlNames(m_datapack);
    document.NewDocument(rootName.GetString(), XmlNamespace());
    return DatapackRowToXmlElement(Handle(m_datapack), document.GetRootElement());
}

bool CDatapackSerialization::DatapackRowToXmlElement(boost::shared_ptr<CDatapack> row,
                                                     boost::shared_ptr<CXmlElement> element)
{
    const size_t count = row->GetColumnsCount();
    for (size_t i = 0; i < count; ++i)
    {
        const XString value = row->GetValue(i);
        if (value.IsNullOrEmpty())
            continue;
        element->SetAttribute(row->GetColumnDefinition(i).GetName().GetString(), value.GetString());
    }
    for (const XDatapackRow& named : row->GetNamedRows())
        DatapackRowToXmlElement(named, element->AddElement(named->GetRowName().GetString()));
    for (const XDatapackRow& numbered : row->GetNumberedRows())
        DatapackRowToXmlElement(numbered, element->AddElement(kRowName));
    return true;
}

bool CDatapackSerialization::FromXml(CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (!root)
        VK_THROW_EXCEPTION_MSG("Can't read datapack from a document without root element");
    const XString rootName = root->GetName();
    if (rootName != kRootName)
        m_datapack.m_name = rootName;
    return XmlElementToDatapackRow(root, Handle(m_datapack));
}

bool CDatapackSerialization::XmlElementToDatapackRow(boost::shared_ptr<CXmlElement> element,
                                                     boost::shared_ptr<CDatapack> row)
{
    XmlAttributeList attributes = element->GetAttributes();
    if (attributes)
        for (const XmlAttribute& attribute : *attributes)
            row->SetValueString(attribute->GetName(), attribute->GetValue());
    XmlElementList children = element->GetChildElements();
    if (children)
        for (const XmlElement& child : *children)
        {
            const XString name = child->GetName();
            XDatapackRow added = name == kRowName
                                     ? row->AddRowHelper(XString(XString::GetNullString()), CDatapack::enmSharedRow)
                                     : row->AddRowHelper(name, CDatapack::enmIndependentRow);
            XmlElementToDatapackRow(child, added);
        }
    return true;
}

// ---------------------------------------------------------------------------------------------
// JSON

CJsonBuilder::TenmElementType
CDatapackSerialization::GetCorrectJsonElementTypeForSpecificRow(boost::shared_ptr<CDatapack> row)
{
    const bool noNumbered = !row->HasRows();
    const bool noNamed = row->GetNammedRowsCount() == 0;
    if (noNumbered && noNamed && row->HasAnyValue() && row->GetColumnsCount() == 1 &&
        row->GetColumnDefinition(size_t(0)).GetName() == kValueColumn)
        return CJsonBuilder::enmElementValue;
    if (!row->HasAnyValue() && noNamed && !noNumbered)
        return CJsonBuilder::enmElementArray;
    return CJsonBuilder::enmElementObject;
}

void CDatapackSerialization::CheckJsonNames(CDatapack& row) const
{
    if (row.HasAnyValue())
    {
        const size_t count = row.GetColumnsCount();
        for (size_t i = 0; i < count; ++i)
            if (row.GetColumnDefinition(i).GetName().IsNullOrEmpty() && !row.GetValue(i).IsNullOrEmpty())
                VK_THROW_EXCEPTION_MSG("Datapack column without name can't be written as JSON member");
    }
    for (const XDatapackRow& named : row.GetNamedRows())
        CheckJsonNames(*named);
    for (const XDatapackRow& numbered : row.GetNumberedRows())
        CheckJsonNames(*numbered);
}

bool CDatapackSerialization::ToJson(CJsonBuilder& builder)
{
    CheckJsonNames(m_datapack);
    builder.ChangeRoot(CJsonBuilder::enmElementNone);
    return DatapackRowToJsonElement(Handle(m_datapack), builder, XString(XString::GetNullString()));
}

XString CDatapackSerialization::ToJson()
{
    CJsonBuilder builder(CJsonBuilder::enmElementNone);
    ToJson(builder);
    return builder.AsString();
}

bool CDatapackSerialization::DatapackRowToJsonElement(boost::shared_ptr<CDatapack> row, CJsonBuilder& builder,
                                                      XString name)
{
    const CJsonBuilder::TenmElementType shape = ShapeUnderName(row, name);
    if (shape == CJsonBuilder::enmElementValue)
    {
        const XString value = row->GetValue(XString(kValueColumn));
        builder.value(value.GetString(), value.GetLength());
        return true;
    }
    builder.beginElement(shape, name);
    if (row->HasAnyValue())
    {
        const size_t count = row->GetColumnsCount();
        for (size_t i = 0; i < count; ++i)
        {
            const XString value = row->GetValue(i);
            if (!value.IsNullOrEmpty())
                builder.attribute(row->GetColumnDefinition(i).GetName(), value);
        }
    }
    for (const XDatapackRow& named : row->GetNamedRows())
        DatapackRowToJsonElement(named, builder, named->GetRowName());
    if (row->HasRows())
    {
        const bool ownArray = shape != CJsonBuilder::enmElementArray;
        if (ownArray)
            builder.beginArray(kRowsMember);
        for (const XDatapackRow& numbered : row->GetNumberedRows())
            DatapackRowToJsonElement(numbered, builder, XString(XString::GetNullString()));
        if (ownArray)
            builder.endArray();
    }
    builder.endElement();
    return true;
}

bool CDatapackSerialization::FromJson(CJsonManipulator& document)
{
    return JsonElementToDatapackRow(document.GetRootValue(), Handle(m_datapack));
}

bool CDatapackSerialization::FromJson(const XString& text)
{
    CJsonManipulator document(CJsonManipulator::enmParserRapidJson, true);
    document.LoadFromBuffer(text, CFilePath());
    return FromJson(document);
}

bool CDatapackSerialization::JsonElementToDatapackRow(boost::shared_ptr<CJsonValue> value,
                                                      boost::shared_ptr<CDatapack> row)
{
    const bool inArray = value->GetValueType() == enmJsonArray;
    const unsigned long count = value->GetChildsCount();
    for (unsigned long i = 0; i < count; ++i)
    {
        XJsonValue child = value->GetChild(i, true);
        if (!child)
            continue;
        const XString name = child->GetName();
        switch (child->GetValueType())
        {
        case enmJsonString:
        case enmJsonBool:
        case enmJsonNumber:
        case 5:
        {
            const XString text = child->GetStringValue(nullptr);
            if (inArray)
                row->AddRowHelper(XString(XString::GetNullString()), CDatapack::enmSharedRow)
                    ->SetValueString(XString(kValueColumn), text);
            else
                row->SetValueString(name, text);
            break;
        }
        case enmJsonObject:
        {
            XDatapackRow added = name.IsNullOrEmpty()
                                     ? row->AddRowHelper(XString(XString::GetNullString()), CDatapack::enmSharedRow)
                                     : row->AddRowHelper(name, CDatapack::enmIndependentRow);
            JsonElementToDatapackRow(child, added);
            break;
        }
        case enmJsonArray:
            if (!name.IsNullOrEmpty() && name != kRowsMember)
                JsonElementToDatapackRow(child, row->AddRowHelper(name, CDatapack::enmIndependentRow));
            else
                JsonElementToDatapackRow(child, row);
            break;
        default: break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

bool CDatapackSerialization::DatapackToXml(CDatapack& datapack, CXmlManipulator& document)
{
    return CDatapackSerialization(datapack).ToXml(document);
}

bool CDatapackSerialization::XmlToDatapack(CXmlManipulator& document, CDatapack& datapack)
{
    return CDatapackSerialization(datapack).FromXml(document);
}

bool CDatapackSerialization::DatapackToJson(CDatapack& datapack, CJsonBuilder& builder)
{
    return CDatapackSerialization(datapack).ToJson(builder);
}

XString CDatapackSerialization::DatapackToJsonString(CDatapack& datapack)
{
    return CDatapackSerialization(datapack).ToJson();
}

bool CDatapackSerialization::JsonToDatapack(CJsonManipulator& document, CDatapack& datapack)
{
    return CDatapackSerialization(datapack).FromJson(document);
}

bool CDatapackSerialization::JsonStringToDatapack(XString text, CDatapack& datapack)
{
    return CDatapackSerialization(datapack).FromJson(text);
}

} // namespace Velkor
