/*
 * Checks the helper that splits command lines, runs programs, sets permissions and interprets
 * file-dialog filters. Real system programs and small scripts in temporary folders are run, so the
 * tests need a Unix system with the usual tools. Expected failures are compared by message text
 * through MessageOf, which makes the wording part of what is checked. Results come back as the
 * helper's own string types and are turned into std::string for comparison.
 */
#include <gtest/gtest.h>

#include "vkQt/vkQtCore/qtFileHelper.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::QtExt;

namespace
{
using VkTest::MessageOf;
using VkTest::S;

using VkTest::List;
} // namespace

TEST(QtFileHelper, ParseCommand)
{
    struct stCase
    {
        const char* command;
        const char* folder;
        const char* program;
        std::vector<const char*> arguments;
        const char* workingFolder;
    };
    // Two spaces in a row give an empty argument. Quotes around a whole argument are removed;
    // where one opens inside an argument, as in --name="a b", the opening quote stays and the
    // closing one goes. A relative program is joined to the folder, an absolute one is left alone.
    // The working folder is the given one, or the program's own folder when none is given:
    // "/usr/bin/tool" alone yields "/usr/bin".
    const stCase cases[] = {
        {"app \"my file.txt\" -v", "", "app", {"my file.txt", "-v"}, ""},
        {"app  x", "", "app", {"", "x"}, ""},
        {"app --name=\"a b\"", "", "app", {"--name=\"a b"}, ""},
        {"tool x", "/opt/t", "/opt/t/tool", {"x"}, "/opt/t"},
        {"/usr/bin/tool", "", "/usr/bin/tool", {}, "/usr/bin"},
        {"/usr/bin/tool a", "/work", "/usr/bin/tool", {"a"}, "/work"},
    };
    for (const stCase& c : cases)
    {
        const stParsedCommand parsed = CQtFileHelper::ParseCommand(XString(c.command), CFilePath(c.folder));
        EXPECT_EQ(parsed.m_program.toStdString(), c.program) << c.command;
        EXPECT_EQ(parsed.m_programPath, parsed.m_program);
        // Stops the test on a wrong count, since the loop below indexes the parsed list by the
        // expected size.
        ASSERT_EQ(parsed.m_arguments.size(), int(c.arguments.size())) << c.command;
        for (size_t i = 0; i < c.arguments.size(); ++i)
            EXPECT_EQ(parsed.m_arguments[int(i)].toStdString(), c.arguments[i]) << c.command;
        EXPECT_EQ(parsed.m_workingFolder.toStdString(), c.workingFolder) << c.command;
    }
    // m_commandPath joins the folder with the whole command text, arguments included.
    EXPECT_EQ(CQtFileHelper::ParseCommand(XString("tool x"), CFilePath("/opt/t")).m_commandPath.toStdString(),
              "/opt/t/tool x");
    EXPECT_TRUE(CQtFileHelper::ParseCommand(XString(""), CFilePath("")).m_arguments.isEmpty());
}

TEST(QtFileHelper, RunsProgramsWithArgumentListsAndExitStatus)
{
    CTemporaryDirectory folder("vk-qtcore");
    // Arguments arrive as given: no shell splits or expands them.
    EXPECT_EQ(
        S(CQtFileHelper::ExecuteCommand(XString("/usr/bin/printf"), List({"[%s]", "a b", "$HOME", "*"}), CFilePath())),
        "[a b][$HOME][*]");
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("/bin/true"), List({}), CFilePath())), "");
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("/bin/pwd"), List({}), folder.GetFileName())),
              S(folder.GetFileName().GetAsString()) + "\n");
    // The command-text form splits with ParseCommand.
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("/usr/bin/printf \"<%s>\" \"my file\""), CFilePath())),
              "<my file>");
    // Output ends at its first zero byte.
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("/usr/bin/printf"), List({"ab\\000cd"}), CFilePath())), "ab");

    // With an exit code pointer a non-zero status is handed back together with the output; without
    // one, as with /bin/false below, the same kind of result raises.
    int exitCode = -1;
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("/bin/sh"), List({"-c", "echo out; exit 3"}), CFilePath(), 10000,
                                              &exitCode)),
              "out\n");
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(MessageOf([] { CQtFileHelper::ExecuteCommand(XString("/bin/false"), List({}), CFilePath()); }),
              "Task [/bin/false] failed with exit code 1");
    EXPECT_EQ(MessageOf([] { CQtFileHelper::ExecuteCommand(XString("/no/such/program"), List({}), CFilePath()); }),
              "Can't start task [/no/such/program]\n");
    // The shell itself expands $$ to its own process id and so ends by a signal, which is reported
    // apart from a non-zero exit code.
    EXPECT_EQ(MessageOf([] {
                  CQtFileHelper::ExecuteCommand(XString("/bin/sh"), List({"-c", "kill -SEGV $$"}), CFilePath());
              }),
              "Task [/bin/sh] crashed");
}

TEST(QtFileHelper, CommandTextLooksUpBareProgramNamesOnThePath)
{
    CTemporaryDirectory folder("vk-qtcore");
    // ParseCommand would turn this into "/tmp/echo"; running the text looks the bare name up on
    // the path instead and uses the folder as the working directory.
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("echo hello"), CFilePath("/tmp"))), "hello\n");

    // A program of that name inside the folder is not the one a bare name runs.
    const auto writeScript = [&](const char* name, const char* output) {
        // Each script prints a fixed word before its first argument, so the output tells which
        // program ran. The execute permission is added after saving, as the script could not be
        // started without it.
        const CFilePath path(folder.GetFileName(), CFilePath(name));
        CFileHelper::SaveStringToFileA(
            path, XString(String::CSmartStringFormat::FromFormat("#!/bin/sh\necho %s \"$1\"\n", output)));
        ::chmod(path.GetAsPCXSTR(), 0755);
    };
    // Provides the bin subfolder before a script is saved into it.
    CFileHelper::CreateEmptyFile(CFilePath(folder.GetFileName(), CFilePath("bin/.keep")));
    writeScript("echo", "from-folder");
    writeScript("bin/tool", "tool");
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("echo hi"), folder.GetFileName())), "hi\n");
    // A path with a separator is taken relative to the folder.
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("bin/tool x"), folder.GetFileName())), "tool x\n");
    // The same folder gave "hi" for the bare name above; the "./" is what selects the script.
    EXPECT_EQ(S(CQtFileHelper::ExecuteCommand(XString("./echo y"), folder.GetFileName())), "from-folder y\n");
    EXPECT_EQ(MessageOf([&] { CQtFileHelper::ExecuteCommand(XString("no-such-program-vk x"), folder.GetFileName()); }),
              "Can't start task [no-such-program-vk]\n");
}

TEST(QtFileHelper, TimeLimitKillsTheProgram)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(MessageOf([] { CQtFileHelper::ExecuteCommand(XString("/bin/sleep"), List({"20"}), CFilePath(), 300); }),
              "Task [/bin/sleep] did not finish within 300 ms");
    // The sleep would take 20 seconds, so ending below 10 shows that the program was not waited
    // for, with ample room beyond the 300 ms on a slow machine.
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(QtFileHelper, ExecuteDetached)
{
    CTemporaryDirectory folder("vk-qtcore");
    const CFilePath marker(folder.GetFileName(), CFilePath("marker.txt"));
    // The quoted part reaches the shell as one argument, and the relative marker.txt lands in the
    // folder given as working directory.
    CQtFileHelper::ExecuteCommandDetached(XString("/bin/sh -c \"echo hi > marker.txt\""), folder.GetFileName());
    // The call returns without waiting for the program, so the file is polled for, up to 100 times
    // 50 ms, or about five seconds.
    for (int i = 0; i < 100 && !CFileHelper::CheckIfFileExists(marker); ++i)
        QThread::msleep(50);
    // The shell creates the file before echo writes to it; the pause gives the text time to
    // arrive.
    QThread::msleep(50);
    EXPECT_EQ(S(CFileHelper::LoadStringFromFileA(marker)), "hi\n");

    EXPECT_NE(MessageOf([&] {
                  CQtFileHelper::ExecuteCommandDetached(XString("nothing-here"), folder.GetFileName());
              }).find("Can't execute command [nothing-here] in directory ["),
              std::string::npos);
}

TEST(QtFileHelper, Permissions)
{
    CTemporaryDirectory folder("vk-qtcore");
    const CFilePath path(folder.GetFileName(), CFilePath("f.sh"));
    ASSERT_TRUE(CFileHelper::SaveBufferToFile(path, "x", 1));
    CQtFileHelper::SetFilePermissions(path, 7, 5, 5);
    struct stat status;
    ASSERT_EQ(::stat(path.GetAsPCXSTR(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    // Replaces the earlier mode, not adds to it: the group loses its 5. Just the low three bits of
    // a digit count, so 12 (binary 1100) becomes 4 and the mode is 0604.
    CQtFileHelper::SetFilePermissions(path, 6, 0, 12);
    ASSERT_EQ(::stat(path.GetAsPCXSTR(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0604u);
    const CFilePath missing(folder.GetFileName(), CFilePath("none"));
    EXPECT_EQ(MessageOf([&] { CQtFileHelper::SetFilePermissions(missing, 6, 4, 4); }),
              "Can't find file [" + S(missing.GetAsString()) + "]");
}

TEST(QtFileHelper, FileFilters)
{
    auto extensions = [](const char* filter) {
        std::vector<std::string> result;
        for (const XString& e : CQtFileHelper::GetExtensionsFromFileFilter(XString(filter)))
            result.push_back(S(e));
        return result;
    };
    // "*.*" yields no extension at all, while "*" yields one empty extension. Repeated spaces
    // between patterns add no empty entry, unlike in ParseCommand.
    EXPECT_EQ(extensions("Images (*.png *.jpg)"), (std::vector<std::string>{".png", ".jpg"}));
    EXPECT_EQ(extensions("All files (*.*)"), std::vector<std::string>{});
    EXPECT_EQ(extensions("All (*)"), std::vector<std::string>{""});
    EXPECT_EQ(extensions("no parentheses"), std::vector<std::string>{});
    EXPECT_EQ(extensions("A (*.a  *.b)"), (std::vector<std::string>{".a", ".b"}));

    const XString images("Images (*.png *.jpg)");
    EXPECT_TRUE(CQtFileHelper::HasExtensionsFromFileFilter(CFilePath("/d/a.jpg"), images));
    // The comparison is case-sensitive: ".PNG" is not ".png".
    EXPECT_FALSE(CQtFileHelper::HasExtensionsFromFileFilter(CFilePath("/d/A.PNG"), images));

    struct stCase
    {
        const char* path;
        bool keep;
        const char* expected;
    };
    // A name without an extension gets the filter's first one, and a name that already matches
    // stays. For a foreign extension the flag decides: true keeps "diagram.pdf", false appends and
    // gives "diagram.pdf.png".
    const stCase cases[] = {{"diagram", true, "diagram.png"},
                            {"diagram.jpg", false, "diagram.jpg"},
                            {"diagram.pdf", true, "diagram.pdf"},
                            {"diagram.pdf", false, "diagram.pdf.png"}};
    for (const stCase& c : cases)
        EXPECT_EQ(S(CQtFileHelper::CheckAndAddExtensionsToFileNameBasedOnFileFilter(CFilePath(c.path), images, c.keep)
                        .GetAsString()),
                  c.expected);
    EXPECT_EQ(S(CQtFileHelper::CheckAndAddExtensionsToFileNameBasedOnFileFilter(CFilePath("x"), XString("None"), false)
                    .GetAsString()),
              "x");
}

TEST(QtFileHelper, ListsAndResources)
{
    vkListString texts = List({"a", "\xc3\xa9"});
    XString null;
    null.SetNull();
    texts.push_back(null);
    const QStringList converted = CQtHelper::ConvertStringList(texts);
    ASSERT_EQ(converted.size(), 3);
    EXPECT_EQ(converted[1], QString::fromUtf8("\xc3\xa9"));
    // Qt treats a null QString as equal to an empty one, so this shows that a null entry turns
    // into some non-empty text.
    EXPECT_NE(converted[2], QString(""));

    std::listEx<CFilePath> paths;
    paths.push_back(CFilePath("/a/b"));
    EXPECT_EQ(CQtHelper::ConvertPathList(paths), QStringList{"/a/b"});

    EXPECT_THROW(CQtFileHelper::LoadStringFromResource(XString(":/no/such/resource")), CException);
}
