#pragma once

// A packed store of documents written under a temporary folder (plain entries, in the order of
// the map), or of the files a build descriptor names, for the configuration loaders' tests.

#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <map>
#include <string>

namespace CfgFixture
{
inline void WriteFile(const std::string& path, const std::string& content)
{
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

class CFixtureStore
{
public:
    explicit CFixtureStore(const std::map<std::string, std::string>& entries) : m_loader(m_none)
    {
        const std::string root = m_folder.path().toStdString() + "/files";
        Velkor::CGfsCreator creator(m_none);
        creator.SetGfsRoot(Velkor::CFilePath(root.c_str()));
        for (const auto& entry : entries)
        {
            WriteFile(root + "/" + entry.first, entry.second);
            creator.AddFile(Velkor::CFilePath((root + "/" + entry.first).c_str()));
        }
        Pack(creator);
    }
    // The files a build descriptor names.
    explicit CFixtureStore(const std::string& descriptor) : m_loader(m_none)
    {
        Velkor::CGfsCreator creator(m_none);
        creator.LoadFilesFromXmlDescriptor(Velkor::CFilePath(descriptor.c_str()));
        Pack(creator);
    }
    Velkor::CGfsLoader& Loader() { return m_loader; }

private:
    void Pack(Velkor::CGfsCreator& creator)
    {
        const std::string store = m_folder.path().toStdString() + "/fixture.gfs";
        creator.GenerateGfs(Velkor::CFilePath(store.c_str()));
        m_loader.LoadFromGfs(Velkor::CFilePath(store.c_str()));
    }

    QTemporaryDir m_folder;
    Velkor::CGfsEncoderDecoderNone m_none;
    Velkor::CGfsLoader m_loader;
};
} // namespace CfgFixture
