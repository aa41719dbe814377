/*
 * Checks the XML settings storage against real files in a scratch folder: how keys become nested
 * elements, when the document counts as changed, which keys are refused and what a failed load or
 * write leaves behind. Tests typically write through the storage, flush it and compare the file's
 * text once Compact has taken out the layout. Opening the path again in a new storage shows what
 * reached the file, since a storage works on the document it loaded and does not notice later
 * changes on disk.
 */
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkSettings/settingsStorageXml.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <set>
#include <string>
#include "testing/vkTestStrings.h"

using Velkor::CFileHelper;
using Velkor::CFilePath;
using Velkor::CSettingsStorageXml;

namespace
{
using VkTest::Shown;

std::string FileText(const CFilePath& path)
{
    return Shown(CFileHelper::LoadStringFromFileA(path, size_t(-1)));
}

// The file's text without the declaration and line breaks.
std::string Compact(std::string text)
{
    const std::string declaration = "<?xml version=\"1.0\"?>";
    if (text.compare(0, declaration.size(), declaration) == 0)
        text.erase(0, declaration.size());
    std::string result;
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '<')
            inTag = true;
        if (c == '>')
            inTag = false;
        // Outside tags a space goes when another space or a < follows, so indentation vanishes one
        // space at a time, the last one because of the <. A single space before other text stays,
        // as in the value ending in "' t". Newlines go everywhere.
        if (c == '\n' || (!inTag && c == ' ' && (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '<'))))
            continue;
        result += c;
    }
    return result;
}

std::set<std::string> Keys(CSettingsStorageXml& storage)
{
    std::set<XString> keys;
    storage.FillSetOfAllAvailableProperties(keys);
    std::set<std::string> result;
    for (const XString& key : keys)
        result.insert(Shown(key));
    return result;
}

CFilePath In(const Velkor::CTemporaryDirectory& folder, const char* name)
{
    return CFilePath((Shown(folder.GetFileName().GetAsString()) + "/" + name).c_str());
}

// A scratch folder of the test's own, and the settings file in it.
class SettingsStorageXml : public ::testing::Test
{
protected:
    // Must stay declared before path, whose initialiser uses it: members are initialised in the
    // order of declaration.
    Velkor::CTemporaryDirectory folder{XString("xmlsettings")};
    const CFilePath path = In(folder, "settings.xml");
};
} // namespace

// The constructor itself makes the file and both missing folders; no flush is needed, and the
// storage does not count as modified afterwards.
TEST_F(SettingsStorageXml, NewFileWithItsFolderHoldsTheEmptyRoot)
{
    const CFilePath nested = In(folder, "sub/deeper/settings.xml");
    {
        CSettingsStorageXml storage(nested, XString("settings"));
        EXPECT_FALSE(storage.IsModified());
        EXPECT_TRUE(Keys(storage).empty());
    }
    ASSERT_TRUE(CFileHelper::CheckIfFileExists(nested));
    EXPECT_EQ("<settings/>", Compact(FileText(nested)));
}

TEST_F(SettingsStorageXml, KeysNestValuesPersistAndRemoveLeavesNoEmptyGroups)
{
    {
        CSettingsStorageXml storage(path, XString("settings"));
        storage.SetValue(XString("/a/b"), XString("1"));
        storage.SetValue(XString("a/c"), XString("2"));                   // without the leading "/"
        storage.SetValue(XString("/cfg//system/x"), XString("<&>\"' t")); // doubled "/" is one
        EXPECT_TRUE(storage.IsModified());
        EXPECT_EQ((std::set<std::string>{"/a/b", "/a/c", "/cfg/system/x"}), Keys(storage));
        storage.FlushStorage();
        EXPECT_FALSE(storage.IsModified());
    }
    // The characters <, & and > are stored as entities while quotes stay as they are; the read
    // further down gives back the original text.
    EXPECT_EQ("<settings><a><b>1</b><c>2</c></a><cfg><system><x>&lt;&amp;&gt;\"' t</x></system></cfg></settings>",
              Compact(FileText(path)));

    // The root name matters only when the file is created. The existing root settings is accepted
    // and kept, as the last comparison shows.
    CSettingsStorageXml storage(path, XString("ignored-for-existing-files"));
    bool found = false;
    EXPECT_EQ("<&>\"' t", Shown(storage.GetValue(XString("cfg/system/x"), found)));
    EXPECT_TRUE(found);
    EXPECT_EQ("1", Shown(storage.GetValue(XString("/a/b"))));

    // A group is no key of its own, but its path is held and reads as its joined text.
    EXPECT_TRUE(storage.HasValue(XString("/a")));
    EXPECT_EQ("12", Shown(storage.GetValue(XString("/a"))));

    // The group a still holds c, so only b goes.
    storage.RemoveValue(XString("/a/b"));
    EXPECT_EQ((std::set<std::string>{"/a/c", "/cfg/system/x"}), Keys(storage));
    // Removing the last key of a group removes the group with it, up to the root.
    storage.RemoveValue(XString("/cfg/system/x"));
    // Removing x left system empty, and removing system left cfg empty, so both are gone.
    EXPECT_FALSE(storage.HasValue(XString("/cfg")));
    EXPECT_EQ((std::set<std::string>{"/a/c"}), Keys(storage));
    storage.FlushStorage();
    EXPECT_EQ("<settings><a><c>2</c></a></settings>", Compact(FileText(path)));
}

TEST_F(SettingsStorageXml, OnlyChangesMarkTheDocumentAndFlushWritesOnlyThen)
{
    {
        CSettingsStorageXml storage(path, XString("settings"));
        storage.SetValue(XString("/a"), XString("1"));
        storage.FlushStorage();
    }
    CSettingsStorageXml storage(path, XString("settings"));
    // Someone else rewrites the file; unchanged values must not overwrite it.
    ASSERT_TRUE(CFileHelper::SaveStringToFileA(path, XString("<settings><a>1</a><b>x</b></settings>")));
    storage.SetValue(XString("/a"), XString("1"));
    storage.RemoveValue(XString("/missing/key")); // a missing key is no change
    EXPECT_FALSE(storage.IsModified());
    storage.FlushStorage();
    EXPECT_EQ("<settings><a>1</a><b>x</b></settings>", FileText(path));
    EXPECT_FALSE(storage.HasValue(XString("/missing")));

    storage.SetValue(XString("/a"), XString("2"));
    EXPECT_TRUE(storage.IsModified());
    storage.FlushStorage();
    // A flush writes the whole document from memory and merges nothing, so b, which entered the
    // file after loading, is not in the result.
    EXPECT_EQ("<settings><a>2</a></settings>", Compact(FileText(path)));

    storage.Clear();
    EXPECT_TRUE(storage.IsModified());
    EXPECT_TRUE(Keys(storage).empty());
    storage.FlushStorage();
    // Clear keeps the root element, so the file remains a well-formed document that can be loaded
    // again.
    EXPECT_EQ("<settings/>", Compact(FileText(path)));
}

// Keys are element names, never XPath: text that XPath would read as a step, predicate or
// axis names no element, and cannot be stored (it would make the file unreadable).
TEST_F(SettingsStorageXml, KeysAreWalkedByElementNamesNotEvaluatedAsXPath)
{
    CSettingsStorageXml storage(path, XString("settings"));
    storage.SetValue(XString("/a/b"), XString("1"));
    storage.SetValue(XString("/a/b2"), XString("2"));

    // The keys / and "" have no segment at all; the others contain one that is not accepted as a
    // name. Reading or removing such a key treats it as absent, and only SetValue raises.
    for (const char* key :
         {"/a[1]/b", "/*/b", "/a/b | /a/b2", "/a/b/..", "/a/@x", "/a/text()", "/", "", "/a/child::b", "/a b"})
    {
        SCOPED_TRACE(key);
        // Starts as true, so the check below passes only if GetValue clears it.
        bool found = true;
        EXPECT_FALSE(storage.HasValue(XString(key)));
        EXPECT_EQ("<null>", Shown(storage.GetValue(XString(key), found)));
        EXPECT_FALSE(found);
        storage.RemoveValue(XString(key));
        EXPECT_THROW(storage.SetValue(XString(key), XString("x")), Velkor::CException);
    }
    EXPECT_EQ((std::set<std::string>{"/a/b", "/a/b2"}), Keys(storage));

    // Names are matched exactly (case-sensitive), the first element of a name wins.
    EXPECT_FALSE(storage.HasValue(XString("/A/b")));
    // The first storage still has its old document for this path, but it is not flushed again, so
    // the new text stays.
    ASSERT_TRUE(CFileHelper::SaveStringToFileA(path, XString("<s><k>first</k><k>second</k></s>")));
    CSettingsStorageXml reread(path, XString("s"));
    EXPECT_EQ("first", Shown(reread.GetValue(XString("/k"))));
    reread.SetValue(XString("/k"), XString("changed"));
    reread.FlushStorage();
    // Just the first k changes; the second, which a key cannot reach, survives the rewrite.
    EXPECT_EQ("<s><k>changed</k><k>second</k></s>", Compact(FileText(path)));
}

TEST_F(SettingsStorageXml, UnreadableFilesAndFailedWritesRaise)
{
    CFilePath broken = In(folder, "broken.xml");
    ASSERT_TRUE(CFileHelper::SaveStringToFileA(broken, XString("<settings><a>")));
    try
    {
        CSettingsStorageXml storage(broken, XString("settings"));
        ADD_FAILURE() << "a broken file was loaded";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Error loading XML configuration", Shown(e.GetExceptionOwner()));
    }
    // A failed load must leave the file untouched and not put an empty root in its place, as
    // happens for a missing file.
    EXPECT_EQ("<settings><a>", FileText(broken));

    // The root name is refused before anything is written, so no file is left behind.
    EXPECT_THROW(CSettingsStorageXml(In(folder, "bad-root.xml"), XString("not a name")), Velkor::CException);
    EXPECT_FALSE(CFileHelper::CheckIfFileExists(In(folder, "bad-root.xml")));

    // The folder is replaced by a file: the flush fails, raises and keeps the change pending.
    CSettingsStorageXml storage(In(folder, "sub/settings.xml"), XString("settings"));
    // The document is held in memory, so values are still accepted after the folder is gone; the
    // trouble shows only at the flush.
    boost::filesystem::remove_all(In(folder, "sub").GetAsString().GetString());
    ASSERT_TRUE(CFileHelper::SaveStringToFileA(In(folder, "sub"), XString("a file")));
    storage.SetValue(XString("/a"), XString("1"));
    EXPECT_THROW(storage.FlushStorage(), Velkor::CException);
    // The change is still marked, so a later flush would try to write it again.
    EXPECT_TRUE(storage.IsModified());
    EXPECT_EQ("a file", FileText(In(folder, "sub")));
}

TEST_F(SettingsStorageXml, ServesTheSettingsObject)
{
    {
        CSettingsStorageXml storage(path, XString("settings"));
        Velkor::CSettings settings(storage, false);
        settings.SetValueString(XString("/cfg/system/enable-file-logging"), XString("true"));
        settings.FlushStorages();
    }
    EXPECT_EQ("<settings><cfg><system><enable-file-logging>true</enable-file-logging></system></cfg></settings>",
              Compact(FileText(path)));
    CSettingsStorageXml storage(path, XString("settings"));
    // Registered as read-only this time, which is enough for reading the value back from the file.
    Velkor::CSettings settings(storage, true);
    EXPECT_EQ("true", Shown(settings.GetValue(XString("/cfg/system/enable-file-logging"), XString("no"))));
}
