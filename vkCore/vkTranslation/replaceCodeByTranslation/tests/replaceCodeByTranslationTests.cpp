/*
 * Runs the replacement on a small project in a temporary folder and compares the files left on
 * disk with the expected text. The fixture writes one source file, a main translation file and a
 * German one before a test body starts, and tests overwrite these where they need another input.
 * Results are read back in two ways: as raw bytes, where line ends and XML escapes matter, and
 * through XPath, where the decoded texts matter. Progress lines are caught from the global message
 * channel and failed checks from a recording hook, so both are part of the expected behaviour.
 */
#include "vkCore/vkTranslation/replaceCodeByTranslation/replaceCodeByTranslation.h"

#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkString/tests/testHook.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestFiles.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>

using namespace Velkor;
using VkTest::S;

namespace
{
// The messages cover one case apiece: a correction with two locations, a text equal to its source,
// an empty translation, a message without a location, and a text whose characters must be escaped
// in XML. The line numbers refer to g_mainCpp, counted from 1, so a line added there shifts them.
const char* const g_mainTs = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
  <name>Main</name>
  <message>
    <location filename="../src/main.cpp" line="2"/>
    <location filename="../src/main.cpp" line="4"/>
    <source>Colour</source>
    <translation>Color</translation>
  </message>
  <message>
    <location filename="../src/main.cpp" line="3"/>
    <source>Same</source>
    <translation>Same</translation>
  </message>
  <message>
    <location filename="../src/main.cpp" line="5"/>
    <source>Unfinished</source>
    <translation type="unfinished"></translation>
  </message>
  <message>
    <source>Obsolete</source>
    <translation>Gone</translation>
  </message>
  <message>
    <location filename="../src/main.cpp" line="6"/>
    <source>a &lt; b</source>
    <translation>a &lt;= b &amp; c</translation>
  </message>
</context>
</TS>
)";

// The German counterpart has no message for "Same"; the expected trace shows no line for that
// message either, since its text does not change. "Old" has no location and exists here alone,
// which shows that removal works on the file's own messages and not on a list taken from the main
// file.
const char* const g_germanTs = R"(<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="de">
<context>
  <name>Main</name>
  <message>
    <location filename="../src/main.cpp" line="2"/>
    <location filename="../src/main.cpp" line="4"/>
    <source>Colour</source>
    <translation>Farbe</translation>
  </message>
  <message>
    <location filename="../src/main.cpp" line="5"/>
    <source>Unfinished</source>
    <translation>Unfertig</translation>
  </message>
  <message>
    <location filename="../src/main.cpp" line="6"/>
    <source>a &lt; b</source>
    <translation>a &lt; b</translation>
  </message>
  <message>
    <source>Old</source>
    <translation>Alt</translation>
  </message>
</context>
</TS>
)";

const char* const g_mainCpp = "#include \"main.h\"\n"
                              "tr(\"Colour\"); tr(\"Colour\"); // Colour stays\n"
                              "tr(\"Same\");\n"
                              "label(\"Colour\");\r\n"
                              "tr(\"Unfinished\");\n"
                              "tr(\"a < b\");\n";

using VkTest::ReadFile;

// Replaces the whole content of the file. The folder must exist already, because a stream does not
// create it and a failed open is not reported here.
void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\r\n" and "\n" as given on every platform. The stream is a temporary, so
    // it is flushed and closed at the end of this statement and the next call can read the file.
    std::ofstream(path, std::ios::binary) << text;
}

// The texts of the selected nodes, joined by "|".
std::string Texts(const std::string& file, const char* xpath)
{
    // The file is parsed anew on every call, so the result reflects what is on disk. An empty
    // string means that no node matched or that the matching nodes were empty, as a separator is
    // added only once some text is there.
    CXmlManipulator document;
    document.LoadFromFile(CFilePath(file.c_str()));
    std::string texts;
    const XmlElementList elements = document.GetXPathAsElements(xpath, XmlNamespaceList2());
    for (const XmlElement& element : *elements)
        texts += (texts.empty() ? "" : "|") + S(element->GetInnerContent());
    return texts;
}

// Gives each test its own folder tree, so tests can overwrite the files without affecting one
// another.
class ReplaceCodeByTranslation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here is fatal and keeps the test body from running on a missing
        // folder. The two subfolders come before the files, which could not be opened without
        // them.
        ASSERT_TRUE(m_folder.isValid());
        m_root = m_folder.path().toStdString();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_root + "/src")));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_root + "/translations")));
        WriteFile(Main(), g_mainTs);
        WriteFile(German(), g_germanTs);
        WriteFile(Source(), g_mainCpp);
    }
    // The translation files lie beside the "src" folder, so that "../src/main.cpp" in their
    // locations leads from "translations" to Source().
    std::string Main() const { return m_root + "/translations/app.ts"; }
    std::string German() const { return m_root + "/translations/app_de.ts"; }
    std::string Source() const { return m_root + "/src/main.cpp"; }

    // Deletes the tree when the fixture is destroyed, so the path in m_root is valid only as long
    // as this member lives.
    QTemporaryDir m_folder;
    std::string m_root;
};
} // namespace

TEST_F(ReplaceCodeByTranslation, RewritesSourcesAndTranslationFiles)
{
    // The buffer is local and the channel global, so the pipe is taken down again below, before
    // the buffer goes out of scope.
    MessageCenter::CMessageOutputStringBuffer trace;
    MessageCenter::g_channelMessage->CreatePipe(trace);
    std::listEx<CFilePath> others;
    others.push_back(CFilePath(German().c_str()));
    CReplaceCodeByTranslation(CFilePath(Main().c_str()), others).ReplaceTexts();
    MessageCenter::g_channelMessage->DestroyPipe(trace);

    // Both locations, every quoted occurrence; the unquoted word and the CR stay.
    EXPECT_EQ("#include \"main.h\"\n"
              "tr(\"Color\"); tr(\"Color\"); // Colour stays\n"
              "tr(\"Same\");\n"
              "label(\"Color\");\r\n"
              "tr(\"Unfinished\");\n"
              "tr(\"a <= b & c\");\n",
              ReadFile(Source()));
    // "Unfinished" keeps its source text because an empty translation is no correction, and
    // "Obsolete" has gone with its message.
    EXPECT_EQ("Color|Same|Unfinished|a <= b & c", Texts(Main(), "//message/source"));
    EXPECT_EQ("Color|Unfinished|a <= b & c", Texts(German(), "//message/source"));
    EXPECT_EQ("Farbe|Unfertig|a < b", Texts(German(), "//message/translation")); // kept
    for (const std::string& file : {Main(), German()})
        EXPECT_NE(std::string::npos, ReadFile(file).find("<source>a &lt;= b &amp; c</source>")) << file;
    // An empty result here stands for no match: the messages "Obsolete" and "Old" were the ones
    // without a location.
    EXPECT_EQ("", Texts(Main(), "//message[not(location)]"));
    EXPECT_EQ("", Texts(German(), "//message[not(location)]"));
    EXPECT_EQ("Main", Texts(Main(), "//context/name"));

    const std::string missing = "Missing translation for [Unfinished] in file [../src/main.cpp:5]\n";
    EXPECT_EQ("0 - ../src/main.cpp (2): [Colour] > [Color]\n"
              "1 - ../src/main.cpp (4): [Colour] > [Color]\n" +
                  missing + "2 - ../src/main.cpp (6): [a < b] > [a <= b & c]\n" + "0 - ../src/main.cpp (2)\n" +
                  "1 - ../src/main.cpp (5)\n" + missing + "2 - ../src/main.cpp (6)\n",
              S(trace.GetBuffer()));

    // xmllint reads both written files.
    vkListString arguments;
    arguments.push_back(XString("--noout"));
    arguments.push_back(XString(Main().c_str()));
    arguments.push_back(XString(German().c_str()));
    const stSystemCommandResult lint = CSystemHelper::RunSystemCommand(XString("xmllint"), arguments);
    // Where xmllint could not be started, this part is passed over and the test still counts.
    if (lint.started)
    {
        EXPECT_TRUE(lint.Succeeded());
    }
}

TEST_F(ReplaceCodeByTranslation, LinesBeyondTheFileRaise)
{
    struct stCase
    {
        std::string text;
        long line;
        std::string message;
    };
    const stCase cases[] = {
        {"a\nb", 3, "Invalid file number, file doesn't have [3] lines"},
        {"\"x\"\n", 0, "Invalid file number, file doesn't have [0] lines"},
        {"", 1, "Invalid file number, file doesn't have [1] lines"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        WriteFile(Source(), c.text);
        EXPECT_EQ(c.message, VkTest::MessageOf([&] {
                      CReplaceCodeByTranslation::ReplaceTextInFile(CFilePath(Source().c_str()), c.line, XString("x"),
                                                                   XString("y"));
                  }));
        // The refused call must leave the file exactly as it was.
        EXPECT_EQ(c.text, ReadFile(Source()));
    }
    // A location behind the end stops the run; lines rewritten before stay rewritten.
    WriteFile(Source(), "a\ntr(\"Colour\");");
    EXPECT_EQ("Invalid file number, file doesn't have [4] lines",
              VkTest::MessageOf([&] { CReplaceCodeByTranslation(CFilePath(Main().c_str()), {}).ReplaceTexts(); }));
    EXPECT_EQ("a\ntr(\"Color\");", ReadFile(Source()));
    EXPECT_EQ("Colour|Same|Unfinished|Obsolete|a < b", Texts(Main(), "//message/source"));
}

TEST_F(ReplaceCodeByTranslation, QuotingFollowsTheExtension)
{
    struct stCase
    {
        const char* name;
        std::string text;
        std::string result;
        std::vector<std::string> checks;
    };
    // The extension decides what surrounds the searched text: angle brackets of an element in
    // ".ui", double quotes in ".cpp", and nothing in ".txt", where the plain word is therefore
    // replaced as well. The last column lists the checks the hook is expected to record;
    // replacement takes place in the first two rows although a check is recorded.
    const stCase cases[] = {
        {"form.ui", "<string>Colour</string> Colour\n", "<string>Color</string> Colour\n", {"ReplaceTextInFile"}},
        {"notes.txt", "Colour and \"Colour\"\n", "Color and \"Color\"\n", {"ReplaceTextInFile"}},
        // An empty third line: the source is not there, the file stays as it was.
        {"empty.cpp", "a\nb\n", "a\nb\n", {"ReplaceTextInFile"}},
        {"plain.cpp", "x = \"Colour\";\n", "x = \"Color\";\n", {}},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_root + "/src/" + c.name;
        WriteFile(path, c.text);
        CRecordingHookScope hook;
        // "a\nb\n" counts as three lines, the third being the empty rest after the last line end,
        // so 3 is a valid number here.
        const long line = std::string(c.name) == "empty.cpp" ? 3 : 1;
        CReplaceCodeByTranslation::ReplaceTextInFile(CFilePath(path.c_str()), line, XString("Colour"),
                                                     XString("Color"));
        EXPECT_EQ(c.result, ReadFile(path));
        EXPECT_EQ(c.checks, CRecordingHookScope::Calls());
    }
}

TEST_F(ReplaceCodeByTranslation, OtherFileWithoutTheMessageFailsTheCheck)
{
    // A file name with a quote stays one XPath literal.
    WriteFile(Main(), "<TS><context><message><location filename=\"it's.cpp\" line=\"1\"/>"
                      "<source>Colour</source><translation>Color</translation></message></context></TS>");
    WriteFile(German(), "<TS><context><message><location filename=\"it's.cpp\" line=\"1\"/>"
                        "<source>Colour</source><translation>Farbe</translation></message></context></TS>");
    // A file without any message for the location. It comes after the German one in the list, and
    // the main file must still be updated despite it.
    const std::string empty = m_root + "/translations/app_fr.ts";
    WriteFile(empty, "<TS><context/></TS>");
    std::listEx<CFilePath> others;
    others.push_back(CFilePath(German().c_str()));
    others.push_back(CFilePath(empty.c_str()));
    CRecordingHookScope hook;
    CReplaceCodeByTranslation(CFilePath(Main().c_str()), others).ReplaceTextsInOtherTsFiles();
    // One entry stands for the French file alone; the German file and the main file pass their
    // checks.
    EXPECT_EQ(std::vector<std::string>{"ReplaceTextsInOtherTsFiles"}, CRecordingHookScope::Calls());
    EXPECT_EQ("Color", Texts(German(), "//message/source"));
    EXPECT_EQ("Color", Texts(Main(), "//message/source"));
}
