/*
 * Tests the property tree itself: how sub-properties are inserted, removed and destroyed, which
 * signals the managers send about it, and how a property's row of buttons is measured and clicked.
 * SignalLog connects to a manager and records its signals as texts, and names() turns child lists
 * into name lists, so results can be compared with literals. A property may have several parents,
 * also from other managers, and it survives the deletion of a parent. The lifetime tests rely on
 * that and check which manager is told what.
 */
#include "testSupport.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <memory>

using PropertyBrowserTest::CNameManager;

namespace
{
QStringList names(const QList<QtProperty*>& properties)
{
    QStringList result;
    for (QtProperty* property : properties)
        result << property->propertyName();
    return result;
}

// A dash stands for null, so "inserted C P -" means that C was inserted under P with no
// predecessor.
QString nameOf(QtProperty* property)
{
    return property ? property->propertyName() : QStringLiteral("-");
}

// Records every structural signal of a manager as one text.
struct SignalLog
{
    // The tag is copied into each lambda and starts every entry, which tells the logs apart when
    // several managers are watched.
    explicit SignalLog(QtAbstractPropertyManager* manager, const QString& tag = QString())
    {
        QObject::connect(
            manager, &QtAbstractPropertyManager::propertyInserted, &context,
            [this, tag](QtProperty* p, QtProperty* parent, QtProperty* after) {
                entries << tag + QStringLiteral("inserted %1 %2 %3").arg(nameOf(p), nameOf(parent), nameOf(after));
            });
        QObject::connect(manager, &QtAbstractPropertyManager::propertyRemoved, &context,
                         [this, tag](QtProperty* p, QtProperty* parent) {
                             // Asks the parent during the signal. A child still in the list at
                             // that moment gives "removed A P"; one that isn't there adds
                             // "unlisted".
                             const bool listed = parent->subProperties().contains(p);
                             entries << tag + QStringLiteral("removed %1 %2%3")
                                                  .arg(nameOf(p), nameOf(parent),
                                                       listed ? QString() : QStringLiteral(" unlisted"));
                         });
        QObject::connect(manager, &QtAbstractPropertyManager::propertyChanged, &context,
                         [this, tag](QtProperty* p) { entries << tag + QStringLiteral("changed %1").arg(nameOf(p)); });
        QObject::connect(manager, &QtAbstractPropertyManager::propertyDestroyed, &context, [this, tag](QtProperty* p) {
            // Reads the name inside the slot, so the property must still be intact when
            // propertyDestroyed is sent.
            entries << tag + QStringLiteral("destroyed %1").arg(nameOf(p));
        });
        QObject::connect(manager, &QtAbstractPropertyManager::valueCommited, &context, [this, tag](QtProperty* p) {
            entries << tag + QStringLiteral("committed %1").arg(nameOf(p));
        });
    }
    // Ends the connections with the log.
    QObject context;
    QStringList entries;
};

struct Tree
{
    // Declared first because the initializers below call it, and members are initialized in
    // declaration order.
    CNameManager manager;
    QtProperty* p = manager.addProperty("P");
    QtProperty* a = manager.addProperty("A");
    QtProperty* b = manager.addProperty("B");
    QtProperty* c = manager.addProperty("C");
    Tree()
    {
        // Builds P with the children A and B, and C under A. Insertion order is the order the
        // tests expect.
        p->addSubProperty(a);
        p->addSubProperty(b);
        a->addSubProperty(c);
    }
};

TEST(PropertyStructure, InsertionsThatChangeNothingOrGoFirst)
{
    struct Case
    {
        const char* what;
        std::function<void(Tree&)> act;
        QStringList pChildren;
        QStringList aChildren;
        QStringList emitted;
    };
    // Insertions that would close a loop are refused without a signal: P under C would give P, A,
    // C, P. C goes under P while staying under A, so aChildren still lists it. A predecessor that
    // isn't a child of P counts as none, and C goes first. Inserting a child that is already there
    // doesn't move it.
    const QList<Case> cases = {
        {"P under its own grandchild", [](Tree& t) { t.c->addSubProperty(t.p); }, {"A", "B"}, {"C"}, {}},
        {"P under its child", [](Tree& t) { t.a->insertSubProperty(t.p, t.c); }, {"A", "B"}, {"C"}, {}},
        {"P under itself", [](Tree& t) { t.p->addSubProperty(t.p); }, {"A", "B"}, {"C"}, {}},
        {"null child", [](Tree& t) { t.p->addSubProperty(nullptr); }, {"A", "B"}, {"C"}, {}},
        {"present child moved elsewhere", [](Tree& t) { t.p->insertSubProperty(t.a, t.b); }, {"A", "B"}, {"C"}, {}},
        {"after a non-child goes first",
         [](Tree& t) { t.p->insertSubProperty(t.c, t.c); },
         {"C", "A", "B"},
         {"C"},
         {"inserted C P -"}},
        {"after null goes first",
         [](Tree& t) { t.p->insertSubProperty(t.c, nullptr); },
         {"C", "A", "B"},
         {"C"},
         {"inserted C P -"}},
        {"after a child follows it",
         [](Tree& t) { t.p->insertSubProperty(t.c, t.a); },
         {"A", "C", "B"},
         {"C"},
         {"inserted C P A"}},
        {"removal of a non-child",
         [](Tree& t) { t.p->removeSubProperty(t.c); },
         {"A", "B"},
         {"C"},
         {"removed C P unlisted"}},
        {"removal of a child", [](Tree& t) { t.p->removeSubProperty(t.a); }, {"B"}, {"C"}, {"removed A P"}},
        {"removal of null", [](Tree& t) { t.p->removeSubProperty(nullptr); }, {"A", "B"}, {"C"}, {}},
        {"same name", [](Tree& t) { t.p->setPropertyName("P"); }, {"A", "B"}, {"C"}, {}},
        {"same flags and texts",
         [](Tree& t) {
             // These are the values a new property already has, so no call is a change.
             t.p->setEnabled(true);
             t.p->setModified(false);
             t.p->setToolTip(QString());
             t.p->setStatusTip(QString());
             t.p->setWhatsThis(QString());
         },
         {"A", "B"},
         {"C"},
         {}},
        {"unique id", [](Tree& t) { t.p->setUniqueId("id-1"); }, {"A", "B"}, {"C"}, {}},
        {"new texts and flags",
         [](Tree& t) {
             t.p->setToolTip("tip");
             t.p->setEnabled(false);
             t.p->setModified(true);
         },
         {"A", "B"},
         {"C"},
         {"changed P", "changed P", "changed P"}},
        {"commit", [](Tree& t) { t.manager.commitProperty(t.a); }, {"A", "B"}, {"C"}, {"committed A"}},
    };
    for (const Case& c : cases)
    {
        Tree tree;
        // Connected after the tree is built, so only the signals of the case are logged.
        SignalLog log(&tree.manager);
        c.act(tree);
        EXPECT_EQ(names(tree.p->subProperties()), c.pChildren) << c.what;
        EXPECT_EQ(names(tree.a->subProperties()), c.aChildren) << c.what;
        EXPECT_EQ(log.entries, c.emitted) << c.what;
    }
    Tree tree;
    tree.p->setUniqueId("id-1");
    EXPECT_EQ(tree.p->uniqueId(), QStringLiteral("id-1"));
}

TEST(PropertyStructure, NewPropertiesAndTheirDefaults)
{
    CNameManager manager;
    SignalLog log(&manager);
    QtProperty* unnamed = manager.addProperty();
    QtProperty* named = manager.addProperty("N");
    EXPECT_EQ(log.entries, QStringList{"changed N"});
    EXPECT_EQ(manager.initialized, 2);
    EXPECT_EQ(manager.properties(), (QSet<QtProperty*>{unnamed, named}));
    EXPECT_TRUE(named->isEnabled());
    EXPECT_FALSE(named->isModified());
    EXPECT_TRUE(named->hasValue());
    EXPECT_TRUE(named->valueIcon().isNull());
    EXPECT_EQ(named->valueText(), QStringLiteral("N"));
    EXPECT_TRUE(named->displayText().isEmpty());
    EXPECT_EQ(named->propertyManager(), &manager);
    EXPECT_EQ(named->buttonsSize(), 0);
    EXPECT_FALSE(named->hasButtons());
}

TEST(PropertyLifetime, ASharedPropertyTellsBothParentsThenItsOwnManager)
{
    auto own = std::make_unique<CNameManager>();
    CNameManager other1;
    CNameManager other2;
    QtProperty* shared = own->addProperty("S");
    QtProperty* child = other1.addProperty("K");
    QtProperty* parent1 = other1.addProperty("P1");
    QtProperty* parent2 = other2.addProperty("P2");
    parent1->addSubProperty(shared);
    parent2->addSubProperty(shared);
    shared->addSubProperty(child);

    SignalLog ownLog(own.get(), "own ");
    SignalLog log1(&other1, "one ");
    SignalLog log2(&other2, "two ");
    delete shared;

    QStringList removals = log1.entries + log2.entries;
    removals.sort();
    // Each removal goes to the parent's own manager, and the destruction to the manager of S.
    // Neither entry says "unlisted", so S was still in both lists when the signals were sent. The
    // link to K ends without a "removed" entry.
    EXPECT_EQ(removals, (QStringList{"one removed S P1", "two removed S P2"}));
    EXPECT_EQ(ownLog.entries, QStringList{"own destroyed S"});
    EXPECT_EQ(own->uninitialized, 1);
    EXPECT_TRUE(parent1->subProperties().isEmpty());
    EXPECT_TRUE(parent2->subProperties().isEmpty());
    EXPECT_TRUE(own->properties().isEmpty());
    // The sub-property survives, unlinked: it can join another parent.
    parent1->addSubProperty(child);
    EXPECT_EQ(parent1->subProperties(), QList<QtProperty*>{child});
}

TEST(PropertyLifetime, ClearDeletesOwnPropertiesOnly)
{
    CNameManager own;
    CNameManager other;
    SignalLog log(&own);
    own.clear();
    EXPECT_TRUE(log.entries.isEmpty());

    QtProperty* top = own.addProperty("T");
    own.addProperty("U");
    QtProperty* foreign = other.addProperty("F");
    top->addSubProperty(foreign);
    log.entries.clear();
    own.clear();

    // Filtered so that other entries don't matter; the count leaves open whether T or U goes
    // first.
    EXPECT_EQ(log.entries.filter("destroyed").count(), 2);
    EXPECT_TRUE(own.properties().isEmpty());
    EXPECT_EQ(own.uninitialized, 2);
    // F is a child of T but belongs to the other manager, so it survives and can join a new
    // parent.
    EXPECT_EQ(other.properties(), QSet<QtProperty*>{foreign});
    QtProperty* again = other.addProperty("G");
    again->addSubProperty(foreign);
    EXPECT_EQ(again->subProperties(), QList<QtProperty*>{foreign});
}

TEST(PropertyButtons, StripLayoutAndClicks)
{
    // addButton() takes an image or a pixmap; both must give the same strip.
    for (bool fromImage : {false, true})
    {
        CNameManager manager;
        QtProperty* property = manager.addProperty("B");
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        if (fromImage)
        {
            property->addButton(pixmap.toImage(), "caption", true, "first");
            // -1 marks a width that isn't calculated yet; a property without buttons reports 0.
            EXPECT_EQ(property->buttonsSize(), -1);
            property->addButton(pixmap.toImage(), QString(), false, "second");
        }
        else
        {
            property->addButton(pixmap, "caption", true, "first");
            EXPECT_EQ(property->buttonsSize(), -1);
            property->addButton(pixmap, QString(), false, "second");
        }
        ASSERT_EQ(property->buttons().count(), 2);
        QtPropertyButton* first = property->buttons().at(0);
        QtPropertyButton* second = property->buttons().at(1);
        EXPECT_EQ(first->textWidth, -1);
        EXPECT_EQ(first->left, -1);
        EXPECT_EQ(first->pixmapSize, QSize(16, 16));
        EXPECT_TRUE(first->drawButton);
        EXPECT_EQ(first->property, property);
        // The text width is set from outside before the sizes are calculated. The second button
        // has no caption and gets no room for text.
        first->textWidth = 30;

        EXPECT_EQ(property->calculateButtonSizes(), 81);
        EXPECT_EQ(property->buttonsSize(), 81);
        const QList<int> firstGeometry = {first->left,     first->iconLeft,  first->iconRight,
                                          first->textLeft, first->textRight, first->right};
        const QList<int> secondGeometry = {second->left,     second->iconLeft,  second->iconRight,
                                           second->textLeft, second->textRight, second->right};
        // Left edge 0, 3 of margin, 16 of icon to 19, a gap of 4 to 23, the text of 30 plus 3 to
        // 56, then 3 more to 59.
        EXPECT_EQ(firstGeometry, (QList<int>{0, 3, 19, 23, 56, 59}));
        // Starts where the first ends: 59 + 3 is 62, the icon runs to 78, the missing text adds
        // nothing, and 3 more give 81.
        EXPECT_EQ(secondGeometry, (QList<int>{59, 62, 78, 78, 78, 81}));

        QList<QString> hits;
        QObject::connect(&manager, &QtAbstractPropertyManager::propertyIconClicked,
                         [&hits](QtPropertyButton* button) { hits << button->action; });
        // Both edges count as inside and the first match wins: 59 is the right edge of the first
        // button and the left edge of the second, and goes to the first. An empty text means that
        // no click is reported, as for -1 and 82.
        const QList<QPair<int, QString>> clicks = {{0, "first"}, {59, "first"}, {81, "second"}, {-1, ""}, {82, ""}};
        for (const auto& click : clicks)
        {
            hits.clear();
            property->emitIconClickAsPosition(click.first);
            EXPECT_EQ(hits, click.second.isEmpty() ? QList<QString>{} : QList<QString>{click.second})
                << "x = " << click.first;
        }
    }
    CNameManager manager;
    EXPECT_EQ(manager.addProperty()->calculateButtonSizes(), 0);
}
} // namespace
