#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocatorFilePrefixHandler.h"

#include "vkCore/vkExceptions/exception.h"

namespace XmlSerialization
{
using Velkor::CFilePath;

CConfigurationLocatorFilePrefixHandler::CConfigurationLocatorFilePrefixHandler(XConfigurationLocator locator,
                                                                               XString prefix)
    : IFilePrefixHandler(prefix), m_locator(locator)
{
    // OpenFileForRead dereferences m_locator without a check, so a null pointer has to be refused
    // here.
    if (!m_locator)
        VK_THROW_EXCEPTION_MSG("Configuration prefix handler [%ts] needs a locator", prefix);
}

// The caller's locator may be destroyed after this call, because the handler works on the
// duplicate.
CConfigurationLocatorFilePrefixHandler::CConfigurationLocatorFilePrefixHandler(const IConfigurationLocator& locator,
                                                                               XString prefix)
    : IFilePrefixHandler(prefix), m_locator(locator.Duplicate())
{
}

Velkor::XAbstractFile CConfigurationLocatorFilePrefixHandler::OpenFileForRead(CFilePath path) const
{
    return m_locator->SearchForSpecificFile(GetComputedFullPath(path));
}

Velkor::vkListPaths CConfigurationLocatorFilePrefixHandler::EnumerateFiles(CFilePath, int) const
{
    VK_THROW_EXCEPTION_MSG("not implemented");
}

CFilePath CConfigurationLocatorFilePrefixHandler::GetComputedFullPath(CFilePath path) const
{
    // The path was passed by value, so the caller's copy keeps its prefix.
    path.RemoveUriPrefix();
    return path;
}
} // namespace XmlSerialization
