#pragma once

// An ordered list of files, each with its own named parameters, with a one-line JSON text form:
// an array of objects holding "_filename" and one member per parameter.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <QStringList>

#include <list>
#include <map>

namespace Velkor
{

class CAdvancedFileList
{
public:
    struct TFileWithParams
    {
        CFilePath m_file;
        std::map<XString, XString> m_params;
    };

    CAdvancedFileList() = default;
    explicit CAdvancedFileList(XString text);

    // Text that is not valid JSON gives an empty list.
    void LoadFromString(XString text);
    XString SerializeToString() const;

    void AddFile(CFilePath file, const std::map<XString, XString>& parameters, bool atFront, bool removeExisting);
    void RemoveFile(CFilePath file);
    // keep 0 empties the list; otherwise entries are dropped (from the end with fromEnd) down to keep.
    void Clear(size_t keep, bool fromEnd);
    size_t GetSize() const { return m_files.size(); }
    // "Item [%d] not found. Only [%d] items available" for an index out of range.
    TFileWithParams& GetItem(size_t index);
    QStringList GetAsFileStringList() const;

private:
    std::list<TFileWithParams> m_files;
};

} // namespace Velkor
