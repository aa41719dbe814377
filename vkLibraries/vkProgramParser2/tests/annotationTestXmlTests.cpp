// The three sample annotation documents: their trees as listed, quoted as the form writes them,
// built once and shared by every call, also when the first calls come at the same time.
#include "vkLibraries/vkProgramParser2/ast/utils/annotationTestXml.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using ProgramParser2::GetAnnotationTestXml;
using ProgramParser2::GetAnnotationTestXml_Array;
using ProgramParser2::GetAnnotationTestXml_InnerValue;

// The values of the nodes an XPath finds, or of an attribute of each, joined with "|".
std::string Found(Velkor::CXmlManipulator& document, const char* xpath, const char* attribute = nullptr)
{
    // An XPath that finds nothing gives "", which one case below expects as its result.
    std::string joined;
    Velkor::XmlElementList elements = document.GetXPathAsElements(xpath, {});
    if (elements)
        for (const Velkor::XmlElement& element : *elements)
        {
            // "-" stands in for an attribute the element lacks, so the absence shows in the joined
            // text: the joinColumns key has no divider and reads "-".
            const XString value = attribute ? element->GetAttribute(attribute, "-") : element->GetName();
            // The bar goes before a value once joined holds text, so "products", "default" and
            // "cz" become "products|default|cz".
            joined += (joined.empty() ? "" : "|") + std::string(value.GetString());
        }
    return joined;
}
} // namespace

TEST(SampleAnnotationDocuments, TheTreesAreTheListedOnes)
{
    struct stCase
    {
        // A function pointer rather than the text, so the document is asked for only when its case
        // runs.
        XString (*document)();
        const char* xpath;
        // nullptr joins the element names instead of an attribute's values.
        const char* attribute;
        const char* expected;
    };
    const stCase cases[] = {
        {GetAnnotationTestXml, "/annotations/annotation", "name",
         "Entity|Table|TableShort|NextAnn|LastAnn|InheritanceType"},
        {GetAnnotationTestXml, "/annotations/annotation[6]", "full-name", "Doctrine\\InheritanceType"},
        {GetAnnotationTestXml, "//annotation[@name='Table']/annotation-key-value/annotation-value", "value",
         "products|default|cz"},
        {GetAnnotationTestXml, "//annotation[@name='LastAnn']/annotation-key-value", "name", "MeaningOfLife"},
        {GetAnnotationTestXml, "//annotation[@name='TableShort']/annotation-value", "value", "products"},
        {GetAnnotationTestXml, "//*[@divider or @encapsuler]", nullptr, ""},
        {GetAnnotationTestXml_Array, "/annotations/annotation", "name",
         "Entity|Table|JoinTable|ORM\\ManyToOne|InheritanceType"},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='options']", "divider", "="},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='options']/annotation-array/annotation-key-value",
         "encapsuler", "\""},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='collate']/annotation-value", "encapsuler", "\""},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='collate']/annotation-value", "value",
         "utf8_swedish_ci"},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='joinColumns']/annotation-array/annotation",
         "full-name", "Doctrine\\ORM\\Mapping\\JoinColumn"},
        {GetAnnotationTestXml_Array, "//annotation[@name='ORM\\JoinColumn']/annotation-key-value/annotation-value",
         "value", "bug_id_1|bug_id_2"},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='cascade']/annotation-array/annotation-value",
         "value", "persist|update"},
        {GetAnnotationTestXml_Array, "//annotation-key-value[@name='joinColumns']", "divider", "-"},
        {GetAnnotationTestXml_InnerValue, "/annotations/annotation", "full-name",
         "Doctrine\\ORM\\Mapping\\Cache1|Doctrine\\ORM\\Mapping\\Cache2"},
        {GetAnnotationTestXml_InnerValue, "//annotation[@name='Cache2']/annotation-key-value", "divider", "=|="},
        {GetAnnotationTestXml_InnerValue, "//annotation[@name='Cache2']/annotation-key-value/annotation-value",
         "encapsuler", "\"|\""},
        {GetAnnotationTestXml_InnerValue, "//annotation[@name='Cache1']/annotation-value", "encapsuler", "-"},
    };
    for (const stCase& c : cases)
    {
        Velkor::CXmlManipulator document;
        // A document that doesn't load ends the test, as no XPath can be judged on it; a wrong
        // result below lets the other cases run.
        ASSERT_TRUE(document.LoadFromBuffer(c.document(), Velkor::CFilePath())) << c.xpath;
        EXPECT_EQ(c.expected, Found(document, c.xpath, c.attribute)) << c.xpath;
    }
    // Every attribute value stands in single quotes; the double quote as its entity.
    for (auto document : {GetAnnotationTestXml, GetAnnotationTestXml_Array, GetAnnotationTestXml_InnerValue})
    {
        const std::string text = document().GetString();
        // The pair =" would open a double-quoted attribute value, so the raw text must not hold it
        // anywhere.
        EXPECT_EQ(std::string::npos, text.find("=\"")) << text;
        // rfind from position 0 can match only at the very start, so the root tag comes first with
        // no XML declaration before it.
        EXPECT_EQ(0u, text.rfind("<annotations>", 0));
    }
    // Checked on the raw text, because the XPath cases see the value after the parser has turned
    // the entity back into a quote.
    EXPECT_NE(std::string::npos, std::string(GetAnnotationTestXml_Array().GetString()).find("encapsuler='&quot;'"));
}

TEST(SampleAnnotationDocuments, BuiltOnceAndSharedAlsoByConcurrentFirstCalls)
{
    const int kThreads = 8;
    // Sized before a thread starts, and each thread appends to its own inner vector, so no lock is
    // needed.
    std::vector<std::vector<const char*>> seen(kThreads);
    std::vector<std::thread> threads;
    // The lambda takes i by value, since the loop goes on changing it while the threads run.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&seen, i] {
            for (auto document : {GetAnnotationTestXml, GetAnnotationTestXml_Array, GetAnnotationTestXml_InnerValue})
                seen[static_cast<size_t>(i)].push_back(document().GetString());
        });
    // The joins must come before seen is read below.
    for (std::thread& thread : threads)
        thread.join();
    // Taken after the joins, so when this test runs alone in its process the first calls are the
    // threads' own. The strings come back by value; equal addresses mean that the copies share one
    // buffer.
    const std::vector<const char*> mine = {GetAnnotationTestXml().GetString(), GetAnnotationTestXml_Array().GetString(),
                                           GetAnnotationTestXml_InnerValue().GetString()};
    // Three different addresses: no two of the documents share a buffer.
    EXPECT_EQ(3u, std::set<const char*>(mine.begin(), mine.end()).size());
    // The vectors compare addresses, not text, so an equal document built a second time would fail
    // here.
    for (const auto& pointers : seen)
        EXPECT_EQ(mine, pointers);
}
