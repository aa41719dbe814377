// The attribute repository and manipulator on a stored tree: defined orders (numeric keys by
// value), finders, counts, renumbering, moves by exchanging keys, pruning of emptied parents,
// the one-query read of a project's nodes, and the columns of both tables through the store.
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "Logic/ormAttributes/tests/ormAttributeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace OrmAttributeTest;
using Logic::COrmAttributeManipulator;
using OrmModel::XAttribute;
using OrmModel::XAttributeType;

// Builds a row in the form that Rows returns, with the separator before every field but the first:
// {"a", "b"} becomes "a|b".
std::string Join(const std::vector<std::string>& fields)
{
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i)
        row += (i ? "|" : "") + fields[i];
    return row;
}

// Reads the tables by SQL, past the entity manager, so changes that are still queued do not show
// up.
std::vector<std::string> Rows(CModelStore& store, const std::string& sql)
{
    return store.keeper.Rows(sql.c_str());
}

// Keeps the order of the list it is given and does not sort, because that order is what the
// callers check.
std::vector<std::string> Keys(OrmModel::XAttributeArray list)
{
    std::vector<std::string> keys;
    for (OrmModel::CAttribute* node : *list)
        keys.push_back(Shown(node->GetKey()));
    return keys;
}

// A root with one container of string items.
struct CTree
{
    // Prepares a root with one empty container whose class the test chooses. Types for a struct
    // "generator" with a member "strategy" are made as well, but no attributes of them.
    CTree(const char* name, const char* containerClass) : store(name), em(store), c(em)
    {
        rootType = c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, XString("ENTITY"), false);
        containerType = c.Type(rootType, "items", containerClass, "string");
        itemType = c.Type(containerType, "value", "attribute", "string");
        structType = c.Type(rootType, "generator", "struct");
        memberType = c.Type(structType, "strategy", "attribute", "string");
        root->SetAttributeType(rootType);
        root->SetOwnerProject(c.project);
        em.Persist(root.GetPtr());
        // Adding the container with true writes it at once, together with the root queued above,
        // so both have ids when a test starts.
        container = COrmAttributeManipulator::AddChildAttribute(em, root, containerType, true);
    }
    // Adds an item to the container without flushing, so the caller flushes before it asks for an
    // order. The value repeats the key, which still tells the items apart after their keys have
    // been renumbered or exchanged. A null key makes a keyless item with the value "-".
    XAttribute Item(const char* key)
    {
        XAttribute item = COrmAttributeManipulator::AddChildAttribute(em, container, itemType, false);
        item->SetKey(key ? XString(key) : String::NullString());
        item->SetValue(key ? XString(key) : XString("-"));
        return item;
    }
    std::vector<std::string> Ordered() { return Keys(c.Attributes().GetCorrectlyOrderedChildAttributes(container)); }

    CModelStore store;
    CModelEntityManager em;
    CConfigured c;
    XAttributeType rootType, containerType, itemType, structType, memberType;
    // Created before the constructor body runs, which then gives it its type and project.
    XAttribute root{new OrmModel::CAttribute()};
    XAttribute container;
};

TEST(AttributeRepository, KeyedChildrenOrderNumericKeysByValueThenTextWithoutCaseThenId)
{
    CTree t("attributesOrder", "ordered");
    // The mixed case separates the possible orders: by character code these keys would come out as
    // A, C, b, b, and without case they are A, b, b, C. The double b shows that duplicate keys are
    // allowed.
    for (const char* key : {"b", "A", "C", "b"})
        t.Item(key);
    t.em.Flush();
    EXPECT_EQ(t.Ordered(), (std::vector<std::string>{"A", "b", "b", "C"}));
    // Finding by key ignores case as the ordering does: "a" finds the item "A". A null key matches
    // nothing.
    EXPECT_EQ(t.c.Attributes().FindChildAttributeByKey(t.container, "a")->GetKey(), XString("A"));
    EXPECT_TRUE(t.c.Attributes().FindChildAttributeByKey(t.container, String::NullString()).IsEmpty());

    // Renumbering walks the current order and gives each child its position as the key, filled up
    // to three digits. Duplicates disappear this way, and the two b become 001 and 002.
    EXPECT_TRUE(t.c.Attributes().ReorderAttributeKeys(t.container));
    EXPECT_EQ(t.Ordered(), (std::vector<std::string>{"000", "001", "002", "003"}));
    // The values still hold the first keys, so each row shows which item received which number.
    // Sorting by text is enough here, as all keys have three digits.
    EXPECT_EQ(Rows(t.store, "SELECT key, value FROM Attribute WHERE attribute_id = " +
                                std::to_string(t.container->GetId()) + " ORDER BY key"),
              (std::vector<std::string>{"000|A", "001|b", "002|b", "003|C"}));
    EXPECT_EQ(t.c.Attributes().GetAttributeChildCount(t.container), 4);
    // Positions count from 0, so 3 is the last of the four children and 4 yields an empty handle.
    EXPECT_EQ(Shown(t.c.Attributes().FindChildAttributeByPosition(t.container, 3)->GetValue()), "C");
    EXPECT_TRUE(t.c.Attributes().FindChildAttributeByPosition(t.container, 4).IsEmpty());
}

// Three digits run out at 1000, where text order and numeric order part: as text, "1000" comes
// directly after "100" and before "999". Ordering, lookup by position, siblings and moves must all
// go by the number.
TEST(AttributeRepository, MoreThanAThousandItemsKeepTheirPositionsInEveryOrder)
{
    CTree t("attributesThousand", "ordered");
    // All items start with the same key, so only the renumbering tells them apart. It produces 000
    // to 999 and then 1000 and 1001.
    for (int i = 0; i < 1002; ++i)
        t.Item("x");
    t.em.Flush();
    t.c.Attributes().ReorderAttributeKeys(t.container);
    const std::vector<std::string> keys = t.Ordered();
    ASSERT_EQ(keys.size(), 1002u);
    EXPECT_EQ(keys[999], "999");
    EXPECT_EQ(keys[1000], "1000");
    EXPECT_EQ(keys[1001], "1001");
    EXPECT_EQ(Shown(t.c.Attributes().FindChildAttributeByPosition(t.container, 1000)->GetKey()), "1000");

    XAttribute last = t.c.Attributes().FindChildAttributeByKey(t.container, "999");
    // True walks towards higher keys and false towards lower ones, and the starting item comes
    // first in both lists. The limit counts it too, so 2 gives 999 and 998, while -1 sets no
    // limit.
    EXPECT_EQ(Keys(t.c.Attributes().GetCorrectlyOrderedSiblingAttributes(last, true, -1)),
              (std::vector<std::string>{"999", "1000", "1001"}));
    EXPECT_EQ(Keys(t.c.Attributes().GetCorrectlyOrderedSiblingAttributes(last, false, 2)),
              (std::vector<std::string>{"999", "998"}));
    COrmAttributeManipulator::MoveWithAtribute(t.em, last, COrmAttributeManipulator::enmMoveDown);
    // The set of keys is unchanged by the move. Position 1000 still has the key 1000, but the
    // moved item now holds it.
    EXPECT_EQ(Shown(t.c.Attributes().FindChildAttributeByPosition(t.container, 1000)->GetKey()), "1000");
    EXPECT_EQ(last->GetKey(), XString("1000")) << "a move past 999 exchanges with 1000, not with 100";
}

TEST(AttributeManipulator, MovesExchangeKeysWithTheSiblingsOnTheWay)
{
    // One move on four items whose values start out equal to their keys, so the values read in key
    // order show where each item went.
    struct stCase
    {
        const char* moved;
        COrmAttributeManipulator::TenmMoveType move;
        std::vector<std::string> values; // in key order afterwards
    };
    // A move to the bottom passes every sibling below: 001 exchanges keys with 002 and then with
    // 003, so both of those shift up by one and the rest keep their order. Moving the first item
    // up or the last one down changes nothing.
    const stCase cases[] = {
        {"001", COrmAttributeManipulator::enmMoveBottom, {"000", "002", "003", "001"}},
        {"002", COrmAttributeManipulator::enmMoveTop, {"002", "000", "001", "003"}},
        {"001", COrmAttributeManipulator::enmMoveUp, {"001", "000", "002", "003"}},
        {"001", COrmAttributeManipulator::enmMoveDown, {"000", "002", "001", "003"}},
        {"000", COrmAttributeManipulator::enmMoveUp, {"000", "001", "002", "003"}},
        {"003", COrmAttributeManipulator::enmMoveDown, {"000", "001", "002", "003"}},
    };
    for (const stCase& test : cases)
    {
        // Each case gets a tree of its own, because a move changes the keys that the next case
        // would start from.
        CTree t("attributesMove", "ordered");
        for (const char* key : {"000", "001", "002", "003"})
            t.Item(key);
        t.em.Flush();
        XAttribute moved = t.c.Attributes().FindChildAttributeByKey(t.container, test.moved);
        // The result is true for the moves at either end as well, where there is no sibling to
        // exchange with.
        EXPECT_TRUE(COrmAttributeManipulator::MoveWithAtribute(t.em, moved, test.move));
        EXPECT_TRUE(t.em.GetUnitOfWork().IsEmpty()) << "a move always flushes";
        std::vector<std::string> values;
        OrmModel::XAttributeArray ordered = t.c.Attributes().GetCorrectlyOrderedChildAttributes(t.container);
        for (OrmModel::CAttribute* node : *ordered)
            values.push_back(Shown(node->GetValue()));
        EXPECT_EQ(values, test.values) << test.moved << " move " << test.move;
        // Moving only hands existing keys around, so the same four remain, with no gap and no
        // duplicate.
        EXPECT_EQ(t.Ordered(), (std::vector<std::string>{"000", "001", "002", "003"}));
    }

    CTree t("attributesMoveErrors", "unordered");
    // In an unordered container a keyless item has nothing to exchange, and the move is refused.
    // The class in the message is the container's, not the item's.
    XAttribute keyless = t.Item(nullptr);
    t.em.Flush();
    EXPECT_EQ(MessageOf([&] {
                  COrmAttributeManipulator::MoveWithAtribute(t.em, keyless, COrmAttributeManipulator::enmMoveUp);
              }),
              "Can't reorder non-ordered containers/attributes! [class: [unordered], type: [string]]");
    // With a key the item gets past that refusal even in an unordered container. The call then
    // fails later, because no siblings are collected for the cast value 7.
    XAttribute keyed = t.Item("a");
    t.em.Flush();
    EXPECT_EQ(MessageOf([&] {
                  COrmAttributeManipulator::MoveWithAtribute(t.em, keyed,
                                                             static_cast<COrmAttributeManipulator::TenmMoveType>(7));
              }),
              "Integrity error in attribute key system [returned zero items]");
}

// Without keys there would be nothing to exchange, so the whole container is numbered first. The
// second item then trades places with the first and ends up with 000, and all three have keys
// afterwards.
TEST(AttributeManipulator, AKeylessItemOfAnOrderedContainerIsNumberedBeforeItMoves)
{
    CTree t("attributesMoveKeyless", "ordered");
    t.Item(nullptr);
    XAttribute second = t.Item(nullptr);
    t.Item(nullptr);
    t.em.Flush();
    COrmAttributeManipulator::MoveWithAtribute(t.em, second, COrmAttributeManipulator::enmMoveTop);
    EXPECT_EQ(second->GetKey(), XString("000"));
    EXPECT_EQ(t.Ordered(), (std::vector<std::string>{"000", "001", "002"}));
}

// Sets up the two places where a struct can become empty: generator directly under the root, and
// column as an item of an ordered container. The first is removed with its last member, the second
// is kept because it counts as an item.
TEST(AttributeManipulator, RemovalPrunesEmptiedStructsButNeverItemsGroupsOrTheRoot)
{
    CTree t("attributesPrune", "ordered");
    XAttribute generator = COrmAttributeManipulator::AddChildAttribute(t.em, t.root, t.structType, false);
    XAttribute strategy = COrmAttributeManipulator::AddChildAttribute(t.em, generator, t.memberType, true);
    // Despite its name, itemStruct is the type of the ordered container "columns". The struct that
    // serves as its item is the type column below.
    XAttributeType itemStruct = t.c.Type(t.rootType, "columns", "ordered");
    XAttributeType column = t.c.Type(itemStruct, "column", "struct");
    XAttributeType columnName = t.c.Type(column, "name", "attribute", "string");
    XAttribute columns = COrmAttributeManipulator::AddChildAttribute(t.em, t.root, itemStruct, false);
    XAttribute item = COrmAttributeManipulator::AddChildAttribute(t.em, columns, column, false);
    XAttribute name = COrmAttributeManipulator::AddChildAttribute(t.em, item, columnName, true);

    // Strategy is the only member of generator, so removing it empties the struct, which is then
    // removed too.
    EXPECT_TRUE(COrmAttributeManipulator::RemoveAttributeValue(t.em, strategy, true));
    // The node is also unlinked in memory, from its type's list and from its project, while the
    // handle held here stays usable.
    EXPECT_FALSE(t.memberType->HasAttributes(strategy)) << "a removed node leaves its type's list";
    EXPECT_FALSE(strategy->HasOwnerProject());
    // The two children left are the containers items and columns. The first has been empty all
    // along and still stays, so pruning only climbs from the removed node and does not sweep the
    // tree.
    EXPECT_EQ(t.c.Attributes().GetAttributeChildCount(t.root), 2) << "the emptied struct went with its member";
    EXPECT_TRUE(COrmAttributeManipulator::RemoveAttributeValue(t.em, name, true));
    EXPECT_EQ(t.c.Attributes().GetAttributeChildCount(columns), 1) << "an emptied item stays";

    // Without keeping the root the pruning still stops at the root, which its object links.
    const int columnsId = columns->GetId();
    // Here the item itself is removed, not just its content. That leaves columns without children,
    // and since it is no item of another container, it goes as well.
    COrmAttributeManipulator::RemoveChildAttribute(t.em, item);
    EXPECT_EQ(Rows(t.store, "SELECT count(*) FROM Attribute WHERE id = " + std::to_string(columnsId)),
              (std::vector<std::string>{"0"}))
        << "the emptied container under the root went too";
    COrmAttributeManipulator::RemoveChildAttribute(t.em, t.container);
    EXPECT_EQ(t.c.Attributes().GetAttributeChildCount(t.root), 0);
    // The one row left is the root, although its last child is gone.
    EXPECT_EQ(t.store.keeper.Rows("SELECT count(*) FROM Attribute"), (std::vector<std::string>{"1"}));
}

TEST(AttributeManipulator, PathsOfTypeIdsMakeNewChainsAndValuesAndKeysAreWritten)
{
    CTree t("attributesPaths", "indexed");
    t.em.Flush();
    // The path consists of type ids from the top down, not of names as in the path accessor: for
    // the ids 4 and 5 it would be "4/5". The types must have been written by now, or they would
    // have no ids to put in.
    const std::string path = std::to_string(t.structType->GetId()) + "/" + std::to_string(t.memberType->GetId());
    XAttribute first = COrmAttributeManipulator::AddChildAttributePath(t.em, t.root, path.c_str(), true);
    // Unlike a search, this always adds. The second call makes another generator with its own
    // strategy, so the root has three children with the container, and the call returns the last
    // node of the chain.
    XAttribute second = COrmAttributeManipulator::AddChildAttributePath(t.em, t.root->GetId(), path.c_str(), true);
    EXPECT_NE(first.GetPtr(), second.GetPtr());
    EXPECT_EQ(first->GetAttributeType(false).GetPtr(), t.memberType.GetPtr());
    EXPECT_EQ(t.c.Attributes().GetAttributeChildCount(t.root), 3);
    // An empty path adds nothing and returns the start node.
    EXPECT_EQ(COrmAttributeManipulator::AddChildAttributePath(t.em, t.root, "", true).GetPtr(), t.root.GetPtr());

    XAttribute fresh = COrmAttributeManipulator::AddChildAttribute(t.em, t.container, t.itemType, false);
    // The return value is the id of the attribute. Without a flush the new node has no row yet and
    // the id is 0x7FFFFFFE, which appears in the messages below as 2147483646. The same call with
    // true writes the node and returns another number.
    EXPECT_EQ(COrmAttributeManipulator::SetAttributeValue(t.em, fresh, "v", false), 0x7FFFFFFE);
    EXPECT_NE(COrmAttributeManipulator::SetAttributeValue(t.em, fresh, "v", true), 0x7FFFFFFE);
    // The overload by id writes immediately, as the row is read back without a flush in between.
    EXPECT_TRUE(COrmAttributeManipulator::SetAttributeKey(t.em, fresh->GetId(), "k"));
    EXPECT_EQ(Rows(t.store, "SELECT key, value FROM Attribute WHERE id = " + std::to_string(fresh->GetId())),
              (std::vector<std::string>{"k|v"}));
    // The empty path again means the start node, so the value is set on the root and the root's id
    // comes back.
    const long id = COrmAttributeManipulator::SetChildAttributeValuePath(t.em, t.root, "", "rootValue", true);
    EXPECT_EQ(id, t.root->GetId());

    // Each step has to be the id of a type. Text that is none is reported as an unknown type.
    EXPECT_EQ(MessageOf([&] { COrmAttributeManipulator::AddChildAttributePath(t.em, t.root, "x7", true); }),
              "Integrity error in attribute tree. Unknown attribute type [x7]");
    EXPECT_EQ(MessageOf([&] { COrmAttributeManipulator::AddChildAttribute(t.em, 0x7FFFFFFE, 3, true); }),
              "Invalid input params for CPropertyEditorService::AddChildAttribute. One of attributes is null: "
              "AttrTypeId: 3, AttrId: 2147483646");
    EXPECT_EQ(MessageOf([&] { COrmAttributeManipulator::SetAttributeValue(t.em, XAttribute(), "v", true); }),
              "Invalid input params for CPropertyEditorService::SetAttributeValue. attributes is null: AttrId: "
              "2147483646");
    // Only the fact that some message comes is checked, and its wording is left open.
    EXPECT_FALSE(MessageOf([&] { COrmAttributeManipulator::SetAttributeKey(t.em, 999999, "k"); }).empty())
        << "an id that names no row is refused";
}

// Reads all attributes of a project through an entity manager that has loaded none of them, and
// counts the queries. Parents and child lists must be connected from that single result.
TEST(AttributeRepository, AllNodesOfAProjectComeInOneQueryLinkedIntoTrees)
{
    CTree t("attributesLinked", "ordered");
    // The keys are added out of order, so a sorted child list cannot be a result of the insertion
    // order.
    for (const char* key : {"002", "000", "001"})
        t.Item(key);
    CConfigured other(t.em, 2);
    XAttribute foreign(new OrmModel::CAttribute());
    // The foreign node shares the root type with the first tree and differs only in its project,
    // so it is the project that has to keep it out.
    foreign->SetAttributeType(t.rootType);
    foreign->SetOwnerProject(other.project);
    t.em.Persist(foreign.GetPtr());
    t.em.Flush();
    const int projectId = t.c.project->GetId();

    CModelEntityManager fresh(t.store);
    OrmModel::CAttributeRepository& repository = OrmModel::RepositoryList(fresh).GetAttributeRepository();
    // The project is loaded before the trace is reset, so that its own query is not counted.
    OrmModel::XProject project = OrmModel::RepositoryList(fresh).GetProjectRepository().GetById(projectId);
    fresh.ResetTrace();
    OrmModel::XAttributeArray all = repository.GetAllAttributesLinkedAndOrdered(project);
    // The five are the root, the container and its three items.
    EXPECT_EQ(all->GetCount(), 5u);
    EXPECT_EQ(fresh.Queries(), 1u);
    for (OrmModel::CAttribute* node : *all)
        EXPECT_EQ(node->GetOwnerProjectId(), projectId);

    // The node is already in memory, so getting it by id costs no query. The count below is still
    // 1 after its children have been read.
    XAttribute container = repository.GetById(t.container->GetId());
    EXPECT_TRUE(container->IsChildAttributesArrayLoaded());
    EXPECT_EQ(Keys(container->GetChildAttributes(false)), (std::vector<std::string>{"000", "001", "002"}));
    EXPECT_EQ(fresh.Queries(), 1u) << "the child lists and parents answer from memory";
    EXPECT_TRUE(repository
                    .GetAllAttributesLinkedAndOrdered(
                        OrmModel::RepositoryList(fresh).GetProjectRepository().GetById(other.project->GetId()))
                    ->GetCount() == 1u);
}

// Writes one type and one attribute with all their columns filled, compares the raw rows, and then
// loads the same data as objects.
TEST(AttributeTables, EveryColumnAndLinkGoesThroughTheStoreAndBack)
{
    CModelStore store("attributeColumns");
    // The ids are carried out of the block as plain numbers, because the entity manager and its
    // objects end with it. Everything after the block has to come from the store.
    int rootId = 0, childId = 0, typeId = 0, childTypeId = 0, cfgId = 0, projectId = 0;
    {
        CModelEntityManager em(store);
        CConfigured c(em);
        XAttributeType rootType = c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, XString("ENTITY"), false);
        XAttributeType type = c.Type(rootType, "options", "indexed", "/shared");
        // Each text column gets a different value, so two columns exchanged in the mapping would
        // show up in the row.
        type->SetHelpText("help");
        type->SetHelpUrl("https://help.invalid/options");
        type->SetEnumValues("a,b");
        type->SetMergeParam("merge");
        type->SetExportTag("tag");
        type->SetReferredAttributeType(rootType);
        type->SetReferredAttributeTypeClass("struct");
        XAttribute root(new OrmModel::CAttribute());
        root->SetAttributeType(rootType);
        root->SetOwnerProject(c.project);
        XAttribute child(new OrmModel::CAttribute());
        child->SetAttributeType(type);
        // The child is given neither a project nor a root attribute. Its row below has both, so
        // they come from the parent.
        child->SetParentAttribute(root);
        child->SetKey("Key");
        child->SetValue("value");
        // The child is queued first: the store must still insert its parent before it.
        em.Persist(child.GetPtr());
        em.Persist(root.GetPtr());
        em.Flush();
        rootId = root->GetId();
        childId = child->GetId();
        typeId = rootType->GetId();
        childTypeId = type->GetId();
        cfgId = c.cfg->GetId();
        projectId = c.project->GetId();
        // GetAttributeId is the id of the parent, not the child's own. The parent link was set
        // when the root had no id yet, so the number must have been filled in during the flush.
        EXPECT_EQ(child->GetAttributeId(), rootId);
        // The smaller id proves that the root was inserted first, although it was queued second.
        EXPECT_LT(rootId, childId);
    }
    // N is the text that stands for SQL NULL in the rows, which keeps an unset column apart from
    // an empty string.
    const std::string N = "(NULL)", cfg = std::to_string(cfgId), typeText = std::to_string(typeId);
    EXPECT_EQ(Rows(store, "SELECT id, referredAttributeTypeClass, section, class, name, type, helpText, helpUrl, "
                          "enumValues, mergeParam, exportTag, parentAttributeType_id, ownerProjectCfg_id, "
                          "referredAttributeType_id FROM AttributeType ORDER BY id"),
              (std::vector<std::string>{
                  Join({typeText, N, "root", "struct", "ENTITY", N, N, N, N, N, N, N, cfg, N}),
                  Join({std::to_string(childTypeId), "struct", "orm", "indexed", "options", "/shared", "help",
                        "https://help.invalid/options", "a,b", "merge", "tag", typeText, cfg, typeText})}));
    const std::string root = std::to_string(rootId), project = std::to_string(projectId);
    // The root's own rootAttribute_id is NULL and does not point to itself. For the child, parent
    // and root are the same row.
    EXPECT_EQ(Rows(store, "SELECT id, key, value, attribute_id, attributeType_id, ownerProject_id, rootAttribute_id "
                          "FROM Attribute ORDER BY id"),
              (std::vector<std::string>{
                  Join({root, N, N, N, typeText, project, N}),
                  Join({std::to_string(childId), "Key", "value", root, std::to_string(childTypeId), project, root})}));

    CModelEntityManager fresh(store);
    XAttribute child = OrmModel::RepositoryList(fresh).GetAttributeRepository().GetById(childId);
    EXPECT_EQ(Shown(child->GetKey()) + "/" + Shown(child->GetValue()), "Key/value");
    EXPECT_EQ(child->GetParentAttribute(false)->GetId(), rootId);
    EXPECT_EQ(child->GetRootAttribute(false)->GetId(), rootId);
    EXPECT_EQ(child->GetOwnerProject(false)->GetId(), projectId);
    XAttributeType type = child->GetAttributeType(false);
    // The full path needs the parent type, so this also follows the link from "options" up to
    // "ENTITY".
    EXPECT_EQ(Shown(type->GetAttributeFullPath()), "ENTITY/options");
    EXPECT_EQ(type->GetReferredAttributeType(false)->GetId(), typeId);
    EXPECT_EQ(Shown(type->GetHelpUrl()), "https://help.invalid/options");
    // Filling the key from the store must not count as a change, otherwise every loaded attribute
    // would look edited.
    EXPECT_FALSE(child->IsKeyModified());
    // Case is ignored for keys read from the store too: "KEY" finds the child stored as "Key".
    EXPECT_EQ(OrmModel::RepositoryList(fresh)
                  .GetAttributeRepository()
                  .FindChildAttributeByKey(child->GetParentAttribute(false), "KEY")
                  ->GetId(),
              childId);
}
} // namespace
