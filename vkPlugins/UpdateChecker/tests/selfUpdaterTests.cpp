/*
 * Drives the self-updater over real files: a signed archive is extracted into work/update, the
 * application is copied to work/backup, old entries are renamed aside, new ones are copied in and
 * old modes are put back. The tests run those steps in that order, because renaming is refused
 * while the backup or update folder is absent. Results are judged by comparing folder
 * fingerprints, and refusals by the text of the exception.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkPlugins/UpdateChecker/Logic/applicationSelfUpdater.h"
#include "vkPlugins/UpdateChecker/tests/updateTestHelpers.h"

#include <QTemporaryDir>

#include <functional>

using Velkor::CApplicationSelfUpdater;
using Velkor::CFilePath;
using namespace VkUpdateTest;

namespace
{
// Turns the outcome of a step into text, so that one comparison covers both whether it raised and
// what it said. The two bracketed fallbacks keep a raise without text apart from no raise at all.
// Exceptions of other types are not caught here and fail the test through the test framework.
std::string Message(const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const Velkor::CException& exception)
    {
        return exception.GetMessage().IsNullOrEmpty() ? std::string("(empty message)")
                                                      : std::string(exception.GetMessage().GetString());
    }
    return "(nothing raised)";
}

// An application folder, an update tree and a work folder in one temporary folder.
struct UpdateFolders : ::testing::Test
{
    QTemporaryDir root;
    QString app;
    QString tree;
    QString work;
    QString zip;

    // Only app and tree are created. The work folder and the archive are just paths at this point,
    // so a test that needs work/update or work/backup has to produce it by extraction, by a backup
    // or by hand.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        app = root.path() + "/app";
        tree = root.path() + "/tree";
        work = root.path() + "/work";
        zip = root.path() + "/update.zip";
        QDir().mkpath(app);
        QDir().mkpath(tree);
    }

    // An empty folder argument selects the fixture's own app folder. With includeApp set, the
    // application folder is held under its own name inside the backup and update folders instead
    // of only its content.
    CApplicationSelfUpdater Updater(bool includeApp = false, const QString& folder = QString())
    {
        return CApplicationSelfUpdater(CFilePath(work), CFilePath(folder.isEmpty() ? app : folder), includeApp);
    }
};
} // namespace

// Walks through a whole update and its reversal. The application and the tree are laid out so that
// each kind of meeting occurs: file on file, file against folder in both directions, file against
// link, and entries found on one side only.
TEST_F(UpdateFolders, ApplyStepsSetAsideEveryReplacedEntryAndRevertPutsThemBack)
{
    WriteFile(app + "/vantor", "old exe", 0755);
    WriteFile(app + "/keep.txt", "only the application has me");
    WriteFile(app + "/same.txt", "old same");
    WriteFile(app + "/dir/inner.txt", "old inner", 0600);
    WriteFile(app + "/clash", "a file where the update has a folder");
    WriteFile(app + "/f/a.txt", "a folder where the update has a file");
    WriteFile(app + "/link.txt", "a file where the update has a link");
    // Taken before the updater touches anything, as both the backup and the reverted application
    // are compared with it.
    const auto original = Fingerprint(app);

    WriteFile(tree + "/vantor", "new exe", 0644);
    WriteFile(tree + "/new.txt", "new file");
    WriteFile(tree + "/same.txt", "new same");
    WriteFile(tree + "/dir/inner.txt", "new inner");
    WriteFile(tree + "/dir/added.txt", "added");
    WriteFile(tree + "/clash/x.txt", "x");
    WriteFile(tree + "/f", "now a file");
    // The link text is relative, so it resolves beside the link wherever the tree is copied, and
    // the fingerprint is the same in each place.
    ASSERT_TRUE(QFile::link("new.txt", tree + "/link.txt"));
    ZipTree(tree, zip);
    // The key files go to the root and not into the tree, so they are not update content. Signing
    // has to follow zipping, since the signature covers the archive's bytes.
    const stSigningKey key(root.path());

    CApplicationSelfUpdater updater = Updater();
    updater.ExtractZipWithApplication(CFilePath(zip), key.Sign(zip).toUtf8().constData(),
                                      key.publicBase64.toUtf8().constData());
    EXPECT_EQ(Fingerprint(tree), Fingerprint(work + "/update"));
    updater.BackupApplication();
    EXPECT_EQ(original, Fingerprint(work + "/backup"));

    // Clean-up comes before renaming because it deletes whatever carries the set-aside suffix; run
    // afterwards, it would delete the entries that were just set aside.
    updater.CleanUpUpdaterFiles();
    updater.RenameAllExistingFilesToTemporary();
    updater.UpdateApplicationFromUpdateDirectory();
    updater.SetupNewFilesPermissionsBasedOnOriginalOnes();

    // A clashing folder is renamed as a whole, so a.txt keeps its name inside f.updater-backup.
    // The folder dir exists on both sides, so only the file within it is renamed.
    const std::pair<const char*, QByteArray> setAside[] = {
        {"vantor.updater-backup", "old exe"},
        {"same.txt.updater-backup", "old same"},
        {"dir/inner.txt.updater-backup", "old inner"},
        {"clash.updater-backup", "a file where the update has a folder"},
        {"f.updater-backup/a.txt", "a folder where the update has a file"},
        {"link.txt.updater-backup", "a file where the update has a link"},
    };
    for (const auto& entry : setAside)
        EXPECT_EQ(entry.second, ReadFile(app + "/" + entry.first)) << entry.first;
    const std::pair<const char*, QByteArray> replaced[] = {
        {"vantor", "new exe"},          {"same.txt", "new same"},
        {"dir/inner.txt", "new inner"}, {"dir/added.txt", "added"},
        {"clash/x.txt", "x"},           {"f", "now a file"},
        {"new.txt", "new file"},        {"keep.txt", "only the application has me"},
    };
    for (const auto& entry : replaced)
        EXPECT_EQ(entry.second, ReadFile(app + "/" + entry.first)) << entry.first;
    // Neither needs moving: keep.txt has no counterpart in the update, and dir is a folder on both
    // sides.
    EXPECT_FALSE(QFileInfo::exists(app + "/keep.txt.updater-backup"));
    EXPECT_FALSE(QFileInfo::exists(app + "/dir.updater-backup"));
    // The replaced files keep the modes of those they replace; the link stays a link.
    EXPECT_EQ(0755, Mode(app + "/vantor"));
    // The update's inner.txt was written with the default 0644, so 0600 can only come from the
    // application's old file.
    EXPECT_EQ(0600, Mode(app + "/dir/inner.txt"));
    EXPECT_EQ("link new.txt", Fingerprint(app)["link.txt"]);

    updater.RevertBackToExistingVersion();
    // Each erase must return 1, which proves that the added file is still there and takes it out
    // of the comparison that follows.
    auto reverted = Fingerprint(app);
    // Files that only the update has stay.
    EXPECT_EQ(1u, reverted.erase("new.txt"));
    EXPECT_EQ(1u, reverted.erase("dir/added.txt"));
    // Equality also means that no set-aside name is left, that clash is a file again without x.txt
    // below it, and that the old modes are back.
    EXPECT_EQ(original, reverted);
}

// Each case spoils one part of an otherwise valid set of archive, signature and key. The message
// must contain the given reason, and the update folder must stay as it was.
TEST_F(UpdateFolders, ArchivesThatAreNotTheSignedOneAreRefusedBeforeAnythingIsExtracted)
{
    WriteFile(tree + "/vantor", "new exe", 0755);
    ZipTree(tree, zip);
    const stSigningKey key(root.path());
    // The second name gives this pair its own PEM file; with the default name it would overwrite
    // the first key.
    const stSigningKey other(root.path(), "other");
    const QString tampered = root.path() + "/tampered.zip";
    QByteArray bytes = ReadFile(zip);
    // Flips the lowest bit of the middle byte, for example 0x41 to 0x40, so the length stays the
    // same and only the signature can tell the two archives apart.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
    WriteFile(tampered, bytes);

    struct stCase
    {
        const char* name;
        QString archive;
        QString signature;
        QString publicKey;
        const char* reason;
    };
    const stCase cases[] = {
        {"one byte changed", tampered, key.Sign(zip), key.publicBase64, "signature"},
        {"signed by another key", zip, other.Sign(zip), key.publicBase64, "signature"},
        {"no signature", zip, QString(), key.publicBase64, "no signature"},
        {"signature not Base64 of one", zip, "!!!", key.publicBase64, "signature"},
        {"empty key setting", zip, key.Sign(zip), QString(), "cfg/updateChecker/signingPublicKey"},
        {"unreadable key", zip, key.Sign(zip), "AAAA", "key"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Planted anew for each case: a refusal must neither empty the folder left by an earlier
        // update nor add to it.
        WriteFile(work + "/update/earlier.txt", "from an earlier update");
        CApplicationSelfUpdater updater = Updater();
        const std::string message = Message([&] {
            // The temporary byte arrays live until the end of the whole call expression, so the
            // pointers stay valid while the updater reads them.
            updater.ExtractZipWithApplication(CFilePath(c.archive), c.signature.toUtf8().constData(),
                                              c.publicKey.toUtf8().constData());
        });
        EXPECT_NE(std::string::npos, message.find(c.reason)) << message;
        EXPECT_EQ((std::map<std::string, std::string>{{"earlier.txt", Fingerprint(work + "/update")["earlier.txt"]}}),
                  Fingerprint(work + "/update"));
    }
}

// The signature is valid in each case, so the refusal must come from the entry itself, and the
// message has to name that entry.
TEST_F(UpdateFolders, SignedArchivesWithEntriesLeavingTheFolderAreRefused)
{
    // From work/update, the link text ../../outside.txt leads to exactly this file.
    WriteFile(root.path() + "/outside.txt", "outside");
    const stSigningKey key(root.path());
    // name, link text (empty: a plain file)
    const std::pair<const char*, const char*> cases[] = {
        {"../x", ""}, {"/tmp/vk-absolute-update-entry", ""}, {"evil", "../../outside.txt"}, {"abs", "/etc/passwd"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        // Python's zipfile takes entry names as given, so it can write names that zipping a real
        // folder would not produce. The upper 16 bits of external_attr hold the Unix mode:
        // 0o120777 is a symbolic link with mode 0777, and the entry's content is then the link
        // text.
        const char* script = "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    z.writestr('ok.txt', 'ok')\n"
                             "    info = zipfile.ZipInfo(sys.argv[2])\n"
                             "    if sys.argv[3]:\n"
                             "        info.external_attr = 0o120777 << 16\n"
                             "        z.writestr(info, sys.argv[3])\n"
                             "    else:\n"
                             "        z.writestr(info, 'evil')\n";
        // With -c, the first argument after the script is sys.argv[1], so an empty link text
        // arrives as an empty sys.argv[3] and selects the plain file.
        ASSERT_EQ(0, Exec(Python(), {"-c", script, zip, c.first, c.second}).status);
        CApplicationSelfUpdater updater = Updater();
        const std::string message = Message([&] {
            updater.ExtractZipWithApplication(CFilePath(zip), key.Sign(zip).toUtf8().constData(),
                                              key.publicBase64.toUtf8().constData());
        });
        EXPECT_NE(std::string::npos, message.find(c.first)) << message;
        // Taken from work/update, the entry ../x would land here.
        EXPECT_FALSE(QFileInfo::exists(work + "/x"));
        EXPECT_FALSE(QFileInfo::exists("/tmp/vk-absolute-update-entry"));
        EXPECT_FALSE(QFileInfo(work + "/update/" + c.first).isSymLink());
        EXPECT_EQ("outside", ReadFile(root.path() + "/outside.txt"));
    }
}

// The plain set-aside name is held by a file and number 2 by a folder, so the next free one is 3.
// Either kind of entry makes a name taken.
TEST_F(UpdateFolders, TakenAsideNamesGetTheNextNumber)
{
    WriteFile(app + "/same.txt", "original");
    WriteFile(app + "/same.txt.updater-backup", "taken by a file");
    QDir().mkpath(app + "/same.txt-2.updater-backup");
    WriteFile(tree + "/same.txt", "new");
    QDir().mkpath(work + "/update");
    // Fills the update folder directly, as renaming needs only its content and not an archive or a
    // signature.
    ASSERT_EQ(0, Exec("cp", {"-a", tree + "/.", work + "/update"}).status);
    CApplicationSelfUpdater updater = Updater();
    // Renaming raises without a backup folder. Clean-up is left out here because it would remove
    // the two taken names.
    updater.BackupApplication();
    updater.RenameAllExistingFilesToTemporary();
    EXPECT_EQ("original", ReadFile(app + "/same.txt-3.updater-backup"));
    EXPECT_EQ("taken by a file", ReadFile(app + "/same.txt.updater-backup"));
    EXPECT_FALSE(QFileInfo::exists(app + "/same.txt"));
}

// Clean-up goes by the end of the name and works at any depth. A matching folder goes with its
// content, and a matching link goes without its target.
TEST_F(UpdateFolders, CleanUpRemovesSetAsideFilesFoldersAndLinksOnly)
{
    WriteFile(app + "/a.updater-backup", "1");
    WriteFile(app + "/deep/er/b.txt.updater-backup", "2");
    WriteFile(app + "/deep/er/b.txt", "stays");
    WriteFile(app + "/old.updater-backup/content/c.txt", "3");
    WriteFile(root.path() + "/elsewhere/keep.updater-backup", "outside the folder");
    ASSERT_TRUE(QFile::link(root.path() + "/elsewhere", app + "/linked.updater-backup"));
    // This link's own name does not match, so it stays. Following it would reach
    // keep.updater-backup outside the application folder and delete it.
    ASSERT_TRUE(QFile::link(root.path() + "/elsewhere", app + "/linked-folder"));
    WriteFile(app + "/updater-backup.txt", "not a set-aside name");

    CApplicationSelfUpdater::CleanUpUpdaterFiles(CFilePath(app));
    // 493 is the decimal form of mode 0755, as the fingerprint prints modes in decimal.
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"deep", "folder 493"},
                  {"deep/er", "folder 493"},
                  {"deep/er/b.txt", Fingerprint(app)["deep/er/b.txt"]},
                  {"linked-folder", "link " + S(root.path()) + "/elsewhere"},
                  {"updater-backup.txt", Fingerprint(app)["updater-backup.txt"]},
              }),
              Fingerprint(app));
    EXPECT_EQ("outside the folder", ReadFile(root.path() + "/elsewhere/keep.updater-backup"));
}

// The steps are run too early on purpose, and each must name the full path it lacks.
TEST_F(UpdateFolders, MissingFoldersAndArchiveAreNamed)
{
    const QString missing = root.path() + "/none";
    EXPECT_EQ("Application path [" + S(missing) + "] doesn't exist", Message([&] { Updater(false, missing); }));
    CApplicationSelfUpdater updater = Updater();
    EXPECT_EQ("Can't find zip [" + S(missing) + "] with application updates",
              Message([&] { updater.ExtractZipWithApplication(CFilePath(missing), "c2ln", "a2V5"); }));
    // Both work folders are absent here, and the backup is the one reported. Once it exists, the
    // same call reports the update folder.
    EXPECT_EQ("Application backup directory doesn't exist [" + S(work) + "/backup]",
              Message([&] { updater.RenameAllExistingFilesToTemporary(); }));
    updater.BackupApplication();
    EXPECT_EQ("Application update directory doesn't exist [" + S(work) + "/update]",
              Message([&] { updater.RenameAllExistingFilesToTemporary(); }));
    EXPECT_EQ("Application update directory doesn't exist [" + S(work) + "/update]",
              Message([&] { updater.UpdateApplicationFromUpdateDirectory(); }));
}

// With includeApp set, the top-level Tool.app of the archive is matched with the bundle itself.
TEST_F(UpdateFolders, BundleFoldersAreHeldUnderTheirOwnName)
{
    const QString bundle = root.path() + "/Tool.app";
    WriteFile(bundle + "/Contents/MacOS/tool", "old", 0755);
    WriteFile(tree + "/Tool.app/Contents/MacOS/tool", "new", 0644);
    ZipTree(tree, zip);
    const stSigningKey key(root.path());

    EXPECT_TRUE(CApplicationSelfUpdater::IsApplicationBundle(CFilePath(bundle)));
    // One counterexample has the inner folders but an upper-case suffix, the other has the right
    // suffix but nothing inside.
    QDir().mkpath(root.path() + "/Tool.APP/Contents/MacOS");
    QDir().mkpath(root.path() + "/Empty.app");
    EXPECT_FALSE(CApplicationSelfUpdater::IsApplicationBundle(CFilePath(root.path() + "/Tool.APP")));
    EXPECT_FALSE(CApplicationSelfUpdater::IsApplicationBundle(CFilePath(root.path() + "/Empty.app")));

    CApplicationSelfUpdater updater = Updater(true, bundle);
    updater.ExtractZipWithApplication(CFilePath(zip), key.Sign(zip).toUtf8().constData(),
                                      key.publicBase64.toUtf8().constData());
    updater.BackupApplication();
    EXPECT_EQ("old", ReadFile(work + "/backup/Tool.app/Contents/MacOS/tool"));
    updater.RenameAllExistingFilesToTemporary();
    updater.UpdateApplicationFromUpdateDirectory();
    updater.SetupNewFilesPermissionsBasedOnOriginalOnes();
    EXPECT_EQ("new", ReadFile(bundle + "/Contents/MacOS/tool"));
    EXPECT_EQ("old", ReadFile(bundle + "/Contents/MacOS/tool.updater-backup"));
    EXPECT_EQ(0755, Mode(bundle + "/Contents/MacOS/tool"));
    // Copying the update into the bundle instead of over it would leave a nested Tool.app here.
    EXPECT_FALSE(QFileInfo::exists(bundle + "/Tool.app"));
}
