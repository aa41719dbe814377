#include "testSupport.h"

#include <QSignalSpy>

#include <memory>

using PropertyBrowserTest::CCountingFactory;
using PropertyBrowserTest::CLoggingBrowser;
using PropertyBrowserTest::CNameManager;
using PropertyBrowserTest::deleteInRoundOrder;

namespace
{
// P with the children A (A1, A2) and B.
struct BrowserTree
{
    CNameManager manager;
    QtProperty* p = manager.addProperty("P");
    QtProperty* a = manager.addProperty("A");
    QtProperty* a1 = manager.addProperty("A1");
    QtProperty* a2 = manager.addProperty("A2");
    QtProperty* b = manager.addProperty("B");
    CLoggingBrowser browser;
    BrowserTree()
    {
        a->addSubProperty(a1);
        a->addSubProperty(a2);
        p->addSubProperty(a);
        p->addSubProperty(b);
    }
};

TEST(AbstractBrowser, ItemsComeDepthFirstAndGoBottomUp)
{
    BrowserTree t;
    QtBrowserItem* top = t.browser.addProperty(t.p);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(t.browser.log,
              (QStringList{"inserted P after - under -", "inserted A after - under P", "inserted A1 after - under A",
                           "inserted A2 after A1 under A", "inserted B after A under P"}));
    EXPECT_EQ(t.browser.topLevelItem(t.p), top);
    EXPECT_EQ(t.browser.topLevelItems(), QList<QtBrowserItem*>{top});
    EXPECT_EQ(top->browser(), &t.browser);
    ASSERT_EQ(top->children().count(), 2);
    EXPECT_EQ(top->children().at(0)->property(), t.a);
    EXPECT_EQ(top->children().at(0)->children().at(1)->property(), t.a2);

    t.browser.log.clear();
    t.browser.removeProperty(t.p);
    EXPECT_EQ(t.browser.log, (QStringList{"removed B under P", "removed A2 under A", "removed A1 under A",
                                          "removed A under P", "removed P under -"}));
    EXPECT_TRUE(t.browser.properties().isEmpty());
    EXPECT_TRUE(t.browser.topLevelItems().isEmpty());
    EXPECT_TRUE(t.browser.items(t.a1).isEmpty());
}

TEST(AbstractBrowser, APropertyShownTwiceHasTwoItems)
{
    BrowserTree t;
    t.browser.addProperty(t.p);
    t.browser.addProperty(t.a);
    const QList<QtBrowserItem*> items = t.browser.items(t.a);
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.at(0)->parent(), t.browser.topLevelItem(t.p));
    EXPECT_EQ(items.at(1), t.browser.topLevelItem(t.a));

    t.browser.log.clear();
    t.a->setToolTip("tip");
    EXPECT_EQ(t.browser.log, (QStringList{"changed A", "changed A"}));

    // A new child of A appears under both of A's items.
    QtProperty* extra = t.manager.addProperty("X");
    t.browser.log.clear();
    t.a->addSubProperty(extra);
    EXPECT_EQ(t.browser.log, (QStringList{"inserted X after A2 under A", "inserted X after A2 under A"}));
    const QList<QtBrowserItem*> extraItems = t.browser.items(extra);
    ASSERT_EQ(extraItems.count(), 2);
    EXPECT_NE(extraItems.at(0)->parent(), extraItems.at(1)->parent());

    t.browser.log.clear();
    t.a->removeSubProperty(extra);
    EXPECT_EQ(t.browser.log, (QStringList{"removed X under A", "removed X under A"}));

    // A second top-level add of a shown property is refused.
    t.browser.log.clear();
    EXPECT_EQ(t.browser.addProperty(t.a), nullptr);
    EXPECT_EQ(t.browser.items(t.a).count(), 2);
    EXPECT_TRUE(t.browser.log.isEmpty());
}

TEST(AbstractBrowser, DeletingAShownPropertyRemovesItsItemsFirst)
{
    BrowserTree t;
    t.browser.addProperty(t.p);
    QObject context;
    QObject::connect(&t.manager, &QtAbstractPropertyManager::propertyDestroyed, &context, [&t](QtProperty* property) {
        t.browser.log << QStringLiteral("destroyed %1 with %2 items")
                             .arg(property->propertyName())
                             .arg(t.browser.items(property).count());
    });
    t.browser.log.clear();
    delete t.a;
    EXPECT_EQ(t.browser.log, (QStringList{"removed A2 under A", "removed A1 under A", "removed A under P",
                                          "destroyed A with 0 items"}));

    t.browser.log.clear();
    delete t.p;
    EXPECT_EQ(t.browser.log, (QStringList{"removed B under P", "removed P under -", "destroyed P with 0 items"}));
    EXPECT_TRUE(t.browser.properties().isEmpty());
}

TEST(AbstractBrowser, CurrentItem)
{
    BrowserTree t;
    QSignalSpy spy(&t.browser, &QtAbstractPropertyBrowser::currentItemChanged);
    QtBrowserItem* top = t.browser.addProperty(t.p);
    QtBrowserItem* child = top->children().at(1);
    t.browser.setCurrentItem(child);
    t.browser.setCurrentItem(child);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(t.browser.currentItem(), child);

    // The current item goes with its property: the browser forgets it and says so once.
    spy.clear();
    t.p->removeSubProperty(t.b);
    EXPECT_EQ(t.browser.currentItem(), nullptr);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QtBrowserItem*>(), nullptr);

    // A browser that clears it in its hook sees nothing more from the base.
    t.browser.setCurrentItem(top->children().at(0));
    t.browser.onRemoved = [&t](QtBrowserItem* item) {
        if (t.browser.currentItem() == item)
            t.browser.setCurrentItem(nullptr);
    };
    spy.clear();
    t.p->removeSubProperty(t.a);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(t.browser.currentItem(), nullptr);
}

TEST(AbstractBrowser, InsertionPositions)
{
    CNameManager manager;
    QtProperty* first = manager.addProperty("1");
    QtProperty* second = manager.addProperty("2");
    QtProperty* third = manager.addProperty("3");
    QtProperty* hidden = manager.addProperty("H");
    CLoggingBrowser browser;
    browser.addProperty(first);
    browser.addProperty(second);
    EXPECT_NE(browser.insertProperty(third, first), nullptr);
    EXPECT_EQ(browser.properties(), (QList<QtProperty*>{first, third, second}));

    // A predecessor that is not shown at top level puts the property first, with its item.
    browser.removeProperty(third);
    QtBrowserItem* item = browser.insertProperty(third, hidden);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(browser.properties(), (QList<QtProperty*>{third, first, second}));
    EXPECT_EQ(browser.topLevelItems().first(), item);
    EXPECT_EQ(browser.log.last(), QStringLiteral("inserted 3 after - under -"));

    browser.log.clear();
    browser.clear();
    EXPECT_EQ(browser.log, (QStringList{"removed 2 under -", "removed 1 under -", "removed 3 under -"}));
}

TEST(AbstractBrowser, ManagerConnectionsFollowTheShownProperties)
{
    CNameManager manager;
    QtProperty* one = manager.addProperty("1");
    QtProperty* two = manager.addProperty("2");
    QtProperty* child = manager.addProperty("C");
    one->addSubProperty(child);
    CLoggingBrowser browser;
    EXPECT_EQ(manager.changeReceivers(), 0);
    browser.addProperty(one);
    browser.addProperty(two);
    browser.addProperty(child);
    EXPECT_EQ(manager.changeReceivers(), 1);
    EXPECT_EQ(manager.insertReceivers(), 1);
    browser.removeProperty(one);
    browser.removeProperty(child);
    EXPECT_EQ(manager.changeReceivers(), 1);
    browser.removeProperty(two);
    EXPECT_EQ(manager.changeReceivers(), 0);
    EXPECT_EQ(manager.insertReceivers(), 0);

    browser.log.clear();
    two->setToolTip("tip");
    two->addSubProperty(manager.addProperty("N"));
    EXPECT_TRUE(browser.log.isEmpty());
}

TEST(AbstractBrowser, CommitReachesThePropertysManager)
{
    CNameManager manager;
    QtProperty* property = manager.addProperty("1");
    CLoggingBrowser browser;
    QSignalSpy spy(&manager, &QtAbstractPropertyManager::valueCommited);
    browser.commitItem(property);
    browser.commitItem(nullptr);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QtProperty*>(), property);
}

TEST(FactoryBindings, OnePairConnectsOnceAcrossBrowsers)
{
    CNameManager manager;
    CCountingFactory factory;
    CLoggingBrowser first;
    CLoggingBrowser second;
    first.setFactoryForManager(&manager, &factory);
    EXPECT_EQ(factory.connects, 1);
    EXPECT_FALSE(first.addFactory(&manager, &factory));
    EXPECT_FALSE(second.addFactory(&manager, &factory));
    second.setFactoryForManager(&manager, &factory);
    EXPECT_EQ(factory.connects, 1);
    EXPECT_EQ(factory.propertyManagers(), QSet<CNameManager*>{&manager});

    first.unsetFactoryForManager(&manager);
    EXPECT_EQ(factory.disconnects, 0);
    EXPECT_EQ(factory.propertyManagers().count(), 1);
    second.unsetFactoryForManager(&manager);
    EXPECT_EQ(factory.disconnects, 1);
    EXPECT_TRUE(factory.propertyManagers().isEmpty());

    // A fresh binding connects again.
    first.setFactoryForManager(&manager, &factory);
    EXPECT_EQ(factory.connects, 2);
}

TEST(FactoryBindings, ASecondFactoryReplacesTheFirst)
{
    CNameManager manager;
    QtProperty* property = manager.addProperty("p");
    CCountingFactory old;
    CCountingFactory replacement;
    CLoggingBrowser browser;
    EXPECT_EQ(browser.editorFor(property, &browser), nullptr);
    browser.setFactoryForManager(&manager, &old);
    browser.setFactoryForManager(&manager, &replacement);
    EXPECT_EQ(old.disconnects, 1);
    EXPECT_EQ(replacement.connects, 1);
    std::unique_ptr<QWidget> editor(browser.editorFor(property, nullptr));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(old.createdFor.isEmpty());
    EXPECT_EQ(replacement.createdFor.count(), 1);
}

TEST(FactoryBindings, TwoManagersOfOneTypeOnOneFactory)
{
    auto first = std::make_unique<CNameManager>();
    CNameManager second;
    QtProperty* p1 = first->addProperty("one");
    QtProperty* p2 = second.addProperty("two");
    CCountingFactory factory;
    CLoggingBrowser browser;
    browser.setFactoryForManager(first.get(), &factory);
    browser.setFactoryForManager(&second, &factory);
    EXPECT_EQ(factory.connects, 2);
    std::unique_ptr<QWidget> e2(browser.editorFor(p2, nullptr));
    std::unique_ptr<QWidget> e1(browser.editorFor(p1, nullptr));
    EXPECT_EQ(factory.createdFor, (QList<CNameManager*>{&second, first.get()}));
    EXPECT_EQ(qobject_cast<QLabel*>(e1.get())->text(), QStringLiteral("one"));

    first.reset();
    EXPECT_EQ(factory.propertyManagers(), QSet<CNameManager*>{&second});
    EXPECT_EQ(factory.disconnects, 0);
}

// A browser, manager or factory that goes leaves no binding behind: a new one, even at the same
// address, binds and connects afresh, and nothing calls a deleted factory.
TEST(FactoryBindings, BindingsDieWithWhatTheyBind)
{
    for (int round = 0; round < 200; ++round)
    {
        auto* browser = new CLoggingBrowser;
        auto* manager = new CNameManager;
        auto* factory = new CCountingFactory;
        QtProperty* property = manager->addProperty("p");
        browser->setFactoryForManager(manager, factory);
        ASSERT_EQ(factory->connects, 1) << "round " << round;
        browser->addProperty(property);
        QWidget* editor = browser->editorFor(property, browser);
        ASSERT_NE(editor, nullptr) << "round " << round;
        deleteInRoundOrder(round, browser, manager, factory, [&](int order) {
            if (order == 0)
            {
                EXPECT_EQ(browser->editorFor(property, browser), nullptr);
            }
            else if (order == 2)
            {
                EXPECT_EQ(factory->disconnects, 1);
            }
        });
    }
}

TEST(AbstractBrowser, BadInputChangesNothing)
{
    PropertyBrowserTest::ManagerPair<CNameManager> pair("S", "F");
    auto& [manager, other, shown, foreign] = pair;
    CCountingFactory factory;
    CLoggingBrowser browser;
    browser.addProperty(shown);
    QSignalSpy current(&browser, &QtAbstractPropertyBrowser::currentItemChanged);
    browser.log.clear();

    EXPECT_EQ(browser.addProperty(nullptr), nullptr);
    EXPECT_EQ(browser.insertProperty(nullptr, shown), nullptr);
    browser.removeProperty(nullptr);
    browser.removeProperty(foreign);
    EXPECT_TRUE(browser.items(nullptr).isEmpty());
    EXPECT_TRUE(browser.items(foreign).isEmpty());
    EXPECT_EQ(browser.topLevelItem(nullptr), nullptr);
    EXPECT_FALSE(browser.addFactory(nullptr, &factory));
    EXPECT_FALSE(browser.addFactory(&manager, nullptr));
    browser.setFactoryForManager<CNameManager>(nullptr, &factory);
    browser.setFactoryForManager<CNameManager>(&manager, nullptr);
    browser.unsetFactoryForManager(nullptr);
    browser.unsetFactoryForManager(&other);
    browser.commitItem(nullptr);
    browser.setCurrentItem(nullptr);
    EXPECT_EQ(browser.editorFor(nullptr, nullptr), nullptr);
    EXPECT_EQ(browser.editorFor(foreign, nullptr), nullptr);
    QtAbstractEditorFactoryBase* base = &factory;
    EXPECT_EQ(base->createEditor(nullptr, nullptr), nullptr);
    EXPECT_EQ(base->createEditor(shown, nullptr), nullptr);
    EXPECT_EQ(factory.propertyManager(nullptr), nullptr);
    EXPECT_EQ(factory.propertyManager(shown), nullptr);

    EXPECT_EQ(factory.connects, 0);
    EXPECT_EQ(browser.properties(), QList<QtProperty*>{shown});
    EXPECT_TRUE(browser.log.isEmpty());
    EXPECT_EQ(current.count(), 0);

    // Self-insertion and cycles through shown properties change neither the tree nor the browser.
    QtProperty* child = manager.addProperty("C");
    shown->addSubProperty(child);
    browser.log.clear();
    child->addSubProperty(shown);
    shown->addSubProperty(shown);
    child->addSubProperty(child);
    EXPECT_TRUE(browser.log.isEmpty());
    EXPECT_EQ(browser.items(child).count(), 1);
    EXPECT_TRUE(child->subProperties().isEmpty());

    // A property made without a manager answers defaults and can be shown and deleted.
    auto* orphan = new QtProperty(nullptr);
    orphan->setPropertyName("O");
    orphan->addSubProperty(child);
    orphan->addButton(QPixmap(4, 4), QString(), false, "a");
    orphan->calculateButtonSizes();
    orphan->emitIconClickAsPosition(2);
    EXPECT_TRUE(orphan->hasValue());
    EXPECT_TRUE(orphan->valueText().isEmpty());
    browser.addProperty(orphan);
    browser.commitItem(orphan);
    EXPECT_EQ(browser.items(child).count(), 2);
    browser.removeProperty(orphan);
    delete orphan;
    EXPECT_EQ(browser.items(child).count(), 1);
    browser.log.clear();

    // Structure requests that the browser does not show are ignored.
    foreign->addSubProperty(other.addProperty("G"));
    EXPECT_TRUE(browser.log.isEmpty());
}
} // namespace
