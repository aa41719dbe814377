// The project-configuration loader over fixture documents, on a unique in-memory model store.
#include "EditorBase/OrmModel/tests/modelTestSupport.h"

#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/cfgProject.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"
#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace ModelTest;
using CfgProjectTest::CFixtureStore;
using CfgProjectTest::Raised;
using XmlSerialization::CProjectCfgLoader;

namespace
{
// The catalogue: Doctrine2 with three extensions, one of them twice.
const char* const s_catalogue = "<zurn>"
                                "<orm-configuration name='Doctrine2'/>"
                                "<orm-support-extension extension-name='beta' orm-name='Doctrine2'/>"
                                "<orm-support-extension extension-name=\"O'Neil\" orm-name='Doctrine2'/>"
                                "<orm-support-extension extension-name='Alpha' orm-name='Doctrine2'/>"
                                "<orm-support-extension extension-name='Alpha' orm-name='Doctrine2'/>"
                                "</zurn>";

// Every section on a line of its own, marked by a "tag" that the loader does not read.
const char* const s_sections =
    "<maroka-cfg>\n"
    "<global-configuration tag='g1'><data-types><data-type name='string'/><data-type name='integer'/></data-types>"
    "<script-settings><script-file name='Scripts/common.js'/><hook name='onLoad' type='load'/></script-settings>"
    "<application-settings><setting name='Text' value=''>x<b>y</b></setting><setting name='None'/>"
    "<setting name='Model/Region/AllowSubPathEditing' value='false'/></application-settings>"
    "<attribute-types>"
    "<struct name='COMMON'><attribute name='comment' type='string' help-url='u'/></struct>"
    "<struct name='ENTITY' section='mine' help-text='Entity help'>"
    "<attribute name='table' type='decimal'/><attribute name='quiet' type='string' help-text=''/>"
    "<ordered name='tags' type='string'/><struct name='common' type='/COMMON'/>"
    "<struct name='copy' inherit=\"../../struct[@name='COMMON']\" merge-param=''/>"
    "</struct></attribute-types></global-configuration>\n"
    "<orm-configuration name='Doctrine2' tag='o1'>"
    "<data-types><data-type name='string'/><container-type name='array'/></data-types>"
    "<script-settings><script-file name='../Scripts/doctrine2.js'/><script-file name='gfs://Scripts/abs.js'/>"
    "<function name='importIt' type='Import-function'/><function name='scan' type='file-scanner-function'/>"
    "<function name='info' type='get-module-info-function'/><hook name='onLoad' type='load'/></script-settings>"
    "<element-templates>"
    "<template element='entity' use-case='create' selector='plain' caption='Plain' caption-group='B'>"
    "<entity name='x'/></template>"
    "<template element='entity' use-case='create' caption-group='A'><a/><b/></template>"
    "<template name='blank' use-case='new-project'><project/></template>"
    "</element-templates>"
    "<import-export-formats><import-export-format name='xml' type='file' caption='XML'/>"
    "<import-export-format name='db' type='File'/></import-export-formats>"
    "<inheritances-types><inheritance-type name='SINGLE_TABLE' caption='Single table'/>"
    "<inheritance-type name='JOINED'/></inheritances-types>"
    "<external-importer name='Database'><script-settings><function name='importDb' type='import-function'/>"
    "<script-file name='../Scripts/db.js'/></script-settings></external-importer>"
    "<attribute-types><struct name='ENTITY'><attribute name='extra' type='bool'/></struct>"
    "<struct name='FIELD'/></attribute-types>"
    "</orm-configuration>\n"
    "<orm-configuration name='doctrine2' tag='x1'><data-types><data-type name='never'/></data-types>"
    "</orm-configuration>\n"
    "<group>\n"
    "<orm-configuration name='Doctrine2' tag='o2'><data-types><data-type name='nested'/></data-types>"
    "</orm-configuration>\n"
    "</group>\n"
    "<mvc-configuration name='Without MVC' tag='m1'><data-types><data-type name='fromMvc'/></data-types>"
    "</mvc-configuration>\n"
    "<mvc-support-orm mvc-name='Without MVC' orm-name='Doctrine2' tag='p1'/>\n"
    "<mvc-support-orm mvc-name='Without MVC' orm-name='Propel' tag='x2'/>\n"
    "<extension-configuration name='beta' tag='e3'><data-types><data-type name='fromBeta'/></data-types>"
    "</extension-configuration>\n"
    "<extension-configuration name=\"O'Neil\" tag='e2'><data-types><data-type name='fromONeil'/></data-types>"
    "</extension-configuration>\n"
    "<extension-configuration name='Alpha' tag='e1'><data-types><data-type name='fromAlpha'/></data-types>"
    "</extension-configuration>\n"
    "<orm-support-extension extension-name='Alpha' orm-name='Doctrine2' tag='a1'/>\n"
    "<n:orm-configuration xmlns:n='urn:x' name='Doctrine2' tag='x3'><data-types><data-type name='namespaced'/>"
    "</data-types></n:orm-configuration>\n"
    "<orm-configuration xmlns='urn:y' name='Doctrine2' tag='x4'><data-types><data-type name='defaultNs'/>"
    "</data-types></orm-configuration>\n"
    "</maroka-cfg>\n";

// A later document: hooks are added again, a format caption and a setting are overwritten.
const char* const s_later = "<later><global-configuration><script-settings><hook name='onLoad' type='load'/>"
                            "</script-settings><import-export-formats>"
                            "<import-export-format name='xml' type='file' caption='XML 2'/></import-export-formats>"
                            "<application-settings><setting name='Model/Region/AllowSubPathEditing' value='true'/>"
                            "</application-settings></global-configuration></later>";

// Reads straight from the database through the store's keeper, past the entity manager, so rows
// must have been flushed first. A row comes back as one text with its columns joined by "|" and a
// null shown as "(NULL)".
std::vector<std::string> Rows(CModelStore& store, const char* sql)
{
    return store.keeper.Rows(sql);
}

// Works on its own copy, so it can wrap both the actual and the expected list when the order of
// rows is of no interest.
std::vector<std::string> Sorted(std::vector<std::string> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The application configuration of the store, then one project configuration of Doctrine2
// without MVC over every document of the store.
OrmModel::XProjectCfg LoadFromStore(CModelEntityManager& em, Velkor::CGfsLoader& store)
{
    // Comes before the loader because its constructor looks both frameworks up by name and raises
    // if one is absent. This call provides "Without MVC"; the catalogue read below adds Doctrine2
    // and its extensions.
    XmlSerialization::InitMarokaStaticConfigurations(em);
    XmlSerialization::CGfsConfigurationLocator locator(store);
    XmlSerialization::LoadMarokaCoreConfigurations(em, locator);
    // Flushing is off, so the rows of all documents stay with the entity manager until the single
    // flush at the end. The lookups by key must therefore also find rows that are not yet written.
    CProjectCfgLoader loader(XString("Doctrine2"), XString("Without MVC"), em, false);
    XmlSerialization::TlistConfigurationFiles files;
    locator.SearchForConfigurationFiles(files);
    // One loader takes all the files in turn. That is what makes them share a project row and lets
    // a later file overwrite an earlier one.
    for (const Velkor::XAbstractFile& file : files)
    {
        Velkor::CXmlManipulator document;
        // A document that cannot be read is reported but does not stop the loop.
        EXPECT_TRUE(document.LoadFromFile(file, Velkor::CFilePath(XString(""))));
        loader.LoadConfiguration(document);
    }
    // Without this the SQL queries of the tests would not see what was loaded.
    em.Flush();
    // The returned handle outlives the loader, which is local to this function.
    return loader.GetProjectCfg();
}
} // namespace

// Loads three documents through one loader and compares the tables with what the sections should
// leave: which sections match, in which order, and what is merged, overwritten or repeated.
TEST(ProjectCfgLoader, FillsOneConfigurationFromTheMatchingSections)
{
    // The names begin with a, b and c to put the catalogue first and the overriding document last.
    CFixtureStore store({{"Configurations/a.zurn2.cfg.xml", s_catalogue},
                         {"Configurations/b.maroka.cfg.xml", s_sections},
                         {"Configurations/c.maroka.cfg.xml", s_later}});
    CModelStore model("cfgloader");
    {
        // The inner block ends the entity manager before the queries, so they rest on what was
        // written to the store alone.
        CModelEntityManager em(model);
        LoadFromStore(em, store.Loader());
    }
    // Three documents, but one row: it is made in the loader's constructor and not per document.
    EXPECT_EQ(Rows(model, "SELECT COUNT(*) FROM ProjectCfg"), std::vector<std::string>{"1"});
    // Global, ORM (both sections of that name together), MVC, then the extensions in byte order.
    EXPECT_EQ(
        Rows(model, "SELECT name FROM DataType ORDER BY id"),
        (std::vector<std::string>{"string", "integer", "nested", "fromMvc", "fromAlpha", "fromONeil", "fromBeta"}));
    // The ORM section declares this one beside its data types; it must land here and stay out of
    // the DataType list above.
    EXPECT_EQ(Rows(model, "SELECT name FROM ContainerType"), std::vector<std::string>{"array"});
    // "Import-function" reaches the same column as a lower-case spelling would. No section has an
    // export function, so that column stays null, and the flag is 1 because a container type was
    // found.
    EXPECT_EQ(Rows(model, "SELECT scriptFunctionImport, scriptFunctionExport, scriptFunctionFileScanner, "
                          "scriptFunctionGetModuleInfo, isDatatypeContainerSupport FROM ProjectCfg"),
              std::vector<std::string>{"importIt|(NULL)|scan|info|1"});
    EXPECT_EQ(Rows(model, "SELECT name, storageFile FROM ScriptFile ORDER BY id"),
              (std::vector<std::string>{"gfs://Configurations/Scripts/common.js|gfs://Configurations/Scripts/common.js",
                                        "gfs://Scripts/doctrine2.js|gfs://Scripts/doctrine2.js",
                                        "gfs://Scripts/abs.js|gfs://Scripts/abs.js",
                                        "gfs://Scripts/db.js|gfs://Scripts/db.js"}));
    // One hook each from the global section, the ORM section and the later document. They are
    // equal in name and type, which shows that hooks are added without a lookup.
    EXPECT_EQ(Rows(model, "SELECT name, type FROM ScriptHook ORDER BY id"),
              (std::vector<std::string>{"onLoad|load", "onLoad|load", "onLoad|load"}));
    // Shows the three shapes of a template. The first has one child element, which is stored
    // alone. The second has two, so the whole template element is kept, with selector and caption
    // defaulting to "none". The third uses the older form with a name, whose caption was defaulted
    // before the name became the selector.
    EXPECT_EQ(
        Rows(model, "SELECT element, useCase, selector, caption, captionGroup, content FROM Template ORDER BY id"),
        (std::vector<std::string>{
            "entity|create|plain|Plain|B|<?xml version=\"1.0\"?>\n<entity name=\"x\"/>\n",
            "entity|create|none|none|A|<?xml version=\"1.0\"?>\n<template element=\"entity\" use-case=\"create\" "
            "caption-group=\"A\"><a/><b/></template>\n",
            "project|wizard-create|blank|none|(NULL)|<?xml version=\"1.0\"?>\n<project/>\n"}));
    // The later document changed the caption of "xml" from "XML" to "XML 2" in the existing row,
    // so its place by id is unchanged. The type "File" with a capital does not set the flag, and
    // the missing caption is replaced by the name.
    EXPECT_EQ(Rows(model, "SELECT name, isFile, caption FROM ImportExportFormat ORDER BY id"),
              (std::vector<std::string>{"xml|1|XML 2", "db|(NULL)|db"}));
    // Unlike a format, an inheritance type without a caption keeps null.
    EXPECT_EQ(Rows(model, "SELECT name, caption FROM InheritanceType ORDER BY id"),
              (std::vector<std::string>{"SINGLE_TABLE|Single table", "JOINED|(NULL)"}));
    // The function inside the importer fills the importer's own column; the project's import
    // function is still "importIt", as checked above.
    EXPECT_EQ(Rows(model, "SELECT name, scriptFunctionImport FROM ExternalImporter"),
              std::vector<std::string>{"Database|importDb"});
    // "Text" has an empty value attribute and falls back on its nested text. The last setting was
    // "false" in the sections and "true" in the later document, which updated the same row.
    EXPECT_EQ(Rows(model, "SELECT name, value FROM ApplicationSetting ORDER BY id"),
              (std::vector<std::string>{"Text|xy", "None|", "Model/Region/AllowSubPathEditing|true"}));
    // name, parent, section, class, type, help text, help url, merge param, referred type and class.
    // Rows are inserted parents first, so the table's order is not the order of creation.
    EXPECT_EQ(
        Sorted(Rows(model, "SELECT a.name, IFNULL(p.name, '-'), a.section, a.class, a.type, a.helpText, a.helpUrl, "
                           "a.mergeParam, IFNULL(r.name, '-'), a.referredAttributeTypeClass FROM AttributeType a "
                           "LEFT JOIN AttributeType p ON p.id = a.parentAttributeType_id "
                           "LEFT JOIN AttributeType r ON r.id = a.referredAttributeType_id")),
        Sorted(std::vector<std::string>{
            "COMMON|-|root|struct|(NULL)|(NULL)|(NULL)|(NULL)|-|(NULL)",
            "comment|COMMON|orm|attribute|string|(NULL)|u|(NULL)|-|(NULL)",
            "ENTITY|-|root|struct|(NULL)|Entity help|(NULL)|(NULL)|-|(NULL)",
            "table|ENTITY|mine|attribute|integer|Entity help|(NULL)|(NULL)|-|(NULL)",
            "quiet|ENTITY|mine|attribute|string|(NULL)|(NULL)|(NULL)|-|(NULL)",
            "tags|ENTITY|mine|ordered|string|Entity help|(NULL)|(NULL)|-|(NULL)",
            "common|ENTITY|mine|struct|/COMMON|Entity help|(NULL)|(NULL)|COMMON|struct",
            "copy|ENTITY|mine|struct|(NULL)|Entity help|(NULL)||-|(NULL)",
            "comment|copy|mine|attribute|string|Entity help|u|(NULL)|-|(NULL)",
            "value|tags|mine|attribute|string|(NULL)|(NULL)|(NULL)|-|(NULL)",
            "extra|ENTITY|orm|attribute|bool|Entity help|(NULL)|(NULL)|-|(NULL)",
            "FIELD|-|root|struct|(NULL)|(NULL)|(NULL)|(NULL)|-|(NULL)",
        }));
}

// Checks the section expressions against xmllint as an independent XPath engine. The loader
// reports the lines of the sections it selected, the lines are translated to tags, and xmllint is
// asked for the tags of the same expression on the same file.
TEST(ProjectCfgLoader, SectionExpressionsSelectWhatXmllintSelects)
{
    // The catalogue alone is enough here: it supplies the ORM and the extensions whose names go
    // into the expressions. The sections are loaded separately from disk.
    CFixtureStore store(std::map<std::string, std::string>{{"a.zurn2.cfg.xml", s_catalogue}});
    CModelStore model("cfgxpath");
    CModelEntityManager em(model);
    XmlSerialization::InitMarokaStaticConfigurations(em);
    XmlSerialization::CGfsConfigurationLocator locator(store.Loader());
    XmlSerialization::LoadMarokaCoreConfigurations(em, locator);

    // A real file is needed because xmllint runs as a separate process; the folder is removed when
    // the test ends.
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/sections.maroka.cfg.xml";
    CfgProjectTest::WriteFile(path, s_sections);
    // Flushing is on here, so LoadConfiguration writes the rows itself and no flush follows.
    CProjectCfgLoader loader(XString("Doctrine2"), XString("Without MVC"), em, true);
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(Velkor::CFilePath(path.c_str())));
    loader.LoadConfiguration(document);

    // The tag of each section by its line.
    std::map<int, std::string> tags;
    // The long text is built from many literals, but a line ends just where it holds "\n", so no
    // two tagged sections share a line number.
    const QStringList lines = QString(s_sections).split('\n');
    const QRegularExpression tag("tag='([a-z0-9]+)'");
    for (int i = 0; i < lines.size(); ++i)
    {
        QRegularExpressionMatch match = tag.match(lines[i]);
        if (match.hasMatch())
            tags[i + 1] = match.captured(1).toStdString();
    }
    std::vector<std::string> expressions;
    for (const CProjectCfgLoader::stAppliedSection& applied : loader.GetAppliedSections())
    {
        expressions.push_back(applied.expression.GetString());
        std::string byLoader;
        // Built in the form xmllint prints attributes, for example tag="o1" tag="o2". A selected
        // line that carries no tag would add an empty one and make the comparison fail.
        for (int line : applied.lines)
            byLoader += " tag=\"" + tags[line] + "\"";
        QProcess xmllint;
        // Appending "/@tag" asks for the tag attribute of the sections instead of their full
        // content.
        xmllint.start("xmllint",
                      {"--xpath", QString(applied.expression.GetString()) + "/@tag", QString::fromStdString(path)});
        // Waits up to 30 seconds. It also fails when xmllint could not be started, in which case
        // there is nothing to compare with and the test stops.
        ASSERT_TRUE(xmllint.waitForFinished(30000));
        // White space is collapsed on both sides, so it does not matter whether attributes are
        // parted by blanks or line breaks. An expression that selects nothing gives an empty text
        // on both sides.
        const std::string byXmllint = QString::fromUtf8(xmllint.readAllStandardOutput()).simplified().toStdString();
        EXPECT_EQ(byXmllint, QString::fromStdString(byLoader).simplified().toStdString())
            << applied.expression.GetString();
    }
    // Fixes text and order of the queries. The extensions follow their first bytes, A (65), O (79)
    // and b (98), not the order of the catalogue, and Alpha appears once although it is listed
    // twice there. The name with an apostrophe is put in double quotes.
    EXPECT_EQ(expressions,
              (std::vector<std::string>{"//global-configuration", "//orm-configuration[@name='Doctrine2']",
                                        "//mvc-configuration[@name='Without MVC']",
                                        "//mvc-support-orm[@mvc-name='Without MVC' and @orm-name='Doctrine2']",
                                        "//extension-configuration[@name='Alpha']",
                                        "//orm-support-extension[@extension-name='Alpha' and @orm-name='Doctrine2']",
                                        "//extension-configuration[@name=\"O'Neil\"]",
                                        "//orm-support-extension[@extension-name=\"O'Neil\" and @orm-name='Doctrine2']",
                                        "//extension-configuration[@name='beta']",
                                        "//orm-support-extension[@extension-name='beta' and @orm-name='Doctrine2']"}));
    // Index 1 is the ORM expression. It selects the section at the top and the one inside the
    // group, but not the lower-case "doctrine2" nor the two sections that lie in a namespace.
    EXPECT_EQ(loader.GetAppliedSections()[1].lines.size(), 2u);
}

// Feeds one faulty section at a time to a new loader and compares the message exactly and the
// trace data by its ending, then checks the errors of the constructor.
TEST(ProjectCfgLoader, ErrorsNameWhatFailed)
{
    CModelStore model("cfgerrors");
    CModelEntityManager em(model);
    // No catalogue is loaded: the frameworks "Without ORM" and "Without MVC" that the cases use
    // come from this call.
    XmlSerialization::InitMarokaStaticConfigurations(em);
    em.Flush();
    struct
    {
        // The content placed inside a global-configuration element, so that it is read whichever
        // frameworks are chosen.
        const char* section;
        // A null pointer stands for the default document path set in the loop below.
        const char* path;
        const char* message;
        // Compared with the end of the trace data; an empty text here matches whatever was
        // collected.
        const char* trace;
    } cases[] = {
        {"<script-settings><function name='f' type='import-FUNCTION'/></script-settings>", nullptr,
         "Invalid script function def. Postfix `-function` required", ""},
        {"<script-settings><function name='f' type='function'/></script-settings>", nullptr,
         "Invalid script function def. Postfix `-function` required", ""},
        {"<external-importer name='I'><script-settings><function name='f' type='export-function'/></script-settings>"
         "</external-importer>",
         nullptr, "Can't find field with name [scriptFunctionExport]",
         "Can't set script name to field [scriptFunctionExport]"},
        {"<element-templates><template use-case='create'/></element-templates>", nullptr,
         "Invalid <template> element, missing `element` or `use-case`", ""},
        {"<element-templates><template element='entity' name='n'/></element-templates>", nullptr,
         "Invalid <template> element, missing `element` or `use-case`", ""},
        {"<script-settings><script-file name='x.js'/></script-settings>", "",
         "Can't compute absolute path because ConfigurationXML path is missing", ""},
        {"<attribute-types><struct name='ENTITY'><struct name='s'><attribute name='a' type='string'>"
         "<attribute name='b' type='string'/></attribute></struct></struct></attribute-types>",
         nullptr,
         "Error loading ORM attribute config. <attribute> can't have any child. <attr name='a' type='string'/>",
         "<attribute name='b'>\n<attribute name='a'>\n<struct name='s'>\n<struct name='ENTITY'>"},
        {"<attribute-types><struct name='T'/><ordered name='o' type='/T'><attribute name='x' type='string'/>"
         "</ordered></attribute-types>",
         nullptr, "Invalid ORM attribute types configuraiton",
         "Error loading ORM attribute config.\nERROR: <ordered name='o' type='/T'> can't have any child because "
         "reffer to another using type,but have <x> as child\n<attribute name='x'>\n<ordered name='o'>"},
        {"<attribute-types><struct name='s' inherit='../nothing'/></attribute-types>", nullptr,
         "Can't find inherit base [../nothing] for attribute [s]", "<struct name='s'>"},
        // An inherit base that holds its own element would repeat without end.
        {"<attribute-types><struct name='A'><struct name='B' inherit='..'/></struct></attribute-types>", nullptr,
         "Attribute element <struct name='B'> is reached again through an inherit base",
         "<struct name='B'>\n<struct name='B'>\n<struct name='A'>"},
        {"<attribute-types><ordered name='o' type='/NOWHERE/x'/></attribute-types>", nullptr,
         "Referred attribute [/NOWHERE/x] wasn't found from attribute [o]", ""},
    };
    for (const auto& entry : cases)
    {
        // A loader per case gives each section a project row of its own, so what a failed case
        // left behind is not found by the next one's lookups.
        CProjectCfgLoader loader(XString("Without ORM"), XString("Without MVC"), em, false);
        const std::string text =
            std::string("<r><global-configuration>") + entry.section + "</global-configuration></r>";
        const CfgProjectTest::stRaised raised = Raised([&] {
            Velkor::CXmlManipulator document;
            // This assertion sits in a lambda, so on failure it leaves just the lambda. Raised
            // then returns "(nothing raised)" and the message comparison fails as well.
            ASSERT_TRUE(document.LoadFromBuffer(XString(text.c_str()),
                                                Velkor::CFilePath(entry.path ? entry.path : "/cfg/e.maroka.cfg.xml")));
            loader.LoadConfiguration(document);
        });
        EXPECT_EQ(raised.message, entry.message) << entry.section;
        // The trace lines of the enclosing elements come last, innermost first.
        const std::string& trace = raised.trace;
        // The length is tested first because the start position is an unsigned difference, which
        // would wrap round if the trace were shorter than the expected ending.
        EXPECT_TRUE(trace.size() >= std::strlen(entry.trace) &&
                    trace.compare(trace.size() - std::strlen(entry.trace), std::string::npos, entry.trace) == 0)
            << entry.section << "\n"
            << trace;
    }

    // Both names are unknown, and the ORM is the one reported because it is checked first.
    EXPECT_EQ(Raised([&] { CProjectCfgLoader(XString("Nope"), XString("Nada"), em, false); }).message,
              "Orm type [Nope] doesn't exists");
    // With a known ORM the constructor gets as far as the MVC check.
    EXPECT_EQ(Raised([&] { CProjectCfgLoader(XString("Without ORM"), XString("Nada"), em, false); }).message,
              "Mvc type [Nada] doesn't exists");
    // Framework names are found in any letter case.
    CProjectCfgLoader anyCase(XString("without orm"), XString("WITHOUT MVC"), em, false);
    // Reads the name from the framework row linked to the project, which has the stored spelling
    // and not the one passed in.
    EXPECT_EQ(std::string(anyCase.GetProjectCfg()->GetOrm(false)->GetName().GetString()), "Without ORM");
}

TEST(ProjectCfgLoader, ShippedCatalogueGivesEveryPairingItsConfiguration)
{
    // Every ORM with each MVC it pairs with, over the documents the tool ships: nothing raises,
    // the scripts resolve inside the store and every kind of model object has its root type.
    CFixtureStore store(std::string(VK_SOURCE_DIR) + "/vantor/data/Vantor.gfs.xml");
    CModelStore model("cfgshipped");
    CModelEntityManager em(model);
    XmlSerialization::InitMarokaStaticConfigurations(em);
    XmlSerialization::CGfsConfigurationLocator locator(store.Loader());
    XmlSerialization::LoadMarokaCoreConfigurations(em, locator);
    // Gives texts such as "Doctrine2|Without MVC", one per pairing. Pairings of "Without ORM" are
    // left out of the run.
    const std::vector<std::string> pairings =
        Rows(model, "SELECT o.name, m.name FROM MvcWithOrm p JOIN OrmFramework o ON o.id = p.ormFramework_id "
                    "JOIN MvcFramework m ON m.id = p.mvcFramework_id WHERE o.name <> 'Without ORM' ORDER BY p.id");
    // Guards against an empty result: with no pairings the loop below would not run, and the count
    // of root types would be compared as 0 with 0.
    ASSERT_GE(pairings.size(), 6u);
    for (const std::string& pairing : pairings)
    {
        // Split at the first "|": what stands before it is the ORM, the rest is the MVC framework.
        const std::string orm = pairing.substr(0, pairing.find('|'));
        const std::string mvc = pairing.substr(pairing.find('|') + 1);
        const CfgProjectTest::stRaised raised = Raised([&] {
            // All pairings share one entity manager, but each gets its own loader and so its own
            // project row. Rows looked up by project therefore do not mix between pairings.
            CProjectCfgLoader loader(XString(orm.c_str()), XString(mvc.c_str()), em, false);
            XmlSerialization::TlistConfigurationFiles files;
            locator.SearchForConfigurationFiles(files);
            for (const Velkor::XAbstractFile& file : files)
            {
                Velkor::CXmlManipulator document;
                document.LoadFromFile(file, Velkor::CFilePath(XString("")));
                loader.LoadConfiguration(document);
            }
            // Flushed inside the lambda, so an error raised while writing is caught and reported
            // with the pairing, just like one raised while loading.
            em.Flush();
        });
        // The trace data is added to the failure text because the message alone does not show
        // which elements were being read.
        EXPECT_EQ(raised.message, "(nothing raised)") << pairing << "\n" << raised.trace;
    }
    for (const char* root :
         {"PROJECT", "MODULE", "REGION", "ENTITY", "COMMENT", "UNIVERSALOBJECT", "COLLECTION", "COLLECTIONENTITY",
          "FIELD", "INDEX", "INDEXFIELD", "ASSOCIATION", "ASSOCIATIONCOLLECTION", "EMBEDDED", "EMBEDDEDCOLLECTION",
          "MANYTOMANY", "MANYTOMANYENTITY", "INHERITANCE", "INHERITANCE-CHILD"})
    {
        // Counts the top-level types of this name over all project rows. One per pairing is
        // expected: fewer means that a pairing lacks the type, more that some section made a
        // second one instead of extending the first.
        const std::string sql = std::string("SELECT COUNT(*) FROM AttributeType WHERE parentAttributeType_id IS NULL "
                                            "AND section = 'root' AND name = '") +
                                root + "'";
        EXPECT_EQ(Rows(model, sql.c_str()), std::vector<std::string>{std::to_string(pairings.size())}) << root;
    }
    // DISTINCT keeps a script used by several pairings from being looked up again. The paths were
    // resolved while loading, so this also shows that relative ones were joined to the right
    // folder.
    for (const std::string& script : Rows(model, "SELECT DISTINCT storageFile FROM ScriptFile"))
        EXPECT_TRUE(store.Loader().ExistsFile(Velkor::CFilePath(script.c_str()))) << script;
}

// Calls the static path function directly, which needs neither a model store nor files on disk.
TEST(ProjectCfgLoader, PathsOfScriptFiles)
{
    const Velkor::CFilePath document("/cfg/Configurations/d.maroka.cfg.xml");
    // The first two are relative and are joined to /cfg/Configurations, where "..", "." and their
    // neighbours are folded away. The third is absolute. The last two have a scheme made of
    // letters and come back as given, whatever the document's folder is.
    const VkTest::stTextCase cases[] = {
        {"Scripts/a.js", "/cfg/Configurations/Scripts/a.js"},
        {"../Scripts/./b.js", "/cfg/Scripts/b.js"},
        {"/abs/c.js", "/abs/c.js"},
        {"gfs://Scripts/d.js", "gfs://Scripts/d.js"},
        {"cfg://e.js", "cfg://e.js"},
    };
    for (const VkTest::stTextCase& entry : cases)
        EXPECT_STREQ(CProjectCfgLoader::MakeRelativePathsAbsolute(document, XString(entry.given)).GetAsPCXSTR(),
                     entry.expected)
            << entry.given;
}
