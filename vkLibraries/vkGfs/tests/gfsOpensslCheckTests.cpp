/*
 * Packs two files with AES, then has a Python script cut one entry out of the store and decode it,
 * and compares the result with the source text. This pins the stored format itself, which a round
 * trip through the loader would not.
 */
#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include "gfsTestUtils.h"

#include <QByteArray>

using namespace Velkor;

// An AES entry cut out of the store by an independent reader decodes with
// openssl's AES-256-CFB and gzip.
TEST(GfsOpensslCheck, AesEntryDecodesWithOpensslAndGzip)
{
    if (QStandardPaths::findExecutable("python3").isEmpty() || QStandardPaths::findExecutable("openssl").isEmpty() ||
        QStandardPaths::findExecutable("gzip").isEmpty())
        GTEST_SKIP() << "python3, openssl or gzip not available";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string content = "<maroka version=\"1\">\n" + std::string(2000, 'q') + "\n</maroka>\n";
    GfsTest::WriteFile(dir.filePath("cfg/orm.maroka.cfg.xml").toStdString(), content);
    GfsTest::WriteFile(dir.filePath("cfg/other.txt").toStdString(), "other");

    // 32 characters select AES-256. The script gets the key and vector as hexadecimal text.
    const char* key = "0123456789abcdef0123456789ABCDEF";
    const char* iv = "IV-of-16-bytes!!";
    CGfsEncoderDecoredCryptoppAES aes{XString(key), XString(iv)};
    CGfsCreator creator(aes);
    creator.SetGfsRoot(CFilePath(dir.path()));
    // Added first, so the entry under test does not start right behind the header and its offset
    // has to be read from the table.
    creator.AddFile(CFilePath(dir.filePath("cfg/other.txt")));
    creator.AddFile(CFilePath(dir.filePath("cfg/orm.maroka.cfg.xml")));
    const QString store = dir.filePath("Vantor.gfs");
    ASSERT_TRUE(creator.GenerateGfs(CFilePath(store)));

    QByteArray output, errors;
    const QString script = QString(VK_TEST_DATA_DIR) + "/gfs_decode_entry.py";
    ASSERT_TRUE(GfsTest::Run("python3",
                             {script, store, QByteArray(key).toHex(), QByteArray(iv).toHex(), "cfg/orm.maroka.cfg.xml"},
                             output, &errors))
        << errors.toStdString();
    EXPECT_EQ(content, output.toStdString());
}
