/*
 * Turns a catalogue description into nested XML elements: tables under the root, then columns,
 * foreign keys and indexes under their table. The path form of Convert builds a fresh document,
 * lets the document form fill it and saves only after that succeeded, so a failed conversion never
 * reaches SaveToFile. Catalogue texts pass through Text, which checks them before setting the
 * attribute and throws at the first one the document can't hold. Success is the return value true;
 * failures arrive as exceptions.
 */
#include "vkLibraries/vkDatabase/utils/catalogInfoToXml.h"

#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace Velkor
{
namespace Database
{
// A namespace-level const has internal linkage by default; the extern declaration in the header is
// what lets other sources link to this one.
const char* const kUnwritableTextParam = "unwritable-text";

namespace
{
// The text with every byte that an XML document can't hold written as \xHH.
std::string Shown(const XString& value)
{
    if (value.IsNull())
        return std::string();
    const char* text = value.GetString();
    const size_t size = value.GetLength();
    std::string shown;
    for (size_t at = 0; at < size;)
    {
        // The search runs on the rest of the text, so fault.offset counts from "at", not from the
        // start. For the bytes 'a', 0x01, 'b' the first pass finds offset 1, appends "a" and
        // "\x01" and moves "at" to 2; the second finds nothing and appends "b".
        const String::stXmlTextFault fault = String::FindTextXmlCannotHold(text + at, size - at, true);
        if (!fault.found)
        {
            shown.append(text + at, size - at);
            break;
        }
        static const char digits[] = "0123456789ABCDEF";
        shown.append(text + at, fault.offset);
        shown += "\\x";
        // High half first, then low: 0x1F gives digits[1] and digits[15], so "1F".
        shown += digits[fault.byte >> 4];
        shown += digits[fault.byte & 0xF];
        at += fault.offset + 1;
    }
    return shown;
}

// The first place of the text that the document can't hold; none (found false) where it holds it all.
String::stXmlTextFault FirstUnwritable(const XString& value)
{
    return value.IsNull() ? String::stXmlTextFault()
                          : String::FindTextXmlCannotHold(value.GetString(), value.GetLength(), true);
}

// What a text belongs to, for a failure: "column [c] of table [t]".
typedef std::function<std::string()> TOwner;

// A text the document can't hold fails naming it, what it is and its first such byte or character,
// where libxml2's own words ("string is not in UTF-8") would name none of them.
void Text(CXmlElement& element, const char* name, const XString& value, const TOwner& owner, const char* what = nullptr)
{
    const String::stXmlTextFault fault = FirstUnwritable(value);
    if (fault.found)
    {
        // Words for attribute names that would read badly in a message. The argument "what" wins
        // over this table, and a name found in neither is shown as it is.
        static const std::map<std::string, const char*> words = {
            {"enum-values", "values"},    {"destination", "target table"}, {"destination-schema", "target schema"},
            {"on-delete", "delete rule"}, {"on-update", "update rule"},    {"from", "column"},
            {"to", "target column"}};
        const auto word = words.find(name);
        CException exception;
        // The text itself is what can't be written, so the message carries its Shown form. The
        // owner is called only here, so the descriptions cost nothing while the texts are fine.
        exception << exception_formatted_message("The text [%s], the %s of %s, %s", Shown(value).c_str(),
                                                 what                  ? what
                                                 : word == words.end() ? name
                                                                       : word->second,
                                                 owner().c_str(),
                                                 String::XmlTextFaultWords(fault, "a diagram").c_str());
        // Must be set before the throw: it lets a caller tell this failure from the others without
        // reading the message.
        exception.SetDynamicParam(XString(kUnwritableTextParam), XString("1"));
        VK_THROW_EXCEPTION(exception);
    }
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

// Uses the same check and wording as Text, so a caller can learn beforehand what a conversion
// would complain of. A null text gives an empty reason.
std::string CConvertCatalogInfoToXml::UnwritableReason(const XString& value)
{
    const String::stXmlTextFault fault = FirstUnwritable(value);
    return fault.found ? String::XmlTextFaultWords(fault, "a diagram") : std::string();
}

std::string CConvertCatalogInfoToXml::Shown(const XString& value)
{
    // The qualification is needed: a plain Shown would find this member first and call itself
    // without end.
    return Database::Shown(value);
}

bool CConvertCatalogInfoToXml::Convert(Adapters::XCatalogInfo catalog, CFilePath path)
{
    CXmlManipulator document;
    if (!document.NewDocument("catalog-info", XmlNamespace()))
        VK_THROW_EXCEPTION_MSG("Can't create the catalogue document for [%ts]", path.GetAsString());
    // Stands outside the try block, so a failure about an unwritable text reaches the caller as
    // thrown, with its dynamic parameter.
    Convert(catalog, document);
    bool saved = false;
    try
    {
        saved = document.SaveToFile(path);
    }
    catch (const CException&)
    {
        // Listed before the std::exception handler so that a CException goes on unchanged instead
        // of being reworded; other standard exceptions gain the path.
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

// Adds to whatever the root already holds and clears nothing. A failure part way leaves the
// elements written so far in the document, so a caller should drop the document after an
// exception.
bool CConvertCatalogInfoToXml::Convert(Adapters::XCatalogInfo catalog, CXmlManipulator& document)
{
    if (!catalog)
        VK_THROW_EXCEPTION_MSG("Can't write a missing catalogue as catalog-info");
    XmlElement root = document.GetRootElement();
    if (!root)
        VK_THROW_EXCEPTION_MSG("Can't write catalog-info into a document without a root element");
    const TOwner database = [] { return std::string("the database"); };
    Text(*root, "name", catalog->name, database);
    Text(*root, "schema", catalog->schema, database);
    Text(*root, "engine", catalog->engine, database);
    for (const auto& table : catalog->tables)
    {
        // The owner lambdas capture by reference and call one another, so they are valid only
        // within their own loop pass. The name goes through Shown because it may be the very text
        // that failed.
        const TOwner ofTable = [&table] { return "table [" + Shown(table->name) + "]"; };
        XmlElement tableElement = root->AddElement("table");
        Text(*tableElement, "name", table->name, ofTable);
        for (const auto& column : table->columns)
        {
            const TOwner ofColumn = [&] { return "column [" + Shown(column->name) + "] of " + ofTable(); };
            XmlElement element = tableElement->AddElement("column");
            Text(*element, "name", column->name, ofColumn);
            Text(*element, "type", column->type, ofColumn);
            if (!column->enumValues.IsNullOrEmpty())
                Text(*element, "enum-values", column->enumValues, ofColumn);
            Number(*element, "size", column->size);
            Number(*element, "scale", column->scale);
            // A null or empty default and the text "NULL" all mean the same in the document: no
            // "default" attribute.
            if (!column->defaultValue.IsNullOrEmpty() && column->defaultValue != "NULL")
                Text(*element, "default", column->defaultValue, ofColumn);
            Flag(*element, "primary", column->primaryKey);
            Flag(*element, "autoincrement", column->autoIncrement);
            Flag(*element, "not-null", column->notNull);
            Flag(*element, "unique", column->unique);
            Flag(*element, "unsigned", column->isUnsigned);
        }
        for (const auto& key : table->foreignKeys)
        {
            const TOwner ofKey = [&] { return "foreign key [" + Shown(key->name) + "] of " + ofTable(); };
            XmlElement element = tableElement->AddElement("foreign-key");
            Text(*element, "name", key->name, ofKey);
            Text(*element, "destination", key->destination, ofKey);
            if (!key->destinationSchema.IsNullOrEmpty())
                Text(*element, "destination-schema", key->destinationSchema, ofKey);
            Text(*element, "on-delete", key->onDelete, ofKey);
            Text(*element, "on-update", key->onUpdate, ofKey);
            // One element for each column pair, in the order of key->columns, so a key over two
            // columns gets two foreign-key-column children.
            for (const auto& pair : key->columns)
            {
                XmlElement column = element->AddElement("foreign-key-column");
                Text(*column, "from", pair.from, ofKey);
                Text(*column, "to", pair.to, ofKey);
            }
        }
        for (const auto& index : table->indexes)
        {
            const TOwner ofIndex = [&] { return "index [" + Shown(index->name) + "] of " + ofTable(); };
            XmlElement element = tableElement->AddElement("index");
            Text(*element, "name", index->name, ofIndex);
            // Set without the third argument that Flag passes, so replacing this call with Flag
            // would be a change to the SetAttribute call, not just a tidier spelling.
            element->SetAttribute("unique", index->unique ? "true" : "false");
            Flag(*element, "partial", index->partial);
            // Without "column" as the last argument, a failure would speak of "the name of index
            // [i]" and point at the index's own name instead of a column's.
            for (const XString& name : index->columns)
                Text(*element->AddElement("index-column"), "name", name, ofIndex, "column");
        }
    }
    return true;
}
} // namespace Database
} // namespace Velkor
