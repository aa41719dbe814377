/*
 * Pins how CFilePath reads, joins, splits, compares and normalises path text, mostly through
 * tables of inputs and expected results. Many checks work on text alone; the tests on links,
 * canonical paths and decomposed names build real folders in a QTemporaryDir, because there the
 * answer depends on what is on disk. S turns paths and strings into std::string, so a failure
 * shows readable text. The rule behind much of it is that a path keeps the text it was given apart
 * from a few fixed clean-ups, and that anything further happens in an explicit call.
 */
#include "testUtil.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <boost/filesystem.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include "testing/vkTestStrings.h"

using FsTest::S;
using Velkor::CFilePath;

namespace
{

std::string MessageOf(const Velkor::CException& e)
{
    return S(e.GetMessage());
}

// One row of input and wanted text, shared by the tests on the written form and on normalisation.
struct TextCase
{
    const char* input;
    const char* expected;
};

} // namespace

TEST(FilePath, WrittenFormOfText)
{
    // Surrounding white space goes, backslashes become slashes and a single trailing separator is
    // dropped, so "a//" keeps one of its two. The roots "/" and "C:/" keep theirs, since without
    // it they would name something else.
    const TextCase cases[] = {
        {"  /a/b/  ", "/a/b"}, {"a\\b\\", "a/b"}, {"/", "/"},       {"C:\\", "C:/"},
        {"a//", "a/"},         {"", ""},          {"\t x \n", "x"}, {"gfs://cfg/", "gfs://cfg"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(S(CFilePath(c.input)), c.expected) << c.input;

    CFilePath unconverted;
    // With false the backslashes stay as they are, yet the trailing one is still dropped.
    unconverted.SetFilePath("x\\y\\", false);
    EXPECT_EQ(S(unconverted), "x\\y");

    CFilePath nullPath;
    // The cast is needed to pass a null as text. It gives an empty path equal to a default one, so
    // null and empty can't be told apart afterwards.
    nullPath.SetFilePath(static_cast<const char*>(nullptr), true);
    EXPECT_TRUE(nullPath.IsEmpty());
    EXPECT_TRUE(nullPath == CFilePath());
}

// A path set without conversion (a command line's, the file system's) keeps its backslashes as
// characters of its names through joining, its parts and normalisation; a relative text joined to
// it is still read with backslashes as separators.
TEST(FilePath, BackslashesOfAPathSetAsItStandsAreCharacters)
{
    CFilePath project;
    project.SetFilePath("/w/sh\\op/shop.maroka", false);
    // The backslash doesn't split the path, so the folder above the file is the single element
    // "sh\op".
    EXPECT_EQ(S(project.GetPath()), "/w/sh\\op");
    EXPECT_EQ(S(project.GetFilename()), "shop.maroka");
    EXPECT_EQ(S(CFilePath(project.GetPath(), CFilePath("catalog.module.xml"))), "/w/sh\\op/catalog.module.xml");
    // Just the appended text is converted; the backslash already in the base survives the join.
    EXPECT_EQ(S(CFilePath(project.GetPath()).AppendFilePath("modules\\a.xml", true)), "/w/sh\\op/modules/a.xml");
    // The ".." removes the whole element "sh\op". Were the backslash a separator, only "op" would
    // go and the result would begin with "/w/sh".
    EXPECT_EQ(S(CFilePath(project.GetPath(), CFilePath("../x/./y.xml")).GetNormalizedPath()), "/w/x/y.xml");
    EXPECT_EQ(S(CFilePath(project.GetPath(), CFilePath("y.xml")).GetNormalizedPath()), "/w/sh\\op/y.xml");

    CFilePath output;
    output.SetFilePath("o\\ut.png", false);
    EXPECT_EQ(S(output.GetFilename()), "o\\ut.png");
    EXPECT_EQ(S(output.GetExtension(false)), "png");
    const std::string current = boost::filesystem::current_path().string();
    // MakeAbsolutePath changes the object it is called on, so it works on a copy here and "output"
    // stays relative.
    EXPECT_EQ(S(CFilePath(output).MakeAbsolutePath()), current + "/o\\ut.png");
}

TEST(FilePath, Joining)
{
    EXPECT_EQ(S(CFilePath("a").AppendFilePath("b", true)), "a/b");
    CFilePath withSeparator("a");
    withSeparator.AddLastSeparator(true);
    // A separator on both sides of the joint gives one, not two.
    EXPECT_EQ(S(withSeparator.AppendFilePath("/b", true)), "a/b");
    // An empty side adds no separator. Otherwise an empty base would turn the relative "b" into
    // the absolute "/b".
    EXPECT_EQ(S(CFilePath().AppendFilePath("b", true)), "b");
    EXPECT_EQ(S(CFilePath("a/b").AppendFilePath("", true)), "a/b");
    EXPECT_EQ(S(CFilePath("/").AppendFilePath("x", true)), "/x");
    // The text's backslash becomes a separator although the second argument is false.
    EXPECT_EQ(S(CFilePath("a").AppendFilePath("b\\c", false)), "a/b/c");
    EXPECT_EQ(S(CFilePath(CFilePath("/base"), CFilePath("sub"), CFilePath("f.txt"))), "/base/sub/f.txt");

    CFilePath a("a");
    // With true a separator is added when none is there, so a repeated call changes nothing. With
    // false it is added regardless, which gives "a//". An empty path becomes "/" in both cases.
    EXPECT_EQ(S(a.AddLastSeparator(true)), "a/");
    EXPECT_EQ(S(a.AddLastSeparator(true)), "a/");
    EXPECT_EQ(S(a.AddLastSeparator(false)), "a//");
    EXPECT_EQ(S(CFilePath().AddLastSeparator(true)), "/");
    EXPECT_EQ(S(CFilePath().AddLastSeparator(false)), "/");

    CFilePath root("/");
    // Unlike construction, which keeps the root's slash, this call removes it too and leaves an
    // empty path.
    EXPECT_EQ(S(root.RemoveLastSeparatorIfExists()), "");
}

TEST(FilePath, Elements)
{
    const CFilePath archive("dir/archive.tar.gz");
    EXPECT_EQ(S(archive.GetFilename()), "archive.tar.gz");
    // The last dot decides: only "gz" is the extension, and "archive.tar" is what remains.
    EXPECT_EQ(S(archive.GetFilenameWithoutExtension()), "archive.tar");
    EXPECT_EQ(S(archive.GetExtension(false)), "gz");
    EXPECT_EQ(S(archive.GetExtension(true)), ".gz");
    EXPECT_EQ(S(archive.GetFilePathWithoutExtension()), "dir/archive.tar");
    EXPECT_EQ(S(archive.GetPath()), "dir");

    // A name that starts with its only dot is all extension, so the part without the extension is
    // empty.
    const CFilePath profile("dir/.profile");
    EXPECT_EQ(S(profile.GetExtension(false)), "profile");
    EXPECT_EQ(S(profile.GetFilenameWithoutExtension()), "");

    EXPECT_EQ(S(CFilePath("dir/name").GetExtension(false)), "");
    // A name without an extension gains one, and the dot is supplied if the argument lacks it.
    EXPECT_EQ(S(CFilePath("dir/name").GetReplaceExtension("txt")), "dir/name.txt");
    EXPECT_EQ(S(CFilePath("a/b.txt").GetReplaceExtension(".xml")), "a/b.xml");
    EXPECT_EQ(S(CFilePath("a/b.txt").GetReplaceExtension("xml")), "a/b.xml");
    // Null removes the extension together with its dot, while an empty text removes the letters
    // and keeps the dot.
    EXPECT_EQ(S(CFilePath("a/b.txt").GetReplaceExtension(nullptr)), "a/b");
    EXPECT_EQ(S(CFilePath("a/b.txt").GetReplaceExtension("")), "a/b.");
    EXPECT_EQ(S(CFilePath("a/b.txt").ReplaceFileName("c.xml")), "a/c.xml");
    // The parent of a top-level name is the root itself, while a lone relative name has an empty
    // parent.
    EXPECT_EQ(S(CFilePath("/x").GetPath()), "/");
    EXPECT_EQ(S(CFilePath("x").GetPath()), "");

    EXPECT_EQ(S(CFilePath("/Users/x").GetRootPath()), "/");
    EXPECT_EQ(S(CFilePath("data/x").GetRootPath()), "data");
    // With a prefix, the root takes in the first element behind it. A single relative name such as
    // "x" has no root.
    EXPECT_EQ(S(CFilePath("gfs://cfg/x").GetRootPath()), "gfs://cfg");
    EXPECT_EQ(S(CFilePath("x").GetRootPath()), "");
}

TEST(FilePath, Normalisation)
{
    // In "a/../../b" the first ".." cancels "a" and the second has nothing left to cancel, so it
    // stays. In an absolute path a leading ".." is dropped instead, because nothing lies above the
    // root.
    const TextCase cases[] = {
        {"a/./b/../c", "a/c"}, {"a/..", "."},   {"../x", "../x"},
        {"a/../../b", "../b"}, {"a\\b", "a/b"}, {"gfs://data/../cfg/x.xml", "gfs://cfg/x.xml"},
        {"/a/b/../c", "/a/c"}, {"/../x", "/x"}, {"./a/", "a"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(S(CFilePath(c.input).GetNormalizedPath()), c.expected) << c.input;
    // Empty stays empty, although a path that cancels out completely, such as "a/..", becomes ".".
    EXPECT_EQ(S(CFilePath().GetNormalizedPath()), "");
}

TEST(FilePath, NormalisationKeepsDotDotAfterLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CFilePath base(dir.path());
    boost::filesystem::create_directories(CFilePath(base, CFilePath("real/deep")).GetAsBoostPath());
    boost::filesystem::create_directory_symlink(CFilePath(base, CFilePath("real/deep")).GetAsBoostPath(),
                                                CFilePath(base, CFilePath("link")).GetAsBoostPath());
    // "link" leads to real/deep, so "link/.." is the folder "real". Cancelling the two as text
    // would give base/x, a different place from real/x, so normalisation has to look at the disk
    // and leave the pair alone.
    const CFilePath viaLink(base, CFilePath("link/../x"));
    EXPECT_EQ(S(viaLink.GetNormalizedPath()), S(base) + "/link/../x");
}

TEST(FilePath, RelativePaths)
{
    struct RelativeCase
    {
        const char* from;
        const char* to;
        // Says which ends are files. A file at the start doesn't count as a level: from /a/b/x.txt
        // the way begins in /a/b.
        CFilePath::TenmRelativePathType type;
        // Chooses the result when both ends are the same folder: "." if set, otherwise an empty
        // text.
        bool dotForSame;
        const char* expected;
    };
    const RelativeCase cases[] = {
        {"/a/b", "/a/c/d", CFilePath::enmDirectoryToDirectory, false, "../c/d"},
        {"/a", "/a/b", CFilePath::enmDirectoryToDirectory, false, "b"},
        {"/a/b", "/a", CFilePath::enmDirectoryToDirectory, false, ".."},
        {"/a", "/a", CFilePath::enmDirectoryToDirectory, false, ""},
        {"/a", "/a", CFilePath::enmDirectoryToDirectory, true, "."},
        // Case matters: "/A" and "/a" are different folders here.
        {"/A/b", "/a/c", CFilePath::enmDirectoryToDirectory, false, "../../a/c"},
        {"/a/b", "/a/c/f.txt", CFilePath::enmDirectoryToFile, false, "../c/f.txt"},
        {"/a/b", "/a/b/f.txt", CFilePath::enmDirectoryToFile, false, "f.txt"},
        {"/a/b/x.txt", "/a/c/y.txt", CFilePath::enmFileToFile, false, "../c/y.txt"},
        {"/a/b/x.txt", "/a/c", CFilePath::enmFileToDirectory, false, "../c"},
        {"gfs://cfg/a", "gfs://cfg/b/c", CFilePath::enmDirectoryToDirectory, false, "../b/c"},
    };
    for (const RelativeCase& c : cases)
        EXPECT_EQ(S(CFilePath(c.from).GetRelativePath(CFilePath(c.to), c.type, c.dotForSame)), c.expected)
            << c.from << " -> " << c.to;

    try
    {
        // The cast makes a value that isn't a known type, to reach the branch that throws.
        CFilePath("/a").GetRelativePath(CFilePath("/b"), CFilePath::TenmRelativePathType(4));
        // Without this line a call that doesn't throw would pass the test unnoticed.
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(MessageOf(e), "Unknown relative type");
    }
}

TEST(FilePath, Prefix)
{
    EXPECT_EQ(S(CFilePath("gfs://cfg/a.xml").GetUriPrefix()), "gfs");
    // No prefix is reported as a null string, not an empty one.
    EXPECT_TRUE(CFilePath("/a/b").GetUriPrefix().IsNull());
    // A colon with one slash isn't a prefix; "://" is needed, so a drive letter isn't taken for
    // one.
    EXPECT_FALSE(CFilePath("a:/b").HasUriPrefix());

    CFilePath removed("file:///x/y");
    EXPECT_TRUE(removed.RemoveUriPrefix());
    EXPECT_EQ(S(removed), "x/y");

    EXPECT_EQ(S(CFilePath("file:///tmp/a.txt").GetPathWithoutUriPrefix()), "/tmp/a.txt");
    EXPECT_EQ(S(CFilePath("file://data/a.txt").GetPathWithoutUriPrefix()), "data/a.txt");
    EXPECT_EQ(S(CFilePath("data/a.txt").GetPathWithoutUriPrefix()), "data/a.txt");

    CFilePath swapped("file:///x/y");
    swapped.SetPrefix(XString("gfs://"));
    EXPECT_EQ(S(swapped), "gfs://x/y");
    CFilePath added("/x");
    added.SetPrefix(XString("gfs"));
    EXPECT_EQ(S(added), "gfs:///x");

    EXPECT_TRUE(CFilePath("/x").IsAbsolutePath());
    EXPECT_FALSE(CFilePath("x/y").IsAbsolutePath());
    // A prefixed path is not absolute, even with a slash right after the prefix.
    EXPECT_FALSE(CFilePath("gfs:///x").IsAbsolutePath());
}

TEST(FilePath, ComparisonIsCaseSensitive)
{
    EXPECT_FALSE(CFilePath("/Users/Me/A.TXT") == CFilePath("/users/me/a.txt"));
    EXPECT_TRUE(CFilePath("/users/me/a.txt") == CFilePath("/users/me/a.txt"));
    EXPECT_TRUE(CFilePath() == CFilePath(""));
    // Paths are compared as written, without normalising, so two spellings of one place are
    // unequal.
    EXPECT_FALSE(CFilePath("a/b") == CFilePath("a/./b"));
    EXPECT_TRUE(CFilePath("a/b") == "a/b");
    EXPECT_TRUE("a/b" == CFilePath("a/b"));
    EXPECT_TRUE(CFilePath("a/b") != "A/b");
    EXPECT_TRUE(CFilePath("a/b") == XString("a/b"));
    EXPECT_TRUE(CFilePath("a/b") != XString("a/B"));
    // Bytes of 0x80 and above are negative and sort before ASCII.
    EXPECT_TRUE(CFilePath("\xC3\xA9") < CFilePath("a"));
    // A path that is the beginning of another sorts before it.
    EXPECT_TRUE(CFilePath("a") < CFilePath("ab"));
    EXPECT_TRUE(CFilePath("b") > CFilePath("a"));
}

TEST(FilePath, HasParentPathComparesElements)
{
    struct ParentCase
    {
        const char* path;
        const char* parent;
        bool expected;
    };
    // "/a/bc" starts with the text "/a/b" but isn't inside it, because whole elements are
    // compared. A path counts as its own parent, ".." is resolved first, and a prefix must be
    // present on both sides or neither.
    const ParentCase cases[] = {
        {"/a/b/c", "/a/b", true},      {"/a/bc", "/a/b", false},      {"/A/b/c", "/a/b", false},
        {"/a/b", "/a/b", true},        {"/a/b/../c/d", "/a/c", true}, {"gfs://cfg/x", "gfs://cfg", true},
        {"gfs://cfg/x", "cfg", false}, {"a/b", "/a", false},
    };
    for (const ParentCase& c : cases)
        EXPECT_EQ(CFilePath(c.path).HasParentPath(CFilePath(c.parent)), c.expected) << c.path << " in " << c.parent;
}

TEST(FilePath, CanonicalAndAbsolute)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CFilePath base(dir.path());
    // The folders must exist, since a canonical path is worked out from the disk.
    boost::filesystem::create_directories(CFilePath(base, CFilePath("x/y")).GetAsBoostPath());

    CFilePath dotted(base, CFilePath("x/./y/.."));
    dotted.MakeCanonicalPath();
    // The expected side is made canonical as well, because the temporary folder may itself lie
    // behind a link.
    EXPECT_EQ(S(dotted), S(CFilePath(base, CFilePath("x")).MakeCanonicalPath()));

    try
    {
        CFilePath("x/y").MakeCanonicalPath();
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(MessageOf(e), "Can't call MakeCanonicalPath on relative paths!");
    }
    const CFilePath missing(base, CFilePath("missing/z"));
    try
    {
        // The call runs on a copy, so "missing" still holds the original text for the expected
        // message.
        CFilePath(missing).MakeCanonicalPath();
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(MessageOf(e), "Canonicalization of path [" + S(missing) + "] failed");
    }

    // Nothing here creates "some/file": making a path absolute just puts the current folder in
    // front and, unlike the canonical form, doesn't need the file.
    CFilePath relative("some/file");
    relative.MakeAbsolutePath();
    EXPECT_TRUE(relative.IsAbsolutePath());
    EXPECT_EQ(S(relative), S(CFilePath(boost::filesystem::current_path())) + "/some/file");
}

TEST(FilePath, DecomposedNamesBecomeComposed)
{
    // "e" followed by U+0301 COMBINING ACUTE ACCENT, and the composed U+00E9.
    const CFilePath decomposed("/data/caf"
                               "e\xCC\x81"
                               ".txt");
    const CFilePath composed("caf\xC3\xA9.txt");
    // The three bytes of "e" with its accent have to become the two of U+00E9, so that names typed
    // and names read from disk compare equal.
    EXPECT_TRUE(decomposed.GetFilename() == composed);
    EXPECT_EQ(S(Velkor::precomposeFilename("A\xCC\x8A")), "\xC3\x85");
    EXPECT_EQ(S(Velkor::precomposeFilename("plain")), "plain");
    // Bytes that are not UTF-8 are the name as they are.
    EXPECT_EQ(S(Velkor::precomposeFilename("\xFF\xFE")), "\xFF\xFE");
    // One invalid byte leaves the whole text untouched, including the part after the slash that
    // could have been composed.
    EXPECT_EQ(S(Velkor::precomposeFilename("Entit\xE9s/A\xCC\x8A")), "Entit\xE9s/A\xCC\x8A");
}

TEST(FilePath, FormatsAsText)
{
    XString text;
    const CFilePath path("/a/b.txt");
    // The path objects are handed to Format as they are, and both specifiers print their text.
    text.Format("[%ts] [%s]", path, path);
    EXPECT_EQ(S(text), "[/a/b.txt] [/a/b.txt]");
}

TEST(FilePath, SolutionDataFolderIsTheBuildTimeFolderUnlessTheVariableNamesOne)
{
    const char* previous = std::getenv("VK_SOLUTION_DATA_DIR");
    // The text is copied before the environment is changed, since the pointer from getenv may no
    // longer be valid afterwards. From then on "previous" only tells whether the variable was set.
    const std::string saved = previous ? previous : "";
    unsetenv("VK_SOLUTION_DATA_DIR");
    // The macro is joined to "/data" by the preprocessor's rules for adjacent literals, so it has
    // to be a string literal.
    EXPECT_EQ(VK_SOURCE_DIR "/data", S(Velkor::GetSolutionDataPath().GetAsStringRef()));
    setenv("VK_SOLUTION_DATA_DIR", "", 1); // empty: not set
    EXPECT_EQ(VK_SOURCE_DIR "/data", S(Velkor::GetSolutionDataPath().GetAsStringRef()));
    setenv("VK_SOLUTION_DATA_DIR", "/tmp/elsewhere/", 1);
    // The trailing slash is dropped, as for other path text.
    EXPECT_EQ("/tmp/elsewhere", S(Velkor::GetSolutionDataPath().GetAsStringRef()));
    // The environment belongs to the whole process, so later tests must find the variable as it
    // was, including not set at all.
    if (previous)
        setenv("VK_SOLUTION_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("VK_SOLUTION_DATA_DIR");
}

// A path missing as written is opened by the name on disk that precomposes to the same form, when
// there is exactly one; else it stays as written.
TEST(FilePath, PathsOpenTheDecomposedNameOnDisk)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string e = "e\xCC\x81", composed = "\xC3\xA9";
    // Three spellings of one letter: "A" with a combining ring, the angstrom sign U+212B and
    // U+00C5. The first two both compose to the third.
    const std::string ringA = "A\xCC\x8A", angstrom = "\xE2\x84\xAB", ringComposed = "\xC3\x85";
    // Folders and files are made with plain calls and raw strings, so the exact bytes reach the
    // disk without passing through the code under test.
    ASSERT_EQ(::mkdir((root + "/d" + e).c_str(), 0755), 0);
    for (const std::string& file :
         {"/d" + e + "/f" + e, "/both" + composed, "/both" + e, "/two" + ringA, "/two" + angstrom})
        ASSERT_TRUE(std::ofstream(root + file)) << file;
    // The first row matches folder and file one element at a time, and the second keeps the
    // missing tail "/gone" behind the part that was found. Under "/both" each spelling exists and
    // opens itself. For "/two" neither name on disk equals the one given and two compose to it, so
    // there is no single match and the path stays as written.
    const struct
    {
        std::string given, opened;
    } cases[] = {
        {root + "/d" + composed + "/f" + composed, root + "/d" + e + "/f" + e},
        {root + "/d" + composed + "/f" + composed + "/gone", root + "/d" + e + "/f" + e + "/gone"},
        {root + "/d" + e + "/f" + e, root + "/d" + e + "/f" + e},
        {root + "/both" + composed, root + "/both" + composed},
        {root + "/both" + e, root + "/both" + e},
        {root + "/two" + ringComposed, root + "/two" + ringComposed},
        {root + "/gon" + composed + "/d" + composed, root + "/gon" + composed + "/d" + composed},
        {root + "/plain", root + "/plain"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Velkor::PathOnDisk(c.given), c.opened) << c.given;
        // GetAsBoostPath has to give the same answer as PathOnDisk, as it is the way a CFilePath
        // reaches the file system.
        EXPECT_EQ(CFilePath(c.given.c_str()).GetAsBoostPath().string(), c.opened) << c.given;
    }
    // The text stays as it was given.
    EXPECT_EQ(S(CFilePath((root + "/d" + composed).c_str()).GetFilename()), "d" + composed);
}
