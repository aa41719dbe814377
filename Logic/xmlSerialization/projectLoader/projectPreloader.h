#pragma once

// First stage of opening a project document: the project file and its module files become one
// document, brought up to the current format and arranged by namespace; framework names and
// control commands are read before any model object exists.

#include "Logic/xmlSerialization/projectArranger/projectArranger.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace XmlSerialization
{
class CProjectUpdater;

class CProjectPreloader
{
public:
    CProjectPreloader(bool updateEnabled, TenmProjectArrangerSettings settings);
    ~CProjectPreloader();
    CProjectPreloader(const CProjectPreloader&) = delete;
    CProjectPreloader& operator=(const CProjectPreloader&) = delete;

    void PreloadZurnProject(Velkor::CFilePath path);
    // Preloads a copy of the document; the caller's document is left as it is.
    void PreloadZurnProject(Velkor::CXmlManipulator& document);
    // A new maroka document of the given module files only. The files are the caller's
    // choice, not document input, so they are not confined to the project's folder.
    void PreloadZurnModules(Velkor::CFilePath projectPath, const std::list<Velkor::CFilePath>& files);

    void LoadAllProjectFiles(Velkor::CFilePath path);
    // Attaches the module file's module before `place` (its external-module element), so the
    // document keeps its module order; at the end of the root without a place.
    void LoadAndAttachModuleFile(Velkor::CFilePath path, const Velkor::XmlElement& place = Velkor::XmlElement());
    void PreloadProject(const boost::shared_ptr<Velkor::CXmlElement>& root);

    XString GetLoadedModulesMvc() const;
    XString GetLoadedModulesOrm() const;
    XString GetControlCommandIfExists(XString name) const;
    bool HasControlCommand(XString name) const;

    // The storage path of an external-module resolved against the project file's folder;
    // raises when the result lies outside that folder.
    Velkor::CFilePath ResolveModuleStoragePath(const Velkor::CFilePath& storagePath) const;

private:
    // The folder the project file's relative module paths start from: the real project file's.
    Velkor::CFilePath ProjectFolder() const;
    // A module file without a format version is told once, at its root.
    void WarnOnModuleFileWithoutVersion(Velkor::CXmlManipulator& module, const Velkor::CFilePath& path);
    // ResolveModuleStoragePath, a refusal placed at the element of the file that names the module.
    Velkor::CFilePath ResolvedAt(const Velkor::XmlElement& place, const Velkor::CFilePath& file,
                                 const Velkor::CFilePath& storagePath) const;
    void RegisterFileForCrashReport(const Velkor::CFilePath& path) const;

public:
    std::unique_ptr<CProjectUpdater> m_updater;
    std::unique_ptr<CProjectArranger> m_arranger;
    XString m_mvcName;
    XString m_ormName;
    std::setEx<XString> m_loadedModulesOrm;
    std::setEx<XString> m_loadedModulesMvc;
    Velkor::CFilePath m_projectFileNameOverride;
    Velkor::CFilePath m_projectFilePath;
    Velkor::CXmlManipulator m_document;
    bool m_completeProjectFound;
    bool m_updateEnabled;
    TenmProjectArrangerSettings m_arrangerSettings;
    std::mapEx<XString, XString> m_controlCommands;
    // Where the entries of each module file's visual-data begin among the children of the
    // document's visual-data element (the entries before the first are the project file's).
    std::vector<std::pair<size_t, XString>> m_visualDataFiles;

private:
    size_t m_visualDataEntries = 0;
    // The module files told as naming no format version, by their real paths.
    std::set<std::string> m_filesWithoutVersion;
    // The build the joined document's update pass starts from, or -1 when no pass runs on it.
    long m_updateBuild = -1;
};
} // namespace XmlSerialization
