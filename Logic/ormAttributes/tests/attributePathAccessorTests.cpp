// Attribute paths: names, "..", key and position indexes, refused index kinds, and creation of
// what is missing.
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "Logic/ormAttributes/ormAttributePathAccessor.h"
#include "Logic/ormAttributes/tests/ormAttributeTestSupport.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace OrmAttributeTest;
using Logic::COrmAttributeManipulator;
using Logic::COrmAttributePathAccessor;
using OrmModel::XAttribute;
using OrmModel::XAttributeType;

// A stored tree under an "ENTITY" root: the ordered container items with item000 and item001, the
// indexed container columns with "id" = "integer", and the plain attribute table = "orders". The
// type tree is larger than the attribute tree, which gives the creating calls something to create.
struct CPathTree
{
    CPathTree() : store("attributePaths"), em(store), c(em)
    {
        rootType = c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, XString("ENTITY"), false);
        // Only the types of generator and strategy are made, no attributes. The path "generator"
        // therefore finds nothing until it is created.
        XAttributeType generator = c.Type(rootType, "generator", "struct");
        c.Type(generator, "strategy", "attribute", "string");
        XAttributeType items = c.Type(rootType, "items", "ordered", "string");
        XAttributeType value = c.Type(items, "value", "attribute", "string");
        XAttributeType columns = c.Type(rootType, "columns", "indexed", "string");
        XAttributeType column = c.Type(columns, "value", "attribute", "string");
        c.Type(rootType, "table", "attribute", "string");
        root->SetAttributeType(rootType);
        root->SetOwnerProject(c.project);
        em.Persist(root.GetPtr());
        XAttribute list = COrmAttributeManipulator::AddChildAttribute(em, root, items, false);
        // The higher key is added first, so "items[#0]" yields item000 only if positions follow
        // the keys and not the order of insertion.
        for (const char* key : {"001", "000"})
        {
            XAttribute item = COrmAttributeManipulator::AddChildAttribute(em, list, value, false);
            item->SetKey(key);
            item->SetValue((std::string("item") + key).c_str());
        }
        XAttribute map = COrmAttributeManipulator::AddChildAttribute(em, root, columns, false);
        XAttribute id = COrmAttributeManipulator::AddChildAttribute(em, map, column, false);
        id->SetKey("id");
        id->SetValue("integer");
        XAttribute table =
            COrmAttributeManipulator::AddChildAttribute(em, root, c.Types().FindCorrectChild(rootType, "table"), false);
        table->SetValue("orders");
        em.Flush();
    }
    // Turns the result of a path into text: "(empty)" when no attribute was found, "(root)" when
    // the path stayed at the start. A "(null)" comes from Shown and means that a node without a
    // value was found, as the containers are.
    std::string Value(const char* path)
    {
        XAttribute found = COrmAttributePathAccessor::GetAttributeByPath(em, root, path);
        if (found.IsEmpty())
            return "(empty)";
        return found.GetPtr() == root.GetPtr() ? "(root)" : Shown(found->GetValue());
    }
    // The order of declaration matters: em is built on store and c on em, and they are destroyed
    // in reverse.
    CModelStore store;
    CModelEntityManager em;
    CConfigured c;
    XAttributeType rootType;
    XAttribute root{new OrmModel::CAttribute()};
};

// An index without its closing bracket is dropped, so "items[3" names the container itself, while
// a missing closing quote is tolerated. A position that is no number counts as 0, which makes
// "items[#x]" item000. Position 9 is past the two items and finds nothing, and so does any path
// with a missing step.
TEST(AttributePathAccessor, FindsByNamesParentsKeysAndPositions)
{
    CPathTree t;
    const VkTest::stTextCase cases[] = {
        {"table", "orders"},
        {" table ", "orders"},
        {"", "(root)"},
        {"items/../table", "orders"},
        {"..", "(empty)"},
        {"columns['id']", "integer"},
        {"columns[\"id\"]", "integer"},
        {"columns['ID']", "integer"},
        {"columns['id]", "integer"},
        {"columns['id", "(null)"},
        {"columns['missing']", "(empty)"},
        {"items[#0]", "item000"},
        {"items[#1]", "item001"},
        {"items[#x]", "item000"},
        {"items[#9]", "(empty)"},
        {"items[]", "(null)"},
        {"items[ ]", "(null)"},
        {"items[3", "(null)"},
        {"generator", "(empty)"},
        {"nothere/table", "(empty)"},
    };
    for (const VkTest::stTextCase& c : cases)
        EXPECT_EQ(t.Value(c.given), c.expected) << c.given;
    // An index of an unknown kind throws, unlike a key or position that merely has no match.
    EXPECT_EQ(MessageOf([&] { t.Value("items[@x]"); }), "Unknown container index [@x]");
    EXPECT_EQ(MessageOf([&] { t.Value("items[$x]"); }), "Unknown container index [$x]");
    EXPECT_EQ(MessageOf([&] { t.Value("items[x]"); }), "Unknown container index [x]");
}

TEST(AttributePathAccessor, ParsesIndexesWithTheirTrailingNumber)
{
    CPathTree t;
    COrmAttributePathAccessor accessor(t.em);
    COrmAttributePathAccessor::TenmContainerIndexType kind;
    XString value;
    // Starts at a value that the parser must overwrite, so the 12 below cannot be left over.
    long number = -1;
    // The outer blanks are trimmed and the quotes protect the first #, which stays in the key a#b.
    // Only the # after the closing quote introduces the number, 12.
    EXPECT_TRUE(accessor.ParseContainerIndex(" 'a#b'#12 ", kind, value, number));
    EXPECT_EQ(kind, COrmAttributePathAccessor::enmContainerIndexKey);
    EXPECT_EQ(Shown(value), "a#b");
    EXPECT_EQ(number, 12);
    EXPECT_FALSE(accessor.ParseContainerIndex("  ", kind, value, number));
    XString name, index;
    // Blanks around the name and inside the brackets are removed, and whatever follows the closing
    // bracket is ignored.
    accessor.ParsePathElement(" items [ #1 ] tail ", name, index);
    EXPECT_EQ(Shown(name) + "|" + Shown(index), "items|#1");
}

TEST(AttributePathAccessor, CreatesTheMissingStepsOneByOne)
{
    CPathTree t;
    // Neither step exists yet, so generator is created first and strategy is then created below
    // it.
    XAttribute strategy = COrmAttributePathAccessor::UTCreateAttributePath(t.em, t.root, "generator/strategy");
    ASSERT_FALSE(strategy.IsEmpty());
    EXPECT_TRUE(t.em.GetUnitOfWork().IsEmpty()) << "each step is written at once";
    EXPECT_EQ(Shown(strategy->GetAttributeType(false)->GetAttributeFullPath()), "ENTITY/generator/strategy");
    EXPECT_EQ(COrmAttributePathAccessor::GetAttributeByPath(t.em, t.root, "generator/strategy").GetPtr(),
              strategy.GetPtr());
    // Steps that exist are reused: a second call returns the same attribute and adds no second
    // chain.
    EXPECT_EQ(COrmAttributePathAccessor::UTCreateAttributePath(t.em, t.root, "generator/strategy").GetPtr(),
              strategy.GetPtr());
    // Creation is bound by the type tree. A name that has no type below generator is refused, and
    // the message gives both the step and the whole path.
    EXPECT_EQ(MessageOf([&] { COrmAttributePathAccessor::UTCreateAttributePath(t.em, t.root, "generator/unknown"); }),
              "Can't find correct child type for elem [unknown] in path [generator/unknown]");

    // Starting from a configuration, the path has to name the root type first. Starting from a
    // type, as below, it is relative to that type.
    EXPECT_EQ(
        Shown(
            COrmAttributePathAccessor::GetAttributeTypeByPath(t.em, t.c.cfg, "/ENTITY/generator/strategy")->GetName()),
        "strategy");
    EXPECT_EQ(
        Shown(
            COrmAttributePathAccessor::GetAttributeTypeByPath(t.em, t.rootType, "items/value")->GetAttributeFullPath()),
        "ENTITY/items/value");
}
} // namespace
