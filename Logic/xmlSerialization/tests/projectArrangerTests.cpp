/*
 * Checks how modules, regions and entities of a project document are arranged by namespace. The
 * arranger collects the elements of a document into the arranger logic, which holds modules by
 * path with their namespaces and objects, nests submodules and works out common and local
 * namespaces; the result is then written back to the elements. The first tests run this whole path
 * and compare documents. The later ones drive the logic directly, where a module must be opened
 * before namespaces or objects are added and closed before the next one is opened.
 */
#include "Logic/xmlSerialization/projectArranger/projectArranger.h"
#include "Logic/xmlSerialization/projectArranger/projectArrangerLogic.h"
#include "Logic/xmlSerialization/projectArranger/projectArrangerLogicXml.h"
#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <map>

using namespace XmlSerializationTest;
using namespace XmlSerialization;
using Velkor::CFilePath;

namespace
{
std::string ArrangedFixture(const std::string& name, TenmProjectArrangerSettings settings)
{
    Velkor::CXmlManipulator document;
    // EXPECT and not ASSERT, because a fatal googletest assertion needs a function returning void.
    EXPECT_TRUE(document.LoadFromFile(CFilePath(FixturePath("arranger/" + name).c_str())));
    CProjectArranger(settings).ArrangeModulesAndRegions(document);
    return Canonical(DocumentText(document));
}

// Returns the text of the exception, so the callers pin the exact wording as well as the refusal.
std::string ArrangerFailure(const std::string& xml)
{
    Velkor::CXmlManipulator document;
    LoadText(document, xml);
    return VkTest::MessageOf([&] { CProjectArranger(enmNsForModuleRegionEntity).ArrangeModulesAndRegions(document); });
}
} // namespace

TEST(ProjectArranger, DocumentsArrangeAsTheSettingSays)
{
    // The two-namespaces document is arranged once under each of the four settings. The arranged
    // document serves as both input and expectation, which checks that a second arrangement
    // changes nothing.
    const struct
    {
        const char* input;
        TenmProjectArrangerSettings settings;
        const char* expected;
    } cases[] = {
        {"two-namespaces.xml", enmNsForModuleRegionEntity, "two-namespaces.0.xml"},
        {"two-namespaces.xml", enmNsForModuleEntity, "two-namespaces.1.xml"},
        {"two-namespaces.xml", enmNsForRegionEntity, "two-namespaces.2.xml"},
        {"two-namespaces.xml", enmNsForEntity, "two-namespaces.3.xml"},
        // Two elements of one export path merge, src/Model nests as a region, name becomes caption.
        {"folders.xml", enmNsForModuleEntity, "folders.1.xml"},
        // Nothing to arrange: unchanged.
        {"arranged.xml", enmNsForModuleRegionEntity, "arranged.xml"},
        {"arranged.xml", enmNsForRegionEntity, "arranged.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Canonical(ReadFileText(FixturePath(std::string("arranger/") + c.expected))),
                  ArrangedFixture(c.input, c.settings))
            << c.input << " with " << c.settings;
}

// Both entities live in \App\Model, and the setting decides which level carries that namespace as
// its local part: the module, a region or the entity itself. The other levels get an empty local
// namespace, so joining the local parts from module to entity gives \App\Model in each case. The
// entities keep their input order except in the region, where Blog comes before User.
TEST(ProjectArranger, OneNamespaceModulesGetRegionsOnlyWhereTheSettingAsks)
{
    const std::string input = "<maroka><uncategorized-module export-path=\"src\">"
                              "<entity name=\"\\App\\Model\\User\"/><entity name=\"\\App\\Model\\Blog\"/>"
                              "</uncategorized-module></maroka>";
    const struct
    {
        TenmProjectArrangerSettings settings;
        const char* expected;
    } cases[] = {
        {enmNsForModuleRegionEntity,
         "<maroka><module export-path=\"src\" namespace=\"\\App\\Model\" local-namespace=\"\\App\\Model\">"
         "<entity name=\"\\App\\Model\\User\" namespace=\"\\App\\Model\" local-namespace=\"\" local-name=\"User\"/>"
         "<entity name=\"\\App\\Model\\Blog\" namespace=\"\\App\\Model\" local-namespace=\"\" local-name=\"Blog\"/>"
         "</module></maroka>"},
        {enmNsForRegionEntity,
         "<maroka><module export-path=\"src\" namespace=\"\\App\\Model\" local-namespace=\"\">"
         "<region namespace=\"\\App\\Model\" local-namespace=\"\\App\\Model\">"
         "<entity name=\"\\App\\Model\\Blog\" namespace=\"\\App\\Model\" local-namespace=\"\" local-name=\"Blog\"/>"
         "<entity name=\"\\App\\Model\\User\" namespace=\"\\App\\Model\" local-namespace=\"\" local-name=\"User\"/>"
         "</region></module></maroka>"},
        {enmNsForEntity,
         "<maroka><module export-path=\"src\" namespace=\"\\App\\Model\" local-namespace=\"\">"
         "<entity name=\"\\App\\Model\\User\" namespace=\"\\App\\Model\" local-namespace=\"\\App\\Model\" "
         "local-name=\"User\"/>"
         "<entity name=\"\\App\\Model\\Blog\" namespace=\"\\App\\Model\" local-namespace=\"\\App\\Model\" "
         "local-name=\"Blog\"/>"
         "</module></maroka>"},
    };
    for (const auto& c : cases)
    {
        Velkor::CXmlManipulator document;
        // The input is parsed again for each setting, as arranging changes the document in place.
        LoadText(document, input);
        CProjectArranger(c.settings).ArrangeModulesAndRegions(document);
        EXPECT_EQ(Canonical(c.expected), Canonical(DocumentText(document))) << c.settings;
    }
}

TEST(ProjectArranger, ObjectsWithoutNamespaceLandInTheRoot)
{
    Velkor::CXmlManipulator document;
    LoadText(document, "<maroka><uncategorized-module export-path=\"src\"><entity name=\"User\"/>"
                       "</uncategorized-module></maroka>");
    CProjectArranger(enmNsForModuleRegionEntity).ArrangeModulesAndRegions(document);
    // The root namespace shows as a lone backslash in namespace but as an empty text in
    // local-namespace, and the name User gains its leading backslash.
    EXPECT_EQ(Canonical("<maroka><module export-path=\"src\" namespace=\"\\\" local-namespace=\"\">"
                        "<entity name=\"\\User\" namespace=\"\\\" local-namespace=\"\" local-name=\"User\"/>"
                        "</module></maroka>"),
              Canonical(DocumentText(document)));
}

TEST(ProjectArranger, RefusesModulesWithoutExportPath)
{
    EXPECT_EQ("Missing attribute `export-path` in uncategorized-module",
              ArrangerFailure("<maroka><uncategorized-module name=\"A\"/></maroka>"));
    // An empty path is refused with the same message as an absent one.
    EXPECT_EQ("Missing attribute `export-path` in uncategorized-module",
              ArrangerFailure("<maroka><uncategorized-module export-path=\"\"/></maroka>"));
}

TEST(ProjectArranger, NamespaceTextOperations)
{
    EXPECT_EQ("\\", Str(CProjectArranger::RemoveTrailingSlashFromNamespace(XString("\\"), true)));
    EXPECT_EQ("", Str(CProjectArranger::RemoveTrailingSlashFromNamespace(XString("\\"), false)));
    EXPECT_EQ("\\App", Str(CProjectArranger::RemoveTrailingSlashFromNamespace(XString("\\App\\"), true)));
    EXPECT_EQ("<null>", Str(CProjectArranger::RemoveTrailingSlashFromNamespace(String::NullString(), true)));
    // Both parts bring a backslash at the joint and just one may remain; the root joined with User
    // likewise gives \User.
    EXPECT_EQ("\\App\\User", Str(CProjectArranger::ConcatNamespaces(XString("\\App\\"), XString("\\User"))));
    EXPECT_EQ("\\User", Str(CProjectArranger::ConcatNamespaces(XString("\\"), XString("User"))));
    // Two empty parts give null and not an empty text, so a caller has to expect null here.
    EXPECT_EQ("<null>", Str(CProjectArranger::ConcatNamespaces(XString(""), XString(""))));
}

// The elements the arranger collects are those xmllint selects with the same expression, in
// the same order.
TEST(ProjectArranger, CollectsTheElementsXmllintSelects)
{
    const std::string fixture = FixturePath("arranger/folders.xml");
    const stToolRun run = RunTool(
        "xmllint",
        {"--xpath", ".//*[name()='entity' or name()='universal-object' or name()='collection']/@name", fixture});
    ASSERT_EQ(0, run.exitCode);
    std::vector<std::string> selected;
    // Each hit is the start of name=" in the output, six characters long, so the value begins at
    // offset 6 and runs to the next quote.
    for (size_t at = run.output.find("name=\""); at != std::string::npos; at = run.output.find("name=\"", at + 1))
    {
        const size_t start = at + 6;
        selected.push_back(run.output.substr(start, run.output.find('"', start) - start));
    }

    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(CFilePath(fixture.c_str())));
    CProjectArrangerLogic logic(false);
    // The factory is given the records one by one, and the list keeps that order; walking the
    // modules and namespaces afterwards would group the objects instead. Records are matched by
    // address later, so a record must not move once the factory has seen it.
    std::vector<const stInfoObjectBase*> created;
    logic.SetCustomDataFactory([&](stInfoObjectBase& record) -> IInfoCustomData* {
        created.push_back(&record);
        return new CArrangerCustomData();
    });
    // Just the collecting step runs. The names are read from the elements afterwards and compared
    // with those in the file, so this step must leave the name attributes unchanged.
    CProjectArranger(enmNsForModuleEntity).FillArrangerLogicModules(logic, document);
    std::map<const stInfoObjectBase*, std::string> names;
    for (const auto& module : logic.GetAllModules())
        for (const auto& ns : module.second->m_namespaces)
            for (const auto& object : ns.second.m_objects)
                names[&object.second] =
                    Str(object.second.GetCustomDataAs<CArrangerCustomData>().GetThisElement()->GetAttribute("name"));
    std::vector<std::string> collected;
    // The names map holds objects alone, so a module or namespace record that went through the
    // factory is dropped here.
    for (const stInfoObjectBase* record : created)
        if (names.count(record))
            collected.push_back(names[record]);
    EXPECT_EQ(selected, collected);
    // Guards against two empty lists agreeing with each other.
    EXPECT_EQ(5u, collected.size());
}

TEST(ArrangerLogic, ModulesNamespacesAndObjects)
{
    CProjectArrangerLogic logic(false);
    stInfoModule& first = logic.BeginModule(CFilePath("src"));
    // One module can be open at a time. The refused call must leave no trace: lib is still unknown
    // further down and the module count stays at 1.
    EXPECT_EQ("Module already opened, close first", VkTest::MessageOf([&] { logic.BeginModule(CFilePath("lib")); }));
    // A missing leading backslash is added, but an empty name stays empty and is not turned into
    // the root.
    EXPECT_EQ("\\App\\Model", Str(logic.AddNamespace(XString("App\\Model")).m_name));
    EXPECT_EQ("", Str(logic.AddNamespace(XString("")).m_name));
    stInfoObject& user = logic.AddObject(XString("User"));
    // User and \User are two spellings of one object in the root namespace, so the second call
    // returns the existing record.
    EXPECT_EQ(&user, &logic.AddObject(XString("\\User")));
    EXPECT_EQ("\\", Str(user.m_namespace));
    EXPECT_EQ("User", Str(user.m_name));
    stInfoObject& model = logic.AddObject(XString("\\App\\Model\\User"));
    EXPECT_EQ(&model, &logic.AddObject(XString("App\\Model\\User")));
    EXPECT_EQ(&model, &logic.GetObject(XString("\\App\\Model\\User")));
    logic.EndModule();
    EXPECT_EQ("Module already closed", VkTest::MessageOf([&] { logic.EndModule(); }));
    EXPECT_EQ("Module closed, can't add new namespace", VkTest::MessageOf([&] { logic.AddNamespace(XString("A")); }));
    EXPECT_EQ("Module closed, can't add new object", VkTest::MessageOf([&] { logic.AddObject(XString("A")); }));
    EXPECT_EQ("Can't add module with NULL path", VkTest::MessageOf([&] { logic.BeginModule(CFilePath()); }));
    // Opening a known path again returns the same module with its content and is no error,
    // provided that no module is open.
    EXPECT_EQ(&first, &logic.BeginModule(CFilePath("src")));
    logic.EndModule();
    EXPECT_EQ("Unknown module [lib]", VkTest::MessageOf([&] { logic.GetModule(CFilePath("lib")); }));
    EXPECT_EQ("Unknown namespace [\\Other]",
              VkTest::MessageOf([&] { logic.GetNamespace(CFilePath("src"), XString("\\Other")); }));
    EXPECT_EQ("Unknown object [Nope]", VkTest::MessageOf([&] { logic.GetObject(XString("Nope")); }));
    EXPECT_EQ(1u, logic.GetModulesCount());
    // The three are \App\Model, the empty one, and the root, which was created by adding User. The
    // object \App\Model\User reuses the first.
    EXPECT_EQ(3u, logic.GetNamespacesCount());
    // Four AddObject calls succeeded while the module was open, but they name just two different
    // objects.
    EXPECT_EQ(2u, logic.GetObjectsCount());
}

TEST(ArrangerLogic, SubModulesNestByNearestFolder)
{
    CProjectArrangerLogic logic(false);
    // The deepest folder comes first, so nesting cannot rely on a parent being added before its
    // children. The path other/x/y has no module above it and stays at the top.
    for (const char* path : {"src/A/B", "lib", "src", "src/A", "other/x/y"})
    {
        logic.BeginModule(CFilePath(path));
        logic.EndModule();
    }
    logic.MergeSubModules();
    std::vector<std::string> top;
    for (const auto& entry : logic.GetTopModules())
        top.push_back(Str(entry.first.GetAsString()));
    EXPECT_EQ((std::vector<std::string>{"lib", "other/x/y", "src"}), top);
    stInfoModule& src = logic.GetModule(CFilePath("src"));
    // src/A/B belongs under src/A, the nearest folder, and must not appear directly under src.
    ASSERT_EQ(1u, src.m_subModules.size());
    stInfoModule& a = *src.m_subModules.begin()->second;
    EXPECT_EQ("src/A", Str(a.m_path.GetAsString()));
    ASSERT_EQ(1u, a.m_subModules.size());
    EXPECT_EQ("src/A/B", Str(a.m_subModules.begin()->first.GetAsString()));
    logic.MergeSubModules();
    // A second merge changes nothing. Of the five modules added, the count now covers the three at
    // the top, as nested ones are no longer counted here.
    EXPECT_EQ(3u, logic.GetModulesCount());
}

TEST(ArrangerLogic, CommonNamespaces)
{
    struct stModule
    {
        const char* path;
        std::vector<const char*> namespaces;
    };
    const struct
    {
        // Decides whether a submodule in the root namespace pulls the common namespace up to the
        // root. With \App\A and \App\B in m and the root in m/s, false keeps \App as common and
        // leaves m/s with a full local namespace, while true gives the root, with App\A and App\B
        // as local parts.
        bool keepRoot;
        std::vector<stModule> modules;
        // Null when neither the module nor a submodule has a namespace. A module without
        // namespaces of its own takes the common one of its submodule, as with \App\Sub below, and
        // the submodule's local part is then empty.
        const char* common;              // of "m"
        std::vector<const char*> locals; // of m's namespaces, in key order
        const char* subLocal;            // of "m/s", when there is one
    } cases[] = {
        {false, {{"m", {"\\App\\Model\\User", "\\App\\Model\\Blog"}}}, "\\App\\Model", {"Blog", "User"}, nullptr},
        {false, {{"m", {"\\"}}}, "\\", {""}, nullptr},
        {false, {{"m", {"\\App\\A", "\\App\\B"}}, {"m/s", {"\\"}}}, "\\App", {"A", "B"}, "\\"},
        {true, {{"m", {"\\App\\A", "\\App\\B"}}, {"m/s", {"\\"}}}, "\\", {"App\\A", "App\\B"}, ""},
        {false, {{"m", {"\\Other\\A", "\\Other\\B"}}, {"m/s", {"\\App\\Sub"}}}, "\\Other", {"A", "B"}, "\\App\\Sub"},
        {false, {{"m", {}}, {"m/s", {"\\App\\Sub\\A", "\\App\\Sub\\B"}}}, "\\App\\Sub", {}, ""},
        {false, {{"m", {}}}, nullptr, {}, nullptr},
    };
    for (const auto& c : cases)
    {
        CProjectArrangerLogic logic(c.keepRoot);
        for (const stModule& module : c.modules)
        {
            logic.BeginModule(CFilePath(module.path));
            for (const char* ns : module.namespaces)
                logic.AddNamespace(XString(ns));
            logic.EndModule();
        }
        // The merge has to come first: the common namespace of m can depend on m/s, which must be
        // its submodule by then.
        logic.MergeSubModules();
        logic.CalculateCommonNamespaces();
        stInfoModule& m = logic.GetModule(CFilePath("m"));
        // A null expectation is turned into the text that Str gives for a null string, so both can
        // be compared as strings.
        const std::string shown = c.common ? c.common : "<null>";
        EXPECT_EQ(shown, Str(m.m_commonNamespace));
        // No module lies above m to supply a part of its namespace, so local and common are equal.
        EXPECT_EQ(shown, Str(m.m_localNamespace));
        std::vector<std::string> locals;
        for (const auto& ns : m.m_namespaces)
            locals.push_back(Str(ns.second.m_localNamespace));
        EXPECT_EQ(std::vector<std::string>(c.locals.begin(), c.locals.end()), locals) << shown;
        if (c.subLocal)
        {
            // Stops the test if the submodule is missing, since the next line dereferences the
            // first entry of the map.
            ASSERT_EQ(1u, m.m_subModules.size());
            EXPECT_EQ(c.subLocal, Str(m.m_subModules.begin()->second->m_localNamespace)) << shown;
        }
    }
}

TEST(ArrangerLogic, MergingElementsKeepsTheFirstWithTheLastValues)
{
    Velkor::CXmlManipulator document;
    // Attribute b becomes 2 from the second element, c goes from 2 to 3 with the third, and a
    // stays 1 because no later element has it. The child elements x, y and z gather in the first
    // element in order, while the loose text is dropped.
    LoadText(document, "<r><m a=\"1\" b=\"1\"><x/></m><m b=\"2\" c=\"2\"><y/>text</m><m c=\"3\"><z/></m></r>");
    CArrangerCustomData data;
    // A record without elements has nothing to return and throws, so elements must be attached
    // before GetThisElement is called.
    EXPECT_EQ("Can't GetThisElement because ArrangerCustomData doesn't have attached any XmlElement",
              VkTest::MessageOf([&] { data.GetThisElement(); }));
    // The list is taken before the merge, which removes the second and third element from the
    // root.
    Velkor::XmlElementList elements = document.GetRootElement()->GetChildElements();
    for (const Velkor::XmlElement& element : *elements)
        data.m_elements.push_back(element);
    data.MergeElements();
    EXPECT_EQ(1u, data.m_elements.size());
    EXPECT_EQ("<r><m a=\"1\" b=\"2\" c=\"3\"><x/><y/><z/></m></r>",
              Str(document.GetRootElement()->SaveNodeToBuffer(true)));

    stInfoObject object;
    // No factory has given this object custom data, so asking for it must throw; the wording is
    // left open here.
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { object.GetCustomDataAs<CArrangerCustomData>(); }));
}
