/*
 * Checks the joining of a range into one text and the conversion of a QString to UTF-8, the latter
 * against the output of the iconv program, which must be installed where the tests run.
 */
#include "vkQt/vkQtModelView/textHelpers.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <string>

TEST(JoinRange, JoinsInSetOrderAndKeepsTheDefaultForAnEmptyRange)
{
    // Inserted out of order; the set sorts them, so the joined text is "a,b,c".
    std::setEx<XString> letters;
    letters.insert("c");
    letters.insert("a");
    letters.insert("b");
    EXPECT_EQ(XString("a,b,c"), String::JoinRange(letters.begin(), letters.end(), ",", ""));
    // The end is exclusive: stopping before the last element leaves out "c".
    EXPECT_EQ(XString("a#b"), String::JoinRange(letters.begin(), std::prev(letters.end()), "#", ""));
    EXPECT_EQ(XString("a"), String::JoinRange(letters.begin(), std::next(letters.begin()), ",", ""));

    std::setEx<XString> none;
    // An empty range returns the default as it is, so null stays null and "" stays empty but not
    // null.
    EXPECT_TRUE(String::JoinRange(none.begin(), none.end(), ",", XString(XString::GetNullString())).IsNull());
    const XString empty = String::JoinRange(none.begin(), none.end(), ",", "");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsNull());

    // An empty first element still gets its separator. A join that added one only once the result
    // had text would give "x".
    std::setEx<XString> withEmpty;
    withEmpty.insert("");
    withEmpty.insert("x");
    EXPECT_EQ(XString(",x"), String::JoinRange(withEmpty.begin(), withEmpty.end(), ",", ""));
}

namespace
{
// What iconv makes of the text's UTF-16 form.
std::string Iconv(const QString& text)
{
    QProcess process;
    // utf16() gives the code units in the byte order of the host, so naming UTF-16LE relies on a
    // little-endian machine.
    process.start("iconv", {"-f", "UTF-16LE", "-t", "UTF-8"});
    process.waitForStarted(30000);
    process.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // Tells iconv that the input has ended; otherwise it would go on waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}
} // namespace

TEST(QStringToXStringUtf8, GivesTheBytesIconvGivesForTheSameText)
{
    // The last text holds a zero character, so its length is given explicitly.
    const QString texts[] = {
        QString::fromUtf8("plain ASCII"),
        QString::fromUtf8("\xC3\xA9"),                               // one accented Latin letter: two bytes
        QString::fromUtf8("Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC"), // Latin and CJK
        QString::fromUtf8("\xF0\x9F\x98\x80"),                       // outside the Basic Multilingual Plane: four bytes
        QString::fromUtf8("a\0b", 3),
    };
    for (const QString& text : texts)
    {
        const XString converted = Velkor::QtExt::QStringToXStringUtf8(text);
        // Pointer and length together keep bytes after a zero in the comparison.
        EXPECT_EQ(std::string(converted.GetString(), converted.GetLength()), Iconv(text)) << text.toStdString();
    }
    // GetLength() counts bytes, not characters.
    EXPECT_EQ(Velkor::QtExt::QStringToXStringUtf8(QString::fromUtf8("\xC3\xA9")).GetLength(), 2u);
    EXPECT_EQ(Velkor::QtExt::QStringToXStringUtf8(QString::fromUtf8("\xF0\x9F\x98\x80")).GetLength(), 4u);
    for (const QString& none : {QString(), QString("")})
    {
        const XString converted = Velkor::QtExt::QStringToXStringUtf8(none);
        EXPECT_FALSE(converted.IsNull());
        EXPECT_TRUE(converted.IsEmpty());
    }
}
