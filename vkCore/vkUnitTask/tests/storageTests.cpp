/*
 * Checks the element tree on its own: path lookup, identities, the current element, the walk and
 * the uniqueness of fixture names. Most tests build a local CStorage from elements on the stack,
 * often through a shared sample tree, so they leave the process-wide storage unchanged. Fixture
 * names are the exception, since a name once used stays taken for the whole process.
 */
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkUnitTask/storage/unitTaskStorage.h"
#include "testing/vkTestChannelCapture.h"
#include "testing/vkTestExceptions.h"
#include "vkCore/vkUnitTask/tests/unitTaskTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velkor::UnitTask;
using UnitTaskTest::Text;
using Velkor::stLocationInfo;
using VkTest::MessageOf;

namespace
{
// One location serves all the elements, because identities and paths depend on names and parents
// only.
const stLocationInfo& Here()
{
    static const stLocationInfo location(__FILE__, __LINE__, "Here");
    return location;
}

// A tree a/b/c, a/x, and d/b under a storage's root.
struct stTree
{
    // The elements are destroyed before the storage, children before parents. That works because
    // an element's destructor does not touch its children.
    stTree()
        : a("a", Here(), false), b("b", Here(), false), c("c", Here(), false), x("x", Here(), false),
          d("d", Here(), false), db("b", Here(), false)
    {
        // The current element moves root, a, b, then back to a, to root, to d and to root again.
        // InsertElement leaves it in place, so c lands under b and x under a.
        storage.PushElement(a);
        storage.PushElement(b);
        storage.InsertElement(c);
        storage.PopElement();
        storage.InsertElement(x);
        storage.PopElement();
        storage.PushElement(d);
        storage.InsertElement(db);
        storage.PopElement();
    }

    CStorage storage;
    CSuiteElement a, b;
    CSuiteElement c, x, d, db;
};

// Logs each callback and answers false for one chosen name: skip refuses the element at its
// beginning, fail at its visit. Left unset, they match none of the sample tree's elements.
struct stRecordingVisitor : public stStorageTreeVisitor
{
    bool onElementBegin(CElement& element) override
    {
        log.push_back("begin " + Text(element.GetName()));
        return Text(element.GetName()) != skip;
    }
    bool onElement(CElement& element) override
    {
        log.push_back("element " + Text(element.GetName()));
        return Text(element.GetName()) != fail;
    }
    bool onElementEnd(CElement& element) override
    {
        log.push_back("end " + Text(element.GetName()));
        return true;
    }
    std::vector<std::string> log;
    std::string skip;
    std::string fail;
};
} // namespace

TEST(UnitTaskStorage, PathLookupSkipsEmptySegments)
{
    stTree tree;
    CElement& root = tree.storage.GetRootElement();
    struct stCase
    {
        const char* path;
        const CElement* expected;
    };
    // The two elements named "b" show that each segment is searched among the children of the
    // element found so far: "d/b" must not give the one under a.
    const stCase cases[] = {
        {"a/b", &tree.b}, {"a//b", &tree.b},  {"/a/b", &tree.b}, {"a/b/", &tree.b},
        {"", &root},      {"a/b/c", &tree.c}, {"a/q", nullptr},  {"d/b", &tree.db},
    };
    for (const stCase& entry : cases)
        EXPECT_EQ(entry.expected, root.FindChildElementByPathName(entry.path)) << entry.path;
    EXPECT_EQ(&root, root.FindChildElementByPathName(String::NullString()));
    // The full path includes the root's name, while a lookup from the root starts with its
    // children. With a named root the two forms therefore differ.
    EXPECT_EQ("root/a/b/c", Text(tree.c.GetFullPathName()));
}

TEST(UnitTaskStorage, IdentitiesFollowThePathOfNames)
{
    stTree tree;
    // Same name, other parent: other identity; one path: one identity.
    EXPECT_NE(tree.b.GetUniqueElementId(), tree.db.GetUniqueElementId());
    // A separate chain with the same names, root then a. The parent is set before the identity is
    // first asked for, because a computed identity is cached.
    CSuiteElement again("root", Here(), false);
    CSuiteElement againA("a", Here(), false);
    againA.SetParent(&again);
    EXPECT_EQ(tree.a.GetUniqueElementId(), againA.GetUniqueElementId());
    EXPECT_EQ(&tree.db, tree.storage.FindElementById(tree.db.GetUniqueElementId()));

    // The combine as written, with the 32-bit constant on 64-bit values: for "a" without a
    // parent, h = 97 + 0x9e3779b9 and id = h + 0x9e3779b9.
    CSuiteElement lone("a", Here(), false);
    // 0x9e377a1a + 0x9e3779b9 needs 33 bits; cut to 32 bits the identity would be 0x3c6ef3d3.
    EXPECT_EQ(0x13c6ef3d3ULL, lone.GetUniqueElementId());
    EXPECT_EQ(0u, CElement::HashName(""));
    // Bytes count as signed characters.
    const uint64_t high = CElement::HashName("\xE9");
    // Byte 0xE9 is 233 - 256 = -23, so the hash is 0x9e3779a2. Taken as unsigned it would be
    // 0x9e377aa2, and the identities of names with such bytes would change.
    EXPECT_EQ(static_cast<uint64_t>(-23) + 0x9e3779b9ULL, high);
}

TEST(UnitTaskStorage, PushPopAndInsert)
{
    CStorage storage;
    CElement& root = storage.GetRootElement();
    CSuiteElement placed("placed", Here(), false);
    storage.PushElement(placed);
    storage.PopElement();
    // Pushing an element that has a parent only makes it current.
    CSuiteElement other("other", Here(), false);
    storage.PushElement(other);
    storage.PushElement(placed);
    EXPECT_EQ(&placed, &storage.GetCurrentElement());
    EXPECT_EQ(&root, placed.GetParentElement());
    EXPECT_EQ(0u, other.GetChildren().size());
    // A pop follows the parent link and not the order of pushes: from placed it goes to the root,
    // although other was current before.
    storage.PopElement();
    EXPECT_EQ(&root, &storage.GetCurrentElement());

    // Popping the root raises and leaves no current element until the next push.
    EXPECT_THROW(storage.PopElement(), Velkor::CException);
    EXPECT_EQ("Can't get current package because it's NULL", MessageOf([&] { storage.GetCurrentElement(); }));
    EXPECT_THROW(storage.InsertElement(other), Velkor::CException);
    // Pushing the root is the way back from having no current element; an insert cannot do it, as
    // the line above shows.
    storage.PushElement(root);
    EXPECT_EQ(&root, &storage.GetCurrentElement());

    EXPECT_THROW(placed.SetParent(&placed), Velkor::CException);
    EXPECT_THROW(placed.SetParent(nullptr), Velkor::CException);
    EXPECT_EQ(&root, placed.GetParentElement());

    // The children state goes back to the beginning and the end state stays; 4 lies just past the
    // last state and raises.
    EXPECT_EQ(CStorage::enmVisitStateBegin, CStorage::DecreaseOneLevel(CStorage::enmVisitStateChildren));
    EXPECT_EQ(CStorage::enmVisitStateEnd, CStorage::DecreaseOneLevel(CStorage::enmVisitStateEnd));
    EXPECT_EQ("Unknown state",
              MessageOf([] { CStorage::DecreaseOneLevel(static_cast<CStorage::TenmVisitStates>(4)); }));
}

TEST(UnitTaskStorage, WalkVisitsPreOrderAndSkipsOrStops)
{
    stTree tree;
    stRecordingVisitor all;
    EXPECT_TRUE(tree.storage.TraverseTree(all, tree.a));
    EXPECT_EQ((std::vector<std::string>{"begin a", "element a", "begin b", "element b", "begin c", "element c", "end c",
                                        "end b", "begin x", "element x", "end x", "end a"}),
              all.log);

    // A skipped suite counts as successful and hides its children.
    stRecordingVisitor skipping;
    skipping.skip = "b";
    EXPECT_TRUE(tree.storage.TraverseTree(skipping, tree.a));
    // After "begin b" there is neither a visit nor an end for b, and c is missing.
    EXPECT_EQ((std::vector<std::string>{"begin a", "element a", "begin b", "begin x", "element x", "end x", "end a"}),
              skipping.log);

    // A failing element fails the walk; its siblings are still visited.
    stRecordingVisitor failing;
    failing.fail = "b";
    EXPECT_FALSE(tree.storage.TraverseTree(failing, tree.a));
    // Unlike a skip, the failure shows in the result. The failed element gets no end call and its
    // child c is not visited, but a is still ended.
    EXPECT_EQ((std::vector<std::string>{"begin a", "element a", "begin b", "element b", "begin x", "element x", "end x",
                                        "end a"}),
              failing.log);
}

TEST(UnitTaskStorage, ProcessWideStorageHasAnUnnamedRoot)
{
    CStorage& storage = GetUnitTaskStorage();
    EXPECT_EQ(&storage, &GetUnitTaskStorage());
    EXPECT_EQ("", Text(storage.GetRootElement().GetFullPathName()));
    CSuiteElement suite("s", Here(), false);
    CSuiteElement task("t", Here(), false);
    // The storage takes over the root allocated here, while suite and task stay on the stack. A
    // storage of its own keeps their addresses out of the process-wide one, which outlives this
    // test.
    CStorage own(new CSuiteElement("", stLocationInfo::GetNullLocation(), false));
    own.PushElement(suite);
    own.InsertElement(task);
    // With an unnamed root the path starts with "/", and a lookup from the root accepts it, since
    // empty segments are skipped.
    EXPECT_EQ("/s/t", Text(task.GetFullPathName()));
}

TEST(UnitTaskStorage, FixtureNamesAreUnique)
{
    VkTest::CChannelTexts messages(Velkor::MessageCenter::g_channelMessage);
    EXPECT_NO_THROW(CFixtureUniqueNameChecker("storageFixture"));
    // The first checker object is already gone here; the name stays taken all the same.
    EXPECT_THROW(CFixtureUniqueNameChecker("storageFixture"), Velkor::CException);
    EXPECT_NO_THROW(CFixtureUniqueNameChecker("VK_AUTO_FIXTURE"));
    EXPECT_NO_THROW(CFixtureUniqueNameChecker("VK_AUTO_FIXTURE"));
    // Exactly one message: the exempt name may repeat without a report.
    EXPECT_EQ((std::vector<std::string>{"Fixture collision: storageFixture\n"}), messages.Texts());
}
