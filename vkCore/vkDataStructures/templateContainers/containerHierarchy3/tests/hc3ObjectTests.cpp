/*
 * Checks the object model: properties, child slots, events, the visitor, the debug dump and the
 * copying of child lists. A class registers its members in InitObject, and GetIntrospection gives
 * the resulting tables, whose order the visitor and the dump follow. CNode is the main specimen,
 * and CRecorder writes down the course of a walk. The events add to one global counter, so a test
 * sets it to zero before it notifies.
 */
#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3Object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Velkor::Containers;

namespace
{
struct CNamedLeaf : CObject
{
    CPropertyType<XString> m_name{XString("")};
    void InitObject(CObjectIntrospection& introspection) override
    {
        CObject::InitObject(introspection);
        introspection.RegisterProperty(m_name, "Name");
    }
};

int g_notified = 0;
struct CCountEvent : CEvent
{
    // The data must point to an int, since the cast from void cannot check it.
    void Notify(void* data) override { g_notified += *static_cast<int*>(data); }
};

struct CNode : CObject
{
    CPropertyType<long> m_size{0};
    CPropertyType<bool> m_flag{false};
    CChildList<CNamedLeaf> m_leaves{this};
    // Refers to a leaf it does not own, so the leaf has to outlive its use through this slot.
    CChildSingleWeak<CNamedLeaf> m_favourite{this};
    // The items are bare properties, not objects, so the visitor reports them through
    // onChildProperty.
    CChildList<CPropertyType<XString>> m_words{this};
    void InitObject(CObjectIntrospection& introspection) override
    {
        CObject::InitObject(introspection);
        introspection.SetupObject("node");
        introspection.RegisterProperty(m_size, "Size");
        introspection.RegisterProperty(m_flag, "Flag");
        introspection.RegisterChild(m_leaves, "Leaves");
        introspection.RegisterChild(m_favourite, "Favourite");
        introspection.RegisterChild(m_words, "Words");
        // A new event object is made whenever the introspection is built, so events are there
        // again after a release.
        introspection.RegisterEvent(7, boost::shared_ptr<CEvent>(new CCountEvent()));
    }
};

// Leaves out the call to CObject::InitObject, and asking for its introspection is expected to
// raise an exception.
struct CBroken : CObject
{
    void InitObject(CObjectIntrospection&) override {}
};

// Records the hooks in order; refuses slots or objects by name.
struct CRecorder : stHc3HierarchyVisitor
{
    std::vector<std::string> calls;
    std::string refuseSlot;
    // Items of a list are visited with an empty name, so this refuses them but not a root that was
    // given a name.
    bool refuseUnnamed = false;
    bool onObjectBegin(const XString& name, CObject&) override
    {
        calls.push_back("begin:" + std::string(name.GetString()));
        return !(refuseUnnamed && name.IsEmpty());
    }
    bool onObjectEnd(CObject&) override
    {
        calls.push_back("end");
        return true;
    }
    bool onProperty(const XString& name, CProperty&) override
    {
        calls.push_back("prop:" + std::string(name.GetString()));
        return true;
    }
    bool onChildProperty(const XString&, CProperty& property) override
    {
        calls.push_back("item:" + std::string(property.GetValueAsString().GetString()));
        return true;
    }
    bool onChildBegin(const XString& name, CChild&) override
    {
        calls.push_back("slot:" + std::string(name.GetString()));
        return name != refuseSlot.c_str();
    }
    bool onChildEnd(CChild&) override
    {
        calls.push_back("slotEnd");
        return true;
    }
};
} // namespace

TEST(Hc3Object, IntrospectionPropertiesAndEvents)
{
    CNode node;
    EXPECT_EQ(3u, node.GetIntrospection().GetChildCount());
    // The plain list reports kind 1 and the weak single slot kind 4.
    EXPECT_EQ(1, node.GetIntrospection().GetChildList()[0].m_kind);
    EXPECT_EQ(4, node.GetIntrospection().GetChildList()[1].m_kind);
    node.m_size.Set(12);
    // The second argument asks for an exact match of case: the name size finds Size with false and
    // gives a null string with true.
    EXPECT_STREQ("12", node.GetPropertyValueAsString("size", false).GetString());
    EXPECT_TRUE(node.GetPropertyValueAsString("size", true).IsNull());
    node.m_size.Set(0x7FFFFFFE);
    // This value counts as default even though the property was built with 0.
    EXPECT_TRUE(node.m_size.IsDefaultValue());
    node.m_flag.SetValueFromString("yes");
    EXPECT_FALSE(node.m_flag.IsDefaultValue());

    int amount = 3;
    g_notified = 0;
    node.NotifyEvent(7, &amount);
    // No event is registered under 8, so the call does nothing and the sum stays at 3.
    node.NotifyEvent(8, &amount);
    EXPECT_EQ(3, g_notified);

    CNamedLeaf* leaf = static_cast<CNamedLeaf*>(node.m_leaves.CreateItem(""));
    EXPECT_EQ(&node, leaf->GetParentObject());
    EXPECT_EQ(&node.m_leaves, leaf->GetOwnerSlot());

    CNode copy(node);
    EXPECT_EQ(nullptr, copy.GetParentObject());
    // The copy's table must point to the copy's own members; entries taken over from the source
    // would still lead to node.
    EXPECT_EQ(&copy.m_size, copy.GetIntrospection().GetPropertiesList()[0].m_property);

    CObjectIntrospection onlyName;
    onlyName.SetupObject("x");
    // Giving a name alone does not make an introspection initialized.
    EXPECT_FALSE(onlyName.IsInitialized());
    CBroken broken;
    EXPECT_THROW(broken.GetIntrospection(), Velkor::CException);

    CNamedLeaf other;
    // The weak slot refuses an item offered through AddItem; Set is the way to point it at an
    // object.
    EXPECT_THROW(node.m_favourite.AddItem(&other, ""), Velkor::CException);
    node.m_favourite.Set(&other);
    try
    {
        node.m_favourite.CreateItem("");
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_STREQ("Requested allocator [WeakAllocator] doesn't support creating new objects.",
                     e.GetMessage().GetString());
    }
    // The slot pointed to other before CreateItem failed, and the failed call leaves it empty.
    EXPECT_EQ(0u, node.m_favourite.GetItemsCount());
}

// A released introspection is built again on demand, events included; names written in the code
// share their text, and a name array whose text changed between registrations gives its new text.
TEST(Hc3Object, ReleasedIntrospectionIsBuiltAgainAndNamesKeepTheirText)
{
    CNode node;
    node.GetIntrospection();
    EXPECT_TRUE(node.HasIntrospection());
    node.ReleaseIntrospection();
    EXPECT_FALSE(node.HasIntrospection());
    int amount = 5;
    g_notified = 0;
    // The introspection was released above, so the notification has to build it again to find
    // event 7.
    node.NotifyEvent(7, &amount);
    EXPECT_EQ(5, g_notified);
    EXPECT_TRUE(node.HasIntrospection());
    EXPECT_EQ(3u, node.GetIntrospection().GetChildCount());
    ASSERT_EQ(2u, node.GetIntrospection().GetPropertiesCount());
    EXPECT_EQ(&node.m_flag, node.GetIntrospection().GetPropertiesList()[1].m_property);

    CNode other;
    // Compares the pointers, not the characters: two nodes must share one stored text for the same
    // literal.
    EXPECT_EQ(node.GetIntrospection().GetPropertiesList()[0].m_name.GetString(),
              other.GetIntrospection().GetPropertiesList()[0].m_name.GetString());
    EXPECT_STREQ(typeid(CPropertyType<long>).name(),
                 other.GetIntrospection().GetPropertiesList()[0].m_typeName.GetString());

    char name[8] = "Alpha";
    CPropertyType<long> value{0};
    CObjectIntrospection first;
    first.RegisterProperty(value, name);
    // The array keeps its address while its text changes, so a store of names that went by address
    // alone would return Alpha for the second registration.
    std::snprintf(name, sizeof(name), "Beta");
    CObjectIntrospection second;
    second.RegisterProperty(value, name);
    EXPECT_STREQ("Alpha", first.GetPropertiesList()[0].m_name.GetString());
    EXPECT_STREQ("Beta", second.GetPropertiesList()[0].m_name.GetString());
}

TEST(Hc3Object, VisitorAndDump)
{
    CNamedLeaf lonely;
    const std::string lonelyDump = lonely.DebugGetData().GetString();
    EXPECT_EQ("object [" + std::string(typeid(CNamedLeaf).name()) + "] with name [Object]\n  property Name: \n",
              lonelyDump);

    CNode node;
    static_cast<CNamedLeaf*>(node.m_leaves.CreateItem(""))->m_name.Set("a");
    node.m_words.CreateItem("");
    node.m_words[0].Set("w");
    CRecorder recorder;
    recorder.TraverseTree(node, "root");
    // The leaf appears as begin, property and end, the word as a single item. The empty Favourite
    // slot still gets its begin and end calls.
    EXPECT_EQ(
        (std::vector<std::string>{"begin:root", "prop:Size", "prop:Flag", "slot:Leaves", "begin:", "prop:Name", "end",
                                  "slotEnd", "slot:Favourite", "slotEnd", "slot:Words", "item:w", "slotEnd", "end"}),
        recorder.calls);

    CRecorder refusing;
    refusing.refuseSlot = "Leaves";
    refusing.TraverseTree(node, "root");
    // A refused slot gets no end call: entry 3 is slot:Leaves and entry 4 is already the next
    // slot.
    EXPECT_EQ("slot:Favourite", refusing.calls[4]);
    CRecorder refusingObject;
    refusingObject.refuseUnnamed = true;
    refusingObject.TraverseTree(node, "root");
    // A refused object gets neither its properties nor an end call: entry 4 is its begin and entry
    // 5 closes the slot.
    EXPECT_EQ("slotEnd", refusingObject.calls[5]);

    const std::string dump = node.DebugGetData().GetString();
    const std::string leafType = typeid(CNamedLeaf).name();
    // The number before x is the count of items in the slot. The leaf in the list has no name, so
    // its line ends after the type.
    EXPECT_EQ("object [" + std::string(typeid(CNode).name()) +
                  "] with name [Object]\n"
                  "  property Size: 0\n"
                  "  property Flag: false\n"
                  "   1x child object [Leaves]\n"
                  "    object [" +
                  leafType +
                  "]\n"
                  "      property Name: a\n"
                  "   0x child object [Favourite]\n"
                  "   1x child object [Words]\n"
                  "    property : w\n",
              dump);
    // Only runs the call; nothing about its output is checked.
    node.DebugShowData();
}

namespace
{
struct CCopyable : CObject
{
    explicit CCopyable(int value = 0) : m_value(value) {}
    virtual CObject* Duplicate() const { return new CCopyable(*this); }
    int m_value;
};
// The duplicate is a CObject but no CCopyable, so the mistake compiles and shows only when the
// list makes a copy.
struct CNotCopyable : CCopyable
{
    CObject* Duplicate() const override { return new CNamedLeaf(); }
};
} // namespace

TEST(Hc3ChildList, PositionsStayValidAndCopiesDuplicate)
{
    CChildList<CCopyable, DuplicateAllocator> list(nullptr);
    auto first = list.Insert(list.end(), new CCopyable(1));
    auto third = list.Insert(list.end(), new CCopyable(3));
    // Insert places the item before the given position: 1, 3 becomes 1, 2, 3, and the next call
    // puts 0 in front.
    list.Insert(third, new CCopyable(2));
    list.Insert(list.begin(), new CCopyable(0));
    EXPECT_EQ(1, (*first)->m_value) << "positions survive insertions elsewhere";
    // Removes the 2, the item after first, which leaves 0, 1, 3; first and third are still used as
    // positions of their items.
    list.Erase(std::next(first));
    EXPECT_EQ(3, (*std::next(first))->m_value) << "and removals elsewhere";
    ASSERT_EQ(3u, list.GetItemsCount());

    CChildList<CCopyable, DuplicateAllocator> copy(list);
    ASSERT_EQ(3u, copy.GetItemsCount());
    EXPECT_NE(&copy[1], &list[1]);
    EXPECT_EQ(1, copy[1].m_value);
    // Assigning an empty list drops the items that were there.
    copy = CChildList<CCopyable, DuplicateAllocator>(nullptr);
    EXPECT_EQ(0u, copy.GetItemsCount());

    CChildList<CCopyable, DuplicateAllocator> broken(nullptr);
    broken.Insert(broken.end(), new CNotCopyable());
    EXPECT_THROW((CChildList<CCopyable, DuplicateAllocator>(broken)), Velkor::CException);
    // Inserting a single duplicate is held to the same check as copying the whole list.
    EXPECT_THROW(broken.InsertDuplicate(broken.end(), *broken.back_ptr()), Velkor::CException);

    // Generic iteration walks the same order.
    size_t count = 0;
    // End makes a new iterator on each round, so the end is recognised by Equal and not by
    // comparing pointers.
    for (auto it = list.Begin(); !it->Equal(*list.End()); it->Next())
        ++count;
    EXPECT_EQ(3u, count);
}
