// A store's copy in a file, as the tests of the model read it with the sqlite3 tool.
#include "ormWriteTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

using namespace OrmWriteTest;

namespace
{
struct stSmallStore
{
    stSmallStore() : db(UniqueMemoryStore("storeCopy"))
    {
        EXPECT_TRUE(db.Exec("CREATE TABLE t (x TEXT)"));
        EXPECT_TRUE(db.Exec("INSERT INTO t VALUES ('it''s')"));
    }
    CRecordingConnection db;
};
} // namespace

// A folder name that closes the text and adds a statement: the copy lands in it, the store
// keeps its table, and a file already there is replaced.
TEST(StoreCopy, WritesIntoAPathHoldingQuotesAndReplacesAnOldFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString inner = folder.filePath("it's'; DROP TABLE t; --");
    ASSERT_TRUE(QDir().mkpath(inner));
    const std::string path = QDir(inner).filePath("copy.db").toStdString();
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a store");
    old.close();

    stSmallStore s;
    EXPECT_EQ(WriteStoreCopy(s.db, path), "");
    EXPECT_EQ(s.db.Rows("SELECT x FROM t"), std::vector<std::string>{"it's"});
    CRecordingConnection copy(path);
    EXPECT_EQ(copy.Rows("SELECT x FROM t"), std::vector<std::string>{"it's"});
}

TEST(StoreCopy, NamesThePathWhereTheCopyCantBeWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("missing/copy.db").toStdString();
    stSmallStore s;
    const std::string error = WriteStoreCopy(s.db, path);
    EXPECT_NE(error.find("can't write the store to " + path), std::string::npos) << error;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}
