/*
 * Finds configuration documents and single files among the entries of one packed store, and opens
 * each hit as a file bound to that store. Listing runs the store's filter once per mask and joins
 * the results. A single lookup takes one of two routes: a store path is checked for existence as
 * it stands, while other text goes through the filter and then through a stricter match on whole
 * path elements. The locator holds just a reference to the store, so duplicates read the same one.
 */
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"

#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"
#include "vkLibraries/vkGfs/gfsFile.h"
#include "vkLibraries/vkGfs/gfsLoader.h"

#include <cstring>

namespace XmlSerialization
{
using Velkor::CFilePath;
using Velkor::XAbstractFile;

namespace
{
// The store lists entries whose path merely ends with the text ("data.js" for "a.js"); only
// whole path elements count: the file name matching the text, or the path ending with "/" and it.
bool IsWholeElementMatch(const XString& entry, const XString& text)
{
    const char* entryText = entry.GetString();
    const char* slash = std::strrchr(entryText, '/');
    const char* fileName = slash ? slash + 1 : entryText;
    // The text acts as the pattern here, so wildcards in it work against the file name.
    if (Velkor::WildcardMatch(text.GetString(), fileName))
        return true;
    const size_t entryLength = entry.GetLength();
    const size_t textLength = text.GetLength();
    return textLength < entryLength && entryText[entryLength - textLength - 1] == '/' &&
           std::memcmp(entryText + entryLength - textLength, text.GetString(), textLength) == 0;
}
} // namespace

CGfsConfigurationLocator::CGfsConfigurationLocator(Velkor::CGfsLoader& store) : m_store(store) {}

bool CGfsConfigurationLocator::SearchForConfigurationFiles(TlistConfigurationFiles& files) const
{
    std::listEx<CFilePath> paths = m_store.GetFilteredListOfFiles(XString(g_configurationFileMasks[0]));
    std::listEx<CFilePath> second = m_store.GetFilteredListOfFiles(XString(g_configurationFileMasks[1]));
    paths.insert(paths.end(), second.begin(), second.end());
    for (const CFilePath& path : paths)
        files.push_back(Velkor::CGfsFile::CreateGfsFile(path, m_store));
    return true;
}

XAbstractFile CGfsConfigurationLocator::SearchForSpecificFile(CFilePath path) const
{
    const XString text = path.GetAsString();
    if (text.IsNullOrEmpty())
        return XAbstractFile();
    // A full store path gets no second chance through the name search below: it exists or the
    // result is null.
    if (Velkor::CGfsLoader::IsGfsFileName(path))
    {
        if (!m_store.ExistsFile(path))
            return XAbstractFile();
        return Velkor::CGfsFile::CreateGfsFile(path, m_store);
    }
    for (const CFilePath& candidate : m_store.GetFilteredListOfFiles(text))
        if (IsWholeElementMatch(candidate.GetAsString(), text))
            return Velkor::CGfsFile::CreateGfsFile(candidate, m_store);
    return XAbstractFile();
}

void CGfsConfigurationLocator::AddSearchableDirectory(const CFilePath&) {}

XConfigurationLocator CGfsConfigurationLocator::Duplicate() const
{
    return XConfigurationLocator(new CGfsConfigurationLocator(m_store));
}
} // namespace XmlSerialization
