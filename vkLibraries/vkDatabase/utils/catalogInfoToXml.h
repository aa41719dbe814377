#pragma once

// Writes a catalogue description as the "catalog-info" XML document that the database import
// hands to its import script.

#include "vkLibraries/vkDatabase/adapter/catalogInfo.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"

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
};
} // namespace Database
} // namespace Velkor
