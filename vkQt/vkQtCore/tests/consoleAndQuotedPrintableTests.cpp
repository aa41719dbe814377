/*
 * Checks console line reading and the quoted-printable codec. The console tests swap descriptor 0
 * for a pipe through a scope object, so the helper reads prepared text as if it had been typed,
 * and the old input comes back when the scope ends. The codec tests go through small wrappers that
 * turn the heap objects returned by encode and decode into std::string. Python's quopri acts as a
 * second opinion in both directions, so python3 has to be on the path.
 */
#include "vkQt/vkQtCore/consoleInputHelper.h"
#include "vkQt/vkQtCore/qtQuotedPrintable.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <stdio_ext.h>
#include <unistd.h>

#include "testing/vkTestStrings.h"

using Velkor::QtExt::CConsoleInputHelper;

namespace
{
using VkTest::Shown;

// Puts a pipe holding text in place of the standard input for the scope's life.
class CStandardInputFromPipe
{
public:
    // The whole text is written before anything reads it, so it has to fit the pipe's buffer; a
    // longer one would block here. Closing the write end lets the reader reach the end of input.
    explicit CStandardInputFromPipe(const std::string& text)
    {
        int ends[2];
        EXPECT_EQ(0, ::pipe(ends));
        EXPECT_EQ(static_cast<ssize_t>(text.size()), ::write(ends[1], text.data(), text.size()));
        ::close(ends[1]);
        // Keeps the old input open under another number before descriptor 0 is replaced; the
        // destructor restores it from there.
        m_saved = ::dup(0);
        ::dup2(ends[0], 0);
        ::close(ends[0]);
        Reset();
    }
    ~CStandardInputFromPipe()
    {
        ::dup2(m_saved, 0);
        ::close(m_saved);
        Reset();
    }

private:
    // Drops bytes stdio has buffered and clears the sticky end-of-file state of stdin and
    // std::cin; otherwise leftovers of one pipe would carry over to the next reader.
    static void Reset()
    {
        __fpurge(stdin);
        std::clearerr(stdin);
        std::cin.clear();
    }
    int m_saved = -1;
};

std::string Encoded(const std::string& bytes)
{
    std::unique_ptr<QString> text(QtQuotedPrintable::encode(QByteArray(bytes.data(), static_cast<int>(bytes.size()))));
    return text->toStdString();
}

std::string Decoded(const QString& text)
{
    std::unique_ptr<QByteArray> bytes(QtQuotedPrintable::decode(text));
    return std::string(bytes->constData(), static_cast<size_t>(bytes->size()));
}

std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + "trailing space ";
}

std::string Python(const char* script, const QString& argument)
{
    QProcess python;
    python.start("python3", {"-c", script, argument});
    EXPECT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(0, python.exitCode()) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput().toStdString();
}
} // namespace

TEST(ConsoleInput, ReadsLinesFromAPipe)
{
    // The explicit length carries the text past its inner zero byte. It counts 29 characters and
    // the literal's closing zero, so the last line arrives as "last" plus a zero and is cut there.
    CStandardInputFromPipe input(std::string("first\nwith cr\r\nzero\0cut\n\nlast", 30));
    CConsoleInputHelper console;
    EXPECT_EQ("first", Shown(console.ReadFromLine()));
    EXPECT_EQ("with cr\r", Shown(console.ReadFromLine()));
    EXPECT_EQ("zero", Shown(console.ReadFromLine()));
    // This is the blank line: the "cut" after the zero byte was dropped with its own line. A blank
    // line and the end of input give the same value.
    EXPECT_EQ("", Shown(console.ReadFromLine()));
    EXPECT_EQ("last", Shown(console.ReadFromLine()));
    EXPECT_EQ("", Shown(console.ReadFromLine())); // end of input
    EXPECT_EQ("", Shown(console.ReadFromLine()));
}

TEST(ConsoleInput, ValidatedLineMatchesAsAWholeIgnoringCase)
{
    struct stCase
    {
        const char* pattern;
        const char* line;
        const char* expected;
    };
    // An empty line comes back as it is even where the pattern needs a digit; a mismatch gives
    // null. "a|b" against "ab" shows that the pattern is anchored as a group, since ^a|b$ would
    // find a match.
    const stCase cases[] = {
        {"[0-9]+", "42", "42"},      {"[0-9]+", "", ""},    {"[0-9]+", "42a", "<null>"},
        {"[0-9]+", "a42", "<null>"}, {"abc", "ABC", "ABC"}, {"a|b", "ab", "<null>"},
    };
    std::string text;
    for (const stCase& c : cases)
        text += std::string(c.line) + "\n";
    CStandardInputFromPipe input(text);
    CConsoleInputHelper console;
    // Reads one line per case in the order they were queued; a rejected line is consumed too, so
    // the next case gets its own.
    for (const stCase& c : cases)
        EXPECT_EQ(c.expected, Shown(console.ReadFromLineWithRegexValidation(XString(c.pattern))))
            << c.pattern << " / " << c.line;
}

TEST(QuotedPrintable, EncodesAndDecodesTheListedForms)
{
    // The literal is split because the "e" would otherwise be taken as a further digit of the \x9F
    // escape.
    EXPECT_EQ("Gr=C3=BC=C3=9Fe", Encoded("Gr\xC3\xBC\xC3\x9F"
                                         "e"));
    EXPECT_EQ("a=3Db", Encoded("a=b"));
    EXPECT_EQ("=09", Encoded("\t"));
    EXPECT_EQ("a b =0D=0A=7F=00 ", Encoded(std::string("a b \r\n\x7F\0 ", 9)));
    EXPECT_EQ(std::string(200, 'x'), Encoded(std::string(200, 'x'))); // no line breaks

    struct stCase
    {
        QString input;
        std::string expected;
    };
    const stCase cases[] = {
        {"a=3Db", "a=b"},
        {"x=\r\ny", "xy"},
        {"x=\ny", "xy"},
        {"=:0", std::string(1, '\0')},
        {"=C3=bc", std::string("\xC3\0", 2)}, // lower-case digits lie outside the table: 0
        {"= A!", "A!"},                       // no digit pair: the second character stands
        {"end=", "end="},                     // too short for a pair: kept as it is
        {"end=4", "end=4"},
        {"=GZ", std::string(1, '\0')}, // beyond "F": counts as 0, nothing read past the table
        {QString("a") + QChar(0x263A) + "b", std::string("a\0b", 3)},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.expected, Decoded(c.input)) << c.input.toStdString();
}

TEST(QuotedPrintable, EveryByteRoundTripsAndAgreesWithPythonQuopri)
{
    const std::string bytes = AllBytes();
    const std::string encoded = Encoded(bytes);
    EXPECT_EQ(bytes, Decoded(QString::fromStdString(encoded)));
    EXPECT_EQ(std::string::npos, encoded.find_first_of("\r\n"));

    // Python decodes our text to the same bytes ...
    const char* decode = "import quopri,sys\nsys.stdout.write(quopri.decodestring(sys.argv[1].encode()).hex())";
    // Compared as hex, because the bytes include zeros and sequences that are not valid UTF-8.
    EXPECT_EQ(QByteArray(bytes.data(), static_cast<int>(bytes.size())).toHex().toStdString(),
              Python(decode, QString::fromStdString(encoded)));

    // ... and we decode Python's text, soft line breaks included, to the sample.
    const std::string sample = "Gr\xC3\xBC\xC3\x9F"
                               "e = " +
                               std::string(100, 'w') + "\ttab\x01\xFF end";
    const char* encode =
        "import quopri,sys\nsys.stdout.write(quopri.encodestring(bytes.fromhex(sys.argv[1])).decode())";
    const std::string pythonText = Python(encode, QByteArray(sample.data(), static_cast<int>(sample.size())).toHex());
    // Makes sure Python really broke the line (the run of 100 "w" is there for that), so the
    // decoding below does meet a soft break.
    EXPECT_NE(std::string::npos, pythonText.find("=\n"));
    EXPECT_EQ(sample, Decoded(QString::fromStdString(pythonText)));
}
