/*
 * Runs the whole chain from settings to open file: a store is packed and loaded with one AES
 * object, then reached through a file access manager that picks a handler by path prefix. One
 * handler serves the disk by default, another serves the store. A handler used directly then shows
 * the errors it raises itself.
 */
#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkSettings/settingsObject.h"

#include "gfsTestUtils.h"

using namespace Velkor;
using GfsTest::RaisedMessage;
using GfsTest::Shown;

// The application's set-up: the AES key from the settings (placeholder
// default), the store loaded once, its handler owned by the file access manager.
TEST(GfsPrefixHandler, ServesGfsPathsThroughTheFileAccessManager)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GfsTest::WriteFile(dir.filePath("data/cfg/doctrine.maroka.cfg.xml").toStdString(), "<maroka/>");
    GfsTest::WriteFile(dir.filePath("data/plain.txt").toStdString(), "on disk");

    // Nothing is put into this storage, so the key and vector come from the defaults.
    CSettingsStorageMemory storage;
    CSettings settings(storage, false);
    CGfsEncoderDecoredCryptoppAES aes;
    aes.SetAesFromSettings(settings);
    {
        CGfsCreator creator(aes);
        creator.SetGfsRoot(CFilePath(dir.filePath("data")));
        creator.AddFile(CFilePath(dir.filePath("data/cfg/doctrine.maroka.cfg.xml")));
        ASSERT_TRUE(creator.GenerateGfs(CFilePath(dir.filePath("Vantor.gfs"))));
    }
    // Declared before the manager so that it is destroyed after it, and with it after the
    // registered handler that refers to this loader.
    CGfsLoader loader(aes);
    ASSERT_TRUE(loader.LoadFromGfs(CFilePath(dir.filePath("Vantor.gfs"))));

    CFileAccessManager manager;
    manager.RegisterDefaultPrefixHandler(new CDiskFilePrefixHandler(XString("file://")), true);
    manager.RegisterPrefixHandler(new CGfsFilePrefixHandler(XString("gfs://"), loader), true);

    XAbstractFile entry = manager.OpenFileForRead(CFilePath("gfs://cfg/doctrine.maroka.cfg.xml"));
    ASSERT_TRUE(entry && entry->IsOpen());
    EXPECT_EQ("<maroka/>", Shown(entry->ReadAsTextFile()));
    XAbstractFile missing = manager.OpenFileForRead(CFilePath("gfs://cfg/none.xml"));
    // Either a null file or one that is not open counts as missing.
    EXPECT_TRUE(!missing || !missing->IsOpen());
    XAbstractFile disk = manager.OpenFileForRead(CFilePath(dir.filePath("data/plain.txt")));
    ASSERT_TRUE(disk && disk->IsOpen());
    EXPECT_EQ("on disk", Shown(disk->ReadAsTextFile()));

    CGfsFilePrefixHandler handler(XString("gfs://"), loader);
    EXPECT_EQ("gfs", Shown(handler.GetPrefix()));
    EXPECT_EQ("Missing [gfs] prefix", RaisedMessage([&] { handler.OpenFileForRead(CFilePath("cfg/a.xml")); }));
    EXPECT_EQ("Invalid file prefix. Supported [gfs] different than passed [GFS]",
              RaisedMessage([&] { handler.OpenFileForRead(CFilePath("GFS://cfg/a.xml")); }));
    EXPECT_EQ("Enumerating in GFS file isn't implemented",
              RaisedMessage([&] { handler.EnumerateFiles(CFilePath("gfs://cfg/*.xml"), 0); }));
}
