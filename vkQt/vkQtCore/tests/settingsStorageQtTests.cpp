/*
 * Checks the QSettings-backed storage against real INI files in temporary folders. Values are set
 * through one storage, flushed, and read back through another one, by Python's configparser or as
 * raw file text, so that the stored form is checked as well as the interface. Further tests cover
 * key spelling, a flush that fails, a flush that has nothing to write and the lock on the store's
 * folder. The first test changes the process environment and depends on doing so before the
 * user-scope path is settled.
 */
#include "vkQt/vkQtCore/settingsStorageQt.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/synchronization/namedMutexLock.h"
#include "vkCore/vkSettings/settingsObject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <future>
#include <sys/stat.h>
#include <string>
#include "testing/vkTestStrings.h"

using Velkor::CSettings;
using Velkor::CSettingsStorageMemory;
using Velkor::ISettingsObject;
using Velkor::QtExt::CSettingsStorageQt;

namespace
{
using VkTest::Shown;
} // namespace

TEST(SettingsStorageQt, RoundTripIntoIniUnderTemporaryHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The user-scope INI path is fixed on the first QSettings use of the process.
    setenv("HOME", home.path().toUtf8().constData(), 1);
    // XDG_CONFIG_HOME would take precedence over the .config folder below HOME, so it has to go
    // for the expected path to hold.
    unsetenv("XDG_CONFIG_HOME");
    const QString iniPath = home.filePath(".config/vantor-test/settings.ini");

    {
        boost::shared_ptr<QSettings> qt(
            new QSettings(QSettings::IniFormat, QSettings::UserScope, "vantor-test", "settings"));
        // Ends the test before anything is written if the path was settled earlier and points to
        // the real user's settings.
        ASSERT_EQ(iniPath, qt->fileName());
        CSettingsStorageMemory* presets = new CSettingsStorageMemory();
        presets->SetValue(XString("/cfg/updateChecker/restServer"), XString("https://preset.invalid"));

        CSettings settings;
        // Both storages have the same priority; the last flag differs and makes the presets
        // read-only, so the values set below have to end up in the QSettings storage.
        settings.AddStorage(new CSettingsStorageQt(qt), true, false, ISettingsObject::enmPriorityHigh);
        settings.AddStorage(presets, true, true, ISettingsObject::enmPriorityHigh);
        // Keys are set with and without a leading slash on purpose; all are read back with one
        // further down.
        settings.SetValueString(XString("cfg/system/enable-file-logging"), XString("true"));
        settings.SetLong(XString("/cfg/runCount"), 7);
        settings.SetValueString(XString("InstalledVersion"), XString("1.0.0"));
        settings.FlushStorages();
    }
    ASSERT_TRUE(QFile::exists(iniPath));

    // Opens the file by its path, independent of the user-scope lookup that created it.
    boost::shared_ptr<QSettings> reread(new QSettings(iniPath, QSettings::IniFormat));
    CSettingsStorageQt storage(reread);
    EXPECT_EQ("true", Shown(storage.GetValue(XString("/cfg/system/enable-file-logging"))));
    EXPECT_EQ("7", Shown(storage.GetValue(XString("/cfg/runCount"))));
    EXPECT_EQ("1.0.0", Shown(storage.GetValue(XString("/InstalledVersion"))));
    // The read-only presets are not written.
    EXPECT_FALSE(storage.HasValue(XString("/cfg/updateChecker/restServer")));

    // The checks above have already run by now; a machine without Python skips just the comparison
    // of the file format.
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not available";
    // Without optionxform configparser would turn keys to lower case and "runCount" would not be
    // found; interpolation is off so that a percent sign in a value has no special meaning.
    const char* script = "import configparser, sys\n"
                         "c = configparser.ConfigParser(interpolation=None)\n"
                         "c.optionxform = str\n"
                         "c.read(sys.argv[1])\n"
                         "for s in c.sections():\n"
                         "    for k, v in c.items(s):\n"
                         "        print(s + '|' + k + '|' + v)\n";
    QProcess process;
    process.start(python, {"-c", script, iniPath});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();
    const std::string out = process.readAllStandardOutput().toStdString();
    // In the INI form the first part of a key becomes the section and the rest is joined by
    // backslashes: cfg/system/enable-file-logging is system\enable-file-logging in [cfg]. A key
    // without a group goes to [General].
    EXPECT_NE(std::string::npos, out.find("cfg|system\\enable-file-logging|true")) << out;
    EXPECT_NE(std::string::npos, out.find("cfg|runCount|7")) << out;
    EXPECT_NE(std::string::npos, out.find("General|InstalledVersion|1.0.0")) << out;
}

TEST(SettingsStorageQt, KeysWithAndWithoutLeadingSlash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    boost::shared_ptr<QSettings> qt(new QSettings(dir.filePath("s.ini"), QSettings::IniFormat));
    CSettingsStorageQt storage(qt);

    storage.SetValue(XString("/x"), XString("1"));
    EXPECT_TRUE(storage.HasValue(XString("/x")));
    EXPECT_TRUE(storage.HasValue(XString("x")));
    storage.SetValue(XString("/cfg/system/y"), XString("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", Shown(storage.GetValue(XString("cfg/system/y"))));

    // Starts as true so that the check below proves the storage resets it for a missing key.
    bool found = true;
    EXPECT_EQ("<null>", Shown(storage.GetValue(XString("/nothing"), found)));
    EXPECT_FALSE(found);

    std::set<XString> keys;
    // Keys are listed with a leading slash, although QSettings itself names them without one.
    storage.FillSetOfAllAvailableProperties(keys);
    EXPECT_EQ(1u, keys.count(XString("/x")));
    EXPECT_EQ(1u, keys.count(XString("/cfg/system/y")));

    // A group with sub-keys but no value of its own is not removed.
    storage.RemoveValue(XString("/cfg"));
    EXPECT_TRUE(storage.HasValue(XString("/cfg/system/y")));
    // Removes under the slashless spelling what was set as "/x".
    storage.RemoveValue(XString("x"));
    EXPECT_FALSE(storage.HasValue(XString("/x")));

    storage.Clear();
    // The set still holds the keys of the first listing and would hide an empty result.
    keys.clear();
    storage.FillSetOfAllAvailableProperties(keys);
    EXPECT_TRUE(keys.empty());
}

TEST(SettingsStorageQt, FlushThatCannotWriteRaises)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The INI file's folder is a regular file, so nothing can be written there.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    boost::shared_ptr<QSettings> qt(new QSettings(dir.filePath("not-a-folder/s.ini"), QSettings::IniFormat));
    CSettingsStorageQt storage(qt);
    // The pending change is what makes the flush write. Setting it raises nothing; the failure
    // shows up at the flush.
    storage.SetValue(XString("a"), XString("1"));
    EXPECT_THROW(storage.FlushStorage(), Velkor::CException);
}

// Setting a value the file already holds writes nothing: the file stays the same file (a write
// replaces it by a new one); a changed value, an empty one where none was set and a new key are
// written and read back.
TEST(SettingsStorageQt, AnUnchangedValueLeavesTheFileAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString iniPath = folder.filePath("unchanged.ini");
    // Identifies the file by its inode number, with -1 if it does not exist. A file that is
    // replaced by a new one gets another inode, even if its text is the same.
    auto inode = [&iniPath] {
        struct stat st;
        return ::stat(iniPath.toLocal8Bit().constData(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1LL;
    };
    {
        // The storage lives in its own scope because a QSettings object also writes pending
        // changes when it is destroyed; the inode is taken after that.
        CSettingsStorageQt storage(boost::shared_ptr<QSettings>(new QSettings(iniPath, QSettings::IniFormat)));
        storage.SetValue(XString("/InstalledVersion"), XString("1.0.0"));
        storage.SetValue(XString("/cfg/empty"), XString(""));
        storage.FlushStorage();
    }
    const long long written = inode();
    ASSERT_NE(-1, written);
    {
        CSettingsStorageQt storage(boost::shared_ptr<QSettings>(new QSettings(iniPath, QSettings::IniFormat)));
        storage.SetValue(XString("/InstalledVersion"), XString("1.0.0"));
        storage.SetValue(XString("/cfg/empty"), XString(""));
        storage.FlushStorage();
    }
    EXPECT_EQ(written, inode()) << "the file was written again";
    struct Case
    {
        const char* key;
        XString value;
        const char* expected;
    };
    // Covers a changed value, an empty value that gets text, and a new key with an empty value.
    // For the last one the text alone proves nothing, so the found flag below has to tell an empty
    // value from a missing key.
    for (const Case& c : {Case{"/InstalledVersion", XString("1.0.1"), "1.0.1"}, Case{"/cfg/empty", XString("x"), "x"},
                          Case{"/cfg/new", XString(""), ""}})
    {
        {
            CSettingsStorageQt storage(boost::shared_ptr<QSettings>(new QSettings(iniPath, QSettings::IniFormat)));
            storage.SetValue(XString(c.key), c.value);
            storage.FlushStorage();
        }
        CSettingsStorageQt reread(boost::shared_ptr<QSettings>(new QSettings(iniPath, QSettings::IniFormat)));
        bool found = false;
        EXPECT_EQ(c.expected, Shown(reread.GetValue(XString(c.key), found))) << c.key;
        EXPECT_TRUE(found) << c.key;
    }
}

// A store with changes of its own is written under the lock on its folder, which other runs hold
// while they write: it waits for them instead of sleeping on QSettings' lock file. One without
// changes takes no lock.
TEST(SettingsStorageQt, AFlushWithChangesWaitsForTheFolderLock)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString iniPath = folder.filePath("locked.ini");
    // The file's text (a QSettings object of this process would see the other's pending changes).
    auto stored = [&iniPath] {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    // Takes the lock on the INI file's folder and plays the part of another run that is writing.
    Velkor::Synchronization::CNamedMutexLock other(
        Velkor::Synchronization::CNamedMutexLock::stExistingPath{XString(folder.path().toUtf8().constData())});
    ASSERT_TRUE(other.TryLock());

    CSettingsStorageQt unchanged(boost::shared_ptr<QSettings>(new QSettings(iniPath, QSettings::IniFormat)));
    // Runs in its own thread so that a flush that waits shows up as a timeout and does not hang
    // the test.
    std::future<void> reading = std::async(std::launch::async, [&] { unchanged.FlushStorage(); });
    // A non-fatal check on purpose: leaving the test here would destroy the future before the
    // lock, and the future's destructor would wait for a flush that waits for the lock.
    EXPECT_EQ(std::future_status::ready, reading.wait_for(std::chrono::seconds(5)))
        << "a flush without changes waited for the lock";

    CSettingsStorageQt storage(boost::shared_ptr<QSettings>(new QSettings(iniPath, QSettings::IniFormat)));
    storage.SetValue(XString("/cfg/value"), XString("written"));
    std::future<void> writing = std::async(std::launch::async, [&] { storage.FlushStorage(); });
    // A flush that does not wait ends at once; this one may not end while the lock is held.
    EXPECT_EQ(std::future_status::timeout, writing.wait_for(std::chrono::milliseconds(300)))
        << "the flush wrote while another held the lock";
    EXPECT_EQ(std::string::npos, stored().find("written")) << stored();
    // The lock has to be released before the results are fetched, or get() would wait for ever on
    // the writing flush. get() also passes on an exception thrown in the thread.
    other.Unlock();
    writing.get();
    reading.get();
    EXPECT_NE(std::string::npos, stored().find("value=written")) << stored();
}
