#pragma once

// Writes a packed file store from files on the disk, each entry passed
// through one transformation. The list comes from AddFile or from an XML
// build descriptor: a root element (any name) with an optional attribute
// `root`, and `file` elements at any depth, each holding one file path.
// Relative paths are taken relative to the descriptor's folder.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkGfs/gfsFormat.h"
#include "vkLibraries/vkGfs/gfsTransformation.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <iosfwd>
#include <list>

namespace Velkor
{

class CGfsCreator
{
public:
    explicit CGfsCreator(const IGfsEncoderDecoder& transformation);
    VK_NO_COPY(CGfsCreator);

    bool SetGfsRoot(CFilePath root);
    // An empty pathInStore: the source relative to the root (when set), else the source path.
    bool AddFile(CFilePath source, CFilePath pathInStore = CFilePath());
    // Raises when the descriptor cannot be read or parsed; files that do not
    // exist are skipped.
    bool LoadFilesFromXmlDescriptor(CFilePath descriptor);

    // Writes the store to a temporary file in the output's folder and renames
    // it over the output; any failure raises and leaves a former output as it was.
    bool GenerateGfs(CFilePath output);

    bool GenerateGfsHeader(std::ofstream& out);
    void GenerateGfsData(std::ofstream& out);
    size_t CalculateGfsFileDescriptorsSize();
    bool GenerateGfsDescriptors(std::ofstream& out);
    void UpdateGfsHeader(std::ofstream& out);

    const std::list<gfsFileInfo>& GetFileList() const { return m_files; }
    const CFilePath& GetGfsRoot() const { return m_root; }
    const gfsHeader& GetHeader() const { return m_header; }

private:
    gfsHeader m_header;
    std::list<gfsFileInfo> m_files;
    const IGfsEncoderDecoder& m_transformation;
    CFilePath m_root;
};

} // namespace Velkor
