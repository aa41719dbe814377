#pragma once

// The configuration folders on disk and, after them, the folders of one project.

#include "Logic/xmlSerialization/configurationLoaders/locators/zurnConfigurationLocator.h"

namespace XmlSerialization
{
class CProjectConfigurationLocator : public CZurnConfigurationLocator
{
public:
    CProjectConfigurationLocator();

    bool SearchForConfigurationFiles(TlistConfigurationFiles& files) const override;
    Velkor::XAbstractFile SearchForSpecificFile(Velkor::CFilePath path) const override;
    // Replaces the project folder.
    void AddSearchableDirectory(const Velkor::CFilePath& folder) override;
    XConfigurationLocator Duplicate() const override;

    // The project folder becomes the folder that holds the project file.
    void SetProjectFileName(const XString& projectFile);
    // The project folder with true, its "Maroka" folder with false.
    XString GetProjectSettingsPath(bool projectFolder) const;

private:
    Velkor::CFilePath m_projectFolder;
};
} // namespace XmlSerialization
