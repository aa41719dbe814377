// Reading "orm-attributes" elements into attribute trees: keys of ordered and indexed items,
// the short forms, structs filled once, and every refusal with its message.
#include "Logic/ormAttributes/ormAttributeXml/tests/zurnAttributeTestTree.h"
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeLoader.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace OrmAttributeTest;
using XmlSerialization::CZurnAttributeLoader;

// Keeps the parsed document and the lookups into it together. A parse failure is a non-fatal
// expectation, so it marks the test as failed but does not stop it.
struct CDocument
{
    explicit CDocument(const std::string& xml)
    {
        EXPECT_TRUE(document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath(XString(""))));
    }
    Velkor::XmlElement At(const char* expression)
    {
        return document.GetXPathOneAsElement(expression, Velkor::XmlNamespaceList2());
    }
    Velkor::CXmlManipulator document;
};

// The children of a node as "name#key=value(children)", in child-list order.
std::string Dump(OrmModel::XAttribute node)
{
    // Null and empty differ in the result: a null key or value leaves out its mark, while an empty
    // value would still show a bare "=". An ordered item with key 000 and value a reads
    // "value#000=a", a struct member without a value just "note".
    std::string text;
    OrmModel::XAttributeArray children = node->GetChildAttributes(false);
    for (OrmModel::CAttribute* child : *children)
    {
        if (!text.empty())
            text += " ";
        text += Shown(child->GetAttributeType(false)->GetName());
        if (!child->GetKey().IsNull())
            text += "#" + Shown(child->GetKey());
        if (!child->GetValue().IsNull())
            text += "=" + Shown(child->GetValue());
        // The list yields raw pointers while Dump takes a handle, so the child is wrapped before
        // the recursion.
        OrmModel::XAttribute handle;
        handle.Attach(child);
        if (child->HasAnyChildAttributes())
            text += "(" + Dump(handle) + ")";
    }
    return text;
}

// Gives the fixture back as text, so that a file and an inline string go through the same
// CLoading::Load.
std::string Fixture(const char* name)
{
    Velkor::CXmlManipulator document;
    EXPECT_TRUE(
        document.LoadFromFile(Velkor::CFilePath(XString((std::string(VK_TEST_DATA_DIR) + "/" + name).c_str()))));
    return document.SaveToBuffer(true).GetString();
}

// The members build on one another: the entity manager needs the store, the configuration needs
// the manager, and the types need the configuration. Members are initialised in declaration order,
// so moving one up would hand an unconstructed object to the next.
struct CLoading
{
    explicit CLoading(const char* name) : store(name), em(store), c(em), types(c) {}
    // Makes a new loader per call, so ordered keys start at 000 again. With create false, a name
    // without a known type is refused instead of getting a new type.
    OrmModel::XAttribute Load(const std::string& xml, bool create = true)
    {
        CDocument d(xml);
        CZurnAttributeLoader loader(em, create);
        return loader.LoadAttribute(types.root, d.At("//orm-attributes"));
    }
    CModelStore store;
    CModelEntityManager em;
    CConfigured c;
    CEntityTypes types;
};

// The counter belongs to the loader, not to the container: lifecycle takes 000 to 002 and
// callbacks goes on with 003 and 004. The options items between them keep the keys from the XML
// and do not advance it.
TEST(ZurnAttributeLoader, ReadsTheFixtureWithOneKeyCounterOverAllOrderedContainers)
{
    CLoading l("loaderFixture");
    OrmModel::XAttribute root = l.Load(Fixture("entity-attributes.xml"));
    EXPECT_EQ(root->GetAttributeType(false).GetPtr(), l.types.root.GetPtr());
    // The loader is never given a project; it takes it from the configuration that owns the root
    // type.
    EXPECT_EQ(root->GetOwnerProject(false).GetPtr(), l.c.project.GetPtr());
    EXPECT_FALSE(root->HasParentAttribute());
    EXPECT_EQ(Dump(root), "table=orders lifecycle(value#000=prePersist value#001=preUpdate value#002=postLoad) "
                          "options(value#charset=utf8 value#comment=a <b> & \"c\") "
                          "callbacks(value#003=onFlush value#004=onClear) generator(strategy=AUTO note)");

    // Every node is in the unit of work, under the project and the root.
    l.em.Flush();
    // Fourteen nodes below the root plus the root make 15: five directly under it, then three
    // lifecycle, two options, two callbacks and two generator children. The count of distinct
    // projects must be 1.
    EXPECT_EQ(l.store.keeper.Rows("SELECT count(*), count(DISTINCT ownerProject_id) FROM Attribute"),
              (std::vector<std::string>{"15|1"}));
    // The root does not count as its own root, hence 14 and not 15.
    EXPECT_EQ(l.store.keeper.Rows(
                  ("SELECT count(*) FROM Attribute WHERE rootAttribute_id = " + std::to_string(root->GetId())).c_str()),
              (std::vector<std::string>{"14"}));
}

TEST(ZurnAttributeLoader, ReadsTheShortFormsAndFillsAStructOnce)
{
    CLoading l("loaderShortForms");
    // Several rules meet here. The value attribute wins over the text, so table is "attr". Unnamed
    // children of tags get the name "value". The second generator element reuses the first node,
    // so strategy changes from AUTO to NONE in place and note is added behind it. The text
    // "(NULL)" ends as a null value, and "[]" gives callbacks no items.
    OrmModel::XAttribute root = l.Load("<orm-attributes>"
                                       "<attribute name='table' value='attr'>text</attribute>"
                                       "<attribute name='lifecycle'>a,'b,c',d</attribute>"
                                       "<attribute name='options'>[x:1],[y:2],z</attribute>"
                                       "<attribute name='tags'><attribute>7</attribute><attribute value='8'/>"
                                       "</attribute>"
                                       "<attribute name='relations'>[owning,inverse]</attribute>"
                                       "<attribute name='generator'><attribute name='strategy'>AUTO</attribute>"
                                       "</attribute>"
                                       "<attribute name='generator'><attribute name='note'>(NULL)</attribute>"
                                       "<attribute name='strategy'>NONE</attribute></attribute>"
                                       "<attribute name='extra'><attribute name='hint'/></attribute>"
                                       "<attribute name='callbacks'>[]</attribute>"
                                       "</orm-attributes>");
    // Compact items of an ordered container get no key; "[...]" of a container of structs
    // names child types; an item without ":" has neither key nor value.
    EXPECT_EQ(Dump(root), "table=attr lifecycle(value=a value=b,c value=d) options(value#x=1 value#y=2 value) "
                          "tags(value=7 value=8) relations(owning inverse) generator(strategy=NONE note) "
                          "extra(hint) callbacks");
}

// Because table has a child element, its text "before" is ignored rather than refused. The names
// schema and custom have no type yet, and the loader may create them.
TEST(ZurnAttributeLoader, AScalarWithChildElementsTakesNoTextAndUnknownNamesCreateTypes)
{
    CLoading l("loaderUnknown");
    OrmModel::XAttribute root = l.Load("<orm-attributes><attribute name='table'>before"
                                       "<attribute name='schema'>sales</attribute></attribute>"
                                       "<attribute name='custom'>x</attribute></orm-attributes>");
    EXPECT_EQ(Dump(root), "table(schema=sales) custom=x");
    // The type object fetched before the load shows the change, so it is the existing type that
    // was altered, not a second one added beside it.
    EXPECT_EQ(Shown(l.types.table->GetClass()), "struct") << "a single value that gets a child becomes a struct";
    OrmModel::XAttributeType custom = l.c.Types().FindCorrectChild(l.types.root, "custom");
    EXPECT_EQ(Shown(custom->GetClass()) + "/" + Shown(custom->GetType()), "attribute/string");
}

// A root can be extended by another loader, but the new counter knows nothing of keys given
// before. Both containers therefore start at 000, which is harmless here as the keys sit under
// different parents.
TEST(ZurnAttributeLoader, AppendsFurtherElementsIntoTheSameRootWithAFreshCounterPerLoader)
{
    CLoading l("loaderAppend");
    OrmModel::XAttribute root = l.Load("<orm-attributes><attribute name='lifecycle'>"
                                       "<attribute>a</attribute></attribute></orm-attributes>");
    // The key "kept?" is not kept: callbacks is ordered, so the counter's 001 takes its place.
    CDocument second("<entity><orm-attributes><attribute name='callbacks'><attribute>b</attribute>"
                     "<attribute key='kept?'>c</attribute></attribute></orm-attributes></entity>");
    CZurnAttributeLoader loader(l.em, true);
    EXPECT_EQ(loader.AppendAttribute(root, second.At("//orm-attributes")).GetPtr(), root.GetPtr());
    EXPECT_EQ(Dump(root), "lifecycle(value#000=a) callbacks(value#000=b value#001=c)");
}

// The table of cases compares whole messages. The loop passes the document's root element, so the
// first case reaches the check of the root tag itself.
TEST(ZurnAttributeLoader, RefusesMalformedElementsNamingWhatFailed)
{
    struct stCase
    {
        const char* xml;
        bool create;
        const char* message;
    };
    // In the generator case the content is a single blank. It is not trimmed, so it counts as
    // content, which a struct may not have. The relations case fails because names of child types
    // must stand in square brackets.
    const stCase cases[] = {
        {"<orm-attribute/>", true,
         "Unknown root attribute tag. Error while loading attribute. Required tag is [orm-attributes] but "
         "[orm-attribute] was found"},
        {"<orm-attributes><attr name='table'/></orm-attributes>", true,
         "Unknown element tag. Error while loading attribute. Required tag is [attribute] but [attr] was found"},
        {"<orm-attributes><attribute>x</attribute></orm-attributes>", true,
         "Missing attribute name. While loading attribute [ENTITY], there is missing attribute [name] in child "
         "element"},
        {"<orm-attributes><attribute name='generator'> </attribute></orm-attributes>", true,
         "Invalid attribute data. Attribute type [ENTITY/generator] of type [class: [struct], type: [(NULL)]] has "
         "inner content [ ], but shouldn't have."},
        {"<orm-attributes><attribute name='relations'>owning</attribute></orm-attributes>", true,
         "Invalid attribute data. Unknown child string [owning]"},
        {"<orm-attributes><attribute name='unknown'>x</attribute></orm-attributes>", false,
         "Unknown attribute type [ENTITY/unknown]"},
    };
    for (const stCase& t : cases)
    {
        // A new store for each case keeps types and attributes of one refused load out of the
        // next.
        CLoading l("loaderErrors");
        CDocument d(t.xml);
        CZurnAttributeLoader loader(l.em, t.create);
        EXPECT_EQ(MessageOf([&] { loader.LoadAttribute(l.types.root, d.document.GetRootElement()); }), t.message)
            << t.xml;
    }

    CLoading l("loaderErrorsMore");
    CDocument d("<maroka name='Shop'><entity name='Order'><orm-attributes>"
                "<attribute name='extra'>text</attribute></orm-attributes></entity></maroka>");
    CZurnAttributeLoader loader(l.em, true);
    // Caught by hand instead of through MessageOf, because the trace data is checked here and not
    // the message.
    try
    {
        loader.LoadAttribute(l.types.root, d.At("//orm-attributes"));
        ADD_FAILURE() << "a group with text was read";
    }
    catch (const Velkor::CException& e)
    {
        // The path shows the name of an element where it has one, so a reader can find the faulty
        // element in a large file; orm-attributes has no name and stands alone.
        EXPECT_NE(std::string(e.GetTraceData().GetString())
                      .find("/maroka[name='Shop']/entity[name='Order']/orm-attributes/attribute[name='extra']"),
                  std::string::npos)
            << e.GetTraceData().GetString();
    }
    // The tag is valid here, so the check that follows it, for the missing root type, is the one
    // that answers.
    EXPECT_EQ(MessageOf([&] { loader.LoadAttribute(OrmModel::XAttributeType(), d.At("//orm-attributes")); }),
              "Missing root attribute type. Can't load attributes withou specified root attribute type");
    // An ordered string container without a child type: the text "a,b" could be split, but there
    // is no type to give its items.
    l.c.Type(l.types.root, "bare", "ordered", "string");
    CDocument list("<orm-attributes><attribute name='bare'>a,b</attribute></orm-attributes>");
    EXPECT_EQ(MessageOf([&] { loader.LoadAttribute(l.types.root, list.document.GetRootElement()); }),
              "Can't convert string to list of child attributes, because attribte doesn't have defined any child");
}

// The two elements of B keep their order and land after everything A already holds, even after x.
// The element y is not an orm-attributes element and stays in B.
TEST(ZurnAttributeLoader, MergeMovesEveryOrmAttributesElementBehindTheTargetsOwn)
{
    CDocument d("<m><many name='A'><orm-attributes><attribute name='a'/></orm-attributes><x/></many>"
                "<many name='B'><orm-attributes><attribute name='b'/></orm-attributes><y/>"
                "<orm-attributes><attribute name='c'/></orm-attributes></many></m>");
    Velkor::XmlElement target = d.At("//many[@name='A']");
    Velkor::XmlElement source = d.At("//many[@name='B']");
    EXPECT_TRUE(CZurnAttributeLoader::MergeTwoOrmAttributesIfExists(target, source));
    // Skips the XML declaration: 21 characters for version 1.0 without an encoding, plus the line
    // break.
    EXPECT_EQ(std::string(d.document.SaveToBuffer(true).GetString()).substr(22),
              "<m><many name=\"A\"><orm-attributes><attribute name=\"a\"/></orm-attributes><x/>"
              "<orm-attributes><attribute name=\"b\"/></orm-attributes>"
              "<orm-attributes><attribute name=\"c\"/></orm-attributes></many><many name=\"B\"><y/></many></m>\n");
}
} // namespace
