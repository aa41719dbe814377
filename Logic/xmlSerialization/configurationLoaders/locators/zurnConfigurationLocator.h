#pragma once

// The configuration documents of the application and user configuration folders.

#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocator.h"

namespace XmlSerialization
{
class CZurnConfigurationLocator : public CBaseConfigurationLocator
{
public:
    CZurnConfigurationLocator();

    bool SearchForConfigurationFiles(TlistConfigurationFiles& files) const override;
    Velkor::XAbstractFile SearchForSpecificFile(Velkor::CFilePath path) const override;
    void AddSearchableDirectory(const Velkor::CFilePath& folder) override;
    XConfigurationLocator Duplicate() const override;

    // The executable's folder, then "../Resources/Configurations" (not normalised).
    static Velkor::CFilePath GetApplicationSettingsPath();
    // The application's user data folder, then "Configurations".
    static Velkor::CFilePath GetUserSettingsPath();
    static Velkor::CFilePath GetDeveloperApplicationSettingsPath();
};
} // namespace XmlSerialization
