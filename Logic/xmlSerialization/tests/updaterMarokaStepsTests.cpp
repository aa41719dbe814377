/*
 * Runs single update steps of CMarokaProjectUpdater on small documents and checks what they leave
 * behind. The steps are called directly, without the version checks of the full update chain, so
 * each input must already have the shape its step expects. Results are compared as canonical text,
 * as the serialized root or by XPath queries, and failing steps by the message of their exception.
 * One test takes its expected table names from Laravel itself, so it needs a php command line and
 * the Illuminate support library at a fixed path.
 */
#include "Logic/xmlSerialization/projectUpdater/marokaProjectUpdater.h"
#include "Logic/xmlSerialization/tests/updaterStepTestUtil.h"

#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

using namespace XmlSerializationTest;
using XmlSerialization::CMarokaProjectUpdater;

TEST(MarokaFormatSteps, EachStepTurnsItsBeforeDocumentIntoItsAfterDocument)
{
    // Every pair loads a new document, so no fixture depends on the output of the step listed
    // above it. The name is a path below the updater fixtures, to which ".before.xml" and
    // ".after.xml" are added. Step 1583 has three pairs because its result depends on the paths
    // and on the root.
    ExpectFixturePairs({
        {"maroka/1000", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1000},
        {"maroka/1178", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1178},
        {"maroka/1179", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1179},
        {"maroka/1195", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195},
        {"maroka/1263", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1263},
        {"maroka/1330", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1330},
        {"maroka/1356", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1356},
        {"maroka/1388", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1388},
        {"maroka/1499", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1499},
        {"maroka/1501", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1501},
        {"maroka/1533", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1533},
        {"maroka/1555", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1555},
        {"maroka/1571", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1571},
        {"maroka/1572", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1572},
        {"maroka/1576", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1576},
        {"maroka/1583-custom-path", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1583},
        {"maroka/1583-default-path", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1583},
        {"maroka/1583-laravel-root", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1583},
    });
}

// Here the name field of stStepFixture holds the XML text itself, not a fixture name. Each
// document has something the step would work on but misses a condition: step 1263, for instance,
// gets the right orm with another export format, then the right export format with another orm.
TEST(MarokaFormatSteps, FrameworkStepsLeaveOtherFrameworksAlone)
{
    // The conditions compare the root's orm or mvc exactly, letter case included.
    const stStepFixture cases[] = {
        {"<maroka orm=\"Doctrine2\"><module name=\"A\" export-format=\"Doctrine2Yaml\"/></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1263},
        {"<maroka orm=\"Doctrine\"><module name=\"A\" export-format=\"Doctrine2Php\"/></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1263},
        {"<maroka orm=\"doctrine2\"><many-to-many-entity><orm-attributes><attribute "
         "name=\"on-delete\">SET_NULL</attribute></orm-attributes></many-to-many-entity></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1330},
        {"<maroka orm=\"propel\"><association name=\"a\"/></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1356},
        {"<zurnova orm=\"Propel\"><association name=\"a\"/></zurnova>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1356},
        {"<maroka mvc=\"Symfony4\"/>", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1388},
        {"<maroka orm=\"laravel\"><module namespace=\"\\\"><entity name=\"\\App\\User\" "
         "namespace=\"\\App\"/></module></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1499},
        {"<maroka orm=\"laravel\"><attribute name=\"fillable_all\">x</attribute></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1501},
        {"<maroka orm=\"Doctrine2\"/>", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1555},
        {"<maroka orm=\"Doctrine2\"><entity name=\"L\"/><many-to-many mn-entity=\"L\"/></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1571},
        {"<maroka orm=\"Doctrine2\"><attribute name=\"simple\">x</attribute></maroka>",
         &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1572},
        {"<maroka orm=\"laravel\"><module/></maroka>", &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1583},
    };
    // Both sides are compared in canonical form, so only a change of content fails the test, not a
    // change of layout.
    for (const stStepFixture& c : cases)
        ExpectUnchanged(c.name, c.step);
}

TEST(MarokaFormatSteps, AReferenceToAMissingObjectFailsWithTheQuery)
{
    Velkor::CXmlManipulator document;
    // Post exists and its reference comes first, User exists nowhere, so the step does part of its
    // work before it fails.
    LoadText(document, "<maroka><module name=\"A\"><entity name=\"Post\"/><region name=\"R\"><entity-ref "
                       "name=\"Post\"/><entity-ref name=\"User\"/></region></module></maroka>");
    // The message must carry the kind of reference, the name and the XPath query, which together
    // let a user find the broken element in the project file.
    EXPECT_EQ("Project integrity error, can't find entity-ref @name='User' with request=//entity[@name='User']",
              VkTest::MessageOf([&] { CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195(document); }));
    // The references before the failing one are done.
    EXPECT_EQ("Post", Str(document.GetXPathOneAsString("//region/entity/@name", Velkor::XmlNamespaceList2())));

    // XPath 1.0 has no escape inside a string literal, so a name with an apostrophe has to be
    // delimited by double quotes. The query part of the message shows that switch, while the text
    // before it keeps its fixed single quotes.
    Velkor::CXmlManipulator collections;
    LoadText(collections, "<maroka><module name=\"A\"><collection-ref name=\"O'Neil\"/></module></maroka>");
    EXPECT_EQ("Project integrity error, can't find collection-ref @name='O'Neil' with "
              "request=//collection[@name=\"O'Neil\"]",
              VkTest::MessageOf([&] { CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195(collections); }));
}

TEST(MarokaFormatSteps, NamesWithQuotesAreComparedAsText)
{
    // A name with an apostrophe resolves its reference; a crafted name selects nothing else.
    Velkor::CXmlManipulator document;
    // Pasted between single quotes, the second name would give [@name='x' or @name!=''], which is
    // true for every entity with a name. Other stands first in module B so that such a query would
    // pick it.
    LoadText(document, "<maroka><module name=\"A\"><region name=\"R\"><entity-ref name=\"O'Neil\"/>"
                       "<entity-ref name=\"x' or @name!='\"/></region></module><module name=\"B\">"
                       "<entity name=\"Other\"/><entity name=\"O'Neil\"/><entity name=\"x' or @name!='\"/>"
                       "</module></maroka>");
    // The helper is called instead of the whole step 1195, which would also rewrite the names into
    // their namespaced form and blur the comparison.
    CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_ReplaceRefs(document, "entity");
    // Entities are moved, not copied: the two referenced ones are gone from module B and only
    // Other remains there.
    EXPECT_EQ("<maroka><module name=\"A\"><region name=\"R\"><entity name=\"O'Neil\"/>"
              "<entity name=\"x' or @name!='\"/></region></module><module name=\"B\">"
              "<entity name=\"Other\"/></module></maroka>",
              Str(document.GetRootElement()->SaveNodeToBuffer(true)));

    Velkor::CXmlManipulator laravel;
    // The uuid holds an apostrophe as well, because the step looks up revision elements by uuid
    // and that query needs the same quoting as the one by name.
    LoadText(laravel, "<maroka orm=\"Laravel\"><module><entity name=\"x' or @name!='\" uuid=\"a\"/>"
                      "<entity name=\"O'Brien\" uuid=\"u'1\"/><many-to-many mn-entity=\"O'Brien\"/>"
                      "<migrations><revision><element uuid=\"u'1\"/><element uuid=\"a\"/></revision></migrations>"
                      "</module></maroka>");
    CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1571(laravel);
    const Velkor::XmlNamespaceList2 none;
    // Only O'Brien is named by an mn-entity, so exactly one table attribute may appear; a second
    // one would mean that the crafted name was matched too.
    EXPECT_EQ(1u, laravel.GetXPathAsElements("//attribute[@name='table']", none)->size());
    const std::string table =
        Str(laravel.GetXPathOneAsString("//entity[@uuid=\"u'1\"]/orm-attributes/attribute[@name='table']", none));
    // Only the tail of the name is checked, which leaves open how the apostrophe itself is turned
    // into a table name.
    EXPECT_NE(std::string::npos, table.find("brien")) << table;
    // The revision element with the uuid of the entity must record the same table name, or the
    // migration history would disagree with the model.
    EXPECT_EQ(table, Str(laravel.GetXPathOneAsString("//element[@uuid=\"u'1\"]/property[@name='table']/@value", none)));
    EXPECT_EQ(0u, laravel.GetXPathAsElements("//element[@uuid='a']/property", none)->size());
}

TEST(MarokaFormatSteps, ModuleNamespaceOfStep1195)
{
    // Root modules without namespace get "\" and an empty local namespace; modules elsewhere
    // keep theirs.
    const std::string after = RunStepOnText("<maroka><module name=\"M\"><entity name=\"User\"/></module>"
                                            "<visual-data><module name=\"M\"/></visual-data></maroka>",
                                            &CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195);
    // The namespace "\" is put before the local name, so User becomes "\User" and M becomes "\M",
    // with the old name kept in local-name. The module below visual-data is no child of the root
    // and stays as it is.
    EXPECT_EQ(Canonical("<maroka><module name=\"\\M\" local-name=\"M\" namespace=\"\\\" local-namespace=\"\">"
                        "<entity name=\"\\User\" local-name=\"User\" namespace=\"\\\"/></module>"
                        "<visual-data><module name=\"M\"/></visual-data></maroka>"),
              after);
}

namespace
{
// Returns the table name step 1571 gives to an entity. The entity is also the mn-entity of a
// many-to-many, since without that link the step adds no table attribute. The name goes into the
// XML unescaped, so it must not hold characters such as & or a double quote.
std::string LaravelTableOfStep1571(const std::string& entity)
{
    Velkor::CXmlManipulator document;
    LoadText(document, "<maroka orm=\"Laravel\"><module><entity name=\"" + entity + "\"/><many-to-many mn-entity=\"" +
                           entity + "\"/></module></maroka>");
    CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1571(document);
    return Str(
        document.GetXPathOneAsString("//entity/orm-attributes/attribute[@name='table']", Velkor::XmlNamespaceList2()));
}
} // namespace

TEST(MarokaFormatSteps, LaravelTableNamesAgreeWithLaravelsOwnHelpers)
{
    // Str::snake(Str::pluralStudly($name)) of Laravel's support library, one name a line.
    const std::vector<std::string> words = {"UserRole",  "Category", "OrderItem", "Box",      "Address",
                                            "user_role", "Status",   "Leaf",      "Employee", "BlogPostTag"};
    // Code given to php -r starts without an opening tag.
    std::string script = "require '/usr/share/php/Illuminate/Support/autoload.php';";
    // Each word is put between single quotes of PHP, so none may contain an apostrophe. UserRole,
    // for example, is expected to print user_roles.
    for (const std::string& word : words)
        script +=
            "echo Illuminate\\Support\\Str::snake(Illuminate\\Support\\Str::pluralStudly('" + word + "')), \"\\n\";";
    const stToolRun run = RunTool("php", {"-r", script});
    ASSERT_EQ(0, run.exitCode) << run.output;
    std::vector<std::string> laravel;
    size_t start = 0;
    // Only text that ends in a newline counts as a line; start then moves past that newline to the
    // next name.
    for (size_t end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1)
        laravel.push_back(run.output.substr(start, end - start));
    // The loop below indexes both lists with the same i, so the counts must match first. A warning
    // printed by php would add lines and stop the test here with the output shown.
    ASSERT_EQ(words.size(), laravel.size()) << run.output;
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(laravel[i], LaravelTableOfStep1571(words[i])) << words[i];
}

TEST(MarokaFormatSteps, AReferenceTakesTheFirstNamesakeInTheCurrentOrder)
{
    // The first reference moves the first User to the end of the document; the second reference
    // then finds the other User first.
    Velkor::CXmlManipulator document;
    // The attribute n tells the two namesakes apart in the result.
    LoadText(document, "<maroka><module><entity name=\"User\" n=\"1\"/><entity name=\"User\" n=\"2\"/>"
                       "<region name=\"Last\"><entity-ref name=\"User\"/></region></module>"
                       "<module><region name=\"End\"><entity-ref name=\"User\"/></region></module></maroka>");
    // The query has to run anew for each reference. The first one takes n=1 and puts it behind
    // n=2, so the second one finds n=2; targets looked up in advance would both be n=1.
    CMarokaProjectUpdater::OnXmlFileUpdateToVersion_1195_ReplaceRefs(document, "entity");
    EXPECT_EQ("<maroka><module><region name=\"Last\"><entity name=\"User\" n=\"1\"/></region></module>"
              "<module><region name=\"End\"><entity name=\"User\" n=\"2\"/></region></module></maroka>",
              Str(document.GetRootElement()->SaveNodeToBuffer(true)));
}
