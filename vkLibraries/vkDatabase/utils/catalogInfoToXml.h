#pragma once

// Writes a catalogue description as the "catalog-info" XML document that the database import
// hands to its import script.

#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <string>

namespace Velkor
{
class CXmlManipulator;

namespace Database
{
// The dynamic parameter of a conversion's failure for a text of the catalogue that an XML document
// can't hold (bytes that are not UTF-8, control characters): the failure names no place of its own.
extern const char* const kUnwritableTextParam;

class CConvertCatalogInfoToXml
{
public:
    CConvertCatalogInfoToXml() = delete;

    // A new document with the root "catalog-info", saved to the path.
    static bool Convert(Adapters::XCatalogInfo catalog, CFilePath path);
    // Writes the catalogue into the document's root element.
    static bool Convert(Adapters::XCatalogInfo catalog, CXmlManipulator& document);

    // Why the document can't hold the text ("holds the control character 0x01, which a diagram can't
    // hold"), or empty where it can.
    static std::string UnwritableReason(const XString& value);
    // The text with every byte that the document can't hold written as \xHH.
    static std::string Shown(const XString& value);
};
} // namespace Database
} // namespace Velkor
