// The project creator: the new project's name, its unique file name in a folder, and its
// content from the new-project template.
#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"

#include "Services/ProjectSession/serviceProjectCreator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CProjectCreatorService;
using ::Services::stProjectCreatorParams;

class ProjectCreatorTest : public ::testing::Test
{
protected:
    ProjectCreatorTest() : s("projectCreator") {}

    // A configuration of its own for each project.
    OrmModel::XProjectCfg NewCfg()
    {
        // The frameworks are set before the row is persisted, and the flush writes it before a
        // project is created from it. Persisting also ties the configuration to an entity manager,
        // without which project creation fails, as the last test shows.
        OrmModel::XProjectCfg cfg(new OrmModel::CProjectCfg());
        cfg->SetOrm(s.test);
        cfg->SetMvc(s.withoutMvc);
        s.em.Persist(cfg.GetPtr());
        s.Flush();
        return cfg;
    }

    // Returns the generated name without its folder: for the folder "/tmp/ab", 7 characters long,
    // the cut at 8 also drops the separator and leaves "OrderItem.maroka". The file itself is not
    // created.
    std::string Unique(const char* name)
    {
        stProjectCreatorParams params(XString(name), Velkor::CFilePath(folder.path().toUtf8().constData()), true);
        const std::string path = S(creator.GenerateUniqueProjectFilename(&params).GetAsString());
        return path.substr(folder.path().size() + 1);
    }
    // Leaves an empty file, closed when `file` goes out of scope; its existence is enough to make
    // the name taken.
    void Touch(const char* name)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
    }

    CServiceStore s;
    CProjectCreatorService creator;
    QTemporaryDir folder;
};

TEST_F(ProjectCreatorTest, UniqueFileNamesInTheFolder)
{
    // The hyphen is dropped and both words are capitalised, while "my project" below keeps its
    // space and gains only a first capital. A taken name is numbered from 2.
    EXPECT_EQ(Unique("order-item"), "OrderItem.maroka");
    Touch("OrderItem.maroka");
    EXPECT_EQ(Unique("order-item"), "OrderItem-2.maroka");
    Touch("OrderItem-2.maroka");
    EXPECT_EQ(Unique("order-item"), "OrderItem-3.maroka");
    EXPECT_EQ(Unique("my project"), "My project.maroka");
    EXPECT_EQ(Unique(""), "unnamed.maroka");
    Touch("unnamed.maroka");
    EXPECT_EQ(Unique(""), "unnamed-2.maroka");
    // A folder of that name is not a file.
    QDir(folder.path()).mkdir("Shop.maroka");
    EXPECT_EQ(Unique("shop"), "Shop.maroka");
    // The three files are those made by `Touch`; `QDir::Files` leaves the folder "Shop.maroka" out
    // of the count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3) << "nothing created";
}

TEST_F(ProjectCreatorTest, NameAndFileOfTheNewProject)
{
    OrmModel::XProject unnamed = creator.CreateNewProject(NewCfg(), false, nullptr);
    EXPECT_EQ(S(unnamed->GetName()), "Unnamed project");
    // Without parameters there is no folder to put a file in, so the project gets a default name
    // and no file name.
    EXPECT_TRUE(unnamed->GetFullFileName().IsNullOrEmpty());

    stProjectCreatorParams named(XString("order-item"), Velkor::CFilePath(folder.path().toUtf8().constData()), true);
    OrmModel::XProject project = creator.CreateNewProject(NewCfg(), false, &named);
    EXPECT_EQ(S(project->GetName()), "order-item") << "the caller's text unchanged";
    EXPECT_EQ(S(project->GetFullFileName()), folder.filePath("OrderItem.maroka").toStdString());

    // An empty name gives two different defaults: "Unnamed project" for the project and "unnamed"
    // for its file.
    stProjectCreatorParams nameless(XString(""), Velkor::CFilePath(folder.path().toUtf8().constData()), true);
    OrmModel::XProject third = creator.CreateNewProject(NewCfg(), false, &nameless);
    EXPECT_EQ(S(third->GetName()), "Unnamed project");
    EXPECT_EQ(S(third->GetFullFileName()), folder.filePath("unnamed.maroka").toStdString());

    s.Flush();
    // Three projects are created in this test; the fourth row is already in the service store.
    EXPECT_EQ(s.Count("Project"), 4);
    EXPECT_EQ(s.Count("Module"), 0) << "no template asked for";
}

TEST_F(ProjectCreatorTest, DefaultTemplateFillsTheProject)
{
    OrmModel::XProjectCfg cfg = NewCfg();
    // The template is registered for the same configuration that the project is created with.
    s.Template("project", "create", "new-project",
               "<template caption='New project'><module name='Main'/><module name='Second'/></template>", cfg);
    OrmModel::XProject project = creator.CreateNewProject(cfg, true, nullptr);
    // The query below reads the tables directly, so the new modules must be written first.
    s.Flush();
    EXPECT_EQ(s.Rows("SELECT localName FROM Module WHERE ownerProject_id = " + std::to_string(project->GetId()) +
                     " ORDER BY id"),
              (std::vector<std::string>{"Main", "Second"}));
}

TEST_F(ProjectCreatorTest, ConfigurationWithoutEntityManager)
{
    OrmModel::XProjectCfg loose(new OrmModel::CProjectCfg());
    // `loose` was never persisted, so it has no entity manager to create the project through.
    EXPECT_EQ(Raised([&] { creator.CreateNewProject(loose, false, nullptr); }), "Object doesn't have EntityManager");
}
} // namespace
