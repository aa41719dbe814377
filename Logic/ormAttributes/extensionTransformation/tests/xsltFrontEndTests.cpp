// The two extension elements under the tool's XSLT runner: rule definitions of every kind read
// from the stylesheet, callbacks into named templates, and each failure raised to the caller.
#include "extensionTestSupport.h"

#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformationXsltExtension.h"
#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestXslt.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

namespace
{
using namespace ExtensionTest;
using Logic::CExtensionOrmAttributeTransformationXslt;

// The input for the way back: ORM attributes and no extension blocks, so each block in the output
// was made by the stylesheet. The Note value is there for the callback test.
const char* const s_ormProject =
    "<maroka><entity name=\"Book\" uuid=\"e-book\"><field name=\"id\" uuid=\"f-id\"/>"
    "<orm-attributes><attribute name=\"MyExt\"><attribute name=\"Table\"><attribute name=\"Name\">books</attribute>"
    "<attribute name=\"Note\">n1</attribute></attribute><attribute name=\"Columns\"><attribute name=\"Column\">id"
    "</attribute><attribute name=\"Length\">4</attribute></attribute></attribute></orm-attributes></entity></maroka>";

// The stylesheet's output for the entity Book of the document, compact.
std::string Transform(const std::string& xml, const std::string& body, const std::string& templates = "")
{
    // Registered on every call, so that each test also works when it is run alone.
    VkTest::RegisterXsltNamespace<CExtensionOrmAttributeTransformationXslt>();
    // The prefix x is declared as an extension prefix, which makes the processor run its elements
    // instead of copying them to the output. The prefix o stands for some other namespace and is
    // excluded, so its declaration doesn't appear in the compared text.
    const Velkor::XmlManipulator result = VkTest::TransformTexts(
        xml, VkTest::ForEachStylesheet(std::string("xmlns:x=\"") + CExtensionOrmAttributeTransformationXslt::GetURI() +
                                           "\" xmlns:o=\"urn:other\" extension-element-prefixes=\"x\" "
                                           "exclude-result-prefixes=\"o\"",
                                       "//entity[@name='Book']", body, templates));
    // No result gives an empty text, which then fails against the expected XML.
    return result ? Compact(result->GetRootElement()) : "";
}

// Gives the text of the exception that reaches the caller, or an empty text when none does, so a
// failure that gets lost on its way shows up as a mismatch.
std::string Raised(const std::string& xml, const std::string& body, const std::string& templates = "",
                   bool diagnostics = false)
{
    try
    {
        Transform(xml, body, templates);
    }
    catch (const Velkor::CException& e)
    {
        // The message is the short text that can be compared as a whole; the diagnostic
        // information holds more and is only searched for parts.
        return diagnostics ? e.GetDiagnosticInformation().GetString() : e.GetMessage().GetString();
    }
    return "";
}

// Runs on the fixture project with its extension blocks. The attributes are a parameter so that a
// test can leave out or compute the extension name and set the format.
std::string ToOrm(const std::string& definition, const std::string& attributes = "extension=\"my_ext\"",
                  const std::string& templates = "")
{
    return Transform(CDocument::Fixture(),
                     "<x:ConvertFromExtensionToOrmAttributes " + attributes + ">" + definition +
                         "</x:ConvertFromExtensionToOrmAttributes>",
                     templates);
}

// Runs on the small project above, so the expected blocks can hold only its values: books, n1 and
// the length 4.
std::string ToExtension(const std::string& definition, const std::string& attributes = "extension=\"my_ext\"",
                        const std::string& templates = "")
{
    return Transform(s_ormProject,
                     "<x:ConvertFromOrmAttributesToExtension " + attributes + ">" + definition +
                         "</x:ConvertFromOrmAttributesToExtension>",
                     templates);
}

TEST(ExtensionXslt, RuleDefinitionsConvertInBothDirections)
{
    // The format {'elements'} is an attribute value template and is evaluated to elements before
    // the list kind is chosen, so definitions may take their values from the data.
    const std::string table = "<behavior name=\"table\"><entity name=\"table\"><parameter name=\"name\"/>"
                              "<parameter name=\"options\" type=\"list\" item-name=\"option\" format=\"csv\"/>"
                              "<parameter name=\"indexes\" type=\"list\" item-name=\"index\" format=\"{'elements'}\"/>"
                              "</entity></behavior>";
    EXPECT_EQ(ToOrm(table),
              "<out><orm-attributes><attribute name=\"MyExt\"><attribute name=\"Table\"><attribute name=\"Name\">books"
              "</attribute><attribute name=\"Options\"><attribute name=\"Option\">x</attribute><attribute "
              "name=\"Option\">y</attribute></attribute><attribute name=\"Indexes\"><attribute name=\"Index\">first"
              "</attribute><attribute name=\"Index\">second</attribute></attribute></attribute></attribute>"
              "</orm-attributes></out>");
    // The extension name from the data, rules and behaviours in any namespace, a list rule with
    // its storage attributes, a rule limited to another format.
    EXPECT_EQ(ToOrm("<o:behavior name=\"cols\" multiple-occurrences=\"yes\"><o:field-list name=\"c\" "
                    "storage-params=\"none\" storage-elements=\"L\" storage-element=\"I\"/>"
                    "<field name=\"skipped\" format=\"yaml\"/></o:behavior>",
                    "extension=\"{concat('my', '_ext')}\" format=\"php\""),
              "<out><orm-attributes/></out>");
    // The computed name my_ext finds the same blocks as the literal one, and the rule's PHP
    // matches the php asked for. Behaviour and rule may stand in another namespace, but the
    // parameter comment in that namespace is not read: the field id has the comment a<b, and no
    // Comment appears.
    EXPECT_EQ(ToOrm("<o:behavior name=\"cols\" multiple-occurrences=\"yes\"><o:field name=\"column\" "
                    "format=\"PHP\"><parameter name=\"maxLength\" alias=\"length\"/>"
                    "<o:parameter name=\"comment\"/><parameter name=\"x\" type=\"integer\"/></o:field></o:behavior>",
                    "extension=\"{concat('my', '_ext')}\" format=\"php\""),
              "<out><orm-attributes><attribute name=\"MyExt\"><attribute name=\"Cols\"><attribute name=\"Column\">id"
              "</attribute><attribute name=\"Length\">11</attribute></attribute><attribute name=\"Cols\">"
              "<attribute name=\"Column\">it's</attribute><attribute name=\"Length\">5</attribute></attribute>"
              "<attribute name=\"Cols\"><attribute name=\"Column\">say \"hi\"</attribute><attribute name=\"Length\">7"
              "</attribute></attribute><attribute name=\"Cols\"><attribute name=\"Column\">it's \"both\"</attribute>"
              "<attribute name=\"Length\">9</attribute></attribute></attribute></orm-attributes></out>");
    // A behaviour without rules converts nothing; an output name of its own.
    EXPECT_EQ(ToOrm("<behavior name=\"empty\" allow-empty=\"1\"/>"), "<out><orm-attributes/></out>");
    // An empty output attribute counts as none, so the element is named after the extension,
    // myExt. The two behaviours attach to different objects, one block for the entity and one for
    // the field.
    EXPECT_EQ(ToExtension("<behavior name=\"table\"><entity name=\"table\"><parameter name=\"name\"/></entity>"
                          "</behavior><behavior name=\"columns\"><field name=\"column\"><parameter name=\"length\"/>"
                          "</field></behavior>",
                          "extension=\"my_ext\" output=\"\""),
              "<out><maroka-extensions ref-uuid=\"e-book\"><myExt><table name=\"books\"/></myExt></maroka-extensions>"
              "<maroka-extensions ref-uuid=\"f-id\"><myExt><column length=\"4\"/></myExt></maroka-extensions></out>");
    // The output name changes only the element that is written. The attributes are still looked up
    // under the extension's name, MyExt.
    EXPECT_EQ(ToExtension("<behavior name=\"table\"><entity name=\"table\"><parameter name=\"name\"/></entity>"
                          "</behavior>",
                          "extension=\"my_ext\" output=\"zurn_data\""),
              "<out><maroka-extensions ref-uuid=\"e-book\"><zurnData><table name=\"books\"/></zurnData>"
              "</maroka-extensions></out>");
}

TEST(ExtensionXslt, CallbacksRunNamedTemplates)
{
    // The template in returns plain text, which becomes the content of an attribute that the rule
    // creates: on the element extra with the label V it gives [extra:V]. The templates out and
    // alone create their attribute themselves, so the names note and Seen come from the template
    // and not from the rule.
    const std::string templates =
        "<xsl:template name=\"in\"><xsl:value-of select=\"concat('[', name(), ':', @label, ']')\"/></xsl:template>"
        "<xsl:template name=\"out\"><xsl:attribute name=\"note\"><xsl:value-of select=\"concat('&lt;', ., '&gt;')\"/>"
        "</xsl:attribute></xsl:template>"
        "<xsl:template name=\"alone\"><xsl:element name=\"attribute\"><xsl:attribute name=\"name\">Seen"
        "</xsl:attribute><xsl:value-of select=\"name()\"/></xsl:element></xsl:template>";
    // A value callback gets the attribute's element or the child, a stand-alone one the rule element.
    EXPECT_EQ(ToOrm("<behavior name=\"extras\" multiple-occurrences=\"1\"><non-orm-field name=\"extra\">"
                    "<parameter name=\"label\" type=\"callback-value\" from-template=\"in\" to-template=\"out\"/>"
                    "<parameter name=\"missing\" type=\"callback-value\" from-template=\"in\"/>"
                    "<parameter name=\"s\" type=\"callback-standalone\" from-template=\"alone\"/>"
                    "</non-orm-field></behavior>",
                    "extension=\"my_ext\"", templates),
              "<out><orm-attributes><attribute name=\"MyExt\"><attribute name=\"Extras\"><attribute name=\"Extra\">"
              "virtual</attribute><attribute name=\"Label\">[extra:V]</attribute><attribute name=\"Seen\">extra"
              "</attribute></attribute><attribute name=\"Extras\"><attribute name=\"Extra\">it's</attribute>"
              "<attribute name=\"Label\">[extra:A]</attribute><attribute name=\"Seen\">extra</attribute></attribute>"
              "</attribute></orm-attributes></out>");
    // The value is found under Note, the parameter's own name, so the alias has no effect on a
    // value callback. The template puts n1 in angle brackets, and the serialiser escapes the
    // opening one.
    EXPECT_EQ(ToExtension("<behavior name=\"table\"><entity name=\"table\"><parameter name=\"note\" "
                          "type=\"callback-value\" from-template=\"in\" to-template=\"out\" alias=\"ignored\"/>"
                          "</entity></behavior>",
                          "extension=\"my_ext\"", templates),
              "<out><maroka-extensions ref-uuid=\"e-book\"><myExt><table note=\"&lt;n1&gt;\"/></myExt>"
              "</maroka-extensions></out>");
    // The stylesheet has no template of this name. The diagnostic text is asked for, as the test
    // looks for the name of the template as well as the reason.
    const std::string missing = Raised(
        CDocument::Fixture(),
        "<x:ConvertFromExtensionToOrmAttributes extension=\"my_ext\"><behavior name=\"t\"><entity name=\"table\">"
        "<parameter name=\"s\" type=\"callback-standalone\" from-template=\"nowhere\"/></entity></behavior>"
        "</x:ConvertFromExtensionToOrmAttributes>",
        "", true);
    // Only parts are searched for, since the diagnostic text holds more than these words. The
    // whole text is printed when one is missing.
    EXPECT_NE(missing.find("nowhere"), std::string::npos) << missing;
    EXPECT_NE(missing.find("not found"), std::string::npos) << missing;
}

TEST(ExtensionXslt, EveryFailureReachesTheCaller)
{
    // Element and attributes are separate because both elements share the reading of definitions
    // but name themselves in the message about the extension. An extension name that evaluates to
    // nothing, as {@nothing} does, counts as missing. Rule names and list formats are matched with
    // their letter case: Field and CSV are unknown, although a rule's own format may be PHP for
    // php.
    struct stCase
    {
        const char* element;
        const char* attributes;
        const char* definition;
        const char* message;
    } cases[] = {
        {"ConvertFromExtensionToOrmAttributes", "", "",
         "missing `extension` name in ConvertFromExtensionToOrmAttributes"},
        {"ConvertFromOrmAttributesToExtension", "extension=\"{@nothing}\"", "",
         "missing `extension` name in ConvertFromOrmAttributesToExtension"},
        {"ConvertFromExtensionToOrmAttributes", "extension=\"e\"", "<behavior multiple-occurrences=\"1\"/>",
         "missing `name` name in <behavior>"},
        {"ConvertFromExtensionToOrmAttributes", "extension=\"e\"",
         "<behavior name=\"cols\"><Field name=\"c\"/></behavior>", "Unknown rule `Field` in behavior [cols]"},
        {"ConvertFromOrmAttributesToExtension", "extension=\"e\"", "<behavior name=\"b\"><unknown/></behavior>",
         "Unknown rule `unknown` in behavior [b]"},
        {"ConvertFromExtensionToOrmAttributes", "extension=\"e\"",
         "<behavior name=\"b\"><entity name=\"t\"><parameter name=\"p\" type=\"list\"/></entity></behavior>",
         "Unknown list format []"},
        {"ConvertFromOrmAttributesToExtension", "extension=\"e\"",
         "<behavior name=\"b\"><entity name=\"t\"><parameter name=\"p\" type=\"list\" format=\"CSV\"/></entity>"
         "</behavior>",
         "Unknown list format [CSV]"},
    };
    // The messages are compared as a whole, so a changed wording fails here too. The definition is
    // printed with a mismatch, because several cases use the same element.
    for (const stCase& c : cases)
        EXPECT_EQ(Raised(CDocument::Fixture(), std::string("<x:") + c.element + " " + c.attributes + ">" +
                                                   c.definition + "</x:" + c.element + ">"),
                  c.message)
            << c.definition;
    // An entity rule outside an entity with a uuid.
    EXPECT_EQ(Raised("<maroka><entity name=\"Book\"><orm-attributes><attribute name=\"MyExt\"><attribute "
                     "name=\"T\"/></attribute></orm-attributes></entity></maroka>",
                     "<x:ConvertFromOrmAttributesToExtension extension=\"my_ext\"><behavior name=\"t\">"
                     "<entity name=\"t\"/></behavior></x:ConvertFromOrmAttributesToExtension>"),
              "Missing merge uuid");
}

TEST(ExtensionXslt, HandlersWithoutContextRaiseThroughTheCarrier)
{
    // The carrier outlives a single test, so an exception left in it would be taken for the one
    // raised below.
    Velkor::Xml::CCallbackExceptionCarrier::Reset();
    CDocument document("<maroka/>");
    // The node belongs to the document, which must stay alive until both handlers have run.
    xmlNode* node = document.Root()->GetNode();
    // The handler is called as the XSLT library would call it, but without a transformation
    // context. It must not throw through the library's C code, so it returns normally and leaves
    // its exception in the carrier.
    CExtensionOrmAttributeTransformationXslt::elementConvertFromOrmAttributesToExtension(nullptr, node, node, nullptr);
    std::string message;
    try
    {
        // Back on the C++ side the stored exception is thrown again, with its type and message
        // kept.
        Velkor::Xml::CCallbackExceptionCarrier::RethrowIfAny();
    }
    catch (const Velkor::CException& e)
    {
        message = e.GetMessage().GetString();
    }
    EXPECT_EQ(message, "Invalid element xslt ZURN extension");
    // Here the input node is null as well, and again the call must return and leave an exception
    // behind.
    CExtensionOrmAttributeTransformationXslt::elementConvertFromExtensionToOrmAttributes(nullptr, nullptr, node,
                                                                                         nullptr);
    EXPECT_TRUE(Velkor::Xml::CCallbackExceptionCarrier::HasException());
    // Clears the exception that was only looked at, so that it doesn't surface in a later test.
    Velkor::Xml::CCallbackExceptionCarrier::Reset();
}
} // namespace
