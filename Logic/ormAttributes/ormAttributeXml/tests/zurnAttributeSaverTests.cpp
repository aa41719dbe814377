// Writing attribute trees as "orm-attributes": the canonical form, which the reader reads back
// to the same tree, null and empty values, keys of indexed items only, the type details, and
// the trace of a failing write.
#include "Logic/ormAttributes/ormAttributeXml/tests/zurnAttributeTestTree.h"
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeLoader.h"
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeSaver.h"
#include "testing/vkTestCommand.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
using namespace OrmAttributeTest;
using XmlSerialization::CZurnAttributeLoader;
using XmlSerialization::CZurnAttributeSaver;

std::string FixturePath(const char* name)
{
    return std::string(VK_TEST_DATA_DIR) + "/" + name;
}

// Reads and writes with one store and one type tree, so an attribute read from XML can be changed
// in memory before it is written. As in any class, the members are initialised in declaration
// order, which here follows their dependencies.
struct CWriting
{
    explicit CWriting(const char* name) : store(name), em(store), c(em), types(c) {}

    // A new loader for each call restarts the ordered keys, but the types and the entity manager
    // are shared between calls.
    OrmModel::XAttribute Read(const std::string& xml)
    {
        Velkor::CXmlManipulator document;
        EXPECT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath(XString(""))));
        CZurnAttributeLoader loader(em, true);
        return loader.LoadAttribute(types.root, document.GetRootElement());
    }
    // The entity element with what the writer gives, compact, without the XML declaration.
    std::string Written(OrmModel::XAttribute root, bool ordered = false, bool details = false)
    {
        // Starts again from a bare entity element, so a second call does not add to the output of
        // the first. The document is a member because a test may also want to save it whole after
        // the call.
        document.LoadFromBuffer(XString("<entity name=\"Order\"/>"), Velkor::CFilePath(XString("")));
        CZurnAttributeSaver saver(em, ordered, details);
        EXPECT_TRUE(saver.SaveAttribute(root, document.GetRootElement()));
        const std::string text = document.SaveToBuffer(true).GetString();
        const size_t start = text.find("<entity");
        // Cuts off the declaration before the element and the line breaks behind it. If the
        // element starts at 22 and the last other character is at 30, the length is 30 + 1 - 22 =
        // 9.
        return text.substr(start, text.find_last_not_of('\n') + 1 - start);
    }
    CModelStore store;
    CModelEntityManager em;
    CConfigured c;
    CEntityTypes types;
    Velkor::CXmlManipulator document;
};

// Compares through an outside tool instead of the project's own reader, so a mistake shared by
// reader and writer would still show. Canonical XML evens out quoting and the order of attributes,
// but elements, text and whitespace must agree.
TEST(ZurnAttributeSaver, WritesTheCanonicalFormThatXmllintCanonicalisesLikeTheReadFixture)
{
    CWriting w("saverCanonical");
    Velkor::CXmlManipulator fixture;
    ASSERT_TRUE(fixture.LoadFromFile(Velkor::CFilePath(XString(FixturePath("entity-attributes.xml").c_str()))));
    CZurnAttributeLoader loader(w.em, true);
    OrmModel::XAttribute root = loader.LoadAttribute(
        w.types.root, fixture.GetXPathOneAsElement("//orm-attributes", Velkor::XmlNamespaceList2()));
    // Only the effect on w.document counts here; the returned text lacks the declaration and is
    // dropped.
    w.Written(root);

    // The process id keeps test runs that share a temporary directory from overwriting each
    // other's file.
    const std::string written = ::testing::TempDir() + "saverCanonical-" + std::to_string(::getpid()) + ".xml";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before xmllint reads it.
    std::ofstream(written) << w.document.SaveToBuffer(true).GetString();
    const std::string expected = VkTest::CommandOutput("xmllint --c14n '" + FixturePath("entity-attributes.xml") + "'");
    // Two empty outputs would compare equal, so the expected text must hold something before the
    // comparison means anything.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(VkTest::CommandOutput("xmllint --c14n '" + written + "'"), expected);
    std::remove(written.c_str());
}

TEST(ZurnAttributeSaver, NullEmptyAndEscapedValuesAndKeysOfIndexedItemsOnly)
{
    CWriting w("saverValues");
    OrmModel::XAttribute root = w.Read("<orm-attributes><attribute name='table'>x</attribute>"
                                       "<attribute name='generator'><attribute name='strategy'>s</attribute>"
                                       "<attribute name='note'>n</attribute></attribute>"
                                       "<attribute name='options'>[k:1],v</attribute>"
                                       "<attribute name='lifecycle'>a</attribute>"
                                       "<attribute name='extra'/></orm-attributes>");
    // Children stand in the order of the XML: index 0 is table and index 1 is generator, whose
    // members are strategy at 0 and note at 1.
    OrmModel::XAttributeArray children = root->GetChildAttributes(false);
    children->GetAt(0)->SetValue("1 < 2 & 3");
    OrmModel::XAttributeArray members = children->GetAt(1)->GetChildAttributes(false);
    members->GetAt(0)->SetValue(String::NullString());
    members->GetAt(1)->SetValue("");
    // A null scalar is written as the text "(NULL)", an empty one as an element without content.
    // The second options item came from "v" without a colon, so it has neither key nor value and
    // shows "(NULL)" without a key attribute. Containers and groups without a value, such as
    // extra, do not get that text.
    EXPECT_EQ(w.Written(root),
              "<entity name=\"Order\"><orm-attributes><attribute name=\"table\">1 &lt; 2 &amp; 3</attribute>"
              "<attribute name=\"generator\"><attribute name=\"strategy\">(NULL)</attribute>"
              "<attribute name=\"note\"/></attribute>"
              "<attribute name=\"options\"><attribute name=\"value\" key=\"k\">1</attribute>"
              "<attribute name=\"value\">(NULL)</attribute></attribute>"
              "<attribute name=\"lifecycle\"><attribute name=\"value\">a</attribute></attribute>"
              "<attribute name=\"extra\"/></orm-attributes></entity>");
    // Reading the escaped text gives back the plain characters, so escaping stays a matter of the
    // XML and never enters the model.
    EXPECT_EQ(w.Read("<orm-attributes><attribute name='table'>1 &lt; 2 &amp; 3</attribute></orm-attributes>")
                  ->GetChildAttributes(false)
                  ->GetAt(0)
                  ->GetValue(),
              XString("1 < 2 & 3"));
}

// The wrapper element is left out too, yet the save still returns true, which Written checks.
TEST(ZurnAttributeSaver, ARootWithoutChildrenWritesNoElement)
{
    CWriting w("saverEmpty");
    EXPECT_EQ(w.Written(w.Read("<orm-attributes/>")), "<entity name=\"Order\"/>");
}

// The items are read as b and then A but expected as A and then b, so the output shows the
// requested order and not that of the child list. Details that a type lacks are left out:
// relations has no type attribute, and only options has an export tag.
TEST(ZurnAttributeSaver, TypeDetailsAndTheRepositorysOrder)
{
    CWriting w("saverDetails");
    w.types.options->SetExportTag("tag");
    OrmModel::XAttribute root = w.Read("<orm-attributes><attribute name='options'>[b:2],[A:1]</attribute>"
                                       "<attribute name='relations'>[owning]</attribute></orm-attributes>");
    // Puts the new attributes into the store before the write that asks for the repository's
    // order.
    w.em.Flush();
    EXPECT_EQ(
        w.Written(root, true, true),
        "<entity name=\"Order\"><orm-attributes>"
        "<attribute name=\"options\" class=\"indexed\" type=\"string\" class-kind=\"container\" "
        "type-kind=\"scalar\" export-tag=\"tag\" section=\"orm\">"
        "<attribute name=\"value\" class=\"attribute\" type=\"string\" class-kind=\"scalar\" type-kind=\"scalar\" "
        "section=\"orm\" key=\"A\">1</attribute>"
        "<attribute name=\"value\" class=\"attribute\" type=\"string\" class-kind=\"scalar\" type-kind=\"scalar\" "
        "section=\"orm\" key=\"b\">2</attribute></attribute>"
        "<attribute name=\"relations\" class=\"unordered\" class-kind=\"container\" type-kind=\"container\" "
        "section=\"orm\"><attribute name=\"owning\" class=\"struct\" class-kind=\"struct\" "
        "type-kind=\"container\" section=\"orm\"/></attribute></orm-attributes></entity>");
}

TEST(ZurnAttributeSaver, AnAttributeWithoutTypeStopsTheWriteWithOneTraceLinePerLevel)
{
    CWriting w("saverIntegrity");
    OrmModel::XAttribute root =
        w.Read("<orm-attributes><attribute name='generator'><attribute name='strategy'>s</attribute></attribute>"
               "</orm-attributes>");
    // Root, then generator, then strategy: the node two levels down whose type is taken away, so
    // that the failure has to pass through both levels above it.
    OrmModel::XAttribute strategy(root->GetChildAttributes(false)->GetAt(0)->GetChildAttributes(false)->GetAt(0));
    strategy->SetAttributeType(OrmModel::XAttributeType());
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(XString("<entity/>"), Velkor::CFilePath(XString("")));
    CZurnAttributeSaver saver(w.em, false, false);
    try
    {
        saver.SaveAttribute(root, document.GetRootElement());
        ADD_FAILURE() << "a node without type was written";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(Shown(e.GetMessage()), "Integrity error, can't get attribute type for passed Attribute");
        // The innermost level comes first. The line for generator is added where its children are
        // being written, then the one for ENTITY; strategy has no line of its own because it fails
        // before its children are reached.
        EXPECT_EQ(Shown(e.GetTraceData()), "Save AttributesChilds in <attribute name='generator'>\n"
                                           "Save AttributesChilds in <attribute name='ENTITY'>");
    }
}
} // namespace
