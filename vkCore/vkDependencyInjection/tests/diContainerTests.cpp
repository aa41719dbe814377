/*
 * Tests the container's lookup through parents, its keys, its failure messages, the ownership of
 * items and the moment at which injections resolve. Services carry numeric ids, so a test can tell
 * which object a lookup returned. Most tests store a service, look it up, then change the
 * container and look again.
 */
#include "vkCore/vkDependencyInjection/diContainer.h"

#include "testing/vkTestExceptions.h"
#include <gtest/gtest.h>

#include <string>

using namespace Velkor::DI;

namespace
{
using VkTest::MessageOf;
struct IService
{
    virtual ~IService() {}
    virtual int Id() const = 0;
};
// The id tells instances apart; its default lets tests that do not care about it leave it out.
struct CService : IService
{
    explicit CService(int id = 0) : m_id(id) {}
    int Id() const override { return m_id; }
    int m_id;
};
struct IOther
{
    virtual ~IOther() {}
};

// Counts its own destructions so the test can see the container delete its items.
int g_itemsDeleted = 0;
struct CCountingItem : CContainerItemStatic<IService>
{
    using CContainerItemStatic<IService>::CContainerItemStatic;
    // Runs through the virtual destructor of the item base, which is the type the container
    // deletes by.
    ~CCountingItem() override { ++g_itemsDeleted; }
};
} // namespace

TEST(DIContainer, ParentChainAndHiding)
{
    CService inParent(1), inChild(2);
    CContainer parent(CContainer::ConfigurationImmediate);
    // The child takes its parent by reference and the grandchild by pointer, so both constructors
    // are covered.
    CContainer child(parent, CContainer::ConfigurationImmediate);
    CContainer grandChild(&child, CContainer::ConfigurationImmediate);
    parent.Store<IService>(inParent);

    EXPECT_EQ(1, grandChild.Get<IService>().Id());
    EXPECT_TRUE(grandChild.Exists<IService>());
    EXPECT_NE(nullptr, grandChild.GetContainerObject(CContainer::MakeKey<IService>(nullptr), true));

    // Hides the parent's service for the child and everything below it. The parent itself still
    // answers 1, since lookups only go upward.
    child.Store<IService>(inChild);
    EXPECT_EQ(2, grandChild.Get<IService>().Id());
    EXPECT_EQ(1, parent.Get<IService>().Id());
}

TEST(DIContainer, NamedAndUnnamedStayApart)
{
    CService unnamed(1), named(2);
    CContainer container(CContainer::ConfigurationImmediate);
    container.StoreNamed<IService>(named, "fast");
    EXPECT_EQ(std::string(typeid(IService).name()) + "#fast", CContainer::MakeKey<IService>("fast").GetString());

    // The service named "fast" must not answer an unnamed request, although both have the same
    // type.
    EXPECT_FALSE(container.Exists<IService>());
    EXPECT_EQ("Can't find object [" + std::string(typeid(IService).name()) + "] in DependencyInjection container",
              MessageOf([&] { container.Get<IService>(); }));
    container.Store<IService>(unnamed);
    EXPECT_EQ(1, container.Get<IService>().Id());
    EXPECT_EQ(2, container.Get<IService>("fast").Id());
    EXPECT_FALSE(container.Exists<IService>("slow"));
}

TEST(DIContainer, LookupFailures)
{
    CContainer container(CContainer::ConfigurationImmediate);
    EXPECT_EQ(nullptr, container.GetContainerObject("missing", false));
    EXPECT_EQ("Can't find object [missing] in DependencyInjection container",
              MessageOf([&] { container.GetContainerObject("missing", true); }));
    EXPECT_TRUE(container.ValidateContainerObject("anything"));

    // Built with MakeKey so that GetString("nullItem") below asks for exactly this entry.
    const XString nullKey = CContainer::MakeKey<XString>("nullItem");
    container.StoreContainerObject(nullKey, nullptr);
    EXPECT_EQ("DependencyInjection container integrity error. ContainerItem [" + std::string(nullKey.GetString()) +
                  "] is null",
              MessageOf([&] { container.GetString("nullItem"); }));
    // With a default the same null entry counts as absent, so no exception is raised.
    EXPECT_EQ("dflt", std::string(container.GetString("nullItem", "dflt").GetString()));
    EXPECT_EQ("dflt", std::string(container.GetString("absent", "dflt").GetString()));
    EXPECT_EQ("Can't find object [" + std::string(CContainer::MakeKey<XString>("absent").GetString()) +
                  "] in DependencyInjection container",
              MessageOf([&] { container.GetString("absent"); }));

    XString text("stored");
    container.StoreNamed<XString>(text, "s");
    EXPECT_EQ("stored", std::string(container.GetString("s").GetString()));
    EXPECT_EQ("stored", std::string(container.GetString("s", "dflt").GetString()));

    // An item of another type under the key asked for.
    CService service;
    // Goes around Store, which would always pair the key with the matching item type, to reach the
    // cast failure.
    container.StoreContainerObject(CContainer::MakeKey<IOther>(nullptr), new CContainerItemStatic<IService>(&service));
    EXPECT_EQ("DependencyInjection container integrity error. ContainerItem [" +
                  std::string(CContainer::MakeKey<IOther>(nullptr).GetString()) + "] can't be casted to [" +
                  typeid(IContainerItemType<IOther>).name() + "]",
              MessageOf([&] { container.Get<IOther>(); }));
}

TEST(DIContainer, DestructionDeletesItemsNotServices)
{
    g_itemsDeleted = 0;
    CService service(7);
    {
        // The inner scope destroys the container before the checks, while the service lives on
        // outside it. Two items share that service, so two deletions are expected and its id must
        // still read 7.
        CContainer container(CContainer::ConfigurationImmediate);
        container.StoreContainerObject("a", new CCountingItem(&service));
        container.StoreContainerObject("b", new CCountingItem(&service));
    }
    EXPECT_EQ(2, g_itemsDeleted);
    EXPECT_EQ(7, service.Id());
}

TEST(DIContainer, CopyAssignmentIsRefused)
{
    CContainer a(CContainer::ConfigurationImmediate), b(CContainer::ConfigurationImmediate);
    // The operator runs a failing check before its own exception. The test therefore needs a hook
    // in place, because a failed check without one aborts the process.
    EXPECT_THROW(a = b, Velkor::CException);
}

TEST(DIContainer, RequiredAndLazyInjection)
{
    CContainer immediate(CContainer::ConfigurationImmediate);
    CContainer deferred(CContainer::ConfigurationDeferred);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument. An immediate container makes the constructor itself raise.
    EXPECT_THROW((CInjected<IService, InjectedRequired>(immediate)), Velkor::CException);

    // The same required policy constructs without a service here, because the container is
    // deferred.
    CInjected<IService, InjectedRequired> required(deferred);
    CInjected<IService, InjectedLazy> lazy(immediate);
    // These failures must not stick: the same two injections find the service once it is stored
    // below.
    EXPECT_THROW(required.Get(), Velkor::CException);
    EXPECT_THROW(lazy.Get(), Velkor::CException);

    CService service(3), later(4);
    deferred.Store<IService>(service);
    immediate.Store<IService>(service);
    EXPECT_EQ(3, required.Get().Id());
    EXPECT_EQ(3, lazy.Get().Id());
    // Resolved once, kept for good.
    deferred.Store<IService>(later);
    EXPECT_EQ(3, required.Get().Id());

    // Resolved in the constructor, before the next line replaces the service, so it keeps id 3 and
    // not 4.
    CInjected<IService, InjectedRequired> resolvedAtOnce(immediate);
    immediate.Store<IService>(later);
    EXPECT_EQ(3, resolvedAtOnce.Get().Id());
}

TEST(DIContainer, CreatedDefault)
{
    CContainer container(CContainer::ConfigurationDeferred);
    // The 9 is passed on to CService. Nothing is stored yet, so the injection falls back to that
    // default.
    CInjectedWithCreatedDefault<IService, CService> withDefault(container, 9);
    EXPECT_EQ(9, withDefault.Get().Id());
    EXPECT_TRUE(withDefault.HasDefault());

    CService stored(5);
    container.StoreNamed<IService>(stored, "n");
    // Here the stored service with id 5 wins over the default with id 9, and resolving drops the
    // default.
    CInjectedNammedWithCreatedDefault<IService, CService> named(container, "n", 9);
    EXPECT_EQ(5, named.Get().Id());
    EXPECT_FALSE(named.HasDefault());
}

TEST(DIContainer, NullContainerAndConverters)
{
    EXPECT_EQ(&NullContainer(), &CContainer::GetNullContainer());
    EXPECT_FALSE(NullContainer().Exists<IService>());
    Velkor::DI::Test::CCamelCaseConvert camel;
    Velkor::DI::Test::CUnderlineConvert underline;
    EXPECT_EQ("TableName", std::string(camel.ConvertString("table_name").GetString()));
    EXPECT_EQ("table_name", std::string(underline.ConvertString("TableName").GetString()));
}
