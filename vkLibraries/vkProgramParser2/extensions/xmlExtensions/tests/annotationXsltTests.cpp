/*
 * Checks the annotation extension on small XML inputs by comparing exact output text. Transform is
 * the common path: it registers the namespace, wraps a template body in a stylesheet, runs it on
 * an input string and returns the root element compactly; TransformError turns an exception from
 * that path into text, and ReadEach applies one reading element to annotations one by one. The
 * tests cover reading annotations, writing them, lookups, names containing quotes and error
 * messages. The last one compares a stylesheet without the extension against the xsltproc tool.
 */
#include "vkLibraries/vkProgramParser2/extensions/xmlExtensions/annotationXsltExtension.h"

#include "vkLibraries/vkProgramParser2/ast/utils/annotationTestXml.h"

#include "testing/vkTestXslt.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "testing/vkTestCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace
{
using ProgramParser2::CAnnotationXmlHelperXslt;

// Copies by explicit length and gives null its own marker, so a null result cannot pass for an
// empty one.
std::string Text(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}

// One of the sample annotation documents.
std::string Sample(XString (*document)())
{
    // Taking the function and not its result lets the case tables hold plain pointers and build a
    // document when its case runs.
    return Text(document());
}

// Transform calls this on every run, so registering has to tolerate being repeated within one
// process.
void RegisterOnce()
{
    VkTest::RegisterXsltNamespace<CAnnotationXmlHelperXslt>();
}

std::string Stylesheet(const std::string& templates)
{
    // The URI is taken from the class, so the stylesheets follow it if it changes. Listing the
    // prefix in extension-element-prefixes is what makes libxslt execute the a: elements instead
    // of copying them.
    return std::string("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                       "xmlns:a='") +
           CAnnotationXmlHelperXslt::GetURI() + "' extension-element-prefixes='a'>" + templates + "</xsl:stylesheet>";
}

// Runs the template body (matched on "/") over the input; answers the result's root element
// in compact form.
std::string Transform(const std::string& body, const std::string& input)
{
    RegisterOnce();
    Velkor::CXsltManipulator stylesheet;
    const std::string text = Stylesheet("<xsl:template match='/'>" + body + "</xsl:template>");
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value; a
    // failed load is recorded and the run goes on.
    EXPECT_TRUE(stylesheet.LoadFromBuffer(XString(text.c_str()), Velkor::CFilePath()));
    Velkor::CXmlManipulator document;
    EXPECT_TRUE(document.LoadFromBuffer(XString(input.c_str()), Velkor::CFilePath()));
    // The empty map means that no stylesheet parameters are passed.
    Velkor::XmlManipulator result = stylesheet.TransformXml(document, String::mapString());
    // Both a null result and a document without a root end in the same marker text, so a failed
    // transformation shows up as a plain mismatch.
    Velkor::XmlElement root = result ? result->GetRootElement() : Velkor::XmlElement();
    return root ? Text(root->SaveNodeToBuffer(true)) : std::string("<no root>");
}

// Expects the body to fail and answers the exception's message, followed by a bar and the trace
// data if there is any. An exact comparison without a bar therefore also proves that no trace was
// attached.
std::string TransformError(const std::string& body, const std::string& input)
{
    try
    {
        // The prefix moves normal output away from position 0, so tests asking that the message be
        // found at 0 fail when no exception is thrown.
        return "<no error> " + Transform(body, input);
    }
    catch (const Velkor::CException& exception)
    {
        const XString trace = exception.GetTraceData();
        return Text(exception.GetMessage()) + (trace.IsNull() ? std::string() : "|" + Text(trace));
    }
}

// One reading element applied to each annotation of a document in turn (xpath ".").
std::string ReadEach(const char* element, const std::string& document)
{
    // The item element is written for an annotation that yields nothing too, so the items in the
    // expected text stay aligned with the annotations in the input. The document's root has to be
    // the annotations element.
    return Transform(std::string("<out><xsl:for-each select='annotations/annotation'><item><a:") + element +
                         " xpath='.'/></item></xsl:for-each></out>",
                     document);
}

// Covers the value shapes in two annotations: Column has two plain pairs and a pair holding an
// array, and JoinTable has an array that holds a nested annotation. In C++ source the doubled
// backslash stands for one, so the name is ORM\Column.
const char* kStruct = "<annotations><annotation name='Column' full-name='ORM\\Column'>"
                      "<annotation-key-value name='type'><annotation-value value='string'/></annotation-key-value>"
                      "<annotation-key-value name='nullable'><annotation-value value='true'/></annotation-key-value>"
                      "<annotation-key-value name='options'><annotation-array><annotation-key-value name='unsigned'>"
                      "<annotation-value value='true'/></annotation-key-value></annotation-array>"
                      "</annotation-key-value></annotation>"
                      "<annotation name='JoinTable' full-name='ORM\\JoinTable'>"
                      "<annotation-key-value name='joinColumns'><annotation-array>"
                      "<annotation name='ORM\\JoinColumn' full-name='ORM\\JoinColumn'>"
                      "<annotation-key-value name='name'><annotation-value value='a_id'/></annotation-key-value>"
                      "<annotation-key-value name='referencedColumnName'><annotation-value value='id'/>"
                      "</annotation-key-value></annotation></annotation-array></annotation-key-value></annotation>"
                      "</annotations>";
} // namespace

// Converts the same field twice, first with the default rules and then with a rule that turns it
// into an annotation.
TEST(AnnotationXslt, WritingWorkedExample)
{
    // The options child has an empty element inside, which is the case that becomes a bare value
    // and not a pair.
    const std::string field = "<field name='title' type='string'><options><unsigned/></options></field>";
    // Without a rule the selected element becomes a key-value pair whose attributes and children
    // are entries of an array. The empty unsigned element turns into a bare value carrying its
    // name. The prefix ORM has no effect here, since no annotation is created.
    EXPECT_EQ(
        "<out><annotation-key-value name=\"field\"><annotation-array>"
        "<annotation-key-value name=\"name\"><annotation-value value=\"title\"/></annotation-key-value>"
        "<annotation-key-value name=\"type\"><annotation-value value=\"string\"/></annotation-key-value>"
        "<annotation-key-value name=\"options\"><annotation-array><annotation-value value=\"unsigned\"/>"
        "</annotation-array></annotation-key-value></annotation-array></annotation-key-value></out>",
        Transform("<out><xsl:for-each select='field'><a:ConvertElementToAnnotationElement xpath='.' prefix='ORM'/>"
                  "</xsl:for-each></out>",
                  field));
    // The as-annotation rule makes field an annotation: its first letter is raised and the prefix
    // joined with a backslash, giving ORM\Field. Its entries now sit directly below the annotation
    // without an array around them, while the nested options pair keeps its array.
    EXPECT_EQ("<out><annotation name=\"ORM\\Field\">"
              "<annotation-key-value name=\"name\"><annotation-value value=\"title\"/></annotation-key-value>"
              "<annotation-key-value name=\"type\"><annotation-value value=\"string\"/></annotation-key-value>"
              "<annotation-key-value name=\"options\"><annotation-array><annotation-value value=\"unsigned\"/>"
              "</annotation-array></annotation-key-value></annotation></out>",
              Transform("<out><xsl:for-each select='field'><a:ConvertElementToAnnotationElement xpath='.' prefix='ORM'>"
                        "<convert-rules><as-annotation name='field'/></convert-rules>"
                        "</a:ConvertElementToAnnotationElement></xsl:for-each></out>",
                        field));
}

TEST(AnnotationXslt, ReadingWorkedExamples)
{
    // Plain pairs become attributes, and the options array becomes a child element with one
    // key-value entry. Defaults fill gaps without overwriting: kind is missing and gets column,
    // whereas type already has string, so the default lost is dropped.
    EXPECT_EQ("<out type=\"string\" nullable=\"true\" kind=\"column\"><options>"
              "<key-value name=\"unsigned\" value=\"true\"/></options></out>",
              Transform("<out><a:ConvertAnnotationElementsToChildElementsAndAttributes full-name='ORM\\Column'>"
                        "<default-values><default name='kind' value='column'/><default name='type' value='lost'/>"
                        "</default-values></a:ConvertAnnotationElementsToChildElementsAndAttributes></out>",
                        kStruct));
    // The key joinColumns gives the outer join-columns element, and the nested annotation
    // ORM\JoinColumn gives join-column, with its namespace left off and its own pairs as
    // attributes.
    EXPECT_EQ(
        "<out><join-columns><join-column name=\"a_id\" referenced-column-name=\"id\"/></join-columns></out>",
        Transform("<out><a:ConvertAnnotationElementsToChildElementsAndAttributes full-name='ORM\\JoinTable'/></out>",
                  kStruct));
}

// Runs the three plural reading elements over three sample documents, nine combinations in all, to
// show how they treat pairs, bare values and arrays differently.
TEST(AnnotationXslt, ReadingElementsOverTheSampleDocuments)
{
    struct stCase
    {
        XString (*document)();
        const char* element;
        const char* expected;
    };
    using ProgramParser2::GetAnnotationTestXml;
    using ProgramParser2::GetAnnotationTestXml_Array;
    using ProgramParser2::GetAnnotationTestXml_InnerValue;
    // The attribute reader keeps named pairs and leaves out bare values and arrays, hence the
    // empty items. The child-element reader writes a pair's value in a value element and loses its
    // name, so name="products" becomes just products. The combined reader uses attributes for
    // pairs and child elements for the rest. Arrays become elements named after their key, in
    // which a bare entry such as persist is an empty element and a plain pair is a key-value
    // element with its encapsuler and divider.
    const stCase cases[] = {
        {GetAnnotationTestXml, "ConvertAnnotationElementsToAttributes",
         "<out><item/><item name=\"products\" schema=\"default\" language=\"cz\"/><item/>"
         "<item prop1=\"val1\" prop2=\"val2\"/><item meaning-of-life=\"dont know for sure\"/><item/></out>"},
        {GetAnnotationTestXml, "ConvertAnnotationElementsToChildElements",
         "<out><item/><item><value>products</value><value>default</value><value>cz</value></item>"
         "<item><value>products</value></item><item><value>val1</value><value>val2</value></item>"
         "<item><value>dont know for sure</value></item><item><value>SINGLE_TABLE</value></item></out>"},
        {GetAnnotationTestXml, "ConvertAnnotationElementsToChildElementsAndAttributes",
         "<out><item/><item name=\"products\" schema=\"default\" language=\"cz\"/><item><value>products</value>"
         "</item><item prop1=\"val1\" prop2=\"val2\"/><item meaning-of-life=\"dont know for sure\"/>"
         "<item><value>SINGLE_TABLE</value></item></out>"},
        {GetAnnotationTestXml_Array, "ConvertAnnotationElementsToAttributes",
         "<out><item/><item name=\"products\"/><item name=\"bugs_products\"/><item/><item/></out>"},
        {GetAnnotationTestXml_Array, "ConvertAnnotationElementsToChildElements",
         "<out><item/><item><value>products</value><options><key-value name=\"collate\" encapsuler=\"&quot;\" "
         "divider=\"=\" value=\"utf8_swedish_ci\"/></options></item><item><value>bugs_products</value>"
         "<join-columns><join-column name=\"bug_id_1\" referenced-column-name=\"bug_id_2\"/></join-columns></item>"
         "<item><cascade><persist/><update/></cascade></item><item><value>SINGLE_TABLE</value></item></out>"},
        {GetAnnotationTestXml_Array, "ConvertAnnotationElementsToChildElementsAndAttributes",
         "<out><item/><item name=\"products\"><options><key-value name=\"collate\" encapsuler=\"&quot;\" "
         "divider=\"=\" value=\"utf8_swedish_ci\"/></options></item><item name=\"bugs_products\">"
         "<join-columns><join-column name=\"bug_id_1\" referenced-column-name=\"bug_id_2\"/></join-columns></item>"
         "<item><cascade><persist/><update/></cascade></item><item><value>SINGLE_TABLE</value></item></out>"},
        {GetAnnotationTestXml_InnerValue, "ConvertAnnotationElementsToAttributes",
         "<out><item/><item usage=\"NONSTRICT_READ_WRITE\" region=\"region\"/></out>"},
        {GetAnnotationTestXml_InnerValue, "ConvertAnnotationElementsToChildElements",
         "<out><item><value>NONSTRICT_READ_WRITE</value></item>"
         "<item><value>NONSTRICT_READ_WRITE</value><value>region</value></item></out>"},
        {GetAnnotationTestXml_InnerValue, "ConvertAnnotationElementsToChildElementsAndAttributes",
         "<out><item><value>NONSTRICT_READ_WRITE</value></item>"
         "<item usage=\"NONSTRICT_READ_WRITE\" region=\"region\"/></out>"},
    };
    // The element name is added to the message; the sample is recognizable from the expected text.
    for (const auto& item : cases)
        EXPECT_EQ(item.expected, ReadEach(item.element, Sample(item.document))) << item.element;
}

// Exercises the options of the reading elements: encapsulation, renaming, names for bare values,
// and masks on annotations and on their entries.
TEST(AnnotationXslt, ReadingOptions)
{
    // The extra root makes the annotations element a child of the context node, which is where the
    // elements look when no xpath is given.
    const std::string flat = "<r>" + Sample(ProgramParser2::GetAnnotationTestXml) + "</r>";
    // The whole list below the source, with an encapsulating element in its namespace, rename
    // rules (destination as attribute and as content), bare values as an attribute and a mask.
    EXPECT_EQ(
        "<out><wrap xmlns=\"urn:x\" title=\"products\" schema=\"default\" language=\"cz\" bare=\"products\" "
        "prop1=\"val1\" prop2=\"val2\" ml=\"dont know for sure\"/></out>",
        Transform("<xsl:for-each select='r'><out><a:ConvertAnnotationElementsToAttributes encapsuler='wrap' "
                  "encapsuler-ns='urn:x' default-value-element='ignored' default-value-attribute='bare' "
                  "mask=\"not(@name='InheritanceType')\"><rename-rules><rename source='name' destination='title'/>"
                  "<rename source='MeaningOfLife'>ml</rename></rename-rules>"
                  "</a:ConvertAnnotationElementsToAttributes></out></xsl:for-each>",
                  flat));
    // The full name narrows the list to TableShort, whose one bare value is products. The
    // default-value-element option replaces the standard element name value with v.
    EXPECT_EQ(
        "<out><v>products</v></out>",
        Transform("<xsl:for-each select='r'><out><a:ConvertAnnotationElementsToChildElements "
                  "full-name='Doctrine\\ORM\\Mapping\\TableShort' default-value-element='v'/></out></xsl:for-each>",
                  flat));
    // XPath positions start at 1, so this picks the Table annotation with name, schema and
    // language. The child mask is tested against the entries inside the annotation and lets schema
    // alone through.
    EXPECT_EQ("<out><item schema=\"default\"/></out>",
              Transform("<out><xsl:for-each select='r/annotations/annotation[2]'><item>"
                        "<a:ConvertAnnotationElementsToAttributes xpath='.' child-mask=\"@name='schema'\"/></item>"
                        "</xsl:for-each></out>",
                        flat));
}

// With nothing selected, the readers write neither the encapsulating element nor the defaults, so
// the output element stays empty.
TEST(AnnotationXslt, EmptySelectionWritesNothing)
{
    // The annotations list exists but has no entries, which separates an empty selection from a
    // missing list.
    const std::string none = "<r><annotations/></r>";
    for (const char* element : {"ConvertAnnotationElementsToAttributes", "ConvertAnnotationElementsToChildElements",
                                "ConvertAnnotationElementsToChildElementsAndAttributes"})
        EXPECT_EQ("<out/>", Transform(std::string("<xsl:for-each select='r'><out><a:") + element +
                                          " encapsuler='wrap'><default-values><default name='d' value='1'/>"
                                          "</default-values></a:" +
                                          element + "></out></xsl:for-each>",
                                      none))
            << element;
    // Writing: without xpath nothing is selected; always-create builds only the root structure.
    EXPECT_EQ("<out/>", Transform("<out><xsl:for-each select='r'><a:ConvertXpathToAnnotationElement encapsule='true' "
                                  "name='entity' prefix='ORM'/></xsl:for-each></out>",
                                  none));
    // The same selection as above, but always-create forces the wrapper and the annotation. It
    // also shows that encapsule accepts yes as well as true, that entity with prefix ORM becomes
    // ORM\Entity, and that ast-param is copied onto the annotation.
    EXPECT_EQ("<out><annotations><annotation name=\"ORM\\Entity\" ast-param=\"merge-with-previous\"/>"
              "</annotations></out>",
              Transform("<out><xsl:for-each select='r'><a:ConvertXpathToAnnotationElement encapsule='yes' "
                        "always-create='1' name='entity' prefix='ORM' ast-param='merge-with-previous'/>"
                        "</xsl:for-each></out>",
                        none));
}

// Table of writing options. A case body runs with the input's root element as the context node,
// and the name is printed when a case fails.
TEST(AnnotationXslt, WritingOptions)
{
    // The struct carries a name because several bodies use the same extension element, so the
    // element alone would not identify a failing case.
    struct stCase
    {
        const char* name;
        const char* body;
        const char* input;
        const char* expected;
    };
    // In the first case the select of the xpath child is itself an expression, so the path is
    // quoted again as a string; not-null, which no rule renames, becomes notNull. Divider and
    // encapsuler land on pairs made from elements, not on len, which comes from an attribute.
    // Without an xpath the element converter takes the context node's children, so field itself is
    // absent in the third case. There, ns and kind steer name and type and are not written as
    // entries; an ns attribute wins over prefix, giving My\Ns\Column.
    const stCase cases[] = {
        {"rename rule with destination as attribute and as content, xpath from a child element",
         "<a:ConvertAttributesToAnnotationElement><xpath select=\"'@*'\"/><rename-rules>"
         "<rename source='type' destination='kind'/><rename source='length'>Size</rename></rename-rules>"
         "</a:ConvertAttributesToAnnotationElement>",
         "<field type='string' length='5' not-null='yes'/>",
         "<out><annotation-key-value name=\"kind\"><annotation-value value=\"string\"/></annotation-key-value>"
         "<annotation-key-value name=\"Size\"><annotation-value value=\"5\"/></annotation-key-value>"
         "<annotation-key-value name=\"notNull\"><annotation-value value=\"yes\"/></annotation-key-value></out>"},
        {"remove-prefix, divider and encapsuler on element pairs only",
         "<a:ConvertElementToAnnotationElement xpath='.' remove-prefix='x-' divider='=' encapsuler='\"'/>",
         "<x-field x-len='3'><x-cascade><x-persist/></x-cascade><x-note>hi</x-note></x-field>",
         "<out><annotation-key-value name=\"field\" divider=\"=\" encapsuler=\"&quot;\"><annotation-array>"
         "<annotation-key-value name=\"len\"><annotation-value value=\"3\"/></annotation-key-value>"
         "<annotation-key-value name=\"cascade\" divider=\"=\" encapsuler=\"&quot;\"><annotation-array>"
         "<annotation-value value=\"persist\"/></annotation-array></annotation-key-value>"
         "<annotation-key-value name=\"note\" divider=\"=\" encapsuler=\"&quot;\"><annotation-value value=\"hi\"/>"
         "</annotation-key-value></annotation-array></annotation-key-value></out>"},
        {"set-prefix-from-attribute and set-element-type-from-attribute",
         "<a:ConvertElementToAnnotationElement set-prefix-from-attribute='ns' "
         "set-element-type-from-attribute='kind' prefix='ORM'/>",
         "<field><column ns='My\\Ns' kind='annotation' size='1'/><index kind='annotation-text' a='b'/>"
         "<plain ns='Other' v='2'/></field>",
         "<out><annotation name=\"My\\Ns\\Column\"><annotation-key-value name=\"size\"><annotation-value value=\"1\"/>"
         "</annotation-key-value></annotation><annotation-text name=\"index\"><annotation-key-value name=\"a\">"
         "<annotation-value value=\"b\"/></annotation-key-value></annotation-text>"
         "<annotation-key-value name=\"Other\\plain\"><annotation-array><annotation-key-value name=\"v\">"
         "<annotation-value value=\"2\"/></annotation-key-value></annotation-array></annotation-key-value></out>"},
        {"the mask applies at every level",
         "<a:ConvertElementToAnnotationElement xpath='self::*' mask=\"not(local-name()='skip')\"/>",
         "<field skip='1' keep='2'><options skip='3'><skip/><unsigned/></options></field>",
         "<out><annotation-key-value name=\"field\"><annotation-array><annotation-key-value name=\"keep\">"
         "<annotation-value value=\"2\"/></annotation-key-value><annotation-key-value name=\"options\">"
         "<annotation-array><annotation-value value=\"unsigned\"/></annotation-array></annotation-key-value>"
         "</annotation-array></annotation-key-value></out>"},
        {"element mode: attributes and children of the named child in one root structure",
         "<a:ConvertXpathToAnnotationElement element='table' encapsule='true' name='table' prefix='ORM'/>",
         "<entity><table name='t' schema='s'><index/></table><other x='1'/></entity>",
         "<out><annotations><annotation name=\"ORM\\Table\"><annotation-key-value name=\"name\">"
         "<annotation-value value=\"t\"/></annotation-key-value><annotation-key-value name=\"schema\">"
         "<annotation-value value=\"s\"/></annotation-key-value><annotation-value value=\"index\"/>"
         "</annotation></annotations></out>"},
        {"an element name cannot widen the selection", "<a:ConvertXpathToAnnotationElement element=\"x' or '1'='1\"/>",
         "<entity><table name='t'/></entity>", "<out/>"},
    };
    // The select on any root name lets the inputs use different roots such as field, x-field and
    // entity. In the mask case, skip is dropped both as an attribute and as an element, on the
    // outer and the inner level. The last case compares the element name as text, so its quotes
    // match nothing and no annotation is created.
    for (const auto& item : cases)
        EXPECT_EQ(
            item.expected,
            Transform(std::string("<out><xsl:for-each select='*'>") + item.body + "</xsl:for-each></out>", item.input))
            << item.name;
    // The element option builds its own selection, so combining it with a mask is rejected even if
    // the mask would accept everything. Position 0 requires the message to begin with this text.
    EXPECT_EQ(0u, TransformError("<out><xsl:for-each select='*'><a:ConvertXpathToAnnotationElement element='table' "
                                 "mask='true()'/></xsl:for-each></out>",
                                 "<entity><table name='t'/></entity>")
                      .find("Invalid annotation mask settings. can't use `element` together with `mask`"));
}

// Covers single-value lookups in both forms, as elements that write text and as XPath functions
// that return a value, together with their failures.
TEST(AnnotationXslt, LookupsAndFunctions)
{
    const std::string document = "<r>" + std::string(kStruct) + "</r>";
    // The bars separate five results: string, nothing, true, nothing, nothing. The path
    // options/unsigned writes nothing, because the pair lies inside an array and not directly
    // below options. The existence element writes true on a match and no text otherwise, also when
    // the annotation exists but the sub-path does not.
    EXPECT_EQ(
        "<out>string||true||</out>",
        Transform("<xsl:for-each select='r'><out><a:GetAnnotationValueAsString full-name='ORM\\Column' "
                  "sub-path='type'/>|<a:GetAnnotationValueAsString full-name='ORM\\Column' "
                  "sub-path='options/unsigned'/>|<a:ExistsAnnotationElementByFullName full-name='ORM\\JoinTable'/>|"
                  "<a:ExistsAnnotationElementByFullName full-name='ORM\\Missing'/>|"
                  "<a:ExistsAnnotationElementByFullName full-name='ORM\\Column' sub-path='nothing'/></out>"
                  "</xsl:for-each>",
                  document));
    // Unlike the element, the existence function yields false for a missing annotation, so a
    // stylesheet can print the answer. The second argument is optional, and a missing value comes
    // back as empty text. A pair holding an array still counts as existing.
    EXPECT_EQ("<out>string|true|false|true|</out>",
              Transform("<xsl:for-each select='r'><out><xsl:value-of select=\"a:GetAnnotationValueAsStringFce("
                        "'ORM\\Column', 'type')\"/>|<xsl:value-of select=\"a:ExistsAnnotationElementByFullNameFce("
                        "'ORM\\JoinTable')\"/>|<xsl:value-of select=\"a:ExistsAnnotationElementByFullNameFce("
                        "'ORM\\None')\"/>|<xsl:value-of select=\"a:ExistsAnnotationElementByFullNameFce('ORM\\Column', "
                        "'options')\"/>|<xsl:value-of select=\"a:GetAnnotationValueAsStringFce('ORM\\None')\"/></out>"
                        "</xsl:for-each>",
                        document));
    // Takes the annotation's single bare value x and writes it under the attribute name given in
    // the stylesheet. The annotation has no pairs, so no key is involved.
    EXPECT_EQ("<out kind=\"x\"/>",
              Transform("<xsl:for-each select='r'><out><a:ConvertAnnotationElementToAttribute full-name='ORM\\Bare' "
                        "attribute='kind'/></out></xsl:for-each>",
                        "<r><annotations><annotation name='Bare' full-name='ORM\\Bare'><annotation-value value='x'/>"
                        "</annotation></annotations></r>"));
    // The calls lie just outside the accepted range of one to two arguments, one function being
    // called with none and the other with three. The search text repeats the message exactly as it
    // is produced.
    for (const char* call :
         {"a:GetAnnotationValueAsStringFce()", "a:ExistsAnnotationElementByFullNameFce('a','b','c')"})
        EXPECT_NE(std::string::npos,
                  TransformError(std::string("<xsl:for-each select='r'><out><xsl:value-of select=\"") + call +
                                     "\"/></out></xsl:for-each>",
                                 document)
                      .find("need [1 - 2arguments"))
            << call;
    // A value asked of a pair holding an array.
    EXPECT_EQ(0u, TransformError("<xsl:for-each select='r'><a:GetAnnotationValueAsString full-name='ORM\\Column' "
                                 "sub-path='options'/></xsl:for-each>",
                                 document)
                      .find("Unknown annotation type to convert it to string: annotation-array"));
}

// Annotation and key names may contain an apostrophe, a double quote or both. XPath 1.0 string
// literals have no escape character, so a name with both kinds cannot be written as one literal;
// such names have to be matched as text.
TEST(AnnotationXslt, NamesWithQuotesAreComparedAsText)
{
    // The three annotations have an apostrophe, a double quote, and both, in the full name as well
    // as in the key. Their distinct values show which one a lookup found.
    const std::string document =
        "<r><annotations>"
        "<annotation name='A' full-name=\"N\\A'pos\"><annotation-key-value name=\"k'1\"><annotation-value "
        "value='apostrophe'/></annotation-key-value></annotation>"
        "<annotation name='B' full-name='N\\B&quot;quote'><annotation-key-value name='k&quot;2'><annotation-value "
        "value='quote'/></annotation-key-value></annotation>"
        "<annotation name='C' full-name=\"N\\C'both&quot;\"><annotation-key-value name=\"k'&quot;3\">"
        "<annotation-value value='both'/></annotation-key-value></annotation>"
        "</annotations></r>";
    // The names pass through variables whose content is plain element text, so the stylesheet
    // itself needs no XPath literal containing quotes.
    EXPECT_EQ("<out>apostrophe|quote|both</out>",
              Transform("<xsl:for-each select='r'><out>"
                        "<xsl:variable name='a'>N\\A'pos</xsl:variable><xsl:variable name='ka'>k'1</xsl:variable>"
                        "<xsl:variable name='b'>N\\B\"quote</xsl:variable><xsl:variable name='kb'>k\"2</xsl:variable>"
                        "<xsl:variable name='c'>N\\C'both\"</xsl:variable><xsl:variable name='kc'>k'\"3</xsl:variable>"
                        "<xsl:value-of select='a:GetAnnotationValueAsStringFce($a, $ka)'/>|"
                        "<xsl:value-of select='a:GetAnnotationValueAsStringFce($b, $kb)'/>|"
                        "<xsl:value-of select='a:GetAnnotationValueAsStringFce($c, $kc)'/>"
                        "</out></xsl:for-each>",
                        document));
    // Texts that would close the quotes of a pasted predicate select nothing.
    EXPECT_EQ("<out/>", Transform("<xsl:for-each select='r'><out><a:ConvertAnnotationElementsToAttributes "
                                  "full-name=\"x' or '1'='1\"/></out></xsl:for-each>",
                                  document));
    // Both lookups write nothing, which leaves just the bar. The first finds its annotation but no
    // key equal to the whole sub-path text; the second finds no annotation with that full name.
    EXPECT_EQ("<out>|</out>",
              Transform("<xsl:for-each select='r'><out><a:GetAnnotationValueAsString "
                        "full-name=\"N\\A'pos\" sub-path=\"x' or '1'='1\"/>|<a:ExistsAnnotationElementByFullName "
                        "full-name=\"' or '1'='1\"/></out></xsl:for-each>",
                        document));
    // The element form evaluates attribute value templates, so the full name in braces is replaced
    // by the variable's text before the lookup, while the sub-path is given directly.
    EXPECT_EQ("<out>quote</out>",
              Transform("<xsl:for-each select='r'><out><xsl:variable name='b'>N\\B\"quote</xsl:variable>"
                        "<a:GetAnnotationValueAsString full-name='{$b}' sub-path='k\"2'/></out></xsl:for-each>",
                        document));
}

// Errors raised inside an extension element have to come out of TransformXml as exceptions, with
// the path of the element concerned in the message.
TEST(AnnotationXslt, FailuresInsideElementsReachTheCaller)
{
    // One pair with two values cannot be turned into a single attribute.
    const std::string twoValues =
        "<r><annotations><annotation name='X' full-name='X'><annotation-key-value name='k'>"
        "<annotation-value value='1'/><annotation-value value='2'/></annotation-key-value></annotation>"
        "</annotations></r>";
    // The path is readable and not strict XPath: steps are labelled with the name attribute's
    // value, as in annotation[name='X'].
    EXPECT_EQ("Invalid <key-value> element, too many child values - in element "
              "[/r/annotations/annotation[name='X']/annotation-key-value[name='k']]",
              TransformError("<xsl:for-each select='r'><out><a:ConvertAnnotationElementsToAttributes/></out>"
                             "</xsl:for-each>",
                             twoValues));
    // The pair named inner has no child at all and sits inside an array, so the check is reached
    // through the nested conversion.
    const std::string emptyPairInArray =
        "<r><annotations><annotation name='X' full-name='X'><annotation-key-value name='k'><annotation-array>"
        "<annotation-key-value name='inner'/></annotation-array></annotation-key-value></annotation>"
        "</annotations></r>";
    // Just the start of the message and of the path is fixed here, so the labelling of the deeper
    // steps is left open.
    EXPECT_EQ(0u, TransformError("<xsl:for-each select='r'><out><a:ConvertAnnotationElementsToChildElements/></out>"
                                 "</xsl:for-each>",
                                 emptyPairInArray)
                      .find("Invalid <key-value> element, missing child value - in element [/r/annotations/"))
        << "a pair without child inside an array";
    // The xpath selects an element that is neither an annotation nor a list of them. The message
    // names that element, other, while the path points to the context node /r from which it was
    // selected.
    EXPECT_EQ("Can't convert Annotations to XmlNode from element [other] - in element [/r]",
              TransformError("<xsl:for-each select='r'><out><a:ConvertAnnotationElementsToAttributes xpath='*'/></out>"
                             "</xsl:for-each>",
                             "<r><other/></r>"));
}

// A plain stylesheet with sorting, counting and indentation must give the same bytes as the
// command-line tool, even with the extension registered in the process.
TEST(AnnotationXslt, StylesheetWithoutTheNamespaceMatchesXsltproc)
{
    // Registered on purpose although the stylesheet does not use the namespace, so that the
    // comparison covers a process in which the extension is present.
    RegisterOnce();
    const std::string stylesheet =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='xml' indent='yes'/>"
        "<xsl:template match='/'><list><xsl:for-each select='annotations/annotation'><xsl:sort select='@name'/>"
        "<item n='{@name}' count='{count(*)}'><xsl:value-of select='@full-name'/></item></xsl:for-each></list>"
        "</xsl:template></xsl:stylesheet>";
    const std::string input = Sample(ProgramParser2::GetAnnotationTestXml_Array);
    // Has to be a writable array, since mkdtemp replaces the six X characters in place with the
    // name of the folder it creates.
    char folderTemplate[] = "/tmp/vk-annxslt-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(folderTemplate));
    const std::string folder(folderTemplate);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before xsltproc reads it. The same holds for the next line.
    std::ofstream(folder + "/s.xsl") << stylesheet;
    std::ofstream(folder + "/in.xml") << input;
    const std::string expected = VkTest::CommandOutput("xsltproc " + folder + "/s.xsl " + folder + "/in.xml");
    // Cleaning up before the assertions keeps a failed comparison from leaving files behind. The
    // files go first because rmdir removes empty folders only.
    std::remove((folder + "/s.xsl").c_str());
    std::remove((folder + "/in.xml").c_str());
    ::rmdir(folder.c_str());
    // Empty output is taken to mean that the tool is not available; without this check the
    // comparison below would report a misleading difference.
    ASSERT_FALSE(expected.empty()) << "xsltproc is installed";
    Velkor::CXsltManipulator runner;
    ASSERT_TRUE(runner.LoadFromBuffer(XString(stylesheet.c_str()), Velkor::CFilePath()));
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(input.c_str()), Velkor::CFilePath()));
    // Compares the complete serialized result, so the XML declaration and the indentation asked
    // for by xsl:output count as well, unlike in Transform, which returns the root element in
    // compact form.
    EXPECT_EQ(expected, Text(runner.TransformXmlToNonXml(document, String::mapString())));
}
