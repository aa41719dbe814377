#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "testUtil.h"
#include "testing/vkTestChannelCapture.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Velkor;
using namespace FsTest;

namespace
{

class FileEnumeratorTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        WriteAll(Path("A.TXT"), "");
        WriteAll(Path("notes.txt"), "");
        WriteAll(Path("notes.txt.bak"), "");
        WriteAll(Path("build/out.txt"), "");
        WriteAll(Path("src/index.php"), "");
        WriteAll(Path("src/Index.php"), "");
        WriteAll(Path("src/c/d.php"), "");
        WriteAll(Path(".git/config"), "");
    }

    // Paths relative to the root, sorted.
    std::vector<std::string> Rel(const std::listEx<CFilePath>& paths) const
    {
        std::vector<std::string> names;
        for (const CFilePath& p : paths)
            names.push_back(S(Root().GetRelativePath(p, CFilePath::enmDirectoryToFile)));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> Files() const { return Rel(m_enumerator.m_storageLists.m_listFiles); }
    std::vector<std::string> Folders() const { return Rel(m_enumerator.m_storageLists.m_listDirectories); }

    CFileEnumerator m_enumerator;
};

typedef std::vector<std::string> TNames;

// While it lives, the calling thread's file access follows the permission bits also when it runs as root: the two
// capabilities that override them leave its effective set and come back at the end.
class CPermissionBitsApply
{
public:
    CPermissionBitsApply()
    {
        if (::geteuid() != 0)
        {
            m_active = true;
            return;
        }
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = m_active = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~CPermissionBitsApply()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    bool Active() const { return m_active; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
    bool m_dropped = false;
};

} // namespace

TEST_F(FileEnumeratorTest, NoRulesListsEverything)
{
    EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
    EXPECT_EQ(Files(), (TNames{".git/config", "A.TXT", "build/out.txt", "notes.txt", "notes.txt.bak", "src/Index.php",
                               "src/c/d.php", "src/index.php"}));
    EXPECT_EQ(Folders(), (TNames{".git", "build", "src", "src/c"}));
}

TEST_F(FileEnumeratorTest, FileAndFolderRules)
{
    m_enumerator.SetRuleFileMask(XString("*.txt"), true);
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Files(), (TNames{"A.TXT", "build/out.txt", "notes.txt"}));
    EXPECT_EQ(Folders().size(), 4u);

    m_enumerator.ResetAllRules();
    m_enumerator.SetRuleDirMask(XString("build"), true);
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Folders(), (TNames{"build"}));
    EXPECT_EQ(Files().size(), 8u);

    m_enumerator.ResetAllRules();
    m_enumerator.SetRuleDirMask(XString(".git"), false);
    m_enumerator.Enumerate(Root(), true);
    const TNames withoutGit = Files();
    EXPECT_EQ(std::count(withoutGit.begin(), withoutGit.end(), ".git/config"), 0);
    EXPECT_EQ(Folders(), (TNames{"build", "src", "src/c"}));

    m_enumerator.ResetAllRules();
    m_enumerator.SetRuleFileMask(XString("notes*"), false);
    m_enumerator.SetRuleFileMask(XString("*.txt"), true);
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Files(), (TNames{"A.TXT", "build/out.txt"}));

    m_enumerator.ResetAllRules();
    m_enumerator.SetRuleFullFilePathMask(XString("*/src/*.php"), true);
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Files(), (TNames{"src/Index.php", "src/c/d.php", "src/index.php"}));

    m_enumerator.ResetAllRules();
    m_enumerator.SetRuleFileRegEx(XString("[a-z]+\\.php"), true);
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Files(), (TNames{"src/c/d.php", "src/index.php"}));

    m_enumerator.ResetAllRules();
    m_enumerator.SetRuleRelativeFilePathMask(XString("src\\*.php"), true);
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Files(), (TNames{"src/Index.php", "src/c/d.php", "src/index.php"}));
}

TEST_F(FileEnumeratorTest, SizeRuleAndDepth)
{
    WriteAll(Path("sizes/big"), std::string(100, 'x'));
    WriteAll(Path("sizes/small"), std::string(99, 'x'));
    m_enumerator.SetRuleFileSize(100, IFileRuleSetter::enmFileSizeMinimum);
    m_enumerator.Enumerate(Path("sizes"), true);
    EXPECT_EQ(m_enumerator.m_storageLists.m_listFiles.size(), 1u);
    EXPECT_TRUE(m_enumerator.m_storageLists.m_listFiles.front() == Path("sizes/big"));

    m_enumerator.ResetAllRules();
    m_enumerator.m_nMaxDepth = 0;
    m_enumerator.Enumerate(Root(), true);
    EXPECT_EQ(Files(), (TNames{"A.TXT", "notes.txt", "notes.txt.bak"}));
    EXPECT_EQ(Folders(), (TNames{".git", "build", "sizes", "src"}));
}

TEST_F(FileEnumeratorTest, FailuresAndMissingFolder)
{
    EXPECT_EQ(MessageOf([&] { m_enumerator.Enumerate(Path("missing"), true); }),
              "Directory [" + S(Path("missing")) + "] for enumeration doesn't exists.");
    if (::geteuid() != 0)
    {
        ::chmod(Path("src").GetAsPCXSTR(), 0);
        EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
        ::chmod(Path("src").GetAsPCXSTR(), 0700);
        EXPECT_EQ(Files(), (TNames{".git/config", "A.TXT", "build/out.txt", "notes.txt", "notes.txt.bak"}));
    }
}

// A folder that can't be listed, and one whose entries' kinds can't be read, are named; the listing
// goes on with everything else.
TEST_F(FileEnumeratorTest, FoldersThatCantBeListedAreNamed)
{
    WriteAll(Path("locked/e.php"), "");
    WriteAll(Path("blind/f.php"), "");
    ::chmod(Path("locked").GetAsPCXSTR(), 0);
    ::chmod(Path("blind").GetAsPCXSTR(), 0444);
    VkTest::CChannelTexts errors(MessageCenter::g_channelError);
    bool active = false, listed = false;
    {
        const CPermissionBitsApply bits;
        active = bits.Active();
        if (active)
            listed = m_enumerator.Enumerate(Root(), true);
    }
    ::chmod(Path("locked").GetAsPCXSTR(), 0700);
    ::chmod(Path("blind").GetAsPCXSTR(), 0700);
    if (!active)
        GTEST_SKIP() << "the permission bits can't be made to apply to this root process";
    EXPECT_TRUE(listed);
    EXPECT_EQ(Files(), (TNames{".git/config", "A.TXT", "build/out.txt", "notes.txt", "notes.txt.bak", "src/Index.php",
                               "src/c/d.php", "src/index.php"}));
    TNames warnings = errors.Texts();
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings,
              (TNames{"Warning: The folder [" + S(Path("locked")) +
                          "] can't be listed (Permission denied); what it holds is left out\n",
                      "Warning: [" + S(Path("blind/f.php")) +
                          "] can't be read (Permission denied); it and the rest of its folder are left out\n"}));
    // Each counts; the next listing counts its own.
    EXPECT_EQ(2u, m_enumerator.GetWarningCount());
    EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
    EXPECT_EQ(0u, m_enumerator.GetWarningCount());
}

// A rule that raises ends the listing of the folder it was tested in, with a warning naming the
// folder and the failure; the folders beside it are listed.
TEST_F(FileEnumeratorTest, RuleThatRaisesIsNamed)
{
    m_enumerator.SetRuleFileSize(1, static_cast<IFileRuleSetter::TenmFileSizeType>(7));
    VkTest::CChannelTexts errors(MessageCenter::g_channelError);
    EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
    EXPECT_EQ(Files(), TNames{});
    TNames warnings = errors.Texts();
    ASSERT_FALSE(warnings.empty());
    std::sort(warnings.begin(), warnings.end());
    const std::string root = "Warning: Listing the folder [" + S(Root()) +
                             "] failed (Unknown file size rule type); the rest of it is left out\n";
    EXPECT_EQ(1, std::count(warnings.begin(), warnings.end(), root)) << warnings.front();
    for (const std::string& warning : warnings)
        EXPECT_EQ(0u, warning.rfind("Warning: Listing the folder [", 0)) << warning;
    EXPECT_EQ(warnings.size(), m_enumerator.GetWarningCount());
}

TEST_F(FileEnumeratorTest, LinkLoopEnds)
{
    boost::filesystem::create_directory_symlink(Root().GetAsBoostPath(), Path("src/c/loop").GetAsBoostPath());
    boost::filesystem::create_directory_symlink(Path("build").GetAsBoostPath(), Path("buildlink").GetAsBoostPath());
    VkTest::CChannelTexts errors(MessageCenter::g_channelError);
    EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
    // Every folder is stored by the rules, links too, but each is listed once: build's file is
    // found through build or through its link, whichever the listing meets first.
    TNames files = Files();
    const bool throughLink = std::count(files.begin(), files.end(), "buildlink/out.txt") == 1;
    EXPECT_EQ(files, (TNames{".git/config", "A.TXT", throughLink ? "buildlink/out.txt" : "build/out.txt", "notes.txt",
                             "notes.txt.bak", "src/Index.php", "src/c/d.php", "src/index.php"}));
    EXPECT_EQ(Folders(), (TNames{".git", "build", "buildlink", "src", "src/c", "src/c/loop"}));
    // The link back up is a loop, named once; the second way into build is none.
    EXPECT_EQ(errors.Texts(), (TNames{"Warning: The link [" + S(Path("src/c/loop")) + "] leads back to the folder [" +
                                      boost::filesystem::canonical(Root().GetAsBoostPath()).string() +
                                      "], which is being listed; it is not listed again\n"}));
}

// A loop of links met before or after the mapping files of a folder ends nothing: every other
// entry is listed, whatever the order the folder gives, and each loop is named once.
TEST_F(FileEnumeratorTest, ListingGoesOnPastLinkLoops)
{
    for (const char* name : {"a.php", "m.php", "z.php"})
        WriteAll(Path((std::string("loops/") + name).c_str()), "");
    WriteAll(Path("loops/sub/s.php"), "");
    for (const char* pair : {"0", "n", "zz"})
    {
        const std::string first = std::string("loops/") + pair + "-one", second = std::string("loops/") + pair + "-two";
        boost::filesystem::create_symlink(pair + std::string("-two"), Path(first.c_str()).GetAsBoostPath());
        boost::filesystem::create_symlink(pair + std::string("-one"), Path(second.c_str()).GetAsBoostPath());
    }
    boost::filesystem::create_symlink("self", Path("loops/sub/self").GetAsBoostPath());
    boost::filesystem::create_directory_symlink("..", Path("loops/sub/up").GetAsBoostPath());
    VkTest::CChannelTexts errors(MessageCenter::g_channelError);
    EXPECT_TRUE(m_enumerator.Enumerate(Path("loops"), true));
    EXPECT_EQ(Files(), (TNames{"loops/a.php", "loops/m.php", "loops/sub/s.php", "loops/z.php"}));
    EXPECT_EQ(Folders(), (TNames{"loops/sub", "loops/sub/up"}));
    // One warning per loop, naming one of its links.
    TNames warnings = errors.Texts();
    std::sort(warnings.begin(), warnings.end());
    ASSERT_EQ(warnings.size(), 5u) << ::testing::PrintToString(warnings);
    const std::string back = "Warning: The link [" + S(Path("loops/sub/up")) + "] leads back to the folder [";
    const auto loop =
        std::partition(warnings.begin(), warnings.end(), [&](const std::string& w) { return w.rfind(back, 0) == 0; });
    EXPECT_EQ(loop - warnings.begin(), 1);
    for (auto w = loop; w != warnings.end(); ++w)
        EXPECT_TRUE(w->rfind("Warning: The link [" + S(Path("loops")) + "/", 0) == 0 &&
                    w->find("] is a loop of links (Too many levels of symbolic links); it is left out\n") !=
                        std::string::npos)
            << *w;
    EXPECT_EQ(m_enumerator.GetWarningCount(), 5u);
    for (const char* link : {"0-", "n-", "zz-", "sub/self"})
        EXPECT_EQ(std::count_if(
                      warnings.begin(), warnings.end(),
                      [&](const std::string& w) { return w.find(S(Path("loops")) + "/" + link) != std::string::npos; }),
                  1)
            << link;
}

TEST_F(FileEnumeratorTest, EachFolderIsListedOnceThroughWhicheverLinkComesFirst)
{
    WriteAll(Path("links/real/f.txt"), "");
    boost::filesystem::create_directory_symlink("real", Path("links/alias").GetAsBoostPath());
    boost::filesystem::create_directory_symlink("..", Path("links/real/loop").GetAsBoostPath());
    // Relative links and absolute ones to the same folders.
    WriteAll(Path("links2/real/f.txt"), "");
    boost::filesystem::create_directory_symlink(Path("links2/real").GetAsBoostPath(),
                                                Path("links2/alias").GetAsBoostPath());
    boost::filesystem::create_directory_symlink(Path("links2").GetAsBoostPath(),
                                                Path("links2/real/loop").GetAsBoostPath());
    for (const char* top : {"links", "links2"})
    {
        const std::string t(top);
        EXPECT_TRUE(m_enumerator.Enumerate(Path(top), true));
        const TNames files = Files();
        ASSERT_EQ(files.size(), 1u) << top;
        const std::string way = files[0] == t + "/alias/f.txt" ? "/alias" : "/real";
        EXPECT_EQ(files, (TNames{t + way + "/f.txt"})) << top;
        EXPECT_EQ(Folders(), (TNames{t + "/alias", t + way + "/loop", t + "/real"})) << top;
    }
}

TEST(FileRules, VerdictsAndInfo)
{
    CFileRules rules;
    EXPECT_EQ(rules.EvaluateRule(CFilePath("a.php")), 2);
    rules.SetFileNameMaskRule(XString("*.php"), true);
    EXPECT_EQ(rules.EvaluateRule(CFilePath("a.txt")), 3);
    EXPECT_EQ(rules.EvaluateRule(CFilePath("a.php")), 0);
    rules.SetFileSizeRule(100, IFileRuleSetter::enmFileSizeMinimum);
    EXPECT_EQ(S(rules.GetRulesInfo()), "rule-mask-filename[*.php,include; rule-filesize[100,1,exclude");
    // A missing file has the size 0, below the minimum.
    EXPECT_EQ(rules.EvaluateRule(CFilePath("a.php")), 1);

    CFileRules excludes;
    excludes.SetFileNameMaskRule(XString("*.bak"), false);
    EXPECT_EQ(excludes.EvaluateRule(CFilePath("a.txt")), 2);
    EXPECT_EQ(excludes.EvaluateRule(CFilePath("a.bak")), 1);
    excludes.SetFileNameMaskRule(XString("*"), true);
    EXPECT_EQ(excludes.EvaluateRule(CFilePath("a.bak")), 1);
    EXPECT_EQ(excludes.EvaluateRule(CFilePath("a.txt")), 0);

    CFileRules bad;
    bad.SetFileSizeRule(1, IFileRuleSetter::TenmFileSizeType(7));
    EXPECT_EQ(MessageOf([&] { bad.EvaluateRule(CFilePath("missing-file")); }), "Unknown file size rule type");
}

TEST(FileRules, WildcardMatch)
{
    const struct
    {
        const char* mask;
        const char* text;
        bool expected;
    } cases[] = {
        {"*.*", "README", false},
        {"a?c", "ABC", true},
        {"*", "", true},
        {"", "a", false},
        {"a*b*c", "aXbYbZc", true},
        {"*.txt", "a.TXT", true},
        {"a?", "a", false},
        {"*a", "bab", false},
        {"?", "?", true},
        {"a", "?", false},
        {"*/src/*.php", "x/src/c/d.php", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.mask, c.text), c.expected) << c.mask << " / " << c.text;
}

// FIFOs, sockets and devices match no source: they are left out, each named once, also when a
// mask would take them (an importer would wait on a FIFO for ever).
TEST_F(FileEnumeratorTest, FifosSocketsAndDevicesAreLeftOut)
{
    ASSERT_EQ(0, ::mkfifo(S(Path("src/pipe.php")).c_str(), 0600));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = S(Path("src/c/socket.php"));
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(0, ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ::close(socket);
    boost::filesystem::create_symlink("/dev/null", Path("src/null.php").GetAsBoostPath());
    VkTest::CChannelTexts errors(MessageCenter::g_channelError);
    m_enumerator.SetRuleFileMask(XString("*.php"), true);
    EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
    EXPECT_EQ(Files(), (TNames{"src/Index.php", "src/c/d.php", "src/index.php"}));
    TNames warnings = errors.Texts();
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(
        warnings,
        (TNames{"Warning: [" + S(Path("src/c/socket.php")) + "] is a socket, which is no source file; it is left out\n",
                "Warning: [" + S(Path("src/null.php")) +
                    "] is a character device, which is no source file; it is left out\n",
                "Warning: [" + S(Path("src/pipe.php")) + "] is a FIFO, which is no source file; it is left out\n"}));
    EXPECT_EQ(m_enumerator.GetWarningCount(), 3u);
}

// A link to a folder that holds the listed one (its parent, any folder above, the machine's root)
// is named and not entered, so nothing beside the listed folder is read; a link back into it is a
// loop; a link to a folder beside it is followed and named; /proc, /sys and /dev are not entered.
TEST_F(FileEnumeratorTest, LinksAboveTheListedFolderAreNamedAndNotEntered)
{
    WriteAll(Path("project/src/a.php"), "");
    WriteAll(Path("shelf/s.php"), "");
    WriteAll(Path("beside.php"), "");
    const std::string outside = boost::filesystem::canonical(Root().GetAsBoostPath()).string();
    const struct
    {
        const char* link;
        std::string target;
        std::string warning; // after "Warning: The link [LINK] " or "Warning: The folder [LINK] "
    } links[] = {
        {"project/up", "..",
         "leads to the folder [" + outside + "], which holds the listed folder; it is not listed\n"},
        {"project/src/top", outside,
         "leads to the folder [" + outside + "], which holds the listed folder; it is not listed\n"},
        {"project/src/root", "/", "leads to the folder [/], which holds the listed folder; it is not listed\n"},
        {"project/src/back", "..",
         "leads back to the folder [" + outside + "/project], which is being listed; it is not listed again\n"},
        {"project/proc", "/proc", "is the system's [/proc], which is not listed\n"},
        {"project/sys", "/sys", "is the system's [/sys], which is not listed\n"},
        {"project/dev", "/dev", "is the system's [/dev], which is not listed\n"},
    };
    TNames expected;
    for (const auto& l : links)
    {
        boost::filesystem::create_directory_symlink(l.target, Path(l.link).GetAsBoostPath());
        const bool system = l.warning.rfind("is the system's", 0) == 0;
        expected.push_back(std::string(system ? "Warning: The folder [" : "Warning: The link [") + S(Path(l.link)) +
                           "] " + l.warning);
    }
    // A link out of the listed folder is told to the user, whatever name it bears (one named like
    // a source file included).
    boost::filesystem::create_directory_symlink("../shelf", Path("project/shelf").GetAsBoostPath());
    boost::filesystem::create_directories(Path("empty").GetAsBoostPath());
    boost::filesystem::create_directory_symlink("../../empty", Path("project/src/Shelf.php").GetAsBoostPath());
    const std::string out = "], outside the listed folder; what it holds is listed too\n";
    expected.push_back("Warning: The link [" + S(Path("project/shelf")) + "] leads to the folder [" + outside +
                       "/shelf" + out);
    expected.push_back("Warning: The link [" + S(Path("project/src/Shelf.php")) + "] leads to the folder [" + outside +
                       "/empty" + out);
    VkTest::CChannelTexts messages(MessageCenter::g_channelMessage);
    VkTest::CChannelTexts errors(MessageCenter::g_channelError);
    EXPECT_TRUE(m_enumerator.Enumerate(Path("project"), true));
    EXPECT_EQ(Files(), (TNames{"project/shelf/s.php", "project/src/a.php"}));
    // Each is the user's to know of, told on the error channel as the import's warnings are.
    TNames told = errors.Texts();
    std::sort(told.begin(), told.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected);
    EXPECT_EQ(messages.Texts(), TNames{});
    EXPECT_EQ(m_enumerator.GetWarningCount(), expected.size());
    // Each folder above is refused however it is named, and the listing of the folder holding
    // them lists the links as it lists any folder (it does not hold itself).
    EXPECT_TRUE(m_enumerator.Enumerate(Path("project/src"), true));
    EXPECT_EQ(Files(), (TNames{"project/src/a.php"}));
    EXPECT_TRUE(m_enumerator.Enumerate(Root(), true));
    const TNames all = Files();
    EXPECT_EQ(1, std::count(all.begin(), all.end(), "beside.php"));
    EXPECT_EQ(1, std::count(all.begin(), all.end(), "shelf/s.php") +
                     std::count(all.begin(), all.end(), "project/shelf/s.php"));
    for (const std::string& name : all)
        EXPECT_EQ(std::string::npos, name.find("/root/")) << name;
}

// A name that is not UTF-8 is listed with its bytes, in a folder of such a name too: each path
// listed is there.
TEST_F(FileEnumeratorTest, NamesThatAreNotUtf8AreListedWithTheirBytes)
{
    WriteAll(Path("Entit\xE9s/Us\xE9rs.php"), "");
    WriteAll(Path("Entit\xE9s/\xFF\xFE/x.php"), "");
    EXPECT_TRUE(m_enumerator.Enumerate(CFilePath(Root(), CFilePath("Entit\xE9s")), true));
    EXPECT_EQ(Files(), (TNames{"Entit\xE9s/Us\xE9rs.php", "Entit\xE9s/\xFF\xFE/x.php"}));
    EXPECT_EQ(Folders(), (TNames{"Entit\xE9s/\xFF\xFE"}));
    for (const CFilePath& file : m_enumerator.m_storageLists.m_listFiles)
        EXPECT_TRUE(boost::filesystem::is_regular_file(file.GetAsBoostPath())) << S(file.GetAsString());
}

// A decomposed name (U+0301 after the letter, as macOS has kept names) is listed precomposed, in a
// folder of such a name too, and each path listed opens the file of the decomposed name.
TEST_F(FileEnumeratorTest, DecomposedNamesAreListedComposedAndOpenTheFilesOnDisk)
{
    const std::string e = "e\xCC\x81", composed = "\xC3\xA9", root = S(Root());
    for (const std::string& folder : {"/Entit" + e + "s", "/Entit" + e + "s/Sub" + e})
        ASSERT_EQ(::mkdir((root + folder).c_str(), 0755), 0) << folder;
    const std::pair<std::string, std::string> files[] = {{"/Entit" + e + "s/Ord" + e + "r.yml", "order"},
                                                         {"/Entit" + e + "s/Sub" + e + "/x.yml", "x"}};
    for (const auto& file : files)
        std::ofstream(root + file.first, std::ios::binary) << file.second;

    EXPECT_TRUE(m_enumerator.Enumerate(CFilePath((root + "/Entit" + e + "s").c_str()), true));
    EXPECT_EQ(Files(), (TNames{"Entit" + composed + "s/Ord" + composed + "r.yml",
                               "Entit" + composed + "s/Sub" + composed + "/x.yml"}));
    EXPECT_EQ(Folders(), (TNames{"Entit" + composed + "s/Sub" + composed}));
    TNames contents;
    for (const CFilePath& file : m_enumerator.m_storageLists.m_listFiles)
    {
        SCOPED_TRACE(S(file));
        EXPECT_TRUE(CFileHelper::CheckIfFileExists(file));
        EXPECT_NO_THROW(CFileHelper::RequireReadableFile(file, "YAML"));
        contents.push_back(S(CFileHelper::LoadStringFromFileUTF8(file)));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (TNames{"order", "x"}));
}
