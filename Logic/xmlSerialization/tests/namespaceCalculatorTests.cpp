/*
 * Checks how class names in a document are turned into absolute ones with a leading backslash. The
 * calculator is first told which elements define names and which attributes refer to them; then it
 * indexes and rewrites a loaded document, a text buffer or a file. The first two tests share a
 * fixture and compare its rewritten references with a fixed list and with the answers of the PHP
 * interpreter. The others cover prefixes, several attributes per element, and the choice of the
 * output file.
 */
#include "Logic/xmlSerialization/namespaceCalculator/namespaceAbsoluteCalculator.h"
#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

using namespace XmlSerializationTest;
using XmlSerialization::CNamespaceAbsoluteCalculator;

namespace
{
// The configuration has to be in place before a calculation. In the reference call, class is the
// attribute to rewrite, the same one that References reads back; in the object call, the last
// argument is the attribute holding the defined name.
void ConfigureClasses(CNamespaceAbsoluteCalculator& calculator)
{
    calculator.ConfigureObject(XString("//class"), XString("class"), XString("name"));
    calculator.ConfigureReference(XString("//reference"), XString("class"));
}

// The rewritten class references of the calculator fixture, keyed by the enclosing class
// ("" at the top) and in document order.
std::vector<std::pair<std::string, std::string>> References(Velkor::CXmlManipulator& document)
{
    std::vector<std::pair<std::string, std::string>> result;
    Velkor::XmlElementList references = document.GetXPathAsElements("//reference", {});
    for (const Velkor::XmlElement& reference : *references)
    {
        // Just the direct parent counts as the owner, so a reference nested deeper under some
        // other element would be listed with an empty owner.
        Velkor::XmlElement parent = reference->GetParent();
        const std::string owner = Str(parent->GetName()) == "class" ? Str(parent->GetAttribute("name")) : "";
        result.emplace_back(owner, Str(reference->GetAttribute("class")));
    }
    return result;
}
} // namespace

TEST(NamespaceAbsoluteCalculator, ReferencesTakeTheNearestEnclosingNamespace)
{
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(Velkor::CFilePath(FixturePath("calculator/classes.xml").c_str())));
    CNamespaceAbsoluteCalculator calculator;
    ConfigureClasses(calculator);
    EXPECT_TRUE(calculator.CalculateFullNamespaces(document));
    // A list of pairs and not a map, since \Lone\Thing owns four references; comparing the lists
    // also fixes their order.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"\\App\\Model\\User", "\\App\\Model\\Base"},
        {"\\App\\Base", "\\App\\Base"},
        {"\\App\\Alpha\\Other", "\\App\\Alpha\\Base"},
        // Nothing in \App\Service: the enclosing \App wins, not the smaller \App\Alpha\Base.
        {"\\App\\Service\\Mailer", "\\App\\Base"},
        // Nothing up to the empty namespace: the first indexed candidate.
        {"\\Lone\\Thing", "\\App\\Alpha\\Base"},
        {"\\Lone\\Thing", "\\Model\\User"},
        {"\\Lone\\Thing", "\\App\\User"},
        {"\\Lone\\Thing", ""},
        {"", "\\App\\Alpha\\Base"},
    };
    EXPECT_EQ(expected, References(document));
    Velkor::XmlElementList classes = document.GetXPathAsElements("//class", {});
    // An empty name fails here as well, because index 0 of an empty std::string is the null
    // character.
    for (const Velkor::XmlElement& element : *classes)
        EXPECT_EQ('\\', Str(element->GetAttribute("name"))[0]);
}

// For every reference whose class exists in its enclosing namespace, the result is what PHP
// resolves the bare name to there.
TEST(NamespaceAbsoluteCalculator, AgreesWithPhpNameResolution)
{
    const stToolRun php = RunTool("php", {FixturePath("calculator/classes.php")});
    // Exit code -1 is read as a missing interpreter and skips the test, while other nonzero codes
    // fail it, so an error in the script is not hidden.
    if (php.exitCode == -1)
        GTEST_SKIP() << "php-cli is not installed";
    ASSERT_EQ(0, php.exitCode);
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromFile(Velkor::CFilePath(FixturePath("calculator/classes.xml").c_str())));
    CNamespaceAbsoluteCalculator calculator;
    ConfigureClasses(calculator);
    calculator.CalculateFullNamespaces(document);
    std::map<std::string, std::string> resolved;
    // emplace does not overwrite, so a class with several references is represented by its first
    // one in document order. For \Lone\Thing that is \App\Alpha\Base.
    for (const auto& reference : References(document))
        resolved.emplace(reference.first, reference.second);
    std::istringstream lines(php.output);
    std::string owner, name;
    int checked = 0;
    // The script's output is read as pairs split at white space: the class with its leading
    // backslash, then the resolved name without one.
    while (lines >> owner >> name)
    {
        // An owner unknown to the map yields an empty string through operator[], which cannot
        // equal a text starting with a backslash, so it is reported as a mismatch.
        EXPECT_EQ("\\" + name, resolved[owner]) << owner;
        ++checked;
    }
    // Without this count an empty output would pass, as the loop would compare nothing.
    EXPECT_EQ(3, checked);
}

TEST(NamespaceAbsoluteCalculator, ConfigurationCases)
{
    CNamespaceAbsoluteCalculator calculator;
    // The prefix m is known to the calculator's paths alone; the document below declares the same
    // URI as its default namespace, and elements match by URI.
    calculator.DefineNamespace(XString("m"), XString("urn:model"));
    calculator.ConfigureObject(XString("//m:item"), XString("item"), XString("name"));
    calculator.ConfigureObject(XString("//m:item"), XString("item"), XString("title"));
    calculator.ConfigureReference(XString("//m:ref"), std::set<XString>{XString("b"), XString("a")});
    // User is found in the enclosing \App\Model. Thing is not found on the way up, so it takes the
    // candidate \Other\Thing, which was indexed from the title attribute. X\Y already has a
    // namespace and just gains the leading backslash, although no item defines it, while Nope has
    // no candidate and stays as it is.
    const XString result = calculator.CalculateFullNamespacesInBufferXml(
        XString("<r xmlns=\"urn:model\"><item name=\"App\\Model\\User\" title=\"Other\\Thing\">"
                "<ref a=\"User\" b=\"Thing\"/><item name=\"\"><ref a=\"X\\Y\" b=\"Nope\"/></item></item></r>"));
    Velkor::CXmlManipulator document;
    LoadText(document, Str(result));
    // Both attributes of item are object names; the namespace of an enclosing item is read
    // from the first one, name.
    EXPECT_EQ(Canonical("<r xmlns=\"urn:model\"><item name=\"\\App\\Model\\User\" title=\"\\Other\\Thing\">"
                        "<ref a=\"\\App\\Model\\User\" b=\"\\Other\\Thing\"/><item name=\"\">"
                        "<ref a=\"\\X\\Y\" b=\"Nope\"/></item></item></r>"),
              Canonical(DocumentText(document)));
}

TEST(NamespaceAbsoluteCalculator, FileIsRewrittenInPlaceOrToTheTarget)
{
    QTemporaryDir folder;
    const std::string source = folder.path().toStdString() + "/in.xml";
    {
        // Leaving the block closes the file, so the text is on disk before the calculator opens
        // it.
        QFile file(QString::fromStdString(source));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<php-file><class name=\"A\\B\"><reference class=\"B\"/></class></php-file>");
    }
    CNamespaceAbsoluteCalculator calculator;
    ConfigureClasses(calculator);
    const std::string target = folder.path().toStdString() + "/out.xml";
    EXPECT_TRUE(calculator.CalculateFullNamespacesInFileXml(Velkor::CFilePath(source.c_str()),
                                                            Velkor::CFilePath(target.c_str())));
    EXPECT_NE(std::string::npos, ReadFileText(target).find("class=\"\\A\\B\""));
    // With a separate target the source keeps its old text, which the next call needs as its
    // input.
    EXPECT_EQ(std::string::npos, ReadFileText(source).find("\\A\\B"));
    // An empty target path means that the result replaces the source.
    EXPECT_TRUE(calculator.CalculateFullNamespacesInFileXml(Velkor::CFilePath(source.c_str()), Velkor::CFilePath()));
    EXPECT_NE(std::string::npos, ReadFileText(source).find("class=\"\\A\\B\""));
    // The target lies below out.xml, which is a regular file since the first call, so it cannot be
    // created. A failed write is reported as false, unlike the missing source below, which throws.
    EXPECT_FALSE(calculator.CalculateFullNamespacesInFileXml(Velkor::CFilePath(source.c_str()),
                                                             Velkor::CFilePath((target + "/out.xml").c_str())));
    EXPECT_ANY_THROW(calculator.CalculateFullNamespacesInFileXml(
        Velkor::CFilePath((folder.path().toStdString() + "/missing.xml").c_str()), Velkor::CFilePath()));
}
