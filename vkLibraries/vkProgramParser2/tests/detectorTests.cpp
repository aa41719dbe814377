#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/utils/programAnnotationsDetector.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        EXPECT_EQ("Can't scan file [" + S(folder) + "]. File can't be opened.", S(e.GetMessage()));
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
