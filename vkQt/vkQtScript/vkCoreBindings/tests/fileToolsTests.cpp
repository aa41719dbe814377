// "FileTools", "CFileEnumerator" with its notifier, and the extraction of zip archives, against
// find, unzip and Python's zipfile.

#include "vkQt/vkQtScript/vkCoreBindings/tests/bindingsTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

using namespace BindingsTest;

namespace
{
// Dropping the empty parts means the line break that ends a tool's output adds no entry: "a\nb\n"
// gives two names, and empty output gives an empty list.
QStringList Lines(const QByteArray& text)
{
    return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}

// The join is glued to the end of the code, so the code must end in an expression that gives an
// array, without a semicolon. A script error comes back as one "thrown: ..." entry, so it shows up
// as a list that doesn't match.
QStringList Found(stEngine& script, const QString& code)
{
    return QString::fromStdString(script.Run(code + ".join('\\n')")).split('\n', Qt::SkipEmptyParts);
}

// A tree with files of several cases of one extension and folders named "keep" at two depths.
void WriteTree(stEngine& script)
{
    // The counts in the tests rest on this list: eight files, three of them with the bak
    // extension, so five remain once those are excluded. Three folders are named "keep". A new
    // entry here changes those numbers.
    for (const char* file : {"tree/a.xml", "tree/B.BAK", "tree/sub/c.bak", "tree/sub/d.txt", "tree/sub/keep/e.xml",
                             "tree/other/keep/f.Bak", "tree/other/keep/deeper/g.txt", "tree/keep/h.txt"})
        Write(script.Path(file), "x");
    // Write creates only the folders a file needs, so a folder without files has to be made by
    // itself.
    QDir().mkpath(script.Path("tree/empty"));
}
} // namespace

TEST(ScriptFileTools, PathArithmetic)
{
    stEngine script;
    // Backslashes are escaped twice, once for C++ and once for the script: four of them here are a
    // single one in the path that the function gets. The cases fix that empty parts vanish, that
    // doubled separators become one and that only the last extension counts.
    ExpectResults(script, {
                              {"FileTools.CreateFilePath('a', '', 'b/', 'c')", "a/b/c"},
                              {"FileTools.CreateFilePath('a\\\\b', 'c')", "a/b/c"},
                              {"FileTools.ConcatPaths('a/', '/b\\\\c')", "a/b/c"},
                              {"FileTools.ConcatPaths('/x', 'y')", "/x/y"},
                              {"FileTools.GetFileExtension('a/b.tar.gz')", ".gz"},
                              {"FileTools.GetFileExtension('a/b')", ""},
                              {"FileTools.GetFileNameFromFullFileName('a/b.txt')", "b.txt"},
                              {"FileTools.GetFileNameFromFullFileName('a/b.txt', false)", "b"},
                              {"FileTools.GetPathFromFullFileName('/a/b.txt')", "/a"},
                              {"FileTools.GetRelativePathDirToDir('/a/b', '/a/b')", ""},
                              {"FileTools.GetRelativePathDirToDir('/a/b', '/a/b', true)", "."},
                              {"FileTools.GetRelativePathDirToFile('/a/b', '/a/c/d.txt')", "../c/d.txt"},
                              {"FileTools.GetNormalizedPath('/a/./b/../c')", "/a/c"},
                              {"FileTools.IsAbsolutePath('/a') + ' ' + FileTools.IsAbsolutePath('a')", "true false"},
                          });
}

TEST(ScriptFileTools, FilesAreCopiedAppendedComparedAndDeleted)
{
    stEngine script;
    Write(script.Path("in.txt"), "one\n");
    // Deleting a file that isn't there is no error: a failure would be raised out of Run or give a
    // "thrown: ..." text instead of "undefined".
    EXPECT_EQ("undefined", script.Run("FileTools.DeleteFile(folder + '/nothing-here.txt')"));
    // Neither "new/deep" nor "made.txt" exists yet, so the copy has to create its folders and the
    // first append its file. The order of the appends gives the content: "made", then "one\n" from
    // in.txt, makes "madeone\n".
    script.Run("FileTools.CopyFile(folder + '/in.txt', folder + '/new/deep/out.txt');"
               "FileTools.AppendString('two\\n', folder + '/new/deep/out.txt');"
               "FileTools.AppendString('made', folder + '/made.txt');"
               "FileTools.AppendFile(folder + '/in.txt', folder + '/made.txt');");
    EXPECT_EQ("one\ntwo\n", Read(script.Path("new/deep/out.txt")).toStdString());
    EXPECT_EQ("madeone\n", Read(script.Path("made.txt")).toStdString());
    // The last two answers belong together: the same path exists as a directory but not as a file.
    EXPECT_EQ(
        "false true true false",
        script.Run("[FileTools.CompareFiles(folder + '/in.txt', folder + '/made.txt'),"
                   " FileTools.CompareFiles(folder + '/in.txt', folder + '/in.txt'),"
                   " FileTools.ExistsDirectory(folder + '/new'), FileTools.ExistsFile(folder + '/new')].join(' ')"));
    script.Run("FileTools.DeleteFile(folder + '/made.txt')");
    EXPECT_FALSE(QFileInfo::exists(script.Path("made.txt")));
    // A framework failure ends the engine call even when the script catches its Error.
    const std::string message = MessageOf(
        [&] { script.Run("try { FileTools.CopyFile(folder + '/missing.txt', folder + '/x.txt'); } catch (e) {}"); });
    // Position 0 means that the message begins with this text; a message without it would give
    // npos.
    EXPECT_EQ(0u, message.find("Can't copy file [")) << message;
    // The engine stays usable after a failure was raised through it.
    EXPECT_EQ("2", script.Run("1 + 1"));
}

TEST(ScriptFileTools, TextFilesAreReadWhole)
{
    stEngine script;
    // Line breaks stay; a byte that is no UTF-8 becomes one replacement character.
    Write(script.Path("text.txt"), "one\r\ntw\xc3\xb6\n\xe9x\n");
    // The two bytes of the o with umlaut pass unchanged. The byte E9 would open a longer UTF-8
    // sequence, but "x" can't continue it, so E9 alone becomes EF BF BD and the "x" stays.
    EXPECT_EQ("one\r\ntw\xc3\xb6\n\xef\xbf\xbdx\n", script.Run("FileTools.ReadTextFile(folder + '/text.txt')"));
    // Three line breaks split the text into four parts, the last one empty.
    EXPECT_EQ("4", script.Run("FileTools.ReadTextFile(folder + '/text.txt').split('\\n').length"));
    const std::string message = MessageOf([&] { script.Run("FileTools.ReadTextFile(folder + '/missing.txt')"); });
    EXPECT_EQ(0u, message.find("Can't read file [")) << message;
}

TEST(ScriptFileTools, TheTryingReadAnswersTheReasonAFileCanNotBeRead)
{
    stEngine script;
    Write(script.Path("text.txt"), "one\n");
    QDir().mkpath(script.Path("folder.txt"));
    // The target is never created, so the link itself exists but can't be followed to a file.
    ASSERT_TRUE(QFile::link(script.Path("nowhere.txt"), script.Path("dangling.txt")));
    // Neither blocks nor reads without end: a FIFO no one writes, a link to an endless device.
    ASSERT_EQ(0, mkfifo(script.Path("fifo.txt").toLocal8Bit().constData(), 0600));
    ASSERT_TRUE(QFile::link("/dev/zero", script.Path("zero.txt")));
    // On success the failure is empty, so nothing follows the bar.
    EXPECT_EQ("one\n|",
              script.Run("var r = FileTools.TryReadTextFile(folder + '/text.txt'); r.text + '|' + r.failure"));
    for (const char* name : {"missing.txt", "folder.txt", "dangling.txt", "fifo.txt", "zero.txt"})
    {
        // The script runs on to its end: the engine's caller gets no failure either.
        const QString path = script.Path(name);
        // The path is pasted into a script literal in single quotes, so it must hold no such
        // quote. The brackets make visible that the text is empty when the read fails.
        const std::string tried =
            script.Run(QString("var r = FileTools.TryReadTextFile('%1'); '[' + r.text + ']' + r.failure").arg(path));
        EXPECT_EQ(0u, tried.find("[]Can't read file [" + path.toStdString() + "]. Error: ")) << name << ": " << tried;
        // The raising read fails with the same message.
        const std::string raised = MessageOf([&] { script.Run(QString("FileTools.ReadTextFile('%1')").arg(path)); });
        // Cutting the two characters "[]" leaves just the failure, which must equal the raised
        // message in full.
        EXPECT_EQ(tried.substr(2), raised) << name;
    }
}

TEST(ScriptFileEnumerator, FindsWhatFindFinds)
{
    stEngine script;
    WriteTree(script);
    const QString tree = script.Path("tree");
    // The list is taken by value, so sorting leaves the caller's list in its own order, which the
    // comparisons of order below need.
    const auto sorted = [](QStringList list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    // An exclude mask drops every letter case and still descends.
    const QStringList files = Found(script, "var e = new CFileEnumerator(); e.AddFileMask('*.bak', "
                                            "CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_EXCLUDE);"
                                            "e.Enumerate(folder + '/tree'); e.GetFoundFiles()");
    // The order in which find prints is not fixed, so both sides are sorted before they are
    // compared.
    EXPECT_EQ(sorted(Lines(RunProgram("find", {tree, "-type", "f", "!", "-iname", "*.bak"}))), sorted(files));
    EXPECT_EQ(files, sorted(files));
    // Without order the discovery order of the walk stays.
    const QStringList unordered = Found(script, "e.GetFoundFiles(false)");
    EXPECT_EQ(sorted(unordered), sorted(files));
    EXPECT_EQ(unordered.size(), 5);

    // An include folder mask lists only matching folders and still descends into every folder.
    const QStringList folders = Found(script, "var k = new CFileEnumerator(); k.AddDirMask('keep', 0, 0);"
                                              "k.Enumerate(folder + '/tree'); k.GetFoundDirs()");
    // The minimum depth keeps the start folder out of find's answer. The script's list is not
    // sorted here, so it must already arrive in order.
    EXPECT_EQ(sorted(Lines(RunProgram("find", {tree, "-mindepth", "1", "-type", "d", "-name", "keep"}))), folders);
    EXPECT_EQ(3, folders.size());

    // A regular expression matches the whole name with case.
    EXPECT_EQ(QStringList{tree + "/keep/h.txt"},
              Found(script, "var r = new CFileEnumerator(); r.AddFullFilePathMask('.*/keep/[a-h]\\\\.txt', "
                            "CFileEnumerator.MASK_REGEX, 0); r.AddDirMask('other', 0, 1);"
                            "r.Enumerate(folder + '/tree'); r.GetFoundFiles()"));
    const std::string missing = MessageOf([&] { script.Run("e.Enumerate(folder + '/nowhere', true)"); });
    EXPECT_NE(std::string::npos, missing.find("for enumeration doesn't exists.")) << missing;
    // "e" is still the enumerator of the first script, since globals live as long as the engine.
    // Its five files are gone: a failed run leaves no results of the run before.
    EXPECT_EQ("0", script.Run("e.GetFoundFiles().length"));
}

TEST(ScriptFileEnumerator, TheNotifierSeesEveryListedFolderOnce)
{
    stEngine script;
    // A folder with nothing in it shows that the start folder itself is reported, and only once.
    QDir().mkpath(script.Path("lonely"));
    EXPECT_EQ(script.Path("lonely").toStdString(),
              script.Run("var seen = []; var n = new CFileEnumeratorNotifier();"
                         "n.setCallbackOnDirectory(function (d) { seen.push(d); });"
                         "new CFileEnumerator(n).Enumerate(folder + '/lonely'); seen.join('|')"));
    WriteTree(script);
    // find counts the start folder too, which makes eight with the empty one.
    const int folders = Lines(RunProgram("find", {script.Path("tree"), "-type", "d"})).size();
    // The notifier also works when made without "new" and with its handler assigned as a property.
    // An argument that is no notifier is accepted and reports to nobody; otherwise the second walk
    // would raise the count.
    EXPECT_EQ(std::to_string(folders),
              script.Run("seen = []; var m = CFileEnumeratorNotifier(); m.fceOnDirectory = function (d) {"
                         " seen.push(d); }; new CFileEnumerator(m).Enumerate(folder + '/tree');"
                         " new CFileEnumerator(5).Enumerate(folder + '/tree'); seen.length"));
}

TEST(ScriptFileTools, ZipEntriesAreExtractedInArchiveOrderAndNothingLeavesTheFolder)
{
    stEngine script;
    const QString archive = script.Path("in.zip");
    const QString python = "import sys, zipfile\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                           "    z.writestr('dir/', '')\n"
                           "    z.writestr('dir/a.txt', 'A')\n"
                           "    z.writestr('../evil', 'E')\n"
                           "    z.writestr(zipfile.ZipInfo('/tmp/vantor-absolute-evil.txt'), 'E')\n"
                           "    z.writestr('b.txt', 'B')\n";
    int status = -1;
    RunProgram("python3", {"-c", python, archive}, &status);
    ASSERT_EQ(0, status);
    // A file left by an earlier run would make the check at the end fail, although this extraction
    // had not written it.
    QFile::remove("/tmp/vantor-absolute-evil.txt");
    // This prints one entry name per line in the order of the archive, which the expected list
    // takes over.
    const QStringList listed = Lines(RunProgram("unzip", {"-Z1", archive}));
    ASSERT_EQ(5, listed.size());

    const QStringList extracted = Found(script, "FileTools.ExtractZipFile(folder + '/in.zip', folder + '/out')");
    QStringList expected;
    // Two of the five entries point out of the target folder and are skipped; "dir/", "dir/a.txt"
    // and "b.txt" remain, in that order.
    for (const QString& name : listed)
        if (!name.startsWith("..") && !name.startsWith("/"))
            expected << script.Path("out/" + name);
    // The extraction answers a folder without its closing slash, so "out/dir/" is expected as
    // "out/dir".
    for (QString& path : expected)
        if (path.endsWith('/'))
            path.chop(1);
    // The lists are compared unsorted, so the order counts as well as the names.
    EXPECT_EQ(expected, extracted);
    EXPECT_EQ("A", Read(script.Path("out/dir/a.txt")).toStdString());
    // Followed from "out", the entry "../evil" would land here, beside the target folder.
    EXPECT_FALSE(QFileInfo::exists(script.Path("evil")));
    EXPECT_FALSE(QFileInfo::exists("/tmp/vantor-absolute-evil.txt"));

    Write(script.Path("not.zip"), "plain text");
    EXPECT_EQ("Can't open zip file [" + script.Path("not.zip").toStdString() + "]",
              MessageOf([&] { script.Run("FileTools.ExtractZipFile(folder + '/not.zip', folder + '/out2')"); }));
}
