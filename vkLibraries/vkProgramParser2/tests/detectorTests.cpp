#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"
#include "vkLibraries/vkProgramParser2/utils/programAnnotationsDetector.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace ProgramParser2Tests;

namespace
{
class DetectorFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder =
            std::filesystem::temp_directory_path() / ("vk-detector-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    XString Write(const std::string& name, const std::string& text)
    {
        const auto path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return XString(path.string().c_str());
    }
    std::filesystem::path m_folder;
};

const char* kEntity = "Doctrine\\ORM\\Mapping\\Entity";
} // namespace

TEST_F(DetectorFiles, FindsAnnotationsByFullName)
{
    const XString aliased = Write("aliased.php", "<?php\nnamespace App;\nuse Doctrine\\ORM\\Mapping as ORM;\n"
                                                 "/** @ORM\\Entity */\nclass A {}\n");
    struct Case
    {
        const char* searched;
        bool found;
    };
    for (const Case& c :
         {Case{kEntity, true}, Case{"ORM\\Entity", false}, Case{"  X\\Y , Doctrine\\ORM\\Mapping\\Entity ", true}})
    {
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(c.searched);
        EXPECT_EQ(c.found, detector.ScanFile(aliased)) << c.searched;
        EXPECT_EQ(c.found, detector.ScanFile(aliased)) << "a second scan answers alike: " << c.searched;
    }

    const XString bare = Write("bare.php", "<?php\n/** @Entity */\nclass A {}\n");
    CProgramAnnotationsDetector withDefault;
    withDefault.InsertSearchedAnnotations(kEntity);
    EXPECT_FALSE(withDefault.ScanFile(bare));
    withDefault.RegisterDefaultNamespaceForAnnotations("Doctrine\\ORM\\Mapping", "Entity", ",");
    EXPECT_TRUE(withDefault.ScanFile(bare));
}

TEST_F(DetectorFiles, WhatCountsAndWhatDoesNot)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool found;
    };
    const std::string use = "<?php\nuse Doctrine\\ORM\\Mapping as ORM;\n";
    const Case cases[] = {
        {"ordinary comment", use + "/* @ORM\\Entity */\n// @ORM\\Entity\nclass A {}", false},
        {"string", use + "$a = '/** @ORM\\Entity */';", false},
        {"nested", use + "/** @ORM\\Table(x={@ORM\\Entity}) */\nclass A {}", true},
        {"attribute", use + "#[ORM\\Entity]\nclass A {}", true},
        {"byte-order mark", "\xEF\xBB\xBF" + use + "/** @ORM\\Entity */\nclass A {}", true},
        {"parse error", use + "/** @ORM\\Entity */\nclass A { public int x; }", true},
        {"parse error before", use + "class A { public int x; }\n/** @ORM\\Entity */", false},
        {"not php", "/** @ORM\\Entity */", false},
    };
    for (const auto& c : cases)
    {
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(kEntity);
        EXPECT_EQ(c.found, detector.ScanFile(Write("case.php", c.text))) << c.name;
    }
}

TEST_F(DetectorFiles, StopMarksAndScanLength)
{
    const XString after =
        Write("after.php", "<?php\nuse Doctrine\\ORM\\Mapping as ORM;\nclass A {\n/** @ORM\\Entity */ }");
    const XString before =
        Write("before.php", "<?php\nuse Doctrine\\ORM\\Mapping as ORM;\n/** @ORM\\Entity */ class A {}");
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(kEntity);
    detector.InsertStopMarks("class");
    EXPECT_FALSE(detector.ScanFile(after));
    EXPECT_TRUE(detector.ScanFile(before));

    const XString late = Write("late.php", "<?php\nuse Doctrine\\ORM\\Mapping as ORM;\n/* " + std::string(1100, 'x') +
                                               " */\n/** @ORM\\Entity */ class A {}");
    CProgramAnnotationsDetector limited;
    limited.InsertSearchedAnnotations(kEntity);
    EXPECT_FALSE(limited.ScanFile(late));
    limited.SetMaximumScanLength(4000);
    EXPECT_TRUE(limited.ScanFile(late));
}

TEST_F(DetectorFiles, MissingAndUnreadableFiles)
{
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(kEntity);
    EXPECT_FALSE(detector.ScanFile(XString((m_folder / "missing.php").string().c_str())));
    EXPECT_FALSE(detector.ScanFile(Write("empty.php", "")));
    const XString folder((m_folder / "folder.php").string().c_str());
    std::filesystem::create_directories(folder.GetString());
    try
    {
        detector.ScanFile(folder);
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Can't scan file [" + S(folder) + "]. File can't be opened: it is no regular file.",
                  S(e.GetMessage()));
    }
}

// A source that can't be read is told so with the reason, not as a file that is no PHP code.
TEST_F(DetectorFiles, AParseOfASourceThatCanNotBeReadNamesTheReason)
{
    const XString dangling((m_folder / "dangling.php").string().c_str());
    std::filesystem::create_symlink(m_folder / "gone.php", dangling.GetString());
    const XString folder((m_folder / "folder.php").string().c_str());
    std::filesystem::create_directories(folder.GetString());
    const XString locked = Write("locked.php", "<?php\nclass A {}\n");
    std::filesystem::permissions(locked.GetString(), std::filesystem::perms::none);
    const XString text = Write("text.php", "plain text\n");
    struct Case
    {
        XString path;
        std::string failure;
    } cases[] = {
        {dangling, "The file can't be read: it is a link to a file that does not exist (" + S(dangling) + ")"},
        {folder, "The file can't be read: it is no regular file (" + S(folder) + ")"},
        {locked, "The file can't be read: Permission denied (" + S(locked) + ")"},
        {text, "The file does not begin with \"<?php\" (" + S(text) + ":1)"},
    };
    for (const Case& c : cases)
    {
        // The administrator reads every file.
        if (c.path == locked && ::geteuid() == 0)
            continue;
        CPhpFileManipulator manipulator;
        EXPECT_FALSE(manipulator.TryParseSourceFile(Velkor::CFilePath(c.path)));
        EXPECT_EQ(c.failure, S(manipulator.GetLastFailure()));
    }
    if (::geteuid() != 0)
    {
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(kEntity);
        try
        {
            detector.ScanFile(locked);
            ADD_FAILURE() << "no error";
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_EQ("Can't scan file [" + S(locked) + "]. File can't be opened: Permission denied.",
                      S(e.GetMessage()));
        }
    }
}

// A source saved as UTF-16 (with either byte-order mark, or without one) is named so by the parse
// and the scan alike; a text of other bytes does not begin with "<?php", and one whose "<?php" runs
// on into a word is no code.
TEST_F(DetectorFiles, ASourceInUtf16IsNamedSo)
{
    const std::string php("<?php\nclass A {}\n");
    std::string little, big;
    for (char c : php)
    {
        little += std::string{c, '\0'};
        big += std::string{'\0', c};
    }
    const struct
    {
        const char* name;
        std::string text;
        const char* failure;
    } cases[] = {
        {"le-bom.php", "\xFF\xFE" + little, "The file is UTF-16 text, which PHP does not read; save it as UTF-8 ("},
        {"be-bom.php", "\xFE\xFF" + big, "The file is UTF-16 text, which PHP does not read; save it as UTF-8 ("},
        {"le.php", little, "The file is UTF-16 text, which PHP does not read; save it as UTF-8 ("},
        {"latin.php", "\xFF<?php\n", "The file does not begin with \"<?php\" ("},
        {"one.php", "<", "The file does not begin with \"<?php\" ("},
        {"tag.php", "\xEF\xBB\xBF<?PHPclass A {}\n",
         "The file's \"<?php\" has no blank or line end after it, so PHP reads no code in it ("},
    };
    for (const auto& c : cases)
    {
        const XString path = Write(c.name, c.text);
        const std::string expected = c.failure + S(path) + ":1)";
        CPhpFileManipulator manipulator;
        EXPECT_FALSE(manipulator.TryParseSourceFile(Velkor::CFilePath(path))) << c.name;
        EXPECT_EQ(expected, S(manipulator.GetLastFailure())) << c.name;
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(kEntity);
        EXPECT_FALSE(detector.ScanFile(path)) << c.name;
        EXPECT_EQ(expected, S(detector.GetScanFailure())) << c.name;
    }
}

// The scan ends at a parse failure with false and keeps it, file and line named, for the caller
// (the import decides whether the file was needed); the next scan starts without it.
TEST_F(DetectorFiles, AParseFailureIsKeptForTheCaller)
{
    const XString broken = Write("broken.php", "<?php\nclass A {\n public int x; }\n");
    const XString fine = Write("fine.php", "<?php\nclass A {}\n");
    Velkor::MessageCenter::CMessageOutputStringBuffer buffer;
    Velkor::MessageCenter::g_channelMessage->CreatePipe(buffer);
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(kEntity);
    EXPECT_EQ("", S(detector.GetScanFailure()));
    EXPECT_FALSE(detector.ScanFile(broken));
    EXPECT_EQ("Invalid variable character[x], different than $ (" + S(broken) + ":3)", S(detector.GetScanFailure()));
    EXPECT_FALSE(detector.ScanFile(fine));
    EXPECT_EQ("", S(detector.GetScanFailure()));
    Velkor::MessageCenter::g_channelMessage->DestroyPipe(buffer);
    EXPECT_EQ("", S(buffer.GetBuffer())) << "the detector itself writes no message";
}

// Hostile sources: each is a failure naming file and line (or parses), fast, for the quick scan
// and the full parse alike.
TEST_F(DetectorFiles, BadInputsFailFastWithFileAndLine)
{
    std::string random(1 << 20, '\0');
    unsigned state = 12345;
    for (char& c : random)
        c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    struct Case
    {
        const char* name;
        std::string text;
        const char* scanFailure; // after the path; "" when the scan meets none
        const char* parseFailure;
    };
    const Case cases[] = {
        {"random.php", random, ":1)", "The file does not begin with \"<?php\" ("},
        {"random-code.php", "<?php\n" + random, "", nullptr},
        {"unclosed.php", "<?php\nnamespace App;\n\nclass A\n{\n    public $a;\n", "",
         "The block opened here is not closed at the end of the file ("},
        {"literal.php", "<?php\nclass A\n{\n    public $a = '" + std::string(1 << 20, 'x') + "';\n}\n", "", ""},
        {"nested.php", "<?php\n\n$a = " + std::string(100000, '[') + std::string(100000, ']') + ";\n", ":3)",
         "Brackets nest deeper than 256 levels ("},
    };
    for (const auto& c : cases)
    {
        const XString path = Write(c.name, c.text);
        const auto started = std::chrono::steady_clock::now();
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(kEntity);
        EXPECT_FALSE(detector.ScanFile(path)) << c.name;
        const std::string scan = S(detector.GetScanFailure());
        if (std::string(c.scanFailure).empty())
            EXPECT_EQ("", scan) << c.name;
        else
            EXPECT_NE(std::string::npos, scan.find(S(path) + c.scanFailure)) << c.name << ": " << scan;
        CPhpFileManipulator manipulator;
        const bool parsed = manipulator.TryParseSourceFile(Velkor::CFilePath(path));
        const std::string failure = S(manipulator.GetLastFailure());
        if (!c.parseFailure)
            EXPECT_TRUE(parsed || failure.find(S(path) + ":") != std::string::npos) << c.name << ": " << failure;
        else if (std::string(c.parseFailure).empty())
            EXPECT_TRUE(parsed) << c.name << ": " << failure;
        else
        {
            EXPECT_FALSE(parsed) << c.name;
            EXPECT_EQ(0u, failure.find(c.parseFailure)) << c.name << ": " << failure;
            EXPECT_NE(std::string::npos, failure.find(S(path) + ":")) << c.name << ": " << failure;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.name;
    }
    // A file cut short inside a bracketed value (a migration's anonymous class, an array, a call) is
    // named at the bracket, not read as though it ended there.
    const struct
    {
        const char* name;
        const char* text;
        const char* failure; // "" when it parses
    } cut[] = {
        {"anonymous.php",
         "<?php\nuse Illuminate\\Database\\Migrations\\Migration;\nreturn new class extends Migration {\n"
         "  public function up() {\n    Schema::create('a', function ($t) {\n      $t->id();\n",
         "The bracket opened here is not closed at the end of the file (%s:3)"},
        {"array.php", "<?php\n$a = 1;\n$b = [1, 2,\n",
         "The bracket opened here is not closed at the end of the file (%s:3)"},
        {"call.php", "<?php\nf(1,\n  g(2)", "The bracket opened here is not closed at the end of the file (%s:2)"},
        {"class.php", "<?php\nclass A\n{\n  public $a = [1,\n",
         "The block opened here is not closed at the end of the file (%s:3)"},
        {"closed.php", "<?php\nreturn new class {\n  public function up() { f([1, (2)]); }\n};\n", ""},
        {"annotation.php", "<?php\n/** @A(1, */\nclass A {}\n", ""},
    };
    for (const auto& c : cut)
    {
        const XString path = Write(c.name, c.text);
        CPhpFileManipulator manipulator;
        const bool parsed = manipulator.TryParseSourceFile(Velkor::CFilePath(path));
        if (!*c.failure)
        {
            EXPECT_TRUE(parsed) << c.name << ": " << S(manipulator.GetLastFailure());
            continue;
        }
        EXPECT_FALSE(parsed) << c.name;
        char expected[512];
        std::snprintf(expected, sizeof expected, c.failure, S(path).c_str());
        EXPECT_EQ(expected, S(manipulator.GetLastFailure())) << c.name;
    }
    CPhpFileManipulator unclosed;
    EXPECT_FALSE(
        unclosed.TryParseSourceFile(Velkor::CFilePath(Write("u.php", "<?php\nclass A\n{\n  function f() {\n"))));
    EXPECT_EQ("The block opened here is not closed at the end of the file (" + S(Write("u.php", "")) + ":3)",
              S(unclosed.GetLastFailure()))
        << "the outermost block is named";
}
