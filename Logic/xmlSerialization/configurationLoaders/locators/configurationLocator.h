#pragma once

// Lists the configuration documents and finds single configuration files.

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/Utils/containersEx.h"

#include <boost/shared_ptr.hpp>

namespace XmlSerialization
{
class IConfigurationLocator;
typedef boost::shared_ptr<IConfigurationLocator> XConfigurationLocator;
typedef std::listEx<Velkor::XAbstractFile> TlistConfigurationFiles;

class IConfigurationLocator
{
public:
    virtual ~IConfigurationLocator();
    // Appends every configuration document the locator knows, opened for reading.
    virtual bool SearchForConfigurationFiles(TlistConfigurationFiles& files) const = 0;
    // The file, opened; null when nothing matches.
    virtual Velkor::XAbstractFile SearchForSpecificFile(Velkor::CFilePath path) const = 0;
    virtual void AddSearchableDirectory(const Velkor::CFilePath& folder) = 0;
    virtual XConfigurationLocator Duplicate() const = 0;
    // Appends the configuration documents of a folder (and two levels below it when recursive).
    virtual bool SearchForFilesInDirectory(Velkor::CFilePath folder, TlistConfigurationFiles& files,
                                           bool recursive) const = 0;
};

// The two file masks, "*.zurn2.cfg.xml" and then "*.maroka.cfg.xml".
extern const char* const g_configurationFileMasks[2];

class CBaseConfigurationLocator : public IConfigurationLocator
{
public:
    bool SearchForConfigurationFiles(TlistConfigurationFiles& files) const override = 0;
    // An existing absolute path on disk, memory-mapped.
    Velkor::XAbstractFile SearchForSpecificFile(Velkor::CFilePath path) const override;
    void AddSearchableDirectory(const Velkor::CFilePath& folder) override = 0;
    XConfigurationLocator Duplicate() const override = 0;
    bool SearchForFilesInDirectory(Velkor::CFilePath folder, TlistConfigurationFiles& files,
                                   bool recursive) const override;

    // The first file of the folder whose relative path or file name matches the given one.
    Velkor::XAbstractFile SearchForSpecificFileInDirectory(Velkor::CFilePath folder, Velkor::CFilePath file,
                                                           bool recursive) const;
};
} // namespace XmlSerialization
