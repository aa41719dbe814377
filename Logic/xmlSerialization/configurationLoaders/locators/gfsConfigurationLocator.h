#pragma once

// The configuration documents of the packed application data file.

#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocator.h"

namespace Velkor
{
class CGfsLoader;
}

namespace XmlSerialization
{
class CGfsConfigurationLocator : public CBaseConfigurationLocator
{
public:
    // The store outlives the locator and every duplicate of it.
    explicit CGfsConfigurationLocator(Velkor::CGfsLoader& store);

    // Every "*.zurn2.cfg.xml" entry, then every "*.maroka.cfg.xml" entry, each in the store's order.
    bool SearchForConfigurationFiles(TlistConfigurationFiles& files) const override;
    // A "gfs://" path the store holds, or the first entry whose file name matches the text or whose
    // path ends with "/" and the text; never a file on disk.
    Velkor::XAbstractFile SearchForSpecificFile(Velkor::CFilePath path) const override;
    void AddSearchableDirectory(const Velkor::CFilePath& folder) override;
    XConfigurationLocator Duplicate() const override;

private:
    Velkor::CGfsLoader& m_store;
};
} // namespace XmlSerialization
