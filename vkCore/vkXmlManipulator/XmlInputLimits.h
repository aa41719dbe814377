#pragma once

// How XML documents are read according to where they come from. Outside input (projects, module
// files, mapping files, schemas, configuration files) is parsed with libxml2's limits in force,
// and its references to internal entities are replaced by their text after a check that bounds
// the whole expansion. Documents the tool wrote itself into its own temporary places are read
// without libxml2's size limits (a comment of 10 MB in a PHP source becomes one attribute of its
// syntax tree document).

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <cstddef>

namespace Velkor
{
namespace Xml
{
// A folder or a file where the tool writes documents of its own, while the object lives.
class COwnDocumentPlace
{
public:
    explicit COwnDocumentPlace(const CFilePath& path);
    ~COwnDocumentPlace();
    VK_NO_COPY(COwnDocumentPlace);

private:
    std::string m_path;
};

// Whether the path is, or lies inside (by path elements), a live own-document place.
bool IsOwnDocumentPath(const CFilePath& path);

// The libxml2 options of a document: never the network; own documents without size limits.
int ParseOptions(bool ownDocument);

// The most bytes the entity references of an outside document may expand to: 1 MiB plus ten
// times the document's size.
size_t EntityExpansionLimit(size_t documentBytes);

// Replaces every reference to an internal entity of an outside document by the entity's text
// (nested references too) and drops references to external entities, which are never read, so
// that every reader and every copy sees plain text. Raises "XmlManipulator error, entity
// expansion" naming the file when the references would expand past EntityExpansionLimit
// (documentBytes 0: the document's own text is measured).
void ExpandEntityReferences(xmlDoc* document, size_t documentBytes, const CFilePath& path);
} // namespace Xml
} // namespace Velkor
