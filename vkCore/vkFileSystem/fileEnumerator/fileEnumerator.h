#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace Velkor
{

// Receives what passes the rules.
class IFileEnumeratorStorage
{
public:
    virtual void AddFile(CFilePath path) = 0;
    virtual void AddDirectory(CFilePath path) = 0;
    virtual void Clear() = 0;

protected:
    virtual ~IFileEnumeratorStorage() = default;
};

template <class TList>
class CFileEnumeratorStorageContainer : public IFileEnumeratorStorage
{
public:
    void AddFile(CFilePath path) override { m_listFiles.push_back(path); }
    void AddDirectory(CFilePath path) override { m_listDirectories.push_back(path); }
    void Clear() override
    {
        m_listFiles.clear();
        m_listDirectories.clear();
    }

    TList m_listFiles;
    TList m_listDirectories;
};

class IFileEnumeratorNotifier
{
public:
    virtual void onDirectory(CFilePath& folder) = 0;

protected:
    virtual ~IFileEnumeratorNotifier() = default;
};

// Walks a folder tree depth first, one rule set for folders and one for files.
// Links to folders are entered, but no folder (by its device and inode) is listed
// twice in one enumeration; a link loop, and a link to a folder that holds the
// enumerated one, is named in a warning and passed over. The
// kernel's pseudo filesystems (/proc, /sys, /dev and their kin) are never entered, and
// FIFOs, sockets and devices are left out, each with a warning; a link that leads out of
// the enumerated folder is followed and named.
class CFileEnumeratorBase
{
public:
    explicit CFileEnumeratorBase(IFileEnumeratorStorage& storage);
    ~CFileEnumeratorBase();
    VK_NO_COPY(CFileEnumeratorBase);

    void SetDirectory(CFilePath folder);

    void SetRuleDirRegEx(XString expression, bool include);
    void SetRuleDirMask(XString mask, bool include);
    void SetRuleFullDirPathRegEx(XString expression, bool include);
    void SetRuleFullDirPathMask(XString mask, bool include);
    void SetRuleFileRegEx(XString expression, bool include);
    void SetRuleFileMask(XString mask, bool include);
    void SetRuleFullFilePathRegEx(XString expression, bool include);
    void SetRuleFullFilePathMask(XString mask, bool include);
    void SetRuleRelativeFilePathMask(XString mask, bool include);
    void SetRuleFileSize(long limit, IFileRuleSetter::TenmFileSizeType type);
    void ResetAllRules();

    bool Enumerate(CFilePath folder, bool clearStorage);
    bool Enumerate(bool clearStorage);

    // The warnings the last enumeration wrote (folders and entries left out or named).
    size_t GetWarningCount() const { return m_warningCount; }

    CFileRules& GetDirectoryRules() { return m_rulesDirectories; }
    CFileRules& GetFileRules() { return m_rulesFiles; }

    uint64_t m_nMaxDepth;
    IFileEnumeratorNotifier* m_pNotifier;

private:
    typedef std::pair<uint64_t, uint64_t> TFolderId; // device and inode
    struct stListing
    {
        std::set<TFolderId> listed;   // the folders listed so far
        std::set<TFolderId> descent;  // the folders being listed
        std::set<TFolderId> above;    // the folders that hold the enumerated one
        std::set<std::string> warned; // the loops named so far
        std::string root;             // the canonical path of the enumerated folder
        size_t warnings = 0;          // the warnings written
    };
    void ListFolder(CFilePath folder, uint64_t depth, stListing& listing);

    CFileRules m_rulesDirectories;
    CFileRules m_rulesFiles;
    CFilePath m_directory;
    IFileEnumeratorStorage& m_storage;
    size_t m_warningCount = 0;
};

struct stFileEnumeratorLists
{
    CFileEnumeratorStorageContainer<std::listEx<CFilePath>> m_storageLists;
};

// An enumerator with its own two lists (m_storageLists.m_listFiles, m_listDirectories).
class CFileEnumerator : public stFileEnumeratorLists, public CFileEnumeratorBase
{
public:
    CFileEnumerator();
};

} // namespace Velkor
