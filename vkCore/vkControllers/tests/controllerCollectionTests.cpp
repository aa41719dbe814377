/*
 * Exercises the controller collection with small controllers, one kind of which records the events
 * it gets. The tests move from one collection with its names and aliases to a tree of attached
 * collections, and end with lookups by type. Some refused calls are followed by a lookup that
 * shows the collection was left as it was.
 */
#include "vkCore/vkControllers/controller/controllerCollection.h"

#include "testing/vkTestExceptions.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velkor::Controllers;

namespace
{
using VkTest::MessageOf;
// Shared by the tests, so a test that reads it clears it first.
std::vector<std::string> g_events;

struct CFirst : CControllerBase
{
    explicit CFirst(std::string tag = "first") : m_tag(tag) {}
    void onControllerEvent(int event) override { g_events.push_back(m_tag + ":" + std::to_string(event)); }
    std::string m_tag;
};
struct CSecond : CControllerBase
{
};
// Reaches IController through two bases; still one controller.
struct IPluginInterface : virtual IController
{
};
// Both bases derive virtually from IController, so SetOwnerControllerCollection has one final
// override, the one from CControllerBase.
struct CPlugin : CControllerBase, IPluginInterface
{
};

const char* NameOf(const std::type_info& t)
{
    return t.name();
}
} // namespace

TEST(ControllerCollection, RegistrationAndDuplicates)
{
    CControllerCollection collection;
    auto first = boost::shared_ptr<CFirst>(new CFirst());
    EXPECT_EQ(nullptr, first->GetOwnerControllerCollection());
    collection.RegisterExistingController(first, CControllerCollection::GetTypeName<CFirst>());
    EXPECT_EQ(&collection, first->GetOwnerControllerCollection());
    EXPECT_EQ(first.get(), &collection.GetController<CFirst>());

    // A second controller with the same id is refused before anything is stored, so the first
    // stays in place.
    auto other = boost::shared_ptr<CFirst>(new CFirst("other"));
    EXPECT_EQ("Controller [" + std::string(NameOf(typeid(CFirst))) + "] already exists in controllers map",
              MessageOf([&] { collection.RegisterExistingController(other, NameOf(typeid(CFirst))); }));
    EXPECT_EQ(first.get(), &collection.GetController<CFirst>());

    // No id: the type name of IController, once.
    CControllerCollection unnamed;
    unnamed.RegisterExistingController(XController(new CSecond()), nullptr);
    EXPECT_TRUE(unnamed.HasController(NameOf(typeid(IController))));
    EXPECT_EQ("Controller [" + std::string(NameOf(typeid(IController))) + "] already exists in controllers map",
              MessageOf([&] { unnamed.RegisterExistingController(XController(new CSecond()), nullptr); }));
}

TEST(ControllerCollection, AliasesAndEvents)
{
    g_events.clear();
    CControllerCollection collection;
    auto a = boost::shared_ptr<CFirst>(new CFirst("a"));
    auto b = boost::shared_ptr<CFirst>(new CFirst("b"));
    collection.RegisterExistingController(a, "A");
    // The alias replaces the earlier controller's name; both stay registered.
    collection.RegisterExistingController(b, "B", "A");
    EXPECT_EQ(b.get(), collection.GetControllerIfExists("A"));
    collection.RegisterAliasForController("C", "B");
    EXPECT_EQ(b.get(), collection.GetControllerIfExists("C"));
    collection.SendControllerEvent(5);
    // By now b has three names but gets the event once, and a still gets it although no name leads
    // to it.
    EXPECT_EQ((std::vector<std::string>{"a:5", "b:5"}), g_events);

    EXPECT_EQ("Invalid original controller id [X]",
              MessageOf([&] { collection.RegisterAliasForController("D", "X"); }));
    // The original id is valid here, so the taken alias is what raises.
    EXPECT_EQ("Controller of this type already registered. Controller [C] already exists in controllers map",
              MessageOf([&] { collection.RegisterAliasForController("C", "A"); }));
    EXPECT_EQ(b.get(), collection.GetControllerIfExists("C"));
}

TEST(ControllerCollection, LookupsThroughAttachedCollections)
{
    g_events.clear();
    auto outer = XControllerCollection(new CControllerCollection());
    auto middle = XControllerCollection(new CControllerCollection());
    auto inner = XControllerCollection(new CControllerCollection());
    auto late = XControllerCollection(new CControllerCollection());
    auto deep = boost::shared_ptr<CFirst>(new CFirst("deep"));
    // Both controllers have the same name in different branches: outer gets middle, which holds
    // inner with deep, and then late with shadow.
    auto shadow = boost::shared_ptr<CFirst>(new CFirst("shadow"));
    inner->RegisterExistingController(deep, NameOf(typeid(CFirst)));
    late->RegisterExistingController(shadow, NameOf(typeid(CFirst)));
    middle->AttachCollection(inner);
    outer->AttachCollection(middle);
    outer->AttachCollection(late);

    // The middle collection was attached before late, so its whole branch is searched first and
    // deep wins.
    EXPECT_EQ(deep.get(), outer->GetControllerIfExists(NameOf(typeid(CFirst))));
    EXPECT_TRUE(outer->HasController(NameOf(typeid(CFirst))));
    EXPECT_EQ(deep.get(), &outer->GetController<CFirst>());
    outer->SendControllerEvent(1);
    EXPECT_EQ((std::vector<std::string>{"deep:1", "shadow:1"}), g_events);

    EXPECT_EQ(nullptr, outer->GetControllerIfExists("unknown"));
    EXPECT_FALSE(outer->HasController("unknown"));
    EXPECT_EQ("Controller [unknown] doesn't exist in controllers map",
              MessageOf([&] { outer->GetController("unknown"); }));

    // Detaching: only attached collections; one detach per attach.
    EXPECT_EQ("Can't find required collection for removal", MessageOf([&] { outer->DetachCollection(inner); }));
    // Now late is attached twice, and the detach takes one of the two away; that is why shadow is
    // found once middle is gone.
    outer->AttachCollection(late);
    outer->DetachCollection(late);
    EXPECT_EQ(deep.get(), outer->GetControllerIfExists(NameOf(typeid(CFirst))));
    outer->DetachCollection(middle);
    EXPECT_EQ(shadow.get(), outer->GetControllerIfExists(NameOf(typeid(CFirst))));
    outer->DetachAllCollections();
    EXPECT_FALSE(outer->HasController(NameOf(typeid(CFirst))));
}

TEST(ControllerCollection, TypedLookups)
{
    CControllerCollection collection;
    // The key claims CFirst but the object is a CSecond: the name is found and the cast fails.
    collection.RegisterExistingController(XController(new CSecond()), NameOf(typeid(CFirst)));
    EXPECT_EQ("Can't cast controller to required type [" + std::string(NameOf(typeid(CFirst))) + "]",
              MessageOf([&] { collection.GetController<CFirst>(); }));
    // The CSecond is in the collection, yet lookup goes by key and not by the object's type.
    EXPECT_EQ("Controller [" + std::string(NameOf(typeid(CSecond))) + "] doesn't exist in controllers map",
              MessageOf([&] { collection.GetController<CSecond>(); }));

    auto plugin = boost::shared_ptr<CPlugin>(new CPlugin());
    // Registered under the interface type, so it is the interface that finds it, not CPlugin.
    collection.RegisterExistingController(plugin, NameOf(typeid(IPluginInterface)));
    EXPECT_EQ(plugin.get(), &collection.GetController<IPluginInterface>());
    EXPECT_EQ(&collection, plugin->GetOwnerControllerCollection());
    // The controller reaches itself by way of its owner collection.
    EXPECT_EQ(plugin.get(), &plugin->GetController<IPluginInterface>());

    // Not registered, so its owner is still null and no collection is asked.
    CSecond orphan;
    EXPECT_EQ("Missing CollectionContainer for specified controller.",
              MessageOf([&] { orphan.GetController<CSecond>(); }));
}
