// Model objects copied to the clipboard document and pasted from it into the fixture's model.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Logic/xmlSerialization/elementTemplates/elementCopyPaste.h"

namespace
{
using namespace ModelObjectsTest;
using XmlSerialization::CElementCopyPaste;

// Both tests run the copier against the fixture's own database: copying yields plain XML text,
// which they query with xmllint, and pasting is judged by the rows it leaves in the tables.
class ElementCopyPaste : public ::testing::Test
{
protected:
    ElementCopyPaste() : s("elementCopyPaste"), copier(s.em) {}

    // The XPath's value on the text, by xmllint from a file.
    std::string XPath(const std::string& text, const std::string& xpath)
    {
        // The same file is overwritten on each call, so a result belongs to the text passed last.
        WriteFile(s.File("clipboard.xml"), text);
        // Error output is merged into the result, so a broken text or expression shows xmllint's
        // message in the failed comparison.
        std::string value = ModelTest::CommandOutput("xmllint --xpath " + Quoted(xpath) + " " +
                                                     Quoted(s.Path("clipboard.xml")) + " 2>&1");
        // xmllint ends its output with a newline; stripping it lets the tests compare with bare
        // values.
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }

    // Must stay declared before copier: members are constructed in declaration order, and copier
    // is initialised from this one.
    CFixtureSession s;
    CElementCopyPaste copier;
};

TEST_F(ElementCopyPaste, AnEntityWithItsAssociationIsCopiedWithoutUuids)
{
    const std::string text = S(copier.CopyToString(Base(s.Entity("u-order"))));
    WriteFile(s.File("clipboard.xml"), text);
    // With --noout xmllint prints nothing for well-formed XML, so the lone "0" means no
    // diagnostics and a successful exit status.
    EXPECT_EQ(ModelTest::CommandOutput("xmllint --noout " + Quoted(s.Path("clipboard.xml")) + " 2>&1; echo $?"), "0\n");
    EXPECT_EQ(XPath(text, "name(/*)"), "maroka-clipboard");
    EXPECT_EQ(XPath(text, "count(/*/@*)"), "0");
    EXPECT_EQ(XPath(text, "count(/*/*)"), "2");
    EXPECT_EQ(XPath(text, "name(/*/*[1])"), "entity");
    EXPECT_EQ(XPath(text, "string(/*/*[1]/@name)"), "\\Shop\\Order");
    EXPECT_EQ(XPath(text, "name(/*/*[2])"), "association");
    EXPECT_EQ(XPath(text, "count(//@uuid)"), "0");
    EXPECT_EQ(XPath(text, "count(//visual-data)"), "0");

    // Pasted into the module: new objects with identities and no diagram places of their own.
    s.Sql("UPDATE Entity SET visPositionX = 5, visPositionY = 6 WHERE uuid = 'u-order'");
    // Taken after the copy and just before the paste, so a later difference is the work of the
    // paste alone.
    const std::map<std::string, long> before = s.Counts();
    Velkor::Orm::XOrmObjectBaseArray pasted = copier.PasteFromString(text.c_str(), Base(s.Module("u-sales")));
    // One object for each child of the clipboard root, the entity first as in the text.
    ASSERT_EQ(pasted->GetCount(), 2u);
    OrmModel::XEntity entity;
    entity.Attach(pasted->GetAt(0));
    ASSERT_FALSE(entity.IsEmpty());
    const std::string id = std::to_string(entity->GetId());
    // The source still holds the name Order, so the pasted entity is stored as Order2. The four
    // ones are SQL truth values: no x, no y, a uuid unlike the source's, and one that is not
    // empty.
    EXPECT_EQ(s.Value("SELECT localName, visPositionX IS NULL, visPositionY IS NULL, uuid <> 'u-order', "
                      "length(uuid) > 0 FROM Entity WHERE id = " +
                      id),
              "Order2|1|1|1|1");
    EXPECT_EQ(s.Count("Field", "entity_id = " + id), 3);
    // The source association keeps its uuid and its single row; the pasted one has to get another.
    EXPECT_EQ(s.Count("Association", "uuid = 'u-order-customer'"), 1);
    EXPECT_EQ(s.Count("Association", "uuid IS NULL OR uuid = ''"), 0);
    // Comparing the whole map also catches rows added to or lost from tables that the paste should
    // leave alone.
    std::map<std::string, long> expected = before;
    expected["Entity"] += 1;
    expected["Field"] += 3;
    expected["Association"] += 1;
    expected["AssociationField"] += 1;
    EXPECT_EQ(s.Counts(), expected);
}

TEST_F(ElementCopyPaste, TextsThatPasteNothingOrOneObject)
{
    const std::map<std::string, long> before = s.Counts();
    Velkor::Orm::XOrmObjectBase module = Base(s.Module("u-sales"));
    EXPECT_EQ(copier.PasteFromString(XString(""), module)->GetCount(), 0u);
    EXPECT_EQ(copier.PasteFromString(XString(XString::GetNullString()), module)->GetCount(), 0u);

    Velkor::Orm::XOrmObjectBaseArray none;
    const XString empty = copier.CopyToString(none);
    // node() matches text and comments as well as elements, so the root must hold not even
    // whitespace.
    EXPECT_EQ(XPath(S(empty), "count(/maroka-clipboard/node())"), "0");
    EXPECT_EQ(copier.PasteFromString(empty, module)->GetCount(), 0u);
    EXPECT_EQ(s.Counts(), before);

    // A root of another name is the one object; names are compared exactly.
    EXPECT_EQ(
        Raised([&] { copier.PasteFromString("<Maroka-Clipboard><entity name='X'/></Maroka-Clipboard>", module); }),
        "Unknown tag [Maroka-Clipboard]");
    EXPECT_EQ(s.Counts(), before);
    // The element is cut off in the middle of its tag. The test asks only that an error is raised,
    // not for its wording, and then that no row was left behind.
    EXPECT_NE(Raised([&] { copier.PasteFromString("<maroka-clipboard><entity", module); }), "");
    EXPECT_EQ(s.Counts(), before);

    // An element without the clipboard root around it is accepted too, and gives one object.
    Velkor::Orm::XOrmObjectBaseArray one =
        copier.PasteFromString("<entity name='Single'><field name='id' type='integer'/></entity>", module);
    ASSERT_EQ(one->GetCount(), 1u);
    EXPECT_EQ(s.Count("Entity", "localName = 'Single'"), 1);
}
} // namespace
