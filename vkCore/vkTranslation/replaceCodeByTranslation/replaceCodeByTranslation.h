#pragma once

// A maintenance tool for the English texts of the sources. Its input is a Qt translation file
// whose translations are corrected English texts: each corrected text is written into the
// source lines its message's locations name, the source texts of the other translation files
// and of the main file follow, and messages without any location are removed from all files.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Utils/containersEx.h"

namespace Velkor
{
class CReplaceCodeByTranslation
{
public:
    CReplaceCodeByTranslation(const CFilePath& tsFile, const std::listEx<CFilePath>& otherTsFiles);

    // ReplaceTextsInCodeFiles, ReplaceTextsInOtherTsFiles and RemoveObsoleteTexts, in this order.
    void ReplaceTexts();
    // Rewrites the source lines named by the main file's locations.
    void ReplaceTextsInCodeFiles();
    // Sets the corrected texts as source texts of the other files' and the main file's messages.
    void ReplaceTextsInOtherTsFiles();
    // Removes the messages without a location from every file.
    void RemoveObsoleteTexts();

    // Replaces the quoted source by the quoted translation in one line (1-based) of the file:
    // string literals in ".cpp" files, element texts in ".ui" files.
    static void ReplaceTextInFile(vkPath file, long line, XString source, XString translation);

private:
    CFilePath m_tsFile;
    std::listEx<CFilePath> m_otherTsFiles;
};
} // namespace Velkor
