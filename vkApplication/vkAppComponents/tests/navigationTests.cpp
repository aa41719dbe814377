/*
 * Tests navigation from single items up to the manager, its clients and its widgets. A kit puts
 * the managers into one container, through which they reach each other. Recording widgets and
 * clients turn calls into lines of text, so the logs show who was told, how often and in which
 * order. Changes are followed both ways: from the manager or a bucket down to the widgets, and
 * from a selection in a widget up to the clients. Refresh, clear and destruction then check what
 * survives and what is detached.
 */
#include "vkApplication/vkAppComponents/actionsManager.h"
#include "vkApplication/vkAppComponents/eventsManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationWidget.h"
#include "vkApplication/vkAppComponents/themeManager.h"
#include "testing/vkTestExceptions.h"
#include "vkApplication/vkAppComponents/tests/kitTestSupport.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace AppComponents;
using KitTest::Text;
using Velkor::DI::CContainer;
using VkTest::MessageOf;

namespace
{
// Records every call of its bucket.
class CRecordingNavigationWidget : public CNavigationWidget
{
public:
    // The log is held by reference and must outlive the widget, so the tests declare it first. The
    // name tells apart widgets that share one log.
    explicit CRecordingNavigationWidget(std::vector<std::string>& log, const char* name = "w")
        : m_log(log), m_name(name)
    {
    }
    void onCommitChanges() override { m_log.push_back(m_name + " commit"); }
    void onItemNavigated(XUuid uuid) override { m_log.push_back(m_name + " navigated " + Text(uuid)); }
    void onItemEnabledChanged(XUuid uuid, bool enabled) override
    {
        m_log.push_back(m_name + " enabled " + Text(uuid) + (enabled ? " true" : " false"));
    }
    void onDettachedFromManager() override
    {
        m_log.push_back(m_name + " detached");
        // Recording is only an addition here: the base class still has to do its own part of the
        // detaching.
        CNavigationWidget::onDettachedFromManager();
    }

    std::vector<std::string>& m_log;
    std::string m_name;
};

class CRecordingNavigationClient : public INavigationClient
{
public:
    void onRefreshNavigation(XString bucketName) override
    {
        log.push_back("refresh " + Text(bucketName));
        // Calling an empty std::function throws, and most tests leave the refill unset.
        if (refill)
            refill(bucketName);
    }
    void onCurrentItemChanged(XUuid uuid, XString tag, XString bucketName) override
    {
        log.push_back("current " + Text(uuid) + " " + Text(tag) + " " + Text(bucketName));
    }
    void onNavigationManagerAttached(INavigationManager&) override { log.push_back("attached"); }
    void onNavigationManagerDettached() override { log.push_back("detached"); }

    std::vector<std::string> log;
    std::function<void(XString)> refill;
};

// The managers the navigation reaches, in one components container.
struct stNavigationKit
{
    // All managers are built before the first is stored, so their constructors cannot rely on
    // finding one another in the container.
    stNavigationKit()
        : container(CContainer::ConfigurationImmediate), actions(container), events(container), theme(container),
          navigation(container)
    {
        container.Store<IActionsManager>(actions);
        container.Store<IEventsManager>(events);
        container.Store<IThemeManager>(theme);
        container.Store<INavigationManager>(navigation);
    }
    CNavigationBucket& Bucket(const char* name)
    {
        // The tests use members of the concrete class, such as GetItemsDatapack. The cast is
        // unchecked and relies on the manager handing out CNavigationBucket objects. Asking for a
        // new name creates the bucket, so no test needs a separate step for that.
        return static_cast<CNavigationBucket&>(navigation.GetNavigationBucket(name));
    }

    // Declared first so that it is built before the managers that take it and destroyed after
    // them.
    CContainer container;
    CActionsManager actions;
    CEventsManager events;
    CThemeManager theme;
    CNavigationManager navigation;
};

// Gives the item a fixed UUID, so that the tests can name it in look-ups and in expected log
// lines.
CNavigationItem Item(const char* uuid, const char* tag = "", const char* caption = "")
{
    CNavigationItem item(caption);
    item.SetUuid(uuid);
    item.SetTag(tag);
    return item;
}
} // namespace

TEST(NavigationBucket, ItemsBecomeRowsOfTheItemTree)
{
    stNavigationKit kit;
    CNavigationBucket& bucket = kit.Bucket("side");

    // An item without UUID adds nothing.
    EXPECT_EQ("Missing UUID in navigation item", MessageOf([&] { bucket.AddItem(CNavigationItem()); }));
    EXPECT_EQ(0u, bucket.GetItemsDatapack()->GetRowsCount());
    EXPECT_EQ("Integrity error. Can't find parent action with uuid [nope]",
              MessageOf([&] { bucket.AddItem("nope", Item("x")); }));

    // Grandchildren, found by UUID and tag.
    bucket.AddItem(Item("top", "t"));
    // The parent is named by UUID alone and is looked for at any depth: "child" is not a top row
    // when it receives "grandchild" next.
    bucket.AddItem("top", Item("child"));
    bucket.AddItem("child", Item("grandchild", "g"));
    // Only "top" is a row of the bucket itself; the other two are nested below it.
    EXPECT_EQ(1u, bucket.GetItemsDatapack()->GetRowsCount());
    EXPECT_EQ(1u, bucket.GetItemsDatapack()->GetRow(0)->GetRow(0)->GetRowsCount());
    // A null tag leaves the tag out of the comparison.
    EXPECT_TRUE(bucket.ExistsItem("grandchild", String::NullString()));
    EXPECT_TRUE(bucket.ExistsItem("grandchild", "g"));
    // Tags are compared with case, unlike the masks of event receivers.
    EXPECT_FALSE(bucket.ExistsItem("grandchild", "G"));
    EXPECT_FALSE(bucket.ExistsItem("missing", String::NullString()));
    EXPECT_EQ("grandchild", Text(bucket.GetItemUuidByTag("g")));
    // An unknown tag gives the null string, not an error.
    EXPECT_EQ("<null>", Text(bucket.GetItemUuidByTag("none")));

    // "image" holds "#" and the name when there is one, else the path with forward slashes;
    // custom values follow in key order.
    CNavigationItem named = Item("named");
    // Both path and name are set on this item, and the name wins: the row holds "#open" and no
    // path.
    named.SetImage(Velkor::CFilePath("icons\\a.png"));
    named.SetImageName("open");
    // Set in the order b, a, so that the columns "@a", "@b" below prove sorting by key and not by
    // insertion.
    named.SetCustomValue("b", "2");
    named.SetCustomValue("a", "1");
    bucket.AddItem(named);
    CNavigationItem pathOnly = Item("path");
    pathOnly.SetImage(Velkor::CFilePath("icons\\b.png"));
    bucket.AddItem(pathOnly);
    Velkor::XDatapackRow row = bucket.FindDatapackRowByItemUuid("named");
    ASSERT_TRUE(row);
    EXPECT_EQ("#open", Text(row->GetValue("image")));
    // Not set by the test: an item starts enabled, and the row stores that as text.
    EXPECT_EQ("true", Text(row->GetValue("enabled")));
    std::vector<std::string> columns;
    for (const Velkor::XDatapackColumn& column : row->GetColumnEntries())
        columns.push_back(Text(column->GetDefinition().GetName()));
    // Custom keys get an "@" in front, which separates them from the fixed columns. "tag" and
    // "caption" are present although both are empty here.
    EXPECT_EQ((std::vector<std::string>{"uuid", "tag", "enabled", "caption", "image", "@a", "@b"}), columns);
    EXPECT_EQ("icons/b.png", Text(bucket.FindDatapackRowByItemUuid("path")->GetValue("image")));
}

TEST(NavigationBucket, ActionsAndMenus)
{
    stNavigationKit kit;
    CNavigationBucket& bucket = kit.Bucket("menu");
    int runs = 0;
    CNavigationItem item = Item("open", "", "Open");
    // The callbacks add 1 and 10, so a total of 11 proves that each action ran once and under its
    // own type.
    item.RegisterCallback(enmActionTypeMenu, [&runs] { ++runs; });
    item.RegisterCallback(enmActionTypeDefault, [&runs] { runs += 10; });
    bucket.AddItem(item);
    const XUuid menuAction = bucket.GetActionUuid("open", enmActionTypeMenu);
    EXPECT_EQ(32u, menuAction.GetLength());
    kit.actions.RunAction(menuAction);
    kit.actions.RunAction(bucket.GetActionUuid("open", enmActionTypeDefault));
    EXPECT_EQ(11, runs);
    // A type without a registered callback has no action, and the answer is the null string.
    EXPECT_EQ("<null>", Text(bucket.GetActionUuid("open", enmActionTypeAlternative)));

    // An empty type-1 callback gives no action, and its menu entry a null "uuidAction".
    CNavigationItem empty = Item("empty", "", "Empty");
    empty.RegisterCallback(enmActionTypeMenu, boost::function<void()>());
    bucket.AddItem(empty);
    EXPECT_EQ("<null>", Text(bucket.GetActionUuid("empty", enmActionTypeMenu)));
    // A menu comes into being with its first entry; until then the pointer is empty.
    EXPECT_FALSE(bucket.GetItemMenuDatapack("key"));
    bucket.AddItemMenuAction("key", empty);
    const XUuid separator = bucket.AddItemMenuSeparator("key");
    boost::shared_ptr<Velkor::CDatapack> menu = bucket.GetItemMenuDatapack("key");
    ASSERT_TRUE(menu);
    ASSERT_EQ(2u, menu->GetRowsCount());
    EXPECT_TRUE(menu->GetRow(0)->GetValue("uuidAction").IsNull());
    EXPECT_EQ("---", Text(menu->GetRow(1)->GetValue("caption")));
    // The separator gets a UUID of its own in the long form with dashes, 36 characters against the
    // 32 of an action.
    EXPECT_EQ(36u, separator.GetLength());

    // Clear keeps the action UUIDs and drops items and menus.
    bucket.Clear();
    // A UUID obtained before the clear stays the right one for this item and type, even though the
    // item is gone.
    EXPECT_EQ(Text(menuAction), Text(bucket.GetActionUuid("open", enmActionTypeMenu)));
    EXPECT_FALSE(bucket.ExistsItem("open", String::NullString()));
    EXPECT_FALSE(bucket.GetItemMenuDatapack("key"));
}

TEST(NavigationBucket, EnablingAndNavigatingTellTheWidgets)
{
    stNavigationKit kit;
    CNavigationBucket& bucket = kit.Bucket("side");
    std::vector<std::string> log;
    CRecordingNavigationWidget widget(log);
    // Registered before the item is added. The empty log further down shows that adding an item
    // tells the widget nothing.
    bucket.RegisterNavigationWidget(widget);
    CNavigationItem item = Item("a", "ta");
    item.SetCustomValue("k", "v");
    bucket.AddItem(item);

    // The item is enabled already, so this changes nothing and no widget is told.
    bucket.EnableDisableItem("a", true, INavigationBucket::enmOnMissingThrow);
    EXPECT_TRUE(log.empty());
    bucket.EnableDisableItem("a", false, INavigationBucket::enmOnMissingThrow);
    EXPECT_FALSE(bucket.IsItemEnabled("a"));
    // The same unknown UUID is passed over quietly here and raises in the next check; only the
    // last argument differs.
    bucket.EnableDisableItem("zz", false, INavigationBucket::enmOnMissingIgnore);
    EXPECT_EQ("Unknown navigation item [zz]",
              MessageOf([&] { bucket.EnableDisableItem("zz", false, INavigationBucket::enmOnMissingThrow); }));
    EXPECT_EQ("Unknown navigation item [zz]", MessageOf([&] { bucket.IsItemEnabled("zz"); }));
    // One line for all the calls above: neither the unchanged state nor the missing item reached
    // the widget.
    EXPECT_EQ((std::vector<std::string>{"w enabled a false"}), log);

    log.clear();
    bucket.onNavigateItem("a", false);
    // Navigating to the item that is current already is not reported again, as the single
    // "navigated a" in the final log shows.
    bucket.onNavigateItem("a", false);
    EXPECT_EQ("ta", Text(bucket.GetCurrentItemTag()));
    EXPECT_EQ("v", Text(bucket.GetCurrentItemCustomValue("k")));
    // Unknown UUID: unforced changes nothing, forced changes the current UUID only.
    bucket.onNavigateItem("ghost", false);
    EXPECT_EQ("a", Text(bucket.GetCurrentItemUuid()));
    bucket.onNavigateItem("ghost", true);
    // The forced UUID has no row, and the current UUID is then answered as null instead of
    // "ghost".
    EXPECT_EQ("<null>", Text(bucket.GetCurrentItemUuid()));
    EXPECT_EQ("<null>", Text(bucket.GetCurrentItemCustomValue("k")));
    bucket.CommitChanges();
    // Neither attempt to reach "ghost" appears, so widgets hear only about items that exist in the
    // bucket.
    EXPECT_EQ((std::vector<std::string>{"w navigated a", "w commit"}), log);
}

TEST(NavigationManager, CurrentItemAcrossBuckets)
{
    stNavigationKit kit;
    CRecordingNavigationClient client;
    kit.navigation.RegisterEventReceiver(client);
    // The client is told during its registration, without waiting for a first change.
    EXPECT_EQ((std::vector<std::string>{"attached"}), client.log);
    client.log.clear();
    std::vector<std::string> log;
    CRecordingNavigationWidget left(log, "L");
    CRecordingNavigationWidget right(log, "R");
    CRecordingNavigationWidget other(log, "O");
    kit.Bucket("left").RegisterNavigationWidget(left);
    kit.Bucket("right").RegisterNavigationWidget(right);
    kit.Bucket("other").RegisterNavigationWidget(other);
    // Both buckets hold the same UUID and tag on purpose; the calls without a bucket name below
    // have to deal with both.
    kit.Bucket("left").AddItem(Item("shared", "tag"));
    kit.Bucket("right").AddItem(Item("shared", "tag"));
    // A repeated request returns the existing bucket and does not replace it.
    EXPECT_EQ(&kit.Bucket("left"), &kit.Bucket("left"));

    // Twice the same UUID and tag: the receivers are told once.
    kit.navigation.SetCurrentItem("shared", "tag", "left");
    kit.navigation.SetCurrentItem("shared", "tag", "left");
    EXPECT_EQ((std::vector<std::string>{"current shared tag left"}), client.log);
    EXPECT_EQ((std::vector<std::string>{"L navigated shared"}), log);
    EXPECT_TRUE(kit.navigation.HasCurrentBucket());

    // The null bucket name: current in both buckets, no current bucket.
    log.clear();
    // Moves the manager's current item away, so that the next call is not a repetition of
    // "shared". The bucket has no such item, so its widget logs nothing.
    kit.navigation.SetCurrentItem("other-uuid", "", "other");
    kit.navigation.SetCurrentItem("shared", "tag", String::NullString());
    // The left bucket has it current already.
    EXPECT_EQ((std::vector<std::string>{"R navigated shared"}), log);
    EXPECT_EQ("shared", Text(kit.Bucket("left").GetCurrentItemUuid()));
    EXPECT_EQ("shared", Text(kit.Bucket("right").GetCurrentItemUuid()));
    EXPECT_FALSE(kit.navigation.HasCurrentBucket());
    // Custom values are read through the current bucket, and without one the answer is null.
    EXPECT_EQ("<null>", Text(kit.navigation.GetCurrentItemCustomValue("k")));

    // ExistsItem with an empty bucket name searches every bucket.
    EXPECT_TRUE(kit.navigation.ExistsItem("shared", String::NullString(), ""));
    EXPECT_FALSE(kit.navigation.ExistsItem("shared", String::NullString(), "other"));
    // No bucket is named, so the change has to reach the item wherever it occurs. The check looks
    // at the second of the two buckets.
    kit.navigation.EnableDisableItem("shared", false);
    EXPECT_FALSE(kit.Bucket("right").IsItemEnabled("shared"));

    // A selection made in a widget travels through the manager.
    client.log.clear();
    log.clear();
    kit.Bucket("other").AddItem(Item("o1", "x"));
    // Called as if the user had picked the item in this widget.
    other.onCurrentItemChanged("o1", "x");
    // The widget that made the selection is told about it as well, so it has to cope with being
    // notified of its own choice.
    EXPECT_EQ((std::vector<std::string>{"O navigated o1"}), log);
    EXPECT_EQ((std::vector<std::string>{"current o1 x other"}), client.log);
    EXPECT_EQ("o1", Text(kit.navigation.GetCurrentItemUuid()));

    client.log.clear();
    CRecordingNavigationClient stranger;
    kit.navigation.UnregisterEventReceiver(stranger);
    // The detached call is made even for a client that was never registered, so it does not prove
    // an earlier attachment.
    EXPECT_EQ((std::vector<std::string>{"detached"}), stranger.log);
    kit.navigation.UnregisterEventReceiver(client);
    // Also needed before the test ends: the client is destroyed before the kit and must not stay
    // registered.
    EXPECT_EQ(0u, kit.navigation.GetEventReceiversCount());
}

TEST(NavigationManager, RefreshRefillsAndNavigatesBack)
{
    stNavigationKit kit;
    CRecordingNavigationClient client;
    // Captured by reference below, so changing it later switches the refill off without a new
    // callback.
    bool addBack = true;
    // Ignores the name it is given and fills "side" only. While the flag is off it adds nothing.
    client.refill = [&](XString name) {
        if (addBack)
            kit.Bucket("side").AddItem(Item("a"));
    };
    kit.navigation.RegisterEventReceiver(client);
    std::vector<std::string> log;
    CRecordingNavigationWidget widget(log);
    kit.Bucket("side").RegisterNavigationWidget(widget);
    kit.Bucket("").AddItem(Item("e"));
    kit.Bucket("side").AddItem(Item("a"));
    // Gives the refresh a current item to return to. The logs are cleared afterwards, so they hold
    // the effects of the refresh alone.
    kit.navigation.SetCurrentItem("a", "", "side");
    log.clear();
    client.log.clear();

    kit.navigation.RefreshNavigation("side");
    EXPECT_EQ((std::vector<std::string>{"refresh side"}), client.log);
    // The order matters: the refilled rows are committed first, so that the item exists for the
    // widget when it is told to navigate to it.
    EXPECT_EQ((std::vector<std::string>{"w commit", "w navigated a"}), log);
    EXPECT_EQ("a", Text(kit.Bucket("side").GetCurrentItemUuid()));

    // Not added back: no current row.
    addBack = false;
    kit.navigation.RefreshNavigation("side");
    // The refresh emptied the bucket and nothing came back, so the remembered item cannot be made
    // current again.
    EXPECT_EQ("<null>", Text(kit.Bucket("side").GetCurrentItemUuid()));

    // The empty name refreshes only the bucket named so; the null name refreshes all.
    client.log.clear();
    kit.navigation.RefreshNavigation("");
    EXPECT_EQ((std::vector<std::string>{"refresh "}), client.log);
    client.log.clear();
    kit.navigation.RefreshNavigation(String::NullString());
    // "side" was created before the bucket with the empty name, yet the empty name comes first
    // here: the buckets are visited by name, not by age.
    EXPECT_EQ((std::vector<std::string>{"refresh ", "refresh side"}), client.log);
    kit.navigation.UnregisterEventReceiver(client);
}

TEST(NavigationManager, ClearDropsBucketsAndDetachesTheirWidgets)
{
    stNavigationKit kit;
    std::vector<std::string> log;
    CRecordingNavigationWidget widget(log);
    // Valid only until Clear drops the bucket. The last check therefore asks the kit for the name
    // again and gets a new, empty bucket.
    CNavigationBucket* before = &kit.Bucket("side");
    before->RegisterNavigationWidget(widget);
    before->AddItem(Item("a"));
    kit.navigation.Clear();
    // Detaching is the only call the widget receives; losing the items is not reported separately.
    EXPECT_EQ((std::vector<std::string>{"w detached"}), log);
    EXPECT_FALSE(widget.IsAttached());
    EXPECT_FALSE(kit.Bucket("side").ExistsItem("a", String::NullString()));
}

TEST(NavigationWidget, DetachedAccessAndNamesFromRows)
{
    {
        // This widget belongs to no bucket, so each accessor has to raise instead of returning a
        // reference to nothing.
        std::vector<std::string> log;
        CRecordingNavigationWidget widget(log);
        EXPECT_EQ("Can't access null navigation manager", MessageOf([&] { widget.GetNavigationBucket(); }));
        EXPECT_EQ("Can't access null navigation manager", MessageOf([&] { widget.GetActionManager(); }));
        EXPECT_EQ("Can't access null navigation manager", MessageOf([&] { widget.GetThemeManager(); }));
    }

    struct stCase
    {
        const char* tag;
        const char* caption;
        const char* name;
    };
    // The name is the prefix, then the words of the tag and of the caption, each with a capital
    // first letter and without spaces or brackets: "main" and "Save as" give "menuMainSaveAs". A
    // caption of "---" gives the separator's name, and a row with neither text leaves the bare
    // prefix.
    const stCase cases[] = {
        {"", "---", "menuSeparator"},
        {"main", "Save as", "menuMainSaveAs"},
        {"", "", "menu"},
        {"file (recent)", "", "menuFileRecent"},
    };
    for (const stCase& entry : cases)
    {
        boost::shared_ptr<Velkor::CDatapack> row = boost::make_shared<Velkor::CDatapack>();
        row->SetValueString("tag", entry.tag);
        row->SetValueString("caption", entry.caption);
        EXPECT_EQ(entry.name, Text(CNavigationWidget::GetNameFromDatapackRow("menu", row))) << entry.caption;
    }
}

TEST(NavigationWidget, AttachedWidgetReachesTheManagersAndLeavesWhenDestroyed)
{
    stNavigationKit kit;
    CNavigationBucket& bucket = kit.Bucket("side");
    // Declared outside the inner block, because it is read after the widget has been destroyed.
    std::vector<std::string> log;
    {
        CRecordingNavigationWidget widget(log);
        bucket.RegisterNavigationWidget(widget);
        EXPECT_EQ(&bucket, &widget.GetNavigationBucket());
        EXPECT_EQ(&kit.navigation, &widget.GetNavigationManager());
        // The casts turn the kit's managers into the interface pointers that the widget's
        // accessors return, so both sides have the same type.
        EXPECT_EQ(static_cast<IActionsManager*>(&kit.actions), &widget.GetActionManager());
        EXPECT_EQ(static_cast<IEventsManager*>(&kit.events), &widget.GetEventsManager());
        EXPECT_EQ(static_cast<IThemeManager*>(&kit.theme), &widget.GetThemeManager());
        EXPECT_EQ(1u, bucket.GetNavigationWidgetsCount());
    }
    // No explicit call removed the widget; its destruction alone has to take it out of the bucket.
    EXPECT_EQ(0u, bucket.GetNavigationWidgetsCount());
    // Would call into a destroyed object if the bucket still listed the widget.
    bucket.CommitChanges();
    // Empty altogether: there is no commit, and leaving by destruction does not log a "detached"
    // line either.
    EXPECT_EQ((std::vector<std::string>{}), log);
}
