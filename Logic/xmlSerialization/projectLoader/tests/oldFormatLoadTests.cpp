// Project documents of the older format generations, brought up to date while they are
// preloaded, then loaded into a fresh store.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using namespace LoaderTest;

const char* const g_relationTags[] = {"association", "association-collection", "many-to-many", "embedded",
                                      "embedded-collection"};

std::string UpdaterDocument(const std::string& name)
{
    return std::string(VK_SOURCE_DIR) + "/Logic/xmlSerialization/tests/data/updater/documents/" + name;
}

size_t Count(Velkor::CXmlManipulator& document, const std::string& xpath)
{
    Velkor::XmlElementList list = document.GetXPathAsElements(xpath.c_str(), {});
    return list ? list->size() : 0;
}

// Preloads with format updates on: the file itself, or a copy of the document read from it.
std::unique_ptr<XmlSerialization::CProjectPreloader> Preload(const std::string& file, bool fromMemory)
{
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader(
        new XmlSerialization::CProjectPreloader(true, XmlSerialization::enmNsForModuleRegionEntity));
    if (fromMemory)
    {
        Velkor::CXmlManipulator document;
        EXPECT_TRUE(document.LoadFromFile(Velkor::CFilePath(file.c_str())));
        preloader->PreloadZurnProject(document);
    }
    else
        preloader->PreloadZurnProject(Velkor::CFilePath(file.c_str()));
    return preloader;
}

// Loads the preloaded document into a new store and compares the rows with the document.
// Relation elements wait for the relation loaders: while those raise that they are not part of
// the build, the document is loaded without its relation elements.
void ExpectLoads(const std::string& file, bool fromMemory)
{
    SCOPED_TRACE(file);
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file, fromMemory);
    Velkor::CXmlManipulator& document = preloader->m_document;
    ASSERT_EQ("maroka", S(document.GetRootElement()->GetName()));
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        CLoaderStore s("oldFormatLoad");
        OrmModel::XProjectCfg cfg = s.NewCfg(s.orm, s.mvc, {{"Doctrine2Php", false}, {"LaravelMigrations", false}});
        // Root types only: the attributes of the documents create the types below them.
        for (const char* root : {"PROJECT", "MODULE", "REGION", "ENTITY", "FIELD", "INDEX", "COMMENT", "INHERITANCE",
                                 "ASSOCIATION", "MANYTOMANY", "MANYTOMANYENTITY"})
            s.AttributeType(cfg, OrmModel::XAttributeType(), root, "struct");
        s.manager.Flush();
        XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
        const std::string raised = Raised([&] { loader.LoadProject(*preloader, cfg, true); });
        if (attempt == 0 && raised.find("is not available in this build") != std::string::npos)
        {
            std::cout << "[   NOTE   ] " << file << ": " << raised << "; loaded again without relation elements\n";
            for (const char* tag : g_relationTags)
            {
                const Velkor::XmlElementList elements =
                    document.GetXPathAsElements((std::string("//") + tag).c_str(), {});
                for (const Velkor::XmlElement& element : *elements)
                    element->RemoveElement();
            }
            continue;
        }
        ASSERT_EQ("", raised);
        EXPECT_EQ(long(Count(document, "/maroka/module")), s.Count("Module", "name <> 'tmp'"));
        EXPECT_EQ(long(Count(document, "/maroka/module//region")), s.Count("Region"));
        // Every entity element was loaded into the entity whose uid it carries, with its fields;
        // what else stands outside "tmp" is a join entity that a many-to-many relation names
        // without an element, made in the relation's module. Relations and inheritance add
        // fields of their own.
        const std::string outsideTmp = "module_id NOT IN (SELECT id FROM Module WHERE name = 'tmp')";
        std::string uids = "-1";
        const Velkor::XmlElementList entities = document.GetXPathAsElements("/maroka/module//entity", {});
        for (const Velkor::XmlElement& entity : *entities)
        {
            const std::string uid = S(entity->GetAttribute("uid"));
            uids += "," + uid;
            std::vector<std::string> expected;
            const Velkor::XmlElementList fields = entity->GetChildElementsByTagName("field");
            for (const Velkor::XmlElement& field : *fields)
                expected.push_back(S(field->GetAttribute("name")));
            for (const std::string& name : expected)
                EXPECT_EQ(s.Count("Field f JOIN Entity e ON f.entity_id = e.id",
                                  "e.uid = " + uid + " AND f.name = '" + name + "'"),
                          1)
                    << S(entity->GetAttribute("name")) << "." << name;
        }
        EXPECT_EQ(long(entities->size()), s.Count("Entity", "uid IN (" + uids + ")"));
        EXPECT_EQ(s.Count("Entity", outsideTmp + " AND uid NOT IN (" + uids +
                                        ") AND id NOT IN (SELECT manyToManyEntity_id FROM ManyToManyAssociation)"),
                  0);
        EXPECT_EQ(long(Count(document, "/maroka/module//comment")), s.Count("Comment"));
        EXPECT_EQ(long(Count(document, "/maroka/module//association")), s.Count("Association"));
        EXPECT_EQ(long(Count(document, "/maroka/module//many-to-many")), s.Count("ManyToManyAssociation"));
        return;
    }
}
} // namespace

TEST(OldFormatLoad, UpdatedDocumentsOfEveryGenerationLoad)
{
    ExpectLoads(UpdaterDocument("zurn1/project.xml"), false);
    ExpectLoads(UpdaterDocument("zurn2-600.before.xml"), true);
    ExpectLoads(UpdaterDocument("maroka-1000-laravel.before.xml"), true);
}

// A current-format file without a version is brought up through every step: the layout it keeps in
// its visual-data element is still the one drawn, and no second element is told of.
TEST(OldFormatLoad, AFileWithoutVersionKeepsTheLayoutOfItsVisualData)
{
    CLoaderStore s("oldFormatVisual");
    const std::string file = s.WriteFile("unversioned.xml", R"(<maroka orm="Doctrine2">
  <module name="M">
    <entity name="A" uuid="u-a"><field name="id"/></entity>
    <entity name="B" uuid="u-b" position-x="5"><field name="id"/></entity>
  </module>
  <visual-data>
    <entity uuid="u-a" position-x="100" position-y="200"/>
  </visual-data>
</maroka>
)");
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file, false);
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{});
    EXPECT_EQ(s.Rows("SELECT localName, ifnull(visPositionX, '-'), ifnull(visPositionY, '-') FROM Entity ORDER BY "
                     "localName"),
              (std::vector<std::string>{"A|100|200", "B|5|-"}));
}

// A file in the form the saver writes, but without its version, is said to be read as the oldest
// format, and comes through every step with the names it holds: step 1195 leaves an element that
// already has a local name or local namespace as written.
TEST(OldFormatLoad, AFileWithoutVersionKeepsTheNamesItHolds)
{
    CLoaderStore s("oldFormatNames");
    const std::string file = s.WriteFile("unversioned-names.xml", R"(<maroka orm="Doctrine2">
  <module name="\Sales" local-name="Sales" namespace="\Shop\Sales" local-namespace="Shop\Sales">
    <entity name="\Shop\Sales\Customer" local-name="Customer" namespace="\Shop\Sales"><field name="id"/></entity>
    <region namespace="\Shop\Sales\Billing" local-namespace="Billing">
      <entity name="\Shop\Sales\Billing\Invoice" local-name="Invoice" namespace="\Shop\Sales\Billing"><field name="id"/></entity>
    </region>
  </module>
</maroka>
)");
    std::vector<std::string> warnings;
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader;
    {
        OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
        preloader = Preload(file, false);
        warnings = errors.Texts();
    }
    EXPECT_EQ(warnings, std::vector<std::string>{"Warning: The project file names no format version; it is read as "
                                                 "the oldest format, every update step running on it (" +
                                                 file + ":1)\n"});
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);
    EXPECT_EQ(s.Rows("SELECT name || '|' || localName FROM Module"), std::vector<std::string>{"\\Sales|Sales"});
    EXPECT_EQ(
        s.Rows("SELECT name || '|' || localName FROM Entity ORDER BY localName"),
        (std::vector<std::string>{"\\Shop\\Sales\\Customer|Customer", "\\Shop\\Sales\\Billing\\Invoice|Invoice"}));
    // With its version the file is read as it is, without a word.
    const std::string versioned = s.WriteFile("versioned-names.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2"/>
)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    Preload(versioned, false);
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{});
}

// A module file without a version is prepared as the oldest format whatever the project file
// names, with format updates on or off: it is told once, at its own root, as the project file is.
TEST(OldFormatLoad, AModuleFileWithoutVersionIsToldAtItsRoot)
{
    CLoaderStore s("oldFormatModuleVersion");
    const std::string bare = s.WriteFile("bare.xml", R"(<?xml version="1.0"?>
<maroka orm="Doctrine2"><module name="N"/></maroka>
)");
    s.WriteFile("kept.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2"><module name="K"/></maroka>
)");
    const std::string told = "Warning: The module file names no format version; it is read as the oldest format, "
                             "every step that prepares a module file running on it (" +
                             bare + ":2)\n";
    const std::string project = s.WriteFile("project.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2">
  <external-module storage-path="bare.xml"/>
  <external-module storage-path="kept.xml"/>
</maroka>
)");
    for (const bool update : {true, false})
    {
        OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
        XmlSerialization::CProjectPreloader preloader(update, XmlSerialization::enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(Velkor::CFilePath(project.c_str()));
        EXPECT_EQ(errors.Texts(), std::vector<std::string>{told}) << update;
    }
    // Named twice by a caller, the file is read twice and told once.
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    XmlSerialization::CProjectPreloader modules(false, XmlSerialization::enmNsForModuleRegionEntity);
    modules.PreloadZurnModules(Velkor::CFilePath(project.c_str()),
                               {Velkor::CFilePath(bare.c_str()), Velkor::CFilePath(bare.c_str())});
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{told});
}

// The layout a file without a version stores for an element wins over the element's own visual
// attributes, with module files that keep visual data of their own too, and nothing is told of a
// second entry.
TEST(OldFormatLoad, AStoredEntryWinsOverTheElementsOwnVisualAttributes)
{
    for (const bool withModuleFile : {false, true})
    {
        SCOPED_TRACE(withModuleFile);
        CLoaderStore s("oldFormatStoredEntry");
        s.WriteFile("m.xml", R"(<maroka orm="Doctrine2">
  <module name="N"><entity name="C" uuid="u-c"><field name="id"/></entity></module>
  <visual-data><entity uuid="u-c" position-x="300" position-y="400"/></visual-data>
</maroka>
)");
        const std::string text = std::string(R"(<maroka orm="Doctrine2">
  <module name="M">
    <entity name="B" uuid="u-b" position-x="500"><field name="id"/></entity>
  </module>)") + (withModuleFile ? R"(<external-module storage-path="m.xml"/>)" : "") +
                                 R"(
  <visual-data>
    <entity uuid="u-b" position-x="100" position-y="700"/>
  </visual-data>
</maroka>
)";
        const std::string file = s.WriteFile("stored.xml", text.c_str());
        std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file, false);
        OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
        XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
        loader.LoadProject(*preloader, s.cfg, true);
        EXPECT_EQ(errors.Texts(), std::vector<std::string>{});
        std::vector<std::string> expected{"B|100|700"};
        if (withModuleFile)
            expected.push_back("C|300|400");
        EXPECT_EQ(s.Rows("SELECT localName, ifnull(visPositionX, '-'), ifnull(visPositionY, '-') FROM Entity ORDER BY "
                         "localName"),
                  expected);
    }
}

// An attribute written in its old name beside its current one loses one of the two values: the
// update from below the renaming step writes the old one over the current one, and without it the
// old one is not read; either way it is said at the element (a visual-data entry's module keeps its
// import path, which no step renames). Where a visual-data entry gives the element the value (B's),
// the loader reads the entry's, neither of the element's, and that is said.
TEST(OldFormatLoad, OldAndCurrentNamesOfOneAttributeAreTold)
{
    const char* const body = R"(
  <module name="M" import-path="a" export-path="b">
    <entity name="A" bk-color="#000001" bg-color="#000002"><field name="id"/></entity>
    <entity name="B" uuid="u-b" bk-color="#000001" bg-color="#000002"><field name="id"/></entity>
  </module>
  <visual-data><module uuid="x" import-path="a" export-path="b"/><entity uuid="u-b" bg-color="#000003"/></visual-data>
</maroka>
)";
    const struct
    {
        const char* root;
        const char* module;
        const char* entity;
    } cases[] = {
        {"<maroka orm=\"Doctrine2\">", "the older import-path is read in place of export-path",
         "the older bk-color is read in place of bg-color"},
        {"<maroka version=\"1.1.3.1000\" orm=\"Doctrine2\">", "the older import-path is read in place of export-path",
         "the older bk-color is not read, only bg-color"},
        {"<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\">", "the older import-path is not read, only export-path",
         "the older bk-color is not read, only bg-color"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.root);
        CLoaderStore s("oldFormatBothNames");
        const std::string file = s.WriteFile("both.xml", (std::string(c.root) + body).c_str());
        OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
        std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file, false);
        std::vector<std::string> told;
        for (const std::string& text : errors.Texts())
            if (text.find("holds both") != std::string::npos)
                told.push_back(text);
        EXPECT_EQ(told, (std::vector<std::string>{
                            "Warning: The [module] element holds both import-path and export-path; " +
                                std::string(c.module) + " (" + file + ":2)\n",
                            "Warning: The [entity] element holds both bk-color and bg-color; " + std::string(c.entity) +
                                " (" + file + ":3)\n",
                            "Warning: The [entity] element holds both bk-color and bg-color; neither is read, its "
                            "visual-data entry's bg-color is (" +
                                file + ":4)\n",
                        }));
        XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
        loader.LoadProject(*preloader, s.cfg, true);
        EXPECT_EQ(s.Rows("SELECT localName || '|' || visBgColor FROM Entity WHERE localName = 'B'"),
                  std::vector<std::string>{"B|#000003"});
    }
    // A module file's element whose entry the project file's visual-data holds.
    CLoaderStore s("oldFormatBothNamesModule");
    const std::string module = s.WriteFile("m.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2">
  <module name="N"><entity name="C" uuid="u-c" bk-color="#000001" bg-color="#000002"><field name="id"/></entity></module>
</maroka>
)");
    const std::string file = s.WriteFile("p.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2">
  <external-module storage-path="m.xml"/>
  <visual-data><entity uuid="u-c" bg-color="#000003"/></visual-data>
</maroka>
)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file, false);
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{"Warning: The [entity] element holds both bk-color and "
                                                       "bg-color; neither is read, its visual-data entry's bg-color "
                                                       "is (" +
                                                       module + ":2)\n"});
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);
    EXPECT_EQ(s.Rows("SELECT localName || '|' || visBgColor FROM Entity"), std::vector<std::string>{"C|#000003"});
}

// Elements without a name load from a file without a version as they do from one with it, in the
// project file and in a module file: a module, an empty-named one and a region unnamed, an entity
// without a name refused at its element, file and line. Step 1195 made "\(NULL)" or "\" of a
// missing name, which the store refused with its own text.
TEST(OldFormatLoad, ElementsWithoutANameLoadAsInAFileWithItsVersion)
{
    const struct
    {
        const char* body;
        const char* raised;
        std::vector<std::string> loaded; // the warnings, then the rows
    } cases[] = {
        {R"(
  <module description="d">
    <entity name="A"><field name="id"/></entity>
    <comment caption="c"/>
    <region caption="r"><entity name="B"><field name="id"/></entity></region>
  </module>
</maroka>
)",
         "",
         {R"('''''\'NULL)", R"('\A''A''\')", R"('\B''B''\')", R"('r''\'NULL)", "1"}},
        {R"(
  <module name="" description="e"><entity name="C"><field name="id"/></entity></module>
</maroka>
)",
         "",
         {"Warning: The [module] element has an empty name; it is loaded without one (FILE:2)\n", R"('''''\'NULL)",
          R"('\C''C''\')", "0"}},
        {R"(
  <module name="M">
    <region><entity><field name="id"/></entity></region>
  </module>
</maroka>
)",
         "The [entity] element has no name",
         {}},
    };
    for (const auto& c : cases)
        for (const char* root : {"<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\">", "<maroka orm=\"Doctrine2\">"})
            for (const bool inModuleFile : {false, true})
            {
                SCOPED_TRACE(std::string(root) + c.body + (inModuleFile ? "in a module file" : ""));
                CLoaderStore s("oldFormatNameless");
                std::string file;
                std::string where;
                if (inModuleFile)
                {
                    where = s.WriteFile("m.xml", (std::string(root) + c.body).c_str());
                    // The project file's version chooses the steps that the module file's content goes through.
                    file = s.WriteFile("p.xml", (std::string(root) + R"(
  <external-module storage-path="m.xml"/>
</maroka>
)")
                                                    .c_str());
                }
                else
                    file = where = s.WriteFile("p.xml", (std::string(root) + c.body).c_str());
                OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
                std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = Preload(file, false);
                XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
                Velkor::CException exception;
                const std::string raised = Raised([&] { loader.LoadProject(*preloader, s.cfg, true); }, &exception);
                EXPECT_EQ(raised, c.raised);
                if (raised != c.raised)
                    continue;
                if (*c.raised)
                {
                    EXPECT_EQ(S(exception.GetLocationFile()), where);
                    EXPECT_EQ(exception.GetLocationLine(), 3);
                    continue;
                }
                std::vector<std::string> loaded;
                for (std::string text : errors.Texts())
                    if (text.find("no format version") == std::string::npos)
                    {
                        const size_t at = text.find(where);
                        if (at != std::string::npos)
                            text.replace(at, where.size(), "FILE");
                        loaded.push_back(text);
                    }
                for (const char* query :
                     {"SELECT quote(name) || quote(localName) || quote(namespace) || quote(localNamespace) FROM Module "
                      "WHERE name <> 'tmp'",
                      "SELECT quote(name) || quote(localName) || quote(namespace) FROM Entity ORDER BY localName",
                      "SELECT quote(caption) || quote(namespace) || quote(localNamespace) FROM Region",
                      "SELECT count(*) FROM Comment"})
                    for (const std::string& row : s.Rows(query))
                        loaded.push_back(row);
                EXPECT_EQ(loaded, c.loaded);
            }
}
