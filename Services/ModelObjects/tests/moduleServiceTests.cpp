// The module service over the fixture project: creation and refresh from the templates, the
// module datapack with its path rules, the export datapack, removal and core attributes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelModule.h"

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatRepository.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CModuleModelService;

// Runs the module service on the session store s. The protected constructor lets a derived fixture
// choose another ORM name while keeping the helpers.
class ModuleService : public CServiceTest<CModuleModelService>
{
protected:
    explicit ModuleService(const char* orm = "Test") : CServiceTest("moduleService", orm) {}

    long Sales() { return s.IdOf("Module", "u-sales"); }
    long Stock() { return s.IdOf("Module", "u-stock"); }
    // The name is placed between SQL quotes as it is, so it must not contain a quote itself.
    long Format(const char* name)
    {
        return std::stol(s.Value(std::string("SELECT id FROM ImportExportFormat WHERE name = '") + name + "'"));
    }
    // The module datapack of a module, its row to edit.
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long moduleId)
    {
        // Initialising on each call lets a test pass the same datapack again for another module.
        // The false keeps an unnamed module unnamed, so the row shows the stored state.
        service.InitializeModuleDatapack(datapack);
        service.GenerateModuleDatapack(s.em, datapack, moduleId, false);
        return datapack.GetRow(0);
    }
};

TEST_F(ModuleService, CreationTakesTheTemplateWithTheProjectsNameForItsMark)
{
    // The row counts are taken before the failing call and compared after it, to prove that an
    // unknown project id leaves no half-made module behind.
    const std::map<std::string, long> before = s.Counts();
    EXPECT_EQ(Raised([&] { service.CreateNewModuleByTemplate(s.em, 99999); }),
              "Can't create module without correct project object");
    EXPECT_EQ(s.Counts(), before);

    OrmModel::XModule module = service.CreateNewModuleByTemplate(s.em, s.project->GetId());
    ASSERT_FALSE(module.IsEmpty());
    // The row is found by SQL although the test never flushes, so the creation has written it.
    // "Fixture" is the project's name filled in by the template, while the {{Module}} mark in the
    // local name is stored untranslated.
    EXPECT_EQ(s.Rows("SELECT localName, description FROM Module WHERE id = " + std::to_string(module->GetId())),
              std::vector<std::string>{"Unnamed {{Module}}|module of Fixture"});
}

TEST_F(ModuleService, TheDatapackNamesTheUnnamedOnlyWhenAsked)
{
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Sales());
    // Null and empty differ here: without an export format both format columns are null, whereas
    // the two unset paths are empty texts.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id", "name", "namespace", "local-name", "local-namespace",
                                                    "parent-namespace", "exportFormat", "exportFormatId",
                                                    "relativeImportExportPath", "relativeStoragePath"}),
              std::vector<std::string>{std::to_string(Sales()) + "|\\Shop|\\Shop|Shop|Shop|\\|<null>|<null>||"});
    EXPECT_EQ(S(row->GetValue("projectRootPath")), s.folder.path().toStdString());
    EXPECT_FALSE(row->IsModified()) << "read values are initial values";
    Velkor::CDatapack stock;
    EXPECT_EQ(S(Row(stock, Stock())->GetValue("relativeStoragePath")), "stock/stock.module.xml");

    OrmModel::XModule module = s.Module("u-sales");
    // The name is emptied only on the object in memory. The service works through the same entity
    // manager and sees the change without a flush.
    module->SetName("");
    {
        // Built with true, the spy makes the {{Module}} mark come out as "Package". It lives only
        // in this block, around the two generations with the flag off and then on.
        CTranslationsSpy words(true);
        service.GenerateModuleDatapack(s.em, datapack, Sales(), false);
        EXPECT_EQ(S(datapack.GetRow(0)->GetValue("name")), "");
        service.GenerateModuleDatapack(s.em, datapack, Sales(), true);
    }
    EXPECT_EQ(S(datapack.GetRow(0)->GetValue("name")), "Unnamed Package");
    EXPECT_EQ(S(module->GetName()), "Unnamed Package") << "left on the object";
    // Generating with the flag on changes the module object as a side effect, so a later flush by
    // the caller would store the generated name. Until then SQL still returns the old one.
    EXPECT_EQ(s.Value("SELECT name FROM Module WHERE uuid = 'u-sales'"), "\\Shop") << "not flushed";
    EXPECT_EQ(Raised([&] { service.GenerateModuleDatapack(s.em, datapack, 99999, false); }),
              "Can't find module with ID = 99999");
}

TEST_F(ModuleService, ValidationRules)
{
    // The path rules look at what lies on disk, so one real folder and one real file are needed.
    // The path out/new.xml used below is left uncreated on purpose.
    QDir(s.folder.path()).mkpath("out/folder");
    WriteFile(s.File("out/file.xml"), "<x/>");
    // The cases keep bare pointers into xml and single, so both strings have to outlive the table.
    const std::string xml = std::to_string(Format("xml"));
    const std::string single = std::to_string(Format("single"));
    // The edits are laid over the row of the Shop module, and items lists the expected messages as
    // "column: message", in order. A null edit means a null value, except for
    // relativeImportExportPath, where it stands for the absolute path of out/file.xml.
    struct stCase
    {
        const char* what;
        std::map<std::string, const char*> edits;
        std::vector<std::string> items;
    };
    // The name rules are independent of each other: an empty local name with the namespace "Stock"
    // gives the full name \Stock, so both the missing name and the duplicate are reported.
    // Duplicates are found regardless of letter case, and the module's own name does not count as
    // one. The format "xml" wants a folder and "single" a file; a path where nothing exists passes
    // for "single". Null and 0 both mean that no format is selected, so no path is required.
    const std::vector<stCase> cases = {
        {"the module's own name", {}, {}},
        {"an empty name, its full name free", {{"local-name", ""}}, {"local-name: Please enter {{module}} name"}},
        {"another module's name",
         {{"local-name", "Stock"}, {"local-namespace", ""}},
         {"local-name: Model already contains {{module}} with name [\\Stock]."}},
        {"another module's name in other letter case",
         {{"local-name", "STOCK"}, {"local-namespace", ""}},
         {"local-name: Model already contains {{module}} with name [\\STOCK]."}},
        {"an empty name that is another module's too",
         {{"local-name", ""}, {"local-namespace", "Stock"}},
         {"local-name: Please enter {{module}} name",
          "local-name: Model already contains {{module}} with name [\\Stock]."}},
        {"a format without a path",
         {{"exportFormatId", xml.c_str()}},
         {"relativeImportExportPath: Export format selected but export path is missing."}},
        {"no format, id null", {{"exportFormatId", nullptr}}, {}},
        {"no format, id 0", {{"exportFormatId", "0"}}, {}},
        {"a file format on a folder",
         {{"exportFormatId", single.c_str()}, {"relativeImportExportPath", "out/folder"}},
         {"relativeImportExportPath: Export format requires complete file path, not directory path."}},
        {"a folder format on a file",
         {{"exportFormatId", xml.c_str()}, {"relativeImportExportPath", "out/file.xml"}},
         {"relativeImportExportPath: Export format requires directory path, not path to specific file."}},
        {"a folder format on an absolute file",
         {{"exportFormatId", xml.c_str()}, {"relativeImportExportPath", nullptr}},
         {"relativeImportExportPath: Export format requires directory path, not path to specific file."}},
        {"a file format where nothing lies",
         {{"exportFormatId", single.c_str()}, {"relativeImportExportPath", "out/new.xml"}},
         {}},
        {"a folder format on a folder",
         {{"exportFormatId", xml.c_str()}, {"relativeImportExportPath", "out/folder"}},
         {}},
    };
    // Built with false, the spy leaves the {{module}} marks in the messages, which is how the
    // expected items spell them.
    CTranslationsSpy words(false);
    for (const stCase& c : cases)
    {
        // A new datapack for each case keeps the edits of one case out of the next.
        Velkor::CDatapack datapack;
        Velkor::XDatapackRow row = Row(datapack, Sales());
        for (const auto& edit : c.edits)
        {
            // The absolute path depends on the temporary folder and is known only at run time, so
            // the table marks it with a null pointer that is replaced here.
            XString value = edit.second ? XString(edit.second) : XString(XString::GetNullString());
            if (!edit.second && edit.first == "relativeImportExportPath")
                value = XString(s.Path("out/file.xml").c_str());
            row->SetValueString(XString(edit.first.c_str()), value);
        }
        EXPECT_EQ(Items(service.ValidateModuleDatapackRow(s.em, *row)), c.items) << c.what;
    }
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Sales());
    // The id column of the row decides which module is checked, not the id the row was generated
    // for.
    row->SetValueString(XString("id"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.ValidateModuleDatapackRow(s.em, *row); }),
              "Module is NULL. Invalid module ID = [99999]");
}

TEST_F(ModuleService, TheCommitStoresPathsRelativeAndRenamesTheEntities)
{
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Sales());
    // Both paths are given as absolute and stored as relative, but to different bases. The storage
    // path is taken from the project folder and becomes models/billing.xml. The export path is
    // taken from the folder of the storage file, so the models folder itself becomes ".".
    row->SetValueString(XString("relativeStoragePath"), XString(s.Path("models/billing.xml").c_str()));
    row->SetValueString(XString("relativeImportExportPath"), XString(s.Path("models").c_str()));
    row->SetValueString(XString("exportFormatId"), XString::FromLong(Format("xml")));
    // Only the namespace changes: it becomes \Shop2 while the module's name stays \Shop. The
    // entities move along, keeping the part below the namespace, as in \Shop2\Back\Invoice.
    row->SetValueString(XString("local-namespace"), XString("Shop2"));
    // The commit returns the module's id and writes by itself; the queries below run without a
    // flush from the test.
    EXPECT_EQ(service.CommitModuleDatapackRow(s.em, *row), Sales());
    EXPECT_EQ(
        s.Rows("SELECT relativeStoragePath, relativeImportExportPath, importExportFormat_id, localNamespace, "
               "namespace, name FROM Module WHERE uuid = 'u-sales'"),
        std::vector<std::string>{"models/billing.xml|.|" + std::to_string(Format("xml")) + "|Shop2|\\Shop2|\\Shop"});
    EXPECT_EQ(s.Rows("SELECT name FROM Entity WHERE uuid IN ('u-customer', 'u-invoice') ORDER BY uuid"),
              (std::vector<std::string>{"\\Shop2\\Customer", "\\Shop2\\Back\\Invoice"}));

    // Relative paths stay as typed; a null format id leaves no format.
    row = Row(datapack, Stock());
    row->SetValueString(XString("relativeStoragePath"), XString("stock/other.xml"));
    row->SetValueString(XString("relativeImportExportPath"), XString("../export"));
    row->SetValueString(XString("exportFormatId"), XString(XString::GetNullString()));
    service.CommitModuleDatapackRow(s.em, *row);
    // IS NULL yields 1, which shows that the format column holds a real null and not 0.
    EXPECT_EQ(s.Rows("SELECT relativeStoragePath, relativeImportExportPath, importExportFormat_id IS NULL "
                     "FROM Module WHERE uuid = 'u-stock'"),
              std::vector<std::string>{"stock/other.xml|../export|1"});

    row->SetValueString(XString("id"), XString("99999"));
    // An unknown id has to raise before anything is stored, so the counts must be the same
    // afterwards.
    const std::map<std::string, long> before = s.Counts();
    EXPECT_EQ(Raised([&] { service.CommitModuleDatapackRow(s.em, *row); }),
              "Module is NULL. Invalid module ID = [99999]");
    EXPECT_EQ(s.Counts(), before);
}

TEST_F(ModuleService, TheExportDatapackShowsWhatIsMissing)
{
    Velkor::CDatapack exports;
    {
        CTranslationsSpy words(true);
        service.GenerateExportAsDatapack(s.em, exports, s.project->GetId());
    }
    ASSERT_EQ(exports.GetRowsCount(), 2u);
    // The path shown joins the folder of the storage file with the export path. Shop has neither
    // and gives ".", while Stock is stored in stock/stock.module.xml and gives "stock".
    EXPECT_EQ(SessionStoreTest::RowTexts(exports, {"name", "exportFormat", "relativeImportExportPath", "exportValid"}),
              (std::vector<std::string>{"\\Shop|missing export format|.|false",
                                        "\\Stock|missing export format|stock|false"}));
    EXPECT_EQ(S(exports.GetRow(0)->GetCustomData(XString("exportFormat"), XString("FontItalic"))), "true");
    // The caption was translated when the datapack was generated, so it keeps "Package" after the
    // spy is gone. The validation message below is made later and still has its {{module}} mark.
    EXPECT_EQ(S(exports.GetColumnStructure(XString("name")).m_caption), "Package Name");
    EXPECT_EQ(Items(service.ValidateExportAsDatapack(s.em, exports)),
              std::vector<std::string>{"module: You have to configure export settings for at least one {{module}}."});

    OrmModel::XModule stock = s.Module("u-stock");
    // The format is loaded as an object through the repository because the module refers to the
    // object, not to its id.
    stock->SetImportExportFormat(s.Load<OrmModel::XImportExportFormat>(
        OrmModel::RepositoryList(s.em).GetImportExportFormatRepository(), Format("single")));
    stock->SetRelativeImportExportPath("out/stock.xml");
    s.em.Persist(stock.GetPtr());
    s.em.Flush();
    service.GenerateExportAsDatapack(s.em, exports, s.project->GetId());
    // The export path out/stock.xml is joined to the storage folder stock, giving
    // stock/out/stock.xml. Row 1 is Stock, since the rows came in the order Shop, Stock above.
    EXPECT_EQ(
        SessionStoreTest::RowTexts(exports, {"name", "exportFormat", "relativeImportExportPath", "exportValid"}).at(1),
        "\\Stock|One XML file|stock/out/stock.xml|true");
    // One valid module is enough: Shop still has no export format, yet there is no message.
    EXPECT_TRUE(service.ValidateExportAsDatapack(s.em, exports).IsEmpty());

    // A project id naming nothing: the columns and no rows.
    service.GenerateExportAsDatapack(s.em, exports, 99999);
    // The datapack still holds two rows from the call before, so this also proves that generating
    // again clears them. With no rows there is no configured module either, and validation fails.
    EXPECT_EQ(exports.GetRowsCount(), 0u);
    EXPECT_TRUE(exports.IsInitialized());
    EXPECT_FALSE(service.ValidateExportAsDatapack(s.em, exports).IsEmpty());
}

TEST_F(ModuleService, RemovalTakesWhatTheModelRemovesWithAModule)
{
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, Stock());
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Module Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))), "Do you want to remove {{module}} [\\Stock] from your model?");

    // The whole map of counts is compared, so a loss in some other table would fail the test too.
    // Stock takes one entity and two fields with it.
    std::map<std::string, long> expected = s.Counts();
    expected["Module"] -= 1;
    expected["Entity"] -= 1;
    expected["Field"] -= 2;
    EXPECT_TRUE(service.RemoveModule(s.em, Stock()));
    EXPECT_EQ(s.Counts(), expected);
    // The two lambdas have different types; std::function gives them a common one to loop over.
    // Asking about an unknown module raises the same message as removing it.
    for (auto call : std::vector<std::function<void()>>{[&] { service.RemoveModule(s.em, 99999); },
                                                        [&] { service.GetRemoveConfirmationParams(s.em, 99999); }})
        EXPECT_EQ(Raised(call), "Can't find module with ID = 99999");
    EXPECT_EQ(s.Counts(), expected);
}

TEST_F(ModuleService, CoreAttributesEditTheLocalNameThroughTheCommit)
{
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, Sales());
    // The datapack is turned on its side: each row describes one attribute, and its "name" value
    // is the column name used in the module datapack. A commit uses that name to find what to
    // change.
    EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"caption", "name", "type", "value"}),
              (std::vector<std::string>{"name|local-name|string|Shop", "namespace|local-namespace|string|Shop",
                                        "description|description|string|Orders and customers",
                                        "storage-path|relativeStoragePath|string|",
                                        "export-path|relativeImportExportPath|string|"}));

    // The query ends open so that the quoted uuid can be appended. It also lists columns the edit
    // must not touch, to catch a commit that overwrites them.
    const std::string columns = "SELECT localName, name, namespace, localNamespace, description, relativeStoragePath, "
                                "relativeImportExportPath, importExportFormat_id, visBgColor, changelogs "
                                "FROM Module WHERE uuid = ";
    const std::vector<std::string> stock = s.Rows(columns + "'u-stock'");
    std::vector<std::string> before = s.Rows(columns + "'u-sales'");
    // An edit consists of just the attribute's column name and its new value; the module is given
    // by the id passed alongside.
    Velkor::CDatapack edited;
    edited.SetValueString(XString("name"), XString("local-name"));
    edited.SetValueString(XString("value"), XString(""));
    // The single edit goes through the module's own rules: an empty local name gives one message,
    // as in ValidationRules.
    EXPECT_EQ(Items(service.ValidateCoreAttributesDatapack(s.em, edited, Sales())).size(), 1u);
    edited.SetValueString(XString("value"), XString("Sales"));
    EXPECT_TRUE(Items(service.ValidateCoreAttributesDatapack(s.em, edited, Sales())).empty());
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, Sales()));

    // The expected row starts as a copy of the stored one, and only its first five columns are
    // replaced. The paths, format, colour and change log therefore have to come back exactly as
    // they were.
    std::string expected = before.at(0);
    // ASSERT_NE returns only from the lambda, not from the test, and works here because the lambda
    // returns void. It stops the replacement when the text is not found.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // The update hook names the module after its local name; the update template writes its marks.
    replace("Shop|\\Shop|\\Shop|Shop|Orders and customers", "Sales|\\Sales|\\Shop|Shop|updated Sales \\Sales Fixture");
    EXPECT_EQ(s.Rows(columns + "'u-sales'"), std::vector<std::string>{expected});
    // The commit is aimed at one module, so the row of the other must be unchanged.
    EXPECT_EQ(s.Rows(columns + "'u-stock'"), stock);
    EXPECT_EQ(Raised([&] { service.GenerateCoreAttributesDatapack(s.em, attributes, 99999); }),
              "Can't find module with ID = 99999");
}

// The same project set up with the ORM name "Test3", for which the update by template raises.
class ModuleServiceWithForeignTemplates : public ModuleService
{
protected:
    ModuleServiceWithForeignTemplates() : ModuleService("Test3") {}
};

TEST_F(ModuleServiceWithForeignTemplates, TheUpdateRaisesAfterTheCommitFlushed)
{
    // Calling the update directly shows that the error comes from the template step and not from
    // the commit.
    EXPECT_EQ(Raised([&] { service.UpdateModuleByTemplate(s.em, s.Module("u-stock")); }),
              "Invalid template function loader. Integrity error...");
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Sales());
    row->SetValueString(XString("relativeImportExportPath"), XString("committed"));
    EXPECT_EQ(Raised([&] { service.CommitModuleDatapackRow(s.em, *row); }),
              "Invalid template function loader. Integrity error...");
    // The new path is in the store although the commit raised, because the values are flushed
    // before the template runs. A caller that catches this error must not assume that nothing was
    // saved.
    EXPECT_EQ(s.Value("SELECT relativeImportExportPath FROM Module WHERE uuid = 'u-sales'"), "committed");
}
} // namespace
