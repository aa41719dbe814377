#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtComboEditorFactory.h"
#include "vkQt/propertyBrowser/qtCompoundPropertyManager.h"
#include "vkQt/propertyBrowser/qtDateTimePropertyManager.h"
#include "vkQt/propertyBrowser/qtFlagPropertyManager.h"
#include "vkQt/propertyBrowser/qtGroupBoxPropertyBrowser.h"
#include "vkQt/propertyBrowser/qtMetaEnumProvider.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <QToolButton>

#include <functional>

using PropertyBrowserTest::SignalTrace;

namespace
{
// Every case does something the managers must refuse: afterwards nothing was signalled and the
// value text reads as before.
struct RefusedCase
{
    const char* what;
    std::function<QtAbstractPropertyManager*(QObject& owner)> makeManager;
    std::function<void(QtAbstractPropertyManager*, QtProperty*)> prepare;
    std::function<void(QtAbstractPropertyManager*, QtProperty*)> act;
};

template <class Manager>
Manager* as(QtAbstractPropertyManager* m)
{
    return static_cast<Manager*>(m);
}

template <class Manager>
QtAbstractPropertyManager* make(QObject& owner)
{
    return new Manager(&owner);
}

TEST(RefusedInput, ChangesNothingAndSignalsNothing)
{
    const auto nothing = [](QtAbstractPropertyManager*, QtProperty*) {};
    const QList<RefusedCase> cases = {
        {"enum value outside its names", make<QtEnumPropertyManager>,
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             as<QtEnumPropertyManager>(m)->setEnumNames(p, {"a", "b"});
             as<QtEnumPropertyManager>(m)->setValue(p, 1);
         },
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             for (int v : {2, 5, -1, INT_MIN, INT_MAX})
                 as<QtEnumPropertyManager>(m)->setValue(p, v);
             as<QtEnumPropertyManager>(m)->setValue(p, QStringLiteral("c"));
         }},
        {"flag value outside its names", make<QtFlagPropertyManager>,
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             as<QtFlagPropertyManager>(m)->setFlagNames(p, {"A", "B", "C"});
             as<QtFlagPropertyManager>(m)->setValue(p, 5);
         },
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             for (int v : {8, -1, INT_MIN, INT_MAX})
                 as<QtFlagPropertyManager>(m)->setValue(p, v);
         }},
        {"rectangle beside its constraint", make<QtRectPropertyManager>,
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             as<QtRectPropertyManager>(m)->setConstraint(p, QRect(0, 0, 100, 100));
             as<QtRectPropertyManager>(m)->setValue(p, QRect(10, 10, 20, 20));
         },
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             as<QtRectPropertyManager>(m)->setValue(p, QRect(200, 200, 10, 10));
             as<QtRectPropertyManager>(m)->setValue(p, QRect(-50, 0, 20, 20));
             as<QtRectPropertyManager>(m)->setValue(p, QRect(0, 101, 5, 5));
         }},
        {"floating rectangle beside its constraint", make<QtRectFPropertyManager>,
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             as<QtRectFPropertyManager>(m)->setConstraint(p, QRectF(0, 0, 100, 100));
         },
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             as<QtRectFPropertyManager>(m)->setValue(p, QRectF(200, 200, 10, 10));
         }},
        {"unknown language and country indexes", make<QtLocalePropertyManager>, nothing,
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             QtEnumPropertyManager* e = as<QtLocalePropertyManager>(m)->subEnumPropertyManager();
             for (int v : {-1, 100000})
             {
                 e->setValue(p->subProperties().at(0), v);
                 e->setValue(p->subProperties().at(1), v);
             }
         }},
        {"unknown size-policy indexes", make<QtSizePolicyPropertyManager>, nothing,
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             QtEnumPropertyManager* e = as<QtSizePolicyPropertyManager>(m)->subEnumPropertyManager();
             for (int v : {-1, 100})
             {
                 e->setValue(p->subProperties().at(0), v);
                 e->setValue(p->subProperties().at(1), v);
             }
         }},
        {"a property of another manager", make<QtSizePropertyManager>, nothing,
         [](QtAbstractPropertyManager* m, QtProperty*) {
             QtSizePropertyManager other;
             QtProperty* foreign = other.addProperty("x");
             as<QtSizePropertyManager>(m)->setValue(foreign, QSize(5, 5));
             as<QtSizePropertyManager>(m)->setRange(foreign, QSize(1, 1), QSize(9, 9));
             as<QtSizePropertyManager>(m)->setValue(nullptr, QSize(5, 5));
         }},
        {"a colour dialog rejected", make<QtColorPropertyManager>,
         [](QtAbstractPropertyManager* m, QtProperty* p) { as<QtColorPropertyManager>(m)->setValue(p, Qt::darkCyan); },
         [](QtAbstractPropertyManager* m, QtProperty* p) {
             QtColorEditorFactory factory;
             QtGroupBoxPropertyBrowser browser;
             browser.setFactoryForManager(as<QtColorPropertyManager>(m), &factory);
             browser.addProperty(p);
             browser.show();
             QTimer::singleShot(0, []() {
                 if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
                 {
                     dialog->setCurrentColor(Qt::yellow);
                     dialog->reject();
                 }
             });
             browser.findChild<QToolButton*>()->click();
         }},
    };
    for (const RefusedCase& c : cases)
    {
        QObject owner;
        QtAbstractPropertyManager* manager = c.makeManager(owner);
        QtProperty* property = manager->addProperty("p");
        c.prepare(manager, property);
        const QString before = property->valueText();
        SignalTrace log;
        log.onChanged(manager);
        QObject::connect(manager, &QtAbstractPropertyManager::propertyInserted, &owner,
                         [&log](QtProperty*, QtProperty*, QtProperty*) { log.entries << "inserted"; });
        c.act(manager, property);
        EXPECT_EQ(property->valueText(), before) << c.what;
        EXPECT_EQ(log.entries, QStringList()) << c.what;
    }
}
} // namespace
