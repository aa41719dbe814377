#include "vkApplication/vkAppComponents/appComponentsController.h"
#include "vkApplication/vkAppComponents/tests/kitTestSupport.h"
#include "testing/vkTestExceptions.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

using namespace AppComponents;
using KitTest::Text;
using Velkor::Controllers::CAppComponentsController;
using Velkor::DI::CContainer;
using VkTest::MessageOf;

namespace
{
typedef std::vector<std::string> TLog;

// Records its life in a shared log.
class CRecordingView : public IView
{
public:
    CRecordingView(const char* uuid, TLog& log) : IView(uuid), m_log(log) {}
    void onRegistered() override { Add("registered"); }
    void onUnregistered() override { Add("unregistered"); }
    void onCreate() override { Add("create"); }
    void onDestroy() override { Add("destroy"); }
    void onActivate() override { Add("activate"); }
    void onDeactivate() override { Add("deactivate"); }
    void onRefresh() override { Add("refresh"); }
    void onCustomEvent(const XString& a, const XString& b) override { Add("custom " + Text(a) + Text(b)); }

    void Add(const std::string& what) { m_log.push_back(Text(m_uuid) + " " + what); }
    TLog& m_log;
};

class CRecordingViewWithChildren : public IViewWithChildren
{
public:
    CRecordingViewWithChildren(const char* uuid, TLog& log) : IViewWithChildren(uuid), m_log(log) {}
    void SetChildren(IViewManagerGroup& group) { m_childGroup = &group; }
    void onActivate() override { m_log.push_back(Text(m_uuid) + " activate"); }
    void onDeactivate() override { m_log.push_back(Text(m_uuid) + " deactivate"); }
    TLog& m_log;
};

// A view that also receives events and navigation: the views manager registers it with both.
class CListeningView : public CRecordingView, public IEventReceiver, public INavigationClient
{
public:
    CListeningView(const char* uuid, TLog& log) : CRecordingView(uuid, log)
    {
        AddEventCallback("*", [this] { Add("event"); });
    }
    void onRefreshNavigation(XString) override {}
    void onCurrentItemChanged(XUuid, XString, XString) override {}
    void onNavigationManagerAttached(INavigationManager&) override { Add("navigation attached"); }
    void onNavigationManagerDettached() override { Add("navigation detached"); }
};

class CRecordingViewsWidget : public CViewsWidget
{
public:
    explicit CRecordingViewsWidget(TLog& log) : m_log(log) {}
    void onViewRegistered(IView& view) override { m_log.push_back("w registered " + Text(view.GetUuid())); }
    void onViewActivated(IView& view) override { m_log.push_back("w activated " + Text(view.GetUuid())); }
    void onViewDeactivated(IView& view) override { m_log.push_back("w deactivated " + Text(view.GetUuid())); }
    void onViewRemoved(IView& view) override { m_log.push_back("w removed " + Text(view.GetUuid())); }
    void onDetachedFromManager() override
    {
        m_log.push_back("w detached");
        CViewsWidget::onDetachedFromManager();
    }
    TLog& m_log;
};

class CCountingNavigationWidget : public CNavigationWidget
{
public:
    void onCommitChanges() override {}
    void onItemNavigated(XUuid) override { ++navigated; }
    void onItemEnabledChanged(XUuid, bool) override {}
    int navigated = 0;
};

// A module that listens to events and to navigation, and records what it saw at registration.
class CListeningModule : public IModule, public IEventReceiver, public INavigationEvents
{
public:
    CListeningModule(CEventsManager& events, CNavigationManager& navigation)
        : m_events(events), m_navigation(navigation)
    {
    }
    void onRegistered() override
    {
        registeredBeforeEvents = !m_events.IsEventReceiverRegistered(*this);
        receiversAtRegistration = m_navigation.GetEventReceiversCount();
    }
    void onRefreshNavigation(XString) override {}
    void onCurrentItemChanged(XUuid, XString, XString) override {}

    CEventsManager& m_events;
    CNavigationManager& m_navigation;
    bool registeredBeforeEvents = false;
    size_t receiversAtRegistration = 99;
};

class CPlainModule : public IModule
{
};

size_t ThreadCount()
{
    size_t count = 0;
    if (DIR* folder = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(folder))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(folder);
    }
    return count;
}

std::string Demangled(const char* name)
{
    // The key is the interface's run-time type name; c++filt -t reads it back.
    std::string command = std::string("c++filt -t ") + name;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        text += buffer;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
} // namespace

TEST(AppComponentsController, RegistersEveryManagerAndTheSchedulerProxy)
{
    CContainer application(CContainer::ConfigurationDeferred);
    const size_t threads = ThreadCount();
    CAppComponentsController controller(application);
    EXPECT_EQ(threads, ThreadCount());

    CContainer& components = controller.GetComponentsContainer();
    EXPECT_EQ(&application, components.GetParent());
    EXPECT_EQ(static_cast<IModulesManager*>(&controller.GetModulesManager()), &components.Get<IModulesManager>());
    EXPECT_EQ(static_cast<IEventsManager*>(&controller.GetEventsManager()), &components.Get<IEventsManager>());
    EXPECT_EQ(static_cast<IActionsManager*>(&controller.GetActionsManager()), &components.Get<IActionsManager>());
    EXPECT_EQ(static_cast<INavigationManager*>(&controller.GetNavigationManager()),
              &components.Get<INavigationManager>());
    EXPECT_EQ(static_cast<IViewsManager*>(&controller.GetViewsManager()), &components.Get<IViewsManager>());
    EXPECT_EQ(static_cast<IThemeManager*>(&controller.GetThemeManager()), &components.Get<IThemeManager>());
    EXPECT_EQ(static_cast<ITasksManager*>(&controller.GetTasksManager()), &components.Get<ITasksManager>());
    EXPECT_EQ(static_cast<Velkor::Paralel::IParalelTaskScheduler*>(&controller.GetTasksManager().GetSchedulerProxy()),
              &application.Get<Velkor::Paralel::IParalelTaskScheduler>());

    EXPECT_STREQ("N13AppComponents15IModulesManagerE", typeid(IModulesManager).name());
    const std::vector<std::pair<const char*, const char*>> keys = {
        {typeid(IModulesManager).name(), "AppComponents::IModulesManager"},
        {typeid(IEventsManager).name(), "AppComponents::IEventsManager"},
        {typeid(IActionsManager).name(), "AppComponents::IActionsManager"},
        {typeid(INavigationManager).name(), "AppComponents::INavigationManager"},
        {typeid(IViewsManager).name(), "AppComponents::IViewsManager"},
        {typeid(IThemeManager).name(), "AppComponents::IThemeManager"},
        {typeid(ITasksManager).name(), "AppComponents::ITasksManager"},
    };
    for (const auto& key : keys)
    {
        EXPECT_TRUE(components.GetContainerObject(key.first, false) != nullptr) << key.first;
        EXPECT_EQ(key.second, Demangled(key.first));
    }
    // The managers reach one another through the kit's container.
    EXPECT_EQ(static_cast<IThemeManager*>(&controller.GetThemeManager()),
              &controller.GetViewsManager().GetThemeManager());
}

TEST(AppComponentsController, NavigationWidgetsAndUnregisteringThem)
{
    CContainer application(CContainer::ConfigurationDeferred);
    std::unique_ptr<CAppComponentsController> controller(new CAppComponentsController(application));
    CCountingNavigationWidget current;
    CCountingNavigationWidget other;
    controller->RegisterNavigationWidget(current, "side");
    controller->RegisterNavigationWidget(other, "top");
    CNavigationBucket& side = current.GetNavigationBucket();
    EXPECT_EQ("side", Text(side.GetName()));
    EXPECT_EQ(2u, controller->GetNavigationManager().GetNavigationBucketsCount());
    CNavigationItem item("Item");
    side.AddItem(item);
    current.onCurrentItemChanged(item.GetUuid(), "");
    EXPECT_EQ(1, current.navigated);
    EXPECT_TRUE(controller->GetNavigationManager().HasCurrentBucket());

    // Every bucket's widgets leave, the current bucket's too; the current item stays.
    controller->UnregisterWidgets();
    EXPECT_EQ("Can't access null navigation manager", MessageOf([&] { current.GetNavigationBucket(); }));
    EXPECT_FALSE(other.IsAttached());
    EXPECT_EQ(0u, controller->GetNavigationManager().GetNavigationBucketsCount());
    EXPECT_EQ(Text(item.GetUuid()), Text(controller->GetNavigationManager().GetCurrentItemUuid()));
    controller->GetNavigationManager().SetCurrentItem("next", "", "side");
    EXPECT_EQ(1, current.navigated);

    // Empty and usable afterwards.
    controller->UnregisterWidgets();
    TLog log;
    CRecordingViewsWidget widget(log);
    controller->RegisterViewWidget(widget);
    CRecordingView view("v", log);
    controller->GetViewsManager().RegisterView(view);
    EXPECT_EQ(1u, controller->GetViewsManager().GetRegisteredViewsCount());
    controller->UnregisterWidgets();
    EXPECT_EQ(nullptr, widget.GetViewsGroup());
    controller->RegisterViewWidget(widget);
    controller.reset();
    EXPECT_EQ(nullptr, widget.GetViewsGroup());
}

TEST(ModulesManager, ModulesAreOwnedAndWiredToTheirReceiverLists)
{
    CContainer application(CContainer::ConfigurationDeferred);
    CAppComponentsController controller(application);
    CModulesManager& modules = controller.GetModulesManager();

    CListeningModule* listening =
        new CListeningModule(controller.GetEventsManager(), controller.GetNavigationManager());
    const size_t receivers = controller.GetNavigationManager().GetEventReceiversCount();
    modules.RegisterModule(listening);
    EXPECT_TRUE(listening->registeredBeforeEvents);
    EXPECT_EQ(receivers, listening->receiversAtRegistration);
    EXPECT_TRUE(controller.GetEventsManager().IsEventReceiverRegistered(*listening));
    EXPECT_EQ(receivers + 1, controller.GetNavigationManager().GetEventReceiversCount());
    EXPECT_EQ(&modules, static_cast<CModulesManager*>(&listening->GetModulesManager()));
    EXPECT_EQ(static_cast<IActionsManager*>(&controller.GetActionsManager()), &listening->GetActionManager());
    EXPECT_EQ(static_cast<ITasksManager*>(&controller.GetTasksManager()), &listening->GetTasksManager());
    EXPECT_EQ(static_cast<IViewsManager*>(&controller.GetViewsManager()), &listening->GetViewsManager());
    listening->doRefreshNavigation();

    const size_t events = controller.GetEventsManager().GetRegisteredEventsCount();
    modules.RegisterModule(new CPlainModule());
    EXPECT_EQ(2u, modules.GetModulesCount());
    EXPECT_EQ(events, controller.GetEventsManager().GetRegisteredEventsCount());

    CPlainModule detached;
    EXPECT_EQ("Owner module [N13AppComponents15IModulesManagerE] not attached",
              MessageOf([&] { detached.GetEventsManager(); }));
    EXPECT_EQ("Owner module [N13AppComponents15IModulesManagerE] not attached",
              MessageOf([&] { detached.GetModulesManager(); }));
}

namespace
{
// A deferred application's components controller, its views manager and root group, and a log.
class ViewsManager : public ::testing::Test
{
protected:
    CContainer application{CContainer::ConfigurationDeferred};
    CAppComponentsController controller{application};
    CViewsManager& views = controller.GetViewsManager();
    IViewManagerGroup& root = views.GetRootViewsGroup();
    TLog log;
};
} // namespace

TEST_F(ViewsManager, GroupsOfViews)
{
    CRecordingViewsWidget widget(log);
    root.RegisterViewWidget(widget);
    EXPECT_EQ(&views, &widget.GetViewsManager());
    EXPECT_EQ(static_cast<IThemeManager*>(&controller.GetThemeManager()), widget.GetThemeManager());

    struct stStep
    {
        const char* what;
        std::function<void()> run;
        TLog expected;
    };
    std::shared_ptr<CRecordingView> a(new CRecordingView("a", log));
    std::shared_ptr<CRecordingView> b(new CRecordingView("b", log));
    const stStep steps[] = {
        {"the first view becomes the default",
         [&] {
             views.RegisterView(*a);
             views.RegisterView(*b);
             EXPECT_EQ("a", Text(root.GetDefaultViewUuid()));
         },
         {"w registered a", "a registered", "w registered b", "b registered"}},
        {"activating twice calls onCreate once",
         [&] {
             EXPECT_TRUE(views.ActivateView("a"));
             EXPECT_TRUE(views.ActivateView("a"));
             EXPECT_TRUE(views.ActivateView(*b));
             EXPECT_TRUE(views.ActivateView("a"));
         },
         {"w activated a", "a create", "a activate", "a deactivate", "w deactivated a", "w activated b", "b create",
          "b activate", "b deactivate", "w deactivated b", "w activated a", "a activate"}},
        {"activating the null text deactivates",
         [&] {
             EXPECT_FALSE(root.ActivateView(String::NullString()));
             EXPECT_EQ("<null>", Text(root.GetActiveViewUuid()));
             EXPECT_EQ("a", Text(root.GetLastActiveViewUuid()));
         },
         {"a deactivate", "w deactivated a"}},
        {"removing the default view empties the default and the last active view",
         [&] {
             views.RemoveView("a");
             EXPECT_EQ("<null>", Text(root.GetDefaultViewUuid()));
             EXPECT_EQ("<null>", Text(root.GetLastActiveViewUuid()));
         },
         {"a deactivate", "w removed a", "a unregistered", "a destroy"}},
        {"refresh and custom events reach the view",
         [&] {
             views.RefreshView("b");
             views.SendCustomEvent("b", "x", "y");
             views.RefreshView("");
         },
         {"b refresh", "b custom xy"}},
    };
    for (const stStep& step : steps)
    {
        log.clear();
        step.run();
        EXPECT_EQ(step.expected, log) << step.what;
    }
    EXPECT_EQ(1u, views.GetRegisteredViewsCount());
    EXPECT_EQ("Integrity error, view [a] isn't registered in View manager",
              MessageOf([&] { views.GetViewByUuid("a"); }));
    EXPECT_EQ("Integrity error, can't fidn view with uuid [a]", MessageOf([&] { root.GetViewByUuid("a"); }));

    // A second registration of one UUID raises and changes nothing.
    log.clear();
    CRecordingView again("b", log);
    EXPECT_EQ("View [b] already registered in view manager", MessageOf([&] { views.RegisterView(again); }));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b.get(), &views.GetViewByUuid("b"));
    root.UnregisterViewWidget(widget);
    views.RemoveView("b");
}

TEST_F(ViewsManager, TagsChildGroupsAndListeners)
{
    CRecordingView a("a", log), b("b", log), c("c", log);
    views.RegisterView(a);
    views.RegisterView(b);
    views.RegisterView(c);

    // The later of two equal tags wins; removing it leaves no view under the tag.
    views.TagView("a", "main");
    views.TagView("b", "main");
    EXPECT_EQ("b", Text(views.FindViewByTag("main")));
    EXPECT_EQ(&b, &views.GetViewByTag("main"));
    views.TagView("c", "mainPanel");
    views.TagView("a", "Mainly");
    vkListString found = views.FindViewsByTagPrefix("main");
    EXPECT_EQ((std::vector<std::string>{"b", "c"}),
              (std::vector<std::string>{Text(*found.begin()), Text(*std::next(found.begin()))}));
    EXPECT_EQ(2u, found.size());
    EXPECT_EQ("Mainly", Text(views.GetViewTag("a")));
    views.RemoveView("b");
    EXPECT_EQ("<null>", Text(views.FindViewByTag("main")));

    // Child groups: made once per UUID; a view in two groups forwards to the first one.
    CViewsGroup& rootGroup = static_cast<CViewsGroup&>(root);
    EXPECT_FALSE(rootGroup.HasChildViews("a"));
    IViewManagerGroup& child = root.GetChildViewGroup("a");
    EXPECT_EQ(&child, &root.GetChildViewGroup("a"));
    EXPECT_TRUE(rootGroup.HasChildViews("a"));
    EXPECT_EQ(2u, views.GetGroupsCount());
    CRecordingView d("d", log);
    child.RegisterView(XView(&d, Velkor::KeepAliveDeallocator()));
    root.RegisterView(XView(&d, Velkor::KeepAliveDeallocator()));
    EXPECT_EQ(&child, &views.GetGroupForViewUuid("d"));
    log.clear();
    views.ActivateView("d");
    EXPECT_EQ("d", Text(child.GetActiveViewUuid()));
    EXPECT_EQ("<null>", Text(root.GetActiveViewUuid()));
    root.RemoveView("d");
    child.RemoveView("d");

    // A parent view activates its children's last active or default view.
    CRecordingViewWithChildren parent("p", log);
    views.RegisterView(parent);
    IViewManagerGroup& sub = root.GetChildViewGroup("p");
    parent.SetChildren(sub);
    CRecordingView inner("inner", log);
    sub.RegisterView(XView(&inner, Velkor::KeepAliveDeallocator()));
    log.clear();
    views.ActivateView("p");
    EXPECT_EQ("inner", Text(sub.GetActiveViewUuid()));
    views.ActivateView("a");
    EXPECT_EQ("<null>", Text(sub.GetActiveViewUuid()));

    // A widget never registered: the list stays, the widget is told it is detached.
    TLog widgetLog;
    CRecordingViewsWidget stranger(widgetLog);
    root.UnregisterViewWidget(stranger);
    EXPECT_EQ((TLog{"w detached"}), widgetLog);

    // Listening views join the navigation and events managers; events wait until released.
    TLog listenLog;
    CListeningView listening("l", listenLog);
    views.RegisterView(listening);
    EXPECT_TRUE(controller.GetEventsManager().IsEventReceiverRegistered(listening));
    controller.GetEventsManager().Notify("E");
    EXPECT_EQ((TLog{"l navigation attached", "l registered"}), listenLog);
    listening.SetPauseEventsHandling(enmEventModeDeliver);
    EXPECT_EQ("l event", listenLog.back());
    views.RemoveView("l");
    EXPECT_FALSE(controller.GetEventsManager().IsEventReceiverRegistered(listening));
    EXPECT_EQ((TLog{"l unregistered", "l destroy", "l navigation detached"}),
              TLog(listenLog.end() - 3, listenLog.end()));
}

TEST_F(ViewsManager, ClearLeavesANewEmptyRootAndAViewRemovesItselfWhenDestroyed)
{
    {
        CRecordingView scoped("s", log);
        views.RegisterView(scoped);
        EXPECT_EQ(1u, views.GetRegisteredViewsCount());
    }
    EXPECT_EQ(0u, views.GetRegisteredViewsCount());

    std::unique_ptr<CRecordingView> owned(new CRecordingView("o", log));
    views.RegisterView(XView(owned.release()));
    views.GetRootViewsGroup().GetChildViewGroup("o");
    views.Clear();
    views.Clear();
    EXPECT_EQ(0u, views.GetRegisteredViewsCount());
    EXPECT_EQ(1u, views.GetGroupsCount());
    CRecordingView next("n", log);
    views.RegisterView(next);
    EXPECT_EQ("n", Text(views.GetRootViewsGroup().GetDefaultViewUuid()));
}
