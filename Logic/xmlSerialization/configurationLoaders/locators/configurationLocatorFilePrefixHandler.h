#pragma once

// Serves the paths of one prefix ("cfg://") through a configuration locator.

#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocator.h"

#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"

namespace XmlSerialization
{
class CConfigurationLocatorFilePrefixHandler : public Velkor::IFilePrefixHandler
{
public:
    // Shares the locator.
    CConfigurationLocatorFilePrefixHandler(XConfigurationLocator locator, XString prefix);
    // Keeps a duplicate of the locator.
    CConfigurationLocatorFilePrefixHandler(const IConfigurationLocator& locator, XString prefix);

    // The locator's file for the path without its prefix.
    Velkor::XAbstractFile OpenFileForRead(Velkor::CFilePath path) const override;
    // Raises "not implemented".
    Velkor::vkListPaths EnumerateFiles(Velkor::CFilePath path, int flags) const override;

    Velkor::CFilePath GetComputedFullPath(Velkor::CFilePath path) const;

private:
    XConfigurationLocator m_locator;
};
} // namespace XmlSerialization
