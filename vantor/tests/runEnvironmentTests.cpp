// What a run sets at its start: passwords overwritten in its own arguments, and TMPDIR checked.

#include "vantor/runEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The arguments after HidePasswords, and how many values it overwrote.
std::vector<std::string> Hidden(std::vector<std::string> arguments, int& count)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(&argument[0]);
    pointers.push_back(nullptr);
    count = Vantor::RunEnvironment::HidePasswords(static_cast<int>(arguments.size()), pointers.data());
    return arguments;
}

struct stTemporaryVariable
{
    stTemporaryVariable()
    {
        const char* value = std::getenv("TMPDIR");
        had = value != nullptr;
        if (had)
            saved = value;
    }
    ~stTemporaryVariable()
    {
        if (had)
            ::setenv("TMPDIR", saved.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    bool had = false;
    std::string saved;
};
} // namespace

TEST(RunEnvironment, PasswordsAreOverwrittenInTheArgumentsThemselves)
{
    struct stCase
    {
        std::vector<std::string> arguments;
        std::vector<std::string> shown;
        int count;
    } cases[] = {
        {{"vantor", "-connection-string", "host=h;user=u;password=Se cret;catalog=c;"},
         {"vantor", "-connection-string", "host=h;user=u;password=xxxxxxx;catalog=c;"},
         1},
        {{"vantor", "--connection-string=host=h;PASSWORD =p;"},
         {"vantor", "--connection-string=host=h;PASSWORD =x;"},
         1},
        {{"vantor", "-connection-string", "password=\"ab;Zq9=1\";user=u;"},
         {"vantor", "-connection-string", "password=xxxxxxxxxx;user=u;"},
         1},
        {{"vantor", "-connection-string", "password=open end"},
         {"vantor", "-connection-string", "password=xxxx end"},
         1},
        {{"vantor", "-connection-string", "password=a;x;password=b;"},
         {"vantor", "-connection-string", "password=x;x;password=x;"},
         2},
        // The program's own path is left alone, and so are texts without a value.
        {{"/opt/password=x/vantor", "-connection-string", "password=;user=u;"},
         {"/opt/password=x/vantor", "-connection-string", "password=;user=u;"},
         0},
        {{"vantor", "-open-project", "passwords.maroka"}, {"vantor", "-open-project", "passwords.maroka"}, 0},
    };
    for (const stCase& c : cases)
    {
        int count = -1;
        EXPECT_EQ(Hidden(c.arguments, count), c.shown) << c.arguments.back();
        EXPECT_EQ(count, c.count) << c.arguments.back();
    }
}

TEST(RunEnvironment, TemporaryFolderVariable)
{
    stTemporaryVariable restore;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string base = root.path().toStdString();
    QDir().mkpath(root.path() + "/rel/tmp");
    QFile file(root.path() + "/afile");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    char* current = ::getcwd(nullptr, 0);
    ASSERT_EQ(0, ::chdir(base.c_str()));

    struct stCase
    {
        const char* value; // null: unset
        const char* error; // the start of the error; empty: none
        const char* after; // TMPDIR afterwards; null: unset
    } cases[] = {
        {nullptr, "", nullptr},
        {"", "", nullptr},
        {"/", "", "/"},
        {"rel/tmp", "", "@/rel/tmp"},
        {"no/such", "The temporary folder [no/such] that TMPDIR names can't be used: No such file or directory",
         "no/such"},
        {"@/afile", "The temporary folder [@/afile] that TMPDIR names can't be used: Not a directory", "@/afile"},
    };
    // "@" stands for the test's folder.
    auto expand = [&base](const char* text) {
        std::string expanded(text);
        const size_t at = expanded.find('@');
        return at == std::string::npos ? expanded : expanded.replace(at, 1, base);
    };
    for (const stCase& c : cases)
    {
        if (c.value)
            ::setenv("TMPDIR", expand(c.value).c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        const std::string error = Vantor::RunEnvironment::PrepareTemporaryFolder();
        const std::string label = c.value ? c.value : "(unset)";
        EXPECT_EQ(error, expand(c.error)) << label;
        const char* after = std::getenv("TMPDIR");
        if (c.after)
        {
            ASSERT_NE(after, nullptr) << label;
            EXPECT_EQ(std::string(after), expand(c.after)) << label;
        }
        else
        {
            EXPECT_EQ(after, nullptr) << label;
        }
    }
    ASSERT_EQ(0, ::chdir(current));
    std::free(current);
}

// Qt keeps only a runtime folder of the user's own, mode 0700, named by an absolute path; a link to
// such a folder is given as the folder. For every other value the run has to give it one.
TEST(RunEnvironment, UsableRuntimeFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    char* real = ::realpath(root.path().toLocal8Bit().constData(), nullptr);
    ASSERT_NE(nullptr, real);
    const std::string base = real;
    std::free(real);
    const struct
    {
        const char* name;
        mode_t mode; // 0: not made
        bool usable;
    } folders[] = {{"private", 0700, true}, {"sticky", 01700, true}, {"open", 0755, false},
                   {"group", 0750, false},  {"closed", 0500, false}, {"missing", 0, false}};
    for (const auto& folder : folders)
        if (folder.mode)
        {
            const std::string path = base + "/" + folder.name;
            ASSERT_EQ(0, ::mkdir(path.c_str(), 0700)) << path;
            ASSERT_EQ(0, ::chmod(path.c_str(), folder.mode)) << path;
        }
    for (const auto& folder : folders)
    {
        // Named as it is, and through a link (and a link to that link).
        const std::string path = base + "/" + folder.name;
        const std::string link = path + "-link", linkToLink = path + "-link2";
        ASSERT_EQ(0, ::symlink(path.c_str(), link.c_str())) << link;
        ASSERT_EQ(0, ::symlink(link.c_str(), linkToLink.c_str())) << linkToLink;
        for (const std::string& named : {path, link, linkToLink})
            EXPECT_EQ(folder.usable ? path : std::string(), Vantor::RunEnvironment::UsableRuntimeFolder(named.c_str()))
                << named;
    }

    QFile file(root.path() + "/afile");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(0, ::chmod((base + "/afile").c_str(), 0700));
    ASSERT_EQ(0, ::symlink((base + "/afile").c_str(), (base + "/filelink").c_str()));
    ASSERT_EQ(0, ::symlink("private", (base + "/relativelink").c_str()));
    ASSERT_EQ(0, ::symlink((base + "/looplink").c_str(), (base + "/looplink").c_str()));
    char* current = ::getcwd(nullptr, 0);
    ASSERT_EQ(0, ::chdir(base.c_str()));
    // A file, a link to it, a loop of links, that private folder named relatively, an empty value.
    for (const std::string& other : {base + "/afile", base + "/filelink", base + "/looplink", std::string("private"),
                                     std::string("relativelink"), std::string()})
        EXPECT_EQ("", Vantor::RunEnvironment::UsableRuntimeFolder(other.c_str())) << "[" << other << "]";
    // A link whose own text is relative leads to a folder named absolutely.
    EXPECT_EQ(base + "/private", Vantor::RunEnvironment::UsableRuntimeFolder((base + "/relativelink").c_str()));
    EXPECT_EQ("", Vantor::RunEnvironment::UsableRuntimeFolder(nullptr));
    ASSERT_EQ(0, ::chdir(current));
    std::free(current);

    // Another user's folder, however closed.
    if (::geteuid() == 0)
    {
        const std::string path = base + "/private";
        ASSERT_EQ(0, ::chown(path.c_str(), 65534, 65534));
        for (const std::string& named : {path, base + "/private-link"})
            EXPECT_EQ("", Vantor::RunEnvironment::UsableRuntimeFolder(named.c_str())) << named;
        ASSERT_EQ(0, ::chown(path.c_str(), 0, 0));
    }
}
