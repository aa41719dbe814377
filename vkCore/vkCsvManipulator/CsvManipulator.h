#pragma once

// CSV text (any separator text) read into a datapack whose columns are the header line's
// names and whose numbered rows are the data lines, and written back. Cells holding the
// separator, a double quote or a line break are double-quoted, inner quotes doubled, so the
// text reads back to the same cells.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <memory>

namespace Velkor
{
class CCsvManipulator
{
public:
    explicit CCsvManipulator(const char* separator);
    ~CCsvManipulator();
    VK_NO_COPY(CCsvManipulator);

    // Loading needs a manipulator without a document.
    bool LoadFromFile(CFilePath path);
    bool LoadFromUnicodeFile(CFilePath path);
    bool LoadFromBuffer(const XString& text, const char* path);
    // Replaces the document by a new datapack filled from the text.
    void ParseBufferToData(const XString& text);

    // The CSV text of the document ("\n" line ends, no byte-order mark).
    XString SaveToBuffer();
    // Writes the text to path (empty: the recorded path), creating its folder; false when
    // the file could not be written.
    bool SaveToFile(CFilePath path);

    void NewDocument();
    // Adopts the datapack (shared, not copied) as the document, with an empty path.
    void SetData(XDatapack data);
    void Close();
    bool IsDocumentCreated() const;

    // The recorded path's text; with the flag, a leading "file:///" is removed.
    XString GetFileName(bool withoutFilePrefix) const;
    size_t GetRowsCount() const;
    size_t GetColumnsCount() const;
    XString GetHeaderItem(long index) const;
    bool HasHeaderItem(XString name) const;
    XString GetData(long row, long column);
    // Raises "Unknown CSV column [%s]" for a name that is no column.
    XString GetData(long row, XString column);
    XDatapack GetParsedData() const;
    XDatapack GetData() const;

    // The text without leading and trailing spaces, tabs, carriage returns and line feeds.
    static XString SuperTrim(XString text);

private:
    struct stCsvManipulatorImpl;

    std::unique_ptr<stCsvManipulatorImpl> m_impl;
    XString m_separator;
};
} // namespace Velkor
