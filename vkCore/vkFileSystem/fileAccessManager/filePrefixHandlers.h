#pragma once

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <boost/shared_ptr.hpp>

namespace Velkor
{

typedef std::listEx<CFilePath> vkListPaths;
typedef vkListPaths TlistPaths;

// Opens and lists the files of one path prefix ("file", "gfs", "cfg").
class IFilePrefixHandler
{
public:
    // A trailing "://" is dropped: "file://" and "file" name the same prefix.
    explicit IFilePrefixHandler(XString prefix);
    virtual ~IFilePrefixHandler();

    virtual XString GetPrefix();
    // An empty pointer when the file cannot be opened.
    virtual XAbstractFile OpenFileForRead(CFilePath path) const = 0;
    // The files matching the path's last element; bit 0 of flags: search subfolders too.
    virtual vkListPaths EnumerateFiles(CFilePath path, int flags) const = 0;

protected:
    XString m_prefix;
};

typedef boost::shared_ptr<IFilePrefixHandler> XFilePrefixHandler;

// Files on disk. The prefix is removed with the separators after it kept, so
// "file:///tmp/a.txt" names the absolute "/tmp/a.txt" and "file://a.txt" the
// relative "a.txt".
class CDiskFilePrefixHandler : public IFilePrefixHandler
{
public:
    explicit CDiskFilePrefixHandler(XString prefix = XString("file"));

    XAbstractFile OpenFileForRead(CFilePath path) const override;
    vkListPaths EnumerateFiles(CFilePath path, int flags) const override;
};

// Files on disk below a default folder: relative paths are taken from it.
class CDiskFileDefaultPathPrefixHandler : public CDiskFilePrefixHandler
{
public:
    CDiskFileDefaultPathPrefixHandler(XString prefix, CFilePath defaultFolder);

    CFilePath GetComputedFullPath(CFilePath path) const;

    XAbstractFile OpenFileForRead(CFilePath path) const override;
    vkListPaths EnumerateFiles(CFilePath path, int flags) const override;

private:
    CFilePath m_defaultFolder;
};

} // namespace Velkor
