#include "vkLibraries/vkDatabase/utils/catalogInfoToXml.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace Velkor
{
namespace Database
{
namespace
{
void Text(CXmlElement& element, const char* name, const XString& value)
{
    element.SetAttribute(name, value.GetString());
}

void Flag(CXmlElement& element, const char* name, bool value)
{
    element.SetAttribute(name, value ? "true" : "false", "false");
}

// 0 is left out; anything else as an unsigned decimal (no size: 18446744073709551615).
void Number(CXmlElement& element, const char* name, unsigned long long value)
{
    if (value == 0)
        return;
    element.SetAttribute(name, std::to_string(value).c_str());
}
} // namespace

bool CConvertCatalogInfoToXml::Convert(Adapters::XCatalogInfo catalog, CFilePath path)
{
    CXmlManipulator document;
    if (!document.NewDocument("catalog-info", XmlNamespace()))
        VK_THROW_EXCEPTION_MSG("Can't create the catalogue document for [%ts]", path.GetAsString());
    Convert(catalog, document);
    bool saved = false;
    try
    {
        saved = document.SaveToFile(path);
    }
    catch (const CException&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        VK_THROW_EXCEPTION_MSG("Can't save the catalogue document to [%ts]: %s", path.GetAsString(), error.what());
    }
    if (!saved)
        VK_THROW_EXCEPTION_MSG("Can't save the catalogue document to [%ts]", path.GetAsString());
    return true;
}

bool CConvertCatalogInfoToXml::Convert(Adapters::XCatalogInfo catalog, CXmlManipulator& document)
{
    if (!catalog)
        VK_THROW_EXCEPTION_MSG("Can't write a missing catalogue as catalog-info");
    XmlElement root = document.GetRootElement();
    if (!root)
        VK_THROW_EXCEPTION_MSG("Can't write catalog-info into a document without a root element");
    Text(*root, "name", catalog->name);
    Text(*root, "schema", catalog->schema);
    Text(*root, "engine", catalog->engine);
    for (const auto& table : catalog->tables)
    {
        XmlElement tableElement = root->AddElement("table");
        Text(*tableElement, "name", table->name);
        for (const auto& column : table->columns)
        {
            XmlElement element = tableElement->AddElement("column");
            Text(*element, "name", column->name);
            Text(*element, "type", column->type);
            if (!column->enumValues.IsNullOrEmpty())
                Text(*element, "enum-values", column->enumValues);
            Number(*element, "size", column->size);
            Number(*element, "scale", column->scale);
            if (!column->defaultValue.IsNullOrEmpty() && column->defaultValue != "NULL")
                Text(*element, "default", column->defaultValue);
            Flag(*element, "primary", column->primaryKey);
            Flag(*element, "autoincrement", column->autoIncrement);
            Flag(*element, "not-null", column->notNull);
            Flag(*element, "unique", column->unique);
            Flag(*element, "unsigned", column->isUnsigned);
        }
        for (const auto& key : table->foreignKeys)
        {
            XmlElement element = tableElement->AddElement("foreign-key");
            Text(*element, "name", key->name);
            Text(*element, "destination", key->destination);
            if (!key->destinationSchema.IsNullOrEmpty())
                Text(*element, "destination-schema", key->destinationSchema);
            Text(*element, "on-delete", key->onDelete);
            Text(*element, "on-update", key->onUpdate);
            for (const auto& pair : key->columns)
            {
                XmlElement column = element->AddElement("foreign-key-column");
                Text(*column, "from", pair.from);
                Text(*column, "to", pair.to);
            }
        }
        for (const auto& index : table->indexes)
        {
            XmlElement element = tableElement->AddElement("index");
            Text(*element, "name", index->name);
            element->SetAttribute("unique", index->unique ? "true" : "false");
            Flag(*element, "partial", index->partial);
            for (const XString& name : index->columns)
                Text(*element->AddElement("index-column"), "name", name);
        }
    }
    return true;
}
} // namespace Database
} // namespace Velkor
