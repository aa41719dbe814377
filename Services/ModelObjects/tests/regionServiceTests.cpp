// The region service over the grouping fixture: creation in a module or region from the
// templates, the region datapack with its export paths, validation, commit, removal and core
// attributes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelRegion.h"

#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CRegionModelService;

// Exercises CRegionModelService on a project whose modules differ in export format, so that each
// region has a different parent path and namespace. The tests find regions and modules by uuid,
// pass their ids to the service, and compare datapack rows and SQL results as joined text. Edits
// follow one path: initialize the datapack, generate the region's row, set values, commit, then
// read the stored columns. Paths appear as absolute for the parent and relative for the region
// itself, which is why many expectations are built from the session's folder. A null integer as an
// id means that no module or no region is given.
const long kNoRegionId = Velkor::kNullInteger;

// Regions of the grouping fixture: "g-top" (in module "g-files", a folder format exporting to
// "out/files") holds "g-inner"; "g-lone" lies in "g-single" (a file format); "g-bare" holds
// "g-deep" in "g-plain" (no format).
class RegionService : public CServiceTest<CRegionModelService>
{
protected:
    explicit RegionService(const char* orm = "Test") : CServiceTest("regionService", orm, kGroupingFolder) {}

    long Region(const char* uuid) { return Id("Region", uuid); }
    // Wrapping the call in Raised puts the text of an unexpected exception into the failure. An
    // empty handle gives -1, so the test goes on with an id instead of dereferencing null.
    long Create(long moduleId, long regionId)
    {
        OrmModel::XRegion region;
        EXPECT_EQ(Raised([&] { region = service.CreateNewRegionByTemplate(s.em, moduleId, regionId); }), "");
        EXPECT_FALSE(region.IsEmpty());
        return region.IsEmpty() ? -1 : region->GetId();
    }
    // Module uuid, owner region uuid, caption, namespace and description of a region's row.
    std::string Stored(long id)
    {
        // The owner is joined with LEFT JOIN because a region directly in a module has none and
        // would otherwise vanish from the result. The markers in angle brackets keep null apart
        // from empty text.
        return s.Value("SELECT m.uuid, ifnull(o.uuid, '<none>'), r.caption, ifnull(r.namespace, '<null>'), "
                       "ifnull(r.description, '<null>') FROM Region r JOIN Module m ON m.id = r.module_id LEFT JOIN "
                       "Region o ON o.id = r.region_id WHERE r.id = " +
                       std::to_string(id));
    }
    std::string StoredPath(long id)
    {
        // SQLite's quote() tells the two empty cases apart: null comes back as NULL and empty text
        // as ''. This is why the expected paths carry their own quotes.
        return s.Value("SELECT quote(relativeImportExportPath) FROM Region WHERE id = " + std::to_string(id));
    }
    // Initializes and fills the datapack again on each call, so a test can use one datapack for
    // several regions. The returned row belongs to the latest region.
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long id, bool fillDefaults = false)
    {
        service.InitializeRegionDatapack(datapack);
        service.GenerateRegionDatapack(s.em, datapack, id, fillDefaults);
        return datapack.GetRow(0);
    }
    // Gives the absolute path of something in the project folder, the form in which parent paths
    // are shown and in which a user may enter a path.
    std::string Folder(const std::string& relative) { return s.folder.path().toStdString() + "/" + relative; }
};

TEST_F(RegionService, CreationTakesTheRegionAsParentAndTheMarksFromTheModule)
{
    struct stCase
    {
        const char* module;
        const char* region;
        std::string stored;
    };
    // The region id decides where the new region goes. With only "g-top" given, the module for the
    // marks is that region's own, "g-files". With "g-plain" and "g-top" the row says module
    // "g-files" and namespace \Files\Top, yet the caption reads "area of Plain".
    const stCase cases[] = {
        {"g-files", nullptr, "g-files|<none>|area of Files|\\Files|region of Files \\Files"},
        {nullptr, "g-top", "g-files|g-top|area of Files|\\Files\\Top|region of Files \\Files"},
        {"g-files", "g-inner", "g-files|g-inner|area of Files|\\Files\\Top\\Inner|region of Files \\Files"},
        // A region of another module is still the parent; the marks come from the module id.
        {"g-plain", "g-top", "g-files|g-top|area of Plain|\\Files\\Top|region of Plain \\Plain"},
    };
    for (const stCase& c : cases)
    {
        // The created regions stay in the store while the loop runs, so each result is read back
        // by its new id and not by its caption, which repeats.
        const long id =
            Create(c.module ? Id("Module", c.module) : kNoRegionId, c.region ? Region(c.region) : kNoRegionId);
        EXPECT_EQ(Stored(id), c.stored) << (c.module ? c.module : "-") << " " << (c.region ? c.region : "-");
    }
}

TEST_F(RegionService, IdsThatNameNothingRaiseBeforeAnyWrite)
{
    // Creation, commit, filling the datapack and removal go in as member pointers, so the shared
    // helper can try each of them on this service with ids that find nothing.
    ExpectMissingIdsRaise({"Region", "Can't create region without correct module/region object", "caption", true},
                          Id("Module", "g-files"), &CRegionModelService::CreateNewRegionByTemplate,
                          &CRegionModelService::CommitRegionDatapackRow, &CRegionModelService::GenerateRegionDatapack,
                          &CRegionModelService::RemoveRegion);
}

TEST_F(RegionService, TheDatapackShowsThePathsAndFillsDefaultsOnlyWhenAsked)
{
    const long top = Region("g-top");
    // The caption and the colour are emptied so that filling defaults has something to fill. The
    // SQL goes past the entity manager, which is cleared next so that it can't answer with the
    // region it may already hold.
    s.Sql("UPDATE Region SET caption = '', visBgColor = NULL WHERE id = " + std::to_string(top));
    s.em.Clear();
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, top);
    const char* columns[] = {"id",
                             "moduleId",
                             "ownerRegionId",
                             "caption",
                             "namespace",
                             "local-namespace",
                             "parent-namespace",
                             "relativeImportExportPath",
                             "importExportParentPath"};
    // Without defaults the emptied caption stays empty. The namespace \Files\Top is also shown in
    // its two parts, "Top" and "\Files\", and the path "top" stands beside the absolute path of
    // the module's export folder.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, std::vector<const char*>(std::begin(columns), std::end(columns))),
              std::vector<std::string>{std::to_string(top) + "|" + std::to_string(Id("Module", "g-files")) +
                                       "|<null>||\\Files\\Top|Top|\\Files\\|top|" + Folder("out/files")});
    EXPECT_FALSE(row->IsModified()) << "read values are initial values";
    {
        // The spy records the context each text is translated in. It sits in a block of its own so
        // that it is gone before the checks that follow.
        CTranslationsSpy spy(false);
        Row(datapack, top, true);
        EXPECT_EQ(spy.m_contexts["Unnamed Region"], std::set<std::string>{"Services::CRegionModelService"});
    }
    // Only the caption has a default here; the missing colour is left empty.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"caption", "color-background"}),
              std::vector<std::string>{"Unnamed Region|"});
    // The store still has the empty caption: a default goes into the datapack and reaches the
    // region only through a commit.
    EXPECT_EQ(s.Value("SELECT caption FROM Region WHERE id = " + std::to_string(top)), "") << "not flushed";

    // A nested region takes its parent path from the owner region; no path shows as empty text,
    // a region without local namespace has its whole namespace as parent namespace.
    const std::pair<const char*, std::string> paths[] = {
        {"g-inner", "inner/part|" + Folder("out/files/top") + "|\\Files\\Top\\"},
        {"g-lone", "|" + Folder("single.xml") + "|\\Single\\"},
        {"g-deep", "|" + s.folder.path().toStdString() + "|\\Plain"}};
    // For "g-inner" the parent path is the module's out/files plus the owner's "top". For "g-lone"
    // it is the module's export file itself, and for "g-deep", whose module has no format, it is
    // the project folder.
    for (const auto& c : paths)
    {
        Row(datapack, Region(c.first));
        EXPECT_EQ(SessionStoreTest::RowTexts(
                      datapack, {"relativeImportExportPath", "importExportParentPath", "parent-namespace"}),
                  std::vector<std::string>{c.second})
            << c.first;
    }
}

TEST_F(RegionService, ExportPathsAreHiddenWithoutFolderFormatOrPermission)
{
    struct stCase
    {
        const char* orm;
        const char* region;
        const char* hidden;
        size_t coreRows;
    };
    // Paths show only where both conditions hold: the framework "Test" and a module with a folder
    // format. "g-lone" fails on its file format, "g-bare" and "g-deep" on having none, and "g-top"
    // is hidden as soon as the framework is "Test2".
    const stCase cases[] = {{"Test", "g-bare", "true", 3}, {"Test", "g-deep", "true", 3},
                            {"Test", "g-top", "false", 4}, {"Test", "g-inner", "false", 4},
                            {"Test", "g-lone", "true", 3}, {"Test2", "g-top", "true", 3},
                            {"Test2", "g-bare", "true", 3}};
    for (const stCase& c : cases)
    {
        // The framework is chosen when the session is opened, so each case opens its own. The
        // service of the fixture serves them all, since it is handed the entity manager with each
        // call.
        CFixtureSession session("regionPaths", c.orm, kGroupingFolder);
        const long id = session.IdOf("Region", c.region);
        Velkor::CDatapack datapack;
        service.InitializeRegionDatapack(datapack);
        service.GenerateRegionDatapack(session.em, datapack, id, false);
        EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"hideImportExportPaths"}), std::vector<std::string>{c.hidden})
            << c.orm << " " << c.region;
        Velkor::CDatapack attributes;
        service.GenerateCoreAttributesDatapack(session.em, attributes, id);
        // The attribute that drops out is the export path, leaving caption, namespace and
        // description. The number of rows must therefore agree with the flag checked above.
        EXPECT_EQ(attributes.GetNumberedRows().size(), c.coreRows) << c.orm << " " << c.region;
    }
}

TEST_F(RegionService, TheCommitStoresPathsRelativeToTheParentAndNeverMovesTheRegion)
{
    struct stCase
    {
        const char* region;
        std::string entered;
        std::string stored;
    };
    // Absolute input is made relative to the parent path: for "g-top" that is out/files, so
    // out/files/a/b becomes "a/b", the folder itself becomes "." and a folder beside "out" needs
    // two steps up. Input that is already relative, or empty, is stored as it is.
    const stCase cases[] = {
        // The nested region first: its parent path is the owner's, which the next rows change.
        {"g-inner", Folder("out/files/top/deeper"), "'deeper'"},
        {"g-inner", Folder("out/files/top"), "'.'"},
        {"g-top", Folder("out/files"), "'.'"},
        {"g-top", Folder("out/files/a/b"), "'a/b'"},
        {"g-top", Folder("elsewhere"), "'../../elsewhere'"},
        {"g-top", "rel/x", "'rel/x'"},
        {"g-top", "", "''"},
    };
    for (const stCase& c : cases)
    {
        const long id = Region(c.region);
        Velkor::CDatapack datapack;
        // The row is generated anew for each case, so the parent path it carries is the current
        // one when the commit works out the relative path.
        Velkor::XDatapackRow row = Row(datapack, id);
        row->SetValueString(XString("relativeImportExportPath"), XString(c.entered.c_str()));
        EXPECT_EQ(service.CommitRegionDatapackRow(s.em, *row), id);
        EXPECT_EQ(StoredPath(id), c.stored) << c.region << " " << c.entered;
    }

    const long inner = Region("g-inner");
    const std::string before = Stored(inner);
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, inner);
    row->SetValueString(XString("caption"), XString("Kept"));
    row->SetValueString(XString("description"), XString("ignored by the template"));
    row->SetValueString(XString("color-background"), XString("#123456"));
    // The module, the owner and the parent namespace can be changed in the row, but the commit
    // must not follow them: the region stays in "g-top" of "g-files" with its namespace.
    row->SetValueString(XString("moduleId"), XString::FromLong(Id("Module", "g-plain")));
    row->SetValueString(XString("ownerRegionId"), XString::FromLong(Region("g-bare")));
    row->SetValueString(XString("parent-namespace"), XString("\\Elsewhere"));
    EXPECT_EQ(service.CommitRegionDatapackRow(s.em, *row), inner);
    // The update template runs after the new caption is set, so the description becomes "updated
    // Kept Files \Files" and replaces the one entered in the row.
    EXPECT_EQ(Stored(inner), "g-files|g-top|Kept|\\Files\\Top\\Inner|updated Kept Files \\Files") << before;
    EXPECT_EQ(s.Value("SELECT visBgColor FROM Region WHERE id = " + std::to_string(inner)), "#123456");
}

TEST_F(RegionService, ValidationAndTheRemoveQuestion)
{
    // Empty and null captions are separate cases with the same answer. The message is reported for
    // the field "name" although the column is called "caption".
    const std::pair<XString, std::vector<std::string>> cases[] = {
        {XString("Area"), {}},
        {XString(""), {"name: Please enter region caption"}},
        {XString(XString::GetNullString()), {"name: Please enter region caption"}}};
    for (const auto& c : cases)
    {
        Velkor::CDatapackRow row;
        row.SetValueString(XString("caption"), c.first);
        EXPECT_EQ(Items(service.ValidateRegionDatapackRow(s.em, row)), c.second) << S(c.first);
    }

    const long deep = Region("g-deep");
    CTranslationsSpy spy(false);
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, deep);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Region Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))), "Do you want to remove region [Deep] from your model?");
    EXPECT_EQ(spy.m_contexts.count("Region Remove"), 0u) << "the caption is not translated";
    // The text is looked up with its placeholder still in it, and the region's caption is put in
    // afterwards. One translation thus serves all regions.
    EXPECT_EQ(spy.m_contexts["Do you want to remove region [%ts] from your model?"],
              std::set<std::string>{"Services::CRegionModelService"});
    EXPECT_TRUE(service.RemoveRegion(s.em, deep));
    EXPECT_EQ(s.Count("Region", "id = " + std::to_string(deep)), 0);
    // Removing the nested region must leave its owner in place.
    EXPECT_EQ(s.Count("Region", "uuid = 'g-bare'"), 1);
}

TEST_F(RegionService, CoreAttributesShowAndCommitTheRegion)
{
    const long top = Region("g-top");
    // Each expected row reads attribute, column, type and value. The edits that follow name a
    // column, the text entered and the validation items it should give: the empty caption is
    // refused, the new path is accepted.
    ExpectCoreAttributes(top,
                         {"caption|caption|string|Top", "namespace|local-namespace|string|Top",
                          "description|description|string|<null>", "export-path|relativeImportExportPath|string|top"},
                         {{"caption", "", {"name: Please enter region caption"}},
                          {"relativeImportExportPath", Folder("out/files/core"), {}}});
    // The path was entered as absolute and is stored relative to out/files, just as a commit of
    // the region's row would store it.
    EXPECT_EQ(StoredPath(top), "'core'");
    // The refused empty caption left no trace, so the caption is still "Top". Committing the path
    // alone also applied the update template, which rewrote the description.
    EXPECT_EQ(Stored(top), "g-files|<none>|Top|\\Files\\Top|updated Top Files \\Files");
}
} // namespace
