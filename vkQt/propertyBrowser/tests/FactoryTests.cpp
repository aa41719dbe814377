/*
 * Checks that the editor widgets built by factories stay in step with the values held by property
 * managers, as seen through group-box browsers. Most tests bind a manager and a factory on a
 * browser, add a property, find the editor by its widget type, then change one side and read the
 * other. Signal spies are attached after the setup, so their counts cover just the step under
 * test. Other tests delete editors, factories, managers and browsers in differing orders, or drive
 * the factory's slots and the editor tables directly with objects they do not know.
 */
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtEditorFactory.h"
#include "vkQt/propertyBrowser/qtGroupBoxPropertyBrowser.h"
#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
// The search goes through all descendants, and subclasses of Editor match too. Two or more matches
// give null just as none does, so a non-null result also proves that the browser built exactly one
// such editor.
template <class Editor>
Editor* onlyEditor(QWidget& browser)
{
    const QList<Editor*> editors = browser.findChildren<Editor*>();
    return editors.count() == 1 ? editors.first() : nullptr;
}

// Sets the factory for the manager on the browser and adds the property: its one editor, or null.
template <class Editor, class Manager, class Factory>
Editor* addWithFactory(QtGroupBoxPropertyBrowser& browser, Manager& manager, Factory& factory, QtProperty* property)
{
    // The binding comes first, so the manager already has its factory when the property is added
    // and an editor is wanted.
    browser.setFactoryForManager(&manager, &factory);
    browser.addProperty(property);
    return onlyEditor<Editor>(browser);
}

// One property of a manager, prepared by the test, then shown through one factory in two
// group-box browsers.
template <class Manager, class Factory>
struct TwoBrowsers
{
    // The preparation runs before either browser is bound, so both editors are built from the
    // prepared state instead of being brought there by later signals.
    explicit TwoBrowsers(const char* name, const std::function<void(Manager&, QtProperty*)>& prepare = nullptr)
        : property(manager.addProperty(name))
    {
        if (prepare)
            prepare(manager, property);
        first.setFactoryForManager(&manager, &factory);
        second.setFactoryForManager(&manager, &factory);
        first.addProperty(property);
        second.addProperty(property);
    }

    // The order of these members matters twice. The initializer of property calls the manager,
    // which must therefore be constructed before it, and the tests unpack the struct with
    // structured bindings, which go by declaration order. Destruction runs backwards: the browsers
    // go first, then the factory, then the manager.
    Manager manager;
    QtProperty* property;
    Factory factory;
    QtGroupBoxPropertyBrowser first;
    QtGroupBoxPropertyBrowser second;
};

// Everything is set on the manager before an editor exists, so the first checks read what the
// factory copies at creation.
TEST(NumericEditors, ASpinBoxIsBuiltFromTheManager)
{
    QtIntPropertyManager manager;
    QtProperty* property = manager.addProperty("n");
    manager.setRange(property, 0, 10);
    manager.setSingleStep(property, 2);
    manager.setValue(property, 4);
    manager.setReadOnly(property, true);
    // Attached after the manager is set up, so the count of 0 below shows that building the editor
    // writes nothing back.
    QSignalSpy writes(&manager, &QtIntPropertyManager::valueChanged);

    QtGroupBoxPropertyBrowser browser;
    QtSpinBoxFactory factory;
    QSpinBox* spin = addWithFactory<QSpinBox>(browser, manager, factory, property);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 4);
    EXPECT_EQ(spin->singleStep(), 2);
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 10);
    EXPECT_TRUE(spin->isReadOnly());
    // Without keyboard tracking a spin box holds back its value signal while digits are being
    // typed.
    EXPECT_FALSE(spin->keyboardTracking());
    EXPECT_EQ(writes.count(), 0);

    // Read-only blocks user input but not calls from code, so stepBy still works: 4 + 1 * 2 = 6.
    spin->stepBy(1);
    EXPECT_EQ(manager.value(property), 6);
    // 6 + 5 * 2 would be 16; the maximum cuts it to 10. Together with the 6 before, that makes two
    // writes.
    spin->stepBy(5);
    EXPECT_EQ(spin->value(), 10);
    EXPECT_EQ(manager.value(property), 10);
    EXPECT_EQ(writes.count(), 2);
}

TEST(NumericEditors, TypedDigitsAreWrittenOnEnter)
{
    QtIntPropertyManager manager;
    QtProperty* property = manager.addProperty("n");
    QtGroupBoxPropertyBrowser browser;
    QtSpinBoxFactory factory;
    // A fatal assertion inside a helper returns from the helper alone; the wrapper makes it end
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(PropertyBrowserTest::showWithFactory(browser, manager, factory, property));
    QSpinBox* spin = onlyEditor<QSpinBox>(browser);
    ASSERT_NE(spin, nullptr);
    QSignalSpy writes(&manager, &QtIntPropertyManager::valueChanged);

    // With everything selected, the typed digit replaces the shown text instead of being inserted
    // into it.
    spin->selectAll();
    QTest::keyClicks(spin, "7");
    EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), QStringLiteral("7"));
    // The line edit already shows 7, but the value is held back until Enter commits it.
    EXPECT_EQ(writes.count(), 0);
    QTest::keyClick(spin, Qt::Key_Enter);
    ASSERT_EQ(writes.count(), 1);
    // Argument 0 of the signal is the property, argument 1 the new value.
    EXPECT_EQ(writes.at(0).at(1).toInt(), 7);
    EXPECT_EQ(manager.value(property), 7);
}

TEST(NumericEditors, TwoBrowsersFollowEachOther)
{
    TwoBrowsers<QtIntPropertyManager, QtSpinBoxFactory> browsers("n");
    // Bound by reference, so the names stand for the members themselves; the struct holds
    // QObjects, which cannot be copied.
    auto& [manager, property, factory, first, second] = browsers;
    QSpinBox* one = onlyEditor<QSpinBox>(first);
    QSpinBox* two = onlyEditor<QSpinBox>(second);
    ASSERT_TRUE(one && two);
    QSignalSpy writes(&manager, &QtIntPropertyManager::valueChanged);
    QSignalSpy secondEdits(two, QOverload<int>::of(&QSpinBox::valueChanged));

    // The value travels from the first editor to the manager and on to the second editor. That
    // last step is silent: if the second editor emitted valueChanged, its edit would come back as
    // another write.
    one->setValue(8);
    EXPECT_EQ(two->value(), 8);
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(secondEdits.count(), 0);

    two->setValue(3);
    EXPECT_EQ(one->value(), 3);
    EXPECT_EQ(writes.count(), 2);
}

// One property is shown as a spin box, a slider and a scroll bar at once, so a change in the
// manager has to reach three factories.
TEST(NumericEditors, RangesReachEveryIntegerEditorWithoutWriteBack)
{
    QtIntPropertyManager manager;
    QtProperty* property = manager.addProperty("n");
    manager.setValue(property, 5);
    QtSpinBoxFactory spins;
    QtSliderFactory sliders;
    QtScrollBarFactory scrollBars;
    QtGroupBoxPropertyBrowser spinBrowser;
    QtGroupBoxPropertyBrowser sliderBrowser;
    QtGroupBoxPropertyBrowser scrollBrowser;
    // Each factory gets a browser of its own, which lets onlyEditor look for one widget type in
    // one place.
    spinBrowser.setFactoryForManager(&manager, &spins);
    sliderBrowser.setFactoryForManager(&manager, &sliders);
    scrollBrowser.setFactoryForManager(&manager, &scrollBars);
    for (QtGroupBoxPropertyBrowser* browser : {&spinBrowser, &sliderBrowser, &scrollBrowser})
        browser->addProperty(property);
    QSpinBox* spin = onlyEditor<QSpinBox>(spinBrowser);
    QSlider* slider = onlyEditor<QSlider>(sliderBrowser);
    QScrollBar* scrollBar = onlyEditor<QScrollBar>(scrollBrowser);
    ASSERT_TRUE(spin && slider && scrollBar);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(scrollBar->orientation(), Qt::Horizontal);
    QSignalSpy spinEdits(spin, QOverload<int>::of(&QSpinBox::valueChanged));
    QSignalSpy sliderEdits(slider, &QSlider::valueChanged);
    QSignalSpy scrollEdits(scrollBar, &QScrollBar::valueChanged);

    // The value 5 lies below the new range and is raised to 10. Each editor has to take over range
    // and value without emitting valueChanged, or it would write back to the manager in the middle
    // of the update.
    manager.setRange(property, 10, 20);
    // The casts give the initializer list one common element type, the base class that sliders and
    // scroll bars share.
    for (QAbstractSlider* bar : {static_cast<QAbstractSlider*>(slider), static_cast<QAbstractSlider*>(scrollBar)})
    {
        EXPECT_EQ(bar->minimum(), 10);
        EXPECT_EQ(bar->maximum(), 20);
        EXPECT_EQ(bar->value(), 10);
    }
    EXPECT_EQ(spin->minimum(), 10);
    EXPECT_EQ(spin->maximum(), 20);
    EXPECT_EQ(spin->value(), 10);
    EXPECT_EQ(spinEdits.count() + sliderEdits.count() + scrollEdits.count(), 0);

    manager.setSingleStep(property, 3);
    EXPECT_EQ(spin->singleStep(), 3);
    EXPECT_EQ(slider->singleStep(), 3);
    EXPECT_EQ(scrollBar->singleStep(), 3);
    manager.setValue(property, 15);
    EXPECT_EQ(slider->value(), 15);
    EXPECT_EQ(scrollBar->value(), 15);
    EXPECT_EQ(spinEdits.count() + sliderEdits.count() + scrollEdits.count(), 0);

    // Read-only reaches the spin boxes alone; a slider still writes.
    manager.setReadOnly(property, true);
    EXPECT_TRUE(spin->isReadOnly());
    // A single step does not restrict setValue: 12 is kept, although a step of 3 from 10 would
    // lead to 13.
    slider->setValue(12);
    EXPECT_EQ(manager.value(property), 12);
    EXPECT_EQ(spin->value(), 12);
    EXPECT_EQ(scrollBar->value(), 12);
}

// The numbers 1.25, 0.5 and -2.5 have exact binary forms, so comparing doubles with EXPECT_EQ is
// sound here.
TEST(NumericEditors, DecimalsReachEveryDoubleEditor)
{
    TwoBrowsers<QtDoublePropertyManager, QtDoubleSpinBoxFactory> browsers(
        "d", [](QtDoublePropertyManager& manager, QtProperty* property) {
            manager.setRange(property, -5, 5);
            manager.setSingleStep(property, 0.5);
            manager.setValue(property, 1.25);
        });
    auto& [manager, property, factory, first, second] = browsers;
    QList<QDoubleSpinBox*> editors = {onlyEditor<QDoubleSpinBox>(first), onlyEditor<QDoubleSpinBox>(second)};
    ASSERT_TRUE(editors.at(0) && editors.at(1));
    for (QDoubleSpinBox* editor : editors)
    {
        // The preparation sets no decimals, so 2 is the default.
        EXPECT_EQ(editor->decimals(), 2);
        EXPECT_EQ(editor->value(), 1.25);
        EXPECT_EQ(editor->singleStep(), 0.5);
        EXPECT_EQ(editor->minimum(), -5.0);
        EXPECT_FALSE(editor->keyboardTracking());
    }
    QSignalSpy edits(editors.at(1), QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    // With no decimals the editors round 1.25 to 1 for display. They do so without a signal, so
    // the manager keeps the full 1.25 instead of receiving the rounded number.
    manager.setDecimals(property, 0);
    for (QDoubleSpinBox* editor : editors)
    {
        EXPECT_EQ(editor->decimals(), 0);
        EXPECT_EQ(editor->value(), 1.0);
    }
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(manager.value(property), 1.25);

    manager.setReadOnly(property, true);
    EXPECT_TRUE(editors.at(0)->isReadOnly());
    EXPECT_TRUE(editors.at(1)->isReadOnly());
    // The decimals have to be back at 2 before the next edit, or the editor would round -2.5 to a
    // whole number before passing it on.
    manager.setDecimals(property, 2);
    // The editor is read-only at this point, which does not stop a setValue from code from
    // reaching the manager and the other editor.
    editors.at(0)->setValue(-2.5);
    EXPECT_EQ(manager.value(property), -2.5);
    EXPECT_EQ(editors.at(1)->value(), -2.5);
}

TEST(NumericEditors, CheckBoxEditors)
{
    TwoBrowsers<QtBoolPropertyManager, QtCheckBoxFactory> browsers("b");
    auto& [manager, property, factory, first, second] = browsers;
    // Shown before the click, so that the layout has given the editor its real height, which the
    // click position is computed from.
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    QtBoolEdit* edit = onlyEditor<QtBoolEdit>(first);
    QtBoolEdit* other = onlyEditor<QtBoolEdit>(second);
    ASSERT_TRUE(edit && other);
    EXPECT_EQ(edit->findChild<QCheckBox*>()->text(), QStringLiteral("False"));
    QSignalSpy writes(&manager, &QtBoolPropertyManager::valueChanged);
    QSignalSpy otherToggles(other, &QtBoolEdit::toggled);

    // The click is sent to the QtBoolEdit itself, one pixel from its left edge at half height, not
    // to the QCheckBox inside it. It must toggle the value all the same.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(1, edit->height() / 2));
    ASSERT_EQ(writes.count(), 1);
    EXPECT_TRUE(manager.value(property));
    EXPECT_TRUE(other->isChecked());
    EXPECT_EQ(other->findChild<QCheckBox*>()->text(), QStringLiteral("True"));
    // The second editor follows in state and caption but emits no toggled signal, so the change is
    // written once.
    EXPECT_EQ(otherToggles.count(), 0);

    manager.setTextVisible(property, false);
    EXPECT_TRUE(edit->findChild<QCheckBox*>()->text().isEmpty());
    EXPECT_TRUE(other->findChild<QCheckBox*>()->text().isEmpty());
}

TEST(NumericEditors, DestroyedEditorsAndFactories)
{
    QtIntPropertyManager manager;
    QtProperty* property = manager.addProperty("n");
    QtProperty* second = manager.addProperty("m");
    // On the heap because the test deletes it while the browser and the manager are still in use.
    auto* factory = new QtSpinBoxFactory;
    QtGroupBoxPropertyBrowser browser;
    browser.setFactoryForManager(&manager, factory);
    browser.addProperty(property);
    browser.addProperty(second);
    // A QPointer turns null when its widget is deleted, so the test can see the deletion without
    // touching freed memory.
    QList<QPointer<QSpinBox>> editors;
    for (QSpinBox* spin : browser.findChildren<QSpinBox*>())
        editors << spin;
    ASSERT_EQ(editors.count(), 2);

    // An editor destroyed from outside is forgotten by the factory and the browser.
    delete editors.at(0).data();
    // These calls reach a property whose editor is gone; an entry left in the factory or the
    // browser would be a dangling pointer here.
    manager.setValue(property, 3);
    manager.setValue(second, 3);
    manager.setRange(property, 5, 6);
    manager.setReadOnly(property, true);
    property->setToolTip("changed");
    // The range 5 to 6 was set on the first property alone, so this editor stays at 3. The check
    // counts on findChildren listing the editors in the order their properties were added.
    EXPECT_EQ(editors.at(1)->value(), 3);

    // The factory takes its remaining editors with it.
    delete factory;
    EXPECT_TRUE(editors.at(1).isNull());
    // The property outlives its editor, so a value change, a tooltip change and the removal must
    // all work for a row without one.
    manager.setValue(second, 4);
    second->setToolTip("changed");
    browser.removeProperty(second);
    EXPECT_TRUE(browser.findChildren<QSpinBox*>().isEmpty());
}

// Writes from objects that are no registered editor, and properties of unbound managers.
TEST(NumericEditors, UnknownSendersAndPropertiesChangeNothing)
{
    PropertyBrowserTest::ManagerPair<QtIntPropertyManager> pair("n", "f");
    auto& [bound, unbound, property, foreign] = pair;
    QtSpinBoxFactory factory;
    QtGroupBoxPropertyBrowser browser;
    browser.setFactoryForManager(&bound, &factory);
    browser.addProperty(property);
    browser.addProperty(foreign);
    // The manager of the second property has no factory in this browser, so adding that property
    // yields no spin box.
    EXPECT_EQ(browser.findChildren<QSpinBox*>().count(), 1);

    QSpinBox stranger;
    // The string form finds the slot through the meta-object. Inside the slot, sender() is then
    // this spin box, for which the factory built no editor entry.
    QObject::connect(&stranger, SIGNAL(valueChanged(int)), &factory, SLOT(slotSetValue(int)));
    QSignalSpy writes(&bound, &QtIntPropertyManager::valueChanged);
    stranger.setValue(9);
    EXPECT_EQ(writes.count(), 0);
    // Slots are looked up by name and argument types at run time, so a renamed slot has to be
    // renamed in these strings too; a failed lookup gives a warning and a false result, not a
    // build error.
    QMetaObject::invokeMethod(&factory, "slotPropertyChanged", Q_ARG(QtProperty*, foreign), Q_ARG(int, 4));
    QMetaObject::invokeMethod(&factory, "slotRangeChanged", Q_ARG(QtProperty*, foreign), Q_ARG(int, 1), Q_ARG(int, 2));
    QMetaObject::invokeMethod(&factory, "slotEditorDestroyed", Q_ARG(QObject*, &stranger));
    QMetaObject::invokeMethod(&factory, "slotPropertyChanged", Q_ARG(QtProperty*, nullptr), Q_ARG(int, 4));
    // Still 0, not the 4 sent with the foreign and the null property.
    EXPECT_EQ(browser.findChildren<QSpinBox*>().first()->value(), 0);
    EXPECT_EQ(unbound.value(foreign), 0);
}

// A browser that owns its managers, factories and their open editors goes in one deletion, and
// so does every other order of the three.
TEST(NumericEditors, OwnedManagersFactoriesAndEditorsGoWithTheBrowser)
{
    auto* browser = new QtGroupBoxPropertyBrowser;
    // Managers and factories are children of the browser. QObject deletes children in the order
    // they were added, so the managers go before the factories that serve them.
    auto* ints = new QtIntPropertyManager(browser);
    auto* bools = new QtBoolPropertyManager(browser);
    auto* doubles = new QtDoublePropertyManager(browser);
    browser->setFactoryForManager(ints, new QtSpinBoxFactory(browser));
    browser->setFactoryForManager(bools, new QtCheckBoxFactory(browser));
    browser->setFactoryForManager(doubles, new QtDoubleSpinBoxFactory(browser));
    // The tree mixes three managers: a bool and a double property sit below an int property, and
    // each gets its editor from the factory of its own manager.
    QtProperty* group = ints->addProperty("group");
    group->addSubProperty(bools->addProperty("flag"));
    group->addSubProperty(doubles->addProperty("ratio"));
    browser->addProperty(group);
    browser->addProperty(ints->addProperty("count"));
    browser->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    // The spin boxes are those of "group" and "count"; QDoubleSpinBox does not derive from
    // QSpinBox and is not found here.
    EXPECT_EQ(browser->findChildren<QSpinBox*>().count(), 2);
    delete browser;
}
} // namespace

namespace
{
// Works on the tables directly with plain widgets. One table leads from a property to its list of
// editors, the other from an editor back to its property, and both must change together.
TEST(EditorBookkeeping, EditorsComeAndGoPerProperty)
{
    PropertyBrowserTest::CNameManager manager;
    QtProperty* p = manager.addProperty("p");
    QtProperty* q = manager.addProperty("q");
    QtEditorBookkeeping<QWidget> bookkeeping;
    // The widgets are declared after the bookkeeping and so are destroyed before it. They are
    // still alive when the slot is called by hand below, which lets the test choose the order.
    auto first = std::make_unique<QWidget>();
    auto second = std::make_unique<QWidget>();
    auto third = std::make_unique<QWidget>();
    bookkeeping.registerEditor(p, first.get());
    bookkeeping.registerEditor(p, second.get());
    bookkeeping.registerEditor(q, third.get());
    // The list keeps the order of registration. The extra parentheses stop the macro from
    // splitting its arguments at the comma in the braces.
    EXPECT_EQ(bookkeeping.m_createdEditors.value(p), (QList<QWidget*>{first.get(), second.get()}));
    EXPECT_EQ(bookkeeping.propertyOfEditor(third.get()), q);

    QObject stranger;
    // An unknown object and a null pointer are ignored: all three entries stay.
    bookkeeping.slotEditorDestroyed(&stranger);
    bookkeeping.slotEditorDestroyed(nullptr);
    EXPECT_EQ(bookkeeping.m_editorToProperty.count(), 3);

    bookkeeping.slotEditorDestroyed(first.get());
    EXPECT_EQ(bookkeeping.m_createdEditors.value(p), QList<QWidget*>{second.get()});
    EXPECT_EQ(bookkeeping.propertyOfEditor(first.get()), nullptr);
    bookkeeping.slotEditorDestroyed(second.get());
    // When its last editor goes, the property loses its key altogether instead of keeping an empty
    // list.
    EXPECT_FALSE(bookkeeping.m_createdEditors.contains(p));
    EXPECT_TRUE(bookkeeping.m_createdEditors.contains(q));
    EXPECT_EQ(bookkeeping.m_editorToProperty.count(), 1);
}

TEST(NumericEditors, UnbindingStopsTheUpdates)
{
    QtIntPropertyManager manager;
    QtProperty* property = manager.addProperty("n");
    QtSpinBoxFactory factory;
    QtGroupBoxPropertyBrowser browser;
    QSpinBox* spin = addWithFactory<QSpinBox>(browser, manager, factory, property);
    ASSERT_NE(spin, nullptr);
    // Shows that the link works first, so the silence after unbinding means something.
    manager.setValue(property, 2);
    EXPECT_EQ(spin->value(), 2);

    // The editor itself stays alive, but the link is cut in both directions: the manager's 5 does
    // not reach the editor, and the editor's 9 does not reach the manager.
    browser.unsetFactoryForManager(&manager);
    EXPECT_TRUE(factory.propertyManagers().isEmpty());
    manager.setValue(property, 5);
    EXPECT_EQ(spin->value(), 2);
    spin->setValue(9);
    EXPECT_EQ(manager.value(property), 5);
}

// Browsers, managers and factories made and deleted again, in every order: each new browser
// gets its editors, whatever addresses the new objects reuse.
TEST(NumericEditors, RoundsOfNewBrowsersManagersAndFactories)
{
    for (int round = 0; round < 200; ++round)
    {
        auto* browser = new QtGroupBoxPropertyBrowser;
        auto* manager = new QtIntPropertyManager;
        auto* factory = new QtSpinBoxFactory;
        browser->setFactoryForManager(manager, factory);
        QtProperty* property = manager->addProperty("n");
        // Each round has a value of its own, so state left from an earlier round would show up as
        // a wrong number. From round 100 on, the editor also needs the manager's range, since a
        // plain QSpinBox stops at 99.
        manager->setValue(property, round);
        browser->addProperty(property);
        QSpinBox* spin = onlyEditor<QSpinBox>(*browser);
        ASSERT_NE(spin, nullptr) << "round " << round;
        EXPECT_EQ(spin->value(), round);
        // The round number selects the order in which the three objects are deleted.
        PropertyBrowserTest::deleteInRoundOrder(round, browser, manager, factory);
    }
}
} // namespace
