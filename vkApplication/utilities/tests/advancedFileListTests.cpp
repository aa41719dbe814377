#include "vkApplication/utilities/advancedFileList.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <gtest/gtest.h>

using namespace Velkor;

namespace
{
std::string S(const XString& text)
{
    return text.GetString();
}
} // namespace

TEST(AdvancedFileList, AddingMovesAFileToTheFrontWithoutDuplicates)
{
    CAdvancedFileList list;
    for (const char* file : {"A", "B", "A"})
        list.AddFile(CFilePath(file), {}, true, true);
    ASSERT_EQ(2u, list.GetSize());
    EXPECT_EQ("A", S(list.GetItem(0).m_file.GetAsString()));
    EXPECT_EQ("B", S(list.GetItem(1).m_file.GetAsString()));
    list.AddFile(CFilePath("C"), {}, false, false);
    list.Clear(2, true);
    EXPECT_EQ((QStringList{"A", "B"}), list.GetAsFileStringList());
    list.Clear(5, false);
    EXPECT_EQ(2u, list.GetSize());
    list.Clear(1, false);
    EXPECT_EQ((QStringList{"B"}), list.GetAsFileStringList());
    list.Clear(0, true);
    EXPECT_EQ(0u, list.GetSize());
}

TEST(AdvancedFileList, ItemsOutOfRangeRaise)
{
    CAdvancedFileList list;
    EXPECT_THROW(list.GetItem(0), CException);
    list.AddFile(CFilePath("x"), {}, true, true);
    try
    {
        list.GetItem(1);
        FAIL();
    }
    catch (CException& exception)
    {
        EXPECT_EQ("Item [1] not found. Only [1] items available", S(exception.GetMessage()));
    }
}

TEST(AdvancedFileList, TextFormIsOneLineOfJsonWithTheFileNameFirst)
{
    CAdvancedFileList list;
    list.AddFile(CFilePath("/p/one.maroka"), {{XString("Zoom"), XString("2")}, {XString("a"), XString("x\"y")}}, false,
                 true);
    list.AddFile(CFilePath("/p/two.maroka"), {}, false, true);
    const XString text = list.SerializeToString();
    EXPECT_EQ(std::string::npos, S(text).find('\n'));
    const char* script = "import json,sys\n"
                         "d=json.loads(sys.argv[1])\n"
                         "print(';'.join(','.join(k+'='+v for k,v in o.items()) for o in d))\n";
    const stSystemCommandResult run =
        CSystemHelper::RunSystemCommand(XString("python3"), {XString("-c"), XString(script), text});
    ASSERT_TRUE(run.Succeeded()) << S(text);
    EXPECT_EQ("_filename=/p/one.maroka,Zoom=2,a=x\"y;_filename=/p/two.maroka\n", S(run.output));

    CAdvancedFileList loaded(text);
    ASSERT_EQ(2u, loaded.GetSize());
    EXPECT_EQ("/p/two.maroka", S(loaded.GetItem(1).m_file.GetAsString()));
    EXPECT_EQ("/p/two.maroka", S(loaded.GetItem(1).m_params.at(XString("_filename"))));
    EXPECT_EQ("x\"y", S(loaded.GetItem(0).m_params.at(XString("a"))));

    for (const char* bad : {"", "not json", "[{\"_filename\":"})
    {
        CAdvancedFileList empty{XString(bad)};
        EXPECT_EQ(0u, empty.GetSize()) << bad;
    }
}
